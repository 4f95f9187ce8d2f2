#include "progression/KwRewardPopup.h"

#include "shell/KwUIManager.h"

KwRewardPopup* KwRewardPopup::_make(unsigned kind, int id, int amount, bool isNew)
{
    KwRewardPopup* popup = new KwRewardPopup();
    popup->init(KwUIManager::shared()->allocateTouchPriority());
    popup->_kind = kind;
    popup->_id = id;
    popup->_amount = amount;
    popup->_isNew = isNew;
    popup->autorelease();
    return popup;
}

KwRewardPopup* KwRewardPopup::rewardPopupWithGeneralID(int generalID, bool isNew)
{
    return _make(REWARD_GENERAL, generalID, 1, isNew);
}

KwRewardPopup* KwRewardPopup::rewardPopupWithWeaponTypeID(unsigned typeID, bool isNew)
{
    return _make(REWARD_WEAPON, static_cast<int>(typeID), 1, isNew);
}

KwRewardPopup* KwRewardPopup::rewardPopupWithArmorTypeID(unsigned typeID, bool isNew)
{
    return _make(REWARD_ARMOR, static_cast<int>(typeID), 1, isNew);
}

KwRewardPopup* KwRewardPopup::rewardPopupWithItemTypeIDAndAmount(unsigned typeID, int amount, bool isNew)
{
    return _make(REWARD_ITEM, static_cast<int>(typeID), amount, isNew);
}
