/*
 * Ties a node's touch and key registration to its time on stage. The enabled flags can change at
 * any time, but the dispatchers are told only while the layer runs; otherwise onEnter registers
 * from the stored flags.
 */
#include "Layer.h"

#include "Director.h"

namespace engine {

Layer* Layer::create()
{
    Layer* layer = new Layer();
    layer->init();
    layer->autorelease();
    return layer;
}

bool Layer::init()
{
    // The position then places the lower left corner, while scaling and rotation still work around
    // the centre.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::shared()->getWinSize());
    return true;
}

void Layer::onEnter()
{
    // This must come before Node::onEnter, which enters the children and so lets them register.
    if (_touchEnabled) registerWithTouchDispatcher();
    if (_keypadEnabled) Director::shared()->getKeypadDispatcher()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit()
{
    if (_touchEnabled) unregisterWithTouchDispatcher();
    if (_keypadEnabled) Director::shared()->getKeypadDispatcher()->removeDelegate(this);
    Node::onExit();
}

void Layer::setTouchEnabled(bool enabled)
{
    if (_touchEnabled == enabled) return;
    _touchEnabled = enabled;
    // Off stage the flag alone is enough, because onEnter reads it later.
    if (!_running) return;
    if (enabled) registerWithTouchDispatcher(); else unregisterWithTouchDispatcher();
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (_keypadEnabled == enabled) return;
    _keypadEnabled = enabled;
    if (!_running) return;
    KeypadDispatcher* keypad = Director::shared()->getKeypadDispatcher();
    if (enabled) keypad->addDelegate(this); else keypad->removeDelegate(this);
}

void Layer::registerWithTouchDispatcher()
{
    Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, _touchPriority, _swallowsTouches);
}

void Layer::setTouchPriority(int priority)
{
    if (_touchPriority == priority) return;
    _touchPriority = priority;
    _reregister();
}

void Layer::setSwallowsTouches(bool swallows)
{
    if (_swallowsTouches == swallows) return;
    _swallowsTouches = swallows;
    _reregister();
}

void Layer::_reregister()
{
    // Without a live registration there is nothing to renew; the next one reads the new values.
    if (!_touchEnabled || !_running) return;
    unregisterWithTouchDispatcher();
    registerWithTouchDispatcher();
}

void Layer::unregisterWithTouchDispatcher()
{
    Director::shared()->getTouchDispatcher()->removeDelegate(this);
}

} // namespace engine
