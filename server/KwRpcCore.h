// The HTTP and JSON-RPC 2.0 core that every stand-in server of the game is built on: the
// sample server (resource host, server list, account server, game server, payment host) and
// the tests' scripted game server. It listens on 127.0.0.1 only, on a free port or a given one,
// and routes each request by its path:
//
//   KwRpcCore core;
//   core.rpc("/", "info", [](const KwRpcCall& call) {
//       std::string device;
//       if (!call.stringParam("device_hash", &device)) return KwRpcReply::error(-32602, "device_hash");
//       VxDict* result = new VxDict();
//       ...
//       KwRpcReply reply = KwRpcReply::result(result);
//       result->release();
//       return reply;
//   });
//   core.rpcFallback("/pvp", handler);          // any method at "/pvp" not named by rpc()
//   core.http("GET", "/servers.json", rawHandler);
//   core.http("GET", "/files/*", fileHandler);  // a trailing "*" matches every path below
//   if (!core.start()) ...;                     // or start(8080)
//   std::string address = core.url("/");        // "http://127.0.0.1:<port>/"
//
// A POST to a path that has JSON-RPC routes is read as the envelope {"method", "id",
// "jsonrpc": "2.0", "params"} and answered {"jsonrpc": "2.0", "id": <the request's id>,
// "result": ...} or {..., "error": {"code": ..., "message": ...}}. The core itself answers
// -32700 for a body that is not JSON, -32600 for an envelope that is not one (no method
// name, a wrong "jsonrpc", "params" neither object nor array, or a body above the size limit)
// and -32601 for a method with no route. Whether "params" holds what a method needs (-32602)
// is the method's own check. Every error answer is logged with its method and code.
//
// Any answer may instead be a raw HTTP reply (KwRpcReply::raw, or what an http() route
// returns): a status of its choice, a delay before it is sent, a body that is not JSON, or a
// body announced whole and cut short part-way, so that a test can play a failing server.
// An interceptor, when set, sees every request first and may answer it in place of the route.
//
// Requests are served concurrently on a fixed number of the server's own threads (workers),
// so handlers must guard what they share. A connection's client may keep its worker waiting
// for no longer than the request time (a few seconds) in all: for its requests to arrive, for
// the next one on a kept connection, and for its answers to be taken. Once it has, the
// connection is closed, a request still arriving unanswered, so that slow clients cannot hold
// every worker. Routes may be added or replaced at any time from any thread, also while the
// server runs; every member is safe to call from any thread. Handlers run off the engine's main
// thread: they may build, read and release VxData values, but must not autorelease anything
// (vx_json_dump does; use KwRpcCore::toJson) nor touch engine objects.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "VxData.h"

class KwHttpServer;

// One HTTP request as a route sees it.
struct KwHttpRequest {
    std::string method; // "GET", "POST", ...
    std::string path;   // without the query
    std::string body;
    std::multimap<std::string, std::string> headers;
    std::multimap<std::string, std::string> query; // the decoded query parameters

    // The first value of a header (names compare without case), or "".
    std::string header(const std::string& name) const;
    // The first value of a query parameter, or "".
    std::string queryValue(const std::string& name) const;
    bool hasQuery(const std::string& name) const;
};

// One HTTP answer, sent as it stands.
struct KwHttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    // Milliseconds to wait before answering; the wait ends early when the server stops.
    int delayMs = 0;
    // When 0 or more: announce the whole body's length, send this many bytes and close.
    long cutAfterBytes = -1;

    static KwHttpReply text(int status, const std::string& body, const std::string& contentType = "text/plain");
    static KwHttpReply json(const std::string& body, int status = 200);
};

// One JSON-RPC call: the envelope's parts and the HTTP request it came in.
struct KwRpcCall {
    const KwHttpRequest* request = nullptr;
    std::string method;
    // The "params" value (an object or an array), or null when the envelope has none. It lives
    // as long as the call.
    const VxData* params = nullptr;
    // The envelope's "id" as JSON text ("1"; "null" when it has none).
    std::string id = "null";

    // The member of a params object, or null (also when params is no object).
    const VxData* param(const std::string& key) const;
    // Readers that succeed only when the member is there with the right kind: a string; a
    // number (its integer form); a number that is a whole int (no fraction, in the int range).
    bool stringParam(const std::string& key, std::string* out) const;
    bool numberParam(const std::string& key, int* out) const;
    bool intParam(const std::string& key, int* out) const;
};

// What a JSON-RPC route answers. Copyable plain data: a result is turned into text at once.
struct KwRpcReply {
    enum Kind { RESULT, ERROR, RAW };
    Kind kind = RESULT;
    std::string resultJson = "null"; // RESULT: the "result" member as JSON text
    int code = 0;                    // ERROR: the error code
    std::string message;             // ERROR: the error's "message" (may be empty)
    std::string dataJson;            // ERROR: the error's "data" as JSON text, or empty for none
    // RAW: the whole answer. For the other kinds only its delayMs counts.
    KwHttpReply http;

