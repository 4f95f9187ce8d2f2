// The heads-up layer of a running game. It sits on top of the city scene and is the one
// parent of every window, popup and dialog that the UI manager shows, of the floating
// notices, the busy overlay, the recharge progress layer and the full-screen touch blocker.
// It draws the status bars and the function buttons, and it turns the refusal and result
// messages of the bus into the matching popups and notices, so that a request sender never
// opens a screen itself.
//
// One instance lives per game: a restart destroys it, which detaches it from its scene and
// empties the UI manager's lists, and the next use builds a fresh one.
//
// Its children by z-order: 0 its own buttons and bars, 1 windows, 2 popups, 3 dialogs (those
// three placed by the UI manager), 4 notices and the recharge progress layer, 5 the busy
// overlay, 6 the marquee, 7 the touch blocker, 8 gift-pack tips, 9999 the tutorial layer.
#pragma once

#include <string>
#include <vector>

#include "VxLayer.h"

namespace engine {
class Node;
class Sprite;
}
struct KwBroadcast;
struct KwItem;
class KwLoadingLayer;
class KwRechargeLoadingLayer;
class KwUIBuffBar;
class KwUICoinBar;
class KwUIEnergyBar;
class KwUIExploitBar;
class KwUILeadBar;
class VxButton;
class VxClippingNode;
class VxTouchableSpriteSimple;
class VxTouchableSpriteWithAnimation;

class KwMainUI : public VxLayer {
public:
    // Tag of every floating notice.
    static constexpr int NOTICE_TAG = -98765;
    static constexpr int BUTTONS_Z_ORDER = 0;
    static constexpr int NOTICE_Z_ORDER = 4;
    static constexpr int RECHARGE_LOADING_Z_ORDER = 4;
    static constexpr int LOADING_Z_ORDER = 5;
    static constexpr int MARQUEE_Z_ORDER = 6;
    static constexpr int TOUCH_BLOCKER_Z_ORDER = 7;
    static constexpr int GIFT_TIPS_Z_ORDER = 8;
    // The text of a failed request.
    static constexpr unsigned NETWORK_FAILURE_TEXT_ID = 10010001;
    // The number of bus messages the layer observes while on the stage.
    static constexpr std::size_t OBSERVED_MESSAGE_COUNT = 42;
    // ROB_CITY_FROM_UI: where the visit of another city started (0 is the lord's own city).
    enum Origin {
        ORIGIN_HOME = 0,
        ORIGIN_TAOFA = 1,
        ORIGIN_WAR = 2,
        ORIGIN_MESSAGE = 3,
        ORIGIN_MAIL = 4,
        ORIGIN_FOE = 5,
    };

    static KwMainUI* shared();
    // Whether the HUD exists now (asking shared() would build it).
    static bool hasShared() { return _shared != nullptr; }
    // Destroys the HUD of the game that ends: it leaves its scene, the UI manager forgets the
    // windows, popups and dialogs it held, and the next shared() builds a new one.
    static void destroyShared();
    // The ids the layer observes, in the order it registers them.
    static std::vector<int> observedMessages();

    // --- the marquee: one line at a time, each scrolled up through the 14-point band in
    // steps of one 15-point text line (15/26 s) that each stay 2.5 s, after 0.02 s.
    static constexpr float MARQUEE_START_DELAY = 0.02f;
    static constexpr float MARQUEE_STEP_SECONDS = 15.0f / 26.0f;
    static constexpr float MARQUEE_STAY_SECONDS = 2.5f;
    static constexpr int MARQUEE_ACTION_TAG = 4711;
    // Tags of the parts of a badge: the count label and, on the chest button, the badge.
    static constexpr int BADGE_COUNT_TAG = 1;
    static constexpr int CHEST_BADGE_TAG = -9999;
    // The steps a line takes: 2, or length / 120 + 2 for a game line (type 0) longer than 120 bytes.
    static unsigned marqueeSteps(const KwBroadcast* line);
    // The line that shows when the player's list is empty (the horn icon and a system text).
    // New, owned by the caller.
    static KwBroadcast* newFillerBroadcast();
    // The name plate's text for a visited lord.
    static std::string cityNameText(const std::string& nickname);

