// The base of everything a node can run on the frame clock. An action is started with its
// target, stepped with each frame's dt by the action manager, and removed once done.
// Interval actions map elapsed time to update(t) with t in 0..1; instant actions run once.
#pragma once

#include "Object.h"

namespace engine {

class Node;

class Action : public Object {
public:
    static constexpr int INVALID_TAG = -1;

    Action() = default;

    // A fresh action of the same kind and parameters, autoreleased, not started.
    virtual Action* copy() const = 0;
    virtual void startWithTarget(Node* target);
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
};

// An action of a fixed duration. elapsed goes from 0 to duration; update receives elapsed/duration.
class IntervalAction : public Action {
public:
    float getDuration() const { return _duration; }
    float getElapsed() const { return _elapsed; }
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    // The same action backwards in time, autoreleased; null where the kind has no reverse.
    virtual IntervalAction* reverse() const { return nullptr; }

protected:
    explicit IntervalAction(float duration);
    float _duration;
    float _elapsed = 0;
    bool _firstTick = true;
};

// An action that happens at once: update(1) on its first step.
class InstantAction : public Action {
public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    bool _done = false;
};

} // namespace engine
