// The records of the static game tables: what a general, skill, weapon, armour, item, chest,
// building level, player level, training step, daily task, tutorial step, sign-in day, tower
// floor, tower event or invitation milestone is, as opposed to what the player owns. They are
// plain data filled by the table readers of KwStaticInfo, which owns every record for the life
// of the process and hands out plain pointers to them. Texts and lists a record keeps are its
// own copies. Numbers are unsigned 32-bit unless a field says float or bool; a field the table
// entry lacks reads 0, 0.0, the empty text or an empty list.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Geometry.h"

enum EQUIPMENT_TYPE {
    EQUIPMENT_TYPE_WEAPON = 1,
    EQUIPMENT_TYPE_ARMOR = 2,
};

enum TOWER_TYPE {
    TOWER_TYPE_ATTACK = 1,
    TOWER_TYPE_DEFENCE = 2,
};

enum PRACTICE_TYPE {
    PRACTICE_TYPE_ATTACK = 0,
    PRACTICE_TYPE_DEFENCE = 1,
};

// Kinds of KwGeneralSkill.
enum SKILL_KIND {
    SKILL_KIND_CONDITION = 1,  // bonus when named generals, weapons or armour stand together
    SKILL_KIND_CAMP = 2,       // bonus for a camp (nation)
    SKILL_KIND_RANDOM = 3,     // a random skill a general can roll
};

// One weapon or armour type.
struct KwEquipment {
    unsigned id = 0;
    unsigned kind = 0;  // EQUIPMENT_TYPE
    unsigned name = 0;  // text id
    unsigned weaponAttack = 0;           // a weapon's "attribute"
    unsigned armorDefence = 0;           // an armour's "attribute"
    float weaponAttackGrowth = 0;        // a weapon's "levelUpAdd", per level
    float armorDefenceGrowth = 0;        // an armour's "levelUpAdd", per level
    unsigned star = 0;
    unsigned tips = 0;                   // text id
    unsigned tips2 = 0;                  // text id
    std::string figure;
    // General type ids whose skills name this equipment; a general appears once per mention.
    std::vector<unsigned> affectedGenerals;
    unsigned exp = 0;                    // experience it gives when fed to another card

    // The percentage of a fed card's experience passed on ("upgrade_decrease_rate_<star>").
    unsigned getLevelUpExpKeepRate() const;
};

// One skill: the fixed skills of general types and the random skills share one id space.
struct KwGeneralSkill {
    KwGeneralSkill() = default;
    // A skill with general, weapon and armour conditions (kind 1); the lists are copied.
    KwGeneralSkill(unsigned id, unsigned name, unsigned tips, float attackAddition, float defenceAddition,
                   const std::vector<unsigned>& generalCondition, const std::vector<unsigned>& weaponCondition,
                   const std::vector<unsigned>& armorCondition);

    unsigned id = 0;
    unsigned kind = 0;  // SKILL_KIND
    std::vector<unsigned> generalCondition;  // general type ids (kind 1)
    std::vector<unsigned> weaponCondition;   // weapon type ids (kind 1)
    std::vector<unsigned> armorCondition;    // armour type ids (kind 1)
    unsigned campCondition = 0;              // camp number (kind 2)
    unsigned name = 0;                       // text id
    unsigned tips = 0;                       // text id
    float attackAddition = 0;                // kinds 1 and 2
    float defenceAddition = 0;               // kinds 1 and 2
    float effectValue = 0;                   // kind 3
    unsigned effectType = 0;                 // kind 3: 16 multiplies the weapon, 17 the armour
    unsigned order = 0;                      // kind 3: sort value
    unsigned randomSkillType = 0;            // kind 3
};

// One general type (one star form of a general).
struct KwGeneral {
    // (item type id, amount) needed to raise the quality one step.
    using QualityNeed = std::pair<unsigned, unsigned>;

    KwGeneral() = default;
    // The quality map is built from the three steps: quality 1 (FanToLiang), 2 (LiangToJing)
    // and 3 (JingToSheng).
    KwGeneral(unsigned id, unsigned name, unsigned nickname, unsigned description, unsigned camps, unsigned star,
              const std::string& figure, const std::vector<unsigned>& skills, unsigned masterSkill,
              unsigned attOrigin, unsigned defOrigin, float attGrow, float defGrow, unsigned exp,
              const std::string& sound, unsigned originGeneral, unsigned generalAfterUpgradeStar,
              unsigned upgradeStarGeneralNeed, unsigned upgradeStarItemNeed, QualityNeed fanToLiang,
              QualityNeed liangToJing, QualityNeed jingToSheng);

