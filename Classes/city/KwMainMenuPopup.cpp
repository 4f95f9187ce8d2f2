/*
 * Builds the main menu's buttons and routes their taps to other screens. init creates the icons
 * from a table and then the edge buttons, collecting them in one list whose order has to match the
 * Button enum, since both the badges and getButton find a button by its position there. Taps
 * arrive through selectors; handlers that close the menu hold a reference to it first, then hand
 * the new screen to the UI manager. Locked systems are checked again at the tap, because the tint
 * set in init is only a picture. Between onEnter and onExit the menu also listens for the lord's
 * statistics.
 */
#include "city/KwMainMenuPopup.h"

#include <cstdio>

#include "LabelBMFont.h"
#include "Log.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxJavaBridge.h"
#include "VxPlatform.h"
#include "VxSound.h"
#include "VxStatistic.h"
#include "VxText.h"
#include "VxTouchableSpriteSimple.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "bag/KwBagWindow.h"
#include "battle/KwFoeWindow.h"
#include "battle/KwMessageWindow.h"
#include "battle/KwWarWindow.h"
#include "city/KwBuildListPopup.h"
#include "city/KwLeadWindow.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "generals/KwGeneralHuntWindow.h"
#include "generals/KwWuJiangYingWindow.h"
#include "progression/KwAchievementWindow.h"
#include "progression/KwExploitRankListPopup.h"
#include "progression/KwPracticePopup.h"
#include "progression/KwTasksPopup.h"
#include "progression/KwUnlockManager.h"
#include "shell/KwAboutUsPopup.h"
#include "shell/KwDialog.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"
#include "store/KwGoldPopup.h"
#include "store/KwShopWindow.h"

// The tint scales the picture's colours, so 166 of 255 shows a locked icon at about 65% of its
// brightness.
const engine::Color3B KwMainMenuPopup::LOCKED_TINT(166, 166, 166);

namespace {

void logEvent(const char* label) { VxStatistic::shared()->logEvent(KwMainMenuPopup::ANALYTICS_CATEGORY, label); }

} // namespace

// The menu is returned autoreleased, so a caller that wants to keep it must retain it or hand it
// to an owner.
KwMainMenuPopup* KwMainMenuPopup::popup()
{
    KwMainMenuPopup* menu = new KwMainMenuPopup();
    menu->init();
    menu->autorelease();
    return menu;
}

KwMainMenuPopup::~KwMainMenuPopup() = default;

