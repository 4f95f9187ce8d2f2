/*
 * A button that changes scale while pressed and plays a click when the touch ends. It answers the
 * began itself; the end and the cancel restore the scale here and then go on to
 * VxTouchableSpriteSimple. Both factories return an autoreleased button, so the caller must retain
 * it or add it to a parent.
 */
#include "VxButton.h"

#include "Sprite.h"
#include "VxSound.h"

using engine::Size;
using engine::Touch;

VxButton* VxButton::buttonWithSize(const Size& size, int priority, engine::Object* target,
                                   engine::SelMenuHandler selector, float pressedScale)
{
    auto* button = new VxButton();
    button->initWithSize(size, priority, target, selector, pressedScale);
    button->autorelease();
    return button;
}

VxButton* VxButton::buttonWithSpriteFrameName(const char* frame, int priority, engine::Object* target,
                                              engine::SelMenuHandler selector, float pressedScale)
{
    engine::Sprite* image = engine::Sprite::createWithSpriteFrameName(frame ? frame : "");
    // Anchored at its corner, the image sits on the button's origin and, as the button takes its
    // content size, covers it exactly.
    image->setAnchorPoint(engine::Point(0, 0));
    auto* button = new VxButton();
    button->initWithSize(image->getContentSize(), priority, target, selector, pressedScale);
    button->addChild(image);
    button->_buttonImage = image;
    button->autorelease();
    return button;
}

VxButton::~VxButton() = default;

bool VxButton::initWithSize(const Size& size, int priority, engine::Object* target,
                            engine::SelMenuHandler selector, float pressedScale)
{
    VxTouchableSpriteSimple::initWithSize(size, priority, target, selector);
    _pressedScale = pressedScale;
    // The centre anchor makes the button scale about its middle.
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    _mute = false;
    _normalScale = 1.0f;
    return true;
}

bool VxButton::touchBegan(Touch* touch, engine::Event*)
{
    if (!isTouchInside(touch)) return false;
    // Replaces any scale set from outside; the release goes back to _normalScale, not to the scale
    // before the press.
    setScale(_pressedScale);
    _armed = true;
    return true;
}

void VxButton::touchEnded(Touch* touch, engine::Event* event)
{
    if (!_mute) VxSound::shared()->playEffect(CLICK_SOUND);
    setScale(_normalScale);
    VxTouchableSpriteSimple::touchEnded(touch, event);
}

void VxButton::touchCancelled(Touch* touch, engine::Event* event)
{
    setScale(_normalScale);
    VxTouchableSpriteSimple::touchCancelled(touch, event);
}
