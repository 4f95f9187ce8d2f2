/*
 * Sets up the window for one item, handles its buttons and follows a reinforcement from the tap to
 * the redraw. Creation looks the item up in the player's data; entering subscribes to two messages
 * and draws the left side and the details tab. A reinforcement runs from _onReinforceClick,
 * directly or through a dialog, to _onReinforceConfirm, which passes on the chosen ids. The
 * success message then plays the effects, and a timed action redraws the tab. The selection, page
 * number, saved grid offset and busy flag are shared with the code that draws the tabs and handles
 * taps on cards.
 */
#include "bag/KwEquipmentInfoWindow.h"

#include <string>

#include "Engine.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxSound.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "bag/KwSelectEquipmentPopup.h"
#include "battle/KwWarWindow.h"
#include "city/KwMainUI.h"
#include "data/KwEquipmentAttributes.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "shell/KwDialog.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

namespace {

// The tag of the big card on the left node and of the switch node's pause action.
constexpr int PAUSE_ACTION_TAG = 1501;

} // namespace

KwEquipmentInfoWindow* KwEquipmentInfoWindow::windowWithEquipmentId(unsigned equipmentID, EQUIPMENT_TYPE kind,
                                                                    unsigned generalID)
{
    // The new window is autoreleased before it is returned, so a caller that wants to keep it must
    // attach or retain it.
    KwEquipmentInfoWindow* w = new KwEquipmentInfoWindow();
    w->initWithEquipmentId(equipmentID, kind, generalID);
    w->autorelease();
    return w;
}

bool KwEquipmentInfoWindow::initWithEquipmentId(unsigned equipmentID, EQUIPMENT_TYPE kind, unsigned generalID)
{
    setIsAutoAdjustWideScreen(false);
    // One priority is taken for the whole window and handed to its buttons, switches and scroll
    // layers, so they all rank alike for touches.
    _priority = KwUIManager::shared()->allocateTouchPriority();
    if (!KwWindow::init(_priority, false)) return false;
    _equipmentID = equipmentID;
    _kind = kind;
    _generalID = generalID;
    _page = 1;
    _busy = false;
    // An item that is not owned does not make the init fail: _equipment stays null, and the
    // drawing methods test _isOwned() and leave their nodes empty.
    const KwEquipmentAttributes* owned = KwPlayer::shared()->getEquipmentAttribute(equipmentID, kind);
    if (owned) {
        _typeID = owned->typeID;
        _equipment = owned->equipment;
        // A first baseline for the level-up check; _onReinforceConfirm takes a new one with each
        // request.
        _levelBefore = owned->level;
    } else {
        engine::log("KwEquipmentInfoWindow: equipment %u (kind %u) is not owned, nothing to show", equipmentID,
                    static_cast<unsigned>(kind));
    }
    use(KwDisplayHelper::shared()->isIphone5() ? "TP-iphone5/WJY.plist" : "TP/WJY.plist");
    VxSound::shared()->playEffect("Music/sound_equipment_01.mp3");
    return true;
}

void KwEquipmentInfoWindow::onEnter()
{
    KwWindow::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_EQUIPMENT_SHANGZHEN_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwEquipmentInfoWindow::_onEquipmentArmedSuccess));
    bus->registerObserver(MESSAGE_EQUIPMENT_QIANGHUA_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwEquipmentInfoWindow::_onReinforceSuccess));
    // Drawn on each entry, so the window comes back on the details tab whatever was shown before.
    _drawLeftNode();
    _drawSwitches(EQUIPMENT_INFO_TAB_DETAILS);
}

void KwEquipmentInfoWindow::onExit()
{
    KwWindow::onExit();
    KwMessageManager* bus = KwMessageManager::shared();
    // Each registration of onEnter is undone with the same message, target and selector, so the
    // bus keeps no pointer to a window that has left.
    bus->unregisterObserver(MESSAGE_EQUIPMENT_SHANGZHEN_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwEquipmentInfoWindow::_onEquipmentArmedSuccess));
    bus->unregisterObserver(MESSAGE_EQUIPMENT_QIANGHUA_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwEquipmentInfoWindow::_onReinforceSuccess));
}

