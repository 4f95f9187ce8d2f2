/*
 * Shows a row of raid targets with one of them selected, a panel on that target and a chest that
 * fills with wins. Taps do not change game data here: they start a request through KwLogic or open
 * a dialog that may do so, and handlers registered on the message bus later rebuild the affected
 * nodes from KwPlayer. Each draw method drops its old node and builds a new one, so child pointers
 * do not outlive a redraw. The selection is kept as an enemy id, with 0 for none, and is looked up
 * again at every use because the row can be replaced.
 */
#include "battle/KwWarWindow.h"

#include <cstdio>

#include "ActionComposite.h"
#include "ActionInterval.h"
#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Log.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxSound.h"
#include "VxStatistic.h"
#include "VxTouchableSpriteSimple.h"
#include "battle/KwRefreshEnemyDialog.h"
#include "city/KwMainUI.h"
#include "city/KwUICoinBar.h"
#include "city/KwUIElementBuff.h"
#include "city/KwUIEnergyBar.h"
#include "city/KwUILeadBar.h"
#include "data/KwBuff.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "progression/KwUnlockManager.h"
#include "shell/KwDialog.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

namespace {

// Layout x values are written for a 480-wide screen; the second argument, 240 here and 480 below,
// gives the middle or the right edge as the reference of the conversion.
float centreKept(float x) { return KwDisplayHelper::shared()->convertPositionX(x, 240); }
float rightKept(float x) { return KwDisplayHelper::shared()->convertPositionX(x, 480); }

engine::LabelBMFont* number(const char* format, unsigned value, const char* font)
{
    // Sixteen bytes hold any 32-bit value: the longest, -2147483648, takes 11 characters and the
    // terminator. A longer format would be cut by snprintf, not overflow.
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return engine::LabelBMFont::create(text, font);
}

struct Observed {
    int id;
    SEL_MessageHandler handler;
};

// Both onEnter and onExit walk this table, so a handler added here is registered and unregistered
// as a pair.
const Observed kObserved[] = {
    {MESSAGE_PICK_BOX_SUCCESS, KW_MESSAGE_SELECTOR(KwWarWindow::_onPickBoxSuccess)},
    {MESSAGE_TAOFA_SUCCESS, KW_MESSAGE_SELECTOR(KwWarWindow::_onRobSuccess)},
    {MESSAGE_REFRESH_ENEMY_SUCCESS, KW_MESSAGE_SELECTOR(KwWarWindow::_onRefreshEnemySuccess)},
    {MESSAGE_REFRESH_CITY_INFO_SUCCESS, KW_MESSAGE_SELECTOR(KwWarWindow::_onRobRefreshCityInfoSuccess)},
    {MESSAGE_PICK_BOX_FAIL, KW_MESSAGE_SELECTOR(KwWarWindow::_onPickBoxFail)},
    {MESSAGE_PLAYER_ATTRIBUTES_CHANGED, KW_MESSAGE_SELECTOR(KwWarWindow::_drawPlayerStatusNode)},
};

// Armed generals per quality: icon, icon x, count colour.
struct QualityRow {
    unsigned quality;
    const char* icon;
    float x;
    engine::Color3B colour;
};
// The rows step left by 35 from 277 to 172, and _drawEnemyInfoNode puts each count 22 to the right
// of its icon, for example 299 for quality 4.
const QualityRow kQualities[] = {
    {4, "icon_sheng_01.png", 277, engine::Color3B(255, 250, 0)},
    {3, "icon_jing_01.png", 242, engine::Color3B(255, 0, 250)},
    {2, "icon_liang_01.png", 207, engine::Color3B(0, 255, 230)},
    {1, "icon_fan_01.png", 172, engine::Color3B(0, 255, 120)},
};

// Indexed by the win count minus one, so it needs exactly MAX_SLOTS entries; the last one is the
// full bar.
const char* const kChestProgress[] = {"ZT_bar_baoxiangjindu_01.png", "ZT_bar_baoxiangjindu_02.png",
                                      "ZT_bar_baoxiangjindu_03.png", "ZT_bar_baoxiangjindu_04.png",
                                      "ZT_bar_baoxiangjindutiao.png"};

// Takes the pointer by reference so the member is null afterwards. Removing the node from its
// parent can destroy it, and a member left set would then be dangling at the next redraw.
void dropNode(engine::Node*& node)
{
    if (node && node->getParent()) node->removeFromParentAndCleanup(true);
    node = nullptr;
}

} // namespace

