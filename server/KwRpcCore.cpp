#include "KwRpcCore.h"

#include <cjson/cJSON.h>
#include <httplib.h>
#include <strings.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Dictionary.h"
#include "Log.h"
#include "VxJson.h"

// ---------------------------------------------------------------- requests and replies

std::string KwHttpRequest::header(const std::string& name) const
{
    for (const auto& entry : headers) {
        if (strcasecmp(entry.first.c_str(), name.c_str()) == 0) return entry.second;
    }
    return std::string();
}

std::string KwHttpRequest::queryValue(const std::string& name) const
{
    auto it = query.find(name);
    return it == query.end() ? std::string() : it->second;
}

bool KwHttpRequest::hasQuery(const std::string& name) const { return query.find(name) != query.end(); }

KwHttpReply KwHttpReply::text(int status, const std::string& body, const std::string& contentType)
{
    KwHttpReply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = contentType;
    return reply;
}

KwHttpReply KwHttpReply::json(const std::string& body, int status)
{
    return text(status, body, "application/json");
}

const VxData* KwRpcCall::param(const std::string& key) const
{
    if (!params || !params->isDict()) return nullptr;
    return params->objectForKey(key);
}

bool KwRpcCall::stringParam(const std::string& key, std::string* out) const
{
    const VxData* value = param(key);
    if (!value || !value->isString() || !value->text) return false;
    if (out) *out = value->text;
    return true;
}

bool KwRpcCall::numberParam(const std::string& key, int* out) const
{
    const VxData* value = param(key);
    if (!value || !value->isNumber()) return false;
    if (out) *out = value->integer;
    return true;
}

bool KwRpcCall::intParam(const std::string& key, int* out) const
{
    const VxData* value = param(key);
    if (!value || !value->isNumber()) return false;
    double d = value->number;
    if (std::isnan(d) || d != std::floor(d) || d < static_cast<double>(INT_MIN) || d > static_cast<double>(INT_MAX)) {
        return false;
    }
    if (out) *out = static_cast<int>(d);
    return true;
}

KwRpcReply KwRpcReply::result(const VxData* value)
{
    KwRpcReply reply;
    reply.kind = RESULT;
    reply.resultJson = KwRpcCore::toJson(value);
    return reply;
}

KwRpcReply KwRpcReply::resultText(const std::string& json)
{
    KwRpcReply reply;
    reply.kind = RESULT;
    reply.resultJson = json.empty() ? std::string("null") : json;
    return reply;
}

KwRpcReply KwRpcReply::error(int code, const std::string& message)
{
    KwRpcReply reply;
    reply.kind = ERROR;
    reply.code = code;
    reply.message = message;
    return reply;
}

KwRpcReply KwRpcReply::errorWithData(int code, const std::string& message, const VxData* data)
{
    KwRpcReply reply = error(code, message);
    if (data) reply.dataJson = KwRpcCore::toJson(data);
    return reply;
}

KwRpcReply KwRpcReply::raw(const KwHttpReply& http)
{
    KwRpcReply reply;
    reply.kind = RAW;
    reply.http = http;
    return reply;
}

KwRpcReply KwRpcReply::after(int delayMs) const
{
    KwRpcReply reply = *this;
    reply.http.delayMs = delayMs;
    return reply;
}

namespace {

// A JSON string literal of the text.
std::string quoted(const std::string& text)
{
    cJSON* item = cJSON_CreateString(text.c_str());
    char* printed = item ? cJSON_PrintUnformatted(item) : nullptr;
    std::string out = printed ? printed : "\"\"";
    cJSON_free(printed);
    cJSON_Delete(item);
    return out;
}

} // namespace

KwHttpReply KwRpcReply::toHttp(const std::string& id) const
{
    if (kind == RAW) return http;
    KwHttpReply reply;
    reply.delayMs = http.delayMs;
    reply.contentType = "application/json";
    std::string body = "{\"jsonrpc\":\"2.0\",\"id\":";
    body += id.empty() ? std::string("null") : id;
    if (kind == RESULT) {
        body += ",\"result\":";
        body += resultJson.empty() ? std::string("null") : resultJson;
    } else {
        body += ",\"error\":{\"code\":";
        body += std::to_string(code);
        body += ",\"message\":";
        body += quoted(message);
        if (!dataJson.empty()) {
            body += ",\"data\":";
            body += dataJson;
        }
        body += '}';
    }
    body += '}';
    reply.body = std::move(body);
    return reply;
}

