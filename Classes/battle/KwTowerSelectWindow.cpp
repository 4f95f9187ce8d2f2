/*
 * Builds one info bar per tower and routes a click on it down one of three paths: the gold reset
 * dialog, the start notice, or a KwLogic request for the tower's events. Results come back over
 * the message bus, which is observed only between onEnter and onExit; the message object names the
 * tower, so one handler serves both. The bars are finished sprites and labels that do not follow
 * the player's data, so a successful reset rebuilds them before the climb window opens.
 */
#include "battle/KwTowerSelectWindow.h"

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxText.h"
#include "battle/KwFightTowerWindow.h"
#include "battle/KwTowerFloors.h"
#include "battle/KwTowerNoticePopup.h"
#include "city/KwMainUI.h"
#include "city/KwUICoinBar.h"
#include "city/KwUIEnergyBar.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "shell/KwDialog.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwPlacement.h"
#include "shell/KwUIManager.h"

namespace {

// Takes a floor ID, not a floor number: floorNumberOf converts it before it is put into the text.
// If that gives 12, the "@1" of the template becomes "12".
std::string floorText(unsigned floorID)
{
    std::string text = KwStaticInfo::shared()->getTextByID(10014203);
    VxStringReplace(text, "@1", VxStringFromInteger(static_cast<int>(KwTowerFloors::floorNumberOf(floorID))));
    return text;
}

using kwplace::atLeftMiddle;

} // namespace

// The reference from new is handed to the autorelease pool, so the caller has to push or retain
// the window to keep it.
KwTowerSelectWindow* KwTowerSelectWindow::create()
{
    KwTowerSelectWindow* w = new KwTowerSelectWindow();
    w->init();
    w->autorelease();
    return w;
}

KwTowerSelectWindow::~KwTowerSelectWindow() = default;

bool KwTowerSelectWindow::init()
{
    // Allocated before the base init because KwWindow::init takes it; the four resource bars below
    // share the same value.
    int priority = KwUIManager::shared()->allocateTouchPriority();
    if (!KwWindow::init(priority, false)) return false;
    // The sheet has to be loaded before the first createWithSpriteFrameName below, which looks
    // frames up by name.
    use("TP/PTXZ.plist");
    // Null tells _drawTowerInfoBar at the end of init that there are no old bars to remove.
    _attackBar = nullptr;
    _defenceBar = nullptr;

    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("PTXZ_bg_01.png");
    background->setAnchorPoint(engine::Point(0.5f, 0));
    background->setPosition(240, 0);
    // Stretches the picture horizontally to the converted width. The check keeps a zero width out
    // of the division.
    float width = background->getContentSize().width;
    if (width > 0) background->setScaleX(KwDisplayHelper::shared()->makeDIstance(width) / width);
    addChild(background);

    KwUICoinBar* silver = KwUICoinBar::create(priority, 1, true, false, true);
    silver->setPosition(72, 276);
    addChild(silver, 10);
    // Kept in a member, unlike the other three bars, because _onResetTowerSuccess refreshes it.
    _goldBar = KwUICoinBar::create(priority, 0, true, false, true);
    _goldBar->setPosition(169, 276);
    addChild(_goldBar, 10);
    KwUIEnergyBar* stamina = KwUIEnergyBar::create(priority, 1, true, true, true);
    stamina->setPosition(267, 276);
    addChild(stamina, 10);
    KwUIEnergyBar* energy = KwUIEnergyBar::create(priority, 0, true, true, true);
    energy->setPosition(362, 276);
    addChild(energy, 10);

    _drawTowerInfoBar();
    return true;
}

// Each registration here has its counterpart in onExit with the same message, target and selector;
// a message added to one must be added to the other, or the bus keeps a pointer to a window that
// has left the stage.
void KwTowerSelectWindow::onEnter()
{
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_GET_TOWER_EVENT_SUCCESS, this, KW_MESSAGE_SELECTOR(KwTowerSelectWindow::_openTowerNoticePopup));
    bus->registerObserver(MESSAGE_RESET_TOWER_SUCCESS, this, KW_MESSAGE_SELECTOR(KwTowerSelectWindow::_onResetTowerSuccess));
    KwWindow::onEnter();
}

void KwTowerSelectWindow::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_GET_TOWER_EVENT_SUCCESS, this, KW_MESSAGE_SELECTOR(KwTowerSelectWindow::_openTowerNoticePopup));
    bus->unregisterObserver(MESSAGE_RESET_TOWER_SUCCESS, this, KW_MESSAGE_SELECTOR(KwTowerSelectWindow::_onResetTowerSuccess));
    KwWindow::onExit();
}

