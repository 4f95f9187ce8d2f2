// The sample server's methods of raising generals, spoken to over loopback: star upgrades by
// pill and by sacrifice, quality upgrades, decomposition, random skills and formation groups.
#include <array>
#include <functional>
#include <map>
#include <string>

#include "KwServerValues.h"
#include "SampleServerFixture.h"

namespace {

using kwtest::ServerAnswer;

// Tests set up the exact camp and bag they need and then speak to the server as a client would. A
// test may call lordWith several times, each call replacing what the one before left behind.
class RaisingServerTest : public kwtest::SampleServerTest {
protected:
    // A lord holding exactly these generals (id, type, quality, random skill) and bag items.
    void lordWith(std::initializer_list<std::array<int, 4>> generals, std::initializer_list<std::pair<int, int>> cards)
    {
        // The lord is created on the first call only; later calls in the same test rewrite the
        // camp, bag and purse of that same lord.
        if (!_created) createLord("d1");
        _created = true;
        edit("d1", [&](VxData& s) {
            // The new objects are handed on through kwAppend and kwAdopt, and nothing is released
            // here. The list is filled before it goes into the camp, and the camp before it goes
            // into the state.
            VxDict* camp = new VxDict();
            VxArray* list = new VxArray();
            for (const auto& g : generals) {
                VxDict* entry = new VxDict();
                kwSet(*entry, "id", g[0]);
                kwSet(*entry, "typeID", g[1]);
                kwSet(*entry, "quality", g[2]);
                kwSet(*entry, "randomSkillTypeID", g[3]);
                kwSet(*entry, "level", 1);
                // An armedIndex of -1 means that the general stands in no slot; the formation
                // tests start from there.
                kwSet(*entry, "armedIndex", -1);
                kwAppend(*list, entry);
            }
            kwAdopt(*camp, "generals", list);
            kwAdopt(s, "generalCamp", camp);
            VxDict* bag = new VxDict();
            // The bag maps the type id, as text, to an amount: the pair {521001, 1} is stored as
            // "521001" with the value 1.
            for (const auto& card : cards) kwSet(*bag, std::to_string(card.first).c_str(), card.second);
            kwAdopt(s, "cards", bag);
            // Gold and silver go back to 100 and 10000 on every call, and the price checks below
            // count from these two numbers.
            kwSet(s, "gold", 100);
            kwSet(s, "silver", 10000);
        });
    }
    // Null comes back at whichever level is missing, so an ASSERT on the result also stops the
    // test when the call itself was refused.
    static const VxData* firstGeneral(const ServerAnswer& answer)
    {
        const VxData* camp = answer.result() ? answer.result()->objectForKey("generalCamp") : nullptr;
        const VxData* list = camp ? camp->objectForKey("generals") : nullptr;
        return list && list->count() > 0 ? list->objectAtIndex(0) : nullptr;
    }
    static int bagCount(const ServerAnswer& answer, int typeID)
    {
        const VxData* bag = answer.result() ? answer.result()->objectForKey("cardBag") : nullptr;
        const VxData* cards = bag ? bag->objectForKey("cards") : nullptr;
        // -1 means that the answer does not mention the type, while 0 means it is listed as used
        // up. Tests expecting 0 therefore require the server to report the spent card. If a type
        // were listed twice, the last amount would count.
        int amount = -1;
        for (std::size_t i = 0; cards && i < cards->count(); ++i) {
            if (kwIntOf(cards->objectAtIndex(i), "typeID") == typeID) amount = kwIntOf(cards->objectAtIndex(i), "amount");
        }
        return amount;
    }

private:
    bool _created = false;
};

TEST_F(RaisingServerTest, AStarByPillSpendsTheNeedTurnsTheTypeAndReportsTheLostQuality)
{
    // 190101: star 3, one pill, becomes 190105.
    lordWith({{1, 190101, 2, 420001}}, {{521001, 1}});
    ServerAnswer up = call("upgradeStarByItem", "{\"device_hash\":\"d1\",\"generalID\":1,\"isInTutorial\":false}");
    ASSERT_NE(firstGeneral(up), nullptr) << up.body;
    EXPECT_EQ(kwIntOf(firstGeneral(up), "typeID"), 190105);
    // The general goes in with quality 2 and comes out with 1. That loss is what
    // isNeedToUpgradeQuality reports, while the random skill 420001 from the setup is kept.
    EXPECT_EQ(kwIntOf(firstGeneral(up), "quality"), 1);
    EXPECT_EQ(up.resultInt("isNeedToUpgradeQuality"), 1);
    EXPECT_EQ(up.resultInt("randomSkillID"), 420001);
    EXPECT_EQ(bagCount(up, 521001), 0);
    // No pill left; the top form has no further star.
    lordWith({{1, 190101, 1, 0}}, {});
    EXPECT_EQ(call("upgradeStarByItem", "{\"device_hash\":\"d1\",\"generalID\":1,\"isInTutorial\":false}").errorCode(), -170001);
    // Five pills are in the bag, so a lack of pills cannot be the reason: 190105 has no next star,
    // and the code differs from the -170001 above.
    lordWith({{1, 190105, 1, 0}}, {{521001, 5}});
    EXPECT_EQ(call("upgradeStarByItem", "{\"device_hash\":\"d1\",\"generalID\":1,\"isInTutorial\":false}").errorCode(), KW_GAME_REFUSED);
}

TEST_F(RaisingServerTest, AStarBySacrificeTakesExactlyTheNeedOfTheSameStar)
{
    lordWith({{1, 190101, 1, 0}, {2, 190101, 1, 0}, {3, 190102, 1, 0}}, {});
    // General 3 is a 190102, of four stars, and cannot pay for the three-star 190101. The next
    // call shows that a general cannot be sacrificed to itself.
    EXPECT_EQ(call("upgradeStarByGeneral", "{\"device_hash\":\"d1\",\"generalID\":1,\"costGeneralIDs\":[3]}").errorCode(), KW_GAME_REFUSED);
    EXPECT_EQ(call("upgradeStarByGeneral", "{\"device_hash\":\"d1\",\"generalID\":1,\"costGeneralIDs\":[1]}").errorCode(), KW_GAME_REFUSED);
    ServerAnswer up = call("upgradeStarByGeneral", "{\"device_hash\":\"d1\",\"generalID\":1,\"costGeneralIDs\":[2]}");
    ASSERT_NE(firstGeneral(up), nullptr) << up.body;
    EXPECT_EQ(kwIntOf(firstGeneral(up), "id"), 1);
    EXPECT_EQ(kwIntOf(firstGeneral(up), "typeID"), 190105);
    // The removed generals are listed as plain ids and not as entries with fields, hence the read
    // through integer.
    const VxData* removed = up.at({"generalCamp", "generalsRemoved"});
    ASSERT_NE(removed, nullptr);
    ASSERT_EQ(removed->count(), 1u);
    EXPECT_EQ(removed->objectAtIndex(0)->integer, 2);
    // The sacrificed general is gone for good.
    EXPECT_EQ(call("upgradeStarByGeneral", "{\"device_hash\":\"d1\",\"generalID\":3,\"costGeneralIDs\":[2]}").errorCode(), KW_GAME_REFUSED);
}

TEST_F(RaisingServerTest, AQualityUpgradeSpendsItsSoulsOrIsRefusedForLackOfThem)
{
    // Quality 1 of 190101 takes 10 of 522003.
    lordWith({{1, 190101, 1, 0}}, {{522003, 10}});
    ServerAnswer up = call("upgradeQuality", "{\"device_hash\":\"d1\",\"generalID\":1}");
    ASSERT_NE(firstGeneral(up), nullptr) << up.body;
    EXPECT_EQ(kwIntOf(firstGeneral(up), "quality"), 2);
    EXPECT_EQ(bagCount(up, 522003), 0);
    // The first upgrade used all ten souls, so the next one, from quality 2, fails for want of
    // them with a code of its own.
    EXPECT_EQ(call("upgradeQuality", "{\"device_hash\":\"d1\",\"generalID\":1}").errorCode(), -30016);
}

TEST_F(RaisingServerTest, ADecompositionTurnsGeneralsOfThreeStarsAndMoreIntoSoulsForSilver)
{
    lordWith({{1, 190101, 1, 0}, {2, 190102, 2, 0}, {3, 190104, 1, 0}}, {});
    // General 3 is below three stars, which refuses the whole request. General 1, named beside it,
    // must survive, because the next call decomposes it.
    EXPECT_EQ(call("decomposeGeneral", "{\"device_hash\":\"d1\",\"costGeneralIDs\":[1,3]}").errorCode(), KW_GAME_REFUSED);
    ServerAnswer done = call("decomposeGeneral", "{\"device_hash\":\"d1\",\"costGeneralIDs\":[1,2]}");
    ASSERT_NE(done.result(), nullptr) << done.body;
    const VxData* awards = done.at({"awards"});
    ASSERT_NE(awards, nullptr);
    EXPECT_EQ(awards->count(), 2u); // a low soul from the 3-star, a middle soul from the 4-star
    EXPECT_EQ(bagCount(done, 522001), 10);
    EXPECT_EQ(bagCount(done, 522002), 20);
    EXPECT_GE(done.resultInt("silverCost"), 0);
    // The sum uses the cost the answer states, so it holds whatever the price is: a cost of 500
    // would have to leave 9500.
    EXPECT_EQ(done.resultInt("silver"), 10000 - done.resultInt("silverCost"));
    // General 1 was turned into souls above, so naming it again must not pay a second time.
    EXPECT_EQ(call("decomposeGeneral", "{\"device_hash\":\"d1\",\"costGeneralIDs\":[1]}").errorCode(), KW_GAME_REFUSED);
}

TEST_F(RaisingServerTest, ARandomSkillResetSpendsATalismanFirstThenGold)
{
    lordWith({{1, 190101, 1, 0}}, {{514001, 1}});
    // A general the lord does not hold is refused and costs nothing: the talisman pays below.
    EXPECT_EQ(call("newRandomSkill", "{\"device_hash\":\"d1\",\"generalID\":9}").errorCode(), KW_GAME_REFUSED);
    ServerAnswer first = call("newRandomSkill", "{\"device_hash\":\"d1\",\"generalID\":1}");
    ASSERT_NE(firstGeneral(first), nullptr) << first.body;
    EXPECT_NE(kwIntOf(firstGeneral(first), "randomSkillTypeID"), 0);
    EXPECT_EQ(bagCount(first, 514001), 0);
    // The lord still has his 100 gold, so -1 here means that the answer carries no gold at all:
    // the talisman paid for this reset.
    EXPECT_EQ(first.resultInt("gold"), -1);
    // With the talisman gone the same call costs 20 gold, which leaves 80.
    ServerAnswer second = call("newRandomSkill", "{\"device_hash\":\"d1\",\"generalID\":1}");
    EXPECT_EQ(second.resultInt("gold"), 100 - 20) << second.body;
    // 19 is one below the price, the highest amount that must still be refused.
    edit("d1", [](VxData& s) { kwSet(s, "gold", 19); });
    EXPECT_EQ(call("newRandomSkill", "{\"device_hash\":\"d1\",\"generalID\":1}").errorCode(), KW_GAME_LACK_GOLD);
}

TEST_F(RaisingServerTest, GroupsOpenForGoldOnceAndAnyGroupCanBePutInUse)
{
    lordWith({{1, 190101, 1, 0}}, {});
    // Group 0 is open from the start and cannot be bought. Group 2 fails for another reason, as
    // the lord's 100 gold does not cover its price.
    EXPECT_EQ(call("unlockBattleByGold", "{\"device_hash\":\"d1\",\"battleIndex\":0}").errorCode(), KW_GAME_REFUSED);
    EXPECT_EQ(call("unlockBattleByGold", "{\"device_hash\":\"d1\",\"battleIndex\":2}").errorCode(), KW_GAME_LACK_GOLD);
    edit("d1", [](VxData& s) { kwSet(s, "gold", 150); });
    ServerAnswer open = call("unlockBattleByGold", "{\"device_hash\":\"d1\",\"battleIndex\":1}");
    ASSERT_NE(open.result(), nullptr) << open.body;
    // Group 1 costs 100 of the 150 gold. The flags below are indexed by group, so entry 1 is the
    // one that must have turned to 1.
    EXPECT_EQ(open.resultInt("gold"), 50);
    const VxData* flags = open.at({"battleUnlockInfo"});
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(flags->objectAtIndex(1)->integer, 1);
    EXPECT_EQ(call("unlockBattleByGold", "{\"device_hash\":\"d1\",\"battleIndex\":1}").errorCode(), KW_GAME_REFUSED);
    // Group 3 was never unlocked and can still be put in use, so exchangeBattle does not ask for
    // the unlock. Index 4 is past the last group.
    EXPECT_EQ(call("exchangeBattle", "{\"device_hash\":\"d1\",\"upBattleIndex\":3}").resultInt("battleIndex"), 3);
    EXPECT_EQ(call("exchangeBattle", "{\"device_hash\":\"d1\",\"upBattleIndex\":4}").errorCode(), KW_GAME_REFUSED);
}

} // namespace

