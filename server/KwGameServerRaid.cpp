// Sample game server: the methods of the raid road: the day's five raid targets ("getEnemy",
// "refreshEnemy"), the chest of five wins ("pickBox"), a look at a target's city
// ("refreshEnemyBuilding", which also shows the city of another lord of this server, as the
// mail's visit asks) and the raid itself ("loot").
//
// The targets are stand-in lords made from the list's number (raised by every refresh), so
// only that number, the times each target was beaten, the chest flag and the wins are kept
// in the lord's state ("_raid"). A raid is won when the lord's attack beats the target's
// defence; the first three targets of a list are weaker than the lord, the last two stronger.
// A raid the lord's scenario asks to lose (KwServerScenario) is lost against any target.
#include "KwGameServer.h"

#include <string>
#include <vector>

#include "KwServerScenario.h"
#include "KwServerValues.h"

namespace {

constexpr int kTargets = 5;
constexpr int kFirstTargetID = 90000;
constexpr int KW_GAME_LACK_PVP_POINT = -10003;
constexpr int KW_GAME_BOX_TAKEN = -50006;
const char* const kNames[] = {"袁绍", "董卓", "吕布", "刘表", "马腾", "公孙瓒", "张鲁", "孟获"};
// General types and the random skill the targets' generals carry (the defender's kind).
const int kGeneralTypes[] = {200014, 200015};
constexpr int kDefenceSkill = 420003;
// Items of the lucky cards.
constexpr int kAwardItem = 503001;
constexpr int kOtherItem = 503002;
constexpr int kInvadeCard = 999;

// The raid part of the state: the list number, "d0".."d4" the times each target was beaten,
// the chest flag and the wins so far.
VxData& raidOf(VxData& state)
{
    VxData* raid = kwChild(state, "_raid", VX_DICT);
    if (!raid) {
        VxDict* fresh = new VxDict();
        kwSet(*fresh, "list", 1);
        kwAdopt(state, "_raid", fresh);
        raid = kwChild(state, "_raid", VX_DICT);
    }
    return *raid;
}

std::string defeatKey(int i) { return "d" + std::to_string(i); }
int defeatOf(const VxData& raid, int i) { return kwIntOf(&raid, defeatKey(i).c_str()); }
void setDefeat(VxData& raid, int i, int value) { kwSet(raid, defeatKey(i).c_str(), value); }

int targetID(const VxData& raid, int i) { return kFirstTargetID + kwIntOf(&raid, "list") * 10 + i; }

// The index of the target with the id in the current list, or -1.
int indexOf(const VxData& raid, int id)
{
    for (int i = 0; i < kTargets; ++i)
        if (targetID(raid, i) == id) return i;
    return -1;
}

int lordLevel(const VxData& state) { return kwIntOf(&state, "level", 1); }

// The lord's armed generals (entries of the camp with an armed index).
std::vector<const VxData*> armedOf(const VxData& state)
{
    std::vector<const VxData*> armed;
    const VxData* camp = state.objectForKey("generalCamp");
    const VxData* generals = camp ? camp->objectForKey("generals") : nullptr;
    for (std::size_t i = 0; generals && i < generals->count(); ++i) {
        const VxData* g = generals->objectAtIndex(i);
        if (kwIntOf(g, "armedIndex", -1) >= 0) armed.push_back(g);
    }
    return armed;
}

int generalAttack(const VxData* general) { return 100 + 20 * kwIntOf(general, "level", 1); }
int generalDefence(const VxData* general) { return 80 + 15 * kwIntOf(general, "level", 1); }

int lordAttack(const VxData& state)
{
    int total = 60 * lordLevel(state);
    for (const VxData* g : armedOf(state)) total += generalAttack(g);
    return total;
}

// A target's defence: the first three below the lord's attack, the last two above it.
int targetDefence(const VxData& state, int i)
{
    static const int kPercent[kTargets] = {60, 75, 90, 120, 140};
    return lordAttack(state) * kPercent[i] / 100;
}

int targetLevel(const VxData& state, int i)
{
    int level = lordLevel(state) - 2 + i;
    return level < 1 ? 1 : level;
}

VxData* targetGeneral(const KwServerTables& tables, const VxData& raid, int i, int k, int level)
{
    VxData* g = kwNewGeneral(targetID(raid, i) * 10 + k, kGeneralTypes[k % 2], tables);
    kwSet(*g, "level", level);
    kwSet(*g, "quality", 1 + (i + k) % 4);
    kwSet(*g, "randomSkillTypeID", k == 0 ? kDefenceSkill : 0);
    kwSet(*g, "armedIndex", k);
    return g;
}

// The target as the game reads a battlefield enemy.
VxDict* targetEntry(const KwServerTables& tables, const VxData& state, const VxData& raid, int i)
{
    VxDict* e = new VxDict();
    int level = targetLevel(state, i);
    int list = kwIntOf(&raid, "list");
    kwSet(*e, "id", targetID(raid, i));
    kwSet(*e, "avatar", 1 + (list + i) % 4);
    kwSet(*e, "nickname", std::string(kNames[(list + i) % 8]));
    kwSet(*e, "level", level);
    kwSet(*e, "exploit", 10 * level + i);
    kwSet(*e, "defeat", defeatOf(raid, i));
    VxArray* generals = new VxArray();
    for (int k = 0; k < 2 + i % 2; ++k) kwAppend(*generals, targetGeneral(tables, raid, i, k, level));
    kwAdopt(*e, "generals", generals);
    return e;
}

void snapshotTargets(const KwServerTables& tables, const VxData& state, const VxData& raid, VxData& result)
{
    VxArray* list = new VxArray();
    for (int i = 0; i < kTargets; ++i) kwAppend(*list, targetEntry(tables, state, raid, i));
    kwAdopt(result, "lootInfo", list);
}

VxDict* card(int type, int typeID)
{
    VxDict* c = new VxDict();
    kwSet(*c, "type", type);
    kwSet(*c, "typeID", typeID);
    return c;
}

void addItem(VxData& state, int typeID, VxData& result)
{
    VxData* cards = kwMadeChild(state, "cards", VX_DICT);
    std::string key = std::to_string(typeID);
    int amount = kwIntOf(cards, key.c_str()) + 1;
    kwSet(*cards, key.c_str(), amount);
    VxDict* bag = new VxDict();
    VxArray* list = new VxArray();
    VxDict* entry = new VxDict();
    kwSet(*entry, "typeID", typeID);
    kwSet(*entry, "amount", amount);
    kwAppend(*list, entry);
    kwAdopt(*bag, "cards", list);
    kwAdopt(result, "cardBag", bag);
}

// Beaten targets, plus the places of a list shorter than five.
int completed(const VxData& raid)
{
    int n = 0;
    for (int i = 0; i < kTargets; ++i)
        if (defeatOf(raid, i) != 0) ++n;
    return n;
}

// The lord's armed generals as the raid answer shows them fighting ("selfGeneral").
void answerSelfGenerals(const VxData& state, VxData& result)
{
    VxArray* self = new VxArray();
    int k = 0;
    for (const VxData* g : armedOf(state)) {
        VxDict* entry = new VxDict();
        kwSet(*entry, "id", kwIntOf(g, "id"));
        kwSet(*entry, "att", generalAttack(g) + (k == 0 ? 30 : 0));
        kwSet(*entry, "def", generalDefence(g));
        int skill = kwIntOf(g, "randomSkillTypeID");
        if (skill != 0 && k % 2 == 0) kwSet(*entry, "rs", skill);
        kwAppend(*self, entry);
        ++k;
    }
    kwAdopt(result, "selfGeneral", self);
}

// The target's generals: as armed ("enemyArmedGenerals") and as they fought ("enemyGeneral").
void answerTargetGenerals(const KwServerTables& tables, const VxData& state, const VxData& raid, int i, int defence,
                          VxData& result)
{
    const int level = targetLevel(state, i);
    VxDict* target = targetEntry(tables, state, raid, i);
    VxData* generals = target->objectForKey("generals");
    VxArray* armed = new VxArray();
    VxArray* fought = new VxArray();
    for (std::size_t n = 0; generals && n < generals->count(); ++n) {
        VxData* g = generals->objectAtIndex(n);
        armed->addObject(g);
        VxDict* entry = new VxDict();
        kwSet(*entry, "id", kwIntOf(g, "id"));
        kwSet(*entry, "att", 50 + 10 * level);
        kwSet(*entry, "def", defence / 3);
        // The first general's skill fires in every fight.
        if (n == 0) kwSet(*entry, "rs", kDefenceSkill);
        kwAppend(*fought, entry);
    }
    target->release();
    kwAdopt(result, "enemyArmedGenerals", armed);
    kwAdopt(result, "enemyGeneral", fought);
}

// A won raid: the target beaten once more, the lord's gains and the lucky cards. Every third
// win the picked card is the invasion card; else an item.
void answerRaidWon(VxData& state, VxData& raid, int i, VxData& result)
{
    const int level = targetLevel(state, i);
    setDefeat(raid, i, defeatOf(raid, i) + 1);
    int wins = kwIntOf(&raid, "wins") + 1;
    kwSet(raid, "wins", wins);
    int silver = 100 * level;
    int exp = 10 + level;
    int exploit = 5;
    kwSet(result, "lootMoney", silver);
    kwSet(result, "lootExp", exp);
    kwSet(result, "lootExploit", exploit);
    for (const auto& gain :
         {std::make_pair("silver", silver), std::make_pair("exp", exp), std::make_pair("exploit", exploit)}) {
        int value = kwPlus(kwIntOf(&state, gain.first), gain.second);
        kwSet(state, gain.first, value);
        kwSet(result, gain.first, value);
    }
    bool invade = wins % 3 == 0;
    kwAdopt(result, "award", card(invade ? kInvadeCard : 3, invade ? 0 : kAwardItem));
    if (!invade) addItem(state, kAwardItem, result);
    VxArray* others = new VxArray();
    kwAppend(*others, card(3, kOtherItem));
    kwAppend(*others, invade ? card(3, kAwardItem) : card(kInvadeCard, 0));
    kwAdopt(result, "otherCards", others);
}

void answerRaidLost(VxData& result)
{
    kwSet(result, "lootMoney", 0);
    kwSet(result, "lootExp", 0);
    kwSet(result, "lootExploit", 0);
}

} // namespace

