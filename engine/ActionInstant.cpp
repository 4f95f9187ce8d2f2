/*
 * Actions that do their whole work in one update() and ignore its argument. The call-back kinds
 * share CallFunc::update(), which guards the objects involved and then calls the virtual
 * execute(), where each kind passes its own arguments to its own selector. The others change the
 * node in _target and do nothing when there is none.
 */
#include "ActionInstant.h"

#include "Node.h"

namespace engine {

// --- call-backs

CallFunc::CallFunc(Object* target) : _callTarget(target)
{
    if (_callTarget) _callTarget->retain();
}

CallFunc::~CallFunc() { releaseAndClear(_callTarget); }

CallFunc* CallFunc::create(Object* target, SelCallFunc selector)
{
    CallFunc* action = new CallFunc(target);
    // Set after construction because the constructor takes only the target: the derived kinds use
    // it too and keep selectors of their own.
    action->_selector = selector;
    return autoreleased(action);
}

Action* CallFunc::copy() const { return create(_callTarget, _selector); }

// A call has no opposite, so a reversed sequence makes the same call at the mirrored place.
InstantAction* CallFunc::reverse() const { return static_cast<InstantAction*>(copy()); }

void CallFunc::update(float)
{
    if (!_callTarget) return;
    RetainGuard keepTarget(_callTarget);
    // The handler may stop and release this very action; without the guard execute() could go on
    // in a destroyed object.
    RetainGuard keepSelf(this);
    execute();
}

void CallFunc::execute() { callSelector(_callTarget, _selector); }

void CallFuncN::execute() { callSelector(_callTarget, _selectorN, _target); }

void CallFuncND::execute() { callSelector(_callTarget, _selectorND, _target, _data); }

void CallFuncO::execute() { callSelector(_callTarget, _selectorO, _object); }

CallFuncN* CallFuncN::create(Object* target, SelCallFuncN selector)
{
    return autoreleased(new CallFuncN(target, selector));
}

Action* CallFuncN::copy() const { return create(_callTarget, _selectorN); }

InstantAction* CallFuncN::reverse() const { return static_cast<InstantAction*>(copy()); }

CallFuncND* CallFuncND::create(Object* target, SelCallFuncND selector, void* data)
{
    return autoreleased(new CallFuncND(target, selector, data));
}

// The copy carries the same data pointer, so what it points to must outlive every copy that may
// still run.
Action* CallFuncND::copy() const { return create(_callTarget, _selectorND, _data); }

InstantAction* CallFuncND::reverse() const { return static_cast<InstantAction*>(copy()); }

CallFuncO::CallFuncO(Object* target, SelCallFuncO selector, Object* object)
    : CallFunc(target), _selectorO(selector), _object(object)
{
    if (_object) _object->retain();
}

CallFuncO::~CallFuncO() { releaseAndClear(_object); }

CallFuncO* CallFuncO::create(Object* target, SelCallFuncO selector, Object* object)
{
    return autoreleased(new CallFuncO(target, selector, object));
}

// Both actions pass the same object, and each holds its own reference to it.
Action* CallFuncO::copy() const { return create(_callTarget, _selectorO, _object); }

InstantAction* CallFuncO::reverse() const { return static_cast<InstantAction*>(copy()); }

// --- visibility and place

Show* Show::create() { return autoreleased(new Show()); }

// The earlier visibility is not remembered: the reverse hides the node even if it was visible
// before Show ran.
InstantAction* Show::reverse() const { return Hide::create(); }

void Show::update(float)
{
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }

InstantAction* Hide::reverse() const { return Show::create(); }

void Hide::update(float)
{
    if (_target) _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }

void ToggleVisibility::update(float)
{
    // Reads the state when it runs, so two runs in a row cancel out, which is why its reverse is
    // simply another toggle.
    if (_target) _target->setVisible(!_target->isVisible());
}

Place* Place::create(const Point& position) { return autoreleased(new Place(position)); }

void Place::update(float)
{
    if (_target) _target->setPosition(_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return autoreleased(new RemoveSelf(cleanup)); }

void RemoveSelf::update(float)
{
    // Kept as the last step: the removal can end this action, and nothing of it is read
    // afterwards.
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

} // namespace engine
