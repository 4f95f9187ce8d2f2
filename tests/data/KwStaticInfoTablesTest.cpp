// The reading rules of each static table, on small table files written for the case. Tables a
// case does not write are missing, which loads them empty.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "data/KwStaticInfo.h"

namespace {

using Files = std::map<std::string, std::string>;

// Fixture for cases that each bring their own JSON: a case passes file names and texts, gets back
// a store loaded from them, and checks what the store kept. Since an unwritten table loads empty,
// a case sees records from its own text plus the few that are built in. The parameterized fixtures
// below derive from this one and add their case type.
class SmallTables : public kwtest::EngineTest {
protected:
    // A fresh store loaded from a directory holding just these files.
    std::unique_ptr<KwStaticInfo> load(const Files& files)
    {
        // The files have to be on disk before the store is initialized, because loading reads the
        // directory at that moment.
        auto dir = std::make_unique<kwtest::TempDir>();
        for (const auto& file : files) dir->write(file.first, file.second);
        auto store = std::make_unique<KwStaticInfo>();
        store->initWithDirectory(dir->path());
        // Handing the directory to the fixture keeps it alive after this function returns. A list
        // is needed because a case may load several stores, as the avatar case does with two.
        _dirs.push_back(std::move(dir));
        return store;
    }
    // One table file with the top key and the entries (a JSON array's inside).
    std::unique_ptr<KwStaticInfo> table(const std::string& file, const std::string& key, const std::string& entries)
    {
        // The entries are pasted in unescaped. "configs" with {"name": "a"} becomes {"configs":
        // [{"name": "a"}]}, so several entries must bring their own commas, and an empty string
        // gives a table that exists but has no rows.
        return load({{file, "{\"" + key + "\": [" + entries + "]}"}});
    }

private:
    // Members of the fixture outlive the locals of a test body, so a store held by a case is
    // destroyed before the directory it was loaded from.
    std::vector<std::unique_ptr<kwtest::TempDir>> _dirs;
};

// --- store and configuration

TEST_F(SmallTables, UnreadableTablesLoadEmptyAndTheOthersStillLoad)
{
    // The capture has to exist before the load, since the messages checked below are written while
    // the tables are read.
    kwtest::LogCapture log;
    auto store = load({{"_config.json", "{\"configs\": [{\"name\": \"a\", \"value\": 1}"},  // cut short
                       {"_equipment.json", "{\"weapons\": []}"},                            // wrong top key
                       {"_skill.json", "{\"skills\": {\"id\": 1}}"},                        // not a list
                       {"_item.json", "[1, 2]"},                                            // not an object
                       {"_text.json", "{\"texts\": [{\"id\": 7, \"chs\": \"七\"}, 3]}"}});
    EXPECT_TRUE(store->configs().empty());
    EXPECT_TRUE(store->equipments().empty());
    EXPECT_TRUE(store->skills().empty());
    EXPECT_TRUE(store->items().empty());
    // A bad entry costs itself and not its table: the number 3 next to this text is passed over
    // and text 7 is still stored.
    EXPECT_STREQ("七", store->getTextByID(7));
    EXPECT_TRUE(log.contains("_config.json is missing or not JSON"));
    EXPECT_TRUE(log.contains("_equipment.json has no list under \"equipments\""));
    EXPECT_TRUE(log.contains("_skill.json has no list under \"skills\""));
    EXPECT_TRUE(log.contains("_item.json has no list under \"items\""));
    // Entries are counted from 0, so the number 3, second in the list of texts, is reported as
    // entry 1.
    EXPECT_TRUE(log.contains("entry 1 of"));
    // This table was never written, and it gives the same message as the one that was cut short.
    // The log does not tell a missing file from broken JSON.
    EXPECT_TRUE(log.contains("_general.json is missing or not JSON"));
    // The built-in records do not depend on any file.
    EXPECT_EQ(2u, store->buildings().size());
    EXPECT_EQ(4u, store->avatarFigures().size());
}

// One reading of the configuration: the entries to write, the setting to ask for, and the number
// and presence expected. Entries and setting are separate because one entry can fill a setting of
// another name.
struct ConfigCase {
    const char* name;
    const char* entries;
    const char* setting;
    unsigned expected;
    // Needed because a missing setting reads 0 as well: a negative rate is stored as 0 and
    // present, while a text value reads 0 and is absent.
    bool present;
};
// GoogleTest finds this overload through the namespace of the argument and prints the case name in
// failure messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

// The fixture already has a base that is not a parameterized test, so the parameter access comes
// in through the separate interface class.
class ConfigTable : public SmallTables, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(ConfigTable, StoresWhatItsRulesAllow)
{
    auto store = table("_config.json", "configs", GetParam().entries);
    EXPECT_EQ(GetParam().expected, store->getConfig(GetParam().setting));
    // Counted after the lookup on purpose: asking for the unknown setting "b" must return 0
    // without adding "b" to the map.
    EXPECT_EQ(GetParam().present, store->configs().count(GetParam().setting) == 1);
}

const ConfigCase kConfigCases[] = {
    {"RateTakenThroughSinglePrecision", R"({"name": "upgrade_decrease_rate_2", "value": 0.015})",
     "upgrade_decrease_rate_2", 1, true},
    {"RateOfSevenPercent", R"({"name": "upgrade_decrease_rate_3", "value": 0.07})", "upgrade_decrease_rate_3", 7, true},
    {"RateOfOneHalf", R"({"name": "upgrade_decrease_rateX", "value": 0.5})", "upgrade_decrease_rateX", 50, true},
    {"NegativeRateIsZero", R"({"name": "upgrade_decrease_rate_4", "value": -0.07})", "upgrade_decrease_rate_4", 0,
     true},
    {"RateBeyondTheRangeSaturates", R"({"name": "upgrade_decrease_rate_5", "value": 1e12})",
     "upgrade_decrease_rate_5", 4294967295u, true},
    {"FirstOfTwoEntriesStays", R"({"name": "foe_max", "value": 20}, {"name": "foe_max", "value": 30})", "foe_max", 20,
     true},
    {"TextValueIsNotStored", R"({"name": "foe_max", "value": "20"})", "foe_max", 0, false},
    {"BooleanValueIsNotStored", R"({"name": "foe_max", "value": true})", "foe_max", 0, false},
    {"NumberIsReadAsItsInteger", R"({"name": "foe_max", "value": 20.9})", "foe_max", 20, true},
    {"NameThatIsNoTextIsSkipped", R"({"name": 5, "value": 1}, {"name": "a", "value": 2})", "a", 2, true},
    {"InvitePrizeGivesTheItem", R"({"name": "invite_prize_item", "value": {"501001": 3}})", "invite_prize_item", 501001,
     true},
    {"InvitePrizeGivesTheAmount", R"({"name": "invite_prize_item", "value": {"501001": 3, "509001": 4}})",
     "invite_prize_item_amount", 3, true},
    {"InvitePrizeThatIsNoObjectGivesNothing", R"({"name": "invite_prize_item", "value": 501001})",
     "invite_prize_item", 0, false},
    {"MissingNameReadsZero", R"({"name": "a", "value": 1})", "b", 0, false},
};

// The last argument names each instance after its case. GoogleTest requires such names to be
// unique within the suite and made of letters, digits and underscores, which also binds the names
// in the other case tables.
INSTANTIATE_TEST_SUITE_P(Cases, ConfigTable, ::testing::ValuesIn(kConfigCases),
                         [](const ::testing::TestParamInfo<ConfigCase>& info) { return info.param.name; });

TEST_F(SmallTables, ConfigNameThatIsNoTextIsLoggedAsTheValueModelDoes)
{
    kwtest::LogCapture log;
    // The returned store is dropped at once, as this case looks at the log and not at the table.
    // That the entry itself is skipped is checked in the configuration cases.
    table("_config.json", "configs", R"({"name": 5, "value": 1})");
    EXPECT_TRUE(log.contains("this is VxData.asString():1"));
}

TEST_F(SmallTables, LaterTextReplacesTheEarlierOne)
{
    auto store = table("_text.json", "texts", R"({"id": 7, "chs": "旧"}, {"id": 7, "chs": "新"}, {"id": 8})");
    EXPECT_STREQ("新", store->getTextByID(7));
    // An entry without "chs" is stored as an empty text, whereas an id with no entry reads as the
    // placeholder text, so the two can be told apart.
    EXPECT_STREQ("", store->getTextByID(8));
    EXPECT_STREQ("**文字缺失**", store->getTextByID(9));
}

TEST_F(SmallTables, RepeatedMemberNameCountsOnceWithItsLastValueInItsLastPlace)
{
    auto store = load({{"_config.json", R"({"configs": [{"name": "a", "value": 1, "value": 2}]})"},
                       {"_dailytask.json", R"({"dailytasks": [{"id": 1, "itemAward": {"1": 5, "2": 6, "1": 7}}]})"}});
    // This is a repeat inside one entry, where the last value counts. Two separate entries named
    // "a" would keep the first one instead.
    EXPECT_EQ(2u, store->getConfig("a"));
    // "1" moves behind "2", so "2" is the first member.
    EXPECT_EQ(2u, store->dailyTasks().at(1)->itemAwardTypeID);
    // After the merge the object reads {"2": 6, "1": 7}. The award is its first member, so the
    // type is 2 and the amount 6, not 1 with 5 or 7.
    EXPECT_EQ(6u, store->dailyTasks().at(1)->itemAwardAmount);
}

// Two entries of one key in each keyed table: which one the table keeps.
struct RepeatCase {
    const char* name;
    const char* file;
    const char* key;
    const char* first;
    const char* second;
    // A plain function pointer is enough because the lambdas in the table capture nothing and
    // convert to it.
    unsigned (*probe)(const KwStaticInfo&);
    unsigned kept;  // 1 the first entry, 2 the second
};
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class RepeatedKey : public SmallTables, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatedKey, KeepsTheEntryItsTableKeeps)
{
    const RepeatCase& c = GetParam();
    auto store = table(c.file, c.key, std::string(c.first) + ", " + c.second);
    // Most probes go through at(), which throws for a missing key, so a table that kept neither
    // entry fails its case too.
    EXPECT_EQ(c.kept, c.probe(*store));
}

