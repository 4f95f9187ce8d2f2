// The buff popup opened from a buff icon: the lord's buffs and the items that give them.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwPopup.h"

class KwBuffPopup : public KwPopup {
public:
    static KwBuffPopup* create();

protected:
    KwBuffPopup() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwBuffPopup* _make();
};
