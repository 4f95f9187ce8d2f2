// The daily sign-in: the awards of the month and the ones already taken.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwWindow.h"

class KwSignInWindow : public KwWindow {
public:
    // Autoreleased.
    static KwSignInWindow* create();

protected:
    KwSignInWindow() = default;
};