// Tutorials, texts, unlocks, practice steps, chances, tips and sign-ins let the later entry win,
// and the other tables here keep the first. Texts and avatar figures are strings, so their probes
// turn the first character into a number: "2" gives '2' - '0' = 2. The skill rows carry a type
// because a skill of an unknown kind is not stored at all.
const RepeatCase kRepeatCases[] = {
    {"Config", "_config.json", "configs", R"({"name": "a", "value": 1})", R"({"name": "a", "value": 2})",
     [](const KwStaticInfo& s) { return s.getConfig("a"); }, 1},
    {"Equipment", "_equipment.json", "equipments", R"({"id": 5, "star": 1})", R"({"id": 5, "star": 2})",
     [](const KwStaticInfo& s) { return s.equipments().at(5)->star; }, 1},
    {"Skill", "_skill.json", "skills", R"({"id": 5, "type": 2, "name": 1})", R"({"id": 5, "type": 2, "name": 2})",
     [](const KwStaticInfo& s) { return s.skills().at(5)->name; }, 1},
    {"General", "_general.json", "generals", R"({"id": 5, "star": 1})", R"({"id": 5, "star": 2})",
     [](const KwStaticInfo& s) { return s.generals().at(5)->star; }, 1},
    {"RandomSkill", "_randomSkill.json", "randomSkills", R"({"id": 5, "order": 1})", R"({"id": 5, "order": 2})",
     [](const KwStaticInfo& s) { return s.skills().at(5)->order; }, 1},
    {"Hunt", "_hunt.json", "hunts", R"({"id": 5, "price": 1})", R"({"id": 5, "price": 2})",
     [](const KwStaticInfo& s) { return s.generalHunts().at(5)->price; }, 1},
    {"Tutorial", "_tutorial.json", "tutorials", R"({"id": 5, "next": 1})", R"({"id": 5, "next": 2})",
     [](const KwStaticInfo& s) { return s.tutorials().at(5)->next; }, 2},
    {"Text", "_text.json", "texts", R"({"id": 5, "chs": "1"})", R"({"id": 5, "chs": "2"})",
     [](const KwStaticInfo& s) { return static_cast<unsigned>(s.getTextByID(5)[0] - '0'); }, 2},
    {"Avatar", "_gmavatar.json", "gmavatars", R"({"id": 5, "figure": "1"})", R"({"id": 5, "figure": "2"})",
     [](const KwStaticInfo& s) { return static_cast<unsigned>(s.avatarFigures().at(5)[0] - '0'); }, 1},
    {"Unlock", "_unlock.json", "unlocks", R"({"system": "x", "unlockLevel": 1})", R"({"system": "x", "unlockLevel": 2})",
     [](const KwStaticInfo& s) { return s.unlocks().at("x")->unlockLevel; }, 2},
    {"Item", "_item.json", "items", R"({"id": 5, "star": 1})", R"({"id": 5, "star": 2})",
     [](const KwStaticInfo& s) { return s.items().at(5)->star; }, 1},
    {"Chest", "_chest.json", "chests", R"({"id": 5, "type": 1})", R"({"id": 5, "type": 2})",
     [](const KwStaticInfo& s) { return s.chests().at(5)->type; }, 1},
    {"Building", "_building.json", "buildings", R"({"id": 5, "type": 1})", R"({"id": 5, "type": 2})",
     [](const KwStaticInfo& s) { return s.buildings().at(5)->type; }, 1},
    {"DailyTask", "_dailytask.json", "dailytasks", R"({"id": 5, "star": 1})", R"({"id": 5, "star": 2})",
     [](const KwStaticInfo& s) { return s.dailyTasks().at(5)->star; }, 1},
    {"Practice", "_practice.json", "practices", R"({"id": 5, "level": 1})", R"({"id": 5, "level": 2})",
     [](const KwStaticInfo& s) { return s.practices().at(5)->level; }, 2},
    {"Chance", "_chance.json", "chances", R"({"id": 5, "name": 1})", R"({"id": 5, "name": 2})",
     [](const KwStaticInfo& s) { return s.practiceChances().at(5)->name; }, 2},
    {"Tips", "_tips.json", "tipss", R"({"npc": "cat", "tips": [1]})", R"({"npc": "cat", "tips": [2]})",
     [](const KwStaticInfo& s) { return s.tips().at("cat").at(0); }, 2},
    {"Sign", "_sign.json", "signs", R"({"id": 5, "title": 1})", R"({"id": 5, "title": 2})",
     [](const KwStaticInfo& s) { return s.signs().at(5)->title; }, 2},
    {"Tower", "_tower.json", "towers", R"({"id": 5, "type": 1, "floor": 1})", R"({"id": 5, "type": 1, "floor": 2})",
     [](const KwStaticInfo& s) { return s.towerFloors().at(5)->floor; }, 1},
    {"TowerEvent", "_event.json", "events", R"({"id": 5, "award": {"1": {"amount": 1}}})",
     R"({"id": 5, "award": {"1": {"amount": 2}}})", [](const KwStaticInfo& s) { return s.towerEvents().at(5)->awards.at(1); },
     1},
};

