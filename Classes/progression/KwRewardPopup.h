// The reward popup: one card the lord has just received (a general, a weapon, an armour or a
// stack of items) under a bursting title and a pulsing glow, with a button to acknowledge it
// and one that leads to where the card is used: the generals' camp, the bag, the chest window
// or the quality upgrade. The HUD opens one per award; each closes to reveal the next.
#pragma once

#include "shell/KwPopup.h"

class VxButton;

class KwRewardPopup : public KwPopup {
public:
    // The card kinds of a reward (CARD_TYPE).
    static constexpr unsigned REWARD_GENERAL = 0;
    static constexpr unsigned REWARD_WEAPON = 1;
    static constexpr unsigned REWARD_ARMOR = 2;
    static constexpr unsigned REWARD_ITEM = 3;
    // Item types that choose the second button.
    static constexpr unsigned ITEM_TYPE_CHEST = 20;
    static constexpr unsigned ITEM_TYPE_PROMOTE = 22;
    static constexpr int CARD_FRAME_TAG = 301;
    static constexpr int BADGE_TAG = 302;
    static constexpr int AMOUNT_TAG = 303;
    static constexpr int GLOW_TAG = 304;
    static constexpr int TITLE_TAG = 305;
    static constexpr const char* AWARD_SOUND = "Music/sound_get_award.mp3";
    // The text of the notice when promoting is still locked; "@1" is the level it opens at.
    static constexpr unsigned PROMOTE_LOCKED_TEXT = 10015140;

    static KwRewardPopup* rewardPopupWithGeneralID(unsigned generalID, bool isNew);
    static KwRewardPopup* rewardPopupWithWeaponTypeID(unsigned typeID, bool isNew);
    static KwRewardPopup* rewardPopupWithArmorTypeID(unsigned typeID, bool isNew);
    static KwRewardPopup* rewardPopupWithItemTypeIDAndAmount(unsigned typeID, unsigned amount, bool isNew);

    // The card on its frame; the new-card flag does not change it.
    static engine::Node* makeCardFrame(unsigned kind, unsigned id, bool isNew);

    virtual bool initWithTypeAndTypeIdAndAmount(unsigned kind, unsigned id, unsigned amount, bool isNew);
    // Plays the award sound in place of the opening one.
    void onEnter() override;
    // The back key leaves the popup alone.
    bool isConsumeKeyBack() override { return false; }
    // Plays the close sound and closes this popup wherever it stands in the list.
    void closePopup() override;

    void _onClickShoudaoBtn(engine::Object* sender);
    void _onClickWuJiangYingBtn(engine::Object* sender);
    void _onClickQianghuaBtn(engine::Object* sender);
    void _onClickOpenBagBtn(engine::Object* sender);
    void _onClickOpenChestBtn(engine::Object* sender);
    void _onClickShengPinBtn(engine::Object* sender);
    // The glow's endless pulse.
    void _godLightRunAction(engine::Node* node);

    unsigned getRewardKind() const { return _kind; }
    // The general's instance id, or the type id of the other kinds.
    int getRewardID() const { return static_cast<int>(_id); }
    int getAmount() const { return static_cast<int>(_amount); }
    bool isNewReward() const { return _isNew; }
    VxButton* getReceivedButton() const { return _receivedButton; }
    VxButton* getSecondButton() const { return _secondButton; }
    // The picture of the second button.
    const char* getSecondButtonFrame() const { return _secondFrame; }
    engine::Node* getCardFrame() const { return _cardFrame; }

protected:
    KwRewardPopup() = default;
    static KwRewardPopup* _make(unsigned kind, unsigned id, unsigned amount, bool isNew);

    engine::Node* _cardFrame = nullptr; // a child
    VxButton* _receivedButton = nullptr; // a child
    VxButton* _secondButton = nullptr;   // a child
    const char* _secondFrame = "";
    unsigned _kind = 0;
    unsigned _id = 0;
    unsigned _amount = 0;
    bool _isNew = false;
};