// Serves both the first drawing and every redraw. The old bars have to be detached before the
// members are overwritten, otherwise they would stay on screen as children that nothing points to
// any more.
void KwTowerSelectWindow::_drawTowerInfoBar()
{
    if (_attackBar && _attackBar->getParent()) _attackBar->removeFromParentAndCleanup(true);
    if (_defenceBar && _defenceBar->getParent()) _defenceBar->removeFromParentAndCleanup(true);
    _attackBar = _makeTowerInfoBarWithType(TOWER_INFO_BAR_TYPE_ATTACK);
    _defenceBar = _makeTowerInfoBarWithType(TOWER_INFO_BAR_TYPE_DEFENCE);
    addChild(_attackBar);
    addChild(_defenceBar);
}

// Returns a new bar that is not yet attached; its button, icon and labels are children of it, so
// removing the bar removes them too. All figures are read once, at this moment.
engine::Node* KwTowerSelectWindow::_makeTowerInfoBarWithType(TOWER_INFO_BAR_TYPE type)
{
    KwPlayer* player = KwPlayer::shared();
    KwStaticInfo* info = KwStaticInfo::shared();
    bool attack = type == TOWER_INFO_BAR_TYPE_ATTACK;
    TOWER_TYPE tower = attack ? TOWER_TYPE_ATTACK : TOWER_TYPE_DEFENCE;
    // Only the defence tower can be locked. The flag picks the button frame, the click handler and
    // the first text line together.
    bool locked = !attack && !player->isDefTowerUnlocked();

    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("PTXZ_bg_02.png");
    bar->setAnchorPoint(engine::Point(0, 0));
    bar->setPosition(18, attack ? 141 : 18);

    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(attack ? "PTXZ_icon_qianggong.png" : "PTXZ_icon_sishou.png");
    icon->setPosition(55, 54);
    bar->addChild(icon);

    const char* frame = attack ? "PTXZ_btn_pata_02.png" : locked ? "PTXZ_btn_pata_03.png" : "PTXZ_btn_pata_01.png";
    // A locked tower still has a working button: its handler names the floor that unlocks the
    // tower and does not enter it.
    engine::SelMenuHandler handler = attack   ? KW_MENU_SELECTOR(KwTowerSelectWindow::_onAktTowerClick)
                                     : locked ? KW_MENU_SELECTOR(KwTowerSelectWindow::_onDefTowerLockedClick)
                                              : KW_MENU_SELECTOR(KwTowerSelectWindow::_onDefTowerClick);
    VxButton* button = VxButton::buttonWithSpriteFrameName(frame, touchPriority, this, handler, 1.2f);
    button->setPosition(397, 50);
    bar->addChild(button);

    engine::LabelBMFont* resets = nullptr;
    // The locked bar shows a red line in place of the reset counter. Otherwise both placeholders
    // are filled: with 1 reset used of 3 allowed, "@1" becomes 1 and "@2" becomes 3.
    if (locked) {
        resets = engine::LabelBMFont::create(info->getTextByID(10014105), "Font/white_information.fnt");
        resets->setColor(engine::Color3B(208, 68, 47));
    } else {
        std::string text = info->getTextByID(10014101);
        VxStringReplace(text, "@1", VxStringFromInteger(static_cast<int>(KwTowerFloors::resetsUsed(player, tower))));
        VxStringReplace(text, "@2", VxStringFromInteger(static_cast<int>(KwTowerFloors::resetAllowance(tower))));
        resets = engine::LabelBMFont::create(text, "Font/white_information.fnt");
    }
    bar->addChild(atLeftMiddle(resets, 110, 84));
    bar->addChild(atLeftMiddle(engine::LabelBMFont::create(info->getTextByID(10014401), "Font/yellow_information.fnt"), 110, 65));
    bar->addChild(atLeftMiddle(
        engine::LabelBMFont::create(floorText(KwTowerFloors::bestFloor(player, tower)), "Font/yellow_information.fnt"), 165, 65));
    bar->addChild(atLeftMiddle(engine::LabelTTF::create(info->getTextByID(10014102), "Arial", 13), 110, 44));
    engine::LabelTTF* description = engine::LabelTTF::create(info->getTextByID(attack ? 10014103 : 10014106), "Arial", 12,
                                                              engine::Size(240, 27), engine::TextAlignment::LEFT);
    description->setAnchorPoint(engine::Point(0, 1));
    description->setPosition(110, 33);
    bar->addChild(description);
    return bar;
}