    // The value as the call's result; the caller keeps its reference.
    static KwRpcReply result(const VxData* value);
    // A result that is JSON text already (an answer read from a file, say), placed as it stands.
    static KwRpcReply resultText(const std::string& json);
    static KwRpcReply error(int code, const std::string& message = std::string());
    // An error with a "data" member; the caller keeps its reference.
    static KwRpcReply errorWithData(int code, const std::string& message, const VxData* data);
    static KwRpcReply raw(const KwHttpReply& reply);
    // The same reply, sent after the delay.
    KwRpcReply after(int delayMs) const;

    // The HTTP answer to a call with the given id (JSON text).
    KwHttpReply toHttp(const std::string& id) const;
};

// The JSON-RPC error codes the core and the servers use.
enum KW_RPC_ERROR {
    KW_RPC_PARSE_ERROR = -32700,
    KW_RPC_INVALID_REQUEST = -32600,
    KW_RPC_METHOD_NOT_FOUND = -32601,
    KW_RPC_INVALID_PARAMS = -32602,
    KW_RPC_INTERNAL_ERROR = -32603,
};

using KwRpcHandler = std::function<KwRpcReply(const KwRpcCall& call)>;
using KwHttpHandler = std::function<KwHttpReply(const KwHttpRequest& request)>;
// Sees every request before its route; answering true sends the reply instead of the route's.
using KwHttpInterceptor = std::function<bool(const KwHttpRequest& request, KwHttpReply* reply)>;

class KwRpcCore {
public:
    KwRpcCore();
    // Stops the server first.
    ~KwRpcCore();
    KwRpcCore(const KwRpcCore&) = delete;
    KwRpcCore& operator=(const KwRpcCore&) = delete;

    // Starts listening on 127.0.0.1 at the port (0: a free one) and returns once connections
    // are taken; false (and a log line) when the port cannot be bound or the core already runs.
    bool start(int port = 0);
    // Stops listening, cutting short any delayed answer; waits for the server's threads.
    void stop();
    bool isRunning() const;
    // The port listened on; 0 while stopped.
    int port() const;
    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path = "/") const;

    // The handler of one JSON-RPC method at a path (replacing an earlier one).
    void rpc(const std::string& path, const std::string& method, KwRpcHandler handler);
    // The handler of every method at the path that has no handler of its own.
    void rpcFallback(const std::string& path, KwRpcHandler handler);
    // A raw route for one HTTP method ("GET", "POST") at a path; a path ending with "*" serves
    // every path that starts with what comes before it (the longest such prefix wins). An exact
    // raw route at a path takes a POST before that path's JSON-RPC routes.
    void http(const std::string& httpMethod, const std::string& path, KwHttpHandler handler);
    void setInterceptor(KwHttpInterceptor interceptor);
    // Bodies longer than this many bytes are refused unread with a JSON-RPC error (status 413).
    void setBodyLimit(std::size_t bytes);
    std::size_t bodyLimit() const;
    // Milliseconds a connection's client may keep its worker waiting in all, over every request
    // it sends on the connection (default 5000); takes effect at the next start.
    void setRequestTime(int ms);
    // The threads that serve connections, one connection each at a time.
    std::size_t workerCount() const;

    // The value as compact JSON text, safe on any thread ("null" for a null pointer).
    static std::string toJson(const VxData* value);
    // A new value (one reference, the caller's) parsed from the text, or null when it is not JSON.
    static VxData* parseJson(const std::string& text);

private:
    KwHttpReply _serve(const KwHttpRequest& request);
    KwHttpReply _serveRpc(const KwHttpRequest& request, const std::string& path);
    void _send(const KwHttpReply& reply, void* response);
    bool _hasRpcRoute(const std::string& path) const;
    KwHttpHandler _rawRoute(const std::string& httpMethod, const std::string& path) const;

    std::unique_ptr<KwHttpServer> _server;
    std::thread _thread;
    std::atomic<int> _port{0};
    std::atomic<std::size_t> _bodyLimit{1024 * 1024};
    std::atomic<int> _requestMs{5000};
    // Workers spend much of their time waiting: on the disk, and on a lord's lock while another
    // request changes that lord. Several for each core keep workers free for other lords
    // while one lord is busy.
    std::atomic<std::size_t> _workers{std::max(32u, 4 * std::thread::hardware_concurrency())};

    mutable std::mutex _routesMutex;
    std::map<std::string, std::map<std::string, KwRpcHandler>> _rpcRoutes; // path -> method -> handler
    std::map<std::string, KwRpcHandler> _rpcFallbacks;
    std::map<std::string, std::map<std::string, KwHttpHandler>> _rawRoutes; // method -> path -> handler
    KwHttpInterceptor _interceptor;

    // Guards starting and stopping, and wakes delayed answers when the server stops.
    mutable std::mutex _runMutex;
    std::condition_variable _stopping;
    bool _stopRequested = false;
};
