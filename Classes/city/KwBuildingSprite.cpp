/*
 * Draws one base slot of a city and drives what a tap on it can start. refreshBuilding is the
 * centre: it rereads the slot's attributes, resets overlays and flags, and redraws. A tap ends in
 * _onTap, which picks buttons, speech or collecting from the slot's type and flags; the buttons
 * lead to requests sent to KwLogic. Answers come back as bus messages, and those naming this slot
 * start the worker, smoke and coin effects on _effectNode, after which the slot is refreshed. The
 * observers live only between onEnter and onExit.
 */
#include "city/KwBuildingSprite.h"

#include <climits>
#include <cmath>

#include "ActionComposite.h"
#include "ActionEase.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "Animate.h"
#include "Animation.h"
#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Log.h"
#include "Random.h"
#include "Sprite.h"
#include "SpriteFrameCache.h"
#include "TouchDispatcher.h"
#include "VxButton.h"
#include "VxPhysics.h"
#include "VxProgressBar.h"
#include "VxSound.h"
#include "VxText.h"
#include "VxTime.h"
#include "city/KwBuildPopup.h"
#include "city/KwBuildingIncomePopup.h"
#include "city/KwBuildingUpgradePopup.h"
#include "city/KwMainCityScene.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "progression/KwUnlockManager.h"
#include "shell/KwDialog.h"
#include "shell/KwUIManager.h"

namespace {

// These points are in the space of _effectNode, which is scaled by 1.5: a distance of 10 there
// shows as 15 on the sprite.
const engine::Point WORKER_START(80, 30);
const engine::Point SMOKE_POSITION(80, 70);
const engine::Point WORKER_WALK_OFF(3000, 0);
// A finger that moves further than this (in points) from where it began gives the tap up.
constexpr float TAP_SLOP = 20;
constexpr const char* INFO_FONT = "Font/white_information.fnt";

// Asks for values from 0 up, so the remainders taken in _emitCoin are not negative.
int rnd() { return engine::Random::shared()->nextInt(0, INT_MAX); }

const char* text(unsigned id) { return KwStaticInfo::shared()->getTextByID(id); }

unsigned config(const char* name) { return KwStaticInfo::shared()->getConfig(name); }

// Null when the name is not in the cache. Callers then leave out that animation and keep their
// other steps, so an effect still runs to its end.
engine::Animate* animate(const char* name)
{
    engine::Animation* animation = engine::AnimationCache::shared()->animationByName(name);
    if (!animation) {
        engine::log("KwBuildingSprite: no animation %s in the cache", name);
        return nullptr;
    }
    return engine::Animate::create(animation);
}

// A bitmap-font label, or null when the font cannot make one (it is then left out).
engine::LabelBMFont* fontLabel(const std::string& value, const char* font)
{
    engine::LabelBMFont* label = engine::LabelBMFont::create(value, font);
    if (!label) engine::log("KwBuildingSprite: no label in %s", font);
    return label;
}

struct Observed {
    int id;
    SEL_MessageHandler handler;
};
// One table serves both onEnter and onExit, so what is registered is also unregistered. A new
// message needs only a row here.
const Observed OBSERVED[] = {
    {MESSAGE_COUNTDOWN_TICK, KW_MESSAGE_SELECTOR(KwBuildingSprite::_updateCountDown)},
    {MESSAGE_CLEAR_RUIN_SUCCESS, KW_MESSAGE_SELECTOR(KwBuildingSprite::_onClearRuinSuccess)},
    {MESSAGE_REMOVE_BUILDING_SUCCESS, KW_MESSAGE_SELECTOR(KwBuildingSprite::_onRemoveBuildingSuccess)},
    {MESSAGE_BUILD_BUILDING_SUCCESS, KW_MESSAGE_SELECTOR(KwBuildingSprite::_onBuildBuildingSuccess)},
    {MESSAGE_UPGRADE_BUILDING_START_SUCCESS, KW_MESSAGE_SELECTOR(KwBuildingSprite::_onUpgradeBuildingStartSuccess)},
    {MESSAGE_UPGRADE_BUILDING_FINISH, KW_MESSAGE_SELECTOR(KwBuildingSprite::_onUpgradeBuildingFinishSuccess)},
    {MESSAGE_GET_INCOME_SUCCESS, KW_MESSAGE_SELECTOR(KwBuildingSprite::_onGetIncomeSuccess)},
    {MESSAGE_INCOME_READY, KW_MESSAGE_SELECTOR(KwBuildingSprite::_onIncomeReady)},
    {MESSAGE_ENEMY_INCOME_READY, KW_MESSAGE_SELECTOR(KwBuildingSprite::_onEnmeyIncomeReady)},
    {MESSAGE_GET_INCOME_INSTANT_TOO_MANY_TIMES, KW_MESSAGE_SELECTOR(KwBuildingSprite::_onGetIncomeInstantTooManyTimes)},
};

} // namespace

// The init result is not tested because initWithBaseIndex returns true on its only path.
KwBuildingSprite* KwBuildingSprite::buildingSpriteWithBaseIndex(KwPlayer* player, KwMainCityScene* scene,
                                                                unsigned index)
{
    KwBuildingSprite* sprite = new KwBuildingSprite();
    sprite->initWithBaseIndex(player, scene, index);
    sprite->autorelease();
    return sprite;
}

