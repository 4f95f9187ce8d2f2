#include "bag/KwSelectEquipmentPopup.h"

#include "shell/KwUIManager.h"

KwSelectEquipmentPopup* KwSelectEquipmentPopup::popupWithGeneralAndEquipmentType(unsigned generalID,
                                                                                 EQUIPMENT_TYPE kind)
{
    KwSelectEquipmentPopup* p = new KwSelectEquipmentPopup();
    p->initWithGeneralAndEquipmentType(generalID, kind);
    p->autorelease();
    return p;
}

bool KwSelectEquipmentPopup::initWithGeneralAndEquipmentType(unsigned generalID, EQUIPMENT_TYPE kind)
{
    if (!initWithStyle(POPUP_WINDOW_STYLE_WOOD, KwUIManager::shared()->allocateTouchPriority())) return false;
    _generalID = generalID;
    _kind = kind;
    return true;
}
