// The invitation popup: the lord's invitation code and the friends invited.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwPopup.h"

class KwInvitePopup : public KwPopup {
public:
    static KwInvitePopup* popup();

protected:
    KwInvitePopup() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwInvitePopup* _make();
};
