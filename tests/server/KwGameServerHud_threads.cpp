// The sample server's methods of the HUD and the lord window: the battle statistics and the
// daily gold of a VIP lord, spoken to over loopback.
#include "KwServerValues.h"
#include "SampleServerFixture.h"

namespace {

using kwtest::ServerAnswer;
using HudServerTest = kwtest::SampleServerTest;

const char* const kDevice = "{\"device_hash\":\"hud-lord-1\"}";

TEST_F(HudServerTest, StatisticsAnswerTheTenCountersWithZerosForALordWithoutFights)
{
    createLord("hud-lord-1");
    ServerAnswer fresh = call("statistics", kDevice);
    ASSERT_NE(nullptr, fresh.result()) << fresh.body;
    const VxData* zeros = fresh.result()->objectForKey("statistics");
    ASSERT_NE(nullptr, zeros);
    EXPECT_EQ(10u, zeros->count());
    EXPECT_EQ(0, kwIntOf(zeros, "attackTimes", -1));
    EXPECT_EQ(0, kwIntOf(zeros, "loseMaterial", -1));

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
    EXPECT_EQ(KW_GAME_NO_PLAYER, call("statistics", "{\"device_hash\":\"nobody-here\"}").errorCode());
}

TEST_F(HudServerTest, TheVipGoldComesOncePerDayAndOnlyToAVipLord)
{
    createLord("hud-lord-1");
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

} // namespace