KwWarWindow* KwWarWindow::create()
{
    // Until autorelease is called the object belongs to this function, which is why a failed init
    // deletes it directly.
    KwWarWindow* w = new KwWarWindow();
    if (!w->init()) {
        delete w;
        return nullptr;
    }
    w->autorelease();
    return w;
}

KwWarWindow::~KwWarWindow() = default;

bool KwWarWindow::init()
{
    setIsAutoAdjustWideScreen(false);
    int priority = KwUIManager::shared()->allocateTouchPriority();
    if (!KwWindow::init(priority, false)) return false;
    _selectedEnemy = 0;
    _rewardNode = _playerStatusNode = _enemyInfoNode = _enemyListNode = nullptr;
    _boxButton = nullptr;

    // The frame sheets come before the buttons and sprites, which are looked up by frame name.
    use(KwDisplayHelper::shared()->isIphone5() ? "TP-iphone5/ZT.plist" : "TP/ZT.plist");
    use("TP/GM_AVATARS.plist");

    // The raid button, its dark twin and the scout button must exist before _drawEnemyListNode
    // runs below, because that call ends in _drawEnemyInfoNode, which sets the visibility of all
    // three without a null check.
    _robButton = VxButton::buttonWithSpriteFrameName("btn_taofa_nor.png", priority, this,
                                                     KW_MENU_SELECTOR(KwWarWindow::_onRobClick), 1.2f);
    _robButton->setPosition(rightKept(423), 20);
    addChild(_robButton, 1000);
    // Sits on the same spot as the raid button; _drawEnemyInfoNode shows one of the two, or
    // neither when no enemy is selected.
    _darkRobSprite = KwUIFactory::makeSprite("btn_taofa_dark.png", rightKept(423), 20);
    addChild(_darkRobSprite, 1000);
    _detectButton = VxButton::buttonWithSpriteFrameName("main_btn_zhencha.png", priority, this,
                                                        KW_MENU_SELECTOR(KwWarWindow::_onDetectClick), 1.2f);
    _detectButton->setPosition(rightKept(345), 20);
    addChild(_detectButton, 1000);

    engine::Sprite* background = KwUIFactory::makeSprite("ZT_bg01.png", centreKept(240), 0);
    background->setAnchorPoint(engine::Point(0.5f, 0));
    addChild(background, 1);
    addChild(KwUIFactory::makeSprite("ZT_bg02.png", centreKept(240), 256), 3);

    KwUILeadBar* lead = KwUILeadBar::create(priority);
    lead->setPosition(69, 281);
    addChild(lead, 4);
    KwUIEnergyBar* stamina = KwUIEnergyBar::create(priority, 0, true, true, true);
    stamina->setPosition(centreKept(212), 251);
    addChild(stamina, 4);
    KwUICoinBar* silver = KwUICoinBar::create(priority, 1, false, false, false);
    silver->setAnchorPoint(engine::Point(0, 0));
    silver->setPosition(4, 242);
    addChild(silver, 4);

    // This is also the handler for changed player attributes; it ignores its argument, so null
    // will do.
    _drawPlayerStatusNode(nullptr);
    KwUIElementBuff* atkBuff = KwUIElementBuff::create(priority, 0, 1, 1, false, true);
    atkBuff->setPosition(191, 267);
    addChild(atkBuff, 5);
    KwUIElementBuff* defBuff = KwUIElementBuff::create(priority, 1, 1, 1, false, true);
    defBuff->setPosition(293, 267);
    addChild(defBuff, 5);
    _drawRewardNode();
    _drawEnemyListNode();

    _refreshButton = VxButton::buttonWithSpriteFrameName("ZT_btn_shuaxin.png", priority, this,
                                                         KW_MENU_SELECTOR(KwWarWindow::_onRefreshEnemyClick), 1.2f);
    _refreshButton->setPosition(44, 221);
    addChild(_refreshButton, 10);

    VxStatistic::shared()->logEvent("ui_fight_window_arrive");
    return true;
}

