// The result of a raid, invasion, counter-attack or tower fight as the server sent it. It
// travels to the fight-result screen as a message object; it owns its award, its award list
// and its opponent, and frees them with itself. The opponent is the result's own player (a
// copy of the one fought, or a tower opponent handed over), so that the next raid list, report
// trim or foe list cannot free it while the result is shown.
#pragma once

#include <vector>

#include "data/KwAward.h"

class KwPlayer;

class KwLootResult {
public:
    // Takes the opponent over; a null opponent gives an empty player of the result's own.
    explicit KwLootResult(KwPlayer* opponent);
    ~KwLootResult();
    KwLootResult(const KwLootResult&) = delete;
    KwLootResult& operator=(const KwLootResult&) = delete;

    unsigned opponentID;
    KwPlayer* opponent; // owned, never null
    bool won = false;
    unsigned lootTimes = 0;
    unsigned silver = 0;
    unsigned exploit = 0;
    unsigned exp = 0;
    KwAward* award = nullptr; // owned
    unsigned pointCost = 0;
    unsigned totalAttack = 0;
    unsigned totalDefense = 0;
    unsigned attackerBuff = 0;
    unsigned defenderBuff = 0;
    unsigned qingLongBuff = 0;
    unsigned zhuQueBuff = 0;
    std::vector<KwAward*> awards; // owned
    unsigned reportID = 0;
    unsigned lordValue = 0;
    unsigned floorID = 0;
    bool remindDefenseUnlock = false;
};
