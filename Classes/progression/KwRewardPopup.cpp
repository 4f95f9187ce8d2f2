/*
 * Builds a popup for one received card out of its kind, id, amount and new-card flag. The four
 * public makers differ in the kind and amount they pass to _make, and the init method does the
 * rest. Title, glow, card and button pictures each run their own timed action, all created in
 * init, so a change to one delay has to be matched by hand in the others. The second button's
 * picture and handler are chosen once, during init. Handlers that lead elsewhere close this popup
 * before they open the next window.
 */
#include "progression/KwRewardPopup.h"

#include <string>

#include "Engine.h"
#include "VxButton.h"
#include "VxSound.h"
#include "VxText.h"
#include "bag/KwBagWindow.h"
#include "bag/KwChestWindow.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "generals/KwUpgradeCandidatePopup.h"
#include "generals/KwWuJiangYingWindow.h"
#include "progression/KwUnlockManager.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

namespace {

// Size, picture and handler are kept together so that the touch area fits the picture shown. The
// frame is a string literal, which is why _secondFrame can keep the pointer after this struct is
// gone.
struct SecondButton {
    engine::Size size;
    const char* frame;
    engine::SelMenuHandler handler;
};

// The second button: by the new-card flag for cards, by the item type for items. An item the
// table lacks leads to the bag.
SecondButton secondButtonFor(unsigned kind, unsigned id, bool isNew)
{
    // For generals, weapons and armours the id is not looked up; the new-card flag alone decides.
    // A weapon with isNew false gets "HDJL_btn4.png".
    if (kind != KwRewardPopup::REWARD_ITEM) {
        if (isNew)
            return {engine::Size(72, 32), "btn_quwujiangying.png",
                    KW_MENU_SELECTOR(KwRewardPopup::_onClickWuJiangYingBtn)};
        return {engine::Size(72, 32), "HDJL_btn4.png", KW_MENU_SELECTOR(KwRewardPopup::_onClickQianghuaBtn)};
    }
    const KwItem* item = kwItemRecord(id);
    // Type 0 equals neither of the two special types, so a missing record falls through to the
    // last return. The new-card flag plays no part for items.
    const unsigned type = item ? item->itemType : 0;
    if (type == KwRewardPopup::ITEM_TYPE_CHEST)
        return {engine::Size(86, 33), "HDJL_btn_chest.png", KW_MENU_SELECTOR(KwRewardPopup::_onClickOpenChestBtn)};
    if (type == KwRewardPopup::ITEM_TYPE_PROMOTE)
        return {engine::Size(78, 34), "HDJL_btn_qushengpin.png",
                KW_MENU_SELECTOR(KwRewardPopup::_onClickShengPinBtn)};
    return {engine::Size(72, 32), "HDJL_btn5.png", KW_MENU_SELECTOR(KwRewardPopup::_onClickOpenBagBtn)};
}

// A button holding its picture, which fades in after the title has landed.
VxButton* fadingButton(const engine::Size& size, int priority, engine::Object* target, engine::SelMenuHandler handler,
                       const char* frame, float x)
{
    VxButton* button = VxButton::buttonWithSize(size, priority, target, handler, 1.2f);
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame);
    // With the anchor at its corner, the picture starts at the button's own origin and covers its
    // area.
    picture->setAnchorPoint(engine::Point(0, 0));
    picture->setOpacity(0);
    // The picture waits 0.6 s and fades in over 0.2 s, so it is fully visible at 0.8 s, about when
    // the title comes to rest.
    picture->runAction(engine::Sequence::create(engine::DelayTime::create(0.6f), engine::FadeIn::create(0.2f)));
    button->addChild(picture);
    button->setPosition(x, 80);
    return button;
}

} // namespace

// The three card makers pass amount 0, which init takes as "no count badge". The popup is returned
// autoreleased, so a caller that wants to keep it must retain it or hand it to an owner.
KwRewardPopup* KwRewardPopup::_make(unsigned kind, unsigned id, unsigned amount, bool isNew)
{
    KwRewardPopup* popup = new KwRewardPopup();
    popup->initWithTypeAndTypeIdAndAmount(kind, id, amount, isNew);
    popup->autorelease();
    return popup;
}

KwRewardPopup* KwRewardPopup::rewardPopupWithGeneralID(unsigned generalID, bool isNew)
{
    return _make(REWARD_GENERAL, generalID, 0, isNew);
}

KwRewardPopup* KwRewardPopup::rewardPopupWithWeaponTypeID(unsigned typeID, bool isNew)
{
    return _make(REWARD_WEAPON, typeID, 0, isNew);
}

