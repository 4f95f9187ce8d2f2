// The parts of the HUD that change while the game runs: the marquee, the report, mail and
// chest badges, the raid button and name plate of a visited city, the level rise, and the
// event buttons a host may show.
#include "city/KwMainUI.h"

#include <cstdio>

#include "ActionComposite.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "Animate.h"
#include "Animation.h"
#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Log.h"
#include "Sprite.h"
#include "SpriteFrameCache.h"
#include "VxButton.h"
#include "VxClippingNode.h"
#include "VxDevice.h"
#include "VxPlatform.h"
#include "VxStatistic.h"
#include "VxText.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "battle/KwFightResultPopup.h"
#include "battle/KwVSPopup.h"
#include "data/KwBroadcast.h"
#include "data/KwLootResult.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwAnswerPattern.h"
#include "logic/KwLogic.h"
#include "progression/KwPlayerLevelUpAnimationPopup.h"
#include "progression/KwPlayerLevelUpPopup.h"
#include "progression/KwSystemUnlockAnimaPopup.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwDialog.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwNameInputPopup.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"
#include "store/KwBillboardPopup.h"

// The strategy-guide page the guide button opens in the browser (a build setting).
#ifndef KW_GUIDE_URL
#define KW_GUIDE_URL "https://bbs.game.invalid/guide"
#endif

namespace {

// Files each tap under the one event "ui_mainui", so only the label tells the buttons apart.
void logEvent(const char* label) { VxStatistic::shared()->logEvent("ui_mainui", label); }

// A system without an unlock entry gives 0. In _onLevelUp that can never count as a level just
// reached, because no unsigned previous level is below 0.
unsigned unlockLevel(const char* system)
{
    const KwUnlockItem* item = KwStaticInfo::shared()->getUnlockItemBySystem(system);
    return item ? item->unlockLevel : 0;
}

// Takes the pointer by reference and clears it, because the HUD retains none of these nodes and
// removal may free the node. The cleanup flag also stops its running actions, so no callback fires
// for a node that has left the stage. A null pointer is ignored, so callers need no check.
void detach(engine::Node*& node)
{
    if (!node) return;
    if (node->getParent()) node->removeFromParentAndCleanup(true);
    node = nullptr;
}

// A VxButton*& cannot bind to detach's Node*&, so the work goes through a local copy. That copy is
// the one detach clears, which is why the caller's pointer has to be cleared separately.
template <typename T>
void detachButton(T*& button)
{
    engine::Node* node = button;
    detach(node);
    button = nullptr;
}

// Shown and touchable together.
void setActive(engine::Node* node, bool on)
{
    if (!node) return;
    node->setVisible(on);
    // Only layers take touches; any other node is just shown or hidden.
    if (auto* layer = dynamic_cast<engine::Layer*>(node)) layer->setTouchEnabled(on);
}

// A picture cycling forever between two frames; a missing frame leaves it still.
engine::Sprite* blinking(const char* frame1, const char* frame2, float seconds)
{
    // The sprite starts on frame1, so that is the picture that stays when the other frame is
    // missing. The seconds are per frame: 0.3 makes a full blink of 0.6 s.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame1);
    std::vector<engine::SpriteFrame*> frames;
    for (const char* name : {frame1, frame2})
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::shared()->spriteFrameByName(name))
            frames.push_back(frame);
    if (frames.size() == 2)
        sprite->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, seconds))));
    return sprite;
}

} // namespace

// --- the marquee

unsigned KwMainUI::marqueeSteps(const KwBroadcast* line)
{
    // The length is in bytes, not characters, and the division drops the remainder: 120 bytes take
    // 2 steps, 121 take 3, and 250 take 250 / 120 + 2 = 4. A type other than 0 gets 2 steps
    // however long its text is.
    if (!line || line->type != 0 || line->text.size() <= 120) return 2;
    return static_cast<unsigned>(line->text.size() / 120 + 2);
}

// Type 100 keeps the filler out of the long-line rule, so it runs for 2 steps. Once shown it sits
// in _marqueeRecord like a real line and goes back through the same deleteBroadcast call.
KwBroadcast* KwMainUI::newFillerBroadcast()
{
    KwBroadcast* filler = new KwBroadcast();
    filler->type = 100;
    filler->cardType = 3;
    filler->priority = 100;
    filler->active = true;
    return filler;
}

