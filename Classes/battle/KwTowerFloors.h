// What the tower screens read of one tower: its floor records by id and by floor number, its
// floor count, and the lord's tower values (best floor, floor of yesterday, current floor,
// resets used, must-reset flag, events, opponents) picked by tower type.
#pragma once

#include <map>
#include <vector>

#include "data/KwStaticRecords.h"

class KwPlayer;
struct KwTowerEnemy;

class KwTowerFloors {
public:
    // The floor record with the id, or null (0 and unknown ids).
    static const KwTowerFloorMeta* floorByID(unsigned id);
    // The record of the floor number in the tower, or null.
    static const KwTowerFloorMeta* floorByNumber(TOWER_TYPE tower, unsigned number);
    // The number of floors of the tower; its highest floor number is its roof.
    static unsigned floorCount(TOWER_TYPE tower);
    // The floor number of the record with the id, 0 when there is none.
    static unsigned floorNumberOf(unsigned id);

    static unsigned bestFloor(const KwPlayer* player, TOWER_TYPE tower);
    static unsigned yesterdayFloor(const KwPlayer* player, TOWER_TYPE tower);
    static unsigned currentFloor(const KwPlayer* player, TOWER_TYPE tower);
    static unsigned resetsUsed(const KwPlayer* player, TOWER_TYPE tower);
    static bool mustReset(const KwPlayer* player, TOWER_TYPE tower);
    // The free resets a day: config "attack_tower_limit" or "defence_tower_limit".
    static unsigned resetAllowance(TOWER_TYPE tower);
    static bool hasEvents(const KwPlayer* player, TOWER_TYPE tower);
    // The opponents waiting on the floor record, or null when the lord holds no entry for it.
    static const std::vector<KwTowerEnemy*>* enemiesOn(const KwPlayer* player, TOWER_TYPE tower, unsigned floorID);
};
