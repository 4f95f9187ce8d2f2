// The forced-invasion popup, shown when the city to invade is protected by a buff.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwPopup.h"

class KwInvadeForcePopup : public KwPopup {
public:
    static KwInvadeForcePopup* popup();

protected:
    KwInvadeForcePopup() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwInvadeForcePopup* _make();
};
