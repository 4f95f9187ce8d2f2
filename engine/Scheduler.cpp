#include "Scheduler.h"

#include <algorithm>

#include "Action.h"

namespace engine {

namespace {
// Timers keep the actions' rule: time within this much of the mark counts as the mark, so that
// frames of float seconds that sum a hair short of a float interval do not cost a frame.
constexpr double kTimerEpsilon = kActionTimeEpsilon;
} // namespace

Scheduler::~Scheduler()
{
    unscheduleAll();
    for (UpdateEntry* entry : _updates) delete entry; // all dead and released by now
}

void Scheduler::_insertUpdate(UpdateEntry* entry)
{
    entry->pending = false;
    auto before = [](const UpdateEntry* a, const UpdateEntry* b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    };
    // Most updates come last in the order (priority 0, the newest): no search for those.
    if (_updates.empty() || before(_updates.back(), entry)) {
        _updates.push_back(entry);
        return;
    }
    _updates.insert(std::upper_bound(_updates.begin(), _updates.end(), entry, before), entry);
}

Scheduler::TargetEntries* Scheduler::_recordOf(const Object* target) const
{
    if (!target) return nullptr;
    void** slot = const_cast<Object*>(target)->_scheduleSlot();
    if (slot && *slot && static_cast<TargetEntries*>(*slot)->owner == this) return static_cast<TargetEntries*>(*slot);
    if (_targets.empty()) return nullptr;
    auto it = _targets.find(target);
    return it == _targets.end() ? nullptr : it->second;
}

Scheduler::TargetEntries* Scheduler::_recordFor(Object* target)
{
    if (TargetEntries* record = _recordOf(target)) return record;
    void** slot = target->_scheduleSlot();
    bool hang = slot && !*slot;
    auto* record = new TargetEntries{target, this, hang, {}, nullptr, nullptr, _firstRecord};
    if (_firstRecord) _firstRecord->previous = record;
    _firstRecord = record;
    if (hang) {
        *slot = record;
    } else {
        _targets[target] = record;
    }
    return record;
}

void Scheduler::_dropRecord(TargetEntries* record)
{
    // The target is still alive here: its entries, dead or not, hold it until the sweep.
    if (record->hung) {
        *record->target->_scheduleSlot() = nullptr;
    } else {
        _targets.erase(record->target);
    }
    if (record->previous) record->previous->next = record->next;
    if (record->next) record->next->previous = record->previous;
    if (_firstRecord == record) _firstRecord = record->next;
    delete record;
}

void Scheduler::scheduleSelector(SelSchedule selector, Object* target, float interval, unsigned repeat,
                                 float delay, bool paused)
{
    if (!target || !selector) return;
    TargetEntries& entries = *_recordFor(target);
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
    TargetEntries* record = _recordOf(timer->target);
    if (!record) return;
    std::vector<Timer*>& timers = record->timers;
    timers.erase(std::find(timers.begin(), timers.end(), timer));
}

void Scheduler::_killUpdate(UpdateEntry* entry)
{
    if (entry->dead) return;
    entry->dead = true;
    _deadUpdates.push_back(entry);
    TargetEntries* record = _recordOf(entry->target);
    if (record && record->update == entry) record->update = nullptr;
}

void Scheduler::_dropIfEmpty(const Object* target)
{
    TargetEntries* record = _recordOf(target);
    if (record && record->timers.empty() && !record->update) _dropRecord(record);
}

void Scheduler::unscheduleSelector(SelSchedule selector, Object* target)
{
    if (TargetEntries* record = _recordOf(target)) {
        std::vector<Timer*> timers = record->timers;
        for (Timer* timer : timers) {
            if (timer->selector == selector) _killTimer(timer);
        }
        _dropIfEmpty(target);
    }
    if (!_ticking) sweep();
}

bool Scheduler::isScheduled(SelSchedule selector, const Object* target) const
{
    TargetEntries* record = _recordOf(target);
    if (!record) return false;
    for (const Timer* timer : record->timers) {
        if (timer->selector == selector) return true;
    }
    return false;
}

void Scheduler::scheduleUpdateForTarget(Object* target, int priority, bool paused)
{
    if (!target) return;
    TargetEntries& entries = *_recordFor(target);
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
        _insertUpdate(entry);
    }
}

void Scheduler::unscheduleUpdateForTarget(Object* target)
{
    TargetEntries* record = _recordOf(target);
    if (record && record->update) {
        _killUpdate(record->update);
        _dropIfEmpty(target);
    }
    if (!_ticking) sweep();
}

void Scheduler::unscheduleAllForTarget(Object* target)
{
    if (TargetEntries* record = _recordOf(target)) {
        // The target's entries all go: each is marked and listed for the sweep at once.
        for (Timer* timer : record->timers) {
            timer->dead = true;
            _deadTimers.push_back(timer);
        }
        if (UpdateEntry* entry = record->update) {
            entry->dead = true;
            _deadUpdates.push_back(entry);
        }
        _dropRecord(record);
    }
    if (!_ticking) sweep();
}

void Scheduler::unscheduleAll()
{
    while (TargetEntries* record = _firstRecord) {
        for (Timer* timer : record->timers) {
            timer->dead = true;
            _deadTimers.push_back(timer);
        }
        if (record->update) {
            record->update->dead = true;
            _deadUpdates.push_back(record->update);
        }
        _dropRecord(record);
    }
    if (!_ticking) sweep();
}

void Scheduler::pauseTarget(Object* target) { _setPaused(target, true); }

void Scheduler::resumeTarget(Object* target) { _setPaused(target, false); }

void Scheduler::_setPaused(Object* target, bool paused)
{
    TargetEntries* record = _recordOf(target);
    if (!record) return;
    for (Timer* timer : record->timers) timer->paused = paused;
    if (record->update) record->update->paused = paused;
}

bool Scheduler::isTargetPaused(const Object* target) const
{
    TargetEntries* record = _recordOf(target);
    if (!record) return false;
    if (!record->timers.empty()) return record->timers.front()->paused;
    return record->update && record->update->paused;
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
    // pending list, so walking the list is safe.
    for (std::size_t i = 0, count = _updates.size(); i < count; ++i) {
        UpdateEntry* entry = _updates[i];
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
            _insertUpdate(entry);
        }
        _pendingUpdates.clear();
        for (UpdateEntry* entry : _deadUpdates) {
            _releasing.push_back(entry->target);
            if (entry->pending) {
                delete entry;
            } else {
                entry->released = true;
                ++_deadInUpdates;
            }
        }
        _deadUpdates.clear();
        if (_deadInUpdates > 16 && _deadInUpdates * 2 > _updates.size()) {
            std::size_t kept = 0;
            for (UpdateEntry* entry : _updates) {
                if (entry->released) {
                    delete entry;
                } else {
                    _updates[kept++] = entry;
                }
            }
            _updates.resize(kept);
            _deadInUpdates = 0;
        }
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
