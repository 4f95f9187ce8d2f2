// The sacrifice and decomposition window: a paged grid of small general cards grouped by star,
// from which the player picks generals to give up, either to raise one general's star or to
// turn them into general souls and silver.
#pragma once

#include "shell/KwWindow.h"

enum DEGRADATION_POPUP_TYPE {
    DEGRADATION_POPUP_TYPE_UPGRADE_STAR = 0, // raise the target's star by sacrificing generals
    DEGRADATION_POPUP_TYPE_DECOMPOSE = 1,    // decompose generals into souls and silver
};

class KwGeneralDegradationPopup : public KwWindow {
public:
    static KwGeneralDegradationPopup* popup(DEGRADATION_POPUP_TYPE type);
    static KwGeneralDegradationPopup* popupWithoutSelectedGeneral(unsigned generalID,
                                                                  DEGRADATION_POPUP_TYPE type);

    virtual bool initWithoutSelectedGeneral(unsigned generalID, DEGRADATION_POPUP_TYPE type);

    DEGRADATION_POPUP_TYPE getType() const { return _type; }
    unsigned getTargetGeneralID() const { return _targetID; }

protected:
    KwGeneralDegradationPopup() = default;

    DEGRADATION_POPUP_TYPE _type = DEGRADATION_POPUP_TYPE_UPGRADE_STAR;
    unsigned _targetID = 0;
};
