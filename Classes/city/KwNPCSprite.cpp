/*
 * Builds a street walker from two nodes: the layer itself carries position, strolls and speech
 * timers, while the child figure plays the frame animations and is mirrored to turn. Because the
 * action lists are separate, stopping the figure's animation does not stop the movement, and the
 * other way round. A stroll is one action sequence on the layer whose last step calls the next
 * stroll, so anything that cancels it must also arrange for walking to resume. Speech does this
 * through a timer that hides the bubble and strolls again. Fleeing cancels both lists, sets a flag
 * that refuses further taps and lines, and ends with a single run that nothing follows.
 */
#include "city/KwNPCSprite.h"

#include <climits>

#include "ActionComposite.h"
#include "ActionEase.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "Animate.h"
#include "Animation.h"
#include "LabelTTF.h"
#include "Log.h"
#include "Random.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxPhysics.h"
#include "VxSound.h"
#include "city/KwMainCityScene.h"
#include "data/KwDataTypes.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "progression/KwSignInWindow.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

namespace {

// The four animations of the townspeople, indexed by kind.
const char* const IDLE_NAMES[] = {"baixing_male_idle", "baixing_female_idle", "laoren_male_idle", "laoren_female_idle"};
// The order of the entries must match the first four values of Kind, since the kind is used
// directly as the index.
const char* const WALK_NAMES[] = {"baixing_male_move", "baixing_female_move", "laoren_male_move", "laoren_female_move"};
const char* const SCARE_NAMES[] = {"baixing_male_scare", "baixing_female_scare", "laoren_male_scare",
                                   "laoren_female_scare"};
const char* const FLEE_NAMES[] = {"baixing_male_flee", "baixing_female_flee", "laoren_male_flee", "laoren_female_flee"};
// Indexed by kind like the animation names, so a kind above 3 must be ruled out before reading it.
const char* const TALK_SOUNDS[] = {"Music/sound_maleyouth_01.mp3", "Music/sound_girl_01.mp3",
                                   "Music/sound_oldman_01.mp3", "Music/sound_oldlady_01.mp3"};

constexpr int SIGN_IN_SIGNED_TEXT = 10030201;
constexpr int SIGN_IN_DUE_TEXT = 10030202;

// The lower limit of 0 keeps the result from being negative, which the parity tests, the unsigned
// casts and the remainders below rely on.
int rnd() { return engine::Random::shared()->nextInt(0, INT_MAX); }

engine::Animation* cached(const char* name) { return engine::AnimationCache::shared()->animationByName(name); }

bool isAnimal(int kind) { return kind == KwNPCSprite::NPC_COCK || kind == KwNPCSprite::NPC_CAT; }

} // namespace

// The band is given in the same coordinates as the position: left 100 and range 300 let the walker
// stroll between x 100 and x 400. The position is set only after the init, so nothing in the init
// may depend on it. The result is autoreleased, so the caller has to add it to a parent or retain
// it.
KwNPCSprite* KwNPCSprite::spriteWithAnimation(bool atHome, int kind, KwPlayer* player, const engine::Size& size,
                                              const engine::Point& position, int range, int speed, float left,
                                              KwMainCityScene* scene)
{
    KwNPCSprite* sprite = new KwNPCSprite();
    sprite->initWithAnimation(atHome, kind, player, size, range, speed, left, scene);
    sprite->setAnchorPoint(engine::Point(0, 0));
    sprite->setPosition(position);
    sprite->autorelease();
    return sprite;
}

// Gives back the one reference taken on each template action when it was built. A kind without
// some animation has null there, hence the test.
KwNPCSprite::~KwNPCSprite()
{
    for (engine::Action* action : {_walkAnim, _idleAnim, _scareAnim, _fleeAnim})
        if (action) action->release();
}

