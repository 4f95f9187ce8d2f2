/*
 * Builds, resets and destroys a player, and keeps the one shared instance that is made on first
 * use. Construction resets the plain fields and then makes the containers; init does the same
 * after freeing what the player already holds. That order matters, because resetting sets owning
 * pointers to null without deleting them. The destructor uses the same freeing routine, which
 * deletes the owned records and merely empties the lists that point at records owned elsewhere.
 */
#include "data/KwPlayer.h"

#include "Log.h"
#include "VxData.h"
#include "data/KwBroadcast.h"
#include "data/KwDailyTaskAttributes.h"
#include "data/KwMail.h"
#include "data/KwMessage.h"
#include "data/KwNotice.h"
#include "data/KwTowerEnemy.h"

KwPlayer* KwPlayer::_shared = nullptr;

KwPlayer::KwPlayer()
{
    // Whole from the start: a player made without init has its camp lists, its four group
    // lists and its activity dates, so every rule may be asked of it.
    _resetFields();
    // Has to follow the reset, which sets both activity-date pointers to null and would otherwise
    // lose the dates made here.
    _makeContainers();
}

KwPlayer* KwPlayer::shared()
{
    if (!_shared) {
        _shared = new KwPlayer();
        _shared->groups.clear();
        _shared->groupSwitch.clear();
        _shared->init();
    }
    return _shared;
}

// The caller owns the result. Unlike with shared(), no static pointer keeps it, so it has to be
// deleted or handed to an owner that frees it.
KwPlayer* KwPlayer::create()
{
    KwPlayer* player = new KwPlayer();
    player->groups.clear();
    player->groupSwitch.clear();
    player->init();
    return player;
}

// Pointers obtained from shared() earlier dangle after this; the next shared() call builds a new
// player.
void KwPlayer::destroyShared()
{
    delete _shared;
    _shared = nullptr;
}

// Overwrites owning pointers without deleting them, so on a player in use _freeEverything has to
// run first, as init does.
void KwPlayer::_resetFields()
{
    id = 0;
    pvpPoint = pvePoint = 0;
    extraPVPPoint = extraPVEPoint = 0;
    pveRemainSec = pvpRemainSec = 0;
    lastPVPPoint = lastPVEPoint = 0;
    pvpTimes = pveTimes = 0;
    silver = gold = exp = level = lastLevel = 0;
    lastGetEnemyTime = refreshEnemyRemainSec = 0;
    att = defeat = 0;
    avatar = 0;
    cityPlayer = nullptr;
    clearEnemiesRevengeInfoRemainSec = 86400;
    atkBuff = defBuff = qingLongBuff = protectExploitBuff = zhuQueBuff = nullptr;
    buildQuickTimes = huntCnt = created = exploit = 0;
    exploitRankRefreshRemainSec = exploitRankRefreshHour = selfExploit = selfExploitRank = 0;
    atkLevel = atkExp = defLevel = defExp = 0;
    for (unsigned& value : practiceInfo) value = 0;
    for (unsigned& value : statistics) value = 0;
    generalCollection = equipmentCollection = buildingCollection = nullptr;
    taskRefreshRemainSec = taskTimes = 0;
    showNoticeBoard = true;
    signTimes = signRemainSec = 0;
    isSigned = false;
    rechargeCnt = 0;
    isShowChest = false;
    atkBestFloor = defBestFloor = atkYesterdayBestFloor = defYesterdayBestFloor = 0;
    atkCurrentFloor = defCurrentFloor = atkTowerRefreshTimes = defTowerRefreshTimes = 0;
    isResetAtkTower = isResetDefTower = false;
    rechargeActivityID = 0;
    isRechargeActivityActive = false;
    rechargeActivityStart = rechargeActivityEnd = nullptr;
    rechargeAmount = VIPRemainDay = VIPGoldReward = 0;
    isVIP = isShowVIP = false;
    invitedPlayersAmount = 0;
    activityInfos = nullptr;
    usingGroup = 0;
}

bool KwPlayer::init()
{
    // A second init (never done by the game) must not leak what the first one made.
    _freeEverything();
    _resetFields();
    deviceHash.clear();
    nickname.clear();
    needTutorial.clear();
    exploitSubject.clear();
    invitationCode.clear();
    usedInvitationCode.clear();
    _makeContainers();
    return true;
}

void KwPlayer::_makeContainers()
{
    // Indexing is enough to insert an empty list for each of the five camps.
    for (unsigned camp : {2u, 3u, 1u, 4u, 5u}) generalsByCamp[camp];
    rechargeActivityStart = new KwCalendarTime();
    rechargeActivityEnd = new KwCalendarTime();
    // getGroupData indexes groups 0 to 3 directly, so four lists must exist before it runs.
    for (int i = 0; i < 4; ++i) groups.emplace_back();
}

KwPlayer::~KwPlayer()
{
    engine::log("destroy kwplayer");
    _freeEverything();
}

void KwPlayer::_freeEverything()
{
    VxFreeMap(&generals);
    VxFreeMap(&weapons);
    VxFreeMap(&armors);
    cardBag.clear();
    chestBag.clear();
    // The camp, weapon and armour lists point into the three maps freed above and own nothing, so
    // they are only emptied.
    generalsByCamp.clear();
    weaponList.clear();
    armorList.clear();
    armedGenerals.clear();
    groupedGenerals.clear();
    VxFreeVector(&messages); // each report frees its own opponent
    missionChapterLevels.clear();
    missionTaskProgress.clear();
    VxFreeVector(&taoFaEnemies);
    delete cityPlayer;
    cityPlayer = nullptr;
    VxFreeVector(&enemies);
    VxFreeMap(&enemiesRevengeInfo);
    for (KwBuff** buff : {&atkBuff, &defBuff, &qingLongBuff, &protectExploitBuff, &zhuQueBuff}) {
        delete *buff;
        *buff = nullptr;
    }
    VxFreeMap(&buildings);
    huntIDs.clear();
    // A loop broadcast's record belongs to the logic's loop map, which outlives the player.
    for (KwBroadcast* line : broadcasts) {
        if (!line->loopOwned) delete line;
    }
    broadcasts.clear();
    VxFreeVector(&exploitAwards);
    VxFreeVector(&exploitRankList);
    delete generalCollection;
    delete equipmentCollection;
    delete buildingCollection;
    generalCollection = equipmentCollection = buildingCollection = nullptr;
    VxFreeVector(&inbox);
    VxFreeVector(&outbox);
    VxFreeVector(&dailyTasks);
    VxFreeVector(&notices);
    VxFreeMap(&signAwards);
    // The tower events are dropped, not deleted, unlike the tower enemies below, whose lists are
    // freed floor by floor.
    atkTowerEvents.clear();
    defTowerEvents.clear();
    for (auto& floor : atkTowerEnemies) VxFreeVector(&floor.second);
    atkTowerEnemies.clear();
    for (auto& floor : defTowerEnemies) VxFreeVector(&floor.second);
    defTowerEnemies.clear();
    VxFreeVector(&rechargeAwards);
    delete rechargeActivityStart;
    delete rechargeActivityEnd;
    rechargeActivityStart = rechargeActivityEnd = nullptr;
    if (activityInfos) VxFreeVector(activityInfos);
    delete activityInfos;
    activityInfos = nullptr;
    // Must run before groups.clear(), because clearGroupJiang ignores an index outside the current
    // size.
    for (int i = 0; i < static_cast<int>(groups.size()); ++i) clearGroupJiang(i);
    groups.clear();
    groupSwitch.clear();
}
