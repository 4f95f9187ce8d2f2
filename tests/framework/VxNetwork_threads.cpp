#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "LogCapture.h"
#include "NetworkTestSupport.h"

using namespace engine;
using kwtest::LoopbackAnswer;
using kwtest::NetReceiver;

namespace {

class VxNetworkTest : public kwtest::NetworkTest {
protected:
    void SetUp() override
    {
        kwtest::NetworkTest::SetUp();
        receiver = new NetReceiver();
    }
    void TearDown() override
    {
        receiver->release();
        kwtest::NetworkTest::TearDown();
    }
    void* tag(long n) { return reinterpret_cast<void*>(n); }

    NetReceiver* receiver = nullptr;
};

TEST_F(VxNetworkTest, QueuedRequestsRunInOrderAndAreAnsweredOnSuccessiveFrames)
{
    server.answerAfter("/first", 100, "first");
    server.answer("/second", 200, "second");
    server.answer("/third", 200, "third");
    get(receiver, server.url("/first"), tag(1));
    get(receiver, server.url("/second"), tag(2));
    get(receiver, server.url("/third"), tag(3));

    // Let all three finish before any frame runs: the answers still come one per frame.
    ASSERT_TRUE(server.waitForRequests(3));
    ASSERT_TRUE(answersArrive(3));
    step.frames(3);

    ASSERT_EQ(3u, receiver->answers.size());
    const char* bodies[] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(VX_NETWORK_SUCCESS, receiver->answers[i].status);
        EXPECT_EQ(bodies[i], receiver->answers[i].body);
        EXPECT_EQ(tag(i + 1), receiver->answers[i].user);
        EXPECT_EQ(std::this_thread::get_id(), receiver->answers[i].thread);
        if (i > 0) {
            EXPECT_EQ(receiver->answers[i - 1].frame + 1, receiver->answers[i].frame);
        }
    }
    // Strictly one after another: the second reached the server only after the slow first.
    std::vector<kwtest::LoopbackRequest> seen = server.requests();
    ASSERT_EQ(3u, seen.size());
    EXPECT_EQ("/first", seen[0].path);
    EXPECT_EQ("/second", seen[1].path);
    EXPECT_EQ("/third", seen[2].path);
}

TEST_F(VxNetworkTest, UnqueuedRequestOvertakesASlowQueuedOne)
{
    // Slow enough that the fast request, on a thread of its own, surely ends first even on a
    // loaded machine; the slow one's transfer time-out leaves it room.
    server.answerAfter("/slow", 4000, "slow");
    server.answer("/fast", 200, "fast");
    get(receiver, server.url("/slow"), tag(1), true, 30);
    ASSERT_TRUE(server.waitForRequests(1));
    get(receiver, server.url("/fast"), tag(2), false);

    ASSERT_TRUE(framesUntil([&] { return receiver->answers.size() == 2; }));
    EXPECT_EQ("fast", receiver->answers[0].body);
    EXPECT_EQ("slow", receiver->answers[1].body);
    EXPECT_EQ(std::this_thread::get_id(), receiver->answers[0].thread);
}

