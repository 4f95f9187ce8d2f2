/*
 * Runs several servers behind one shared KwRpcCore, each attached under its own path prefix.
 * start() loads the data, attaches the routes and begins listening, and only then stores the core
 * and the games in the members. A non-null _core therefore marks a started server, and the address
 * and port queries give empty or zero answers without one. Calls that name a server id go through
 * a search of _games, which is filled between start() and stop().
 */
#include "KwSampleServer.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Log.h"

KwSampleServer::KwSampleServer() = default;

KwSampleServer::~KwSampleServer() { stop(); }

bool KwSampleServer::start(const KwSampleServerOptions& options)
{
    if (_core) {
        engine::log("server: the sample server runs already");
        return false;
    }
    if (options.stateDir.empty()) {
        engine::log("server: no state folder given");
        return false;
    }
    // Makes only the last folder of the path, so its parent must exist. EEXIST is accepted so that
    // a later run can use the same state folder again.
    if (::mkdir(options.stateDir.c_str(), 0755) != 0 && errno != EEXIST) {
        engine::log("server: cannot make the state folder %s: %s", options.stateDir.c_str(), std::strerror(errno));
        return false;
    }
    std::string served = options.resourceDir.empty() ? options.dataDir + "/resources" : options.resourceDir;
    if (!_tables.load(options.tablesDir) || !_resources.load(options.dataDir, served) || !_payments.load(options.dataDir)) {
        return false;
    }
    _accounts.open(options.stateDir);

    auto core = std::make_unique<KwRpcCore>();
    core->setBodyLimit(options.bodyLimit);
    _resources.attach(*core, "/static/");
    _accounts.attach(*core, "/account/");
    _payments.attach(*core, "/pay/");
    std::vector<std::unique_ptr<Game>> games;
    for (const auto& listed : _resources.servers()) {
        const std::string& path = listed.second;
        // The path serves as both route and folder name below stateDir, so it must be one slash
        // and one name: "/s1" passes and gives stateDir + "/s1", while "/", "s1", "/s1/" and
        // "/a/b" are refused.
        if (path.size() < 2 || path[0] != '/' || path.find('/', 1) != std::string::npos) {
            engine::log("server: the server %s has no usable path", listed.first.c_str());
            return false;
        }
        auto game = std::make_unique<Game>();
        game->id = listed.first;
        game->path = path;
        game->store = std::make_unique<KwPlayerStore>(options.stateDir + path);
        game->server = std::make_unique<KwGameServer>(_tables, *game->store);
        if (!game->store->open() || !game->server->loadContent(options.dataDir)) return false;
        game->server->attach(*core, path);
        _payments.addServer(game->id, game->store.get());
        games.push_back(std::move(game));
    }
    // Listening comes after every attach, so the first request already finds its route.
    if (!core->start(options.port)) return false;
    _core = std::move(core);
    _games = std::move(games);
    engine::log("server: listening on %s", _core->url("/").c_str());
    return true;
}

void KwSampleServer::stop()
{
    if (!_core) return;
    // The core's threads must have ended before the games are freed, as a handler may still be
    // using a store.
    _core->stop();
    _core.reset();
    _games.clear();
}

void KwSampleServer::setClock(std::function<long long()> now)
{
    // Reaches only the games that exist now: before start() the list is empty and the clock is
    // dropped.
    for (const auto& game : _games) game->server->setClock(now);
}

bool KwSampleServer::seedLord(const std::string& serverId, const std::string& device, const std::string& lordFile)
{
    Game* game = _game(serverId);
    std::ifstream in(lordFile, std::ios::binary);
    if (!game || !in) {
        engine::log("server: cannot seed the lord of %s on server %s", lordFile.c_str(), serverId.c_str());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return game->server->seedLord(device, text.str());
}

std::string KwSampleServer::checkLordFile(const std::string& lordFile)
{
    std::ifstream in(lordFile, std::ios::binary);
    if (!in) return "cannot read " + lordFile;
    std::ostringstream text;
    text << in.rdbuf();
    VxData* lord = KwRpcCore::parseJson(text.str());
    std::string problem = lord ? KwGameServer::lordProblem(*lord) : std::string("no JSON text");
    // The problem text is a string of its own, so the parsed value's one reference can go here.
    if (lord) lord->release();
    return problem.empty() ? problem : lordFile + ": " + problem;
}

bool KwSampleServer::isRunning() const { return _core && _core->isRunning(); }

int KwSampleServer::port() const { return _core ? _core->port() : 0; }

std::string KwSampleServer::url(const std::string& path) const { return _core ? _core->url(path) : std::string(); }

KwSampleServer::Game* KwSampleServer::_game(const std::string& serverId) const
{
    for (const auto& game : _games) {
        // With a duplicate id the first listed server wins. The pointer is valid until stop()
        // clears the list.
        if (game->id == serverId) return game.get();
    }
    return nullptr;
}

std::string KwSampleServer::gameAddress(const std::string& serverId) const
{
    Game* game = _game(serverId);
    return game ? url(game->path) : std::string();
}

std::string KwSampleServer::playerDir(const std::string& serverId) const
{
    Game* game = _game(serverId);
    return game ? game->store->dir() : std::string();
}

KwGameServer* KwSampleServer::gameServer(const std::string& serverId)
{
    Game* game = _game(serverId);
    return game ? game->server.get() : nullptr;
}

KwPlayerStore* KwSampleServer::playerStore(const std::string& serverId)
{
    Game* game = _game(serverId);
    return game ? game->store.get() : nullptr;
}
