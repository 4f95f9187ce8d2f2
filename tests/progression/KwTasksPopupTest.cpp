// The daily-tasks popup through the real UI manager and HUD, on the fixture task table
// (701: 1 star, count 5, silver and exp only; 704: 3 stars, count 2, gold 5; 705: 3 stars,
// count 2, gold and no silver; 990002: 1 star, count 3). Requests go nowhere here: a send is
// seen in the logic's "no endpoint" line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BusRecorder.h"
#include "LogCapture.h"
#include "ScreenTest.h"
#include "VxButton.h"
#include "VxClippingNode.h"
#include "VxTimer.h"
#include "data/KwDailyTaskAttributes.h"
#include "progression/KwDailyTaskButton.h"
#include "progression/KwTasksPopup.h"

namespace {

// A task as the server would report it: currentCount counts down, so 0 is a finished task and 1 or
// more an open one.
struct TaskRow {
    unsigned typeID;
    int currentCount; // what the server says is left to do
};

// Tests set the player's tasks, open a popup and then post MESSAGE_DAILY_TASK_UPDATE, which draws
// the buttons and the detail. Requests are observed through the log, and the selection through the
// buttons' own state.
class TasksPopupTest : public kwtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        hud();
    }
    // Frees the old records and puts new ones in their place without posting a message. An open
    // popup is therefore not redrawn, which several tests use to change the list behind its back.
    void setTasks(const std::vector<TaskRow>& rows)
    {
        for (KwDailyTaskAttributes* task : player()->dailyTasks) delete task;
        player()->dailyTasks.clear();
        for (const TaskRow& row : rows)
            player()->dailyTasks.push_back(new KwDailyTaskAttributes(row.typeID, row.currentCount));
    }
    // Pushes the popup and runs one frame, but posts no update, so a test that needs buttons must
    // post it afterwards.
    KwTasksPopup* open(KwTasksPopup* popup)
    {
        ui()->pushPopupAtFront(popup);
        step.frames(1);
        return popup;
    }
    // Counts the attempts to send one method. The closing quote is part of the searched text, so a
    // count of "refreshTask" does not take in "refreshTaskByGold".
    static std::size_t sends(const kwtest::LogCapture& log, const char* method)
    {
        return log.count(std::string("no endpoint for \"") + method + "\"");
    }
    // Returns the ids of all buttons that are on and not just the first, so two selected at once
    // would make a comparison fail.
    std::vector<unsigned> selected(KwTasksPopup* popup)
    {
        std::vector<unsigned> on;
        for (KwDailyTaskButton* button : popup->getTaskButtons())
            if (button->isOn()) on.push_back(button->getTaskTypeID());
        return on;
    }
};

} // namespace

TEST_F(TasksPopupTest, ButtonsStandByIndexAndTheSixthAndLaterOffTheScreen)
{
    struct Place {
        float x, y, rotation;
    };
    // The last entry stands for the sixth button and those after it: x 1250 puts them off the
    // screen.
    const Place places[] = {{27, 208, -1}, {39, 168, 5}, {20, 128, 1}, {45, 88, -3}, {27, 48, 0}, {1250, 200, 0}};
    // The counts cover an empty list, a full set of visible places, and one and two buttons too
    // many.
    for (std::size_t n : {0u, 5u, 6u, 7u}) {
        SCOPED_TRACE(n);
        ui()->removeAllUI();
        std::vector<TaskRow> rows;
        const unsigned ids[] = {701, 990002, 702, 703, 704, 705, 706};
        for (std::size_t i = 0; i < n; ++i) rows.push_back({ids[i], 1});
        setTasks(rows);
        KwTasksPopup* popup = open(KwTasksPopup::popup());
        postOnBus(MESSAGE_DAILY_TASK_UPDATE);
        ASSERT_EQ(n, popup->getTaskButtons().size());
        for (std::size_t i = 0; i < n; ++i) {
            KwDailyTaskButton* button = popup->getTaskButtons()[i];
            // Buttons 0 to 4 have a place each and later ones share entry 5, so with seven tasks
            // both index 5 and index 6 are expected at x 1250.
            const Place& place = places[i < 5 ? i : 5];
            EXPECT_EQ(static_cast<int>(i), button->getTag());
            EXPECT_FLOAT_EQ(place.x, button->getPositionX());
            EXPECT_FLOAT_EQ(place.y, button->getPositionY());
            EXPECT_FLOAT_EQ(place.rotation, button->getRotation());
            EXPECT_EQ(ids[i], button->getTaskTypeID());
        }
        // The first task is selected when there is one. An empty list has no selection and no
        // detail, yet the limit label and the refresh timer are still made.
        EXPECT_EQ(n ? std::vector<unsigned>{701} : std::vector<unsigned>{}, selected(popup));
        EXPECT_EQ(n == 0, popup->getDetailNode() == nullptr);
        EXPECT_NE(nullptr, popup->getLimitLabel());
        EXPECT_NE(nullptr, popup->getRefreshTimer());
    }
}

