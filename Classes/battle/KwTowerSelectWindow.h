// The tower selection window: the attack tower and the defence tower.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwWindow.h"

class KwTowerSelectWindow : public KwWindow {
public:
    static KwTowerSelectWindow* create();

protected:
    KwTowerSelectWindow() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwTowerSelectWindow* _make();
};