void KwWarWindow::onEnter()
{
    KwWindow::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    // Handlers are live only while the window is on stage. They are registered before the enemy
    // list is requested below, so an answer cannot arrive ahead of them.
    for (const Observed& entry : kObserved) bus->registerObserver(entry.id, this, entry.handler);
    // Paired with popMusic in onExit; each entry must be matched by one exit to keep the music
    // stack level.
    VxSound::shared()->pushMusic(MUSIC, 1);
    KwTutorialManager::shared()->hideTutorial();
    KwLogic::shared()->battleFieldGetEnemiesStart();
}

void KwWarWindow::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    for (const Observed& entry : kObserved) bus->unregisterObserver(entry.id, this, entry.handler);
    KwWindow::onExit();
    VxSound::shared()->popMusic();
}

void KwWarWindow::closeWindow()
{
    // The UI manager may drop the last reference while the window closes.
    retain();
    KwWindow::closeWindow();
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_WAR_WINDOW_CLOSED, nullptr);
    // Balances the retain above, but only when the pool drains, so a handler that called
    // closeWindow can still return through a living object.
    autorelease();
}

KwPlayer* KwWarWindow::_selected() const
{
    // Zero is the mark for no selection, so it is never looked up as a player id.
    if (_selectedEnemy == 0) return nullptr;
    return KwPlayer::shared()->getTaoFaEnemyByPlayerId(_selectedEnemy);
}

engine::Node* KwWarWindow::_slotOf(unsigned id) const
{
    // Slots are tagged with the enemy id, so this finds one only among those drawn, at most
    // MAX_SLOTS, even if the player data lists more.
    if (!_enemyListNode || id == 0) return nullptr;
    return _enemyListNode->getChildByTag(static_cast<int>(id));
}

void KwWarWindow::_drawPlayerStatusNode(void*)
{
    dropNode(_playerStatusNode);
    _playerStatusNode = KwUIFactory::makeAtkAndDefBar();
    _playerStatusNode->setPosition(148, 275);
    addChild(_playerStatusNode, 4);
}

