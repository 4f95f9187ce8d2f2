/*
 * Answers questions about a tower from the static floor tables and from the player's paired attack
 * and defence fields. Where a tower type is passed, TOWER_TYPE_DEFENCE selects the defence side
 * and any other value the attack side. Nothing is stored here, and returned pointers still belong
 * to the tables or the player.
 */
#include "battle/KwTowerFloors.h"

#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"

namespace {

// These maps are looked up by floor number, whereas towerFloors in floorByID is looked up by
// record id.
const std::map<unsigned, KwTowerFloorMeta*>& floorsOf(TOWER_TYPE tower)
{
    KwStaticInfo* info = KwStaticInfo::shared();
    return tower == TOWER_TYPE_DEFENCE ? info->defenceTowerFloors() : info->attackTowerFloors();
}

} // namespace

const KwTowerFloorMeta* KwTowerFloors::floorByID(unsigned id)
{
    return kwFindRecord(KwStaticInfo::shared()->towerFloors(), id);
}

const KwTowerFloorMeta* KwTowerFloors::floorByNumber(TOWER_TYPE tower, unsigned number)
{
    return kwFindRecord(floorsOf(tower), number);
}

unsigned KwTowerFloors::floorCount(TOWER_TYPE tower) { return static_cast<unsigned>(floorsOf(tower).size()); }

unsigned KwTowerFloors::floorNumberOf(unsigned id)
{
    const KwTowerFloorMeta* meta = floorByID(id);
    return meta ? meta->floor : 0;
}

unsigned KwTowerFloors::bestFloor(const KwPlayer* p, TOWER_TYPE tower)
{
    return tower == TOWER_TYPE_DEFENCE ? p->defBestFloor : p->atkBestFloor;
}

unsigned KwTowerFloors::yesterdayFloor(const KwPlayer* p, TOWER_TYPE tower)
{
    return tower == TOWER_TYPE_DEFENCE ? p->defYesterdayBestFloor : p->atkYesterdayBestFloor;
}

// The value is a record id, which goes through floorNumberOf before it is compared with a floor
// count.
unsigned KwTowerFloors::currentFloor(const KwPlayer* p, TOWER_TYPE tower)
{
    return tower == TOWER_TYPE_DEFENCE ? p->defCurrentFloor : p->atkCurrentFloor;
}

unsigned KwTowerFloors::resetsUsed(const KwPlayer* p, TOWER_TYPE tower)
{
    return tower == TOWER_TYPE_DEFENCE ? p->defTowerRefreshTimes : p->atkTowerRefreshTimes;
}

bool KwTowerFloors::mustReset(const KwPlayer* p, TOWER_TYPE tower)
{
    return tower == TOWER_TYPE_DEFENCE ? p->isResetDefTower : p->isResetAtkTower;
}

unsigned KwTowerFloors::resetAllowance(TOWER_TYPE tower)
{
    return KwStaticInfo::shared()->getConfig(tower == TOWER_TYPE_DEFENCE ? "defence_tower_limit" : "attack_tower_limit");
}

bool KwTowerFloors::hasEvents(const KwPlayer* p, TOWER_TYPE tower)
{
    return !(tower == TOWER_TYPE_DEFENCE ? p->defTowerEvents : p->atkTowerEvents).empty();
}

const std::vector<KwTowerEnemy*>* KwTowerFloors::enemiesOn(const KwPlayer* p, TOWER_TYPE tower, unsigned floorID)
{
    // Bound by reference: the returned pointer leads into the player's own map, and a copy would
    // be gone on return.
    const std::map<unsigned, std::vector<KwTowerEnemy*>>& all =
        tower == TOWER_TYPE_DEFENCE ? p->defTowerEnemies : p->atkTowerEnemies;
    auto found = all.find(floorID);
    // An entry with no opponents yields an empty vector, not null, so callers must tell the two
    // apart.
    return found == all.end() ? nullptr : &found->second;
}
