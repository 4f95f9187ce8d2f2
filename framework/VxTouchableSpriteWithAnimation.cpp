/*
 * Wraps one child sprite in a tappable layer and picks, from what the layer was given, when a tap
 * calls the handler. Each static maker runs its own init, and each init goes through _initCommon
 * first, which creates the sprite the later steps draw on. touchBegan arms the widget and
 * touchEnded uses that up: with a normal frame the handler runs at once through _fire, with a
 * normal animation playTouchAnim puts _fire behind the touch animation.
 */
#include "VxTouchableSpriteWithAnimation.h"

#include "ActionComposite.h"
#include "ActionInstant.h"
#include "Sprite.h"
#include "SpriteFrame.h"
#include "SpriteFrameCache.h"
#include "TextureCache.h"

using engine::Point;
using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::Touch;

namespace {
// The picture is drawn larger than its frame.
const float kPictureScale = 1.5f;

} // namespace

// The widget comes back autoreleased: a caller that neither retains it nor adds it to a parent
// loses it when the pool is drained.
VxTouchableSpriteWithAnimation* VxTouchableSpriteWithAnimation::spriteWithFrameName(
    const Size& size, int priority, const char* normalFrame, const char* pressedFrame, engine::Object* target,
    engine::SelMenuHandler selector)
{
    auto* widget = new VxTouchableSpriteWithAnimation();
    widget->initWithFrameName(size, priority, normalFrame, pressedFrame, target, selector);
    widget->autorelease();
    return widget;
}

VxTouchableSpriteWithAnimation* VxTouchableSpriteWithAnimation::create(const Size& size, int priority,
                                                                       const char* normalFile,
                                                                       const char* pressedFile,
                                                                       engine::Object* target,
                                                                       engine::SelMenuHandler selector)
{
    auto* widget = new VxTouchableSpriteWithAnimation();
    widget->initWithFile(size, priority, normalFile, pressedFile, target, selector);
    widget->autorelease();
    return widget;
}

VxTouchableSpriteWithAnimation* VxTouchableSpriteWithAnimation::spriteWithAnimation(
    const Size& size, int priority, engine::FiniteTimeAction* normalAnimation,
    engine::FiniteTimeAction* touchAnimation, engine::Object* target, engine::SelMenuHandler selector)
{
    auto* widget = new VxTouchableSpriteWithAnimation();
    widget->initWithAnimation(size, priority, normalAnimation, touchAnimation, target, selector);
    widget->autorelease();
    return widget;
}

VxTouchableSpriteWithAnimation::~VxTouchableSpriteWithAnimation()
{
    engine::releaseAndClear(_normalAnimation);
    engine::releaseAndClear(_touchAnimation);
    engine::releaseAndClear(_normalFrame);
    engine::releaseAndClear(_pressedFrame);
    if (_sprite) {
        _sprite->stopAllActions();
        removeChild(_sprite, true);
    }
}

// Must run before anything that uses _sprite, which is null until here. The content size is the
// size given, whatever the picture's scale: a 100 by 40 frame is drawn 150 by 60 without changing
// it.
void VxTouchableSpriteWithAnimation::_initCommon(const Size& size, int priority, engine::Object* target,
                                                 engine::SelMenuHandler selector)
{
    engine::Layer::init();
    setTouchEnabled(true);
    setContentSize(size);
    touchPriority = priority;
    _target = target;
    _selector = selector;
    _armed = false;
    _sprite = engine::Sprite::create();
    _sprite->setAnchorPoint(Point(0, 0));
    _sprite->setPosition(0, 0);
    _sprite->setOriginScale(kPictureScale);
    addChild(_sprite);
}

void VxTouchableSpriteWithAnimation::_initFrames(SpriteFrame* normal, SpriteFrame* pressed)
{
    // Retained because later touches swap between the two, when no other holder may be left.
    engine::assignRetained(_normalFrame, normal);
    engine::assignRetained(_pressedFrame, pressed);
    _sprite->setDisplayFrame(_normalFrame);
}

