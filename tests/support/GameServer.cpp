/*
 * Plays the game server for tests from scripted answers kept per method name. A request first
 * passes the interceptor, which records it, and then the handler, which completes the record and
 * picks the reply: a queued answer if there is one, otherwise the method's standing sequence.
 * Requests are served on server threads while the test scripts and reads, so the scripts and the
 * record are shared under one mutex. A condition variable wakes a test that waits for calls.
 */
#include "GameServer.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "EngineFixture.h"
#include "KwRpcCore.h"
#include "VxData.h"

namespace kwtest {

namespace {

const char* kMainPath = "/game";
const char* kPaymentBase = "/pay";

// The call being served on this server thread: the interceptor records it, the handler fills it.
thread_local long tCallIndex = -1;

// A file that cannot be opened yields an empty text, not a failure.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The result is pasted in as it stands, so it must already be valid JSON.
std::string wholeResult(const std::string& resultJson)
{
    return "{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":" + resultJson + "}";
}

} // namespace

// One queued reply. The kind decides which fields count: text is the body, number is the status or
// the delay in milliseconds, and bytes is used by CUT alone.
struct GameServer::Scripted {
    enum Kind { ANSWER, STATUS, DELAY, BODY, CUT };
    Kind kind = ANSWER;
    std::string text;
    int number = 0;
    long bytes = -1;
};

const std::vector<std::string>& GameServer::paymentPaths()
{
    static const std::vector<std::string> paths = {"taiGeDa_pay", "app01_pay", "zhonghuadianxin_pay", "qelmora_pay",
                                                   "google_pay"};
    return paths;
}

GameServer::GameServer(std::initializer_list<std::string> roads) : _core(new KwRpcCore())
{
    for (const std::string& road : roads) useRoad(road);
    KwRpcHandler handler = [this](const KwRpcCall& call) { return _answerCall(call); };
    // The same handler serves the main, PVP and payment paths, so a method's script is shared by
    // them whichever path the call arrives on.
    _core->rpcFallback(kMainPath, handler);
    _core->rpcFallback(std::string(kMainPath) + "/pvp", handler);
    for (const std::string& path : paymentPaths()) _core->rpcFallback(std::string(kPaymentBase) + "/" + path, handler);
    _core->setInterceptor([this](const KwHttpRequest& request, KwHttpReply* reply) { return _intercept(request, reply); });
    // Started last, so that the roads, handlers and interceptor are in place before the first
    // request can arrive.
    if (!_core->start()) ADD_FAILURE() << "the scripted game server did not start";
}

GameServer::~GameServer()
{
    // Stopping first lets the check below see the final record. Calls dropped by clearCalls() are
    // no longer checked.
    _core->stop();
    for (const GameCall& call : calls()) {
        if (call.refused) ADD_FAILURE() << "the game server refused the envelope of a request to " << call.path << ": "
                                        << call.body;
    }
}

std::string GameServer::address() const { return _core->url(kMainPath); }
std::string GameServer::paymentAddress() const { return _core->url(kPaymentBase); }
int GameServer::port() const { return _core->port(); }

void GameServer::useRoad(const std::string& road)
{
    std::string folder = fixturesDir() + "game/" + road;
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        ADD_FAILURE() << "no game road folder " << folder;
        return;
    }
    // method -> (turn -> text); turn 0 is the plain <method>.json
    std::map<std::string, std::map<int, std::string>> found;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        // The length test drops a file named just ".json", which would leave an empty method name.
        if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".json") != 0) continue;
        std::string stem = name.substr(0, name.size() - 5);
        int turn = 0;
        std::size_t dot = stem.rfind('.');
        if (dot != std::string::npos) {
            // For example, "login.2.json" has the stem "login.2", which splits into method "login"
            // and turn 2. The map sorts turns as numbers, so 10 follows 2 whatever order the
            // folder is read in.
            turn = std::atoi(stem.c_str() + dot + 1);
            stem = stem.substr(0, dot);
        }
        found[stem][turn] = readFile(folder + "/" + name);
    }
    closedir(dir);
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& method : found) {
        std::vector<std::string> sequence;
        for (auto& turn : method.second) sequence.push_back(turn.second);
        // Replaces the method's earlier sequence as a whole and restarts it, so of two roads that
        // script the same method the later one wins.
        _standing[method.first] = sequence;
        _given[method.first] = 0;
    }
}

