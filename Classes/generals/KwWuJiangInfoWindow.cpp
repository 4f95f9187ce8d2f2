// The information window's frame, left column, switches and details tab; the upgrade tab is in
// KwWuJiangInfoWindowUpgrade.cpp.
#include "generals/KwWuJiangInfoWindow.h"

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Log.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxSound.h"
#include "VxStatistic.h"
#include "VxText.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "generals/KwRandomSkillResetPopup.h"
#include "generals/KwSelectWuJiangPopup.h"
#include "logic/KwLogic.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

namespace {

const char* const kSwitchSound = "Music/sound_ui_open.mp3";
const char* const kMaxLevelSwitchFrame = "WJY_btn_yimanji.png";

bool isWide() { return KwDisplayHelper::shared()->isIphone5(); }

engine::Sprite* sprite(const char* frame) { return engine::Sprite::createWithSpriteFrameName(frame); }

} // namespace

unsigned KwGetGeneralMaxLevel()
{
    return KwStaticInfo::shared()->getConfig("general_max_level");
}

// Shorthand for a general viewed from a slot: it forwards with inSlot set to true.
KwWuJiangInfoWindow* KwWuJiangInfoWindow::windowWithGeneralID(unsigned generalID, int slot, bool forDetail)
{
    return windowWithGeneralID(generalID, slot, true, forDetail);
}

// Passes type 0 and byType false, so the init looks the type up from the player's general. The
// window comes back autoreleased; a caller that wants to keep it must retain it or hand it to an
// owner.
KwWuJiangInfoWindow* KwWuJiangInfoWindow::windowWithGeneralID(unsigned generalID, int slot, bool inSlot,
                                                              bool forDetail)
{
    KwWuJiangInfoWindow* w = new KwWuJiangInfoWindow();
    w->initWithGeneralID(generalID, slot, inSlot, 0, false, forDetail);
    w->autorelease();
    return w;
}

KwWuJiangInfoWindow::~KwWuJiangInfoWindow() = default;

// Fills the state that the drawing methods read, and draws nothing itself; the nodes are built in
// onEnter.
bool KwWuJiangInfoWindow::initWithGeneralID(unsigned generalID, int slot, bool inSlot, unsigned typeID, bool byType,
                                            bool forDetail)
{
    setIsAutoAdjustWideScreen(false);
    KwWindow::init(KwUIManager::shared()->allocateTouchPriority(), false);
    KwPlayer* player = KwPlayer::shared();
    _generalID = generalID;
    _slot = slot;
    _inSlot = inSlot;
    // A type ID of 0 means "not given" and is replaced by the type of the player's general.
    _generalTypeID = typeID != 0 ? typeID : player->getGeneralTypeID(generalID);
    _byType = byType;
    // Can be null when no record matches the type, which is why later uses test _staticGeneral
    // first.
    _staticGeneral = kwFindRecord(KwStaticInfo::shared()->generals(), _generalTypeID);
    _currentPage = 1;
    _busy = false;
    // A general at the maximum level opens on the details tab even if the caller passed false. The
    // attribute test comes first so that the level is read only for a general the player owns.
    _forDetail = forDetail || (player->getGeneralAttribute(generalID) &&
                               player->getGeneralLevel(generalID) == KwGetGeneralMaxLevel());
    use(isWide() ? "TP-iphone5/WJY.plist" : "TP/WJY.plist");
    VxStatistic::shared()->logEvent("ui_wujiang_info_arrive");
    return true;
}

// Registers the observers, then builds the window in two parts: the left column, and the switches
// with the tab they select. _forDetail only picks the first tab; later taps go through _onSwitch.
void KwWuJiangInfoWindow::onEnter()
{
    KwWindow::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_GENERAL_QIANGHUA_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwWuJiangInfoWindow::_onReinforceSuccess));
    bus->registerObserver(MESSAGE_GENERAL_SHANGZHEN_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwWuJiangInfoWindow::_onGeneralEquipSuccess));
    bus->registerObserver(MESSAGE_RANDOM_SKILL_RESET_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwWuJiangInfoWindow::_onResetRandomSkillSuccess));
    bus->postMessage(MESSAGE_TUTORIAL_GENERAL_INFO_OPENED, nullptr);
    _drawLeftNode();
    int tab = _forDetail ? WUJIANG_INFO_TAB_DETAILS : WUJIANG_INFO_TAB_UPGRADE;
    _drawSwitches(tab);
    _drawTabs(tab);
}

