// The formation groups window: the player's four line-ups as rows, each with its generals (or
// locks while closed), its totals and its quality counts; a row's button puts that group in
// use or offers to open it early for gold.
#pragma once

#include "shell/KwWindow.h"

class VxData;

class KwGroupJiangPopup : public KwWindow {
public:
    KwGroupJiangPopup() = default;

    // Constructs, autoreleases and initialises the window, ready to be pushed.
    static KwGroupJiangPopup* create();

    using KwWindow::init;
    // Builds the window; the argument is not used. Always succeeds.
    bool init(VxData* data);
};
