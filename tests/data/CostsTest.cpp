// Counts, costs and limits of the player and the static rules of costs, over the fixture
// tables; the tunable numbers are those of the fixture's configuration.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LogCapture.h"
#include "PlayerTestSupport.h"
#include "VxData.h"
#include "data/KwDataTypes.h"
#include "VxJson.h"
#include "data/KwMessageManager.h"
#include "data/KwStaticFind.h"

namespace {

// Counts the posts of one message id.
class PostCounter : public engine::Object {
public:
    // Registration and removal use the same id, target and selector, so a counter sees posts from
    // its construction until it leaves scope. Tests therefore declare it before the calls whose
    // posts they count.
    explicit PostCounter(int id) : _id(id)
    {
        KwMessageManager::shared()->registerObserver(id, this, KW_MESSAGE_SELECTOR(PostCounter::onPost));
    }
    ~PostCounter() override
    {
        KwMessageManager::shared()->unregisterObserver(_id, this, KW_MESSAGE_SELECTOR(PostCounter::onPost));
    }
    void onPost(void* object)
    {
        ++posts;
        lastObject = object;
    }
    int posts = 0;
    // Starts as a non-null marker: a test that expects nullptr here then proves that a post
    // arrived carrying a null object. With nullptr as the start value that check would pass
    // without any post.
    void* lastObject = reinterpret_cast<void*>(1);

private:
    int _id;
};

class CostsTest : public kwtest::PlayerTest {
protected:
    // Expected values are built from the configuration by name instead of being written as
    // numbers, so most of these tests keep holding when a tunable is changed.
    unsigned config(const char* name) { return KwStaticInfo::shared()->getConfig(name); }
};

TEST_F(CostsTest, GeneralBagLimitPostsOncePerFailedCheck)
{
    unsigned limit = config("general_bag_limit");
    ASSERT_GT(limit, 0u);
    PostCounter counter(MESSAGE_GENERAL_EXCEEDS_BAG_LIMIT);
    // Ids 1 to limit - 1 leave the bag one short of full, where the check still passes. The
    // general added below brings the count to exactly the limit, and that already fails: the limit
    // is the first refused size.
    for (unsigned id = 1; id < limit; ++id) addGeneral(id, 190101);
    EXPECT_TRUE(player->checkGeneralBagLimit());
    EXPECT_EQ(0, counter.posts);
    addGeneral(limit, 190101);
    EXPECT_FALSE(player->checkGeneralBagLimit());
    // The second call on an unchanged bag must post again; the check keeps no memory of having
    // reported the full bag. Hence two posts in all.
    EXPECT_FALSE(player->checkGeneralBagLimit());
    EXPECT_EQ(2, counter.posts);
    EXPECT_EQ(nullptr, counter.lastObject);
}

TEST_F(CostsTest, EquipmentBagLimitCountsWeaponsAndArmour)
{
    unsigned limit = config("equipment_bag_limit");
    ASSERT_GT(limit, 1u);
    PostCounter counter(MESSAGE_EQUIPMENT_EXCEEDS_BAG_LIMIT);
    // Odd ids become weapons and even ids armour, limit - 1 pieces together. Neither kind reaches
    // the limit alone, so the failure after one more armour shows that the two are added up.
    for (unsigned id = 1; id < limit; ++id) {
        if (id % 2) {
            addWeapon(id, 290101);
        } else {
            addArmor(id, 390101);
        }
    }
    EXPECT_TRUE(player->checkEquipmentBagLimit());
    addArmor(limit, 390101);
    EXPECT_FALSE(player->checkEquipmentBagLimit());
    EXPECT_EQ(1, counter.posts);
}

TEST_F(CostsTest, ClearRuinCostDoublesWithEveryStandingSlot)
{
    // The expected cost is 250 x 2^standing, with ruins left out of the exponent: 2 standing and 1
    // ruin give 250 x 4 = 1000, and 7 standing with 2 ruins give 250 x 128 = 32000. Counting the
    // ruin too would make the first of these 2000.
    const struct {
        unsigned standing, ruins, cost;
    } cases[] = {{0, 0, 250},   {2, 1, 1000},   {3, 0, 2000}, {4, 0, 4000},
                 {5, 3, 8000},  {7, 2, 32000},
                 {40, 0, 4294967295u}}; // 2000 x 2^37 is beyond the unsigned range: the top
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standing);
        // The same player serves every case, so the buildings of the previous one must go before
        // the slots are filled again from 0.
        VxFreeMap(&player->buildings);
        unsigned slot = 0;
        // Standing slots alternate between id 1 and a real building id, since both have to count
        // towards the doubling. Id 2, used in the next loop, marks a ruin.
        for (unsigned i = 0; i < c.standing; ++i) addBuilding(slot++, i % 2 ? 1 : 800101);
        for (unsigned i = 0; i < c.ruins; ++i) addBuilding(slot++, 2);
        EXPECT_EQ(c.cost, player->getClearRuinCost());
    }
}

