// The frame clock's dispatcher: per-frame updates in ascending priority and member-function
// timers at an interval. Scheduled targets are retained until unscheduled. Scheduling,
// unscheduling and rescheduling are all safe from inside a callback; new entries first run
// on the next tick. Its entries live in the engine's small blocks.
#pragma once

#include <climits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Object.h"
#include "SmallBlocks.h"
#include "Selectors.h"

namespace engine {

class Scheduler {
public:
    // repeat of this value means "until unscheduled".
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;
    // The priority of the action manager's update: it runs before every other update.
    static constexpr int ACTION_MANAGER_PRIORITY = INT_MIN + 1;

    Scheduler() = default;
    ~Scheduler();

    // A timer: selector called with the time since its last call, every interval seconds
    // (every frame for 0), first after delay, then repeat more times. Scheduling a selector
    // that is already scheduled for the target only changes its interval.
    void scheduleSelector(SelSchedule selector, Object* target, float interval, unsigned repeat,
                          float delay, bool paused);
    void scheduleSelector(SelSchedule selector, Object* target, float interval, bool paused)
    {
        scheduleSelector(selector, target, interval, REPEAT_FOREVER, 0, paused);
    }
    void unscheduleSelector(SelSchedule selector, Object* target);
    bool isScheduled(SelSchedule selector, const Object* target) const;

    // Calls target->update(dt) every frame; lower priorities run first, equal ones in the
    // order they were scheduled. Scheduling again replaces the priority.
    void scheduleUpdateForTarget(Object* target, int priority, bool paused);
    void unscheduleUpdateForTarget(Object* target);

    void unscheduleAllForTarget(Object* target);
    void unscheduleAll();

    void pauseTarget(Object* target);
    void resumeTarget(Object* target);
    bool isTargetPaused(const Object* target) const;

    // Runs one frame: updates, then timers.
    void update(float dt);

    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale; }

private:
    struct Timer {
        static void* operator new(std::size_t size) { return SmallBlocks::allocate(size); }
        static void operator delete(void* block, std::size_t size) { SmallBlocks::deallocate(block, size); }
        Object* target;
        SelSchedule selector;
        float interval;
        unsigned repeat;
        float delay;
        double elapsed = 0;
        unsigned timesExecuted = 0;
        bool useDelay;
        bool paused;
        bool dead = false;
        std::size_t slot = 0; // its place in _timers
    };
    struct UpdateEntry {
        static void* operator new(std::size_t size) { return SmallBlocks::allocate(size); }
        static void operator delete(void* block, std::size_t size) { SmallBlocks::deallocate(block, size); }
        Object* target;
        int priority;
        unsigned long order;
        bool paused;
        bool dead = false;
        bool pending = true; // not yet in _updates
        bool released = false; // dead, and its target given back: it waits in _updates to be cut out
    };
    // What one target has scheduled, so that pausing, resuming and unscheduling a target
    // touch its own entries only. Timers in scheduling order; at most one live update. Hung on
    // the target where it has a place for it (a node), else kept in _targets; every record is
    // also in the list from _firstRecord, for unscheduleAll.
    struct TargetEntries {
        static void* operator new(std::size_t size) { return SmallBlocks::allocate(size); }
        static void operator delete(void* block, std::size_t size) { SmallBlocks::deallocate(block, size); }
        Object* target;
        Scheduler* owner;
        bool hung;
        std::vector<Timer*> timers;
        UpdateEntry* update = nullptr;
        TargetEntries* previous = nullptr;
        TargetEntries* next = nullptr;
    };

    void sweep();
    void _insertUpdate(UpdateEntry* entry);
    bool tickTimer(Timer& timer, float dt);
    void _setPaused(Object* target, bool paused);
    void _killTimer(Timer* timer);
    void _killUpdate(UpdateEntry* entry);
    void _dropIfEmpty(const Object* target);
    // The target's record, or null; _recordFor makes one when there is none.
    TargetEntries* _recordOf(const Object* target) const;
    TargetEntries* _recordFor(Object* target);
    void _dropRecord(TargetEntries* record);

    std::unordered_map<const Object*, TargetEntries*> _targets; // records of targets without a slot
    TargetEntries* _firstRecord = nullptr;
    // Tick order of the timers: a removed timer leaves a null slot, closed once there are many.
    std::vector<Timer*> _timers;
    std::size_t _timerHoles = 0;
    // Run in key order (priority, then scheduling order). An unscheduled entry stays in place,
    // marked dead, so that leaving costs no search; the dead are cut out once they are many.
    std::vector<UpdateEntry*> _updates;
    std::size_t _deadInUpdates = 0;
    std::vector<UpdateEntry*> _pendingUpdates;  // scheduled during a tick: joined by the sweep
    std::vector<Timer*> _deadTimers;            // freed by the sweep
    std::vector<UpdateEntry*> _deadUpdates;
    std::vector<Object*> _releasing;            // targets the sweep releases last
    unsigned long _updateOrder = 0;
    bool _ticking = false;
    bool _sweeping = false;
    float _timeScale = 1.0f;
};

} // namespace engine
