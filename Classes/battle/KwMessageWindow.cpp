#include "battle/KwMessageWindow.h"

#include "shell/KwUIManager.h"

KwMessageWindow* KwMessageWindow::_make()
{
    KwMessageWindow* w = new KwMessageWindow();
    w->init(KwUIManager::shared()->allocateTouchPriority(), false);
    w->autorelease();
    return w;
}

KwMessageWindow* KwMessageWindow::create()
{
    KwMessageWindow* w = _make();
    return w;
}
