/*
 * Lists the award tiers of the recharge activity, with the cards of each tier and a button to
 * recharge or to claim. Everything shown comes from KwPlayer: the activity period, the tiers and
 * the amount recharged so far. A claim goes out through KwLogic, and its success message rebuilds
 * the list from the model. The recharge button closes this popup and opens the gold popup in its
 * place.
 */
#include "store/KwRechargeRewardPopup.h"

#include <algorithm>

#include "LabelBMFont.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxSound.h"
#include "VxText.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwPlayerRecords.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"
#include "store/KwAwardCard.h"
#include "store/KwGoldPopup.h"

using engine::Point;

namespace {

// The card of one awarded type id; null for a kind without a card. The amounts on the
// badges are cut at nine characters.
engine::Node* awardCard(unsigned typeID, unsigned value)
{
    KwStaticInfo* info = KwStaticInfo::shared();
    switch (info->getCardTypeByTypeID(typeID)) {
    case CARD_TYPE_GENERAL:
        return KwAwardCard::generalCard(typeID, value);
    case CARD_TYPE_WEAPON:
    case CARD_TYPE_ARMOR: {
        const KwEquipment* record = kwFindRecord(info->equipments(), typeID);
        // The kind comes from the static record, not from the card type. With no record, the card
        // is drawn as a weapon, even for an armor id.
        EQUIPMENT_TYPE kind = record ? static_cast<EQUIPMENT_TYPE>(record->kind) : EQUIPMENT_TYPE_WEAPON;
        engine::Node* card = KwUIFactory::makeEquipmentCardNormal(0, kind, false, typeID, true);
        KwAwardCard::addAmountBadge(card, value, 9);
        return card;
    }
    case CARD_TYPE_ITEM:
        return KwAwardCard::itemCard(typeID, value, 9);
    default:
        return nullptr;
    }
}

// Puts values[0] in place of "@1", values[1] in place of "@2" and so on: "@1-@2" with 5 and 9
// gives "5-9". Keep to nine values at most, since "@1" is also the beginning of "@10"; the callers
// here pass six and two.
std::string replaced(unsigned textID, const std::vector<std::string>& values)
{
    std::string text = KwStaticInfo::shared()->getTextByID(textID);
    for (std::size_t i = 0; i < values.size(); ++i) VxStringReplace(text, "@" + std::to_string(i + 1), values[i]);
    return text;
}

} // namespace

KwRechargeRewardPopup* KwRechargeRewardPopup::popup()
{
    KwRechargeRewardPopup* popup = new KwRechargeRewardPopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwRechargeRewardPopup::init()
{
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    use("TP/CZHD.plist");
    VxButton* close = VxButton::buttonWithSpriteFrameName("main_btn_close.png", getTouchPriority(), this,
                                                          KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 1.2f);
    close->setPosition(453, 278);
    addChild(close, 20);
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("CZHD_bg01.png");
    back->setPosition(240, 157);
    addChild(back);
    engine::Sprite* band = engine::Sprite::createWithSpriteFrameName("CZHD_bg02.png");
    band->setPosition(240, 225);
    // Stands above the list, which is added at 10, so rows scrolled upwards pass behind the band.
    // The close button at 20 stays above both.
    addChild(band, 18);
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName("CZHD_top.png");
    top->setPosition(240, 280);
    addChild(top);

    KwPlayer* player = KwPlayer::shared();
    // Start and end are pointers that may be null; a default time then stands in, so the period
    // line can still be built.
    const KwCalendarTime start = player->rechargeActivityStart ? *player->rechargeActivityStart : KwCalendarTime();
    const KwCalendarTime end = player->rechargeActivityEnd ? *player->rechargeActivityEnd : KwCalendarTime();
    auto n = [](unsigned v) { return std::to_string(v); };
    engine::LabelBMFont* period = engine::LabelBMFont::create(
        replaced(10016104, {n(start.year), n(start.month), n(start.day), n(end.year), n(end.month), n(end.day)}),
        "Font/red_information.fnt");
    period->setAnchorPoint(Point(0, 0.5f));
    period->setPosition(30, 260);
    addChild(period);
    engine::LabelBMFont* second =
        engine::LabelBMFont::create(KwStaticInfo::shared()->getTextByID(10016105), "Font/red_information.fnt");
    second->setAnchorPoint(Point(0, 0.5f));
    second->setPosition(30, 245);
    addChild(second);
    // Needs the touch priority set by KwPopup::init, for the list as well as for the buttons in
    // its rows.
    _drawScrollLayer();
    return true;
}

void KwRechargeRewardPopup::onEnter()
{
    KwPopup::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_GET_RECHARGE_AWARD_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwRechargeRewardPopup::_onGetAwardSuccess));
    bus->registerObserver(MESSAGE_RECHARGE_AWARD_NOT_ACTIVE, this, KW_MESSAGE_SELECTOR(KwRechargeRewardPopup::_onNotActive));
}

