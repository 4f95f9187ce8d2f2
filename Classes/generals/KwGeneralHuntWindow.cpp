/*
 * Runs the recruiting screen: a tap on one of five traders sends a hunt to KwLogic, and the answer
 * comes back as a message that adds a card to the strip or flies a rubbish card to the silver bar.
 * _results holds the ids won in this window, and the strip and buttons are rebuilt from it. An
 * automatic run is a loop through the same path: _onGeneralHunt sends, the answer starts an
 * animation, and _onCardAnimationEnd counts it and sends the next hunt. _huntPending marks a run's
 * hunt without an answer yet, and _endAutoHunt is the single way out of a run.
 */
#include "generals/KwGeneralHuntWindow.h"

#include <algorithm>

#include "ActionComposite.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "Animation.h"
#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Log.h"
#include "ParticleSystem.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxNodeUtils.h"
#include "VxScrollLayer.h"
#include "VxText.h"
#include "VxTouchableSpriteSimple.h"
#include "city/KwMainUI.h"
#include "city/KwUICoinBar.h"
#include "city/KwUIEnergyBar.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "generals/KwCardAnimationPopup.h"
#include "generals/KwWuJiangInfoWindow.h"
#include "generals/KwWuJiangYingWindow.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwRaiseTextTipsLayer.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"
#include "store/KwMoneyPopup.h"

// The traders from left to right. The ids double as node tags, so _onGeneralHunt and
// _selectedTraderPosition can go from a node to its trader and back; the first is selected when
// the window opens.
const unsigned KwGeneralHuntWindow::GeneralHuntList[5] = {900010, 900020, 900030, 900040, 900050};

namespace {

const char* const kCardParticles = "Particles/CARD_par_cardmove_01.plist";
// The place of the newest card in the strip: the strip stands at 10, 190 and the card lies 35, 35
// inside its area, which gives 45, 225.
const engine::Point kStripLanding(45, 225);
const engine::Point kSilverBar(60, 285);
const engine::Point kRevealTarget(44, 225);
// Above the strip, which has z 1; the particle trail goes one below the card.
const int kFlyingZ = 50;

float conv(float x) { return KwDisplayHelper::shared()->convertPositionX(x, 240); }
float dist(float d) { return KwDisplayHelper::shared()->makeDIstance(d); }

// onEnter and onExit both walk the table of these pairs, so a message added to it is registered
// and removed without further code.
struct Observed {
    int id;
    SEL_MessageHandler handler;
};

// The messages the window observes while on stage, in registration order.
const Observed kObserved[] = {
    {MESSAGE_GENERAL_HUNT_SUCCESS, KW_MESSAGE_SELECTOR(KwGeneralHuntWindow::_onGeneralHuntSuccess)},
    {MESSAGE_GENERAL_HUNT_RUBBISH_CARD, KW_MESSAGE_SELECTOR(KwGeneralHuntWindow::_onGeneralHuntRubbishCard)},
    {MESSAGE_AUTO_GENERAL_HUNT_NETWORK_FAILURE, KW_MESSAGE_SELECTOR(KwGeneralHuntWindow::_onAutoGeneralHuntNetWorkFailure)},
    {MESSAGE_PLAYER_LEVEL_UP, KW_MESSAGE_SELECTOR(KwGeneralHuntWindow::_onPlayerLevelUp)},
    {MESSAGE_LOADING_END, KW_MESSAGE_SELECTOR(KwGeneralHuntWindow::_onHuntLoadingEnd)},
};

// Can find nothing for an id, so callers test for null before they read price, figure or stars.
const KwGeneralHunt* huntOf(unsigned id) { return kwFindRecord(KwStaticInfo::shared()->generalHunts(), id); }

bool isUnlocked(unsigned huntID)
{
    const std::vector<unsigned>& ids = KwPlayer::shared()->huntIDs;
    return std::find(ids.begin(), ids.end(), huntID) != ids.end();
}

// One blink of a bubble dot: optional wait, fade in, hold, fade out, pause. The three dots use
// waits of 0, 0.4 and 0.9 with holds of 1.9, 1.5 and 1.0. Each pair sums to 1.9, so every cycle
// lasts 1.9 + 0.16 + 0.2 + 0.25 = 2.51 s and the dots stay in step when repeated.
engine::FiniteTimeAction* fadeCycle(float before, float hold)
{
    std::vector<engine::FiniteTimeAction*> steps;
    if (before > 0) steps.push_back(engine::DelayTime::create(before));
    steps.push_back(engine::FadeIn::create(0.16f));
    steps.push_back(engine::DelayTime::create(hold));
    steps.push_back(engine::FadeOut::create(0.2f));
    steps.push_back(engine::DelayTime::create(0.25f));
    return engine::Sequence::create(steps);
}

} // namespace