TEST_F(CostsTest, BuildingCountsIncomeAndSpeedUp)
{
    KwBuilding tea;
    tea.type = 8001;
    tea.profitSilver = 90;
    tea.profitCD = 20;
    KwBuilding idle;
    idle.type = 8002;
    idle.profitSilver = 500;
    idle.profitCD = 0; // no income period: no income rather than a division by zero
    addBuilding(0, 1);
    addBuilding(1, 2);
    // The slots are pointed at the local records, which makes the income depend on the numbers
    // above and not on the building table. Two slots share one record so that the count of
    // buildings and the count of types differ.
    addBuilding(2, 800101)->building = &tea;
    addBuilding(3, 800102)->building = &tea;
    addBuilding(4, 800201)->building = &idle;
    // The slots with ids 1 and 2 are not buildings, which leaves slots 2, 3 and 4. By type there
    // are just two, 8001 and 8002, because the repeated 8001 counts once.
    EXPECT_EQ(3u, player->getBuildingCount());
    EXPECT_EQ(2u, player->getBuildingTypeCount());
    // The division is whole and done per building before the sum: 90 / 20 gives 4, so two
    // buildings yield 2 x 4 x 1440 = 11520 a day. Adding the silver first would give 180 / 20 = 9
    // and a result of 12960.
    EXPECT_EQ(2u * 4u * 1440u, player->getPerfectIncomePerDay());

    // One gold for each started block of 600 seconds, rounded up: 600 seconds cost 1, 601 already
    // cost 2, and no time left costs nothing.
    const struct {
        unsigned seconds, gold;
    } speedUps[] = {{0, 0}, {1, 1}, {600, 1}, {601, 2}, {1200, 2}, {1201, 3}};
    for (const auto& s : speedUps) {
        player->buildings[2]->upgradeSeconds = s.seconds;
        EXPECT_EQ(s.gold, player->getBuildingUpgradeSpeedUpCost(2)) << s.seconds;
    }
    EXPECT_EQ(config("haste_collect_building"), player->getInstantIncomeCost(4));
    player->level = 1;
    EXPECT_EQ(kwPlayerLevelRow(1)->baseSlots, player->getBuildingMaxBaseSlot());
}

TEST_F(CostsTest, TowerResetCostsAndTheFreeResets)
{
    unsigned free = config("attack_tower_limit");
    unsigned a = config("tower_cost_calculate_a");
    unsigned b = config("tower_cost_calculate_b");
    ASSERT_GT(free, 0u);
    KwPlayer* local = KwPlayer::shared();
    // Up to the free number of resets the price stays at b; past it each further reset adds a, so
    // free + 2 gives 2 * a + b. The cases below the limit also check that free is not subtracted
    // from a smaller unsigned count, which would wrap. Gold is needed from done == free on, when
    // the free resets are used up.
    struct Case {
        unsigned done;
        bool needsGold;
        unsigned cost;
    } cases[] = {{0, false, b}, {free - 1, false, b}, {free, true, b}, {free + 2, true, 2 * a + b}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.done);
        local->atkTowerRefreshTimes = c.done;
        local->defTowerRefreshTimes = 0;
        // The rule always reads the local player, whichever player is asked.
        EXPECT_EQ(c.needsGold, player->isNeedGoldToResetTower(TOWER_TYPE_ATTACK));
        EXPECT_EQ(c.cost, player->getResetTowerGlodCost(TOWER_TYPE_ATTACK));
    }
    // The attack count still holds free + 2 from the last case. The defence price must come from
    // its own count and its own limit, one past which gives a + b.
    local->defTowerRefreshTimes = config("defence_tower_limit") + 1;
    EXPECT_TRUE(local->isNeedGoldToResetTower(TOWER_TYPE_DEFENCE));
    EXPECT_EQ(a + b, local->getResetTowerGlodCost(TOWER_TYPE_DEFENCE));
    // A tower type that is neither attack nor defence needs no gold, and its price falls back to
    // the base b with a log entry.
    EXPECT_FALSE(local->isNeedGoldToResetTower(3));
    kwtest::LogCapture log;
    EXPECT_EQ(b, local->getResetTowerGlodCost(3));
    EXPECT_TRUE(log.contains("value01 = "));
}

TEST_F(CostsTest, DefenceTowerOpensAtTheUnlockFloor)
{
    const KwStaticInfo* info = KwStaticInfo::shared();
    const KwTowerFloorMeta* unlock = kwFindRecord(info->towerFloors(), config("defence_tower_unlock_ID"));
    ASSERT_NE(nullptr, unlock);
    EXPECT_FALSE(player->isDefTowerUnlocked());
    // Reaching the unlock floor itself is enough; the player does not have to pass it.
    player->atkBestFloor = unlock->id;
    EXPECT_TRUE(player->isDefTowerUnlocked());
    // Looks for some floor below the unlock floor by the floor number of the rows, not by their
    // ids. The pointer stays null when the unlock floor is the lowest, and the check is then
    // skipped.
    const KwTowerFloorMeta* lower = nullptr;
    for (const auto& entry : info->towerFloors()) {
        if (entry.second->floor < unlock->floor) lower = entry.second;
    }
    if (lower) {
        player->atkBestFloor = lower->id;
        EXPECT_FALSE(player->isDefTowerUnlocked());
    }
    kwtest::LogCapture log;
    // An id without a row has no floor number to compare, so the tower stays closed and the id is
    // logged.
    player->atkBestFloor = 987654;
    EXPECT_FALSE(player->isDefTowerUnlocked());
    EXPECT_TRUE(log.contains("not in the tower table"));
}