// ---------------------------------------------------------------- JSON helpers

namespace {

// Compact JSON text of a value, written without the autorelease pool (vx_json_dump needs the
// main thread) and without cJSON's slow number printing.
void writeJson(const VxData* value, std::string& out);

void writeString(const char* text, std::string& out)
{
    out += '"';
    const char* run = text ? text : "";
    for (const char* p = run; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // The characters before the one that needs escaping go in as they are, in one piece.
        out.append(run, p);
        run = p + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        }
        }
    }
    out += run;
    out += '"';
}

void writeNumber(double d, std::string& out)
{
    if (std::isnan(d) || std::isinf(d)) {
        out += "null";
        return;
    }
    char buffer[32];
    std::to_chars_result written;
    if (d == std::floor(d) && std::fabs(d) < 9007199254740992.0) {
        written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(d));
    } else {
        // The shortest text that reads back as the same double.
        written = std::to_chars(buffer, buffer + sizeof buffer, d);
    }
    out.append(buffer, written.ptr);
}

void writeJson(const VxData* value, std::string& out)
{
    if (!value) {
        out += "null";
        return;
    }
    switch (value->kind) {
    case VX_BOOL: out += value->integer ? "true" : "false"; break;
    case VX_NUMBER: writeNumber(value->number, out); break;
    case VX_STRING: writeString(value->text, out); break;
    case VX_ARRAY: {
        out += '[';
        for (std::size_t i = 0; i < value->count(); ++i) {
            if (i) out += ',';
            writeJson(value->objectAtIndex(i), out);
        }
        out += ']';
        break;
    }
    case VX_DICT: {
        if (!value->dictionary) {
            out += "{}";
            break;
        }
        out += '{';
        bool first = true;
        for (const engine::Dictionary::Entry& entry : *value->dictionary) {
            if (!first) out += ',';
            first = false;
            writeString(entry.first.c_str(), out);
            out += ':';
            writeJson(dynamic_cast<const VxData*>(entry.second), out);
        }
        out += '}';
        break;
    }
    default: out += "null"; break;
    }
}

} // namespace

std::string KwRpcCore::toJson(const VxData* value)
{
    std::string out;
    writeJson(value, out);
    return out;
}

VxData* KwRpcCore::parseJson(const std::string& text)
{
    return vx_json_load(text.data(), text.size());
}

// ---------------------------------------------------------------- the server

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds from now until the moment, at least 0 and at most the cap.
int millisUntil(Clock::time_point until, int cap)
{
    long long left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    return static_cast<int>(std::max(0LL, std::min<long long>(left, cap)));
}

// The time a connection's client may keep its worker waiting, in all: for a request's bytes,
// for its next request and for taking its answers. A limit on each request alone would let a
// client that sends every request just in time hold the worker for all the requests a kept
// connection may carry.
class ClientAllowance {
public:
    explicit ClientAllowance(int ms) : _left(std::chrono::milliseconds(ms)) {}
    bool usedUp() const { return _left <= Clock::duration::zero(); }
    // Waits for the event on the socket at most the milliseconds and what is left of the
    // allowance, and takes the wait from it; what the socket reported (0: nothing in time,
    // POLLERR when it cannot be waited on).
    short wait(int socket, short event, int timeoutMs)
    {
        const Clock::time_point start = Clock::now();
        pollfd one{socket, event, 0};
        int n = ::poll(&one, 1, millisUntil(start + _left, timeoutMs));
        while (n < 0 && errno == EINTR) n = ::poll(&one, 1, millisUntil(start + _left, timeoutMs));
        _left -= Clock::now() - start;
        return n > 0 ? one.revents : n < 0 ? POLLERR : 0;
    }

private:
    Clock::duration _left;
};

