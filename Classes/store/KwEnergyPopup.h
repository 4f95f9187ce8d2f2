// The energy (PVE points) or stamina (PVP points) popup: type 0 opened from a bar, 1 on a shortage.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwPopup.h"

class KwEnergyPopup : public KwPopup {
public:
    static KwEnergyPopup* createWithType(unsigned popupType, unsigned energyType);
    unsigned getEnergyPopupType() const { return _popupType; }
    unsigned getEnergyType() const { return _energyType; }

protected:
    KwEnergyPopup() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwEnergyPopup* _make();
    unsigned _popupType = 0;
    unsigned _energyType = 0;
};
