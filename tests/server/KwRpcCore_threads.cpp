// The shared HTTP and JSON-RPC core, spoken to over loopback with a plain HTTP client.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "KwRpcCore.h"
#include "LogCapture.h"
#include "VxData.h"

namespace {

struct Answer {
    int status = -1; // -1: no answer
    std::string body;
};

Answer post(const KwRpcCore& core, const std::string& path, const std::string& body)
{
    httplib::Client client("127.0.0.1", core.port());
    client.set_read_timeout(5, 0);
    auto result = client.Post(path.c_str(), body, "application/json");
    Answer answer;
    if (result) {
        answer.status = result->status;
        answer.body = result->body;
    }
    return answer;
}

Answer get(const KwRpcCore& core, const std::string& path)
{
    httplib::Client client("127.0.0.1", core.port());
    client.set_read_timeout(5, 0);
    auto result = client.Get(path.c_str());
    Answer answer;
    if (result) {
        answer.status = result->status;
        answer.body = result->body;
    }
    return answer;
}

// The parsed answer, released with the holder.
struct Parsed {
    explicit Parsed(const std::string& text) : value(KwRpcCore::parseJson(text)) {}
    ~Parsed()
    {
        if (value) value->release();
    }
    const VxData* operator->() const { return value; }
    int errorCode() const
    {
        const VxData* error = value ? value->objectForKey("error") : nullptr;
        const VxData* code = error ? error->objectForKey("code") : nullptr;
        return code ? code->integer : 0;
    }
    VxData* value;
};

std::string envelope(const std::string& method, const std::string& params, const std::string& id = "1")
{
    return "{\"method\":\"" + method + "\",\"id\":" + id + ",\"jsonrpc\":\"2.0\",\"params\":" + params + "}";
}

// Answers "echo" with its params and counts the calls that reached it.
class RpcCoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core.rpc("/", "echo", [this](const KwRpcCall& call) {
            ++calls;
            return KwRpcReply::result(call.params);
        });
        ASSERT_TRUE(core.start());
    }

    KwRpcCore core;
    std::atomic<int> calls{0};
};

TEST_F(RpcCoreTest, AnswersAMethodWithTheEnvelopeAndTheRequestsId)
{
    Answer answer = post(core, "/", envelope("echo", "{\"device_hash\":\"d1\",\"n\":3}", "7"));
    ASSERT_EQ(answer.status, 200);
    Parsed parsed(answer.body);
    ASSERT_NE(parsed.value, nullptr) << answer.body;
    EXPECT_STREQ(parsed->objectForKey("jsonrpc")->asString(), "2.0");
    EXPECT_EQ(parsed->objectForKey("id")->integer, 7);
    const VxData* result = parsed->objectForKey("result");
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result->objectForKey("device_hash")->asString(), "d1");
    EXPECT_EQ(result->objectForKey("n")->integer, 3);
    EXPECT_EQ(parsed->objectForKey("error"), nullptr);
}

struct EnvelopeCase {
    const char* name;
    std::string body;
    int code;
    bool idIsNull;
};
void PrintTo(const EnvelopeCase& c, std::ostream* os) { *os << c.name; }

class RpcCoreEnvelopeTest : public RpcCoreTest, public ::testing::WithParamInterface<EnvelopeCase> {};

TEST_P(RpcCoreEnvelopeTest, AnswersTheErrorCodeAndLogsItWithoutCallingTheMethod)
{
    kwtest::LogCapture log;
    const EnvelopeCase& c = GetParam();
    Answer answer = post(core, "/", c.body);
    ASSERT_EQ(answer.status, 200);
    Parsed parsed(answer.body);
    ASSERT_NE(parsed.value, nullptr) << answer.body;
    EXPECT_EQ(parsed.errorCode(), c.code) << answer.body;
    EXPECT_EQ(parsed->objectForKey("result"), nullptr);
    const VxData* id = parsed->objectForKey("id");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->isNull(), c.idIsNull);
    EXPECT_EQ(calls.load(), 0);
    EXPECT_TRUE(log.contains("error " + std::to_string(c.code)));
}

