// The cost of drawing a busy screen into a picture: a frame of 1,000 sprite quads (sheet
// frames, some stored turned in the sheet, some flipped, tinted or faded, most scaled) and 100
// system-font labels (Chinese and ASCII), drawn by the picture renderer into the 960 x 640
// image of the game's screen. Against it, cairo filling the same quads' boxes bare, one solid
// rectangle each: the least any drawing of those quads costs. The screen comes in two forms:
// /1 turns one sprite in seven on screen (a quad at an angle is sampled smoothly, much the
// dearest kind), /0 keeps every quad upright. After the run the ratios are printed (target
// 1.5x). Writing the picture as a PNG is measured on its own.

#include <algorithm>
#include <cairo.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "EngineFixture.h"
#include "Engine.h"
#include "PictureRenderer.h"

using namespace engine;

namespace {

constexpr int SPRITES = 1000;
constexpr int LABELS = 100;

// Each is repeated and judged by its fastest repetition, which a busy machine disturbs least.
double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// The busy screen, on the game's 480 x 320 points at content scale 2.0.
void buildScreen(bool turned)
{
    Director* director = Director::shared();
    director->reset();
    resetAssetState();
    FileUtils::shared()->setResourceRoot(kwtest::fixturesDir());
    director->setContentScaleFactor(2.0f);
    Random::shared()->seed(7);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    SpriteFrameCache::shared()->addSpriteFramesWithFile("images/hero.plist");
    const char* frames[] = {"hero_idle.png", "hero_walk1.png", "hero_walk2.png"};
    for (int i = 0; i < SPRITES; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(frames[i % 3]);
        sprite->setPosition(float((i * 37) % 480), float((i * 53) % 320));
        sprite->setScale(1.0f + float(i % 4) / 2);
        if (turned && i % 7 == 0) sprite->setRotation(float(i % 360));
        if (i % 5 == 0) sprite->setFlipX(true);
        if (i % 11 == 0) sprite->setColor(Color3B(255, 200, 120));
        if (i % 13 == 0) sprite->setOpacity(160);
        scene->addChild(sprite);
    }
    const char* texts[] = {"城池等级", "Gold 3,450", "招募武将", "Level 12", "第3关 Boss"};
    for (int i = 0; i < LABELS; ++i) {
        LabelTTF* label = LabelTTF::create(texts[i % 5], "Arial", 12.0f + float(i % 3) * 2);
        label->setPosition(float((i * 71) % 440 + 20), float((i * 29) % 300 + 10));
        label->setColor(Color3B(255, 255, 255));
        scene->addChild(label);
    }
    AutoreleasePool::shared()->drain();
}

// The pixel boxes of what the screen draws, as the recording renderer sees them.
std::vector<cairo_rectangle_t> screenBoxes()
{
    RecordingRenderer recorder;
    Director::shared()->setRenderer(&recorder);
    Director::shared()->stepFrame(0);
    Director::shared()->setRenderer(nullptr);
    float s = Director::shared()->getContentScaleFactor();
    float height = Director::shared()->getWinSize().height * s;
    std::vector<cairo_rectangle_t> boxes;
    for (const DrawRecord& record : recorder.records()) {
        Rect b = record.bounds();
        boxes.push_back({b.getMinX() * s, height - b.getMaxY() * s, b.size.width * s, b.size.height * s});
    }
    return boxes;
}

void BM_PictureFrame(benchmark::State& state)
{
    buildScreen(state.range(0) != 0);
    PictureRenderer renderer;
    Director::shared()->setRenderer(&renderer);
    Director::shared()->stepFrame(0); // textures converted once, as on any later frame
    for (auto _ : state) Director::shared()->stepFrame(0);
    state.counters["quads"] = SPRITES + LABELS;
    Director::shared()->reset();
}
BENCHMARK(BM_PictureFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", fastest)->ReportAggregatesOnly(true);

void BM_CairoBareRectangles(benchmark::State& state)
{
    buildScreen(state.range(0) != 0);
    std::vector<cairo_rectangle_t> boxes = screenBoxes();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 960, 640);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        for (const cairo_rectangle_t& box : boxes) {
            cairo_rectangle(cr, box.x, box.y, box.width, box.height);
            cairo_set_source_rgba(cr, 0.8, 0.5, 0.3, 1.0);
            cairo_fill(cr);
        }
        cairo_surface_flush(surface);
    }
    state.counters["quads"] = double(boxes.size());
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    Director::shared()->reset();
}
BENCHMARK(BM_CairoBareRectangles)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", fastest)->ReportAggregatesOnly(true);

void BM_PictureWritePNG(benchmark::State& state)
{
    buildScreen(true);
    PictureRenderer renderer;
    Director::shared()->setRenderer(&renderer);
    Director::shared()->stepFrame(0);
    kwtest::TempDir dir;
    std::string path = dir.file("frame.png");
    for (auto _ : state) benchmark::DoNotOptimize(renderer.writePicture(path));
    Director::shared()->reset();
}
BENCHMARK(BM_PictureWritePNG)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", fastest)->ReportAggregatesOnly(true);

// Keeps each benchmark's fastest time per iteration so that the ratio can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "min") continue;
            // The name without the "/repeats:..." the runner appends.
            std::string name = run.benchmark_name();
            perIteration[name.substr(0, name.find("/repeats"))] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perIteration;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* form : {"1", "0"}) {
        auto ours = reporter.perIteration.find(std::string("BM_PictureFrame/") + form);
        auto bare = reporter.perIteration.find(std::string("BM_CairoBareRectangles/") + form);
        if (ours == reporter.perIteration.end() || bare == reporter.perIteration.end() || bare->second <= 0) continue;
        double ratio = ours->second / bare->second;
        std::printf("picture_frame/%s (%s): %.2f ms, %.2fx of bare cairo rectangles (target 1.5x) %s\n", form,
                    form[0] == '1' ? "some quads turned" : "all upright", ours->second, ratio,
                    ratio <= 1.5 ? "met" : "MISSED");
    }
    auto png = reporter.perIteration.find("BM_PictureWritePNG");
    if (png != reporter.perIteration.end()) std::printf("png_encoding: %.2f ms a picture\n", png->second);
    return 0;
}
