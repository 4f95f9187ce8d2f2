// The tutorial step machine on the fixture's step chain and the fixture tutorial table: one
// layer for the current step, the order of what leaving a step does, the step handlers, the
// wait for the level-up popup and the restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BusRecorder.h"
#include "LogCapture.h"
#include "TutorialFixture.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "progression/KwSystemUnlockAnimaPopup.h"
#include "progression/KwTutorialLayer.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwNameInputPopup.h"
#include "shell/KwUIManager.h"
#include "logic/KwLogic.h"
#include "shell/KwWindow.h"

using kwtest::TutorialSteps;

namespace {

KwTutorialManager* tutorials() { return KwTutorialManager::shared(); }

// A step handler that notes what the manager showed when it ran, and may start a step itself.
class HandlerProbe : public engine::Object {
public:
    // Takes its snapshot first and starts the other step last, so the fields describe what the
    // manager had done before the handler interfered.
    void onLeft(void*)
    {
        ++calls;
        stepSeen = tutorials()->getCurrentTutorial();
        layerSeen = tutorials()->getCurrentLayer() != nullptr;
        waitSeen = tutorials()->getLevelUpWaitStep();
        if (startInstead) tutorials()->invokeTutorial(startInstead);
    }
    // A second selector on the same target, so that a test can tell which of two filed handlers
    // ran.
    void other(void*) { ++otherCalls; }

    int calls = 0;
    int otherCalls = 0;
    unsigned stepSeen = 0;
    bool layerSeen = false;
    unsigned waitSeen = 0;
    // Zero starts nothing; any other number is the step the handler jumps to.
    unsigned startInstead = 0;
};

class TutorialManagerTest : public kwtest::TutorialTest {
protected:
    void TearDown() override
    {
        // Gives up the fixture's own reference, the one that came with new.
        probe.release();
        TutorialTest::TearDown();
    }
    // Made on the heap because the probe is a reference counted engine object that release has to
    // be able to delete. gtest constructs a new fixture for each test, so the counters always
    // begin at zero.
    HandlerProbe& probe = *new HandlerProbe();
};

} // namespace

// Starts a second step over the first without leaving it, so the old layer has to be removed by
// the start of the new one.
TEST_F(TutorialManagerTest, EachStepHasExactlyOneLayerTaggedWithItsIdAboveEverythingAndNoneWhenTheTutorialEnds)
{
    startStep(TutorialSteps::TAP_STEP);
    startStep(TutorialSteps::EVENT_STEP);
    ASSERT_EQ(1u, layersOnHud());
    KwTutorialLayer* shown = layer();
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(hud(), shown->getParent());
    EXPECT_EQ(static_cast<int>(TutorialSteps::EVENT_STEP), shown->getTag());
    EXPECT_EQ(KwTutorialManager::LAYER_Z_ORDER, shown->getZOrder());
    // The tag is the step's id, so the HUD can find the layer without asking the manager.
    EXPECT_EQ(hud()->getChildByTag(TutorialSteps::EVENT_STEP), shown);
    EXPECT_TRUE(tutorials()->isInTutorial());

    // Step 0 stands for no tutorial, so starting it is how a tutorial is ended.
    tutorials()->invokeTutorial(0u);
    EXPECT_EQ(0u, layersOnHud());
    EXPECT_FALSE(tutorials()->isInTutorial());
    EXPECT_EQ(nullptr, layer());
}

TEST_F(TutorialManagerTest, LeavingAStepEntersTheNextThenWaitsThenRunsTheHandlerOfTheLeftStep)
{
    // Filed under the step that will be left, not under the one that follows it.
    tutorials()->_pushHandler(TutorialSteps::POINTER_EVENT_STEP, &probe, KW_MESSAGE_SELECTOR(HandlerProbe::onLeft));
    startStep(TutorialSteps::POINTER_EVENT_STEP);
    tutorials()->invokeNext();
    ASSERT_EQ(1, probe.calls);
    // All three snapshots were taken inside the handler. They show that by then the next step is
    // current, its layer is up and the level-up wait is armed; moving the handler call earlier in
    // invokeNext would break one of them.
    EXPECT_EQ(TutorialSteps::POINTER_LEVEL_UP_STEP, probe.stepSeen);
    EXPECT_TRUE(probe.layerSeen);
    EXPECT_EQ(TutorialSteps::POINTER_LEVEL_UP_STEP, probe.waitSeen);
}

