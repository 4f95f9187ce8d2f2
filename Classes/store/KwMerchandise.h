// One offer of the shop, as the last "getMerchandises" answer gave it.
#pragma once

#include <string>

struct KwMerchandise {
    unsigned id = 0;         // merchandise id: the shop's key, sent back when buying
    unsigned itemID = 0;     // type id of what is sold
    unsigned itemAmount = 0; // units one purchase gives
    unsigned orderID = 0;    // display rank inside its group, higher first
    int tag = 0;             // badge: 1 new, 2 hot, 3 discount, other values none
    int tab = 0;             // 1 cards, 2 items
    int currency = 0;        // 1 silver, 2 gold, 3 gold shown with two decimals
    double price = 0;
    double discountPrice = 0; // 0: no discount
    bool hotTab = false;      // also listed under the hot tab
    std::string name;
    std::string desc;
};
