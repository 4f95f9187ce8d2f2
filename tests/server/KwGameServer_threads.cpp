// The sample game server's methods, spoken to over loopback.
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "KwServerValues.h"
#include "LogCapture.h"
#include "SampleServerFixture.h"
#if !defined(__SANITIZE_THREAD__)
#include "SyncRecorder.h"
#endif

namespace {

using kwtest::SampleServerTest;
using kwtest::ServerAnswer;

using kwtest::fileText;

// The building entry of a result's "buildings" on the slot, or null.
const VxData* buildingAt(const VxData* result, int position)
{
    // A refused call has a null result and a result may carry no "buildings"; either leaves list
    // null and the loop condition ends the search before count() is reached. Callers can therefore
    // hand over result() unchecked. The slot is matched by its "position" value, since the order
    // of the list is not relied on.
    const VxData* list = result ? result->objectForKey("buildings") : nullptr;
    for (std::size_t i = 0; list && i < list->count(); ++i) {
        if (kwIntOf(list->objectAtIndex(i), "position") == position) return list->objectAtIndex(i);
    }
    return nullptr;
}

using GameServerTest = SampleServerTest;

TEST_F(GameServerTest, ANewDeviceHasNoLordUntilInitCreatesOneThatInfoThenReturns)
{
    EXPECT_EQ(call("info", "{\"device_hash\":\"d1\"}").errorCode(), KW_GAME_NO_PLAYER);

    ServerAnswer created = call("init", "{\"device_hash\":\"d1\",\"nickname\":\"神秘主公\",\"avatar\":2}");
    const VxData* lord = created.result();
    ASSERT_NE(lord, nullptr) << created.body;
    EXPECT_STREQ(lord->objectForKey("nickname")->asString(), "神秘主公");
    EXPECT_EQ(kwIntOf(lord, "avatar"), 2);
    EXPECT_EQ(kwIntOf(lord, "level"), 1);
    EXPECT_GT(kwIntOf(lord, "id"), 0);
    // Presence is all that is asked of these keys here; their starting amounts are pinned by the
    // tests that spend them.
    for (const char* key : {"gold", "silver", "pvpPoint", "pvePoint", "needTutorial", "buildings", "cardBag", "generalCamp", "mails"}) {
        EXPECT_NE(lord->objectForKey(key), nullptr) << key;
    }

    // The same id from a separate request shows that init stored the lord and did not merely echo
    // one back.
    ServerAnswer again = call("info", "{\"device_hash\":\"d1\"}");
    ASSERT_NE(again.result(), nullptr);
    EXPECT_EQ(kwIntOf(again.result(), "id"), kwIntOf(lord, "id"));
    EXPECT_EQ(again.countAt({"buildings"}), lord->objectForKey("buildings")->count());

    // A second lord for the device is refused and changes nothing.
    std::string before = fileText(stateFile("d1"));
    // The nickname and avatar sent here are both acceptable, so the refusal can come only from the
    // device already having a lord. Comparing the whole file text catches a partial change as
    // well.
    EXPECT_EQ(call("init", "{\"device_hash\":\"d1\",\"nickname\":\"别人\",\"avatar\":0}").errorCode(), KW_GAME_PLAYER_EXISTS);
    EXPECT_EQ(fileText(stateFile("d1")), before);
    // Each listed server keeps lords of its own.
    EXPECT_EQ(call("info", "{\"device_hash\":\"d1\"}", "/s2").errorCode(), KW_GAME_NO_PLAYER);
}

// createLord gets no nickname here, so both lords take the same default. The rule against taken
// names that setNickname enforces must not stop a second newcomer, which leaves the id as what
// tells the two apart.
TEST_F(GameServerTest, TwoNewLordsMayBothCarryTheDefaultNameButGetTheirOwnIds)
{
    createLord("d1");
    createLord("d2");
    EXPECT_NE(call("basicInfo", "{\"device_hash\":\"d1\"}").resultInt("id"), call("basicInfo", "{\"device_hash\":\"d2\"}").resultInt("id"));
}

// One row of the table below: a request and the error it must bring. The params are raw JSON text,
// so a row can send null or a value of the wrong type.
struct BadCall {
    // Becomes the suffix of the test's name through the lambda at the end of the table, so it must
    // be unique and made of letters and digits, as GoogleTest requires.
    const char* name;
    const char* method;
    std::string params;
    int code;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadCall. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const BadCall& c, std::ostream* os) { *os << c.name; }

class GameServerBadCallTest : public SampleServerTest, public ::testing::WithParamInterface<BadCall> {};

// Every row runs against a server where d1 has a new lord. The file compared is that of d1 even
// when the row names another device, so a request that spills over onto the wrong player is caught
// too.
TEST_P(GameServerBadCallTest, IsRefusedWithItsCodeAndALogLineAndLeavesTheStateAsItWas)
{
    createLord("d1");
    std::string before = fileText(stateFile("d1"));
    // Created after createLord, so the line looked for below comes from the refused call and not
    // from the setup.
    kwtest::LogCapture log;
    const BadCall& c = GetParam();
    ServerAnswer answer = call(c.method, c.params);
    EXPECT_EQ(answer.errorCode(), c.code) << answer.body;
    EXPECT_EQ(answer.result(), nullptr);
    EXPECT_TRUE(log.contains("error " + std::to_string(c.code)));
    EXPECT_EQ(fileText(stateFile("d1")), before);
}

// The rows lean on how a new lord starts: level 1, a building on slots 0 and 1, a foundation on
// slot 2, no slot 99. Changing that start can make a row fail for a different reason than its name
// says. The init rows use d9, which has no lord; with d1 the answer could be that the player
// exists, hiding the check on the name or avatar.
INSTANTIATE_TEST_SUITE_P(
    Calls, GameServerBadCallTest,
    ::testing::Values(
        BadCall{"NoParams", "info", "null", KW_RPC_INVALID_PARAMS},
        BadCall{"NoDevice", "basicInfo", "{}", KW_RPC_INVALID_PARAMS},
        BadCall{"DeviceNotText", "basicInfo", "{\"device_hash\":5}", KW_RPC_INVALID_PARAMS},
        BadCall{"DeviceEmpty", "getMails", "{\"device_hash\":\"\",\"latest\":0}", KW_RPC_INVALID_PARAMS},
        BadCall{"UnknownDevice", "build", "{\"device_hash\":\"nobody\",\"buildingTypeID\":800201,\"position\":2}", KW_GAME_NO_PLAYER},
        BadCall{"UnknownDeviceChange", "setNickname", "{\"device_hash\":\"nobody\",\"nickname\":\"张三\"}", KW_GAME_NO_PLAYER},
        BadCall{"AvatarNotNumber", "init", "{\"device_hash\":\"d9\",\"nickname\":\"a\",\"avatar\":\"1\"}", KW_RPC_INVALID_PARAMS},
        BadCall{"AvatarUnknown", "init", "{\"device_hash\":\"d9\",\"nickname\":\"a\",\"avatar\":9}", KW_RPC_INVALID_PARAMS},
        BadCall{"InitEmptyName", "init", "{\"device_hash\":\"d9\",\"nickname\":\"\",\"avatar\":1}", KW_GAME_NAME_INVALID},
        BadCall{"NicknameMissing", "setNickname", "{\"device_hash\":\"d1\"}", KW_RPC_INVALID_PARAMS},
        BadCall{"PositionNotNumber", "getProfit", "{\"device_hash\":\"d1\",\"position\":\"1\"}", KW_RPC_INVALID_PARAMS},
        BadCall{"PositionFraction", "removeBuilding", "{\"device_hash\":\"d1\",\"position\":1.5}", KW_RPC_INVALID_PARAMS},
        BadCall{"BrickAmountZero", "addBrick", "{\"device_hash\":\"d1\",\"amount\":0}", KW_RPC_INVALID_PARAMS},
        BadCall{"BrickAmountHuge", "addBrick", "{\"device_hash\":\"d1\",\"amount\":100000000}", KW_RPC_INVALID_PARAMS},
        BadCall{"LatestMissing", "messages", "{\"device_hash\":\"d1\"}", KW_RPC_INVALID_PARAMS},
        BadCall{"TutorialMissing", "saveTutorial", "{\"device_hash\":\"d1\"}", KW_RPC_INVALID_PARAMS},
        BadCall{"UnknownMethod", "flyToTheMoon", "{\"device_hash\":\"d1\"}", KW_RPC_METHOD_NOT_FOUND},
        BadCall{"UnknownSlot", "getProfit", "{\"device_hash\":\"d1\",\"position\":99}", KW_GAME_REFUSED},
        BadCall{"BuildOnABuilding", "build", "{\"device_hash\":\"d1\",\"buildingTypeID\":800201,\"position\":0}", KW_GAME_REFUSED},
        BadCall{"BuildAnUnknownType", "build", "{\"device_hash\":\"d1\",\"buildingTypeID\":123,\"position\":2}", KW_GAME_REFUSED},
        BadCall{"BuildALevelTwoType", "build", "{\"device_hash\":\"d1\",\"buildingTypeID\":800202,\"position\":2}", KW_GAME_REFUSED},
        BadCall{"CleanANonRuin", "cleanRuin", "{\"device_hash\":\"d1\",\"position\":2}", KW_GAME_REFUSED},
        BadCall{"RemoveAFoundation", "removeBuilding", "{\"device_hash\":\"d1\",\"position\":2}", KW_GAME_REFUSED},
        BadCall{"UpgradeBelowTheLevel", "upgradeBuilding", "{\"device_hash\":\"d1\",\"position\":0}", KW_GAME_REFUSED},
        BadCall{"SpeedUpWithoutUpgrade", "quickUpgrade", "{\"device_hash\":\"d1\",\"position\":0}", KW_GAME_REFUSED},
        BadCall{"IncomeNotReady", "getProfit", "{\"device_hash\":\"d1\",\"position\":0}", KW_GAME_REFUSED},
        BadCall{"PvpMethod", "loot", "{\"device_hash\":\"d1\"}", KW_RPC_METHOD_NOT_FOUND}),
    [](const ::testing::TestParamInfo<BadCall>& info) { return std::string(info.param.name); });

TEST_F(GameServerTest, APvpMethodIsRefusedAsUnknownAtThePvpAddress)
{
    createLord("d1");
    // A method the PVP address does not play ("loot" is played there now).
    ServerAnswer answer = call("noSuchFight", "{\"device_hash\":\"d1\",\"enemyID\":3}", "/s1/pvp");
    // The refusal travels inside the JSON body while the HTTP status stays 200, so a client must
    // look at the error code to notice it.
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.errorCode(), KW_RPC_METHOD_NOT_FOUND);
}

