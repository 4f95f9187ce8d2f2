#include "battle/KwFightTowerWindow.h"

#include "shell/KwUIManager.h"

KwFightTowerWindow* KwFightTowerWindow::windowWithType(TOWER_TYPE type, bool playClimb)
{
    KwFightTowerWindow* w = new KwFightTowerWindow();
    w->initWithType(type, playClimb);
    w->autorelease();
    return w;
}

bool KwFightTowerWindow::initWithType(TOWER_TYPE type, bool)
{
    if (!KwWindow::init(KwUIManager::shared()->allocateTouchPriority(), false))
        return false;
    _towerType = type;
    return true;
}