void KwMainUI::_releaseMarqueeRecord()
{
    KwBroadcast* line = _marqueeRecord;
    // Cleared before the hand-back, so the member never points at a line that the logic has
    // already deleted.
    _marqueeRecord = nullptr;
    if (!line) return;
    if (KwLogic::hasShared()) KwLogic::shared()->deleteBroadcast(line);
    else engine::log("KwMainUI: the logic went before the marquee's line was handed back");
}

// Keeps the marquee turning: every line's action ends by calling this method again, which puts up
// the next one. A 2-step line therefore stays for about 0.02 + 2 * (0.58 + 2.5) = 6.2 s, a 4-step
// line for about 12.3 s. It needs the logic and the clip node to exist.
void KwMainUI::_onbroadcastActionFinish()
{
    if (_marqueeLabel) {
        _marqueeLabel->removeFromParentAndCleanup(true);
        _marqueeLabel = nullptr;
    }
    // Must come before the next line is taken, since the assignment below would otherwise
    // overwrite the only pointer to the old one. The label made from that line is already gone by
    // now.
    _releaseMarqueeRecord();
    // Taken out of the list while it is shown, so that a poll never frees the line on screen.
    _marqueeRecord = KwLogic::shared()->takeNextBroadcast();
    // An empty list must still yield a line, because the next call comes only from the action of
    // the line on show.
    if (!_marqueeRecord) _marqueeRecord = newFillerBroadcast();
    _marqueeLabel = KwUIFactory::makeBroadCastLblNode(_marqueeRecord);
    // An empty node stands in when no label could be made, so that there is still something to run
    // the action on and the chain goes on.
    if (!_marqueeLabel) _marqueeLabel = engine::Node::create();
    // Each step lifts the label by 15 points, so a 2-step line pauses at y 15 and again at y 30
    // before it is replaced.
    _marqueeLabel->setPosition(0, 0);
    _marqueeClip->addChild(_marqueeLabel);
    engine::Action* run = engine::Sequence::create(
        engine::DelayTime::create(MARQUEE_START_DELAY),
        engine::Repeat::create(engine::Sequence::create(engine::MoveBy::create(MARQUEE_STEP_SECONDS,
                                                                               engine::Point(0, 15)),
                                                        engine::DelayTime::create(MARQUEE_STAY_SECONDS)),
                               marqueeSteps(_marqueeRecord)),
        engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwMainUI::_onbroadcastActionFinish)));
    run->setTag(MARQUEE_ACTION_TAG);
    _marqueeLabel->runAction(run);
}

// --- badges

VxButton* KwMainUI::_makeBadge(const char* frame1, const char* frame2, unsigned count, engine::SelMenuHandler handler)
{
    // Returns the button without a position or a parent; the caller places it and adds it to the
    // badge node. Taps go to the given handler on this layer.
    VxButton* badge = VxButton::buttonWithSize(engine::Size(45, 35), getTouchPriority(), this, handler, 1.2f);
    badge->isSwallow = true;
    engine::Sprite* picture = blinking(frame1, frame2, 0.3f);
    picture->setAnchorPoint(engine::Point(0, 0));
    badge->addChild(picture);
    // The largest 32-bit count has 10 digits, so 16 bytes hold it with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%u", count);
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, "Font/yellow_24.fnt");
    label->setPosition(35, 10);
    badge->addChild(label, 1, BADGE_COUNT_TAG);
    return badge;
}

void KwMainUI::_onMessagesReceived(void*)
{
    // The badge is rebuilt on every arrival instead of having its count edited, so the old one has
    // to leave first or two would lie on top of each other.
    detachButton(_reportBadge);
    _reportBadge = _makeBadge("main_btn_xiaoxi_01.png", "main_btn_xiaoxi_02.png",
                              KwPlayer::shared()->getUnreadMessageCnt(), KW_MENU_SELECTOR(KwMainUI::_openMessage));
    _reportBadge->setPosition(25, 53);
    _badgeNode->addChild(_reportBadge, 0);
    // During a visit the badge is still built with the current count, but hidden and untouchable,
    // since its place is the lord's own city.
    if (!isInMyHome()) setActive(_reportBadge, false);
}

