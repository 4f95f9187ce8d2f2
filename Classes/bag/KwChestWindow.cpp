#include "bag/KwChestWindow.h"

#include "shell/KwUIManager.h"

KwChestWindow* KwChestWindow::_make()
{
    KwChestWindow* w = new KwChestWindow();
    w->init(KwUIManager::shared()->allocateTouchPriority(), false);
    w->autorelease();
    return w;
}

KwChestWindow* KwChestWindow::create()
{
    KwChestWindow* w = _make();
    return w;
}