bool KwBuildingSprite::initWithBaseIndex(KwPlayer* player, KwMainCityScene* scene, unsigned index)
{
    VxLayer::init();
    touchPriority = KwUIManager::getReservedTouchPriorityLow(1);
    setTouchEnabled(true);
    _player = player;
    _scene = scene;
    _baseIndex = index;
    // Whose city this is gets decided once, by comparing with the shared player. Handlers for the
    // lord's own slots rely on it, since a slot index alone does not tell two cities apart.
    _own = player == KwPlayer::shared();
    _robbed = false;
    // Effects hang on a node of their own because _drawBuilding throws _image away on each
    // refresh, and a running smoke or worker must survive that.
    _effectNode = engine::Node::create();
    _effectNode->setScale(1.5f);
    _effectNode->setContentSize(getContentSize());
    _effectNode->setAnchorPoint(engine::Point(0.5f, 0.5f));
    addChild(_effectNode, 1);
    return true;
}

void KwBuildingSprite::onEnter()
{
    VxLayer::onEnter();
    for (const Observed& o : OBSERVED) KwMessageManager::shared()->registerObserver(o.id, this, o.handler);
}

void KwBuildingSprite::onExit()
{
    for (const Observed& o : OBSERVED) KwMessageManager::shared()->unregisterObserver(o.id, this, o.handler);
    // Frees the coins in flight from the physics before the layer leaves the stage.
    removeCoin();
    VxLayer::onExit();
}

// Compares the slot index only, not the city, so callers test _own as well.
bool KwBuildingSprite::_isMine(void* object) const { return KwMessageIntFromObject(object) == _baseIndex; }

// --- drawing

void KwBuildingSprite::refreshBuilding()
{
    if (!_player) return;
    _attributes = _player->getBuildingAttributes(_baseIndex);
    // These four overlays come down on each refresh. The income countdown does not, so whoever
    // needs it gone calls _hideIncomeCountDown as well.
    _hideButtons();
    _hideUpgradingProgressBar();
    _hideIncomeIcon();
    _hideInfoBar();
    _incomeReady = _upgrading = _robbable = false;
    _fromRaidWindow = KwMainUI::hasShared() && !KwMainUI::shared()->isInMyHome() &&
                      KwMainUI::shared()->getVisitOrigin() == KwMainUI::ORIGIN_WAR;
    // A slot without attributes stops here: its overlays and flags are cleared, but the last
    // picture stays.
    if (!_attributes) return;
    const unsigned type = _attributes->typeID;
    // Only a real building earns. Its income is ready once no seconds remain, and it can be robbed
    // while robTimes is below the configured total: with a total of 3, robTimes 2 still allows it
    // and 3 does not.
    if (type != TYPE_EMPTY && type != TYPE_RUIN && _player->getIncomeRemainSecs(_baseIndex) == 0) {
        _incomeReady = true;
        _robbable = _attributes->robTimes < config("total_times_invade");
    }
    // Must be set before _drawBuilding and _runAnimation, since both ask _shownRecord, which looks
    // at this flag.
    _upgrading = _player->getUpgradeRemainSecs(_baseIndex) != 0;
    _drawBuilding();
    // A running upgrade wins over ready income: no icon is put up until it ends. The bar and the
    // worker are drawn here for the lord's own city only.
    if (_incomeReady && !_upgrading) {
        if (!_robbed) _showIncomeIcon();
    } else if (_upgrading && _own) {
        _showUpgradingProgressBar();
        _playUpgradeAnim();
    }
    _runAnimation();
}

// During an upgrade typeID already names the level being built, so the record below it is what
// still stands: while level 4 is being built, the picture and the info bar are those of level 3.
const KwBuilding* KwBuildingSprite::_shownRecord() const
{
    if (!_attributes) return nullptr;
    if (_upgrading) {
        // The old look stays until the upgrade ends; a level without a record below keeps its own.
        if (const KwBuilding* below = KwStaticInfo::shared()->getBuildingPreviousUpgradeInfo(_attributes->typeID))
            return below;
    }
    return _attributes->building;
}

// Replaces _image as a whole instead of changing its frame, so the endless animation on the old
// picture ends with it.
void KwBuildingSprite::_drawBuilding()
{
    const KwBuilding* record = _shownRecord();
    if (_image) {
        _image->removeChildByTag(LOOK_TAG);
        _image->removeFromParentAndCleanup(true);
        _image = nullptr;
    }
    const unsigned type = _attributes ? _attributes->typeID : 0;
    // The sheet has to be in use before a sprite is made from one of its frames. Only ids above
    // TYPE_RUIN are asked for a sheet of their own.
    if (record && record->id > TYPE_RUIN) {
        if (const char* sheet = KwBuilding::getBuildingResourceName(record->id)) use(sheet);
    }
    const std::string base = record ? record->artResource : std::string();
    _image = engine::Sprite::createWithSpriteFrameName(base + "_01.png");
    _image->setAnchorPoint(engine::Point(0, 0));
    addChild(_image);
    // The sprite takes the size of its picture, which _onTap uses to centre the buttons. The
    // effect node is anchored at its middle, so it is put at half the width and height to lie over
    // the picture.
    setContentSize(_image->getContentSize());
    _effectNode->setContentSize(getContentSize());
    _effectNode->setPosition(engine::Point(getContentSize().width / 2, getContentSize().height / 2));
    if (type == TYPE_EMPTY) {
        if (engine::LabelBMFont* label = fontLabel(text(10010820), INFO_FONT)) {
            label->setPosition(engine::Point(40, 45));
            _image->addChild(label, 0, LOOK_TAG);
        }
    } else if (type == TYPE_RUIN) {
        std::string line;
        // The index counts from 0 and the slots from 1, hence the + 1. With 4 slots, index 3 can
        // be cleared (4 < 4 is false), while index 4 shows the level that opens it.
        if (_player->getBuildingMaxBaseSlot() < _baseIndex + 1) {
            line = text(10010822);
            VxStringReplace(line, "@1",
                            VxStringFromInteger(static_cast<int>(
                                KwStaticInfo::shared()->getPlayerNeededLevelOfUnlockingBase(_baseIndex))));
        } else {
            line = text(10010821);
        }
        if (engine::LabelBMFont* label = fontLabel(line, INFO_FONT)) {
            label->setPosition(engine::Point(42, 45));
            _image->addChild(label, 0, LOOK_TAG);
        }
    }
}

