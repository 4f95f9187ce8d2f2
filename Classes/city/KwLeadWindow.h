// The lord's profile window.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwWindow.h"

class KwLeadWindow : public KwWindow {
public:
    static KwLeadWindow* create();

protected:
    KwLeadWindow() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwLeadWindow* _make();
};
