// One marquee line: a system line with its own text (type 0), or a game event that the HUD
// fills into its templates (other types). 100 is the HUD's own filler line.
#pragma once

#include <string>

struct KwBroadcast {
    unsigned id = 0;          // the system line's id, 0 for game events
    int type = 0;
    unsigned cardTypeID = 0;  // the card the event names
    unsigned cardType = 3;    // CARD_TYPE of the icon; 3 (the horn) for system lines
    std::string sender;       // nickname the event is about; empty for system lines
    std::string text;         // text of a system line; empty for game events
    unsigned time = 0;
    unsigned priority = 0;
    unsigned data = 0;
    unsigned rate = 0;        // seconds between two showings of a loop broadcast
    bool active = true;
    // The record of a loop broadcast: the logic's loop map owns it, so the player's list (its
    // trim and the player's teardown) never frees it.
    bool loopOwned = false;
};
