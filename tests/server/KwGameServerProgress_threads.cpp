// The sample server's methods of daily tasks, the exploit ladder and sign-in, spoken to over
// loopback: what each answers, what it refuses, and the state it keeps between calls.
#include "KwServerValues.h"
#include "SampleServerFixture.h"

namespace {

using kwtest::ServerAnswer;
using ProgressServerTest = kwtest::SampleServerTest;

const char* const kLord = "progress-lord-1";
// For calls that need only the lord. The longer requests below spell the hash out again, so a
// change of name must be made in kLord, here and in each of them.
const char* const kDevice = "{\"device_hash\":\"progress-lord-1\"}";

// Gives 0 for a refused call or an empty list; no task of these tests has that id.
int firstTaskID(const ServerAnswer& answer)
{
    const VxData* list = answer.result() ? answer.result()->objectForKey("dailytask") : nullptr;
    return list && list->count() ? kwIntOf(list->objectAtIndex(0), "typeID") : 0;
}

} // namespace

TEST_F(ProgressServerTest, CompletingATaskAtOnceCostsGoldPaysItsCardAndCannotBeRepeated)
{
    createLord(kLord);
    edit(kLord, [](VxData& state) { kwSet(state, "gold", 100); });
    ServerAnswer tasks = call("getTask", kDevice);
    ASSERT_NE(nullptr, tasks.result()) << tasks.body;
    EXPECT_EQ(4u, tasks.countAt({"dailytask"}));
    const int task = firstTaskID(tasks);
    // An assertion and not a mere expectation, because the request below names task 701 outright
    // and would be pointless with another first task.
    ASSERT_EQ(701, task);

    const std::string params = "{\"device_hash\":\"progress-lord-1\",\"taskID\":701}";
    ServerAnswer done = call("imdCompleteTask", params);
    ASSERT_NE(nullptr, done.result()) << done.body;
    EXPECT_EQ(90, done.resultInt("gold")); // one star at the rate of 10
    const VxData* finished = done.at({"finishTaskTypeIDs"});
    ASSERT_NE(nullptr, finished);
    ASSERT_EQ(1u, finished->count());
    EXPECT_EQ(701, finished->objectAtIndex(0)->integer);
    const VxData* award = done.at({"award"});
    EXPECT_EQ(3, kwIntOf(award, "type"));
    EXPECT_EQ(515001, kwIntOf(award, "typeID"));
    EXPECT_EQ(2, kwIntOf(award, "amount"));
    // The first listed task still has a count of 0: completing at once is told through
    // finishTaskTypeIDs and does not fill the count.
    EXPECT_EQ(0, kwIntOf(done.elementAt({"dailytask"}, 0), "currentCount", -1));

    EXPECT_EQ(KW_GAME_REFUSED, call("imdCompleteTask", params).errorCode());
    EXPECT_EQ(KW_GAME_REFUSED, call("imdCompleteTask", "{\"device_hash\":\"progress-lord-1\",\"taskID\":999}").errorCode());
    // At 10 gold a star, 19 would pay for one star but not for two. Task 702 must cost more than
    // that, so it is refused for gold and not for being unknown.
    edit(kLord, [](VxData& state) { kwSet(state, "gold", 19); });
    EXPECT_EQ(KW_GAME_LACK_GOLD,
              call("imdCompleteTask", "{\"device_hash\":\"progress-lord-1\",\"taskID\":702}").errorCode());
}

