// Sample game server: the methods of the other fights: foes, reports, towers, invasions. The
// lord's foes stand in the state's "foes" list (entries as the foe list answers them), their
// revenge counts in "enemiesRevengeInfo" (foe id as text to {"winTimes", "goldTimes"}), the
// battle reports in "messages". Every fight of this server is won: the lord takes a little
// silver and exploit, and on a tower climbs one floor.
#include "KwGameServer.h"

#include <string>

#include "KwServerValues.h"

namespace {

const int kLackStamina = -10003;
const int kRevengeLimit = -50011;
const int kFoeListFull = -50009;
const int kAlreadyAFoe = -50010;
const int kForceItem = 525001;
// Floor record ids of the towers: the attack tower's floors are 1 to its count, the defence
// tower's 101 upwards (the static tower table).
const int kDefenceFirstFloor = 101;
// Floors of each tower this server plays (the static tower table's size).
const int kTowerFloors = 10;

VxData* listOf(VxData& state, const char* key)
{
    VxData* list = kwChild(state, key, VX_ARRAY);
    if (!list) {
        kwAdopt(state, key, new VxArray());
        list = kwChild(state, key, VX_ARRAY);
    }
    return list;
}

VxData* dictOf(VxData& dict, const char* key)
{
    VxData* child = kwChild(dict, key, VX_DICT);
    if (!child) {
        kwAdopt(dict, key, new VxDict());
        child = kwChild(dict, key, VX_DICT);
    }
    return child;
}

VxData* findById(VxData* list, const char* key, int id)
{
    for (std::size_t i = 0; list && i < list->count(); ++i)
        if (kwIntOf(list->objectAtIndex(i), key) == id) return list->objectAtIndex(i);
    return nullptr;
}

// The revenge record of the foe, made on first use.
VxData* revengeOf(VxData& state, int foe)
{
    VxData* all = dictOf(state, "enemiesRevengeInfo");
    VxData* record = dictOf(*all, std::to_string(foe).c_str());
    if (!record->objectForKey("winTimes")) kwSet(*record, "winTimes", 0);
    if (!record->objectForKey("goldTimes")) kwSet(*record, "goldTimes", 0);
    return record;
}

// The snapshot key of the revenge records: a list holding the one dictionary.
void snapshotRevenge(VxData& state, VxData& result)
{
    VxArray* list = new VxArray();
    list->addObject(dictOf(state, "enemiesRevengeInfo"));
    kwAdopt(result, "enemiesRevengeInfo", list);
}

int pay(VxData& state, const char* key, int price, VxData& result)
{
    int have = kwIntOf(&state, key);
    if (price < 0 || have < price) return std::string(key) == "gold" ? KW_GAME_LACK_GOLD : kLackStamina;
    kwSet(state, key, have - price);
    kwSet(result, key, have - price);
    return 0;
}

void gain(VxData& state, const char* key, int amount, VxData& result)
{
    kwSet(state, key, kwIntOf(&state, key) + amount);
    kwSet(result, key, kwIntOf(&state, key));
}

// The keys of a won fight that every fight answer carries.
void wonFight(VxData& state, VxData& result, int silver, int exploit, const char* silverKey, const char* exploitKey)
{
    kwSet(result, "lootResult", 1);
    kwSet(result, silverKey, silver);
    kwSet(result, exploitKey, exploit);
    kwSet(result, "lootExp", 10);
    kwSet(result, "selfAtt", 500);
    kwSet(result, "enemyDef", 300);
    kwAdopt(result, "awards", new VxArray());
    kwAdopt(result, "otherCards", new VxArray());
    gain(state, "silver", silver, result);
    gain(state, "exploit", exploit, result);
}

const char* towerKey(int tower, const char* attack, const char* defence) { return tower == 2 ? defence : attack; }

// The lord's values of the tower, a run starting on the first floor.
void snapshotTower(VxData& state, VxData& result, int tower)
{
    const char* current = towerKey(tower, "atkCurrentFloor", "defCurrentFloor");
    if (kwIntOf(&state, current) == 0) kwSet(state, current, tower == 2 ? kDefenceFirstFloor : 1);
    for (const char* key : {current, towerKey(tower, "atkBestFloor", "defBestFloor"),
                            towerKey(tower, "atkYesterdayBestFloor", "defYesterdayBestFloor"),
                            towerKey(tower, "atkTowerRefreshTimes", "defTowerRefreshTimes"),
                            towerKey(tower, "isResetAtkTower", "isResetDefTower")})
        kwSet(result, key, kwIntOf(&state, key));
}

} // namespace