bool KwNPCSprite::initWithAnimation(bool atHome, int kind, KwPlayer* player, const engine::Size& size, int range,
                                    int speed, float left, KwMainCityScene* scene)
{
    VxLayer::init();
    setContentSize(size);
    isSwallow = false;
    setTouchEnabled(true);
    _player = player;
    _leftBound = left;
    // Strolls and runs divide a distance by the speed, so zero or a negative value is replaced by
    // 1.
    _speed = speed > 0 ? static_cast<float>(speed) : 1.0f;
    _rightBound = left + range;
    _kind = kind;
    _scene = scene;
    _atHome = atHome;
    // Only the presence of a player counts here; it makes touchEnded ignore taps on this walker.
    _hasPlayer = player != nullptr;
    touchPriority = KwUIManager::getReservedTouchPriorityLow(1);

    _shadow = engine::Sprite::create("MainCity/ZC_shadow.png");
    const float shadowWidth = _shadow->getContentSize().width;
    if (isAnimal(kind)) {
        _shadow->setScale(0.25f);
        _shadow->setPosition(engine::Point(size.width * 0.5f - 5, 8));
    } else {
        // Stretches the shadow to 80% of the walker's width: a walker 100 wide with a shadow image
        // 40 wide gets scale 2. An image without width keeps scale 1 instead of dividing by zero.
        _shadow->setScale(shadowWidth > 0 ? size.width * 0.8f / shadowWidth : 1.0f);
        _shadow->setPosition(engine::Point(size.width * 0.5f + 5, 11));
    }
    _shadow->setOpacity(128);
    addChild(_shadow, 0, SHADOW_TAG);

    // The figure starts without an image of its own; its pictures come from the animations run on
    // it later.
    _inside = engine::Sprite::create();
    _inside->setOriginScale(1.5f);
    _inside->setAnchorPoint(engine::Point(0, 0));
    _inside->setContentSize(size);
    addChild(_inside);

    // This range test also protects the name tables, which have just four entries each.
    if (kind >= NPC_MALE && kind <= NPC_OLD_WOMAN) {
        _inside->setScale(0.9f);
        _idleAnim = _animation(IDLE_NAMES[kind]);
        _walkAnim = _animation(WALK_NAMES[kind]);
        _scareAnim = _animation(SCARE_NAMES[kind]);
        _fleeAnim = _animation(FLEE_NAMES[kind]);
    } else if (kind == NPC_LORD && player) {
        // A missing avatar animation leaves the idle action null, and the standby method then
        // merely stops the figure. The retain balances the release in the destructor.
        if (engine::Animation* idle = player->getAvatarAnimation(PLAYER_AVATAR_ANIMATION_IDLE)) {
            _idleAnim = engine::Animate::create(idle);
            _idleAnim->retain();
        }
    } else if (kind == NPC_COCK) {
        _idleAnim = _animation("npc_cock_idle");
        _walkAnim = _animation("npc_cock_move");
    } else if (kind == NPC_CAT) {
        _idleAnim = _animation("npc_cat_idle");
        _walkAnim = _animation("npc_cat_move");
    }
    // Must come after the kind, the home flag and the figure are set, because it reads the first
    // two to decide whether a sign-in mark is due from the start.
    _setLaopopoDialog(nullptr);
    return true;
}

// Returns a retained action that the destructor releases, or null when the cache lacks the
// animation. Every user tests for null, so a missing animation costs the picture but not the walk.
engine::Action* KwNPCSprite::_animation(const char* name) const
{
    engine::Animation* animation = cached(name);
    if (!animation) {
        engine::log("KwNPCSprite: no animation %s in the cache", name);
        return nullptr;
    }
    engine::Action* action = engine::Animate::create(animation);
    action->retain();
    return action;
}

// Goes through the turn methods because mirroring alone would leave the anchor, the offset and the
// animals' shadow set for the other direction.
void KwNPCSprite::setFlipX(bool flip)
{
    if (flip) _turnLeft();
    else _turnRight();
}

// Registered only while on stage, so that a sign-in removes the mark at once. onExit must
// unregister with the same message and selector.
void KwNPCSprite::onEnter()
{
    VxLayer::onEnter();
    KwMessageManager::shared()->registerObserver(MESSAGE_SIGN_IN_SUCCESS, this,
                                                 KW_MESSAGE_SELECTOR(KwNPCSprite::_setLaopopoDialog));
}

void KwNPCSprite::onExit()
{
    KwMessageManager::shared()->unregisterObserver(MESSAGE_SIGN_IN_SUCCESS, this,
                                                   KW_MESSAGE_SELECTOR(KwNPCSprite::_setLaopopoDialog));
    VxLayer::onExit();
}

