// The player clock, driven by the up-time the scripted Java side reports: the point timers,
// buffs, buildings of the player and of other players, daily tasks, the exploit ranking and
// revenge resets, and the resynchronisation after a long gap.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "LogicFixture.h"
#include "VxJson.h"
#include "VxNetwork.h"
#include "data/KwBroadcast.h"
#include "data/KwBuff.h"
#include "data/KwBuildingAttributes.h"
#include "data/KwDailyTaskAttributes.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwPlayerRecords.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwPopup.h"
#include "shell/KwUIManager.h"

namespace {

// Fixture for stepping the player clock by hand. A test sets countdowns on the player, calls
// tick() with a number of seconds, then reads the countdowns, the messages on the bus and the
// calls the server got.
class LogicClockTest : public kwtest::LogicTest {
protected:
    void SetUp() override
    {
        // The start-up time is set before startSchedulers(), because the clock measures its first
        // gap from there: start at 2000, tick(1) sets 2001, and one second is counted.
        kwtest::LogicTest::SetUp();
        enterGame();
        // The two countdowns below are far longer than the gaps of most tests, so no ranking
        // request or revenge reset mixes with the messages under test.
        player = KwPlayer::shared();
        // Quiet timers unless a test sets them.
        player->exploitRankRefreshRemainSec = 5000;
        player->clearEnemiesRevengeInfoRemainSec = 5000;
        setUpTime(now);
        logic->startSchedulers();
        // The tests tick the clock themselves; its timer would tick again while frames run.
        engine::Director::shared()->getScheduler()->unscheduleSelector(
            KW_SCHEDULE_SELECTOR(KwLogic::_onPlayerClockTimer), logic);
        // Entering the game and starting the timers leave messages and requests behind. Both
        // records are emptied so that tests can compare whole lists and exact counts.
        bus->clear();
        server->clearCalls();
    }

    // One clock tick, the given seconds of up-time after the previous one.
    void tick(unsigned elapsed)
    {
        // The up-time is kept as a running total, so the ticks of one test add up. A test can also
        // lower the total itself and call tick(0) to present an up-time that went back.
        now += elapsed;
        setUpTime(now);
        logic->_updatePlayerAttributesCountDown();
    }

    // Puts a building with the given timers into a slot of any player. The slot owns its record,
    // so the former one is deleted first, and the caller must not delete the returned one.
    KwBuildingAttributes* building(KwPlayer* owner, unsigned slot, unsigned typeID, unsigned income, unsigned upgrade)
    {
        KwBuildingAttributes* record = new KwBuildingAttributes(typeID);
        record->incomeSeconds = income;
        record->upgradeSeconds = upgrade;
        delete owner->buildings[slot];
        owner->buildings[slot] = record;
        return record;
    }

    // What the tick posted, without its own countdown tick.
    std::vector<int> posted() const { return bus->ids({MESSAGE_COUNTDOWN_TICK}); }

    // The building type table's income period of a type, in seconds.
    static unsigned profitSeconds(unsigned typeID)
    {
        // The table holds the period in minutes, hence the factor 60. at() throws for a type the
        // table lacks, so ask only for listed types.
        return KwStaticInfo::shared()->buildings().at(typeID)->profitCD * 60;
    }

    KwPlayer* player = nullptr;
    // Scripted up-time in seconds. Only the differences between ticks matter to the countdowns,
    // not the start value.
    unsigned now = 2000;
};

// One countdown: its value before the tick, the seconds that pass and its value after. With a
// period of 360, 5 after 7 gives 358, as two seconds of the next period are gone. 5 after 725
// gives 360, as the 720 left over are two whole periods. A timer at 0 starts a new period, so one
// second gives 359.
struct PointCase {
    unsigned remain;
    unsigned elapsed;
    unsigned expected;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << c.remain << " after " << c.elapsed; }

// Energy recovers every 360 s in the fixture tables.
const PointCase kEnergyCases[] = {{5, 1, 4}, {5, 5, 360}, {5, 7, 358}, {5, 725, 360}, {0, 1, 359}, {360, 360, 360}};

class EnergyTimerTest : public LogicClockTest, public ::testing::WithParamInterface<PointCase> {};

} // namespace

