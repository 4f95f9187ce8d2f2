// The tower's small notices: the start notice of a tower (continue or reset the run), the
// bonus notice (the line-up strength raised by the floor reached yesterday), the
// defence-tower-unlocked notice and two plain text notices.
#pragma once

#include "shell/KwPopup.h"

enum TOWER_NOTICE_POPUP_TYPE {
    TOWER_NOTICE_POPUP_TYPE_ATTACK_BONUS = 0,
    TOWER_NOTICE_POPUP_TYPE_DEFENCE_BONUS = 1,
    TOWER_NOTICE_POPUP_TYPE_ATTACK_START = 2,
    TOWER_NOTICE_POPUP_TYPE_DEFENCE_START = 3,
    TOWER_NOTICE_POPUP_TYPE_TEXT_1 = 4,
    TOWER_NOTICE_POPUP_TYPE_TEXT_2 = 5,
    TOWER_NOTICE_POPUP_TYPE_DEFENCE_UNLOCKED = 6,
};

class KwTowerNoticePopup : public KwPopup {
public:
    // Autoreleased; the caller pushes it at the front.
    static KwTowerNoticePopup* createWithType(TOWER_NOTICE_POPUP_TYPE type);

    using KwPopup::init;
    virtual bool initWithType(TOWER_NOTICE_POPUP_TYPE type);

    TOWER_NOTICE_POPUP_TYPE getNoticeType() const { return _type; }

protected:
    KwTowerNoticePopup() = default;

    TOWER_NOTICE_POPUP_TYPE _type = TOWER_NOTICE_POPUP_TYPE_ATTACK_BONUS;
};
