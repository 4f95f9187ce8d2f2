#include "LoopbackServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace kwtest {

std::string LoopbackRequest::header(const std::string& name) const
{
    for (const auto& entry : headers) {
        if (strcasecmp(entry.first.c_str(), name.c_str()) == 0) return entry.second;
    }
    return std::string();
}

bool LoopbackRequest::hasHeader(const std::string& name) const
{
    for (const auto& entry : headers) {
        if (strcasecmp(entry.first.c_str(), name.c_str()) == 0) return true;
    }
    return false;
}

LoopbackServer::LoopbackServer() : _server(std::make_unique<httplib::Server>())
{
    // The library waits this long for the first request on a new connection too, so it must
    // not be cut short (under a loaded parallel test run a client's request can take a while
    // to arrive); it also bounds how long stopping waits for an idle kept-alive connection.
    _server->set_keep_alive_timeout(1);
    // The library's default also turns on port sharing, with which a second server of another
    // test program could bind the same free port and take part of this one's calls.
    _server->set_socket_options([](int socket) {
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Headers and body go out in separate writes; without this the body would wait for the
    // client's delayed acknowledgement.
    _server->set_tcp_nodelay(true);
    _server->set_read_timeout(2, 0);
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        LoopbackRequest record;
        record.method = request.method;
        record.path = request.path;
        record.body = request.body;
        for (const auto& entry : request.headers) record.headers.insert(entry);
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _requests.push_back(record);
        }
        _changed.notify_all();

        LoopbackAnswer answer = _answerFor(request.path);
        {
            std::unique_lock<std::mutex> lock(_mutex);
            if (answer.delayMs > 0)
                _changed.wait_for(lock, std::chrono::milliseconds(answer.delayMs), [this] { return _stopping; });
            _changed.wait(lock, [this, &request] { return _stopping || _held.count(request.path) == 0; });
        }
        response.status = answer.status;
        for (const auto& header : answer.headers) response.set_header(header.first.c_str(), header.second);
        if (answer.chunked) {
            auto body = std::make_shared<std::string>(answer.body);
            response.set_chunked_content_provider(
                answer.contentType.c_str(), [body](std::size_t offset, httplib::DataSink& sink) {
                    if (offset < body->size()) {
                        sink.write(body->data() + offset, std::min<std::size_t>(16 * 1024, body->size() - offset));
                    } else {
                        sink.done();
                    }
                    return true;
                });
        } else if (answer.dropAfterBytes >= 0) {
            auto body = std::make_shared<std::string>(answer.body);
            std::size_t cut = std::min<std::size_t>(static_cast<std::size_t>(answer.dropAfterBytes), body->size());
            response.set_content_provider(
                body->size(), answer.contentType.c_str(),
                [body, cut](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (offset < cut) {
                        sink.write(body->data() + offset, cut - offset);
                        return true;
                    }
                    return false; // closes the connection before the announced length was sent
                });
        } else {
            response.set_content(answer.body, answer.contentType.c_str());
        }
    };
    _server->Get(".*", handler);
    _server->Post(".*", handler);
    _server->Put(".*", handler);
    _server->Delete(".*", handler);

    _port = _server->bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _server->stop();
    if (_thread.joinable()) _thread.join();
}

std::string LoopbackServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void LoopbackServer::answer(const std::string& path, const LoopbackAnswer& answer)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _standing[path] = answer;
}

void LoopbackServer::answer(const std::string& path, int status, const std::string& body)
{
    LoopbackAnswer a;
    a.status = status;
    a.body = body;
    answer(path, a);
}

void LoopbackServer::answerAfter(const std::string& path, int delayMs, const std::string& body)
{
    LoopbackAnswer a;
    a.body = body;
    a.delayMs = delayMs;
    answer(path, a);
}

void LoopbackServer::answerOnce(const std::string& path, const LoopbackAnswer& answer)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _once[path].push_back(answer);
}

void LoopbackServer::hold(const std::string& path)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _held.insert(path);
}

void LoopbackServer::release(const std::string& path)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _held.erase(path);
    }
    _changed.notify_all();
}

LoopbackAnswer LoopbackServer::_answerFor(const std::string& path)
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto once = _once.find(path);
    if (once != _once.end() && !once->second.empty()) {
        LoopbackAnswer a = once->second.front();
        once->second.erase(once->second.begin());
        return a;
    }
    auto standing = _standing.find(path);
    if (standing != _standing.end()) return standing->second;
    LoopbackAnswer missing;
    missing.status = 404;
    missing.body = "not found";
    return missing;
}

std::vector<LoopbackRequest> LoopbackServer::requests() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
}

std::size_t LoopbackServer::requestCount() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests.size();
}

std::vector<LoopbackRequest> LoopbackServer::requestsTo(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<LoopbackRequest> found;
    for (const LoopbackRequest& r : _requests) {
        if (r.path == path) found.push_back(r);
    }
    return found;
}

bool LoopbackServer::waitForRequests(std::size_t n, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(_mutex);
    return _changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this, n] { return _requests.size() >= n; });
}

void LoopbackServer::clearRequests()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _requests.clear();
}

int LoopbackServer::refusedPort()
{
    // Bind a port, learn its number and close it without listening: for a moment nothing can
    // take it, and a connection to it is refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    int port = 1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        socklen_t length = sizeof address;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

} // namespace kwtest

// The server library is built without the thread sanitizer, so the sanitizer cannot see how
// its own worker threads hand data to each other and reports races inside it. What runs
// inside that library is not the code under test.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:libcpp-httplib.so\n";
}