// The order of the tests matters: a tower that must be reset asks for the reset even when its
// events are held. Without held events the request goes out first, and _openTowerNoticePopup later
// shows the notice that the middle branch shows at once.
void KwTowerSelectWindow::_onTowerClick(TOWER_TYPE tower)
{
    KwPlayer* player = KwPlayer::shared();
    if (KwTowerFloors::mustReset(player, tower)) {
        _onGoldResetTowerDialog(tower);
    } else if (KwTowerFloors::hasEvents(player, tower)) {
        KwUIManager::shared()->pushPopupAtFront(KwTowerNoticePopup::createWithType(
            tower == TOWER_TYPE_ATTACK ? TOWER_NOTICE_POPUP_TYPE_ATTACK_START : TOWER_NOTICE_POPUP_TYPE_DEFENCE_START));
    } else {
        KwLogic::shared()->getTowerEventStart(tower);
    }
}

void KwTowerSelectWindow::_onAktTowerClick(engine::Object*) { _onTowerClick(TOWER_TYPE_ATTACK); }

void KwTowerSelectWindow::_onDefTowerClick(engine::Object*) { _onTowerClick(TOWER_TYPE_DEFENCE); }

void KwTowerSelectWindow::_onDefTowerLockedClick(engine::Object*)
{
    std::string text = KwStaticInfo::shared()->getTextByID(10014107);
    // The configuration holds a floor ID, so it is converted like the IDs in floorText before the
    // player sees it.
    unsigned floor = KwTowerFloors::floorNumberOf(KwStaticInfo::shared()->getConfig("defence_tower_unlock_ID"));
    VxStringReplace(text, "@1", VxStringFromInteger(static_cast<int>(floor)));
    KwMainUI::shared()->showNotice(text.c_str(), true, false);
}

// Nothing is spent here: the dialog quotes the cost, its first callback starts the reset and its
// second does nothing. The callbacks receive only a sender, so the tower is carried by the choice
// between _resetAtkTower and _resetDefTower.
void KwTowerSelectWindow::_onGoldResetTowerDialog(TOWER_TYPE tower)
{
    bool attack = tower == TOWER_TYPE_ATTACK;
    std::string text = KwStaticInfo::shared()->getTextByID(attack ? 10014104 : 10014108);
    VxStringReplace(text, "@1", VxStringFromInteger(static_cast<int>(KwPlayer::shared()->getResetTowerGlodCost(tower))));
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(
        text.c_str(), this,
        attack ? KW_MENU_SELECTOR(KwTowerSelectWindow::_resetAtkTower) : KW_MENU_SELECTOR(KwTowerSelectWindow::_resetDefTower),
        this, KW_MENU_SELECTOR(VxLayer::doNothing)));
}

void KwTowerSelectWindow::_resetAtkTower(engine::Object*) { KwLogic::shared()->resetTowerStart(TOWER_TYPE_ATTACK); }

void KwTowerSelectWindow::_resetDefTower(engine::Object*) { KwLogic::shared()->resetTowerStart(TOWER_TYPE_DEFENCE); }

// Runs when the requested events have arrived. A value that is neither tower opens nothing.
void KwTowerSelectWindow::_openTowerNoticePopup(void* object)
{
    unsigned tower = KwMessageIntFromObject(object);
    if (tower == TOWER_TYPE_ATTACK)
        KwUIManager::shared()->pushPopupAtFront(KwTowerNoticePopup::createWithType(TOWER_NOTICE_POPUP_TYPE_ATTACK_START));
    else if (tower == TOWER_TYPE_DEFENCE)
        KwUIManager::shared()->pushPopupAtFront(KwTowerNoticePopup::createWithType(TOWER_NOTICE_POPUP_TYPE_DEFENCE_START));
}

// The bars are rebuilt before the tower value is checked and the gold bar is refreshed after it,
// so both happen even for a value that opens no window.
void KwTowerSelectWindow::_onResetTowerSuccess(void* object)
{
    unsigned tower = KwMessageIntFromObject(object);
    _drawTowerInfoBar();
    if (tower == TOWER_TYPE_ATTACK || tower == TOWER_TYPE_DEFENCE) {
        TOWER_TYPE type = static_cast<TOWER_TYPE>(tower);
        // The climb window is pushed before the bonus notice, so that the notice is placed in
        // front with the window already there.
        KwUIManager::shared()->pushWindow(KwFightTowerWindow::windowWithType(type, false));
        // A floor of 0 from yesterday means there is no bonus to announce, and the climb window
        // opens without a notice.
        if (KwTowerFloors::yesterdayFloor(KwPlayer::shared(), type) != 0)
            KwUIManager::shared()->pushPopupAtFront(KwTowerNoticePopup::createWithType(
                type == TOWER_TYPE_ATTACK ? TOWER_NOTICE_POPUP_TYPE_ATTACK_BONUS : TOWER_NOTICE_POPUP_TYPE_DEFENCE_BONUS));
    }
    _goldBar->refreshValues();
}
