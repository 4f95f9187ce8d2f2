/*
 * Builds and runs the layer of buttons, status bars, marquee and overlays that sits above the city
 * scenes, and opens the windows and popups reached from it. One shared instance is made on first
 * use; init lays everything out, and each onEnter subscribes the handlers in kObserved that onExit
 * takes off again. Button taps and bus messages mostly end in KwUIManager, which receives the
 * window, popup or dialog to show. setFunctionBtnVisible records whether a foreign city is shown
 * and where the visit started; that state decides which buttons are active and which window
 * follows the trip home.
 */
#include "city/KwMainUI.h"

#include <cstring>
#include <initializer_list>

#include "Director.h"
#include "LayerColor.h"
#include "Log.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxClippingNode.h"
#include "VxStatistic.h"
#include "VxText.h"
#include "VxTouchableSpriteSimple.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "battle/KwFoeWindow.h"
#include "battle/KwInvadeForcePopup.h"
#include "battle/KwMessageWindow.h"
#include "battle/KwTowerSelectWindow.h"
#include "battle/KwWarWindow.h"
#include "bag/KwChestWindow.h"
#include "bag/KwExceedsBagLimitPopup.h"
#include "city/KwMainCityScene.h"
#include "city/KwMainMenuPopup.h"
#include "city/KwUIBuffBar.h"
#include "city/KwUICoinBar.h"
#include "city/KwUIEnergyBar.h"
#include "city/KwUIExploitBar.h"
#include "city/KwUILeadBar.h"
#include "data/KwAward.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwPlayerRecords.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "generals/KwUpgradeSelectPopup.h"
#include "generals/KwWuJiangYingWindow.h"
#include "logic/KwLogic.h"
#include "progression/KwActivityPopup.h"
#include "progression/KwGodAnimalPopup.h"
#include "progression/KwPracticePopup.h"
#include "progression/KwPracticeResultPopup.h"
#include "progression/KwRewardPopup.h"
#include "progression/KwTasksPopup.h"
#include "progression/KwTutorialManager.h"
#include "progression/KwUnlockManager.h"
#include "shell/KwDialog.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwLoadingLayer.h"
#include "shell/KwMaintainNoticePopup.h"
#include "shell/KwNoticeLayer.h"
#include "shell/KwUIManager.h"
#include "store/KwBillboardPopup.h"
#include "store/KwEnergyPopup.h"
#include "store/KwGiftPackDialogPopup.h"
#include "store/KwGiftPacksTipsLayer.h"
#include "store/KwGoldPopup.h"
#include "store/KwInvitePopup.h"
#include "store/KwMailSendPopup.h"
#include "store/KwMailWindow.h"
#include "store/KwMoneyPopup.h"
#include "store/KwRechargeLoadingLayer.h"
#include "store/KwRechargeRewardPopup.h"
#include "store/KwShopWindow.h"

// Holds the reference that came from new, so destroyShared has to release it. Null means there is
// no HUD, and the next call of shared() builds one.
KwMainUI* KwMainUI::_shared = nullptr;

