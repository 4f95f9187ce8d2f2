// A real HTTP server on 127.0.0.1 for the tests of code that speaks HTTP. It listens on a free
// port, answers each path from a script (status, body, extra headers, a delay before the
// answer, or a connection dropped part-way through the body) and records every request it
// receives (method, path, headers, body). Unscripted paths answer 404. The server runs on
// threads of its own; every member is safe to call from any thread.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Patience.h"

namespace httplib {
class Server;
}

namespace kwtest {

struct LoopbackAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    // Extra response headers (a redirect's "Location", say).
    std::vector<std::pair<std::string, std::string>> headers;
    // Milliseconds to wait before answering; the wait ends early when the server stops.
    int delayMs = 0;
    // When 0 or more: announce the whole body's length, send this many bytes of it and close
    // the connection.
    long dropAfterBytes = -1;
    // Send the body in chunks without announcing its length, as a streaming server does.
    bool chunked = false;
};

struct LoopbackRequest {
    std::string method;
    std::string path;
    std::string body;
    std::multimap<std::string, std::string> headers;

    // The first value of a header (names compare without case), or "".
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

class LoopbackServer {
public:
    // Starts listening at once; the constructor returns when the server takes connections.
    LoopbackServer();
    // Stops the server, cutting short any scripted delay.
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return _port; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path = "/") const;

    // The answer for every request to the path (any method) from now on.
    void answer(const std::string& path, const LoopbackAnswer& answer);
    void answer(const std::string& path, int status, const std::string& body);
    // Status 200 with the body, sent after a delay of the given milliseconds.
    void answerAfter(const std::string& path, int delayMs, const std::string& body);
    // Answers given once each, in order, before the path's standing answer (if any) applies.
    void answerOnce(const std::string& path, const LoopbackAnswer& answer);
    // Requests to the path wait for their answer until it is released (or the server stops),
    // however long the test takes in between.
    void hold(const std::string& path);
    void release(const std::string& path);

    std::vector<LoopbackRequest> requests() const;
    std::size_t requestCount() const;
    // Requests whose path is the given one.
    std::vector<LoopbackRequest> requestsTo(const std::string& path) const;
    // Waits until at least n requests have arrived; false when the wait ran out first.
    bool waitForRequests(std::size_t n, int timeoutMs = kPatienceMs) const;
    void clearRequests();

    // A port on 127.0.0.1 that nothing listens on (connections are refused).
    static int refusedPort();

private:
    LoopbackAnswer _answerFor(const std::string& path);

    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    bool _stopping = false;
    std::map<std::string, LoopbackAnswer> _standing;
    std::map<std::string, std::vector<LoopbackAnswer>> _once;
    std::set<std::string> _held;
    std::vector<LoopbackRequest> _requests;
};

} // namespace kwtest