TEST_F(CostsTest, GiftPacksChestsSoulsAndTalismans)
{
    player->cardBag = {{590101, 3}, {590201, 1}};
    // With pack 590201 in the bag the argument has to reach 10: 9 is refused and 10 accepted. Item
    // 590101 lies in the bag as well and must not be taken for a gift pack.
    EXPECT_FALSE(player->isUnlockGiftPacks(1));
    EXPECT_FALSE(player->isUnlockGiftPacks(9));
    EXPECT_TRUE(player->isUnlockGiftPacks(10));
    ASSERT_NE(nullptr, player->getCurrentGiftPacksInfo());
    EXPECT_EQ(590201u, player->getCurrentGiftPacksInfo()->id);
    player->cardBag = {{590202, 1}};
    // The threshold belongs to the pack that is held: 10 was enough for 590201 but is not for
    // 590202.
    EXPECT_FALSE(player->isUnlockGiftPacks(10));
    player->cardBag = {{590101, 1}};
    EXPECT_EQ(nullptr, player->getCurrentGiftPacksInfo());
    {
        // An item the table lacks (a newer server's) is passed over and logged.
        kwtest::LogCapture log;
        player->cardBag = {{590201, 1}, {987654, 1}};
        EXPECT_FALSE(player->isUnlockGiftPacks(9));
        EXPECT_TRUE(log.contains("bag item 987654 is not in the item table"));
    }

    // Each soul item has a different amount, so a mix-up between the types shows in the result.
    // Type 7 has no item and reads 0, and item 514001 supplies the count of wake coins.
    player->cardBag = {{522003, 4}, {522002, 5}, {522001, 6}, {514001, 2}};
    EXPECT_EQ(4u, player->getSoulAmountWithSoulType(SOUL_TYPE_HIGH));
    EXPECT_EQ(5u, player->getSoulAmountWithSoulType(SOUL_TYPE_MIDDLE));
    EXPECT_EQ(6u, player->getSoulAmountWithSoulType(SOUL_TYPE_LOW));
    EXPECT_EQ(0u, player->getSoulAmountWithSoulType(7));
    EXPECT_EQ(2u, player->getWakeCoinCount());
    player->cardBag.clear();
    EXPECT_EQ(0u, player->getWakeCoinCount());

    ASSERT_FALSE(KwStaticInfo::shared()->chests().empty());
    // Takes the last chest in key order. Its unlock level is inclusive: a player at exactly that
    // level has it open.
    const KwChest* chest = KwStaticInfo::shared()->chests().rbegin()->second;
    player->level = chest->unlockLevel;
    EXPECT_TRUE(player->isChestUnlock(chest->id));
    // Levels are unsigned, so a chest that opens at level 0 has no level below it; subtracting 1
    // would wrap to the highest value and the check would mean nothing.
    if (chest->unlockLevel > 0) {
        player->level = chest->unlockLevel - 1;
        EXPECT_FALSE(player->isChestUnlock(chest->id));
    }
    EXPECT_FALSE(player->isChestUnlock(987654));
}

TEST_F(CostsTest, RecoveryCountDownsAndMaxima)
{
    player->level = 1;
    const KwPlayerLevel* row = kwPlayerLevelRow(1);
    ASSERT_NE(nullptr, row);
    // Keeps the subtractions from the maximum below well above zero, so that no case wraps or ends
    // up at zero points.
    ASSERT_GT(row->power, 3u);
    player->extraPVEPoint = 2;
    unsigned maxPVE = row->power + 2;
    EXPECT_EQ(maxPVE, player->getMaxPVEPoints());
    unsigned period = config("energy_recover");
    // The wait is (missing points - 1) full periods plus what remains of the current one. With 3
    // points missing that is 2 * period + 30, while with 1 missing just the 30 seconds remain.
    struct Case {
        unsigned points, remain, expected;
    } cases[] = {
        {maxPVE, 30, 0},                // full: nothing to wait for
        {maxPVE + 5, 30, 0},            // above the maximum (a gift): still nothing
        {maxPVE - 1, 30, 30},           // the point being recovered now
        {maxPVE - 3, 30, 2 * period + 30},
    };
    for (const Case& c : cases) {
        player->pvePoint = c.points;
        player->pveRemainSec = c.remain;
        EXPECT_EQ(c.expected, player->getPVEPointsCountDownToFull()) << c.points;
    }
    // The second kind of points follows the same rule with its own period: 2 missing points wait
    // one full period plus the 7 seconds left. Its maximum is the row's value with no extra added.
    player->pvpPoint = row->fight - 2;
    player->pvpRemainSec = 7;
    EXPECT_EQ(row->fight, player->getMaxPVPPoints());
    EXPECT_EQ(config("stamina_recover") + 7, player->getPVPPointsCountDownToFull());

    // This player is not the fixture's, so the test deletes it itself.
    KwPlayer* fresh = KwPlayer::create(); // level 0: no row, no wrap
    EXPECT_EQ(0u, fresh->getMaxPVEPoints());
    EXPECT_EQ(0u, fresh->getPVEPointsCountDownToFull());
    delete fresh;
}

