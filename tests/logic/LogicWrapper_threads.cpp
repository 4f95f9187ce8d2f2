// The answer wrapper and the ends of a session, through the real queue: the restart error in
// and out of game, errors without code, failed and timed-out transports, answers that come
// back after a restart, and what a restart keeps.
#include <gtest/gtest.h>

#include <functional>

#include "LogicFixture.h"
#include "Scene.h"
#include "VxStatistic.h"
#include "data/KwBroadcast.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"
#include "city/KwMainUI.h"
#include "shell/KwGameLoadingScene.h"

namespace {

// Recognises the start-up scene by its content: the running scene must have exactly one child, and
// that child must be a KwGameLoadingScene. No running scene, or any other number of children,
// gives false before element 0 is touched. It changes nothing, so framesUntil can call it again
// and again.
bool startUpSceneRuns()
{
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    if (!scene || scene->getChildrenCount() != 1) return false;
    return dynamic_cast<KwGameLoadingScene*>(scene->getChildren()[0]) != nullptr;
}

// Counts its callbacks. It derives from engine::Object so that it can be the target of a selector,
// and the test that creates it also releases it.
struct ConfigReceiver : engine::Object {
    int calls = 0;
    void onConfig(engine::Object*) { ++calls; }
};

class LogicWrapperTest : public kwtest::LogicTest {};

} // namespace

// Error -99997 is caught by the answer wrapper while the game runs, so setNicknameEnd is skipped
// and the restart itself has to end the busy state.
TEST_F(LogicWrapperTest, TheRestartErrorInGameRestartsOnceWithoutCallingTheHandler)
{
    enterGame();
    KwPlayer* before = KwPlayer::shared();
    // Marks the old player. Gold reading 0 after the restart shows a new one; comparing pointers
    // would not, because a new object may be given the same address.
    before->gold = 777;
    bus->clear();
    server->queueError("setNickname", -99997);
    logic->setNicknameStart("孟德");
    // The flag drops as soon as the restart is asked for, while the scene changes on a later
    // frame, hence the second wait further down.
    ASSERT_TRUE(framesUntil([this] { return !logic->isInGame(); }));
    // The handler did not run (no nickname outcome); the restart ended the busy state once.
    EXPECT_EQ((std::vector<int>{MESSAGE_LOADING_START, MESSAGE_LOADING_END}), bus->ids());
    EXPECT_TRUE(logs->contains("error -99997 in game"));
    ASSERT_TRUE(framesUntil(startUpSceneRuns));
    EXPECT_FALSE(logic->isSchedulersStarted());
    EXPECT_EQ(0u, KwPlayer::shared()->gold) << "a fresh player";
    EXPECT_FALSE(KwMainUI::hasShared()) << "the HUD went with its game";
    EXPECT_EQ(1u, logs->count("restart game"));
}

TEST_F(LogicWrapperTest, TheRestartErrorOutOfGameIsHandledAsAnErrorAnswer)
{
    server->queueError("setNickname", -99997);
    // Sets the endpoints without a start, so requests can be sent while isInGame() stays false.
    logic->setServerAddr(server->address().c_str());
    logic->setNicknameStart("孟德");
    ASSERT_TRUE(answered("setNickname"));
    // The same code reaches setNicknameEnd here. It is none of the name errors, so the busy pair
    // is the whole outcome.
    EXPECT_EQ((std::vector<int>{MESSAGE_LOADING_START, MESSAGE_LOADING_END}), bus->ids());
    // Lets frames pass before the absence of a restart is checked, as a restart would not show
    // until a later frame.
    settle();
    EXPECT_FALSE(startUpSceneRuns());
    EXPECT_EQ(0u, logs->count("restart game"));
}

// A missing code is read as 0, which is neither the restart code nor a name error: the busy state
// ends, no outcome is posted and the session goes on.
TEST_F(LogicWrapperTest, AnErrorWithoutCodeReadsZeroAndRestartsNothing)
{
    enterGame();
    bus->clear();
    server->queueErrorWithoutCode("setNickname");
    logic->setNicknameStart("孟德");
    ASSERT_TRUE(answered("setNickname"));
    EXPECT_EQ((std::vector<int>{MESSAGE_LOADING_START, MESSAGE_LOADING_END}),
              bus->ids({MESSAGE_MAILS_RECEIVED, MESSAGE_MESSAGES_RECEIVED}));
    EXPECT_TRUE(logic->isInGame());
}