TEST_F(GameServerTest, SetNicknameRefusesEmptyLongAndTakenNamesAndStoresAFreeOne)
{
    createLord("d1");
    createLord("d2");
    // The rows run in order against the same lord. The last one depends on the row before it
    // having stored the name: it shows that the check for taken names leaves out the lord who
    // asks. A code of 0 stands for an answer without an error.
    struct Case {
        std::string nickname;
        int code;
    } cases[] = {
        {"", KW_GAME_NAME_INVALID},
        {"   ", KW_GAME_NAME_INVALID},
        {"一二三四五六七八九十一二三", KW_GAME_NAME_INVALID}, // 13 characters
        {"\\u0007bell", KW_GAME_NAME_INVALID},
        {"张飞", 0},
        {"张飞", 0}, // the own name again
    };
    // The nickname is pasted into the JSON unescaped. The row with the doubled backslash therefore
    // sends a JSON escape, and the control character appears only once the server has parsed the
    // text.
    for (const Case& c : cases) {
        ServerAnswer answer = call("setNickname", "{\"device_hash\":\"d1\",\"nickname\":\"" + c.nickname + "\"}");
        EXPECT_EQ(answer.errorCode(), c.code) << c.nickname << " " << answer.body;
    }
    ServerAnswer taken = call("setNickname", "{\"device_hash\":\"d2\",\"nickname\":\"张飞\"}");
    EXPECT_EQ(taken.errorCode(), KW_GAME_NAME_EXISTS);
    // The default name is still there, so the refused change left d2 untouched, while d1 keeps the
    // name it was granted.
    EXPECT_EQ("神秘主公", kwTextOf(call("info", "{\"device_hash\":\"d2\"}").result(), "nickname"));
    EXPECT_EQ("张飞", kwTextOf(call("info", "{\"device_hash\":\"d1\"}").result(), "nickname"));
}