// A connection's socket as the HTTP library reads a request from it and writes the answer:
// every read waits at most what is left of the connection's allowance, however slowly the
// bytes trickle in, so that a client cannot hold a worker by sending a byte now and then.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(int socket, ClientAllowance& allowance, int writeTimeoutMs)
        : _socket(socket), _allowance(allowance), _writeTimeoutMs(writeTimeoutMs)
    {
    }
    bool is_readable() const override { return _begin < _end || _allowance.wait(_socket, POLLIN, INT_MAX) != 0; }
    bool is_writable() const override { return _allowance.wait(_socket, POLLOUT, _writeTimeoutMs) != 0; }
    ssize_t read(char* ptr, size_t size) override
    {
        if (_begin == _end) {
            if (_allowance.wait(_socket, POLLIN, INT_MAX) == 0) return -1;
            ssize_t n = ::recv(_socket, _buffer, sizeof _buffer, 0);
            while (n < 0 && errno == EINTR) n = ::recv(_socket, _buffer, sizeof _buffer, 0);
            if (n <= 0) return n;
            _begin = 0;
            _end = static_cast<size_t>(n);
        }
        size_t taken = std::min(size, _end - _begin);
        std::memcpy(ptr, _buffer + _begin, taken);
        _begin += taken;
        return static_cast<ssize_t>(taken);
    }
    ssize_t write(const char* ptr, size_t size) override
    {
        if (!is_writable()) return -1;
        ssize_t n = ::send(_socket, ptr, size, MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR) n = ::send(_socket, ptr, size, MSG_NOSIGNAL);
        return n;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { _address(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { _address(false, ip, port); }
    socket_t socket() const override { return _socket; }

private:
    void _address(bool remote, std::string& ip, int& port) const
    {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        int got = remote ? ::getpeername(_socket, reinterpret_cast<sockaddr*>(&address), &length)
                         : ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        char text[INET_ADDRSTRLEN] = "";
        if (got == 0) ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
        ip = text;
        port = got == 0 ? ntohs(address.sin_port) : 0;
    }

    int _socket;
    ClientAllowance& _allowance;
    int _writeTimeoutMs;
    char _buffer[4096];
    size_t _begin = 0;
    size_t _end = 0;
};

} // namespace

// The HTTP library's server, but a connection's client may keep the worker waiting no longer
// than the core's request time in all, over every request it sends on the connection, and the
// connection is closed once it has.
class KwHttpServer : public httplib::Server {
public:
    explicit KwHttpServer(int requestMs) : _requestMs(requestMs) {}

    // The library listens with room for 5 connections not yet taken; clients that connect at
    // once beyond that wait for the system's retry, a second and more. Called once bound.
    void makeRoomForConnections() { ::listen(svr_sock_, SOMAXCONN); }

private:
    bool process_and_close_socket(socket_t sock) override
    {
        bool ok = false;
        ClientAllowance allowance(_requestMs);
        for (size_t left = keep_alive_max_count_; left > 0 && _nextRequestArrives(sock, allowance); --left) {
            DeadlineStream stream(sock, allowance, static_cast<int>(write_timeout_sec_ * 1000 + write_timeout_usec_ / 1000));
            bool closed = false;
            ok = process_request(stream, left == 1, closed, nullptr);
            if (!ok || closed) break;
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }

    // Waits for the first byte of the next request while the server listens, at most the
    // keep-alive time and what is left of the allowance.
    bool _nextRequestArrives(socket_t sock, ClientAllowance& allowance) const
    {
        const Clock::time_point until = Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
        while (svr_sock_ != INVALID_SOCKET && !allowance.usedUp()) {
            // In short waits, so that a server that stops is seen soon.
            if (short got = allowance.wait(sock, POLLIN, millisUntil(until, 100))) return (got & POLLIN) != 0;
            if (Clock::now() >= until) return false;
        }
        return false;
    }

    int _requestMs;
};

KwRpcCore::KwRpcCore() = default;

KwRpcCore::~KwRpcCore() { stop(); }

bool KwRpcCore::start(int port)
{
    std::lock_guard<std::mutex> lock(_runMutex);
    if (_server) {
        engine::log("server: already listening on port %d", _port.load());
        return false;
    }
    auto server = std::make_unique<KwHttpServer>(_requestMs.load());
    const std::size_t workers = _workers.load();
    server->new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    // The library waits this long for the first request on a new connection too, so it must
    // not be cut short (under load a client's request can take a while to arrive); it also
    // bounds how long stopping waits for an idle kept-alive connection.
    server->set_keep_alive_timeout(1);
    // A client that keeps its connection is served on it for many calls, not made to connect
    // again every few.
    server->set_keep_alive_max_count(100);
    server->set_tcp_nodelay(true);
    // The library's default also turns on port sharing, with which a second server (of this
    // process or another) could bind the same port, free or given, and take part of its calls.
    server->set_socket_options([](int socket) {
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server->set_payload_max_length(_bodyLimit.load());
    server->set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        if (response.status != 413) return;
        engine::log("server: %s %s refused: body above the size limit", request.method.c_str(), request.path.c_str());
        KwHttpReply reply = KwRpcReply::error(KW_RPC_INVALID_REQUEST, "request body too large").toHttp("null");
        response.set_content(reply.body, reply.contentType.c_str());
    });
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        KwHttpRequest in;
        in.method = request.method;
        in.path = request.path;
        in.body = request.body;
        for (const auto& entry : request.headers) in.headers.insert(entry);
        for (const auto& entry : request.params) in.query.insert(entry);
        KwHttpReply reply = _serve(in);
        _send(reply, &response);
    };
    server->Get(".*", handler);
    server->Post(".*", handler);
    server->Put(".*", handler);
    server->Delete(".*", handler);

    int bound = 0;
    if (port == 0) {
        bound = server->bind_to_any_port("127.0.0.1");
    } else if (port > 0 && port < 65536 && server->bind_to_port("127.0.0.1", port)) {
        bound = port;
    } else {
        bound = -1;
    }
    if (bound <= 0) {
        engine::log("server: cannot listen on 127.0.0.1:%d", port);
        return false;
    }
    server->makeRoomForConnections();
    _stopRequested = false;
    _server = std::move(server);
    _port = bound;
    httplib::Server* raw = _server.get();
    _thread = std::thread([raw] { raw->listen_after_bind(); });
    while (!raw->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void KwRpcCore::stop()
{
    std::unique_ptr<KwHttpServer> server;
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(_runMutex);
        if (!_server) return;
        _stopRequested = true;
        server = std::move(_server);
        thread = std::move(_thread);
    }
    _stopping.notify_all();
    server->stop();
    if (thread.joinable()) thread.join();
    _port = 0;
}

bool KwRpcCore::isRunning() const
{
    std::lock_guard<std::mutex> lock(_runMutex);
    return _server != nullptr;
}

int KwRpcCore::port() const { return _port.load(); }

std::string KwRpcCore::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(_port.load()) + path;
}

void KwRpcCore::rpc(const std::string& path, const std::string& method, KwRpcHandler handler)
{
    std::lock_guard<std::mutex> lock(_routesMutex);
    _rpcRoutes[path][method] = std::move(handler);
}

void KwRpcCore::rpcFallback(const std::string& path, KwRpcHandler handler)
{
    std::lock_guard<std::mutex> lock(_routesMutex);
    _rpcFallbacks[path] = std::move(handler);
}

void KwRpcCore::http(const std::string& httpMethod, const std::string& path, KwHttpHandler handler)
{
    std::lock_guard<std::mutex> lock(_routesMutex);
    _rawRoutes[httpMethod][path] = std::move(handler);
}

void KwRpcCore::setInterceptor(KwHttpInterceptor interceptor)
{
    std::lock_guard<std::mutex> lock(_routesMutex);
    _interceptor = std::move(interceptor);
}

void KwRpcCore::setBodyLimit(std::size_t bytes) { _bodyLimit = bytes; }

void KwRpcCore::setRequestTime(int ms) { _requestMs = std::max(1, ms); }

std::size_t KwRpcCore::workerCount() const { return _workers.load(); }

std::size_t KwRpcCore::bodyLimit() const { return _bodyLimit.load(); }

bool KwRpcCore::_hasRpcRoute(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(_routesMutex);
    return _rpcRoutes.count(path) > 0 || _rpcFallbacks.count(path) > 0;
}

KwHttpHandler KwRpcCore::_rawRoute(const std::string& httpMethod, const std::string& path) const
{
    std::lock_guard<std::mutex> lock(_routesMutex);
    auto byMethod = _rawRoutes.find(httpMethod);
    if (byMethod == _rawRoutes.end()) return KwHttpHandler();
    const auto& routes = byMethod->second;
    auto exact = routes.find(path);
    if (exact != routes.end()) return exact->second;
    const KwHttpHandler* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& route : routes) {
        const std::string& pattern = route.first;
        if (pattern.empty() || pattern.back() != '*') continue;
        std::size_t length = pattern.size() - 1;
        if (path.compare(0, length, pattern, 0, length) == 0 && (!best || length > bestLength)) {
            best = &route.second;
            bestLength = length;
        }
    }
    return best ? *best : KwHttpHandler();
}