void KwBuildingSprite::_runAnimation()
{
    const KwBuilding* record = _shownRecord();
    if (!record || !_image) return;
    const unsigned id = record->id;
    // Empty slots, ruins and the three kinds 801007 to 801009 stay still.
    if (id == TYPE_EMPTY || id == TYPE_RUIN || (id >= 801007 && id <= 801009)) return;
    std::vector<engine::SpriteFrame*> frames;
    // Frames are named _01 to _06, and any the cache lacks are skipped, so a kind with four frames
    // loops over four. Six frames at 0.14 seconds make a round of 0.84 seconds.
    for (int i = 1; i <= 6; ++i) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::shared()->spriteFrameByName(
            VxFormat("%s_0%d.png", record->artResource.c_str(), i));
        if (frame) frames.push_back(frame);
    }
    if (frames.empty()) return;
    // Does not pile up on an earlier loop, because refreshBuilding has _drawBuilding make a new
    // _image just before.
    _image->runAction(
        engine::RepeatForever::create(engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 0.14f))));
}

// Level and name come from _shownRecord, so during an upgrade they describe the building that
// still stands. Both strips slide in to x = 0: the level from -10 in 0.2 seconds, the name from
// -20 in 0.3.
void KwBuildingSprite::_showInfoBar()
{
    _hideInfoBar();
    const KwBuilding* record = _shownRecord();
    if (!record) return;
    _infoBar = engine::Node::create();
    _infoBar->setPosition(engine::Point(40, 10));
    addChild(_infoBar, 4);
    engine::Sprite* level = engine::Sprite::createWithSpriteFrameName("ZC_bar_xinxi.png");
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("main_icon_level.png");
    icon->setPosition(engine::Point(10, 0));
    level->addChild(icon);
    if (engine::LabelBMFont* label = fontLabel(VxFormat("%u", record->buildingLevel), "Font/white_24.fnt")) {
        label->setPosition(engine::Point(40, 0));
        level->addChild(label);
    }
    level->setPosition(engine::Point(-10, 20));
    _infoBar->addChild(level);
    level->runAction(engine::MoveBy::create(0.2f, engine::Point(10, 0)));
    engine::Sprite* name = engine::Sprite::createWithSpriteFrameName("ZC_bar_xinxi.png");
    if (engine::LabelBMFont* label = fontLabel(text(record->name), INFO_FONT)) {
        label->setPosition(engine::Point(10, 0));
        name->addChild(label);
    }
    name->setPosition(engine::Point(-20, 0));
    _infoBar->addChild(name);
    name->runAction(engine::MoveBy::create(0.3f, engine::Point(20, 0)));
}

// Can be called with no bar up. The pointer is cleared with the node, since callers hide the bar
// without asking whether it is there.
void KwBuildingSprite::_hideInfoBar()
{
    if (_infoBar) {
        _infoBar->removeFromParentAndCleanup(true);
        _infoBar = nullptr;
    }
}

void KwBuildingSprite::_showIncomeIcon()
{
    _hideIncomeIcon();
    const char* frame;
    engine::SelMenuHandler handler;
    // For the lord the picture tells whether raiders have been here (robTimes above 0), for a
    // visitor whether anything is left to rob. The two frames therefore swap their conditions
    // between the branches.
    if (_own) {
        frame = _attributes && _attributes->robTimes > 0 ? "JZ_btn_beiqianghoushouhuo.png" : "JZ_btn_wanzhengshouhuo.png";
        handler = KW_MENU_SELECTOR(KwBuildingSprite::_onGetIncome);
    } else {
        frame = _robbable ? "JZ_btn_wanzhengshouhuo.png" : "JZ_btn_beiqianghoushouhuo.png";
        // A visitor's icon is only a sign; pressing it starts nothing.
        handler = KW_MENU_SELECTOR(VxLayer::doNothing);
    }
    _incomeIcon = VxButton::buttonWithSize(engine::Size(42, 42), touchPriority, this, handler, 1.2f);
    engine::Sprite* image = engine::Sprite::createWithSpriteFrameName(frame);
    image->setPosition(engine::Point(21, 21));
    _incomeIcon->addChild(image);
    _incomeIcon->setPosition(engine::Point(94, 150));
    addChild(_incomeIcon, 1024);
    // Ten down and ten up again, one second each, so the endless loop does not drift.
    _incomeIcon->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(1, engine::Point(0, -10)), engine::MoveBy::create(1, engine::Point(0, 10)))));
}

void KwBuildingSprite::_hideIncomeIcon()
{
    if (_incomeIcon) {
        _incomeIcon->removeFromParentAndCleanup(true);
        _incomeIcon = nullptr;
    }
}

// Replaces an earlier label. If the font gives none the pointer stays null, and _updateCountDown
// then has nothing to write to.
void KwBuildingSprite::_showIncomeCountDown()
{
    _hideIncomeCountDown();
    if (!_player) return;
    _incomeCountDown =
        fontLabel(VxSecondsConvertToTime(static_cast<int>(_player->getIncomeRemainSecs(_baseIndex))), "Font/yellow_24.fnt");
    if (!_incomeCountDown) return;
    _incomeCountDown->setPosition(engine::Point(_image ? _image->getContentSize().width / 2 : 0, 150));
    addChild(_incomeCountDown, 4);
}

void KwBuildingSprite::_hideIncomeCountDown()
{
    if (_incomeCountDown) {
        _incomeCountDown->removeFromParentAndCleanup(true);
        _incomeCountDown = nullptr;
    }
}

