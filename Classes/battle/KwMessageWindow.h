// The battle-reports window: what happened in the lord's raids and defences.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwWindow.h"

class KwMessageWindow : public KwWindow {
public:
    static KwMessageWindow* create();

protected:
    KwMessageWindow() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwMessageWindow* _make();
};