namespace {

// One row pairs a bus message with the member that handles it. onEnter and onExit walk the same
// rows, so a message listed here is always both registered and unregistered.
struct Observed {
    int id;
    SEL_MessageHandler handler;
};

// The messages the HUD turns into popups and notices, in the order they are registered.
const Observed kObserved[] = {
    {MESSAGE_LOADING_START, KW_MESSAGE_SELECTOR(KwMainUI::onLoadingStart)},
    {MESSAGE_GENERAL_HUNT_LOADING_START, KW_MESSAGE_SELECTOR(KwMainUI::onGeneralHuntLoadingStart)},
    {MESSAGE_LOADING_END, KW_MESSAGE_SELECTOR(KwMainUI::onLoadingEnd)},
    {MESSAGE_PLAYER_LEVEL_UP, KW_MESSAGE_SELECTOR(KwMainUI::_onLevelUp)},
    {MESSAGE_AWARD_RECEIVED, KW_MESSAGE_SELECTOR(KwMainUI::_onAwardReceived)},
    {MESSAGE_MESSAGES_RECEIVED, KW_MESSAGE_SELECTOR(KwMainUI::_onMessagesReceived)},
    {MESSAGE_MAILS_RECEIVED, KW_MESSAGE_SELECTOR(KwMainUI::_onMailsReceived)},
    {MESSAGE_LACK_MONEY_SILVER, KW_MESSAGE_SELECTOR(KwMainUI::_onLackMoneySilver)},
    {MESSAGE_LACK_MONEY_GOLD, KW_MESSAGE_SELECTOR(KwMainUI::_onLackMoneyGold)},
    {MESSAGE_LACK_PVP_POINT, KW_MESSAGE_SELECTOR(KwMainUI::_onLackPvpPoint)},
    {MESSAGE_LACK_PVP_POINT_ALT, KW_MESSAGE_SELECTOR(KwMainUI::_onLackPvpPoint)},
    {MESSAGE_LACK_PVE_POINT, KW_MESSAGE_SELECTOR(KwMainUI::_onLackPvePonit)},
    {MESSAGE_LACK_MONEY_GOLD_SERVER, KW_MESSAGE_SELECTOR(KwMainUI::_onLackMoneyGold)},
    {MESSAGE_TAOFA_SUCCESS, KW_MESSAGE_SELECTOR(KwMainUI::_onTaofaSuccess)},
    {MESSAGE_REFRESH_CITY_INFO_SUCCESS, KW_MESSAGE_SELECTOR(KwMainUI::_onRefreshCityInfoSuccess)},
    {MESSAGE_OPEN_GOD_ANIMAL, KW_MESSAGE_SELECTOR(KwMainUI::_onOpenGodAnimal)},
    {MESSAGE_SHOW_LOADING_LAYER_WITH_TYPE, KW_MESSAGE_SELECTOR(KwMainUI::_onShowLoadingLayerWithType)},
    {MESSAGE_LOGIN_LOADING_END, KW_MESSAGE_SELECTOR(KwMainUI::onLoadingEnd)},
    {MESSAGE_INVADE_SUCCESS, KW_MESSAGE_SELECTOR(KwMainUI::_onInvadeSuccess)},
    {MESSAGE_INVADE_ENEMY_USE_BUFF, KW_MESSAGE_SELECTOR(KwMainUI::_onInvadeEnemyUseBuff)},
    {MESSAGE_DAILY_TASK_COMPLETED, KW_MESSAGE_SELECTOR(KwMainUI::_onDailyTaskCompleted)},
    {MESSAGE_PRACTICE_SUCCESS, KW_MESSAGE_SELECTOR(KwMainUI::_onPracticeSuccess)},
    {MESSAGE_PRACTICE_LACK_PVE_POINT, KW_MESSAGE_SELECTOR(KwMainUI::_onPracticeLackPvePoint)},
    {MESSAGE_MAINTAIN_NOTICE, KW_MESSAGE_SELECTOR(KwMainUI::_onMaintainNoticeFetched)},
    {MESSAGE_SHOW_BILLBOARD, KW_MESSAGE_SELECTOR(KwMainUI::showBillBoardPopup)},
    {MESSAGE_LACK_UPGRADE_STAR_PILL, KW_MESSAGE_SELECTOR(KwMainUI::_onLackUpgradeStarPill)},
    {MESSAGE_SYSTEM_UNLOCKED, KW_MESSAGE_SELECTOR(KwMainUI::_onSystemUnlocked)},
    {MESSAGE_LACK_PVE_TIMES, KW_MESSAGE_SELECTOR(KwMainUI::onLackPveTimes)},
    {MESSAGE_LACK_PVP_TIMES, KW_MESSAGE_SELECTOR(KwMainUI::onLackPvpTimes)},
    {MESSAGE_EXPLOIT_RANK_FAIL, KW_MESSAGE_SELECTOR(KwMainUI::_onExploitRankFail)},
    {MESSAGE_UPDATE_CHEST, KW_MESSAGE_SELECTOR(KwMainUI::_onUpdateChestBtn)},
    {MESSAGE_GET_RECHARGE_AWARD_INFO_SUCCESS, KW_MESSAGE_SELECTOR(KwMainUI::_onGetRechargeAwardInfoSuccess)},
    {MESSAGE_GET_RECHARGE_AWARD_INFO_FAIL, KW_MESSAGE_SELECTOR(KwMainUI::_onGetRechargeAwardInfoFail)},
    {MESSAGE_RECHARGE_AWARD_IS_NOT_ACTIVE, KW_MESSAGE_SELECTOR(KwMainUI::_onRechargeAwardIsNotActive)},
    {MESSAGE_VIP_GOLD_REWARD_RECEIVED, KW_MESSAGE_SELECTOR(KwMainUI::_onVIPGoldRewardReceived)},
    {MESSAGE_VIP_GOLD_REWARD_NOT_VIP, KW_MESSAGE_SELECTOR(KwMainUI::_onVIPGoldRewardNotVIP)},
    {MESSAGE_VIP_GOLD_REWARD_ALREADY_RECEIVED, KW_MESSAGE_SELECTOR(KwMainUI::_onVIPGoldRewardAlreadyReceived)},
    {MESSAGE_GET_VIP_STATIC_INFO_SUCCESS, KW_MESSAGE_SELECTOR(KwMainUI::_onGetVIPStaticInfoSuccess)},
    {MESSAGE_BUY_VIP_SUCCESS, KW_MESSAGE_SELECTOR(KwMainUI::_onBuyVIPSuccess)},
    {MESSAGE_GENERAL_EXCEEDS_BAG_LIMIT, KW_MESSAGE_SELECTOR(KwMainUI::_onGeneralExceedsBagLimit)},
    {MESSAGE_EQUIPMENT_EXCEEDS_BAG_LIMIT, KW_MESSAGE_SELECTOR(KwMainUI::_onEquipmentExceedsBagLimit)},
    {MESSAGE_GET_INVITE_INFO_SUCCESS, KW_MESSAGE_SELECTOR(KwMainUI::_onGetInviteInfoSuccess)},
};
// Ties the table to the constant in the class: adding or dropping a row without changing
// OBSERVED_MESSAGE_COUNT stops the build. Several messages may share one handler, as the two gold
// shortages do, and each still counts as its own row.
static_assert(sizeof(kObserved) / sizeof(kObserved[0]) == KwMainUI::OBSERVED_MESSAGE_COUNT,
              "every observed message is listed once");

// Design x of a point d to the left of the visible area's right edge.
float fromRight(float d) { return KwDisplayHelper::shared()->makePositionX(1, -d); }

// Player level at which a system opens. A system with no unlock entry gives 0, so a test such as
// level >= unlockLevel(...) passes for every player instead of locking the feature.
unsigned unlockLevel(const char* system)
{
    const KwUnlockItem* item = KwStaticInfo::shared()->getUnlockItemBySystem(system);
    return item ? item->unlockLevel : 0;
}

bool isUnlocked(const char* system) { return KwUnlockManager::shared()->isUnlocked(system); }

// Groups button events under one event name with the button as label. The handlers for missing
// silver or energy call VxStatistic directly because they use event names of their own.
void logEvent(const char* label) { VxStatistic::shared()->logEvent("ui_mainui", label); }

// Shown and touchable together.
void setActive(engine::Node* node, bool on)
{
    // Several members are optional: the chest button exists only when the player data asked for
    // it, and _openMessage clears the report badge. Accepting null lets callers pass the whole set
    // without testing each one.
    if (!node) return;
    node->setVisible(on);
    // A plain node has no touch switch, so only its visibility changes. For a layer both must
    // change, since a hidden layer with touch still on could go on taking taps.
    if (auto* layer = dynamic_cast<engine::Layer*>(node)) layer->setTouchEnabled(on);
}

} // namespace

// Creates the HUD on demand, so a call made merely to look at it also builds it. The instance
// stays alive without a parent because the reference from new is kept.
KwMainUI* KwMainUI::shared()
{
    if (!_shared) {
        // The pointer is stored before init runs, so anything reached from init that asks for
        // shared() gets this object instead of starting a second one.
        _shared = new KwMainUI();
        _shared->init();
    }
    return _shared;
}

// Ends the HUD's life in a fixed order: forget the pointer, hand back the marquee record, clear
// the UI manager's list, leave the parent, then drop the owning reference. Does nothing when no
// HUD exists, so calling it twice is harmless.
void KwMainUI::destroyShared()
{
    if (!_shared) return;
    KwMainUI* hud = _shared;
    // Cleared before the teardown, so nobody can pick up the dying layer through _shared. From
    // here on only the local pointer reaches it, and the destructor's own test finds nothing left
    // to clear.
    _shared = nullptr;
    // The marquee's line goes back to the logic now, while the logic surely still exists: the
    // layer itself may live on a little in the end-of-frame pool.
    hud->_releaseMarqueeRecord();
    // The elements listed by the UI manager are children of this layer: forget them with it.
    if (KwUIManager::_shared) KwUIManager::_shared->removeAllUI();
    // Detaching drops the parent's reference, and the release below drops the one from new. The
    // object must not be used after that.
    hud->removeFromParentAndCleanup(true);
    hud->release();
}