TEST_F(CostsTest, NextLevelExperienceAtTheTopIsTheLevelBelows)
{
    const std::vector<KwPlayerLevel*>& rows = KwStaticInfo::shared()->playerLevels();
    ASSERT_GE(rows.size(), 3u);
    player->level = 2;
    // Rows are indexed from 0 and levels from 1, so level 2 reads rows[1].
    EXPECT_EQ(rows[1]->exp, player->getNextLevelExp());
    unsigned top = config("character_max_level");
    // The configured top level may lie beyond the rows of the table, in which case the check is
    // left out. At the top the index drops by one: a top level of 50 reads rows[48], the row of
    // level 49, instead of rows[49].
    if (top >= 2 && top <= rows.size()) {
        player->level = top;
        EXPECT_EQ(rows[top - 2]->exp, player->getNextLevelExp());
    }
    // Level 0 would turn into index -1, so it has to be caught and answered with 0.
    player->level = 0;
    EXPECT_EQ(0u, player->getNextLevelExp());
}

TEST_F(CostsTest, FedCardsPassOnTheirExperience)
{
    const std::vector<unsigned>& steps = KwStaticInfo::shared()->cardLevelExps();
    ASSERT_GE(steps.size(), 2u);
    unsigned keep = config("upgrade_decrease_rate_3"); // general 190101 has 3 stars
    KwGeneralAttributes* fed = addGeneral(1, 190101, 3);
    fed->exp = 50;
    addGeneral(2, 190101, 3)->exp = 50;
    // A fed general gives a fixed 300 plus keep percent of the experience put into it: the steps
    // from level 1 to 3, steps[0] and steps[1], and the 50 gathered since. The product is divided
    // by 100 as a whole number, for each card separately, which is why two equal cards give
    // exactly twice one.
    unsigned one = 300 + keep * (steps[0] + steps[1] + 50) / 100;
    EXPECT_EQ(one, player->getGeneralCardsProvideExperience({1}));
    EXPECT_EQ(2 * one, player->getGeneralCardsProvideExperience({1, 2}));
    addGeneral(3, 190101, 1)->exp = 40;
    // At level 1 no step has been completed, so only the 40 gathered points enter the kept part.
    EXPECT_EQ(300 + keep * 40 / 100, player->getGeneralCardsProvideExperience({3}));

    addWeapon(10, 290101, 2)->exp = 10; // 3 stars, gives 120
    EXPECT_EQ(120 + keep * (steps[0] + 10) / 100,
              player->getEquipmentCardsProvideExperience({10}, EQUIPMENT_TYPE_WEAPON));
    // The ids are looked up in the list of the given type, so weapon 10 is unknown when asked for
    // as armour and gives nothing.
    EXPECT_EQ(0u, player->getEquipmentCardsProvideExperience({10}, EQUIPMENT_TYPE_ARMOR));

    kwtest::LogCapture log;
    // The level needs more steps than the table has. The sum is not checked here, just that the
    // overrun is noticed and logged. The log capture stays open for the check on the unknown id
    // further down.
    addGeneral(4, 190101, static_cast<unsigned>(steps.size()) + 5);
    player->getGeneralCardsProvideExperience({4});
    EXPECT_TRUE(log.contains("beyond the card level table"));
    // Ids the player does not own give nothing.
    EXPECT_EQ(one, player->getGeneralCardsProvideExperience({1, 987654}));
    EXPECT_EQ(0u, player->getEquipmentCardsProvideExperience({987654}, EQUIPMENT_TYPE_WEAPON));
    EXPECT_TRUE(log.contains("fed general 987654 is not owned"));

    // 200 cards of 42000300 each pass the unsigned range: the sum stays at its top.
    addGeneral(5, 190101, 1)->exp = 60000000;
    // The same id 200 times counts 200 times; duplicates are not removed. One card gives 300 + 70
    // * 60000000 / 100 = 42000300, where the product 4200000000 still fits in 32 bits. The sum,
    // 8400060000, does not, so this tests the limit on adding up and not on a single card.
    EXPECT_EQ(4294967295u, player->getGeneralCardsProvideExperience(std::vector<unsigned>(200, 5)));
}

// The caller owns the returned value and releases it once the player has read it.
VxData* json(const char* text)
{
    return vx_json_load(text);
}

