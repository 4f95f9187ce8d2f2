// Snapshot readers of the city and the towers: buildings by base slot, the five buff slots,
// and the events and opponents of the attack and defence towers.
#include "logic/KwLogic.h"

#include "Log.h"
#include "VxData.h"
#include "data/KwBuff.h"
#include "data/KwBuildingAttributes.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwTowerEnemy.h"
#include "logic/KwSnapshotRead.h"

// Updates or adds one building per entry. Positions the list does not name keep their building,
// since nothing is removed here, and a value that is not a list changes nothing.
void KwLogic::_syncBuildings(const VxData& list, KwPlayer* player, const char* key)
{
    for (std::size_t i = 0; i < kwsnap::listSize(&list); ++i) {
        const VxData* entry = list.objectAtIndex(i);
        if (!kwsnap::entryHas(entry, key, i,
                              {"position", "typeID", "nextProfitRemainTime", "upgradeRemainTime", "robTimes",
                               "invadeValue"})) {
            continue;
        }
        unsigned position = kwsnap::number(*entry, "position");
        unsigned typeID = kwsnap::number(*entry, "typeID");
        // A reference to the player's own slot, so the record made below is stored there at once.
        KwBuildingAttributes*& building = player->buildings[position];
        if (!building) {
            building = new KwBuildingAttributes(typeID);
        } else {
            // A held building keeps its record, so pointers to it stay valid. The type id and the
            // static record must change together, or the two would describe different buildings.
            building->typeID = typeID;
            building->building = kwFindRecord(KwStaticInfo::shared()->buildings(), typeID);
        }
        // Both times are read as doubles and handed over unrounded, so secondsFromNumber alone
        // decides how they become seconds.
        building->incomeSeconds = KwBuildingAttributes::secondsFromNumber(kwsnap::real(*entry, "nextProfitRemainTime"));
        building->upgradeSeconds = KwBuildingAttributes::secondsFromNumber(kwsnap::real(*entry, "upgradeRemainTime"));
        building->robTimes = kwsnap::number(*entry, "robTimes");
        building->invadeValue = kwsnap::number(*entry, "invadeValue");
    }
}

// Replaces the buffs whose keys are present; an absent key leaves its slot as it was. Without
// freeInvadeKeys the two free-invade keys are ignored even when present, and only
// protectExploitBuff can then set the shared slot.
void KwLogic::_syncBuffs(const VxData& result, KwPlayer* player, bool freeInvadeKeys)
{
    // The three protection keys share one slot: the last of them present wins.
    const struct {
        const char* key;
        // A pointer to member, so that one loop can serve slots that are separate fields of the
        // player.
        KwBuff* KwPlayer::*slot;
        bool freeInvade;
    } buffKeys[] = {
        {"atkBuff", &KwPlayer::atkBuff, false},
        {"defBuff", &KwPlayer::defBuff, false},
        {"qingLongBuff", &KwPlayer::qingLongBuff, false},
        {"GoldfreeInvadeBuff", &KwPlayer::protectExploitBuff, true},
        {"SilverfreeInvadeBuff", &KwPlayer::protectExploitBuff, true},
        {"protectExploitBuff", &KwPlayer::protectExploitBuff, false},
        {"zhuQueBuff", &KwPlayer::zhuQueBuff, false},
    };
    for (const auto& buff : buffKeys) {
        if (buff.freeInvade && !freeInvadeKeys) continue;
        const VxData* value = result.objectForKey(buff.key);
        if (!value) continue;
        // The player owns the buff in the slot, so the old one is freed before the pointer is
        // overwritten; deleting an empty slot does nothing. If SilverfreeInvadeBuff and
        // protectExploitBuff both come, the first record is made and then freed again within this
        // loop.
        delete (player->*buff.slot);
        player->*buff.slot = _loadBuff(*value);
    }
}

// Makes a new record that the caller owns. A missing key reads as 0, so the result is never null,
// even for a value without any of the keys.
KwBuff* KwLogic::_loadBuff(const VxData& buff)
{
    KwBuff* record = new KwBuff();
    record->typeID = kwsnap::number(buff, "typeID");
    record->remainSec = kwsnap::number(buff, "remainSec");
    record->effect = static_cast<float>(kwsnap::real(buff, "effect"));
    return record;
}

