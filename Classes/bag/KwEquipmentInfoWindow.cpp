#include "bag/KwEquipmentInfoWindow.h"

#include "shell/KwUIManager.h"

KwEquipmentInfoWindow* KwEquipmentInfoWindow::windowWithEquipmentId(unsigned equipmentID, EQUIPMENT_TYPE kind,
                                                                    unsigned generalID)
{
    KwEquipmentInfoWindow* w = new KwEquipmentInfoWindow();
    w->initWithEquipmentId(equipmentID, kind, generalID);
    w->autorelease();
    return w;
}

bool KwEquipmentInfoWindow::initWithEquipmentId(unsigned equipmentID, EQUIPMENT_TYPE kind, unsigned generalID)
{
    setIsAutoAdjustWideScreen(false);
    if (!KwWindow::init(KwUIManager::shared()->allocateTouchPriority(), false)) return false;
    _equipmentID = equipmentID;
    _kind = kind;
    _generalID = generalID;
    return true;
}