KwGeneralHuntWindow* KwGeneralHuntWindow::create()
{
    KwGeneralHuntWindow* window = new KwGeneralHuntWindow();
    window->init();
    window->autorelease();
    return window;
}

KwGeneralHuntWindow::~KwGeneralHuntWindow() = default;

bool KwGeneralHuntWindow::init()
{
    // Switched off before the base init, as the window works out its wide-screen positions itself
    // through conv and dist.
    setIsAutoAdjustWideScreen(false);
    KwWindow::init(KwUIManager::shared()->allocateTouchPriority(), false);
    _results.clear();
    _isAutoHunting = false;
    _selectedTrader = GeneralHuntList[0];

    use("TP/LWJ.plist");
    use("TP/NPC.plist");
    // Stored in the shared animation cache under HUNT_ANIMATION, from which closeWindow removes it
    // again.
    VxMakeCachedAnimation("LWJ_lbl_zidongliejiang_0%u.png", 1, 2, 0.2f, HUNT_ANIMATION);

    _background = engine::Sprite::createWithSpriteFrameName("main_bg_zhenrong.png");
    _background->setPosition(conv(240), 220);
    float width = _background->getContentSize().width;
    // Stretches the background to the screen's scale; the test avoids a division by a zero width.
    if (width > 0) _background->setScaleX(dist(width) / width);
    addChild(_background, 0);
    _emptySprite = engine::Sprite::createWithSpriteFrameName("LWJ_bg6.png");
    _emptySprite->setPosition(conv(240), 220);
    addChild(_emptySprite, 0);
    _titleSprite = engine::Sprite::createWithSpriteFrameName("LWJ_lbl_liejiangjieguo.png");
    _titleSprite->setPosition(conv(240), 262);
    addChild(_titleSprite);

    _campButton = VxButton::buttonWithSpriteFrameName("LWJ_btn1.png", touchPriority, this,
                                                      KW_MENU_SELECTOR(KwGeneralHuntWindow::_onOpenWJY), 1.2f);
    _campButton->setPosition(conv(200), 165);
    addChild(_campButton, 0);

    // The automatic button must exist before _drawResultNode, which shows or hides it without a
    // null check. The same goes for the background, title, empty picture and camp button created
    // above.
    _drawYiJianLieJiang();
    _drawStatusNode();
    _drawResultNode();
    _drawHuntNode();
    return true;
}

void KwGeneralHuntWindow::onEnter()
{
    KwWindow::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    for (const Observed& entry : kObserved) bus->registerObserver(entry.id, this, entry.handler);
    // Posted after the registrations, so the window already hears its own messages if the tutorial
    // reacts at once.
    bus->postMessage(MESSAGE_TUTORIAL_GENERAL_HUNT_OPENED, nullptr);
}

void KwGeneralHuntWindow::onExit()
{
    KwWindow::onExit();
    KwMessageManager* bus = KwMessageManager::shared();
    for (const Observed& entry : kObserved) bus->unregisterObserver(entry.id, this, entry.handler);
}

bool KwGeneralHuntWindow::isConsumeKeyBack()
{
    // The answer changes with the run: true while the window is idle, false for as long as an
    // automatic run lasts.
    return !_isAutoHunting;
}