// Gives the subscribed message ids in table order, as a copy the caller may change freely.
std::vector<int> KwMainUI::observedMessages()
{
    std::vector<int> ids;
    for (const Observed& entry : kObserved) ids.push_back(entry.id);
    return ids;
}

KwMainUI::KwMainUI() = default;

KwMainUI::~KwMainUI()
{
    // Covers an instance deleted by another route than destroyShared, which would otherwise leave
    // the static pointer dangling. A newer HUD is left alone, because the pointer is cleared only
    // when it is this object.
    if (_shared == this) _shared = nullptr;
    // After destroyShared this is the second call for the same layer, so _releaseMarqueeRecord has
    // to cope with a record that was already given back.
    _releaseMarqueeRecord();
}

// Builds all the children once; later changes only show, hide, move or grey them. The order
// matters at the end, where setFunctionBtnVisible uses the buttons and bars made before it.
bool KwMainUI::init()
{
    if (!VxLayer::init()) return false;
    setAnchorPoint(engine::Point(0, 0));
    setPosition(0, 0);
    // One low reserved priority serves every control built here. The full-screen blocker asks for
    // a high reserved one instead, which is how it can take touches ahead of these buttons.
    const int priority = KwUIManager::getReservedTouchPriorityLow(1);
    setTouchPriority(priority);

    // The sheets come before any child, because the sprites and buttons below are looked up by
    // frame name.
    use("TP/MAIN.plist");
    use(KwDisplayHelper::shared()->isIphone5() ? "TP-iphone5/MAIN.plist" : "TP/MAIN.plist");

    _buildBottomRow(priority);

    _leaveWordsBtn = VxButton::buttonWithSize(engine::Size(45, 45), priority, this,
                                              KW_MENU_SELECTOR(KwMainUI::_clickLeaveWordsBtn), 1.2f);
    engine::Sprite* leaveWords = engine::Sprite::createWithSpriteFrameName("main_btn_liuyan.png");
    leaveWords->setPosition(0, 0);
    _leaveWordsBtn->addChild(leaveWords);
    _leaveWordsBtn->isSwallow = true;
    _leaveWordsBtn->setPosition(30, 165);
    addChild(_leaveWordsBtn, BUTTONS_Z_ORDER);

    _buildMarquee();

    KwPlayer* player = KwPlayer::shared();
    // Decided once, while the HUD is being built. Without the flag _chestBtn stays null, and code
    // that touches it has to allow for that.
    if (player->isShowChest) {
        _chestBtn = VxButton::buttonWithSpriteFrameName("main_btn_chest.png", priority, this,
                                                        KW_MENU_SELECTOR(KwMainUI::_clickChestBtn), 1.2f);
        _chestBtn->isSwallow = true;
        _chestBtn->setPosition(fromRight(30), 220);
        addChild(_chestBtn, BUTTONS_Z_ORDER);
        // Called directly with no payload to bring the new button up to date, without waiting for
        // the first MESSAGE_UPDATE_CHEST.
        _onUpdateChestBtn(nullptr);
    }

    _inviteBtn = VxButton::buttonWithSpriteFrameName("btn_yaoqinghaoyou.png", priority, this,
                                                     KW_MENU_SELECTOR(KwMainUI::_clickInviteBtn), 1.2f);
    _inviteBtn->isSwallow = true;
    // Grey while the player is below the unlock level: with an unlock level of 20, level 19 is
    // grey and level 20 is not. _clickInviteBtn tests the same limit when the button is tapped.
    _inviteBtn->setGreyScale(player->level < unlockLevel("yaoqinghaoyou"), true);
    _inviteBtn->setPosition(fromRight(30), 180);
    setActive(_inviteBtn, _isInvitationShown());
    addChild(_inviteBtn, BUTTONS_Z_ORDER);

    _buildStatusBars(priority);

    _shopBtn = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName("main_shop.png", priority, this,
                                                                         KW_MENU_SELECTOR(KwMainUI::_openCangBaoGe));
    _shopBtn->setAnchorPoint(engine::Point(0.5f, 0.5f));
    _shopBtn->setPosition(fromRight(30), 270);
    engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("main_shop_light.png");
    glow->setAnchorPoint(engine::Point(0, 0));
    glow->setPosition(-8, 5);
    _shopBtn->addChild(glow, -5);
    addChild(_shopBtn, BUTTONS_Z_ORDER);

    _buffBar = KwUIBuffBar::createWithPriority(priority, true);
    _buffBar->setPosition(fromRight(125), 260);
    addChild(_buffBar, BUTTONS_Z_ORDER);

    _badgeNode = engine::Node::create();
    _badgeNode->setAnchorPoint(engine::Point(0, 0));
    addChild(_badgeNode, BUTTONS_Z_ORDER);

    // Until a city says otherwise, the city shown is the lord's own.
    setFunctionBtnVisible(false, ORIGIN_HOME);
    return true;
}