// --- strolling

void KwNPCSprite::randomWalk()
{
    // Measures the free room from the present position, since a stroll may have been cut short
    // anywhere in the band.
    const float x = getPosition().x;
    const bool right = rnd() % 2 == 1;
    const float room = right ? _rightBound - x : x - _leftBound;
    const unsigned d = room > 0 ? static_cast<unsigned>(room) : 0u;
    // The length falls in the upper half of the room: with 300 free, h is 150 and the length is
    // 150 to 299, so the walker stays inside the band. Without room, h becomes 1, which avoids a
    // remainder by zero and gives a one-unit step.
    unsigned h = d / 2;
    if (h == 0) h = 1;
    const unsigned length = h + static_cast<unsigned>(rnd()) % h;
    // A length of 150 at speed 30 takes 5 seconds; the way back uses the same time and the
    // opposite offset.
    const float t = length / _speed;
    const engine::Point delta(right ? static_cast<float>(length) : -static_cast<float>(length), 0);
    _lastStroll = delta.x;
    engine::FiniteTimeAction* out = engine::MoveBy::create(t, delta);
    engine::FiniteTimeAction* back = engine::MoveBy::create(t, engine::Point(-delta.x, 0));
    auto turnOut = engine::CallFunc::create(this, right ? KW_CALLFUNC_SELECTOR(KwNPCSprite::_turnRight)
                                                        : KW_CALLFUNC_SELECTOR(KwNPCSprite::_turnLeft));
    auto turnBack = engine::CallFunc::create(this, right ? KW_CALLFUNC_SELECTOR(KwNPCSprite::_turnLeft)
                                                         : KW_CALLFUNC_SELECTOR(KwNPCSprite::_turnRight));
    // Each use needs its own action object, so these build a new one for the outward and the
    // return leg.
    auto walk = [this]() { return engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwNPCSprite::_playWalkAnim)); };
    auto stand = [this]() {
        return engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwNPCSprite::_playStandbyAnim));
    };
    // The final call plans a new stroll with a new direction and length. Cancelling the sequence
    // also drops that call, and then no further stroll starts by itself.
    runAction(engine::Sequence::create(
        {turnOut, walk(), out, stand(), engine::DelayTime::create(6), turnBack, walk(), back, stand(),
         engine::DelayTime::create(6), engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwNPCSprite::randomWalk))}));
}

// Clears whatever the figure was playing, so two frame animations never compete. A copy is run so
// that the stored action stays a template for the next leg. Kinds without a walk animation glide
// along without one.
void KwNPCSprite::_playWalkAnim()
{
    _inside->stopAllActions();
    if (_walkAnim) _inside->runAction(engine::RepeatForever::create(static_cast<engine::FiniteTimeAction*>(_walkAnim->copy())));
}

void KwNPCSprite::_playStandbyAnim()
{
    _inside->stopAllActions();
    if (_idleAnim) _inside->runAction(engine::RepeatForever::create(static_cast<engine::FiniteTimeAction*>(_idleAnim->copy())));
}

void KwNPCSprite::_playFleeAnim()
{
    _inside->stopAllActions();
    if (_fleeAnim) _inside->runAction(engine::RepeatForever::create(static_cast<engine::FiniteTimeAction*>(_fleeAnim->copy())));
}

// Cancels the stroll and also a pending speech timer, as both run on the layer. The walker then
// stands until something calls randomWalk; for a spoken line that is _speechEnd.
void KwNPCSprite::_stopWalk()
{
    stopAllActions();
    _playStandbyAnim();
}

// Anchors the figure at the lower-left corner of the walker's box and undoes the offset of a left
// turn. The animals then get small corrections of their own.
void KwNPCSprite::_turnRight()
{
    const float width = getContentSize().width;
    _inside->setFlipX(false);
    _inside->setAnchorPoint(engine::Point(0, 0));
    _inside->setPosition(engine::Point(0, 0));
    if (_kind == NPC_COCK) {
        _shadow->setPosition(engine::Point(width * 0.5f - 10, _shadow->getPosition().y));
        _inside->setPosition(engine::Point(6, 2));
    } else if (_kind == NPC_CAT) {
        _inside->setPosition(engine::Point(10, 2));
    }
}