bool KwEquipmentInfoWindow::_isOwned() const
{
    // Asks the player's data anew instead of testing _equipment, because the item may leave the
    // bag after the window was set up.
    return KwPlayer::shared()->getEquipmentAttribute(_equipmentID, _kind) != nullptr;
}

unsigned KwEquipmentInfoWindow::_level() const { return KwPlayer::shared()->getEquipmentLevel(_equipmentID, _kind); }

// ---- the left side and the switches

void KwEquipmentInfoWindow::_drawLeftNode()
{
    // The left side is rebuilt from nothing, so the card shows the current level after a
    // reinforcement.
    if (_leftNode && _leftNode->getParent()) _leftNode->removeFromParentAndCleanup(true);
    _leftNode = engine::Node::create();
    _leftNode->setAnchorPoint(engine::Point(0, 0));
    _leftNode->setPositionX(0);
    addChild(_leftNode, 3);
    if (!_isOwned()) return;
    engine::Node* card = KwUIFactory::makeEquipmentBigCardNode(_equipmentID, _kind, _generalID);
    card->setPosition(90, 175);
    // The card is tagged with the item's id, by which _onReinforceSuccess finds it for the
    // level-up animation.
    _leftNode->addChild(card, 3, static_cast<int>(_equipmentID));
    if (_generalID == 0) return;
    VxButton* button = nullptr;
    // The test passes the item and its kind but not the general: an armed item gets the replace
    // button, another one the equip button.
    if (KwPlayer::shared()->isEquipmentArmed(_equipmentID, _kind))
        button = VxButton::buttonWithSpriteFrameName("btn_tihuan.png", _priority, this,
                                                     KW_MENU_SELECTOR(KwEquipmentInfoWindow::_onReplaceClick), 1.2f);
    else
        button = VxButton::buttonWithSpriteFrameName("WJY_btn_equipment.png", _priority, this,
                                                     KW_MENU_SELECTOR(KwEquipmentInfoWindow::_onEquipClick), 1.2f);
    button->setPosition(90, 45);
    _leftNode->addChild(button, 5);
}

void KwEquipmentInfoWindow::_drawSwitches(EquipmentInfoTab tab)
{
    // The switches are built on the first call and kept; later calls only flip the two looks and
    // redraw the tab below them.
    if (!_switchNode) {
        _switchNode = engine::Node::create();
        const bool weapon = _kind == EQUIPMENT_TYPE_WEAPON;
        _detailsSwitch = VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(
            engine::Size(85, 34), _priority, weapon ? "WJY_btn_wuqixiangqing_sel.png" : "WJY_btn_fangjuxiangqing_sel.png",
            weapon ? "WJY_btn_wuqixiangqing_nor.png" : "WJY_btn_fangjuxiangqing_nor.png", this,
            KW_MENU_SELECTOR(KwEquipmentInfoWindow::_onSwitch));
        // The tag is the tab's enum value, which _onSwitch casts back to choose the tab.
        _detailsSwitch->setTag(EQUIPMENT_INFO_TAB_DETAILS);
        // The look is chosen once: an item that reaches the maximum later keeps an active switch.
        const bool atMax = _isOwned() && _level() == KwStaticInfo::shared()->getConfig("equipment_max_level");
        // At the maximum level both looks use one picture and the handler does nothing, so a tap
        // cannot open the reinforcement tab.
        if (atMax)
            _reinforceSwitch = VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(
                engine::Size(85, 34), _priority, "WJY_btn_yimanji.png", "WJY_btn_yimanji.png", this,
                KW_MENU_SELECTOR(VxLayer::doNothing));
        else
            _reinforceSwitch = VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(
                engine::Size(85, 34), _priority, "WJY_btn_shengjikapai_sel.png", "WJY_btn_shengjikapai_nor.png", this,
                KW_MENU_SELECTOR(KwEquipmentInfoWindow::_onSwitch));
        _reinforceSwitch->setTag(EQUIPMENT_INFO_TAB_REINFORCE);
        _detailsSwitch->setAnchorPoint(engine::Point(0, 0));
        _detailsSwitch->setPosition(180, 250);
        _switchNode->addChild(_detailsSwitch, 11, EQUIPMENT_INFO_TAB_DETAILS);
        _reinforceSwitch->setAnchorPoint(engine::Point(0, 0));
        _reinforceSwitch->setPosition(270, 250);
        _switchNode->addChild(_reinforceSwitch, 10, EQUIPMENT_INFO_TAB_REINFORCE);
        addChild(_switchNode, 20);
    }
    // Exactly one switch is lit for either tab value, and the tab content is then rebuilt even if
    // the same tab was already open.
    _detailsSwitch->switchTo(tab == EQUIPMENT_INFO_TAB_DETAILS);
    _reinforceSwitch->switchTo(tab == EQUIPMENT_INFO_TAB_REINFORCE);
    _drawTabs(tab);
}

