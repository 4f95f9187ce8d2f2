// The player-snapshot sync: the entry through which every answer's "result" reaches the
// local player. The walk takes the keys in their fixed order; here are the single values, the
// VIP and level rules and the daily-task completion event. The sub-records are read in
// KwSyncGenerals, KwSyncReports, KwSyncTasks, KwSyncCity, KwSyncBroadcasts and KwEnemyReader.
#include "logic/KwLogic.h"

#include <string>
#include <vector>

#include "Log.h"
#include "VxData.h"
#include "VxJson.h"
#include "VxStatistic.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "logic/KwSnapshotRead.h"
#include "progression/KwUnlockManager.h"

namespace {

// A single-value key and the field it fills: a number, a flag or a text.
struct ScalarKey {
    const char* key;
    // Of the three member pointers exactly one is set, and which one tells applyScalars how to
    // read the value. It tests number, then flag, and takes text for granted, so a row with all
    // three null would go through a null member pointer.
    unsigned KwPlayer::*number;
    bool KwPlayer::*flag;
    std::string KwPlayer::*text;
};

// N, F and T build a row for a number, a flag and a text and set the other two pointers to null.
// Because the field type is part of the signature, a key paired with a field of the wrong type
// does not compile.
constexpr ScalarKey N(const char* key, unsigned KwPlayer::*field) { return {key, field, nullptr, nullptr}; }
constexpr ScalarKey F(const char* key, bool KwPlayer::*field) { return {key, nullptr, field, nullptr}; }
constexpr ScalarKey T(const char* key, std::string KwPlayer::*field) { return {key, nullptr, nullptr, field}; }

// The keys before the previous points are kept.
const ScalarKey kLeadingKeys[] = {
    N("id", &KwPlayer::id),
    N("avatar", &KwPlayer::avatar),
    T("nickname", &KwPlayer::nickname),
    N("gold", &KwPlayer::gold),
    N("silver", &KwPlayer::silver),
};

// The keys after it, up to the VIP days.
const ScalarKey kScalarKeys[] = {
    N("pvpPoint", &KwPlayer::pvpPoint),
    N("pvePoint", &KwPlayer::pvePoint),
    N("pveRemainSec", &KwPlayer::pveRemainSec),
    N("pvpRemainSec", &KwPlayer::pvpRemainSec),
    N("extraPVPPoint", &KwPlayer::extraPVPPoint),
    N("extraPVEPoint", &KwPlayer::extraPVEPoint),
    N("pvpTimes", &KwPlayer::pvpTimes),
    N("pveTimes", &KwPlayer::pveTimes),
    N("exp", &KwPlayer::exp),
    N("exploit", &KwPlayer::exploit),
    N("atkLevel", &KwPlayer::atkLevel),
    N("atkExp", &KwPlayer::atkExp),
    N("defLevel", &KwPlayer::defLevel),
    N("defExp", &KwPlayer::defExp),
    N("taskRefreshRemainSec", &KwPlayer::taskRefreshRemainSec),
    T("needTutorial", &KwPlayer::needTutorial),
    N("signTimes", &KwPlayer::signTimes),
    N("signRemainSec", &KwPlayer::signRemainSec),
    F("isSigned", &KwPlayer::isSigned),
    N("huntCnt", &KwPlayer::huntCnt),
    N("rechargeCnt", &KwPlayer::rechargeCnt),
    N("exploitRankRefreshRemainSec", &KwPlayer::exploitRankRefreshRemainSec),
    N("exploitRankRefreshHour", &KwPlayer::exploitRankRefreshHour),
    N("selfExploit", &KwPlayer::selfExploit),
    N("selfExploitRank", &KwPlayer::selfExploitRank),
    N("buildQuickTimes", &KwPlayer::buildQuickTimes),
    N("taskTimes", &KwPlayer::taskTimes),
    F("isShowChest", &KwPlayer::isShowChest),
    N("atkBestFloor", &KwPlayer::atkBestFloor),
    N("defBestFloor", &KwPlayer::defBestFloor),
    N("atkYesterdayBestFloor", &KwPlayer::atkYesterdayBestFloor),
    N("defYesterdayBestFloor", &KwPlayer::defYesterdayBestFloor),
    N("atkCurrentFloor", &KwPlayer::atkCurrentFloor),
    N("defCurrentFloor", &KwPlayer::defCurrentFloor),
    N("atkTowerRefreshTimes", &KwPlayer::atkTowerRefreshTimes),
    N("defTowerRefreshTimes", &KwPlayer::defTowerRefreshTimes),
    F("isResetAtkTower", &KwPlayer::isResetAtkTower),
    F("isResetDefTower", &KwPlayer::isResetDefTower),
    N("clearEnemiesRevengeInfoRemainSec", &KwPlayer::clearEnemiesRevengeInfoRemainSec),
    N("VIPGoldReward", &KwPlayer::VIPGoldReward),
    F("isShowVIP", &KwPlayer::isShowVIP),
};

// The table length is deduced from the array, so a row can be added to either table without
// touching a count.
template <std::size_t N>
void applyScalars(KwPlayer* player, const VxData& result, const ScalarKey (&keys)[N])
{
    for (const ScalarKey& scalar : keys) {
        const VxData* value = result.objectForKey(scalar.key);
        // A missing key leaves its field alone, which is what lets an answer carry just the
        // changed values: a snapshot with only "gold" does not reset silver to 0.
        if (!value) continue;
        if (scalar.number) {
            player->*scalar.number = kwsnap::number(value);
        } else if (scalar.flag) {
            // Flags arrive as numbers, and any value but 0 counts as true.
            player->*scalar.flag = kwsnap::number(value) != 0;
        } else {
            player->*scalar.text = kwsnap::text(value);
        }
    }
}

} // namespace

