/*
 * Orders the bag's records for sorting. Each predicate turns its keys into Order verdicts, listed
 * from most to least important, and decide lets the first unequal one settle the matter. All
 * verdicts are worked out before decide runs, so a later key must be readable even when an earlier
 * one already differs.
 */
#include "bag/KwItemComparors.h"

#include <initializer_list>

#include "data/KwEquipmentAttributes.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwStaticRecords.h"

namespace {

// Higher first: true when a goes before b on this key; equal keys fall through.
enum class Order { BEFORE, AFTER, EQUAL };

// Compares instead of subtracting, since an unsigned 1 - 2 would wrap to a huge number.
Order higherFirst(unsigned a, unsigned b) { return a > b ? Order::BEFORE : a < b ? Order::AFTER : Order::EQUAL; }
Order lowerFirst(unsigned a, unsigned b) { return a < b ? Order::BEFORE : a > b ? Order::AFTER : Order::EQUAL; }

// For EQUAL, AFTER, BEFORE the second key decides and the result is false; the third is not looked
// at.
bool decide(std::initializer_list<Order> keys)
{
    for (Order key : keys)
        if (key != Order::EQUAL) return key == Order::BEFORE;
    // Full ties must give false: std::sort needs an ordering in which no record goes before its
    // equal.
    return false;
}

// One lasting object, so the reference staticOf returns stays valid.
const KwEquipment kNoEquipment;
const KwEquipment& staticOf(const KwEquipmentAttributes* e) { return e->equipment ? *e->equipment : kNoEquipment; }

} // namespace

bool ItemComparorForGeneral::operator()(const KwGeneralAttributes* a, const KwGeneralAttributes* b) const
{
    static const KwGeneral none;
    const KwGeneral& ga = a->general ? *a->general : none;
    const KwGeneral& gb = b->general ? *b->general : none;
    Order camp = Order::EQUAL;
    // Camps 5 and 2 are decided here, while 2 and 3 stay EQUAL and pass on to star. Using
    // higherFirst relies on 5 being the highest camp number.
    if (ga.camps != gb.camps && (ga.camps == 5 || gb.camps == 5)) camp = higherFirst(ga.camps, gb.camps);
    return decide({camp, higherFirst(ga.star, gb.star), lowerFirst(ga.id, gb.id), higherFirst(a->quality, b->quality),
                   higherFirst(a->level, b->level)});
}

bool ItemComparorForWeapon::operator()(const KwEquipmentAttributes* a, const KwEquipmentAttributes* b) const
{
    const KwEquipment& ea = staticOf(a);
    const KwEquipment& eb = staticOf(b);
    // Copies of one weapon type share the static record, so only their level can separate them.
    return decide({higherFirst(ea.star, eb.star), higherFirst(ea.weaponAttack, eb.weaponAttack),
                   lowerFirst(ea.id, eb.id), higherFirst(a->level, b->level)});
}

bool ItemComparorForArmor::operator()(const KwEquipmentAttributes* a, const KwEquipmentAttributes* b) const
{
    const KwEquipment& ea = staticOf(a);
    const KwEquipment& eb = staticOf(b);
    return decide({higherFirst(ea.star, eb.star), higherFirst(ea.armorDefence, eb.armorDefence),
                   lowerFirst(ea.id, eb.id), higherFirst(a->level, b->level)});
}

unsigned ItemComparorForProp::rankOfType(unsigned itemType)
{
    // The position is the rank: type 17 gets 1 and type 15 gets 14. Moving an entry changes the
    // order of the bag.
    static const unsigned kRanked[] = {17, 18, 8, 16, 20, 9, 5, 7, 3, 4, 1, 2, 14, 15};
    for (unsigned i = 0; i < sizeof(kRanked) / sizeof(kRanked[0]); ++i)
        if (kRanked[i] == itemType) return i + 1;
    // Must stay above the table's length, so that unlisted types sort last; among themselves they
    // tie and go by star.
    return 100;
}

bool ItemComparorForProp::operator()(const KwItem* a, const KwItem* b) const
{
    return decide({lowerFirst(rankOfType(a->itemType), rankOfType(b->itemType)), higherFirst(a->star, b->star),
                   lowerFirst(a->id, b->id)});
}