// Each listed id that names a task gets its detail drawn in turn, and the last one drawn stays
// selected. {701, 704} ends on 704 with both ids used up, while {999} matches no task, so nothing
// is selected and the id remains.
TEST_F(TasksPopupTest, ACompletedListTicksItsTasksAnimatesTheirDoneMarksOnceAndSelectsTheLastDrawn)
{
    struct Case {
        const char* name;
        std::vector<unsigned> completed;
        std::vector<unsigned> selected;
        std::vector<unsigned> left; // ids not yet drawn as done
    } cases[] = {
        {"none listed", {999}, {}, {999}},
        {"one", {704}, {704}, {}},
        {"two", {701, 704}, {704}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui()->removeAllUI();
        // 701 and 704 have nothing left to do and 990002 has 2, so ticks are expected on the first
        // two alone.
        setTasks({{701, 0}, {990002, 2}, {704, 0}});
        KwTasksPopup* popup = open(KwTasksPopup::popupWithCompletedTasks(&c.completed));
        postOnBus(MESSAGE_DAILY_TASK_UPDATE);
        EXPECT_EQ(c.selected, selected(popup));
        EXPECT_EQ(c.selected.empty(), popup->getDetailNode() == nullptr);
        // Each detail drawn consumes its id; an id naming no listed task stays.
        EXPECT_EQ(c.left, popup->getCompletedTasks());
        for (KwDailyTaskButton* button : popup->getTaskButtons()) {
            const bool listed =
                std::find(c.completed.begin(), c.completed.end(), button->getTaskTypeID()) != c.completed.end();
            engine::Node* tick = button->getChildByTag(KwDailyTaskButton::TICK_TAG);
            // Having a tick depends on the task being finished, not on the completed list.
            EXPECT_EQ(button->getTaskTypeID() != 990002, tick != nullptr) << button->getTaskTypeID();
            if (tick) {
                // The list decides the kind of tick: a listed task's tick is a clipping node, and
                // one finished earlier has another kind. In the case "one", 704 gets the first
                // kind and 701 the second.
                EXPECT_EQ(listed, dynamic_cast<VxClippingNode*>(tick) != nullptr) << button->getTaskTypeID();
            }
        }
        if (!c.selected.empty()) {
            engine::Node* done = popup->getDetailNode()->getChildByTag(KwTasksPopup::DONE_MARK_TAG);
            ASSERT_NE(nullptr, done);
            // The done mark starts at double size and has shrunk to normal half a second later.
            EXPECT_FLOAT_EQ(2.0f, done->getScale());
            step.seconds(0.5f);
            EXPECT_FLOAT_EQ(1.0f, done->getScale());
            // Drawn again, the done mark no longer animates.
            popup->_buttonTouched(popup->getTaskButtons().back());
            // The first drawing used up the id, so the mark of the new detail stands at normal
            // size at once, with no time stepped in between.
            EXPECT_FLOAT_EQ(1.0f, popup->getDetailNode()->getChildByTag(KwTasksPopup::DONE_MARK_TAG)->getScale());
        }
    }
}

// Gold takes the first place in the row and moves the others right by 53: silver from 191 to 244
// and experience from 253 to 306. The distance between silver and experience is 62 either way.
TEST_F(TasksPopupTest, TheRewardRowStartsAfterTheGoldOnlyWhenThereIsGold)
{
    struct Case {
        unsigned typeID;
        bool gold;
        float silverX, expX;
    } cases[] = {{701, false, 191, 253}, {704, true, 244, 306}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeID);
        ui()->removeAllUI();
        // One is left to do, so the detail offers the complete button and has no done mark.
        setTasks({{c.typeID, 1}});
        KwTasksPopup* popup = open(KwTasksPopup::popup());
        postOnBus(MESSAGE_DAILY_TASK_UPDATE);
        engine::Node* detail = popup->getDetailNode();
        ASSERT_NE(nullptr, detail);
        EXPECT_EQ(c.gold, detail->getChildByTag(KwTasksPopup::GOLD_TAG) != nullptr);
        if (c.gold) {
            EXPECT_FLOAT_EQ(197, detail->getChildByTag(KwTasksPopup::GOLD_TAG)->getPositionX());
        }
        EXPECT_FLOAT_EQ(c.silverX, detail->getChildByTag(KwTasksPopup::SILVER_TAG)->getPositionX());
        EXPECT_FLOAT_EQ(c.expX, detail->getChildByTag(KwTasksPopup::EXP_TAG)->getPositionX());
        EXPECT_NE(nullptr, detail->getChildByTag(KwTasksPopup::COMPLETE_BUTTON_TAG));
        EXPECT_EQ(nullptr, detail->getChildByTag(KwTasksPopup::DONE_MARK_TAG));
    }
}

