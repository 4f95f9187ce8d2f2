// Sample game server: the methods of the other fights: foes, reports, towers, invasions. The
// lord's foes stand in the state's "foes" list (entries as the foe list answers them), their
// revenge counts in "enemiesRevengeInfo" (foe id as text to {"winTimes", "goldTimes"}), the
// battle reports in "messages". A fight is won unless the lord's scenario asks for the next
// fights of its kind to be lost (KwServerScenario): a won fight gives a little silver and
// exploit, and on a tower one floor up; a lost tower fight ends the run until the tower is
// reset; the first win on the attack tower's floor that opens the defence tower reminds of it
// ("needRemindDefUnlock"). A normal invasion the scenario loses is refused as if the victim's
// buff protected it.
#include "KwGameServer.h"

#include <functional>
#include <string>

#include "KwServerScenario.h"
#include "KwServerValues.h"

namespace {

const int kLackStamina = -10003;
const int kRevengeLimit = -50011;
const int kFoeListFull = -50009;
const int kAlreadyAFoe = -50010;
// A normal invasion refused: the victim holds a protecting buff.
const int kVictimBuffed = -80015;
const int kForceItem = 525001;
// Floor record ids of the towers: the attack tower's floors are 1 to its count, the defence
// tower's 101 upwards (the static tower table).
const int kDefenceFirstFloor = 101;
// Floors of each tower this server plays (the static tower table's size).
const int kTowerFloors = 10;

// The list or dictionary of the key, made empty on first use.
VxData* listOf(VxData& state, const char* key) { return kwMadeChild(state, key, VX_ARRAY); }

VxData* dictOf(VxData& dict, const char* key) { return kwMadeChild(dict, key, VX_DICT); }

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
    kwSet(state, key, kwPlus(kwIntOf(&state, key), amount));
    kwSet(result, key, kwIntOf(&state, key));
}

// The keys of a fight that every fight answer carries; a lost fight gains nothing.
void foughtFight(VxData& state, VxData& result, bool won, int silver, int exploit, const char* silverKey,
                 const char* exploitKey)
{
    if (!won) silver = exploit = 0;
    kwSet(result, "lootResult", won ? 1 : 0);
    kwSet(result, silverKey, silver);
    kwSet(result, exploitKey, exploit);
    kwSet(result, "lootExp", won ? 10 : 0);
    kwSet(result, "selfAtt", won ? 500 : 300);
    kwSet(result, "enemyDef", won ? 300 : 500);
    kwAdopt(result, "awards", new VxArray());
    kwAdopt(result, "otherCards", new VxArray());
    gain(state, "silver", silver, result);
    gain(state, "exploit", exploit, result);
}

// A revenge or counter-attack takes its stamina and, paid in gold, a price that rises by one
// step for each paid fight on that foe before (record: the foe's revenge record).
int payFight(const KwServerTables& tables, VxData& state, VxData& result, VxData& record, bool byGold)
{
    int code = pay(state, "pvpPoint", tables.config("stamina_cost_fight", 1), result);
    if (code != 0 || !byGold) return code;
    int paid = kwIntOf(&record, "goldTimes");
    int price = paid * tables.config("revenge_cost_parameter_a", 10) + tables.config("revenge_cost_parameter_b", 10);
    code = pay(state, "gold", price, result);
    if (code == 0) kwSet(record, "goldTimes", paid + 1);
    return code;
}

// The answer of a revenge or counter-attack; lootTimes: the wins on that foe so far.
void revengeFought(const KwServerTables& tables, VxData& state, VxData& result, bool won, int silver, int exploit,
                   int lootTimes)
{
    foughtFight(state, result, won, silver, exploit, "lootMoney", "lootExploit");
    kwSet(result, "lootTimes", lootTimes);
    kwSet(result, "pointCost", tables.config("stamina_cost_fight", 1));
    snapshotRevenge(state, result);
}