// Runs in a fixed order: base popup and texture sheet first, then the icons, then the badges that
// need them, and last the edge buttons, the link button being placed from the about button.
bool KwMainMenuPopup::init()
{
    // The menu takes one touch priority of its own, and every button below is created with that
    // same value.
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    use("TP/MENU.plist");
    const int priority = getTouchPriority();
    // Rows must stay in the order of the Button enum: tags are counted up from SHOP while looping.
    // The sixth row, for example, gets tag 6 (SETTINGS) and lands in _buttons[5]. A new row in the
    // middle needs a new enum entry at the same place. A lock name here must match the one its
    // handler passes to _checkUnlocked, or the tint and the tap would disagree.
    const struct {
        const char* frame;
        float x, y;
        engine::SelMenuHandler handler;
        const char* lock;
    } icons[] = {
        {"CD_btn_zhenbaoge.png", 108, 160, KW_MENU_SELECTOR(KwMainMenuPopup::onShopBtnClick), nullptr},
        {"CD_btn_baoguo.png", 174, 160, KW_MENU_SELECTOR(KwMainMenuPopup::onBagBtnClick), nullptr},
        {"CD_btn_zhanbao.png", 240, 160, KW_MENU_SELECTOR(KwMainMenuPopup::onMessageBtnClick), nullptr},
        {"CD_btn_yuanjia.png", 306, 160, KW_MENU_SELECTOR(KwMainMenuPopup::onFoeBtnClick), nullptr},
        {"CD_btn_zhangong.png", 372, 160, KW_MENU_SELECTOR(KwMainMenuPopup::onExploitBtnClick), "zhangong"},
        {"CD_btn_shezhi.png", 75, 80, KW_MENU_SELECTOR(KwMainMenuPopup::onSettingBtnClick), nullptr},
        {"CD_btn_zhengtao.png", 141, 80, KW_MENU_SELECTOR(KwMainMenuPopup::onCrusadeBtnClick), nullptr},
        {"CD_btn_paihangbang.png", 207, 80, KW_MENU_SELECTOR(KwMainMenuPopup::onRankBtnClick), "zhangong"},
        {"CD_btn_zhaoxian.png", 273, 80, KW_MENU_SELECTOR(KwMainMenuPopup::onHiringBtnClick), "liejiang"},
        {"CD_btn_chongzhi.png", 339, 80, KW_MENU_SELECTOR(KwMainMenuPopup::onPurchaseBtnClick), nullptr},
        {"CD_btn_tujian.png", 405, 80, KW_MENU_SELECTOR(KwMainMenuPopup::onTujianBtnClick), "jianzhu"},
    };
    int tag = SHOP;
    for (const auto& icon : icons) {
        VxTouchableSpriteSimple* button =
            VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(icon.frame, priority, this, icon.handler);
        // Anchored at the bottom centre, so icons of different heights stand on the same line of
        // their row.
        button->setAnchorPoint(engine::Point(0.5f, 0));
        button->setPosition(icon.x, icon.y);
        // The lock is read once, while building: a system that opens while the menu is shown keeps
        // its tint until the menu is built again, though its tap already works.
        if (icon.lock && !KwUnlockManager::shared()->isUnlocked(icon.lock) && button->getImage())
            button->getImage()->setColor(LOCKED_TINT);
        addChild(button, 5, tag++);
        _buttons.push_back(button);
    }
    KwPlayer* player = KwPlayer::shared();
    // A count of zero adds no badge. The enum starts at 1 and the list at 0, hence the
    // subtraction.
    if (const unsigned reports = player->getUnreadMessageCnt()) _addBadge(_buttons[REPORTS - 1], reports);
    // The foes window leads to the mail list, so the unread mails show on the foes button.
    if (const unsigned mails = player->getUnreadMailCnt()) _addBadge(_buttons[FOES - 1], mails);

    // The right-hand buttons are placed from the screen's right edge already.
    setIsAutoAdjustWideScreen(false);
    KwDisplayHelper* display = KwDisplayHelper::shared();
    VxTouchableSpriteSimple* about = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "CD_icon_about.png", priority, this, KW_MENU_SELECTOR(KwMainMenuPopup::onInfoBtnClick));
    about->setPosition(display->makePositionX(1, -29), 22);
    // The edge buttons get no tag on the node, unlike the icons. getButton finds them by the order
    // of the push_back calls alone: about 12, link 13, close 14, feedback 15.
    addChild(about, 5);
    _buttons.push_back(about);
    VxTouchableSpriteSimple* link = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "btn_baiduzhanghao.png", priority, this, KW_MENU_SELECTOR(KwMainMenuPopup::onLinkClick));
    link->setAnchorPoint(engine::Point(1, 0.5f));
    // With its anchor on the right edge, the link button ends one about-button width to the left
    // of the about button's position, so the about button has to be placed before this line.
    link->setPosition(about->getPosition().x - about->getContentSize().width, about->getPosition().y);
    addChild(link, 5);
    _buttons.push_back(link);
    // The close button goes to the base popup's own handler, so it bypasses the handlers and the
    // analytics of this class.
    VxTouchableSpriteWithAnimation* close =
        KwUIFactory::makeEdgeCloseButton(priority, this, KW_MENU_SELECTOR(KwPopup::_onCloseClicked));
    close->setPosition(display->makePositionX(1, -34), 240);
    addChild(close, 8);
    _buttons.push_back(close);
    VxButton* feedback = VxButton::buttonWithSpriteFrameName(
        "CD_btn_fankui.png", priority, this, KW_MENU_SELECTOR(KwMainMenuPopup::onFeedBackBtnClick), 1.2f);
    feedback->setPosition(display->makePositionX(1, -30), 60);
    addChild(feedback, 8);
    _buttons.push_back(feedback);
    // Switched back on for children added later; it was off only while the edge buttons were
    // placed.
    setIsAutoAdjustWideScreen(true);
    return true;
}

// Registers with the same message, target and selector that onExit hands back; change the two
// together, or the observer would outlive the menu's time on the stage.
void KwMainMenuPopup::onEnter()
{
    KwPopup::onEnter();
    KwMessageManager::shared()->registerObserver(MESSAGE_STATISTICS_FETCH_SUCCEED, this,
                                                 KW_MESSAGE_SELECTOR(KwMainMenuPopup::onStatisticsFetchSucceed));
}

void KwMainMenuPopup::onExit()
{
    KwMessageManager::shared()->unregisterObserver(MESSAGE_STATISTICS_FETCH_SUCCEED, this,
                                                   KW_MESSAGE_SELECTOR(KwMainMenuPopup::onStatisticsFetchSucceed));
    KwPopup::onExit();
}