void KwBuildingSprite::_showUpgradingProgressBar()
{
    _hideUpgradingProgressBar();
    if (!_attributes || !_player) return;
    // Without the level below there is no upgrade time to measure against: no bar.
    const KwBuilding* below = KwStaticInfo::shared()->getBuildingPreviousUpgradeInfo(_attributes->typeID);
    if (!below) return;
    // The upgrade time is kept on the record of the level below, in minutes, while the remaining
    // time is in seconds. An upgradeTime of 30 gives a maximum of 1800, and with 600 seconds left
    // the bar starts at 1200.
    const int maximum = static_cast<int>(below->upgradeTime * 60);
    const unsigned remain = _player->getUpgradeRemainSecs(_baseIndex);
    _progressBar = VxProgressBar::progressBarWithBgAndSize(
        engine::Size(100, 13), engine::Sprite::createWithSpriteFrameName("JZ_jindu_03.png"),
        engine::Sprite::createWithSpriteFrameName("JZ_jindu_02.png"), engine::Sprite::create(),
        VX_PROGRESS_BAR_STYLE_TIME, "Font/white_24.fnt", maximum, nullptr);
    _progressBar->setProgress(maximum - static_cast<int>(remain));
    _progressBar->setPosition(engine::Point(60, 150));
    addChild(_progressBar, 2);
    engine::log("upgrading time:%u, upgrading remain time:%u", static_cast<unsigned>(maximum), remain);
}

void KwBuildingSprite::_hideUpgradingProgressBar()
{
    if (_progressBar) {
        _progressBar->removeFromParentAndCleanup(true);
        _progressBar = nullptr;
    }
}

// Serves both a running upgrade and the first seconds of a new building. The old frame and worker
// are removed by tag first, so repeated refreshes do not stack them.
void KwBuildingSprite::_playUpgradeAnim()
{
    engine::log("play upgrade anim");
    _hideButtons();
    _hideUpgradeAnim();
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("kw_work_10700_01.png");
    frame->setPosition(engine::Point(101, 50));
    if (engine::Animate* a = animate("building_upgrade_frame")) frame->runAction(engine::RepeatForever::create(a));
    _effectNode->addChild(frame, 0, UPGRADE_FRAME_TAG);
    engine::Sprite* worker = engine::Sprite::create();
    worker->setPosition(WORKER_START);
    if (engine::Animate* a = animate("building_worker_work")) worker->runAction(engine::RepeatForever::create(a));
    _effectNode->addChild(worker, 0, UPGRADE_WORKER_TAG);
}

void KwBuildingSprite::_hideUpgradeAnim()
{
    engine::log("hide upgrade anim");
    _effectNode->removeChildByTag(UPGRADE_FRAME_TAG);
    _effectNode->removeChildByTag(UPGRADE_WORKER_TAG);
}

// Loops by reference so that each place in _buttons becomes free again; _addButton looks for the
// first free one.
void KwBuildingSprite::_hideButtons()
{
    for (VxButton*& button : _buttons) {
        if (button) {
            button->removeFromParentAndCleanup(true);
            button = nullptr;
        }
    }
}

// Leaves the info bar, progress bar and upgrade animation alone, so _onBuildBuildingEnd hides
// those itself.
void KwBuildingSprite::_hideAll()
{
    _hideIncomeCountDown();
    _hideButtons();
    _hideIncomeIcon();
}

// One line at a time: the previous one is removed by its tag. The label rises for a second, fades
// in 0.2 and removes itself, so getSpeech gives null again after about 1.2 seconds. A null line is
// shown as an empty one.
void KwBuildingSprite::_speak(const char* line)
{
    _effectNode->removeChildByTag(SPEECH_TAG);
    engine::LabelTTF* label = engine::LabelTTF::create(line ? line : "", "Arial", 15);
    label->setPosition(engine::Point(120, 150));
    _effectNode->addChild(label, 999, SPEECH_TAG);
    label->runAction(engine::Sequence::create(engine::MoveBy::create(1, engine::Point(0, 20)),
                                              engine::FadeOut::create(0.2f), engine::RemoveSelf::create()));
}

const char* KwBuildingSprite::getSpeech() const
{
    engine::LabelTTF* label = dynamic_cast<engine::LabelTTF*>(_effectNode->getChildByTag(SPEECH_TAG));
    return label ? label->getString().c_str() : nullptr;
}

// Called by the next tap on the scene's selected sprite. The countdown is hidden explicitly
// because refreshBuilding leaves it up.
void KwBuildingSprite::closeSelection()
{
    _hideButtons();
    _hideInfoBar();
    _hideIncomeCountDown();
    refreshBuilding();
}

// --- touches

bool KwBuildingSprite::touchBegan(engine::Touch* touch, engine::Event*)
{
    if (!isTouchInside(touch)) return false;
    _touchStart = touch->getLocation();
    return true;
}

void KwBuildingSprite::touchMoved(engine::Touch* touch, engine::Event*)
{
    // Each axis is measured alone: 15 across and 15 down is still a tap, 21 along one axis gives
    // it up.
    const engine::Point now = touch->getLocation();
    if (std::fabs(now.x - _touchStart.x) > TAP_SLOP || std::fabs(now.y - _touchStart.y) > TAP_SLOP)
        unclaimTouch(touch);
}

void KwBuildingSprite::touchEnded(engine::Touch*, engine::Event*) { _onTap(); }

// The button grows from nothing to the given scale in 0.2 seconds and is noted in the first free
// place of _buttons, where _hideButtons finds it. The array needs room for what one tap adds, up
// to three buttons in _onTap.
VxButton* KwBuildingSprite::_addButton(const char* frame, const engine::Point& position,
                                       engine::SelMenuHandler handler, float scale)
{
    VxButton* button = VxButton::buttonWithSpriteFrameName(frame, touchPriority, this, handler, 1.2f);
    button->setPosition(position);
    button->setScale(0);
    addChild(button, 3);
    button->runAction(engine::EaseBounceIn::create(engine::ScaleTo::create(0.2f, scale)));
    for (VxButton*& slot : _buttons) {
        if (!slot) {
            slot = button;
            break;
        }
    }
    return button;
}