TEST_F(TasksPopupTest, CompletingAtOnceSendsWhenTheGoldIsExactlyTheCostAndAsksForGoldBelowIt)
{
    setConfig("task_complete_cost_rate", 10);
    setTasks({{704, 1}}); // 3 stars: 30 gold
    KwTasksPopup* popup = open(KwTasksPopup::popup());
    postOnBus(MESSAGE_DAILY_TASK_UPDATE);
    // The two amounts sit on either side of the limit: 30 covers the cost exactly and must send,
    // and 29 is one short and must give the lack-of-gold message instead.
    for (unsigned gold : {30u, 29u}) {
        SCOPED_TRACE(gold);
        player()->gold = gold;
        kwtest::LogCapture log;
        kwtest::BusRecorder bus({MESSAGE_LACK_MONEY_GOLD});
        // The question is asked with 29 gold too; being short of gold does not keep it from
        // appearing.
        popup->_completeBtnClicked(nullptr);
        ASSERT_NE(nullptr, frontDialog());
        EXPECT_EQ("立即完成该任务需要花费30元宝，确定吗？", dialogText(frontDialog()));
        // Stands in for the "yes" of the dialog, which is then popped by hand so that the next
        // round starts without one.
        popup->_completeAtOnce(nullptr);
        ui()->popDialog();
        EXPECT_EQ(gold == 30 ? 1u : 0u, sends(log, "imdCompleteTask"));
        EXPECT_EQ(gold == 30 ? std::vector<int>{} : std::vector<int>{MESSAGE_LACK_MONEY_GOLD}, bus.ids());
    }
}

TEST_F(TasksPopupTest, TheConfirmationOutlivesThePopupAndFindsItsTaskAgain)
{
    player()->gold = 1000;
    setTasks({{704, 1}});
    KwTasksPopup* popup = open(KwTasksPopup::popup());
    // Without this reference the popup could be freed once the UI lets go of it, and the later
    // calls would go to a dead object.
    engine::RetainGuard keepPopup(popup); // compared after it was taken away
    postOnBus(MESSAGE_DAILY_TASK_UPDATE);
    popup->_completeBtnClicked(nullptr);
    // The HUD's unique push of a completed-list popup takes this one away meanwhile.
    std::vector<unsigned> finished{701};
    ui()->uniqPushPopupAtFront(KwTasksPopup::popupWithCompletedTasks(&finished));
    step.frames(2);
    EXPECT_NE(popup, findPopup<KwTasksPopup>());

    kwtest::LogCapture log;
    // The list was replaced too: the question's task is gone, and nothing is sent.
    setTasks({{701, 0}});
    popup->_completeAtOnce(nullptr);
    // The gold is ample, so the missing task is the reason that nothing goes out.
    EXPECT_EQ(0u, sends(log, "imdCompleteTask"));
    // Back again: the confirmation reaches the current record.
    setTasks({{701, 0}, {704, 1}});
    // setTasks made a new record for 704, so the popup has to look the task up by its id at this
    // moment; a record pointer kept from the time of the question would be stale.
    popup->_completeAtOnce(nullptr);
    EXPECT_EQ(1u, sends(log, "imdCompleteTask"));
    ui()->popDialog();
    step.frames(2);
}

