// The client-side picture of one player. KwPlayer::shared() is the local player, which the
// snapshot sync fills from the server's answers and every screen reads; further instances
// describe other players the game shows (crusade targets, foes, a visited city, tower and fight
// opponents). A player owns every record in its containers and frees them when destroyed.
// Besides its lookups it computes the player's strength and the counts, costs and limits the
// screens show and the request senders check before sending.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/KwBuff.h"
#include "data/KwBuildingAttributes.h"
#include "data/KwEquipmentAttributes.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwPlayerRecords.h"

namespace engine {
class Animation;
class Sprite;
}

struct KwBroadcast;
class KwDailyTaskAttributes;
struct KwItem;
class KwMail;
class KwMessage;
class KwNotice;
struct KwTowerEvent;
struct KwTowerEnemy;
class VxData;

class KwPlayer final {
public:
    using GroupJiangList = std::vector<_GroupJiangItem*>;

    // A whole player, as the factories make it: camp lists, four group lists, activity dates.
    KwPlayer();
    ~KwPlayer();
    KwPlayer(const KwPlayer&) = delete;
    KwPlayer& operator=(const KwPlayer&) = delete;

    // The local player, made on first use.
    static KwPlayer* shared();
    // Makes another player (never the singleton), initialised like the local one.
    static KwPlayer* create();
    // A new player (owned by the caller) holding what a fight result shows of this one: its
    // identity, level and values, its generals, equipment, armed slots and formation groups.
    KwPlayer* copyForFightResult() const;
    // Deletes the local player (a game restart); the next shared() builds a fresh one.
    static void destroyShared();
    static bool hasShared() { return _shared != nullptr; }

    virtual bool init();
    virtual const std::vector<GroupJiangList>& getAllGroupJiang() const { return groups; }
    virtual int getUsingGroup() const { return usingGroup; }
    virtual const std::vector<bool>& getGroupSwitch() const { return groupSwitch; }

    // ---- lookups ----
    KwGeneralAttributes* getGeneralAttribute(unsigned id) const;
    unsigned getGeneralTypeID(unsigned id) const;
    unsigned getGeneralOriginTypeID(unsigned id) const;
    unsigned getGeneralLevel(unsigned id) const;
    unsigned getGeneralExp(unsigned id) const;
    KwEquipmentAttributes* getEquipmentAttribute(unsigned id, unsigned equipmentType) const;
    KwEquipmentAttributes* getEquipmentAttributeWithoutType(unsigned id) const;
    unsigned getEquipmentLevel(unsigned id, unsigned equipmentType) const;
    unsigned getEquipmentExp(unsigned id, unsigned equipmentType) const;
    // 0 (and a log line) when the equipment is not owned.
    unsigned getEquipmentTypeID(unsigned id, unsigned equipmentType) const;
    bool isEquipmentArmedByGeneral(const KwGeneralAttributes* general, unsigned id, unsigned equipmentType) const;
    bool isEquipmentArmed(unsigned id, unsigned equipmentType) const;
    bool isGeneralArmed(unsigned id, bool grouped) const;
    bool isGeneralArmedByTypeID(unsigned typeID) const;
    bool isGeneralArmedByOriginTypeID(unsigned originTypeID) const;
    // The first slot holding the general; the slot count when none does.
    unsigned getGeneralArmedPosition(unsigned id) const;
    KwGeneralAttributes* getArmedGeneralAttributeBySlot(unsigned slot) const;
    unsigned getArmedGeneralsCount() const;
    // The instance that stands for a general type: an armed one first, else the owned one of
    // the highest quality (the lowest id among equals); 0 when none.
    unsigned getGeneralIDByGeneralTypeID(unsigned typeID, bool byOrigin) const;
    unsigned getItemCountInBag(unsigned typeID) const;
    unsigned getChestCount(unsigned typeID) const;
    unsigned getAllChestCount() const;
    const KwTowerEvent* getPlayerTowerFloorEnvent(unsigned floor, unsigned towerType) const;
    KwEnemyFightInfo* getEnemyFightInfo(unsigned enemyID) const;
    KwPlayer* getEnemyInEnemyList(unsigned id) const;
    KwPlayer* getTaoFaEnemyByPlayerId(unsigned id) const;
    KwMessage* findMessageByID(unsigned id) const;
    void setMessagesNotNew();
    unsigned getUnreadMessageCnt() const;
    unsigned getUnreadMailCnt() const;
    KwMail* getMailInfo(unsigned id) const;
    unsigned getMailBoxType(unsigned id) const;
    KwNotice* getNoticeInfo(unsigned id) const;
    // The building on a base slot; null (and a log line) for a slot the player lacks.
    KwBuildingAttributes* getBuildingAttributes(unsigned slot) const;
    unsigned getBuildingId(unsigned slot) const;
    bool isBuildingRobbed(unsigned slot) const;
    unsigned getUpgradeRemainSecs(unsigned slot) const;
    unsigned getIncomeRemainSecs(unsigned slot) const;
    bool isHaveBuildingUpgrading() const;
    bool isHaveSeen(unsigned typeID) const;

