// The main menu of the HUD.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwPopup.h"

class KwMainMenuPopup : public KwPopup {
public:
    static KwMainMenuPopup* popup();

protected:
    KwMainMenuPopup() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwMainMenuPopup* _make();
};