TEST_P(EnergyTimerTest, RunsDownToTheNextPointAndStartsAgainAtTheFullPeriod)
{
    const PointCase& c = GetParam();
    player->pveRemainSec = c.remain;
    // Stamina runs in the same tick with another period, which shows that the two timers do not
    // share their remainder.
    player->pvpRemainSec = 5; // stamina recovers every 600 s
    tick(c.elapsed);
    EXPECT_EQ(c.expected, player->pveRemainSec);
    // The same rule as a formula. The seconds already spent in the period (600 - 5) plus the
    // elapsed ones, modulo 600, are the seconds spent in the current period. For 725: 725 + 595 =
    // 1320, remainder 120, so 480 remain. A remainder of 0 gives 600, never 0.
    EXPECT_EQ(600 - ((c.elapsed + 600 - 5) % 600), player->pvpRemainSec);
    // The gaps of 360 and 725 seconds are long enough to ask for the board and to bring buildings
    // due, so those messages are left out of the comparison.
    EXPECT_EQ(std::vector<int>{MESSAGE_COUNTDOWN_TICK}, bus->ids({MESSAGE_INCOME_READY, MESSAGE_UPGRADE_BUILDING_FINISH,
                                                                   MESSAGE_SHOW_BILLBOARD}));
}

INSTANTIATE_TEST_SUITE_P(Examples, EnergyTimerTest, ::testing::ValuesIn(kEnergyCases));

TEST_F(LogicClockTest, ARecoveryPeriodOfZeroLeavesItsTimerAtZero)
{
    // A table without the period: the tables are shared, so the value comes back afterwards.
    auto& configs = const_cast<std::map<std::string, unsigned>&>(KwStaticInfo::shared()->configs());
    // The old value is kept because later tests in the same process read the same table.
    unsigned saved = configs["energy_recover"];
    configs["energy_recover"] = 0;
    player->pveRemainSec = 40;
    tick(1);
    // Put back right after the tick, before the checks, so that nothing but this one tick sees the
    // zero.
    configs["energy_recover"] = saved;
    // One second would leave 39. Without a period there is nothing to restart from, so the timer
    // drops to 0 at once.
    EXPECT_EQ(0u, player->pveRemainSec);
    EXPECT_TRUE(logs->contains("energy_recover is 0"));
    EXPECT_EQ(std::vector<int>{MESSAGE_COUNTDOWN_TICK}, bus->ids());
}

TEST_F(LogicClockTest, BuffsCountDownAndMissingOnesAreSkipped)
{
    // The player owns its buffs, so each is deleted before another takes its place.
    delete player->atkBuff;
    player->atkBuff = new KwBuff();
    player->atkBuff->remainSec = 10;
    delete player->zhuQueBuff;
    player->zhuQueBuff = new KwBuff();
    player->zhuQueBuff->remainSec = 2;
    delete player->defBuff;
    // A null pointer stands for a buff the player does not have. The tick must pass over it and
    // still count the others down.
    player->defBuff = nullptr;
    tick(3);
    EXPECT_EQ(7u, player->atkBuff->remainSec);
    // Three seconds pass but only two were left. The countdown stops at 0, where an unsigned 2 - 3
    // would wrap round to a huge number.
    EXPECT_EQ(0u, player->zhuQueBuff->remainSec);
}

TEST_F(LogicClockTest, AnIncomeThatComesDueIsReportedWithItsSlot)
{
    // Income due in one second and no upgrade running.
    building(player, 1, 800102, 1, 0);
    tick(1);
    EXPECT_EQ(0u, player->buildings[1]->incomeSeconds);
    EXPECT_EQ(std::vector<int>{MESSAGE_INCOME_READY}, posted());
    // The message object carries the slot number, not the building type.
    EXPECT_EQ(1u, bus->intObject(MESSAGE_INCOME_READY));
    // Already due: nothing more.
    bus->clear();
    tick(1);
    // An income at 0 stays there and is reported only by the tick that brings it to 0. A message
    // on every later tick would fail here.
    EXPECT_EQ(std::vector<int>{}, posted());
}

TEST_F(LogicClockTest, AFinishedUpgradeStartsTheIncomePeriodOfTheBuildingsType)
{
    // Slot 2 is being upgraded and earns nothing meanwhile. Slot 5 has both timers running, to
    // show that they count side by side.
    building(player, 2, 800201, 0, 2);
    building(player, 5, 800301, 900, 100);
    tick(3);
    EXPECT_EQ(0u, player->buildings[2]->upgradeSeconds);
    // The upgrade ended one second before the tick, yet the income starts with its whole period:
    // the second left over is not taken off.
    EXPECT_EQ(profitSeconds(800201), player->buildings[2]->incomeSeconds);
    // The income of slot 2 stood at 0 before the tick, and that is not reported as an income come
    // due.
    EXPECT_EQ(std::vector<int>{MESSAGE_UPGRADE_BUILDING_FINISH}, posted());
    EXPECT_EQ(2u, bus->intObject(MESSAGE_UPGRADE_BUILDING_FINISH));
    EXPECT_EQ(897u, player->buildings[5]->incomeSeconds);
    EXPECT_EQ(97u, player->buildings[5]->upgradeSeconds);
}