void KwMainUI::_onMailsReceived(void*)
{
    // The old button goes before the count is looked at, so an arrival that leaves no unread mail
    // also clears the badge.
    detachButton(_mailBadge);
    const unsigned unread = KwPlayer::shared()->getUnreadMailCnt();
    if (unread != 0) {
        _mailBadge = _makeBadge("main_btn_youjian_01.png", "main_btn_youjian_02.png", unread,
                                KW_MENU_SELECTOR(KwMainUI::_openMail));
        _mailBadge->setPosition(25, 102);
        _badgeNode->addChild(_mailBadge, 0);
        if (!isInMyHome()) setActive(_mailBadge, false);
    }
    // Mail news refreshes the chest count as well. The handler ignores its argument, hence the
    // null.
    _onUpdateChestBtn(nullptr);
}

void KwMainUI::removeMailBadge() { detachButton(_mailBadge); }

void KwMainUI::_onUpdateChestBtn(void*)
{
    if (!KwPlayer::shared()->isShowChest || !_chestBtn) return;
    // The old badge is removed before the count is read, so a count that fell to 0 leaves the
    // button bare.
    _chestBtn->removeChildByTag(CHEST_BADGE_TAG, true);
    const unsigned n = KwPlayer::shared()->getAllChestCount();
    if (n == 0) return;
    // One digit uses the first background and more digits the second; from 100 on the text is
    // capped. So 7 shows "7" on the first, 42 shows "42" on the second and 150 shows "99+" on the
    // second.
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName(n < 10 ? "main_chest_bg01.png"
                                                                            : "main_chest_bg02.png");
    engine::LabelBMFont* label =
        engine::LabelBMFont::create(n < 100 ? std::to_string(n) : std::string("99+"), "Font/white_24.fnt");
    label->setPosition(10, 8);
    back->addChild(label, 1, BADGE_COUNT_TAG);
    back->setPosition(40, 10);
    _chestBtn->addChild(back, 1, CHEST_BADGE_TAG);
}

// --- a visited city

void KwMainUI::setTaoFaBtn(int origin)
{
    // Stored before any early return, because the button's handler and the refresh after a raid
    // read the origin from here, and a return home has to reset it as well.
    _visitOrigin = origin;
    detachButton(_taoFaBtn);
    if (origin == ORIGIN_HOME || isInMyHome()) return;
    _taoFaBtn = VxButton::buttonWithSize(engine::Size(50, 40), getTouchPriority(), this,
                                         KW_MENU_SELECTOR(KwMainUI::_clickTaofaBtn), 1.2f);
    _taoFaBtn->isSwallow = true;
    _taoFaBtn->setPosition(27, 218);
    // Visits that began in the raid window or in a mail never allow an invasion, so their button
    // is grey even while invasions are open.
    const bool invadable = origin == ORIGIN_WAR || origin == ORIGIN_MESSAGE || origin == ORIGIN_FOE;
    engine::Sprite* face = nullptr;
    if (_invasionOpen && invadable) {
        face = blinking("main_btn_shougua_02.png", "main_btn_shougua_01.png", 0.4f);
    } else {
        // The grey face is only a tint. The button still takes taps, and _clickTaofaBtn answers
        // them with a notice that fits the case.
        face = engine::Sprite::createWithSpriteFrameName("main_btn_shougua_01.png");
        face->setColor(engine::Color3B(120, 120, 120));
    }
    face->setAnchorPoint(engine::Point(0, 0));
    _taoFaBtn->addChild(face);
    addChild(_taoFaBtn, BUTTONS_Z_ORDER);
}

// Sorts the tap by where the visit began: war, message and foe visits start an invasion if
// invasions are open, while raid and mail visits only get a notice. The home origin matches
// neither branch, and setTaoFaBtn builds no button for it.
void KwMainUI::_clickTaofaBtn(engine::Object*)
{
    const int origin = _visitOrigin;
    if (origin == ORIGIN_WAR || origin == ORIGIN_MESSAGE || origin == ORIGIN_FOE) {
        if (!_invasionOpen) {
            showNotice(10012719u, true, false);
            return;
        }
        const KwPlayer* visited = KwPlayer::shared()->cityPlayer;
        KwLogic::shared()->battleFieldInvadeStart(visited ? visited->id : 0);
        VxStatistic::shared()->logEvent("ui_invade_invade");
        logEvent("搜刮");
        return;
    }
    if (origin == ORIGIN_TAOFA || origin == ORIGIN_MAIL) {
        showNotice(10012714u, true, false);
        logEvent("搜刮");
    }
}

