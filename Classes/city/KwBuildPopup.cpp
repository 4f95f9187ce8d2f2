#include "city/KwBuildPopup.h"

#include "shell/KwUIManager.h"

KwBuildPopup* KwBuildPopup::popupWithBuildingBaseId(unsigned index)
{
    KwBuildPopup* popup = new KwBuildPopup();
    popup->init(KwUIManager::shared()->allocateTouchPriority());
    popup->_baseIndex = index;
    popup->autorelease();
    return popup;
}