    KwMainUI();
    ~KwMainUI() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The busy overlay shown now, or null.
    virtual KwLoadingLayer* getLoadingLayer() const { return _loadingLayer; }
    // One overlay at a time: a second request while one is up is logged and ignored.
    void showLoadingLayerWithType(int type);
    // Takes the busy overlay away, if any.
    void hideLoadingLayer();
    void onLoadingStart(void* object);
    void onGeneralHuntLoadingStart(void* object);
    void onLoadingEnd(void* object);

    // A floating adviser notice with the text, on the left or right, with or without a mask.
    void showNotice(const char* text, bool onLeft, bool withMask);
    // The same with a text of the static text table.
    void showNotice(unsigned textId, bool onLeft, bool withMask);
    void showNetworkFailure();
    // Removes every floating notice.
    void cleanAllNotices();

    // Puts up a new full-screen blocker that swallows every touch (dimmed when asked),
    // replacing the one up before.
    void setFullScreeenTouchUnable(bool dim);
    void setFullScreeenTouchEnable();
    VxTouchableSpriteSimple* getTouchBlocker() const { return _touchBlocker; }

    void showRechargeLoadingLayer();
    void hideRechargeLoadingLayer();
    KwRechargeLoadingLayer* getRechargeLoadingLayer() const { return _rechargeLoadingLayer; }

    // Asks for the recharge activity's information; the recharge-reward popup opens when it
    // arrives with an activity running (the recharge button and the activities popup).
    void openRechargeReward();

    // The tip of a gift pack just used, and the gift-pack dialog of the lord's level.
    void showGiftTipsNotice(const KwItem* item, unsigned count);
    void showGiftPacksDialog();

    void setIsStatusBarVisible(bool visible);
    void setIsBroadcastBarVisible(bool visible);
    void setBottomMenuVisible(bool visible);
    void setShopBtnVisible(bool visible);
    void setNotificationVisible(bool visible);
    // The switch between the lord's own city and a visited one.
    void setFunctionBtnVisible(bool visiting, int origin);
    // True while the city shown is the player's own.
    bool isInMyHome() const;
    // Grey and normal colour of the tower and rebirth buttons.
    void setTowerBtnActive(bool active);
    void setUpgradeBtnActive(bool active);
    // The raid button and the name plate of a visited city.
    void setTaoFaBtn(int origin);
    void setCityName(int origin);

    int getVisitOrigin() const { return _visitOrigin; }
    bool isInvasionOpen() const { return _invasionOpen; }
    engine::Node* getStatusNode() const { return _statusNode; }
    engine::Node* getBottomNode() const { return _bottomNode; }
    engine::Node* getMarqueeNode() const { return _marqueeNode; }
    VxClippingNode* getMarqueeClip() const { return _marqueeClip; }
    engine::Node* getBadgeNode() const { return _badgeNode; }
    KwUILeadBar* getLeadBar() const { return _leadBar; }
    KwUICoinBar* getGoldBar() const { return _goldBar; }
    KwUICoinBar* getSilverBar() const { return _silverBar; }
    KwUIEnergyBar* getPvpBar() const { return _pvpBar; }
    KwUIEnergyBar* getPveBar() const { return _pveBar; }
    KwUIExploitBar* getExploitBar() const { return _exploitBar; }
    KwUIBuffBar* getBuffBar() const { return _buffBar; }
    VxTouchableSpriteSimple* getShopBtn() const { return _shopBtn; }
    VxTouchableSpriteWithAnimation* getBattleBtn() const { return _battleBtn; }
    VxTouchableSpriteWithAnimation* getPracticeBtn() const { return _practiceBtn; }
    VxTouchableSpriteWithAnimation* getCampBtn() const { return _campBtn; }
    VxTouchableSpriteWithAnimation* getTowerBtn() const { return _towerBtn; }
    VxTouchableSpriteWithAnimation* getUpgradeBtn() const { return _upgradeBtn; }
    VxTouchableSpriteWithAnimation* getActivityBtn() const { return _activityBtn; }
    VxTouchableSpriteWithAnimation* getMainMenuBtn() const { return _mainMenuBtn; }
    VxButton* getGoHomeBtn() const { return _goHomeBtn; }
    VxButton* getLeaveWordsBtn() const { return _leaveWordsBtn; }
    VxButton* getChestBtn() const { return _chestBtn; }
    VxButton* getInviteBtn() const { return _inviteBtn; }
    VxButton* getTaoFaBtn() const { return _taoFaBtn; }

