// The four orders of the bag's lists: generals, weapons, armour and items. Each is an ordering
// predicate for std::sort: true when the first record goes before the second. The fodder grid
// of the equipment window orders each star group by the weapon and armour orders too.
// A record whose static type the tables lack compares as a type of zeros.
#pragma once

class KwGeneralAttributes;
class KwEquipmentAttributes;
struct KwItem;

// Camp 5 before the other camps (other camps are not compared), then star (higher first),
// static id (lower first), quality (higher first), level (higher first).
struct ItemComparorForGeneral {
    bool operator()(const KwGeneralAttributes* a, const KwGeneralAttributes* b) const;
};

// Star (higher first), base attack (higher first), static id (lower first), level (higher first).
struct ItemComparorForWeapon {
    bool operator()(const KwEquipmentAttributes* a, const KwEquipmentAttributes* b) const;
};

// Star (higher first), base defence (higher first), static id (lower first), level (higher first).
struct ItemComparorForArmor {
    bool operator()(const KwEquipmentAttributes* a, const KwEquipmentAttributes* b) const;
};

// Rank of the item type (gift packs first, unlisted types last), star (higher first), id
// (lower first).
struct ItemComparorForProp {
    bool operator()(const KwItem* a, const KwItem* b) const;
    // The rank of an item type: 1 to 14 for the listed types, 100 for every other.
    static unsigned rankOfType(unsigned itemType);
};
