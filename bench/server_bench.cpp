// The sample server under load. First the answer to "info" for a large lord (the shared
// large-state generator's), asked over one kept-alive loopback connection.
// Then a burst of 1,000 queued calls through the client's JSON-RPC queue (VxRPC over
// VxNetwork, frames stepped as fast as answers come) to the sample server, against the same
// 1,000 bodies through the same queue to a bare cpp-httplib server that echoes each body back;
// reported as calls per second of each and their ratio ("server_vs_echo", 1 = as fast as the
// echo).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Director.h"
#include "FileUtils.h"
#include "KwSampleServer.h"
#include "KwServerValues.h"
#include "LargePlayerState.h"
#include "TempDir.h"
#include "VxAsync.h"
#include "VxData.h"
#include "VxNetwork.h"
#include "VxRPC.h"

namespace {

constexpr int CALLS = 1000;

// Makes the lord the large one of the shared generator (hundreds of generals, a city of
// buildings, a full bag and mailbox, all from the static tables): its snapshot becomes the
// state, the bag in the server's own form.
bool makeLarge(VxData& state)
{
    engine::FileUtils::shared()->setResourceRoot(std::string(KW_FIXTURES_DIR) + "/");
    VxData* answer = KwRpcCore::parseJson(kwtest::largePlayerStateAnswer());
    VxData* result = answer ? answer->objectForKey("result") : nullptr;
    if (!result) {
        if (answer) answer->release();
        return false;
    }
    for (const std::string& key : result->allKeys()) {
        if (key != "cardBag") state.setObject(result->objectForKey(key), key);
    }
    VxData* cards = kwChild(state, "cards", VX_DICT);
    const VxData* bag = result->objectForKey("cardBag");
    const VxData* list = bag ? bag->objectForKey("cards") : nullptr;
    for (std::size_t i = 0; cards && list && i < list->count(); ++i) {
        const VxData* card = list->objectAtIndex(i);
        kwSet(*cards, std::to_string(kwIntOf(card, "typeID")).c_str(), kwIntOf(card, "amount"));
    }
    answer->release();
    return true;
}

std::string envelope(const char* method, const std::string& device)
{
    return std::string("{\"method\":\"") + method + "\",\"id\":1,\"jsonrpc\":\"2.0\",\"params\":{\"device_hash\":\"" + device +
           "\",\"nickname\":\"bench\",\"avatar\":0}}";
}

struct Running {
    kwtest::TempDir dir;
    KwSampleServer server;
    bool ok = false;
    Running()
    {
        KwSampleServerOptions options;
        options.stateDir = dir.path() + "state";
        ok = server.start(options);
    }
};

void BM_InfoAnswerOfALargeLord(benchmark::State& state)
{
    Running running;
    if (!running.ok) {
        state.SkipWithError("the server did not start");
        return;
    }
    httplib::Client client("127.0.0.1", running.server.port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.Post("/s1", envelope("init", "large"), "application/json");
    bool large = running.server.playerStore("1")->update("large", [](VxData*& s) { return s && makeLarge(*s); });
    if (!large) {
        state.SkipWithError("the large lord could not be made");
        return;
    }
    const std::string body = envelope("info", "large");
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto answer = client.Post("/s1", body, "application/json");
        if (!answer || answer->status != 200 || answer->body.find("\"result\"") == std::string::npos) {
            state.SkipWithError("info failed");
            break;
        }
        bytes = answer->body.size();
    }
    state.counters["answer_bytes"] = static_cast<double>(bytes);
    state.counters["answers_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_InfoAnswerOfALargeLord)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Counter : engine::Object {
    int handled = 0;
    int succeeded = 0;
    void handler(VxNetworkStatus status, VxData* answer, const VxData*)
    {
        ++handled;
        if (status == VX_NETWORK_SUCCESS && answer) ++succeeded;
    }
};

VxDict* paramsFor(const std::string& device)
{
    VxDict* params = new VxDict();
    (*params)["device_hash"] = VxData(device);
    params->autorelease();
    return params;
}

// Seconds for 1,000 queued calls to the address, answers handled on the main thread.
double burst(const std::string& url, const std::string& device, int* succeeded)
{
    VxRPC* rpc = new VxRPC(url.c_str());
    Counter* counter = new Counter();
    auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < CALLS; ++i) {
        rpc->call("basicInfo", paramsFor(device), nullptr, nullptr, 20, nullptr, nullptr, true, counter,
                  VX_RPC_HANDLER(Counter::handler));
    }
    while (counter->handled < CALLS) engine::Director::shared()->stepFrame(1.0f / 30);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    *succeeded += counter->succeeded;
    counter->release();
    rpc->release();
    engine::AutoreleasePool::shared()->drain();
    return seconds;
}

void BM_QueuedBurstAgainstABareEcho(benchmark::State& state)
{
    Running running;
    if (!running.ok) {
        state.SkipWithError("the server did not start");
        return;
    }
    {
        httplib::Client client("127.0.0.1", running.server.port());
        client.Post("/s1", envelope("init", "burst"), "application/json");
    }
    // The echo answers each body as it came, with the sample server's connection settings.
    httplib::Server echo;
    echo.set_keep_alive_timeout(1);
    echo.set_tcp_nodelay(true);
    echo.Post(".*", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.body, "application/json");
    });
    int echoPort = echo.bind_to_any_port("127.0.0.1");
    std::thread echoThread([&echo] { echo.listen_after_bind(); });
    while (!echo.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    VxNetwork::shared()->start();
    engine::Director::shared()->setNotificationNode(VxAsync::shared());
    const std::string serverUrl = running.server.gameAddress("1");
    const std::string echoUrl = "http://127.0.0.1:" + std::to_string(echoPort) + "/s1";

    // The best burst of each side: the machine's other load only ever adds time.
    double serverSeconds = 1e9, echoSeconds = 1e9;
    int succeeded = 0;
    int echoSucceeded = 0;
    for (auto _ : state) {
        serverSeconds = std::min(serverSeconds, burst(serverUrl, "burst", &succeeded));
        echoSeconds = std::min(echoSeconds, burst(echoUrl, "burst", &echoSucceeded));
    }
    echo.stop();
    echoThread.join();

    state.counters["server_calls_per_second"] = CALLS / serverSeconds;
    state.counters["echo_calls_per_second"] = CALLS / echoSeconds;
    state.counters["server_vs_echo"] = echoSeconds / serverSeconds;
    state.counters["server_failed"] = static_cast<double>(static_cast<int>(state.iterations()) * CALLS - succeeded);
    state.counters["echo_failed"] = static_cast<double>(static_cast<int>(state.iterations()) * CALLS - echoSucceeded);
}

BENCHMARK(BM_QueuedBurstAgainstABareEcho)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
