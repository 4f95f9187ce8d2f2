// The upgrade of one building: its next level, the cost in silver and bricks, and the upgrade
// button.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwPopup.h"

class KwBuildingUpgradePopup : public KwPopup {
public:
    // The popup for the building on that base slot. Autoreleased.
    static KwBuildingUpgradePopup* createWithBaseIndex(unsigned index);
    unsigned getBaseIndex() const { return _baseIndex; }

protected:
    KwBuildingUpgradePopup() = default;
    unsigned _baseIndex = 0;
};