void KwWarWindow::_drawEnemyListNode()
{
    dropNode(_enemyListNode);
    _enemyListNode = engine::Node::create();
    const std::vector<KwPlayer*>& enemies = KwPlayer::shared()->taoFaEnemies;
    // Enemies past the fifth get no slot and cannot be tapped or chosen by default.
    std::size_t shown = enemies.size() < MAX_SLOTS ? enemies.size() : MAX_SLOTS;
    for (std::size_t i = 0; i < shown; ++i) {
        KwPlayer* enemy = enemies[i];
        engine::Node* slot = engine::Node::create();
        // Centres run 48, 144, 240, 336 and 432, which spreads five slots evenly over the 480
        // layout.
        slot->setPosition(centreKept(48 + 96 * static_cast<float>(i)), 150);
        engine::Sprite* avatar = enemy->getBigAvatarSprite();
        // An enemy may have no avatar picture; the slot then stays without a child tagged
        // AVATAR_TAG, which _selectEnemy allows for.
        if (avatar) {
            avatar->setScale(0.58f);
            avatar->setPosition(5, -5);
            slot->addChild(avatar, 3, AVATAR_TAG);
        }
        slot->addChild(KwUIFactory::makeSprite("ZT_renwu_yingzi.png", 1, -69), 1, SHADOW_TAG);
        engine::LabelTTF* name = engine::LabelTTF::create(enemy->nickname, "Arial", 12);
        name->setPosition(-1, -98);
        slot->addChild(name, 5);
        // The mark appears from the first defeat, while raiding stays possible until the third.
        if (enemy->defeat != 0) slot->addChild(KwUIFactory::makeSprite("ZT_defeated.png", -9, -47), 8);
        engine::Sprite* levelIcon = KwUIFactory::makeSprite("main_icon_level.png", -30, -80);
        levelIcon->setAnchorPoint(engine::Point(0, 0.5f));
        slot->addChild(levelIcon, 5);
        engine::LabelBMFont* level = number("%u", enemy->level, "Font/white_24.fnt");
        level->setAnchorPoint(engine::Point(0.5f, 0.5f));
        level->setPosition(0, -80);
        slot->addChild(level, 6);
        VxTouchableSpriteSimple* target = VxTouchableSpriteSimple::touchableLayerWithSize(
            engine::Size(70, 110), getTouchPriority(), this, KW_MENU_SELECTOR(KwWarWindow::_onEnemyClick));
        // The touch area carries the id as well, because _onEnemyClick gets only the sender and
        // reads the target from its tag. It does not clash with the slot's own tag, since the two
        // have different parents.
        target->setTag(static_cast<int>(enemy->id));
        target->setPosition(0, 0);
        slot->addChild(target, 16);
        _enemyListNode->addChild(slot, SLOT_Z, static_cast<int>(enemy->id));
    }

    // A kept selection that is no longer in the row is dropped and chosen again.
    if (_selectedEnemy != 0 && !_slotOf(_selectedEnemy)) _selectedEnemy = 0;
    // Takes the first enemy not yet beaten, or the first in the row when all are. With defeat
    // counts 1, 0, 0 the second is chosen; with 1, 2, 1 the first. A selection that is still in
    // the row skips this, even if that enemy has been beaten.
    if (_selectedEnemy == 0 && shown > 0) {
        _selectedEnemy = enemies[0]->id;
        for (std::size_t i = 0; i < shown; ++i) {
            if (enemies[i]->defeat == 0) {
                _selectedEnemy = enemies[i]->id;
                break;
            }
        }
    }
    if (_selectedEnemy != 0) {
        unsigned id = _selectedEnemy;
        _selectedEnemy = 0; // the new row holds no highlight yet
        _selectEnemy(id);
    } else {
        // With an empty row this call is still needed, as it clears the old panel and hides the
        // raid and scout buttons.
        _drawEnemyInfoNode();
    }
    _enemyListNode->setAnchorPoint(engine::Point(0, 0));
    addChild(_enemyListNode, 2);
}

void KwWarWindow::_selectEnemy(unsigned id)
{
    // Undoes the look of the previous slot before the id changes. Tapping the selected enemy again
    // passes through here too, so its highlight is removed and added once, not stacked.
    if (engine::Node* old = _slotOf(_selectedEnemy)) {
        old->removeChildByTag(HIGHLIGHT_TAG, true);
        if (engine::Node* avatar = old->getChildByTag(AVATAR_TAG)) avatar->setScale(0.58f);
        if (engine::Node* shadow = old->getChildByTag(SHADOW_TAG)) shadow->setPosition(1, -69);
    }
    _selectedEnemy = id;
    if (engine::Node* slot = _slotOf(id)) {
        slot->addChild(KwUIFactory::makeSprite("ZT_bg_light.png", 2, -4), 2, HIGHLIGHT_TAG);
        // The scales and shadow positions here and in the reset above form pairs with the values
        // in _drawEnemyListNode; change them together or a deselected slot will not return to its
        // first look.
        if (engine::Node* avatar = slot->getChildByTag(AVATAR_TAG)) avatar->setScale(0.68f);
        if (engine::Node* shadow = slot->getChildByTag(SHADOW_TAG)) shadow->setPosition(-5, -82);
    }
    _drawEnemyInfoNode();
}