void KwGeneralHuntWindow::closeWindow()
{
    // The base call may give up the last reference, and the lines after it still belong to this
    // method.
    engine::RetainGuard keep(this);
    KwWindow::closeWindow();
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_GENERAL_HUNT_CLOSED, nullptr);
    engine::AnimationCache::shared()->removeAnimationByName(HUNT_ANIMATION);
}

// ---------------------------------------------------------------- drawing

void KwGeneralHuntWindow::_drawYiJianLieJiang()
{
    // The button is replaced, not changed, so its visible and touchable states are carried over
    // from the old one. On the first call there is none and both start as true.
    bool visible = true;
    bool touchable = true;
    if (_autoHuntButton) {
        visible = _autoHuntButton->isVisible();
        touchable = _autoHuntButton->isTouchEnabled();
        if (_autoHuntButton->getParent()) _autoHuntButton->removeFromParentAndCleanup(true);
    }
    // Below the configured level only the picture differs. The button still reacts, and its
    // handler tells the player which level is needed.
    bool early = KwPlayer::shared()->level < KwStaticInfo::shared()->getConfig("fast_hunt_bglv");
    _autoHuntButton =
        VxButton::buttonWithSpriteFrameName(early ? "LWJ_btn_yijianliejiang02.png" : "LWJ_btn_yijianliejiang.png",
                                            touchPriority, this,
                                            KW_MENU_SELECTOR(KwGeneralHuntWindow::_onAutoGeneralHuntBtnClick), 1.2f);
    _autoHuntButton->setPosition(conv(290), 165);
    _autoHuntButton->setVisible(visible);
    _autoHuntButton->setTouchEnabled(touchable);
    addChild(_autoHuntButton, 0);
}

void KwGeneralHuntWindow::_drawStatusNode()
{
    // Rebuilds the row of bars as one node: silver, gold and the two energy bars, 100 points
    // apart.
    if (_statusNode) _statusNode->removeFromParentAndCleanup(true);
    _statusNode = engine::Node::create();
    _statusNode->setPosition(60, 283);
    KwUICoinBar* silver = KwUICoinBar::create(touchPriority, 1, true, false, true);
    silver->setPosition(0, 0);
    _statusNode->addChild(silver);
    KwUICoinBar* gold = KwUICoinBar::create(touchPriority, 0, true, false, true);
    gold->setPosition(100, 0);
    _statusNode->addChild(gold);
    KwUIEnergyBar* energy = KwUIEnergyBar::create(touchPriority, 1, true, true, true);
    energy->setPosition(200, 0);
    _statusNode->addChild(energy);
    KwUIEnergyBar* stamina = KwUIEnergyBar::create(touchPriority, 0, true, true, true);
    stamina->setPosition(300, 0);
    _statusNode->addChild(stamina);
    addChild(_statusNode);
}

void KwGeneralHuntWindow::_refreshGeneralResults()
{
    // Drops the ids of generals the player no longer holds, for instance after they were given up
    // in another window. The order of the others stays, so the last entry is still the newest one
    // left.
    KwPlayer* player = KwPlayer::shared();
    _results.erase(std::remove_if(_results.begin(), _results.end(),
                                  [player](unsigned id) { return player->getGeneralAttribute(id) == nullptr; }),
                   _results.end());
}

