// Strength of a player over the test rows of the fixture tables: generals 1901xx, weapons
// 2901xx, armour 3901xx, skills 9901xx (conditions), 9902xx (camp king skills), 9903xx
// (random skills) and the buff item 590101 (value 0.15).
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "PlayerTestSupport.h"
#include "VxData.h"
#include "data/KwDataTypes.h"
#include "data/KwStaticFind.h"

namespace {

// Fixture for the strength rules. The tests put generals, weapons and armour into the player by id
// and then compare the player's results with numbers worked out from the table rows. Equipment is
// linked by id, so a general's weaponID may be set before the weapon itself is added.
class StrengthTest : public kwtest::PlayerTest {
protected:
    // The base set-up has to run first, because the lines after it use the player. The line-up
    // needs its five zero slots here: tests write single slots by index, and a 0 stands for an
    // empty slot.
    void SetUp() override
    {
        PlayerTest::SetUp();
        player->level = 1;
        player->armedGenerals = {0, 0, 0, 0, 0};
    }

    // General A of the worked example: base attack 80 + 2 x 5 = 90 at level 3.
    KwGeneralAttributes* generalA(unsigned id = 1)
    {
        KwGeneralAttributes* a = addGeneral(id, 190101, 3);
        // Joins the base attack before any ratio applies: 10 + 90 = 100.
        a->extraAtk = 10;
        // 990103 has the largest ratio on purpose. If its unmet condition were ignored, the factor
        // would be 1.65 instead of 1.35, and the worked example would miss its value by 30.
        a->skillAttackRatios = {{990101, 0.1f}, {990102, 0.05f}, {990103, 0.3f}, {990201, 0.2f}};
        a->skillDefenseRatios = {{990101, 0.05f}, {990201, 0.1f}};
        return a;
    }

    // The lord's own attack, without any general. Tests subtract or add it so that they need not
    // repeat the number of the level row.
    int lordAttack()
    {
        int atk = 0, def = 0;
        player->getAttackAndDefenseWithoutGenerals(atk, def);
        return atk;
    }
};

TEST_F(StrengthTest, WorkedExampleOfOneGeneral)
{
    KwGeneralAttributes* a = generalA();
    a->weaponID = 10;
    addWeapon(10, 290101); // attack 40 at level 1
    // Arming the general is part of the example: 990101 holds when its general stands in the
    // line-up, and the camp share of 0.2 is gathered from the armed generals.
    player->armedGenerals[0] = 1;
    int atk = 0, def = 0;
    float atkRatio = 0, defRatio = 0;
    player->getArmedGeneralTotalAttackAndDefense(1, atk, def, atkRatio, defRatio);
    // (10 + 90) x (1 + 0.1 + 0.05 + camp 0.2) + 40; skill 990103 needs two weapons at once.
    EXPECT_EQ(175, atk);
    // The ratio handed back includes the camp share: 0.1 + 0.05 + 0.2.
    EXPECT_FLOAT_EQ(0.35f, atkRatio);
    // (0 + 50 + 2 x 2.5) x (1 + 0.05 + 0.1), truncated.
    EXPECT_EQ(63, def);
    EXPECT_FLOAT_EQ(0.15f, defRatio);

    int plainAtk = 0, plainDef = 0;
    // The values outside the line-up leave out ratios and equipment alike. Weapon 10 is still on
    // the general, yet the attack is 10 + 90 = 100 and the defence 50 + 2 x 2.5 = 55.
    player->getNotArmedGeneralTotalAttackAndDefense(1, plainAtk, plainDef);
    EXPECT_EQ(100, plainAtk);
    EXPECT_EQ(55, plainDef);
}

// 1 + 0.7 rounds up in single precision (1.70000005) but not in double (1.69999999), so the
// rule's float arithmetic and a double one truncate to different whole numbers.
TEST_F(StrengthTest, GeneralValuesAreSinglePrecisionTruncatedTowardZero)
{
    struct Case {
        unsigned extraAtk;
        float campBonus;
        int attack;
    } cases[] = {
        {10, 0.7f, 153},  // (10 + 80) x 1.7: 153 in float, 152.99999 in double
        {0, 0.7f, 136},   // 80 x 1.7
        {1, 0.0f, 81},
        {11, 0.55f, 141}, // 91 x 1.55 = 141.05
    };
    // The general has no weapon, no ratios set and no slot in the line-up, so the camp bonus
    // passed in below is the one factor that can change the result.
    KwGeneralAttributes* general = addGeneral(1, 190101); // camp 2, base attack 80 at level 1
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attack);
        general->extraAtk = c.extraAtk;
        // The array is indexed by camp number, so the bonus for a general of camp 2 stands at
        // index 2.
        const float campAtk[6] = {0, 0, c.campBonus, 0, 0, 0};
        const float campDef[6] = {0, 0, 0, 0, 0, 0};
        int atk = 0, def = 0;
        float atkRatio = 0, defRatio = 0;
        player->getArmedGeneralTotalAttackAndDefense(1, atk, def, atkRatio, defRatio, campAtk, campDef);
        EXPECT_EQ(c.attack, atk);
        // Compared exactly, not within a few units of the last place: with no other ratio to add,
        // the bonus has to come back as the same float.
        EXPECT_EQ(c.campBonus, atkRatio);
    }
}

