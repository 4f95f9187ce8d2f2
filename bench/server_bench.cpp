// The sample server under load. First the answer to "info" for a large lord (the shared
// large-state generator's), asked over one kept-alive loopback connection.
// Then a burst of 1,000 queued calls through the client's JSON-RPC queue (VxRPC over
// VxNetwork, frames stepped as fast as answers come) to the sample server, against the same
// 1,000 bodies through the same queue to a bare cpp-httplib server that echoes each body back;
// reported as calls per second of each and their ratio ("server_vs_echo", 1 = as fast as the
// echo). Last, a busy lord: 50 lords read their state over and over, alone and while eight
// clients change a lord of 2,000 mails as fast as it answers (three rounds of each, the median
// round counts); the other lords' 99th percentile with the busy lord must stay within twice
// their own alone. A figure that could not be
// measured prints MISSED with the reason, and the program exits non-zero.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BenchReport.h"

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

constexpr int READERS = 50;
constexpr int READS_EACH = 60;
constexpr int BUSY_CLIENTS = 8;
constexpr int BUSY_MAILS = 2000;
constexpr int ROUNDS = 3;

std::string deviceEnvelope(const char* method, const std::string& device, const std::string& more = "")
{
    return std::string("{\"method\":\"") + method + "\",\"id\":1,\"jsonrpc\":\"2.0\",\"params\":{\"device_hash\":\"" +
           device + "\"" + more + "}}";
}

bool answered(const httplib::Result& answer)
{
    return answer && answer->status == 200 && answer->body.find("\"result\"") != std::string::npos;
}

// Gives the lord the mails: letters from other lords, as a mailbox that was never cleared.
bool fillMailbox(VxData& state, int count)
{
    VxData* mails = kwMadeChild(state, "mails", VX_ARRAY);
    for (int i = 0; i < count; ++i) {
        VxDict* mail = new VxDict();
        kwSet(*mail, "id", 500000 + i);
        kwSet(*mail, "type", 1);
        kwSet(*mail, "senderID", 20000 + i % 50);
        kwSet(*mail, "senderName", std::string("来信的主公") + std::to_string(i % 50));
        kwSet(*mail, "receiverID", kwIntOf(&state, "id"));
        kwSet(*mail, "receiverName", std::string("忙碌的主公"));
        kwSet(*mail, "title", std::string("军情急报第") + std::to_string(i) + "封");
        kwSet(*mail, "text", std::string("主公，敌军已至城下，请速派援兵，粮草尚可支撑十日，望早作定夺。"));
        kwAdopt(*mail, "itemTypeIDs", new VxArray());
        kwAdopt(*mail, "itemAmounts", new VxArray());
        kwSet(*mail, "time", 1000000.0 + i);
        kwSet(*mail, "isRead", 0);
        kwSet(*mail, "isReceiveAttachment", 0);
        kwAppend(*mails, mail);
    }
    return true;
}

// Seconds each of the readers' calls took, all readers together; empty when a call failed.
std::vector<double> readerLatencies(int port)
{
    std::vector<double> all;
    std::mutex mutex;
    std::atomic<bool> failed{false};
    std::vector<std::thread> readers;
    for (int r = 0; r < READERS; ++r) {
        readers.emplace_back([&, r] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(30, 0);
            const std::string body = deviceEnvelope("info", "reader" + std::to_string(r));
            std::vector<double> own;
            for (int i = 0; i < READS_EACH && !failed; ++i) {
                auto began = std::chrono::steady_clock::now();
                auto answer = client.Post("/s1", body, "application/json");
                own.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
                if (!answered(answer)) failed = true;
            }
            std::lock_guard<std::mutex> lock(mutex);
            all.insert(all.end(), own.begin(), own.end());
        });
    }
    for (std::thread& t : readers) t.join();
    if (failed) all.clear();
    return all;
}

double percentile(std::vector<double> samples, double p)
{
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, static_cast<std::size_t>(p * static_cast<double>(samples.size())))];
}