// Removes exactly the two observers added in onEnter, before the base class leaves the stage.
void KwRechargeRewardPopup::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_GET_RECHARGE_AWARD_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwRechargeRewardPopup::_onGetAwardSuccess));
    bus->unregisterObserver(MESSAGE_RECHARGE_AWARD_NOT_ACTIVE, this,
                            KW_MESSAGE_SELECTOR(KwRechargeRewardPopup::_onNotActive));
    KwPopup::onExit();
}

// The manager may let go of its reference here, so code that goes on using the popup afterwards
// has to retain it first, as _onRechargeBtnClick does.
void KwRechargeRewardPopup::closePopup()
{
    VxSound::shared()->playEffect(CLOSE_SOUND);
    KwUIManager::shared()->closePopup(this);
}

// Used by init and again after a claim. It replaces the whole scroll layer instead of refilling
// it, so the old one is taken off first.
void KwRechargeRewardPopup::_drawScrollLayer()
{
    if (_scrollLayer && _scrollLayer->getParent()) _scrollLayer->removeFromParentAndCleanup(true);
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("main_scrollbar.png");
    bar->setVisible(false);
    _scrollLayer = VxScrollLayer::verticalScrollLayerWithSize(engine::Size(408, 184), getTouchPriority(), bar, true);
    _scrollLayer->setAnchorPoint(Point(0.5f, 0));
    _scrollLayer->setPosition(240, 41);
    const std::vector<KwRechargeAward*>& tiers = KwPlayer::shared()->rechargeAwards;
    // Never lower than the 184 of the visible area. Rows are placed downwards from this height, so
    // a short list begins at the top of the view and not at its bottom.
    const float height = std::max(ROW_HEIGHT * tiers.size(), 184.0f);
    engine::Node* content = _scrollLayer->_internalNode;
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        // A null tier is skipped but keeps its index, so its place in the list stays blank.
        if (!tiers[i]) continue;
        engine::Node* row = _makeRewardContentNode(*tiers[i]);
        row->setPosition(0, height - ROW_HEIGHT * i);
        content->addChild(row);
    }
    content->setContentSize(engine::Size(408, height));
    _scrollLayer->calculateScrollBar();
    // The layer is placed and added before its rectangle is read for the buttons. The loops that
    // follow look at direct children of a row, so a button nested deeper would miss the limit.
    addChild(_scrollLayer, 10);
    // The buttons take touches only inside the visible part of the list.
    for (engine::Node* row : content->getChildren())
        for (engine::Node* child : row->getChildren())
            if (VxButton* button = dynamic_cast<VxButton*>(child)) button->validTouchRect = _scrollLayer->getRect();
}