// Rebuilds the strip from _results and switches the whole upper half between its two looks: with
// results the background, title and both buttons show, without them only the empty picture.
void KwGeneralHuntWindow::_drawResultNode()
{
    if (_resultStrip && _resultStrip->getParent()) _resultStrip->removeFromParentAndCleanup(true);
    _resultStrip = nullptr;
    _refreshGeneralResults();
    bool any = !_results.empty();
    _background->setVisible(any);
    _emptySprite->setVisible(!any);
    _campButton->setVisible(any);
    _campButton->setTouchEnabled(any);
    _autoHuntButton->setVisible(any);
    _autoHuntButton->setTouchEnabled(any);
    _titleSprite->setVisible(any);
    // _resultStrip stays null in this case, and _setNewCardNodeVisible relies on that.
    if (!any) return;

    bool wide = KwDisplayHelper::shared()->isIphone5();
    _resultStrip = VxScrollLayer::horizontalScrollLayerWithSize(
        engine::Size(wide ? dist(450) : 460, 80), touchPriority,
        engine::Sprite::createWithSpriteFrameName("main_scrollbar.png"), true, true);
    _resultStrip->setAnchorPoint(engine::Point(0, 0));
    _resultStrip->setPosition(dist(10), 190);
    addChild(_resultStrip, 1);
    engine::Rect stripRect = _resultStrip->getRect();
    KwPlayer* player = KwPlayer::shared();
    unsigned placed = 0;
    // Walked backwards to put the newest card on the left: results 7, 8, 9 place 9 at x 0, 8 at 50
    // and 7 at 100.
    for (auto it = _results.rbegin(); it != _results.rend(); ++it) {
        KwGeneralAttributes* general = player->getGeneralAttribute(*it);
        if (!general) continue;
        VxTouchableSpriteSimple* area = VxTouchableSpriteSimple::touchableLayerWithSize(
            engine::Size(50, 50), touchPriority, this, KW_MENU_SELECTOR(KwGeneralHuntWindow::_onGeneralViewInfo));
        area->setTag(static_cast<int>(*it));
        area->validTouchRect = stripRect;
        engine::Node* card = KwUIFactory::makeGeneralTinyCardNode(general, 0, true, false, false);
        card->setPosition(35, 35);
        area->addChild(card);
        area->setAnchorPoint(engine::Point(0, 0));
        area->setPosition(50.0f * static_cast<float>(placed), 0);
        // The newest card is built hidden, since a flying copy is still on its way to this place.
        // _setNewCardNodeVisible shows it on landing.
        if (it == _results.rbegin()) area->setVisible(false);
        _resultStrip->_internalNode->addChild(area, 0, static_cast<int>(*it));
        ++placed;
    }
    // The content is as wide as the cards placed, 150 points for 3. The scroll bar is worked out
    // after that because it depends on the size.
    _resultStrip->_internalNode->setContentSize(engine::Size(50.0f * static_cast<float>(placed), 80));
    _resultStrip->calculateScrollBar();
}

// Rebuilds all five traders. This is what moves the selection frame, brings in newly unlocked
// traders and places the bubble again, so it runs after each hunt answer.
void KwGeneralHuntWindow::_drawHuntNode()
{
    if (_huntNode && _huntNode->getParent()) _huntNode->removeFromParentAndCleanup(true);
    _huntNode = engine::Node::create();
    _huntNode->setPosition(35, 60);
    for (unsigned i = 0; i < 5; ++i) {
        engine::Node* trader = _makeGeneralHuntNode(GeneralHuntList[i]);
        // With dist leaving 95 unchanged, the traders stand at x 5, 100, 195, 290 and 385.
        trader->setPosition(dist(95) * static_cast<float>(i) + 5, 10);
        _huntNode->addChild(trader, 0, static_cast<int>(GeneralHuntList[i]));
    }
    addChild(_huntNode);
}

