// One buff of a player: the buff item's type id, its seconds left (active while not 0) and
// its effect value.
#pragma once

struct KwBuff {
    unsigned typeID = 0;
    unsigned remainSec = 0;
    float effect = 0.0f;

    bool isActive() const { return remainSec != 0; }
};
