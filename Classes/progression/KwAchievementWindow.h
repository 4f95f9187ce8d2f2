// The war merit window: the merit awards and the ladder.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwWindow.h"

class KwAchievementWindow : public KwWindow {
public:
    // Autoreleased.
    static KwAchievementWindow* create();

protected:
    KwAchievementWindow() = default;
};