void BM_ReadersBesideABusyLord(benchmark::State& state)
{
    Running running;
    if (!running.ok) {
        state.SkipWithError("the server did not start");
        return;
    }
    const int port = running.server.port();
    {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(30, 0);
        bool made = true;
        for (int r = 0; r < READERS && made; ++r) {
            const std::string device = "reader" + std::to_string(r);
            made = answered(client.Post("/s1", deviceEnvelope("init", device, ",\"nickname\":\"读者" + std::to_string(r) + "\",\"avatar\":1"),
                                        "application/json"));
        }
        made = made && answered(client.Post("/s1", deviceEnvelope("init", "busy", ",\"nickname\":\"忙碌的主公\",\"avatar\":1"),
                                            "application/json"));
        made = made && running.server.playerStore("1")->update("busy", [](VxData*& s) { return s && fillMailbox(*s, BUSY_MAILS); });
        if (!made) {
            state.SkipWithError("the lords could not be made");
            return;
        }
    }
    // Rounds of the readers alone and beside the busy lord, one after the other, so that the
    // machine's other load falls on both alike; the median round of each counts.
    std::vector<double> aloneP99s, busyP99s, changeMedians;
    std::size_t changes = 0;
    for (auto _ : state) {
        for (int round = 0; round < ROUNDS; ++round) {
            std::vector<double> alone = readerLatencies(port);

            std::atomic<bool> stop{false};
            std::atomic<bool> busyFailed{false};
            std::vector<double> changeSeconds;
            std::mutex changeMutex;
            std::vector<std::thread> busy;
            for (int b = 0; b < BUSY_CLIENTS; ++b) {
                busy.emplace_back([&, b] {
                    httplib::Client client("127.0.0.1", port);
                    client.set_keep_alive(true);
                    client.set_read_timeout(60, 0);
                    std::vector<double> own;
                    // Each client marks its own mails read, one after another: every call changes the lord.
                    for (int i = 0; !stop && !busyFailed && i < 100000; ++i) {
                        const int mail = 500000 + (b + i * BUSY_CLIENTS) % BUSY_MAILS;
                        auto began = std::chrono::steady_clock::now();
                        auto answer = client.Post("/s1", deviceEnvelope("readMail", "busy", ",\"mailID\":" + std::to_string(mail)),
                                                  "application/json");
                        own.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
                        if (!answered(answer)) busyFailed = true;
                    }
                    std::lock_guard<std::mutex> lock(changeMutex);
                    changeSeconds.insert(changeSeconds.end(), own.begin(), own.end());
                });
            }
            // The busy lord's clients are all under way before the readers start.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            std::vector<double> beside = readerLatencies(port);
            stop = true;
            for (std::thread& t : busy) t.join();

            if (alone.empty() || beside.empty() || busyFailed || changeSeconds.empty()) {
                state.SkipWithError("a call failed");
                return;
            }
            aloneP99s.push_back(percentile(alone, 0.99));
            busyP99s.push_back(percentile(beside, 0.99));
            changeMedians.push_back(kwbench::median(changeSeconds));
            changes += changeSeconds.size();
        }
    }
    const double aloneP99 = kwbench::median(aloneP99s), busyP99 = kwbench::median(busyP99s);
    const double changeMedian = kwbench::median(changeMedians);
    state.counters["readers_p99_alone_ms"] = aloneP99 * 1e3;
    state.counters["readers_p99_beside_busy_ms"] = busyP99 * 1e3;
    state.counters["busy_change_median_ms"] = changeMedian * 1e3;
    state.counters["busy_changes"] = static_cast<double>(changes);
    kwbench::figure("readers' p99 alone", aloneP99 * 1e3, "ms");
    kwbench::figure("readers' p99 beside the busy lord", busyP99 * 1e3, "ms");
    kwbench::figure("busy lord's change, median", changeMedian * 1e3, "ms");
    kwbench::target("readers' p99 beside the busy lord / alone", busyP99 / aloneP99, 2, "x");
}

BENCHMARK(BM_ReadersBesideABusyLord)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

KWBENCH_MAIN()