void GameServer::answer(const std::string& method, const std::string& wholeAnswer)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _standing[method] = {wholeAnswer};
    _given[method] = 0;
}

void GameServer::answerResult(const std::string& method, const std::string& resultJson)
{
    answer(method, wholeResult(resultJson));
}

void GameServer::queueAnswer(const std::string& method, const std::string& wholeAnswer)
{
    // Queued replies are used up one per call, in the order queued, and go before the standing
    // answers.
    std::lock_guard<std::mutex> lock(_mutex);
    Scripted s;
    s.kind = Scripted::ANSWER;
    s.text = wholeAnswer;
    _queued[method].push_back(s);
}

void GameServer::queueResult(const std::string& method, const std::string& resultJson)
{
    queueAnswer(method, wholeResult(resultJson));
}

void GameServer::queueError(const std::string& method, int code)
{
    queueAnswer(method, "{\"jsonrpc\":\"2.0\",\"id\":1,\"error\":{\"code\":" + std::to_string(code) + "}}");
}

void GameServer::queueErrorWithoutCode(const std::string& method)
{
    queueAnswer(method, "{\"jsonrpc\":\"2.0\",\"id\":1,\"error\":{}}");
}

void GameServer::queueStatus(const std::string& method, int status, const std::string& body)
{
    std::lock_guard<std::mutex> lock(_mutex);
    Scripted s;
    s.kind = Scripted::STATUS;
    s.number = status;
    s.text = body;
    _queued[method].push_back(s);
}

void GameServer::queueDelay(const std::string& method, int delayMs)
{
    std::lock_guard<std::mutex> lock(_mutex);
    Scripted s;
    s.kind = Scripted::DELAY;
    s.number = delayMs;
    _queued[method].push_back(s);
}

void GameServer::queueBody(const std::string& method, const std::string& body)
{
    std::lock_guard<std::mutex> lock(_mutex);
    Scripted s;
    s.kind = Scripted::BODY;
    s.text = body;
    _queued[method].push_back(s);
}

void GameServer::queueCut(const std::string& method, const std::string& wholeAnswer, long bytes)
{
    std::lock_guard<std::mutex> lock(_mutex);
    Scripted s;
    s.kind = Scripted::CUT;
    s.text = wholeAnswer;
    s.bytes = bytes;
    _queued[method].push_back(s);
}

bool GameServer::_intercept(const KwHttpRequest& request, KwHttpReply*)
{
    std::lock_guard<std::mutex> lock(_mutex);
    GameCall call;
    call.path = request.path;
    call.body = request.body;
    // Refused until the handler sees it: the core answers bad envelopes without calling it.
    call.refused = request.method == "POST";
    _calls.push_back(call);
    // The handler runs on this same thread and uses the index to find the record to complete.
    tCallIndex = static_cast<long>(_calls.size()) - 1;
    _changed.notify_all();
    // Returning false with the reply untouched lets the request go on to the registered handler.
    return false;
}

