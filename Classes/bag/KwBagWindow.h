// The bag: everything the lord owns in four tabs (generals, weapons, armour, items), one
// card selected with its description and the action that fits it.
#pragma once

#include "shell/KwWindow.h"

// The bag's tabs.
enum ITEM_LIST_TYPE {
    ITEM_LIST_TYPE_GENERAL = 1,
    ITEM_LIST_TYPE_WEAPON = 2,
    ITEM_LIST_TYPE_ARMOR = 3,
    ITEM_LIST_TYPE_ITEM = 4,
};

class KwBagWindow : public KwWindow {
public:
    static KwBagWindow* windowWithItemListType(ITEM_LIST_TYPE tab);
    virtual bool initWithItemListType(ITEM_LIST_TYPE tab);

    ITEM_LIST_TYPE getCurrentTab() const { return _currentTab; }

protected:
    KwBagWindow() = default;

    ITEM_LIST_TYPE _currentTab = ITEM_LIST_TYPE_ITEM;
};
