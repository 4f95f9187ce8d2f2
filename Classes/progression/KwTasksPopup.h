// The daily-tasks popup: the day's tasks, or the tasks just completed. It keeps its own copy
// of the completed list, which the logic frees once its message is delivered.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include <vector>

#include "shell/KwPopup.h"

class KwTasksPopup : public KwPopup {
public:
    static KwTasksPopup* popup();
    // The task type ids just completed; a null list counts as empty.
    static KwTasksPopup* popupWithCompletedTasks(const std::vector<unsigned>* taskTypeIDs);

    const std::vector<unsigned>& getCompletedTasks() const { return _completed; }

protected:
    KwTasksPopup() = default;

    std::vector<unsigned> _completed;
};