void KwMainUI::_onTaofaSuccess(void* object)
{
    // The bus carries a bare pointer, so the cast holds only if the sender posted a KwLootResult.
    KwLootResult* result = static_cast<KwLootResult*>(object);
    // The fight-result popup owns the result from here on; one the logic did not hand over is
    // not this layer's to keep.
    if (!result || !KwAnswerPattern::takePostedRecord(result)) {
        engine::log("KwMainUI::_onTaofaSuccess(): no fight result to show");
        return;
    }
    KwPlayer* self = KwPlayer::shared();
    KwUIManager* ui = KwUIManager::shared();
    // The order matters: each push goes to the front, so the versus popup pushed second comes
    // ahead of the fight result. Both get the same result record, which belongs to the
    // fight-result popup behind.
    ui->pushPopupAtFront(KwFightResultPopup::popupWithResult(self, result->opponent, result, FIGHT_TYPE_RAID));
    ui->pushPopupAtFront(KwVSPopup::popupWithEnemy(self, result->opponent, result));
    // Rebuilds the raid button for the same origin, so its face follows the present state of the
    // invasion.
    setTaoFaBtn(_visitOrigin);
}

std::string KwMainUI::cityNameText(const std::string& nickname) { return nickname + "的老巢"; }

void KwMainUI::setCityName(int origin)
{
    // The old plate goes first, so coming home simply leaves none and a new visit never shows two.
    detach(_cityNameNode);
    if (origin == ORIGIN_HOME || isInMyHome()) return;
    const KwPlayer* visited = KwPlayer::shared()->cityPlayer;
    _cityNameNode = engine::Node::create();
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("main_bar_chengshiming.png");
    // Anchored at the middle of its right edge, so the node's x is where that edge lies and the
    // plate extends to the left.
    plate->setAnchorPoint(engine::Point(1, 0.5f));
    _cityNameNode->addChild(plate);
    // Built in a string that grows with the nickname, however long the server sent it.
    engine::LabelTTF* name = engine::LabelTTF::create(cityNameText(visited ? visited->nickname : ""), "Arial", 10);
    name->setColor(engine::Color3B(12, 10, 234));
    name->setPosition(88, 15);
    plate->addChild(name, 1, BADGE_COUNT_TAG);
    // Starts 130 points to the right of its resting place; the move below slides it back by the
    // same 130, so the two numbers must change together.
    _cityNameNode->setPosition(KwDisplayHelper::shared()->convertPositionX(480, 480) + 130, 272);
    addChild(_cityNameNode, BUTTONS_Z_ORDER);
    _cityNameNode->runAction(engine::MoveBy::create(0.6f, engine::Point(-130, 0)));
}

// --- the level rise and the unlocks

void KwMainUI::_onLevelUp(void* object)
{
    engine::log("on player level up");
    // The message carries the level before the rise, while the player record already holds the new
    // one.
    const unsigned previous = KwMessageIntFromObject(object);
    const unsigned current = KwPlayer::shared()->level;
    // Tests for crossing the mark rather than landing on it, since one rise can span several
    // levels: 19 to 22 lights the tower button, 21 to 22 does not.
    if (previous <= 20 && current > 20) _towerBtn->setGreyScale(false, true);
    KwUIManager* ui = KwUIManager::shared();
    // Pushed from back to front: the level popup first, then the animation ahead of it, and below,
    // if due, the invitation unlock ahead of both.
    ui->uniqPushPopupAtFrontEx(KwPlayerLevelUpPopup::popupWithLevel(current, previous));
    ui->uniqPushPopupAtFrontEx(KwPlayerLevelUpAnimationPopup::popup());
    const unsigned invitation = unlockLevel("yaoqinghaoyou");
    // Despite its name, a nonzero value is what lets the invitation unlock play. The range test
    // fires once, on the rise that reaches the level: with an unlock at 10, a rise from 8 to 11
    // plays it and one from 10 to 11 does not.
    if (KwStaticInfo::shared()->getConfig("hide_the_invitation") != 0 && previous < invitation &&
        invitation <= current) {
        // The button's position is relative to its parent, but the popup hangs elsewhere in the
        // scene, so it is given world coordinates. Without a parent the position is used as it is.
        const engine::Point at = _inviteBtn->getParent()
                                     ? _inviteBtn->getParent()->convertToWorldSpace(_inviteBtn->getPosition())
                                     : _inviteBtn->getPosition();
        ui->pushPopupAtFront(KwSystemUnlockAnimaPopup::popupWithType(UNLOCK_ANIMA_POPUP_INVITATION, at));
        _inviteBtn->setGreyScale(false, true);
    }
}