    // --- the function buttons
    void _openTaoFa(engine::Object* sender = nullptr);
    void _openTask(engine::Object* sender = nullptr);
    void _openWJY(engine::Object* sender = nullptr);
    void _openTower(engine::Object* sender = nullptr);
    void _openUpgradeSelectPopup(engine::Object* sender = nullptr);
    void _openActivity(engine::Object* sender = nullptr);
    void _openMainMenu(engine::Object* sender = nullptr);
    void _openCangBaoGe(engine::Object* sender = nullptr);
    void _clickLeaveWordsBtn(engine::Object* sender = nullptr);
    void _clickChestBtn(engine::Object* sender = nullptr);
    void _clickInviteBtn(engine::Object* sender = nullptr);
    void _onGoHomeCityDialog(engine::Object* sender = nullptr);
    // Back to the lord's own city, reopening the window the visit started from.
    void _goHomeCity(engine::Object* sender = nullptr);
    void _openMessage(engine::Object* sender = nullptr);
    void _openMail(engine::Object* sender = nullptr);
    void _clickTaofaBtn(engine::Object* sender = nullptr);
    void _clickRechargeRewardBtn(engine::Object* sender = nullptr);
    void _getVIPReward(engine::Object* sender = nullptr);
    void _openVIP(engine::Object* sender = nullptr);
    // The main menu's login dialog answers here: the platform's login.
    void openLogin(engine::Object* sender = nullptr);
    void _clickFeedbackBtn(engine::Object* sender = nullptr);
    void _clickBillboardBtn(engine::Object* sender = nullptr);
    void _clickGonglveBtn(engine::Object* sender = nullptr);
    // The close button of a platform tool bar, over a dimmed blocker.
    void drawCloseKySDKBtn();
    void _onCloseKySDKBtnClick(engine::Object* sender = nullptr);
    VxButton* getCloseKySDKBtn() const { return _closeKySDKBtn; }

    // --- the marquee
    // Drops the line shown (handing it back to the logic) and starts the next one.
    void _onbroadcastActionFinish();
    const KwBroadcast* getMarqueeRecord() const { return _marqueeRecord; }
    engine::Node* getMarqueeLabel() const { return _marqueeLabel; }
    VxButton* getReportBadge() const { return _reportBadge; }
    VxButton* getMailBadge() const { return _mailBadge; }
    // Takes the unread-mail button off the stage, if it is shown, and forgets it; the next
    // arrival of mail shows it again while unread mail is left.
    void removeMailBadge();
    engine::Node* getCityNameNode() const { return _cityNameNode; }

    // --- the tutorial's steps that the HUD plays (the tutorial files them as step handlers)
    void playUnlockTowerAnima();
    void playUnlockZhuanshengAnima();
    void getZhuanshengTutorialCard();
    void openNicknamePopup();

    // --- the bus
    void _onLevelUp(void* object);
    void _onAwardReceived(void* object);
    void _onMessagesReceived(void* object);
    void _onMailsReceived(void* object);
    void _onLackMoneySilver(void* object);
    void _onLackMoneyGold(void* object);
    void _onLackPvpPoint(void* object);
    void _onLackPvePonit(void* object);
    void _onTaofaSuccess(void* object);
    void _onRefreshCityInfoSuccess(void* object);
    void _onOpenGodAnimal(void* object);
    void _onShowLoadingLayerWithType(void* object);
    void _onInvadeSuccess(void* object);
    void _onInvadeEnemyUseBuff(void* object);
    void _onDailyTaskCompleted(void* object);
    void _onPracticeSuccess(void* object);
    void _onPracticeLackPvePoint(void* object);
    void _onMaintainNoticeFetched(void* object);
    void showBillBoardPopup(void* object);
    void _onLackUpgradeStarPill(void* object);
    // object: the system name, or null to recompute the exploit bar alone.
    void _onSystemUnlocked(void* object);
    void onLackPveTimes(void* object);
    void onLackPvpTimes(void* object);
    void _onExploitRankFail(void* object);
    void _onUpdateChestBtn(void* object);
    void _onGetRechargeAwardInfoSuccess(void* object);
    void _onGetRechargeAwardInfoFail(void* object);
    void _onRechargeAwardIsNotActive(void* object);
    void _onVIPGoldRewardReceived(void* object);
    void _onVIPGoldRewardNotVIP(void* object);
    void _onVIPGoldRewardAlreadyReceived(void* object);
    void _onGetVIPStaticInfoSuccess(void* object);
    void _onBuyVIPSuccess(void* object);
    void _onGeneralExceedsBagLimit(void* object);
    void _onEquipmentExceedsBagLimit(void* object);
    void _onGetInviteInfoSuccess(void* object);
    // The VIP button's refresh; no VIP button is built.
    void _updateVIPBtn();

