// The gold or silver bar of the HUD and of windows: the coin's icon with the player's amount.
// Windows get theirs through the UI factory's common status bar. This form holds what it was
// built with and its size; the HUD completes its drawing, refresh and tap.
#pragma once

#include "VxLayer.h"

class KwUICoinBar : public VxLayer {
public:
    // coinType is a COIN_TYPE: 0 gold, 1 silver.
    static KwUICoinBar* create(int priority, unsigned coinType, bool touchable, bool blink, bool showPlus);
    virtual bool initWithPriority(int priority, unsigned coinType, bool touchable, bool blink, bool showPlus);

    unsigned getCoinType() const { return _coinType; }
    bool isBlinking() const { return _blink; }
    bool isShowingPlus() const { return _showPlus; }

protected:
    KwUICoinBar() = default;

    unsigned _coinType = 0;
    bool _blink = false;
    bool _showPlus = false;
};