namespace {

struct TransportCase {
    const char* name;
    std::function<void(kwtest::GameServer&)> script;
    const char* logged;
};

void PrintTo(const TransportCase& c, std::ostream* os) { *os << c.name; }

// The HTTP failure carries the restart code -99997 in its body. If the wrapper read the body of a
// failed transport, this row would restart the game and fail the isInGame check.
const TransportCase kTransportCases[] = {
    {"HttpError", [](kwtest::GameServer& s) { s.queueStatus("setNickname", 500, R"({"error":{"code":-99997}})"); },
     "status:2"},
    {"NotJson", [](kwtest::GameServer& s) { s.queueBody("setNickname", "<html>502</html>"); }, "status:2"},
    {"CutShort", [](kwtest::GameServer& s) {
         // The text is a well-formed success answer; the cut alone turns it into a failure.
         s.queueCut("setNickname", R"({"jsonrpc":"2.0","id":1,"result":{"nickname":"x"}})", 10);
     }, "status:2"},
    // The JSON-RPC client hands a transfer without a body on as status 2, a time-out too.
    {"TimedOut", [](kwtest::GameServer& s) { s.queueDelay("setNickname", 2500); }, "status:2"},
};

class TransportTest : public kwtest::LogicTest, public ::testing::WithParamInterface<TransportCase> {};

} // namespace

TEST_P(TransportTest, AFailedTransportIsLoggedAndEndsTheBusyStateWithoutReadingTheAnswer)
{
    const TransportCase& c = GetParam();
    enterGame();
    bus->clear();
    // Set after enterGame, so the session's start is not subject to the short limit, and before
    // the nickname is sent, so that request is. The delay of 2500 in the TimedOut row outlasts it.
    logic->setRequestTimeout(1);
    c.script(*server);
    logic->setNicknameStart("孟德");
    // Waits for the end of the busy state, a sign that each row gives, including the one whose
    // answer comes too late to be used.
    ASSERT_TRUE(framesUntil([this] { return bus->count(MESSAGE_LOADING_END) == 1; }, kwtest::kPatienceMs));
    EXPECT_TRUE(logs->contains(c.logged)) << c.logged;
    EXPECT_EQ((std::vector<int>{MESSAGE_LOADING_START, MESSAGE_LOADING_END}),
              bus->ids({MESSAGE_MAILS_RECEIVED, MESSAGE_MESSAGES_RECEIVED}));
    // A failed transport never restarts, whatever its body says.
    EXPECT_TRUE(logic->isInGame());
    EXPECT_EQ(std::vector<std::string>{"网络连接失败，请稍后再试"}, hudNotices());
}

INSTANTIATE_TEST_SUITE_P(Failures, TransportTest, ::testing::ValuesIn(kTransportCases),
                         [](const ::testing::TestParamInfo<TransportCase>& info) {
                             return std::string(info.param.name);
                         });

// Calls the wrapper directly, because the real client reports a time-out as status 2 and status 3
// would not be reached through it.
TEST_F(LogicWrapperTest, AnyStatusButSuccessReachesTheHandlerUnreadWithItsNullAnswer)
{
    enterGame();
    bus->clear();
    for (VxNetworkStatus status : {VX_NETWORK_FAILURE, VX_NETWORK_TIMED_OUT}) {
        // Each call gets its own params object, and the test does not touch it again after handing
        // it over.
        KwRequestParams* params = logic->_newParams();
        params->busy = true; // as the send function marks a busy request
        logic->_callbackWrap(status, nullptr, params, logic, KW_LOGIC_HANDLER(KwLogic::setNicknameEnd));
    }
    EXPECT_TRUE(logs->contains("status:2"));
    EXPECT_TRUE(logs->contains("status:3"));
    // Two ends without a start, because the send function, which posts the start, is bypassed.
    EXPECT_EQ((std::vector<int>{MESSAGE_LOADING_END, MESSAGE_LOADING_END}), bus->ids());
    EXPECT_EQ(2u, hudNotices().size());
}

TEST_F(LogicWrapperTest, OutOfGameAFailureEndsTheBusyStateWithoutANotice)
{
    // Brings up the HUD without a session. An empty notice list then means that none was posted,
    // not that there was nowhere to show one.
    showHud();
    logic->setServerAddr(server->address().c_str());
    server->queueStatus("setNickname", 500);
    logic->setNicknameStart("孟德");
    ASSERT_TRUE(answered("setNickname"));
    EXPECT_EQ((std::vector<int>{MESSAGE_LOADING_START, MESSAGE_LOADING_END}), bus->ids());
    EXPECT_TRUE(hudNotices().empty());
}

TEST_F(LogicWrapperTest, AnswersOfRequestsSentBeforeARestartAreDropped)
{
    enterGame();
    bus->clear();
    // Both delays hold the answers back until after restartGame, so they arrive in a session that
    // did not ask for them.
    server->queueDelay("basicInfo", 300);
    server->queueDelay("setNickname", 300);
    logic->syncAttributesStart();
    logic->setNicknameStart("孟德");
    logic->restartGame();
    EXPECT_FALSE(logic->isBasicInfoInFlight()) << "the next session may ask at once";
    // Both late answers have to be seen and dropped before the bus is compared; checked earlier,
    // it would say nothing about them.
    ASSERT_TRUE(framesUntil([this] { return logs->count("sent before the restart dropped") == 2; }));
    // The busy request's overlay ended with the restart; its late answer posts nothing.
    EXPECT_EQ((std::vector<int>{MESSAGE_LOADING_START, MESSAGE_LOADING_END}), bus->ids());
    EXPECT_FALSE(logic->isInGame());
}

