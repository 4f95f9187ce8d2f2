// The reward popup: a general, a weapon, an armour or an amount of items the lord received,
// marked when the lord had never seen its kind before.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwPopup.h"

class KwRewardPopup : public KwPopup {
public:
    // The card kinds of a reward (CARD_TYPE).
    static constexpr unsigned REWARD_GENERAL = 0;
    static constexpr unsigned REWARD_WEAPON = 1;
    static constexpr unsigned REWARD_ARMOR = 2;
    static constexpr unsigned REWARD_ITEM = 3;

    static KwRewardPopup* rewardPopupWithGeneralID(int generalID, bool isNew);
    static KwRewardPopup* rewardPopupWithWeaponTypeID(unsigned typeID, bool isNew);
    static KwRewardPopup* rewardPopupWithArmorTypeID(unsigned typeID, bool isNew);
    static KwRewardPopup* rewardPopupWithItemTypeIDAndAmount(unsigned typeID, int amount, bool isNew);

    unsigned getRewardKind() const { return _kind; }
    // The general's instance id, or the type id of the other kinds.
    int getRewardID() const { return _id; }
    int getAmount() const { return _amount; }
    bool isNewReward() const { return _isNew; }

protected:
    KwRewardPopup() = default;
    static KwRewardPopup* _make(unsigned kind, int id, int amount, bool isNew);

    unsigned _kind = 0;
    int _id = 0;
    int _amount = 1;
    bool _isNew = false;
};