// Builds one trader as a tap area with its layers stacked by z. A trader without a record still
// gets a tile, with price 0, stars 0~0 and no figure, and a tap on it ends in the notice of
// _onGeneralHunt.
engine::Node* KwGeneralHuntWindow::_makeGeneralHuntNode(unsigned huntID)
{
    VxTouchableSpriteSimple* area = VxTouchableSpriteSimple::touchableLayerWithSize(
        engine::Size(70, 85), touchPriority, this, KW_MENU_SELECTOR(KwGeneralHuntWindow::_onGeneralHunt));
    area->setTag(static_cast<int>(huntID));
    const KwGeneralHunt* hunt = huntOf(huntID);
    bool unlocked = isUnlocked(huntID);
    auto add = [area](const char* frame, float x, float y, int z) {
        engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
        s->setPosition(x, y);
        area->addChild(s, z);
        return s;
    };
    add("LWJ_bg2.png", 50, 40, 0);
    // Reflects _selectedTrader at the time of drawing. A tap only stores the choice, so the frame
    // moves when the answer redraws the traders.
    if (huntID == _selectedTrader) add("LWJ_bg4.png", 49, 42, 1);
    if (hunt) {
        std::string figure = (unlocked ? hunt->figure : hunt->unlockFigure) + ".png";
        add(figure.c_str(), 46, 57, 3);
    }
    add("LWJ_bg3.png", 49, 42, 4);
    add("LWJ_name.png", 18, 55, 5);
    engine::LabelTTF* name = engine::LabelTTF::create(KwStaticInfo::shared()->getTextByID(hunt ? hunt->name : 0), "Arial",
                                                      11, engine::Size(12, 50), engine::TextAlignment::CENTER);
    name->setAnchorPoint(engine::Point(0.5f, 0.5f));
    name->setColor(unlocked ? engine::Color3B(255, 255, 0) : engine::Color3B(90, 90, 90));
    name->setPosition(18, 50);
    area->addChild(name, 6);
    add("LWJ_bg5.png", 50, 0, 7);
    add("main_silver_coin.png", 30, 2, 8);
    engine::LabelBMFont* price = engine::LabelBMFont::create(VxFormat("%u", hunt ? hunt->price : 0), "Font/yellow_24.fnt");
    price->setPosition(58, 2);
    area->addChild(price, 9);
    add("LWJ_star_bg.png", 50, 105, 10);
    engine::LabelBMFont* stars = engine::LabelBMFont::create(
        VxFormat("%u~%u", hunt ? hunt->lowestStar : 0, hunt ? hunt->highestStar : 0), "Font/yellow_24.fnt");
    stars->setPosition(56, 106);
    area->addChild(stars, 11);

    // With no trader unlocked there is no best one and no bubble.
    unsigned best = KwPlayer::shared()->getUnlockMaxHighStarGeneralHuntID();
    if (best != 0 && best == huntID) {
        engine::Node* bubble = engine::Node::create();
        bubble->setPosition(78, 79);
        bubble->addChild(engine::Sprite::createWithSpriteFrameName("LWJ_call_bg.png"));
        const float xs[] = {-8, 0, 8};
        const float before[] = {0, 0.4f, 0.9f};
        const float hold[] = {1.9f, 1.5f, 1.0f};
        for (int i = 0; i < 3; ++i) {
            engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName("LWJ_call_bg2.png");
            dot->setPosition(xs[i], 2);
            // Starts invisible because each cycle opens with a wait or a fade in.
            dot->setOpacity(0);
            dot->runAction(engine::RepeatForever::create(fadeCycle(before[i], hold[i])));
            bubble->addChild(dot, 1, i + 1);
        }
        area->addChild(bubble, 12, 12);
    }
    return area;
}

void KwGeneralHuntWindow::_drawWindow()
{
    _drawResultNode();
    _drawHuntNode();
}

void KwGeneralHuntWindow::_setNewCardNodeVisible()
{
    if (!_resultStrip || _results.empty()) return;
    // The last result is the newest, and its area in the strip carries the id as tag. If the
    // general has gone from the strip meanwhile, nothing happens.
    engine::Node* card = _resultStrip->_internalNode->getChildByTag(static_cast<int>(_results.back()));
    if (card) card->setVisible(true);
}

void KwGeneralHuntWindow::_removeNode(engine::Node* node)
{
    if (node) node->removeFromParentAndCleanup(true);
}

void KwGeneralHuntWindow::_onFlightEnd(engine::Node* node)
{
    // The removal stops the card's own actions, so the end is called from here.
    engine::RetainGuard keep(this);
    _removeNode(node);
    _onCardAnimationEnd();
}