void KwNPCSprite::_turnLeft()
{
    const float width = getContentSize().width;
    _inside->setFlipX(true);
    // With the anchor on the right edge and the position at the full width, the mirrored figure
    // stays within the same box instead of jumping sideways.
    _inside->setAnchorPoint(engine::Point(1, 0));
    _inside->setPosition(engine::Point(width, 0));
    if (_kind == NPC_COCK) {
        _shadow->setPosition(engine::Point(width * 0.5f - 5, _shadow->getPosition().y));
        _inside->setPosition(engine::Point(width - 25, 2));
    } else if (_kind == NPC_CAT) {
        _shadow->setPosition(engine::Point(width * 0.5f + 5, _shadow->getPosition().y));
        _inside->setPosition(engine::Point(width - 8, 2));
    }
}

// An action run here lasts only until the next walk, standby or flee animation, since each of
// these clears the figure's actions first.
void KwNPCSprite::runActionOnInsideSprite(engine::Action* action)
{
    if (action) _inside->runAction(action);
}

// --- speech

bool KwNPCSprite::canSpeak() const
{
    // The old woman's lines are fixed texts, not tips, so she is answered before the tip list is
    // asked for.
    if (_kind == NPC_OLD_WOMAN) return true;
    if (_kind == NPC_LORD) return false;
    const std::vector<unsigned>* tips = KwStaticInfo::shared()->getTipsByNpcType(static_cast<unsigned>(_kind));
    return tips && !tips->empty();
}

// The old woman's line follows the player's sign-in state at the moment of the call; other kinds
// draw one of their tips at random, so repeated calls may differ. Null means the kind has no tips.
const char* KwNPCSprite::_getNpcNormalText() const
{
    KwStaticInfo* info = KwStaticInfo::shared();
    if (_kind == NPC_OLD_WOMAN)
        return info->getTextByID(KwPlayer::shared()->isSigned ? SIGN_IN_SIGNED_TEXT : SIGN_IN_DUE_TEXT);
    const std::vector<unsigned>* tips = info->getTipsByNpcType(static_cast<unsigned>(_kind));
    // A kind without lines has nothing to say (no index can be drawn from an empty list).
    if (!tips || tips->empty()) return nullptr;
    // The remainder keeps the index in range: with 4 tips, a draw of 10 picks index 2.
    return info->getTextByID((*tips)[static_cast<unsigned>(rnd()) % tips->size()]);
}

// Replaces any open bubble and starts a 5 second timer for the new one. It does not cancel an
// older timer, so the callers here run _stopWalk first; otherwise the old timer could close the
// new bubble early, and the walk it restarts could overlap one still running.
void KwNPCSprite::_speak(const char* text, bool walkAfter, bool keep)
{
    _hideSpeak();
    _speech = engine::Sprite::createWithSpriteFrameName("ZC_npc.png");
    engine::LabelTTF* label = engine::LabelTTF::create(text ? text : "", "Arial", 11, engine::Size(160, 100),
                                                       engine::TextAlignment::LEFT);
    label->setColor(engine::Color3B(0, 0, 0));
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    label->setPosition(engine::Point(105, -3));
    _speech->addChild(label);
    _speech->setPosition(isAnimal(_kind) ? engine::Point(40, 60) : engine::Point(40, 90));
    addChild(_speech);
    // The timer's data argument already carries walkAfter, so this flag waits in a field until
    // _speechEnd reads it.
    _keepSpeech = keep;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(5),
        engine::CallFuncND::create(this, KW_CALLFUNCND_SELECTOR(KwNPCSprite::_speechEnd),
                                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(walkAfter)))));
}

// The pointer is only a flag: false was cast to null and true to a non-null value, and it must
// never be dereferenced.
void KwNPCSprite::_speechEnd(engine::Node*, void* walkAfter)
{
    if (!_keepSpeech) _hideSpeak();
    if (walkAfter) randomWalk();
}