INSTANTIATE_TEST_SUITE_P(Tables, RepeatedKey, ::testing::ValuesIn(kRepeatCases),
                         [](const ::testing::TestParamInfo<RepeatCase>& info) { return info.param.name; });

// --- equipment, skills, generals, random skills

TEST_F(SmallTables, EquipmentKindDecidesWhichFieldsAndListItJoins)
{
    // The same two members, attribute and levelUpAdd, land in the attack fields for type 1 and in
    // the defence fields for type 2. The pair that does not apply stays 0.
    auto store = table("_equipment.json", "equipments",
                       R"({"id": 1, "type": 1, "attribute": 30, "levelUpAdd": 2.5, "figure": "w"},
                          {"id": 2, "type": 2, "attribute": 20, "levelUpAdd": 1.5},
                          {"id": 3, "type": 3, "attribute": 10},
                          {"id": 1, "type": 2, "attribute": 99})");
    const auto& e = store->equipments();
    ASSERT_EQ(3u, e.size());
    EXPECT_EQ(30u, e.at(1)->weaponAttack);
    EXPECT_FLOAT_EQ(2.5f, e.at(1)->weaponAttackGrowth);
    EXPECT_EQ(0u, e.at(1)->armorDefence);
    EXPECT_EQ(0.0f, e.at(1)->armorDefenceGrowth);
    EXPECT_EQ(20u, e.at(2)->armorDefence);
    EXPECT_EQ(0u, e.at(2)->weaponAttack);
    // Type 3 counts as armour as well, so the kind of a record is not simply the number written in
    // the table.
    EXPECT_EQ(EQUIPMENT_TYPE_ARMOR, (int)e.at(3)->kind);
    EXPECT_EQ("w", e.at(1)->figure);
    EXPECT_EQ((std::vector<unsigned>{1}), store->weaponTypeIDs());
    // The repeated id joins its list although the first record stays.
    EXPECT_EQ((std::vector<unsigned>{2, 3, 1}), store->armorTypeIDs());
}

TEST_F(SmallTables, SkillsOfKnownKindsOnly)
{
    auto store = table("_skill.json", "skills",
                       R"({"id": 1, "type": 1, "name": 11, "attAdd": 0.1, "generalCondition": [5, 6],
                           "weaponCondition": [7]},
                          {"id": 2, "type": 2, "nationCondition": [3, 9], "defAdd": 0.05},
                          {"id": 3, "type": 4},
                          {"id": 1, "type": 2})");
    const auto& s = store->skills();
    // Four entries leave two skills: type 4 is dropped, and the second entry for id 1 does not
    // replace the first, whose kind is checked next.
    ASSERT_EQ(2u, s.size());
    EXPECT_EQ(SKILL_KIND_CONDITION, (int)s.at(1)->kind);
    EXPECT_EQ((std::vector<unsigned>{5, 6}), s.at(1)->generalCondition);
    EXPECT_EQ((std::vector<unsigned>{7}), s.at(1)->weaponCondition);
    EXPECT_TRUE(s.at(1)->armorCondition.empty());
    EXPECT_FLOAT_EQ(0.1f, s.at(1)->attackAddition);
    EXPECT_EQ(SKILL_KIND_CAMP, (int)s.at(2)->kind);
    // The condition is written as a list, [3, 9], but the record holds one number and takes the
    // first.
    EXPECT_EQ(3u, s.at(2)->campCondition);
    EXPECT_FLOAT_EQ(0.05f, s.at(2)->defenceAddition);
}

// Ratios of the table outside the range of the percentage show the nearest end of it.
TEST_F(SmallTables, SkillRangesOfOutOfRangeRatiosSaturate)
{
    // "tips" is the id of the text that serves as a pattern. Its @1 is replaced by the attack
    // range and its @2 by the defence range, so the text table is needed next to the skill table.
    auto store = load({{"_skill.json", R"({"skills": [{"id": 1, "type": 1, "tips": 5, "attAdd": -0.5, "defAdd": 1e12},
                                                      {"id": 2, "type": 2, "tips": 5, "attAdd": 0.3, "defAdd": -3}]})"},
                       {"_text.json", R"({"texts": [{"id": 5, "chs": "@1/@2"}]})"}});
    // The upper end is the ratio as a percentage: -0.5 stops at 0 and 1e12 at 4294967295. The
    // lower end shows 2% in all four ranges, even where that is above the upper end.
    EXPECT_STREQ("2%-0%/2%-4294967295%", store->getSkillTypeInfoText(1));
    EXPECT_STREQ("2%-30%/2%-0%", store->getSkillTypeInfoText(2));
}

