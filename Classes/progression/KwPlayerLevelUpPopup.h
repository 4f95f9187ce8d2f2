// The level comparison shown after a level rise: the lord's line-up attack and defence at the
// previous and the new level counting up, the points bars filling to their new values, the
// rise of the energy cap and the general slots (a new slot, the next level that opens one, or
// every slot open). Closing it may bring the gift-pack notice of a pack the new level opened.
// Each time it leaves the stage it tells the tutorial (MESSAGE_LEVEL_UP_POPUP_CLOSED).
#pragma once

#include "shell/KwPopupWindow.h"

class KwPlayerLevelUpPopup : public KwPopupWindow {
public:
    static constexpr int CONTENT_TAG = 1;
    static constexpr int SLOT_LINE_TAG = 2;
    static constexpr int NEW_SLOT_TAG = 3;
    static constexpr int ATTACK_TAG = 4;
    static constexpr int DEFENCE_TAG = 5;
    static constexpr int CAP_TAG = 6;
    // Text ids of the slot line: the next level that opens a slot, and every slot open.
    static constexpr unsigned NEXT_SLOT_TEXT = 10013201;
    static constexpr unsigned ALL_SLOTS_TEXT = 10013215;

    static KwPlayerLevelUpPopup* popupWithLevel(unsigned newLevel, unsigned previousLevel);

    virtual bool initWithLevel(unsigned newLevel, unsigned previousLevel);
    void onExit() override;
    // Asks the HUD for the gift-pack notice when the new level opened a pack, then goes.
    void closePopup() override;
    void onOk(engine::Object* sender);

private:
    unsigned _newLevel = 0;
};
