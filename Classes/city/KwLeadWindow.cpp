#include "city/KwLeadWindow.h"

#include "shell/KwUIManager.h"

KwLeadWindow* KwLeadWindow::_make()
{
    KwLeadWindow* w = new KwLeadWindow();
    w->init(KwUIManager::shared()->allocateTouchPriority(), false);
    w->autorelease();
    return w;
}

KwLeadWindow* KwLeadWindow::create()
{
    KwLeadWindow* w = _make();
    return w;
}
