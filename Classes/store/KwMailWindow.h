// The mail window: the inbox and the outbox.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwWindow.h"

class KwMailWindow : public KwWindow {
public:
    static KwMailWindow* create();

protected:
    KwMailWindow() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwMailWindow* _make();
};