// The state's and answers' keys of one tower (1 attack, 2 defence) and its first floor's id.
struct Tower {
    const char* current;
    const char* best;
    const char* yesterdayBest;
    const char* resets;
    const char* mustReset;
    const char* events;
    const char* enemies;
    const char* allowance; // config: free resets a day
    int firstFloor;
};

const Tower kAttackTower = {"atkCurrentFloor", "atkBestFloor", "atkYesterdayBestFloor", "atkTowerRefreshTimes",
                            "isResetAtkTower", "atkTowerEvent", "atkTowerEnemy", "attack_tower_limit", 1};
const Tower kDefenceTower = {"defCurrentFloor", "defBestFloor", "defYesterdayBestFloor", "defTowerRefreshTimes",
                             "isResetDefTower", "defTowerEvent", "defTowerEnemy", "defence_tower_limit",
                             kDefenceFirstFloor};

const Tower& towerOf(int type) { return type == 2 ? kDefenceTower : kAttackTower; }

// The lord's values of the tower, a run starting on the first floor.
void snapshotTower(VxData& state, VxData& result, const Tower& tower)
{
    if (kwIntOf(&state, tower.current) == 0) kwSet(state, tower.current, tower.firstFloor);
    for (const char* key : {tower.current, tower.best, tower.yesterdayBest, tower.resets, tower.mustReset})
        kwSet(result, key, kwIntOf(&state, key));
}

// The tower's events and opponents from the current floor up: an event on each of the next
// floors, and two opponents on each.
void fillTower(VxData& state, VxData& result, const Tower& tower, bool events)
{
    snapshotTower(state, result, tower);
    int current = kwIntOf(&state, tower.current);
    if (events) {
        VxDict* map = new VxDict();
        for (int floor = current; floor < current + 3; ++floor) kwSet(*map, std::to_string(floor).c_str(), 3);
        state.setObject(map, tower.events);
        kwAdopt(result, tower.events, map);
    }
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
    state.setObject(map, tower.enemies);
    kwAdopt(result, tower.enemies, map);
}

} // namespace

void KwGameServer::_attachFights(KwRpcCore& core, const std::string& path)
{
    _attachFoes(core, path);
    _attachReports(core, path);
    _attachInvasions(core, path);
    _attachTowers(core, path);
}

void KwGameServer::_rpcWithNumber(KwRpcCore& core, const std::string& at, const char* method, const char* key,
                                  const NumberChanger& body)
{
    bool towerType = std::string(key) == "towerType";
    core.rpc(at, method, [this, key, towerType, body](const KwRpcCall& call) {
        int number = 0;
        if (!call.intParam(key, &number) || (towerType && number != 1 && number != 2))
            return KwRpcReply::error(KW_RPC_INVALID_PARAMS, key);
        return _change(call, [&](VxData& state, VxData& result) { return body(state, result, number); });
    });
}