// The middle of the selected trader, measured inside _huntNode; callers add that node's position
// to get window coordinates. The third trader at 195, 10 gives 235, 55, and with 35, 60 added the
// card starts at 270, 115.
engine::Point KwGeneralHuntWindow::_selectedTraderPosition() const
{
    engine::Node* trader = _huntNode ? _huntNode->getChildByTag(static_cast<int>(_selectedTrader)) : nullptr;
    engine::Point at = trader ? trader->getPosition() : engine::Point();
    return engine::Point(at.x + 40, at.y + 45);
}

// ---------------------------------------------------------------- hunting

void KwGeneralHuntWindow::_onGeneralHunt(engine::Object* sender)
{
    engine::Node* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    unsigned huntID = static_cast<unsigned>(node->getTag());
    // Stored before any check, because the flight of the answer starts from this trader.
    _selectedTrader = huntID;
    KwPlayer* player = KwPlayer::shared();
    const KwGeneralHunt* hunt = huntOf(huntID);
    bool sent = false;
    if (!isUnlocked(huntID) || !hunt) {
        if (KwMainUI::hasShared()) KwMainUI::shared()->showNotice(10013301u, true, false);
    } else if (player->huntCnt != 0 && !KwTutorialManager::shared()->isInTutorial() && player->silver < hunt->price) {
        // The price is not checked for the player's very first hunt, when huntCnt is 0, nor during
        // the tutorial. Otherwise 300 silver against a price of 500 opens this popup.
        KwUIManager::shared()->pushPopupAtBack(KwMoneyPopup::createWithType(1));
    } else if (_isAutoHunting || player->checkGeneralBagLimit()) {
        // The bag limit is tested here for single hunts only. A run had it tested once at its
        // start and goes on without asking again.
        KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_GENERAL_HUNT_STARTED, nullptr);
        // Set before the request goes out, so that an answer arriving during the call would still
        // clear it.
        if (_isAutoHunting) _huntPending = true;
        KwLogic::shared()->generalHuntStart(huntID, _isAutoHunting);
        sent = true;
    }
    // A run whose next hunt cannot go out ends here rather than waiting for an answer.
    if (!sent && _isAutoHunting) _endAutoHunt();
}

void KwGeneralHuntWindow::_onAutoGeneralHuntBtnClick(engine::Object*)
{
    KwPlayer* player = KwPlayer::shared();
    unsigned gate = KwStaticInfo::shared()->getConfig("fast_hunt_bglv");
    if (player->level < gate) {
        std::string text = KwStaticInfo::shared()->getTextByID(10013303);
        VxStringReplace(text, "@1", VxFormat("%u", gate));
        if (KwMainUI::hasShared()) KwMainUI::shared()->showNotice(text.c_str(), true, false);
        return;
    }
    unsigned best = player->getUnlockMaxHighStarGeneralHuntID();
    const KwGeneralHunt* hunt = huntOf(best);
    // No unlocked trader: nothing to run.
    if (best == 0 || !hunt) return;
    // Checked without the first-hunt and tutorial exceptions of _onGeneralHunt, so a run starts
    // only if the first hunt can be paid for.
    if (player->silver < hunt->price) {
        KwUIManager::shared()->pushPopupAtBack(KwMoneyPopup::createWithType(1));
        return;
    }
    if (!player->checkGeneralBagLimit()) return;
    // Must be set before _onGeneralHunt, which reads it to mark the hunt as pending and to pass it
    // on to KwLogic.
    _isAutoHunting = true;
    _autoHuntCount = 0;
    // Touches stay changed for the whole run, and _endAutoHunt restores them. Any new way of
    // stopping a run has to go through that method.
    if (KwMainUI::hasShared()) KwMainUI::shared()->setFullScreeenTouchUnable(false);
    // The button poses as a trader: with the best trader's id as its tag it can be passed to
    // _onGeneralHunt like a tapped tile.
    _autoHuntButton->setTag(static_cast<int>(best));
    _onGeneralHunt(_autoHuntButton);
}