TEST_F(SmallTables, GeneralsLinkTheirSkillsToEquipment)
{
    // A link runs from a general through its skills to the equipment named in their conditions.
    // Skill 77 and weapon 999 have no record here and must be passed over without harm to the
    // other links.
    auto store = load({{"_equipment.json", R"({"equipments": [{"id": 300, "type": 1}, {"id": 310, "type": 2}]})"},
                       {"_skill.json", R"({"skills": [
                           {"id": 1, "type": 1, "weaponCondition": [300, 999], "armorCondition": [310]},
                           {"id": 2, "type": 1, "weaponCondition": [300]}]})"},
                       {"_general.json", R"({"generals": [
                           {"id": 100, "skills": [1, 2, 77], "masterSkill": 1, "figure": "g", "sound": "v",
                            "attGrow": 2.5, "FanToLiangTypeID": 522003, "FanToLiangAmount": 10,
                            "LiangToJingTypeID": 522002, "LiangToJingAmount": 15,
                            "JingToShengTypeID": 522001, "JingToShengAmount": 20},
                           {"id": 101},
                           {"id": 100, "skills": [1]}]})"}});
    // Two skills of general 100 name weapon 300; the repeated entry links once more.
    EXPECT_EQ((std::vector<unsigned>{100, 100, 100}), store->equipments().at(300)->affectedGenerals);
    // Armour 310 is named by skill 1 alone, so it gets general 100 once from each of the two
    // entries with that id. The links are not reduced to unique ids.
    EXPECT_EQ((std::vector<unsigned>{100, 100}), store->equipments().at(310)->affectedGenerals);
    const KwGeneral* g = store->generals().at(100);
    // The list is kept as written, so it may hold an id such as 77 that has no skill record. A
    // lookup by these ids has to allow for a miss.
    EXPECT_EQ((std::vector<unsigned>{1, 2, 77}), g->skills);
    EXPECT_EQ(1u, g->masterSkill);
    EXPECT_EQ("g", g->figure);
    EXPECT_EQ("v", g->sound);
    EXPECT_FLOAT_EQ(2.5f, g->attGrow);
    // Each need is a pair of item id and amount stored under a quality number. Under 2 stands the
    // pair written as LiangToJing, 522002 and 15.
    EXPECT_EQ(KwGeneral::QualityNeed(522002, 15), g->qualityUpgradeNeeds.at(2));
    EXPECT_EQ(0u, g->qualityUpgradeNeeds.count(4));
    const KwGeneral* bare = store->generals().at(101);
    EXPECT_EQ(0u, bare->masterSkill);
    EXPECT_TRUE(bare->skills.empty());
    // The repeated entry joins this list again although its record is not stored: three ids for
    // two generals. The length of the list is not the number of generals.
    EXPECT_EQ((std::vector<unsigned>{100, 101, 100}), store->generalTypeIDs());
}

TEST_F(SmallTables, RandomSkillsShareTheSkillIdsAndSortByOrderDescending)
{
    // The list is sorted by the order of the stored record, not of the row. The rows of ids 9, 7
    // and 5 give orders 9, 7 and 5, while id 8 resolves to the skill table's record, so the 8
    // written in its row has no effect and it comes last.
    auto store = load({{"_skill.json", R"({"skills": [{"id": 8, "type": 2}]})"},
                       {"_randomSkill.json", R"({"randomSkills": [
                           {"id": 5, "order": 5, "effectType": 16, "effectValue": 0.15, "type": 1},
                           {"id": 9, "order": 9}, {"id": 7, "order": 7}, {"id": 8, "order": 8}]})"}});
    // Id 8 stays the skill of the skill table (order 0) but still joins the list.
    EXPECT_EQ((std::vector<unsigned>{9, 7, 5, 8}), store->randomSkillIDs());
    // Both tables fill one map, and for id 8 the record of the skill table stays. A reader of the
    // random list can therefore meet a skill that is not of the random kind.
    EXPECT_EQ(SKILL_KIND_CAMP, (int)store->skills().at(8)->kind);
    const KwGeneralSkill* five = store->skills().at(5);
    EXPECT_EQ(SKILL_KIND_RANDOM, (int)five->kind);
    EXPECT_EQ(16u, five->effectType);
    EXPECT_FLOAT_EQ(0.15f, five->effectValue);
    EXPECT_EQ(1u, five->randomSkillType);
}

// --- traders, card levels, avatars

TEST_F(SmallTables, TraderStarRangeComesFromItsRowAndRowsBeyondTheFifthGetTheLast)
{
    // The capture is opened before the load so that the message about the sixth row is in it.
    kwtest::LogCapture log;
    auto store = table("_hunt.json", "hunts",
                       R"({"id": 11, "price": 1000, "figure": "f", "unlockFigure": "u"}, {"id": 12}, {"id": 5},
                          {"id": 14}, {"id": 15}, {"id": 16})");
    // The expected star ranges in row order. Id 5 sits in the third row and gets 1 to 3, which
    // shows that the position decides and the id does not.
    struct Range {
        unsigned id, lowest, highest;
    } ranges[] = {{11, 1, 1}, {12, 1, 2}, {5, 1, 3}, {14, 2, 4}, {15, 3, 5}, {16, 3, 5}};
    for (const Range& r : ranges) {
        EXPECT_EQ(r.lowest, store->generalHunts().at(r.id)->lowestStar) << r.id;
        EXPECT_EQ(r.highest, store->generalHunts().at(r.id)->highestStar) << r.id;
    }
    EXPECT_EQ("u", store->generalHunts().at(11)->unlockFigure);
    // Rows are counted from 0, so row 5 is the sixth trader, id 16. It shares 3 to 5 with the
    // fifth, and a count of one shows that the message does not repeat for the rest.
    EXPECT_EQ(1u, log.count("trader at row 5 has no star range of its own, given 3~5"));
}

TEST_F(SmallTables, AvatarDefaultsFillTheIdsTheFileLeavesOut)
{
    // Of the two entries for id 0 the first stays, and the defaults fill ids 1 to 3 without
    // touching it.
    auto own = table("_gmavatar.json", "gmavatars", R"({"id": 0, "figure": "mine"}, {"id": 0, "figure": "later"})");
    EXPECT_EQ((std::map<unsigned, std::string>{
                  {0, "mine"}, {1, "general_nanwen"}, {2, "general_nvwu"}, {3, "general_nvwen"}}),
              own->avatarFigures());
    // A table that is there but has no rows gives the full set of defaults, the same number as a
    // missing file.
    auto none = table("_gmavatar.json", "gmavatars", "");
    EXPECT_EQ("general_nanwu", none->avatarFigures().at(0));
    EXPECT_EQ(4u, none->avatarFigures().size());
    // The kind names are there although the avatar table of this store has no rows.
    EXPECT_EQ("wen_female", none->avatarKindNames().at(3));
}

TEST_F(SmallTables, CardLevelsInFileOrder)
{
    auto store = table("_cardLevel.json", "cardLevels", R"({"exp": 10}, {"exp": 40}, {})");
    // The position in the list is the position in the file, so the entry without "exp" keeps its
    // place as 0 and is not dropped.
    EXPECT_EQ((std::vector<unsigned>{10, 40, 0}), store->cardLevelExps());
}