// Looks up the list, not the node tags, which is why it also finds the edge buttons. Tags 0 and 16
// both give null with the fifteen buttons built.
engine::Node* KwMainMenuPopup::getButton(int tag) const
{
    return tag >= 1 && tag <= static_cast<int>(_buttons.size()) ? _buttons[tag - 1] : nullptr;
}

// Picture and count become children of the button, so they move with it; the count has the higher
// z-order and is drawn over the picture. The badge is not updated afterwards, and a second call on
// the same button would add another pair.
void KwMainMenuPopup::_addBadge(engine::Node* button, unsigned count)
{
    engine::Sprite* sign = engine::Sprite::createWithSpriteFrameName("CD_icon_sign_01.png");
    sign->setPosition(20, 57);
    button->addChild(sign, 1, BADGE_TAG);
    // Sixteen bytes hold the ten digits of the largest 32-bit count and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%u", count);
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, "Font/yellow_24.fnt", 10);
    label->setPosition(20, 57);
    button->addChild(label, 2, BADGE_COUNT_TAG);
}

// Handlers call this before closing the menu, so a refused tap leaves the menu open under the
// notice. The text is a template: with an unlock level of 12, its "@1" becomes "12".
bool KwMainMenuPopup::_checkUnlocked(const char* system)
{
    if (KwUnlockManager::shared()->isUnlocked(system)) return true;
    std::string text = KwStaticInfo::shared()->getTextByID(10013401);
    const KwUnlockItem* item = KwStaticInfo::shared()->getUnlockItemBySystem(system);
    // A system without an unlock record shows level 0 rather than reading through a null item.
    VxStringReplace(text, "@1", VxStringFromInteger(item ? static_cast<int>(item->unlockLevel) : 0));
    KwMainUI::shared()->showNotice(text.c_str(), true, false);
    return false;
}

// Every handler that closes the menu keeps it alive until it returns.

void KwMainMenuPopup::onShopBtnClick(engine::Object*)
{
    engine::RetainGuard keep(this);
    closePopup();
    KwUIManager::shared()->replaceWindow(KwShopWindow::windowWithMerchandiseListType(3));
    logEvent("珍宝阁");
}

void KwMainMenuPopup::onBagBtnClick(engine::Object*)
{
    engine::RetainGuard keep(this);
    closePopup();
    KwUIManager::shared()->replaceWindow(KwBagWindow::windowWithItemListType(ITEM_LIST_TYPE_ITEM));
    logEvent("包裹");
}

void KwMainMenuPopup::onMessageBtnClick(engine::Object*)
{
    engine::RetainGuard keep(this);
    closePopup();
    KwUIManager::shared()->replaceWindow(KwMessageWindow::create());
    logEvent("战报");
}

void KwMainMenuPopup::onFoeBtnClick(engine::Object*)
{
    engine::RetainGuard keep(this);
    closePopup();
    KwUIManager::shared()->replaceWindow(KwFoeWindow::create());
    logEvent("冤家");
}

// The tap is logged even when the system is locked, so the analytics count attempts and not only
// opened windows. The hiring handler does the same; the ranking handler logs nothing.
void KwMainMenuPopup::onExploitBtnClick(engine::Object*)
{
    engine::RetainGuard keep(this);
    engine::log("open exploit");
    if (_checkUnlocked("zhangong")) {
        closePopup();
        KwUIManager::shared()->pushWindow(KwAchievementWindow::create());
    }
    logEvent("战功");
}

void KwMainMenuPopup::onSettingBtnClick(engine::Object*)
{
    // Opens the same lord window as onStatisticsFetchSucceed, but pushes it instead of replacing
    // the current window.
    engine::RetainGuard keep(this);
    engine::log("open setting");
    closePopup();
    KwUIManager::shared()->pushWindow(KwLeadWindow::create());
    logEvent("设置");
}

void KwMainMenuPopup::onCrusadeBtnClick(engine::Object*)
{
    engine::RetainGuard keep(this);
    closePopup();
    KwUIManager::shared()->replaceWindow(KwWarWindow::create());
    logEvent("讨伐");
}

void KwMainMenuPopup::onRankBtnClick(engine::Object*)
{
    engine::RetainGuard keep(this);
    // Shares its lock with the war merit button, so both icons open at the same level.
    if (!_checkUnlocked("zhangong")) return;
    closePopup();
    KwUIManager::shared()->pushPopupAtFront(KwExploitRankListPopup::popup());
}

