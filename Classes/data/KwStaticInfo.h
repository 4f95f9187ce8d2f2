// The static game tables: one process-wide store holding the 24 tables of the package's
// "MetaData/" directory (generals, skills, weapons and armour, items, chests, buildings, player
// levels, training, daily tasks, tutorial steps, walker tips, sign-in days, towers, tower
// events, invitations, avatars, the named configuration numbers and the text table). It is
// filled completely on its first use, read-only afterwards and never freed; it owns every
// record and hands out plain pointers that the player model and the screens keep.
//
// A table file that is missing or not JSON, or that lacks its top key, gives an empty table and
// a log line; the other tables still load. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/KwStaticRecords.h"

struct cJSON;
namespace engine {
class Sprite;
}

class VxJsonTree;

class KwStaticInfo {
public:
    // The store; the first call creates it, makes it the shared instance and only then loads
    // it, so code running inside the load already finds it here.
    static KwStaticInfo* shared();

    // A store of its own (tests); the game uses only the shared one.
    KwStaticInfo();
    virtual ~KwStaticInfo();
    KwStaticInfo(const KwStaticInfo&) = delete;
    KwStaticInfo& operator=(const KwStaticInfo&) = delete;

    // Loads the 24 tables from "MetaData/"; always true.
    virtual bool init();
    // Loads the 24 tables from a directory (a path ending with "/", looked up through the
    // engine's file utility). Meant for a fresh store.
    bool initWithDirectory(const std::string& directory);

    // The value of a configuration name; 0 for a name the table lacks (nothing is added).
    unsigned getConfig(const std::string& name) const;
    // The text of an id, or "**文字缺失**". Texts may hold "@1", "@2", ... placeholders.
    const char* getTextByID(unsigned id) const;
    // The text of an id with every "@1" naming the other lord of a fight (reports and taunts).
    std::string getTextNamingLord(unsigned id, const std::string& nickname) const;

    // The tables, for the lookups over them. Keys are type ids unless said otherwise.
    const std::map<unsigned, KwEquipment*>& equipments() const { return _equipments; }
    const std::map<unsigned, KwItem*>& items() const { return _items; }
    const std::map<unsigned, KwChest*>& chests() const { return _chests; }
    const std::map<unsigned, KwGeneral*>& generals() const { return _generals; }
    // Skills and random skills in one id space.
    const std::map<unsigned, KwGeneralSkill*>& skills() const { return _skills; }
    const std::map<unsigned, KwDailyTask*>& dailyTasks() const { return _dailyTasks; }
    // Random skill ids from the highest order value to the lowest.
    const std::vector<unsigned>& randomSkillIDs() const { return _randomSkillIDs; }
    const std::map<unsigned, std::string>& texts() const { return _texts; }
    // Experience steps, index = card level - 1.
    const std::vector<unsigned>& cardLevelExps() const { return _cardLevelExps; }
    // Avatar kind (0 to 3) to its fixed name.
    const std::map<unsigned, std::string>& avatarKindNames() const { return _avatarKindNames; }
    // Avatar id to figure name.
    const std::map<unsigned, std::string>& avatarFigures() const { return _avatarFigures; }
    // Index = player level - 1.
    const std::vector<KwPlayerLevel*>& playerLevels() const { return _playerLevels; }
    const std::map<std::string, unsigned>& configs() const { return _configs; }
    // Type ids in file order (repeated ids included).
    const std::vector<unsigned>& generalTypeIDs() const { return _generalTypeIDs; }
    const std::vector<unsigned>& weaponTypeIDs() const { return _weaponTypeIDs; }
    const std::vector<unsigned>& armorTypeIDs() const { return _armorTypeIDs; }
    // Every building level by id, the built-in foundation (1) and ruin (2) included.
    const std::map<unsigned, KwBuilding*>& buildings() const { return _buildings; }
    const std::map<unsigned, KwGeneralHunt*>& generalHunts() const { return _generalHunts; }
    const std::map<unsigned, KwPractice*>& practices() const { return _practices; }
    // Index = training level - 1.
    const std::vector<KwPracticeLevel*>& practiceLevels() const { return _practiceLevels; }
    const std::map<unsigned, KwPracticeChance*>& practiceChances() const { return _practiceChances; }
    // Mission tasks by id, read from "_mission.json" where there is one; the game ships none.
    const std::map<unsigned, KwMissionTask*>& missionTasks() const { return _missionTasks; }
    const std::map<unsigned, KwTutorialItem*>& tutorials() const { return _tutorials; }
    // By system name.
    const std::map<std::string, KwUnlockItem*>& unlocks() const { return _unlocks; }
    // Walker name ("baixing_nan", ..., "loading") to its tip text ids.
    const std::map<std::string, std::vector<unsigned>>& tips() const { return _tips; }
    const std::map<unsigned, KwSign*>& signs() const { return _signs; }
    // Every floor by id, and the floors of each tower by floor number (the same records).
    const std::map<unsigned, KwTowerFloorMeta*>& towerFloors() const { return _towerFloors; }
    const std::map<unsigned, KwTowerFloorMeta*>& attackTowerFloors() const { return _attackTowerFloors; }
    const std::map<unsigned, KwTowerFloorMeta*>& defenceTowerFloors() const { return _defenceTowerFloors; }
    const std::map<unsigned, KwTowerEvent*>& towerEvents() const { return _towerEvents; }
    // In file order.
    const std::vector<KwInviteInfo*>& inviteInfos() const { return _inviteInfos; }

