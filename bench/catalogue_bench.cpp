// The catalogue's whole sender road against bare JSON-RPC calls of the same bodies, both over
// the same HTTP queue to the scripted game server on loopback, in one run. Each round sends
// 1,000 mixed catalogue requests (client-side checks, parameters, queue, answer, wrapper,
// answer routine, busy rule) and steps frames as fast as they come until all are handled; then
// it sends the same 1,000 bodies through a bare VxRPC with a handler that only counts. The
// figure is the per-call ratio of the medians (target 1.25 or less).
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "Director.h"
#include "FileUtils.h"
#include "GameServer.h"
#include "Scene.h"
#include "TempDir.h"
#include "VxAsync.h"
#include "VxNetwork.h"
#include "VxJson.h"
#include "VxRPC.h"
#include "data/KwBuildingAttributes.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"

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

// Counts the busy ends, the last message of every catalogue answer here.
struct BusyEnds : engine::Object {
    int seen = 0;
    void onEnd(void*) { ++seen; }
};

struct Request {
    const char* method;
    std::function<void(KwLogic*, int)> send;
};

const std::vector<Request>& mix()
{
    static const std::vector<Request> requests = {
        {"removeBuilding", [](KwLogic* l, int i) { l->cityRemoveStart(static_cast<unsigned>(i % 6)); }},
        {"upgradeBuilding", [](KwLogic* l, int) { l->cityUpgradeStart(3); }},
        {"armGeneral", [](KwLogic* l, int i) { l->generalShangZhenStart(static_cast<unsigned>(i), 1); }},
        {"decomposeGeneral", [](KwLogic* l, int i) { l->resolveGeneralStart({static_cast<unsigned>(i), 7, 9}); }},
        {"provoke", [](KwLogic* l, int i) { l->messageProvokeStart(static_cast<unsigned>(i), 3, "come and fight"); }},
        {"fightInTower", [](KwLogic* l, int) { l->fightTowerStart(1, false); }},
        {"sendNormalMail", [](KwLogic* l, int) { l->sendMailStart("lord", "hello", "a short letter"); }},
        {"signIn", [](KwLogic* l, int) { l->signInStart(); }},
    };
    return requests;
}

void BM_CatalogueAgainstBareCalls(benchmark::State& state)
{
    kwtest::TempDir writable;
    engine::FileUtils::shared()->setResourceRoot(std::string(KW_FIXTURES_DIR) + "/");
    engine::FileUtils::shared()->setWritablePath(writable.path());
    engine::Director::shared()->runWithScene(engine::Scene::create());
    engine::Director::shared()->setNotificationNode(VxAsync::shared());
    VxNetwork::shared()->start();
    KwStaticInfo::shared();

    kwtest::GameServer server;
    for (const Request& r : mix()) server.answerResult(r.method, "{}");
    KwLogic* logic = KwLogic::shared();
    logic->setServerAddr(server.address().c_str());
    KwPlayer* player = KwPlayer::shared();
    player->deviceHash = "bench-device";
    player->silver = player->gold = 100000000;
    player->level = 30;
    player->cardBag[515001] = 1000;
    player->buildings[3] = new KwBuildingAttributes(800101);

    BusyEnds* ends = new BusyEnds();
    KwMessageManager::shared()->registerObserver(MESSAGE_LOADING_END, ends, KW_MESSAGE_SELECTOR(BusyEnds::onEnd));

    // The same bodies, made once by the senders themselves: the server recorded them.
    for (int i = 0; i < CALLS; ++i) mix()[i % mix().size()].send(logic, i);
    kwbench::Deadline first(60);
    while (ends->seen < CALLS && !first.passed()) engine::Director::shared()->stepFrame(1.0f / 30);
    std::vector<kwtest::GameCall> recorded = server.calls();
    // Without every body the rounds cannot run (the runner then skips them).
    if (recorded.size() != static_cast<std::size_t>(CALLS)) {
        state.SkipWithError(("the server got " + std::to_string(recorded.size()) + " of the " +
                             std::to_string(CALLS) + " catalogue requests")
                                .c_str());
    }
    std::vector<VxDict*> bodies;
    for (const kwtest::GameCall& call : recorded) {
        VxData* loaded = vx_json_load(call.params.c_str());
        VxDict* body = new VxDict();
        static_cast<VxData&>(*body) = *loaded;
        loaded->release();
        bodies.push_back(body);
    }
    VxRPC* bare = new VxRPC(server.address().c_str());

    std::vector<double> catalogue, plain;
    int unanswered = 0;
    for (auto _ : state) {
        ends->seen = 0;
        catalogue.push_back(kwbench::secondsOf([&] {
            for (int i = 0; i < CALLS; ++i) mix()[i % mix().size()].send(logic, i);
            kwbench::Deadline deadline(60);
            while (ends->seen < CALLS && !deadline.passed()) engine::Director::shared()->stepFrame(1.0f / 30);
        }));
        Counter* counter = new Counter();
        plain.push_back(kwbench::secondsOf([&] {
            for (int i = 0; i < CALLS; ++i) {
                bare->call(recorded[i].method.c_str(), bodies[i], nullptr, nullptr, 20, nullptr, nullptr, true,
                           counter, VX_RPC_HANDLER(Counter::handler));
            }
            kwbench::Deadline deadline(60);
            while (counter->handled < CALLS && !deadline.passed()) engine::Director::shared()->stepFrame(1.0f / 30);
        }));
        unanswered += (CALLS - ends->seen) + (CALLS - counter->succeeded);
        counter->release();
    }
    // Every call of both sides reached the server: a call refused on the way measures nothing.
    std::size_t expected = static_cast<std::size_t>(CALLS) * (1 + 2 * static_cast<std::size_t>(state.iterations()));
    if (unanswered > 0) state.SkipWithError((std::to_string(unanswered) + " calls were not answered").c_str());
    else if (server.calls().size() != expected) {
        state.SkipWithError(("the server got " + std::to_string(server.calls().size()) + " of the " +
                             std::to_string(expected) + " calls")
                                .c_str());
    }
    double perCatalogue = kwbench::median(catalogue) / CALLS * 1e6;
    double perBare = kwbench::median(plain) / CALLS * 1e6;
    state.counters["catalogue_us_per_call"] = perCatalogue;
    state.counters["bare_us_per_call"] = perBare;
    kwbench::figure("catalogue request, us per call", perCatalogue, "us");
    kwbench::figure("bare JSON-RPC call, us per call", perBare, "us");
    kwbench::target("catalogue road against bare calls", perCatalogue / perBare, 1.25, "x");

    KwMessageManager::shared()->unregisterObserver(MESSAGE_LOADING_END, ends, KW_MESSAGE_SELECTOR(BusyEnds::onEnd));
    ends->release();
    bare->release();
    for (VxDict* body : bodies) body->release();
    KwLogic::destroyShared();
    KwPlayer::destroyShared();
    VxNetwork::shared()->clear();
}

BENCHMARK(BM_CatalogueAgainstBareCalls)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

KWBENCH_MAIN()