// ---- touch handlers

void KwEquipmentInfoWindow::_onEquipClick(engine::Object*)
{
    engine::log("================== on Equip click");
    KwLogic::shared()->equipmentShangZhenStart(_equipmentID, _generalID);
}

void KwEquipmentInfoWindow::_onReplaceClick(engine::Object*)
{
    engine::log("================== on Replace click");
    KwUIManager::shared()->pushPopupAtBack(KwSelectEquipmentPopup::popupWithGeneralAndEquipmentType(_generalID, _kind));
}

void KwEquipmentInfoWindow::_onSwitch(engine::Object* sender)
{
    VxSound::shared()->playEffect("Music/sound_ui_open.mp3");
    engine::Node* node = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node gives 0, which is the details tab.
    _drawSwitches(static_cast<EquipmentInfoTab>(node ? node->getTag() : 0));
    engine::log("================== on Switch");
}

void KwEquipmentInfoWindow::_onClickPageUp(engine::Object*)
{
    if (_page > 1) --_page;
    // A y of 0 makes the next grid skip restoring an offset, since the old position belongs to
    // another page.
    _savedGridOffset.y = 0;
    _drawTabs(EQUIPMENT_INFO_TAB_REINFORCE);
}

void KwEquipmentInfoWindow::_onClickPageDown(engine::Object*)
{
    // No upper bound is needed here: _drawFodderGrid clamps the page to the page count before
    // using it.
    ++_page;
    _savedGridOffset.y = 0;
    _drawTabs(EQUIPMENT_INFO_TAB_REINFORCE);
}

void KwEquipmentInfoWindow::_onReinforceClick(engine::Object*)
{
    // The scroll position is kept so that the grid redrawn after the reinforcement can return to
    // it.
    if (_fodderScroll) _savedGridOffset = _fodderScroll->getContentOffset();
    engine::log("================== on Reinforce click");
    // The ids are copied into a member because the dialog may call _onReinforceConfirm later; that
    // call sends this copy, not the selection of that moment.
    _requestFodderIDs = _collectCardIDs(false);
    bool precious = false;
    KwPlayer* player = KwPlayer::shared();
    for (unsigned id : _requestFodderIDs) {
        const KwEquipmentAttributes* fodder = player->getEquipmentAttributeWithoutType(id);
        // One chosen item of 4 stars or more is enough to ask first; three items of 3 stars go
        // through without a dialog.
        if (fodder && fodder->equipment && fodder->equipment->star > 3) precious = true;
    }
    if (_requestFodderIDs.empty()) {
        KwMainUI::shared()->showNotice("请您先选择需要消耗的卡牌", true, false);
        return;
    }
    if (!precious) {
        // The handler ignores its sender, so the direct call and the dialog's yes button share it.
        _onReinforceConfirm(nullptr);
        return;
    }
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(
        "要牺牲太多神器了!您确定要这么做吗?", "btn_yes_02.png", this,
        KW_MENU_SELECTOR(KwEquipmentInfoWindow::_onReinforceConfirm), "btn_no_02.png", this,
        KW_MENU_SELECTOR(VxLayer::doNothing)));
}

