// The gold purchase popup; the caption names where it was opened and goes with the recharge request.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include <string>
#include "shell/KwPopup.h"

class KwGoldPopup : public KwPopup {
public:
    static KwGoldPopup* createWithType(unsigned type, const char* caption);
    unsigned getGoldPopupType() const { return _goldType; }
    const std::string& getCaption() const { return _caption; }

protected:
    KwGoldPopup() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwGoldPopup* _make();
    unsigned _goldType = 0;
    std::string _caption;
};
