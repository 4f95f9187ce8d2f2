/*
 * Shows how many players were invited, the player's own code and a scrolling row of milestone
 * awards. Init lays out the fixed parts and creates the scroll layer, which _drawInviteAwards then
 * fills with one card per usable milestone from KwStaticInfo. milestoneCard decides which award
 * represents a milestone. The copy button puts the code on the clipboard, and the exchange button
 * opens KwInviteExchangePopup for entering someone else's.
 */
#include "store/KwInvitePopup.h"

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxDevice.h"
#include "VxScrollLayer.h"
#include "VxSound.h"
#include "VxText.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"
#include "store/KwAwardCard.h"
#include "store/KwInviteExchangePopup.h"

using engine::Point;

KwInvitePopup* KwInvitePopup::popup()
{
    KwInvitePopup* popup = new KwInvitePopup();
    // Nothing else owns the popup before autorelease, so a failed init is cleaned up by deleting
    // it here.
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwInvitePopup::init()
{
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    use("TP/YQM.plist");
    const int priority = getTouchPriority();
    KwPlayer* player = KwPlayer::shared();
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("YQM_bg_01.png");
    back->setPosition(240, 160);
    addChild(back);
    VxButton* close = VxButton::buttonWithSpriteFrameName("main_btn_close.png", priority, this,
                                                          KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 1.2f);
    close->setPosition(420, 280);
    addChild(close);
    engine::LabelTTF* invited = engine::LabelTTF::create(KwStaticInfo::shared()->getTextByID(10018101), "Arial", 14);
    invited->setColor(engine::Color3B(75, 37, 7));
    invited->setPosition(120, 233);
    addChild(invited);
    engine::LabelBMFont* count =
        engine::LabelBMFont::create(VxFormat("%u", player->invitedPlayersAmount), "Font/white_information.fnt");
    count->setPosition(150, 233);
    addChild(count);
    engine::Sprite* codeCaption = engine::Sprite::createWithSpriteFrameName("YQM_yaoqing.png");
    codeCaption->setPosition(330, 233);
    addChild(codeCaption);
    engine::LabelTTF* code = engine::LabelTTF::create(player->invitationCode, "Arial", 14);
    code->setPosition(363, 235);
    addChild(code);
    VxButton* copy = VxButton::buttonWithSpriteFrameName("YQM_btn_fuzhi.png", priority, this,
                                                         KW_MENU_SELECTOR(KwInvitePopup::_onCopyToClippboard), 1.2f);
    copy->setPosition(220, 233);
    addChild(copy);
    _scrollLayer = VxScrollLayer::horizontalScrollLayerWithSize(
        engine::Size(330, 150), priority, engine::Sprite::createWithSpriteFrameName("bg_roll_horizontal.png"), true, true);
    _scrollLayer->setPosition(240, 140);
    addChild(_scrollLayer);
    // Added after the scroll layer at the same default z-order, so the frame is drawn over the
    // cards that scroll beneath it.
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("YQM_bg_02.png");
    frame->setPosition(240, 150);
    addChild(frame);
    // This fills the scroll layer's internal node, so it must come after _scrollLayer has been
    // created.
    _drawInviteAwards();
    engine::Sprite* friends = engine::Sprite::createWithSpriteFrameName("YQM_haoyouyaoqing.png");
    friends->setPosition(270, 50);
    addChild(friends);
    VxButton* exchange = VxButton::buttonWithSpriteFrameName("YQM_btn_duihuan.png", priority, this,
                                                             KW_MENU_SELECTOR(KwInvitePopup::_onExchangeBtnClick), 1.2f);
    exchange->setPosition(180, 50);
    addChild(exchange);
    return true;
}

void KwInvitePopup::closePopup()
{
    VxSound::shared()->playEffect(CLOSE_SOUND);
    // Passing this popup itself removes the right one even when another popup is in front.
    KwUIManager::shared()->closePopup(this);
}

engine::Node* KwInvitePopup::milestoneCard(const KwInviteInfo& m)
{
    // The first award that is set wins, in the order general, item, silver, gold. A milestone with
    // an item and 500 silver shows only the item; one with no award gives null and gets no card.
    if (m.generalAwardTypeID != 0) return KwAwardCard::generalCard(m.generalAwardTypeID, m.generalAwardAmount);
    if (m.itemAwardTypeID != 0) return KwAwardCard::itemCard(m.itemAwardTypeID, m.itemAwardAmount);
    // The first argument picks the currency of the card: 1 for silver, 2 for gold.
    if (m.silverAward != 0) return KwUIFactory::makeSilverAndGoldCardNormalByValue(1, m.silverAward);
    if (m.goldAward != 0) return KwUIFactory::makeSilverAndGoldCardNormalByValue(2, m.goldAward);
    return nullptr;
}

void KwInvitePopup::_drawInviteAwards()
{
    engine::Node* content = _scrollLayer->_internalNode;
    // Old cards are cleared first, so drawing again does not pile up duplicates.
    content->removeAllChildrenWithCleanup(true);
    const std::vector<KwInviteInfo*>& milestones = KwStaticInfo::shared()->inviteInfos();
    const unsigned invited = KwPlayer::shared()->invitedPlayersAmount;
    for (std::size_t i = 0; i < milestones.size(); ++i) {
        // A skipped record still uses up its index, here and when it has no card, so the later
        // cards keep their places and a gap remains.
        if (!milestones[i]) continue;
        engine::Node* card = milestoneCard(*milestones[i]);
        if (!card) continue;
        // The first card stands at x 50, and each further index adds one MILESTONE_STEP.
        card->setPosition(50 + MILESTONE_STEP * i, 100);
        // Reaching the number exactly counts: with 5 invited, a milestone of 5 gets the mark and
        // one of 6 does not.
        if (invited >= milestones[i]->inviteAmount) {
            engine::Sprite* reached = engine::Sprite::createWithSpriteFrameName("YQM_icon_yihuode.png");
            reached->setPosition(-8, -8);
            card->addChild(reached, 99);
        }
        // The text is copied into a local string because the replacement changes it in place. For
        // a milestone of 5 the "@1" in it becomes "5".
        std::string need = KwStaticInfo::shared()->getTextByID(10018104);
        VxStringReplace(need, "@1", VxStringFromInteger(static_cast<int>(milestones[i]->inviteAmount)));
        engine::LabelTTF* label = engine::LabelTTF::create(need, "Arial", 12);
        label->setColor(engine::Color3B(255, 255, 255));
        label->setPosition(0, -65);
        card->addChild(label);
        content->addChild(card);
    }
    // The width allows 105 for every record, skipped ones included: four records give 420, which
    // is wider than the 330 view and so can scroll.
    content->setContentSize(engine::Size(105.0f * milestones.size(), 120));
    // Runs last, when the cards are in place and the content has its final size.
    _scrollLayer->calculateScrollBar();
}

void KwInvitePopup::_onCopyToClippboard(engine::Object*)
{
    VxCopyToClipboard(KwPlayer::shared()->invitationCode.c_str());
}

void KwInvitePopup::_onExchangeBtnClick(engine::Object*)
{
    // This popup is not closed here, so it is still open behind the exchange popup.
    KwUIManager::shared()->pushPopupAtFront(KwInviteExchangePopup::popup());
}