// Clearing the pointer after the removal makes a second call harmless, which _speak relies on when
// no bubble is open.
void KwNPCSprite::_hideSpeak()
{
    if (_speech) {
        _speech->removeFromParentAndCleanup(true);
        _speech = nullptr;
    }
}

void KwNPCSprite::onTimeToSpeak()
{
    if (_fled) return;
    const char* text = _getNpcNormalText();
    if (_kind == NPC_OLD_WOMAN) {
        // Her line belongs to her sign-in mark: the turn goes to another walker.
        if (_scene) _scene->npcSpeak(this);
        return;
    }
    // Tested before _stopWalk, so a walker without a line keeps strolling undisturbed.
    if (!text) return;
    _stopWalk();
    // Animals can have lines but no entry in the sound table, so they speak silently.
    if (_kind >= NPC_MALE && _kind <= NPC_OLD_WOMAN) VxSound::shared()->playEffect(TALK_SOUNDS[_kind]);
    _speak(text, true, false);
}

// --- touches

bool KwNPCSprite::touchBegan(engine::Touch* touch, engine::Event*) { return !_fled && isTouchInside(touch); }

void KwNPCSprite::touchMoved(engine::Touch*, engine::Event*) {}

// The order of the tests decides the outcome. The tutorial blocks every reaction, and the walker
// with a player is skipped before the visited-city test, so it never flees from a tap. In a
// visited city even the old woman runs; at home she opens the sign-in and the others speak.
void KwNPCSprite::touchEnded(engine::Touch*, engine::Event*)
{
    if (KwTutorialManager::shared()->isInTutorial()) return;
    if (_hasPlayer) return;
    if (!_atHome) {
        flee();
        return;
    }
    if (_kind == NPC_OLD_WOMAN) {
        KwLogic::shared()->signInStart();
        KwUIManager::shared()->pushWindow(KwSignInWindow::create());
        return;
    }
    onTimeToSpeak();
    if (_scene) _scene->scheduleNpcSpeak();
}

// --- the sign-in mark

void KwNPCSprite::_setLaopopoDialog(void*)
{
    // Called once by the init and again on each sign-in message; the argument is unused. The mark
    // exists only while the sign-in is still due.
    if (_kind != NPC_OLD_WOMAN || !_atHome) return;
    if (KwPlayer::shared()->isSigned) {
        if (_signInMark) {
            _signInMark->removeFromParentAndCleanup(true);
            _signInMark = nullptr;
        }
        return;
    }
    // Keeps a repeated call from stacking a second mark and a second speech loop.
    if (_signInMark) return;
    _signInMark = engine::Node::create();
    addChild(_signInMark);
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("icon_tanhao_01.png");
    mark->setScale(0.7f);
    mark->setPosition(engine::Point(38, 92));
    _signInMark->addChild(mark);
    // One round takes 9.5 seconds: the mark shows for 4, then hides while she speaks. Her bubble
    // closes after 5 seconds, half a second before the mark returns. The loop runs on the mark, so
    // removing the mark also ends the repeated line.
    mark->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(4), engine::ToggleVisibility::create(),
         engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwNPCSprite::_laopopoSpeak)),
         engine::DelayTime::create(5.5f), engine::ToggleVisibility::create()})));
    mark->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 0.8f), engine::DelayTime::create(0.2f), engine::ScaleTo::create(0.2f, 1.0f))));
}

// Interrupts her stroll for the line and lets the speech timer start a new one from where she
// stopped.
void KwNPCSprite::_laopopoSpeak()
{
    _stopWalk();
    _speak(_getNpcNormalText(), true, false);
}

// --- fleeing

void KwNPCSprite::flee()
{
    VxSound::shared()->playEffect("Music/sound_amazing_01.mp3");
    _inside->stopAllActions();
    stopAllActions();
    // The flag is needed besides switching touches off, because onTimeToSpeak can also be called
    // without a tap.
    setTouchEnabled(false);
    _fled = true;
    std::vector<engine::FiniteTimeAction*> steps;
    // The scare plays once, not in a loop, so that the next step is reached. Kinds without it go
    // straight to the run.
    if (_scareAnim) steps.push_back(static_cast<engine::FiniteTimeAction*>(_scareAnim->copy()));
    steps.push_back(engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwNPCSprite::_afterScare)));
    _inside->runAction(engine::Sequence::create(steps));
}

