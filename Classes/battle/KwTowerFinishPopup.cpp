/*
 * Creates an autoreleased popup and initialises it with a touch priority freshly allocated from
 * the shared UI manager.
 */
#include "battle/KwTowerFinishPopup.h"

#include "shell/KwUIManager.h"

KwTowerFinishPopup* KwTowerFinishPopup::popup(TOWER_TYPE tower)
{
    KwTowerFinishPopup* p = new KwTowerFinishPopup();
    p->initWithTowerType(tower);
    p->autorelease();
    return p;
}

bool KwTowerFinishPopup::initWithTowerType(TOWER_TYPE)
{
    return KwPopup::init(KwUIManager::shared()->allocateTouchPriority());
}