    // The VIP prices of the last answer that gave them, or null before any.
    const KwVIPPrice* getVIPPrice() const { return _vipPrice; }
    // Takes the record over, freeing the one it replaces.
    void setVIPPrice(KwVIPPrice* price);

    // ---- Lookups over the tables (KwStaticInfoLookups.cpp). A key the table lacks answers
    // null or 0 and adds nothing; where the key must exist, null or 0 comes with a log line.
    const KwSign* getSignInfoBySignID(unsigned id) const;
    const KwTutorialItem* getTutorialByID(unsigned id) const;
    // The first step in id order whose record name is exactly the name.
    const KwTutorialItem* getTutorialByName(const std::string& name) const;
    const KwUnlockItem* getUnlockItemBySystem(const std::string& name) const;
    const KwPractice* getPracticeInfoByID(unsigned id) const;
    const KwPracticeChance* getPracticeChanceInfoByID(unsigned id) const;
    const KwMissionTask* getMissionTaskByID(unsigned id) const;
    // Row level - 1 of the training levels.
    const KwPracticeLevel* getPracticeLevelInfo(unsigned level) const;
    unsigned getPracticeNextLevelExpByLevel(unsigned level) const;
    // The general types an equipment type suits (owned by the table).
    const std::vector<unsigned>* getAffectedGeneralTypeIDs(unsigned equipmentTypeID) const;
    // The building level below the given one: the first whose upgradedBuilding is the id.
    const KwBuilding* getBuildingPreviousUpgradeInfo(unsigned id) const;
    // The first player level whose base slots reach index + 1; 999 when none does.
    unsigned getPlayerNeededLevelOfUnlockingBase(unsigned index) const;
    // The next level that opens another general slot, or "general_slot_max" when none does.
    unsigned getPlayerUnlockGeneralSlotLevel(unsigned level) const;
    // SOUL_TYPE of a soul item: 522001 low (3), 522002 middle (2), anything else high (1).
    unsigned getGeneralSoulTypeBySoulTypeID(unsigned soulTypeID) const;
    // General types of nations 2, 3, 1 and 4 (in that argument order); returns the sum.
    unsigned getGeneralTypeCountInNation(unsigned& nation2, unsigned& nation3, unsigned& nation1,
                                         unsigned& nation4) const;
    // The tip text ids of a walker kind (NPC_TYPE); null for the lord (4) and unknown kinds.
    const std::vector<unsigned>* getTipsByNpcType(unsigned npcType) const;
    const char* getRandomLoadingTip() const;
    // Two different random text ids of the provoking (10020201 to 10020210) or flaunting
    // (10020101 to 10020110) texts.
    void getProvokeTextID(unsigned& first, unsigned& second) const;
    void getFlauntTextID(unsigned& first, unsigned& second) const;
    void getGeneralBaseAttackAndDefenseByLevel(unsigned typeID, unsigned level, float& attack, float& defence) const;
    void getWeaponAttackByLevel(unsigned typeID, unsigned level, float& attack) const;
    void getArmorDefenseByLevel(unsigned typeID, unsigned level, float& defence) const;
    // A skill's description with its ranges filled (a frame text).
    const char* getSkillTypeInfoText(unsigned skillID) const;
    // CARD_TYPE of any type id; an id no table holds reads as a general (0).
    unsigned getCardTypeByTypeID(unsigned typeID) const;
    // Picture names: the avatar's frame, its entering frame, its big figure (null when the
    // avatar table lacks the id), and the pictures of items, generals and equipment.
    static const char* getAvatarImgNameByAvatarID(unsigned avatarID);
    static const char* getIntoAvatarImgNameByAvatarID(unsigned avatarID);
    const char* getBigAvatarImgNameByAvatarID(unsigned avatarID) const;
    // Autoreleased sprites of the avatar's frame and entering frame (KwAvatarPictures.cpp).
    static engine::Sprite* getAvatarSpriteByAvatarID(unsigned avatarID);
    static engine::Sprite* getIntoAvatarSpriteByAvatarID(unsigned avatarID);
    const char* getItemAvatarImgName(unsigned typeID) const;
    const char* getGeneralAvatarImgName(unsigned typeID) const;
    const char* getEquipmentAvatarImgName(unsigned typeID) const;
    // "Music/<name>.mp3" (a frame text).
    static const char* getGeneralSoundName(const char* name);

