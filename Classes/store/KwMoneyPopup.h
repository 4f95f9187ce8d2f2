// The silver popup: silver bags to use or buy. Type 0 is opened from the silver bar, type 1
// because silver ran short (its silver bar then blinks red).
#pragma once

#include "store/KwItemShortagePopup.h"

// Why the silver popup was opened.
enum MONEY_POPUP_TYPE {
    MONEY_POPUP_TYPE_BAR = 0,
    MONEY_POPUP_TYPE_LACK = 1,
};

class KwMoneyPopup : public KwItemShortagePopup {
public:
    static const unsigned MONEY_ITEMS[3];
    static const Layout LAYOUT;

    static KwMoneyPopup* createWithType(unsigned type);

    bool initWithType(unsigned type);

    unsigned getMoneyPopupType() const { return _moneyType; }

protected:
    KwMoneyPopup() : KwItemShortagePopup(LAYOUT) {}

    unsigned _moneyType = 0;
};