KwRpcReply GameServer::_answerCall(const KwRpcCall& call)
{
    // A call without parameters is recorded as the text "null" with no keys.
    std::string params = call.params ? KwRpcCore::toJson(call.params) : std::string("null");
    std::vector<std::string> keys = call.params ? call.params->allKeys() : std::vector<std::string>();
    std::unique_lock<std::mutex> lock(_mutex);
    // The bounds are checked because clearCalls() may have emptied the record between the
    // interceptor and this point.
    if (tCallIndex >= 0 && static_cast<std::size_t>(tCallIndex) < _calls.size()) {
        GameCall& recorded = _calls[static_cast<std::size_t>(tCallIndex)];
        recorded.method = call.method;
        recorded.params = params;
        recorded.paramKeys = keys;
        recorded.refused = false;
    }
    tCallIndex = -1;
    _changed.notify_all();

    std::string standing;
    bool hasStanding = false;
    auto sequence = _standing.find(call.method);
    if (sequence != _standing.end() && !sequence->second.empty()) {
        std::size_t& given = _given[call.method];
        // Past its end the sequence repeats its last answer: with two answers A and B, the calls
        // get A, B, B and so on.
        standing = sequence->second[std::min(given, sequence->second.size() - 1)];
        // The sequence moves on even when a queued reply is used instead. With A and B standing
        // and one reply queued, the first call gets the queued one and the second gets B.
        ++given;
        hasStanding = true;
    }
    auto queue = _queued.find(call.method);
    if (queue != _queued.end() && !queue->second.empty()) {
        Scripted scripted = queue->second.front();
        queue->second.pop_front();
        // The reply is a local copy by now, so the lock is released before it is built.
        lock.unlock();
        switch (scripted.kind) {
        case Scripted::ANSWER:
            return KwRpcReply::raw(KwHttpReply::json(scripted.text));
        case Scripted::STATUS:
            return KwRpcReply::raw(KwHttpReply::text(scripted.number, scripted.text, "application/json"));
        case Scripted::DELAY: {
            // A delay changes only the timing: the body is the standing answer of this turn, or an
            // empty result if the method has none.
            KwHttpReply reply = KwHttpReply::json(hasStanding ? standing : wholeResult("{}"));
            reply.delayMs = scripted.number;
            return KwRpcReply::raw(reply);
        }
        case Scripted::BODY:
            return KwRpcReply::raw(KwHttpReply::text(200, scripted.text, "application/json"));
        case Scripted::CUT: {
            KwHttpReply reply = KwHttpReply::json(scripted.text);
            reply.cutAfterBytes = scripted.bytes;
            return KwRpcReply::raw(reply);
        }
        }
    }
    lock.unlock();
    if (!hasStanding) return KwRpcReply::error(KW_RPC_METHOD_NOT_FOUND, "no scripted answer for " + call.method);
    return KwRpcReply::raw(KwHttpReply::json(standing));
}

std::vector<GameCall> GameServer::calls() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls;
}

std::vector<GameCall> GameServer::calls(const std::string& method) const
{
    std::vector<GameCall> result;
    // Works on the copy made by calls() without arguments, so the lock is not held while
    // filtering.
    for (const GameCall& call : calls()) {
        if (call.method == method) result.push_back(call);
    }
    return result;
}

std::vector<std::string> GameServer::methods() const
{
    std::vector<std::string> result;
    for (const GameCall& call : calls()) result.push_back(call.method);
    return result;
}

std::size_t GameServer::count(const std::string& method) const { return calls(method).size(); }

// Waits until n accepted calls have been recorded, of one method or, with an empty name, of any.
// Calls already in the record count, so n is a total since the last clearCalls() and not a number
// of new calls. Returns false when the time runs out.
bool GameServer::waitForCalls(std::size_t n, int timeoutMs, const std::string& method) const
{
    std::unique_lock<std::mutex> lock(_mutex);
    auto enough = [&] {
        std::size_t seen = 0;
        for (const GameCall& call : _calls) {
            if (!call.refused && (method.empty() || call.method == method)) ++seen;
        }
        return seen >= n;
    };
    return _changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), enough);
}

void GameServer::clearCalls()
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Forgets only the record; queued replies and the positions in the standing sequences stay as
    // they are.
    _calls.clear();
}

} // namespace kwtest
