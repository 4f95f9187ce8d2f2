// A scripted game server for the tests of the client logic: a real HTTP server on 127.0.0.1
// (the servers' shared JSON-RPC core) that speaks JSON-RPC 2.0 over POST like the real one.
// It serves the main path, that path followed by "/pvp" and the payment paths, and answers
// each method from the fixture files of the roads it was given (tests/fixtures/game/<road>/
// <method>.json holds the whole answer text; <method>.1.json, <method>.2.json, ... are given
// in turn, the last one standing). A test may put answers of its own in front, once each and
// in order per method: an error code, an HTTP status, a delay (past a short time-out), a body
// that is not JSON or is cut short, or any whole answer text. Every call is recorded (path,
// method, params in member order, raw body). A request whose envelope the core refuses
// (-32600 and the like) fails the running test, at the latest when the server goes.
//
// It starts on a free port when made and stops when destroyed; every member is safe to call
// from any thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Patience.h"

class KwRpcCore;
struct KwHttpRequest;
struct KwHttpReply;
struct KwRpcCall;
struct KwRpcReply;

namespace kwtest {

struct GameCall {
    std::string path;     // "/game", "/game/pvp", "/pay/google_pay", ...
    std::string method;   // "" when the envelope was refused
    std::string params;   // the "params" value as compact JSON text, members in the order sent
    std::vector<std::string> paramKeys; // the member names of "params", in order
    std::string body;     // the request body as it came
    bool refused = false; // the core refused the envelope
};

class GameServer {
public:
    // The payment paths, in the order of the payment methods.
    static const std::vector<std::string>& paymentPaths();

    explicit GameServer(std::initializer_list<std::string> roads = {});
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // The game-server address the client is given ("http://127.0.0.1:<port>/game").
    std::string address() const;
    // The base address of payment verification ("http://127.0.0.1:<port>/pay").
    std::string paymentAddress() const;
    int port() const;

    // Adds the answers of a road folder; a method the folder names replaces earlier answers.
    void useRoad(const std::string& road);
    // The standing answer of a method: the whole answer text, or a result given as JSON text.
    void answer(const std::string& method, const std::string& wholeAnswer);
    void answerResult(const std::string& method, const std::string& resultJson);

    // Answers put in front of the standing one, used once each in order.
    void queueAnswer(const std::string& method, const std::string& wholeAnswer);
    void queueResult(const std::string& method, const std::string& resultJson);
    void queueError(const std::string& method, int code);
    // {"error": {}}: an error without code.
    void queueErrorWithoutCode(const std::string& method);
    // An HTTP status with the given body.
    void queueStatus(const std::string& method, int status, const std::string& body = "");
    // The standing answer, sent after the delay.
    void queueDelay(const std::string& method, int delayMs);
    // A body given as it stands (not JSON, say).
    void queueBody(const std::string& method, const std::string& body);
    // The whole answer text announced in full and cut after the given bytes.
    void queueCut(const std::string& method, const std::string& wholeAnswer, long bytes);

    std::vector<GameCall> calls() const;
    std::vector<GameCall> calls(const std::string& method) const;
    std::vector<std::string> methods() const;
    std::size_t count(const std::string& method) const;
    // Waits until at least n calls (of the method, when given) have come; false on time-out.
    bool waitForCalls(std::size_t n, int timeoutMs = kPatienceMs, const std::string& method = "") const;
    void clearCalls();

private:
    struct Scripted;

    KwRpcReply _answerCall(const KwRpcCall& call);
    bool _intercept(const KwHttpRequest& request, KwHttpReply* reply);
    std::vector<Scripted>& _queueOf(const std::string& method);

    std::unique_ptr<KwRpcCore> _core;
    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    // Standing answers per method, each a sequence whose last entry stays.
    std::map<std::string, std::vector<std::string>> _standing;
    std::map<std::string, std::size_t> _given; // answers taken from the standing sequence
    std::map<std::string, std::deque<Scripted>> _queued;
    std::vector<GameCall> _calls;
};

} // namespace kwtest
