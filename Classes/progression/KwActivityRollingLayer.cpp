/*
 * Lays equal slots side by side, keeps them wrapping around and reports which button rests in the
 * middle. Touches shift the strip directly and a fast release only leaves a speed behind. The
 * per-frame update then refills the ends, moves the strip by that speed or by an arrow step, and
 * restyles the buttons. Every movement ends in the same snap, which centres a slot, reports its
 * button and zeroes the speed. Code that starts a movement must therefore set its speed after
 * snapping, not before.
 */
#include "progression/KwActivityRollingLayer.h"

#include <cmath>

#include "Engine.h"
#include "VxTime.h"
#include "progression/KwActivityButtonNode.h"

namespace {

// A release's speed is taken on the engine's game clock: a drag stepped frame by frame flings
// or not by the frames it took, however fast they ran.
unsigned now() { return VxGetGameTimeMS(); }

} // namespace

KwActivityRollingLayer* KwActivityRollingLayer::createWithSize(const engine::Size& size, unsigned visibleCount,
                                                               int touchPriority, engine::Object* target,
                                                               engine::SelMenuHandler handler)
{
    // The new object's first reference is dropped on failure or handed to the autorelease pool on
    // success, so the caller has to add or retain the layer to keep it.
    KwActivityRollingLayer* layer = new KwActivityRollingLayer();
    if (!layer->initWithSize(size, visibleCount, touchPriority, target, handler)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KwActivityRollingLayer::initWithSize(const engine::Size& size, unsigned visibleCount, int touchPriority,
                                          engine::Object* target, engine::SelMenuHandler handler)
{
    // A zero count is refused here because the slot width below divides by it. A width of 300 with
    // 3 visible gives slots of 100.
    if (!VxClippingNode::initWithSize(size) || visibleCount == 0) return false;
    _visibleCount = visibleCount;
    _slotWidth = size.width / visibleCount;
    _selectTarget = target;
    _selectHandler = handler;
    _slots.clear();
    removeAllChildrenWithCleanup(true);
    setTouchPriority(touchPriority);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

KwActivityRollingLayer::~KwActivityRollingLayer() { _slots.clear(); }

// The button is found by child tag 0, the tag _newSlot gives it. The cast turns a child of another
// type into null, so callers must test the result.
KwActivityButtonNode* KwActivityRollingLayer::buttonOf(engine::Node* slot)
{
    return slot ? dynamic_cast<KwActivityButtonNode*>(slot->getChildByTag(0)) : nullptr;
}

bool KwActivityRollingLayer::holds(const KwActivityButtonNode* button) const
{
    for (engine::Node* slot : _slots)
        if (button && buttonOf(slot) == button) return true;
    return false;
}

// x is the slot's left edge, because the anchor is at the left middle. Adding the slot as a child
// is what keeps it alive, since the deque stores bare pointers.
engine::Node* KwActivityRollingLayer::_newSlot(KwActivityButtonNode* button, float x)
{
    const float height = getContentSize().height;
    engine::Node* slot = engine::Node::create();
    slot->setContentSize(engine::Size(_slotWidth, height));
    slot->setAnchorPoint(engine::Point(0, 0.5f));
    slot->setPosition(x, height / 2);
    button->setPosition(_slotWidth / 2, height / 2);
    slot->addChild(button, 0, 0);
    addChild(slot);
    return slot;
}

void KwActivityRollingLayer::appendChild(KwActivityButtonNode* button)
{
    if (!button) return;
    // The place counts from x = 0, so with slots of 100 the third button lands at 200. With 3
    // visible in 300, the second button already sits exactly in the middle and is reported, and
    // the third append reports it again.
    _slots.push_back(_newSlot(button, _slots.size() * _slotWidth));
    _updateItem();
    _magnetEffect();
}

void KwActivityRollingLayer::clear()
{
    // The pointers are forgotten before the children are removed, so the deque never refers to
    // destroyed slots.
    _slots.clear();
    removeAllChildrenWithCleanup(true);
}

void KwActivityRollingLayer::_select(KwActivityButtonNode* button)
{
    if (_selectTarget && _selectHandler) (_selectTarget->*_selectHandler)(button);
}

void KwActivityRollingLayer::_moveSlots(float dx)
{
    for (engine::Node* slot : _slots) slot->setPositionX(slot->getPositionX() + dx);
}

bool KwActivityRollingLayer::touchBegan(engine::Touch* touch, engine::Event*)
{
    if (!isVisible() || !isTouchInside(touch)) return false;
    // A finger takes over from an arrow step. Together with the zeroed speed below, this keeps
    // update from moving the strip while it is being dragged.
    _buttonMoving = false;
    _claimed = false;
    _select(nullptr);
    _dragStart = touch->getLocation();
    for (engine::Node* slot : _slots) slot->stopAllActions();
    _touchStart = _lastTouch = touch->getLocation();
    _touchStartTime = now();
    _velocity = 0;
    return true;
}

void KwActivityRollingLayer::touchMoved(engine::Touch* touch, engine::Event*)
{
    const engine::Point at = touch->getLocation();
    if (!_claimed && (std::fabs(at.x - _dragStart.x) > CLAIM_DISTANCE || std::fabs(at.y - _dragStart.y) > CLAIM_DISTANCE)) {
        // The buttons beneath lose the touch: a drag is no tap.
        _claimed = true;
        claimTouch(touch);
    }
    // The strip follows the finger from the first point, even before the touch is claimed.
    _moveSlots(at.x - _lastTouch.x);
    _lastTouch = at;
}

void KwActivityRollingLayer::touchEnded(engine::Touch* touch, engine::Event*)
{
    const engine::Point at = touch->getLocation();
    unsigned elapsed = now() - _touchStartTime;
    // A release within the same millisecond counts as one, which avoids a division by zero. For
    // example, 60 points in 100 ms give 60 / 100 * 1000 = 600 points per second, which is over 500
    // and flings.
    if (elapsed == 0) elapsed = 1;
    const float speed = (at.x - _touchStart.x) / elapsed * 1000;
    if (std::fabs(speed) > FLING_SPEED) {
        claimTouch(touch);
        _velocity = speed;
    } else {
        _magnetEffect();
        _velocity = 0;
    }
}

void KwActivityRollingLayer::touchCancelled(engine::Touch*, engine::Event*) {}

void KwActivityRollingLayer::update(float dt)
{
    // The ends are refilled first, for whatever the last frame and the touches since have moved.
    // The looks come last because they depend on the final positions.
    _rolling();
    if (_buttonMoving) _buttonMove(dt);
    else _onSwipe(dt);
    _updateItem();
}

void KwActivityRollingLayer::_onSwipe(float dt)
{
    if (_velocity == 0) return;
    for (engine::Node* slot : _slots) {
        const float next = slot->getPositionX() + dt * _velocity;
        engine::log("KwActivityRollingLayer::_onSwipe dt = %f, child->getPositionX() = %f, _velocity = %f, nextPosX = %f",
                    dt, slot->getPositionX(), _velocity, next);
        slot->setPositionX(next);
    }
    const float sign = _velocity > 0 ? 1.0f : -1.0f;
    const float slowed = _velocity - dt * DECELERATION * sign;
    // The sign test catches a frame long enough to reverse the speed. At -100 with dt 0.1 the
    // result is +100, which is not below STOP_SPEED, but the changed sign still ends the fling.
    if (slowed * sign <= 0 || std::fabs(slowed) < STOP_SPEED) {
        _velocity = 0;
        _magnetEffect();
    } else {
        _velocity = slowed;
    }
}

void KwActivityRollingLayer::_moveBy(float distance)
{
    if (_buttonMoving) return;
    _buttonMoving = true;
    // The snap starts the step from an exact slot position. It also zeroes the speed and reports a
    // button, so the speed and the null selection must be set after it.
    _magnetEffect();
    _remaining = distance;
    _velocity = 2 * distance; // one slot in half a second
    _select(nullptr);
}

void KwActivityRollingLayer::moveLeft() { _moveBy(-_slotWidth); }

void KwActivityRollingLayer::moveRight() { _moveBy(_slotWidth); }

void KwActivityRollingLayer::_buttonMove(float dt)
{
    if (_velocity == 0) return;
    const float step = _velocity * dt;
    // A step longer than what remains is not taken. The arriving slot is by then less than one
    // step off the middle, and the snap closes the gap.
    if (std::fabs(step) > std::fabs(_remaining)) {
        // The last partial step is left to the snap.
        _buttonMoving = false;
        _velocity = 0;
        _magnetEffect();
        _remaining = 0;
        return;
    }
    _remaining -= step;
    _moveSlots(step);
}

void KwActivityRollingLayer::_magnetEffect()
{
    const float centre = getContentSize().width / 2;
    float offset = 0;
    for (engine::Node* slot : _slots) {
        const float middle = slot->getPositionX() + _slotWidth / 2;
        // Only a slot whose middle is less than half a slot from the centre is taken. In a width
        // of 300, a slot of 100 at x = 70 has its middle at 120, so the whole strip moves by 30.
        if (std::fabs(middle - centre) < _slotWidth / 2) {
            offset = centre - middle;
            _select(buttonOf(slot));
            break;
        }
    }
    _moveSlots(offset);
    _velocity = 0;
}

void KwActivityRollingLayer::_rolling()
{
    const float width = getContentSize().width;
    const std::size_t most = _visibleCount + 1;
    // Repeats until no rule applies, since one long move can call for several changes. With 3
    // slots of 100 in 300, a drag of 30 puts the front at 30, so a copy of the last button is
    // added at -70. Once the back passes 300 it is dropped.
    for (bool changed = !_slots.empty(); changed && !_slots.empty();) {
        changed = true;
        engine::Node* front = _slots.front();
        engine::Node* back = _slots.back();
        if (front->getPositionX() > 0 && _slots.size() < most) {
            KwActivityButtonNode* copy = buttonOf(back) ? buttonOf(back)->copy() : nullptr;
            // Without a copy the same rule would apply again forever, so the loop is left.
            if (!copy) break;
            engine::Node* slot = _newSlot(copy, front->getPositionX() - _slotWidth);
            slot->setPositionY(front->getPositionY());
            _slots.push_front(slot);
        } else if (front->getPositionX() + _slotWidth < 0 && _slots.size() > _visibleCount) {
            // The slot leaves the deque before removeChild, which may destroy it.
            _slots.pop_front();
            removeChild(front, true);
        } else if (back->getPositionX() + _slotWidth < width && _slots.size() < most) {
            KwActivityButtonNode* copy = buttonOf(front) ? buttonOf(front)->copy() : nullptr;
            if (!copy) break;
            _slots.push_back(_newSlot(copy, back->getPositionX() + _slotWidth));
        } else if (back->getPositionX() > width && _slots.size() > _visibleCount) {
            _slots.pop_back();
            removeChild(back, true);
        } else {
            changed = false;
        }
    }
}

void KwActivityRollingLayer::_updateItem()
{
    const float width = getContentSize().width;
    const float w = _slotWidth;
    for (engine::Node* slot : _slots) {
        KwActivityButtonNode* button = buttonOf(slot);
        // A clicked button is skipped, so this per-frame styling does not overwrite its look.
        if (!button || button->isClicked()) continue;
        // d is the distance between the slot's middle and the centre. With slots of 100, d = 50
        // gives full opacity and a cross-fade of 127, while d = 150 gives a cross-fade of 255 and
        // an opacity of 127. From 200 on the button is invisible.
        const float d = std::fabs(slot->getPositionX() + w / 2 - width / 2);
        if (d <= w) {
            fadeActivityButton(button, 255);
            crossFadeActivityButton(button, static_cast<uint8_t>(d / w * 255));
        } else if (d <= 2 * w) {
            crossFadeActivityButton(button, 255);
            fadeActivityButton(button, static_cast<uint8_t>((2 * w - d) * 255 / w));
        } else {
            fadeActivityButton(button, 0);
            crossFadeActivityButton(button, 255);
        }
    }
}
