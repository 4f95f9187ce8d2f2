// The foes window: the players who raided the lord, with revenge and the mail list.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwWindow.h"

class KwFoeWindow : public KwWindow {
public:
    static KwFoeWindow* create();

protected:
    KwFoeWindow() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwFoeWindow* _make();
};
