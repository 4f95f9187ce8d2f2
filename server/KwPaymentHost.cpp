#include "KwPaymentHost.h"

#include <fstream>
#include <sstream>

#include "KwServerValues.h"
#include "Log.h"

bool KwPaymentHost::load(const std::string& dataDir)
{
    _orders.clear();
    _stores.clear();
    std::string path = dataDir + "/orders.json";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    VxData* all = in ? KwRpcCore::parseJson(text.str()) : nullptr;
    const VxData* orders = all ? all->objectForKey("orders") : nullptr;
    if (!orders || !orders->isArray()) {
        engine::log("server: cannot read the data file %s", path.c_str());
        if (all) all->release();
        return false;
    }
    for (std::size_t i = 0; i < orders->count(); ++i) {
        const VxData* entry = orders->objectAtIndex(i);
        Order order;
        order.gold = kwIntOf(entry, "gold");
        order.transId = kwTextOf(entry, "trans_id");
        _orders[kwTextOf(entry, "orderID")] = order;
    }
    all->release();
    return true;
}

void KwPaymentHost::addServer(const std::string& serverId, KwPlayerStore* store) { _stores[serverId] = store; }

void KwPaymentHost::attach(KwRpcCore& core, const std::string& basePath)
{
    const std::pair<const char*, const char*> channels[] = {
        {"taiGeDa_pay", "taiGeDa_pay"}, {"app01_pay", "app01_pay"}, {"zhonghuadianxin_pay", "Hami"},
        {"qelmora_pay", "Zelt"},        {"google_pay", "google_pay"},
    };
    for (const auto& channel : channels) {
        core.rpc(basePath + channel.first, channel.second, [this](const KwRpcCall& call) { return _verify(call); });
    }
}

KwRpcReply KwPaymentHost::_verify(const KwRpcCall& call)
{
    auto refuse = [&call](const char* why) {
        engine::log("server: %s refused: %s", call.method.c_str(), why);
        return KwRpcReply::raw(KwHttpReply::json("{\"jsonrpc\":\"2.0\",\"id\":" + call.id + ",\"payStatus\":1}"));
    };
    std::string device;
    std::string orderId;
    std::string serverId;
    if (!call.stringParam("device_hash", &device) || !call.stringParam("orderID", &orderId) ||
        !call.stringParam("serverID", &serverId) || !KwPlayerStore::isValidDevice(device)) {
        return refuse("invalid params");
    }
    auto order = _orders.find(orderId);
    if (order == _orders.end()) return refuse("unknown order");
    auto store = _stores.find(serverId);
    if (store == _stores.end()) return refuse("unknown server");

    std::string answer;
    const char* why = "no lord for the device";
    bool stored = store->second->update(device, [&](VxData*& state) {
        if (!state) return false;
        VxData* paid = kwMadeChild(*state, "_paidOrders", VX_ARRAY);
        for (std::size_t i = 0; i < paid->count(); ++i) {
            const VxData* done = paid->objectAtIndex(i);
            if (done->isString() && orderId == done->text) {
                why = "the order was paid before";
                return false;
            }
        }
        kwAppend(*paid, new VxData(orderId));
        kwOverflowed() = false;
        int gold = kwPlus(kwIntOf(state, "gold"), order->second.gold);
        if (kwOverflowed()) {
            why = "the lord's gold would leave its range";
            return false;
        }
        kwSet(*state, "gold", gold);
        VxDict* out = new VxDict();
        kwSet(*out, "jsonrpc", std::string("2.0"));
        kwAdopt(*out, "id", KwRpcCore::parseJson(call.id));
        kwSet(*out, "payStatus", 0);
        kwSet(*out, "trans_id", order->second.transId);
        kwSet(*out, "gold", gold);
        answer = KwRpcCore::toJson(out);
        out->release();
        return true;
    });
    // An answer made but not stored (a failed write) is no payment either.
    if (!stored) return refuse(answer.empty() ? why : "the state could not be saved");
    return KwRpcReply::raw(KwHttpReply::json(answer));
}
