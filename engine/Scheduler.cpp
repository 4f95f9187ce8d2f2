#include "Scheduler.h"

#include <algorithm>

#include "Action.h"

namespace engine {

namespace {
// Timers keep the actions' rule: time within this much of the mark counts as the mark, so that
// frames of float seconds that sum a hair short of a float interval do not cost a frame.
constexpr double kTimerEpsilon = kActionTimeEpsilon;

template <typename Entry>
bool runsBefore(const Entry& a, const Entry& b)
{
    return a.priority < b.priority || (a.priority == b.priority && a.order < b.order);
}
} // namespace

Scheduler::~Scheduler() { unscheduleAll(); }

void Scheduler::scheduleSelector(SelSchedule selector, Object* target, float interval, unsigned repeat,
                                 float delay, bool paused)
{
    if (!target || !selector) return;
    for (auto* list : {&_timers, &_pendingTimers}) {
        for (Timer& timer : *list) {
            if (!timer.dead && timer.target == target && timer.selector == selector) {
                timer.interval = interval;
                return;
            }
        }
    }
    Timer timer{target, selector, interval, repeat, delay, 0, 0, delay > 0, paused};
    target->retain();
    (_ticking ? _pendingTimers : _timers).push_back(timer);
}

void Scheduler::unscheduleSelector(SelSchedule selector, Object* target)
{
    for (auto* list : {&_timers, &_pendingTimers}) {
        for (Timer& timer : *list) {
            if (timer.target == target && timer.selector == selector) timer.dead = true;
        }
    }
    if (!_ticking) sweep();
}

bool Scheduler::isScheduled(SelSchedule selector, const Object* target) const
{
    for (auto* list : {&_timers, &_pendingTimers}) {
        for (const Timer& timer : *list) {
            if (!timer.dead && timer.target == target && timer.selector == selector) return true;
        }
    }
    return false;
}

void Scheduler::scheduleUpdateForTarget(Object* target, int priority, bool paused)
{
    if (!target) return;
    for (auto* list : {&_updates, &_pendingUpdates}) {
        for (UpdateEntry& entry : *list) {
            if (!entry.dead && entry.target == target) {
                if (entry.priority == priority) return;
                entry.dead = true; // replaced below with the new priority
            }
        }
    }
    target->retain();
    UpdateEntry entry{target, priority, _updateOrder++, paused};
    if (_ticking) {
        _pendingUpdates.push_back(entry);
    } else {
        sweep();
        auto at = std::upper_bound(_updates.begin(), _updates.end(), entry,
                                   runsBefore<UpdateEntry>);
        _updates.insert(at, entry);
    }
}

void Scheduler::unscheduleUpdateForTarget(Object* target)
{
    for (auto* list : {&_updates, &_pendingUpdates}) {
        for (UpdateEntry& entry : *list) {
            if (entry.target == target) entry.dead = true;
        }
    }
    if (!_ticking) sweep();
}

void Scheduler::unscheduleAllForTarget(Object* target)
{
    for (auto* list : {&_timers, &_pendingTimers}) {
        for (Timer& timer : *list) {
            if (timer.target == target) timer.dead = true;
        }
    }
    unscheduleUpdateForTarget(target);
}

void Scheduler::unscheduleAll()
{
    for (auto* list : {&_timers, &_pendingTimers}) {
        for (Timer& timer : *list) timer.dead = true;
    }
    for (auto* list : {&_updates, &_pendingUpdates}) {
        for (UpdateEntry& entry : *list) entry.dead = true;
    }
    if (!_ticking) sweep();
}

void Scheduler::pauseTarget(Object* target) { _setPaused(target, true); }

void Scheduler::resumeTarget(Object* target) { _setPaused(target, false); }

void Scheduler::_setPaused(Object* target, bool paused)
{
    for (auto* list : {&_timers, &_pendingTimers}) {
        for (Timer& timer : *list) {
            if (timer.target == target) timer.paused = paused;
        }
    }
    for (auto* list : {&_updates, &_pendingUpdates}) {
        for (UpdateEntry& entry : *list) {
            if (entry.target == target) entry.paused = paused;
        }
    }
}

bool Scheduler::isTargetPaused(const Object* target) const
{
    for (auto* list : {&_timers, &_pendingTimers}) {
        for (const Timer& timer : *list) {
            if (!timer.dead && timer.target == target) return timer.paused;
        }
    }
    for (auto* list : {&_updates, &_pendingUpdates}) {
        for (const UpdateEntry& entry : *list) {
            if (!entry.dead && entry.target == target) return entry.paused;
        }
    }
    return false;
}

bool Scheduler::tickTimer(Timer& timer, float dt)
{
    timer.elapsed += dt;
    float threshold = timer.useDelay ? timer.delay : timer.interval;
    if (timer.elapsed + kTimerEpsilon < threshold) return false;
    float passed = static_cast<float>(timer.elapsed);
    timer.elapsed = timer.useDelay ? timer.elapsed - timer.delay : 0;
    timer.useDelay = false;
    ++timer.timesExecuted;
    if (timer.repeat != REPEAT_FOREVER && timer.timesExecuted > timer.repeat) timer.dead = true;
    // Keep the target alive through its own callback, and copy what the call needs: the
    // callback may schedule new timers, which can move this one.
    Object* target = timer.target;
    SelSchedule selector = timer.selector;
    RetainGuard guard(target);
    callSelector(target, selector, passed);
    return true;
}

void Scheduler::update(float dt)
{
    dt *= _timeScale;
    _ticking = true;
    for (std::size_t i = 0; i < _updates.size(); ++i) {
        UpdateEntry entry = _updates[i];
        if (entry.dead || entry.paused) continue;
        RetainGuard guard(entry.target);
        entry.target->update(dt);
    }
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        if (_timers[i].dead || _timers[i].paused) continue;
        // tickTimer works on a copy-free reference; new timers go to the pending list, so
        // _timers does not reallocate during the tick.
        tickTimer(_timers[i], dt);
    }
    _ticking = false;
    sweep();
}

void Scheduler::sweep()
{
    std::vector<Object*> toRelease;
    auto pruneTimers = [&](std::vector<Timer>& list) {
        auto keep = std::remove_if(list.begin(), list.end(), [&](const Timer& t) {
            if (t.dead) toRelease.push_back(t.target);
            return t.dead;
        });
        list.erase(keep, list.end());
    };
    auto pruneUpdates = [&](std::vector<UpdateEntry>& list) {
        auto keep = std::remove_if(list.begin(), list.end(), [&](const UpdateEntry& e) {
            if (e.dead) toRelease.push_back(e.target);
            return e.dead;
        });
        list.erase(keep, list.end());
    };
    pruneTimers(_timers);
    pruneTimers(_pendingTimers);
    pruneUpdates(_updates);
    pruneUpdates(_pendingUpdates);

    _timers.insert(_timers.end(), _pendingTimers.begin(), _pendingTimers.end());
    _pendingTimers.clear();
    for (const UpdateEntry& entry : _pendingUpdates) {
        auto at = std::upper_bound(_updates.begin(), _updates.end(), entry,
                                   runsBefore<UpdateEntry>);
        _updates.insert(at, entry);
    }
    _pendingUpdates.clear();

    // Released last: a destructor may call back into the scheduler.
    for (Object* target : toRelease) target->release();
}

} // namespace engine
