// One weapon or piece of armour a player owns, linked to its static equipment type.
#pragma once

struct KwEquipment;

class KwEquipmentAttributes {
public:
    KwEquipmentAttributes(unsigned id, unsigned typeID, unsigned level, unsigned exp);

    unsigned id;
    unsigned typeID;
    const KwEquipment* equipment; // owned by the static tables; null for a type they lack
    unsigned kind;                // EQUIPMENT_TYPE of the static record (0 when unknown)
    unsigned level;
    unsigned exp;
};
