// Sample game server: the methods of the HUD and city popups: the lord's battle statistics and
// collections (the general, equipment and building types the lord holds now), the VIP offer and
// the daily gold of a VIP lord, and the one-time award for binding the account.
#include "KwGameServer.h"

#include <set>

#include "KwServerValues.h"

namespace {

// The counters of the lord window, in the snapshot's order.
const char* const kStatisticKeys[] = {"attackTimes",  "attackWins",       "attackWinSilver", "attackLoseSilver",
                                      "robMaterial",  "defenceTimes",     "defenceWins",     "defenceWinSilver",
                                      "defenceLoseSilver", "loseMaterial"};

// Error codes of the daily VIP gold.
const int kNotVip = -240000;
const int kAlreadyReceived = -240001;

// The VIP offer: gold it gives at once, daily gold, its price in gold and its days.
const int kVipGold = 600;
const int kVipDailyGold = 20;
const int kVipCost = 300;
const int kVipDays = 30;

// The award for binding the account, handed out once.
const int kBindingGold = 100;

// Building types that are no building: an empty slot and a ruin.
const int kEmptySlot = 1;
const int kRuin = 2;

// The distinct type ids of a list of the state ({"typeID"} entries), ascending.
VxData* typesOf(const VxData* list, bool buildings)
{
    std::set<int> types;
    for (std::size_t i = 0; list && i < list->count(); ++i) {
        const int type = kwIntOf(list->objectAtIndex(i), "typeID");
        if (!buildings || (type != kEmptySlot && type != kRuin)) types.insert(type);
    }
    VxArray* array = new VxArray();
    for (int type : types) kwAppend(*array, new VxData(type));
    return array;
}

} // namespace

void KwGameServer::_attachHud(KwRpcCore& core, const std::string& path)
{
    core.rpc(path, "statistics", [this](const KwRpcCall& call) { return _statistics(call); });
    core.rpc(path, "getVIPRewardGold", [this](const KwRpcCall& call) { return _getVIPRewardGold(call); });
    core.rpc(path, "getVIPStaticInfo", [this](const KwRpcCall& call) {
        return _read(call, [](const VxData&, VxData& result) {
            kwSet(result, "gold", kVipGold);
            kwSet(result, "VIPGoldReward", kVipDailyGold);
            kwSet(result, "VIPCost", kVipCost);
            kwSet(result, "remainDays", kVipDays);
            return 0;
        });
    });
    // Collections: (method, answer key, where the state keeps the list, inside which part).
    struct Collection {
        const char* method;
        const char* key;
        const char* part;
        const char* list;
    };
    const Collection collections[] = {{"getGeneralCollection", "generalCollection", "generalCamp", "generals"},
                                      {"getEquipmentCollection", "equipmentCollection", "equipmentColumn", "equipments"},
                                      {"getBuildingCollection", "buildingCollection", nullptr, "buildings"}};
    for (const Collection& c : collections) {
        core.rpc(path, c.method, [this, c](const KwRpcCall& call) {
            return _read(call, [&](const VxData& state, VxData& result) {
                const VxData* part = c.part ? state.objectForKey(c.part) : &state;
                kwAdopt(result, c.key, typesOf(part && part->isDict() ? part->objectForKey(c.list) : nullptr, !c.part));
                return 0;
            });
        });
    }
    core.rpc(path, "getAccountBindingAward", [this](const KwRpcCall& call) {
        return _change(call, [](VxData& state, VxData& result) {
            if (kwIntOf(&state, "_bindingAwarded")) return static_cast<int>(KW_GAME_REFUSED);
            kwSet(state, "_bindingAwarded", 1);
            kwSet(state, "gold", kwPlus(kwIntOf(&state, "gold"), kBindingGold));
            kwSet(result, "gold", kwIntOf(&state, "gold"));
            VxDict* award = new VxDict();
            kwSet(*award, "type", 997);
            kwSet(*award, "typeID", 0);
            kwSet(*award, "amount", kBindingGold);
            kwAdopt(result, "award", award);
            return 0;
        });
    });
}

KwRpcReply KwGameServer::_statistics(const KwRpcCall& call)
{
    return _read(call, [](const VxData& state, VxData& result) {
        const VxData* kept = state.objectForKey("statistics");
        VxDict* statistics = new VxDict();
        for (const char* key : kStatisticKeys) kwSet(*statistics, key, kwIntOf(kept, key));
        kwAdopt(result, "statistics", statistics);
        return 0;
    });
}

KwRpcReply KwGameServer::_getVIPRewardGold(const KwRpcCall& call)
{
    return _change(call, [this](VxData& state, VxData& result) {
        const int amount = kwIntOf(&state, "VIPGoldReward");
        if (kwIntOf(&state, "VIPRemainDay") <= 0 || amount <= 0) return kNotVip;
        // One reward per day of the server's clock.
        const int today = static_cast<int>(_now() / 86400);
        if (kwIntOf(&state, "_vipGoldDay", -1) == today) return kAlreadyReceived;
        kwSet(state, "_vipGoldDay", today);
        const int gold = kwPlus(kwIntOf(&state, "gold"), amount);
        kwSet(state, "gold", gold);
        kwSet(result, "gold", gold);
        kwSet(result, "addValue", amount);
        return 0;
    });
}