TEST_F(GameServerTest, ConcurrentRequestsForTheSameNameGiveItToOneLordOnly)
{
    for (int i = 0; i < 6; ++i) createLord("d" + std::to_string(i));
    // Atomic because several threads may add to it at once; a plain int would be a data race.
    std::atomic<int> granted{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 6; ++i) {
        // The index is captured by value, because the loop goes on changing its own copy while the
        // threads run. The counter is captured by reference, so the threads must be joined before
        // this scope ends.
        threads.emplace_back([&, i] {
            ServerAnswer answer = call("setNickname", "{\"device_hash\":\"d" + std::to_string(i) + "\",\"nickname\":\"曹操\"}");
            if (answer.result()) ++granted;
        });
    }
    for (auto& t : threads) t.join();
    // Checking that a name is free and storing it have to be one step in the server. If two
    // requests could both pass the check before either stored the name, the count would exceed 1.
    EXPECT_EQ(granted.load(), 1);
}

TEST_F(GameServerTest, BuildingOnAFoundationPaysTheTablePriceAndStartsItsIncomeClock)
{
    createLord("d1");
    // 800201 unlocks at level 3: a level-1 lord buys it for its direct gold price (20).
    ServerAnswer early = call("build", "{\"device_hash\":\"d1\",\"buildingTypeID\":800201,\"position\":2}");
    ASSERT_NE(early.result(), nullptr) << early.body;
    // A new lord starts with 300 gold, so the purchase leaves 280.
    EXPECT_EQ(early.resultInt("gold"), 300 - 20);
    const VxData* built = buildingAt(early.result(), 2);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(kwIntOf(built, "typeID"), 800201);
    // The full 45 seconds are left because now has not moved since the build: the income clock
    // starts at the purchase.
    EXPECT_EQ(kwIntOf(built, "nextProfitRemainTime"), 45);

    // At the unlock level the table's silver price applies; too little silver is refused.
    edit("d1", [](VxData& s) {
        kwSet(s, "level", 3);
        kwSet(s, "silver", 999);
    });
    // 999 silver is one short of the price of 1000. Slot 3 is used because slot 2 now holds the
    // first building. The next edit supplies exactly 1000, which must be enough and leave 0.
    EXPECT_EQ(call("build", "{\"device_hash\":\"d1\",\"buildingTypeID\":800201,\"position\":3}").errorCode(), KW_GAME_LACK_SILVER);
    edit("d1", [](VxData& s) { kwSet(s, "silver", 1000); });
    ServerAnswer paid = call("build", "{\"device_hash\":\"d1\",\"buildingTypeID\":800201,\"position\":3}");
    EXPECT_EQ(paid.resultInt("silver"), 0) << paid.body;

    // Three steps prepare the last refusal: gold goes to 19, one below the price of 20, slot 2 is
    // emptied so that it can be built on again, and the level returns to 1 so that the gold price
    // applies instead of the silver one.
    edit("d1", [](VxData& s) { kwSet(s, "gold", 19); });
    call("removeBuilding", "{\"device_hash\":\"d1\",\"position\":2}");
    edit("d1", [](VxData& s) { kwSet(s, "level", 1); });
    EXPECT_EQ(call("build", "{\"device_hash\":\"d1\",\"buildingTypeID\":800201,\"position\":2}").errorCode(), KW_GAME_LACK_GOLD);
}

TEST_F(GameServerTest, ClearingRuinsCostsDoubleForEachSlotAlreadyOpen)
{
    createLord("d1");
    edit("d1", [](VxData& s) { kwSet(s, "silver", 100000); });
    // Four open slots to start with: 4000, then 8000, then 16000.
    int silver = 100000;
    // The order matters, since clearing a slot raises the number of open slots and with it the
    // price of the next.
    for (int position : {4, 5, 6}) {
        ServerAnswer answer = call("cleanRuin", "{\"device_hash\":\"d1\",\"position\":" + std::to_string(position) + "}");
        // The argument is the number of slots open before the clearing: 4 for position 4, 5 for
        // position 5 and 6 for position 6.
        int cost = KwServerTables::clearRuinCost(4 + (position - 4));
        EXPECT_EQ(answer.resultInt("silver"), silver - cost) << answer.body;
        silver -= cost;
        EXPECT_EQ(kwIntOf(buildingAt(answer.result(), position), "typeID"), KwServerTables::EMPTY_FOUNDATION);
    }
    // The loop takes its prices from the server's own table, so it would agree with a wrong table.
    // The literal sums here pin the amounts themselves.
    EXPECT_EQ(silver, 100000 - 4000 - 8000 - 16000);
    // By the doubling, the fourth clearing costs 32000, so 31999 is one silver short.
    edit("d1", [](VxData& s) { kwSet(s, "silver", 31999); });
    EXPECT_EQ(call("cleanRuin", "{\"device_hash\":\"d1\",\"position\":7}").errorCode(), KW_GAME_LACK_SILVER);
}