// --- items, chests, buildings, levels, unlocks

struct ItemCase {
    const char* name;
    const char* attribute;
    float value;
    unsigned silver, gold;
    // Kept apart from the map because the record holds an optional: an item without contents is a
    // different result from a pack that is merely empty.
    bool hasContents;
    std::map<unsigned, unsigned> contents;
};
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

class ItemAttribute : public SmallTables, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemAttribute, GivesValueMoneyAndGiftPackContents)
{
    const ItemCase& c = GetParam();
    auto store = table("_item.json", "items", std::string("{\"id\": 1, \"attribute\": ") + c.attribute + "}");
    const KwItem* item = store->items().at(1);
    EXPECT_FLOAT_EQ(c.value, item->value);
    EXPECT_EQ(c.silver, item->silver);
    EXPECT_EQ(c.gold, item->gold);
    // This has to be an ASSERT: if the record had no contents where some are expected, the next
    // step would read through an empty optional.
    ASSERT_EQ(c.hasContents, item->contents.has_value());
    if (c.hasContents) {
        EXPECT_EQ(c.contents, *item->contents);
    }
}

// In these cases an item gets contents when both "s" and "g" are written and at least one other
// member is left. A gold of 0 counts as written, so the first case has contents, while silver
// alone next to two item ids does not. The money members are kept out of the contents wherever
// they stand, and a value that is no object leaves all of it at 0.
const ItemCase kItemCases[] = {
    {"GiftPack", R"({"509001": 2, "522001": 1, "s": 500, "g": 0})", 0, 500, 0, true, {{509001, 2}, {522001, 1}}},
    {"Buff", R"({"value": 0.2})", 0.2f, 0, 0, false, {}},
    {"SilverWithoutGold", R"({"509001": 2, "522001": 1, "s": 500})", 0, 500, 0, false, {}},
    {"OnlyMoney", R"({"s": 500, "g": 10})", 0, 500, 10, false, {}},
    {"MoneyWrittenFirst", R"({"s": 100, "g": 5, "509001": 2})", 0, 100, 5, true, {{509001, 2}}},
    {"NoObject", "7", 0, 0, 0, false, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ItemAttribute, ::testing::ValuesIn(kItemCases),
                         [](const ::testing::TestParamInfo<ItemCase>& info) { return info.param.name; });

TEST_F(SmallTables, ItemOpenConditionAndFirstRecordKept)
{
    auto store = table("_item.json", "items",
                       R"({"id": 1, "openCondition": "general", "icon": "i", "type": 17, "unlockedLevel": 10},
                          {"id": 2, "openCondition": "equipment"}, {"id": 3, "openCondition": "other"},
                          {"id": 4}, {"id": 1, "openCondition": "equipment"})");
    const auto& items = store->items();
    EXPECT_EQ(0u, items.at(1)->openCondition);
    EXPECT_EQ(1u, items.at(2)->openCondition);
    // 999 stands for a condition that is not recognized or not written. It cannot be 0, because 0
    // is the result for "general".
    EXPECT_EQ(999u, items.at(3)->openCondition);
    EXPECT_EQ(999u, items.at(4)->openCondition);
    EXPECT_EQ("i", items.at(1)->icon);
    EXPECT_EQ(17u, items.at(1)->itemType);
    EXPECT_EQ(10u, items.at(1)->unlockedLevel);
}

TEST_F(SmallTables, ChestMapsFromTypeIdObjects)
{
    // JSON member names are text, so the type ids are converted to numbers on reading. The
    // resulting maps are ordered by number, which puts 998 before 509001.
    auto store = table("_chest.json", "chests",
                       R"({"id": 1, "valueAndAmount": {"998": 2000, "509001": 2}, "costItem": {"518001": 1},
                           "moneyCostType": 1, "moneyCostAmount": 1000},
                          {"id": 2, "valueAndAmount": {}})");
    const KwChest* one = store->chests().at(1);
    EXPECT_EQ((std::map<unsigned, unsigned>{{998, 2000}, {509001, 2}}), one->contents);
    EXPECT_EQ((std::map<unsigned, unsigned>{{518001, 1}}), one->keyItems);
    EXPECT_EQ(1000u, one->moneyCostAmount);
    // A chest without "costItem" and one with an empty object read the same, as an empty map.
    EXPECT_TRUE(store->chests().at(2)->keyItems.empty());
    EXPECT_TRUE(store->chests().at(2)->contents.empty());
}

TEST_F(SmallTables, BuiltInBuildingsOnlyWhereTheFileHasNone)
{
    // The file brings id 2, which also exists as a built-in record, and the new id 800101. Its own
    // record must win for 2, while id 1 still comes from the built-in set.
    auto store = table("_building.json", "buildings",
                       R"({"id": 2, "artResource": "own_ruin", "tag": 1}, {"id": 800101, "upgradedBuilding": 800102,
                           "profitCD": 30, "tag": 0})");
    EXPECT_EQ("own_ruin", store->buildings().at(2)->artResource);
    EXPECT_TRUE(store->buildings().at(2)->tag);
    EXPECT_EQ("ZC_building_diji_01", store->buildings().at(1)->artResource);
    // The tag is written as a number and read as a flag: 1 is true and 0 is false.
    EXPECT_FALSE(store->buildings().at(800101)->tag);
    EXPECT_EQ(800102u, store->buildings().at(800101)->upgradedBuilding);
    EXPECT_EQ(30u, store->buildings().at(800101)->profitCD);
}

TEST_F(SmallTables, BaseSlotsCountTheRuinsOpenedUpToEachLevel)
{
    // The slots are a running total that starts from the setting: 4 + 0 = 4, then 5, 5 and 6. The
    // count therefore needs the configuration as well as the rows before it, and moving a row
    // changes the levels after it.
    auto store = load({{"_config.json", R"({"configs": [{"name": "building_slot_default", "value": 4}]})"},
                       {"_level.json", R"({"levels": [{"unlockRuin": 0, "exp": 100, "generalColumn": 3},
                           {"unlockRuin": 1}, {"unlockRuin": 0}, {"unlockRuin": 1}]})"}});
    std::vector<unsigned> slots;
    for (const KwPlayerLevel* level : store->playerLevels()) slots.push_back(level->baseSlots);
    EXPECT_EQ((std::vector<unsigned>{4, 5, 5, 6}), slots);
    // The list is indexed from 0, so the first row, which the log calls player level 1, is at
    // index 0.
    EXPECT_EQ(100u, store->playerLevels()[0]->exp);
    EXPECT_EQ(3u, store->playerLevels()[0]->generalColumn);
}

