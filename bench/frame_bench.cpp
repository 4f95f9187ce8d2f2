// The cost of one frame of the game's busiest screens: many nodes running actions (moves,
// turns and fades in sequences that loop forever) and a touch dispatched over a stack of
// touch handlers. Each benchmark runs at several sizes; the reported complexity and the
// per-node (or per-handler) time show that the cost grows linearly with the size.
//
// BM_Frame/1000 is the reference frame: 1,000 nodes running 2,000 actions and one touch
// (began, moved, ended) over 200 handlers. Between a few thousand nodes and 8,000 the cost per
// node steps up once, where the actions stop fitting in the processor's cache; on either side
// of that step it stays flat.
//
// Targets, printed after the runs next to their figures: the reference frame takes at most a
// tenth of a frame at 30 frames per second (3.3 ms), leaving the rest to drawing and the game;
// and from 1,000 to 4,000 nodes (200 to 800 handlers) the cost per node (per handler) grows by
// at most a half (the step of the cache comes later, between 4,000 and 8,000 nodes).

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchReport.h"
#include "Engine.h"

using namespace engine;

namespace {

// A handler in the middle of a screen: it refuses every touch, so the dispatcher asks them all.
struct Handler : TouchDelegate {
    bool touchBegan(Touch*, Event*) override { return false; }
};

// The last handler, the one at the bottom (the city): it takes the touch.
struct Taker : TouchDelegate {
    bool touchBegan(Touch*, Event*) override { return true; }
};

Scene* freshSceneWithNodes(int nodes)
{
    Director* director = Director::shared();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < nodes; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 480), static_cast<float>(i % 320));
        scene->addChild(node);
        node->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, Point(10, 0)), MoveBy::create(0.5f, Point(-10, 0)))));
        node->runAction(RepeatForever::create(
            Spawn::create(RotateBy::create(1.2f, 360), Sequence::create(FadeOut::create(0.6f), FadeIn::create(0.6f)))));
    }
    AutoreleasePool::shared()->drain();
    return scene;
}

// Seconds per item (node or handler) of each benchmark at each size, from its latest run.
std::map<std::string, std::map<int, double>>& perItem()
{
    static std::map<std::string, std::map<int, double>> all;
    return all;
}

// Records one run (the seconds of all its iterations) and the targets it now completes.
void record(const std::string& name, benchmark::State& state, int size, double seconds, const char* item)
{
    if (state.iterations() == 0 || size == 0) return;
    double perIteration = seconds / static_cast<double>(state.iterations());
    std::map<int, double>& sizes = perItem()[name];
    sizes[size] = perIteration / size;
    if (name == "frame" && size == 1000) {
        kwbench::target("frame: 1,000 nodes, 2,000 actions, a touch over 200 handlers", perIteration * 1e3, 3.3,
                        "ms");
    }
    int small = name == "touch" ? 200 : 1000;
    int large = name == "touch" ? 800 : 4000;
    if (sizes.count(small) && sizes.count(large)) {
        kwbench::figure(name + ": per " + item + " at " + std::to_string(small), sizes[small] * 1e9, "ns");
        kwbench::figure(name + ": per " + item + " at " + std::to_string(large), sizes[large] * 1e9, "ns");
        kwbench::target(name + ": per " + item + ", " + std::to_string(large) + " / " + std::to_string(small),
                        sizes[large] / sizes[small], 1.5, "x");
    }
}

template <typename F>
double timed(F&& loop)
{
    auto began = std::chrono::steady_clock::now();
    loop();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

void registerHandlers(std::vector<Handler>& handlers, Taker& taker)
{
    TouchDispatcher* dispatcher = Director::shared()->getTouchDispatcher();
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        dispatcher->addTargetedDelegate(&handlers[i], 2147483626 - static_cast<int>(i), false);
    }
    dispatcher->addTargetedDelegate(&taker, 2147483638, false);
}

void tap(int frame)
{
    TouchDispatcher* dispatcher = Director::shared()->getTouchDispatcher();
    Point at(100, static_cast<float>(frame % 300));
    dispatcher->injectBegan(1, at);
    dispatcher->injectMoved(1, at + Point(3, 0));
    dispatcher->injectEnded(1, at + Point(6, 0));
}

// N nodes with two actions each and a touch over N / 5 handlers, per frame.
void BM_Frame(benchmark::State& state)
{
    const int nodes = static_cast<int>(state.range(0));
    freshSceneWithNodes(nodes);
    std::vector<Handler> handlers(static_cast<std::size_t>(nodes / 5));
    Taker taker;
    registerHandlers(handlers, taker);
    int frame = 0;
    double seconds = timed([&] {
        for (auto _ : state) {
            tap(frame++);
            Director::shared()->stepFrame(1.0f / 30);
        }
    });
    record("frame", state, nodes, seconds, "node");
    state.SetComplexityN(nodes);
    state.counters["actions"] = 2.0 * nodes;
    state.counters["handlers"] = static_cast<double>(handlers.size());
    state.counters["per_node"] = benchmark::Counter(nodes, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
    Director::shared()->reset();
}
BENCHMARK(BM_Frame)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Complexity(benchmark::oN)->MinTime(0.05);

// The action manager alone: N nodes, 2N actions, one tick.
void BM_ActionTick(benchmark::State& state)
{
    const int nodes = static_cast<int>(state.range(0));
    freshSceneWithNodes(nodes);
    ActionManager* manager = Director::shared()->getActionManager();
    double seconds = timed([&] {
        for (auto _ : state) manager->update(1.0f / 30);
    });
    record("action tick", state, nodes, seconds, "node");
    state.SetComplexityN(nodes);
    state.counters["per_node"] = benchmark::Counter(nodes, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
    Director::shared()->reset();
}
BENCHMARK(BM_ActionTick)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Complexity(benchmark::oN)->MinTime(0.05);

// One touch (began, moved, ended) over H handlers.
void BM_TouchDispatch(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Director::shared()->reset();
    std::vector<Handler> handlers(static_cast<std::size_t>(count));
    Taker taker;
    registerHandlers(handlers, taker);
    int frame = 0;
    double seconds = timed([&] {
        for (auto _ : state) tap(frame++);
    });
    record("touch", state, count, seconds, "handler");
    state.SetComplexityN(count);
    state.counters["per_handler"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
    Director::shared()->reset();
}
BENCHMARK(BM_TouchDispatch)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Complexity(benchmark::oN)->MinTime(0.05);

} // namespace

KWBENCH_MAIN()