struct StatusCase {
    const char* name;
    int httpStatus;     // 0: nothing listens on the port
    int delayMs;
    unsigned timeoutSeconds; // the transfer's time-out
    VxNetworkStatus expected;
    const char* body;   // the body the callback sees: what arrived
    long dropAfterBytes = -1; // 0 or more: the connection is cut after this many bytes of the body
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class VxNetworkStatusTest : public VxNetworkTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(VxNetworkStatusTest, AnswerGivesItsStatus)
{
    const StatusCase& c = GetParam();
    std::string url;
    if (c.httpStatus == 0) {
        url = "http://127.0.0.1:" + std::to_string(kwtest::LoopbackServer::refusedPort()) + "/x";
    } else {
        LoopbackAnswer a;
        a.status = c.httpStatus;
        a.body = "payload";
        a.delayMs = c.delayMs;
        a.dropAfterBytes = c.dropAfterBytes;
        server.answer("/x", a);
        url = server.url("/x");
    }
    for (bool queued : {true, false}) {
        receiver->answers.clear();
        get(receiver, url, nullptr, queued, c.timeoutSeconds);
        ASSERT_TRUE(framesUntil([&] { return receiver->answers.size() == 1; }));
        EXPECT_EQ(c.expected, receiver->answers[0].status) << (queued ? "queued" : "unqueued");
        EXPECT_EQ(c.body, receiver->answers[0].body);
    }
}

INSTANTIATE_TEST_SUITE_P(Statuses, VxNetworkStatusTest,
                         // Only the time-out case has a short time-out: on a loaded machine a prompt
                         // answer can take longer than a second to come through.
                         ::testing::Values(StatusCase{"Ok", 200, 0, 30, VX_NETWORK_SUCCESS, "payload"},
                                           StatusCase{"NotFound", 404, 0, 30, VX_NETWORK_FAILURE, ""},
                                           StatusCase{"ServerError", 500, 0, 30, VX_NETWORK_FAILURE, ""},
                                           StatusCase{"Refused", 0, 0, 30, VX_NETWORK_FAILURE, ""},
                                           StatusCase{"CutInTheMiddleOfTheAnswer", 200, 0, 30, VX_NETWORK_FAILURE, "pay", 3},
                                           StatusCase{"OverTheTimeOut", 200, 4000, 1, VX_NETWORK_TIMED_OUT, ""}),
                         [](const ::testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

TEST_F(VxNetworkTest, GetAfterPostOnTheSharedHandleIsAPlainGet)
{
    server.answer("/rpc", 200, "{}");
    std::string body = "{\"method\":\"info\"}";
    char* url = strdup(server.url("/rpc").c_str());
    VxNetwork::shared()->http(url, body.c_str(), receiver, VX_NETWORK_CALLBACK(NetReceiver::onAnswer), nullptr, true,
                              false, 5, nullptr, nullptr);
    // The record has its own copies: the caller's texts may go at once.
    memset(url, 'x', strlen(url));
    free(url);
    body.assign(body.size(), '#');
    get(receiver, server.url("/rpc"));
    ASSERT_TRUE(framesUntil([&] { return receiver->answers.size() == 2; }));

    std::vector<kwtest::LoopbackRequest> seen = server.requests();
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ("POST", seen[0].method);
    EXPECT_EQ("{\"method\":\"info\"}", seen[0].body);
    EXPECT_EQ("GET", seen[1].method);
    EXPECT_EQ("", seen[1].body);
    EXPECT_FALSE(seen[1].hasHeader("Content-Length"));
    EXPECT_FALSE(seen[1].hasHeader("Content-Type"));
}

TEST_F(VxNetworkTest, ClearDropsWaitingRequestsButAnswersTheOneInFlight)
{
    // Long enough that the first request is surely still in flight when the queue is cleared.
    server.answerAfter("/slow", 1000, "in flight");
    server.answer("/later", 200, "later");
    get(receiver, server.url("/slow"), tag(1));
    for (long i = 2; i <= 4; ++i) get(receiver, server.url("/later"), tag(i));
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(5u, receiver->retainCount()); // each record holds the target
    VxNetwork::shared()->clear();
    EXPECT_EQ(0u, VxNetwork::shared()->waitingCount());
    EXPECT_EQ(2u, receiver->retainCount());

    ASSERT_TRUE(framesUntil([&] { return receiver->answers.size() == 1; }));
    step.frames(20);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    step.frames(5);
    ASSERT_EQ(1u, receiver->answers.size());
    EXPECT_EQ("in flight", receiver->answers[0].body);
    EXPECT_EQ(1u, server.requestCount());
    EXPECT_EQ(1u, receiver->retainCount());
}

// The transfer count is what a caller waits on to know that every answer asked for is in:
// it holds a request queued behind another, the one being performed and one on a thread of
// its own, and a request leaves it only once its answer is counted. A request queued while the
// worker is stopped is no transfer until the worker starts again.
TEST_F(VxNetworkTest, TransferCountHoldsEveryRequestUntilItsAnswerIsIn)
{
    // Held, so that all three are still out when first counted, however long that takes.
    server.answer("/slow", 200, "slow");
    server.hold("/slow");
    server.answer("/behind", 200, "behind");
    server.answer("/alone", 200, "alone");
    server.hold("/alone");
    get(receiver, server.url("/slow"), tag(1));
    get(receiver, server.url("/behind"), tag(2));
    get(receiver, server.url("/alone"), tag(3), false);
    // Counted once the worker performs the slow one and the lone thread has sent its own: one
    // of each kind of transfer, whatever moment the worker took the first request.
    ASSERT_TRUE(server.waitForRequests(2));
    ASSERT_EQ(1u, server.requestsTo("/slow").size());
    EXPECT_EQ(1u, VxNetwork::shared()->waitingCount());
    EXPECT_EQ(3u, VxNetwork::shared()->transferCount());
    server.release("/slow");
    server.release("/alone");
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kwtest::kPatienceMs);
    while (VxNetwork::shared()->transferCount() > 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(0u, VxNetwork::shared()->transferCount());
    EXPECT_EQ(3u, VxNetwork::shared()->answerCount());
    EXPECT_TRUE(receiver->answers.empty()); // answers still wait for their frames
    step.frames(3);
    EXPECT_EQ(3u, receiver->answers.size());

    VxNetwork::shared()->stop();
    get(receiver, server.url("/behind"), tag(4));
    EXPECT_EQ(1u, VxNetwork::shared()->waitingCount());
    EXPECT_EQ(0u, VxNetwork::shared()->transferCount());
    VxNetwork::shared()->start();
    ASSERT_TRUE(framesUntil([&] { return receiver->answers.size() == 4; }));
    EXPECT_EQ(0u, VxNetwork::shared()->transferCount());
}

TEST_F(VxNetworkTest, TargetThatItsOwnerReleasedIsKeptUntilItsAnswer)
{
    int deaths = 0;
    NetReceiver* screen = new NetReceiver();
    screen->deaths = &deaths;
    server.answerAfter("/late", 100, "late");
    get(screen, server.url("/late"));
    // The screen closes while its request is out; a spy keeps watch on what it received.
    screen->retain();
    screen->release();
    screen->release();
    EXPECT_EQ(0, deaths);
    ASSERT_TRUE(framesUntil([&] { return deaths == 1; }));
}

TEST_F(VxNetworkTest, ProgressIsReportedOnlyWhereAskedAndComesBeforeTheAnswer)
{
    const std::size_t size = 300 * 1024;
    server.answer("/big", 200, std::string(size, 'z'));
    NetReceiver* silent = new NetReceiver();
    get(receiver, server.url("/big"), tag(1), true, 5, true);
    get(silent, server.url("/big"), tag(2), true, 5, false);
    ASSERT_TRUE(framesUntil([&] { return receiver->answers.size() == 1 && silent->answers.size() == 1; }));

    EXPECT_TRUE(silent->reports.empty());
    ASSERT_FALSE(receiver->reports.empty());
    for (const NetReceiver::Report& r : receiver->reports) {
        EXPECT_GT(r.downloaded, 0);
        EXPECT_LE(r.downloaded, static_cast<int>(size));
        EXPECT_EQ(0u, r.answersBefore);
    }
    const NetReceiver::Report& last = receiver->reports.back();
    EXPECT_EQ(static_cast<int>(size), last.downloaded);
    EXPECT_EQ(static_cast<int>(size), last.total);
    EXPECT_EQ(size, receiver->answers[0].body.size());
    silent->release();
}

struct RedirectCase {
    const char* name;
    const char* location; // "%s" takes the server's own address
    VxNetworkStatus expected;
};

void PrintTo(const RedirectCase& c, std::ostream* os) { *os << c.name; }

class VxNetworkRedirectTest : public VxNetworkTest, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(VxNetworkRedirectTest, RedirectsStayOnTheWeb)
{
    const RedirectCase& c = GetParam();
    std::string location = c.location;
    std::size_t at = location.find("%s");
    if (at != std::string::npos) location.replace(at, 2, server.url(""));
    LoopbackAnswer moved;
    moved.status = 302;
    moved.headers.push_back({"Location", location});
    server.answer("/moved", moved);
    server.answer("/target", 200, "arrived");
    get(receiver, server.url("/moved"));
    ASSERT_TRUE(framesUntil([&] { return receiver->answers.size() == 1; }));
    EXPECT_EQ(c.expected, receiver->answers[0].status);
}

INSTANTIATE_TEST_SUITE_P(Redirects, VxNetworkRedirectTest,
                         ::testing::Values(RedirectCase{"SameServer", "%s/target", VX_NETWORK_SUCCESS},
                                           RedirectCase{"LocalFile", "file:///etc/hostname", VX_NETWORK_FAILURE},
                                           RedirectCase{"Ftp", "ftp://127.0.0.1/x", VX_NETWORK_FAILURE}),
                         [](const ::testing::TestParamInfo<RedirectCase>& info) { return info.param.name; });

struct RedirectChainCase {
    const char* name;
    int hops; // redirects before the answer
    VxNetworkStatus expected;
};

void PrintTo(const RedirectChainCase& c, std::ostream* os) { *os << c.name; }

class VxNetworkRedirectChainTest : public VxNetworkTest, public ::testing::WithParamInterface<RedirectChainCase> {};

TEST_P(VxNetworkRedirectChainTest, RedirectsAreFollowedUpToTheLimit)
{
    const RedirectChainCase& c = GetParam();
    for (int i = 0; i < c.hops; ++i) {
        LoopbackAnswer moved;
        moved.status = 302;
        moved.headers.push_back({"Location", "/hop" + std::to_string(i + 1)});
        server.answer("/hop" + std::to_string(i), moved);
    }
    server.answer("/hop" + std::to_string(c.hops), 200, "arrived");
    get(receiver, server.url("/hop0"));
    ASSERT_TRUE(framesUntil([&] { return receiver->answers.size() == 1; }));
    EXPECT_EQ(c.expected, receiver->answers[0].status);
    EXPECT_LE(server.requestCount(), static_cast<std::size_t>(VX_NETWORK_MAX_REDIRECTS + 1));
}

INSTANTIATE_TEST_SUITE_P(Chains, VxNetworkRedirectChainTest,
                         ::testing::Values(RedirectChainCase{"TenHops", 10, VX_NETWORK_SUCCESS},
                                           RedirectChainCase{"ElevenHops", 11, VX_NETWORK_FAILURE}),
                         [](const ::testing::TestParamInfo<RedirectChainCase>& info) { return info.param.name; });

TEST_F(VxNetworkTest, RedirectLoopFailsInsteadOfRunningUntilTheTimeOut)
{
    LoopbackAnswer loop;
    loop.status = 302;
    loop.headers.push_back({"Location", "/loop"});
    server.answer("/loop", loop);
    get(receiver, server.url("/loop"), nullptr, true, 20);
    ASSERT_TRUE(framesUntil([&] { return receiver->answers.size() == 1; }, kwtest::kPatienceMs));
    EXPECT_EQ(VX_NETWORK_FAILURE, receiver->answers[0].status);
    EXPECT_EQ(static_cast<std::size_t>(VX_NETWORK_MAX_REDIRECTS + 1), server.requestCount());
}

struct SizeCase {
    const char* name;
    std::size_t bodyLength;
    bool chunked; // the length is not announced
    VxNetworkStatus expected;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class VxNetworkSizeTest : public VxNetworkTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(VxNetworkSizeTest, AnswerOverTheRequestsLimitFailsWithALogLine)
{
    const SizeCase& c = GetParam();
    const std::size_t limit = 40000;
    LoopbackAnswer a;
    a.body = std::string(c.bodyLength, 'q');
    a.chunked = c.chunked;
    server.answer("/sized", a);
    for (bool queued : {true, false}) {
        SCOPED_TRACE(queued ? "queued" : "unqueued");
        kwtest::LogCapture log;
        receiver->answers.clear();
        VxNetwork::shared()->http(server.url("/sized").c_str(), nullptr, receiver,
                                  VX_NETWORK_CALLBACK(NetReceiver::onAnswer), nullptr, queued, false, 5, nullptr,
                                  nullptr, nullptr, limit);
        ASSERT_TRUE(framesUntil([&] { return receiver->answers.size() == 1; }));
        EXPECT_EQ(c.expected, receiver->answers[0].status);
        bool refused = c.expected == VX_NETWORK_FAILURE;
        EXPECT_EQ(refused ? std::string() : a.body, receiver->answers[0].body);
        EXPECT_EQ(refused ? 1u : 0u, log.count("answer of " + server.url("/sized") + " is larger than 40000 bytes"));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, VxNetworkSizeTest,
                         ::testing::Values(SizeCase{"AnnouncedAtTheLimit", 40000, false, VX_NETWORK_SUCCESS},
                                           SizeCase{"AnnouncedOneOver", 40001, false, VX_NETWORK_FAILURE},
                                           SizeCase{"StreamedAtTheLimit", 40000, true, VX_NETWORK_SUCCESS},
                                           SizeCase{"StreamedOneOver", 40001, true, VX_NETWORK_FAILURE},
                                           SizeCase{"StreamedFarOver", 3000000, true, VX_NETWORK_FAILURE}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST_F(VxNetworkTest, RequestWithoutALimitOfItsOwnTakesTheGameAnswerLimit)
{
    // A game-server answer far beyond any real one (a snapshot is a few hundred kilobytes).
    LoopbackAnswer a;
    a.body = std::string(VX_NETWORK_GAME_ANSWER_LIMIT + 1, 'g');
    a.chunked = true;
    server.answer("/huge", a);
    server.answer("/fine", 200, "fine");
    kwtest::LogCapture log;
    get(receiver, server.url("/huge"));
    get(receiver, server.url("/fine"));
    ASSERT_TRUE(framesUntil([&] { return receiver->answers.size() == 2; }, kwtest::kPatienceMs));
    EXPECT_EQ(VX_NETWORK_FAILURE, receiver->answers[0].status);
    EXPECT_EQ("", receiver->answers[0].body);
    EXPECT_TRUE(log.contains("is larger than 16777216 bytes"));
    // The shared handle serves the next request as before.
    EXPECT_EQ(VX_NETWORK_SUCCESS, receiver->answers[1].status);
    EXPECT_EQ("fine", receiver->answers[1].body);
}

TEST_F(VxNetworkTest, NonWebAddressIsNeverFetched)
{
    get(receiver, "file:///etc/hostname");
    ASSERT_TRUE(framesUntil([&] { return receiver->answers.size() == 1; }));
    EXPECT_EQ(VX_NETWORK_FAILURE, receiver->answers[0].status);
    EXPECT_EQ("", receiver->answers[0].body);
}

TEST_F(VxNetworkTest, CallbackOnWorkerRunsOffTheMainThread)
{
    server.answer("/w", 200, "worker");
    VxNetwork::shared()->http(server.url("/w").c_str(), nullptr, receiver, VX_NETWORK_CALLBACK(NetReceiver::onAnswer),
                              nullptr, true, true, 5, nullptr, nullptr);
    ASSERT_TRUE(framesUntil([&] { return receiver->retainCount() == 1; }));
    ASSERT_EQ(1u, receiver->answers.size());
    EXPECT_NE(std::this_thread::get_id(), receiver->answers[0].thread);
}

TEST_F(VxNetworkTest, StopCutsTheTransferShortAndStartServesTheQueueAgain)
{
    kwtest::LogCapture log;
    VxNetwork::shared()->start(); // already running: no second worker
    EXPECT_EQ(0u, log.count("network thread started"));

    server.answerAfter("/slow", 4000, "");
    server.answer("/after", 200, "after");
    get(receiver, server.url("/slow"), tag(1), true, 10);
    ASSERT_TRUE(server.waitForRequests(1));
    get(receiver, server.url("/after"), tag(2));
    auto began = std::chrono::steady_clock::now();
    VxNetwork::shared()->stop();
    // Waiting for the answer would take about four seconds; a cut-short transfer ends at the
    // next progress call (about once a second).
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(3));
    EXPECT_FALSE(VxNetwork::shared()->isRunning());
    EXPECT_EQ(1u, VxNetwork::shared()->waitingCount());

    VxNetwork::shared()->start();
    EXPECT_EQ(1u, log.count("network thread started"));
    EXPECT_EQ(1u, log.count("curl version: "));
    ASSERT_TRUE(framesUntil([&] { return receiver->answers.size() == 2; }));
    EXPECT_EQ(VX_NETWORK_FAILURE, receiver->answers[0].status);
    EXPECT_EQ("after", receiver->answers[1].body);
}

} // namespace

namespace {

// At exit, an unqueued request still out is cut short, so its thread is done before libcurl's
// global state is released. Runs in a process of its own, which exits in the middle of a
// request to a server that answers only after 20 seconds.
TEST(VxNetworkExitTest, UnqueuedRequestStillOutAtExitIsCutShort)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Registered before the network's own exit step, so it runs after it.
            std::atexit([] {
                bool ended = VxNetwork::shared()->answerCount() == 1;
                std::fprintf(stderr, ended ? "request thread ended\n" : "request thread still running\n");
            });
            // Held in statics: the process ends with them still in use.
            static kwtest::LoopbackServer* server = new kwtest::LoopbackServer();
            server->answerAfter("/slow", 20000, "late");
            static NetReceiver* receiver = new NetReceiver();
            VxNetwork::shared()->http(server->url("/slow").c_str(), nullptr, receiver,
                                      VX_NETWORK_CALLBACK(NetReceiver::onAnswer), nullptr, false, false, 30, nullptr,
                                      nullptr);
            server->waitForRequests(1);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "request thread ended");
}

} // namespace
