/*
 * Checks the lookups of the static game tables, from plain configuration values to the picture
 * names and income lines built from them. The tests go through KwStaticInfo::shared(), and some
 * also set fields of KwPlayer::shared(), which the tutorial step methods read at the moment of the
 * call. LookupsTest mostly covers missing keys, edge ids and naming rules, while
 * FixtureLookupsTest names records that the loaded tables must contain. Where a lookup reports
 * through the log, a LogCapture has to be alive before the call so that its lines can be counted
 * or searched.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "LogCapture.h"
#include "PlayerTestSupport.h"
#include "data/KwDataTypes.h"
#include "data/KwStaticFind.h"

namespace {

// Where a test of this group depends on table contents, it reads the expected value back from the
// store or skips the check when the record is absent.
class LookupsTest : public kwtest::PlayerTest {
protected:
    KwStaticInfo* info() { return KwStaticInfo::shared(); }
};

TEST_F(LookupsTest, MissingConfigurationNameReadsZeroAndStaysMissing)
{
    EXPECT_EQ(0u, info()->getConfig("no_such_setting"));
    EXPECT_EQ(0u, info()->getConfig("no_such_setting"));
    // A lookup through a map's operator[] would also answer 0 but leave a zero entry under the
    // name; the count shows that neither call did.
    EXPECT_EQ(0u, info()->configs().count("no_such_setting"));
}

TEST_F(LookupsTest, KeyedLookupsOfMissingKeysLeaveNoEntryBehind)
{
    // The sizes are taken before the first lookup and compared after the last one, so an entry
    // inserted by a failed search shows up as a table grown by one.
    std::size_t signs = info()->signs().size();
    std::size_t tutorials = info()->tutorials().size();
    std::size_t unlocks = info()->unlocks().size();
    std::size_t tips = info()->tips().size();
    std::size_t practices = info()->practices().size();
    EXPECT_EQ(nullptr, info()->getSignInfoBySignID(987654));
    EXPECT_EQ(nullptr, info()->getTutorialByID(987654));
    EXPECT_EQ(nullptr, info()->getTutorialByName("no_such_record"));
    EXPECT_EQ(nullptr, info()->getUnlockItemBySystem("no_such_system"));
    EXPECT_EQ(nullptr, info()->getPracticeInfoByID(987654));
    EXPECT_EQ(nullptr, info()->getPracticeChanceInfoByID(987654));
    EXPECT_EQ(nullptr, info()->getBigAvatarImgNameByAvatarID(987654));
    EXPECT_EQ(nullptr, info()->getBuildingPreviousUpgradeInfo(987654));
    EXPECT_EQ(signs, info()->signs().size());
    EXPECT_EQ(tutorials, info()->tutorials().size());
    EXPECT_EQ(unlocks, info()->unlocks().size());
    EXPECT_EQ(tips, info()->tips().size());
    EXPECT_EQ(practices, info()->practices().size());
}

// Keys that must exist answer null or 0 with a log line instead of reading outside a table.
TEST_F(LookupsTest, LookupsOfKeysThatMustExistAnswerNullOrZeroWithALogLine)
{
    // Has to exist before the first lookup, because the line count at the end covers the whole
    // test.
    kwtest::LogCapture log;
    EXPECT_EQ(nullptr, info()->getPracticeLevelInfo(0));
    EXPECT_EQ(nullptr, info()->getPracticeLevelInfo(100000));
    EXPECT_EQ(0u, info()->getPracticeNextLevelExpByLevel(0));
    EXPECT_EQ(nullptr, kwPlayerLevelRow(0));
    EXPECT_EQ(nullptr, kwPlayerLevelRow(100000));
    EXPECT_EQ(nullptr, info()->getAffectedGeneralTypeIDs(987654));
    EXPECT_EQ(0u, info()->getPlayerUnlockGeneralSlotLevel(0));
    EXPECT_EQ(nullptr, info()->getSkillTypeInfoText(987654));
    EXPECT_EQ(nullptr, info()->getItemAvatarImgName(987654));
    EXPECT_EQ(nullptr, info()->getGeneralAvatarImgName(987654));
    EXPECT_EQ(nullptr, info()->getEquipmentAvatarImgName(987654));
    // Both start at 1 so that the first call fails the test if it leaves its outputs untouched
    // instead of writing 0.
    float attack = 1.0f, defence = 1.0f;
    info()->getGeneralBaseAttackAndDefenseByLevel(987654, 3, attack, defence);
    EXPECT_EQ(0.0f, attack);
    EXPECT_EQ(0.0f, defence);
    info()->getWeaponAttackByLevel(987654, 3, attack);
    EXPECT_EQ(0.0f, attack);
    info()->getArmorDefenseByLevel(987654, 3, defence);
    EXPECT_EQ(0.0f, defence);
    // Fourteen lookups are made above, so this asks for at least one line per lookup on average;
    // further trace lines are allowed.
    EXPECT_GE(log.lines().size(), 14u);
}

TEST_F(LookupsTest, SoulTypeOfSoulItems)
{
    // The last digit runs against the soul type: 522001 gives 3 and 522003 gives 1. Ids outside
    // these, 0 included, also give 1, so an answer of 1 does not prove that the id is a soul item.
    const struct {
        unsigned typeID;
        unsigned soulType;
    } cases[] = {{522001, 3}, {522002, 2}, {522003, 1}, {0, 1}, {509001, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.soulType, info()->getGeneralSoulTypeBySoulTypeID(c.typeID)) << c.typeID;
    }
}

TEST_F(LookupsTest, TipsOfWalkerKindsAndNoneForTheLord)
{
    EXPECT_EQ(nullptr, info()->getTipsByNpcType(NPC_TYPE_LORD));
    EXPECT_EQ(nullptr, info()->getTipsByNpcType(7));
    // The index is the walker kind and the text is its key in the tips table. Kind 4 has no key
    // here and is skipped by the loop.
    const char* names[] = {"baixing_nan", "baixing_nv", "laoren_nan", "laoren_nv", nullptr, "cock", "cat"};
    for (unsigned kind = 0; kind < 7; ++kind) {
        if (!names[kind]) continue;
        auto found = info()->tips().find(names[kind]);
        // The address of the stored list is compared, not its contents: the lookup must hand out
        // the table's own vector, or null when the table has no list under that name.
        const std::vector<unsigned>* expected = found == info()->tips().end() ? nullptr : &found->second;
        EXPECT_EQ(expected, info()->getTipsByNpcType(kind)) << names[kind];
    }
}

TEST_F(LookupsTest, ProvokeAndFlauntIdsAreTwoDifferentIdsOfTheirRange)
{
    // A fixed seed makes draws from the drand48 family repeat from run to run, so a failure can be
    // reproduced.
    srand48(7);
    struct Range {
        // A pointer to a const member function lets both pickers, which share one signature, run
        // through the same loop.
        void (KwStaticInfo::*pick)(unsigned&, unsigned&) const;
        unsigned first;
    } ranges[] = {{&KwStaticInfo::getProvokeTextID, 10020201}, {&KwStaticInfo::getFlauntTextID, 10020101}};
    for (const Range& range : ranges) {
        std::set<unsigned> seenFirst;
        std::set<unsigned> seenSecond;
        for (int i = 0; i < 400; ++i) {
            unsigned a = 0, b = 0;
            (info()->*range.pick)(a, b);
            // ASSERT rather than EXPECT: the first bad pair ends the test instead of reporting up
            // to 400 of them.
            ASSERT_NE(a, b);
            ASSERT_GE(a, range.first);
            ASSERT_LE(a, range.first + 9);
            ASSERT_GE(b, range.first);
            ASSERT_LE(b, range.first + 9);
            seenFirst.insert(a);
            seenSecond.insert(b);
        }
        // Both outputs must reach all ten ids, first to first + 9, which catches a range one short
        // or a second pick that can't land on some id. With even draws an id is missed in 400
        // rounds with a chance of 0.9^400, about 5e-19.
        EXPECT_EQ(10u, seenFirst.size());
        EXPECT_EQ(10u, seenSecond.size());
    }
}

TEST_F(LookupsTest, UnknownTypeIdIsTheGeneralKindWithASecondTraceLine)
{
    kwtest::LogCapture log;
    EXPECT_EQ(0u, info()->getCardTypeByTypeID(987654321));
    // An id found in a table leaves one trace line from that source file and an unknown one leaves
    // two. The answer 0 alone can't tell them apart, since it is also the kind of a general.
    EXPECT_EQ(2u, log.count("KwStaticInfoLookups.cpp,"));
    // Without this the two lines above would be added to the count for gold.
    log.clear();
    unsigned gold = info()->getConfig("common_jin");
    // getConfig answers 0 for a missing name, so 0 means there is no gold id to look up.
    if (gold != 0) {
        EXPECT_EQ(997u, info()->getCardTypeByTypeID(gold));
        EXPECT_EQ(1u, log.count("KwStaticInfoLookups.cpp,"));
    }
    unsigned silver = info()->getConfig("common_yin");
    if (silver != 0) {
        EXPECT_EQ(998u, info()->getCardTypeByTypeID(silver));
    }
}

TEST_F(LookupsTest, PictureAndSoundNames)
{
    // Avatars 4 and 77 have no pictures of their own and get those of avatar 1.
    const struct {
        unsigned avatar;
        const char* idle;
        const char* into;
    } avatars[] = {
        {0, "kw_idle_10100_05.png", "kw_into_10100_01.png"}, {1, "kw_idle_10200_05.png", "kw_into_10200_01.png"},
        {2, "kw_idle_10400_05.png", "kw_into_10400_01.png"}, {3, "kw_idle_10500_05.png", "kw_into_10500_01.png"},
        {4, "kw_idle_10200_05.png", "kw_into_10200_01.png"}, {77, "kw_idle_10200_05.png", "kw_into_10200_01.png"},
    };
    for (const auto& a : avatars) {
        EXPECT_STREQ(a.idle, KwStaticInfo::getAvatarImgNameByAvatarID(a.avatar));
        EXPECT_STREQ(a.into, KwStaticInfo::getIntoAvatarImgNameByAvatarID(a.avatar));
    }
    EXPECT_STREQ("Music/guanyu.mp3", KwStaticInfo::getGeneralSoundName("guanyu"));
    std::string longName(400, 'x');
    // The whole name would take 6 + 400 + 4 = 410 characters with its folder and ending; the
    // answer is cut to 255.
    EXPECT_EQ(255u, std::string(KwStaticInfo::getGeneralSoundName(longName.c_str())).size());
    // Built-in avatar figures 0 to 3 always exist.
    ASSERT_NE(nullptr, info()->getBigAvatarImgNameByAvatarID(1));
    EXPECT_EQ(info()->avatarFigures().at(1) + ".png", info()->getBigAvatarImgNameByAvatarID(1));
}

TEST_F(LookupsTest, BuildingSheetsByRangesOfTenLevels)
{
    // The last two digits are the level, valid from 01 to 10, and the digits before them choose
    // the sheet. So 800110 still has the teahouse sheet, while 800100 and 800111, one step outside
    // on either side, have none.
    const struct {
        unsigned id;
        const char* sheet;
    } cases[] = {
        {800101, "TP/BUILDING_TEAHOUSE.plist"}, {800110, "TP/BUILDING_TEAHOUSE.plist"}, {800111, nullptr},
        {800100, nullptr},  {800205, "TP/BUILDING_BUTCHER.plist"}, {800310, "TP/BUILDING_RICESHOP.plist"},
        {800401, "TP/BUILDING_HOTPOT.plist"}, {800501, "TP/BUILDING_PAINTING.plist"},
        {800601, "TP/BUILDING_ROASTDUCK.plist"}, {800701, "TP/BUILDING_SILKSHOP.plist"},
        {800801, "TP/BUILDING_JEWELSTORE.plist"}, {800901, "TP/BUILDING_INN.plist"},
        {801001, "TP/BUILDING_HOUSE.plist"}, {801010, "TP/BUILDING_HOUSE.plist"}, {801011, nullptr},
        {801101, nullptr}, {1, nullptr}, {2, nullptr},
    };
    for (const auto& c : cases) {
        const char* sheet = KwBuilding::getBuildingResourceName(c.id);
        if (c.sheet) {
            EXPECT_STREQ(c.sheet, sheet) << c.id;
        } else {
            EXPECT_EQ(nullptr, sheet) << c.id;
        }
    }
}

TEST_F(LookupsTest, TutorialStepPicturesAndNames)
{
    KwTutorialItem step;
    const struct {
        unsigned style;
        const char* mask;
    } masks[] = {{0, ""}, {1, "main_mask.png"}, {2, "main_mask2.png"}, {3, "main_mask.png"}, {4, ""}};
    // Styles 1 and 3 share a picture; 0 and 4 give an empty string, not null.
    for (const auto& m : masks) {
        step.maskStyle = m.style;
        EXPECT_STREQ(m.mask, step.getMaskImgName()) << m.style;
    }
    EXPECT_EQ(1.0f, step.getAvatarScale());

    KwPlayer::shared()->nickname = "Cao";
    // avatarName is a text id with two special values: 0 means no name and 1 means the player's
    // nickname.
    step.avatarName = 0;
    EXPECT_STREQ("", step.getAvatarName());
    step.avatarName = 1;
    EXPECT_STREQ("Cao", step.getAvatarName());
    // The step is left as it was; only the player changes, which shows that the nickname is read
    // on each call and not kept in the step.
    KwPlayer::shared()->nickname = "Liu";
    EXPECT_STREQ("Liu", step.getAvatarName());
    step.avatarName = 987654;
    EXPECT_STREQ(info()->getTextByID(987654), step.getAvatarName());

    // The text "0" means no picture and "player" means the player's own avatar; a name such as
    // "guide" is wrapped as YD_guide.png.
    step.avatar = "0";
    EXPECT_EQ(nullptr, step.getAvatarImgName());
    step.avatar = "guide";
    EXPECT_STREQ("YD_guide.png", step.getAvatarImgName());
    step.avatar = "player";
    KwPlayer::shared()->avatar = 2;
    EXPECT_STREQ(info()->getBigAvatarImgNameByAvatarID(2), step.getAvatarImgName());
}

TEST_F(LookupsTest, ChanceTipsComeFromTheListOfTheTrainingKind)
{
    KwPracticeChance chance;
    kwtest::LogCapture log;
    EXPECT_EQ(nullptr, chance.getChanceInfoByPracticeType(PRACTICE_TYPE_ATTACK));
    EXPECT_TRUE(log.contains("no training chance tips"));
    // Only the defence list is filled, so the null for attack below shows that one kind doesn't
    // borrow the other's tips. A single entry also leaves the choice of tip no room to vary.
    chance.defenceTips = {987654};
    EXPECT_EQ(nullptr, chance.getChanceInfoByPracticeType(PRACTICE_TYPE_ATTACK));
    EXPECT_STREQ("**文字缺失**", chance.getChanceInfoByPracticeType(PRACTICE_TYPE_DEFENCE));
    // Kind 5 is answered from the defence list too. The id has no text, so the text table's
    // placeholder comes back instead of null.
    EXPECT_STREQ("**文字缺失**", chance.getChanceInfoByPracticeType(5));
}

// The income line's numbers: the text template itself comes from the text table.
TEST_F(LookupsTest, IncomeLinePicksItsTextAndWritesSilverAndPeriod)
{
    // Silver from 10000 up is written in units of ten thousand and minutes from 60 up in hours:
    // 12500 becomes 1.25 and 90 becomes 1.5. Each of the four combinations has its own text id,
    // and 9999 with 59 and 10000 with 60 sit on the two sides of both limits.
    const struct {
        unsigned silver, minutes, textID;
        const char* silverText;
        const char* periodText;
    } cases[] = {
        {12500, 90, 10010831, "1.25", "1.5"},
        {12000, 90, 10010831, "1.2", "1.5"},
        {500, 30, 10010807, "500", "30"},
        {10000, 60, 10010831, "1", "1"},
        {9999, 59, 10010807, "9999", "59"},
        {9999, 60, 10010830, "9999", "1"},
        {20000, 45, 10010829, "2", "45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.silver);
        KwBuilding building;
        building.profitSilver = c.silver;
        building.profitCD = c.minutes;
        kwtest::LogCapture log;
        std::string line = building.getIncomeInfoText();
        EXPECT_TRUE(log.contains(std::string("incomeValueStr = ") + c.silverText));
        EXPECT_TRUE(log.contains(std::string("durationValueStr = ") + c.periodText));
        std::string expected = info()->getTextByID(c.textID);
        EXPECT_TRUE(log.contains("text = " + expected));
        // The amount can only appear in the line if the loaded text has a place for it.
        if (expected.find("@1") != std::string::npos) {
            EXPECT_NE(std::string::npos, line.find(c.silverText));
        }
    }
}

} // namespace

namespace {

// The ids, names and numbers in this group are written out from the loaded tables, so a change to
// those records has to be made here as well.
class FixtureLookupsTest : public kwtest::PlayerTest {
protected:
    KwStaticInfo* info() { return KwStaticInfo::shared(); }
};

TEST_F(FixtureLookupsTest, RecordsByNameAndNeighbourLevels)
{
    const KwTutorialItem* step = info()->getTutorialByName("save_shurunicheng");
    ASSERT_NE(nullptr, step);
    EXPECT_EQ(3u, step->id);
    EXPECT_EQ(nullptr, info()->getTutorialByName("save_shuru")); // whole names only

    const KwBuilding* below = info()->getBuildingPreviousUpgradeInfo(800102);
    ASSERT_NE(nullptr, below);
    EXPECT_EQ(800101u, below->id);
    const KwBuilding* next = below->getNextLevelBuilding();
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(800102u, next->id);
    // Follows the upgrade links to the last level, which is marked by an upgradedBuilding of 0;
    // the walk ends only if the links form no circle.
    const KwBuilding* top = next;
    while (top->getNextLevelBuilding()) top = top->getNextLevelBuilding();
    EXPECT_EQ(0u, top->upgradedBuilding);

    const std::vector<unsigned>* tips = info()->getTipsByNpcType(NPC_TYPE_MALE_COMMONER);
    ASSERT_NE(nullptr, tips);
    EXPECT_EQ(std::vector<unsigned>({75000001, 75000002}), *tips);
    const std::vector<unsigned>* affected = info()->getAffectedGeneralTypeIDs(290101);
    ASSERT_NE(nullptr, affected);
    // The list keeps its order and its repeats: each general appears twice and must not be merged.
    EXPECT_EQ(std::vector<unsigned>({190101, 190101, 190104, 190104}), *affected);
}

TEST_F(FixtureLookupsTest, SlotsOpenedByPlayerLevels)
{
    // Four building slots from the start, the fifth at level 5.
    EXPECT_EQ(1u, info()->getPlayerNeededLevelOfUnlockingBase(0));
    EXPECT_EQ(1u, info()->getPlayerNeededLevelOfUnlockingBase(3));
    EXPECT_EQ(5u, info()->getPlayerNeededLevelOfUnlockingBase(4));
    // 999 is the answer for a slot that no player level opens.
    EXPECT_EQ(999u, info()->getPlayerNeededLevelOfUnlockingBase(100));

    const std::vector<KwPlayerLevel*>& rows = info()->playerLevels();
    unsigned next = info()->getPlayerUnlockGeneralSlotLevel(1);
    // These two checks guard the indexing below: levels count from 1, so the row of level next is
    // rows[next - 1].
    ASSERT_GT(next, 1u);
    ASSERT_LE(next, rows.size());
    EXPECT_GT(rows[next - 1]->generalColumn, rows[0]->generalColumn);
    // No level before next may already have more slots than level 1, so next is the first level
    // that adds one and not just a later one.
    for (unsigned level = 2; level < next; ++level) EXPECT_EQ(rows[0]->generalColumn, rows[level - 1]->generalColumn);
    unsigned top = info()->getConfig("character_max_level");
    // At the highest level the answer is not a level but the configured maximum number of slots.
    EXPECT_EQ(info()->getConfig("general_slot_max"), info()->getPlayerUnlockGeneralSlotLevel(top));
}

// Level 0 (a record before its first snapshot) reads as level 1 instead of wrapping round.
TEST_F(FixtureLookupsTest, BaseValuesGrowWithTheLevelFromLevelOne)
{
    const struct {
        unsigned level;
        float attack, defence, weapon, armor;
    } cases[] = {{1, 80, 50, 40, 30}, {3, 90, 55, 48, 36}, {0, 80, 50, 40, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // -1 matches none of the expected values, so an output left unwritten fails.
        float attack = -1, defence = -1, weapon = -1, armor = -1;
        info()->getGeneralBaseAttackAndDefenseByLevel(190101, c.level, attack, defence);
        info()->getWeaponAttackByLevel(290101, c.level, weapon);
        info()->getArmorDefenseByLevel(390101, c.level, armor);
        EXPECT_FLOAT_EQ(c.attack, attack);
        EXPECT_FLOAT_EQ(c.defence, defence);
        EXPECT_FLOAT_EQ(c.weapon, weapon);
        EXPECT_FLOAT_EQ(c.armor, armor);
    }
}

TEST_F(FixtureLookupsTest, CardKindOfEveryTable)
{
    const struct {
        unsigned typeID, kind;
    } cases[] = {{200014, 0}, {290101, 1}, {390101, 2}, {509001, 3}, {901001, 9}, {997, 997}, {998, 998}};
    for (const auto& c : cases) EXPECT_EQ(c.kind, info()->getCardTypeByTypeID(c.typeID)) << c.typeID;
}

TEST_F(FixtureLookupsTest, CountsPicturesAndTexts)
{
    // The outputs are passed in the order camp 2, 3, 1, 4; swapping arguments still compiles, as
    // all four are unsigned references.
    unsigned n2 = 0, n3 = 0, n1 = 0, n4 = 0;
    unsigned sum = info()->getGeneralTypeCountInNation(n2, n3, n1, n4);
    unsigned expected[6] = {0, 0, 0, 0, 0, 0};
    for (const auto& entry : info()->generals()) {
        // The bound keeps a camp above 5 from writing past the array. Camps 0 and 5 are counted
        // here but belong to none of the four outputs, nor to the sum.
        if (entry.second->camps <= 5) ++expected[entry.second->camps];
    }
    EXPECT_EQ(expected[1], n1);
    EXPECT_EQ(expected[2], n2);
    EXPECT_EQ(expected[3], n3);
    EXPECT_EQ(expected[4], n4);
    EXPECT_EQ(n1 + n2 + n3 + n4, sum);

    EXPECT_STREQ("item_yaoqinglibao.png", info()->getItemAvatarImgName(501001));
    EXPECT_STREQ("test_general_a.png", info()->getGeneralAvatarImgName(190101));
    EXPECT_STREQ("test_sword.png", info()->getEquipmentAvatarImgName(290101));

    const KwBuilding* teahouse = kwFindRecord(info()->buildings(), 800101u);
    ASSERT_NE(nullptr, teahouse);
    // 500 and 30 lie below 10000 silver and 60 minutes, so both are written unscaled.
    EXPECT_STREQ("每30分钟可收获500银币", teahouse->getIncomeInfoText());

    const std::vector<unsigned>& loading = info()->tips().at("loading");
    std::string tip = info()->getRandomLoadingTip();
    bool found = false;
    // The tip is drawn at random, so it is enough that it equals one of the texts in the loading
    // list.
    for (unsigned id : loading) found = found || tip == info()->getTextByID(id);
    EXPECT_TRUE(found) << tip;

    const KwPracticeLevel* row = info()->getPracticeLevelInfo(1);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(row->exp, info()->getPracticeNextLevelExpByLevel(1));
    // Levels count from 1, so the table's size is itself the last valid level.
    EXPECT_EQ(info()->practiceLevels().back(), info()->getPracticeLevelInfo(info()->practiceLevels().size()));
}

} // namespace
