// The base of everything a node can run on the frame clock. An action is started with its
// target, stepped with each frame's dt by the action manager, and removed once done.
//
// The family: Action (anything the manager can run, RepeatForever included), FiniteTimeAction
// (an action with a known duration, the only kind a Sequence, Spawn or Repeat takes), and its
// two branches: IntervalAction maps its elapsed time to update(t) with t in 0..1, InstantAction
// does its work once in update(1). The game's own interval actions derive from IntervalAction
// and only write startWithTarget, update(t), copy and, where it has a meaning, reverse.
//
// Clock rule: an action's clock starts when it is run. The first frame after runAction
// advances it by that frame's dt, so an action of 1 s run before a frame has its end state
// after exactly 1 s of frames. Elapsed time is summed in double precision and composite
// actions derive every child's time from their own, so long chains and many loops do not drift.
#pragma once

#include "Object.h"
#include "SmallBlocks.h"

namespace engine {

class ActionManager;
class Node;

class Action : public Object {
public:
    static constexpr int INVALID_TAG = -1;

    Action() = default;

    // Every node of a screen runs a few actions: they live in the engine's small blocks.
    static void* operator new(std::size_t size) { return SmallBlocks::allocate(size); }
    static void operator delete(void* block, std::size_t size) { SmallBlocks::deallocate(block, size); }

    // A fresh action of the same kind and parameters, autoreleased, not started.
    virtual Action* copy() const = 0;
    // The same action backwards in time, autoreleased; null where the kind has no reverse.
    virtual Action* reverse() const { return nullptr; }
    virtual void startWithTarget(Node* target);
    // Ends the action where it is; the target is forgotten.
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds of the frame clock.
    virtual void step(float dt);
    // Applies the state at t in 0..1.
    virtual void update(float t) override;

    Node* getTarget() const { return _target; }
    // The node the action was first started on; kept while stopped.
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Node* _target = nullptr; // not retained: the action manager keeps the node alive
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;

private:
    friend class ActionManager;
    bool _managed = false; // run by the action manager right now
};

// An action with a duration known in advance: an interval or an instant.
class FiniteTimeAction : public Action {
public:
    virtual float getDuration() const { return 0; }
    // Applies the state at the given seconds since the start: update(seconds / duration),
    // within 0..1. Composites work from the seconds themselves, to keep long timelines exact.
    virtual void updateAtTime(double seconds);
    FiniteTimeAction* reverse() const override { return nullptr; }
};

// An action of a fixed duration. elapsed goes from 0 to duration; update receives elapsed/duration.
class IntervalAction : public FiniteTimeAction {
public:
    float getDuration() const override { return _duration; }
    float getElapsed() const { return static_cast<float>(_elapsed); }
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    IntervalAction* reverse() const override { return nullptr; }

protected:
    explicit IntervalAction(float duration);
    float _duration;
    double _elapsed = 0;
};

// An action that happens at once: update(1) on its first step.
class InstantAction : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    InstantAction* reverse() const override { return nullptr; }

protected:
    bool _done = false;
};

// Time within this much of an end counts as the end (float durations against summed frames).
constexpr double kActionTimeEpsilon = 1e-6;

// Autoreleases a freshly made action and returns it with its own type.
template <typename T>
T* autoreleased(T* action)
{
    action->autorelease();
    return action;
}

} // namespace engine