void KwWarWindow::_drawEnemyInfoNode()
{
    dropNode(_enemyInfoNode);
    _enemyInfoNode = engine::Node::create();
    KwPlayer* enemy = _selected();
    if (!enemy) {
        // An empty row: nothing to raid or scout.
        _darkRobSprite->setVisible(false);
        _robButton->setVisible(false);
        _detectButton->setVisible(false);
    } else {
        // Two defeats leave the raid button live, three switch to the dark sprite. _onRobClick
        // tests the same limit as defeat >= 3, so both must change together. Scouting has no such
        // limit.
        bool dark = enemy->defeat > 2;
        _darkRobSprite->setVisible(dark);
        _robButton->setVisible(!dark);
        _detectButton->setVisible(true);

        int atk = 0, def = 0;
        enemy->getTotalAttackAndDefense(atk, def);
        engine::Sprite* total = KwUIFactory::makeTotalAtkByValue(atk, 0);
        total->setPosition(55, 19);
        _enemyInfoNode->addChild(total);
        // The exploit value appears only once this feature is unlocked; _drawRewardNode uses the
        // same key for the player's own value.
        if (KwUnlockManager::shared()->isUnlocked("zhangong")) {
            engine::Sprite* bar = KwUIFactory::makeSprite("main_bar_zhangong.png", 99, 19);
            bar->setAnchorPoint(engine::Point(0, 0.5f));
            _enemyInfoNode->addChild(bar);
            engine::LabelBMFont* exploit = number("%d", enemy->exploit, "Font/white_24.fnt");
            exploit->setAnchorPoint(engine::Point(0.5f, 0.5f));
            exploit->setPosition(138, 20);
            _enemyInfoNode->addChild(exploit);
        }
        for (const QualityRow& row : kQualities) {
            engine::Sprite* icon = KwUIFactory::makeSprite(row.icon, row.x, 21);
            icon->setAnchorPoint(engine::Point(0, 0.5f));
            _enemyInfoNode->addChild(icon, 5);
            engine::LabelBMFont* count = number("%u", enemy->getGeneralCountByQuality(row.quality), "Font/white_24.fnt");
            count->setAnchorPoint(engine::Point(0, 0.5f));
            count->setPosition(row.x + 22, 21);
            count->setColor(row.colour);
            _enemyInfoNode->addChild(count, 6);
        }
    }
    _enemyInfoNode->setAnchorPoint(engine::Point(0, 0));
    addChild(_enemyInfoNode, 5);
}

unsigned KwWarWindow::_chestCount()
{
    // A row longer than five slots still fills one chest.
    const unsigned count = KwPlayer::shared()->getTaoFaCompleteCnt();
    // The cap, for example 7 becoming 5, is relied on by callers: _drawRewardNode indexes
    // kChestProgress with count - 1 and tests for equality with MAX_SLOTS, so a raw 6 would read
    // past the array and leave the chest locked.
    return count > MAX_SLOTS ? MAX_SLOTS : count;
}