TEST_F(LogicClockTest, FoundationsRuinsAndTypesTheTableLacksKeepTheirTimers)
{
    // Types 1 and 2 are passed over by the clock. Type 899999 is one the table lacks, which is
    // logged with its slot.
    building(player, 3, 1, 5, 5);
    building(player, 4, 2, 5, 5);
    building(player, 6, 899999, 5, 5);
    // Ten seconds is twice what the timers hold, so one that ran at all would no longer read 5.
    tick(10);
    for (unsigned slot : {3u, 4u, 6u}) {
        EXPECT_EQ(5u, player->buildings[slot]->incomeSeconds) << slot;
        EXPECT_EQ(5u, player->buildings[slot]->upgradeSeconds) << slot;
    }
    EXPECT_TRUE(logs->contains("building type 899999 of slot 6 is not in the table"));
    EXPECT_EQ(std::vector<int>{}, posted());
}

TEST_F(LogicClockTest, OtherPlayersBuildingsReportTheirIncomeAndFinishUpgradesSilently)
{
    KwPlayer* target = KwPlayer::create();
    // Slot 7 brings an income due and slot 8 ends an upgrade, both one second before the tick.
    building(target, 7, 800102, 1, 0);
    building(target, 8, 800201, 0, 1);
    player->taoFaEnemies.push_back(target);
    KwPlayer* visited = KwPlayer::create();
    building(visited, 9, 800102, 2, 0);
    // The player owns the city it visits, so the former one is deleted before the pointer is
    // replaced.
    delete player->cityPlayer;
    player->cityPlayer = visited;
    tick(2);
    // Two incomes give two messages. The upgrade of slot 8 gives none, though its income period
    // starts just as for the player's own buildings.
    EXPECT_EQ((std::vector<int>{MESSAGE_ENEMY_INCOME_READY, MESSAGE_ENEMY_INCOME_READY}), posted());
    // The unfiltered list can be read by position because the countdown tick is posted after the
    // buildings. The enemies in taoFaEnemies come before the visited city.
    EXPECT_EQ(7u, KwMessageIntFromObject(bus->entries()[0].object));
    EXPECT_EQ(9u, KwMessageIntFromObject(bus->entries()[1].object));
    EXPECT_EQ(profitSeconds(800201), target->buildings[8]->incomeSeconds);
}

TEST_F(LogicClockTest, TheTaskRefreshTimerRunsOnlyWhileATaskIsUnderWay)
{
    // Tasks left from entering the game could be under way and keep the timer running, so the list
    // starts empty.
    VxFreeVector(&player->dailyTasks);
    player->dailyTasks.push_back(new KwDailyTaskAttributes(701, 0)); // untouched
    player->taskRefreshRemainSec = 100;
    tick(1);
    // The timer is cleared, not counted down: one second would have left 99.
    EXPECT_EQ(0u, player->taskRefreshRemainSec);

    player->dailyTasks.push_back(new KwDailyTaskAttributes(702, 1)); // one of three done
    player->taskRefreshRemainSec = 100;
    tick(4);
    // The untouched task is still in the list. One task under way is enough to let the timer run,
    // and 100 - 4 = 96.
    EXPECT_EQ(96u, player->taskRefreshRemainSec);
}

TEST_F(LogicClockTest, TheExploitRankingIsAskedForEverySecondWhileDueButNotWhileOneIsOut)
{
    // High enough for the ranking, which opens at level 18. Below that no request would go out.
    player->level = 20;
    // The first tick brings this to 0 and so sends the first request.
    player->exploitRankRefreshRemainSec = 1;
    // Answers that leave the countdown at 0.
    server->answerResult("getExploitRank", "{}");
    // The answer is held back for 300 ms, so the second tick finds the first request still out.
    server->queueDelay("getExploitRank", 300);
    tick(1);
    EXPECT_TRUE(logic->isExploitRankInFlight());
    // Due as well, but with a request out it must send nothing.
    tick(1);
    ASSERT_TRUE(server->waitForCalls(1, kwtest::kPatienceMs, "getExploitRank"));
    // The flag falls only when the answer is handled on the main thread, which needs frames to
    // run.
    ASSERT_TRUE(framesUntil([this] { return !logic->isExploitRankInFlight(); }));
    EXPECT_EQ(1u, server->count("getExploitRank"));
    // The answer did not set the countdown again: the next tick asks again.
    tick(1);
    ASSERT_TRUE(answered("getExploitRank", 2));
    EXPECT_EQ(2u, server->count("getExploitRank"));
}