INSTANTIATE_TEST_SUITE_P(
    Envelopes, RpcCoreEnvelopeTest,
    ::testing::Values(EnvelopeCase{"NotJson", "this is no json", KW_RPC_PARSE_ERROR, true},
                      EnvelopeCase{"CutJson", "{\"method\":\"echo\",\"id\":1,", KW_RPC_PARSE_ERROR, true},
                      EnvelopeCase{"Empty", "", KW_RPC_PARSE_ERROR, true},
                      EnvelopeCase{"Array", "[1,2]", KW_RPC_INVALID_REQUEST, true},
                      EnvelopeCase{"NoMethod", "{\"id\":1,\"jsonrpc\":\"2.0\",\"params\":{}}", KW_RPC_INVALID_REQUEST, false},
                      EnvelopeCase{"MethodNotText", "{\"method\":5,\"id\":1,\"jsonrpc\":\"2.0\"}", KW_RPC_INVALID_REQUEST, false},
                      EnvelopeCase{"WrongVersion", "{\"method\":\"echo\",\"id\":1,\"jsonrpc\":\"1.0\"}", KW_RPC_INVALID_REQUEST, false},
                      EnvelopeCase{"NoVersion", "{\"method\":\"echo\",\"id\":1}", KW_RPC_INVALID_REQUEST, false},
                      EnvelopeCase{"UnknownMethod", envelope("nope", "{}"), KW_RPC_METHOD_NOT_FOUND, false},
                      EnvelopeCase{"ParamsText", envelope("echo", "\"x\""), KW_RPC_INVALID_REQUEST, false},
                      EnvelopeCase{"ParamsNumber", envelope("echo", "3"), KW_RPC_INVALID_REQUEST, false}),
    [](const ::testing::TestParamInfo<EnvelopeCase>& info) { return std::string(info.param.name); });

// A client that sends the start of a request and then a byte now and then, never the end (or
// another start and the rest of the request later).
class SlowClient {
public:
    explicit SlowClient(int port, const std::string& start = "POST / HTTP/1.1\r\n")
    {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        _connected = _socket >= 0 && ::connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        trickle(start);
    }
    ~SlowClient()
    {
        if (_socket >= 0) ::close(_socket);
    }
    bool connected() const { return _connected; }
    void trickle(const std::string& bytes) { _open = _open && ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0; }
    // Whether the server has closed the connection (a read sees its end, not a wait), keeping
    // what it sent before.
    bool closedByServer()
    {
        char buffer[4096];
        for (int reads = 0; reads < 64; ++reads) {
            pollfd one{_socket, POLLIN, 0};
            if (::poll(&one, 1, 0) <= 0) return false;
            const ssize_t n = ::recv(_socket, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n <= 0) return true;
            _received.append(buffer, static_cast<std::size_t>(n));
        }
        return false;
    }
    // The answers the server has sent.
    std::size_t answers() const
    {
        std::size_t n = 0;
        for (std::size_t at = _received.find("HTTP/1.1 200"); at != std::string::npos; at = _received.find("HTTP/1.1 200", at + 1)) ++n;
        return n;
    }

private:
    int _socket = -1;
    bool _connected = false;
    bool _open = true;
    std::string _received;
};