void KwGameServer::_attachRaid(KwRpcCore& core, const std::string& path)
{
    core.rpc(path, "getEnemy", [this](const KwRpcCall& call) {
        return _change(call, [&](VxData& state, VxData& result) {
            snapshotTargets(_tables, state, raidOf(state), result);
            return 0;
        });
    });

    core.rpc(path + "/pvp", "refreshEnemy", [this](const KwRpcCall& call) {
        return _change(call, [&](VxData& state, VxData& result) {
            VxData& raid = raidOf(state);
            kwSet(raid, "list", kwIntOf(&raid, "list") + 1);
            for (int i = 0; i < kTargets; ++i) setDefeat(raid, i, 0);
            kwSet(raid, "boxTaken", 0);
            snapshotTargets(_tables, state, raid, result);
            kwSet(result, "enemy_refresh_CD", _tables.config("enemy_refresh_CD", 600));
            return 0;
        });
    });

    core.rpc(path, "pickBox", [this](const KwRpcCall& call) {
        return _change(call, [&](VxData& state, VxData& result) {
            VxData& raid = raidOf(state);
            if (kwIntOf(&raid, "boxTaken")) return KW_GAME_BOX_TAKEN;
            if (completed(raid) < kTargets) return static_cast<int>(KW_GAME_REFUSED);
            kwSet(raid, "boxTaken", 1);
            addItem(state, kAwardItem, result);
            kwAdopt(result, "award", card(3, kAwardItem));
            return 0;
        });
    });

    core.rpc(path, "refreshEnemyBuilding", [this](const KwRpcCall& call) {
        int enemyID = 0;
        if (!call.intParam("enemyID", &enemyID)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "enemyID");
        bool target = true;
        KwRpcReply reply = _change(call, [&](VxData& state, VxData& result) {
            VxData& raid = raidOf(state);
            int i = indexOf(raid, enemyID);
            target = i >= 0;
            if (!target) return static_cast<int>(KW_GAME_REFUSED);
            VxDict* target = targetEntry(_tables, state, raid, i);
            for (const std::string& key : target->allKeys()) result.setObject(target->objectForKey(key), key.c_str());
            target->release();
            // The target's city is laid out as the lord's own.
            _snapshotBuildings(state, result, -1);
            return 0;
        });
        if (target) return reply;
        // Not a raid target: another lord of this server (the sender of a mail), looked up
        // outside the visitor's lock so that two lords may visit each other at once.
        std::string visitor;
        call.stringParam("device_hash", &visitor);
        const std::string city = _cityOfLord(enemyID, visitor);
        if (city.empty()) return reply;
        return _read(call, [&](const VxData&, VxData& result) {
            VxData* visited = KwRpcCore::parseJson(city);
            for (const std::string& key : visited ? visited->allKeys() : std::vector<std::string>())
                result.setObject(visited->objectForKey(key), key.c_str());
            if (visited) visited->release();
            return 0;
        });
    });

    core.rpc(path + "/pvp", "loot", [this](const KwRpcCall& call) {
        int enemyID = 0;
        if (!call.intParam("enemyID", &enemyID)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "enemyID");
        return _change(call, [&](VxData& state, VxData& result) { return _loot(state, result, enemyID); });
    });
}

