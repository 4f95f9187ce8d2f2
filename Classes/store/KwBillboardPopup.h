// The notice-board popup, in its normal form or in the one-time form shown over other screens.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwPopup.h"

class KwBillboardPopup : public KwPopup {
public:
    static KwBillboardPopup* popup();
    static KwBillboardPopup* popupWithDisposable();
    bool isDisposable() const { return _disposable; }

protected:
    KwBillboardPopup() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwBillboardPopup* _make();
    bool _disposable = false;
};
