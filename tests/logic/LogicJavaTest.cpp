// The queue of commands from the Java side: what each command does, the order within one
// drain, bad arguments, and that the drain outlives a game restart.
#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <string>
#include <vector>

#include "BusRecorder.h"
#include "EngineFixture.h"
#include "LogCapture.h"
#include "ScriptedJavaSide.h"
#include "VxAsync.h"
#include "VxJavaBridge.h"
#include "VxPlatform.h"
#include "VxStatistic.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"

namespace {

// Records what the drain tells the platform delegate, in order.
struct RecordingDelegate : VxPlatformDelegate {
    // One entry per call in order of arrival, so a single comparison checks the calls, their
    // arguments and their order.
    std::vector<std::string> calls;
    void onPlatformLoginSuccess(VxPlatformLoginResult result) override
    {
        // The number is recorded as it comes, so values such as -5 show that the result is passed
        // on unchecked.
        calls.push_back("login " + std::to_string(result));
    }
    void onPlatformLoginFail(VxPlatformLoginResult result) override
    {
        calls.push_back("loginFail " + std::to_string(result));
    }
    void onPlatformLeavePlatform() override { calls.push_back("leave"); }
    void onPlatformSessionInvalid() override { calls.push_back("invalid"); }
    void onPlatformUpdateVersion(VxPlatformVersionUpdateResult result) override
    {
        calls.push_back("version " + std::to_string(result));
    }
    void onPlatformBuyGoodSuccess(const char* goods, const char* serial, const char* transaction, void* extra) override
    {
        // The drain has no purchase data to pass on and gives four null pointers. Any other value
        // changes the text and fails the comparison.
        bool allNull = !goods && !serial && !transaction && !extra;
        calls.push_back(allNull ? "bought" : "bought with data");
    }
    void onPlatformBuyGoodFail() override { calls.push_back("buyFail"); }
};

// Target for the configuration callback. It only counts, and its argument is not looked at. Being
// an engine object it is reference counted, so tests release it and never delete it.
struct ConfigReceiver : engine::Object {
    int calls = 0;
    void onConfig(engine::Object*) { ++calls; }
};

// Each test starts with a new logic, an empty inbox and a delegate that records. fromJava() puts a
// command into the queue, and nothing happens until drain() lets frames run.
class LogicJavaTest : public kwtest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Director::shared()->setNotificationNode(VxAsync::shared());
        // The order matters: the old logic goes first, then the inbox is emptied, then the new
        // logic is made. A new logic takes over whatever waits in the inbox, so commands of an
        // earlier test would otherwise be handled in this one.
        KwLogic::destroyShared();
        VxJavaInbox::shared()->reset();
        logic = KwLogic::shared();
        VxPlatform::shared()->setPlatformDelegate(&delegate);
        runScene();
    }
    void TearDown() override
    {
        // The delegate is a member of the fixture and dies with it, so the platform must let go of
        // the pointer first.
        VxPlatform::shared()->setPlatformDelegate(nullptr);
        KwLogic::destroyShared();
        VxJavaInbox::shared()->reset();
        KwPlayer::destroyShared();
        EngineTest::TearDown();
    }

    // What the native entry does on a Java thread.
    std::string fromJava(const std::string& command, const std::string& argument = "")
    {
        // The returned text is the answer the Java caller gets.
        return VxJavaInbox::shared()->post(command, argument);
    }
    // One drain's worth of time (the drain runs every 0.1 s).
    void drain() { step.seconds(0.15f); }

    kwtest::ScriptedJavaSide java;
    kwtest::LogCapture logs;
    RecordingDelegate delegate;
    KwLogic* logic = nullptr;
};

// A command with the delegate calls and messages it must cause; two empty lists mean it is only
// logged. A login result that is no number, is empty or does not fit an int becomes 0.
// "CheckUpdate" gives 0 without a version and 2 with one. Names are compared with their case, so
// "loginsuccess" does nothing.
struct CommandCase {
    const char* command;
    const char* argument;
    std::vector<std::string> delegateCalls;
    std::vector<int> messages;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.command << "(" << c.argument << ")"; }

const CommandCase kCommands[] = {
    {"LoginSuccess", "2", {"login 2"}, {}},
    {"LoginSuccess", "-5", {"login -5"}, {}},
    {"LoginSuccess", "abc", {"login 0"}, {}},
    {"LoginSuccess", "", {"login 0"}, {}},
    {"LoginSuccess", "99999999999", {"login 0"}, {}},
    {"PurchasedResult", "success", {"bought"}, {}},
    {"PurchasedResult", "fail", {"buyFail"}, {}},
    {"PurchasedResult", "", {"buyFail"}, {}},
    {"CheckUpdate", "", {"version 0"}, {}},
    {"CheckUpdate", "1.3.0", {"version 2"}, {}},
    {"CheckUpdateResult", "yes", {"version 3"}, {}},
    {"CheckUpdateResult", "no", {"version 0"}, {}},
    {"CheckUpdateResult", "maybe", {}, {}},
    {"Relogin", "", {}, {MESSAGE_RELOGIN}},
    {"SelectBuyWay", "3", {}, {}},
    {"HamiDoChargeEnd", "", {}, {}},
    {"googleplayPurchasedResult", "ok", {}, {}},
    {"getPayGash", "", {}, {}},
    {"CancelLogin", "", {}, {}},
    {"loginsuccess", "2", {}, {}},
    {"SomethingElse", "x", {}, {}},
};

class JavaCommandTest : public LogicJavaTest, public ::testing::WithParamInterface<CommandCase> {};

} // namespace

