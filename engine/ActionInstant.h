// The engine's instant actions: calls back into the game (a target and one of its member
// functions, with no argument, the node, the node and a data pointer, or an object), visibility
// changes, a jump to a position and the node taking itself off the stage. Inside a Sequence
// each runs in the frame in which the sequence's time reaches its slot.
//
// The call-back actions retain their target (and CallFuncO its object) from creation until
// they are destroyed, and hold it again around the call: the handler may release or remove
// its own object.
#pragma once

#include "Action.h"
#include "Geometry.h"
#include "Selectors.h"

namespace engine {

// Calls target->selector().
class CallFunc : public InstantAction {
public:
    static CallFunc* create(Object* target, SelCallFunc selector);
    ~CallFunc() override;
    Action* copy() const override;
    InstantAction* reverse() const override;
    void update(float t) override;
    Object* getCallTarget() const { return _callTarget; }

protected:
    explicit CallFunc(Object* target);
    // Calls the handler; the target held for the duration of the call.
    virtual void execute();

    Object* _callTarget;

private:
    SelCallFunc _selector = nullptr;
};

// Calls target->selector(node), the node being the one the action runs on.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(Object* target, SelCallFuncN selector);
    Action* copy() const override;
    InstantAction* reverse() const override;

protected:
    void execute() override;

private:
    CallFuncN(Object* target, SelCallFuncN selector) : CallFunc(target), _selectorN(selector) {}
    SelCallFuncN _selectorN;
};

// Calls target->selector(node, data); the data pointer is passed as it is, not owned.
class CallFuncND : public CallFunc {
public:
    static CallFuncND* create(Object* target, SelCallFuncND selector, void* data);
    Action* copy() const override;
    InstantAction* reverse() const override;

protected:
    void execute() override;

private:
    CallFuncND(Object* target, SelCallFuncND selector, void* data)
        : CallFunc(target), _selectorND(selector), _data(data) {}
    SelCallFuncND _selectorND;
    void* _data;
};

// Calls target->selector(object); the object is retained by the action.
class CallFuncO : public CallFunc {
public:
    static CallFuncO* create(Object* target, SelCallFuncO selector, Object* object);
    ~CallFuncO() override;
    Action* copy() const override;
    InstantAction* reverse() const override;

protected:
    void execute() override;

private:
    CallFuncO(Object* target, SelCallFuncO selector, Object* object);
    SelCallFuncO _selectorO;
    Object* _object;
};

class Show : public InstantAction {
public:
    static Show* create();
    Action* copy() const override { return create(); }
    InstantAction* reverse() const override;
    void update(float t) override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    Action* copy() const override { return create(); }
    InstantAction* reverse() const override;
    void update(float t) override;
};

class ToggleVisibility : public InstantAction {
public:
    static ToggleVisibility* create();
    Action* copy() const override { return create(); }
    InstantAction* reverse() const override { return create(); }
    void update(float t) override;
};

// Puts the target at a position.
class Place : public InstantAction {
public:
    static Place* create(const Point& position);
    Action* copy() const override { return create(_position); }
    void update(float t) override;

private:
    explicit Place(const Point& position) : _position(position) {}
    Point _position;
};

// Removes the target from its parent, with clean-up by default (its actions and timers stop).
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create(bool cleanup = true);
    Action* copy() const override { return create(_cleanup); }
    void update(float t) override;

private:
    explicit RemoveSelf(bool cleanup) : _cleanup(cleanup) {}
    bool _cleanup;
};

} // namespace engine
