// The battlefield window: the raid targets of the day, chosen from the lord's foes and strangers.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwWindow.h"

class KwWarWindow : public KwWindow {
public:
    static KwWarWindow* create();

protected:
    KwWarWindow() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwWarWindow* _make();
};
