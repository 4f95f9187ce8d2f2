// The few static game tables the sample server needs to play by the game's rules: the
// buildings (costs, upgrade chain, income), the named configuration numbers, the lord level
// thresholds and the avatar ids. They are read once from the same JSON files the game loads
// ("_building.json", "_config.json", "_level.json", "_gmavatar.json" of a MetaData folder, and
// the items, generals, traders and the other optional tables when they are there) and
// never change afterwards, so any thread may read them.
#pragma once

#include <map>
#include <string>
#include <vector>

struct KwServerBuilding {
    int id = 0;
    int type = 0;
    int buildingLevel = 0;
    int unlockLevel = 0;
    int costType = 0; // 1 silver, 2 gold
    int buildCost = 0;
    int upgradeCostType = 0;
    int upgradeCost = 0;
    int upgradeTime = 0; // seconds
    int upgradedBuilding = 0; // 0 at the top level
    int profitCD = 0;         // seconds between incomes
    int profitSilver = 0;
    int profitExp = 0;
    int directBuildCost = 0; // gold to build below the unlock level
    int upgradeBrick = 0;
};

// A skill a general has, with the attack and defence ratios ("attAdd", "defAdd" of
// "_skill.json") a general of its kind is given.
struct KwServerGeneralSkill {
    int id = 0;
    double attAdd = 0;
    double defAdd = 0;
};

// One general type as the upgrades read it.
struct KwServerGeneral {
    int id = 0;
    int star = 0;
    int camp = 0;
    int exp = 0;               // experience the general gives when fed to another
    int afterStarUpgrade = 0;  // the type a star upgrade turns it into; 0 at the top
    int starGeneralNeed = 0;   // generals a star upgrade by sacrifice takes
    int starItemNeed = 0;      // star pills a star upgrade by pill takes
    // (soul item, amount) raising quality q to q + 1, for q 1 to 3.
    std::map<int, std::pair<int, int>> qualityNeeds;
    // The skills of its kind: its "skills" list in order, then its lead skill ("masterSkill")
    // when the list lacks it; ids the skill table lacks are left out.
    std::vector<KwServerGeneralSkill> skills;
};

// One trader of the recruiting window: its price and the stars of the generals it brings.
struct KwServerHunt {
    int id = 0;
    int price = 0;
    int lowestStar = 1;
    int highestStar = 1;
};

// One bag item: its kind ("type") and its effect ("value" of "attribute": points or silver
// given, or a buff's ratio).
// One training step: its kind (1 defence, else attack), energy cost, the training experience it
// gives, the lord's experience and silver, the step that follows and its first chance id.
struct KwServerPractice {
    int id = 0;
    int type = 0;
    int pveCost = 0;
    int attributeExp = 0;
    int exp = 0;
    int silver = 0;
    int nextLevel = 0; // id of the step after this one, 0 for the last
    int level = 0;     // training level of its kind from which the step is trained
    int chance = 0;
    // (chance id, weight) of the step's chance table, in the table's order.
    std::vector<std::pair<int, int>> chances;
    // (item type id, weight) of its common and then special awards; type id 0 is no award.
    std::vector<std::pair<int, int>> awards;
};

// A mission of "_mission.json": its chapter, prizes and energy at chapter level 0.
struct KwServerMission {
    int id = 0;
    int chapterID = 0;
    int prizeExp = 0;
    int prizeCoin = 0;
    int pveCost = 0;
};

struct KwServerItemRecord {
    int id = 0;
    int type = 0;
    double value = 0;
    int timeLimit = 0;      // seconds a buff item lasts
    int silver = 0;         // "s" of "attribute"
    int gold = 0;           // "g" of "attribute"
    int openCondition = 999; // 0 "general", 1 "equipment", 999 otherwise
    // What a pack hands out: the other keys of an "attribute" holding "s" and "g" (type id to amount).
    std::map<int, int> contents;
};

// One weapon (kind 1) or armour (kind 2) type.
struct KwServerEquipmentRecord {
    int id = 0;
    int kind = 0;
    int star = 0;
    int exp = 0; // experience it gives when fed
};

