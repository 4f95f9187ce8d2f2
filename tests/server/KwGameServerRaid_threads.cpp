// The sample server's raid road over loopback: the day's targets, their refresh, the chest of
// five wins (and its refusal once taken), a look at a target's city, and raids with their
// stamina, times beaten, fight values and lucky cards.
#include <string>

#include "KwServerValues.h"
#include "SampleServerFixture.h"

namespace {

using kwtest::ServerAnswer;

// The tests lean on one balance: a level 20 lord beats the first three listed targets and loses to
// the fifth. A change to the fight formula or to how targets are dealt shows up here first.
class RaidServerTest : public kwtest::SampleServerTest {
protected:
    void SetUp() override
    {
        SampleServerTest::SetUp();
        createLord("d1");
        // Stamina and level are written into the stored state after the lord exists, so later sums
        // start from a known 10 stamina.
        edit("d1", [](VxData& state) {
            kwSet(state, "pvpPoint", 10);
            kwSet(state, "level", 20);
        });
    }
    // The id of the target at the index of the list the answer carries.
    static int targetAt(const ServerAnswer& answer, std::size_t i)
    {
        // A refused call or a short list ends in -1 instead of a null access, so a raid on the
        // result is simply one on an id that is not listed.
        const VxData* list = answer.result() ? answer.result()->objectForKey("lootInfo") : nullptr;
        const VxData* entry = list ? list->objectAtIndex(i) : nullptr;
        return kwIntOf(entry, "id", -1);
    }
    ServerAnswer raid(int id)
    {
        // Raids and refreshes go to the /s1/pvp path, while getEnemy is sent to the default path
        // of call().
        return call("loot", "{\"device_hash\":\"d1\",\"enemyID\":" + std::to_string(id) + ",\"isFightBackFromMessage\":1}",
                    "/s1/pvp");
    }
};

TEST_F(RaidServerTest, TheListHoldsFiveReadableTargetsAndARefreshBringsNewOnes)
{
    ServerAnswer list = call("getEnemy", "{\"device_hash\":\"d1\"}");
    const VxData* targets = list.result() ? list.result()->objectForKey("lootInfo") : nullptr;
    ASSERT_NE(nullptr, targets) << list.body;
    ASSERT_EQ(5u, targets->count());
    for (std::size_t i = 0; i < 5; ++i) {
        const VxData* t = targets->objectAtIndex(i);
        for (const char* key : {"id", "avatar", "nickname", "level", "exploit", "defeat", "generals"})
            EXPECT_NE(nullptr, t->objectForKey(key)) << key;
        EXPECT_EQ(0, kwIntOf(t, "defeat"));
    }
    // Asking again without a refresh must give the same first target, because the list is kept
    // between calls and later raids name ids from it.
    ServerAnswer again = call("getEnemy", "{\"device_hash\":\"d1\"}");
    EXPECT_EQ(targetAt(list, 0), targetAt(again, 0));

    // A refresh deals a new list and starts a waiting time, which the answer reports as a positive
    // enemy_refresh_CD.
    ServerAnswer fresh = call("refreshEnemy", "{\"device_hash\":\"d1\"}", "/s1/pvp");
    EXPECT_NE(targetAt(list, 0), targetAt(fresh, 0));
    EXPECT_GT(fresh.resultInt("enemy_refresh_CD"), 0);
}

TEST_F(RaidServerTest, AWonRaidCountsTheWinPaysAndDealsTheLuckyCards)
{
    int target = targetAt(call("getEnemy", "{\"device_hash\":\"d1\"}"), 0);
    ServerAnswer won = raid(target);
    ASSERT_NE(nullptr, won.result()) << won.body;
    EXPECT_EQ(1, won.resultInt("lootResult"));
    EXPECT_EQ(1, won.resultInt("lootTimes"));
    EXPECT_GT(won.resultInt("selfAtt"), won.resultInt("enemyDef"));
    // The cost is taken from the answer itself, so the check holds for any price: with a cost of
    // 2, the 10 stamina of SetUp would have to read 8.
    EXPECT_EQ(10 - won.resultInt("pointCost"), won.resultInt("pvpPoint"));
    const VxData* award = won.at({"award"});
    ASSERT_NE(nullptr, award);
    // Three cards are dealt in all: the award, of type 3 for an ordinary win, and the two others
    // that were not drawn.
    EXPECT_EQ(3, kwIntOf(award, "type"));
    const VxData* others = won.at({"otherCards"});
    ASSERT_NE(nullptr, others);
    EXPECT_EQ(2u, others->count());
    // Fight values of both sides, with a random skill that fired on the target's side.
    const VxData* fought = won.at({"enemyGeneral"});
    ASSERT_NE(nullptr, fought);
    ASSERT_GT(fought->count(), 0u);
    EXPECT_NE(nullptr, fought->objectAtIndex(0)->objectForKey("rs"));
    EXPECT_NE(nullptr, won.at({"selfGeneral"}));

    // The win must also be stored: a fresh list still has the target at index 0, its defeat now 1
    // instead of 0.
    ServerAnswer list = call("getEnemy", "{\"device_hash\":\"d1\"}");
    EXPECT_EQ(1, kwIntOf(list.elementAt({"lootInfo"}, 0), "defeat"));
}

TEST_F(RaidServerTest, AStrongerTargetWinsAndTheThirdWinDealsTheInvasionCard)
{
    ServerAnswer list = call("getEnemy", "{\"device_hash\":\"d1\"}");
    // The last target is the one too strong for this lord. The loss comes first to show that it
    // adds nothing to lootTimes.
    ServerAnswer lost = raid(targetAt(list, 4));
    EXPECT_EQ(0, lost.resultInt("lootResult"));
    EXPECT_EQ(0, lost.resultInt("lootTimes"));
    EXPECT_EQ(nullptr, lost.at({"award"}));

    // The wins on targets 0, 1 and 2 count 1, 2, 3. The earlier loss is left out of that count, so
    // the raid on target 2 is the third win and its award has type 999 instead of 3.
    raid(targetAt(list, 0));
    raid(targetAt(list, 1));
    ServerAnswer third = raid(targetAt(list, 2));
    EXPECT_EQ(999, kwIntOf(third.at({"award"}), "type"));
}

TEST_F(RaidServerTest, RaidsAreRefusedWithoutStaminaAfterThreeWinsAndForAnUnlistedTarget)
{
    int target = targetAt(call("getEnemy", "{\"device_hash\":\"d1\"}"), 0);
    // All three wins are on one target, which uses up what a single target allows; the fourth raid
    // on it is then refused.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(1, raid(target).resultInt("lootResult"));
    EXPECT_EQ(KW_GAME_REFUSED, raid(target).errorCode());
    EXPECT_EQ(KW_GAME_REFUSED, raid(12345).errorCode());
    // A request without enemyID fails as bad parameters, a different code from the refusal of an
    // id that is not on the list.
    EXPECT_EQ(KW_RPC_INVALID_PARAMS, call("loot", "{\"device_hash\":\"d1\"}", "/s1/pvp").errorCode());
    edit("d1", [](VxData& state) { kwSet(state, "pvpPoint", 0); });
    // The first target has its three wins already and would be refused for that, so the id after
    // it is raided to bring out the code for missing stamina.
    EXPECT_EQ(-10003, raid(target + 1).errorCode());
}

TEST_F(RaidServerTest, TheChestOpensOnceAfterFiveBeatenTargets)
{
    ServerAnswer list = call("getEnemy", "{\"device_hash\":\"d1\"}");
    EXPECT_EQ(KW_GAME_REFUSED, call("pickBox", "{\"device_hash\":\"d1\"}").errorCode());
    // One win per target is written straight into the state under d0 to d4, since real raids would
    // fail against the stronger targets of the list.
    edit("d1", [](VxData& state) {
        VxData* raid = kwChild(state, "_raid", VX_DICT);
        for (const char* key : {"d0", "d1", "d2", "d3", "d4"}) kwSet(*raid, key, 1);
    });
    ServerAnswer box = call("pickBox", "{\"device_hash\":\"d1\"}");
    ASSERT_NE(nullptr, box.result()) << box.body;
    EXPECT_NE(nullptr, box.at({"award"}));
    // A chest already taken has its own code, distinct from the general refusal given while fewer
    // than five targets are beaten.
    EXPECT_EQ(-50006, call("pickBox", "{\"device_hash\":\"d1\"}").errorCode());
    // After a refresh the answer is the general refusal again and not -50006, so the new list
    // clears both the wins and the mark of the taken chest.
    call("refreshEnemy", "{\"device_hash\":\"d1\"}", "/s1/pvp");
    EXPECT_EQ(KW_GAME_REFUSED, call("pickBox", "{\"device_hash\":\"d1\"}").errorCode());
}

TEST_F(RaidServerTest, ACityIsShownForAListedTargetOrAnotherLordOfTheServerOnly)
{
    int target = targetAt(call("getEnemy", "{\"device_hash\":\"d1\"}"), 1);
    ServerAnswer city = call("refreshEnemyBuilding", "{\"device_hash\":\"d1\",\"enemyID\":" + std::to_string(target) +
                                                         ",\"fromui\":1}");
    ASSERT_NE(nullptr, city.result()) << city.body;
    EXPECT_EQ(target, city.resultInt("id"));
    EXPECT_NE(nullptr, city.at({"buildings"}));
    // The lord's own id is no city to visit; another lord's is, as a mail's visit asks.
    const int own = call("basicInfo", "{\"device_hash\":\"d1\"}").resultInt("id");
    EXPECT_EQ(KW_GAME_REFUSED, call("refreshEnemyBuilding", "{\"device_hash\":\"d1\",\"enemyID\":" +
                                                             std::to_string(own) + ",\"fromui\":4}").errorCode());
    createLord("d2", "远方来客");
    const int other = call("basicInfo", "{\"device_hash\":\"d2\"}").resultInt("id");
    ServerAnswer visited = call("refreshEnemyBuilding", "{\"device_hash\":\"d1\",\"enemyID\":" +
                                                            std::to_string(other) + ",\"fromui\":4}");
    ASSERT_NE(nullptr, visited.result()) << visited.body;
    EXPECT_EQ(other, visited.resultInt("id"));
    EXPECT_EQ("远方来客", kwTextOf(visited.result(), "nickname"));
    EXPECT_NE(nullptr, visited.at({"buildings"}));
    // The server has two lords here, so this id belongs to neither of them and must not open a
    // city.
    EXPECT_EQ(KW_GAME_REFUSED, call("refreshEnemyBuilding", "{\"device_hash\":\"d1\",\"enemyID\":" +
                                                             std::to_string(other + 100) + ",\"fromui\":4}").errorCode());
}

} // namespace