// The states are tested in a fixed order: ruin, empty, income ready, upgrading, and last a
// building still earning. Ready income is thus dealt with before the upgrade buttons are
// considered.
void KwBuildingSprite::_onTap()
{
    if (!_player || !_attributes) return;
    if (_scene) {
        // The previous selection may be this very sprite. Closing it first takes down its buttons,
        // so a second tap does not lay a second set over them, and refreshes the flags read below.
        if (KwBuildingSprite* previous = _scene->getSelectedBuilding()) previous->closeSelection();
        _scene->setSelectedIndex(static_cast<int>(_baseIndex));
    }
    const float centre = getContentSize().width / 2;
    const unsigned type = _attributes->typeID;
    if (type == TYPE_RUIN) {
        if (_own) _addButton("JZ_btn_chaichu.png", engine::Point(centre, 90), KW_MENU_SELECTOR(KwBuildingSprite::_onClearRuinDialog), 1);
    } else if (type == TYPE_EMPTY) {
        if (_own) {
            _addButton("JZ_btn_jianzao.png", engine::Point(centre, 90), KW_MENU_SELECTOR(KwBuildingSprite::_onBuildBuildingPopup), 1);
            KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_BUILDING_SELECTED, nullptr);
        }
    } else if (_incomeReady) {
        // The lord collects with the tap itself; no button or dialog comes between.
        if (_own) {
            _onGetIncome(nullptr);
        } else {
            _showInfoBar();
            if (_robbable) _speak(text(_fromRaidWindow ? 10012718 : 10012714));
            else _speak("这个建筑已经被抢光了");
        }
    } else if (_upgrading) {
        if (_own) {
            _addButton("JZ_btn_jiasushengji.png", engine::Point(centre - 80, 100),
                       KW_MENU_SELECTOR(KwBuildingSprite::_onUpgradeSpeedUpDialog), 1);
            _addButton("JZ_btn_chaichu.png", engine::Point(centre - 80, 40),
                       KW_MENU_SELECTOR(KwBuildingSprite::_onRemoveBuildingDialog), 1);
        }
        // refreshBuilding draws the bar for the lord's own city only, so this is where a visitor
        // gets to see it.
        _showUpgradingProgressBar();
        _showInfoBar();
    } else {
        _showInfoBar();
        if (!_own) {
            _showIncomeCountDown();
            return;
        }
        // The three buttons spread out from nearly one spot. Remove stays at (centre - 80, 50),
        // upgrade moves by (10, 40) to (centre - 70, 95), and collect by (40, 120) to (centre -
        // 40, 175).
        VxButton* remove = _addButton("JZ_btn_chaichu.png", engine::Point(centre - 80, 50),
                                      KW_MENU_SELECTOR(KwBuildingSprite::_onRemoveBuildingDialog), 0.8f);
        remove->setContentSize(engine::Size(42, 42));
        VxButton* upgrade = _addButton("JZ_btn_shengji.png", engine::Point(centre - 80, 55),
                                       KW_MENU_SELECTOR(KwBuildingSprite::_onUpgradeDialog), 0.8f);
        upgrade->setContentSize(engine::Size(50, 50));
        const KwBuilding* record = _attributes->building;
        // At the highest level the button is only greyed, not disabled: _onUpgradeDialog still
        // answers the press with a notice.
        if (record && record->buildingLevel >= config("building_max_level"))
            upgrade->setColor(engine::Color3B(100, 100, 100));
        upgrade->setRotation(15);
        upgrade->runAction(engine::MoveBy::create(0.3f, engine::Point(10, 40)));
        VxButton* collect = _addButton("JZ_btn_shouhuo.png", engine::Point(centre - 80, 55),
                                       KW_MENU_SELECTOR(KwBuildingSprite::_onInstantGetIncomeDialog), 0.8f);
        collect->setContentSize(engine::Size(50, 50));
        if (engine::LabelBMFont* left = fontLabel(
                VxSecondsConvertToTime(static_cast<int>(_player->getIncomeRemainSecs(_baseIndex))), "Font/yellow_24.fnt")) {
            left->setPosition(engine::Point(10, 10));
            collect->addChild(left);
        }
        collect->runAction(engine::MoveBy::create(0.5f, engine::Point(40, 120)));
        // Posted after the buttons are in place, and only for the lord's own city, since a visitor
        // has returned above.
        KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_BUILDING_SELECTED, nullptr);
    }
}

// --- actions

namespace {
// Both answers go to the same target, and No is wired to VxLayer::doNothing, so the target has to
// be a VxLayer.
void pushYesNo(const std::string& line, engine::Object* target, engine::SelMenuHandler yes)
{
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(line.c_str(), KwDialog::YES_FRAME, target, yes,
                                                               KwDialog::NO_FRAME, target,
                                                               KW_MENU_SELECTOR(VxLayer::doNothing)));
}
} // namespace

void KwBuildingSprite::_onClearRuinDialog(engine::Object*)
{
    const unsigned slots = KwPlayer::shared()->getBuildingMaxBaseSlot();
    engine::log("clear ruin check level, max slot:%u, base index:%u", slots, _baseIndex);
    // The same test that chose the text on the ruin in _drawBuilding. A slot the level does not
    // open yet gets a notice instead of the dialog.
    if (slots < _baseIndex + 1) {
        KwMainUI::shared()->showNotice("主公，咱们的等级不够，没法拥有更多地基了", true, false);
        return;
    }
    std::string line = text(10010813);
    VxStringReplace(line, "@1", VxStringFromInteger(static_cast<int>(KwPlayer::shared()->getClearRuinCost())));
    pushYesNo(line, this, KW_MENU_SELECTOR(KwBuildingSprite::_onClearRuin));
}