// Undoes the three registrations of onEnter with the same message, target and selector. An
// observer added there needs its counterpart here, or the bus would keep a pointer to a window
// that has left the screen.
void KwWuJiangInfoWindow::onExit()
{
    KwWindow::onExit();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_GENERAL_QIANGHUA_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwWuJiangInfoWindow::_onReinforceSuccess));
    bus->unregisterObserver(MESSAGE_GENERAL_SHANGZHEN_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwWuJiangInfoWindow::_onGeneralEquipSuccess));
    bus->unregisterObserver(MESSAGE_RANDOM_SKILL_RESET_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwWuJiangInfoWindow::_onResetRandomSkillSuccess));
}

void KwWuJiangInfoWindow::closeWindow()
{
    // Keeps the window alive through the base close and the message after it, even if closing
    // drops the last other reference.
    engine::RetainGuard keep(this);
    KwWindow::closeWindow();
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_GENERAL_INFO_CLOSED, nullptr);
}

// Rebuilds the whole left column from the player's current data, so callers use it as a refresh
// after an equip or a skill reset. The old node is removed first; without that, each refresh would
// stack another card and another pair of labels on the last.
void KwWuJiangInfoWindow::_drawLeftNode()
{
    if (_leftNode) _leftNode->removeFromParentAndCleanup(true);
    KwPlayer* player = KwPlayer::shared();
    _leftNode = engine::Node::create();
    _leftNode->setAnchorPoint(engine::Point(0, 0));
    _leftNode->setPosition(0, 0);
    addChild(_leftNode, 3);

    // The factory draws the empty card for a general the player does not own.
    engine::Node* card = KwUIFactory::makeGeneralBigCardNode(_generalID, false);
    card->setTag(static_cast<int>(_generalID));
    card->setPosition(90, 175);
    _leftNode->addChild(card, 3, static_cast<int>(_generalID));

    engine::Sprite* bar = sprite("WJY_bar_wujiangbuff_01.png");
    bar->setAnchorPoint(engine::Point(0, 0));
    bar->setPosition(40, 48);
    _leftNode->addChild(bar, 3);
    engine::Sprite* atkIcon = sprite("main_icon_jiagongji_01.png");
    atkIcon->setAnchorPoint(engine::Point(0, 0));
    atkIcon->setPosition(50, 55);
    _leftNode->addChild(atkIcon, 4);
    engine::Sprite* defIcon = sprite("main_icon_jiafangyu_01.png");
    defIcon->setAnchorPoint(engine::Point(0, 0));
    defIcon->setPosition(90, 55);
    _leftNode->addChild(defIcon, 4);

    // isGeneralArmed is asked only about an owned general. For one that is not owned or not armed,
    // both ratios stay 0 and the labels show 0%.
    bool owned = player->getGeneralAttribute(_generalID) != nullptr;
    bool armed = owned && player->isGeneralArmed(_generalID, false);
    float atkRatio = 0;
    float defRatio = 0;
    if (armed) {
        int atk = 0;
        int def = 0;
        player->getArmedGeneralTotalAttackAndDefense(_generalID, atk, def, atkRatio, defRatio);
    }
    // The cast drops the fraction instead of rounding: a ratio of 0.256 becomes 25.6 and is shown
    // as 25%.
    engine::LabelTTF* atkLabel =
        engine::LabelTTF::create(VxFormat("%d%%", static_cast<int>(static_cast<unsigned>(atkRatio * 100))), "Arial", 10);
    atkLabel->setColor(engine::Color3B(255, 0, 0));
    atkLabel->setPosition(75, 61);
    _leftNode->addChild(atkLabel, 5);
    engine::LabelTTF* defLabel =
        engine::LabelTTF::create(VxFormat("%d%%", static_cast<int>(static_cast<unsigned>(defRatio * 100))), "Arial", 10);
    defLabel->setColor(engine::Color3B(0, 0, 255));
    defLabel->setPosition(115, 61);
    _leftNode->addChild(defLabel, 5);

    // Slot -1 means the window was opened without a slot, so no button is drawn. With a slot, an
    // armed general gets the replace button and an owned but unarmed one the equip button.
    if (_slot != -1 && owned) {
        VxButton* button = armed ? VxButton::buttonWithSpriteFrameName("btn_tihuan.png", touchPriority, this,
                                                                        KW_MENU_SELECTOR(KwWuJiangInfoWindow::_onReplaceClick), 1.2f)
                                 : VxButton::buttonWithSpriteFrameName("WJY_btn_battle.png", touchPriority, this,
                                                                        KW_MENU_SELECTOR(KwWuJiangInfoWindow::_onEquipClick), 1.2f);
        button->setPosition(90, 30);
        _leftNode->addChild(button, 5);
    }
}

