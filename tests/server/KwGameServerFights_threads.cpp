// The other fights' methods of the sample game server: foes made from a report, revenges free
// and paid with their limits, counter-attacks on reports, the towers climbed, reset and refused
// on a cleared roof, and invasions by force.
#include <string>

#include "KwServerValues.h"
#include "SampleServerFixture.h"

namespace {

using kwtest::ServerAnswer;

// Every test starts with one lord, d1, who has 10 stamina, 100 gold and one unread report. The
// report has id 7 and comes from player 600; those two numbers recur in the calls below.
class FightsServer : public kwtest::SampleServerTest {
protected:
    void SetUp() override
    {
        SampleServerTest::SetUp();
        createLord("d1");
        edit("d1", [](VxData& state) {
            kwSet(state, "pvpPoint", 10);
            kwSet(state, "gold", 100);
            // The report is filled in completely before it is handed to the list, and the list to
            // the state. The test does not release either of them itself.
            VxArray* reports = new VxArray();
            VxDict* report = new VxDict();
            kwSet(*report, "id", 7);
            kwSet(*report, "type", 1);
            kwSet(*report, "playerID", 600);
            kwSet(*report, "nickname", std::string("袁绍"));
            kwSet(*report, "level", 9);
            kwSet(*report, "avatar", 1);
            kwSet(*report, "isRead", 0);
            kwAppend(*reports, report);
            kwAdopt(state, "messages", reports);
        });
    }
    // The second argument is pasted into the JSON object after the device, so it has to begin with
    // a comma: ,"enemyID":600 gives {"device_hash":"d1","enemyID":600}. The fights in the towers
    // and on reports use the path /s1/pvp.
    ServerAnswer d1(const std::string& method, const std::string& more = "", const std::string& path = "/s1")
    {
        return call(method, "{\"device_hash\":\"d1\"" + more + "}", path);
    }
    // In an answer the revenge table is a list whose first element maps a foe's id to his
    // counters, so the lookup goes through index 0 and then "600". The fallback of -1 cannot be
    // confused with a real count of 0.
    int revengeCount(const ServerAnswer& answer, const char* key)
    {
        const VxData* list = answer.result() ? answer.result()->objectForKey("enemiesRevengeInfo") : nullptr;
        const VxData* all = list && list->count() ? list->objectAtIndex(0) : nullptr;
        return kwIntOf(all ? all->objectForKey("600") : nullptr, key, -1);
    }
};

TEST_F(FightsServer, AFoeFromAReportCanBeRevengedUntilTheLimitThenForGold)
{
    ASSERT_NE(nullptr, d1("addEnemy", ",\"enemyID\":600").result());
    // Player 600 is already a foe, which has its own error. Player 601 appears in no report, so
    // there is nothing to make a foe from.
    EXPECT_EQ(-50010, d1("addEnemy", ",\"enemyID\":600").errorCode());
    EXPECT_EQ(-10001, d1("addEnemy", ",\"enemyID\":601").errorCode());
    ServerAnswer list = d1("getEnemyList");
    ASSERT_NE(nullptr, list.result());
    const VxData* foes = list.at({"enemies"});
    ASSERT_EQ(1u, foes->count());
    EXPECT_EQ("袁绍", kwTextOf(foes->objectAtIndex(0), "nickname"));

    // The win count kept for the foe and the lootTimes in the answer rise together, 1 and then 2.
    for (int win = 1; win <= 2; ++win) {
        ServerAnswer revenge = d1("freeRevenge", ",\"enemyID\":600");
        ASSERT_NE(nullptr, revenge.result()) << revenge.body;
        EXPECT_EQ(1, revenge.resultInt("lootResult"));
        EXPECT_EQ(win, revenge.resultInt("lootTimes"));
        EXPECT_EQ(win, revengeCount(revenge, "winTimes"));
    }
    // Wins far past any daily limit.
    edit("d1", [](VxData& state) {
        // In the saved state the table is a dictionary without the list around it, so the foe is
        // reached directly by his id.
        kwSet(*kwChild(*kwChild(state, "enemiesRevengeInfo", VX_DICT), "600", VX_DICT), "winTimes", 99);
    });
    EXPECT_EQ(-50011, d1("freeRevenge", ",\"enemyID\":600").errorCode());
    // Reaching the limit stops only the free revenge; the paid one still goes through and is
    // counted separately as goldTimes.
    ServerAnswer paid = d1("goldRevenge", ",\"enemyID\":600");
    ASSERT_NE(nullptr, paid.result()) << paid.body;
    EXPECT_EQ(1, revengeCount(paid, "goldTimes"));
    EXPECT_LT(paid.resultInt("gold"), 100);

    ASSERT_NE(nullptr, d1("deleteEnemy", ",\"enemyID\":600").result());
    EXPECT_EQ(0u, d1("getEnemyList").countAt({"enemies"}));
    // After the deletion the foe is unknown again, so the error is no longer the one for the
    // limit.
    EXPECT_EQ(-10001, d1("freeRevenge", ",\"enemyID\":600").errorCode());
}

TEST_F(FightsServer, ARevengeWithoutStaminaOrGoldIsRefused)
{
    ASSERT_NE(nullptr, d1("addEnemy", ",\"enemyID\":600").result());
    // Stamina is still 10, so the refusal can only come from the missing gold.
    edit("d1", [](VxData& state) { kwSet(state, "gold", 0); });
    EXPECT_EQ(-10006, d1("goldRevenge", ",\"enemyID\":600").errorCode());
    // Gold is still 0 at this point, but a free revenge asks only for stamina, which gives a
    // different error.
    edit("d1", [](VxData& state) { kwSet(state, "pvpPoint", 0); });
    EXPECT_EQ(-10003, d1("freeRevenge", ",\"enemyID\":600").errorCode());
}

TEST_F(FightsServer, ACounterAttackCountsItsWinsOnTheReport)
{
    ServerAnswer first = d1("freeCounterattack", ",\"msgID\":7", "/s1/pvp");
    ASSERT_NE(nullptr, first.result()) << first.body;
    EXPECT_EQ(7, first.resultInt("msgID"));
    EXPECT_EQ(1, first.resultInt("lootTimes"));
    // Free and paid counter-attacks share the report's one count, so the paid win here makes it 2.
    EXPECT_EQ(2, d1("GoldCounterattack", ",\"msgID\":7", "/s1/pvp").resultInt("lootTimes"));
    // The lord has no report with id 8.
    EXPECT_EQ(-10001, d1("freeCounterattack", ",\"msgID\":8", "/s1/pvp").errorCode());
    ASSERT_NE(nullptr, d1("readAllMessages").result());
    ServerAnswer reports = d1("messages", ",\"latest\":0");
    // The report was created with isRead 0, so the 1 comes from readAllMessages.
    EXPECT_EQ(1, kwIntOf(reports.elementAt({"messages"}, 0), "isRead"));
}

TEST_F(FightsServer, ATowerIsClimbedToItsRoofAndThenOnlyAResetGoesOn)
{
    ServerAnswer events = d1("getTowerEventInfo", ",\"towerType\":1");
    ASSERT_NE(nullptr, events.result());
    EXPECT_NE(nullptr, events.at({"atkTowerEvent"}));
    EXPECT_NE(nullptr, events.at({"atkTowerEnemy"}));
    // Nine wins, on floors 1 to 9. Each answer names the floor just fought and the one now
    // current, so the first gives 1 and 2 and the last 9 and 10.
    for (int floor = 1; floor < 10; ++floor) {
        ServerAnswer won = d1("fightInTower", ",\"towerType\":1,\"isNeedSpecialDeal\":false", "/s1/pvp");
        ASSERT_NE(nullptr, won.result()) << won.body;
        EXPECT_EQ(floor, won.resultInt("fightFloorID"));
        EXPECT_EQ(floor + 1, won.resultInt("atkCurrentFloor"));
    }
    // The tenth win is on the roof. It sets the reset flag, and while the flag stands another
    // fight is refused.
    ServerAnswer roof = d1("fightInTower", ",\"towerType\":1,\"isNeedSpecialDeal\":false", "/s1/pvp");
    EXPECT_EQ(1, roof.resultInt("isResetAtkTower"));
    EXPECT_EQ(10, roof.resultInt("atkBestFloor"));
    EXPECT_EQ(-10001, d1("fightInTower", ",\"towerType\":1,\"isNeedSpecialDeal\":false", "/s1/pvp").errorCode());
    // The reset puts the climb back on floor 1, clears the flag and counts itself once.
    ServerAnswer reset = d1("resetTower", ",\"towerType\":1");
    EXPECT_EQ(1, reset.resultInt("atkCurrentFloor"));
    EXPECT_EQ(0, reset.resultInt("isResetAtkTower"));
    EXPECT_EQ(1, reset.resultInt("atkTowerRefreshTimes"));
    // Tower types are 1 and 2; any other is an invalid parameter.
    EXPECT_EQ(-32602, d1("resetTower", ",\"towerType\":3").errorCode());
}

TEST_F(FightsServer, TheFirstWinOnTheFloorThatOpensTheDefenceTowerRemindsOfIt)
{
    // The fixture's "defence_tower_unlock_ID" is floor 5.
    const char* fight = ",\"towerType\":1,\"isNeedSpecialDeal\":false";
    // The reminder shows up only in the answer for floor 5. On the other floors the lookup yields
    // -1.
    for (int floor = 1; floor <= 6; ++floor)
        EXPECT_EQ(floor == 5 ? 1 : -1, d1("fightInTower", fight, "/s1/pvp").resultInt("needRemindDefUnlock")) << floor;
    // The second climb wins floor 5 again without the reminder, so it depends on the first win
    // there and not merely on the floor.
    ASSERT_NE(nullptr, d1("resetTower", ",\"towerType\":1").result());
    for (int floor = 1; floor <= 5; ++floor)
        EXPECT_EQ(-1, d1("fightInTower", fight, "/s1/pvp").resultInt("needRemindDefUnlock")) << "again " << floor;
}

TEST_F(FightsServer, TheDefenceTowerStartsOnItsOwnFirstFloor)
{
    ServerAnswer won = d1("fightInTower", ",\"towerType\":2,\"isNeedSpecialDeal\":false", "/s1/pvp");
    ASSERT_NE(nullptr, won.result()) << won.body;
    // The defence tower has its own floor numbers, starting at 101, and its own progress field.
    EXPECT_EQ(101, won.resultInt("fightFloorID"));
    EXPECT_EQ(102, won.resultInt("defCurrentFloor"));
}

TEST_F(FightsServer, AForcedInvasionSpendsTheItemFirstThenGold)
{
    // Exactly one item, so the first call uses it up and the second has to be paid for in gold.
    edit("d1", [](VxData& state) { kwSet(*kwChild(state, "cards", VX_DICT), "525001", 1); });
    ServerAnswer byItem = d1("uesItemToInvade", ",\"victimID\":600");
    ASSERT_NE(nullptr, byItem.result()) << byItem.body;
    EXPECT_EQ(800, byItem.resultInt("invadeSilver"));
    // With the item spent, the answer holds no gold balance and the lookup yields -1.
    EXPECT_EQ(-1, byItem.resultInt("gold"));
    ServerAnswer byGold = d1("uesItemToInvade", ",\"victimID\":600");
    ASSERT_NE(nullptr, byGold.result()) << byGold.body;
    EXPECT_LT(byGold.resultInt("gold"), 100);
    // Neither an item nor gold is left, so the third try is refused for lack of gold.
    edit("d1", [](VxData& state) { kwSet(state, "gold", 0); });
    EXPECT_EQ(-10006, d1("uesItemToInvade", ",\"victimID\":600").errorCode());
}

TEST_F(FightsServer, AMethodWithoutItsNumberOrWithAnotherTowerIsAnInvalidCall)
{
    struct Case {
        const char* method;
        const char* params;
        const char* path;
    };
    // Three kinds of bad call: the number is absent, it is sent under another key, such as foeID
    // for enemyID, or the tower type is outside 1 and 2. All of them end in -32602, the JSON-RPC
    // code for invalid parameters.
    const Case cases[] = {
        {"addEnemy", "", "/s1"},
        {"deleteEnemy", ",\"foeID\":600", "/s1"},
        {"freeRevenge", "", "/s1"},
        {"goldRevenge", "", "/s1"},
        {"freeCounterattack", ",\"enemyID\":7", "/s1/pvp"},
        {"GoldCounterattack", "", "/s1/pvp"},
        {"uesItemToInvade", "", "/s1"},
        {"getTowerEventInfo", ",\"towerType\":0", "/s1"},
        {"getTowerEnemyInfo", ",\"towerType\":3", "/s1"},
        {"fightInTower", ",\"isNeedSpecialDeal\":false", "/s1/pvp"},
        {"resetTower", ",\"towerType\":-1", "/s1"},
    };
    for (const Case& c : cases) EXPECT_EQ(-32602, d1(c.method, c.params, c.path).errorCode()) << c.method;
    // Nothing was spent or changed on the way.
    ServerAnswer events = d1("getTowerEventInfo", ",\"towerType\":1");
    // The tower is still on its first floor with no reset counted, although two of the calls above
    // tried to fight in it or reset it.
    EXPECT_EQ(1, events.resultInt("atkCurrentFloor"));
    EXPECT_EQ(0, events.resultInt("atkTowerRefreshTimes"));
}

TEST_F(FightsServer, EachPaidFightOnAFoeCostsOneStepMoreWhetherRevengeOrCounterAttack)
{
    // The fixture's tables: a paid fight costs 5 gold for each paid one before, plus 10.
    ASSERT_NE(nullptr, d1("addEnemy", ",\"enemyID\":600").result());
    // No paid fight so far: 5 * 0 + 10 = 10 gold, leaving 90, and one of the 10 stamina.
    ServerAnswer first = d1("goldRevenge", ",\"enemyID\":600");
    ASSERT_NE(nullptr, first.result()) << first.body;
    EXPECT_EQ(90, first.resultInt("gold"));
    EXPECT_EQ(9, first.resultInt("pvpPoint"));
    // One paid fight before this one: 5 * 1 + 10 = 15, so 90 falls to 75. Report 7 comes from
    // player 600, so this counter-attack adds to the same goldTimes as the revenge did.
    ServerAnswer second = d1("GoldCounterattack", ",\"msgID\":7", "/s1/pvp");
    ASSERT_NE(nullptr, second.result()) << second.body;
    EXPECT_EQ(75, second.resultInt("gold"));
    EXPECT_EQ(2, revengeCount(second, "goldTimes"));
    // A free counter-attack takes stamina only, and leaves the price where it was.
    ServerAnswer free = d1("freeCounterattack", ",\"msgID\":7", "/s1/pvp");
    ASSERT_NE(nullptr, free.result()) << free.body;
    EXPECT_EQ(-1, free.resultInt("gold"));
    // Three fights at one stamina each bring 10 down to 7, free or paid.
    EXPECT_EQ(7, free.resultInt("pvpPoint"));
    EXPECT_EQ(2, revengeCount(free, "goldTimes"));
}

} // namespace