// Builds one tier with its origin at the top left corner, so its parts lie at negative heights.
// Returned without a parent; the caller positions and adds it.
engine::Node* KwRechargeRewardPopup::_makeRewardContentNode(const KwRechargeAward& award)
{
    engine::Node* row = engine::Node::create();
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("CZHD_bg03.png");
    // Stretches the picture to the list width of 408; the check avoids dividing by zero when the
    // frame has no width.
    if (back->getContentSize().width > 0) back->setScaleX(408 / back->getContentSize().width);
    back->setAnchorPoint(Point(0, 1));
    row->addChild(back);

    std::vector<engine::Node*> cards;
    for (const auto& entry : award.awardCard) {
        // A kind without a card yields null and is left out before positions are given, so it
        // leaves no gap. Gold and silver follow after the listed cards when their amounts are not
        // zero.
        if (engine::Node* card = awardCard(entry.first, entry.second)) cards.push_back(card);
    }
    if (award.awardGold != 0) cards.push_back(KwUIFactory::makeSilverAndGoldCardNormalByValue(2, award.awardGold));
    if (award.awardSilver != 0) cards.push_back(KwUIFactory::makeSilverAndGoldCardNormalByValue(1, award.awardSilver));
    for (std::size_t n = 0; n < cards.size(); ++n) {
        // Cards stand 103 apart: the first at x 52, then 155, 258 and 361.
        cards[n]->setPosition(52 + 103.0f * n, -80);
        if (award.received) {
            engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("CZHD_icon_yihuode.png");
            mark->setPosition(-8, -8);
            cards[n]->addChild(mark, 99);
        }
        row->addChild(cards[n]);
    }

    const unsigned amount = KwPlayer::shared()->rechargeAmount;
    // With a condition of 500 and 300 recharged, the tier is below and 200 is missing. At exactly
    // 500 it counts as reached. The amounts are unsigned, so subtracting without this test would
    // wrap to a huge number once 700 had been recharged.
    const bool below = amount < award.rechargeCondition;
    // What is still missing; nothing once the amount passes the condition.
    const unsigned missing = below ? award.rechargeCondition - amount : 0;
    engine::LabelBMFont* line = engine::LabelBMFont::create(
        replaced(below ? 10016107 : 10016106, {std::to_string(award.rechargeCondition), std::to_string(missing)}),
        "Font/whit_loading.fnt");
    line->setAnchorPoint(Point(0, 0.5f));
    line->setPosition(15, -20);
    row->addChild(line);

    // Below the condition the button leads to recharging; once it is reached, the button claims
    // the award. A tier reached and already received has no button, just the marks on its cards.
    if (below || !award.received) {
        VxButton* button = VxButton::buttonWithSpriteFrameName(
            below ? "CZHD_btn_chongzhi.png" : "CZHD_btn_lingqu.png", getTouchPriority(), this,
            below ? KW_MENU_SELECTOR(KwRechargeRewardPopup::_onRechargeBtnClick)
                  : KW_MENU_SELECTOR(KwRechargeRewardPopup::_onGetAwardBtnClick),
            1.2f);
        // The claim handler reads the award id from this tag; the recharge handler ignores its
        // sender.
        button->setTag(static_cast<int>(award.id));
        button->setPosition(360, -22);
        row->addChild(button);
    }
    return row;
}

// Sends the award id together with the id of the running activity. Nothing changes on screen until
// the success message arrives.
void KwRechargeRewardPopup::_onGetAwardBtnClick(engine::Object* sender)
{
    engine::Node* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    KwLogic::shared()->getRechargeAwardStart(static_cast<unsigned>(button->getTag()),
                                             KwPlayer::shared()->rechargeActivityID);
}

void KwRechargeRewardPopup::_onRechargeBtnClick(engine::Object*)
{
    // Kept alive across the close, for the push that follows.
    retain();
    // Closing comes before the push, so the gold popup does not open on top of this one. Opening
    // this popup again draws the tiers from the model anew.
    closePopup();
    KwUIManager::shared()->pushPopupAtFront(KwGoldPopup::createWithType(0, "充值活动主动充值"));
    release();
}

// The redraw reads the received flags and the amount from KwPlayer, so the model must be updated
// before this message is sent.
void KwRechargeRewardPopup::_onGetAwardSuccess(void*)
{
    KwMainUI::shared()->showNotice(10016108u, true, false);
    _drawScrollLayer();
}

// Tells the player by a notice and leaves both the list and the popup as they are.
void KwRechargeRewardPopup::_onNotActive(void*) { KwMainUI::shared()->showNotice(10016109u, true, false); }
