// The equipment choice for a general's weapon or armour slot: the lord's items of that kind
// as cards, the change each would bring, and the buttons to arm one or take the worn one off.
#pragma once

#include "data/KwStaticRecords.h"
#include "shell/KwPopupWindow.h"

class KwSelectEquipmentPopup : public KwPopupWindow {
public:
    static KwSelectEquipmentPopup* popupWithGeneralAndEquipmentType(unsigned generalID, EQUIPMENT_TYPE kind);
    virtual bool initWithGeneralAndEquipmentType(unsigned generalID, EQUIPMENT_TYPE kind);

    unsigned getGeneralID() const { return _generalID; }
    EQUIPMENT_TYPE getEquipmentKind() const { return _kind; }

protected:
    KwSelectEquipmentPopup() = default;

    unsigned _generalID = 0;
    EQUIPMENT_TYPE _kind = EQUIPMENT_TYPE_WEAPON;
};
