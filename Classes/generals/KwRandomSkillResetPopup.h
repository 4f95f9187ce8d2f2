// The random-skill reset popup: re-rolls the random skill of one general for an awakening
// talisman or gold, and plays a slot-machine reel that stops on the new skill.
#pragma once

#include "shell/KwPopupWindow.h"

class KwRandomSkillResetPopup : public KwPopupWindow {
public:
    static KwRandomSkillResetPopup* popupWithGeneralID(unsigned generalID);

    virtual bool initWithGeneralID(unsigned generalID);

    unsigned getGeneralID() const { return _generalID; }

protected:
    KwRandomSkillResetPopup() = default;

    unsigned _generalID = 0;
};
