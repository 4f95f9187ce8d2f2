// One general a player owns (also the generals of other players and of fight opponents):
// the numbers the server sends for it, linked to its static general type, and the values it
// brought to the last fight result read. GeneralComparor is the better-first order in which
// lists of generals are shown.
#pragma once

#include <map>

struct KwGeneral;

class KwGeneralAttributes {
public:
    KwGeneralAttributes(unsigned id, unsigned typeID, unsigned level, unsigned exp, unsigned quality,
                        unsigned extraAtk, unsigned extraDef, unsigned weaponID, unsigned armorID,
                        unsigned eatPillAmount, unsigned randomSkillTypeID);

    // The ratio of a skill in the attack or defence map; 0 when the general lacks it.
    float getNormalSkillAttackEffect(unsigned skillID) const;
    float getNormalSkillDefenseEffect(unsigned skillID) const;
    // Gold to restore this general's quality, from the configuration; 0 when not configured.
    unsigned getRestoreQualityCost() const;
    // The description of one of this general's skills with its percentages filled in
    // (a frame text); null when the skill is unknown.
    const char* getSkillInfoText(unsigned skillID) const;
    // The star of the static general, 0 when the type is unknown.
    unsigned getStar() const;

    unsigned id;
    unsigned typeID;
    const KwGeneral* general; // owned by the static tables; null for a type they lack
    unsigned level;
    unsigned exp;
    unsigned extraAtk;
    unsigned extraDef;
    unsigned quality;
    std::map<unsigned, float> skillAttackRatios;  // skill id -> "attAdd"
    std::map<unsigned, float> skillDefenseRatios; // skill id -> "defAdd"
    unsigned randomSkillTypeID;
    unsigned weaponID; // instance id of the weapon worn, 0 for none
    unsigned armorID;  // instance id of the armour worn, 0 for none
    unsigned eatPillAmount;
    unsigned fightAtk;      // attack brought to the last fight result read
    unsigned fightDef;      // defence brought to the last fight result read
    bool randomSkillFired;  // the last fight result marked its random skill as triggered
};

// Better first: greater star, then quality, then type id, then instance id.
struct GeneralComparor {
    bool operator()(const KwGeneralAttributes* a, const KwGeneralAttributes* b) const;
};
