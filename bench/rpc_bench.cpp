// JSON-RPC calls through the framework's HTTP queue against bare libcurl posting the same
// bodies over one reused handle, both to the loopback test server, in one run:
//   latency      one call at a time: from the call to its handler, frames stepped as fast as
//                they come, against one bare POST; the two alternate call by call, and the
//                figures are medians, the ratio held to 1.3x. The difference is the hop to the
//                network's worker thread and back to a frame (the queue keeps that design).
//   throughput   1,000 calls queued at once and handled, against the same 1,000 bodies posted
//                bare one after the other; per call, best batch of each side.
// The pacing is measured on its own: 1,000 answers that have all arrived are handed out one per
// frame by design, so "answers_per_frame" is 1.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "BenchReport.h"
#include "Director.h"
#include "LoopbackServer.h"
#include "VxAsync.h"
#include "VxData.h"
#include "VxNetwork.h"
#include "VxRPC.h"

namespace {

constexpr int CALLS = 1000;

struct Counter : engine::Object {
    int handled = 0;
    int succeeded = 0;
    void handler(VxNetworkStatus status, VxData* answer, const VxData*)
    {
        ++handled;
        if (status == VX_NETWORK_SUCCESS && answer) ++succeeded;
    }
};

VxDict* paramsFor(int i)
{
    VxDict* params = new VxDict();
    (*params)["device_hash"] = VxData("bench-device");
    (*params)["latest"] = VxData(i);
    params->autorelease();
    return params;
}

std::size_t discard(char*, std::size_t size, std::size_t count, void* sink)
{
    static_cast<std::string*>(sink)->append(static_cast<std::size_t>(size * count), ' ');
    return size * count;
}

// A POST of the body over a handle set up once and used again for every call.
struct BarePost {
    explicit BarePost(const std::string& url) : handle(curl_easy_init())
    {
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &discard);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response);
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    }
    ~BarePost() { curl_easy_cleanup(handle); }
    bool post(const std::string& body)
    {
        response.clear();
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
        return curl_easy_perform(handle) == CURLE_OK && !response.empty();
    }
    CURL* handle;
    std::string response;
};