std::string KwGameServer::_cityOfLord(int id, const std::string& visitor)
{
    std::string city;
    for (const std::string& device : _store.devices()) {
        if (device == visitor) continue;
        _store.read(device, [&](const VxData* state) {
            if (!state || kwIntOf(state, "id", -1) != id) return;
            VxDict* entry = new VxDict();
            kwSet(*entry, "id", id);
            kwSet(*entry, "avatar", kwIntOf(state, "avatar", 1));
            kwSet(*entry, "nickname", kwTextOf(state, "nickname"));
            kwSet(*entry, "level", lordLevel(*state));
            kwSet(*entry, "exploit", kwIntOf(state, "exploit"));
            kwSet(*entry, "defeat", 0);
            VxArray* generals = new VxArray();
            for (const VxData* g : armedOf(*state)) generals->addObject(const_cast<VxData*>(g));
            kwAdopt(*entry, "generals", generals);
            _snapshotBuildings(*state, *entry, -1);
            city = KwRpcCore::toJson(entry);
            entry->release();
        });
        if (!city.empty()) break;
    }
    return city;
}

int KwGameServer::_loot(VxData& state, VxData& result, int enemyID)
{
    VxData& raid = raidOf(state);
    int i = indexOf(raid, enemyID);
    if (i < 0 || defeatOf(raid, i) >= 3) return static_cast<int>(KW_GAME_REFUSED);
    int cost = _tables.config("stamina_cost_fight", 1);
    int stamina = kwIntOf(&state, "pvpPoint");
    if (stamina < cost) return KW_GAME_LACK_PVP_POINT;
    kwSet(state, "pvpPoint", stamina - cost);
    kwSet(result, "pvpPoint", stamina - cost);

    int attack = lordAttack(state);
    int defence = targetDefence(state, i);
    // A raid to be lost meets a defence above the lord's attack.
    if (KwServerScenario::takeLostFight(state, "raid") && defence < attack) defence = attack + attack / 5 + 1;
    bool won = attack > defence;
    kwSet(result, "lootResult", won ? 1 : 0);
    kwSet(result, "pointCost", cost);
    kwSet(result, "selfAtt", attack);
    kwSet(result, "enemyDef", defence);
    kwSet(result, "selfAtkBuff", 0);
    kwSet(result, "enemyDefBuff", 0);
    kwSet(result, "enemyLevel", targetLevel(state, i));
    kwSet(result, "enemyDefLevel", 1);
    answerSelfGenerals(state, result);
    answerTargetGenerals(_tables, state, raid, i, defence, result);
    if (won) answerRaidWon(state, raid, i, result);
    else answerRaidLost(result);
    kwSet(result, "lootTimes", defeatOf(raid, i));
    return 0;
}