TEST_F(CostsTest, FormationGroupsReadFromTheServer)
{
    VxData* first = json(R"({"0": [{"genID": 1, "weaponID": 10, "armorID": 20, "armedIndex": 0},
                                  {"genID": 2, "weaponID": 0, "armorID": 0, "armedIndex": 2}],
                            "1": [{"genID": 2, "armedIndex": 1}], "3": []})");
    player->getGroupData(first);
    // A reference, so the checks below see what later reads do to the groups without fetching them
    // again.
    const auto& groups = player->getAllGroupJiang();
    ASSERT_EQ(2u, groups[0].size());
    EXPECT_EQ(1u, groups[0][0]->genID);
    EXPECT_EQ(10u, groups[0][0]->weaponID);
    EXPECT_EQ(20u, groups[0][0]->armorID);
    EXPECT_EQ(2u, groups[0][1]->armedIndex);
    EXPECT_EQ(0u, groups[0][1]->flag);
    EXPECT_EQ(1u, groups[1].size());
    EXPECT_TRUE(groups[2].empty());
    // General 2 stands in groups 0 and 1 but is listed once. The list follows the first
    // appearance, going through the groups from 0 upwards.
    EXPECT_EQ(std::vector<unsigned>({1, 2}), player->groupedGenerals);

    VxData* second = json(R"({"2": [{"genID": 5, "armedIndex": 0}, {"genID": 1, "armedIndex": 1}]})");
    player->getGroupData(second);
    EXPECT_EQ(2u, groups[0].size()) << "a group whose key is absent keeps its items";
    EXPECT_EQ(1u, groups[1].size());
    EXPECT_EQ(5u, groups[2][0]->genID);
    // The list is built from all groups together, not just the one sent: 1 and 2 come from the
    // kept groups, 5 from the new one, and the second appearance of 1 adds nothing.
    EXPECT_EQ(std::vector<unsigned>({1, 2, 5}), player->groupedGenerals);
    first->release();
    second->release();

    // A value that is no dictionary (or none at all) keeps every group, and the grouped
    // generals are still the ones standing in them.
    VxData* list = json("[1, 2]");
    // One list and one null pointer. The casts give both entries the same type, which the braced
    // list needs to be deduced.
    for (const VxData* notADictionary : {static_cast<const VxData*>(list), static_cast<const VxData*>(nullptr)}) {
        player->getGroupData(notADictionary);
        EXPECT_EQ(2u, groups[0].size());
        EXPECT_EQ(std::vector<unsigned>({1, 2, 5}), player->groupedGenerals);
        EXPECT_TRUE(player->isGeneralArmed(5, true));
    }
    list->release();

    VxData* flags = json("[1, 0, 3, 0]");
    player->getGroupSwitch(flags);
    EXPECT_EQ(std::vector<bool>({true, false, true, false}), player->getGroupSwitch());
    flags->release();
    VxData* number = json("7");
    // Unlike the groups, the switches are not kept when the value is unusable: a plain number
    // leaves them empty.
    player->getGroupSwitch(number);
    EXPECT_TRUE(player->getGroupSwitch().empty());
    number->release();

    // Bad parts are handled one by one. The text under key 3 gives an empty group, while in group
    // 1 the number 5 is skipped and the valid item after it still replaces the old contents.
    VxData* odd = json(R"({"3": "abc", "1": [5, {"genID": 4, "armedIndex": 0}]})");
    player->getGroupData(odd);
    odd->release();
    EXPECT_TRUE(groups[3].empty());
    ASSERT_EQ(1u, groups[1].size());
    EXPECT_EQ(4u, groups[1][0]->genID);

    player->clearGroupJiang(7); // outside the groups: nothing
    player->clearGroupJiang(0);
    EXPECT_TRUE(groups[0].empty());
}

// A group or the switches sent as a long dictionary instead of a list: every member counts,
// in key order. (Listing the keys anew for every member, or searching the grouped list for
// every general, made this take minutes for a few tens of thousands.)
TEST_F(CostsTest, FormationGroupsGivenAsLongDictionariesAreReadInKeyOrder)
{
    const unsigned count = 20000;
    std::string group = "{\"0\": {";
    std::string flags = "{";
    // Member i carries general i + 1 and switch 1 for even i, so the first and last entries can be
    // told apart by their values.
    for (unsigned i = 0; i < count; ++i) {
        std::string key = "\"k" + std::to_string(i) + "\": ";
        group += (i ? "," : "") + key + "{\"genID\": " + std::to_string(i + 1) + ", \"armedIndex\": 1}";
        flags += (i ? "," : "") + key + (i % 2 ? "0" : "1");
    }
    group += "}}";
    flags += "}";
    VxData* groupValue = json(group.c_str());
    VxData* flagsValue = json(flags.c_str());
    player->getGroupData(groupValue);
    player->getGroupSwitch(flagsValue);
    groupValue->release();
    flagsValue->release();

    const auto& members = player->getAllGroupJiang()[0];
    ASSERT_EQ(count, members.size());
    EXPECT_EQ(1u, members.front()->genID);
    // The order is that of the members in the text. Sorted as strings, "k9999" would come last and
    // this would read 10000 instead of 20000.
    EXPECT_EQ(count, members.back()->genID);
    ASSERT_EQ(count, player->groupedGenerals.size());
    EXPECT_EQ(count, player->groupedGenerals.back());
    ASSERT_EQ(count, player->getGroupSwitch().size());
    EXPECT_TRUE(player->getGroupSwitch()[0]);
    EXPECT_FALSE(player->getGroupSwitch()[count - 1]);
}