// Creates the two switches on the first call only; later calls just change their state. It ends in
// _drawTabs, so a caller that changes the switches also gets the tab's content rebuilt.
void KwWuJiangInfoWindow::_drawSwitches(int tab)
{
    if (!_switchNode) {
        _switchNode = engine::Node::create();
        _detailsSwitch = VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(
            engine::Size(85, 34), touchPriority, "WJY_btn_wujiangxiangqing_sel.png", "WJY_btn_wujiangxiangqing_nor.png",
            this, KW_MENU_SELECTOR(KwWuJiangInfoWindow::_onSwitch));
        // The cap is read once: a general that reaches it meanwhile keeps the ordinary switch.
        bool atCap = KwPlayer::shared()->getGeneralAttribute(_generalID) &&
                     KwPlayer::shared()->getGeneralLevel(_generalID) == KwGetGeneralMaxLevel();
        if (atCap) {
            // At the cap both states use one frame and the tap handler does nothing, so the
            // upgrade tab cannot be reached by tapping this switch.
            _upgradeSwitch = VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(
                engine::Size(85, 34), touchPriority, kMaxLevelSwitchFrame, kMaxLevelSwitchFrame, this,
                KW_MENU_SELECTOR(VxLayer::doNothing));
        } else {
            _upgradeSwitch = VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(
                engine::Size(85, 34), touchPriority, "WJY_btn_shengjikapai_sel.png", "WJY_btn_shengjikapai_nor.png",
                this, KW_MENU_SELECTOR(KwWuJiangInfoWindow::_onSwitch));
        }
        // The tag doubles as the tab number: _onSwitch reads it back from the tapped switch and
        // passes it on. A switch without the right tag would open the wrong tab.
        _detailsSwitch->setTag(WUJIANG_INFO_TAB_DETAILS);
        _upgradeSwitch->setTag(WUJIANG_INFO_TAB_UPGRADE);
        _detailsSwitch->setAnchorPoint(engine::Point(0, 0));
        _upgradeSwitch->setAnchorPoint(engine::Point(0, 0));
        _detailsSwitch->setPosition(270, 250);
        _upgradeSwitch->setPosition(180, 250);
        _switchNode->addChild(_detailsSwitch, 10, WUJIANG_INFO_TAB_DETAILS);
        _switchNode->addChild(_upgradeSwitch, 11, WUJIANG_INFO_TAB_UPGRADE);
        if (isWide()) _switchNode->setPositionX(15);
        addChild(_switchNode, 20);
    }
    // The chosen switch is drawn over the other one.
    if (tab == WUJIANG_INFO_TAB_DETAILS) {
        _detailsSwitch->switchOn();
        _upgradeSwitch->switchOff();
        _switchNode->reorderChild(_detailsSwitch, 10);
        _switchNode->reorderChild(_upgradeSwitch, 12);
    } else if (tab == WUJIANG_INFO_TAB_UPGRADE) {
        _detailsSwitch->switchOff();
        _upgradeSwitch->switchOn();
        _switchNode->reorderChild(_detailsSwitch, 12);
        _switchNode->reorderChild(_upgradeSwitch, 9);
    }
    _drawTabs(tab);
}

// Serves both switches. The sender must be a Node, since its tag names the tab; anything else is
// ignored before the sound plays.
void KwWuJiangInfoWindow::_onSwitch(engine::Object* sender)
{
    engine::Node* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    VxSound::shared()->playEffect(kSwitchSound);
    _drawSwitches(node->getTag());
    engine::log("============== on tab switch");
}