// The foe list: looking at it, adding a foe from a report, removing one, revenge on one.
void KwGameServer::_attachFoes(KwRpcCore& core, const std::string& path)
{
    core.rpc(path, "getEnemyList", [this](const KwRpcCall& call) {
        return _read(call, [](const VxData& state, VxData& result) {
            VxData* foes = state.objectForKey("foes");
            if (foes) result.setObject(foes, "enemies");
            else kwAdopt(result, "enemies", new VxArray());
            return 0;
        });
    });

    _rpcWithNumber(core, path, "addEnemy", "enemyID", [this](VxData& state, VxData& result, int foe) {
        VxData* foes = listOf(state, "foes");
        if (findById(foes, "id", foe)) return kAlreadyAFoe;
        if (static_cast<int>(foes->count()) >= _tables.config("foe_max", 20)) return kFoeListFull;
        // The foe as a report of the lord names it.
        VxData* report = findById(state.objectForKey("messages"), "playerID", foe);
        if (!report) return static_cast<int>(KW_GAME_REFUSED);
        VxDict* entry = new VxDict();
        kwSet(*entry, "id", foe);
        kwSet(*entry, "nickname", kwTextOf(report, "nickname"));
        for (const char* key : {"level", "avatar", "att", "exploit"}) kwSet(*entry, key, kwIntOf(report, key));
        kwAppend(*foes, entry);
        kwSet(result, "silver", kwIntOf(&state, "silver"));
        return 0;
    });

    _rpcWithNumber(core, path, "deleteEnemy", "enemyID", [](VxData& state, VxData& result, int foe) {
        VxData* foes = listOf(state, "foes");
        if (!findById(foes, "id", foe)) return static_cast<int>(KW_GAME_REFUSED);
        VxArray* kept = new VxArray();
        for (std::size_t i = 0; i < foes->count(); ++i)
            if (kwIntOf(foes->objectAtIndex(i), "id") != foe) kept->addObject(foes->objectAtIndex(i));
        kwAdopt(state, "foes", kept);
        kwSet(result, "silver", kwIntOf(&state, "silver"));
        return 0;
    });

    // A free revenge only while the wins on the foe are below the limit; a paid one always.
    for (bool byGold : {false, true}) {
        _rpcWithNumber(core, path, byGold ? "goldRevenge" : "freeRevenge", "enemyID",
                       [this, byGold](VxData& state, VxData& result, int foe) {
                           if (!findById(state.objectForKey("foes"), "id", foe)) return static_cast<int>(KW_GAME_REFUSED);
                           VxData* record = revengeOf(state, foe);
                           int wins = kwIntOf(record, "winTimes");
                           if (!byGold && wins >= _tables.config("foe_revenge_limit", 3)) return kRevengeLimit;
                           if (int code = payFight(_tables, state, result, *record, byGold)) return code;
                           const bool won = !KwServerScenario::takeLostFight(state, "revenge");
                           if (won) kwSet(*record, "winTimes", ++wins);
                           revengeFought(_tables, state, result, won, 300, 2, wins);
                           return 0;
                       });
    }
}

// The battle reports: all read at once, and the counter-attack on a report's attacker.
void KwGameServer::_attachReports(KwRpcCore& core, const std::string& path)
{
    core.rpc(path, "readAllMessages", [this](const KwRpcCall& call) {
        return _change(call, [](VxData& state, VxData&) {
            VxData* reports = state.objectForKey("messages");
            for (std::size_t i = 0; reports && i < reports->count(); ++i)
                kwSet(*reports->objectAtIndex(i), "isRead", 1);
            return 0;
        });
    });

    for (bool byGold : {false, true}) {
        _rpcWithNumber(core, path + "/pvp", byGold ? "GoldCounterattack" : "freeCounterattack", "msgID",
                       [this, byGold](VxData& state, VxData& result, int id) {
                           VxData* report = findById(state.objectForKey("messages"), "id", id);
                           if (!report) return static_cast<int>(KW_GAME_REFUSED);
                           VxData* record = revengeOf(state, kwIntOf(report, "playerID"));
                           if (int code = payFight(_tables, state, result, *record, byGold)) return code;
                           const bool won = !KwServerScenario::takeLostFight(state, "counterattack");
                           int wins = kwIntOf(report, "counterattackWins") + (won ? 1 : 0);
                           kwSet(*report, "counterattackWins", wins);
                           revengeFought(_tables, state, result, won, 500, 3, wins);
                           kwSet(result, "msgID", id);
                           kwSet(result, "enemyLevel", kwIntOf(report, "level", 1));
                           kwSet(result, "enemyDefLevel", 1);
                           return 0;
                       });
    }
}

// Invasions of a visited city: the normal one from the HUD, and the forced one, which spends a
// forced-invasion item or, without one, gold, and goes through a protecting buff.
void KwGameServer::_attachInvasions(KwRpcCore& core, const std::string& path)
{
    // A refusal leaves the lord's state as it was, so the lost invasion is counted off first.
    core.rpc(path, "normalInvade", [this](const KwRpcCall& call) {
        std::string device;
        bool lost = false;
        if (call.intParam("victimID", nullptr) && call.stringParam("device_hash", &device) &&
            KwPlayerStore::isValidDevice(device)) {
            _store.update(device, [&](VxData*& state) {
                lost = state && KwServerScenario::takeLostFight(*state, "invasion");
                return lost;
            });
        }
        if (lost) return KwRpcReply::error(kVictimBuffed, "the victim's buff protects the city");
        return _invade(call, false);
    });
    core.rpc(path, "uesItemToInvade", [this](const KwRpcCall& call) { return _invade(call, true); });
}