TEST_F(TutorialManagerTest, TheLastStepsHandlerStillRunsWhenTheTutorialHasEnded)
{
    // Nothing follows this step in the chain, so leaving it ends the tutorial before the handler
    // runs and the handler sees step 0 and no layer.
    tutorials()->_pushHandler(TutorialSteps::BLANK_CALLED_STEP, &probe, KW_MESSAGE_SELECTOR(HandlerProbe::onLeft));
    startStep(TutorialSteps::BLANK_CALLED_STEP);
    tutorials()->invokeNext();
    EXPECT_EQ(1, probe.calls);
    EXPECT_EQ(0u, probe.stepSeen);
    EXPECT_FALSE(probe.layerSeen);
    EXPECT_FALSE(tutorials()->isInTutorial());
    EXPECT_EQ(0u, layersOnHud());
}

TEST_F(TutorialManagerTest, AHandlerThatStartsAStepOverridesTheNextStep)
{
    // The tap step would normally lead to the event step. The handler runs after that step has
    // been entered, so its own start has the last word.
    probe.startInstead = TutorialSteps::BLANK_EVENT_STEP;
    tutorials()->_pushHandler(TutorialSteps::TAP_STEP, &probe, KW_MESSAGE_SELECTOR(HandlerProbe::onLeft));
    startStep(TutorialSteps::TAP_STEP);
    tutorials()->invokeNext();
    EXPECT_EQ(TutorialSteps::BLANK_EVENT_STEP, current());
    // The event step was shown for a moment in between; its layer must be gone as well.
    EXPECT_EQ(1u, layersOnHud());
    EXPECT_EQ(static_cast<int>(TutorialSteps::BLANK_EVENT_STEP), layer()->getTag());
}

TEST_F(TutorialManagerTest, TheLaterHandlerOfAStepReplacesTheEarlierAndStepZeroFilesNone)
{
    // Same step and same target, different selector: the second filing replaces the first instead
    // of running alongside it.
    tutorials()->_pushHandler(TutorialSteps::TAP_STEP, &probe, KW_MESSAGE_SELECTOR(HandlerProbe::other));
    tutorials()->_pushHandler(TutorialSteps::TAP_STEP, &probe, KW_MESSAGE_SELECTOR(HandlerProbe::onLeft));
    tutorials()->_pushHandler(0, &probe, KW_MESSAGE_SELECTOR(HandlerProbe::other));
    // Zero means no step, so a handler is not stored under it.
    EXPECT_EQ(nullptr, tutorials()->getHandler(0));
    startStep(TutorialSteps::TAP_STEP);
    tutorials()->invokeNext();
    EXPECT_EQ(1, probe.calls);
    EXPECT_EQ(0, probe.otherCalls);
}

TEST_F(TutorialManagerTest, UnknownStepsNoStepAndMissingNamesAreLoggedAndHarmless)
{
    kwtest::LogCapture logs;
    startStep(TutorialSteps::TAP_STEP);
    // An unknown number ends the running tutorial, whereas the unknown name further down leaves
    // the running step and its layer as they were.
    tutorials()->invokeTutorial(9876u);
    EXPECT_FALSE(tutorials()->isInTutorial());
    EXPECT_EQ(0u, layersOnHud());
    EXPECT_TRUE(logs.contains("no tutorial step 9876, the tutorial ends"));

    // With no current step this only writes a log line, and hiding has no layer to act on; neither
    // may start anything.
    tutorials()->invokeNext();
    tutorials()->hideTutorial();
    EXPECT_FALSE(tutorials()->isInTutorial());
    EXPECT_TRUE(logs.contains("invoke next with no tutorial step"));

    startStep(TutorialSteps::EVENT_STEP);
    tutorials()->invokeTutorial("no_such_record");
    EXPECT_EQ(TutorialSteps::EVENT_STEP, current());
    EXPECT_EQ(1u, layersOnHud());
}

TEST_F(TutorialManagerTest, HidingKeepsTheLayerOnTheHudInvisibleUntilTheNextStep)
{
    startStep(TutorialSteps::TAP_STEP);
    tutorials()->hideTutorial();
    ASSERT_NE(nullptr, layer());
    EXPECT_FALSE(layer()->isVisible());
    EXPECT_EQ(1u, layersOnHud());
    // Hidden belongs to the layer that was hidden and is not carried over to the next step.
    tutorials()->invokeNext();
    EXPECT_TRUE(layer()->isVisible());
}

// One expected entry of the handler table. The first field only explains a failure; it is not
// looked up.
struct FiledHandler {
    const char* why;
    unsigned step;
    SEL_MessageHandler handler;
};

