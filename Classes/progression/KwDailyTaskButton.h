// One entry of the daily-task column: a two-state button with the task's stars and title and,
// for a finished task, a tick (revealed from left to right when it has just been finished). It
// remembers the type id of its task, so that a tap finds the task in whatever list the player
// holds by then.
#pragma once

#include "VxTouchableSpriteWithSwitch.h"

class KwDailyTaskAttributes;

class KwDailyTaskButton : public VxTouchableSpriteWithSwitch {
public:
    static constexpr int TICK_TAG = 201;
    static constexpr int TITLE_TAG = 202;

    // Autoreleased.
    static KwDailyTaskButton* dailyTaskbutton(KwDailyTaskAttributes* task, int priority, engine::Object* target,
                                              engine::SelMenuHandler handler, bool animate);

    using VxTouchableSpriteWithSwitch::init;
    virtual bool init(KwDailyTaskAttributes* task, int priority, engine::Object* target,
                      engine::SelMenuHandler handler, bool animate);

    // The type id of the task drawn (0 when the task has no template).
    unsigned getTaskTypeID() const { return _taskTypeID; }

protected:
    KwDailyTaskButton() = default;
    unsigned _taskTypeID = 0;
};