void KwLogic::_syncTowers(const VxData& result)
{
    // Each row pairs a key with the reader for its kind of value and the tower it fills, so the
    // four keys are handled independently and any of them may be absent.
    const struct {
        const char* key;
        bool events;
        TOWER_TYPE tower;
    } towerKeys[] = {
        {"atkTowerEvent", true, TOWER_TYPE_ATTACK},
        {"defTowerEvent", true, TOWER_TYPE_DEFENCE},
        {"atkTowerEnemy", false, TOWER_TYPE_ATTACK},
        {"defTowerEnemy", false, TOWER_TYPE_DEFENCE},
    };
    for (const auto& tower : towerKeys) {
        const VxData* value = result.objectForKey(tower.key);
        if (!value) continue;
        // Only a dictionary with members changes the tower; the maps keep what they hold.
        if (!value->isDict() || value->count() == 0) {
            // An empty dictionary is passed over silently; only a value of another kind is logged.
            if (!value->isDict()) engine::log("snapshot \"%s\": not a dictionary, skipped", tower.key);
            continue;
        }
        if (tower.events) {
            _updateTowerEvents(*value, tower.tower);
        } else {
            _updateTowerEnemies(*value, tower.tower);
        }
    }
}

// Replaces the tower's whole event map: a floor that the dictionary does not name has no event
// afterwards.
void KwLogic::_updateTowerEvents(const VxData& events, TOWER_TYPE tower)
{
    if (tower != TOWER_TYPE_ATTACK && tower != TOWER_TYPE_DEFENCE) return;
    KwPlayer* player = KwPlayer::shared();
    auto& floors = tower == TOWER_TYPE_ATTACK ? player->atkTowerEvents : player->defTowerEvents;
    floors.clear(); // the events are the static tables' records
    for (const std::string& key : events.allKeys()) {
        unsigned floor = 0;
        // The key "12" gives floor 12, while "" or "12a" is logged and skipped without stopping
        // the other floors.
        if (!kwsnap::decimalKey(key, floor)) {
            engine::log("tower events: key \"%s\" is no floor number, skipped", key.c_str());
            continue;
        }
        unsigned eventID = kwsnap::number(events, key.c_str());
        engine::log("KwStaticInfo::getTowerEvent():%d", static_cast<int>(eventID));
        const KwTowerEvent* event = kwFindRecord(KwStaticInfo::shared()->towerEvents(), eventID);
        // An id without a static record leaves its floor out of the map, so readers find no entry
        // there instead of a null event.
        if (event) floors.emplace(floor, event);
    }
}

// Replaces all opponents of one tower. Unlike the events, these records belong to the player and
// are made anew each time, so pointers to old opponents must not be kept across a call.
void KwLogic::_updateTowerEnemies(const VxData& enemies, TOWER_TYPE tower)
{
    if (tower != TOWER_TYPE_ATTACK && tower != TOWER_TYPE_DEFENCE) return;
    KwPlayer* player = KwPlayer::shared();
    auto& floors = tower == TOWER_TYPE_ATTACK ? player->atkTowerEnemies : player->defTowerEnemies;
    // The vectors hold raw pointers, so their records are released first; clearing the map alone
    // would drop the pointers and leak the opponents.
    for (auto& floor : floors) VxFreeVector(&floor.second);
    floors.clear();
    for (const std::string& key : enemies.allKeys()) {
        unsigned number = 0;
        if (!kwsnap::decimalKey(key, number)) {
            engine::log("tower opponents: key \"%s\" is no number, skipped", key.c_str());
            continue;
        }
        const VxData* list = enemies.objectForKey(key);
        // Indexing creates the entry, so a number whose value is empty or no list still gets an
        // empty opponent list. Keys such as "7" and "07" both read as 7 and add to the same list.
        std::vector<KwTowerEnemy*>& opponents = floors[number];
        for (std::size_t i = 0; i < kwsnap::listSize(list); ++i) {
            const VxData* entry = list->objectAtIndex(i);
            if (!kwsnap::entryHas(entry, "tower opponents", i, {"id", "nickname", "level"})) continue;
            KwTowerEnemy* opponent = new KwTowerEnemy();
            opponent->id = kwsnap::number(*entry, "id");
            opponent->nickname = kwsnap::text(*entry, "nickname");
            opponent->level = kwsnap::number(*entry, "level");
            opponents.push_back(opponent);
        }
    }
}
