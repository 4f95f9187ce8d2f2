// Sample game server: the methods of the HUD and city popups: the lord's battle statistics
// and the daily gold of a VIP lord.
#include "KwGameServer.h"

#include "KwServerValues.h"

namespace {

// The counters of the lord window, in the snapshot's order.
const char* const kStatisticKeys[] = {"attackTimes",  "attackWins",       "attackWinSilver", "attackLoseSilver",
                                      "robMaterial",  "defenceTimes",     "defenceWins",     "defenceWinSilver",
                                      "defenceLoseSilver", "loseMaterial"};

// Error codes of the daily VIP gold.
const int kNotVip = -240000;
const int kAlreadyReceived = -240001;

} // namespace

void KwGameServer::_attachHud(KwRpcCore& core, const std::string& path)
{
    core.rpc(path, "statistics", [this](const KwRpcCall& call) { return _statistics(call); });
    core.rpc(path, "getVIPRewardGold", [this](const KwRpcCall& call) { return _getVIPRewardGold(call); });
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
        const int gold = kwIntOf(&state, "gold") + amount;
        kwSet(state, "gold", gold);
        kwSet(result, "gold", gold);
        kwSet(result, "addValue", amount);
        return 0;
    });
}
