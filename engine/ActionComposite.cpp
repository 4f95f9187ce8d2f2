/*
 * Turns the elapsed time of one running action into starts, updates and stops of the actions it
 * holds. Time enters through updateAtTime(), or through step() for RepeatForever, and a loop there
 * finishes each child or round whose end has been reached before handing the rest of the time on.
 * A child's update or start can run game code that stops the composite, so _target is tested again
 * after such calls, and a null one ends the work at once. The factories retain the children, the
 * destructors release them.
 */
#include "ActionComposite.h"

#include <algorithm>
#include <cmath>

#include "ActionInterval.h"
#include "Log.h"

namespace engine {

namespace {

// Adds in double, in the same order as the Sequence constructor adds up _ends, so the total equals
// the last slot's end exactly. The list must already be free of nulls.
double totalDuration(const std::vector<FiniteTimeAction*>& actions)
{
    double total = 0;
    for (FiniteTimeAction* action : actions) total += action->getDuration();
    return total;
}

double longestDuration(const std::vector<FiniteTimeAction*>& actions)
{
    double longest = 0;
    for (FiniteTimeAction* action : actions) longest = std::max(longest, static_cast<double>(action->getDuration()));
    return longest;
}

} // namespace

// --- ActionList

ActionList::ActionList(const std::vector<FiniteTimeAction*>& retained, double total)
    : CompositeAction(total), _actions(retained)
{
}

// Gives back the one reference per entry that _retained() took; the constructor itself takes none.
ActionList::~ActionList()
{
    for (FiniteTimeAction* action : _actions) action->release();
}

// An action listed twice is retained twice, which matches the destructor's one release per entry.
std::vector<FiniteTimeAction*> ActionList::_retained(const std::vector<FiniteTimeAction*>& actions, const char* owner)
{
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            log("%s: a null action is left out", owner);
            continue;
        }
        action->retain();
        kept.push_back(action);
    }
    return kept;
}

std::vector<FiniteTimeAction*> ActionList::_copies() const
{
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : _actions) copies.push_back(static_cast<FiniteTimeAction*>(action->copy()));
    return copies;
}

// --- Sequence

Sequence::Sequence(const std::vector<FiniteTimeAction*>& retained) : ActionListOf(retained, totalDuration(retained))
{
    // Durations of 1, 0 and 2 s give the ends 1, 1 and 3: the child of 0 s has an empty slot at 1,
    // and the last one runs from 1 to 3.
    double end = 0;
    for (FiniteTimeAction* action : _actions) {
        end += action->getDuration();
        _ends.push_back(end);
    }
}

IntervalAction* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    // Back to the first child, so that a sequence inside a Repeat can run again. Only this child
    // starts now; the later ones start in updateAtTime().
    _current = 0;
    _currentStarted = false;
    if (!_actions.empty()) _startCurrent();
}

void Sequence::_startCurrent()
{
    // Set before the call, so that a stop() coming from inside the child's start still reaches
    // that child.
    _currentStarted = true;
    _actions[_current]->startWithTarget(_target);
}

void Sequence::stop()
{
    // At most one child is running. Those before it were stopped when their slots ended, and after
    // the last one _current equals the size, hence the range test.
    if (_currentStarted && _current < _actions.size()) _actions[_current]->stop();
    _currentStarted = false;
    IntervalAction::stop();
}

// One pass of the loop per child. With the ends 1, 1 and 3 and a first call at 1.5, child 0 is
// finished, child 1 is started and finished, and child 2 is started and given 0.5.
void Sequence::updateAtTime(double now)
{
    while (_target && _current < _actions.size()) {
        FiniteTimeAction* action = _actions[_current];
        double start = _slotStart(_current);
        if (!_currentStarted) {
            if (now + kActionTimeEpsilon < start) return;
            _startCurrent();
            if (!_target) return;
        }
        if (now + kActionTimeEpsilon >= _ends[_current]) {
            action->update(1);
            // A call-back may have stopped the whole sequence (and with it this child).
            if (!_target) return;
            action->stop();
            _currentStarted = false;
            ++_current;
            continue;
        }
        // The time can lie before the slot, by the tolerance or under an ease whose curve falls
        // back; the child is then held at its start.
        action->updateAtTime(std::max(0.0, now - start));
        return;
    }
}

// --- Spawn

Spawn::Spawn(const std::vector<FiniteTimeAction*>& retained)
    : ActionListOf(retained, longestDuration(retained)), _finished(retained.size(), false)
{
}

IntervalAction* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : _actions) {
        FiniteTimeAction* back = action->reverse();
        if (!back) return nullptr;
        // For children of 1 and 3 s the shorter reverse waits 2 s first, so it plays in the last
        // second, mirroring its place in the first. The longest child has a wait of 0 and is used
        // without a Sequence around it.
        float wait = _duration - action->getDuration();
        reversed.push_back(wait > 0 ? Sequence::create(DelayTime::create(wait), back) : back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    // Cleared on each start, since a finished run leaves every flag set and a second run would
    // skip all children.
    std::fill(_finished.begin(), _finished.end(), false);
    for (FiniteTimeAction* action : _actions) {
        action->startWithTarget(target);
        if (!_target) return;
    }
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (!_finished[i]) {
            // Marked before the call, so that a stop() coming back here from the child's own stop
            // passes over it.
            _finished[i] = true;
            _actions[i]->stop();
        }
    }
    IntervalAction::stop();
}