    // ---- strength ----
    void getAttackAndDefenseWithoutGenerals(int& atk, int& def) const;
    bool isGeneralNormalSkillActive(const KwGeneralAttributes* general, unsigned skillID) const;
    bool isGeneralHasKingSkill(unsigned id, unsigned& camp, float& atkRatio, float& defRatio) const;
    void findKingSkillEffectByNation(unsigned camp, float& atkBonus, float& defBonus) const;
    unsigned getWeaponAttack(unsigned weaponID, const KwGeneralAttributes* general) const;
    unsigned getArmorDefense(unsigned armorID, const KwGeneralAttributes* general) const;
    void getArmedGeneralTotalAttackAndDefense(unsigned id, int& atk, int& def, float& atkRatio, float& defRatio,
                                              const float* campAtk, const float* campDef) const;
    void getArmedGeneralTotalAttackAndDefense(unsigned id, int& atk, int& def, float& atkRatio, float& defRatio) const;
    void getNotArmedGeneralTotalAttackAndDefense(unsigned id, int& atk, int& def) const;
    void getTotalAttackAndDefenseIgnoreBuff(int& atk, int& def, const std::vector<unsigned>& slots) const;
    void getTotalAttackAndDefenseIgnoreBuff(int& atk, int& def) const;
    void getTotalAttackAndDefense(int& atk, int& def, const std::vector<unsigned>& slots) const;
    void getTotalAttackAndDefense(int& atk, int& def) const;
    void getAffectedAttackAndDefenseByChangingEquipment(unsigned equipmentType, unsigned generalID,
                                                        unsigned equipmentID, int& atk, int& def);
    void getAffectedAttackAndDefenseByChangingGeneral(unsigned slot, unsigned generalID, int& atk, int& def);
    // A new set owned by the caller; null for a slot or general the player lacks.
    std::set<unsigned>* getActivatedGeneralNormalSkillsWhenArmed(unsigned generalID, unsigned slot);

