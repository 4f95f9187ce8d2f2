// JSON-RPC calls through the framework's HTTP queue against bare libcurl posting the same
// bodies over one reused handle, both to the loopback test server, in one run. Each iteration
// queues 1,000 calls and steps frames as fast as they come until every answer has been handled;
// then it posts the same 1,000 bodies with libcurl directly. Reported per call, with the ratio
// of the two ("overhead", target 1.25 or less). The pacing is measured on its own: 1,000 answers
// that have all arrived are handed out one per frame by design, so "answers_per_frame" is 1.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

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
    CURL* handle = curl_easy_init();

    // The best batch of each side: the machine's other load only ever adds time.
    double queueSeconds = 1e9, curlSeconds = 1e9;
    long answers = 0;
    for (auto _ : state) {
        Counter* counter = new Counter();
        auto began = std::chrono::steady_clock::now();
        for (int i = 0; i < CALLS; ++i) {
            rpc->call("getMails", paramsFor(i), nullptr, nullptr, 20, nullptr, nullptr, true, counter,
                      VX_RPC_HANDLER(Counter::handler));
        }
        while (counter->handled < CALLS) engine::Director::shared()->stepFrame(1.0f / 30);
        queueSeconds = std::min(queueSeconds,
                                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        answers += counter->succeeded;
        counter->release();

        began = std::chrono::steady_clock::now();
        for (const std::string& body : bodies) {
            std::string response;
            curl_easy_reset(handle);
            curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
            curl_easy_setopt(handle, CURLOPT_POST, 1L);
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
            curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &discard);
            curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response);
            curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
            benchmark::DoNotOptimize(curl_easy_perform(handle));
        }
        curlSeconds = std::min(curlSeconds,
                               std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    }
    curl_easy_cleanup(handle);
    rpc->release();

    state.counters["queue_us_per_call"] = queueSeconds / CALLS * 1e6;
    state.counters["curl_us_per_call"] = curlSeconds / CALLS * 1e6;
    state.counters["overhead"] = queueSeconds / curlSeconds;
    if (answers != static_cast<long>(state.iterations()) * CALLS) state.SkipWithError("some calls failed");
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
        while (VxNetwork::shared()->answerCount() < static_cast<std::size_t>(CALLS)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.ResumeTiming();
        while (counter->handled < CALLS) {
            engine::Director::shared()->stepFrame(1.0f / 30);
            ++frames;
        }
        answers += counter->succeeded;
        counter->release();
    }
    rpc->release();
    state.counters["answers_per_frame"] = static_cast<double>(answers) / static_cast<double>(frames);
    if (answers != static_cast<long>(state.iterations()) * CALLS) state.SkipWithError("some calls failed");
}

BENCHMARK(BM_AnswersPerFrame)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