// The outer guard of the sync: everything behind it takes the snapshot by reference and relies on
// it being a dictionary. With noTaskEvent true the values are applied as usual, but finished tasks
// are not announced.
void KwLogic::_updatePlayer(VxData* result, bool noTaskEvent)
{
    if (!result || !result->isDict()) {
        // The logged kind is -1 when there was no result at all, which tells that case from a
        // result of the wrong kind.
        engine::log("_updatePlayer: the snapshot is no dictionary (kind %d), nothing applied",
                    result ? result->kind : -1);
        return;
    }
    _applySnapshot(*result, noTaskEvent);
}

void KwLogic::_applySnapshot(const VxData& result, bool noTaskEvent)
{
    KwPlayer* player = KwPlayer::shared();

    applyScalars(player, result, kLeadingKeys);
    // The points as they were before this snapshot, whatever it carries.
    player->lastPVPPoint = player->pvpPoint;
    player->lastPVEPoint = player->pvePoint;
    // The points change only here, after the old ones were kept. With pvpPoint 5 and a snapshot
    // bringing 3, last is 5 and current 3; a following snapshot without the key makes both 3.
    applyScalars(player, result, kScalarKeys);
    _syncVipAndCodes(result);
    // Runs before _syncFormation because it may resize the armed slots; the formation is then read
    // with the slot count of the new level already in place.
    _syncLevel(result);
    _syncFormation(result);

    if (const VxData* camp = result.objectForKey("generalCamp")) _syncGeneralCamp(*camp);
    if (const VxData* column = result.objectForKey("equipmentColumn")) _syncEquipmentColumn(*column);
    // A bag entry names two lists, the cards it brings and the cards it takes away. The same
    // routine serves the chest bag below, with other keys and another target.
    if (const VxData* bag = result.objectForKey("cardBag")) _syncBag(*bag, "cards", "cardsRemoved", player->cardBag);
    if (const VxData* bag = result.objectForKey("chestBag")) {
        _syncBag(*bag, "chests", "chestsRemoved", player->chestBag);
    }
    if (const VxData* list = result.objectForKey("lootInfo")) _syncLootInfo(*list);
    if (const VxData* list = result.objectForKey("messages")) _syncMessages(*list);
    if (const VxData* list = result.objectForKey("mails")) _syncMails(*list);
    // Gets the whole snapshot without a test, since it looks for its keys itself. The same goes
    // for the buffs, the formation and the towers.
    _syncBroadcasts(result);
    if (const VxData* list = result.objectForKey("buildings")) _syncBuildings(*list, player, "buildings");
    _syncBuffs(result, KwPlayer::shared(), true);
    if (const VxData* list = result.objectForKey("huntIDs")) {
        // The list is replaced, not merged: an empty "huntIDs" clears it, while a snapshot without
        // the key keeps the old ids.
        player->huntIDs.clear();
        for (std::size_t i = 0; i < kwsnap::listSize(list); ++i) {
            player->huntIDs.push_back(kwsnap::number(list->objectAtIndex(i)));
        }
    }
    if (const VxData* created = result.objectForKey("created")) player->created = kwsnap::number(created);
    if (const VxData* statistics = result.objectForKey("statistics")) _syncStatistics(*statistics);
    if (const VxData* info = result.objectForKey("exploitInfo")) _syncExploitInfo(*info);
    if (const VxData* list = result.objectForKey("exploitRankInfo")) _syncExploitRank(*list);
    if (const VxData* list = result.objectForKey("practices")) _syncPractices(*list);
    if (const VxData* list = result.objectForKey("dailytask")) _syncDailyTasks(*list);
    // Placed after the daily tasks are synced, so a listener of the completion message finds the
    // updated task list. Notices, signs and enemies are still those from before this snapshot at
    // that point.
    if (!noTaskEvent) _handleTaskCompleteEvent(&result);
    if (const VxData* list = result.objectForKey("notices")) _syncNotices(*list);
    if (const VxData* list = result.objectForKey("signs")) _syncSigns(*list);
    if (const VxData* award = result.objectForKey("signAward")) _syncSignAward(*award);
    if (const VxData* info = result.objectForKey("enemiesRevengeInfo")) _syncRevengeInfo(*info);
    if (const VxData* list = result.objectForKey("enemies")) _syncEnemies(*list);
    if (const VxData* id = result.objectForKey("removeEnemyID")) _syncRemoveEnemy(*id);
    _syncTowers(result);
}

