/*
 * Turns frame time into update(t) calls: an interval sums dt and passes on its clamped fraction,
 * an instant goes straight to 1. Starting resets the clock or done flag, so a finished action can
 * run again.
 */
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

void FiniteTimeAction::updateAtTime(double seconds)
{
    double duration = getDuration();
    // Zero duration skips the division and gives the end state; 0.5 s of 2 s gives 0.25.
    update(duration > 0 ? static_cast<float>(std::min(1.0, std::max(0.0, seconds / duration))) : 1.0f);
}

// Negative and NaN durations both become 0.
IntervalAction::IntervalAction(float duration) : _duration(duration > 0 ? duration : 0) {}

void IntervalAction::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
}

// With zero duration this holds even before the first step.
bool IntervalAction::isDone() const { return _elapsed + kActionTimeEpsilon >= _duration; }

void IntervalAction::step(float dt)
{
    _elapsed += dt;
    // Within the epsilon of the end counts as the end, so the end state is exact.
    if (isDone()) {
        update(1);
    } else {
        updateAtTime(_elapsed);
    }
}

void InstantAction::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void InstantAction::step(float)
{
    _done = true;
    update(1);
}

} // namespace engine
