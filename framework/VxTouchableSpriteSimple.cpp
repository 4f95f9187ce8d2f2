#include "VxTouchableSpriteSimple.h"

#include "Sprite.h"

using engine::Size;
using engine::Touch;

VxTouchableSpriteSimple* VxTouchableSpriteSimple::touchableLayerWithSize(const Size& size, int priority,
                                                                         engine::Object* target,
                                                                         engine::SelMenuHandler selector)
{
    auto* widget = new VxTouchableSpriteSimple();
    widget->initWithSize(size, priority, target, selector);
    widget->autorelease();
    return widget;
}

VxTouchableSpriteSimple* VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(const char* frame, int priority,
                                                                                    engine::Object* target,
                                                                                    engine::SelMenuHandler selector)
{
    engine::Sprite* image = engine::Sprite::createWithSpriteFrameName(frame ? frame : "");
    image->setAnchorPoint(engine::Point(0, 0));
    auto* widget = new VxTouchableSpriteSimple();
    widget->initWithSize(image->getContentSize(), priority, target, selector);
    widget->addChild(image, 0, IMAGE_TAG);
    widget->_image = image;
    widget->autorelease();
    return widget;
}

VxTouchableSpriteSimple::~VxTouchableSpriteSimple() = default;

bool VxTouchableSpriteSimple::initWithSize(const Size& size, int priority, engine::Object* target,
                                           engine::SelMenuHandler selector)
{
    engine::Layer::init();
    setContentSize(size);
    touchPriority = priority;
    _target = target;
    _selector = selector;
    setTouchEnabled(true);
    ignoreAnchorPointForPosition(false);
    _armed = false;
    _image = nullptr;
    return true;
}

bool VxTouchableSpriteSimple::touchBegan(Touch* touch, engine::Event*)
{
    if (!isTouchInside(touch)) return false;
    _armed = true;
    return true;
}

void VxTouchableSpriteSimple::touchMoved(Touch*, engine::Event*) {}

void VxTouchableSpriteSimple::touchEnded(Touch* touch, engine::Event*)
{
    if (!_armed || !isTouchInside(touch)) return;
    _fire();
    _armed = false;
}

void VxTouchableSpriteSimple::touchCancelled(Touch*, engine::Event*) { _armed = false; }

void VxTouchableSpriteSimple::_fire()
{
    if (!_target || !_selector) return;
    engine::RetainGuard keepSelf(this);
    engine::RetainGuard keepTarget(_target);
    engine::callSelector(_target, _selector, this);
}