TEST_F(StrengthTest, CampBonusCountsEachKingSkillOnceWithItsBestRatio)
{
    struct Case {
        const char* name;
        unsigned secondType;
        unsigned secondSkill;
        float expected;
    } cases[] = {
        {"shared master skill takes the best ratio", 190102, 990201, 0.15f},
        {"different master skills add up", 190103, 990202, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without generals, since ids 1 to 3 are used again and a ratio kept from
        // the case before could win the comparison.
        VxFreeMap(&player->generals);
        addGeneral(1, 190101)->skillAttackRatios[990201] = 0.1f;
        // With the same skill on both generals the larger ratio counts, max(0.1, 0.15) = 0.15;
        // with two skills the ratios add up, 0.1 + 0.15 = 0.25.
        addGeneral(2, c.secondType)->skillAttackRatios[c.secondSkill] = 0.15f;
        addGeneral(3, 190104); // camp 3, no king skill
        player->armedGenerals = {1, 2, 3, 0, 0};
        float atkBonus = 0, defBonus = 0;
        player->findKingSkillEffectByNation(2, atkBonus, defBonus);
        EXPECT_FLOAT_EQ(c.expected, atkBonus);
        EXPECT_FLOAT_EQ(0.0f, defBonus);
        // The variables still hold the bonus of camp 2. A result of 0 shows that the call
        // overwrites its outputs, unlike the totals, which add onto theirs.
        player->findKingSkillEffectByNation(3, atkBonus, defBonus);
        EXPECT_FLOAT_EQ(0.0f, atkBonus);
    }
    unsigned camp = 0;
    // Starting at 1 shows that the ratio is set to 0 even when the answer is false. The generals
    // are those of the last case, so general 2 holds 990202 at 0.15.
    float atkRatio = 1, defRatio = 1;
    EXPECT_FALSE(player->isGeneralHasKingSkill(3, camp, atkRatio, defRatio));
    EXPECT_EQ(0.0f, atkRatio);
    EXPECT_TRUE(player->isGeneralHasKingSkill(2, camp, atkRatio, defRatio));
    EXPECT_EQ(2u, camp);
    EXPECT_FLOAT_EQ(0.15f, atkRatio);
}

// Two generals of camp 2 sharing the master skill 990201, armed in slot order: each of the
// attack and the defence bonus is the larger ratio of the two, whichever slot holds it, and
// the two bonuses are chosen apart from each other.
TEST_F(StrengthTest, SharedKingSkillTakesTheBestRatioWhicheverSlotHoldsIt)
{
    // Every case expects 0.3 and 0.2, so the rows differ just in which slot holds each maximum.
    // Taking the first or the last general found would fail at least one of them.
    struct Case {
        const char* name;
        float firstAtk, firstDef;   // the general in the first slot
        float secondAtk, secondDef; // the general in the second slot
        float atkBonus, defBonus;
    } cases[] = {
        {"the larger ratio in the first slot", 0.3f, 0.2f, 0.1f, 0.05f, 0.3f, 0.2f},
        {"the larger ratio in the second slot", 0.1f, 0.05f, 0.3f, 0.2f, 0.3f, 0.2f},
        {"attack best in the first, defence in the second", 0.3f, 0.05f, 0.1f, 0.2f, 0.3f, 0.2f},
        {"defence best in the first, attack in the second", 0.1f, 0.2f, 0.3f, 0.05f, 0.3f, 0.2f},
        {"no defence ratio in the second slot", 0.1f, 0.2f, 0.3f, 0.0f, 0.3f, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VxFreeMap(&player->generals);
        KwGeneralAttributes* first = addGeneral(1, 190101);
        first->skillAttackRatios[990201] = c.firstAtk;
        first->skillDefenseRatios[990201] = c.firstDef;
        KwGeneralAttributes* second = addGeneral(2, 190102);
        second->skillAttackRatios[990201] = c.secondAtk;
        // For the last case the skill has no defence entry at all, rather than an entry of 0. The
        // missing key must not displace the 0.2 of the first general.
        if (c.secondDef > 0) second->skillDefenseRatios[990201] = c.secondDef;
        player->armedGenerals = {1, 2, 0, 0, 0};
        float atkBonus = 0, defBonus = 0;
        player->findKingSkillEffectByNation(2, atkBonus, defBonus);
        EXPECT_FLOAT_EQ(c.atkBonus, atkBonus);
        EXPECT_FLOAT_EQ(c.defBonus, defBonus);
    }
}

TEST_F(StrengthTest, NormalSkillConditionsOnGeneralsWeaponsAndArmour)
{
    // The three types carry different conditions: 990106 is tried on the second general and holds
    // once the fourth is armed beside it, while 990104 and 990105 are tried on the general of type
    // 190104.
    KwGeneralAttributes* a = addGeneral(1, 190101);
    KwGeneralAttributes* b = addGeneral(2, 190102);
    KwGeneralAttributes* d = addGeneral(4, 190104);
    addWeapon(10, 290101);
    addWeapon(11, 290102);
    addArmor(20, 390101);
    struct Case {
        const char* name;
        KwGeneralAttributes* general;
        unsigned weapon, armor;
        std::vector<unsigned> armed;
        unsigned skill;
        bool active;
    } cases[] = {
        {"own origin armed", a, 0, 0, {1}, 990101, true},
        {"named general not armed", a, 0, 0, {}, 990101, false},
        {"general condition by origin", b, 0, 0, {2, 4}, 990106, true},
        {"general condition unmet", b, 0, 0, {2}, 990106, false},
        {"weapon matches", a, 10, 0, {1}, 990102, true},
        {"no weapon fails a weapon condition", a, 0, 0, {1}, 990102, false},
        {"other weapon fails", a, 11, 0, {1}, 990102, false},
        {"two different weapon types never hold", a, 10, 0, {1}, 990103, false},
        {"the same type twice holds", d, 10, 0, {4}, 990104, true},
        {"armour matches", d, 0, 20, {4}, 990105, true},
        {"no armour fails", d, 0, 0, {4}, 990105, false},
        {"a camp skill is not a normal skill", a, 0, 0, {1}, 990201, false},
        {"skill id 0", a, 0, 0, {1}, 0, false},
        {"unknown skill", a, 0, 0, {1}, 987654, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both ids are written in every case, 0 meaning nothing worn, so that no equipment carries
        // over from the row before.
        c.general->weaponID = c.weapon;
        c.general->armorID = c.armor;
        // The whole list is replaced, so the check also has to work with line-ups of no, one or
        // two entries instead of five.
        player->armedGenerals = c.armed;
        EXPECT_EQ(c.active, player->isGeneralNormalSkillActive(c.general, c.skill));
    }
}

TEST_F(StrengthTest, RandomSkillRaisesOnlyTheEquipmentItsWearerWears)
{
    addWeapon(10, 290101, 3); // 40 + 2 x 4 = 48
    addArmor(20, 390101, 1);  // 30
    KwGeneralAttributes* wearer = addGeneral(1, 190101);
    wearer->weaponID = 10;
    wearer->armorID = 20;
    // Same type as the wearer and, below, the same random skill, but with neither item on. Any
    // difference between the two generals therefore comes from wearing the item.
    KwGeneralAttributes* other = addGeneral(2, 190101);
    struct Case {
        const char* name;
        unsigned randomSkill;
        unsigned weaponAttack, armorDefense;
    } cases[] = {
        {"no random skill", 0, 48, 30},
        {"type 16 raises the weapon by half", 990301, 72, 30},
        {"type 17 raises the armour by half", 990302, 48, 45},
        {"another effect type raises nothing", 990303, 48, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wearer->randomSkillTypeID = c.randomSkill;
        other->randomSkillTypeID = c.randomSkill;
        EXPECT_EQ(c.weaponAttack, player->getWeaponAttack(10, wearer));
        EXPECT_EQ(c.armorDefense, player->getArmorDefense(20, wearer));
        EXPECT_EQ(48u, player->getWeaponAttack(10, other));
        // Without a general the call gives the weapon's plain value for its level, 40 + 2 x 4 =
        // 48.
        EXPECT_EQ(48u, player->getWeaponAttack(10, nullptr));
        EXPECT_EQ(30u, player->getArmorDefense(20, other));
    }
}

TEST_F(StrengthTest, TotalsAddOntoTheCountersAndIncludeTheLord)
{
    generalA();
    addGeneral(2, 190104);
    // The gap in slot 1 checks that an empty slot is passed over and does not end the count.
    player->armedGenerals = {1, 0, 2, 0, 0};
    int lordAtk = 0, lordDef = 0;
    player->getAttackAndDefenseWithoutGenerals(lordAtk, lordDef);
    const KwPlayerLevel* row = kwPlayerLevelRow(1);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(static_cast<int>(row->att), lordAtk);

    // Each general's share is cut to a whole number by itself before the shares are added, so the
    // expected total is a plain sum of integers.
    int aAtk = 0, aDef = 0, dAtk = 0, dDef = 0;
    float r1, r2;
    player->getArmedGeneralTotalAttackAndDefense(1, aAtk, aDef, r1, r2);
    player->getArmedGeneralTotalAttackAndDefense(2, dAtk, dDef, r1, r2);

    int atk = 0, def = 0;
    player->getTotalAttackAndDefense(atk, def);
    EXPECT_EQ(aAtk + dAtk + lordAtk, atk);
    EXPECT_EQ(aDef + dDef + lordDef, def);
    // The counters are added to, not set, so a caller who wants the bare strength has to pass
    // zeros.
    int atk7 = 7, def3 = 3;
    player->getTotalAttackAndDefense(atk7, def3);
    EXPECT_EQ(atk + 7, atk7);
    EXPECT_EQ(def + 3, def3);

    // Another slot list still takes its camp bonus from the line-up.
    int listAtk = 0, listDef = 0;
    player->getTotalAttackAndDefenseIgnoreBuff(listAtk, listDef, {1});
    EXPECT_EQ(aAtk + lordAtk, listAtk);
}

TEST_F(StrengthTest, ActiveBuffsRaiseEverythingAccumulated)
{
    generalA();
    player->armedGenerals[0] = 1;
    int atk = 0, def = 0;
    player->getTotalAttackAndDefenseIgnoreBuff(atk, def);
    // With an attack of 0 the raised and the plain value would be equal, and the checks below
    // would prove nothing.
    ASSERT_GT(atk, 0);

    player->atkBuff = new KwBuff{590101, 10, 0.0f};
    int buffedAtk = 0, buffedDef = 0;
    player->getTotalAttackAndDefense(buffedAtk, buffedDef);
    // The increase is truncated, not the sum, and it is computed in float as the rule does.
    EXPECT_EQ(atk + static_cast<int>(static_cast<float>(atk) * 0.15f), buffedAtk);
    EXPECT_EQ(def, buffedDef);

    // A buff whose time has run out stays on the player but no longer counts; the remaining
    // seconds decide, not the presence of the object.
    player->atkBuff->remainSec = 0;
    player->defBuff = new KwBuff{590101, 5, 0.0f};
    // Back to zero, or the second total would be added onto the first and raised along with it.
    buffedAtk = buffedDef = 0;
    player->getTotalAttackAndDefense(buffedAtk, buffedDef);
    EXPECT_EQ(atk, buffedAtk);
    EXPECT_EQ(def + static_cast<int>(static_cast<float>(def) * 0.15f), buffedDef);
}

// The counters passed in count as strength already gathered, so they bring the total to 1005
// before the buff item (value 0.15) raises it: 1005 + truncate(150.75) = 1155.
TEST_F(StrengthTest, FifteenPercentBuffRaises1005To1155WhileItLasts)
{
    int lordAtk = 0, lordDef = 0;
    player->getAttackAndDefenseWithoutGenerals(lordAtk, lordDef);
    player->atkBuff = new KwBuff{590101, 0, 0.0f};
    player->defBuff = new KwBuff{590101, 0, 0.0f};
    const struct {
        unsigned attackSeconds, defenceSeconds;
        int atk, def;
    } cases[] = {{10, 0, 1155, 1005}, {0, 10, 1005, 1155}, {0, 0, 1005, 1005}, {1, 1, 1155, 1155}};
    for (const auto& c : cases) {
        // Gives each case its own number in a failure message: 1000, 10, 0 and 101.
        SCOPED_TRACE(c.attackSeconds * 100 + c.defenceSeconds);
        player->atkBuff->remainSec = c.attackSeconds;
        player->defBuff->remainSec = c.defenceSeconds;
        // The line-up is empty, so the lord's values are all that is added: (1005 - lord) + lord =
        // 1005. Since the buff raises the counters too, passing in a total that is already buffed
        // would raise it twice.
        int atk = 1005 - lordAtk, def = 1005 - lordDef;
        player->getTotalAttackAndDefense(atk, def);
        EXPECT_EQ(c.atk, atk);
        EXPECT_EQ(c.def, def);
    }
}

TEST_F(StrengthTest, EmptyLineUpHasTheLordsValuesRaisedByTheBuffs)
{
    int lordAtk = lordAttack();
    player->atkBuff = new KwBuff{590101, 10, 0.0f};
    int atk = 0, def = 0;
    player->getTotalAttackAndDefense(atk, def);
    EXPECT_EQ(lordAtk + static_cast<int>(static_cast<float>(lordAtk) * 0.15f), atk);
}

// Numbers of a snapshot near the top of the unsigned range give values beyond the integers
// of the strength: they stay at the end of the range instead of wrapping to small or negative
// numbers.
TEST_F(StrengthTest, ValuesBeyondTheIntegerRangeSaturate)
{
    KwGeneralAttributes* strong = addGeneral(1, 190101);
    // 4000000000 fits an unsigned but not an int. Together with the base attack of 80, a plain
    // conversion to 32 bits would give -294967216.
    strong->extraAtk = 4000000000u;
    strong->extraDef = 4000000000u;
    addGeneral(2, 190101)->extraAtk = 4000000000u;
    // The true value is 16000000036; wrapped to 32 bits it would be 3115098148, which looks like
    // an ordinary large number, so the check asks for exactly UINT_MAX.
    addWeapon(10, 290101, 4000000000u); // 40 + 3999999999 x 4
    player->armedGenerals = {1, 2, 0, 0, 0};

    EXPECT_EQ(UINT_MAX, player->getWeaponAttack(10, nullptr));
    int atk = 0, def = 0;
    float atkRatio = 0, defRatio = 0;
    player->getArmedGeneralTotalAttackAndDefense(1, atk, def, atkRatio, defRatio);
    EXPECT_EQ(INT_MAX, atk);
    EXPECT_EQ(INT_MAX, def);
    player->getNotArmedGeneralTotalAttackAndDefense(1, atk, def);
    EXPECT_EQ(INT_MAX, atk);
    EXPECT_EQ(INT_MAX, def);

    // Two such generals, the lord and the buff add up to no more than the top either.
    player->atkBuff = new KwBuff{590101, 10, 0.0f};
    atk = def = 0;
    player->getTotalAttackAndDefense(atk, def);
    EXPECT_EQ(INT_MAX, atk);
    EXPECT_EQ(INT_MAX, def);
    // Starts at the top with an empty slot list, so that adding the lord and the buff alone would
    // already overflow.
    atk = INT_MAX;
    def = 0;
    player->getTotalAttackAndDefense(atk, def, {});
    EXPECT_EQ(INT_MAX, atk);
}

TEST_F(StrengthTest, PlayerBeforeTheFirstSnapshotHasNoStrengthAndDoesNotCrash)
{
    // A player of its own, because the fixture's already has a level. The test deletes it itself.
    KwPlayer* fresh = KwPlayer::create();
    int atk = 0, def = 0;
    fresh->getTotalAttackAndDefense(atk, def);
    EXPECT_EQ(0, atk);
    EXPECT_EQ(0, def);
    delete fresh;

    // A general of a type the tables lack (an unknown id from the server) adds nothing.
    int lordAtk = lordAttack();
    addGeneral(9, 987654)->weaponID = 10;
    // The weapon's type is missing from the tables as well, so the lookups of both the general and
    // the weapon find no row.
    addWeapon(10, 987655);
    player->armedGenerals[0] = 9;
    atk = def = 0;
    player->getTotalAttackAndDefense(atk, def);
    EXPECT_EQ(lordAtk, atk);
    EXPECT_EQ(0u, player->getWeaponAttack(10, player->generals[9]));
}

TEST_F(StrengthTest, WhatIfOfEquipmentLeavesTheModelAsItWas)
{
    KwGeneralAttributes* a = generalA();
    player->armedGenerals[0] = 1;
    addWeapon(10, 290101);
    int before = 0, unused = 0;
    player->getTotalAttackAndDefense(before, unused);

    int atk = 0, def = 0;
    // Weapon 10 does more than add its 40: it also meets the condition of 990102, so the general's
    // factor goes from 1.3 to 1.35. The forecast has to evaluate the skills again with the weapon
    // on.
    player->getAffectedAttackAndDefenseByChangingEquipment(EQUIPMENT_TYPE_WEAPON, 1, 10, atk, def);
    a->weaponID = 10;
    int worn = 0;
    unused = 0;
    player->getTotalAttackAndDefense(worn, unused);
    EXPECT_EQ(worn, atk);
    EXPECT_GT(atk, before);
    // Taken off again, so that the total below is measured on the same state as the one before.
    a->weaponID = 0;

    int after = 0;
    unused = 0;
    player->getTotalAttackAndDefense(after, unused);
    EXPECT_EQ(before, after);
    EXPECT_EQ(0u, a->weaponID);
}

TEST_F(StrengthTest, WhatIfOfAGeneralRestoresTheSlotAndTheCandidatesOwnEquipment)
{
    KwGeneralAttributes* occupant = generalA();
    occupant->weaponID = 10;
    occupant->armorID = 20;
    addWeapon(10, 290101);
    addArmor(20, 390101);
    addWeapon(11, 290102);
    KwGeneralAttributes* candidate = addGeneral(4, 190104);
    candidate->weaponID = 11;
    player->armedGenerals[2] = 1;

    int atk = 0, def = 0;
    // The trial places general 4 in slot 2 with the occupant's weapon and armour. Afterwards the
    // slot, the candidate's weapon 11 and its empty armour place have to be as before.
    player->getAffectedAttackAndDefenseByChangingGeneral(2, 4, atk, def);
    EXPECT_EQ(1u, player->armedGenerals[2]);
    EXPECT_EQ(11u, candidate->weaponID);
    EXPECT_EQ(0u, candidate->armorID);
    EXPECT_EQ(10u, occupant->weaponID);

    // The same as the candidate standing there in the occupant's equipment.
    player->armedGenerals[2] = 4;
    candidate->weaponID = 10;
    candidate->armorID = 20;
    int expectedAtk = 0, expectedDef = 0;
    player->getTotalAttackAndDefense(expectedAtk, expectedDef);
    EXPECT_EQ(expectedAtk, atk);
    EXPECT_EQ(expectedDef, def);
    // The candidate gets its own equipment back, since the next part checks that it keeps exactly
    // that.
    candidate->weaponID = 11;
    candidate->armorID = 0;

    // An empty slot: the candidate keeps its own equipment and the slot is empty again.
    player->armedGenerals[2] = 0;
    atk = def = 0;
    player->getAffectedAttackAndDefenseByChangingGeneral(3, 4, atk, def);
    EXPECT_EQ(0u, player->armedGenerals[3]);
    EXPECT_EQ(11u, candidate->weaponID);
    EXPECT_EQ(0u, candidate->armorID);

    // A slot beyond the line-up is refused and changes nothing.
    atk = def = 0;
    // Slot 9 lies past the five slots. The counters stay at 0 and the list must not grow to make
    // room.
    player->getAffectedAttackAndDefenseByChangingGeneral(9, 4, atk, def);
    EXPECT_EQ(0, atk);
    EXPECT_EQ(5u, player->armedGenerals.size());
}

TEST_F(StrengthTest, SkillsThatAPlacementWouldActivate)
{
    KwGeneralAttributes* occupant = addGeneral(1, 190101);
    occupant->weaponID = 10;
    addWeapon(10, 290101);
    addGeneral(4, 190104);
    player->armedGenerals[0] = 1;
    // The caller owns the returned set. General 4 has no weapon of its own: 990104 holds because
    // the trial gives it the occupant's weapon 10. 990105 is absent, as the occupant has no armour
    // to pass on.
    std::unique_ptr<std::set<unsigned>> active(player->getActivatedGeneralNormalSkillsWhenArmed(4, 0));
    ASSERT_NE(nullptr, active);
    EXPECT_EQ(std::set<unsigned>({990104}), *active);
    EXPECT_EQ(1u, player->armedGenerals[0]);
    EXPECT_EQ(0u, player->generals[4]->weaponID);
    // Slot 5 is the first index past the line-up. The refusal is a null pointer, not an empty set,
    // so callers have to test for it before reading.
    EXPECT_EQ(nullptr, player->getActivatedGeneralNormalSkillsWhenArmed(4, 5));
}

} // namespace