// Makes the row of function buttons from a table, then the go-home button that takes their place
// during a visit. All of them hang under _bottomNode, so setBottomMenuVisible hides them together
// without changing their own flags.
void KwMainUI::_buildBottomRow(int priority)
{
    _bottomNode = engine::Node::create();
    _bottomNode->setPosition(0, 0);
    addChild(_bottomNode, BUTTONS_Z_ORDER);
    const struct {
        // Address of the member that receives the finished button. A new row therefore needs a
        // member as well, and also a place in setFunctionBtnVisible if it should vanish in a
        // foreign city.
        VxTouchableSpriteWithAnimation** slot;
        const char* normal;
        const char* pressed;
        engine::Size size;
        engine::Point position;
        engine::SelMenuHandler handler;
    } buttons[] = {
        {&_battleBtn, "main_btn_battle.png", "main_btn_battle_down.png", engine::Size(59, 37), engine::Point(2, 0),
         KW_MENU_SELECTOR(KwMainUI::_openTaoFa)},
        {&_practiceBtn, "main_btn_xiulian_01.png", "main_btn_xiulian_02.png", engine::Size(64, 37),
         engine::Point(72, 0), KW_MENU_SELECTOR(KwMainUI::_openTask)},
        {&_campBtn, "main_btn_camp.png", "main_btn_camp_down.png", engine::Size(60, 42), engine::Point(144, 0),
         KW_MENU_SELECTOR(KwMainUI::_openWJY)},
        {&_towerBtn, "main_btn_tiantongta_nor.png", "main_btn_tiantongta_sel.png", engine::Size(60, 42),
         engine::Point(211, 0), KW_MENU_SELECTOR(KwMainUI::_openTower)},
        {&_upgradeBtn, "btn_zhuansheng_nor.png", "btn_zhuansheng_sel.png", engine::Size(60, 42),
         engine::Point(279, 0), KW_MENU_SELECTOR(KwMainUI::_openUpgradeSelectPopup)},
        {&_activityBtn, "btn_huodong.png", "btn_huodong.png", engine::Size(45, 46), engine::Point(2, 167),
         KW_MENU_SELECTOR(KwMainUI::_openActivity)},
        {&_mainMenuBtn, "main_menu.png", "main_menu_down.png", engine::Size(70, 43), engine::Point(fromRight(70), 0),
         KW_MENU_SELECTOR(KwMainUI::_openMainMenu)},
    };
    for (const auto& entry : buttons) {
        VxTouchableSpriteWithAnimation* button = VxTouchableSpriteWithAnimation::spriteWithFrameName(
            entry.size, priority, entry.normal, entry.pressed, this, entry.handler);
        button->setAnchorPoint(engine::Point(0, 0));
        // Keeps a tap on the button from travelling on to whatever lies beneath it in the city.
        button->isSwallow = true;
        button->setPosition(entry.position);
        _bottomNode->addChild(button);
        *entry.slot = button;
    }
    _mainMenuBtn->setAnchorPoint(engine::Point(1, 0));

    // Lies over the area of the first buttons in the row. They do not clash, because
    // setFunctionBtnVisible makes either this button or the home buttons active, not both.
    _goHomeBtn = VxButton::buttonWithSize(engine::Size(80, 40), priority, this,
                                          KW_MENU_SELECTOR(KwMainUI::_onGoHomeCityDialog), 1.2f);
    engine::Sprite* goHome = engine::Sprite::createWithSpriteFrameName("main_btn_huicheng.png");
    goHome->setPosition(0, 0);
    _goHomeBtn->addChild(goHome);
    _goHomeBtn->isSwallow = true;
    _goHomeBtn->setPosition(48, 35);
    _bottomNode->addChild(_goHomeBtn);
}

// Stacks three pieces in drawing order: the back plate, the clipping node for the moving line, and
// the front plate. The front one is added last so that it covers the line where the two meet.
void KwMainUI::_buildMarquee()
{
    _marqueeNode = engine::Node::create();
    addChild(_marqueeNode, MARQUEE_Z_ORDER);
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("main_bar_guangbo_02.png");
    back->setPosition(24, 299);
    _marqueeNode->addChild(back);
    _marqueeClip = VxClippingNode::clippingNodeWithSize(
        engine::Size(KwDisplayHelper::shared()->convertPositionX(460, 480), 14));
    _marqueeClip->setAnchorPoint(engine::Point(0, 1));
    _marqueeClip->setPosition(24, 317);
    _marqueeNode->addChild(_marqueeClip);
    engine::Sprite* front = engine::Sprite::createWithSpriteFrameName("main_bar_guangbo_01.png");
    front->setPosition(0, 297);
    _marqueeNode->addChild(front);
}

// Collects the bars under _statusNode, so that setIsStatusBarVisible can switch them with one call
// while each bar keeps its own visible flag.
void KwMainUI::_buildStatusBars(int priority)
{
    _statusNode = engine::Node::create();
    addChild(_statusNode, BUTTONS_Z_ORDER);
    _leadBar = KwUILeadBar::create(priority);
    _silverBar = KwUICoinBar::create(priority, KwUICoinBar::COIN_SILVER, true, false, true);
    _goldBar = KwUICoinBar::create(priority, KwUICoinBar::COIN_GOLD, true, false, true);
    _pveBar = KwUIEnergyBar::create(priority, KwUIEnergyBar::ENERGY_PVE, true, true, true);
    _pvpBar = KwUIEnergyBar::create(priority, KwUIEnergyBar::ENERGY_PVP, true, true, true);
    // The street scrolls under these bars: a tap on one must not also reach the building below
    // (the government's box reaches up under them and would open its popup in front of the bar's).
    for (VxLayer* touchable : std::initializer_list<VxLayer*>{_leadBar, _silverBar, _goldBar, _pveBar, _pvpBar})
        touchable->isSwallow = true;
    const struct {
        engine::Node* bar;
        engine::Point position;
    } bars[] = {
        {_leadBar, engine::Point(0, 264)}, {_silverBar, engine::Point(2, 245)}, {_goldBar, engine::Point(88, 245)},
        {_pveBar, engine::Point(125, 264)}, {_pvpBar, engine::Point(212, 264)},
    };
    for (const auto& entry : bars) {
        entry.bar->setAnchorPoint(engine::Point(0, 0));
        entry.bar->setPosition(entry.position);
        _statusNode->addChild(entry.bar);
    }
    // Made without a touch priority and so left out of the swallowing list above. Its own
    // visibility is set in _onSystemUnlocked, depending on whether its system is open.
    _exploitBar = KwUIExploitBar::create();
    _exploitBar->setPosition(210, 254);
    _statusNode->addChild(_exploitBar);
}

// Runs each time the layer comes on stage, not just once. It subscribes to the bus, starts a fresh
// visit state and refreshes what may have changed while the layer was away.
void KwMainUI::onEnter()
{
    VxLayer::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    for (const Observed& entry : kObserved) bus->registerObserver(entry.id, this, entry.handler);
    // Each entry counts as a new, undecided invasion. _onInvadeSuccess sets this to false, and
    // while it is true leaving a city reached through ORIGIN_WAR asks for confirmation first.
    _invasionOpen = true;
    // Null names no system, so both name tests are skipped and only the exploit bar's visibility
    // is brought up to date.
    _onSystemUnlocked(nullptr);
    // A new line on every entry: the one shown before is dropped first.
    _onbroadcastActionFinish();
}