// While the sending plays the slow clients (until the flag it is given turns true), a good
// call is answered in time; then every slow client is closed by the server in its turn.
void expectAGoodCallAnsweredAndEverySlowClientClosed(const KwRpcCore& core, std::vector<std::unique_ptr<SlowClient>>& slow,
                                                     const std::function<void(const std::atomic<bool>& answered)>& sending)
{
    std::atomic<bool> answered{false};
    std::thread thread([&] { sending(answered); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    httplib::Client client("127.0.0.1", core.port());
    client.set_read_timeout(4, 0);
    auto result = client.Post("/", envelope("echo", "{\"n\":1}"), "application/json");
    answered = true;
    thread.join();
    ASSERT_TRUE(result) << "no answer while slow clients held the workers";
    EXPECT_EQ(200, result->status);
    // The ones still queued when the call came are cut off in their turn.
    std::vector<bool> closed(slow.size(), false);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::count(closed.begin(), closed.end(), true) < static_cast<long>(slow.size()) &&
           std::chrono::steady_clock::now() < until) {
        for (std::size_t i = 0; i < slow.size(); ++i) closed[i] = closed[i] || slow[i]->closedByServer();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(slow.size(), static_cast<std::size_t>(std::count(closed.begin(), closed.end(), true)));
}

TEST_F(RpcCoreTest, ClientsThatTrickleTheirRequestsAreCutOffAndAGoodCallIsStillAnswered)
{
    core.stop();
    core.setRequestTime(1000);
    ASSERT_TRUE(core.start());
    // More trickling clients than workers: without a limit on the whole request they would
    // hold every worker for as long as they kept sending.
    std::vector<std::unique_ptr<SlowClient>> slow;
    for (std::size_t i = 0; i < core.workerCount() + 4; ++i) {
        slow.push_back(std::make_unique<SlowClient>(core.port()));
        ASSERT_TRUE(slow.back()->connected());
    }
    expectAGoodCallAnsweredAndEverySlowClientClosed(core, slow, [&](const std::atomic<bool>& answered) {
        // A header byte every 100 ms, for at most 8 seconds or until the good call is answered.
        for (int round = 0; round < 80 && !answered; ++round) {
            for (auto& client : slow) client->trickle("X");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
}

TEST_F(RpcCoreTest, ClientsThatSendEveryRequestJustInTimeOnAKeptConnectionAreCutOffAndAGoodCallIsStillAnswered)
{
    core.stop();
    core.setRequestTime(1000);
    ASSERT_TRUE(core.start());
    // Each request arrives whole within the request time: its start, 0.7 s later the rest. More
    // such clients than workers: with a limit on each request alone, every one of them would
    // hold its worker for all the requests a kept connection may carry.
    const std::string body = envelope("echo", "{}");
    const std::string start = "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n";
    std::vector<std::unique_ptr<SlowClient>> slow;
    for (std::size_t i = 0; i < core.workerCount() + 4; ++i) {
        slow.push_back(std::make_unique<SlowClient>(core.port(), start));
        ASSERT_TRUE(slow.back()->connected());
    }
    expectAGoodCallAnsweredAndEverySlowClientClosed(core, slow, [&](const std::atomic<bool>& answered) {
        // At most 12 requests each, for at most about 9 seconds, or until the good call is answered.
        std::vector<bool> closed(slow.size(), false);
        for (int round = 0; round < 12 && !answered; ++round) {
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            for (auto& client : slow) client->trickle(body);
            for (std::size_t i = 0; i < slow.size(); ++i) {
                closed[i] = closed[i] || slow[i]->closedByServer();
                if (!closed[i]) slow[i]->trickle(start);
            }
        }
    });
    // Each is closed after its first answer, or its second when it waited in the queue while
    // its requests arrived.
    for (const auto& client : slow) EXPECT_LE(client->answers(), 2u);
}

TEST_F(RpcCoreTest, ManyClientsConnectingAtOnceAllFindRoomInTheQueueOfTheListener)
{
    // The listening socket of the core's port among this process's open files; for a socket
    // that listens the system reports the room of its queue of connections not yet taken.
    unsigned room = 0;
    for (int fd = 0; fd < 4096 && room == 0; ++fd) {
        int listening = 0;
        socklen_t length = sizeof listening;
        sockaddr_in address{};
        socklen_t addressLength = sizeof address;
        if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || !listening) continue;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &addressLength) != 0 ||
            ntohs(address.sin_port) != core.port())
            continue;
        tcp_info info{};
        socklen_t infoLength = sizeof info;
        if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &infoLength) == 0) room = info.tcpi_sacked;
    }
    // Fifty clients of a test or a benchmark connect in the same moment; with less room the
    // rest wait for the system's retry a second later, or fail.
    EXPECT_GE(room, 128u);
}

TEST_F(RpcCoreTest, ABodyAboveTheLimitIsRefusedUnreadWithAnErrorAndALogLine)
{
    core.stop();
    core.setBodyLimit(256);
    ASSERT_TRUE(core.start());
    kwtest::LogCapture log;
    std::string big = envelope("echo", "{\"pad\":\"" + std::string(400, 'x') + "\"}");
    Answer answer = post(core, "/", big);
    EXPECT_EQ(answer.status, 413);
    Parsed parsed(answer.body);
    EXPECT_EQ(parsed.errorCode(), KW_RPC_INVALID_REQUEST) << answer.body;
    EXPECT_EQ(calls.load(), 0);
    EXPECT_TRUE(log.contains("size limit"));

    Answer small = post(core, "/", envelope("echo", "{}"));
    EXPECT_EQ(small.status, 200);
    EXPECT_EQ(calls.load(), 1);
}

TEST_F(RpcCoreTest, ARawReplyIsSentAsItStands)
{
    core.rpc("/", "down", [](const KwRpcCall&) { return KwRpcReply::raw(KwHttpReply::text(503, "busy")); });
    core.rpc("/", "garbage", [](const KwRpcCall&) { return KwRpcReply::raw(KwHttpReply::json("{\"result\":")); });
    Answer down = post(core, "/", envelope("down", "{}"));
    EXPECT_EQ(down.status, 503);
    EXPECT_EQ(down.body, "busy");
    Answer garbage = post(core, "/", envelope("garbage", "{}"));
    EXPECT_EQ(garbage.status, 200);
    EXPECT_EQ(garbage.body, "{\"result\":");
}

