// The training popup: the lord's attack and defence training.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwPopup.h"

class KwPracticePopup : public KwPopup {
public:
    static KwPracticePopup* popup();

protected:
    KwPracticePopup() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwPracticePopup* _make();
};