TEST_F(ProgressServerTest, AFreeRefreshStartsTheTimerAndThenOnlyGoldRefreshesUpToTheLimit)
{
    createLord(kLord);
    edit(kLord, [](VxData& state) { kwSet(state, "gold", 100); });
    ServerAnswer free = call("refreshTask", kDevice);
    ASSERT_NE(nullptr, free.result()) << free.body;
    EXPECT_EQ(1, free.resultInt("taskTimes"));
    EXPECT_EQ(1800, free.resultInt("taskRefreshRemainSec"));
    // A refresh must bring other tasks, and a new lord's list begins with 701, so another first id
    // shows the change.
    EXPECT_NE(701, firstTaskID(free));
    EXPECT_EQ(KW_GAME_REFUSED, call("refreshTask", kDevice).errorCode());

    ServerAnswer paid = call("refreshTaskByGold", kDevice);
    ASSERT_NE(nullptr, paid.result()) << paid.body;
    // The refresh by gold goes through while the timer of the free one is still running. It costs
    // 5, 100 - 5 = 95, and counts towards the same limit, so taskTimes goes from 1 to 2.
    EXPECT_EQ(95, paid.resultInt("gold"));
    EXPECT_EQ(2, paid.resultInt("taskTimes"));
    now += 1800;
    EXPECT_EQ(0, call("getTask", kDevice).resultInt("taskRefreshRemainSec"));
    // By now the timer has run out and 95 gold are left, so neither can explain the two refusals:
    // only the limit of 5 refreshes can.
    edit(kLord, [](VxData& state) { kwSet(state, "taskTimes", 5); });
    EXPECT_EQ(KW_GAME_REFUSED, call("refreshTask", kDevice).errorCode());
    EXPECT_EQ(KW_GAME_REFUSED, call("refreshTaskByGold", kDevice).errorCode());
}

TEST_F(ProgressServerTest, TheExploitLadderMarksTheAwardsHandedOut)
{
    createLord(kLord);
    edit(kLord, [](VxData& state) { kwSet(state, "exploit", 520); });
    ServerAnswer info = call("exploitInfo", kDevice);
    ASSERT_NE(nullptr, info.result()) << info.body;
    const VxData* ladder = info.at({"exploitInfo"});
    ASSERT_NE(nullptr, ladder);
    EXPECT_EQ(4u, info.countAt({"exploitInfo", "exploitAward"}));
    // 520 lies past the first two steps of the ladder, so two of its four awards are marked. The
    // test calls nothing else first: asking for the ladder is enough, and the exploit stays at
    // 520.
    EXPECT_EQ(2u, info.countAt({"exploitInfo", "exploitAwardTypeIDs"})); // 100 and 300
    EXPECT_FALSE(kwTextOf(ladder, "exploitSubject").empty());
    EXPECT_EQ(520, info.resultInt("exploit"));
}

TEST_F(ProgressServerTest, SignInGrantsOncePerDayTheDaysItemInTurn)
{
    createLord(kLord);
    ServerAnswer before = call("signInfo", kDevice);
    ASSERT_NE(nullptr, before.result()) << before.body;
    EXPECT_EQ(0, before.resultInt("signTimes"));
    EXPECT_EQ(0u, before.countAt({"signs"}));
    // Before the first sign-in the list must be there but empty, and the time left must already be
    // running.
    EXPECT_GT(before.resultInt("signRemainSec"), 0);

    ServerAnswer first = call("signIn", kDevice);
    ASSERT_NE(nullptr, first.result()) << first.body;
    EXPECT_EQ(1, first.resultInt("signTimes"));
    EXPECT_EQ(1, kwIntOf(first.at({"signAward"}), "id"));
    const VxData* signs = first.at({"signs"});
    ASSERT_EQ(1u, signs->count());
    EXPECT_EQ(503001, kwIntOf(signs->objectAtIndex(0), "typeID"));
    EXPECT_EQ(KW_GAME_REFUSED, call("signIn", kDevice).errorCode());

    // Moves exactly one day on. The second day must give award 2 and not award 1 again, and the
    // list of signs must keep the first day's entry beside the new one.
    now += 86400;
    ServerAnswer second = call("signIn", kDevice);
    ASSERT_NE(nullptr, second.result()) << second.body;
    EXPECT_EQ(2, kwIntOf(second.at({"signAward"}), "id"));
    EXPECT_EQ(2u, call("signInfo", kDevice).countAt({"signs"}));
}

