// The brag and provoke popup: after a fight the lord sends the other player one of two preset
// taunts or a short free text. Opened by the invasion result (brag, "flaunt") and by a battle
// report (provoke, "provoke").
#pragma once

#include "shell/KwPopupWindow.h"

// Where the popup was opened, and so which request it sends.
enum FLAUNT_FROM_UI {
    FLAUNT_FROM_UI_INVADE_RESULT = 0, // brag to the invaded player
    FLAUNT_FROM_UI_BATTLE_REPORT = 1, // provoke, tied to a battle report
};

class KwFlauntPopup : public KwPopupWindow {
public:
    static KwFlauntPopup* popupWithMsgID(unsigned msgID, FLAUNT_FROM_UI from);

    virtual bool initWithMsgID(unsigned msgID, FLAUNT_FROM_UI from);

    unsigned getMsgID() const { return _msgID; }
    FLAUNT_FROM_UI getFrom() const { return _from; }

protected:
    KwFlauntPopup() = default;

    unsigned _msgID = 0;
    FLAUNT_FROM_UI _from = FLAUNT_FROM_UI_INVADE_RESULT;
};