TEST_F(LogicWrapperTest, ARestartAskedForTwiceRunsOnceOnTheNextFrameAndTheInGameFlagClearsAtOnce)
{
    enterGame();
    // Kept for comparison: restartGame may clear the flag at once, but the running scene has to
    // stay the same object until the call has returned.
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    logic->restartGame();
    logic->restartGame();
    EXPECT_FALSE(logic->isInGame());
    EXPECT_EQ(scene, engine::Director::shared()->getRunningScene()) << "nothing is torn down inside the call";
    step.frames(3);
    EXPECT_TRUE(startUpSceneRuns());
    // The second call found a restart already pending and added none.
    EXPECT_EQ(1u, logs->count("restart game"));
}

// Checks what must outlive a session: both endpoints as the same objects with the same address,
// the broadcast map with its content, and the timer that handles commands from Java.
TEST_F(LogicWrapperTest, ARestartKeepsTheEndpointsTheLoopBroadcastsAndTheJavaDrain)
{
    enterGame();
    VxRPC* main = logic->getMainEndpoint();
    VxRPC* pvp = logic->getPvpEndpoint();
    std::map<KwBroadcast*, unsigned>* loops = logic->getLoopBroadcasts();
    KwBroadcast* loop = new KwBroadcast();
    (*loops)[loop] = 30;
    ConfigReceiver* receiver = new ConfigReceiver();
    VxStatistic::shared()->updateConfigParams(receiver, KW_CALLFUNCO_SELECTOR(ConfigReceiver::onConfig));

    logic->restartGame();
    ASSERT_TRUE(framesUntil(startUpSceneRuns));
    EXPECT_EQ(main, logic->getMainEndpoint());
    EXPECT_EQ(pvp, logic->getPvpEndpoint());
    EXPECT_EQ(server->address(), logic->getMainEndpoint()->getURL());
    EXPECT_EQ(loops, logic->getLoopBroadcasts());
    EXPECT_EQ(30u, (*loops)[loop]);
    // A command the start-up scene waits for is still handled within a tenth of a second (the
    // new scene asked for the configuration itself; the test's receiver takes its place again).
    VxStatistic::shared()->updateConfigParams(receiver, KW_CALLFUNCO_SELECTOR(ConfigReceiver::onConfig));
    logic->CallInMainThread("UpdateConfigSuccess", "");
    // Just over the tenth of a second in which a command must be handled. Had the restart stopped
    // the drain timer, the receiver's count would still be 0.
    step.seconds(0.11f);
    EXPECT_EQ(1, receiver->calls);
    // Unregisters the receiver before it is released, so that no later callback is aimed at a
    // destroyed object.
    VxStatistic::shared()->updateConfigParams(nullptr, nullptr);
    receiver->release();
}

// This variant differs from restartGame in what happens to the player: the same object stays with
// its gold of 5, whereas a restart in game leaves a fresh player with 0.
TEST_F(LogicWrapperTest, ARestartFromTheStartUpSceneKeepsThePlayer)
{
    KwPlayer* player = KwPlayer::shared();
    player->gold = 5;
    logic->restartGameInGameLoading();
    ASSERT_TRUE(framesUntil(startUpSceneRuns));
    EXPECT_EQ(player, KwPlayer::shared());
    EXPECT_EQ(5u, KwPlayer::shared()->gold);
}

TEST_F(LogicWrapperTest, TheNextSessionSchedulesItsTimersAgain)
{
    engine::Scheduler* scheduler = engine::Director::shared()->getScheduler();
    enterGame();
    // Starts the session's timers, the player clock and the system notice among them. The Java
    // drain is not tied to the session, which is why it must still be scheduled after the restart.
    logic->startSchedulers();
    EXPECT_TRUE(scheduler->isScheduled(KW_SCHEDULE_SELECTOR(KwLogic::_onPlayerClockTimer), logic));
    logic->restartGame();
    ASSERT_TRUE(framesUntil(startUpSceneRuns));
    EXPECT_FALSE(logic->isSchedulersStarted());
    EXPECT_FALSE(scheduler->isScheduled(KW_SCHEDULE_SELECTOR(KwLogic::_onPlayerClockTimer), logic));
    EXPECT_TRUE(scheduler->isScheduled(KW_SCHEDULE_SELECTOR(KwLogic::_onJavaDrainTimer), logic));

    // The second session checks the flag and the timers together: a flag that reads true while the
    // timers stopped by the restart stay unscheduled would be a failure.
    enterGame();
    logic->startSchedulers();
    EXPECT_TRUE(logic->isSchedulersStarted());
    EXPECT_TRUE(scheduler->isScheduled(KW_SCHEDULE_SELECTOR(KwLogic::_onPlayerClockTimer), logic));
    EXPECT_TRUE(scheduler->isScheduled(KW_SCHEDULE_SELECTOR(KwLogic::_onSystemNoticeTimer), logic));
}
