#include "Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target)
{
    _target = target;
    _originalTarget = target;
}

void Action::stop() { _target = nullptr; }

bool Action::isDone() const { return true; }

void Action::step(float) {}

void Action::update(float) {}

IntervalAction::IntervalAction(float duration) : _duration(duration > 0 ? duration : 0) {}

void IntervalAction::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _elapsed = 0;
    _firstTick = true;
}

bool IntervalAction::isDone() const { return _elapsed >= _duration; }

void IntervalAction::step(float dt)
{
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0;
    } else {
        _elapsed += dt;
    }
    float t = _duration > 0 ? std::min(1.0f, std::max(0.0f, _elapsed / _duration)) : 1.0f;
    update(t);
}

void InstantAction::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _done = false;
}

void InstantAction::step(float)
{
    _done = true;
    update(1);
}

} // namespace engine