void KwEquipmentInfoWindow::_onReinforceConfirm(engine::Object*)
{
    KwLogic::shared()->equipmentQiangHuaStart(_equipmentID, _kind, _requestFodderIDs);
    // Remembered so that _onReinforceSuccess can tell a gained level from mere experience.
    _levelBefore = _level();
}

void KwEquipmentInfoWindow::goWarWindow(engine::Object*)
{
    // closeWindow() may drop the last reference to this window while the method still runs, so it
    // holds its own until the war window is in place.
    retain();
    closeWindow();
    KwUIManager::shared()->replaceWindow(KwWarWindow::create());
    release();
}

// ---- messages

void KwEquipmentInfoWindow::_onEquipmentArmedSuccess(void*) { closeWindow(); }

void KwEquipmentInfoWindow::_onReinforceSuccess(void*)
{
    VxSound::shared()->playEffect("Music/sound_card_levelup.mp3");
    // Card and select-all taps are ignored from here until _onCardReinforcePartiticelEnd.
    _busy = true;
    // The grid exists only while the reinforcement tab is shown; on the details tab the
    // effects have no cards to play on.
    if (_fodderScroll && _fodderScroll->_internalNode) {
        engine::Node* content = _fodderScroll->_internalNode;
        // The fodder is read from the selection, so this loop must run before _resetEquipments()
        // clears it.
        for (unsigned id : _collectCardIDs(false)) {
            engine::Node* card = content->getChildByTag(static_cast<int>(id));
            if (!card) continue;
            engine::ParticleSystem* particles = engine::ParticleSystem::create("Particles/WJQH_par_disappear.plist");
            particles->setPosition(card->getPositionX(), card->getPositionY() - 5);
            content->addChild(particles);
            // The parts of the card fade out, the check mark among them; the touch area, tagged
            // with the plain id, is left alone.
            for (engine::Node* part : card->getChildren())
                if (part->getTag() != static_cast<int>(id)) part->runAction(engine::FadeOut::create(0.8f));
        }
    }
    _resetEquipments();
    // A second success within the pause replaces the waiting action, so the redraw happens once,
    // counted from the latest success.
    _switchNode->stopActionByTag(PAUSE_ACTION_TAG);
    engine::Action* pause = engine::Sequence::create(
        engine::DelayTime::create(REINFORCE_PAUSE),
        engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwEquipmentInfoWindow::_onCardReinforcePartiticelEnd)));
    pause->setTag(PAUSE_ACTION_TAG);
    // The pause runs on the switch node because that node outlives tab redraws, while the tab node
    // is thrown away by each of them.
    _switchNode->runAction(pause);
    // Must come before the level-up effects, which are attached to the new left node and would
    // vanish with the old one.
    _drawLeftNode();
    if (_levelBefore < _level()) {
        if (engine::Node* card = _leftNode->getChildByTag(static_cast<int>(_equipmentID)))
            KwUIFactory::makeCardLvUpAnimation(card);
        engine::ParticleSystem* particles = engine::ParticleSystem::create("Particles/WJQH_par_cardlevelup.plist");
        particles->setPosition(90, 160);
        particles->setAutoRemoveOnFinish(true);
        _leftNode->addChild(particles, 110);
    }
}

void KwEquipmentInfoWindow::_onCardReinforcePartiticelEnd()
{
    // Gathers the fodder afresh from the player's bag and opens the reinforcement tab, even if the
    // details were chosen during the pause. Taps are accepted again only once the new grid stands.
    _drawSwitches(EQUIPMENT_INFO_TAB_REINFORCE);
    _busy = false;
}