// This and the next two steps only pass on to the tutorial manager, which holds the actual
// sequences; there is no sender to hand over, hence the null.
void KwMainUI::playUnlockTowerAnima() { KwTutorialManager::shared()->playUnlockTowerAnima(nullptr); }

void KwMainUI::playUnlockZhuanshengAnima() { KwTutorialManager::shared()->playUnlockZhuanshengAnima(nullptr); }

void KwMainUI::getZhuanshengTutorialCard() { KwTutorialManager::shared()->getZhuanshengTutorialCard(nullptr); }

void KwMainUI::openNicknamePopup() { KwUIManager::shared()->pushPopupAtFront(KwNameInputPopup::popup()); }

// --- event buttons for a host that shows them

void KwMainUI::_clickRechargeRewardBtn(engine::Object*) { openRechargeReward(); }

void KwMainUI::openRechargeReward()
{
    KwLogic::shared()->getRechargeAwardInfoStart();
    logEvent("充值活动");
}

// Only sends the request; the outcome comes back over the bus to the _onVIPGoldReward handlers.
void KwMainUI::_getVIPReward(engine::Object*) { KwLogic::shared()->getVIPRewardGoldStart(); }

void KwMainUI::_openVIP(engine::Object*) {}

void KwMainUI::openLogin(engine::Object*) { VxPlatform::shared()->login(false); }

void KwMainUI::_clickFeedbackBtn(engine::Object*)
{
    // Ignored while another lord's city is shown.
    if (!isInMyHome()) return;
    VxPlatformImpl* platform = VxPlatform::shared();
    if (platform->isLogined()) {
        platform->feedback(KwPlayer::shared()->nickname.c_str());
        return;
    }
    // The first button leads to openLogin and the second only closes. Logging in does not resume
    // the feedback, so the player has to tap the button again afterwards.
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText("请先用您的账户登陆", this,
                                                               KW_MENU_SELECTOR(KwMainUI::openLogin), this,
                                                               KW_MENU_SELECTOR(VxLayer::doNothing)));
}

void KwMainUI::_clickBillboardBtn(engine::Object*)
{
    // With nothing to read, a notice takes the place of an empty billboard.
    if (KwPlayer::shared()->notices.empty()) {
        showNotice(10013701u, true, false);
        return;
    }
    KwUIManager::shared()->pushPopupAtFront(KwBillboardPopup::popup());
}

void KwMainUI::_clickGonglveBtn(engine::Object*) { VxOpenUrl(KW_GUIDE_URL); }

// The dimmed blocker swallows touches for everything beneath it, so the button is placed one
// z-order above it and takes a reserved high touch priority instead of the layer's own. Calling
// this again replaces the earlier button.
void KwMainUI::drawCloseKySDKBtn()
{
    detachButton(_closeKySDKBtn);
    setFullScreeenTouchUnable(true);
    _closeKySDKBtn = VxButton::buttonWithSpriteFrameName("btn_no_02.png", KwUIManager::getReservedTouchPriorityHigh(1),
                                                         this, KW_MENU_SELECTOR(KwMainUI::_onCloseKySDKBtnClick), 1.2f);
    _closeKySDKBtn->setPosition(240, 22);
    addChild(_closeKySDKBtn, GIFT_TIPS_Z_ORDER);
}

void KwMainUI::_onCloseKySDKBtnClick(engine::Object*)
{
    VxPlatform::shared()->enterAppBBS();
    // The button and the blocker came up together and must go together; a blocker left behind
    // would keep the whole screen dead. This runs inside the button's own tap, so nothing may use
    // the button after this line.
    detachButton(_closeKySDKBtn);
    setFullScreeenTouchEnable();
}