TEST_P(JavaCommandTest, IsAnsweredAtOnceAndHandledOnTheMainThreadByTheNextDrain)
{
    const CommandCase& c = GetParam();
    kwtest::BusRecorder bus;
    EXPECT_EQ("", fromJava(c.command, c.argument));
    // Posting only queues the command. The delegate hears nothing until the main thread drains.
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_EQ(1u, logic->pendingJavaCommands());
    drain();
    EXPECT_EQ(0u, logic->pendingJavaCommands());
    EXPECT_EQ(c.delegateCalls, delegate.calls);
    // Compared for every command, so one that should post nothing is checked for that too.
    EXPECT_EQ(c.messages, bus.ids({MESSAGE_COUNTDOWN_TICK}));
    // The log line is written for unknown commands as well, which shows that they were taken from
    // the queue and not lost.
    EXPECT_TRUE(logs.contains(std::string("PerformJavaCommand():") + c.command));
}

INSTANTIATE_TEST_SUITE_P(Commands, JavaCommandTest, ::testing::ValuesIn(kCommands));

TEST_F(LogicJavaTest, CommandsQueuedBetweenTwoDrainsAreHandledByOneDrainInArrivalOrder)
{
    fromJava("CheckUpdate", "");
    fromJava("LoginSuccess", "0");
    fromJava("PurchasedResult", "success");
    // A single drain for three commands: the queue is emptied in one go, not one command at a
    // time.
    drain();
    EXPECT_EQ((std::vector<std::string>{"version 0", "login 0", "bought"}), delegate.calls);
}

TEST_F(LogicJavaTest, WithoutADelegateTheCommandsAreSkipped)
{
    VxPlatform::shared()->setPlatformDelegate(nullptr);
    fromJava("LoginSuccess", "2");
    fromJava("PurchasedResult", "success");
    fromJava("CheckUpdateResult", "yes");
    drain();
    // The commands are dropped, not kept for a delegate that might be set later.
    EXPECT_EQ(0u, logic->pendingJavaCommands());
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(LogicJavaTest, TheConfigurationCallbackRunsOnEveryCompletionAndStaysStored)
{
    ConfigReceiver* receiver = new ConfigReceiver();
    // Registered once for both completions below.
    VxStatistic::shared()->updateConfigParams(receiver, KW_CALLFUNCO_SELECTOR(ConfigReceiver::onConfig));
    fromJava("UpdateConfigSuccess");
    drain();
    fromJava("UpdateConfigSuccess");
    drain();
    // A callback that was removed after its first use would give 1.
    EXPECT_EQ(2, receiver->calls);
    // Taken out before the release, so that no stored callback points to a receiver that is gone.
    VxStatistic::shared()->updateConfigParams(nullptr, nullptr);
    receiver->release();
}

TEST_F(LogicJavaTest, PairsThatArriveBeforeTheLogicExistsWaitInTheInbox)
{
    // SetUp has already made a logic. It must go, so that the command finds nobody to take it.
    KwLogic::destroyShared();
    fromJava("CheckUpdate", "");
    EXPECT_EQ(1u, VxJavaInbox::shared()->waiting());
    logic = KwLogic::shared();
    // The new logic takes the waiting pairs while it is being made. They are then in its own queue
    // and are handled by the drain like any others.
    EXPECT_EQ(0u, VxJavaInbox::shared()->waiting());
    drain();
    EXPECT_EQ(std::vector<std::string>{"version 0"}, delegate.calls);
}

TEST_F(LogicJavaTest, TheDrainKeepsRunningAfterARestart)
{
    ConfigReceiver* receiver = new ConfigReceiver();
    VxStatistic::shared()->updateConfigParams(receiver, KW_CALLFUNCO_SELECTOR(ConfigReceiver::onConfig));
    // Set so that the check after the restart can see it being cleared.
    logic->setInGame(true);
    logic->restartGame();
    // The restart needs frames to take effect.
    step.frames(2);
    EXPECT_FALSE(logic->isInGame());
    // The new start-up scene becomes the delegate and asks for the configuration itself;
    // the test's listeners take those places again.
    VxPlatform::shared()->setPlatformDelegate(&delegate);
    VxStatistic::shared()->updateConfigParams(receiver, KW_CALLFUNCO_SELECTOR(ConfigReceiver::onConfig));
    fromJava("UpdateConfigSuccess");
    fromJava("LoginSuccess", "0");
    drain();
    // One completion came after the restart, and it is handled once although the receiver was
    // registered twice.
    EXPECT_EQ(1, receiver->calls);
    EXPECT_EQ(std::vector<std::string>{"login 0"}, delegate.calls);
    VxStatistic::shared()->updateConfigParams(nullptr, nullptr);
    receiver->release();
}

TEST_F(LogicJavaTest, ExitGameEndsTheProcessAndLaterCommandsOfTheDrainAreNotHandled)
{
    // The child process starts the test program anew and runs this test from its set-up, instead
    // of going on from a copy of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child must end with code 0 and write the given text to the standard error. If the drain
    // did not end the process, the last statement would end it with code 3 and the test would
    // fail.
    EXPECT_EXIT(
        {
            engine::setLogSink(engine::LogSink()); // the lines go to the standard error read here
#ifdef __SANITIZE_ADDRESS__
            // The process ends at once, with the game's objects still alive: no leak check there.
            __lsan_disable();
#endif
            fromJava("exitGame");
            fromJava("Relogin");
            drain();
            std::_Exit(3); // not reached: the drain ends the process
        },
        ::testing::ExitedWithCode(0), "exitGame_pop:2");
}