void KwGeneralHuntWindow::_onGeneralHuntSuccess(void* object)
{
    unsigned id = KwMessageIntFromObject(object);
    // Cleared first, so that a check already scheduled for the next frame finds nothing to end.
    _huntPending = false;
    _results.push_back(id);
    KwPlayer* player = KwPlayer::shared();
    KwGeneralAttributes* general = player->getGeneralAttribute(id);
    unsigned star = general ? general->getStar() : 0;
    // A general of a type already seen and below 4 stars gets the short flight. A new type, 4
    // stars or more, or an id the player does not hold goes to the full-screen reveal.
    if (general && player->isHaveSeen(general->typeID) && star < 4) {
        engine::Point start = _selectedTraderPosition() + _huntNode->getPosition();
        _drawWindow();
        engine::Node* card = KwUIFactory::makeGeneralTinyCardNode(general, 0, true, false, false);
        card->setTag(static_cast<int>(id));
        card->setPosition(start);
        addChild(card, kFlyingZ, static_cast<int>(id));
        // Four full turns during the 0.32 s flight, then 0.12 s of growing. At 0.44 s the hidden
        // strip card appears beneath the copy, which shrinks back for 0.19 s and is removed at
        // 0.63 s by _onFlightEnd, which also continues a run.
        card->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveTo::create(0.32f, kStripLanding), engine::RotateBy::create(0.32f, -1440)),
            engine::ScaleTo::create(0.12f, 1.25f),
            engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwGeneralHuntWindow::_setNewCardNodeVisible)),
            engine::ScaleTo::create(0.19f, 1.0f),
            engine::CallFuncN::create(this, KW_CALLFUNCN_SELECTOR(KwGeneralHuntWindow::_onFlightEnd))));
        engine::ParticleSystem* trail = engine::ParticleSystem::create(kCardParticles);
        trail->setPositionType(engine::PositionType::GROUPED);
        trail->setAutoRemoveOnFinish(true);
        trail->setPosition(start.x, start.y - 8);
        addChild(trail, kFlyingZ - 1);
        // The trail follows the same path and removes itself on landing, independently of the
        // card.
        trail->runAction(engine::Sequence::create(engine::MoveTo::create(0.32f, kStripLanding),
                                                  engine::RemoveSelf::create(true)));
        return;
    }
    KwUIManager::shared()->pushPopupAtBack(KwCardAnimationPopup::popupWithGeneralHuntWindow(0, id, kRevealTarget, this));
    _drawWindow();
    // No card flies to the strip on this path, so the new one is shown right after the redraw.
    _setNewCardNodeVisible();
}

void KwGeneralHuntWindow::_onGeneralHuntRubbishCard(void* object)
{
    // The message carries the silver received instead of a general id. _results is not touched, so
    // the strip stays as it is and only the traders are redrawn.
    unsigned silver = KwMessageIntFromObject(object);
    _huntPending = false;
    std::string text = KwStaticInfo::shared()->getTextByID(10013302);
    VxStringReplace(text, "@1", VxFormat("%u", silver));
    if (KwMainUI::hasShared()) {
        KwMainUI::shared()->addChild(KwRaiseTextTipsLayer::layerWithText(text.c_str(), nullptr), 8);
    }
    engine::Point start = _selectedTraderPosition() + _huntNode->getPosition();
    _drawHuntNode();
    engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("LWJ_feika.png");
    card->setPosition(start);
    addChild(card, kFlyingZ);
    // Flies to the silver bar in 0.32 s and shrinks to a fifth in 0.3 s. It ends in _onFlightEnd
    // like a real card, so a rubbish card counts as one hunt of the run.
    card->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.32f, kSilverBar), engine::RotateBy::create(0.32f, -1440)),
        engine::ScaleTo::create(0.3f, 0.2f),
        engine::CallFuncN::create(this, KW_CALLFUNCN_SELECTOR(KwGeneralHuntWindow::_onFlightEnd))));
    engine::ParticleSystem* trail = engine::ParticleSystem::create(kCardParticles);
    trail->setPositionType(engine::PositionType::GROUPED);
    trail->setAutoRemoveOnFinish(true);
    trail->setPosition(start.x, start.y - 8);
    addChild(trail, kFlyingZ - 1);
    trail->runAction(engine::Sequence::create(engine::MoveTo::create(0.32f, kSilverBar), engine::ScaleTo::create(0.3f, 0.2f),
                                              engine::RemoveSelf::create(true)));
}