TEST_F(LogicClockTest, TheExploitRankingStaysQuietBeforeTheSystemOpens)
{
    player->level = 5;
    // Already due, so the level alone keeps the request back.
    player->exploitRankRefreshRemainSec = 0;
    tick(1);
    tick(1);
    // Gives a request sent by mistake the time to reach the server. Without it the count of 0
    // would prove nothing.
    settle();
    EXPECT_EQ(0u, server->count("getExploitRank"));
}

TEST_F(LogicClockTest, TheDailyRevengeResetEmptiesTheCountersAndAsksForTheMidnightValues)
{
    player->enemiesRevengeInfo[77] = new KwEnemyFightInfo();
    player->enemiesRevengeInfo[78] = new KwEnemyFightInfo();
    // One second before the daily reset, so a single tick sets it off.
    player->clearEnemiesRevengeInfoRemainSec = 1;
    tick(1);
    EXPECT_TRUE(player->enemiesRevengeInfo.empty());
    // 24 * 3600: the countdown starts again with a whole day.
    EXPECT_EQ(86400u, player->clearEnemiesRevengeInfoRemainSec);
    // The order matters. The counters are reset and announced first, then the midnight request
    // posts its busy start, and the countdown tick closes the clock's work.
    EXPECT_EQ((std::vector<int>{MESSAGE_RESET_ENEMY_FIGHT_TIMES, MESSAGE_LOADING_START, MESSAGE_COUNTDOWN_TICK}),
              bus->ids());
    ASSERT_TRUE(answered("updateInfoAtZeroHour"));
}

TEST_F(LogicClockTest, TheEnemyRefreshTimerCountsDownLast)
{
    player->refreshEnemyRemainSec = 50;
    tick(20);
    // 50 - 20. The gap is also long enough for a resynchronisation, which this test does not look
    // at.
    EXPECT_EQ(30u, player->refreshEnemyRemainSec);
}

namespace {

// A gap and what it must lead to. More than 10 seconds resynchronise; more than 12 also ask for
// the board, unless the tutorial runs or a popup is open. The cases at 10, 11, 12 and 13 stand on
// both sides of the two limits.
struct GapCase {
    const char* name;
    unsigned elapsed;
    bool tutorial;
    bool openPopup;
    bool resync;
    bool billboard;
};

void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name; }

const GapCase kGapCases[] = {
    {"TenSeconds", 10, false, false, false, false},
    {"ElevenSeconds", 11, false, false, true, false},
    {"TwelveSeconds", 12, false, false, true, false},
    {"ThirteenSeconds", 13, false, false, true, true},
    {"ThirteenSecondsInTheTutorial", 13, true, false, true, false},
    {"ThirteenSecondsWithAPopupOpen", 13, false, true, true, false},
    {"AnHourInTheBackground", 3600, false, false, true, true},
};

class PauseTest : public LogicClockTest, public ::testing::WithParamInterface<GapCase> {};

} // namespace