    // ---- Rules over the tables and the configuration (KwStaticInfoRules.cpp).
    unsigned getLvRequirementforUpgradeGeneralStar(unsigned star) const;
    bool isLevelEnoughUpgradeStar(unsigned star, unsigned level) const;
    unsigned getResolveGeneralCostByStar(unsigned star) const;
    // Ids are general type ids when byTypeID, else instance ids of the local player's generals.
    unsigned getResolveGeneralTotalCost(const std::vector<unsigned>& ids, bool byTypeID) const;
    unsigned getGeneralQiangHuaMoneyCostByRare(unsigned star, const std::vector<unsigned>& materials) const;
    unsigned getEquipmentQiangHuaMoneyCostByRare(unsigned star, unsigned equipmentType,
                                                 const std::vector<unsigned>& materials) const;
    unsigned getGeneralExpProvidedByRare(unsigned rare) const;
    unsigned getWeaponExpProvidedByRare(unsigned rare) const;
    unsigned getArmorExpProvidedByRare(unsigned rare) const;
    unsigned getWeaponQiangHuaMoneyCostByRare(unsigned rare) const;
    unsigned getArmorQiangHuaMoneyCostByRare(unsigned rare) const;

private:
    // Entries of one table file: the array under the top key, each element in order. The file
    // is read into the given tree, whose memory serves the next file.
    using EntryReader = void (KwStaticInfo::*)(const cJSON& entry, unsigned position);
    void _loadTable(VxJsonTree& tree, const std::string& path, const char* topKey, EntryReader reader);

    void _readConfig(const cJSON& entry, unsigned position);
    void _readEquipment(const cJSON& entry, unsigned position);
    void _readSkill(const cJSON& entry, unsigned position);
    void _readGeneral(const cJSON& entry, unsigned position);
    void _readRandomSkill(const cJSON& entry, unsigned position);
    void _readHunt(const cJSON& entry, unsigned position);
    void _readTutorial(const cJSON& entry, unsigned position);
    void _readText(const cJSON& entry, unsigned position);
    void _readAvatar(const cJSON& entry, unsigned position);
    void _readPlayerLevel(const cJSON& entry, unsigned position);
    void _readCardLevel(const cJSON& entry, unsigned position);
    void _readUnlock(const cJSON& entry, unsigned position);
    void _readItem(const cJSON& entry, unsigned position);
    void _readChest(const cJSON& entry, unsigned position);
    void _readBuilding(const cJSON& entry, unsigned position);
    void _readDailyTask(const cJSON& entry, unsigned position);
    void _readPractice(const cJSON& entry, unsigned position);
    void _readPracticeChance(const cJSON& entry, unsigned position);
    void _readPracticeLevel(const cJSON& entry, unsigned position);
    void _readMissionTask(const cJSON& entry, unsigned position);
    void _readTips(const cJSON& entry, unsigned position);
    void _readSign(const cJSON& entry, unsigned position);
    void _readTowerFloor(const cJSON& entry, unsigned position);
    void _readTowerEvent(const cJSON& entry, unsigned position);
    void _readInvite(const cJSON& entry, unsigned position);

    void _addBuiltInAvatars();
    void _addBuiltInBuildings();
    void _sortRandomSkills();

    std::map<unsigned, KwEquipment*> _equipments;
    std::map<unsigned, KwItem*> _items;
    std::map<unsigned, KwChest*> _chests;
    std::map<unsigned, KwGeneral*> _generals;
    std::map<unsigned, KwGeneralSkill*> _skills;
    std::map<unsigned, KwDailyTask*> _dailyTasks;
    std::vector<unsigned> _randomSkillIDs;
    std::map<unsigned, std::string> _texts;
    std::vector<unsigned> _cardLevelExps;
    std::map<unsigned, std::string> _avatarKindNames;
    std::map<unsigned, std::string> _avatarFigures;
    std::vector<KwPlayerLevel*> _playerLevels;
    std::map<std::string, unsigned> _configs;
    std::vector<unsigned> _generalTypeIDs;
    std::vector<unsigned> _weaponTypeIDs;
    std::vector<unsigned> _armorTypeIDs;
    std::map<unsigned, KwBuilding*> _buildings;
    std::map<unsigned, KwGeneralHunt*> _generalHunts;
    std::map<unsigned, KwPractice*> _practices;
    std::vector<KwPracticeLevel*> _practiceLevels;
    std::map<unsigned, KwPracticeChance*> _practiceChances;
    std::map<unsigned, KwMissionTask*> _missionTasks;
    std::map<unsigned, KwTutorialItem*> _tutorials;
    std::map<std::string, KwUnlockItem*> _unlocks;
    std::map<std::string, std::vector<unsigned>> _tips;
    std::map<unsigned, KwSign*> _signs;
    std::map<unsigned, KwTowerFloorMeta*> _towerFloors;
    std::map<unsigned, KwTowerFloorMeta*> _attackTowerFloors;
    std::map<unsigned, KwTowerFloorMeta*> _defenceTowerFloors;
    std::map<unsigned, KwTowerEvent*> _towerEvents;
    std::vector<KwInviteInfo*> _inviteInfos;
    KwVIPPrice* _vipPrice = nullptr;

    static KwStaticInfo* _shared;
};

// Orders random skill ids by their skills' order values, highest first.
class ComparorForGeneralRandomSkill {
public:
    explicit ComparorForGeneralRandomSkill(const KwStaticInfo* store) : _store(store) {}
    bool operator()(unsigned a, unsigned b) const;

private:
    const KwStaticInfo* _store;
};