void KwGeneralHuntWindow::_onAutoGeneralHuntNetWorkFailure(void*)
{
    // Cleared whether or not a run is on; after a failed single hunt there is nothing more to do.
    _huntPending = false;
    if (_isAutoHunting) _endAutoHunt();
}

void KwGeneralHuntWindow::_onHuntLoadingEnd(void*)
{
    // The result messages of the same answer follow the busy end at once; a refused hunt
    // posts none of them, which the check on the next frame finds.
    if (_isAutoHunting && _huntPending) {
        // A delay of 0 puts the check on the next frame, after the messages posted in this one.
        scheduleOnce(KW_SCHEDULE_SELECTOR(KwGeneralHuntWindow::_checkHuntOutcome), 0);
    }
}

void KwGeneralHuntWindow::_checkHuntOutcome(float)
{
    // Tested again because the answer may have arrived, or the run ended, since the check was
    // scheduled.
    if (!_isAutoHunting || !_huntPending) return;
    engine::log("general hunt: a hunt of the automatic run was refused, the run ends");
    _huntPending = false;
    _endAutoHunt();
}

void KwGeneralHuntWindow::_endAutoHunt()
{
    // The count is left as it is, since _onCardAnimationEnd still compares it with the limit after
    // this call.
    _isAutoHunting = false;
    if (KwMainUI::hasShared()) KwMainUI::shared()->setFullScreeenTouchEnable();
}

void KwGeneralHuntWindow::_onPlayerLevelUp(void*)
{
    // The new level may change the button's picture, so the button is made again first;
    // _drawResultNode then sets its visibility to suit the results.
    _drawYiJianLieJiang();
    _drawResultNode();
}

// The step of an automatic run, taken when the animation of a result is over; after a single hunt
// it does nothing. It counts the hunt and either sends the next or ends the run.
void KwGeneralHuntWindow::_onCardAnimationEnd()
{
    if (!_isAutoHunting) return;
    ++_autoHuntCount;
    KwPlayer* player = KwPlayer::shared();
    // Asked again after each hunt, because the unlocked traders can change with an answer; the run
    // then moves on to the new best one.
    unsigned best = player->getUnlockMaxHighStarGeneralHuntID();
    const KwGeneralHunt* hunt = huntOf(best);
    unsigned limit = KwStaticInfo::shared()->getConfig("fast_hunt");
    if (_autoHuntCount < limit && hunt && player->silver >= hunt->price) {
        _autoHuntButton->setTag(static_cast<int>(best));
        _onGeneralHunt(_autoHuntButton);
        // If this hunt cannot be sent after all, _onGeneralHunt has already ended the run.
        return;
    }
    _endAutoHunt();
    // Explains a run that stopped early. With a limit of 10, a stop after 4 hunts for lack of
    // silver shows the notice, while a run that reached 10 ends without one.
    if (_autoHuntCount < limit && KwMainUI::hasShared()) KwMainUI::shared()->showNotice(10013304u, true, false);
}

// ---------------------------------------------------------------- other buttons

void KwGeneralHuntWindow::_onOpenWJY(engine::Object*)
{
    KwUIManager::shared()->pushWindow(KwWuJiangYingWindow::windowWithGeneralSlot(-1));
}

void KwGeneralHuntWindow::_onGeneralViewInfo(engine::Object* sender)
{
    engine::Node* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    // The sender is an area of the strip, which _drawResultNode tagged with the general's id.
    unsigned id = static_cast<unsigned>(node->getTag());
    // A result that left the player meanwhile opens nothing.
    if (!KwPlayer::shared()->getGeneralAttribute(id)) return;
    KwUIManager::shared()->pushWindow(KwWuJiangInfoWindow::windowWithGeneralID(id, -1, true));
}
