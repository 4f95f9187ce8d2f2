// The general selection popup: a paged grid of the player's generals, filtered by camp, from
// which one is picked to fill an armed slot of the line-up or to be raised in star or quality.
#pragma once

#include "shell/KwPopupWindow.h"

// What the pick is for.
enum SELECT_GENERAL_POPUP_TYPE {
    SELECT_GENERAL_POPUP_TYPE_ARM = 0,           // fill an armed slot
    SELECT_GENERAL_POPUP_TYPE_UPGRADE_STAR = 1,  // the general of a star upgrade
    SELECT_GENERAL_POPUP_TYPE_UPGRADE_QUALITY = 2, // the general of a quality upgrade
};

class KwSelectWuJiangPopup : public KwPopupWindow {
public:
    // Picks a general for the armed slot (mode 0).
    static KwSelectWuJiangPopup* popupWithGeneralSlot(unsigned slot);
    // Picks the general of an upgrade, leaving out the one already shown.
    static KwSelectWuJiangPopup* popupWithType(SELECT_GENERAL_POPUP_TYPE type, unsigned generalID);

    virtual bool initWithGeneralSlotAndType(unsigned slot, SELECT_GENERAL_POPUP_TYPE type,
                                            unsigned excludedGeneralID);

    unsigned getGeneralSlot() const { return _slot; }
    SELECT_GENERAL_POPUP_TYPE getType() const { return _type; }
    unsigned getExcludedGeneralID() const { return _excludedID; }

protected:
    KwSelectWuJiangPopup() = default;

    unsigned _slot = 0;
    SELECT_GENERAL_POPUP_TYPE _type = SELECT_GENERAL_POPUP_TYPE_ARM;
    unsigned _excludedID = 0;
};
