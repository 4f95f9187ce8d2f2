// The tower-cleared popup: celebrates the won roof floor of the attack or the defence tower.
#pragma once

#include "data/KwStaticRecords.h"
#include "shell/KwPopup.h"

class KwTowerFinishPopup : public KwPopup {
public:
    // Autoreleased; the caller pushes it.
    static KwTowerFinishPopup* popup(TOWER_TYPE tower);

    using KwPopup::init;
    virtual bool initWithTowerType(TOWER_TYPE tower);

protected:
    KwTowerFinishPopup() = default;
};