    // ---- counts, costs and limits ----
    bool checkEquipmentBagLimit() const;
    bool checkGeneralBagLimit() const;
    unsigned getClearRuinCost() const;
    unsigned getBuildingCount() const;
    unsigned getBuildingMaxBaseSlot() const;
    unsigned getBuildingTypeCount() const;
    unsigned getPerfectIncomePerDay() const;
    unsigned getBuildingUpgradeSpeedUpCost(unsigned slot) const;
    unsigned getInstantIncomeCost(unsigned slot) const;
    bool isNeedGoldToResetTower(unsigned towerType) const;
    unsigned getResetTowerGlodCost(unsigned towerType) const;
    bool isDefTowerUnlocked() const;
    bool isUnlockGiftPacks(unsigned level) const;
    const KwItem* getCurrentGiftPacksInfo() const;
    bool isChestUnlock(unsigned chestType) const;
    unsigned getSoulAmountWithSoulType(unsigned soulType) const;
    unsigned getWakeCoinCount() const;
    unsigned getMaxPVEPoints() const;
    unsigned getMaxPVPPoints() const;
    unsigned getPVEPointsCountDownToFull() const;
    unsigned getPVPPointsCountDownToFull() const;
    unsigned getNextLevelExp() const;
    unsigned getGeneralCardsProvideExperience(const std::vector<unsigned>& ids) const;
    unsigned getEquipmentCardsProvideExperience(const std::vector<unsigned>& ids, unsigned equipmentType) const;
    void getGroupData(const VxData* value);
    void getGroupSwitch(const VxData* value);
    void setUsingGroup(int index);
    void clearGroupJiang(int index);
    void refreshGeneralArmored();
    engine::Animation* getAvatarAnimation(unsigned kind) const;
    engine::Sprite* getAvatarSprite() const;
    engine::Sprite* getIntoAvatarSprite() const;
    engine::Sprite* getBigAvatarSprite() const;
    unsigned getGeneralCountByNational(unsigned camp) const;
    unsigned getGeneralTypeCountByNation(unsigned camp) const;
    unsigned getGeneralCountByNationForUpgradeQuality(unsigned camp) const;
    unsigned getGeneralCountByNationForUpgradeStar(unsigned camp) const;
    unsigned getGeneralCountByQuality(unsigned quality) const;
    unsigned getWeaponTypeCount() const;
    unsigned getArmorTypeCount() const;
    // A new list owned by the caller.
    std::vector<KwGeneralAttributes*>* getArmedGeneralsOrderedByRare() const;
    unsigned getTaoFaCompleteCnt() const;
    // The player's level in a mission chapter; 0 for a chapter not in missionChapterLevels.
    unsigned getMissionChapterLevel(unsigned chapterID) const;
    unsigned getUnlockMaxHighStarGeneralHuntID() const;

