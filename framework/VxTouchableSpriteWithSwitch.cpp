/*
 * Keeps two overlapping child sprites, one per state, and shows a state by making just one of them
 * visible. initWithFrameName adds both on top of the base class's set-up and starts in the off
 * state; switchTo, which needs them built, flips them later and records the state.
 */
#include "VxTouchableSpriteWithSwitch.h"

#include "Sprite.h"
#include "SpriteFrame.h"
#include "SpriteFrameCache.h"

using engine::Point;
using engine::Sprite;

VxTouchableSpriteWithSwitch* VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(
    const engine::Size& size, int priority, const char* onFrame, const char* offFrame, engine::Object* target,
    engine::SelMenuHandler selector)
{
    auto* widget = new VxTouchableSpriteWithSwitch();
    widget->initWithFrameName(size, priority, onFrame, offFrame, target, selector);
    widget->autorelease();
    return widget;
}

VxTouchableSpriteWithSwitch::~VxTouchableSpriteWithSwitch()
{
    // Only the frames are released here: the two sprites are held as children, through addChild.
    engine::releaseAndClear(_onFrame);
    engine::releaseAndClear(_offFrame);
}

bool VxTouchableSpriteWithSwitch::initWithFrameName(const engine::Size& size, int priority, const char* onFrame,
                                                    const char* offFrame, engine::Object* target,
                                                    engine::SelMenuHandler selector)
{
    VxTouchableSpriteSimple::initWithSize(size, priority, target, selector);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::shared();
    engine::assignRetained(_onFrame, cache->spriteFrameByName(onFrame ? onFrame : ""));
    engine::assignRetained(_offFrame, cache->spriteFrameByName(offFrame ? offFrame : ""));
    _onSprite = Sprite::createWithSpriteFrame(_onFrame);
    _offSprite = Sprite::createWithSpriteFrame(_offFrame);
    for (Sprite* sprite : {_onSprite, _offSprite}) {
        sprite->setAnchorPoint(Point(0, 0));
        sprite->setPosition(0, 0);
        addChild(sprite);
    }
    _offSprite->setVisible(true);
    _onSprite->setVisible(false);
    _state = false;
    return true;
}

void VxTouchableSpriteWithSwitch::switchTo(bool on)
{
    _state = on;
    // Both are hidden before one is shown, so the result does not depend on the state before, and
    // switching to the current state changes nothing.
    _onSprite->setVisible(false);
    _offSprite->setVisible(false);
    (on ? _onSprite : _offSprite)->setVisible(true);
}