TEST_F(CostsTest, UsingGroupFillsTheArmedSlots)
{
    // Created before the groups are read, so the single post expected below covers both the
    // reading and the choice of the group.
    PostCounter counter(MESSAGE_GROUP_JIANG_CHANGED);
    player->level = 1;
    unsigned slots = kwPlayerLevelRow(1)->generalColumn;
    // Slots 0 and 1 are both written in the expected list, which has one entry per slot and 0 for
    // an empty one.
    ASSERT_GE(slots, 2u);
    VxData* value = json(R"({"1": [{"genID": 7, "armedIndex": 1}, {"genID": 8, "armedIndex": 99},
                                   {"genID": 9, "armedIndex": 1}, {"genID": 6, "armedIndex": 0}]})");
    player->getGroupData(value);
    value->release();
    player->setUsingGroup(1);
    EXPECT_EQ(1, counter.posts);
    EXPECT_EQ(nullptr, counter.lastObject);
    EXPECT_EQ(1, player->getUsingGroup());
    // The group has to be read and chosen first; this step then carries its generals over into
    // armedGenerals, the list checked below.
    player->refreshGeneralArmored();
    std::vector<unsigned> expected(slots, 0);
    expected[0] = 6;
    expected[1] = 9; // a later item for the same slot wins; slot 99 is left out
    EXPECT_EQ(expected, player->armedGenerals);
}

TEST_F(CostsTest, CountsOfGeneralsAndEquipment)
{
    KwGeneralAttributes* a = addGeneral(1, 190101, 1, 1); // camp 2, 3 stars
    addGeneral(2, 190101, 1, 3);
    addGeneral(3, 190102, 1, 1); // camp 2, 4 stars
    addGeneral(4, 190104, 1, 1); // camp 3, 1 star
    // The 0 is an empty slot. General 1 of camp 2 and general 4 of camp 3 are armed, and several
    // counts below depend on that.
    player->armedGenerals = {1, 0, 4};
    player->generalsByCamp[2] = {player->generals[3], player->generals[2], a};
    // The numbers match a count that leaves out the armed generals: camp 2 has 1, 2 and 3 but
    // gives 2, and camp 3 has just the armed general 4 and gives 0. The type count takes in the
    // whole camp, where 190101 appears twice and counts once.
    EXPECT_EQ(2u, player->getGeneralCountByNational(2));
    EXPECT_EQ(0u, player->getGeneralCountByNational(3));
    EXPECT_EQ(2u, player->getGeneralTypeCountByNation(2));
    EXPECT_EQ(0u, player->getGeneralTypeCountByNation(6));
    // Here the armed generals are the ones counted: 1 and 4 have quality 1. General 3 has it too
    // but is not armed, and neither is general 2, the one of quality 3.
    EXPECT_EQ(2u, player->getGeneralCountByQuality(1));
    EXPECT_EQ(0u, player->getGeneralCountByQuality(3));

    unsigned needStar = config("card_qualityup_need");
    unsigned maxQuality = config("max_quality_level");
    unsigned expected = 0;
    // The expected number is worked out from the configured limits: enough stars, and a quality
    // still below the maximum. The armed general 1 is included, unlike in the camp count above.
    for (unsigned id : {1u, 2u, 3u}) {
        const KwGeneralAttributes* g = player->generals[id];
        if (g->general->star >= needStar && g->quality < maxQuality) ++expected;
    }
    EXPECT_EQ(expected, player->getGeneralCountByNationForUpgradeQuality(2));
    // Stars of at least "card_levelup_need" (3) and below "max_star_number" (6): all three.
    ASSERT_EQ(3u, config("card_levelup_need"));
    ASSERT_EQ(6u, config("max_star_number"));
    EXPECT_EQ(3u, player->getGeneralCountByNationForUpgradeStar(2));
    EXPECT_EQ(0u, player->getGeneralCountByNationForUpgradeStar(3)); // one star only

    addWeapon(10, 290101);
    addWeapon(11, 290101);
    addWeapon(12, 290102);
    addArmor(20, 390101);
    EXPECT_EQ(2u, player->getWeaponTypeCount());
    EXPECT_EQ(1u, player->getArmorTypeCount());

    // The caller owns the returned vector, hence the unique_ptr; the generals in it still belong
    // to the player. The empty slot is dropped, leaving two entries.
    std::unique_ptr<std::vector<KwGeneralAttributes*>> ordered(player->getArmedGeneralsOrderedByRare());
    ASSERT_EQ(2u, ordered->size());
    EXPECT_EQ(1u, (*ordered)[0]->id); // 3 stars before 1 star
    EXPECT_EQ(4u, (*ordered)[1]->id);
}

TEST_F(CostsTest, CrusadeProgressCountsMissingTargetsAsBeaten)
{
    EXPECT_EQ(0u, player->getTaoFaCompleteCnt());
    // Progress is measured against five targets: {0, 1, 0} lacks two and has one beaten, which
    // gives 3, and {0} lacks four. A list with no target at all gives 0, not 5, as the check above
    // shows.
    struct Case {
        std::vector<unsigned> defeats;
        unsigned progress;
    } cases[] = {{{0, 1, 0}, 3}, {{1, 0, 1, 0, 0}, 2}, {{0}, 4}};
    for (const Case& c : cases) {
        // Frees the targets of the previous case before the new ones are added, as the player
        // holds plain pointers to them.
        VxFreeVector(&player->taoFaEnemies);
        for (unsigned defeat : c.defeats) {
            KwPlayer* target = KwPlayer::create();
            target->defeat = defeat;
            player->taoFaEnemies.push_back(target);
        }
        EXPECT_EQ(c.progress, player->getTaoFaCompleteCnt());
    }
}

