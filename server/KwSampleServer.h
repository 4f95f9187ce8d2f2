// The game's servers in one process on 127.0.0.1, for the desktop launcher, the end-to-end
// tests and the kwserver program: the resource host and server list below "/static/", the
// account server below "/account/", one game server per listed server at its path (each with
// its own player folder below the state folder) and the payment host below "/pay/".
//
//   KwSampleServer server;
//   KwSampleServerOptions options;
//   options.stateDir = "/tmp/kw-state";
//   if (!server.start(options)) ...;
//   server.resourceBase();   // "http://127.0.0.1:<port>/static/": the resource base address
//   server.gameAddress("1"); // the address servers.json lists for server "1"
//   server.stop();
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KwAccountServer.h"
#include "KwGameServer.h"
#include "KwPaymentHost.h"
#include "KwPlayerStore.h"
#include "KwResourceHost.h"
#include "KwRpcCore.h"
#include "KwServerTables.h"

struct KwSampleServerOptions {
    int port = 0;                          // 0: a free port
    std::string dataDir = KW_SERVER_DATA_DIR; // player, goods, notices, server list, orders
    std::string resourceDir;               // served folder; empty: dataDir + "/resources"
    std::string tablesDir = KW_SERVER_TABLES_DIR; // the game's static tables
    std::string stateDir;                  // writable: players and accounts; required
    std::size_t bodyLimit = 256 * 1024;    // bytes of one request body
};

class KwSampleServer {
public:
    KwSampleServer();
    ~KwSampleServer();
    KwSampleServer(const KwSampleServer&) = delete;
    KwSampleServer& operator=(const KwSampleServer&) = delete;

    // Reads the data, opens the state folder and starts listening; false (and log lines)
    // when any of it fails, with nothing left running.
    bool start(const KwSampleServerOptions& options);
    void stop();
    bool isRunning() const;
    int port() const;
    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path = "/") const;
    std::string resourceBase() const { return url("/static/"); }
    std::string accountBase() const { return url("/account/"); }
    std::string paymentBase() const { return url("/pay"); }
    // The game address of a listed server, or "" for an unknown id.
    std::string gameAddress(const std::string& serverId) const;
    // The player folder of a listed server, or "" for an unknown id.
    std::string playerDir(const std::string& serverId) const;

    // Seconds of every game server's clock (the wall clock unless replaced); call after start.
    void setClock(std::function<long long()> now);
    // Gives the device on the listed server the lord of the JSON file unless it has one; false
    // (and a log line) for an unknown server, an unreadable file or no lord in it.
    bool seedLord(const std::string& serverId, const std::string& device, const std::string& lordFile);
    // "" when the file holds a lord that seedLord takes, else the reason (a file that cannot be
    // read, no JSON object, a scenario control that is unknown or of the wrong kind, by its key).
    static std::string checkLordFile(const std::string& lordFile);

    // The parts, for tests that need to reach one (null while stopped).
    KwRpcCore* core() { return _core.get(); }
    KwGameServer* gameServer(const std::string& serverId);
    KwPlayerStore* playerStore(const std::string& serverId);

private:
    struct Game {
        std::string id;
        std::string path;
        std::unique_ptr<KwPlayerStore> store;
        std::unique_ptr<KwGameServer> server;
    };
    Game* _game(const std::string& serverId) const;

    std::unique_ptr<KwRpcCore> _core;
    KwServerTables _tables;
    KwResourceHost _resources;
    KwAccountServer _accounts;
    KwPaymentHost _payments;
    std::vector<std::unique_ptr<Game>> _games;
};