TEST_F(GameServerTest, AnUpgradeUsesBricksAndSilverRunsOnTheClockAndOnlyOneRunsAtATime)
{
    createLord("d1");
    // A new lord is refused this upgrade for being level 1; level 6 is enough for it.
    edit("d1", [](VxData& s) { kwSet(s, "level", 6); });
    ServerAnswer started = call("upgradeBuilding", "{\"device_hash\":\"d1\",\"position\":0}");
    ASSERT_NE(started.result(), nullptr) << started.body;
    EXPECT_EQ(started.resultInt("silver"), 20000 - 2000);
    // The bricks are the first entry of the card list in the answer. Five of the starting ten are
    // used.
    EXPECT_EQ(kwIntOf(started.elementAt({"cardBag", "cards"}, 0), "amount"), 10 - 5);
    EXPECT_EQ(kwIntOf(buildingAt(started.result(), 0), "upgradeRemainTime"), 600);
    // The type stays at the old one while the upgrade runs; it changes once the upgrade is
    // finished and applied.
    EXPECT_EQ(kwIntOf(buildingAt(started.result(), 0), "typeID"), 801001);

    EXPECT_EQ(call("upgradeBuilding", "{\"device_hash\":\"d1\",\"position\":1}").errorCode(), KW_GAME_REFUSED)
        << "a second upgrade while one runs";

    // now is the clock the server goes by in these tests, so no real waiting is needed. 599 of 600
    // seconds leave 1, and one second more brings the remaining time to 0.
    now += 599;
    ServerAnswer running = call("info", "{\"device_hash\":\"d1\"}");
    EXPECT_EQ(kwIntOf(buildingAt(running.result(), 0), "upgradeRemainTime"), 1);
    now += 1;
    ServerAnswer done = call("info", "{\"device_hash\":\"d1\"}");
    EXPECT_EQ(kwIntOf(buildingAt(done.result(), 0), "upgradeRemainTime"), 0);
    // The finished upgrade is applied on the next change.
    ServerAnswer next = call("upgradeBuilding", "{\"device_hash\":\"d1\",\"position\":1}");
    ASSERT_NE(next.result(), nullptr) << next.body;
    // The request for slot 1 first settled the finished upgrade of slot 0, which is why slot 0 has
    // its new type and no longer blocks the second upgrade.
    EXPECT_EQ(kwIntOf(buildingAt(call("info", "{\"device_hash\":\"d1\"}").result(), 0), "typeID"), 801002);

    // Too few bricks for a third.
    now += 600;
    // The stored state keeps cards as amounts keyed by type id, unlike the list under "cardBag" in
    // the answers. Level 11 takes the lord's level out of the question for the next upgrade.
    edit("d1", [](VxData& s) {
        kwSet(s, "level", 11);
        kwSet(*s.objectForKey("cards"), "515001", 9);
    });
    EXPECT_EQ(call("upgradeBuilding", "{\"device_hash\":\"d1\",\"position\":0}").errorCode(), KW_GAME_REFUSED)
        << "nine bricks where ten are needed";
    // The refusal above carries the general code, which does not name its cause. Adding a single
    // brick and nothing else makes the same request pass, so the bricks were the cause.
    edit("d1", [](VxData& s) { kwSet(*s.objectForKey("cards"), "515001", 10); });
    EXPECT_NE(call("upgradeBuilding", "{\"device_hash\":\"d1\",\"position\":0}").result(), nullptr);
}

TEST_F(GameServerTest, FinishingAnUpgradeAtOnceCostsAGoldPerStartedTenMinutes)
{
    createLord("d1");
    edit("d1", [](VxData& s) { kwSet(s, "level", 6); });
    ASSERT_NE(call("upgradeBuilding", "{\"device_hash\":\"d1\",\"position\":1}").result(), nullptr);
    // One second passes, leaving 599 of 600. That is still one started block of ten minutes, hence
    // a price of 1 gold.
    now += 1;
    ServerAnswer quick = call("quickUpgrade", "{\"device_hash\":\"d1\",\"position\":1}");
    ASSERT_NE(quick.result(), nullptr) << quick.body;
    EXPECT_EQ(quick.resultInt("gold"), 300 - 1) << "599 seconds left cost one gold";
    // Paying applies the upgrade within the same request: the new type is in this answer, with no
    // later change needed as there is when the clock runs out.
    EXPECT_EQ(kwIntOf(buildingAt(quick.result(), 1), "typeID"), 800102);
    EXPECT_EQ(kwIntOf(buildingAt(quick.result(), 1), "upgradeRemainTime"), 0);

    // The edge of a block: 600 seconds are exactly one block, and the 601st second starts a second
    // one.
    EXPECT_EQ(KwServerTables::speedUpCost(600), 1);
    EXPECT_EQ(KwServerTables::speedUpCost(601), 2);
    // Level and bricks are made ample so that the next upgrade can start, while 1 gold is one less
    // than finishing it will cost. That upgrade takes 1200 seconds, or two blocks.
    edit("d1", [](VxData& s) {
        kwSet(s, "level", 11);
        kwSet(s, "gold", 1);
        kwSet(*s.objectForKey("cards"), "515001", 20);
    });
    ASSERT_NE(call("upgradeBuilding", "{\"device_hash\":\"d1\",\"position\":1}").result(), nullptr);
    EXPECT_EQ(call("quickUpgrade", "{\"device_hash\":\"d1\",\"position\":1}").errorCode(), KW_GAME_LACK_GOLD)
        << "1200 seconds cost two gold";
}

TEST_F(GameServerTest, IncomeIsCollectedWhenReadyOrAtOnceForGoldWhileCollectionsLast)
{
    createLord("d1");
    // Slot 1 pays after 30 seconds; asked any earlier, getProfit would refuse.
    now += 30;
    ServerAnswer income = call("getProfit", "{\"device_hash\":\"d1\",\"position\":1}");
    ASSERT_NE(income.result(), nullptr) << income.body;
    EXPECT_EQ(income.resultInt("profitSilver"), 500);
    EXPECT_EQ(income.resultInt("silver"), 20500);
    EXPECT_EQ(income.resultInt("exp"), 5);
    EXPECT_EQ(kwIntOf(buildingAt(income.result(), 1), "nextProfitRemainTime"), 30);
    // Collecting has just restarted the clock, so the same request is now too early.
    EXPECT_EQ(call("getProfit", "{\"device_hash\":\"d1\",\"position\":1}").errorCode(), KW_GAME_REFUSED);

    // now stands still through these calls, so no income becomes ready by itself. The answers
    // count down 2, 1, 0, and the fourth request is refused although plenty of gold remains.
    for (int left = 2; left >= 0; --left) {
        ServerAnswer quick = call("getQuickProfit", "{\"device_hash\":\"d1\",\"position\":1}");
        EXPECT_EQ(quick.resultInt("buildQuickTimes"), left) << quick.body;
    }
    EXPECT_EQ(call("getQuickProfit", "{\"device_hash\":\"d1\",\"position\":1}").errorCode(), KW_GAME_REFUSED);
    // Three quick collections at 10 gold each leave 270; the refused fourth one took nothing.
    EXPECT_EQ(call("basicInfo", "{\"device_hash\":\"d1\"}").resultInt("gold"), 300 - 3 * 10);

    // The day's counters start again at midnight.
    ServerAnswer midnight = call("updateInfoAtZeroHour", "{\"device_hash\":\"d1\"}");
    EXPECT_EQ(midnight.resultInt("buildQuickTimes"), 3) << midnight.body;
}

