// Snapshot keys of the cards and bags: generals with their armed slots and camp lists,
// weapons and armour with their sorted lists, the two bags, and the fight-result readers.
#include <functional>
#include <string>
#include <vector>

#include "SyncTestSupport.h"
#include "data/KwEquipmentAttributes.h"
#include "data/KwGeneralAttributes.h"

namespace kwtest {
namespace {

// A general entry of type typeID with every key; extra members are appended as JSON text.
std::string general(unsigned id, unsigned typeID, int armedIndex = -1, const std::string& skills = "[]",
                    unsigned level = 1)
{
    // The skills are inserted as raw JSON and must form an array. An armedIndex of -1, the
    // default, lies outside the four slots, so a test that wants a general placed must give an
    // index.
    return "{\"id\": " + std::to_string(id) + ", \"typeID\": " + std::to_string(typeID) +
           ", \"level\": " + std::to_string(level) +
           ", \"exp\": 0, \"extraAtk\": 1, \"extraDef\": 2, \"quality\": 1, \"randomSkillTypeID\": 0, \"weapon\": 0,"
           " \"armor\": 0, \"eatPillAmount\": 0, \"armedIndex\": " +
           std::to_string(armedIndex) + ", \"skills\": " + skills + "}";
}

// Builds one weapon or armour entry. Nothing in it says which of the two it is; the rows below
// show that the type decides.
std::string equipment(unsigned id, unsigned typeID, unsigned level = 1, unsigned exp = 0)
{
    return "{\"id\": " + std::to_string(id) + ", \"typeID\": " + std::to_string(typeID) +
           ", \"level\": " + std::to_string(level) + ", \"exp\": " + std::to_string(exp) + "}";
}

// Reduces a list of records to its ids, so that one comparison checks both the members and their
// order.
std::vector<unsigned> ids(const std::vector<KwGeneralAttributes*>& list)
{
    std::vector<unsigned> out;
    for (const KwGeneralAttributes* g : list) out.push_back(g->id);
    return out;
}

// The same for weapons and armour, as an overload so that the checks read alike.
std::vector<unsigned> ids(const std::vector<KwEquipmentAttributes*>& list)
{
    std::vector<unsigned> out;
    for (const KwEquipmentAttributes* e : list) out.push_back(e->id);
    return out;
}

// One snapshot and what it must leave behind. The check gets the player as const, so it can look
// but not change.
struct CardRow {
    const char* name;
    std::string snapshot; // applied after full.json
    std::function<void(const KwPlayer&)> check;
};
// Shows the row's name in a failure instead of the raw bytes of the struct.
void PrintTo(const CardRow& c, std::ostream* os) { *os << c.name; }

class SyncCardsTest : public SyncTest, public ::testing::WithParamInterface<CardRow> {};

// Each row gets a fresh player with the full snapshot applied first, so rows do not depend on one
// another.
TEST_P(SyncCardsTest, AppliesTheRow)
{
    // The checks below rest on what this leaves: generals 11, 12 and 13, one in each of the camps
    // 3, 2 and 1, the weapons 21 and 22, and the armour 31. Changing that file shifts the expected
    // ids and counts in many rows.
    applyFile("full.json");
    apply(GetParam().snapshot);
    GetParam().check(*player);
}

// Most rows send a single key on top of the full snapshot, so a difference in the result can be
// traced to that key. Several put a faulty entry before a good one, to show that skipping the
// first does not stop the reading.
INSTANTIATE_TEST_SUITE_P(
    Rows, SyncCardsTest,
    ::testing::Values(
        CardRow{"RemovalOnlyClearsTheSlotAndKeepsTheGroupOut", "{\"generalCamp\": {\"generalsRemoved\": [12, 77]}}",
                [](const KwPlayer& p) {
                    // Id 77 belongs to no general and is passed over without effect.
                    EXPECT_EQ(0u, p.generals.count(12));
                    // The slots are not rebuilt from the group, which still names 12.
                    EXPECT_EQ((std::vector<unsigned>{11, 0, 0, 0}), p.armedGenerals);
                    // The camp keeps its entry with an empty list; at() would throw if the entry
                    // were gone.
                    EXPECT_TRUE(p.generalsByCamp.at(2).empty());
                    EXPECT_EQ((std::vector<unsigned>{11}), ids(p.generalsByCamp.at(3)));
                }},
        CardRow{"EmptyGeneralsRebuildTheSlotsFromTheGroup",
                "{\"generalCamp\": {\"generals\": []}, \"battles\": {\"0\": [{\"genID\": 13, \"weaponID\": 0,"
                " \"armorID\": 0, \"armedIndex\": 3}]}}",
                [](const KwPlayer& p) {
                    // An empty generals array removes nobody, yet it is enough to have the slots
                    // rebuilt.
                    EXPECT_EQ(3u, p.generals.size());
                    // The new group names general 13 alone, with index 3, so the last slot gets 13
                    // and the former places of 11 and 12 become 0.
                    EXPECT_EQ((std::vector<unsigned>{0, 0, 0, 13}), p.armedGenerals);
                }},
        CardRow{"ArmedIndexOutsideTheSlotsIsIgnored",
                "{\"battles\": {\"0\": []}, \"generalCamp\": {\"generals\": [" + general(14, 200014, 9) + "]}}",
                [](const KwPlayer& p) {
                    // Index 9 must not make the list of four slots grow. The general itself is
                    // still added, as the next check shows.
                    EXPECT_EQ(4u, p.armedGenerals.size());
                    EXPECT_EQ(1u, p.generals.count(14));
                }},
        CardRow{"CampListsAreSortedBestFirst",
                "{\"generalCamp\": {\"generals\": [" + general(14, 200014) + ", " + general(15, 200023) + ", " +
                    general(16, 200035) + "]}}",
                [](const KwPlayer& p) {
                    // Stars 5 (11 of quality 2 before 16 of quality 1), then 4, then 3.
                    EXPECT_EQ((std::vector<unsigned>{11, 16, 14, 15}), ids(p.generalsByCamp.at(3)));
                    // Adding three generals to camp 3 leaves the lists of the other camps as they
                    // were.
                    EXPECT_EQ((std::vector<unsigned>{12}), ids(p.generalsByCamp.at(2)));
                    EXPECT_EQ((std::vector<unsigned>{13}), ids(p.generalsByCamp.at(1)));
                }},
        CardRow{"UnknownGeneralTypeIsSkippedAndTheNextApplied",
                "{\"generalCamp\": {\"generals\": [" + general(14, 999) + ", " + general(15, 200023) + "]}}",
                [](const KwPlayer& p) {
                    EXPECT_EQ(0u, p.generals.count(14));
                    EXPECT_EQ(1u, p.generals.count(15));
                }},
        CardRow{"GeneralLackingAKeyIsSkipped",
                "{\"generalCamp\": {\"generals\": [{\"id\": 14, \"typeID\": 200014}, " + general(15, 200023) + "]}}",
                [](const KwPlayer& p) {
                    // The entry has an id and a known type but no level or any later key. It is
                    // dropped whole, not stored with gaps.
                    EXPECT_EQ(0u, p.generals.count(14));
                    EXPECT_EQ(1u, p.generals.count(15));
                }},
        CardRow{"AGeneralOfIdZeroNamedTwiceIsOneRecord",
                "{\"generalCamp\": {\"generals\": [" + general(0, 200014) + ", " + general(0, 200023) + "]}}",
                [](const KwPlayer& p) {
                    // Id 0 is a key like any other. The second entry finds the record of the first
                    // and overwrites it, so the type ends as 200023 and the count goes from 3 to
                    // 4, not 5.
                    ASSERT_EQ(1u, p.generals.count(0));
                    EXPECT_EQ(200023u, p.generals.at(0)->typeID);
                    EXPECT_EQ(4u, p.generals.size());
                }},
        CardRow{"LaterSkillOfTheSameTypeWins",
                "{\"generalCamp\": {\"generals\": [" +
                    general(12, 200053, 2,
                            "[{\"typeID\": 5, \"attAdd\": 0.1, \"defAdd\": 0.2}, {\"typeID\": 5, \"attAdd\": 0.3, "
                            "\"defAdd\": 0.4}, {\"typeID\": 6, \"attAdd\": 1, \"defAdd\": true}]") +
                    "]}}",
                [](const KwPlayer& p) {
                    const KwGeneralAttributes* g = p.generals.at(12);
                    // Three skills were sent, but two share type 5. The later one overwrites the
                    // ratios 0.1 and 0.2 with 0.3 and 0.4.
                    EXPECT_EQ(2u, g->skillAttackRatios.size());
                    EXPECT_FLOAT_EQ(0.3f, g->skillAttackRatios.at(5));
                    EXPECT_FLOAT_EQ(0.4f, g->skillDefenseRatios.at(5));
                    // A JSON true is read as the number 1.
                    EXPECT_FLOAT_EQ(1.0f, g->skillDefenseRatios.at(6));
                }},
        CardRow{"ArmourIdSentLaterAsAWeaponIsANewWeapon",
                "{\"equipmentColumn\": {\"equipments\": [" + equipment(31, 300101) + "]}}",
                [](const KwPlayer& p) {
                    // Weapons and armour live in separate maps, so id 31 can exist in both. The
                    // new weapon does not touch the armour.
                    EXPECT_EQ(1u, p.armors.count(31));
                    ASSERT_EQ(1u, p.weapons.count(31));
                    EXPECT_EQ(1u, p.weapons.at(31)->kind);
                    // The sorted list has to follow the map: the new weapon appears in it, placed
                    // by the sort order.
                    EXPECT_EQ((std::vector<unsigned>{21, 22, 31}), ids(p.weaponList));
                }},
        CardRow{"OwnedEquipmentIsOverwritten",
                "{\"equipmentColumn\": {\"equipments\": [" + equipment(21, 300502, 7, 70) + "]}}",
                [](const KwPlayer& p) {
                    const KwEquipmentAttributes* e = p.weapons.at(21);
                    EXPECT_EQ(300502u, e->typeID);
                    EXPECT_EQ(7u, e->level);
                    EXPECT_EQ(70u, e->exp);
                    // The pointer to the static equipment must move with the type, or the record
                    // would show the values of the old one.
                    EXPECT_EQ(300502u, e->equipment->id);
                }},
        CardRow{"WeaponsSortByStarThenTypeThenId",
                "{\"equipmentColumn\": {\"equipments\": [" + equipment(9, 300501) + ", " + equipment(12, 300501) +
                    ", " + equipment(5, 290102) + ", " + equipment(6, 300502) + "]}}",
                [](const KwPlayer& p) {
                    // Star 6 first; star 5: type 300502, then type 300501 by id 21, 12, 9; star 2.
                    EXPECT_EQ((std::vector<unsigned>{5, 6, 21, 12, 9, 22}), ids(p.weaponList));
                }},
        CardRow{"UnknownEquipmentTypeIsSkipped",
                "{\"equipmentColumn\": {\"equipments\": [" + equipment(40, 999) + ", " + equipment(41, 310101) +
                    "]}}",
                [](const KwPlayer& p) {
                    // The sum is 0 only if id 40 is in neither map.
                    EXPECT_EQ(0u, p.weapons.count(40) + p.armors.count(40));
                    // Type 310101 lands among the armour although the entry came through the same
                    // array as the weapons.
                    EXPECT_EQ(1u, p.armors.count(41));
                }},
        CardRow{"RemovingAnArmourIdLeavesTheWeapons",
                "{\"equipmentColumn\": {\"equipments\": [" + equipment(31, 300101) +
                    "], \"equipmentsRemoved\": [22, 404]}}",
                [](const KwPlayer& p) {
                    // Id 22 is removed; 404 is owned by nobody and changes nothing.
                    EXPECT_EQ(0u, p.weapons.count(22));
                    // Weapons are looked at first: the weapon 31 goes, the armour 31 stays.
                    EXPECT_EQ(1u, p.weapons.count(31));
                    EXPECT_EQ(1u, p.armors.count(31));
                    // The list has lost 22 as well as the map. A pointer left behind here would
                    // name a removed record.
                    EXPECT_EQ((std::vector<unsigned>{21, 31}), ids(p.weaponList));
                }},
        CardRow{"ArmourRemoval", "{\"equipmentColumn\": {\"equipmentsRemoved\": [31]}}",
                [](const KwPlayer& p) {
                    // No weapon has id 31 in this row, so the removal goes on to the armour.
                    EXPECT_TRUE(p.armors.empty());
                    EXPECT_TRUE(p.armorList.empty());
                    EXPECT_EQ(2u, p.weapons.size());
                }},
        CardRow{"BagKeepsAmountZeroAndRemovesAfterAdding",
                "{\"cardBag\": {\"cards\": [{\"typeID\": 515001, \"amount\": 0}, {\"typeID\": 516001, \"amount\": 4}],"
                " \"cardsRemoved\": [503001, 999]}, \"chestBag\": {\"chests\": [{\"typeID\": 901002, \"amount\": 1}],"
                " \"chestsRemoved\": [901002]}}",
                [](const KwPlayer& p) {
                    ASSERT_EQ(1u, p.cardBag.count(515001));
                    // An amount of 0 is stored as it is; it does not take the card out of the bag.
                    EXPECT_EQ(0u, p.cardBag.at(515001));
                    EXPECT_EQ(4u, p.cardBag.at(516001));
                    // Removal goes by type and not by amount. The unknown type 999 in the same
                    // array has no effect.
                    EXPECT_EQ(0u, p.cardBag.count(503001));
                    // Chest 901002 is added and removed by one snapshot. The removal comes second,
                    // so the chest is gone and just the older 901001 remains.
                    EXPECT_EQ((std::map<unsigned, unsigned>{{901001, 2}}), p.chestBag);
                }},
        CardRow{"BagWithoutRemovals", "{\"cardBag\": {\"cards\": [{\"typeID\": 515001, \"amount\": 9}]}}",
                [](const KwPlayer& p) {
                    EXPECT_EQ(9u, p.getItemCountInBag(515001));
                    // A card the snapshot does not name keeps its amount from the full snapshot.
                    EXPECT_EQ(1u, p.getItemCountInBag(503001));
                }}),
    [](const ::testing::TestParamInfo<CardRow>& info) { return std::string(info.param.name); });

// Sends general 11 again with its fields changed and no skills, then reads the old record through
// a pointer kept from before.
TEST_F(SyncTest, AnOwnedGeneralIsOverwrittenInTheSameRecordAndLosesItsOldSkills)
{
    applyFile("full.json");
    KwGeneralAttributes* before = player->generals.at(11);
    // There must be a skill to lose, or the empty maps at the end would prove nothing.
    ASSERT_EQ(1u, before->skillAttackRatios.size());
    apply("{\"generalCamp\": {\"generals\": [{\"id\": 11, \"typeID\": 200035, \"level\": 21, \"exp\": 5,"
          " \"extraAtk\": 6, \"extraDef\": 7, \"quality\": 3, \"randomSkillTypeID\": 410001, \"weapon\": 22,"
          " \"armor\": 0, \"eatPillAmount\": 2, \"armedIndex\": 0, \"skills\": []}]}}");
    // The record must stay at its address, because the camp lists hold pointers to the same
    // records. A replaced one would leave them dangling.
    ASSERT_EQ(before, player->generals.at(11));
    EXPECT_EQ(200035u, before->typeID);
    // The static general follows the new type along with the number.
    EXPECT_EQ(200035u, before->general->id);
    EXPECT_EQ(21u, before->level);
    EXPECT_EQ(5u, before->exp);
    EXPECT_EQ(6u, before->extraAtk);
    EXPECT_EQ(7u, before->extraDef);
    EXPECT_EQ(3u, before->quality);
    EXPECT_EQ(410001u, before->randomSkillTypeID);
    EXPECT_EQ(22u, before->weaponID);
    EXPECT_EQ(0u, before->armorID);
    EXPECT_EQ(2u, before->eatPillAmount);
    // Skills are replaced as a set: an empty array clears both ratio maps instead of leaving the
    // old ones in place.
    EXPECT_TRUE(before->skillAttackRatios.empty());
    EXPECT_TRUE(before->skillDefenseRatios.empty());
}

// The log text is part of what is checked, down to the key and the entry's position in its array.
TEST_F(SyncTest, SkippedEntriesAreLoggedWithTheirKeyAndIndex)
{
    // Has to exist before the snapshot is applied, since it is what the log lines are read from.
    LogCapture log;
    apply("{\"generalCamp\": {\"generals\": [" + general(14, 999) + ", {\"id\": 3}]},"
          " \"equipmentColumn\": {\"equipments\": [" + equipment(40, 999) + "]}}");
    EXPECT_TRUE(log.contains("snapshot \"generals\" entry 0: general type 999 is not in the general table"));
    // Positions count from 0 and include skipped entries, so the second general is entry 1 though
    // the first was not stored.
    EXPECT_TRUE(log.contains("snapshot \"generals\" entry 1: no \"typeID\""));
    EXPECT_TRUE(log.contains("snapshot \"equipments\" entry 0: equipment type 999"));
}

// The fight-result reader treats a known general differently from the snapshot: it refreshes the
// numbers but leaves the type, the random skill and the skill ratios alone.
TEST_F(SyncTest, FightResultGeneralsAreAddedOrRefreshedWithoutTheirTypeAndSkills)
{
    // A map of the test's own, apart from the player's; the test has to free its records at the
    // end.
    std::map<unsigned, KwGeneralAttributes*> generals;
    logic->_updateGeneral(generals, *json(general(7, 200015, 0, "[{\"typeID\": 5, \"attAdd\": 1, \"defAdd\": 1}]")));
    ASSERT_EQ(1u, generals.size());
    KwGeneralAttributes* record = generals.at(7);
    // Planted by hand, so that the check after the second call can tell whether the reader touched
    // the ratios.
    record->skillAttackRatios[5] = 0.5f;
    // Names another type and a random skill, which must be ignored, and has no skills or
    // armedIndex at all. The refresh works without those two.
    logic->_updateGeneral(generals, *json("{\"id\": 7, \"typeID\": 200086, \"level\": 9, \"exp\": 8, \"quality\": 3,"
                                          " \"extraAtk\": 4, \"extraDef\": 5, \"weapon\": 21, \"armor\": 31,"
                                          " \"eatPillAmount\": 6, \"randomSkillTypeID\": 410001}"));
    ASSERT_EQ(record, generals.at(7));
    // Still the type of the first call, 200015, and not the 200086 just sent.
    EXPECT_EQ(200015u, record->typeID);
    EXPECT_EQ(0u, record->randomSkillTypeID);
    EXPECT_FLOAT_EQ(0.5f, record->skillAttackRatios.at(5));
    EXPECT_EQ(9u, record->level);
    EXPECT_EQ(8u, record->exp);
    EXPECT_EQ(3u, record->quality);
    EXPECT_EQ(21u, record->weaponID);
    EXPECT_EQ(31u, record->armorID);
    EXPECT_EQ(6u, record->eatPillAmount);
    // A new general of a type the table lacks is not made.
    logic->_updateGeneral(generals, *json(general(8, 999)));
    // General 8 has type 999, so the count stays at 1.
    EXPECT_EQ(1u, generals.size());
    VxFreeMap(&generals);
}

// Here the type does follow the message, unlike with generals, while the exp keeps the value of
// the first call.
TEST_F(SyncTest, FightResultEquipmentKeepsItsExpAndFollowsANewType)
{
    std::map<unsigned, KwEquipmentAttributes*> equipments;
    logic->_updateEquipment(equipments, *json(equipment(3, 310201, 2, 40)), EQUIPMENT_TYPE_ARMOR);
    ASSERT_EQ(1u, equipments.size());
    KwEquipmentAttributes* record = equipments.at(3);
    // Kind 2 is armour; the weapon type sent later turns it into 1.
    EXPECT_EQ(2u, record->kind);
    logic->_updateEquipment(equipments, *json(equipment(3, 310201, 4, 99)), EQUIPMENT_TYPE_ARMOR);
    EXPECT_EQ(4u, record->level);
    // The level moves from 2 to 4, but the 99 sent as exp is not taken over.
    EXPECT_EQ(40u, record->exp);
    // A weapon type is passed together with the armour constant. The record's kind comes out as 1,
    // so for a changed type the type decides and not the argument.
    logic->_updateEquipment(equipments, *json(equipment(3, 300301, 5, 99)), EQUIPMENT_TYPE_ARMOR);
    ASSERT_EQ(record, equipments.at(3));
    EXPECT_EQ(300301u, record->typeID);
    EXPECT_EQ(300301u, record->equipment->id);
    EXPECT_EQ(1u, record->kind);
    EXPECT_EQ(40u, record->exp);
    logic->_updateEquipment(equipments, *json(equipment(4, 999)), EQUIPMENT_TYPE_WEAPON);
    // An unknown type for an owned id must leave the record as it was: it is neither dropped nor
    // given a type without a table entry.
    logic->_updateEquipment(equipments, *json(equipment(3, 999)), EQUIPMENT_TYPE_WEAPON);
    EXPECT_EQ(1u, equipments.size());
    EXPECT_EQ(300301u, record->typeID);
    // Frees the record made above, which belongs to this map and to no player.
    VxFreeMap(&equipments);
}

} // namespace
} // namespace kwtest
