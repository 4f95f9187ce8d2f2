// The silver purchase popup: type 0 opened from the silver bar, 1 on a shortage.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwPopup.h"

class KwMoneyPopup : public KwPopup {
public:
    static KwMoneyPopup* createWithType(unsigned type);
    unsigned getMoneyPopupType() const { return _moneyType; }

protected:
    KwMoneyPopup() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwMoneyPopup* _make();
    unsigned _moneyType = 0;
};