void KwLogic::_syncVipAndCodes(const VxData& result)
{
    KwPlayer* player = KwPlayer::shared();
    KwMessageManager* bus = KwMessageManager::shared();
    if (const VxData* days = result.objectForKey("VIPRemainDay")) {
        unsigned value = kwsnap::number(days);
        // Compared with the stored value before it is overwritten, because only the step from 0 to
        // some days counts as a purchase here. Going from 3 to 30 days posts nothing from this
        // line.
        if (player->VIPRemainDay == 0 && value != 0) bus->postMessage(MESSAGE_BUY_VIP_SUCCESS, nullptr);
        player->VIPRemainDay = value;
    }
    // A whole player state runs to a megabyte of text: the log keeps its beginning.
    vx_json_log("pData::%s", &result);
    if (const VxData* status = result.objectForKey("VIPStatus")) {
        unsigned value = kwsnap::number(status);
        // Only 2 and 1 change the mark, to VIP and to not VIP. Any other status leaves isVIP as it
        // was.
        if (value == 2) player->isVIP = true;
        if (value == 1) player->isVIP = false;
        bus->postMessage(MESSAGE_BUY_VIP_SUCCESS, nullptr);
    }
    if (const VxData* code = result.objectForKey("invitationCode")) player->invitationCode = kwsnap::text(code);
    if (const VxData* amount = result.objectForKey("invitedPlayersAmount")) {
        player->invitedPlayersAmount = kwsnap::number(amount);
    }
    if (const VxData* code = result.objectForKey("usedInvitationCode")) {
        player->usedInvitationCode = kwsnap::text(code);
    }
}

void KwLogic::_syncLevel(const VxData& result)
{
    const VxData* value = result.objectForKey("level");
    if (!value) return;
    KwPlayer* player = KwPlayer::shared();
    unsigned level = kwsnap::number(value);
    unsigned old = player->level;
    // Stored with every snapshot that carries a level, even an unchanged one, so lastLevel equals
    // level after a second snapshot with the same value.
    player->lastLevel = old;
    player->level = level;
    // A level the table lacks cannot size the armed slots: they stay as they are.
    const KwPlayerLevel* row = level >= 1 && level <= KwStaticInfo::shared()->playerLevels().size()
                                   ? KwStaticInfo::shared()->playerLevels()[level - 1]
                                   : nullptr;
    if (row) {
        // Levels count from 1 and rows from 0, so level 12 is sized by row 11. Growing from 3 to 4
        // slots keeps the first three generals and adds a 0 for the empty slot; a smaller number
        // cuts slots off at the end.
        player->armedGenerals.resize(row->generalColumn, 0);
    } else {
        engine::log("snapshot \"level\": level %u has no row in the level table, armed slots kept", level);
    }
    // An old level of 0 means none was known yet, so the first snapshot of a session does not
    // count as a level-up even if it brings level 12. A jump from 5 to 7 is reported once, with 5
    // as the old level.
    if (old < level && level > 1 && old != 0) {
        engine::log("player level up, new level:%u", level);
        // Runs after the new level is stored and before the message goes out, so listeners meet
        // the unlocks already checked. The message carries the old level; the new one is read from
        // the player.
        KwUnlockManager::shared()->checkUnlock();
        KwMessageManager::shared()->postMessage(MESSAGE_PLAYER_LEVEL_UP, KwMessageObjectFromInt(old));
    }
}

// A snapshot without "finishTaskTypeIDs" posts nothing, but an empty list still posts the message,
// with an empty vector. Ids keep the server's order, and repeated ones are kept.
void KwLogic::_handleTaskCompleteEvent(const VxData* result)
{
    const VxData* finished = result ? result->objectForKey("finishTaskTypeIDs") : nullptr;
    if (!finished) return;
    KwStaticInfo* info = KwStaticInfo::shared();
    std::vector<unsigned>* ids = new std::vector<unsigned>();
    for (std::size_t i = 0; i < kwsnap::listSize(finished); ++i) {
        unsigned typeID = kwsnap::number(finished->objectAtIndex(i));
        ids->push_back(typeID);
        // A task the table lacks still counts; its label is the missing-text mark.
        const KwDailyTask* task = kwFindRecord(info->dailyTasks(), typeID);
        // The event is logged once for each finished id, whereas the message below is posted once
        // for all of them.
        VxStatistic::shared()->logEvent("event_task_finish", info->getTextByID(task ? task->taskName : 0));
    }
    KwMessageManager::shared()->postMessage(MESSAGE_DAILY_TASK_COMPLETED, ids);
    // The vector lives only until the post returns. A listener that needs the ids later must copy
    // them and not keep the pointer.
    delete ids;
}
