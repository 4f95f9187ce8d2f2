// The choice between a star upgrade and a quality upgrade of a general (rebirth).
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwPopup.h"

class KwUpgradeSelectPopup : public KwPopup {
public:
    static KwUpgradeSelectPopup* popup();

protected:
    KwUpgradeSelectPopup() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwUpgradeSelectPopup* _make();
};
