// One reward of a fight or an answer: what kind of card, which type, how many.
#pragma once

struct KwAward {
    unsigned cardType = 0; // CARD_TYPE
    int id = 0;            // instance id, 0 when the server sends none
    unsigned typeID = 0;
    bool seen = true;      // the player's isHaveSeen answer for the type id
    int amount = 1;        // 1 when the server sends none
};