// One chest type.
struct KwServerChestRecord {
    int id = 0;
    int unlockLevel = 0;
    int moneyCostType = 0; // 1 silver, 2 gold
    int moneyCostAmount = 0;
    std::map<int, int> contents; // "valueAndAmount": type id to amount
    std::map<int, int> keys;     // "costItem": key item type id to keys needed
};

class KwServerTables {
public:
    // Building ids of a slot without a building.
    static constexpr int EMPTY_FOUNDATION = 1;
    static constexpr int RUIN = 2;
    // The bag item the upgrades use, and its price in gold.
    static constexpr int BRICK_ITEM = 515001;
    static constexpr int BRICK_PRICE = 5;

    // Reads the tables of the folder; false (and a log line) when one is missing or unreadable.
    bool load(const std::string& metaDataDir);

    // The building record, or null.
    const KwServerBuilding* building(int id) const;
    // A configuration number, or the fallback when the table lacks it.
    int config(const std::string& name, int fallback) const;
    // Experience needed to leave the level (the level table's row), or 0 beyond the table.
    int levelExp(int level) const;
    int maxLevel() const { return static_cast<int>(_levelExp.size()); }
    bool isAvatar(int id) const;
    // The general type, or null (the general table is optional: without it none is known).
    const KwServerGeneral* general(int id) const;
    // Every general type by id (empty without the table).
    const std::map<int, KwServerGeneral>& generals() const { return _generals; }
    // The trader ("_hunt.json" when the folder has it), or null; the first is the one of the
    // lowest id (null without the table).
    const KwServerHunt* hunt(int id) const;
    const KwServerHunt* firstHunt() const { return _hunts.empty() ? nullptr : &_hunts.begin()->second; }
    // The random skill ids of the table, in its order (empty without the table).
    const std::vector<int>& randomSkills() const { return _randomSkills; }
    // The folder the tables were read from.
    const std::string& dir() const { return _dir; }
    // The item record (from "_item.json" when the folder has one), or null.
    const KwServerItemRecord* item(int id) const;
    // The equipment and chest records ("_equipment.json", "_chest.json" when the folder has
    // them), or null.
    const KwServerEquipmentRecord* equipment(int id) const;
    const KwServerChestRecord* chest(int id) const;
    // Experience a card needs to leave the level ("_cardLevel.json"), 0 beyond the table.
    int cardLevelExp(int level) const;
    // The lowest general type id of "_general.json" (0 without the table): what a
    // general-yielding item gives.
    int firstGeneralType() const { return _firstGeneralType; }
    // The training step, or null.
    const KwServerPractice* practice(int id) const;
    // The mission, or null (also without the table).
    const KwServerMission* mission(int id) const;
    // Training experience needed to leave the training level, or 0 beyond the table.
    int practiceLevelExp(int level) const;
    // The factor a training chance puts on the step's training experience ("effectValue" of
    // "_chance.json"); 1 for a chance the table lacks.
    double practiceChanceEffect(int id) const;

    // Silver to clear the next ruin when n slots are not ruins: 2000 x 2^(n - 3).
    static int clearRuinCost(int slotsNotRuins);
    // Gold to finish an upgrade with the given seconds left: one per started 600 seconds.
    static int speedUpCost(int secondsLeft);

private:
    // The general, skill, random skill and trader tables, each when the folder has it.
    void _loadGenerals(const std::string& dir);
    // The equipment, chest and card level tables, each when the folder has it.
    void _loadItemTables(const std::string& dir);

    std::map<int, KwServerBuilding> _buildings;
    std::map<std::string, int> _configs;
    std::vector<int> _levelExp;
    std::vector<int> _avatars;
    std::map<int, KwServerGeneral> _generals;
    std::map<int, KwServerHunt> _hunts;
    std::vector<int> _randomSkills;
    std::map<int, KwServerItemRecord> _items;
    std::map<int, KwServerEquipmentRecord> _equipments;
    std::map<int, KwServerChestRecord> _chests;
    std::vector<int> _cardLevelExp;
    int _firstGeneralType = 0;
    std::map<int, KwServerPractice> _practices;
    std::vector<int> _practiceLevelExp;
    std::map<int, double> _chanceEffects;
    std::map<int, KwServerMission> _missions;
    std::string _dir;
};