TEST_F(GameServerTest, ARobbedBuildingHandsOutWhatTheRaidersLeftThenItsWholeIncomeAgain)
{
    createLord("d1");
    // Slot 1 yields 500 silver every 30 seconds.
    struct Case {
        int robTimes, invadeValue, handedOut;
    } cases[] = {{1, 200, 200}, {2, 900, 500}, {0, 200, 500}};
    int silver = 20000;
    for (const Case& c : cases) {
        // The raid is written straight into the stored state, so no second player is needed. The
        // slot is searched by its position, as in the answers.
        edit("d1", [&](VxData& s) {
            VxData* buildings = s.objectForKey("buildings");
            for (std::size_t i = 0; i < buildings->count(); ++i) {
                VxData* b = buildings->objectAtIndex(i);
                if (kwIntOf(b, "position") != 1) continue;
                kwSet(*b, "robTimes", c.robTimes);
                kwSet(*b, "invadeValue", c.invadeValue);
            }
        });
        // Makes the income ready again for this case, since the case before it restarted the clock
        // by collecting.
        now += 30;
        ServerAnswer income = call("getProfit", "{\"device_hash\":\"d1\",\"position\":1}");
        ASSERT_NE(income.result(), nullptr) << income.body;
        // A running total across the cases: 20000, then 20200, 20700 and 21200.
        silver += c.handedOut;
        EXPECT_EQ(income.resultInt("silver"), silver) << c.robTimes << " " << c.invadeValue;
        // Collecting leaves the amount just paid in invadeValue and clears robTimes, so the next
        // collection pays in full unless raiders come again.
        EXPECT_EQ(kwIntOf(buildingAt(income.result(), 1), "invadeValue"), c.handedOut);
        EXPECT_EQ(kwIntOf(buildingAt(income.result(), 1), "robTimes"), 0);
    }
}

TEST_F(GameServerTest, EnoughIncomeRaisesTheLordsLevelByTheLevelTable)
{
    createLord("d1");
    // One collection from slot 1 is worth 5 exp, which takes 98 to 103 and over the step to level
    // 2. The exp is a running total: it reads 103 afterwards and does not start again from 0.
    edit("d1", [](VxData& s) { kwSet(s, "exp", 98); });
    now += 30;
    ServerAnswer income = call("getProfit", "{\"device_hash\":\"d1\",\"position\":1}");
    EXPECT_EQ(income.resultInt("exp"), 103);
    EXPECT_EQ(income.resultInt("level"), 2) << income.body;
}

TEST_F(GameServerTest, BricksCostFiveGoldEach)
{
    createLord("d1");
    ServerAnswer bought = call("addBrick", "{\"device_hash\":\"d1\",\"amount\":3}");
    // Three bricks cost 15 of the 300 gold. The second purchase has 14, one too few.
    EXPECT_EQ(bought.resultInt("gold"), 285);
    EXPECT_EQ(kwIntOf(bought.elementAt({"cardBag", "cards"}, 0), "amount"), 13);
    edit("d1", [](VxData& s) { kwSet(s, "gold", 14); });
    EXPECT_EQ(call("addBrick", "{\"device_hash\":\"d1\",\"amount\":3}").errorCode(), KW_GAME_LACK_GOLD);
}