TEST_F(CostsTest, BestUnlockedTraderHasTheHighestTopStarLaterIdsWinningTies)
{
    const auto& hunts = KwStaticInfo::shared()->generalHunts();
    ASSERT_GE(hunts.size(), 2u);
    EXPECT_EQ(0u, player->getUnlockMaxHighStarGeneralHuntID());
    unsigned best = 0, bestStar = 1;
    for (const auto& entry : hunts) {
        player->huntIDs.push_back(entry.first);
        // The comparison with >= lets a later id replace an earlier one of equal stars. Starting
        // from 1 keeps traders whose top star is 0 from being chosen.
        if (entry.second->highestStar >= bestStar) {
            bestStar = entry.second->highestStar;
            best = entry.first;
        }
    }
    EXPECT_EQ(best, player->getUnlockMaxHighStarGeneralHuntID());
    // The same trader listed twice must change nothing in the result.
    player->huntIDs = {hunts.begin()->first, hunts.begin()->first};
    EXPECT_EQ(hunts.begin()->first, player->getUnlockMaxHighStarGeneralHuntID());
    // A trader id the table lacks (from a newer server) is passed over and logged.
    kwtest::LogCapture log;
    player->huntIDs = {hunts.begin()->first, 987654};
    EXPECT_EQ(hunts.begin()->first, player->getUnlockMaxHighStarGeneralHuntID());
    EXPECT_TRUE(log.contains("hunt 987654 is not in the hunt table"));
}

// ---- rules of the static tables ----

TEST_F(CostsTest, StarUpgradeLevels)
{
    KwStaticInfo* info = KwStaticInfo::shared();
    const struct {
        unsigned star;
        const char* name;
    } cases[] = {{3, "star_3_reborn_level"}, {4, "star_4_reborn_level"}, {5, "star_5_reborn_level"}};
    for (const auto& c : cases) EXPECT_EQ(config(c.name), info->getLvRequirementforUpgradeGeneralStar(c.star));
    // Stars outside 3 to 5 have no configured level and ask for level 1, which in effect is no
    // requirement.
    for (unsigned star : {0u, 1u, 2u, 6u, 7u}) EXPECT_EQ(1u, info->getLvRequirementforUpgradeGeneralStar(star));
    EXPECT_TRUE(info->isLevelEnoughUpgradeStar(2, 1));
    unsigned need = config("star_4_reborn_level");
    EXPECT_TRUE(info->isLevelEnoughUpgradeStar(4, need));
    if (need > 0) {
        EXPECT_FALSE(info->isLevelEnoughUpgradeStar(4, need - 1));
    }
}