TEST_F(RpcCoreTest, ACutReplyEndsTheConnectionBeforeTheAnnouncedLength)
{
    core.rpc("/", "cut", [](const KwRpcCall&) {
        KwHttpReply reply = KwHttpReply::json("{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":{\"gold\":100}}");
        reply.cutAfterBytes = 10;
        return KwRpcReply::raw(reply);
    });
    Answer answer = post(core, "/", envelope("cut", "{}"));
    EXPECT_EQ(answer.status, -1) << "a cut body must not read as a whole answer: " << answer.body;
}

TEST_F(RpcCoreTest, ADelayedReplyWaitsAndStoppingCutsTheWaitShort)
{
    core.rpc("/", "slow", [](const KwRpcCall& call) { return KwRpcReply::result(call.params).after(150); });
    auto begin = std::chrono::steady_clock::now();
    Answer answer = post(core, "/", envelope("slow", "{\"a\":1}"));
    auto waited = std::chrono::steady_clock::now() - begin;
    EXPECT_EQ(answer.status, 200);
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count(), 150);

    core.rpc("/", "stuck", [](const KwRpcCall&) { return KwRpcReply::error(-1).after(60000); });
    std::thread caller([this] { post(core, "/", envelope("stuck", "{}")); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    begin = std::chrono::steady_clock::now();
    core.stop();
    caller.join();
    EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - begin).count(), 10);
    EXPECT_FALSE(core.isRunning());
}

TEST_F(RpcCoreTest, AnErrorReplyCarriesItsCodeMessageAndData)
{
    core.rpc("/", "refuse", [](const KwRpcCall&) {
        VxDict* data = new VxDict();
        (*data)["need"] = VxData(30);
        KwRpcReply reply = KwRpcReply::errorWithData(-10004, "not enough gold", data);
        data->release();
        return reply;
    });
    Parsed parsed(post(core, "/", envelope("refuse", "{}")).body);
    ASSERT_NE(parsed.value, nullptr);
    EXPECT_EQ(parsed.errorCode(), -10004);
    const VxData* error = parsed->objectForKey("error");
    EXPECT_STREQ(error->objectForKey("message")->asString(), "not enough gold");
    EXPECT_EQ(error->objectForKey("data")->objectForKey("need")->integer, 30);
}

TEST_F(RpcCoreTest, RoutesByPathWithFallbacksPrefixesAndAnInterceptor)
{
    core.rpcFallback("/pvp", [](const KwRpcCall& call) {
        VxData name(call.method);
        return KwRpcReply::result(&name);
    });
    core.http("GET", "/files/*", [](const KwHttpRequest& r) { return KwHttpReply::text(200, "short:" + r.path); });
    core.http("GET", "/files/deep/*", [](const KwHttpRequest& r) { return KwHttpReply::text(200, "long:" + r.path); });
    core.http("GET", "/servers.json", [](const KwHttpRequest& r) {
        return KwHttpReply::json("{\"q\":\"" + r.queryValue("v") + "\"}");
    });

    Parsed pvp(post(core, "/pvp", envelope("loot", "{}")).body);
    EXPECT_STREQ(pvp->objectForKey("result")->asString(), "loot");
    // The main path knows only its own methods.
    EXPECT_EQ(Parsed(post(core, "/", envelope("loot", "{}")).body).errorCode(), KW_RPC_METHOD_NOT_FOUND);
    EXPECT_EQ(get(core, "/files/a.png").body, "short:/files/a.png");
    EXPECT_EQ(get(core, "/files/deep/b.png").body, "long:/files/deep/b.png");
    EXPECT_EQ(get(core, "/servers.json?v=3").body, "{\"q\":\"3\"}");
    EXPECT_EQ(get(core, "/nowhere").status, 404);
    EXPECT_EQ(get(core, "/").status, 404) << "a JSON-RPC path takes only POST";

    core.setInterceptor([](const KwHttpRequest& r, KwHttpReply* reply) {
        if (r.path != "/files/a.png") return false;
        *reply = KwHttpReply::text(500, "broken");
        return true;
    });
    EXPECT_EQ(get(core, "/files/a.png").status, 500);
    EXPECT_EQ(get(core, "/files/b.png").status, 200);
    EXPECT_EQ(post(core, "/", envelope("echo", "{}")).status, 200);
}

