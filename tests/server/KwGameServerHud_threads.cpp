// The sample server's methods of the HUD and the lord window: the battle statistics, the
// collections, the VIP offer and the daily gold of a VIP lord, and the account-binding award,
// spoken to over loopback.
#include <algorithm>
#include <vector>

#include "KwServerValues.h"
#include "SampleServerFixture.h"

namespace {

using kwtest::ServerAnswer;
using HudServerTest = kwtest::SampleServerTest;

// The complete parameters of a call that needs nothing but the lord. The hash inside must match
// the "hud-lord-1" that the tests pass to createLord and edit.
const char* const kDevice = "{\"device_hash\":\"hud-lord-1\"}";

TEST_F(HudServerTest, StatisticsAnswerTheTenCountersWithZerosForALordWithoutFights)
{
    createLord("hud-lord-1");
    ServerAnswer fresh = call("statistics", kDevice);
    ASSERT_NE(nullptr, fresh.result()) << fresh.body;
    const VxData* zeros = fresh.at({"statistics"});
    ASSERT_NE(nullptr, zeros);
    EXPECT_EQ(10u, zeros->count());
    // The fallback of -1 tells a counter that is really answered as 0 from one that is absent.
    EXPECT_EQ(0, kwIntOf(zeros, "attackTimes", -1));
    EXPECT_EQ(0, kwIntOf(zeros, "loseMaterial", -1));

    // Stores just three of the ten counters. The answer must fill in the others, which is why
    // defenceTimes, not stored here, is still expected as 0 below.
    edit("hud-lord-1", [](VxData& state) {
        VxDict* kept = new VxDict();
        kwSet(*kept, "attackTimes", 3);
        kwSet(*kept, "attackWins", 1);
        kwSet(*kept, "defenceLoseSilver", 700);
        kwAdopt(state, "statistics", kept);
    });
    ServerAnswer played = call("statistics", kDevice);
    const VxData* counters = played.result() ? played.result()->objectForKey("statistics") : nullptr;
    ASSERT_NE(nullptr, counters) << played.body;
    EXPECT_EQ(3, kwIntOf(counters, "attackTimes"));
    EXPECT_EQ(1, kwIntOf(counters, "attackWins"));
    EXPECT_EQ(700, kwIntOf(counters, "defenceLoseSilver"));
    EXPECT_EQ(0, kwIntOf(counters, "defenceTimes", -1));
}

TEST_F(HudServerTest, StatisticsOfADeviceWithoutALordAreRefused)
{
    // No lord is created in this test, so asking for statistics must refuse an unknown device and
    // not make a lord for it.
    EXPECT_EQ(KW_GAME_NO_PLAYER, call("statistics", "{\"device_hash\":\"nobody-here\"}").errorCode());
}

TEST_F(HudServerTest, TheVipGoldComesOncePerDayAndOnlyToAVipLord)
{
    createLord("hud-lord-1");
    // A new lord has no VIP days and gets -240000. A VIP lord who has already collected today gets
    // a different code, -240001, so the two refusals must not be merged.
    EXPECT_EQ(-240000, call("getVIPRewardGold", kDevice).errorCode());

    edit("hud-lord-1", [](VxData& state) {
        kwSet(state, "VIPRemainDay", 5);
        kwSet(state, "VIPGoldReward", 30);
        kwSet(state, "gold", 100);
    });
    ServerAnswer first = call("getVIPRewardGold", kDevice);
    ASSERT_NE(nullptr, first.result()) << first.body;
    EXPECT_EQ(30, first.resultInt("addValue"));
    EXPECT_EQ(130, first.resultInt("gold"));
    ServerAnswer again = call("getVIPRewardGold", kDevice);
    EXPECT_EQ(-240001, again.errorCode());

    // The next day of the server's clock brings the next reward.
    now += 86400;
    ServerAnswer tomorrow = call("getVIPRewardGold", kDevice);
    EXPECT_EQ(160, tomorrow.resultInt("gold")) << tomorrow.body;
}

TEST_F(HudServerTest, TheCollectionsListTheTypesTheLordHoldsOnceEachInOrder)
{
    createLord("hud-lord-1");
    edit("hud-lord-1", [](VxData& state) {
        VxData* generals = kwMadeChild(*kwMadeChild(state, "generalCamp", VX_DICT), "generals", VX_ARRAY);
        const KwServerTables noTables;
        // Type 200015 comes twice and before 200014, so both the removal of duplicates and the
        // sorting are put to the test. The id is taken from the growing count, which keeps the
        // added generals apart.
        for (int type : {200015, 200014, 200015})
            kwAppend(*generals, kwNewGeneral(static_cast<int>(generals->count()) + 100, type, noTables));
        VxData* column = kwMadeChild(*kwMadeChild(state, "equipmentColumn", VX_DICT), "equipments", VX_ARRAY);
        // Added in falling order of type, while the answer is compared with the whole rising list
        // {300101, 300201}; any other equipment held by the lord would break that comparison.
        kwAppend(*column, kwNewEquipment(1, 300201));
        kwAppend(*column, kwNewEquipment(2, 300101));
    });
    // Collects the plain integers of the list under the key. A refused call or an absent list
    // gives an empty vector, not a failure, so callers must check for emptiness themselves.
    auto typesIn = [this](const char* method, const char* key) {
        ServerAnswer answer = call(method, kDevice);
        std::vector<int> types;
        const VxData* list = answer.result() ? answer.result()->objectForKey(key) : nullptr;
        for (std::size_t i = 0; list && i < list->count(); ++i) types.push_back(list->objectAtIndex(i)->integer);
        return types;
    };
    const std::vector<int> generals = typesIn("getGeneralCollection", "generalCollection");
    // An empty vector counts as sorted, so without this check a refused call would pass the
    // sorting test.
    ASSERT_FALSE(generals.empty());
    EXPECT_TRUE(std::is_sorted(generals.begin(), generals.end()));
    EXPECT_EQ(1, std::count(generals.begin(), generals.end(), 200015));
    EXPECT_EQ(1, std::count(generals.begin(), generals.end(), 200014));
    // The parentheses around the vector are needed: the macro would otherwise take the comma
    // inside the braces as the end of its argument.
    EXPECT_EQ((std::vector<int>{300101, 300201}), typesIn("getEquipmentCollection", "equipmentCollection"));
    // Empty slots and ruins are no buildings.
    const std::vector<int> buildings = typesIn("getBuildingCollection", "buildingCollection");
    // The two counts of 0 below would also hold for an empty list, so the list must first be shown
    // to have entries.
    ASSERT_FALSE(buildings.empty());
    EXPECT_EQ(0, std::count(buildings.begin(), buildings.end(), 1));
    EXPECT_EQ(0, std::count(buildings.begin(), buildings.end(), 2));
}

TEST_F(HudServerTest, TheVipOfferHasItsFourNumbersAndTheBindingAwardComesOnce)
{
    createLord("hud-lord-1");
    ServerAnswer offer = call("getVIPStaticInfo", kDevice);
    for (const char* key : {"gold", "VIPGoldReward", "VIPCost", "remainDays"}) EXPECT_GT(offer.resultInt(key), 0) << key;
    // The gold is read before the award, so the test needs no fixed starting amount. It is read
    // once more after the refusal, to show that the second call added nothing to the 100.
    const int gold = call("basicInfo", kDevice).resultInt("gold");
    ServerAnswer award = call("getAccountBindingAward", kDevice);
    ASSERT_NE(nullptr, award.result()) << award.body;
    EXPECT_EQ(gold + 100, award.resultInt("gold"));
    EXPECT_EQ(997, kwIntOf(award.at({"award"}), "type"));
    EXPECT_EQ(KW_GAME_REFUSED, call("getAccountBindingAward", kDevice).errorCode());
    EXPECT_EQ(gold + 100, call("basicInfo", kDevice).resultInt("gold"));
}

} // namespace