void Spawn::updateAtTime(double now)
{
    for (std::size_t i = 0; i < _actions.size() && _target; ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* action = _actions[i];
        // All children began at 0, so each duration is compared with the same time. At 0.5 a child
        // of 0 s gets update(1), while one of 2 s gets the 0.5 as it is.
        if (now + kActionTimeEpsilon >= action->getDuration()) {
            _finished[i] = true;
            action->update(1);
            if (_target) action->stop();
        } else {
            action->updateAtTime(std::max(0.0, now));
        }
    }
}

// --- Repeat

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : CompositeAction(action ? static_cast<double>(action->getDuration()) * times : 0.0), _inner(action),
      _times(action ? times : 0)
{
    // A null action has also set _times to 0, which keeps the start and the update loop away from
    // _inner.
    if (_inner) _inner->retain();
}

Repeat::~Repeat() { releaseAndClear(_inner); }

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    if (!action) log("Repeat: no action to repeat");
    return autoreleased(new Repeat(action, times));
}

Action* Repeat::copy() const
{
    return create(_inner ? static_cast<FiniteTimeAction*>(_inner->copy()) : nullptr, _times);
}

// Reverses the inner action once and repeats that as often; null when there is no inner action or
// it has no reverse.
IntervalAction* Repeat::reverse() const
{
    FiniteTimeAction* back = _inner ? _inner->reverse() : nullptr;
    return back ? create(back, _times) : nullptr;
}

void Repeat::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    _loop = 0;
    _innerStarted = false;
    if (_times > 0) {
        _innerStarted = true;
        _inner->startWithTarget(target);
    }
}

void Repeat::stop()
{
    if (_innerStarted) _inner->stop();
    _innerStarted = false;
    IntervalAction::stop();
}

// With an inner action of 0.5 s and three loops, a first call at 1.2 finishes the loops ending at
// 0.5 and 1.0, then starts the third and gives it 0.2. With an inner action of 0 s all loops run
// in one call, bounded by _times.
void Repeat::updateAtTime(double now)
{
    double loopLength = _inner ? _inner->getDuration() : 0;
    while (_target && _loop < _times) {
        double loopStart = loopLength * _loop;
        // A loop is started here and not where the previous one ends, so the inner action is not
        // started once more after the last loop.
        if (!_innerStarted) {
            if (now + kActionTimeEpsilon < loopStart) return;
            _innerStarted = true;
            _inner->startWithTarget(_target);
            if (!_target) return;
        }
        if (now + kActionTimeEpsilon >= loopStart + loopLength) {
            _inner->update(1);
            // The stop() that cleared the target has already stopped the inner action, as
            // _innerStarted was still set; going on would stop it twice.
            if (!_target) return;
            _inner->stop();
            _innerStarted = false;
            ++_loop;
            continue;
        }
        _inner->updateAtTime(std::max(0.0, now - loopStart));
        return;
    }
}

// --- RepeatForever

RepeatForever::RepeatForever(FiniteTimeAction* action) : _inner(action)
{
    if (_inner) _inner->retain();
}

RepeatForever::~RepeatForever() { releaseAndClear(_inner); }

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    if (!action) log("RepeatForever: no action to repeat");
    return autoreleased(new RepeatForever(action));
}

Action* RepeatForever::copy() const
{
    return create(_inner ? static_cast<FiniteTimeAction*>(_inner->copy()) : nullptr);
}

Action* RepeatForever::reverse() const
{
    FiniteTimeAction* back = _inner ? _inner->reverse() : nullptr;
    return back ? create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _elapsed = 0;
    _loops = 0;
    if (_inner) _inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    // Has to come before the base stop, because the test needs the target of the run that is
    // ending.
    if (_inner && _target) _inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    if (!_inner || !_target) return;
    _elapsed += dt;
    double loopLength = _inner->getDuration();
    if (loopLength <= 0) {
        // An instant loop: once per frame, never more, or the frame would never end.
        _inner->update(1);
        if (!_target) return;
        _inner->stop();
        ++_loops;
        _inner->startWithTarget(_target);
        return;
    }
    // A frame may cover several loops: at 1.2 s with loops of 0.5 s, two are finished and the
    // third gets 0.2. There is always a next loop, so the inner action is restarted as soon as one
    // ends.
    while (_target) {
        double loopStart = loopLength * static_cast<double>(_loops);
        if (_elapsed + kActionTimeEpsilon < loopStart + loopLength) {
            _inner->updateAtTime(std::max(0.0, _elapsed - loopStart));
            return;
        }
        _inner->update(1);
        if (!_target) return;
        _inner->stop();
        ++_loops;
        _inner->startWithTarget(_target);
    }
}

} // namespace engine