namespace {

// The slot each general of the answer's camp part stands in, by id.
std::map<int, int> answeredSlots(const kwtest::ServerAnswer& answer)
{
    // The tests compare the whole map, so a general listed without need fails them just as a
    // missing one does.
    std::map<int, int> slots;
    const VxData* camp = answer.result() ? answer.result()->objectForKey("generalCamp") : nullptr;
    const VxData* list = camp ? camp->objectForKey("generals") : nullptr;
    for (std::size_t i = 0; list && i < list->count(); ++i)
        slots[kwIntOf(list->objectAtIndex(i), "id")] = kwIntOf(list->objectAtIndex(i), "armedIndex", -1);
    return slots;
}

// The general ids of a group of the answer, by slot.
std::map<int, int> answeredGroup(const kwtest::ServerAnswer& answer, int group)
{
    // The key is the slot and the value the general, the other way round from answeredSlots: {1,
    // 3} here means that general 3 stands in slot 1.
    std::map<int, int> members;
    const VxData* groups = answer.result() ? answer.result()->objectForKey("battles") : nullptr;
    const VxData* list = groups ? groups->objectForKey(std::to_string(group)) : nullptr;
    for (std::size_t i = 0; list && i < list->count(); ++i)
        members[kwIntOf(list->objectAtIndex(i), "armedIndex", -1)] = kwIntOf(list->objectAtIndex(i), "genID");
    return members;
}

TEST_F(RaisingServerTest, ArmingFillsTheGroupInUseAndAGroupChangeMovesTheGeneralsSlots)
{
    lordWith({{1, 190101, 1, 0}, {2, 190101, 1, 0}, {3, 190101, 1, 0}}, {});
    ServerAnswer first = call("armGeneral", "{\"device_hash\":\"d1\",\"generalID\":1,\"index\":0}");
    EXPECT_EQ(answeredGroup(first, 0), (std::map<int, int>{{0, 1}})) << first.body;
    EXPECT_EQ(first.resultInt("battleIndex"), 0);
    call("armGeneral", "{\"device_hash\":\"d1\",\"generalID\":2,\"index\":1}");
    // A general put into a taken slot pushes the one there out of the group and of its slot.
    ServerAnswer replaced = call("armGeneral", "{\"device_hash\":\"d1\",\"generalID\":3,\"index\":1}");
    EXPECT_EQ(answeredGroup(replaced, 0), (std::map<int, int>{{0, 1}, {1, 3}})) << replaced.body;
    // Only generals whose slot changed are listed: 3 has entered slot 1 and 2 has dropped to -1.
    // General 1 stays in slot 0 and is not mentioned.
    EXPECT_EQ(answeredSlots(replaced), (std::map<int, int>{{3, 1}, {2, -1}}));
    // A general moved to another slot leaves its old one.
    ServerAnswer moved = call("armGeneral", "{\"device_hash\":\"d1\",\"generalID\":1,\"index\":2}");
    // General 1 went from slot 0 to slot 2, so slot 0 must be missing from the group and general 1
    // must not appear twice.
    EXPECT_EQ(answeredGroup(moved, 0), (std::map<int, int>{{1, 3}, {2, 1}})) << moved.body;

    // The empty second group: every armed general leaves its slot, and the game hears of each.
    ServerAnswer second = call("exchangeBattle", "{\"device_hash\":\"d1\",\"upBattleIndex\":1}");
    EXPECT_EQ(second.resultInt("battleIndex"), 1);
    // General 2 had no slot before the change either, so it is not among the generals reported.
    EXPECT_EQ(answeredSlots(second), (std::map<int, int>{{1, -1}, {3, -1}})) << second.body;
    // Arming there fills the second group only.
    ServerAnswer armed = call("armGeneral", "{\"device_hash\":\"d1\",\"generalID\":2,\"index\":0}");
    EXPECT_EQ(answeredGroup(armed, 1), (std::map<int, int>{{0, 2}})) << armed.body;
    // The first group is kept while the second is in use, though its generals show -1 in the camp;
    // the change back below depends on that.
    EXPECT_EQ(answeredGroup(armed, 0), (std::map<int, int>{{1, 3}, {2, 1}}));
    // Back to the first group: its line-up returns as it was left.
    ServerAnswer back = call("exchangeBattle", "{\"device_hash\":\"d1\",\"upBattleIndex\":0}");
    // All three generals change: 1 returns to slot 2 and 3 to slot 1, while 2, armed in the second
    // group only, leaves its slot.
    EXPECT_EQ(answeredSlots(back), (std::map<int, int>{{1, 2}, {2, -1}, {3, 1}})) << back.body;
    // The group already in use changes no slot, and the answer still lists generals (empty).
    ServerAnswer same = call("exchangeBattle", "{\"device_hash\":\"d1\",\"upBattleIndex\":0}");
    ASSERT_NE(same.result(), nullptr);
    // answeredSlots gives an empty map for a missing camp too, so the camp's presence has to be
    // checked on its own first.
    ASSERT_NE(same.at({"generalCamp"}), nullptr) << same.body;
    EXPECT_TRUE(answeredSlots(same).empty());
}

} // namespace
