#include "battle/KwWarWindow.h"

#include "shell/KwUIManager.h"

KwWarWindow* KwWarWindow::_make()
{
    KwWarWindow* w = new KwWarWindow();
    w->init(KwUIManager::shared()->allocateTouchPriority(), false);
    w->autorelease();
    return w;
}

KwWarWindow* KwWarWindow::create()
{
    KwWarWindow* w = _make();
    return w;
}