bool VxTouchableSpriteWithAnimation::initWithFrameName(const Size& size, int priority, const char* normalFrame,
                                                       const char* pressedFrame, engine::Object* target,
                                                       engine::SelMenuHandler selector)
{
    _initCommon(size, priority, target, selector);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::shared();
    _initFrames(cache->spriteFrameByName(normalFrame ? normalFrame : ""),
                cache->spriteFrameByName(pressedFrame ? pressedFrame : ""));
    return true;
}

bool VxTouchableSpriteWithAnimation::initWithFile(const Size& size, int priority, const char* normalFile,
                                                  const char* pressedFile, engine::Object* target,
                                                  engine::SelMenuHandler selector)
{
    _initCommon(size, priority, target, selector);
    engine::TextureCache* textures = engine::TextureCache::shared();
    // The size does double duty: 80 by 30 becomes the content size and also cuts the region from
    // (0, 0) to (80, 30) out of both textures.
    Rect whole(Point(), size);
    _initFrames(SpriteFrame::createWithTexture(textures->addImage(normalFile ? normalFile : ""), whole),
                SpriteFrame::createWithTexture(textures->addImage(pressedFile ? pressedFile : ""), whole));
    return true;
}

bool VxTouchableSpriteWithAnimation::initWithAnimation(const Size& size, int priority,
                                                       engine::FiniteTimeAction* normalAnimation,
                                                       engine::FiniteTimeAction* touchAnimation,
                                                       engine::Object* target, engine::SelMenuHandler selector)
{
    _initCommon(size, priority, target, selector);
    if (normalAnimation) {
        // The retained wrapper is what playNormalAnim runs again after a stop; without the retain,
        // stopping it could free it.
        engine::assignRetained(_normalAnimation, engine::RepeatForever::create(normalAnimation));
        _sprite->runAction(_normalAnimation);
    }
    engine::assignRetained(_touchAnimation, touchAnimation);
    // From here the position refers to the anchor point instead of the lower-left corner; the two
    // frame inits leave this out.
    ignoreAnchorPointForPosition(false);
    return true;
}

void VxTouchableSpriteWithAnimation::playNormalAnim()
{
    _sprite->stopAllActions();
    if (_normalAnimation) _sprite->runAction(_normalAnimation);
}

// Stopping everything first also drops a sequence still running from an earlier tap, so a second
// tap during the touch animation replaces the first together with its handler call. Without a
// touch animation the sequence starts with _fire.
void VxTouchableSpriteWithAnimation::playTouchAnim()
{
    _sprite->stopAllActions();
    std::vector<engine::FiniteTimeAction*> steps;
    if (_touchAnimation) steps.push_back(_touchAnimation);
    steps.push_back(engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(VxTouchableSpriteWithAnimation::_fire)));
    // Has to stay last: playNormalAnim stops all the sprite's actions, this sequence included, so
    // a step placed after it would be cut off.
    steps.push_back(
        engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(VxTouchableSpriteWithAnimation::playNormalAnim)));
    _sprite->runAction(engine::Sequence::create(steps));
}

void VxTouchableSpriteWithAnimation::_fire()
{
    if (!_target || !_selector) return;
    // The handler may remove this widget or let go of the target, so both are held until the call
    // returns.
    engine::RetainGuard keepSelf(this);
    engine::RetainGuard keepTarget(_target);
    engine::callSelector(_target, _selector, this);
}

bool VxTouchableSpriteWithAnimation::touchBegan(Touch* touch, engine::Event*)
{
    if (!isTouchInside(touch)) {
        if (_normalFrame) _sprite->setDisplayFrame(_normalFrame);
        return false;
    }
    _armed = true;
    if (_pressedFrame) _sprite->setDisplayFrame(_pressedFrame);
    return true;
}

void VxTouchableSpriteWithAnimation::touchMoved(Touch*, engine::Event*) {}

void VxTouchableSpriteWithAnimation::touchEnded(Touch* touch, engine::Event*)
{
    if (!_armed || !isTouchInside(touch)) return;
    // Cleared before the handler can run, so one press gives at most one call.
    _armed = false;
    if (_normalFrame) {
        _sprite->setDisplayFrame(_normalFrame);
        _fire();
    } else if (_normalAnimation) {
        playTouchAnim();
    }
}