// Only sends the request; the ruin stays on view until _onClearRuinSuccess hears this slot.
void KwBuildingSprite::_onClearRuin(engine::Object*) { KwLogic::shared()->cityClearRuinStart(_baseIndex); }

void KwBuildingSprite::_onBuildBuildingPopup(engine::Object*)
{
    engine::log("build base(%i)", static_cast<int>(_baseIndex));
    if (KwUnlockManager::shared()->isUnlocked("jianzhu")) {
        // Goes out before the popup is made, because making it selects the first tile and posts
        // the tutorial's next message, MESSAGE_TUTORIAL_BUILDING_SELECTED.
        KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_BUILD_POPUP_OPENED, nullptr);
        KwUIManager::shared()->pushPopupAtBack(KwBuildPopup::popupWithBuildingBaseId(_baseIndex));
    } else {
        KwMainUI::shared()->showNotice(10010828u, true, false);
    }
}

void KwBuildingSprite::_onRemoveBuildingDialog(engine::Object*)
{
    engine::log("on remove dialog(%i)", static_cast<int>(_baseIndex));
    pushYesNo(text(10010816), this, KW_MENU_SELECTOR(KwBuildingSprite::_onRemoveBuilding));
}

void KwBuildingSprite::_onRemoveBuilding(engine::Object*)
{
    engine::log("remove building(%i)", static_cast<int>(_baseIndex));
    KwLogic::shared()->cityRemoveStart(_baseIndex);
}

void KwBuildingSprite::_onUpgradeDialog(engine::Object*)
{
    // The tutorial's pointer rests on this button: the tap is its step.
    if (KwTutorialManager::shared()->isInTutorial()) KwTutorialManager::shared()->invokeNext();
    // Without a record the highest-level notice is shown, as there is no level to compare.
    const KwBuilding* record = _attributes ? _attributes->building : nullptr;
    if (record && record->buildingLevel < config("building_max_level"))
        KwUIManager::shared()->pushPopupAtBack(KwBuildingUpgradePopup::createWithBaseIndex(_baseIndex));
    else
        KwMainUI::shared()->showNotice("该建筑已经达到最高等级", true, false);
}

void KwBuildingSprite::_onUpgradeBuilding(engine::Object*)
{
    engine::log("upgrade building(%i)", static_cast<int>(_baseIndex));
    KwLogic::shared()->cityUpgradeStart(_baseIndex);
}

void KwBuildingSprite::_onUpgradeSpeedUpDialog(engine::Object*)
{
    // The price is written into the line when the dialog opens and does not follow the clock while
    // it stays up.
    std::string line = text(10010818);
    VxStringReplace(line, "@1",
                    VxStringFromInteger(static_cast<int>(KwPlayer::shared()->getBuildingUpgradeSpeedUpCost(_baseIndex))));
    pushYesNo(line, this, KW_MENU_SELECTOR(KwBuildingSprite::_onUpgradeSpeedUp));
}

void KwBuildingSprite::_onUpgradeSpeedUp(engine::Object*) { KwLogic::shared()->cityUpgradeSpeedUpStart(_baseIndex); }

// Above 10000 the number is given in units of ten thousand, cut down rather than rounded up when
// two decimals are needed: 10000 stays 10000, 20000 gives 2, 15000 gives 1.5 and 12345 gives 1.23.
std::string KwBuildingSprite::profitText(unsigned profit)
{
    if (profit <= 10000) return VxFormat("%u", profit);
    if (profit % 10000 == 0) return VxFormat("%u", profit / 10000);
    if (profit % 1000 == 0) return VxFormat("%.1f", profit / 10000.0);
    return VxFormat("%.2f", std::floor(profit / 100.0) / 100.0);
}

void KwBuildingSprite::_onInstantGetIncomeDialog(engine::Object*)
{
    engine::log("get income");
    const unsigned profit = _attributes && _attributes->building ? _attributes->building->profitSilver : 0;
    // The limit must match the one in profitText: above 10000 the number is in another unit, so
    // another sentence has to carry it. Without a record the profit is 0 and the plain sentence is
    // used.
    std::string line = text(profit <= 10000 ? 10010817 : 10010835);
    VxStringReplace(line, "@1", VxFormat("%u", config("haste_collect_building")));
    VxStringReplace(line, "@2", profitText(profit));
    std::string times = text(10012911);
    VxStringReplace(times, "@1", VxFormat("%u", KwPlayer::shared()->buildQuickTimes));
    // Two labels need a node of their own: the question with its cost and yield, and under it the
    // line filled from buildQuickTimes.
    engine::Node* node = engine::Node::create();
    engine::LabelTTF* main = engine::LabelTTF::create(line, "Arial", 13, engine::Size(200, 60), engine::TextAlignment::LEFT);
    main->setPosition(engine::Point(240, 181));
    node->addChild(main, 0, 1);
    engine::LabelTTF* left = engine::LabelTTF::create(times, "Arial", 12.5f);
    left->setPosition(engine::Point(240, 170));
    node->addChild(left, 0, 2);
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithNode(node, KwDialog::YES_FRAME, this,
                                                               KW_MENU_SELECTOR(KwBuildingSprite::_onInstantGetIncome),
                                                               KwDialog::NO_FRAME, this,
                                                               KW_MENU_SELECTOR(VxLayer::doNothing)));
}

void KwBuildingSprite::_onInstantGetIncome(engine::Object*) { KwLogic::shared()->cityInstantGetIncomeStart(_baseIndex); }