void KwMainMenuPopup::onHiringBtnClick(engine::Object*)
{
    engine::RetainGuard keep(this);
    engine::log("open hiring");
    if (_checkUnlocked("liejiang")) {
        closePopup();
        KwUIManager::shared()->pushWindow(KwGeneralHuntWindow::create());
    }
    logEvent("猎将");
}

// Leaves the menu open and puts the popup in front of it, so closing that popup leads back here;
// with no close there is no need to retain the menu. The catalogue and about handlers work the
// same way.
void KwMainMenuPopup::onPurchaseBtnClick(engine::Object*)
{
    KwUIManager::shared()->pushPopupAtFront(KwGoldPopup::createWithType(0, "主菜单里主动充值"));
    logEvent("充值");
}

void KwMainMenuPopup::onTujianBtnClick(engine::Object*)
{
    if (!_checkUnlocked("jianzhu")) return;
    KwUIManager::shared()->pushPopupAtFront(KwBuildListPopup::popup());
}

void KwMainMenuPopup::onInfoBtnClick(engine::Object*)
{
    engine::log("open info");
    KwUIManager::shared()->pushPopupAtFront(KwAboutUsPopup::popup());
    logEvent("关于页");
}

void KwMainMenuPopup::onLinkClick(engine::Object*) { cpCallJavaSimple("EnterGameCenter", ""); }

// A logged-in user goes straight to the platform's feedback under the lord's nickname. Otherwise a
// dialog offers the login first; the feedback is not resumed after it, so the user has to tap
// again.
void KwMainMenuPopup::onFeedBackBtnClick(engine::Object*)
{
    VxPlatformImpl* platform = VxPlatform::shared();
    if (platform->isLogined()) {
        platform->feedback(KwPlayer::shared()->nickname.c_str());
        return;
    }
    // Both answers of the dialog are sent to the HUD and not to this menu, so they do not depend
    // on the menu still being there when the user chooses.
    KwMainUI* hud = KwMainUI::shared();
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText("请先用您的账户登陆", hud,
                                                               KW_MENU_SELECTOR(KwMainUI::openLogin), hud,
                                                               KW_MENU_SELECTOR(VxLayer::doNothing)));
}

void KwMainMenuPopup::onTasksBthClick(engine::Object*)
{
    // The UI manager swaps the popup itself, so closePopup is not called here. What follows
    // touches no member of the menu.
    KwUIManager::shared()->replacePopup(KwTasksPopup::popup());
    logEvent("任务");
}

void KwMainMenuPopup::onGeneralBtnClick(engine::Object*)
{
    engine::RetainGuard keep(this);
    closePopup();
    KwUIManager::shared()->replaceWindow(KwWuJiangYingWindow::windowWithGeneralSlot(-1));
    logEvent("武将营");
}

void KwMainMenuPopup::onPracticeBtnClick(engine::Object*)
{
    engine::RetainGuard keep(this);
    engine::log("open practice");
    closePopup();
    // Pushed at the back, unlike the other popups opened from this class, which go to the front or
    // replace the current one.
    KwUIManager::shared()->pushPopupAtBack(KwPracticePopup::popup());
    logEvent("修炼");
}

void KwMainMenuPopup::onAlchemyBtnClick(engine::Object*)
{
    engine::RetainGuard keep(this);
    engine::log("open alchemy");
    closePopup();
    logEvent("炼丹");
}

void KwMainMenuPopup::onHelpBtnClick(engine::Object*)
{
    engine::RetainGuard keep(this);
    engine::log("open help");
    closePopup();
    logEvent("帮助");
}

void KwMainMenuPopup::onSocialBtnClick(engine::Object*)
{
    // Logged before control passes to the platform.
    logEvent("社区");
    VxPlatform::shared()->social();
}

void KwMainMenuPopup::onBBSBtnClick(engine::Object*) { VxPlatform::shared()->enterAppBBS(); }

// Runs from the message manager, not from a tap. It plays the close sound itself and asks the UI
// manager directly to close this popup, where the tap handlers go through closePopup. The guard
// keeps the menu alive until the callback is done, even if closing drops the last other reference.
void KwMainMenuPopup::onStatisticsFetchSucceed(void*)
{
    engine::RetainGuard keep(this);
    VxSound::shared()->playEffect(CLOSE_SOUND);
    KwUIManager::shared()->closePopup(this);
    KwUIManager::shared()->replaceWindow(KwLeadWindow::create());
}
