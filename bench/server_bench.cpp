// The sample server under load. First the answer to "info" for a large lord (hundreds of
// generals and bag entries, a full mailbox), asked over one kept-alive loopback connection.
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
#include "KwSampleServer.h"
#include "KwServerValues.h"
#include "TempDir.h"
#include "VxAsync.h"
#include "VxData.h"
#include "VxNetwork.h"
#include "VxRPC.h"

namespace {

constexpr int CALLS = 1000;

// Fills the lord with a large but consistent state: generals, bag entries and mails.
void makeLarge(VxData& state)
{
    VxDict* camp = new VxDict();
    VxArray* generals = new VxArray();
    for (int i = 0; i < 400; ++i) {
        VxDict* g = new VxDict();
        kwSet(*g, "id", 1000 + i);
        kwSet(*g, "typeID", 200014);
        kwSet(*g, "level", 1 + i % 60);
        kwSet(*g, "exp", i * 7);
        kwSet(*g, "quality", 1 + i % 4);
        kwSet(*g, "extraAtk", i % 13);
        kwSet(*g, "extraDef", i % 11);
        kwSet(*g, "weapon", 0);
        kwSet(*g, "armor", 0);
        kwSet(*g, "eatPillAmount", 0);
        kwSet(*g, "randomSkillTypeID", 0);
        VxArray* skills = new VxArray();
        for (int k = 0; k < 2; ++k) {
            VxDict* skill = new VxDict();
            kwSet(*skill, "typeID", 400001 + k);
            kwSet(*skill, "attAdd", 0.05 * k);
            kwSet(*skill, "defAdd", 0.03 * k);
            kwAppend(*skills, skill);
        }
        kwAdopt(*g, "skills", skills);
        kwSet(*g, "armedIndex", i < 6 ? i : -1);
        kwAppend(*generals, g);
    }
    kwAdopt(*camp, "generals", generals);
    kwAdopt(state, "generalCamp", camp);
    VxData* cards = kwChild(state, "cards", VX_DICT);
    for (int i = 0; i < 300; ++i) kwSet(*cards, std::to_string(600000 + i).c_str(), i + 1);
    VxArray* mails = new VxArray();
    for (int i = 0; i < 100; ++i) {
        VxDict* m = new VxDict();
        kwSet(*m, "id", 100 + i);
        kwSet(*m, "type", 0);
        kwSet(*m, "senderID", 7);
        kwSet(*m, "senderName", std::string("系统"));
        kwSet(*m, "receiverID", 0);
        kwSet(*m, "receiverName", std::string(""));
        kwSet(*m, "title", std::string("战报通知"));
        kwSet(*m, "text", std::string("主公, 这是一封很长的信, 说明了城池最近发生的种种事情。"));
        kwAdopt(*m, "itemTypeIDs", new VxArray());
        kwAdopt(*m, "itemAmounts", new VxArray());
        kwSet(*m, "time", 1000 + i);
        kwSet(*m, "isRead", i % 2);
        kwSet(*m, "isReceiveAttachment", 0);
        kwAppend(*mails, m);
    }
    kwAdopt(state, "mails", mails);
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
    running.server.playerStore("1")->update("large", [](VxData*& s) {
        makeLarge(*s);
        return true;
    });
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