void KwWarWindow::_drawRewardNode()
{
    dropNode(_rewardNode);
    // The button was a child of the node just dropped, so the pointer is cleared along with it.
    _boxButton = nullptr;
    _rewardNode = engine::Node::create();
    KwPlayer* player = KwPlayer::shared();
    if (KwUnlockManager::shared()->isUnlocked("zhangong")) {
        engine::Sprite* bar = KwUIFactory::makeSprite("main_bar_zhangong.png", 84, 240);
        bar->setAnchorPoint(engine::Point(0, 0));
        _rewardNode->addChild(bar);
        engine::LabelBMFont* exploit = number("%d", player->exploit, "Font/white_24.fnt");
        exploit->setAnchorPoint(engine::Point(0, 0));
        exploit->setPosition(116, 245);
        _rewardNode->addChild(exploit);
    }
    const unsigned count = _chestCount();
    engine::Point chest(rightKept(404), 258);
    _rewardNode->addChild(KwUIFactory::makeSprite("ZT_bar_baoxiang_01.png", chest.x, chest.y), 1);
    _rewardNode->addChild(KwUIFactory::makeSprite("ZT_bar_baoxiang02.png", chest.x, chest.y), 3);
    // Three wins use index 2, the third picture. At zero no bar is drawn, which also keeps count -
    // 1 from wrapping around, as count is unsigned.
    if (count >= 1) _rewardNode->addChild(KwUIFactory::makeSprite(kChestProgress[count - 1], chest.x, chest.y), 2);
    bool ready = count == MAX_SLOTS;
    // The picture is the same in both states; only the tap handler differs, chosen when the node
    // is built. A changed count therefore takes effect only after another _drawRewardNode.
    _boxButton = VxButton::buttonWithSpriteFrameName(
        "icon_baoxiang_lock.png", getTouchPriority(), this,
        ready ? KW_MENU_SELECTOR(KwWarWindow::_onBoxClick) : KW_MENU_SELECTOR(KwWarWindow::_onBoxNotReady), 1.2f);
    _boxButton->setPosition(chest);
    _rewardNode->addChild(_boxButton, 10);
    if (ready) {
        engine::Sprite* glow = KwUIFactory::makeSprite("ZT_light.png", chest.x, chest.y);
        // The fades last 0.7 + 1.3 = 2.0 seconds, the same as the rotation, so both restart
        // together without a pause. Each round turns 120 degrees, a full circle in three.
        glow->runAction(engine::RepeatForever::create(engine::Spawn::create(
            engine::Sequence::create(engine::FadeOut::create(0.7f), engine::FadeIn::create(1.3f)),
            engine::RotateBy::create(2.0f, 120))));
        _rewardNode->addChild(glow, 9);
    }
    _rewardNode->addChild(KwUIFactory::makeSprite("ZT_lbl_diren.png", rightKept(322), 256), 4);
    engine::LabelBMFont* label = number("%d", count, "Font/yellow_24.fnt");
    label->setPosition(rightKept(346), 260);
    _rewardNode->addChild(label, 5);
    // Moves the whole node, so this shift comes on top of the converted positions of its children.
    if (KwDisplayHelper::shared()->isIphone5()) _rewardNode->setPositionX(-11);
    addChild(_rewardNode, 4);
}

// --- taps

void KwWarWindow::_onEnemyClick(engine::Object* sender)
{
    VxSound::shared()->playEffect("Music/sound_ui_select.mp3");
    auto* target = dynamic_cast<engine::Node*>(sender);
    if (!target) return;
    // Turns the tag back into the unsigned id it was made from in _drawEnemyListNode.
    _selectEnemy(static_cast<unsigned>(target->getTag()));
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_ENEMY_CLICKED, nullptr);
}

void KwWarWindow::_onRobClick(engine::Object*)
{
    engine::log("===================== on rob click");
    KwPlayer* enemy = _selected();
    if (!enemy) return; // nothing selected, or no longer listed
    if (enemy->defeat >= 3) return;
    const KwBuff* protect = KwPlayer::shared()->protectExploitBuff;
    // While the player's own protection still has seconds left, the raid waits for an answer in a
    // dialog; with no such buff, or none left, it is sent at once.
    if (protect && protect->remainSec != 0) {
        KwUIManager::shared()->pushDialog(
            KwDialog::dialogWithText(KwStaticInfo::shared()->getTextByID(10050112), this,
                                     KW_MENU_SELECTOR(KwWarWindow::_taofa), this, KW_MENU_SELECTOR(VxLayer::doNothing)));
    } else {
        _taofa(nullptr);
    }
    KwTutorialManager::shared()->hideTutorial();
}

void KwWarWindow::_taofa(engine::Object*)
{
    // Checked again because the row may have changed while the dialog was open. The raid goes to
    // whoever is selected at this moment.
    if (!_selected()) return;
    KwLogic::shared()->battleFieldTaoFaStart(_selectedEnemy, true);
}