TEST_P(PauseTest, ALongGapResynchronisesAndOutsideTheTutorialWithNothingOpenBlocksTouches)
{
    const GapCase& c = GetParam();
    if (c.tutorial) KwTutorialManager::shared()->invokeTutorial(5u);
    if (c.openPopup) {
        KwPopup* popup = new KwPopup();
        // The popup gets a touch priority of its own before it is pushed, as it would in the game.
        popup->init(KwUIManager::shared()->allocateTouchPriority());
        popup->autorelease();
        KwUIManager::shared()->pushPopupAtFront(popup);
    }
    // The clock raises the blocker before it asks for the board; the HUD's answer lowers it.
    bus->inspect(MESSAGE_SHOW_BILLBOARD, [this](void*) { return std::string(hudBlocksTouches() ? "blocked" : "open"); });
    // The whole gap arrives in one tick, as after a stay in the background.
    tick(c.elapsed);
    // An hour also brings buildings due, so their messages are left out here. The board is asked
    // for after the countdown tick.
    EXPECT_EQ((c.billboard ? std::vector<int>{MESSAGE_COUNTDOWN_TICK, MESSAGE_SHOW_BILLBOARD}
                           : std::vector<int>{MESSAGE_COUNTDOWN_TICK}),
              bus->ids({MESSAGE_INCOME_READY, MESSAGE_UPGRADE_BUILDING_FINISH, MESSAGE_ENEMY_INCOME_READY}));
    // The text of an entry is what the inspector above returned while the message was being
    // posted, so it tells the state of the blocker at that moment.
    for (const kwtest::BusRecorder::Entry& entry : bus->entries()) {
        if (entry.id == MESSAGE_SHOW_BILLBOARD) {
            EXPECT_EQ("blocked", entry.text);
        }
    }
    // The HUD has answered within the tick, so no frame needs to run before the touches are free
    // again.
    EXPECT_FALSE(hudBlocksTouches());
    // The log line depends on the gap alone. It is also written in the tutorial and with a popup
    // open, where no board is asked for.
    EXPECT_EQ(c.elapsed > 12, logs->contains("elapsedTime=" + std::to_string(c.elapsed)));
    settle();
    // One request of each kind, however long the gap: an hour does not make up for the polls that
    // were missed.
    EXPECT_EQ(c.resync ? 1u : 0u, server->count("basicInfo"));
    EXPECT_EQ(c.resync ? 1u : 0u, server->count("getSystemNotice"));
}

INSTANTIATE_TEST_SUITE_P(Gaps, PauseTest, ::testing::ValuesIn(kGapCases),
                         [](const ::testing::TestParamInfo<GapCase>& info) { return std::string(info.param.name); });

TEST_F(LogicClockTest, ALongGapWhileABasicInfoIsOutSendsOnlyTheNoticePoll)
{
    // Keeps the request of the next line unanswered while the tick runs.
    server->queueDelay("basicInfo", 300);
    logic->syncAttributesStart();
    // Eleven seconds resynchronise but do not yet ask for the board.
    tick(11);
    ASSERT_TRUE(server->waitForCalls(1, kwtest::kPatienceMs, "getSystemNotice"));
    ASSERT_TRUE(framesUntil([this] { return !logic->isBasicInfoInFlight(); }));
    settle();
    // The one call is the request sent by hand. The tick added none because that one was still
    // out.
    EXPECT_EQ(1u, server->count("basicInfo"));
}

TEST_F(LogicClockTest, AnUpTimeThatGoesBackCountsAsNoTimePassed)
{
    player->pveRemainSec = 100;
    // The up-time falls from 2000 to 1500. Taken as an unsigned difference this would be over four
    // thousand million seconds and would run out every timer.
    now -= 500;
    tick(0);
    EXPECT_EQ(100u, player->pveRemainSec);
    EXPECT_TRUE(logs->contains("no time counted"));
}

TEST_F(LogicClockTest, StartingTheSchedulersAgainInTheSessionChangesNothing)
{
    player->pveRemainSec = 100;
    // The second start happens at 2005, and the tick below sets the same 2005. Had the start moved
    // the base, no time would pass and 100 would remain; 95 shows that the base is still 2000.
    setUpTime(now + 5);
    logic->startSchedulers(); // the energy bar entered the stage again
    tick(5);
    EXPECT_EQ(95u, player->pveRemainSec) << "the clock still measures from the first start";
}

TEST_F(LogicClockTest, TheTimersRunOnTheSchedulerAtTheirIntervals)
{
    // SetUp took this timer off the scheduler. Here it runs again, once a second and not paused.
    engine::Director::shared()->getScheduler()->scheduleSelector(KW_SCHEDULE_SELECTOR(KwLogic::_onPlayerClockTimer),
                                                                 logic, 1, false);
    // One second of frames: the clock ticked once (the polls come later).
    setUpTime(now + 1);
    // The extra hundredth keeps rounding in the sum of frame times from missing the tick. After
    // this the up-time stands still, so later ticks count no time and the requests below come from
    // the polls, not from a long gap.
    seconds(1.01f);
    EXPECT_EQ(1, bus->count(MESSAGE_COUNTDOWN_TICK));
    seconds(9.0f);
    EXPECT_EQ(10, bus->count(MESSAGE_COUNTDOWN_TICK));
    // Ten seconds have run, the interval of this poll. The reports follow at 20, the broadcasts at
    // 25 and the mails at 30.
    ASSERT_TRUE(server->waitForCalls(1, kwtest::kPatienceMs, "basicInfo"));
    seconds(10.0f);
    ASSERT_TRUE(server->waitForCalls(1, kwtest::kPatienceMs, "messages"));
    EXPECT_EQ(R"({"device_hash":"u-test-42","latest":0})", server->calls("messages")[0].params);
    seconds(10.0f);
    ASSERT_TRUE(server->waitForCalls(1, kwtest::kPatienceMs, "getMails"));
    ASSERT_TRUE(server->waitForCalls(1, kwtest::kPatienceMs, "getBroadcast"));
    EXPECT_EQ(R"({"device_hash":"u-test-42","latest":0})", server->calls("getMails")[0].params);
    // Its interval is 300 seconds, and only about 30 have run.
    EXPECT_EQ(0u, server->count("getSystemNotice"));
    settle();
}