void KwGameServer::_attachFights(KwRpcCore& core, const std::string& path)
{
    const std::string pvp = path + "/pvp";

    core.rpc(path, "getEnemyList", [this](const KwRpcCall& call) {
        return _read(call, [](const VxData& state, VxData& result) {
            VxData* foes = state.objectForKey("foes");
            if (foes) result.setObject(foes, "enemies");
            else kwAdopt(result, "enemies", new VxArray());
            return 0;
        });
    });

    core.rpc(path, "addEnemy", [this](const KwRpcCall& call) {
        int foe = 0;
        if (!call.intParam("enemyID", &foe)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "enemyID");
        return _change(call, [&](VxData& state, VxData& result) {
            VxData* foes = listOf(state, "foes");
            if (findById(foes, "id", foe)) return kAlreadyAFoe;
            if (static_cast<int>(foes->count()) >= _tables.config("foe_max", 20)) return kFoeListFull;
            // The foe as a report of the lord names it.
            VxData* reports = state.objectForKey("messages");
            VxData* report = findById(reports, "playerID", foe);
            if (!report) return static_cast<int>(KW_GAME_REFUSED);
            VxDict* entry = new VxDict();
            kwSet(*entry, "id", foe);
            for (const char* key : {"nickname"}) kwSet(*entry, key, kwTextOf(report, key));
            for (const char* key : {"level", "avatar", "att", "exploit"}) kwSet(*entry, key, kwIntOf(report, key));
            kwAppend(*foes, entry);
            kwSet(result, "silver", kwIntOf(&state, "silver"));
            return 0;
        });
    });

    core.rpc(path, "deleteEnemy", [this](const KwRpcCall& call) {
        int foe = 0;
        if (!call.intParam("enemyID", &foe)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "enemyID");
        return _change(call, [&](VxData& state, VxData& result) {
            VxData* foes = listOf(state, "foes");
            if (!findById(foes, "id", foe)) return static_cast<int>(KW_GAME_REFUSED);
            VxArray* kept = new VxArray();
            for (std::size_t i = 0; i < foes->count(); ++i)
                if (kwIntOf(foes->objectAtIndex(i), "id") != foe) kept->addObject(foes->objectAtIndex(i));
            kwAdopt(state, "foes", kept);
            kwSet(result, "silver", kwIntOf(&state, "silver"));
            return 0;
        });
    });

    for (bool byGold : {false, true}) {
        core.rpc(path, byGold ? "goldRevenge" : "freeRevenge", [this, byGold](const KwRpcCall& call) {
            int foe = 0;
            if (!call.intParam("enemyID", &foe)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "enemyID");
            return _change(call, [&](VxData& state, VxData& result) {
                if (!findById(state.objectForKey("foes"), "id", foe)) return static_cast<int>(KW_GAME_REFUSED);
                VxData* record = revengeOf(state, foe);
                int wins = kwIntOf(record, "winTimes");
                int paid = kwIntOf(record, "goldTimes");
                if (!byGold && wins >= _tables.config("foe_revenge_limit", 3)) return kRevengeLimit;
                int code = pay(state, "pvpPoint", _tables.config("stamina_cost_fight", 1), result);
                if (code == 0 && byGold)
                    code = pay(state, "gold",
                               paid * _tables.config("revenge_cost_parameter_a", 10) + _tables.config("revenge_cost_parameter_b", 10),
                               result);
                if (code != 0) return code;
                kwSet(*record, "winTimes", wins + 1);
                if (byGold) kwSet(*record, "goldTimes", paid + 1);
                wonFight(state, result, 300, 2, "lootMoney", "lootExploit");
                kwSet(result, "lootTimes", wins + 1);
                kwSet(result, "pointCost", _tables.config("stamina_cost_fight", 1));
                snapshotRevenge(state, result);
                return 0;
            });
        });
    }

    core.rpc(path, "readAllMessages", [this](const KwRpcCall& call) {
        return _change(call, [](VxData& state, VxData& result) {
            VxData* reports = state.objectForKey("messages");
            for (std::size_t i = 0; reports && i < reports->count(); ++i) kwSet(*reports->objectAtIndex(i), "isRead", 1);
            (void)result;
            return 0;
        });
    });

    for (bool byGold : {false, true}) {
        core.rpc(pvp, byGold ? "GoldCounterattack" : "freeCounterattack", [this, byGold](const KwRpcCall& call) {
            int id = 0;
            if (!call.intParam("msgID", &id)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "msgID");
            return _change(call, [&](VxData& state, VxData& result) {
                VxData* report = findById(state.objectForKey("messages"), "id", id);
                if (!report) return static_cast<int>(KW_GAME_REFUSED);
                int other = kwIntOf(report, "playerID");
                VxData* record = revengeOf(state, other);
                int paid = kwIntOf(record, "goldTimes");
                int code = pay(state, "pvpPoint", _tables.config("stamina_cost_fight", 1), result);
                if (code == 0 && byGold)
                    code = pay(state, "gold",
                               paid * _tables.config("revenge_cost_parameter_a", 10) + _tables.config("revenge_cost_parameter_b", 10),
                               result);
                if (code != 0) return code;
                if (byGold) kwSet(*record, "goldTimes", paid + 1);
                int wins = kwIntOf(report, "counterattackWins") + 1;
                kwSet(*report, "counterattackWins", wins);
                wonFight(state, result, 500, 3, "lootMoney", "lootExploit");
                kwSet(result, "msgID", id);
                kwSet(result, "lootTimes", wins);
                kwSet(result, "enemyLevel", kwIntOf(report, "level", 1));
                kwSet(result, "enemyDefLevel", 1);
                kwSet(result, "pointCost", _tables.config("stamina_cost_fight", 1));
                snapshotRevenge(state, result);
                return 0;
            });
        });
    }

    core.rpc(path, "uesItemToInvade", [this](const KwRpcCall& call) {
        int victim = 0;
        if (!call.intParam("victimID", &victim)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "victimID");
        return _change(call, [&](VxData& state, VxData& result) {
            VxData* cards = dictOf(state, "cards");
            std::string item = std::to_string(kForceItem);
            int items = kwIntOf(cards, item.c_str());
            if (items > 0) {
                kwSet(*cards, item.c_str(), items - 1);
            } else if (int code = pay(state, "gold", _tables.config("invade_cost_gold", 30), result)) {
                return code;
            }
            wonFight(state, result, 800, 6, "invadeSilver", "invadeExploit");
            kwSet(result, "invadeResult", 1);
            kwSet(result, "invadeExp", 0);
            kwSet(result, "msgID", 1);
            return 0;
        });
    });

    // The tower's events and opponents: an event on each of the next floors from the current
    // one, and two opponents on each.
    auto fillTower = [this](VxData& state, VxData& result, int tower, bool events, bool enemies) {
        snapshotTower(state, result, tower);
        int current = kwIntOf(&state, towerKey(tower, "atkCurrentFloor", "defCurrentFloor"));
        if (events) {
            VxDict* map = new VxDict();
            for (int floor = current; floor < current + 3; ++floor) kwSet(*map, std::to_string(floor).c_str(), 3);
            state.setObject(map, towerKey(tower, "atkTowerEvent", "defTowerEvent"));
            kwAdopt(result, towerKey(tower, "atkTowerEvent", "defTowerEvent"), map);
        }
        if (enemies) {
            VxDict* map = new VxDict();
            for (int floor = current; floor < current + 3; ++floor) {
                VxArray* list = new VxArray();
                for (int k = 0; k < 2; ++k) {
                    VxDict* enemy = new VxDict();
                    kwSet(*enemy, "id", 9000 + floor * 10 + k);
                    kwSet(*enemy, "nickname", std::string(k == 0 ? "守卫甲" : "守卫乙"));
                    kwSet(*enemy, "level", 10 + floor % 100);
                    kwAppend(*list, enemy);
                }
                kwAdopt(*map, std::to_string(floor).c_str(), list);
            }
            state.setObject(map, towerKey(tower, "atkTowerEnemy", "defTowerEnemy"));
            kwAdopt(result, towerKey(tower, "atkTowerEnemy", "defTowerEnemy"), map);
        }
    };

    for (const char* method : {"getTowerEventInfo", "getTowerEnemyInfo"}) {
        bool events = std::string(method) == "getTowerEventInfo";
        core.rpc(path, method, [this, events, fillTower](const KwRpcCall& call) {
            int tower = 0;
            if (!call.intParam("towerType", &tower) || (tower != 1 && tower != 2))
                return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "towerType");
            return _change(call, [&](VxData& state, VxData& result) {
                fillTower(state, result, tower, events, true);
                return 0;
            });
        });
    }

    core.rpc(pvp, "fightInTower", [this](const KwRpcCall& call) {
        int tower = 0;
        if (!call.intParam("towerType", &tower) || (tower != 1 && tower != 2))
            return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "towerType");
        return _change(call, [&](VxData& state, VxData& result) {
            int first = tower == 2 ? kDefenceFirstFloor : 1;
            int count = kTowerFloors;
            const char* currentKey = towerKey(tower, "atkCurrentFloor", "defCurrentFloor");
            const char* bestKey = towerKey(tower, "atkBestFloor", "defBestFloor");
            const char* resetKey = towerKey(tower, "isResetAtkTower", "isResetDefTower");
            if (kwIntOf(&state, resetKey)) return static_cast<int>(KW_GAME_REFUSED);
            int current = kwIntOf(&state, currentKey);
            if (current == 0) current = first;
            wonFight(state, result, 200, 1, "lootMoney", "lootExploit");
            kwSet(result, "TotalAtt", 2000);
            kwSet(result, "TotalDef", 1800);
            kwSet(result, "enemyName", 10014401);
            kwSet(result, "enemyLevel", 10 + current % 100);
            kwSet(result, "enemyPlayerAvatar", 1);
            kwSet(result, "fightFloorID", current);
            if (current > kwIntOf(&state, bestKey)) kwSet(state, bestKey, current);
            // The roof won: the run is over until the tower is reset.
            if (current >= first + count - 1) kwSet(state, resetKey, 1);
            else kwSet(state, currentKey, current + 1);
            snapshotTower(state, result, tower);
            return 0;
        });
    });

    core.rpc(path, "resetTower", [this](const KwRpcCall& call) {
        int tower = 0;
        if (!call.intParam("towerType", &tower) || (tower != 1 && tower != 2))
            return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "towerType");
        return _change(call, [&](VxData& state, VxData& result) {
            const char* timesKey = towerKey(tower, "atkTowerRefreshTimes", "defTowerRefreshTimes");
            int used = kwIntOf(&state, timesKey);
            int allowance = _tables.config(tower == 2 ? "defence_tower_limit" : "attack_tower_limit", 3);
            if (used >= allowance) {
                int price = (used - allowance) * _tables.config("tower_cost_calculate_a", 10) +
                            _tables.config("tower_cost_calculate_b", 10);
                if (int code = pay(state, "gold", price, result)) return code;
            }
            kwSet(state, timesKey, used + 1);
            kwSet(state, towerKey(tower, "atkCurrentFloor", "defCurrentFloor"), tower == 2 ? kDefenceFirstFloor : 1);
            kwSet(state, towerKey(tower, "isResetAtkTower", "isResetDefTower"), 0);
            snapshotTower(state, result, tower);
            return 0;
        });
    });
}
