#include "city/KwBuildingUpgradePopup.h"

#include "shell/KwUIManager.h"

KwBuildingUpgradePopup* KwBuildingUpgradePopup::createWithBaseIndex(unsigned index)
{
    KwBuildingUpgradePopup* popup = new KwBuildingUpgradePopup();
    popup->init(KwUIManager::shared()->allocateTouchPriority());
    popup->_baseIndex = index;
    popup->autorelease();
    return popup;
}
