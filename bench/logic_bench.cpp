// One "info" answer of a large player state (about 1 MB, written by the test support's
// generator) taken from its text through parsing, the logic's answer wrapper, the start
// handler and the player-snapshot sync, against bare JSON parsing of the same text, in one
// run; the ratio of the two is reported as "ratio" (target 2 or less). Beside it, the same
// answer's round trip through the HTTP queue from the scripted game server on loopback. The
// ratio is taken from the main thread's processor time, the round trip from the wall clock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include <time.h>

#include "BusRecorder.h"
#include "Engine.h"
#include "GameServer.h"
#include "LargePlayerState.h"
#include "ScriptedJavaSide.h"
#include "TempDir.h"
#include "VxAsync.h"
#include "VxJson.h"
#include "VxNetwork.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "shell/KwServerManager.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point began)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// The main thread's own processor time: the machine's other load does not count in it.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The engine as the game runs it, the fixture tables, a Java side that names the player, and
// a quiet log (the start handler logs the whole answer, which is part of what is measured).
struct World {
    kwtest::TempDir writable;
    kwtest::ScriptedJavaSide java;

    World()
    {
        engine::Director::shared()->reset();
        engine::FileUtils::shared()->setResourceRoot(std::string(KW_FIXTURES_DIR) + "/");
        engine::FileUtils::shared()->setWritablePath(writable.path());
        engine::Director::shared()->setNotificationNode(VxAsync::shared());
        engine::Director::shared()->runWithScene(engine::Scene::create());
        engine::setLogSink([](const std::string&) {});
        java.answer("GetUserId", "bench-user");
        java.answer("GetSystemBootTime", "1000");
        KwStaticInfo::shared();
    }
    ~World()
    {
        KwLogic::destroyShared();
        KwPlayer::destroyShared();
        engine::Director::shared()->reset();
        engine::AutoreleasePool::shared()->drain();
        engine::setLogSink(engine::LogSink());
    }
};

void BM_InfoAnswerAgainstBareParse(benchmark::State& state)
{
    World world;
    const std::string text = kwtest::largePlayerStateAnswer();
    KwLogic::destroyShared();
    KwLogic* logic = KwLogic::shared();

    double handled = 1e9, parsed = 1e9;
    std::size_t generals = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KwPlayer::destroyShared();
        logic->setInGame(false);
        state.ResumeTiming();

        double began = threadSeconds();
        VxData* answer = vx_json_load(text.c_str(), text.size());
        KwRequestParams* params = logic->_newParams();
        logic->_callbackWrap(VX_NETWORK_SUCCESS, answer, params, logic, KW_LOGIC_HANDLER(KwLogic::startGameEnd));
        answer->release();
        engine::AutoreleasePool::shared()->drain();
        handled = std::min(handled, threadSeconds() - began);

        began = threadSeconds();
        VxData* bare = vx_json_load(text.c_str(), text.size());
        benchmark::DoNotOptimize(bare);
        bare->release();
        parsed = std::min(parsed, threadSeconds() - began);

        generals = KwPlayer::shared()->generals.size();
    }
    state.counters["answer_bytes"] = static_cast<double>(text.size());
    state.counters["handled_ms"] = handled * 1e3;
    state.counters["parse_ms"] = parsed * 1e3;
    state.counters["ratio"] = handled / parsed;
    state.counters["generals_applied"] = static_cast<double>(generals);
    if (!logic->isInGame()) state.SkipWithError("the start answer was not applied");
}

BENCHMARK(BM_InfoAnswerAgainstBareParse)->Iterations(10)->Unit(benchmark::kMillisecond);

// The same answer from the scripted game server: send, transfer over loopback, delivery on a
// frame, and the handling above.
void BM_InfoRoundTripOverLoopback(benchmark::State& state)
{
    World world;
    const std::string text = kwtest::largePlayerStateAnswer();
    kwtest::GameServer server;
    server.answer("info", text);
    server.answerResult("messages", R"({"messages":[]})");
    server.answerResult("getMails", R"({"mails":[]})");
    VxNetwork::shared()->start();
    KwServerManager::shared()->clearServers();
    KwServerItem* item = new KwServerItem();
    item->id = "1";
    item->address = server.address();
    KwServerManager::shared()->addServer(item);
    KwServerManager::shared()->selectServer(item);
    KwLogic::destroyShared();
    KwLogic* logic = KwLogic::shared();

    double best = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        KwPlayer::destroyShared();
        logic->setInGame(false);
        state.ResumeTiming();
        auto began = std::chrono::steady_clock::now();
        logic->startGameStart(nullptr, nullptr);
        while (!logic->isInGame()) {
            engine::Director::shared()->stepFrame(1.0f / 30);
            if (secondsSince(began) > 20) break;
            std::this_thread::yield();
        }
        best = std::min(best, secondsSince(began));
        state.PauseTiming();
        // Let the two polls the start sends come back before the next round.
        while (KwRequestParams::alive() > 0 && secondsSince(began) < 20) {
            engine::Director::shared()->stepFrame(1.0f / 30);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        state.ResumeTiming();
    }
    state.counters["round_trip_ms"] = best * 1e3;
    if (!logic->isInGame()) state.SkipWithError("the start answer did not arrive");
    KwLogic::destroyShared();
    KwServerManager::shared()->clearServers();
}

BENCHMARK(BM_InfoRoundTripOverLoopback)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