// The armed slot list is made with this many entries: a broken row must not ask for billions.
TEST_F(SmallTables, GeneralSlotsOfALevelRowAreBounded)
{
    kwtest::LogCapture log;
    // The rows lie on both sides of the limit: 100 is still accepted as written, 101 is the first
    // value to be cut, and 4294967295 is the largest an unsigned number of 32 bits can hold.
    auto store = table("_level.json", "levels",
                       R"({"generalColumn": 4294967295}, {"generalColumn": 100}, {"generalColumn": 101},
                          {"generalColumn": 5})");
    std::vector<unsigned> slots;
    for (const KwPlayerLevel* level : store->playerLevels()) slots.push_back(level->generalColumn);
    EXPECT_EQ((std::vector<unsigned>{100, 100, 100, 5}), slots);
    EXPECT_TRUE(log.contains("player level 1 opens 4294967295 general slots, kept to 100"));
    EXPECT_TRUE(log.contains("player level 3 opens 101 general slots"));
    // A value exactly at the limit is not reported, so a message means that the number in the
    // table was really changed.
    EXPECT_FALSE(log.contains("player level 2 opens"));
}

TEST_F(SmallTables, LaterUnlockOfASystemReplacesTheEarlier)
{
    auto store = table("_unlock.json", "unlocks",
                       R"({"system": "jianzhu", "unlockLevel": 3}, {"system": "jianzhu", "unlockLevel": 5,
                           "unlockIcon": "icon", "tutorial": 11})");
    // The table is keyed by the system's name, so two entries for one name leave a single record.
    ASSERT_EQ(1u, store->unlocks().size());
    EXPECT_EQ(5u, store->unlocks().at("jianzhu")->unlockLevel);
    EXPECT_EQ("icon", store->unlocks().at("jianzhu")->unlockIcon);
    EXPECT_EQ(11u, store->unlocks().at("jianzhu")->tutorial);
}

// --- daily tasks and training

TEST_F(SmallTables, DailyTaskAwardsTakeTheFirstMemberOfEachObject)
{
    // "First member" means first as written: {"200052": 1, "200053": 4} gives 200052 with amount
    // 1, and the second member is ignored.
    auto store = table("_dailytask.json", "dailytasks",
                       R"({"id": 1, "itemAward": {"509001": 2}, "generalAward": {}, "weaponAward": {},
                           "armorAward": {}, "task_target": 5, "task_name": 3},
                          {"id": 2, "generalAward": {"200052": 1, "200053": 4}, "itemAward": 5})");
    const KwDailyTask* one = store->dailyTasks().at(1);
    EXPECT_EQ(509001u, one->itemAwardTypeID);
    EXPECT_EQ(2u, one->itemAwardAmount);
    // Adding up the three checks them together. An empty object leaves both the type and the
    // amount at 0, so a type of 0 means that there is no such award.
    EXPECT_EQ(0u, one->generalAwardTypeID + one->weaponAwardTypeID + one->armorAwardTypeID);
    EXPECT_EQ(0u, one->generalAwardAmount + one->weaponAwardAmount + one->armorAwardAmount);
    EXPECT_EQ(5u, one->taskTarget);
    const KwDailyTask* two = store->dailyTasks().at(2);
    EXPECT_EQ(200052u, two->generalAwardTypeID);
    EXPECT_EQ(1u, two->generalAwardAmount);
    // Here the award is the number 5 and not an object, which reads as no award.
    EXPECT_EQ(0u, two->itemAwardTypeID);
}

// One training step as it should be read back. The entry text may hold several entries, as the
// last case does, but they must use id 1, which the test looks up.
struct PracticeCase {
    const char* name;
    const char* entry;
    unsigned kind;
    unsigned attributeExp;
    std::vector<unsigned> common, special, chances;
};
void PrintTo(const PracticeCase& c, std::ostream* os) { *os << c.name; }

class PracticeStep : public SmallTables, public ::testing::WithParamInterface<PracticeCase> {};

TEST_P(PracticeStep, ReadsItsKindExperienceAndAwardKeys)
{
    const PracticeCase& c = GetParam();
    auto store = table("_practice.json", "practices", c.entry);
    const KwPractice* p = store->practices().at(1);
    EXPECT_EQ(c.kind, p->practiceType);
    EXPECT_EQ(c.attributeExp, p->attributeExp);
    EXPECT_EQ(c.common, p->commonAwards);
    EXPECT_EQ(c.special, p->specialAwards);
    EXPECT_EQ(c.chances, p->chances);
}

// The type picks which experience is read: type 2 takes atkExp, here 10, and type 1 takes defExp,
// here 20. A missing type counts as attack. Award lists hold the keys and not the amounts, and the
// key "0" is left out. The common list then gets a 1 appended: {"509001": 1, "0": 5} gives 509001
// and 1, and an empty object gives just 1. Special awards get no such ending, and the chances do
// keep the key 0.
const PracticeCase kPracticeCases[] = {
    {"ZeroKeyIsNoAward", R"({"id": 1, "type": 2, "atkExp": 10, "defExp": 20, "commonAward": {"509001": 1, "0": 5}})",
     PRACTICE_TYPE_ATTACK, 10, {509001, 1}, {}, {}},
    {"EmptyCommonAwardsStillEndWithOne", R"({"id": 1, "commonAward": {}, "specialAward": {"0": 1, "516001": 1}})",
     PRACTICE_TYPE_ATTACK, 0, {1}, {516001}, {}},
    {"DefenceReadsDefExp", R"({"id": 1, "type": 1, "atkExp": 10, "defExp": 20, "chance": {"801": 60, "0": 1}})",
     PRACTICE_TYPE_DEFENCE, 20, {1}, {}, {801, 0}},
    {"LaterStepOfAnIdReplacesTheEarlier", R"({"id": 1, "type": 1, "defExp": 20}, {"id": 1, "type": 2, "atkExp": 7})",
     PRACTICE_TYPE_ATTACK, 7, {1}, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PracticeStep, ::testing::ValuesIn(kPracticeCases),
                         [](const ::testing::TestParamInfo<PracticeCase>& info) { return info.param.name; });

TEST_F(SmallTables, TrainingChancesAndLevels)
{
    auto store = load({{"_chance.json", R"({"chances": [{"id": 1, "effectValue": 1.5, "atkTips": [10, 11],
                           "defTips": [12]}, {"id": 1, "effectValue": 2.0}]})"},
                       {"_practiceLevel.json", R"({"practiceLevels": [{"exp": 100, "effect": 5}, {"exp": 400}]})"}});
    const KwPracticeChance* chance = store->practiceChances().at(1);
    EXPECT_FLOAT_EQ(2.0f, chance->effectValue);
    // The later entry has no attack tips, so an empty list shows that it replaces the whole
    // record. Nothing of the earlier entry is merged in.
    EXPECT_TRUE(chance->attackTips.empty());
    ASSERT_EQ(2u, store->practiceLevels().size());
    EXPECT_EQ(5u, store->practiceLevels()[0]->effect);
    EXPECT_EQ(400u, store->practiceLevels()[1]->exp);
}