// The step numbers follow from the fixture's tables, so a change there has to be repeated here.
// Several steps share one handler: 11, 6 and 7 all lead to startJianzhuTutorial.
const FiledHandler kFiled[] = {
    {"input_username_pre", 2, KW_MESSAGE_SELECTOR(KwTutorialManager::openNicknamePopup)},
    {"unlock_animation_tongtianta_begin", 12, KW_MESSAGE_SELECTOR(KwTutorialManager::playUnlockTowerAnima)},
    {"unlock_animation_zhuansheng_begin", 16, KW_MESSAGE_SELECTOR(KwTutorialManager::playUnlockZhuanshengAnima)},
    {"tutorial_zhuansheng_give_item", 18, KW_MESSAGE_SELECTOR(KwTutorialManager::getZhuanshengTutorialCard)},
    {"jianzhu's tutorial", 11, KW_MESSAGE_SELECTOR(KwTutorialManager::startJianzhuTutorial)},
    {"after save_chaguan", 6, KW_MESSAGE_SELECTOR(KwTutorialManager::startJianzhuTutorial)},
    // prize_building_step names 7 too; the later row of the table wins.
    {"after save_geijianzhu", 7, KW_MESSAGE_SELECTOR(KwTutorialManager::startJianzhuTutorial)},
    {"save_tongtianta_end", 15, KW_MESSAGE_SELECTOR(KwTutorialManager::checkZhuanShengTutorial)},
    {"save_renwujiemian", 8, KW_MESSAGE_SELECTOR(KwTutorialManager::openTaskUI)},
};

TEST_F(TutorialManagerTest, InitFilesTheBuiltInHandlersUnderTheStepsTheTablesName)
{
    for (const FiledHandler& filed : kFiled) {
        const TUTORIAL_HANDLER* record = tutorials()->getHandler(filed.step);
        ASSERT_NE(nullptr, record) << filed.why;
        // The built-in handlers are methods of the manager, so it is its own target.
        EXPECT_EQ(tutorials(), record->target) << filed.why;
        // Compared inside EXPECT_TRUE, so gtest does not have to print member function pointers.
        EXPECT_TRUE(record->handler == filed.handler) << filed.why;
    }
}

TEST_F(TutorialManagerTest, TheCardStepFallsBackToItsRecordNameAndAZeroNumberFilesNothing)
{
    // Both settings are cleared before init is called again, as init is what reads them.
    setConfig("tutorial_zhuansheng_give_item", 0);
    setConfig("input_username_pre", 0);
    tutorials()->init();
    const TUTORIAL_HANDLER* card = tutorials()->getHandler(18);
    ASSERT_NE(nullptr, card);
    EXPECT_TRUE(card->handler == KW_MESSAGE_SELECTOR(KwTutorialManager::getZhuanshengTutorialCard));
    // A setting of 0 must not turn into a handler for step 0. Step 2 had one before, as the
    // previous test shows, so its absence also proves that init drops old entries.
    EXPECT_EQ(nullptr, tutorials()->getHandler(0));
    EXPECT_EQ(nullptr, tutorials()->getHandler(2));
}

TEST_F(TutorialManagerTest, BuiltInHandlersOpenTheNicknamePopupTheAnimationsAndTheTaskWindow)
{
    kwtest::BusRecorder bus({MESSAGE_OPEN_TASK_UI, MESSAGE_SYSTEM_UNLOCKED});
    // Leaving step 2 does two things: step 3 becomes current and the nickname popup opens.
    startStep(2);
    tutorials()->invokeNext();
    EXPECT_EQ(3u, current());
    ASSERT_EQ(1u, KwUIManager::shared()->getPopups()->count());
    EXPECT_NE(nullptr, dynamic_cast<KwNameInputPopup*>(KwUIManager::shared()->getPopups()->objectAtIndex(0)));

    // Clears the nickname popup, so that index 0 below is the popup opened by the next handler.
    KwUIManager::shared()->closeAllPopup();
    startStep(12);
    tutorials()->invokeNext();
    auto* tower = dynamic_cast<KwSystemUnlockAnimaPopup*>(KwUIManager::shared()->getPopups()->objectAtIndex(0));
    ASSERT_NE(nullptr, tower);
    EXPECT_EQ(UNLOCK_ANIMA_POPUP_TOWER, tower->getAnimaType());

    startStep(8);
    tutorials()->invokeNext();
    EXPECT_EQ(1u, bus.count(MESSAGE_OPEN_TASK_UI));
    // Leaving step 6 runs startJianzhuTutorial, which shows on the bus as a single unlock message.
    startStep(6);
    tutorials()->invokeNext();
    EXPECT_EQ(1u, bus.count(MESSAGE_SYSTEM_UNLOCKED));
}

