// Entering and tearing down a scene of N, 2N and 4N nodes, as a screen change does: every node
// runs two actions that loop forever and a timer, every fourth one a per-frame update, under
// ten layers. Sizes alternate round by round in one process, so the machine's other load falls
// on all of them alike; the medians and their ratios are printed with the targets: both costs
// grow linearly, 4N at most 4.2 times N (linear with a margin for a noisy machine). Phases are timed in the thread's processor time
// (kwbench::cpuSecondsOf), which the other processes of a shared machine do not inflate.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchReport.h"
#include "Engine.h"

using namespace engine;

namespace {

constexpr int N = 1000;

struct Busy : Node {
    static Busy* create()
    {
        Busy* node = new Busy();
        node->autorelease();
        return node;
    }
    void tick(float) { ++ticks; }
    void update(float) override { ++updates; }
    int ticks = 0;
    int updates = 0;
};

// A scene of the given size, not yet on stage.
Scene* sceneOf(int nodes)
{
    Scene* scene = Scene::create();
    std::vector<Layer*> layers;
    for (int i = 0; i < 10; ++i) {
        layers.push_back(Layer::create());
        scene->addChild(layers.back());
    }
    for (int i = 0; i < nodes; ++i) {
        Busy* node = Busy::create();
        layers[static_cast<std::size_t>(i % 10)]->addChild(node);
        node->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, Point(10, 0)), MoveBy::create(0.5f, Point(-10, 0)))));
        node->runAction(RepeatForever::create(RotateBy::create(1.2f, 360)));
        node->schedule(KW_SCHEDULE_SELECTOR(Busy::tick), 0.5f);
        if (i % 4 == 0) node->scheduleUpdate();
    }
    return scene;
}

// A screen change comes after frames of other work, not straight after the scene was built:
// each timed phase starts with the processor's caches filled with something else, so that
// every size starts alike (a scene of 1,000 nodes would otherwise still sit in the cache from
// its building, and 4,000 would not).
void evictCaches()
{
    static std::vector<unsigned char> other(64u << 20);
    static unsigned char round = 0;
    ++round;
    for (std::size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<unsigned char>(other[i] + round);
    benchmark::DoNotOptimize(other.data());
}

struct Times {
    std::vector<double> enter, exit, cleanup, release, teardown;
};

// What the director does with a scene it runs and later replaces: enter it, and on the change
// exit it, clean it up and release it. Timed phase by phase.
void oneRound(int nodes, Times& times)
{
    Director* director = Director::shared();
    director->reset();
    Scene* scene = sceneOf(nodes);
    scene->retain();
    AutoreleasePool::shared()->drain(); // the scene lives on this one reference from here
    evictCaches();
    times.enter.push_back(kwbench::cpuSecondsOf([&] { scene->onEnter(); }));
    director->stepFrame(1.0f / 30);
    evictCaches();
    double exit = kwbench::cpuSecondsOf([&] { scene->onExit(); });
    evictCaches();
    double cleanup = kwbench::cpuSecondsOf([&] { scene->cleanup(); });
    evictCaches();
    double release = kwbench::cpuSecondsOf([&] {
        scene->release();
        AutoreleasePool::shared()->drain();
    });
    times.exit.push_back(exit);
    times.cleanup.push_back(cleanup);
    times.release.push_back(release);
    times.teardown.push_back(exit + cleanup + release);
}

void BM_SceneEnterAndTeardown(benchmark::State& state)
{
    Times t1, t2, t4;
    for (auto _ : state) {
        oneRound(N, t1);
        oneRound(2 * N, t2);
        oneRound(4 * N, t4);
    }
    using kwbench::median;
    double tear1 = median(t1.teardown), tear2 = median(t2.teardown), tear4 = median(t4.teardown);
    state.counters["teardown_N_ms"] = tear1 * 1e3;
    state.counters["teardown_2N_ms"] = tear2 * 1e3;
    state.counters["teardown_4N_ms"] = tear4 * 1e3;
    kwbench::figure("teardown at N = 1000 nodes", tear1 * 1e3, "ms");
    kwbench::figure("teardown at 2N", tear2 * 1e3, "ms");
    kwbench::figure("teardown at 4N", tear4 * 1e3, "ms");
    kwbench::figure("  of which exit at N / 4N", median(t1.exit) * 1e3, "ms");
    kwbench::figure("  ", median(t4.exit) * 1e3, "ms");
    kwbench::figure("  of which clean-up at N / 4N", median(t1.cleanup) * 1e3, "ms");
    kwbench::figure("   ", median(t4.cleanup) * 1e3, "ms");
    kwbench::figure("  of which release at N / 4N", median(t1.release) * 1e3, "ms");
    kwbench::figure("    ", median(t4.release) * 1e3, "ms");
    kwbench::target("teardown 4N / N", tear4 / tear1, 4.2, "x");
    kwbench::figure("teardown 2N / N", tear2 / tear1, "x");
    double enter1 = median(t1.enter), enter4 = median(t4.enter);
    kwbench::figure("enter at N", enter1 * 1e3, "ms");
    kwbench::figure("enter at 4N", enter4 * 1e3, "ms");
    kwbench::target("enter 4N / N", enter4 / enter1, 4.2, "x");
    Director::shared()->reset();
}
BENCHMARK(BM_SceneEnterAndTeardown)->Iterations(41)->Unit(benchmark::kMillisecond);

} // namespace

KWBENCH_MAIN()