// --- tutorial and walker tips

TEST_F(SmallTables, TutorialPositionsAreHalvedFromTheArtCoordinates)
{
    // The numbers of a rectangle are left, top, right and bottom, with the top larger than the
    // bottom.
    auto store = table("_tutorial.json", "tutorials",
                       R"({"id": 1, "highlightRects": [[101, 500, 300, 201], [300, 10, 100]], "touchPosition": [101, 301],
                           "fingerPosition": [7], "avatar": "junshi", "recordName": "save_chaguan"},
                          {"id": 2, "highlightRects": [], "touchPosition": []},
                          {"id": 3, "next": 4}, {"id": 3, "next": 5})");
    const KwTutorialItem* one = store->tutorials().at(1);
    ASSERT_EQ(2u, one->highlightRects.size());
    const engine::Rect& r = one->highlightRects[0];
    EXPECT_EQ(50.0f, r.origin.x);
    // The origin is the bottom left corner, so y comes from the fourth number. Each number is
    // halved with its fraction cut first: 201 gives 100, and the height is 250 - 100 = 150.
    EXPECT_EQ(100.0f, r.origin.y);
    EXPECT_EQ(100.0f, r.size.width);
    EXPECT_EQ(150.0f, r.size.height);
    // A short, reversed rectangle: its missing bottom reads 0, its width comes out negative
    // instead of wrapping round.
    EXPECT_EQ(150.0f, one->highlightRects[1].origin.x);
    // The right edge 100 lies left of the left edge 300, so the width is 50 - 150 = -100. An
    // unsigned subtraction would give a huge number here.
    EXPECT_EQ(-100.0f, one->highlightRects[1].size.width);
    // With the missing bottom taken as 0, the height is the halved top: 10 / 2 - 0 = 5.
    EXPECT_EQ(5.0f, one->highlightRects[1].size.height);
    // Positions keep their fraction, unlike the rectangles: 101 gives 50.5 here and 50 above.
    EXPECT_FLOAT_EQ(50.5f, one->touchPosition.x);
    EXPECT_FLOAT_EQ(150.5f, one->touchPosition.y);
    EXPECT_FLOAT_EQ(3.5f, one->fingerPosition.x);
    EXPECT_EQ(0.0f, one->fingerPosition.y);
    EXPECT_EQ("save_chaguan", one->recordName);
    const KwTutorialItem* two = store->tutorials().at(2);
    EXPECT_TRUE(two->highlightRects.empty());
    // An empty list and a missing member both read as the point 0, 0, so a step without a touch
    // position looks the same as one placed at the origin.
    EXPECT_EQ(0.0f, two->touchPosition.x);
    EXPECT_EQ(0.0f, two->touchPosition.y);
    EXPECT_EQ(0.0f, store->tutorials().at(3)->touchPosition.x);
    EXPECT_EQ(5u, store->tutorials().at(3)->next);
}

TEST_F(SmallTables, WalkerTipsKeepTheLastListOfAName)
{
    auto store = table("_tips.json", "tipss",
                       R"({"npc": "loading", "tips": [1, 2]}, {"npc": "loading", "tips": [3]}, {"npc": 4, "tips": [5]},
                          {"npc": "cat"})");
    EXPECT_EQ((std::vector<unsigned>{3}), store->tips().at("loading"));
    // An entry without a list still stores its name, with no tips. Code that picks a tip has to
    // expect an empty list for a known name.
    EXPECT_TRUE(store->tips().at("cat").empty());
    // Just "loading" and "cat" remain. The entry whose name is the number 4 is skipped rather than
    // stored under some converted name.
    EXPECT_EQ(2u, store->tips().size());
}

// --- sign-in, towers, tower events, invitations

TEST_F(SmallTables, SignInAwardsInKeyOrder)
{
    // The members are written out of order on purpose: the list follows One, Two, Three, whatever
    // order the file uses.
    auto store = table("_sign.json", "signs",
                       R"({"id": 1, "signAwardThree": {"509001": 1}, "signAwardOne": {"998": 1000}, "signAwardTwo": {}},
                          {"id": 2, "title": 5}, {"id": 2, "title": 6})");
    const auto& awards = store->signs().at(1)->awards;
    ASSERT_EQ(2u, awards.size());
    EXPECT_EQ(998u, awards[0].typeID);
    EXPECT_EQ(1000u, awards[0].amount);
    // The empty second award adds no element, so the third one moves up to index 1. An index in
    // this list does not tell which of the three members it came from.
    EXPECT_EQ(509001u, awards[1].typeID);
    EXPECT_EQ(6u, store->signs().at(2)->title);
}

TEST_F(SmallTables, TowerFloorsByIdAndByFloorOfTheirTower)
{
    auto store = table("_tower.json", "towers",
                       R"({"id": 1, "type": 1, "floor": 5, "extra": 0.1}, {"id": 2, "type": 3, "floor": 5},
                          {"id": 3, "type": 2, "floor": 7, "figure": 1}, {"id": 4, "type": 2, "floor": 7, "figure": 2},
                          {"id": 1, "type": 1, "floor": 6})");
    // Five entries leave four records, since the last one repeats id 1.
    EXPECT_EQ(4u, store->towerFloors().size());
    // This compares pointers: both maps lead to the same record, so a floor found through its
    // tower is not a copy.
    EXPECT_EQ(store->towerFloors().at(1), store->attackTowerFloors().at(5));
    EXPECT_FLOAT_EQ(0.1f, store->attackTowerFloors().at(5)->extra);
    // The rejected entry for id 1 names floor 6 and must not leave a floor behind in this map, so
    // floor 5 is the single one.
    EXPECT_EQ(1u, store->attackTowerFloors().size());
    EXPECT_EQ(1u, store->defenceTowerFloors().size());
    // Ids 3 and 4 both claim floor 7 of this tower. Both are stored by id, but the floor map keeps
    // the first, whose figure is 1.
    EXPECT_EQ(1u, store->defenceTowerFloors().at(7)->figure);
    // Type 3 belongs to neither of the two floor maps and can be reached by id alone.
    EXPECT_EQ(3u, store->towerFloors().at(2)->tower);
}

TEST_F(SmallTables, TowerEventAwardsFromAmountObjects)
{
    // Each award here is an object with the number inside, {"998": {"amount": 500}}, where a chest
    // writes the number directly. The empty second entry must not clear the first.
    auto store = table("_event.json", "events",
                       R"({"id": 1, "award": {"998": {"amount": 500}, "509001": {"amount": 1}}}, {"id": 1, "award": {}})");
    EXPECT_EQ((std::map<unsigned, unsigned>{{998, 500}, {509001, 1}}), store->towerEvents().at(1)->awards);
}