// Mirrors onEnter row by row with the same id, target and handler. Off stage the HUD therefore
// gets none of these messages, and the bus keeps no pointer to it from this table.
void KwMainUI::onExit()
{
    VxLayer::onExit();
    KwMessageManager* bus = KwMessageManager::shared();
    for (const Observed& entry : kObserved) bus->unregisterObserver(entry.id, this, entry.handler);
}

// The invitation shows when the setting equals 1, and any other value hides it. Go by this
// comparison rather than by the wording of the key.
bool KwMainUI::_isInvitationShown() { return KwStaticInfo::shared()->getConfig("hide_the_invitation") == 1; }

// --- busy overlay, notices, blocker, recharge layer and gift packs

void KwMainUI::showLoadingLayerWithType(int type)
{
    // Only one overlay exists at a time and requests are not counted. After start, start, end the
    // overlay is gone, even though two operations asked for it, and the type of the first request
    // wins.
    if (_loadingLayer) {
        engine::log("there's already loading layer.");
        return;
    }
    _loadingLayer = KwLoadingLayer::createWithType(type);
    // If creation fails the member stays null, so a later request can try again and
    // hideLoadingLayer has nothing to do.
    if (_loadingLayer) addChild(_loadingLayer, LOADING_Z_ORDER);
}

void KwMainUI::hideLoadingLayer()
{
    if (!_loadingLayer) return;
    // The overlay may already have been detached some other way, so it is removed only if it still
    // has a parent. The pointer is cleared in both cases, or the next request would be refused.
    if (_loadingLayer->getParent()) _loadingLayer->removeFromParentAndCleanup(true);
    _loadingLayer = nullptr;
}

void KwMainUI::onLoadingStart(void*) { showLoadingLayerWithType(LOADING_LAYER_TYPE_BELOW_TOP_BAR); }

void KwMainUI::onGeneralHuntLoadingStart(void*) { showLoadingLayerWithType(LOADING_LAYER_TYPE_GENERAL_HUNT); }

void KwMainUI::onLoadingEnd(void*) { hideLoadingLayer(); }

void KwMainUI::_onShowLoadingLayerWithType(void* object)
{
    // The payload is an integer carried in the message, not an object to be dereferenced.
    showLoadingLayerWithType(static_cast<int>(KwMessageIntFromObject(object)));
}

void KwMainUI::showNotice(const char* text, bool onLeft, bool withMask)
{
    // Each call adds another layer under the same tag, so notices can overlap. cleanAllNotices
    // relies on that tag to find them all.
    KwNoticeLayer* notice = KwNoticeLayer::noticeLayerWithTextAndPosition(text, onLeft, withMask);
    if (notice) addChild(notice, NOTICE_Z_ORDER, NOTICE_TAG);
}

void KwMainUI::showNotice(unsigned textId, bool onLeft, bool withMask)
{
    showNotice(KwStaticInfo::shared()->getTextByID(textId), onLeft, withMask);
}

void KwMainUI::showNetworkFailure() { showNotice(NETWORK_FAILURE_TEXT_ID, false, false); }

// Puts a number into a stored text: with number 20, the mark @1 becomes 20. The work is done on a
// local copy, so the shared text keeps its mark for the next call.
void KwMainUI::_showNoticeWithNumber(unsigned textId, unsigned number, bool onLeft)
{
    std::string text = KwStaticInfo::shared()->getTextByID(textId);
    VxStringReplace(text, "@1", VxStringFromInteger(static_cast<int>(number)));
    showNotice(text.c_str(), onLeft, false);
}

// Both answers lead to doNothing, so the dialog only informs and the choice has no effect here.
void KwMainUI::_showPlainDialog(const std::string& text)
{
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(
        text.c_str(), this, KW_MENU_SELECTOR(VxLayer::doNothing), this, KW_MENU_SELECTOR(VxLayer::doNothing)));
}

// removeChildByTag takes away one child per call, so the loop repeats until no child with the tag
// is left. Removing once would leave the other notices of a stack on screen.
void KwMainUI::cleanAllNotices()
{
    while (getChildByTag(NOTICE_TAG)) removeChildByTag(NOTICE_TAG, true);
}

// Covers the whole screen with an invisible layer that swallows every touch reaching it. With dim
// set it also carries a dark shade, whose alpha of 120 out of 255 lets a little over half of the
// picture through.
void KwMainUI::setFullScreeenTouchUnable(bool dim)
{
    // Drops an earlier blocker first, so repeated calls replace it instead of stacking, and one
    // setFullScreeenTouchEnable is enough to undo them. It also lets a second call change the
    // dimming.
    setFullScreeenTouchEnable();
    // As wide as the masks, so that no strip of a wide screen stays touchable.
    const engine::Size size(KwDisplayHelper::shared()->makeDIstance(480), 320);
    _touchBlocker = VxTouchableSpriteSimple::touchableLayerWithSize(
        size, KwUIManager::getReservedTouchPriorityHigh(1), this, KW_MENU_SELECTOR(VxLayer::doNothing));
    _touchBlocker->setAnchorPoint(engine::Point(0, 0));
    _touchBlocker->setPosition(0, 0);
    _touchBlocker->isSwallow = true;
    if (dim) {
        engine::LayerColor* shade =
            engine::LayerColor::create(engine::Color4B(50, 50, 52, 120), size.width, size.height);
        shade->setAnchorPoint(engine::Point(0, 0));
        _touchBlocker->addChild(shade);
    }
    addChild(_touchBlocker, TOUCH_BLOCKER_Z_ORDER);
}

// May be called when no blocker is up, which setFullScreeenTouchUnable and showBillBoardPopup both
// depend on.
void KwMainUI::setFullScreeenTouchEnable()
{
    if (!_touchBlocker) return;
    if (_touchBlocker->getParent()) _touchBlocker->removeFromParentAndCleanup(true);
    _touchBlocker = nullptr;
}

void KwMainUI::showRechargeLoadingLayer()
{
    // Unlike the busy overlay, a second request replaces the layer already shown, so the newest
    // one is always the one on screen.
    hideRechargeLoadingLayer();
    _rechargeLoadingLayer = KwRechargeLoadingLayer::create();
    if (_rechargeLoadingLayer) addChild(_rechargeLoadingLayer, RECHARGE_LOADING_Z_ORDER);
}

void KwMainUI::hideRechargeLoadingLayer()
{
    if (!_rechargeLoadingLayer) return;
    if (_rechargeLoadingLayer->getParent()) _rechargeLoadingLayer->removeFromParentAndCleanup(true);
    _rechargeLoadingLayer = nullptr;
}