void KwWarWindow::_onDetectClick(engine::Object*)
{
    engine::log("===================== on rob city click");
    if (!_selected()) return; // nothing selected, or no longer listed
    KwLogic::shared()->battleFieldRefreshCityInformationStart(_selectedEnemy, 1);
    VxStatistic::shared()->logEvent("ui_fight_window_recon");
}

void KwWarWindow::_onRefreshEnemyClick(engine::Object*)
{
    KwPlayer* player = KwPlayer::shared();
    // The waiting time is tested first: while it runs, its own dialog replaces the chest question
    // below.
    if (player->refreshEnemyRemainSec != 0) {
        KwUIManager::shared()->pushDialog(KwRefreshEnemyDialog::dialog());
        return;
    }
    const unsigned count = _chestCount();
    unsigned text = 0;
    // One to four wins and a full chest get different questions. As _chestCount stops at five,
    // text stays 0 only when there are no wins, and then the row is refreshed without asking.
    if (count >= 1 && count <= 4) text = 10012722;
    else if (count == 5) text = 10012721;
    if (text == 0) {
        _refreshEnemy(nullptr);
        return;
    }
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(
        KwStaticInfo::shared()->getTextByID(text), KwDialog::YES_FRAME, this, KW_MENU_SELECTOR(KwWarWindow::_refreshEnemy),
        KwDialog::NO_FRAME, this, KW_MENU_SELECTOR(VxLayer::doNothing)));
}

// Reached from the dialog, from a tap without wins and from both chest answers; the sender is
// ignored, so callers may pass null.
void KwWarWindow::_refreshEnemy(engine::Object*) { KwLogic::shared()->battleFieldRefreshEnemiesStart(); }

void KwWarWindow::_onBoxNotReady(engine::Object*)
{
    // Posted for a locked chest as well as a ready one, so the tutorial hears of the tap in either
    // state.
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_BOX_CLICKED, nullptr);
    KwMainUI::shared()->showNotice(KwStaticInfo::shared()->getTextByID(10012703), true, false);
}

void KwWarWindow::_onBoxClick(engine::Object*)
{
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_BOX_CLICKED, nullptr);
    // Nothing is redrawn here; the chest keeps its glow until an answer handler rebuilds the
    // reward node.
    KwLogic::shared()->battleFieldClearStart();
}

// --- answers

void KwWarWindow::_onPickBoxSuccess(void*)
{
    _drawEnemyListNode();
    _drawRewardNode();
    // The redraws above show the current data at once; the new row comes only with the answer to
    // this request.
    _refreshEnemy(nullptr);
}

void KwWarWindow::_onRobSuccess(void*)
{
    // The selection is not reset, so the same enemy stays highlighted as long as it is still in
    // the row.
    _drawEnemyListNode();
    _drawRewardNode();
    _drawEnemyInfoNode();
}

void KwWarWindow::_onRefreshEnemySuccess(void*)
{
    // Cleared before the redraw so the new row gets its default choice. Otherwise an enemy present
    // in both the old and the new row would stay selected.
    _selectedEnemy = 0;
    _drawEnemyListNode();
    _drawRewardNode();
    _drawEnemyInfoNode();
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_ENEMY_LIST_SHOWN, nullptr);
}

void KwWarWindow::_onRobRefreshCityInfoSuccess(void*)
{
    engine::log("KwWarWindow::_onRobRefreshCityInfoSuccess()");
    KwMainUI::shared()->setFunctionBtnVisible(true, 1);
    // Kept as the last step, since closing may drop the window's other references.
    closeWindow();
}

void KwWarWindow::_onPickBoxFail(void*)
{
    KwMainUI::shared()->showNotice("宝箱已经开过了", true, false);
    // Nothing is redrawn on failure; the window asks for a new row and changes when that answer
    // arrives.
    _refreshEnemy(nullptr);
}