void BM_OneCallLatency(benchmark::State& state)
{
    kwtest::LoopbackServer server;
    server.answer("/rpc", 200, "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":{\"gold\":100,\"silver\":2000}}");
    const std::string url = server.url("/rpc");
    VxNetwork::shared()->start();
    engine::Director::shared()->setNotificationNode(VxAsync::shared());
    VxRPC* rpc = new VxRPC(url.c_str());
    BarePost bare(url);
    const std::string body = VxRPC::requestBody("getMails", paramsFor(1));
    std::vector<double> queued, direct;
    bool failed = false;
    for (auto _ : state) {
        Counter* counter = new Counter();
        queued.push_back(kwbench::secondsOf([&] {
            rpc->call("getMails", paramsFor(1), nullptr, nullptr, 20, nullptr, nullptr, true, counter,
                      VX_RPC_HANDLER(Counter::handler));
            kwbench::Deadline deadline(30);
            while (counter->handled < 1 && !deadline.passed()) engine::Director::shared()->stepFrame(1.0f / 30);
        }));
        failed = failed || counter->succeeded != 1;
        counter->release();
        direct.push_back(kwbench::secondsOf([&] { failed = !bare.post(body) || failed; }));
    }
    rpc->release();
    double ours = kwbench::median(queued), theirs = kwbench::median(direct);
    state.counters["call_us"] = ours * 1e6;
    state.counters["bare_post_us"] = theirs * 1e6;
    kwbench::figure("one call through the queue", ours * 1e6, "us");
    kwbench::figure("one bare POST on a reused handle", theirs * 1e6, "us");
    kwbench::target("latency: call / bare POST", ours / theirs, 1.3, "x");
    // What a call adds to a bare POST: the hop to the worker and back to a frame.
    kwbench::figure("latency: what the queue adds to one call", (ours - theirs) * 1e6, "us");
    if (failed) state.SkipWithError("some calls or bare POSTs failed");
}

BENCHMARK(BM_OneCallLatency)->Iterations(400)->Unit(benchmark::kMicrosecond);

void BM_RpcQueueAgainstBareCurl(benchmark::State& state)
{
    kwtest::LoopbackServer server;
    server.answer("/rpc", 200, "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":{\"gold\":100,\"silver\":2000}}");
    const std::string url = server.url("/rpc");
    VxNetwork::shared()->start();
    engine::Director::shared()->setNotificationNode(VxAsync::shared());
    VxRPC* rpc = new VxRPC(url.c_str());

    std::vector<std::string> bodies;
    for (int i = 0; i < CALLS; ++i) bodies.push_back(VxRPC::requestBody("getMails", paramsFor(i)));
    BarePost bare(url);

    // The best batch of each side: the machine's other load only ever adds time.
    double queueSeconds = 1e9, curlSeconds = 1e9;
    long answers = 0, bareFailures = 0;
    for (auto _ : state) {
        Counter* counter = new Counter();
        auto began = std::chrono::steady_clock::now();
        for (int i = 0; i < CALLS; ++i) {
            rpc->call("getMails", paramsFor(i), nullptr, nullptr, 20, nullptr, nullptr, true, counter,
                      VX_RPC_HANDLER(Counter::handler));
        }
        kwbench::Deadline deadline(60);
        while (counter->handled < CALLS && !deadline.passed()) engine::Director::shared()->stepFrame(1.0f / 30);
        queueSeconds = std::min(queueSeconds,
                                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        answers += counter->succeeded;
        counter->release();

        began = std::chrono::steady_clock::now();
        for (const std::string& body : bodies) bareFailures += bare.post(body) ? 0 : 1;
        curlSeconds = std::min(curlSeconds,
                               std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    }
    rpc->release();

    state.counters["queue_us_per_call"] = queueSeconds / CALLS * 1e6;
    state.counters["curl_us_per_call"] = curlSeconds / CALLS * 1e6;
    state.counters["overhead"] = queueSeconds / curlSeconds;
    kwbench::figure("throughput: queued call, per call", queueSeconds / CALLS * 1e6, "us");
    kwbench::figure("throughput: bare POST, per call", curlSeconds / CALLS * 1e6, "us");
    kwbench::figure("throughput: queued / bare (no target: the queue keeps its design)", queueSeconds / curlSeconds,
                    "x");
    if (answers != static_cast<long>(state.iterations()) * CALLS) state.SkipWithError("some queued calls failed");
    else if (bareFailures > 0) state.SkipWithError("some bare POSTs failed");
}

BENCHMARK(BM_RpcQueueAgainstBareCurl)->Iterations(5)->Unit(benchmark::kMillisecond);

// The frames it takes to hand out 1,000 answers that have all arrived already.
void BM_AnswersPerFrame(benchmark::State& state)
{
    kwtest::LoopbackServer server;
    server.answer("/rpc", 200, "{\"result\":{}}");
    VxNetwork::shared()->start();
    engine::Director::shared()->setNotificationNode(VxAsync::shared());
    VxRPC* rpc = new VxRPC(server.url("/rpc").c_str());
    long frames = 0, answers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Counter* counter = new Counter();
        for (int i = 0; i < CALLS; ++i) {
            rpc->call("getMails", paramsFor(i), nullptr, nullptr, 20, nullptr, nullptr, true, counter,
                      VX_RPC_HANDLER(Counter::handler));
        }
        kwbench::Deadline deadline(60);
        while (VxNetwork::shared()->answerCount() < static_cast<std::size_t>(CALLS) && !deadline.passed()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.ResumeTiming();
        while (counter->handled < CALLS && !deadline.passed()) {
            engine::Director::shared()->stepFrame(1.0f / 30);
            ++frames;
        }
        answers += counter->succeeded;
        counter->release();
    }
    rpc->release();
    state.counters["answers_per_frame"] = static_cast<double>(answers) / static_cast<double>(frames);
    kwbench::figure("answers handed out per frame (1 by design)", static_cast<double>(answers) / static_cast<double>(frames), "");
    if (answers != static_cast<long>(state.iterations()) * CALLS) state.SkipWithError("some calls failed");
}

BENCHMARK(BM_AnswersPerFrame)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

KWBENCH_MAIN()