void KwMainUI::showGiftTipsNotice(const KwItem* item, unsigned count)
{
    KwGiftPacksTipsLayer* tips = KwGiftPacksTipsLayer::tipsLayerWithGiftPacksInfo(item, count);
    if (tips) addChild(tips, GIFT_TIPS_Z_ORDER);
}

void KwMainUI::showGiftPacksDialog()
{
    KwUIManager::shared()->uniqPushPopupAtBack(
        KwGiftPackDialogPopup::dialogLayerWithGiftPacksInfo(KwPlayer::shared()->getCurrentGiftPacksInfo()));
}

// --- visibility and the home switch

void KwMainUI::setIsStatusBarVisible(bool visible) { _statusNode->setVisible(visible); }

void KwMainUI::setIsBroadcastBarVisible(bool visible) { _marqueeNode->setVisible(visible); }

void KwMainUI::setBottomMenuVisible(bool visible) { _bottomNode->setVisible(visible); }

// Moves the button instead of hiding it, leaving the visible and touch flags to
// setFunctionBtnVisible. The design height is 320, so y 1000 lies far above the screen, and the
// two switches can be used in any order.
void KwMainUI::setShopBtnVisible(bool visible)
{
    // The shop keeps its distance from the right edge of a wide screen when it comes back.
    _shopBtn->setPosition(fromRight(30), visible ? 270 : 1000);
}

void KwMainUI::setNotificationVisible(bool visible)
{
    _badgeNode->setPosition(visible ? engine::Point(0, 0) : engine::Point(1000, 1000));
}

// Switches the HUD between the lord's own city and a visited one. Home buttons and visit buttons
// get opposite states, and the origin is kept for _goHomeCity and _onInvadeSuccess. Calling it
// again with the same values gives the same result.
void KwMainUI::setFunctionBtnVisible(bool visiting, int origin)
{
    _visitOrigin = origin;
    _isVisiting = visiting;
    const bool home = !visiting;
    setActive(_goHomeBtn, visiting);
    setActive(_leaveWordsBtn, visiting);
    setActive(_taoFaBtn, visiting);
    for (engine::Node* node : std::initializer_list<engine::Node*>{
             _reportBadge, _mailBadge, _practiceBtn, _battleBtn, _mainMenuBtn, _campBtn, _activityBtn, _shopBtn, _towerBtn,
             _upgradeBtn, _chestBtn})
        setActive(node, home);
    _buffBar->setVisible(home);
    _buffBar->setIsTouchable(home);
    // Done after the loop, because the loop only handles showing and touch. The button has full
    // colour only when the system is unlocked and the city is the player's own.
    setTowerBtnActive(isUnlocked("tongtianta") && home);
    setUpgradeBtnActive(isUnlocked("zhuansheng") && home);
    // Kept out of the list above because the setting can hide the invitation even at home.
    setActive(_inviteBtn, _isInvitationShown() && home);
}

// Reads the answer from the go-home button, which setFunctionBtnVisible shows only during a visit.
// Anything else that changed that button's visibility would also change this result.
bool KwMainUI::isInMyHome() const { return !_goHomeBtn->isVisible(); }

void KwMainUI::setTowerBtnActive(bool active) { _towerBtn->setGreyScale(!active, true); }

void KwMainUI::setUpgradeBtnActive(bool active) { _upgradeBtn->setGreyScale(!active, true); }

// --- the function buttons

void KwMainUI::_openTaoFa(engine::Object*)
{
    engine::log("goto battlefield");
    KwUIManager::shared()->replaceWindow(KwWarWindow::create());
    logEvent("讨伐");
}

void KwMainUI::_openTask(engine::Object*)
{
    engine::log("open mission");
    // Lets the tutorial know that the tap arrived. The tower, upgrade and activity buttons post
    // their own message in the same way before opening their screen.
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_TASK_OPENED, nullptr);
    KwUIManager::shared()->pushPopupAtBack(KwPracticePopup::popup());
    logEvent("修炼");
}

void KwMainUI::_openWJY(engine::Object*)
{
    KwUIManager::shared()->pushWindow(KwWuJiangYingWindow::windowWithGeneralSlot(-1));
    logEvent("武将营");
}

void KwMainUI::_openTower(engine::Object*)
{
    // The grey look alone does not stop the action, so the lock is tested again here. A player who
    // is too early gets a notice naming the required level, and neither the tutorial message nor
    // the window follows.
    if (!isUnlocked("tongtianta")) {
        _showNoticeWithNumber(10014605, unlockLevel("tongtianta"), true);
        return;
    }
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_TOWER_OPENED, nullptr);
    KwUIManager::shared()->pushWindow(KwTowerSelectWindow::create());
}

void KwMainUI::_openUpgradeSelectPopup(engine::Object*)
{
    // Same guard as for the tower: while locked, the tap only produces the notice with the level
    // needed.
    if (!isUnlocked("zhuansheng")) {
        _showNoticeWithNumber(10015140, unlockLevel("zhuansheng"), true);
        return;
    }
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_UPGRADE_SELECT_OPENED, nullptr);
    KwUIManager::shared()->pushPopupAtBack(KwUpgradeSelectPopup::popup());
}

void KwMainUI::_openActivity(engine::Object*)
{
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_ACTIVITY_OPENED, nullptr);
    KwUIManager::shared()->pushPopupAtBack(KwActivityPopup::popup());
}

void KwMainUI::_openMainMenu(engine::Object*)
{
    KwUIManager::shared()->pushPopupAtBack(KwMainMenuPopup::popup());
    logEvent("主菜单");
}

void KwMainUI::_openCangBaoGe(engine::Object*)
{
    engine::log("open cangbaoge");
    KwUIManager::shared()->replaceWindow(KwShopWindow::windowWithMerchandiseListType(3));
    logEvent("珍宝阁");
}

void KwMainUI::_clickLeaveWordsBtn(engine::Object*)
{
    engine::log("===============Click LeaveWordsBtn !===================");
    // No city may be loaded, in which case the popup opens with an empty receiver instead of
    // reading through a null pointer.
    const KwPlayer* visited = KwPlayer::shared()->cityPlayer;
    KwUIManager::shared()->pushPopupAtFront(
        KwMailSendPopup::popupWithReceiverAndSubject(visited ? visited->nickname.c_str() : "", ""));
    logEvent("留言");
}

