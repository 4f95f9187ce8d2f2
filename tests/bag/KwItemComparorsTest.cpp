// The four orders of the bag's lists, each as a table of pairs: which of the two goes first.
#include <gtest/gtest.h>

#include "EngineFixture.h"

#include "bag/KwItemComparors.h"
#include "data/KwEquipmentAttributes.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwStaticRecords.h"

namespace {

// Feeds pairs of records to the comparators for generals, weapons, armour and props and checks
// which one goes first. Each table row holds the keys of both sides and the expected answer; the
// test copies them into local records, points the player's items at these and calls the
// comparator. Most rows let one key decide while the keys after it favour the other side, so a
// wrong order of keys changes the answer. Rows with equal keys expect false, as sorting needs a
// strict order.
struct GeneralKey {
    unsigned camp, star, id, quality, level;
};
// A false firstGoesBefore covers two situations: the second goes first, or neither does because
// the two tie.
struct GeneralCase {
    const char* what;
    GeneralKey first, second;
    bool firstGoesBefore;
};
// GoogleTest finds this overload by the argument's type and prints the row's description instead
// of its raw bytes.
void PrintTo(const GeneralCase& c, std::ostream* os) { *os << c.what; }

// The records reach the static tables, whose loading autoreleases: the engine fixture drains
// the pool after each case.
class GeneralOrder : public kwtest::EngineTest, public ::testing::WithParamInterface<GeneralCase> {};

TEST_P(GeneralOrder, DecidesByTheFirstKeyThatDiffers)
{
    const GeneralCase& c = GetParam();
    // The static records are local and declared before the attributes that point at them, so they
    // live longer. Type 0 in the constructors does not matter, because the general pointer is
    // replaced below.
    KwGeneral ga, gb;
    ga.camps = c.first.camp, ga.star = c.first.star, ga.id = c.first.id;
    gb.camps = c.second.camp, gb.star = c.second.star, gb.id = c.second.id;
    KwGeneralAttributes a(1, 0, c.first.level, 0, c.first.quality, 0, 0, 0, 0, 0, 0);
    KwGeneralAttributes b(2, 0, c.second.level, 0, c.second.quality, 0, 0, 0, 0, 0, 0);
    a.general = &ga;
    b.general = &gb;
    EXPECT_EQ(c.firstGoesBefore, ItemComparorForGeneral()(&a, &b)) << c.what;
    // If the first goes before the second, the reverse must be false. For an expected false
    // nothing is asked of the reverse, since it is true in one case and false in a tie.
    if (c.firstGoesBefore) {
        EXPECT_FALSE(ItemComparorForGeneral()(&b, &a)) << c.what;
    }
}

// In the star row, 4 beats 3 although the second side has the lower id and the higher quality and
// level. Only camp 5 is favoured: camps 1 and 4 are passed over and the stars decide.
INSTANTIATE_TEST_SUITE_P(
    Bag, GeneralOrder,
    ::testing::Values(GeneralCase{"camp 5 beats a higher star", {5, 1, 900, 1, 1}, {2, 5, 100, 4, 90}, true},
                      GeneralCase{"camp 5 second loses", {2, 5, 100, 4, 90}, {5, 1, 900, 1, 1}, false},
                      GeneralCase{"other camps are not compared", {1, 3, 100, 1, 1}, {4, 4, 100, 1, 1}, false},
                      GeneralCase{"higher star first", {3, 4, 200, 1, 1}, {1, 3, 100, 4, 99}, true},
                      GeneralCase{"lower static id first", {3, 4, 100, 1, 1}, {3, 4, 200, 4, 99}, true},
                      GeneralCase{"higher quality first", {3, 4, 100, 3, 1}, {3, 4, 100, 2, 99}, true},
                      GeneralCase{"higher level first", {3, 4, 100, 3, 20}, {3, 4, 100, 3, 19}, true},
                      GeneralCase{"equal keys: neither first", {3, 4, 100, 3, 20}, {3, 4, 100, 3, 20}, false}));

// The base value is read as attack for weapons and as defence for armour.
struct EquipmentKey {
    unsigned star, base, id, level;
};
struct EquipmentCase {
    const char* what;
    EquipmentKey first, second;
    bool firstGoesBefore;
};
void PrintTo(const EquipmentCase& c, std::ostream* os) { *os << c.what; }

class EquipmentOrder : public kwtest::EngineTest, public ::testing::WithParamInterface<EquipmentCase> {};

// The same keys serve weapons (base attack) and armour (base defence); each comparator must
// read its own base value and ignore the other.
TEST_P(EquipmentOrder, WeaponsByAttackAndArmourByDefence)
{
    const EquipmentCase& c = GetParam();
    KwEquipment wa, wb, aa, ab;
    // The value the comparator should ignore is set to 1000 minus the base, which reverses its
    // order: bases 200 and 100 become 800 and 900. Reading the wrong field would thus turn the
    // answer round. Bases must not exceed 1000, or the unsigned difference wraps.
    wa.star = c.first.star, wa.weaponAttack = c.first.base, wa.armorDefence = 1000 - c.first.base, wa.id = c.first.id;
    wb.star = c.second.star, wb.weaponAttack = c.second.base, wb.armorDefence = 1000 - c.second.base, wb.id = c.second.id;
    // The armour records take star and id from the weapon ones and then swap the roles of the two
    // base values.
    aa = wa, ab = wb;
    aa.armorDefence = c.first.base, aa.weaponAttack = 1000 - c.first.base;
    ab.armorDefence = c.second.base, ab.weaponAttack = 1000 - c.second.base;
    KwEquipmentAttributes a(1, 0, c.first.level, 0), b(2, 0, c.second.level, 0);
    a.equipment = &wa, b.equipment = &wb;
    EXPECT_EQ(c.firstGoesBefore, ItemComparorForWeapon()(&a, &b)) << c.what;
    a.equipment = &aa, b.equipment = &ab;
    EXPECT_EQ(c.firstGoesBefore, ItemComparorForArmor()(&a, &b)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Bag, EquipmentOrder,
                         ::testing::Values(EquipmentCase{"higher star first", {4, 10, 900, 1}, {3, 500, 100, 99}, true},
                                           EquipmentCase{"higher base first", {4, 200, 900, 1}, {4, 100, 100, 99}, true},
                                           EquipmentCase{"lower id first", {4, 200, 100, 1}, {4, 200, 900, 99}, true},
                                           EquipmentCase{"higher level first", {4, 200, 100, 9}, {4, 200, 100, 8}, true},
                                           EquipmentCase{"lower level second", {4, 200, 100, 8}, {4, 200, 100, 9}, false},
                                           EquipmentCase{"equal keys", {4, 200, 100, 8}, {4, 200, 100, 8}, false}));

struct PropCase {
    const char* what;
    unsigned typeA, starA, idA, typeB, starB, idB;
    bool firstGoesBefore;
};
void PrintTo(const PropCase& c, std::ostream* os) { *os << c.what; }

class PropOrder : public kwtest::EngineTest, public ::testing::WithParamInterface<PropCase> {};

TEST_P(PropOrder, RanksTypesThenStarThenId)
{
    const PropCase& c = GetParam();
    KwItem a, b;
    a.itemType = c.typeA, a.star = c.starA, a.id = c.idA;
    b.itemType = c.typeB, b.star = c.starB, b.id = c.idB;
    EXPECT_EQ(c.firstGoesBefore, ItemComparorForProp()(&a, &b)) << c.what;
}

// Types 21 and 10 both rank 100, so star 3 beats star 2. Type 25 also ranks 100 and loses to type
// 2, which ranks 12, despite its lower id.
INSTANTIATE_TEST_SUITE_P(
    Bag, PropOrder,
    ::testing::Values(PropCase{"gift pack before type 18", 17, 1, 900, 18, 5, 100, true},
                      PropCase{"type 18 before type 8", 18, 1, 900, 8, 5, 100, true},
                      PropCase{"type 15 (last listed) before an unlisted type", 15, 1, 900, 6, 5, 100, true},
                      PropCase{"unlisted types 10 and 21 tie on rank: star decides", 21, 3, 900, 10, 2, 100, true},
                      PropCase{"types above 20 are unlisted", 25, 1, 100, 2, 1, 900, false},
                      PropCase{"same rank: higher star first", 3, 4, 900, 3, 3, 100, true},
                      PropCase{"same rank and star: lower id first", 3, 4, 100, 3, 4, 900, true},
                      PropCase{"equal keys", 3, 4, 100, 3, 4, 100, false}));

TEST(PropRank, ListedTypesRankOneToFourteenAndEveryOtherOneHundred)
{
    // The position in this array is the expected rank less one: type 17 at index 0 ranks 1 and
    // type 15 at index 13 ranks 14.
    const unsigned listed[] = {17, 18, 8, 16, 20, 9, 5, 7, 3, 4, 1, 2, 14, 15};
    for (unsigned i = 0; i < 14; ++i) EXPECT_EQ(i + 1, ItemComparorForProp::rankOfType(listed[i])) << listed[i];
    for (unsigned type : {0u, 6u, 10u, 11u, 12u, 13u, 19u, 21u, 22u, 24u, 25u})
        EXPECT_EQ(100u, ItemComparorForProp::rankOfType(type)) << type;
}

} // namespace
