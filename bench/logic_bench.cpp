// One "info" answer of a large player state (about 1 MB, written by the test support's
// generator) handled as the game handles it, against bare cJSON parsing the same text and
// deleting its tree:
//   whole answer   the text loaded, the logic's answer wrapper, the start handler with its
//                  player-snapshot sync, the tree freed; once with the log muted and once with
//                  the log writing every line to a sink that drops it (the lines are built)
//   sync road      the text loaded, its "result" applied as a snapshot, the tree freed:
//                  the wrapper and the start handler left out, the log muted
// The two sides alternate round by round, each going first in every other round, so that the
// machine's other load and the state of the caches fall on both alike; the figures are the
// medians of the rounds, in the main thread's processor time, printed next to their targets.
// Beside it, the same answer's round trip through the HTTP queue from the scripted game server
// on loopback, on the wall clock.
#include <benchmark/benchmark.h>

#include <cjson/cJSON.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "BenchReport.h"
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

// The engine as the game runs it, the fixture tables, a Java side that names the player, and
// a log whose lines are dropped.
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
        // Lines go to a sink that drops them: built and handed over, never printed.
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

// Rounds of each comparison; each side runs once a round.
constexpr int ROUNDS = 15;

// The medians of the two sides over alternating rounds: in even rounds `ours` goes first, in
// odd ones the baseline. `prepare` runs untimed before each run of ours.
struct Sides {
    double ours, bare;
};

Sides alternate(const std::function<void()>& prepare, const std::function<void()>& ours,
                const std::function<void()>& bare)
{
    std::vector<double> oursTimes, bareTimes;
    for (int round = 0; round < ROUNDS; ++round) {
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == (round % 2 == 0)) {
                prepare();
                oursTimes.push_back(kwbench::cpuSecondsOf(ours));
            } else {
                bareTimes.push_back(kwbench::cpuSecondsOf(bare));
            }
        }
    }
    return {kwbench::median(oursTimes), kwbench::median(bareTimes)};
}

void bareParse(const std::string& text)
{
    cJSON* tree = cJSON_ParseWithLength(text.c_str(), text.size());
    benchmark::DoNotOptimize(tree);
    cJSON_Delete(tree);
}

void BM_InfoAnswerAgainstBareCJson(benchmark::State& state)
{
    World world;
    const std::string text = kwtest::largePlayerStateAnswer();
    KwLogic::destroyShared();
    KwLogic* logic = KwLogic::shared();
    auto fresh = [&] {
        KwPlayer::destroyShared();
        logic->setInGame(false);
    };
    auto wholeAnswer = [&] {
        VxData* answer = vx_json_load(text.c_str(), text.size());
        KwRequestParams* params = logic->_newParams();
        logic->_callbackWrap(VX_NETWORK_SUCCESS, answer, params, logic, KW_LOGIC_HANDLER(KwLogic::startGameEnd));
        answer->release();
        engine::AutoreleasePool::shared()->drain();
    };
    // Where the sync road's time goes: the load, the snapshot, the freeing of the tree.
    std::vector<double> loads, snapshots, frees;
    auto syncRoad = [&] {
        VxData* answer = nullptr;
        loads.push_back(kwbench::cpuSecondsOf([&] { answer = vx_json_load(text.c_str(), text.size()); }));
        snapshots.push_back(kwbench::cpuSecondsOf([&] { logic->_updatePlayer(answer->objectForKey("result"), false); }));
        frees.push_back(kwbench::cpuSecondsOf([&] {
            answer->release();
            engine::AutoreleasePool::shared()->drain();
        }));
    };
    auto bare = [&] { bareParse(text); };

    Sides muted{}, written{}, sync{};
    std::size_t generals = 0;
    bool applied = true;
    for (auto _ : state) {
        engine::setLogMuted(true);
        muted = alternate(fresh, wholeAnswer, bare);
        applied = applied && logic->isInGame();
        generals = KwPlayer::shared()->generals.size();
        engine::setLogMuted(false);
        written = alternate(fresh, wholeAnswer, bare);
        applied = applied && logic->isInGame();
        engine::setLogMuted(true);
        sync = alternate(fresh, syncRoad, bare);
        engine::setLogMuted(false);
    }
    state.counters["answer_bytes"] = static_cast<double>(text.size());
    state.counters["generals_applied"] = static_cast<double>(generals);
    kwbench::figure("bare cJSON parse + delete of the 1 MB answer", muted.bare * 1e3, "ms");
    kwbench::figure("whole answer, log muted", muted.ours * 1e3, "ms");
    kwbench::target("whole answer, log muted / bare cJSON", muted.ours / muted.bare, 1.4, "x");
    kwbench::figure("whole answer, log written to a null sink", written.ours * 1e3, "ms");
    kwbench::target("whole answer, log to a null sink / bare cJSON", written.ours / written.bare, 2.0, "x");
    kwbench::figure("sync road (load, snapshot, free), log muted", sync.ours * 1e3, "ms");
    kwbench::target("sync road / bare cJSON", sync.ours / sync.bare, 1.3, "x");
    kwbench::figure("  of which the load", kwbench::median(loads) * 1e3, "ms");
    kwbench::figure("  of which the snapshot", kwbench::median(snapshots) * 1e3, "ms");
    kwbench::figure("  of which freeing the tree", kwbench::median(frees) * 1e3, "ms");
    if (!applied) state.SkipWithError("the start answer was not applied");
}

BENCHMARK(BM_InfoAnswerAgainstBareCJson)->Iterations(1)->Unit(benchmark::kMillisecond);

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

    std::vector<double> trips;
    bool arrived = true;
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
        if (logic->isInGame()) trips.push_back(secondsSince(began));
        else arrived = false;
        state.PauseTiming();
        // Let the two polls the start sends come back before the next round.
        while (KwRequestParams::alive() > 0 && secondsSince(began) < 20) {
            engine::Director::shared()->stepFrame(1.0f / 30);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        state.ResumeTiming();
    }
    state.counters["round_trip_ms"] = kwbench::median(trips) * 1e3;
    kwbench::figure("round trip of the answer over loopback (wall clock)", kwbench::median(trips) * 1e3, "ms");
    if (!arrived) state.SkipWithError("the start answer did not arrive within 20 s");
    KwLogic::destroyShared();
    KwServerManager::shared()->clearServers();
}

BENCHMARK(BM_InfoRoundTripOverLoopback)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

KWBENCH_MAIN()