    // ---- the model ----
    unsigned id;
    std::string deviceHash;
    std::string nickname;
    unsigned pvpPoint;
    unsigned pvePoint;
    unsigned extraPVPPoint;
    unsigned extraPVEPoint;
    unsigned pveRemainSec;
    unsigned pvpRemainSec;
    unsigned lastPVPPoint;
    unsigned lastPVEPoint;
    unsigned pvpTimes;
    unsigned pveTimes;
    unsigned silver;
    unsigned gold;
    unsigned exp;
    unsigned level;
    unsigned lastLevel;
    unsigned lastGetEnemyTime;
    // Whether this player's enemy list was asked for yet: the first request never waits for
    // the throttle, whatever the clock says.
    bool enemyListFetched = false;
    unsigned refreshEnemyRemainSec;
    unsigned att;
    unsigned defeat;
    std::string needTutorial;
    unsigned avatar;
    std::map<unsigned, KwGeneralAttributes*> generals;
    std::map<unsigned, KwEquipmentAttributes*> weapons;
    std::map<unsigned, KwEquipmentAttributes*> armors;
    std::map<unsigned, unsigned> cardBag;
    std::map<unsigned, unsigned> chestBag;
    std::map<unsigned, std::vector<KwGeneralAttributes*>> generalsByCamp; // not owning
    std::vector<KwEquipmentAttributes*> weaponList;                       // not owning
    std::vector<KwEquipmentAttributes*> armorList;                        // not owning
    std::vector<unsigned> armedGenerals;
    std::vector<unsigned> groupedGenerals;
    std::vector<KwMessage*> messages;
    std::map<unsigned, unsigned> missionChapterLevels;
    std::map<unsigned, unsigned> missionTaskProgress;
    std::vector<KwPlayer*> taoFaEnemies;
    KwPlayer* cityPlayer;
    std::vector<KwPlayer*> enemies;
    std::map<unsigned, KwEnemyFightInfo*> enemiesRevengeInfo;
    unsigned clearEnemiesRevengeInfoRemainSec;
    KwBuff* atkBuff;
    KwBuff* defBuff;
    KwBuff* qingLongBuff;
    KwBuff* protectExploitBuff;
    KwBuff* zhuQueBuff;
    std::map<unsigned, KwBuildingAttributes*> buildings;
    unsigned buildQuickTimes;
    std::vector<unsigned> huntIDs;
    unsigned huntCnt;
    std::vector<KwBroadcast*> broadcasts;
    unsigned created;
    unsigned exploit;
    std::vector<KwExploitAward*> exploitAwards;
    std::string exploitSubject;
    std::vector<KwExploitRankInfo*> exploitRankList; // owned
    unsigned exploitRankRefreshRemainSec;
    unsigned exploitRankRefreshHour;
    unsigned selfExploit;
    unsigned selfExploitRank;
    unsigned atkLevel;
    unsigned atkExp;
    unsigned defLevel;
    unsigned defExp;
    unsigned practiceInfo[4];
    unsigned statistics[10];
    std::vector<unsigned>* generalCollection;
    std::vector<unsigned>* equipmentCollection;
    std::vector<unsigned>* buildingCollection;
    std::vector<KwMail*> inbox;
    std::vector<KwMail*> outbox;
    std::vector<KwDailyTaskAttributes*> dailyTasks;
    unsigned taskRefreshRemainSec;
    unsigned taskTimes;
    std::vector<KwNotice*> notices;
    bool showNoticeBoard; // first entry: the notice board greets the first landing at home
    unsigned signTimes;
    unsigned signRemainSec;
    bool isSigned;
    std::map<unsigned, KwSignAwardAttributes*> signAwards;
    unsigned rechargeCnt;
    bool isShowChest;
    unsigned atkBestFloor;
    unsigned defBestFloor;
    unsigned atkYesterdayBestFloor;
    unsigned defYesterdayBestFloor;
    unsigned atkCurrentFloor;
    unsigned defCurrentFloor;
    unsigned atkTowerRefreshTimes;
    unsigned defTowerRefreshTimes;
    std::map<unsigned, const KwTowerEvent*> atkTowerEvents; // static records, not owned
    std::map<unsigned, std::vector<KwTowerEnemy*>> atkTowerEnemies;
    std::map<unsigned, const KwTowerEvent*> defTowerEvents;
    std::map<unsigned, std::vector<KwTowerEnemy*>> defTowerEnemies;
    bool isResetAtkTower;
    bool isResetDefTower;
    unsigned rechargeActivityID;
    bool isRechargeActivityActive;
    std::vector<KwRechargeAward*> rechargeAwards;
    KwCalendarTime* rechargeActivityStart;
    KwCalendarTime* rechargeActivityEnd;
    unsigned rechargeAmount;
    unsigned VIPRemainDay;
    unsigned VIPGoldReward;
    bool isVIP;
    bool isShowVIP;
    unsigned invitedPlayersAmount;
    std::string invitationCode;
    std::string usedInvitationCode;
    std::vector<ActivityInfo*>* activityInfos;
    std::vector<GroupJiangList> groups;
    int usingGroup;
    std::vector<bool> groupSwitch;

private:
    void _resetFields();
    void _freeEverything();
    // The camp lists, the four group lists and the activity dates of a whole player.
    void _makeContainers();
    // The camp bonus table of the current line-up: index 0 always 0, 1 to 5 the camps.
    void _buildCampBonus(float* campAtk, float* campDef) const;
    // Experience a fed card of this level and exp passes on, added to sum as the rule adds it.
    static unsigned _addCardExperience(unsigned sum, unsigned level, unsigned exp, unsigned keepRate,
                                       unsigned staticExp);
    void _placeCandidate(unsigned slot, KwGeneralAttributes* candidate, unsigned& previousOccupant,
                         unsigned& savedWeapon, unsigned& savedArmor);
    void _restoreCandidate(unsigned slot, KwGeneralAttributes* candidate, unsigned previousOccupant,
                           unsigned savedWeapon, unsigned savedArmor);

    static KwPlayer* _shared;
};