TEST_F(ProgressServerTest, OneBeastBlessesALordOfTheWarMeritLevelOnceADay)
{
    createLord(kLord);
    const std::string tiger = "{\"device_hash\":\"progress-lord-1\",\"buffTypeID\":519006}";
    // Asked before the level is raised: a new lord is too low for a blessing and gets a code of
    // its own, -200003.
    EXPECT_EQ(-200003, call("useBeatificBuff", tiger).errorCode());
    edit(kLord, [](VxData& state) { kwSet(state, "level", 20); });
    ServerAnswer info = call("getBeatificBuffInfo", kDevice);
    ASSERT_NE(nullptr, info.result()) << info.body;
    const VxData* beasts = info.at({"beatificBuffs"});
    ASSERT_EQ(4u, beasts->count());
    EXPECT_EQ(2, kwIntOf(beasts->objectAtIndex(0), "type"));

    ASSERT_NE(nullptr, call("useBeatificBuff", tiger).result());
    // Another beast on the same day is refused too, so the limit is one blessing a day for all
    // beasts together, not one for each.
    EXPECT_EQ(-200001, call("useBeatificBuff", "{\"device_hash\":\"progress-lord-1\",\"buffTypeID\":519005}").errorCode());
    // An id that is no beast gets the plain refusal even though today's blessing is taken, so the
    // id has to be checked before the day.
    EXPECT_EQ(KW_GAME_REFUSED, call("useBeatificBuff", "{\"device_hash\":\"progress-lord-1\",\"buffTypeID\":1}").errorCode());
    // The type of the first beast was 2 before the blessing and must be 3 after it; clients can
    // see from the list alone that something was taken.
    EXPECT_EQ(3, kwIntOf(call("getBeatificBuffInfo", kDevice).elementAt({"beatificBuffs"}, 0), "type"));
    now += 86400;
    EXPECT_NE(nullptr, call("useBeatificBuff", tiger).result());
}

TEST_F(ProgressServerTest, TrainingCostsEnergyAndRaisesTheTrainingLevelByTheTable)
{
    createLord(kLord);
    edit(kLord, [](VxData& state) {
        kwSet(state, "pvePoint", 5);
        kwSet(state, "atkLevel", 1);
        // Chosen so that one training crosses the level: 95 + 10 = 105, of which level 1 uses 100,
        // leaving 5 at level 2. The energy of 5 pays for one training at 3 but not for a second.
        kwSet(state, "atkExp", 95);
    });
    const std::string step1 = "{\"device_hash\":\"progress-lord-1\",\"practiceID\":1}"; // 3 energy, +10
    ServerAnswer trained = call("doPractice", step1);
    ASSERT_NE(nullptr, trained.result()) << trained.body;
    EXPECT_EQ(2, trained.resultInt("pvePoint"));
    EXPECT_EQ(2, trained.resultInt("atkLevel")); // 100 needed at level 1
    EXPECT_EQ(5, trained.resultInt("atkExp"));
    EXPECT_EQ(801, trained.resultInt("chance"));
    EXPECT_EQ(-10004, call("doPractice", step1).errorCode());
    // With 2 energy left an unknown training is still refused as unknown and not with the -10004
    // for lack of energy.
    EXPECT_EQ(KW_GAME_REFUSED, call("doPractice", "{\"device_hash\":\"progress-lord-1\",\"practiceID\":999}").errorCode());
}

TEST_F(ProgressServerTest, TrainingDrawsItsChancesAndAwardsByTheirWeightsAndPaysTheAward)
{
    createLord(kLord);
    int cardsBefore = 0;
    edit(kLord, [&](VxData& state) {
        // Read from the state so that the test does not depend on the cards a new lord starts
        // with; the last line compares against it.
        cardsBefore = kwIntOf(kwChild(state, "cards", VX_DICT), "509001");
        kwSet(state, "pvePoint", 100);
        kwSet(state, "atkLevel", 1);
        kwSet(state, "atkExp", 0);
    });
    // Step 1: chances 801 x1.0 (60), 802 x1.5 (25), 803 x2.0 (10), 804 x0.5 (5); award 509001 (1) or
    // none (5); 10 training experience, 20 lord experience and 200 silver.
    const std::string step1 = "{\"device_hash\":\"progress-lord-1\",\"practiceID\":1}";
    // The lord's current steps come with every full snapshot: defence first, then attack.
    ServerAnswer info = call("info", kDevice);
    const VxData* steps = info.result() ? info.result()->objectForKey("practices") : nullptr;
    ASSERT_NE(nullptr, steps) << info.body;
    ASSERT_EQ(2u, steps->count());
    EXPECT_EQ(11, kwIntOf(steps->objectAtIndex(0), "typeID"));
    EXPECT_EQ(1, kwIntOf(steps->objectAtIndex(1), "typeID"));

    // The exact order is expected, so the server's draws must come out the same on each run.
    // Changing how or when it draws breaks this list even if the weights stay right.
    const int expectedChances[] = {801, 801, 801, 801, 801, 802, 802, 803};
    int awards = 0;
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE(n);
        ServerAnswer trained = call("doPractice", step1);
        ASSERT_NE(nullptr, trained.result()) << trained.body;
        EXPECT_EQ(expectedChances[n], trained.resultInt("chance"));
        // The chance multiplies only the training experience. The lord's experience and the silver
        // stay at 20 and 200 even for 802 and 803.
        EXPECT_EQ(20, trained.resultInt("extraExp"));
        EXPECT_EQ(200, trained.resultInt("extraSilver"));
        const VxData* award = trained.at({"award"});
        // The weights 1 and 5 add up to 6, and the award is expected at draws 0 and 6, six apart.
        EXPECT_EQ(n == 0 || n == 6, award != nullptr);
        if (award) {
            ++awards;
            EXPECT_EQ(3, kwIntOf(award, "type"));
            EXPECT_EQ(509001, kwIntOf(award, "typeID"));
        }
        if (n == 7) {
            // 5 x 10 + 2 x 15 + 20 = 100, the whole first training level.
            EXPECT_EQ(2, trained.resultInt("atkLevel"));
            EXPECT_EQ(0, trained.resultInt("atkExp"));
        }
    }
    EXPECT_EQ(2, awards);
    // The two awards must have reached the lord's cards, not just the answers. The check runs
    // inside edit to look at the stored state itself.
    edit(kLord, [&](VxData& state) { EXPECT_EQ(cardsBefore + 2, kwIntOf(kwChild(state, "cards", VX_DICT), "509001")); });
}