// Throws away the shown tab and builds the requested one from scratch, so calling it again for the
// same tab refreshes the content. A value that is neither tab leaves an empty node in place.
void KwWuJiangInfoWindow::_drawTabs(int tab)
{
    if (_pageLabel) {
        _pageLabel->removeFromParentAndCleanup(true);
        _pageLabel = nullptr;
    }
    if (_tabNode) _tabNode->removeFromParentAndCleanup(true);
    // These pointers belong to the tab's content and are cleared with it. _skillStrip, for one, is
    // a child of the node just removed and would otherwise point at a released layer until the
    // details tab is drawn again.
    _grid = nullptr;
    _skillStrip = nullptr;
    _infoLabel = nullptr;
    _silverLabel = nullptr;
    _upgradeButton = nullptr;
    _tabNode = engine::Node::create();
    _tabNode->setAnchorPoint(engine::Point(0, 0));
    // Positions inside a tab are relative to this offset. The details background at (166, 26)
    // therefore lands at (166, 11) in the window, or at (181, 11) on a wide screen.
    _tabNode->setPosition(isWide() ? 15 : 0, -15);
    addChild(_tabNode, 4);
    _shownTab = tab;
    if (tab == WUJIANG_INFO_TAB_DETAILS) _drawDetailsTab();
    else if (tab == WUJIANG_INFO_TAB_UPGRADE) _drawUpgradeTab();
}

// Keeps the record's order and drops empty entries and the master skill, which the details tab
// draws separately. With skills 11, 0, 12, 13 and master skill 12, the result is 11, 13.
std::vector<unsigned> KwWuJiangInfoWindow::normalSkillsOf(const KwGeneral& type)
{
    std::vector<unsigned> skills;
    for (unsigned skill : type.skills)
        if (skill != 0 && skill != type.masterSkill) skills.push_back(skill);
    return skills;
}

// Draws the frame first, then the texts, the random skill on the left and a scrolling strip of the
// other skills on the right. Its nodes hang under _tabNode, so _drawTabs can remove them in one
// step.
void KwWuJiangInfoWindow::_drawDetailsTab()
{
    KwStaticInfo* info = KwStaticInfo::shared();
    KwPlayer* player = KwPlayer::shared();
    bool wide = isWide();

    engine::Sprite* background = sprite("WJY_bg.png");
    background->setAnchorPoint(engine::Point(0, 0));
    background->setPosition(166, 26);
    _tabNode->addChild(background, 1);
    engine::Sprite* panel = sprite("WJY_bg02.png");
    panel->setAnchorPoint(engine::Point(0, 0));
    panel->setPosition(170, wide ? 27 : 30);
    _tabNode->addChild(panel, 2);
    engine::Sprite* title = sprite("WJY_lbl_shengping.png");
    title->setAnchorPoint(engine::Point(0, 0));
    title->setPosition(178, 192);
    _tabNode->addChild(title, 3);

    KwGeneralAttributes* general = player->getGeneralAttribute(_generalID);
    // A general no longer owned (or of an unknown type) leaves the panel empty.
    if (!general || !_staticGeneral) return;

    // The record's nickname text fills this box. The fixed size wraps it, and the top-left anchor
    // makes it hang down from y 259, so short texts start at the same height as long ones.
    engine::LabelTTF* biography = engine::LabelTTF::create(info->getTextByID(_staticGeneral->nickname), "Arial", 12,
                                                           engine::Size(wide ? 290 : 241, 90), engine::TextAlignment::LEFT);
    biography->setAnchorPoint(engine::Point(0, 1));
    biography->setColor(engine::Color3B(0, 0, 0));
    biography->setPosition(207, 259);
    _tabNode->addChild(biography, 5);
    engine::LabelTTF* description = engine::LabelTTF::create(info->getTextByID(_staticGeneral->description), "Arial", 12);
    description->setColor(engine::Color3B(0, 0, 0));
    description->setPosition(318, 178);
    _tabNode->addChild(description, 5);

    // A random skill ID of 0 means the general has none: a hint is shown and the change button is
    // left out.
    if (general->randomSkillTypeID == 0) {
        engine::Sprite* none = sprite("WJY_tishi05.png");
        none->setPosition(wide ? 218 : 210, 105);
        _tabNode->addChild(none, 8);
    } else {
        engine::Node* bar = KwUIFactory::makeGeneralSkillBar(general, general->randomSkillTypeID,
                                                             GENERAL_SKILL_BAR_STATUS_RANDOM, true);
        bar->setPosition(187, 115);
        _tabNode->addChild(bar, 8);
        VxButton* change = VxButton::buttonWithSpriteFrameName(
            "WJY_btn_genggai.png", touchPriority, this, KW_MENU_SELECTOR(KwWuJiangInfoWindow::_onRandomSkillClick), 1.2f);
        change->setPosition(wide ? 218 : 210, 50);
        _tabNode->addChild(change, 8);
    }

    _skillStrip = VxScrollLayer::horizontalScrollLayerWithSize(engine::Size(wide ? 235 : 195, 125), touchPriority,
                                                               sprite("main_scrollbar.png"), true, true);
    _skillStrip->setAnchorPoint(engine::Point(0, 0));
    _skillStrip->setPosition(wide ? 275 : 260, 38);
    _tabNode->addChild(_skillStrip, 8);
    // The master skill comes first when there is one, followed by the normal skills. Inactive
    // normal skills are listed too, with their own status.
    std::vector<engine::Node*> bars;
    if (_staticGeneral->masterSkill != 0) {
        bars.push_back(KwUIFactory::makeGeneralSkillBar(general, _staticGeneral->masterSkill,
                                                        GENERAL_SKILL_BAR_STATUS_LEAD, true));
    }
    for (unsigned skill : normalSkillsOf(*_staticGeneral)) {
        GENERAL_SKILL_BAR_STATUS status = player->isGeneralNormalSkillActive(general, skill)
                                              ? GENERAL_SKILL_BAR_STATUS_NORMAL
                                              : GENERAL_SKILL_BAR_STATUS_INACTIVE;
        bars.push_back(KwUIFactory::makeGeneralSkillBar(general, skill, status, true));
    }
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // Bars stand 85 apart starting at 15, so three bars sit at x 15, 100 and 185. The content
        // is then 255 wide, more than the 195 or 235 of the strip, and has to scroll; two bars
        // take 170 and fit.
        bars[i]->setPosition(15 + 85.0f * static_cast<float>(i), 65);
        _skillStrip->_internalNode->addChild(bars[i]);
    }
    _skillStrip->_internalNode->setContentSize(engine::Size(85.0f * static_cast<float>(bars.size()), 65));
    // Called last, once the bars are in place and the content width is set.
    _skillStrip->calculateScrollBar();
}

