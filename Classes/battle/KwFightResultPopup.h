// The outcome of a fight the server decided (raid, counter-attack, revenge, tower): banner,
// both sides, the loot, and the ending (lucky cards, tower awards, or ways to get stronger).
#pragma once

#include "data/KwDataTypes.h"
#include "shell/KwPopup.h"

class KwPlayer;
class KwLootResult;

class KwFightResultPopup : public KwPopup {
public:
    // left is the attacker, right the defender (not owned); the popup takes the result over
    // and frees it, with its awards and opponent, when it goes. Autoreleased.
    static KwFightResultPopup* popupWithResult(KwPlayer* left, KwPlayer* right, KwLootResult* result,
                                               FIGHT_TYPE type);
    ~KwFightResultPopup() override;
    virtual bool initWithResult(KwPlayer* left, KwPlayer* right, KwLootResult* result, FIGHT_TYPE type);

    const KwLootResult* getResult() const { return _result; }
    FIGHT_TYPE getFightType() const { return _fightType; }

protected:
    KwFightResultPopup() = default;
    KwLootResult* _result = nullptr;
    KwPlayer* _leftPlayer = nullptr;
    KwPlayer* _rightPlayer = nullptr;
    FIGHT_TYPE _fightType = FIGHT_TYPE_RAID;
};