KwRpcReply KwGameServer::_invade(const KwRpcCall& call, bool forced)
{
    if (!call.intParam("victimID", nullptr)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "victimID");
    return _change(call, [&](VxData& state, VxData& result) {
        if (forced) {
            VxData* cards = dictOf(state, "cards");
            std::string item = std::to_string(kForceItem);
            int items = kwIntOf(cards, item.c_str());
            if (items > 0) kwSet(*cards, item.c_str(), items - 1);
            else if (int code = pay(state, "gold", _tables.config("invade_cost_gold", 30), result))
                return code;
        }
        foughtFight(state, result, true, 800, 6, "invadeSilver", "invadeExploit");
        kwSet(result, "invadeResult", 1);
        kwSet(result, "invadeExp", 0);
        kwSet(result, "msgID", 1);
        return 0;
    });
}

// The attack and defence towers: their events and opponents, a fight on the current floor, a reset.
void KwGameServer::_attachTowers(KwRpcCore& core, const std::string& path)
{
    for (bool events : {true, false}) {
        _rpcWithNumber(core, path, events ? "getTowerEventInfo" : "getTowerEnemyInfo", "towerType",
                       [events](VxData& state, VxData& result, int type) {
                           fillTower(state, result, towerOf(type), events);
                           return 0;
                       });
    }

    _rpcWithNumber(core, path + "/pvp", "fightInTower", "towerType", [this](VxData& state, VxData& result, int type) {
        const Tower& tower = towerOf(type);
        if (kwIntOf(&state, tower.mustReset)) return static_cast<int>(KW_GAME_REFUSED);
        int current = kwIntOf(&state, tower.current);
        if (current == 0) current = tower.firstFloor;
        const bool won = !KwServerScenario::takeLostFight(state, "tower");
        foughtFight(state, result, won, 200, 1, "lootMoney", "lootExploit");
        kwSet(result, "TotalAtt", won ? 2000 : 1500);
        kwSet(result, "TotalDef", won ? 1800 : 2200);
        kwSet(result, "enemyName", 10014401);
        kwSet(result, "enemyLevel", 10 + current % 100);
        kwSet(result, "enemyPlayerAvatar", 1);
        kwSet(result, "fightFloorID", current);
        // The first win on the attack tower's floor that opens the defence tower reminds of it.
        const bool opensDefence = won && type == 1 && current == _tables.config("defence_tower_unlock_ID", 0) &&
                                  current > kwIntOf(&state, tower.best);
        if (KwServerScenario::takeDefenceReminder(state) || opensDefence) kwSet(result, "needRemindDefUnlock", 1);
        if (won && current > kwIntOf(&state, tower.best)) kwSet(state, tower.best, current);
        // A lost fight, or the roof won, ends the run until the tower is reset.
        if (!won || current >= tower.firstFloor + kTowerFloors - 1) kwSet(state, tower.mustReset, 1);
        else kwSet(state, tower.current, current + 1);
        snapshotTower(state, result, tower);
        return 0;
    });

    _rpcWithNumber(core, path, "resetTower", "towerType", [this](VxData& state, VxData& result, int type) {
        const Tower& tower = towerOf(type);
        int used = kwIntOf(&state, tower.resets);
        int allowance = _tables.config(tower.allowance, 3);
        if (used >= allowance) {
            int price = (used - allowance) * _tables.config("tower_cost_calculate_a", 10) +
                        _tables.config("tower_cost_calculate_b", 10);
            if (int code = pay(state, "gold", price, result)) return code;
        }
        kwSet(state, tower.resets, used + 1);
        kwSet(state, tower.current, tower.firstFloor);
        kwSet(state, tower.mustReset, 0);
        snapshotTower(state, result, tower);
        return 0;
    });
}
