// The shop window on one of its merchandise lists (3: the hot offers).
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwWindow.h"

class KwShopWindow : public KwWindow {
public:
    static KwShopWindow* windowWithMerchandiseListType(unsigned listType);
    unsigned getMerchandiseListType() const { return _listType; }

protected:
    KwShopWindow() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwShopWindow* _make();
    unsigned _listType = 0;
};