    unsigned id = 0;
    unsigned name = 0;         // text id
    unsigned nickname = 0;     // text id
    unsigned description = 0;  // text id
    unsigned camps = 0;        // camp (nation) number
    unsigned star = 0;
    std::string figure;
    std::vector<unsigned> skills;  // skill ids; empty when the general has none
    unsigned masterSkill = 0;      // 0 for none
    unsigned attOrigin = 0;        // base attack
    unsigned defOrigin = 0;        // base defence
    float attGrow = 0;             // attack per level
    float defGrow = 0;             // defence per level
    unsigned exp = 0;              // experience it gives when fed to another card
    std::string sound;             // voice file name
    unsigned originGeneral = 0;            // type id of the first form
    unsigned generalAfterUpgradeStar = 0;  // type id after a star upgrade
    unsigned upgradeStarGeneralNeed = 0;   // generals needed for a star upgrade
    unsigned upgradeStarItemNeed = 0;      // items needed for a star upgrade
    std::map<unsigned, QualityNeed> qualityUpgradeNeeds;  // by current quality, 1 to 3

    // The percentage of a fed card's experience passed on ("upgrade_decrease_rate_<star>").
    unsigned getLevelUpExpKeepRate() const;
};

// One recruiting trader of the general hunt.
struct KwGeneralHunt {
    unsigned id = 0;
    std::string figure;        // shown once unlocked
    std::string unlockFigure;  // shown while locked
    unsigned price = 0;        // silver per hunt
    unsigned name = 0;         // text id
    unsigned lowestStar = 0;   // star range of the generals it gives, from its row in the table
    unsigned highestStar = 0;
};

// One item type.
struct KwItem {
    unsigned id = 0;
    unsigned name = 0;  // text id
    unsigned tips = 0;  // text id
    std::string icon;
    unsigned star = 0;
    unsigned stack = 0;          // how many fit in one bag slot
    float value = 0;             // effect ratio ("value" of "attribute")
    unsigned timeLimit = 0;
    unsigned itemType = 0;       // 17 marks a gift pack
    unsigned silver = 0;         // "s" of "attribute"
    unsigned gold = 0;           // "g" of "attribute"
    unsigned unlockedLevel = 0;  // player level from which it can be used
    unsigned openCondition = 999;  // 0 "general", 1 "equipment", 999 otherwise
    // What a gift pack gives: type id to amount; absent for other items.
    std::optional<std::map<unsigned, unsigned>> contents;
};

// One treasure chest type.
struct KwChest {
    unsigned id = 0;
    unsigned type = 0;
    unsigned name = 0;  // text id
    unsigned tips = 0;  // text id
    std::string figure;
    unsigned unlockLevel = 0;
    unsigned moneyCostType = 0;
    unsigned moneyCostAmount = 0;
    std::map<unsigned, unsigned> contents;  // "valueAndAmount": type id to amount
    std::map<unsigned, unsigned> keyItems;  // "costItem": item type id to amount needed
};

// One level of one building; the levels of a building are linked by upgradedBuilding.
struct KwBuilding {
    unsigned id = 0;
    unsigned type = 0;
    unsigned name = 0;  // text id
    unsigned buildingLevel = 0;
    unsigned tips = 0;  // text id
    unsigned unlockLevel = 0;
    bool tag = false;
    unsigned costType = 0;
    unsigned upgradeCostType = 0;
    unsigned buildCost = 0;
    unsigned upgradeCost = 0;
    unsigned upgradeTime = 0;
    unsigned upgradeBrick = 0;
    unsigned upgradedBuilding = 0;  // id of the next level, 0 at the top
    unsigned profitCD = 0;          // minutes between incomes
    unsigned profitSilver = 0;
    unsigned profitExp = 0;
    std::string artResource;
    unsigned directBuildCost = 0;

    // The sprite sheet of a building id (ten ranges of ten levels); null for other ids.
    static const char* getBuildingResourceName(unsigned id);
    // The next level's record; null at the top level.
    const KwBuilding* getNextLevelBuilding() const;
    // The income line: silver per period (a frame text).
    const char* getIncomeInfoText() const;
};

// One player level (row level - 1 of the level table).
struct KwPlayerLevel {
    unsigned exp = 0;
    unsigned power = 0;          // maximum PVE points (energy)
    unsigned fight = 0;          // maximum PVP points (stamina)
    unsigned generalColumn = 0;  // armed general slots
    unsigned baseSlots = 0;      // building slots usable at this level (running count)
    unsigned att = 0;
    unsigned def = 0;
};

// One system that opens at a player level.
struct KwUnlockItem {
    std::string system;  // "jianzhu", "tongtianta", "zhuansheng", ...
    unsigned unlockLevel = 0;
    unsigned unlockSilver = 0;
    unsigned unlockTip = 0;  // text id
    std::string unlockIcon;
    unsigned tutorial = 0;   // tutorial step started when it unlocks
};