TEST_F(SmallTables, InvitationMilestoneGivesAnItemOrAGeneral)
{
    auto store = table("_invite.json", "invites",
                       R"({"inviteAmount": 1, "itemAward": {"501001": 1}, "generalAward": {"200034": 1},
                           "silverAward": 1000},
                          {"inviteAmount": 5, "itemAward": {}, "generalAward": {"200034": 2}, "goldAward": 20})");
    ASSERT_EQ(2u, store->inviteInfos().size());
    const KwInviteInfo* first = store->inviteInfos()[0];
    EXPECT_EQ(501001u, first->itemAwardTypeID);
    EXPECT_EQ(1u, first->itemAwardAmount);
    // With both awards written, the item wins and the general is left at 0, type and amount alike.
    // The second milestone has an empty item award, and there the general is used.
    EXPECT_EQ(0u, first->generalAwardTypeID);
    EXPECT_EQ(0u, first->generalAwardAmount);
    EXPECT_EQ(1000u, first->silverAward);
    const KwInviteInfo* second = store->inviteInfos()[1];
    EXPECT_EQ(0u, second->itemAwardTypeID);
    EXPECT_EQ(200034u, second->generalAwardTypeID);
    EXPECT_EQ(2u, second->generalAwardAmount);
    EXPECT_EQ(20u, second->goldAward);
}

// --- rules and lookups of a store of its own

// Every rule and lookup asked of a store reads that store's tables: a store loaded for a test
// from a directory of its own never sees the numbers and texts of the game's shared store.
TEST_F(SmallTables, RulesAndLookupsReadTheStoreTheyAreAskedOf)
{
    // The shared store holds the tables of the package and serves as the contrast: a rule that
    // read it by mistake would return its numbers in place of those below.
    KwStaticInfo* game = KwStaticInfo::shared();
    // Each setting has a number of its own, so a wrong result also shows which setting was read
    // instead.
    auto store = load({{"_config.json", R"({"configs": [
                           {"name": "star_3_reborn_level", "value": 913},
                           {"name": "star_4_split_cost", "value": 914},
                           {"name": "upgrade_cost_6", "value": 915},
                           {"name": "card_cost_6", "value": 916},
                           {"name": "upgrade_cost_5", "value": 917},
                           {"name": "upgrade_exp_general_2", "value": 918},
                           {"name": "upgrade_exp_weapon_5", "value": 919},
                           {"name": "upgrade_exp_armor_1", "value": 920},
                           {"name": "upgrade_cost_weapon_3", "value": 921},
                           {"name": "upgrade_cost_armor_4", "value": 922}]})"},
                       {"_text.json", R"({"texts": [{"id": 99000001, "chs": "自己的提示"}]})"},
                       {"_tips.json", R"({"tipss": [{"npc": "loading", "tips": [99000001]}]})"}});
    // The rules are run while this array is filled, so each row holds two finished results.
    // Rarities above the last setting use that last one: weapon experience for 8 reads
    // upgrade_exp_weapon_5. The two strengthening costs that take a list add two settings, so the
    // general's cost for 9 is upgrade_cost_6 plus card_cost_6, 915 + 916 = 1831, and the
    // equipment's for 7 is 917 + 916 = 1833.
    struct Rule {
        const char* what;
        unsigned own;  // asked of the store of its own
        unsigned game; // the same asked of the shared store
        unsigned expected;
    } rules[] = {
        {"star level", store->getLvRequirementforUpgradeGeneralStar(3), game->getLvRequirementforUpgradeGeneralStar(3),
         913},
        {"decomposition", store->getResolveGeneralCostByStar(4), game->getResolveGeneralCostByStar(4), 914},
        {"general strengthening", store->getGeneralQiangHuaMoneyCostByRare(9, {1}),
         game->getGeneralQiangHuaMoneyCostByRare(9, {1}), 915 + 916},
        {"equipment strengthening", store->getEquipmentQiangHuaMoneyCostByRare(7, 1, {1}),
         game->getEquipmentQiangHuaMoneyCostByRare(7, 1, {1}), 917 + 916},
        {"general experience", store->getGeneralExpProvidedByRare(2), game->getGeneralExpProvidedByRare(2), 918},
        {"weapon experience", store->getWeaponExpProvidedByRare(8), game->getWeaponExpProvidedByRare(8), 919},
        {"armour experience", store->getArmorExpProvidedByRare(1), game->getArmorExpProvidedByRare(1), 920},
        {"weapon strengthening", store->getWeaponQiangHuaMoneyCostByRare(3), game->getWeaponQiangHuaMoneyCostByRare(3),
         921},
        {"armour strengthening", store->getArmorQiangHuaMoneyCostByRare(4), game->getArmorQiangHuaMoneyCostByRare(4),
         922},
    };
    for (const Rule& r : rules) {
        EXPECT_EQ(r.expected, r.own) << r.what;
        // Without this check the row would prove nothing if the package happened to hold the same
        // number, because both stores would then give the expected result.
        EXPECT_NE(r.own, r.game) << r.what << ": the shared store has numbers of its own";
    }
    // The list holds a single tip, so the random choice has one possible outcome. The tip is an id
    // that must then be looked up in the text table of the same store.
    EXPECT_STREQ("自己的提示", store->getRandomLoadingTip());
}

// --- the shared store

TEST_F(SmallTables, SharedStoreIsLoadedOnceFromThePackage)
{
    // The shared store lives on between cases, so this test cannot assume that it is the first to
    // ask for it. It checks that repeated calls return the same object.
    KwStaticInfo* store = KwStaticInfo::shared();
    EXPECT_EQ(store, KwStaticInfo::shared());
    // Generals have no built-in records among those checked in this file, so finding some points
    // to tables that were really read.
    EXPECT_FALSE(store->generals().empty());
}

} // namespace

namespace {

// This needs no tables, so it uses a plain test and a store that was never initialized from a
// directory.
TEST(StaticVIPPrice, NewPricesReplaceAndFreeTheOld)
{
    KwStaticInfo store;
    // Before a price is set the getter returns null, and a caller has to check for that.
    EXPECT_EQ(nullptr, store.getVIPPrice());
    // The store takes ownership of the pointer, so the test does not delete it. It has to come
    // from new.
    store.setVIPPrice(new KwVIPPrice{100, 20, 300, 30});
    auto* second = new KwVIPPrice{200, 40, 600, 30};
    store.setVIPPrice(second);  // the leak checker sees the first one freed
    // Setting the pointer the store already holds must not free it, or the read below would touch
    // freed memory.
    store.setVIPPrice(second);
    EXPECT_EQ(600u, store.getVIPPrice()->VIPCost);
}

} // namespace
