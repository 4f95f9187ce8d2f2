// The buff bar of the HUD: the five buff icons of the player (attack and defence above, then
// exploit, siege and protection) on their background. The icons handle their own taps.
#pragma once

#include "VxLayer.h"

class KwUIElementBuff;

class KwUIBuffBar : public VxLayer {
public:
    static KwUIBuffBar* createWithPriority(int priority, bool touchable);
    virtual bool initWithPriority(int priority, bool touchable);

    // Switches touches on or off for all five icons.
    void setIsTouchable(bool touchable);
    // The icon of a BUFF_TYPE (0 to 4), or null.
    KwUIElementBuff* getBuffIcon(unsigned buffType) const;

protected:
    KwUIBuffBar() = default;

    KwUIElementBuff* _icons[5] = {}; // children, by BUFF_TYPE
};
