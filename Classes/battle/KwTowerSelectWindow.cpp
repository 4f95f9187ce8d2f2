#include "battle/KwTowerSelectWindow.h"

#include "shell/KwUIManager.h"

KwTowerSelectWindow* KwTowerSelectWindow::_make()
{
    KwTowerSelectWindow* w = new KwTowerSelectWindow();
    w->init(KwUIManager::shared()->allocateTouchPriority(), false);
    w->autorelease();
    return w;
}

KwTowerSelectWindow* KwTowerSelectWindow::create()
{
    KwTowerSelectWindow* w = _make();
    return w;
}
