#include "Scheduler.h"

#include <algorithm>

#include "Action.h"

namespace engine {

namespace {
// Timers keep the actions' rule: time within this much of the mark counts as the mark, so that
// frames of float seconds that sum a hair short of a float interval do not cost a frame.
constexpr double kTimerEpsilon = kActionTimeEpsilon;
} // namespace

Scheduler::~Scheduler() { unscheduleAll(); }

void Scheduler::scheduleSelector(SelSchedule selector, Object* target, float interval, unsigned repeat,
                                 float delay, bool paused)
{
    if (!target || !selector) return;
    TargetEntries& entries = _targets[target];
    for (Timer* timer : entries.timers) {
        if (timer->selector == selector) {
            timer->interval = interval;
            return;
        }
    }
    Timer* timer = new Timer{target, selector, interval, repeat, delay, 0, 0, delay > 0, paused};
    target->retain();
    // Appended past the end that a running tick walks to: it first runs on the next tick.
    timer->slot = _timers.size();
    _timers.push_back(timer);
    entries.timers.push_back(timer);
}

void Scheduler::_killTimer(Timer* timer)
{
    if (timer->dead) return;
    timer->dead = true;
    _deadTimers.push_back(timer);
    auto it = _targets.find(timer->target);
    if (it == _targets.end()) return;
    std::vector<Timer*>& timers = it->second.timers;
    timers.erase(std::find(timers.begin(), timers.end(), timer));
}

void Scheduler::_killUpdate(UpdateEntry* entry)
{
    if (entry->dead) return;
    entry->dead = true;
    _deadUpdates.push_back(entry);
    auto it = _targets.find(entry->target);
    if (it != _targets.end() && it->second.update == entry) it->second.update = nullptr;
}

void Scheduler::_dropIfEmpty(const Object* target)
{
    auto it = _targets.find(target);
    if (it != _targets.end() && it->second.timers.empty() && !it->second.update) _targets.erase(it);
}

void Scheduler::unscheduleSelector(SelSchedule selector, Object* target)
{
    auto it = _targets.find(target);
    if (it != _targets.end()) {
        std::vector<Timer*> timers = it->second.timers;
        for (Timer* timer : timers) {
            if (timer->selector == selector) _killTimer(timer);
        }
        _dropIfEmpty(target);
    }
    if (!_ticking) sweep();
}

bool Scheduler::isScheduled(SelSchedule selector, const Object* target) const
{
    auto it = _targets.find(target);
    if (it == _targets.end()) return false;
    for (const Timer* timer : it->second.timers) {
        if (timer->selector == selector) return true;
    }
    return false;
}

void Scheduler::scheduleUpdateForTarget(Object* target, int priority, bool paused)
{
    if (!target) return;
    TargetEntries& entries = _targets[target];
    if (entries.update) {
        if (entries.update->priority == priority) return;
        _killUpdate(entries.update); // replaced below with the new priority
    }
    target->retain();
    UpdateEntry* entry = new UpdateEntry{target, priority, _updateOrder++, paused};
    entries.update = entry;
    if (_ticking) {
        _pendingUpdates.push_back(entry);
    } else {
        sweep();
        entry->pending = false;
        _updates.emplace(UpdateKey(priority, entry->order), entry);
    }
}

void Scheduler::unscheduleUpdateForTarget(Object* target)
{
    auto it = _targets.find(target);
    if (it != _targets.end() && it->second.update) {
        _killUpdate(it->second.update);
        _dropIfEmpty(target);
    }
    if (!_ticking) sweep();
}

void Scheduler::unscheduleAllForTarget(Object* target)
{
    auto it = _targets.find(target);
    if (it != _targets.end()) {
        // The target's entries all go: each is marked and listed for the sweep at once.
        for (Timer* timer : it->second.timers) {
            timer->dead = true;
            _deadTimers.push_back(timer);
        }
        if (UpdateEntry* entry = it->second.update) {
            entry->dead = true;
            _deadUpdates.push_back(entry);
        }
        _targets.erase(it);
    }
    if (!_ticking) sweep();
}

void Scheduler::unscheduleAll()
{
    for (auto& [target, entries] : _targets) {
        for (Timer* timer : entries.timers) {
            timer->dead = true;
            _deadTimers.push_back(timer);
        }
        if (entries.update) {
            entries.update->dead = true;
            _deadUpdates.push_back(entries.update);
        }
    }
    _targets.clear();
    if (!_ticking) sweep();
}

void Scheduler::pauseTarget(Object* target) { _setPaused(target, true); }

void Scheduler::resumeTarget(Object* target) { _setPaused(target, false); }

void Scheduler::_setPaused(Object* target, bool paused)
{
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    for (Timer* timer : it->second.timers) timer->paused = paused;
    if (it->second.update) it->second.update->paused = paused;
}

bool Scheduler::isTargetPaused(const Object* target) const
{
    auto it = _targets.find(target);
    if (it == _targets.end()) return false;
    if (!it->second.timers.empty()) return it->second.timers.front()->paused;
    return it->second.update && it->second.update->paused;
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
    Object* target = timer.target;
    SelSchedule selector = timer.selector;
    if (timer.repeat != REPEAT_FOREVER && timer.timesExecuted > timer.repeat) {
        _killTimer(&timer);
        _dropIfEmpty(target);
    }
    // Keep the target alive through its own callback.
    RetainGuard guard(target);
    callSelector(target, selector, passed);
    return true;
}

void Scheduler::update(float dt)
{
    dt *= _timeScale;
    _ticking = true;
    // Nothing leaves _updates during the tick, and what is scheduled now waits in the
    // pending list, so walking the map is safe.
    for (const auto& [key, entry] : _updates) {
        if (entry->dead || entry->paused) continue;
        RetainGuard guard(entry->target);
        entry->target->update(dt);
    }
    // Timers scheduled during the tick lie beyond this count; a removed one keeps its memory
    // (marked dead) until the sweep.
    std::size_t timerCount = _timers.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer* timer = _timers[i];
        if (!timer || timer->dead || timer->paused) continue;
        tickTimer(*timer, dt);
    }
    _ticking = false;
    sweep();
}

