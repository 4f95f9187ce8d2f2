// The activities carousel: a clipped strip of equal slots, a number of them visible, that wraps
// around endlessly. A drag moves the slots with the finger, a fast release flings them on
// with a steady deceleration, the arrows step one slot in half a second; whenever the strip
// comes to rest the slot nearest the middle is snapped to it and its button reported as the
// selected one. The slot nearest each end is refilled from the far end, so the strip never
// holds more than one slot more than it shows. The looks of the buttons follow their distance
// from the middle on every frame.
#pragma once

#include <deque>

#include "Selectors.h"
#include "VxClippingNode.h"

class KwActivityButtonNode;

class KwActivityRollingLayer : public VxClippingNode {
public:
    // How far a finger may move before the carousel takes the touch (points, either axis).
    static constexpr float CLAIM_DISTANCE = 20;
    // Releases faster than this (points per second) fling.
    static constexpr float FLING_SPEED = 500;
    // The fling's deceleration (points per second squared) and the speed it stops below.
    static constexpr float DECELERATION = 2000;
    static constexpr float STOP_SPEED = 50;

    // The selection handler is called with the button that comes to the middle, and with null
    // when the carousel starts moving.
    static KwActivityRollingLayer* createWithSize(const engine::Size& size, unsigned visibleCount, int touchPriority,
                                                  engine::Object* target, engine::SelMenuHandler handler);
    using VxClippingNode::initWithSize;
    virtual bool initWithSize(const engine::Size& size, unsigned visibleCount, int touchPriority,
                              engine::Object* target, engine::SelMenuHandler handler);
    ~KwActivityRollingLayer() override;

    // Wraps the button in a new slot at the right of the last one, then snaps.
    void appendChild(KwActivityButtonNode* button);
    // Forgets every slot.
    void clear();
    // One slot to the left (the button on the right comes to the middle) or to the right.
    void moveLeft();
    void moveRight();

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    void touchCancelled(engine::Touch* touch, engine::Event* event) override;
    // One frame: the wrap-around, the fling or the arrow move, then the looks.
    void update(float dt) override;

    // The slot nodes, leftmost first (children of the carousel).
    const std::deque<engine::Node*>& getSlots() const { return _slots; }
    // The button of a slot.
    static KwActivityButtonNode* buttonOf(engine::Node* slot);
    // Whether a slot of the carousel holds the button.
    bool holds(const KwActivityButtonNode* button) const;
    float getSlotWidth() const { return _slotWidth; }
    float getVelocity() const { return _velocity; }
    bool isButtonMoving() const { return _buttonMoving; }

    void _rolling();
    void _onSwipe(float dt);
    void _buttonMove(float dt);
    void _updateItem();
    void _magnetEffect();

protected:
    KwActivityRollingLayer() = default;
    engine::Node* _newSlot(KwActivityButtonNode* button, float x);
    void _moveSlots(float dx);
    void _select(KwActivityButtonNode* button);
    void _moveBy(float distance);

    std::deque<engine::Node*> _slots; // not owned: the carousel's children
    unsigned _visibleCount = 0;
    float _slotWidth = 0;
    engine::Point _touchStart;
    engine::Point _lastTouch;
    unsigned _touchStartTime = 0;
    float _velocity = 0;
    engine::Point _dragStart;
    engine::Object* _selectTarget = nullptr; // not retained: the popup
    engine::SelMenuHandler _selectHandler = nullptr;
    bool _buttonMoving = false;
    float _remaining = 0;
    bool _claimed = false;
};