KwRewardPopup* KwRewardPopup::rewardPopupWithArmorTypeID(unsigned typeID, bool isNew)
{
    return _make(REWARD_ARMOR, typeID, 0, isNew);
}

// An amount of 0 draws no badge here either, while an amount of 1 does show its number.
KwRewardPopup* KwRewardPopup::rewardPopupWithItemTypeIDAndAmount(unsigned typeID, unsigned amount, bool isNew)
{
    return _make(REWARD_ITEM, typeID, amount, isNew);
}

// Layers the card between two pictures: the back at 2, the card at 3 and the overlay at 5. An
// unknown kind, or a card the factory does not make, leaves the two pictures without a card.
engine::Node* KwRewardPopup::makeCardFrame(unsigned kind, unsigned id, bool)
{
    engine::Node* frame = engine::Node::create();
    // A plain node has no size of its own. Without this one, the centre anchor that init sets
    // would have no effect on the position.
    frame->setContentSize(engine::Size(124, 90));
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("HDJL_bg2.png");
    back->setAnchorPoint(engine::Point(0, 0));
    frame->addChild(back, 2);
    engine::Node* card = nullptr;
    switch (kind) {
    case REWARD_GENERAL: card = KwUIFactory::makeGeneralCardNormal(id, false, 0, true); break;
    // For equipment the first argument is 0 and the type id goes in fourth place, whereas generals
    // and items take their id first.
    case REWARD_WEAPON: card = KwUIFactory::makeEquipmentCardNormal(0, EQUIPMENT_TYPE_WEAPON, false, id, true); break;
    case REWARD_ARMOR: card = KwUIFactory::makeEquipmentCardNormal(0, EQUIPMENT_TYPE_ARMOR, false, id, true); break;
    case REWARD_ITEM: card = KwUIFactory::makeItemCardNormal(id, true); break;
    default: break;
    }
    if (card) {
        card->setPosition(57, 54);
        frame->addChild(card, 3);
    }
    engine::Sprite* over = engine::Sprite::createWithSpriteFrameName("HDJL_bg3.png");
    over->setAnchorPoint(engine::Point(0, 0));
    frame->addChild(over, 5);
    return frame;
}

bool KwRewardPopup::initWithTypeAndTypeIdAndAmount(unsigned kind, unsigned id, unsigned amount, bool isNew)
{
    // Runs first because the buttons below take the touch priority from it. On failure no field
    // has been set and no child added.
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    _kind = kind;
    _id = id;
    _amount = amount;
    _isNew = isNew;
    // The picture sheets come before the first sprite, since the pictures below are looked up by
    // frame name.
    use(KwDisplayHelper::shared()->isIphone5() ? "TP-iphone5/WJY.plist" : "TP/WJY.plist");
    use("TP/REWARD.plist");

    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("HDJL_bg1.png");
    title->setPosition(240, 219);
    title->setOpacity(10);
    title->setScale(2.2f);
    // The title shrinks from 2.2 to 0.8 in 0.3 s while rising from y 219 to 254, then swings
    // around full size in ever smaller steps: 1.2, 0.9, 1.1, 0.95, 1.05, 1.0. The durations add up
    // to 0.83 s.
    title->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(0.3f), engine::ScaleTo::create(0.3f, 0.8f),
                              engine::MoveBy::create(0.3f, engine::Point(0, 35))),
        engine::ScaleTo::create(0.15f, 1.2f), engine::ScaleTo::create(0.11f, 0.9f),
        engine::ScaleTo::create(0.11f, 1.1f), engine::ScaleTo::create(0.06f, 0.95f),
        engine::ScaleTo::create(0.06f, 1.05f), engine::ScaleTo::create(0.04f, 1.0f)));
    addChild(title, 2, TITLE_TAG);

    engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("HDJL_bg5.png");
    glow->setPosition(240, 165);
    glow->setOpacity(0);
    // The glow starts invisible and waits 0.4 s. The pulse is started through a callback because
    // an endless action has no finite length and cannot be a step of a sequence.
    glow->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.4f),
        engine::CallFuncN::create(this, KW_CALLFUNCN_SELECTOR(KwRewardPopup::_godLightRunAction))));
    addChild(glow, 2, GLOW_TAG);

    _cardFrame = makeCardFrame(kind, id, isNew);
    _cardFrame->setAnchorPoint(engine::Point(0.5f, 0.5f));
    _cardFrame->setPosition(245, 170);
    // The card slides 20 points down, from y 170 to 150, and rests at 0.25 s.
    _cardFrame->runAction(engine::Sequence::create(engine::DelayTime::create(0.01f),
                                                   engine::MoveBy::create(0.24f, engine::Point(0, -20))));
    addChild(_cardFrame, 3, CARD_FRAME_TAG);

    if (amount != 0) {
        engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("main_number_small_bg.png");
        badge->setPosition(90, 90);
        // The badge and its number are children of the card frame, so they slide along with it.
        // Their orders 101 and 102 keep them above the overlay at 5.
        _cardFrame->addChild(badge, 101, BADGE_TAG);
        // The largest 32-bit amount, 4294967295, has ten digits and fits with its terminator.
        char text[16];
        snprintf(text, sizeof text, "%u", amount);
        engine::LabelBMFont* label = engine::LabelBMFont::create(text, "Font/yellow_24.fnt");
        label->setScale(0.8f);
        label->setPosition(badge->getPosition());
        _cardFrame->addChild(label, 102, AMOUNT_TAG);
    }

    _receivedButton = fadingButton(engine::Size(72, 32), getTouchPriority(), this,
                                   KW_MENU_SELECTOR(KwRewardPopup::_onClickShoudaoBtn), "HDJL_btn1.png", 170);
    addChild(_receivedButton, 4);
    const SecondButton second = secondButtonFor(kind, id, isNew);
    _secondFrame = second.frame;
    // The two buttons stand at x 170 and 310, both 70 points from the middle at 240.
    _secondButton = fadingButton(second.size, getTouchPriority(), this, second.handler, second.frame, 310);
    addChild(_secondButton, 4);
    return true;
}