void KwBuildingSprite::_onGetIncome(engine::Object*) { KwLogic::shared()->cityGetIncomeStart(_baseIndex); }

// --- the coin burst

void KwBuildingSprite::_onGetIncomeSuccess(void* object)
{
    // The answers name slots of the lord's own city.
    if (!_own || !_isMine(object)) return;
    burstCoins(true);
}

// The order matters: the stored and full amounts are taken from _attributes before refreshBuilding
// reads the slot again, and the income icon is hidden last because the refresh may put it back.
void KwBuildingSprite::burstCoins(bool withSound)
{
    if (withSound) VxSound::shared()->playEffect("Music/sound_coin.mp3");
    // A burst that starts while another is still running sets the count back to the full number
    // instead of adding to it.
    _coinsLeft = COINS_PER_BURST;
    schedule(KW_SCHEDULE_SELECTOR(KwBuildingSprite::_emitCoin), 0.1f);
    const unsigned inStore = _attributes ? _attributes->invadeValue : 0;
    const unsigned profit = _attributes && _attributes->building ? _attributes->building->profitSilver : 0;
    _speak(VxFormat("+%u银币", inStore).c_str());
    // Less in store than the full profit means raiders took a share: with a profit of 500 and 350
    // in store, the popup shows 500 and 350. An untouched income brings no popup.
    if (inStore < profit && _own)
        KwUIManager::shared()->pushPopupAtBack(KwBuildingIncomePopup::popupWithValues(profit, inStore));
    refreshBuilding();
    _hideIncomeIcon();
}

// Throws one coin per call, every 0.1 seconds, and stops its own schedule when the count reaches
// 0.
void KwBuildingSprite::_emitCoin(float)
{
    if (_coinsLeft <= 0) {
        unschedule(KW_SCHEDULE_SELECTOR(KwBuildingSprite::_emitCoin));
        return;
    }
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("ZC_coin.png");
    coin->setPosition(engine::Point(80, 150));
    // The tag is what removeCoin looks for among the children of _effectNode. The label on _image
    // uses the same tag but hangs under another parent.
    _effectNode->addChild(coin, 0, LOOK_TAG);
    // The random pair runs from -60 to 59 across and from 240 to 479 up, so coins scatter to both
    // sides but all start upwards.
    VxPhysics::shared()->bindDynamicBodyOfCircle(
        coin, 6, engine::Point(static_cast<float>(rnd() % 120 - 60), static_cast<float>(rnd() % 240 + 240)), 5, 1,
        0.5f);
    // A coin lives 3.5 seconds; the last step frees its body and removes it.
    coin->runAction(engine::Sequence::create(
        engine::DelayTime::create(3), engine::FadeOut::create(0.5f),
        engine::CallFuncN::create(this, KW_CALLFUNCN_SELECTOR(KwBuildingSprite::_unbindAndRemove))));
    if (--_coinsLeft == 0) unschedule(KW_SCHEDULE_SELECTOR(KwBuildingSprite::_emitCoin));
}

void KwBuildingSprite::_unbindAndRemove(engine::Node* node)
{
    // Unbound before it is removed, so that no physics body is left tied to a node that is gone.
    VxPhysics::shared()->unbindNode(node);
    node->removeFromParentAndCleanup(true);
}

// Only unbinds the coins and leaves them as children, which also keeps the list unchanged during
// the loop. Handlers that clear _effectNode call this first.
void KwBuildingSprite::removeCoin()
{
    if (!_effectNode) return;
    for (engine::Node* child : _effectNode->getChildren())
        if (child->getTag() == LOOK_TAG) VxPhysics::shared()->unbindNode(child);
}

// --- the answers and the clock

void KwBuildingSprite::_updateCountDown(void*)
{
    // The tick names no slot: each sprite updates whatever label or bar it has up and otherwise
    // does nothing. With a maximum of 1800 and 599 seconds left the bar goes to 1201.
    if (!_player) return;
    if (_incomeCountDown)
        _incomeCountDown->setString(VxSecondsConvertToTime(static_cast<int>(_player->getIncomeRemainSecs(_baseIndex))));
    if (_progressBar)
        _progressBar->setProgress(_progressBar->getProgressMax() - static_cast<int>(_player->getUpgradeRemainSecs(_baseIndex)));
}

void KwBuildingSprite::_removeNode(engine::Node* node) { node->removeFromParentAndCleanup(true); }

// The refresh makes a new, visible _image, which is how a picture hidden by _onClearRuinSuccess
// comes back.
void KwBuildingSprite::_refreshAfterSmoke(engine::Node* node)
{
    node->removeFromParentAndCleanup(true);
    refreshBuilding();
}

// The worker may first work five rounds, then walks off to the right and is removed. The steps are
// collected in a vector because a missing animation drops out, while the walk and the removal
// always stay.
void KwBuildingSprite::_workerWalksOff(const engine::Point& from, bool working)
{
    engine::Sprite* worker = engine::Sprite::create();
    worker->setPosition(from);
    _effectNode->addChild(worker);
    std::vector<engine::FiniteTimeAction*> steps;
    if (working) {
        if (engine::Animate* a = animate("building_worker_work")) steps.push_back(engine::Repeat::create(a, 5));
    }
    // 3000 units in 33 seconds are about 91 per second. The walking frames run beside the move,
    // and the removal waits for the longer of the two.
    engine::FiniteTimeAction* walk = engine::MoveBy::create(33, WORKER_WALK_OFF);
    if (engine::Animate* a = animate("building_worker_walk"))
        walk = engine::Spawn::create(engine::Repeat::create(a, 12), walk);
    steps.push_back(walk);
    steps.push_back(engine::CallFuncN::create(this, KW_CALLFUNCN_SELECTOR(KwBuildingSprite::_removeNode)));
    worker->runAction(engine::Sequence::create(steps));
}

