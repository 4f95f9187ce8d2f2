// The celebration of a system that has just opened: the system's icon grows in the middle of
// the screen under a "congratulations" title and flies to its HUD button. For the rebirth and
// tower systems the button then turns active and the system's follow-up tutorial step starts;
// the invitation animation only flies the icon to the invitation button.
#pragma once

#include "Geometry.h"
#include "shell/KwPopup.h"

enum UNLOCK_ANIMA_POPUP_TYPE {
    UNLOCK_ANIMA_POPUP_REBIRTH = 0,
    UNLOCK_ANIMA_POPUP_TOWER = 1,
    UNLOCK_ANIMA_POPUP_INVITATION = 2,
};

class KwSystemUnlockAnimaPopup : public KwPopup {
public:
    static constexpr const char* SHEET = "TP/SYS_UNLOCK.plist";
    // The tags of the animated children.
    static constexpr int TITLE_TAG = 1;
    static constexpr int RAYS_TAG = 2;
    static constexpr int ICON_TAG = 3;
    static constexpr int WORD_TAG = 4;
    static constexpr int CAPTION_TAG = 5;

    // The point is where the invitation icon flies to, in world space; the other types ignore it.
    static KwSystemUnlockAnimaPopup* popupWithType(UNLOCK_ANIMA_POPUP_TYPE type, const engine::Point& target);

    virtual bool initWithType(UNLOCK_ANIMA_POPUP_TYPE type, const engine::Point& target);
    UNLOCK_ANIMA_POPUP_TYPE getAnimaType() const { return _type; }

    // The end of the animation: the popup closes itself, the button turns active and the
    // follow-up step starts.
    void _onAnimaEnd();

private:
    UNLOCK_ANIMA_POPUP_TYPE _type = UNLOCK_ANIMA_POPUP_REBIRTH;
};