void KwWuJiangInfoWindow::_onEquipClick(engine::Object*)
{
    engine::log("============== on equip");
    // Checked before the cast below, because -1 as an unsigned slot would become a huge number.
    // The window itself changes only when the success message reaches _onGeneralEquipSuccess.
    if (_slot < 0) return;
    KwLogic::shared()->generalShangZhenStart(_generalID, static_cast<unsigned>(_slot));
}

// Equips nothing itself: it opens the general selection for this slot. If another general is then
// equipped, _onGeneralEquipSuccess closes this window.
void KwWuJiangInfoWindow::_onReplaceClick(engine::Object*)
{
    engine::log("on replace general");
    if (_slot < 0) return;
    KwUIManager::shared()->pushPopupAtBack(KwSelectWuJiangPopup::popupWithGeneralSlot(static_cast<unsigned>(_slot)));
}

void KwWuJiangInfoWindow::_onRandomSkillClick(engine::Object*)
{
    // Ownership is tested again at the tap, since the button was drawn earlier and the general may
    // be gone by now. In that case neither the popup nor the statistics event happens.
    if (!KwPlayer::shared()->getGeneralAttribute(_generalID)) return;
    KwUIManager::shared()->pushPopupAtFront(KwRandomSkillResetPopup::popupWithGeneralID(_generalID));
    VxStatistic::shared()->logEvent("ui_wujiang_info_randomskill");
}

// The message carries the ID of the equipped general. Only a match plays that general's sound and
// refreshes the left column, but the window closes in either case, so an equip made from the
// replace selection closes it too.
void KwWuJiangInfoWindow::_onGeneralEquipSuccess(void* object)
{
    engine::RetainGuard keep(this);
    if (KwMessageIntFromObject(object) == _generalID) {
        if (_staticGeneral) {
            VxSound::shared()->playEffect(KwStaticInfo::getGeneralSoundName(_staticGeneral->sound.c_str()));
        }
        _drawLeftNode();
    }
    closeWindow();
}

// Goes to the details tab because the random skill is shown there. Redrawing through _drawSwitches
// reads the general's attributes again, which brings the new skill onto the screen.
void KwWuJiangInfoWindow::_onResetRandomSkillSuccess(void*)
{
    _drawLeftNode();
    _drawSwitches(WUJIANG_INFO_TAB_DETAILS);
}

// Ends the reinforce effect: the upgrade tab is rebuilt with the current values, and _busy is
// cleared before the message goes out, so listeners find the window ready again. The guard covers
// a listener that closes the window.
void KwWuJiangInfoWindow::_onCardReinforcePartiticelEnd()
{
    engine::RetainGuard keep(this);
    _drawSwitches(WUJIANG_INFO_TAB_UPGRADE);
    _busy = false;
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_CARD_REINFORCE_EFFECT_END, nullptr);
}