// The run is an action of the layer, so it survives when the flee animation clears the figure.
void KwNPCSprite::_afterScare()
{
    // The run starts first: the flee animation stops every action of the figure, this
    // sequence included.
    fleeWalk();
    _playFleeAnim();
}

// Picks a side at random and runs past that end of the street. From x 300 the run to the right is
// 1000 + 500 and ends at 1800; the run to the left is 300 + 100 and ends at -100.
void KwNPCSprite::fleeWalk()
{
    const float x = getPosition().x;
    float distance;
    if (rnd() % 2 == 1) {
        // Off the right end of the street; a walker already past it still runs the last 500.
        const float toEnd = 1300 - x;
        distance = (toEnd > 0 ? static_cast<float>(static_cast<unsigned>(toEnd)) : 0.0f) + 500;
        _turnRight();
    } else {
        distance = static_cast<float>(static_cast<unsigned>(x > 0 ? x : 0)) + 100;
        _turnLeft();
        distance = -distance;
    }
    // Fleeing is five times as fast as strolling: 1500 units at speed 30 take 10 seconds.
    const float seconds = (distance < 0 ? -distance : distance) / (_speed * 5);
    runAction(engine::MoveBy::create(seconds, engine::Point(distance, 0)));
}

// --- the raid button and the exploit burst

void KwNPCSprite::_showHeadBtn()
{
    // Removes an earlier button first, so repeated calls leave just one.
    _hideHeadBtn();
    _headBtn = VxButton::buttonWithSize(engine::Size(80, 80), touchPriority, this,
                                        KW_MENU_SELECTOR(KwNPCSprite::_onTaoFa), 1.2f);
    _headBtn->isSwallow = true;
    if (engine::Node* image = KwUIFactory::makeTaoFaBtn()) {
        image->setAnchorPoint(engine::Point(0, 0));
        _headBtn->addChild(image);
    }
    _headBtn->setPosition(engine::Point(35, 120));
    // Starts at nothing so that the action below can bounce it up to full size in 0.2 seconds.
    _headBtn->setScale(0);
    addChild(_headBtn, 192);
    _headBtn->runAction(engine::EaseBounceIn::create(engine::ScaleTo::create(0.2f, 1.0f)));
}

void KwNPCSprite::_hideHeadBtn()
{
    if (_headBtn) {
        _headBtn->removeFromParentAndCleanup(true);
        _headBtn = nullptr;
    }
}

void KwNPCSprite::_onTaoFa(engine::Object*)
{
    engine::log("on tao fa from main city");
    if (_player) KwLogic::shared()->battleFieldTaoFaStart(_player->id, false);
}

// Throws one icon upwards with a random sideways push of -60 to 59 and a lift of 200 to 399, then
// fades it after 3 seconds. It can be called directly or by a scheduler.
void KwNPCSprite::emitExploit(float)
{
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("main_icon_zhangong.png");
    icon->setPosition(engine::Point(40, 120));
    addChild(icon);
    VxPhysics::shared()->bindDynamicBodyOfCircle(
        icon, 6, engine::Point(static_cast<float>(rnd() % 120 - 60), static_cast<float>(rnd() % 200 + 200)), 5, 1,
        0.5f);
    icon->runAction(engine::Sequence::create(
        engine::DelayTime::create(3), engine::FadeOut::create(0.5f),
        engine::CallFuncN::create(this, KW_CALLFUNCN_SELECTOR(KwNPCSprite::_removeExploit))));
    // With a count of 3 the third call reaches 0 and stops the schedule. A count of 0 is left
    // alone, so a direct call just throws its icon.
    if (_pendingExploits > 0 && --_pendingExploits == 0) unschedule(KW_SCHEDULE_SELECTOR(KwNPCSprite::emitExploit));
}

// The physics binding is released while the node still exists; removing the node first could
// destroy it.
void KwNPCSprite::_removeExploit(engine::Node* node)
{
    VxPhysics::shared()->unbindNode(node);
    node->removeFromParentAndCleanup(true);
}