TEST(RpcCore, StartsOnAGivenPortOnlyOnceAndNotOnAPortInUse)
{
    KwRpcCore first;
    ASSERT_TRUE(first.start());
    EXPECT_FALSE(first.start()) << "a running core does not start again";
    EXPECT_EQ(first.url("/pvp"), "http://127.0.0.1:" + std::to_string(first.port()) + "/pvp");

    kwtest::LogCapture log;
    KwRpcCore second;
    EXPECT_FALSE(second.start(first.port()));
    EXPECT_FALSE(second.isRunning());
    EXPECT_TRUE(log.contains("cannot listen"));

    int port = first.port();
    first.stop();
    EXPECT_EQ(first.port(), 0);
    EXPECT_TRUE(second.start(port));
    EXPECT_EQ(second.port(), port);
}

TEST_F(RpcCoreTest, ServesCallsConcurrentlyWhileRoutesChange)
{
    std::mutex mutex;
    int total = 0;
    core.rpc("/", "add", [&](const KwRpcCall& call) {
        int n = 0;
        if (!call.intParam("n", &n)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS);
        std::lock_guard<std::mutex> lock(mutex);
        total += n;
        VxData sum(total);
        return KwRpcReply::result(&sum);
    });
    std::atomic<int> answered{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 6; ++t) {
        callers.emplace_back([&] {
            httplib::Client client("127.0.0.1", core.port());
            for (int i = 0; i < 40; ++i) {
                auto result = client.Post("/", envelope("add", "{\"n\":1}"), "application/json");
                if (result && result->status == 200 && result->body.find("\"result\"") != std::string::npos) ++answered;
            }
        });
    }
    std::thread changer([&] {
        for (int i = 0; i < 50; ++i) {
            core.rpc("/", "other" + std::to_string(i % 5), [](const KwRpcCall&) { return KwRpcReply::error(-1); });
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    for (auto& caller : callers) caller.join();
    changer.join();
    EXPECT_EQ(answered.load(), 240);
    EXPECT_EQ(total, 240);
}

TEST(RpcCoreCall, ParamReadersAcceptOnlyTheRightKind)
{
    VxData* params = KwRpcCore::parseJson("{\"s\":\"x\",\"n\":3,\"f\":2.5,\"big\":5000000000,\"t\":true}");
    ASSERT_NE(params, nullptr);
    KwRpcCall call;
    call.params = params;
    std::string s;
    int n = 0;
    EXPECT_TRUE(call.stringParam("s", &s));
    EXPECT_EQ(s, "x");
    EXPECT_FALSE(call.stringParam("n", &s));
    EXPECT_TRUE(call.intParam("n", &n));
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(call.intParam("f", &n)) << "a fraction is no whole int";
    EXPECT_FALSE(call.intParam("big", &n)) << "beyond the int range";
    EXPECT_TRUE(call.numberParam("f", &n));
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(call.intParam("t", &n)) << "a boolean is no number";
    EXPECT_FALSE(call.intParam("missing", &n));
    params->release();

    KwRpcCall none;
    EXPECT_EQ(none.param("s"), nullptr);
}

} // namespace

namespace {

TEST(RpcCoreJson, WritesCompactTextThatReadsBackAsTheSameValues)
{
    const std::string text =
        "{\"i\":3,\"neg\":-7,\"big\":5000000000,\"f\":2.5,\"tiny\":1e-07,\"third\":0.3333333333333333,"
        "\"s\":\"a\\\"b\\\\c\\n\\t\\u0001\",\"u\":\"主公\",\"t\":true,\"n\":null,\"a\":[1,[2,{}],[]],\"o\":{\"k\":{}}}";
    VxData* value = KwRpcCore::parseJson(text);
    ASSERT_NE(value, nullptr);
    std::string written = KwRpcCore::toJson(value);
    EXPECT_EQ(written, text);
    VxData* again = KwRpcCore::parseJson(written);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->objectForKey("third")->number, value->objectForKey("third")->number);
    EXPECT_EQ(again->objectForKey("big")->number, 5000000000.0);
    again->release();
    value->release();

    VxData nan(std::nan(""));
    EXPECT_EQ(KwRpcCore::toJson(&nan), "null");
    EXPECT_EQ(KwRpcCore::toJson(nullptr), "null");
}

} // namespace
