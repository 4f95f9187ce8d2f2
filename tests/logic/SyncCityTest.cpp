// Snapshot keys of the city and the towers: buildings, the five buff slots, tower events and
// tower opponents.
#include <string>
#include <vector>

#include "SyncTestSupport.h"
#include "data/KwBuff.h"
#include "data/KwBuildingAttributes.h"
#include "data/KwTowerEnemy.h"

namespace kwtest {
namespace {

// The income time is passed as text so that a fraction such as 59.9 reaches the JSON unchanged.
// The upgrade time is fixed at 599.7 for the same check.
std::string building(unsigned position, unsigned typeID, const char* income = "0", unsigned robTimes = 0)
{
    return "{\"position\": " + std::to_string(position) + ", \"typeID\": " + std::to_string(typeID) +
           ", \"nextProfitRemainTime\": " + income + ", \"upgradeRemainTime\": 599.7, \"robTimes\": " +
           std::to_string(robTimes) + ", \"invadeValue\": 4}";
}

std::string buff(unsigned typeID, unsigned remainSec)
{
    return "{\"typeID\": " + std::to_string(typeID) + ", \"remainSec\": " + std::to_string(remainSec) +
           ", \"effect\": 0.25}";
}

// Starts from a full snapshot, then sends entries for slots 3, 12 (twice), 13 and 14, leaving slot
// 1 unnamed.
TEST_F(SyncTest, BuildingsChangeOnlyTheSlotsNamedAndCutTheirTimersToWholeSeconds)
{
    applyFile("full.json");
    // Kept to show that an unnamed slot holds the same record afterwards, not an equal copy.
    KwBuildingAttributes* first = player->buildings.at(1);
    apply("{\"buildings\": [" + building(3, 800201, "59.9") + ", " + building(12, 800101) + ", " +
          building(12, 801001, "1", 2) + ", " + building(13, 4242) + ", {\"position\": 14, \"typeID\": 800101}]}");
    ASSERT_EQ(first, player->buildings.at(1));
    EXPECT_EQ(800103u, first->typeID);
    EXPECT_EQ(120u, first->incomeSeconds);
    const KwBuildingAttributes* three = player->buildings.at(3);
    EXPECT_EQ(800201u, three->typeID);
    EXPECT_EQ(800201u, three->building->id);
    // Cut, not rounded: 59.9 becomes 59 and 599.7 becomes 599.
    EXPECT_EQ(59u, three->incomeSeconds);
    EXPECT_EQ(599u, three->upgradeSeconds);
    EXPECT_EQ(4u, three->invadeValue);
    // A second entry of one slot overwrites the first.
    EXPECT_EQ(801001u, player->buildings.at(12)->typeID);
    EXPECT_EQ(2u, player->buildings.at(12)->robTimes);
    EXPECT_EQ(0u, player->buildings.at(12)->reserved);
    // A type the table lacks: a record without a static building.
    EXPECT_EQ(nullptr, player->buildings.at(13)->building);
    // The entry for slot 14 has a known type but lacks the timers and the other keys, so it makes
    // no record.
    EXPECT_EQ(0u, player->buildings.count(14));
}

TEST_F(SyncTest, EachBuffKeyReplacesItsSlotAndTheLastProtectionKeyWins)
{
    // Fills the slot first, so that the next snapshot has a buff to replace.
    apply("{\"atkBuff\": " + buff(1, 10) + "}");
    apply("{\"atkBuff\": " + buff(2, 0) + ", \"GoldfreeInvadeBuff\": " + buff(3, 5) +
          ", \"SilverfreeInvadeBuff\": " + buff(4, 5) + ", \"zhuQueBuff\": " + buff(5, 6) + "}");
    ASSERT_NE(nullptr, player->atkBuff);
    EXPECT_EQ(2u, player->atkBuff->typeID);
    // A buff with no time left is still stored; 0 seconds does not clear the slot.
    EXPECT_EQ(0u, player->atkBuff->remainSec);
    EXPECT_FLOAT_EQ(0.25f, player->atkBuff->effect);
    ASSERT_NE(nullptr, player->protectExploitBuff);
    // The gold and the silver key both write this one slot. Type 3 comes with gold and type 4 with
    // silver, and 4 remains.
    EXPECT_EQ(4u, player->protectExploitBuff->typeID);
    ASSERT_NE(nullptr, player->zhuQueBuff);
    EXPECT_EQ(5u, player->zhuQueBuff->typeID);
    // No snapshot here named this slot, so it stays null.
    EXPECT_EQ(nullptr, player->defBuff);
    apply("{\"protectExploitBuff\": " + buff(7, 1) + ", \"GoldfreeInvadeBuff\": " + buff(6, 1) + "}");
    ASSERT_NE(nullptr, player->protectExploitBuff);
    // The protectExploitBuff key wins with type 7 although the gold key stands after it in the
    // text, so position in the JSON does not decide.
    EXPECT_EQ(7u, player->protectExploitBuff->typeID);
}

// A dictionary with entries replaces the floors of its own tower. An empty one, or a value that is
// no dictionary, leaves them as they were.
TEST_F(SyncTest, TowerEventsReplaceTheTowersFloorsAndAnEmptyDictionaryKeepsThem)
{
    LogCapture log;
    apply("{\"atkTowerEvent\": {\"1\": 1, \"2\": 2}, \"defTowerEvent\": {\"3\": 3}}");
    apply("{\"atkTowerEvent\": {\"5\": 3, \"10\": 7, \"11\": 4242, \"x\": 1}}");
    // Floors 1 and 2 are gone with the old set. Of the four new entries, floor 11 names an event
    // the table lacks and "x" is no floor number, which leaves 5 and 10.
    ASSERT_EQ(2u, player->atkTowerEvents.size());
    EXPECT_EQ(3u, player->getPlayerTowerFloorEnvent(5, TOWER_TYPE_ATTACK)->id);
    EXPECT_EQ(7u, player->getPlayerTowerFloorEnvent(10, TOWER_TYPE_ATTACK)->id);
    EXPECT_TRUE(log.contains("KwStaticInfo::getTowerEvent():4242"));
    // The second snapshot did not mention the defence tower, so its floor 3 survives.
    EXPECT_EQ(3u, player->getPlayerTowerFloorEnvent(3, TOWER_TYPE_DEFENCE)->id);
    apply("{\"atkTowerEvent\": {}, \"defTowerEvent\": 5}");
    EXPECT_EQ(2u, player->atkTowerEvents.size());
    EXPECT_EQ(1u, player->defTowerEvents.size());
}

// Covers the difference between an empty dictionary, which changes nothing, and an empty list
// under a number, which gives that number no opponents.
TEST_F(SyncTest, TowerOpponentsAreRebuiltPerNumberAndAnEmptyValueKeepsThem)
{
    applyFile("full.json");
    apply("{\"atkTowerEnemy\": {\"1\": [{\"id\": 3, \"nickname\": \"a\", \"level\": 2}]}}");
    apply("{\"defTowerEnemy\": {\"4\": [{\"id\": 8, \"nickname\": \"吕布\", \"level\": 30}, {\"id\": 9}],"
          " \"5\": []}}");
    ASSERT_EQ(2u, player->defTowerEnemies.size());
    // Two opponents were sent, but {"id": 9} lacks its other keys and is left out.
    ASSERT_EQ(1u, player->defTowerEnemies.at(4).size());
    const KwTowerEnemy* opponent = player->defTowerEnemies.at(4)[0];
    EXPECT_EQ(8u, opponent->id);
    EXPECT_EQ("吕布", opponent->nickname);
    EXPECT_EQ(30u, opponent->level);
    // Number 5 exists with an empty list; at() would throw if the entry had been skipped.
    EXPECT_TRUE(player->defTowerEnemies.at(5).empty());
    EXPECT_EQ(1u, player->atkTowerEnemies.size());
    // Neither the empty dictionary nor the empty array clears anything, so both counts stay at 2
    // and 1.
    apply("{\"defTowerEnemy\": {}, \"atkTowerEnemy\": []}");
    EXPECT_EQ(2u, player->defTowerEnemies.size());
    EXPECT_EQ(1u, player->atkTowerEnemies.size());
}

} // namespace
} // namespace kwtest