TEST_F(CostsTest, DecompositionCosts)
{
    KwStaticInfo* info = KwStaticInfo::shared();
    // Stars 3 to 6 have their own price. Any star outside that range, here 1 and 7, is charged as
    // 3 stars.
    const struct {
        unsigned star;
        const char* name;
    } cases[] = {{3, "star_3_split_cost"}, {4, "star_4_split_cost"}, {5, "star_5_split_cost"},
                 {6, "star_6_split_cost"}, {7, "star_3_split_cost"}, {1, "star_3_split_cost"}};
    for (const auto& c : cases) EXPECT_EQ(config(c.name), info->getResolveGeneralCostByStar(c.star)) << c.star;
    EXPECT_EQ(0u, info->getResolveGeneralTotalCost({}, true));
    unsigned expected = config("star_3_split_cost") + config("star_4_split_cost");
    // The flag tells what the ids mean: with true they are rows of the general table, with false
    // they are generals owned by the local player. That is why the two generals below are put into
    // the shared player and not into the fixture's.
    EXPECT_EQ(expected, info->getResolveGeneralTotalCost({190101, 190102}, true));
    KwPlayer::shared()->generals[5] = new KwGeneralAttributes(5, 190101, 1, 0, 1, 0, 0, 0, 0, 0, 0);
    KwPlayer::shared()->generals[6] = new KwGeneralAttributes(6, 190102, 1, 0, 1, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(expected, info->getResolveGeneralTotalCost({5, 6}, false));
    // An id the local player does not own adds nothing, and the price of the known one is still
    // charged.
    EXPECT_EQ(config("star_3_split_cost"), info->getResolveGeneralTotalCost({5, 987654}, false));
}

TEST_F(CostsTest, ReinforcementCosts)
{
    KwStaticInfo* info = KwStaticInfo::shared();
    EXPECT_EQ(0u, info->getGeneralQiangHuaMoneyCostByRare(3, {}));
    // Materials of 1 star (190104) and 4 stars (190102).
    EXPECT_EQ(2 * config("upgrade_cost_3") + config("card_cost_1") + config("card_cost_4"),
              info->getGeneralQiangHuaMoneyCostByRare(3, {190104, 190102}));
    EXPECT_EQ(config("upgrade_cost_6") + config("card_cost_1"), info->getGeneralQiangHuaMoneyCostByRare(6, {190104}));
    // A star above 6 is charged as 6, so 9 gives the same cost as the line before.
    EXPECT_EQ(config("upgrade_cost_6") + config("card_cost_1"), info->getGeneralQiangHuaMoneyCostByRare(9, {190104}));
    // Equipment tops out at 5 for its own star; materials of 3 (290101) and 6 (290102) stars.
    EXPECT_EQ(2 * config("upgrade_cost_5") + config("card_cost_3") + config("card_cost_6"),
              info->getEquipmentQiangHuaMoneyCostByRare(6, EQUIPMENT_TYPE_WEAPON, {290101, 290102}));
    EXPECT_EQ(0u, info->getEquipmentQiangHuaMoneyCostByRare(2, EQUIPMENT_TYPE_ARMOR, {}));

    // Pointers to member functions let five rules that differ just in the configuration name share
    // one loop.
    const struct {
        unsigned (KwStaticInfo::*rule)(unsigned) const;
        const char* pattern;
    } rules[] = {
        {&KwStaticInfo::getGeneralExpProvidedByRare, "upgrade_exp_general_%u"},
        {&KwStaticInfo::getWeaponExpProvidedByRare, "upgrade_exp_weapon_%u"},
        {&KwStaticInfo::getArmorExpProvidedByRare, "upgrade_exp_armor_%u"},
        {&KwStaticInfo::getWeaponQiangHuaMoneyCostByRare, "upgrade_cost_weapon_%u"},
        {&KwStaticInfo::getArmorQiangHuaMoneyCostByRare, "upgrade_cost_armor_%u"},
    };
    for (const auto& r : rules) {
        for (unsigned rare : {0u, 1u, 3u, 5u, 6u}) {
            char name[64];
            // A rare outside 1 to 5 uses the entry for 5, at the low end as well: 0 and 6 both
            // read, for example, "upgrade_exp_general_5".
            std::snprintf(name, sizeof name, r.pattern, rare >= 1 && rare <= 5 ? rare : 5u);
            EXPECT_EQ(config(name), (info->*r.rule)(rare)) << r.pattern << " " << rare;
        }
    }
}

TEST_F(CostsTest, KeepRatesFollowTheStar)
{
    const KwStaticInfo* info = KwStaticInfo::shared();
    const KwGeneral* three = kwFindRecord(info->generals(), 190101u);
    const KwEquipment* six = kwFindRecord(info->equipments(), 290102u);
    ASSERT_NE(nullptr, three);
    ASSERT_NE(nullptr, six);
    // Generals and equipment take the rate from the same set of configured values, chosen by their
    // own star: 3 for this general and 6 for this weapon.
    EXPECT_EQ(config("upgrade_decrease_rate_3"), three->getLevelUpExpKeepRate());
    EXPECT_EQ(config("upgrade_decrease_rate_6"), six->getLevelUpExpKeepRate());
}

} // namespace

TEST_F(CostsTest, AMissionTaskGrowsWithThePlayersLevelInItsOwnChapter)
{
    // Task 7 of chapter 2: exp 100, silver 50, energy 4. The fixture's exp factor is 10, its
    // energy factor 2, and its silver factor a text, which reads 0.
    const KwMissionTask* task = KwStaticInfo::shared()->getMissionTaskByID(7);
    ASSERT_NE(nullptr, task);
    // An id that is no mission task gives null, so callers have to check the result before using
    // it.
    EXPECT_EQ(nullptr, KwStaticInfo::shared()->getMissionTaskByID(1));
    // Each value is the base plus factor times the level in chapter 2. At level 3 that is 100 + 10
    // x 3 = 130 experience and 4 + 2 x 3 = 10 energy, while silver stays at 50 + 0 x 3. The last
    // case shows that level 9 in chapter 3 is not mixed in.
    struct Case {
        std::map<unsigned, unsigned> chapterLevels;
        unsigned exp, coin, energy;
    } cases[] = {
        {{}, 100, 50, 4},              // no level in any chapter
        {{{3, 5}}, 100, 50, 4},        // a level in another chapter changes nothing
        {{{2, 3}}, 130, 50, 10},
        {{{2, 3}, {3, 9}}, 130, 50, 10},
    };
    // The rules read the local player's chapter levels.
    KwPlayer* local = KwPlayer::shared();
    for (const Case& c : cases) {
        local->missionChapterLevels = c.chapterLevels;
        // The count comes first because at() throws for a missing key; a chapter without an entry
        // reads as level 0.
        EXPECT_EQ(c.chapterLevels.count(2) ? c.chapterLevels.at(2) : 0u, local->getMissionChapterLevel(2));
        EXPECT_EQ(c.exp, task->getPrizeExp());
        EXPECT_EQ(c.coin, task->getPrizeCoin());
        EXPECT_EQ(c.energy, task->getRequiredPVEPoints());
    }
    // Removes the chapter levels from the shared player, since task values are computed from them
    // wherever it is used next.
    local->missionChapterLevels.clear();
}