namespace {

// The session as the energy bar starts it, every timer on the scheduler; the up-time stands
// still, so that no gap makes the clock resynchronise.
class SessionTimersTest : public kwtest::LogicTest {
protected:
    void SetUp() override
    {
        kwtest::LogicTest::SetUp();
        enterGame();
        KwPlayer::shared()->exploitRankRefreshRemainSec = 5000;
        KwPlayer::shared()->clearEnemiesRevengeInfoRemainSec = 5000;
        setUpTime(2000);
        // Requests from entering the game must be answered before the timers start, or they would
        // be counted as polls.
        ASSERT_TRUE(settle());
        logic->startSchedulers();
        // Cleared after the start, so that counting begins with the first second of the timers.
        bus->clear();
        server->clearCalls();
    }
};

// A request and the seconds expected between two of its polls.
struct SessionPoll {
    const char* method;
    unsigned interval;
};

} // namespace

TEST_F(SessionTimersTest, EverySessionTimerRunsAtItsOwnIntervalSecondBySecond)
{
    const SessionPoll polls[] = {{"basicInfo", 10}, {"messages", 20}, {"getMails", 30}, {"getBroadcast", 25},
                                 {"getSystemNotice", 300}};
    // A loop line of rate 1, given back as soon as it shows: the loop clock puts it back each second.
    VxData* snapshot = vx_json_load(R"({"system": [{"id": 77, "rate": 1, "time": 100, "priority": 5,)"
                                    R"( "valid": 1, "active": 1, "text": "loop"}]})");
    ASSERT_NE(nullptr, snapshot);
    logic->_updatePlayer(snapshot, true);
    snapshot->release();
    // Empties the queue and tells whether the loop line was in it. The id is read before the line
    // is given back, because the pointer must not be used after that.
    const auto giveBackEveryLine = [this] {
        bool loopLine = false;
        while (KwBroadcast* line = logic->takeNextBroadcast()) {
            loopLine = loopLine || line->id == 77;
            logic->deleteBroadcast(line);
        }
        return loopLine;
    };
    // Removes the line's first showing, so that second 1 has to bring it again by itself.
    giveBackEveryLine();

    // Frames of a quarter second add up to whole seconds exactly.
    const kwtest::FrameStepper quarters(0.25f);
    // For each method, the seconds in which its call count grew.
    std::map<std::string, std::vector<unsigned>> sentAt;
    // 600 is a multiple of every interval except none, so each poll is seen there and the slowest
    // is seen twice. The last second shows that nothing comes late.
    for (unsigned second = 1; second <= 601; ++second) {
        quarters.frames(4);
        // Every request of the second has reached the server before it is counted.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kwtest::kPatienceMs);
        while (VxNetwork::shared()->transferCount() > 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // At most one entry is added each second. A poll sent twice at 10 would leave the count
        // ahead of the list and add 11 as well, so a double request fails the comparison below.
        for (const SessionPoll& poll : polls)
            if (server->count(poll.method) > sentAt[poll.method].size()) sentAt[poll.method].push_back(second);
        // Stops at the first wrong second, since every later one would fail too.
        ASSERT_EQ(static_cast<int>(second), bus->count(MESSAGE_COUNTDOWN_TICK)) << "the player clock, at " << second;
        ASSERT_TRUE(giveBackEveryLine()) << "the loop line, at " << second;
    }
    for (const SessionPoll& poll : polls) {
        std::vector<unsigned> expected;
        // For an interval of 300 this gives 300 and 600, for 25 it gives 24 entries from 25 to
        // 600.
        for (unsigned at = poll.interval; at <= 601; at += poll.interval) expected.push_back(at);
        EXPECT_EQ(expected, sentAt[poll.method]) << poll.method;
    }
    settle();
}
