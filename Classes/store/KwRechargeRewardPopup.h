// The recharge-activity rewards popup.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwPopup.h"

class KwRechargeRewardPopup : public KwPopup {
public:
    static KwRechargeRewardPopup* popup();

protected:
    KwRechargeRewardPopup() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwRechargeRewardPopup* _make();
};