TEST_F(ProgressServerTest, TheTrainingStepMovesOnWhenItsKindReachesTheNextStepsLevel)
{
    createLord(kLord);
    // Leaves the training levels as createLord set them and relies on both being 1. The energy is
    // plentiful, so no call here can fail for lack of it.
    edit(kLord, [](VxData& state) {
        kwSet(state, "pvePoint", 100);
        kwSet(state, "atkExp", 95);
        kwSet(state, "defExp", 0);
    });
    // Reduces an answer to its pair of steps, defence first and attack second, so
    // std::make_pair(11, 2) means defence step 11 and attack step 2.
    auto steps = [](const ServerAnswer& answer) {
        const VxData* list = answer.result() ? answer.result()->objectForKey("practices") : nullptr;
        return std::make_pair(kwIntOf(list ? list->objectAtIndex(0) : nullptr, "typeID"),
                              kwIntOf(list ? list->objectAtIndex(1) : nullptr, "typeID"));
    };
    // Attack step 1 (level 1): 95 + 10 reaches training level 2, the level of step 2.
    ServerAnswer attack = call("doPractice", "{\"device_hash\":\"progress-lord-1\",\"practiceID\":1}");
    ASSERT_NE(nullptr, attack.result()) << attack.body;
    EXPECT_EQ(std::make_pair(11, 2), steps(attack));
    // A defence training that stays on level 1 keeps its step; training an old step moves nothing.
    ServerAnswer defence = call("doPractice", "{\"device_hash\":\"progress-lord-1\",\"practiceID\":11}");
    EXPECT_EQ(std::make_pair(11, 2), steps(defence));
    // Step 1 may still be trained after the lord has moved on to step 2, but it must not pull the
    // attack step back.
    ServerAnswer old = call("doPractice", "{\"device_hash\":\"progress-lord-1\",\"practiceID\":1}");
    EXPECT_EQ(std::make_pair(11, 2), steps(old));
    // Several levels at once skip the steps between; the last step of the chain stays.
    edit(kLord, [](VxData& state) {
        // The level jumps from 2 to 9 behind the server's back, so the step can catch up only with
        // the next training. It must then go from 2 straight to 5 and stay there.
        kwSet(state, "atkLevel", 9);
        kwSet(state, "atkExp", 0);
    });
    EXPECT_EQ(std::make_pair(11, 5), steps(call("doPractice", "{\"device_hash\":\"progress-lord-1\",\"practiceID\":2}")));
    EXPECT_EQ(std::make_pair(11, 5), steps(call("info", kDevice)));
}