// One daily task template.
struct KwDailyTask {
    unsigned id = 0;
    unsigned type = 0;
    unsigned taskTarget = 0;
    unsigned taskDesc = 0;  // text id
    unsigned taskName = 0;  // text id
    unsigned count = 0;     // how often it must be done
    unsigned star = 0;
    unsigned silver = 0;
    unsigned gold = 0;
    unsigned exp = 0;
    unsigned weight = 0;
    unsigned generalAwardTypeID = 0;  // 0 for none
    unsigned weaponAwardTypeID = 0;
    unsigned armorAwardTypeID = 0;
    unsigned itemAwardTypeID = 0;
    unsigned generalAwardAmount = 0;
    unsigned weaponAwardAmount = 0;
    unsigned armorAwardAmount = 0;
    unsigned itemAwardAmount = 0;
};

// One step of the lord's training.
struct KwPractice {
    unsigned id = 0;
    unsigned practiceType = PRACTICE_TYPE_ATTACK;  // PRACTICE_TYPE
    unsigned name = 0;  // text id
    std::string icon;
    unsigned nextLevel = 0;
    unsigned level = 0;
    unsigned pveCost = 0;         // energy per training
    unsigned attributeExp = 0;    // "atkExp" of an attack step, "defExp" of a defence step
    unsigned exp = 0;             // the lord's experience reward
    unsigned silver = 0;
    std::vector<unsigned> commonAwards;   // ends with 1
    std::vector<unsigned> specialAwards;
    std::vector<unsigned> chances;        // KwPracticeChance ids it can draw
};

// One chance of the training, with the tips shown when it occurs.
struct KwPracticeChance {
    unsigned id = 0;
    float effectValue = 0;
    unsigned name = 0;  // text id
    std::vector<unsigned> attackTips;   // text ids
    std::vector<unsigned> defenceTips;  // text ids

    // A random tip of the attack (PRACTICE_TYPE 0) or defence tips; null when there are none.
    const char* getChanceInfoByPracticeType(unsigned practiceType) const;
};

// One training level (row level - 1).
struct KwPracticeLevel {
    unsigned exp = 0;  // experience needed at this level
    unsigned effect = 0;
};

// One mission task of the mission table. What it gives and what it costs grow with the local
// player's level in the task's chapter, by the "..._factor_missionlevelup" configuration numbers.
struct KwMissionTask {
    unsigned id = 0;
    unsigned chapterID = 0;
    unsigned prizeExp = 0;   // the base prize before the chapter level adds to it
    unsigned prizeCoin = 0;  // the base silver prize
    unsigned pveCost = 0;    // the base energy cost

    unsigned getPrizeExp() const;
    unsigned getPrizeCoin() const;
    unsigned getRequiredPVEPoints() const;
};

// One tutorial step. Positions are in design coordinates (the table's art coordinates halved).
struct KwTutorialItem {
    unsigned id = 0;
    unsigned tutorialType = 0;
    std::string avatar;        // "0" none, "player" the player's avatar, else "YD_<avatar>.png"
    unsigned avatarName = 0;   // 0 none, 1 the player's nickname, else a text id
    unsigned avatarPosition = 0;
    unsigned text = 0;         // text id of the speech
    unsigned next = 0;         // id of the following step
    std::vector<engine::Rect> highlightRects;
    engine::Point touchPosition;
    engine::Point fingerPosition;
    unsigned fingerDirection = 0;
    std::string recordName;    // the name the step is looked up and recorded by
    unsigned maskStyle = 0;
    unsigned nextConditionStyle = 0;
    std::string specialEffect;

    // The mask picture of the step's mask style ("" for none).
    const char* getMaskImgName() const;
    float getAvatarScale() const;
    // "" for none, the local player's nickname, or the text of the id.
    const char* getAvatarName() const;
    // The advisor picture; null for none.
    const char* getAvatarImgName() const;
};

// One award of a sign-in day.
struct KwSignAward {
    unsigned typeID = 0;  // gold and silver included
    unsigned amount = 0;
};

// One sign-in day with up to three awards.
struct KwSign {
    unsigned id = 0;
    unsigned title = 0;  // text id
    std::vector<KwSignAward> awards;  // "signAwardOne", "signAwardTwo", "signAwardThree"
};

// One floor of the attack or defence tower.
struct KwTowerFloorMeta {
    unsigned id = 0;
    unsigned tower = 0;  // TOWER_TYPE
    unsigned floor = 0;
    float extra = 0;
    unsigned figure = 0;  // number of the floor's picture
};

// One tower event with its awards.
struct KwTowerEvent {
    unsigned id = 0;
    std::map<unsigned, unsigned> awards;  // type id to amount
};

// One invitation milestone: an item award or a general award, never both.
struct KwInviteInfo {
    unsigned inviteAmount = 0;  // invited players needed
    unsigned itemAwardTypeID = 0;
    unsigned itemAwardAmount = 0;
    unsigned generalAwardTypeID = 0;
    unsigned generalAwardAmount = 0;
    unsigned silverAward = 0;
    unsigned goldAward = 0;
};

// The VIP prices: not a table of the package but the answer of the VIP price request.
struct KwVIPPrice {
    unsigned gold = 0;
    unsigned VIPGoldReward = 0;
    unsigned VIPCost = 0;
    unsigned remainDays = 0;
};
