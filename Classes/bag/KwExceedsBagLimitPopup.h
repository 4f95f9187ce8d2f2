// The bag-full popup: the generals' bag (kind 0) or the equipment bag (kind 1) is full.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwPopup.h"

class KwExceedsBagLimitPopup : public KwPopup {
public:
    static KwExceedsBagLimitPopup* popupWithType(unsigned kind);
    unsigned getLimitKind() const { return _kind; }

protected:
    KwExceedsBagLimitPopup() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwExceedsBagLimitPopup* _make();
    unsigned _kind = 0;
};