void KwRewardPopup::onEnter()
{
    // The call goes past KwPopup straight to VxLayer, so entry work added to KwPopup::onEnter does
    // not run for this popup.
    VxLayer::onEnter();
    VxSound::shared()->playEffect(AWARD_SOUND);
}

void KwRewardPopup::closePopup()
{
    VxSound::shared()->playEffect(CLOSE_SOUND);
    KwUIManager::shared()->closePopup(this);
}

void KwRewardPopup::_godLightRunAction(engine::Node* node)
{
    // From its starting opacity of 0 the glow first rises to 255, then swings between 90 and 255.
    // One round takes 1.8 s.
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.9f, 255), engine::FadeTo::create(0.9f, 90))));
}

void KwRewardPopup::_onClickShoudaoBtn(engine::Object*)
{
    engine::log("_clickShoudaoBtn");
    closePopup();
}

void KwRewardPopup::_onClickWuJiangYingBtn(engine::Object*)
{
    // Closing may release this popup, so what follows a closePopup call in these handlers goes
    // through the shared managers and touches no member.
    closePopup();
    KwUIManager::shared()->replaceTopWindow(KwWuJiangYingWindow::windowWithGeneralSlot(-1));
}

// Leads to the same window as the button for new cards; the two differ in their picture.
void KwRewardPopup::_onClickQianghuaBtn(engine::Object* sender) { _onClickWuJiangYingBtn(sender); }

void KwRewardPopup::_onClickOpenBagBtn(engine::Object*)
{
    closePopup();
    // This popup goes first, with its sound, and then the rest, so that no other popup is left
    // lying over the bag.
    KwUIManager::shared()->closeAllPopup();
    KwUIManager::shared()->replaceTopWindow(KwBagWindow::windowWithItemListType(ITEM_LIST_TYPE_ITEM));
}

void KwRewardPopup::_onClickOpenChestBtn(engine::Object*)
{
    // Other open popups are left alone here, unlike in the bag and upgrade handlers.
    closePopup();
    KwUIManager::shared()->replaceTopWindow(KwChestWindow::create());
}

void KwRewardPopup::_onClickShengPinBtn(engine::Object*)
{
    // The lock is tested before anything closes, so a player who cannot promote yet sees the
    // notice and still has this popup with its other button.
    if (!KwUnlockManager::shared()->isUnlocked("zhuansheng")) {
        const KwUnlockItem* unlock = KwStaticInfo::shared()->getUnlockItemBySystem("zhuansheng");
        std::string text = KwStaticInfo::shared()->getTextByID(PROMOTE_LOCKED_TEXT);
        // The notice names the opening level: with an unlockLevel of 30, "@1" becomes "30". A
        // missing unlock record puts 0 there.
        const std::string level = std::to_string(unlock ? unlock->unlockLevel : 0);
        VxStringReplace(text, "@1", level);
        KwMainUI::shared()->showNotice(text.c_str(), true, false);
        return;
    }
    closePopup();
    KwUIManager::shared()->closeAllPopup();
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_UPGRADE_QUALITY_CLICKED, nullptr);
    // The window is pushed rather than put in place of the top one, so the current window stays
    // beneath it. The message goes out after the popups are closed and before this push.
    KwUIManager::shared()->pushWindow(KwUpgradeCandidatePopup::popupWithType(UPGRADE_POPUP_TYPE_QUALITY_RULES));
}