void KwMainUI::_clickChestBtn(engine::Object*) { KwUIManager::shared()->pushWindow(KwChestWindow::create()); }

void KwMainUI::_clickInviteBtn(engine::Object*)
{
    if (!_isInvitationShown()) return;
    const unsigned level = unlockLevel("yaoqinghaoyou");
    // Only starts the request here. The popup opens later, in _onGetInviteInfoSuccess, when the
    // answer is announced on the bus.
    if (KwPlayer::shared()->level >= level) KwLogic::shared()->getInviteInfoStart();
    else _showNoticeWithNumber(10018112, level, true);
}

void KwMainUI::_onGoHomeCityDialog(engine::Object*)
{
    // Asks first only when the visit began from the war window and the invasion is still open.
    // After MESSAGE_INVADE_SUCCESS, or for a visit from the mail, the trip home starts at once.
    if (_invasionOpen && _visitOrigin == ORIGIN_WAR) {
        KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(
            KwStaticInfo::shared()->getTextByID(10012723), KwDialog::YES_FRAME, this,
            KW_MENU_SELECTOR(KwMainUI::_goHomeCity), KwDialog::NO_FRAME, this, KW_MENU_SELECTOR(VxLayer::doNothing)));
        return;
    }
    _goHomeCity();
}

// Goes back to the lord's city and reopens the screen the visit started from, such as the mail
// window for ORIGIN_MAIL. Reached straight from the button or through the yes answer of the
// dialog.
void KwMainUI::_goHomeCity(engine::Object*)
{
    // Copied first, because building the new scene may change _visitOrigin while the switch below
    // still needs the old value.
    const int origin = _visitOrigin;
    engine::Director::shared()->replaceScene(KwMainCityScene::sceneWithPlayer(KwPlayer::shared(), origin));
    switch (origin) {
    case ORIGIN_MESSAGE: _openMessage(); break;
    case ORIGIN_MAIL: _openMail(); break;
    case ORIGIN_FOE: KwUIManager::shared()->replaceWindow(KwFoeWindow::create()); break;
    case ORIGIN_TAOFA:
    case ORIGIN_WAR: _openTaoFa(); break;
    default: break;
    }
    // Checked after the switch, so an unlock tutorial is not started on top of a window that was
    // just reopened. With an origin that opens nothing, and no other UI up, it can begin.
    if (!KwUIManager::shared()->isExistsUI()) KwUnlockManager::shared()->invokeUnlockTutorial();
    logEvent("回家");
}

void KwMainUI::_openMessage(engine::Object*)
{
    engine::log("open message");
    // Opening the reports settles the badge. The pointer must be cleared along with it, because
    // setFunctionBtnVisible still passes _reportBadge to setActive.
    if (_reportBadge) {
        _reportBadge->removeFromParentAndCleanup(true);
        _reportBadge = nullptr;
    }
    KwUIManager::shared()->pushWindow(KwMessageWindow::create());
    logEvent("战报");
}

void KwMainUI::_openMail(engine::Object*)
{
    engine::log("open mails");
    KwUIManager::shared()->pushWindow(KwMailWindow::create());
    logEvent("邮件");
}

// --- the bus

void KwMainUI::_onAwardReceived(void* object)
{
    const KwAward* award = static_cast<const KwAward*>(object);
    if (!award) return;
    // An award not seen before is marked as new for the popup.
    const bool isNew = !award->seen;
    KwPopup* popup = nullptr;
    switch (award->cardType) {
    case KwRewardPopup::REWARD_GENERAL: popup = KwRewardPopup::rewardPopupWithGeneralID(award->id, isNew); break;
    case KwRewardPopup::REWARD_WEAPON: popup = KwRewardPopup::rewardPopupWithWeaponTypeID(award->typeID, isNew); break;
    case KwRewardPopup::REWARD_ARMOR: popup = KwRewardPopup::rewardPopupWithArmorTypeID(award->typeID, isNew); break;
    case KwRewardPopup::REWARD_ITEM:
        popup = KwRewardPopup::rewardPopupWithItemTypeIDAndAmount(award->typeID, award->amount, isNew);
        break;
    // An unknown card type leaves here, before the push, so a null popup is not handed to the UI
    // manager.
    default: return;
    }
    KwUIManager::shared()->pushPopupAtFront(popup);
}

void KwMainUI::_onLackMoneySilver(void*)
{
    KwUIManager::shared()->pushPopupAtFront(KwMoneyPopup::createWithType(1));
    VxStatistic::shared()->logEvent("ui_lack_silver_arrive");
}

void KwMainUI::_onLackMoneyGold(void*)
{
    KwUIManager::shared()->pushPopupAtFront(KwGoldPopup::createWithType(0, "其他各种元宝不足的提示"));
}

void KwMainUI::_onLackPvpPoint(void*)
{
    KwUIManager::shared()->pushPopupAtFront(KwEnergyPopup::createWithType(1, KwUIEnergyBar::ENERGY_PVP));
    VxStatistic::shared()->logEvent("ui_lack_pvp_arrive");
}

void KwMainUI::_onLackPvePonit(void*)
{
    KwUIManager::shared()->pushPopupAtFront(KwEnergyPopup::createWithType(1, KwUIEnergyBar::ENERGY_PVE));
}

// Second half of a city visit: cityPlayer must already be filled when the message is posted, and
// the integer payload is passed on to the scene as its origin.
void KwMainUI::_onRefreshCityInfoSuccess(void* object)
{
    KwPlayer* visited = KwPlayer::shared()->cityPlayer;
    if (!visited) {
        engine::log("KwMainUI::_onRefreshCityInfoSuccess(): no city loaded");
        return;
    }
    engine::Scene* scene =
        KwMainCityScene::sceneWithPlayer(visited, static_cast<int>(KwMessageIntFromObject(object)));
    engine::log("scene init done");
    engine::Director::shared()->replaceScene(scene);
    engine::log("replace scene done");
}

void KwMainUI::_onOpenGodAnimal(void* object)
{
    if (!object) {
        engine::log("KwMainUI::_onOpenGodAnimal(): error!!! data is NULL");
        return;
    }
    // The message carries the whole answer.
    KwGodAnimalPopup* popup = new KwGodAnimalPopup();
    // The popup is built by hand so that a failed init can be caught. On failure release frees it
    // at once; on success autorelease gives up this function's reference, and the UI manager has
    // to hold its own.
    if (!popup->init(static_cast<const VxData*>(object))) {
        popup->release();
        return;
    }
    popup->autorelease();
    KwUIManager::shared()->pushPopupAtFront(popup);
}

