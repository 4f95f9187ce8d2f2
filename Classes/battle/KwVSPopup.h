// The versus replay: a short animation without input that stages a fight the server has
// already decided (the two lords, their totals, their armed generals marching in), then
// closes itself and reveals the fight-result popup waiting behind it.
#pragma once

#include "shell/KwPopup.h"

class KwPlayer;
class KwLootResult;

class KwVSPopup : public KwPopup {
public:
    // The attacker is drawn on the left, the defender on the right; none of the three is
    // owned (the fight-result popup behind owns the result). Autoreleased.
    static KwVSPopup* popupWithEnemy(KwPlayer* attacker, KwPlayer* defender, KwLootResult* result);
    virtual bool initWithEnemy(KwPlayer* attacker, KwPlayer* defender, KwLootResult* result);

protected:
    KwVSPopup() = default;
    KwPlayer* _attacker = nullptr;
    KwPlayer* _defender = nullptr;
    KwLootResult* _result = nullptr;
};
