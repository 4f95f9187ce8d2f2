#include "battle/KwFoeWindow.h"

#include "shell/KwUIManager.h"

KwFoeWindow* KwFoeWindow::_make()
{
    KwFoeWindow* w = new KwFoeWindow();
    w->init(KwUIManager::shared()->allocateTouchPriority(), false);
    w->autorelease();
    return w;
}

KwFoeWindow* KwFoeWindow::create()
{
    KwFoeWindow* w = _make();
    return w;
}