    static KwMainUI* _shared;

private:
    // A notice of a text of the table with "@1" replaced by the number.
    void _showNoticeWithNumber(unsigned textId, unsigned number, bool onLeft);
    // A dialog whose buttons only close it.
    void _showPlainDialog(const std::string& text);
    void _buildBottomRow(int priority);
    void _buildMarquee();
    void _buildStatusBars(int priority);
    // Hands the marquee's line back to the logic (or frees the filler when the logic is gone).
    void _releaseMarqueeRecord();
    // A badge button of the HUD: a two-frame blinking picture and a count.
    VxButton* _makeBadge(const char* frame1, const char* frame2, unsigned count, engine::SelMenuHandler handler);
    // The configuration value that shows the invitation button when it equals 1.
    static bool _isInvitationShown();

    KwLoadingLayer* _loadingLayer = nullptr;                 // a child while set
    KwRechargeLoadingLayer* _rechargeLoadingLayer = nullptr; // a child while set
    VxTouchableSpriteSimple* _touchBlocker = nullptr;        // a child while set
    bool _isVisiting = false;
    bool _invasionOpen = false;
    int _visitOrigin = 0;
    // Every node below is a child (or a child's child) of the layer; none is retained.
    engine::Node* _statusNode = nullptr;
    engine::Node* _bottomNode = nullptr;
    engine::Node* _marqueeNode = nullptr;
    VxClippingNode* _marqueeClip = nullptr;
    engine::Node* _badgeNode = nullptr;
    KwUILeadBar* _leadBar = nullptr;
    KwUICoinBar* _goldBar = nullptr;
    KwUICoinBar* _silverBar = nullptr;
    KwUIEnergyBar* _pvpBar = nullptr;
    KwUIEnergyBar* _pveBar = nullptr;
    KwUIExploitBar* _exploitBar = nullptr;
    KwUIBuffBar* _buffBar = nullptr;
    VxTouchableSpriteSimple* _shopBtn = nullptr;
    VxTouchableSpriteWithAnimation* _battleBtn = nullptr;
    VxTouchableSpriteWithAnimation* _practiceBtn = nullptr;
    VxTouchableSpriteWithAnimation* _campBtn = nullptr;
    VxTouchableSpriteWithAnimation* _towerBtn = nullptr;
    VxTouchableSpriteWithAnimation* _upgradeBtn = nullptr;
    VxTouchableSpriteWithAnimation* _activityBtn = nullptr;
    VxTouchableSpriteWithAnimation* _mainMenuBtn = nullptr;
    VxButton* _goHomeBtn = nullptr;
    VxButton* _leaveWordsBtn = nullptr;
    VxButton* _chestBtn = nullptr; // null for the HUD's life when the lord had no chests to show
    VxButton* _inviteBtn = nullptr;
    VxButton* _taoFaBtn = nullptr;    // only while shown
    VxButton* _reportBadge = nullptr; // only while shown
    VxButton* _mailBadge = nullptr;   // only while shown
    engine::Node* _cityNameNode = nullptr; // only while shown
    VxButton* _closeKySDKBtn = nullptr;    // only while shown
    // The line on the marquee, taken out of the player's list (or the filler); handed back to
    // the logic when the next one starts or the HUD goes.
    KwBroadcast* _marqueeRecord = nullptr;
    engine::Node* _marqueeLabel = nullptr; // a child of the clip while set
};