TEST_F(TutorialManagerTest, LeavingTheTowerEndWithRebirthOpenClosesTheTopWindowAndStartsTheRebirthTutorial)
{
    // Gives the handler a window to close; the count of windows tells whether it did.
    KwWindow* window = new KwWindow();
    window->init(KwUIManager::shared()->allocateTouchPriority(), true);
    window->autorelease();
    KwUIManager::shared()->pushWindow(window);
    // One level short of the 15 that zhuansheng needs: the tutorial simply ends and the window
    // stays open.
    KwPlayer::shared()->level = 14;
    startStep(15);
    tutorials()->invokeNext();
    EXPECT_FALSE(tutorials()->isInTutorial());
    EXPECT_EQ(1u, KwUIManager::shared()->getWindows()->count());

    // At 15 the same step leads on to step 16, the first of the zhuansheng tutorial, and the
    // window is closed.
    KwPlayer::shared()->level = 15;
    startStep(15);
    tutorials()->invokeNext();
    EXPECT_EQ(16u, current());
    EXPECT_EQ(0u, KwUIManager::shared()->getWindows()->count());
    EXPECT_EQ(1u, layersOnHud());
}

// The wait holds the id of the step it was armed for, and 0 when nothing is awaited.
TEST_F(TutorialManagerTest, TheLevelUpWaitIsArmedOnlyByInvokeNextAndAdvancesOnceFromItsOwnStep)
{
    KwMessageManager* bus = KwMessageManager::shared();
    // Entered directly: no wait.
    startStep(TutorialSteps::POINTER_LEVEL_UP_STEP);
    // The same step is current as in the next part, but nothing armed the wait, so closing the
    // popup does not move it.
    bus->postMessage(MESSAGE_LEVEL_UP_POPUP_CLOSED, nullptr);
    EXPECT_EQ(TutorialSteps::POINTER_LEVEL_UP_STEP, current());

    // Entered through invokeNext: the first 311 goes on, a second does nothing more.
    startStep(TutorialSteps::POINTER_EVENT_STEP);
    tutorials()->invokeNext();
    EXPECT_EQ(TutorialSteps::POINTER_LEVEL_UP_STEP, tutorials()->getLevelUpWaitStep());
    bus->postMessage(MESSAGE_LEVEL_UP_POPUP_CLOSED, nullptr);
    // The first message advanced the step and cleared the wait. Were it still armed, this one
    // could push the tutorial a step too far.
    bus->postMessage(MESSAGE_LEVEL_UP_POPUP_CLOSED, nullptr);
    EXPECT_EQ(TutorialSteps::POINTER_CALLED_STEP, current());
    EXPECT_EQ(0u, tutorials()->getLevelUpWaitStep());

    // Left another way before 311: the late 311 does nothing.
    startStep(TutorialSteps::POINTER_EVENT_STEP);
    tutorials()->invokeNext();
    // Leaves the level-up step by hand while its popup is still awaited; the message that comes
    // later must not also carry the tutorial past the step reached here.
    tutorials()->invokeNext();
    EXPECT_EQ(TutorialSteps::POINTER_CALLED_STEP, current());
    bus->postMessage(MESSAGE_LEVEL_UP_POPUP_CLOSED, nullptr);
    EXPECT_EQ(TutorialSteps::POINTER_CALLED_STEP, current());
}

TEST_F(TutorialManagerTest, ARestartEndsTheStepAndDropsTheLevelUpWait)
{
    startStep(TutorialSteps::POINTER_EVENT_STEP);
    tutorials()->invokeNext();
    KwLogic::shared()->restartGame();
    // The checks come only after two frames, which give the restart time to run.
    step.frames(2);
    EXPECT_FALSE(tutorials()->isInTutorial());
    EXPECT_EQ(nullptr, layer());
    EXPECT_EQ(0u, tutorials()->getLevelUpWaitStep());
    // Goes straight to the step the dropped wait was armed for. Had the wait survived the restart,
    // the message below would move the tutorial on.
    startStep(TutorialSteps::POINTER_LEVEL_UP_STEP);
    KwMessageManager::shared()->postMessage(MESSAGE_LEVEL_UP_POPUP_CLOSED, nullptr);
    EXPECT_EQ(TutorialSteps::POINTER_LEVEL_UP_STEP, current());
}
