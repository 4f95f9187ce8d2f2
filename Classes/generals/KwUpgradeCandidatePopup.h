// The upgrade window: the star or quality upgrade of one general, with what it costs and what
// the player holds, or, before a general is chosen, the rules and a target that opens the
// general selection. At most one upgrade window is open at a time.
#pragma once

#include "shell/KwWindow.h"

// The mode of the upgrade window.
enum UPGRADE_POPUP_TYPE {
    UPGRADE_POPUP_TYPE_STAR_RULES = 0,    // star upgrade, no general chosen yet
    UPGRADE_POPUP_TYPE_QUALITY_RULES = 1, // quality upgrade, no general chosen yet
    UPGRADE_POPUP_TYPE_STAR = 2,          // star upgrade of a chosen general
    UPGRADE_POPUP_TYPE_QUALITY = 3,       // quality upgrade of a chosen general
};

class KwUpgradeCandidatePopup : public KwWindow {
public:
    static KwUpgradeCandidatePopup* popupWithType(UPGRADE_POPUP_TYPE type);
    static KwUpgradeCandidatePopup* popupWithTypeAndGeneralID(UPGRADE_POPUP_TYPE type,
                                                              unsigned generalID);

    virtual bool initWithTypeAndGeneralID(UPGRADE_POPUP_TYPE type, unsigned generalID);

    UPGRADE_POPUP_TYPE getType() const { return _type; }
    unsigned getGeneralID() const { return _generalID; }

protected:
    KwUpgradeCandidatePopup() = default;

    UPGRADE_POPUP_TYPE _type = UPGRADE_POPUP_TYPE_STAR_RULES;
    unsigned _generalID = 0;
};
