// The treasure-chest window: the lord's chests and their keys.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwWindow.h"

class KwChestWindow : public KwWindow {
public:
    static KwChestWindow* create();

protected:
    KwChestWindow() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwChestWindow* _make();
};
