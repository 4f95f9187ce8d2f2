// The daily-tasks popup: the day's tasks as a column of task buttons, the detail of the
// selected one (description, target with progress, rewards, and a complete-at-once button for
// an unfinished task), the refreshes used today against the daily limit, and the refresh
// button, free once the refresh timer has run out and paid in gold while it runs.
//
// Opened after a server answer reported finished tasks, it keeps its own copy of their type
// ids: those tasks get an animated tick and done mark the first time they are drawn. Buttons
// and the selection keep task type ids, never positions in the player's list, since any
// snapshot may replace that list.
#pragma once

#include <vector>

#include "shell/KwPopupWindow.h"

class KwDailyTaskAttributes;
class KwDailyTaskButton;
class VxTimer;
class VxTouchableSpriteWithAnimation;
namespace engine {
class LabelBMFont;
class Sprite;
}

class KwTasksPopup : public KwPopupWindow {
public:
    static constexpr int TYPE = 1;
    static constexpr int COMPLETE_BUTTON_TAG = 401;
    static constexpr int DONE_MARK_TAG = 402;
    static constexpr int GOLD_TAG = 403;
    static constexpr int SILVER_TAG = 404;
    static constexpr int EXP_TAG = 405;
    static constexpr int CARD_TAG = 406;
    static constexpr int DESCRIPTION_TAG = 407;
    static constexpr int TARGET_TAG = 408;
    static constexpr unsigned COMPLETE_QUESTION_TEXT = 10010701;
    static constexpr unsigned DETAIL_HEADING_TEXT = 10010703;
    static constexpr unsigned REFRESHES_USED_UP_TEXT = 10010707;

    // Autoreleased.
    static KwTasksPopup* popup();
    // The task type ids just completed; a null list counts as empty.
    static KwTasksPopup* popupWithCompletedTasks(const std::vector<unsigned>* taskTypeIDs);
    ~KwTasksPopup() override;

    using KwPopupWindow::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    int getType() override { return TYPE; }

    // The ids of the completed list not yet drawn as done.
    const std::vector<unsigned>& getCompletedTasks() const { return _completed; }
    bool hasCompletedList() const { return _hasCompleted; }
    const std::vector<KwDailyTaskButton*>& getTaskButtons() const { return _buttons; }
    // The type id of the selected task, 0 for none.
    unsigned getSelectedTaskID() const { return _selectedTaskID; }
    engine::Node* getDetailNode() const { return _detail; }
    VxTimer* getRefreshTimer() const { return _timer; }
    engine::Sprite* getRefreshCost() const { return _cost; }
    engine::LabelBMFont* getLimitLabel() const { return _limitLabel; }

    // Handlers.
    void _buttonTouched(engine::Object* button);
    void _refreshTasks(engine::Object* sender);
    void _refreshByGold(engine::Object* sender);
    void _completeBtnClicked(engine::Object* sender);
    void _completeAtOnce(engine::Object* sender);
    void _onTimerTick(void* object);
    void _onRefreshTaskSuccess(void* object);
    void _onRefreshTaskTooManyTimes(void* object);
    void _onDailyTaskUpdate(void* object);

    // Drawing steps.
    void _drawButtons();
    void _drawTaskDetail();
    void _drawRefreshButtons();
    void _drawLimitTipsLbl();
    void _onRefreshTaskAvailable();

    // The gold that completing the task at once costs.
    static unsigned completeCost(const KwDailyTaskAttributes* task);

protected:
    KwTasksPopup() = default;
    // The player's current record of the task type, or null when it is gone.
    static KwDailyTaskAttributes* _findTask(unsigned typeID);
    bool _isCompleted(unsigned typeID) const;

    VxTouchableSpriteWithAnimation* _refreshButton = nullptr; // a child
    engine::Sprite* _cost = nullptr;                           // a child
    VxTimer* _timer = nullptr;                                 // a child
    engine::LabelBMFont* _limitLabel = nullptr;                // a child
    std::vector<KwDailyTaskButton*> _buttons;                  // children
    unsigned _selectedTaskID = 0;
    engine::Node* _detail = nullptr; // a child
    bool _hasCompleted = false;
    std::vector<unsigned> _completed;
};
