// The recruiting of generals: the hunts on offer and their prices.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwWindow.h"

class KwGeneralHuntWindow : public KwWindow {
public:
    // Autoreleased.
    static KwGeneralHuntWindow* create();

protected:
    KwGeneralHuntWindow() = default;
};