void Scheduler::sweep()
{
    // A target released here may be destroyed and unschedule more from its destructor: that
    // inner call leaves the work to this loop, which runs until nothing is left.
    if (_sweeping) return;
    _sweeping = true;
    while (!_deadTimers.empty() || !_deadUpdates.empty() || !_pendingUpdates.empty()) {
        for (UpdateEntry* entry : _pendingUpdates) {
            if (entry->dead) continue; // freed with the dead below
            entry->pending = false;
            _updates.emplace(UpdateKey(entry->priority, entry->order), entry);
        }
        _pendingUpdates.clear();
        for (UpdateEntry* entry : _deadUpdates) {
            if (!entry->pending) _updates.erase(UpdateKey(entry->priority, entry->order));
            _releasing.push_back(entry->target);
            delete entry;
        }
        _deadUpdates.clear();
        for (Timer* timer : _deadTimers) {
            _timers[timer->slot] = nullptr;
            ++_timerHoles;
            _releasing.push_back(timer->target);
            delete timer;
        }
        _deadTimers.clear();
        if (_timerHoles > 16 && _timerHoles * 2 > _timers.size()) {
            std::size_t kept = 0;
            for (Timer* timer : _timers) {
                if (!timer) continue;
                timer->slot = kept;
                _timers[kept++] = timer;
            }
            _timers.resize(kept);
            _timerHoles = 0;
        }
        // Released last: a destructor may call back into the scheduler.
        for (std::size_t i = 0; i < _releasing.size(); ++i) _releasing[i]->release();
        _releasing.clear();
    }
    _sweeping = false;
}

} // namespace engine