TEST_F(ProgressServerTest, AMissionCostsItsEnergyAndPaysItsPrizesByTheMissionTable)
{
    createLord(kLord);
    edit(kLord, [](VxData& state) {
        kwSet(state, "pvePoint", 5);
        kwSet(state, "silver", 1000);
    });
    // Mission 7: 4 energy, 100 experience and 50 silver; mission 8: 1 energy, 30 and 60.
    ServerAnswer done = call("executeMission", "{\"device_hash\":\"progress-lord-1\",\"missionTypeID\":7}");
    ASSERT_NE(nullptr, done.result()) << done.body;
    // 5 - 4 leaves 1 energy, too little to run mission 7 again but exactly enough for mission 8
    // further down, which must be allowed and leave 0.
    EXPECT_EQ(1, done.resultInt("pvePoint"));
    EXPECT_EQ(1050, done.resultInt("silver"));
    EXPECT_EQ(-10004, call("executeMission", "{\"device_hash\":\"progress-lord-1\",\"missionTypeID\":7}").errorCode());
    EXPECT_EQ(KW_GAME_REFUSED,
              call("executeMission", "{\"device_hash\":\"progress-lord-1\",\"missionTypeID\":99}").errorCode());
    EXPECT_EQ(0, call("executeMission", "{\"device_hash\":\"progress-lord-1\",\"missionTypeID\":8}").resultInt("pvePoint"));
}

TEST_F(ProgressServerTest, TheActivitiesTellWhetherEachMayBeEnteredAndTheCheckAgrees)
{
    createLord(kLord);
    struct Case {
        int level;
        bool blessedToday;
        int blessing; // status of the blessing; the tasks and the recharge gift are always 1
    } cases[] = {{10, false, 0}, {20, false, 1}, {20, true, 2}};
    // The rows run in turn on one lord, each setting both values anew: level 10 is too low (0),
    // level 20 may enter (1), and level 20 already blessed today has taken it (2).
    for (const Case& c : cases) {
        // Gives each row its own number in a failure message: 100, 200 and 201.
        SCOPED_TRACE(c.level * 10 + c.blessedToday);
        edit(kLord, [&](VxData& state) {
            kwSet(state, "level", c.level);
            // The day is stored as the clock's seconds divided by 86400, so a clock of 172800
            // would be day 2. -1 matches no day and means not blessed yet.
            kwSet(state, "_blessedDay", c.blessedToday ? static_cast<int>(now.load() / 86400) : -1);
        });
        ServerAnswer list = call("getActivityInfos", kDevice);
        ASSERT_NE(nullptr, list.result()) << list.body;
        const VxData* activities = list.at({"activities"});
        ASSERT_EQ(3u, activities->count());
        const int ids[] = {84000003, 84000001, 84000002};
        for (int i = 0; i < 3; ++i) {
            const VxData* entry = activities->objectAtIndex(i);
            EXPECT_EQ(ids[i], kwIntOf(entry, "typeID"));
            EXPECT_TRUE(entry->objectForKey("tips")->isString());
            // The blessing is the last of the three in the expected order, hence index 2; the
            // others stay at 1 whatever the lord's level.
            const int status = i == 2 ? c.blessing : 1;
            EXPECT_EQ(status, kwIntOf(entry, "status"));
            // The single check must give the same status as the list, so a change to the rule of
            // one has to reach the other.
            ServerAnswer check =
                call("authenticateActivity", "{\"device_hash\":\"progress-lord-1\",\"typeID\":" + std::to_string(ids[i]) + "}");
            EXPECT_EQ(status, check.resultInt("status")) << check.body;
        }
    }
    // Taking the blessing turns its activity to "taken".
    edit(kLord, [](VxData& state) { kwSet(state, "_blessedDay", -1); });
    ASSERT_NE(nullptr, call("useBeatificBuff", "{\"device_hash\":\"progress-lord-1\",\"buffTypeID\":519006}").result());
    EXPECT_EQ(2, call("authenticateActivity", "{\"device_hash\":\"progress-lord-1\",\"typeID\":84000002}").resultInt("status"));
    EXPECT_EQ(KW_GAME_REFUSED,
              call("authenticateActivity", "{\"device_hash\":\"progress-lord-1\",\"typeID\":84000004}").errorCode());
    // A request without typeID is an error of its parameters, while the unknown id 84000004 above
    // is a refusal by the game.
    EXPECT_EQ(KW_RPC_INVALID_PARAMS, call("authenticateActivity", kDevice).errorCode());
}
