// The equipment window: one weapon or armour piece, with its details on one tab and its
// reinforcement (feeding other items of its kind) on the other; arms, replaces or takes it
// off a general.
#pragma once

#include "data/KwStaticRecords.h"
#include "shell/KwWindow.h"

// The two tabs of the equipment window.
enum EquipmentInfoTab {
    EQUIPMENT_INFO_TAB_DETAILS = 0,
    EQUIPMENT_INFO_TAB_REINFORCE = 1,
};

class KwEquipmentInfoWindow : public KwWindow {
public:
    // equipmentID: the owned instance; generalID: the general wearing it or about to (0: nobody).
    static KwEquipmentInfoWindow* windowWithEquipmentId(unsigned equipmentID, EQUIPMENT_TYPE kind,
                                                        unsigned generalID);
    virtual bool initWithEquipmentId(unsigned equipmentID, EQUIPMENT_TYPE kind, unsigned generalID);

    unsigned getEquipmentID() const { return _equipmentID; }
    EQUIPMENT_TYPE getEquipmentKind() const { return _kind; }
    unsigned getGeneralID() const { return _generalID; }

protected:
    KwEquipmentInfoWindow() = default;

    unsigned _equipmentID = 0;
    EQUIPMENT_TYPE _kind = EQUIPMENT_TYPE_WEAPON;
    unsigned _generalID = 0;
};