void KwMainUI::_onInvadeSuccess(void*)
{
    // Changed before the button is updated. From now on going home needs no confirmation, until
    // the next onEnter opens the question again.
    _invasionOpen = false;
    setTaoFaBtn(_visitOrigin);
}

void KwMainUI::_onInvadeEnemyUseBuff(void*)
{
    KwUIManager::shared()->pushPopupAtFront(KwInvadeForcePopup::popup());
}

void KwMainUI::_onDailyTaskCompleted(void* object)
{
    // The list is the logic's and lives only for the post: the popup copies it.
    KwUIManager::shared()->uniqPushPopupAtFront(
        KwTasksPopup::popupWithCompletedTasks(static_cast<const std::vector<unsigned>*>(object)));
}

void KwMainUI::_onPracticeSuccess(void* object)
{
    engine::log("on practice success");
    KwUIManager::shared()->uniqPushPopupAtFront(
        KwPracticeResultPopup::popupWithResult(static_cast<const KwPracticeResult*>(object)));
    // The practice result may have changed what the chest button shows, so it is refreshed here
    // without waiting for a separate message.
    _onUpdateChestBtn(nullptr);
}

// Opens the same energy popup as _onLackPvePonit but also logs a statistic, which is why practice
// has a message of its own.
void KwMainUI::_onPracticeLackPvePoint(void*)
{
    VxStatistic::shared()->logEvent("ui_lack_pve_arrive");
    KwUIManager::shared()->pushPopupAtFront(KwEnergyPopup::createWithType(1, KwUIEnergyBar::ENERGY_PVE));
}

void KwMainUI::_onMaintainNoticeFetched(void* object)
{
    engine::log("show maintain notice window");
    KwUIManager::shared()->pushPopupAtFront(
        KwMaintainNoticePopup::popupWithNotice(static_cast<const KwMaintainNotice*>(object)));
}

void KwMainUI::showBillBoardPopup(void*)
{
    // Nothing is shown during the tutorial or when there are no notices. Otherwise the kind of
    // board depends on whether some UI is already open, which is tested before the push, since the
    // board itself would count afterwards.
    if (!KwTutorialManager::shared()->isInTutorial() && !KwPlayer::shared()->notices.empty()) {
        KwUIManager* ui = KwUIManager::shared();
        ui->uniqPushPopupAtFront(ui->isExistsUI() ? KwBillboardPopup::popupWithDisposable()
                                                  : KwBillboardPopup::popup());
    }
    // The player clock raised the blocker before it asked for the board.
    setFullScreeenTouchEnable();
}

void KwMainUI::_onLackUpgradeStarPill(void*) { showNotice(10015141u, true, false); }

void KwMainUI::_onSystemUnlocked(void* object)
{
    // The payload is a system name as a C string, or null when the caller only wants the exploit
    // bar refreshed.
    const char* system = static_cast<const char*>(object);
    if (system && std::strcmp(system, "tongtianta") == 0) setTowerBtnActive(false);
    else if (system && std::strcmp(system, "zhuansheng") == 0) setUpgradeBtnActive(false);
    // Runs on every call, whatever system was named, and asks the unlock manager for the current
    // state rather than trusting the message.
    _exploitBar->setVisible(isUnlocked("zhangong"));
}

void KwMainUI::onLackPveTimes(void*) { showNotice(10012909u, true, false); }

void KwMainUI::onLackPvpTimes(void*) { showNotice(10012910u, true, false); }

void KwMainUI::_onExploitRankFail(void*) { showNetworkFailure(); }

void KwMainUI::_onGetRechargeAwardInfoSuccess(void*)
{
    // The popup on top is closed before the reward popup is pushed. In the opposite order the pop
    // could close the one just opened.
    KwUIManager::shared()->popPopup();
    KwUIManager::shared()->pushPopupAtFront(KwRechargeRewardPopup::popup());
}

void KwMainUI::_onGetRechargeAwardInfoFail(void*) { _showPlainDialog(KwStaticInfo::shared()->getTextByID(10016102)); }

void KwMainUI::_onRechargeAwardIsNotActive(void*)
{
    const KwCalendarTime* start = KwPlayer::shared()->rechargeActivityStart;
    std::string text = KwStaticInfo::shared()->getTextByID(10016101);
    // Fills month, day and hour into @1, @2 and @3: for a start in month 5 on day 1 at hour 10
    // they become 5, 1 and 10. The inserted digits contain no @, so one replacement cannot disturb
    // the next. Without a start time all three become 0.
    VxStringReplace(text, "@1", VxStringFromInteger(start ? static_cast<int>(start->month) : 0));
    VxStringReplace(text, "@2", VxStringFromInteger(start ? static_cast<int>(start->day) : 0));
    VxStringReplace(text, "@3", VxStringFromInteger(start ? static_cast<int>(start->hour) : 0));
    _showPlainDialog(text);
}

void KwMainUI::_onVIPGoldRewardReceived(void* object)
{
    std::string text = KwStaticInfo::shared()->getTextByID(10017105);
    // The integer payload of the message takes the place of @1 in the text.
    VxStringReplace(text, "@1", VxStringFromInteger(static_cast<int>(KwMessageIntFromObject(object))));
    _showPlainDialog(text);
}

void KwMainUI::_onVIPGoldRewardNotVIP(void*) { showNotice(10017106u, true, false); }

void KwMainUI::_onVIPGoldRewardAlreadyReceived(void*) { showNotice(10017107u, true, false); }

void KwMainUI::_onGetVIPStaticInfoSuccess(void*) {}

void KwMainUI::_onBuyVIPSuccess(void*) { _updateVIPBtn(); }

void KwMainUI::_updateVIPBtn() {}

void KwMainUI::_onGeneralExceedsBagLimit(void*)
{
    KwUIManager::shared()->pushPopupAtFront(KwExceedsBagLimitPopup::popupWithType(0));
}

void KwMainUI::_onEquipmentExceedsBagLimit(void*)
{
    KwUIManager::shared()->pushPopupAtFront(KwExceedsBagLimitPopup::popupWithType(1));
}

// Completes what _clickInviteBtn began. The push happens whenever the message arrives, even if the
// player has opened something else in the meantime.
void KwMainUI::_onGetInviteInfoSuccess(void*) { KwUIManager::shared()->pushPopupAtFront(KwInvitePopup::popup()); }