TEST_F(GameServerTest, ConcurrentChangesToOnePlayerLoseNoUpdate)
{
    createLord("d1");
    // Enough gold for every purchase, so that a refusal for lack of gold cannot upset the sums
    // below.
    edit("d1", [](VxData& s) { kwSet(s, "gold", 100000); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // Eight threads make 25 calls each, 200 bricks in all. If two requests read the same state
        // before either wrote it back, one purchase would vanish, leaving too much gold or too few
        // bricks.
        threads.emplace_back([this] {
            for (int i = 0; i < 25; ++i) call("addBrick", "{\"device_hash\":\"d1\",\"amount\":1}");
        });
    }
    for (auto& t : threads) t.join();
    ServerAnswer info = call("info", "{\"device_hash\":\"d1\"}");
    // 200 bricks at 5 gold take 1000, so 99000 must be left. The thread calls do not check their
    // answers; these totals stand in for that.
    EXPECT_EQ(info.resultInt("gold"), 100000 - 200 * 5);
    const VxData* cards = info.at({"cardBag", "cards"});
    ASSERT_NE(nullptr, cards) << info.body;
    int bricks = 0;
    // The bricks are looked up by type id, so this check holds wherever they stand in the list.
    for (std::size_t i = 0; i < cards->count(); ++i) {
        if (kwIntOf(cards->objectAtIndex(i), "typeID") == 515001) bricks = kwIntOf(cards->objectAtIndex(i), "amount");
    }
    EXPECT_EQ(bricks, 10 + 200);
}

TEST_F(GameServerTest, TheListsAnswerWhatTheGameReads)
{
    createLord("d1");
    ServerAnswer notices = call("getSystemNotice", "{\"device_hash\":\"d1\"}");
    ASSERT_NE(notices.result(), nullptr);
    EXPECT_GT(notices.countAt({"notices"}), 0u);

    ServerAnswer broadcasts = call("getBroadcast", "{\"device_hash\":\"d1\"}");
    ASSERT_NE(broadcasts.result(), nullptr);
    // A new server may have no player broadcasts, so an empty list passes, but it must be an
    // array. The system lines, in contrast, must not be empty.
    EXPECT_TRUE(broadcasts.at({"broadcasts"}) && broadcasts.at({"broadcasts"})->isArray()) << broadcasts.body;
    EXPECT_GT(broadcasts.countAt({"system"}), 0u);

    ServerAnswer mails = call("getMails", "{\"device_hash\":\"d1\",\"latest\":0}");
    ASSERT_NE(mails.result(), nullptr);
    const VxData* mail = mails.elementAt({"mails"}, 0);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(kwIntOf(mail, "isRead"), 0);
    EXPECT_EQ(kwTextOf(mail, "receiverName"), "") << "a mail the lord received";

    ServerAnswer reports = call("messages", "{\"device_hash\":\"d1\",\"latest\":0}");
    EXPECT_TRUE(reports.at({"messages"}) && reports.at({"messages"})->isArray()) << reports.body;

    ServerAnswer goods = call("getMerchandises", "{\"device_hash\":\"d1\"}");
    ASSERT_NE(goods.result(), nullptr);
    // Here the result itself is the array; the other lists sit under a key of the result.
    ASSERT_TRUE(goods.result() && goods.result()->isArray()) << goods.body;
    for (std::size_t i = 0; i < goods.result()->count(); ++i) {
        const VxData* offer = goods.result()->objectAtIndex(i);
        // Every offer must carry the whole set of keys; their values are not compared.
        for (const char* key : {"id", "itemID", "itemAmount", "orderID", "tag", "tab", "currency", "price", "hotTab", "name", "desc"}) {
            EXPECT_NE(offer->objectForKey(key), nullptr) << key;
        }
    }

    // The text sent as "tutorial" comes back under another key, "needTutorial", in info.
    ServerAnswer saved = call("saveTutorial", "{\"device_hash\":\"d1\",\"tutorial\":\"save_jianzhu\"}");
    EXPECT_EQ(kwTextOf(call("info", "{\"device_hash\":\"d1\"}").result(), "needTutorial"), "save_jianzhu") << saved.body;
}

TEST_F(GameServerTest, TheExploitRankingListsLordsByExploitWithTheOwnPlace)
{
    createLord("d1", "甲");
    createLord("d2", "乙");
    createLord("d3", "丙");
    // The exploit values run against the order of creation, so a list in creation order would
    // fail. Expected are 乙 with 50, 丙 with 20, then 甲, who was given none.
    edit("d2", [](VxData& s) { kwSet(s, "exploit", 50); });
    edit("d3", [](VxData& s) { kwSet(s, "exploit", 20); });
    ServerAnswer rank = call("getExploitRank", "{\"device_hash\":\"d3\"}");
    ASSERT_NE(rank.result(), nullptr);
    const VxData* rows = rank.at({"exploitRankInfo"});
    ASSERT_EQ(rows->count(), 3u);
    EXPECT_EQ(kwTextOf(rows->objectAtIndex(0), "nickname"), "乙");
    EXPECT_EQ(kwTextOf(rows->objectAtIndex(1), "nickname"), "丙");
    EXPECT_EQ(rank.resultInt("selfExploit"), 20);
    // Places count from 1, so the row at index 1 is place 2. The request comes from d3, whose own
    // 20 and place must be the ones reported.
    EXPECT_EQ(rank.resultInt("selfExploitRank"), 2);
    // The time left depends on the clock, so the check is only that the next refresh lies ahead.
    EXPECT_GT(rank.resultInt("exploitRankRefreshRemainSec"), 0);
}

TEST_F(GameServerTest, AnOverLargeBodyIsRefusedAndChangesNothing)
{
    createLord("d1");
    std::string before = fileText(stateFile("d1"));
    kwtest::LogCapture log;
    // The nickname is valid and free, so the 70 KiB of padding is what makes the request fail.
    ServerAnswer answer = call("setNickname", "{\"device_hash\":\"d1\",\"nickname\":\"张飞\",\"pad\":\"" + std::string(70 * 1024, 'x') + "\"}");
    EXPECT_EQ(answer.errorCode(), KW_RPC_INVALID_REQUEST) << answer.status;
    EXPECT_TRUE(log.contains("size limit"));
    EXPECT_EQ(fileText(stateFile("d1")), before);
}

TEST_F(GameServerTest, StateSurvivesARestartAndADamagedFileIsSetAsideNotLost)
{
    createLord("d1", "甲");
    createLord("odd id/../x", "乙");
    std::string damaged = stateFile("d2");
    // The server is stopped before files are placed behind its back; it looks through the player
    // folder when it starts.
    server.stop();
    {
        std::ofstream out(damaged, std::ios::binary);
        out << "{\"gold\": 12, \"nickname\": ";
    }
    // The damage is reported while the server starts, so the capture has to exist before
    // startServer.
    kwtest::LogCapture log;
    ASSERT_TRUE(startServer());
    EXPECT_TRUE(log.contains("damaged"));
    // The bytes are kept exactly under the new name, so the contents can still be examined by
    // hand. The device itself then counts as new.
    EXPECT_EQ(fileText(damaged + ".damaged"), "{\"gold\": 12, \"nickname\": ");
    EXPECT_EQ(call("info", "{\"device_hash\":\"d2\"}").errorCode(), KW_GAME_NO_PLAYER);
    EXPECT_EQ(kwTextOf(call("info", "{\"device_hash\":\"d1\"}").result(), "nickname"), "甲");
    EXPECT_EQ(kwTextOf(call("info", "{\"device_hash\":\"odd id/../x\"}").result(), "nickname"), "乙");
    // An id that is no plain file name is kept inside the player folder.
    EXPECT_EQ(stateFile("odd id/../x").find(server.playerDir("1") + "/~"), 0u);
    // The lord found again keeps a fresh id: the next new lord does not reuse it.
    int first = call("basicInfo", "{\"device_hash\":\"d1\"}").resultInt("id");
    createLord("d4");
    EXPECT_GT(call("basicInfo", "{\"device_hash\":\"d4\"}").resultInt("id"), first);
}

TEST_F(GameServerTest, ADamagedFileWithEverySetAsideNameTakenIsNeitherRenamedOverOneNorWrittenOver)
{
    const std::string damaged = stateFile("d2");
    const std::string text = "{\"gold\": 12";
    server.stop();
    std::ofstream(damaged, std::ios::binary) << text;
    std::ofstream(damaged + ".damaged", std::ios::binary) << 0;
    // Together with the plain .damaged file this takes all 1000 names. Each file holds its own
    // number, so the check of .damaged.999 below can tell whether it was replaced.
    for (int n = 1; n <= 999; ++n) std::ofstream(damaged + ".damaged." + std::to_string(n), std::ios::binary) << n;
    kwtest::LogCapture log;
    ASSERT_TRUE(startServer());
    EXPECT_TRUE(log.contains("cannot be set aside"));
    EXPECT_EQ("999", fileText(damaged + ".damaged.999"));
    EXPECT_EQ(text, fileText(damaged));
    // The device comes as a new player, but no lord of its can be stored over the file.
    EXPECT_EQ(KW_GAME_NO_PLAYER, call("info", "{\"device_hash\":\"d2\"}").errorCode());
    // Creating the lord would have to write over the damaged file, so init fails as an internal
    // error. The text is compared again afterwards, because this is the moment at which it could
    // have been lost.
    EXPECT_EQ(KW_RPC_INTERNAL_ERROR, call("init", "{\"device_hash\":\"d2\",\"nickname\":\"乙\",\"avatar\":1}").errorCode());
    EXPECT_EQ(text, fileText(damaged));
    createLord("d1");
}

TEST_F(GameServerTest, TheLongestDeviceIdTheStoreTakesMakesALordAndOneByteMoreIsRefused)
{
    // Ids that are no plain file name take two characters a byte: the longest is the longest
    // whose file names fit the disk, its temporary file's and its set-aside one's included.
    const std::string longest(KwPlayerStore::LONGEST_DEVICE, '.');
    ServerAnswer made = call("init", "{\"device_hash\":\"" + longest + "\",\"nickname\":\"长\",\"avatar\":1}");
    ASSERT_NE(nullptr, made.result()) << made.body;
    EXPECT_EQ("长", kwTextOf(call("info", "{\"device_hash\":\"" + longest + "\"}").result(), "nickname"));
    EXPECT_FALSE(fileText(stateFile(longest)).empty());
    // Strips the folder and the slash after it, leaving the bare file name that the disk's limit
    // applies to.
    const std::string name = stateFile(longest).substr(server.playerDir("1").size() + 1);
    // 255 bytes is the usual limit for one file name on Linux. The longest set-aside suffix has 12
    // characters, so the name itself may have at most 243; the .tmp suffix is shorter and fits as
    // well.
    EXPECT_LE(name.size() + std::string(".damaged.999").size(), 255u);

    const std::string tooLong = longest + ".";
    // Both the creating and the reading method must refuse, so the length is checked before the
    // device is looked up. Otherwise info would answer that there is no player.
    for (const char* method : {"init", "info"}) {
        ServerAnswer refused = call(method, "{\"device_hash\":\"" + tooLong + "\",\"nickname\":\"长\",\"avatar\":1}");
        EXPECT_EQ(KW_RPC_INVALID_PARAMS, refused.errorCode()) << method << ": " << refused.body;
    }
}

TEST_F(GameServerTest, NoNewLordOrMailIdIsGivenPastTheTopOfTheIdRange)
{
    // The first is the largest 32-bit signed int, the second lies far beyond that range. Counting
    // on from either would overflow or give an id that does not fit.
    const char* const topIds[] = {"2147483647", "1e12"};
    const std::string oldFile = stateFile("old"), receiverFile = stateFile("receiver");
    for (const char* id : topIds) {
        SCOPED_TRACE(id);
        // The lords of an earlier run: one whose file holds the id, and one to write to.
        server.stop();
        std::ofstream(oldFile) << "{\"id\":" << id << ",\"nickname\":\"老\"}";
        std::ofstream(receiverFile) << "{\"id\":10001,\"nickname\":\"收\"}";
        ASSERT_TRUE(startServer());
        ServerAnswer refused = call("init", "{\"device_hash\":\"new\",\"nickname\":\"新\",\"avatar\":1}");
        EXPECT_EQ(KW_RPC_INTERNAL_ERROR, refused.errorCode()) << refused.body;
        // The refused init must not leave a half-made lord behind in memory.
        EXPECT_EQ(KW_GAME_NO_PLAYER, call("info", "{\"device_hash\":\"new\"}").errorCode());
        // Seeding a lord directly, without a request, has to obey the same limit.
        EXPECT_FALSE(server.gameServer("1")->seedLord("new", "{\"nickname\":\"种\"}"));
        // A new mail needs an id of its own as well. Sender and receiver both exist, so the
        // refusal is not about an unknown name.
        ServerAnswer mail = call("sendNormalMail", R"({"device_hash":"old","receiverName":"收","title":"t","text":"x"})");
        EXPECT_EQ(KW_RPC_INTERNAL_ERROR, mail.errorCode()) << mail.body;
    }
}

TEST_F(GameServerTest, TheStoreKeepsNothingForDevicesWithoutALord)
{
    createLord("d1");
    KwPlayerStore& store = *server.playerStore("1");
    // Taken after d1 exists, so the comparisons below measure what the strangers add. The store
    // reference stays usable because the server is not restarted in this test.
    const std::size_t held = store.heldStates();
    // Odd numbers send a read and even ones a change, as the two could differ in whether they
    // leave an entry behind. A state kept for each unknown id would let the memory grow with every
    // made-up device.
    for (int i = 0; i < 200; ++i) {
        const std::string device = "\"stranger-" + std::to_string(i) + "\"";
        EXPECT_EQ(KW_GAME_NO_PLAYER, call(i % 2 ? "info" : "setNickname", "{\"device_hash\":" + device + ",\"nickname\":\"某\"}")
                                         .errorCode());
    }
    EXPECT_EQ(held, store.heldStates());
    EXPECT_EQ(1u, store.playerCount());
    // A lord that comes later is found as before.
    createLord("stranger-7", "后来");
    EXPECT_EQ("后来", kwTextOf(call("info", "{\"device_hash\":\"stranger-7\"}").result(), "nickname"));
    EXPECT_EQ(held + 1, store.heldStates());
}

TEST_F(GameServerTest, AtStartTheUnfinishedWritesOfAnEarlierRunAreRemovedAndNothingElse)
{
    createLord("d1", "甲");
    const std::string folder = server.playerDir("1");
    // Three kinds of leftovers: one beside a stored lord, one for a device without a state file,
    // and one whose id needs an encoded name.
    const std::string leftovers[] = {stateFile("d1") + ".tmp", stateFile("gone") + ".tmp", stateFile("odd id") + ".tmp"};
    server.stop();
    for (const std::string& path : leftovers) std::ofstream(path) << "{\"nickname\":";
    // Neither is the temporary file of a state file: the first ends in .tmp but has no state
    // file's name before it, the second is a copy under another ending. The cleanup has to match
    // the whole pattern and not just the ending.
    const std::string kept[] = {folder + "/notes.tmp", folder + "/d1.json.bak"};
    for (const std::string& path : kept) std::ofstream(path) << "kept";
    ASSERT_TRUE(startServer());
    // access returns 0 when the path exists, so any other value means that the leftover is gone.
    for (const std::string& path : leftovers) EXPECT_NE(0, ::access(path.c_str(), F_OK)) << path;
    for (const std::string& path : kept) EXPECT_EQ("kept", fileText(path)) << path;
    EXPECT_EQ("甲", kwTextOf(call("info", "{\"device_hash\":\"d1\"}").result(), "nickname"));
}

#if !defined(__SANITIZE_THREAD__)
TEST_F(GameServerTest, AStoredChangeSyncsTheStateFileAndThenItsFolder)
{
    createLord("d1");
    // Created after createLord, so the syncs recorded are those of the nickname change.
    kwtest::SyncRecorder synced;
    ASSERT_NE(nullptr, call("setNickname", "{\"device_hash\":\"d1\",\"nickname\":\"张飞\"}").result());
    const std::vector<std::string> paths = synced.paths();
    // Resolves symbolic links, so that the path can be compared with the recorded ones even when
    // the test folder is reached through a link.
    const std::string folder = kwtest::realPath(server.playerDir("1"));
    // The data is synced under its temporary name before it takes the place of the state file. The
    // suffix is added after resolving, because the path to resolve must exist and the temporary
    // file is not expected to remain.
    auto file = std::find(paths.begin(), paths.end(), kwtest::realPath(stateFile("d1")) + ".tmp");
    auto dir = std::find(paths.begin(), paths.end(), folder);
    ASSERT_NE(paths.end(), file);
    ASSERT_NE(paths.end(), dir);
    // Both iterators point into the same vector, so the smaller one was synced first. The folder
    // has to come last: its sync is what makes the new file name survive a power loss, and that
    // helps only if the contents are already on disk.
    EXPECT_LT(file, dir);
}
#endif

TEST_F(GameServerTest, EveryMethodTheGameSendsHasAnAnswerAtItsAddress)
{
    // The game's requests by the address they go to; the two debugging methods are left out.
    const char* const mainMethods[] = {
        "addBrick", "addEnemy", "armEquipment", "armGeneral", "authenticateActivity", "awaitEquipment", "basicInfo",
        "build", "buyMerchandise", "cleanRuin", "decomposeGeneral", "deleteEnemy", "deleteMail", "doPractice",
        "dropItem", "exchangeBattle", "executeMission", "exploitInfo", "flaunt", "freeRevenge", "getAccountBindingAward",
        "getActivityInfos", "getBeatificBuffInfo", "getBroadcast", "getBuildingCollection", "getCooOrderSerial",
        "getEnemy", "getEnemyList", "getEquipmentCollection", "getExploitRank", "getGeneralCollection",
        "getInviteInfo", "getItems", "getMails", "getMerchandises", "getProfit", "getQuickProfit",
        "getRechargeActivityAward", "getRechargeActivityAwardInfo", "getSystemNotice", "getTask",
        "getTowerEnemyInfo", "getTowerEventInfo", "getVIPRewardGold", "getVIPStaticInfo", "goldRevenge",
        "huntGeneral", "imdCompleteTask", "info", "init", "messages", "newRandomSkill", "normalInvade", "pickBox",
        "provideCardForTutorial", "provoke", "quickUpgrade", "readAllMessages", "readMail", "refreshEnemyBuilding",
        "refreshTask", "refreshTaskByGold", "removeBuilding", "resetTower", "saveTutorial", "sendNormalMail",
        "setNickname", "signIn", "signInfo", "statistics", "uesItemToInvade", "unlockBattleByGold",
        "updateInfoAtZeroHour", "upgradeBuilding", "upgradeEquipment", "upgradeGeneral", "upgradeQuality",
        "upgradeQualityByGold", "upgradeStarByGeneral", "upgradeStarByItem", "useBeatificBuff", "useChest",
        "useInvitationCode", "useItem",
    };
    // These are asked at the PVP address; at the main address loot is unknown, as the table of bad
    // calls expects.
    const char* const pvpMethods[] = {"GoldCounterattack", "fightInTower", "freeCounterattack", "loot", "refreshEnemy"};
    createLord("catalogue-1");
    // Just the device is sent, so many of these calls are refused for their params or by a rule of
    // the game. That is fine here: any answer other than an unknown method shows that the name is
    // served. A method added to the game belongs in the list of its address.
    for (const char* method : mainMethods)
        EXPECT_NE(KW_RPC_METHOD_NOT_FOUND, call(method, "{\"device_hash\":\"catalogue-1\"}").errorCode()) << method;
    for (const char* method : pvpMethods)
        EXPECT_NE(KW_RPC_METHOD_NOT_FOUND, call(method, "{\"device_hash\":\"catalogue-1\"}", "/s1/pvp").errorCode())
            << method;
}

} // namespace
