// The activities popup.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwPopup.h"

class KwActivityPopup : public KwPopup {
public:
    static KwActivityPopup* popup();

protected:
    KwActivityPopup() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwActivityPopup* _make();
};