// The last step is added even when both animations are missing, so the slot is refreshed in any
// case.
void KwBuildingSprite::_smoke(bool repeatFirst)
{
    engine::Sprite* smoke = engine::Sprite::create();
    smoke->setPosition(SMOKE_POSITION);
    _effectNode->addChild(smoke);
    std::vector<engine::FiniteTimeAction*> steps;
    if (repeatFirst) {
        if (engine::Animate* a = animate("building_smoke_repeat")) steps.push_back(engine::Repeat::create(a, 3));
    }
    if (engine::Animate* a = animate("building_smoke_disappear")) steps.push_back(a);
    steps.push_back(engine::CallFuncN::create(this, KW_CALLFUNCN_SELECTOR(KwBuildingSprite::_refreshAfterSmoke)));
    smoke->runAction(engine::Sequence::create(steps));
}

// The picture is hidden at once, but the slot is not redrawn here: the new look appears when the
// smoke ends in _refreshAfterSmoke.
void KwBuildingSprite::_onClearRuinSuccess(void* object)
{
    if (!_own || !_isMine(object)) return;
    VxSound::shared()->playEffect("Music/sound_city_remove.mp3");
    _hideButtons();
    _hideInfoBar();
    _hideUpgradingProgressBar();
    _hideUpgradeAnim();
    if (_image) {
        _image->setVisible(false);
        _image->removeChildByTag(LOOK_TAG);
    }
    _workerWalksOff(WORKER_START, true);
    _smoke(true);
}

// A removed building leaves the stage in the same way as a cleared ruin, sound included.
void KwBuildingSprite::_onRemoveBuildingSuccess(void* object) { _onClearRuinSuccess(object); }

void KwBuildingSprite::_onBuildBuildingSuccess(void* object)
{
    if (!_own || !_isMine(object)) return;
    VxSound::shared()->playEffect("Music/sound_city_build.mp3");
    // The coins must be unbound before the next line removes them with the other effects.
    removeCoin();
    _effectNode->removeAllChildrenWithCleanup(true);
    if (_image) {
        _image->setVisible(false);
        _image->removeChildByTag(LOOK_TAG);
    }
    engine::log("play build anim");
    _playUpgradeAnim();
    // For three seconds only the scaffold and the worker are seen; _onBuildBuildingEnd then brings
    // out the building.
    runAction(engine::Sequence::create(engine::DelayTime::create(3),
                                       engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwBuildingSprite::_onBuildBuildingEnd))));
}

// Takes the scaffold down, then starts smoke and worker on _effectNode, where the refresh below
// does not touch them.
void KwBuildingSprite::_onBuildBuildingEnd()
{
    _hideAll();
    _hideInfoBar();
    _hideUpgradingProgressBar();
    _hideUpgradeAnim();
    if (_image) _image->setVisible(true);
    _smoke(false);
    _workerWalksOff(WORKER_START, false);
    // Redraws at once, so the building already stands behind the smoke; _refreshAfterSmoke does it
    // again at the end. The tutorial hears of it only after this.
    refreshBuilding();
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_BUILD_END, nullptr);
}

void KwBuildingSprite::_onUpgradeBuildingStartSuccess(void* object)
{
    // The refresh finds upgrade time remaining and puts up the bar and the worker itself.
    if (_own && _isMine(object)) refreshBuilding();
}

void KwBuildingSprite::_onUpgradeBuildingFinishSuccess(void* object)
{
    // The clock and the speed-up answer speak of the lord's own slots only.
    if (!_own || !_isMine(object)) return;
    _hideButtons();
    _hideInfoBar();
    _hideUpgradingProgressBar();
    removeCoin();
    _effectNode->removeAllChildrenWithCleanup(true);
    // Cleared by hand because the refresh comes only when the smoke ends. Until then
    // _onIncomeReady would ignore its message if the flag were still set.
    _upgrading = false;
    _smoke(false);
    _workerWalksOff(WORKER_START, false);
}

// Ignored during an upgrade, when no income icon is shown.
void KwBuildingSprite::_onIncomeReady(void* object)
{
    if (!_own || !_isMine(object) || _upgrading) return;
    _hideButtons();
    _hideIncomeCountDown();
    _hideUpgradingProgressBar();
    refreshBuilding();
    // The message counts even if the refresh still finds seconds remaining: the icon is then added
    // here and the flag set after it, since the refresh has cleared both.
    if (!_incomeIcon && !_robbed) _showIncomeIcon();
    _incomeReady = true;
}

// The counterpart of _onIncomeReady for a visited city. A slot already marked _robbed is turned
// away at the start, so no icon returns to it.
void KwBuildingSprite::_onEnmeyIncomeReady(void* object)
{
    if (_own || _robbed || !_isMine(object) || _upgrading) return;
    _hideButtons();
    _hideIncomeCountDown();
    _hideUpgradingProgressBar();
    refreshBuilding();
    if (!_incomeIcon) _showIncomeIcon();
    _incomeReady = true;
}

void KwBuildingSprite::_onGetIncomeInstantTooManyTimes(void*)
{
    // The message names no slot and reaches each sprite on the stage. Only the selected one
    // answers, so the notice appears once.
    if (_own && _scene && _scene->getSelectedIndex() == static_cast<int>(_baseIndex))
        KwMainUI::shared()->showNotice(10010827u, true, false);
}

// True for a real building with ready income that can still be robbed. It does not look at _own,
// so it holds for the lord's city and a visited one alike.
bool KwBuildingSprite::isCanEmitCoins() const
{
    if (!_attributes) return false;
    const unsigned type = _attributes->typeID;
    return type != TYPE_EMPTY && type != TYPE_RUIN && _incomeReady && _robbable;
}
