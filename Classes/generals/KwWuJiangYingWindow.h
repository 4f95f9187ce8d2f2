// The generals' camp: the line-up slots with their generals and equipment.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwWindow.h"

class KwWuJiangYingWindow : public KwWindow {
public:
    static KwWuJiangYingWindow* windowWithGeneralSlot(int slot);
    int getGeneralSlot() const { return _slot; }

protected:
    KwWuJiangYingWindow() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwWuJiangYingWindow* _make();
    int _slot = 0;
};