KwHttpReply KwRpcCore::_serve(const KwHttpRequest& request)
{
    KwHttpInterceptor interceptor;
    {
        std::lock_guard<std::mutex> lock(_routesMutex);
        interceptor = _interceptor;
    }
    if (interceptor) {
        KwHttpReply reply;
        if (interceptor(request, &reply)) return reply;
    }
    KwHttpHandler raw = _rawRoute(request.method, request.path);
    bool exactRaw = false;
    if (raw) {
        std::lock_guard<std::mutex> lock(_routesMutex);
        auto byMethod = _rawRoutes.find(request.method);
        exactRaw = byMethod != _rawRoutes.end() && byMethod->second.count(request.path) > 0;
    }
    if (request.method == "POST" && !exactRaw && _hasRpcRoute(request.path)) return _serveRpc(request, request.path);
    if (raw) return raw(request);
    return KwHttpReply::text(404, "not found");
}

KwHttpReply KwRpcCore::_serveRpc(const KwHttpRequest& request, const std::string& path)
{
    auto fail = [&path](int code, const std::string& method, const char* why, const std::string& id) {
        engine::log("server: %s %s: error %d (%s)", path.c_str(), method.c_str(), code, why);
        return KwRpcReply::error(code, why).toHttp(id);
    };
    if (request.body.size() > _bodyLimit.load()) return fail(KW_RPC_INVALID_REQUEST, "-", "request body too large", "null");

    VxData* envelope = parseJson(request.body);
    if (!envelope) return fail(KW_RPC_PARSE_ERROR, "-", "parse error", "null");
    // The envelope is released on every way out.
    std::unique_ptr<VxData, void (*)(VxData*)> hold(envelope, [](VxData* v) { v->release(); });
    if (!envelope->isDict()) return fail(KW_RPC_INVALID_REQUEST, "-", "invalid request", "null");

    const VxData* idValue = envelope->objectForKey("id");
    std::string id = idValue ? toJson(idValue) : std::string("null");
    const VxData* methodValue = envelope->objectForKey("method");
    const VxData* version = envelope->objectForKey("jsonrpc");
    if (!methodValue || !methodValue->isString() || !methodValue->text || !version || !version->isString() ||
        std::string(version->text ? version->text : "") != "2.0") {
        return fail(KW_RPC_INVALID_REQUEST, "-", "invalid request", id);
    }
    std::string method = methodValue->text;
    const VxData* params = envelope->objectForKey("params");
    if (params && params->isNull()) params = nullptr;
    if (params && !params->isDict() && !params->isArray()) return fail(KW_RPC_INVALID_REQUEST, method, "invalid request", id);

    KwRpcHandler handler;
    {
        std::lock_guard<std::mutex> lock(_routesMutex);
        auto routes = _rpcRoutes.find(path);
        if (routes != _rpcRoutes.end()) {
            auto found = routes->second.find(method);
            if (found != routes->second.end()) handler = found->second;
        }
        if (!handler) {
            auto fallback = _rpcFallbacks.find(path);
            if (fallback != _rpcFallbacks.end()) handler = fallback->second;
        }
    }
    if (!handler) return fail(KW_RPC_METHOD_NOT_FOUND, method, "method not found", id);

    KwRpcCall call;
    call.request = &request;
    call.method = method;
    call.params = params;
    call.id = id;
    KwRpcReply reply = handler(call);
    if (reply.kind == KwRpcReply::ERROR) {
        engine::log("server: %s %s: error %d%s%s", path.c_str(), method.c_str(), reply.code,
                    reply.message.empty() ? "" : " ", reply.message.c_str());
    }
    return reply.toHttp(id);
}

void KwRpcCore::_send(const KwHttpReply& reply, void* out)
{
    httplib::Response& response = *static_cast<httplib::Response*>(out);
    if (reply.delayMs > 0) {
        std::unique_lock<std::mutex> lock(_runMutex);
        _stopping.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return _stopRequested; });
    }
    response.status = reply.status;
    for (const auto& header : reply.headers) response.set_header(header.first.c_str(), header.second);
    if (reply.cutAfterBytes >= 0) {
        auto body = std::make_shared<std::string>(reply.body);
        std::size_t cut = std::min<std::size_t>(static_cast<std::size_t>(reply.cutAfterBytes), body->size());
        response.set_content_provider(body->size(), reply.contentType.c_str(),
                                      [body, cut](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          if (offset < cut) {
                                              sink.write(body->data() + offset, cut - offset);
                                              return true;
                                          }
                                          return false; // closes before the announced length was sent
                                      });
    } else {
        response.set_content(reply.body, reply.contentType.c_str());
    }
}