TEST_F(TasksPopupTest, ATapOnAButtonWhoseTaskWasReplacedDoesNothing)
{
    setTasks({{701, 1}, {704, 1}});
    KwTasksPopup* popup = open(KwTasksPopup::popup());
    postOnBus(MESSAGE_DAILY_TASK_UPDATE);
    KwDailyTaskButton* second = popup->getTaskButtons()[1];
    engine::Node* detail = popup->getDetailNode();
    setTasks({{705, 1}}); // a snapshot without the 213 that would redraw
    // The button still stands for 704, which the player no longer has. The tap must leave the
    // detail, the selected id 701 and the button's state as they were.
    popup->_buttonTouched(second);
    EXPECT_EQ(detail, popup->getDetailNode());
    EXPECT_EQ(701u, popup->getSelectedTaskID());
    EXPECT_FALSE(second->isOn());
    // The first task is gone too: complete-at-once finds nothing and sends nothing.
    kwtest::LogCapture log;
    // Enough gold for the cost, so that a missing send can be put down to the missing task.
    player()->gold = 1000;
    popup->_completeAtOnce(nullptr);
    EXPECT_EQ(0u, sends(log, "imdCompleteTask"));
}

TEST_F(TasksPopupTest, RefreshIsFreeWhenTheTimerIsOutAndAsksForGoldWhileItRuns)
{
    setConfig("task_limit", 5);
    // With 0 seconds left the refresh goes out at once and no dialog appears. With 600 the timer
    // and the cost are visible, and the tap sends nothing until the question is answered.
    for (unsigned remain : {0u, 600u}) {
        SCOPED_TRACE(remain);
        ui()->removeAllUI();
        player()->taskRefreshRemainSec = remain;
        // One of five refreshes is used, so the daily limit does not interfere with either case.
        player()->taskTimes = 1;
        KwTasksPopup* popup = open(KwTasksPopup::popup());
        EXPECT_EQ(remain != 0, popup->getRefreshTimer()->isVisible());
        EXPECT_EQ(remain != 0, popup->getRefreshCost()->isVisible());
        EXPECT_EQ("1/5", labelText(popup->getLimitLabel()));
        kwtest::LogCapture log;
        popup->_refreshTasks(nullptr);
        EXPECT_EQ(remain == 0 ? 1u : 0u, sends(log, "refreshTask"));
        EXPECT_EQ(remain != 0, frontDialog() != nullptr);
        if (remain != 0) {
            EXPECT_EQ("主公，咱们要花费5元宝刷新任务么？", dialogText(frontDialog()));
            // "Yes" pays for the refresh: the gold refresh goes out, never the free one.
            player()->gold = 100;
            KwDialog* question = frontDialog();
            // Closing with the first button is the "yes" answer, so this goes through the dialog's
            // own callback and not straight to a handler.
            question->closeDialog(question->getFirstButton());
            EXPECT_EQ(1u, sends(log, "refreshTaskByGold"));
            // The same capture covers the tap and the answer, so this rules out a free refresh at
            // either moment.
            EXPECT_EQ(0u, sends(log, "refreshTask"));
        }
        // The timer running out hides the timer and the cost.
        player()->taskRefreshRemainSec = 0;
        // Setting the seconds changes nothing on the screen by itself; the countdown message makes
        // the popup look at them again.
        postOnBus(MESSAGE_COUNTDOWN_TICK);
        EXPECT_FALSE(popup->getRefreshTimer()->isVisible());
        EXPECT_FALSE(popup->getRefreshCost()->isVisible());
        while (frontDialog()) ui()->popDialog();
    }
}

TEST_F(TasksPopupTest, UsedUpRefreshesShowTheNoticeAndASuccessfulRefreshForgetsTheCompletedList)
{
    // Five of five refreshes are used. The timer is set to 0 further down, so the refresh would be
    // free and the limit is what stops it.
    player()->taskTimes = 5;
    setConfig("task_limit", 5);
    std::vector<unsigned> finished{704};
    setTasks({{701, 1}, {704, 0}});
    KwTasksPopup* popup = open(KwTasksPopup::popupWithCompletedTasks(&finished));
    player()->taskRefreshRemainSec = 0;
    popup->_refreshTasks(nullptr);
    const std::vector<std::string> shown = notices();
    // The notice is searched among all that were shown, so other notices do not disturb the check.
    EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), "今日刷新次数已用完"));

    // Posted by hand in place of a server answer. With the completed list dropped, the selection
    // follows the ordinary rule and falls on the first task, 701, and no longer on the listed 704.
    postOnBus(MESSAGE_REFRESH_TASK_SUCCESS);
    EXPECT_FALSE(popup->hasCompletedList());
    EXPECT_EQ(std::vector<unsigned>{701}, selected(popup));
}
