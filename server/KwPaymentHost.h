// The sample server's payment host: one JSON-RPC address per payment channel below a base path
// ("/pay/"): "taiGeDa_pay", "app01_pay", "zhonghuadianxin_pay" (method "Hami"), "qelmora_pay"
// (method "Zelt") and "google_pay". The answer carries a top-level "payStatus": 0 when the
// request names a known test order of the data folder ("orders.json") that was not paid before,
// in which case the order's gold is credited to the lord of the request's "device_hash" on the
// game server of its "serverID" and the answer also holds the new "gold" and the order's
// "trans_id"; 1 for anything else (an unknown or already paid order, an unknown server or
// lord), with a log line. Safe from any thread.
#pragma once

#include <map>
#include <string>

#include "KwPlayerStore.h"
#include "KwRpcCore.h"

class KwPaymentHost {
public:
    // Reads the known orders; false (and a log line) when the file is missing or broken.
    bool load(const std::string& dataDir);
    // The game server whose lords an order with this "serverID" pays; the store must outlive
    // the host.
    void addServer(const std::string& serverId, KwPlayerStore* store);
    void attach(KwRpcCore& core, const std::string& basePath);

private:
    struct Order {
        int gold = 0;
        std::string transId;
    };
    KwRpcReply _verify(const KwRpcCall& call);

    std::map<std::string, Order> _orders;
    std::map<std::string, KwPlayerStore*> _stores; // by server id; fixed before the host serves
};
