// The cost of drawing a busy screen into a picture: a frame of 1,000 sprite quads (sheet
// frames, some stored turned in the sheet, some flipped, tinted or faded, most scaled) and 100
// system-font labels (Chinese and ASCII), drawn by the picture renderer into the 960 x 640
// image of the game's screen. Against it, cairo filling the same quads' boxes bare, one solid
// rectangle each: the least any drawing of those quads costs. The screen comes in two forms:
// /1 turns one sprite in seven on screen (a quad at an angle is sampled smoothly, much the
// dearest kind), /0 keeps every quad upright. After the run the ratios are printed (target
// 1.5x). A second reference draws the same pictures and texts with bare cairo calls (the
// sheet converted once, one transformed fill per quad, one show_text per label, with the
// renderer's own sampling choices): its ratio is the renderer's own overhead. Writing the
// picture as a PNG is measured on its own.

#include <algorithm>
#include <cairo-ft.h>
#include <cairo.h>
#include <cstdio>
#include <ft2build.h>
#include FT_FREETYPE_H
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

// The sheet's pixels in cairo's form, premultiplied.
cairo_surface_t* sheetSurface(const Texture2D* texture)
{
    int w = int(texture->getPixelsWide()), h = int(texture->getPixelsHigh());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const std::vector<uint8_t>& in = texture->getPixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &in[(std::size_t(y) * w + x) * 4];
            unsigned a = p[3];
            reinterpret_cast<uint32_t*>(data + std::size_t(y) * stride)[x] =
                (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
        }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// One quad as bare cairo draws it: the map from the stored rectangle to the quad's pixels.
struct BareQuad {
    cairo_matrix_t matrix;
    double x, y, w, h;
    bool upright;
};

// One label's line as bare cairo draws it.
struct BareText {
    std::string text;
    double x, y, size;
};

void BM_CairoBarePictures(benchmark::State& state)
{
    buildScreen(state.range(0) != 0);
    RecordingRenderer recorder;
    Director::shared()->setRenderer(&recorder);
    Director::shared()->stepFrame(0);
    double s = Director::shared()->getContentScaleFactor();
    double height = Director::shared()->getWinSize().height * s;
    auto device = [&](const Point& p) { return Point(float(p.x * s), float(height - p.y * s)); };
    cairo_surface_t* sheet = nullptr;
    std::vector<BareQuad> quads;
    std::vector<BareText> texts;
    for (const DrawRecord& record : recorder.records()) {
        if (const auto* sprite = dynamic_cast<const Sprite*>(record.node)) {
            if (!sheet) sheet = sheetSurface(sprite->getTexture());
            Rect r = sprite->getTextureRect();
            bool turned = sprite->isTextureRectRotated();
            double x = r.origin.x * s, y = r.origin.y * s;
            double w = (turned ? r.size.height : r.size.width) * s, h = (turned ? r.size.width : r.size.height) * s;
            double left = x, right = x + w, top = y, bottom = y + h;
            Point t0, t1, t3;
            if (!turned) {
                if (sprite->isFlipX()) std::swap(left, right);
                t0 = Point(float(left), float(bottom));
                t1 = Point(float(right), float(bottom));
                t3 = Point(float(left), float(top));
            } else {
                if (sprite->isFlipX()) std::swap(top, bottom);
                t0 = Point(float(left), float(top));
                t1 = Point(float(left), float(bottom));
                t3 = Point(float(right), float(top));
            }
            Point d0 = device(record.corners[0]), d1 = device(record.corners[1]), d3 = device(record.corners[3]);
            double ta = t1.x - t0.x, tc = t1.y - t0.y, tb = t3.x - t0.x, td = t3.y - t0.y, det = ta * td - tb * tc;
            double ia = td / det, ib = -tb / det, ic = -tc / det, id = ta / det;
            double da = d1.x - d0.x, dc = d1.y - d0.y, db = d3.x - d0.x, dd = d3.y - d0.y;
            double xx = da * ia + db * ic, xy = da * ib + db * id, yx = dc * ia + dd * ic, yy = dc * ib + dd * id;
            BareQuad quad;
            cairo_matrix_init(&quad.matrix, xx, yx, xy, yy, d0.x - (xx * t0.x + xy * t0.y), d0.y - (yx * t0.x + yy * t0.y));
            quad.x = x;
            quad.y = y;
            quad.w = w;
            quad.h = h;
            quad.upright = xy == 0 && yx == 0;
            quads.push_back(quad);
        } else if (const auto* label = dynamic_cast<const LabelTTF*>(record.node)) {
            Point top = device(record.corners[3]);
            texts.push_back({label->getString(), top.x, top.y + label->getFontSize() * s, label->getFontSize() * s});
        }
    }
    Director::shared()->setRenderer(nullptr);
    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Face ftFace;
    FT_New_Face(library, PictureRenderer::DEFAULT_FONT_FILE, 0, &ftFace);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 960, 640);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(sheet);
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        for (const BareQuad& quad : quads) {
            cairo_save(cr);
            cairo_transform(cr, &quad.matrix);
            cairo_pattern_set_filter(pattern, quad.upright ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
            cairo_set_source(cr, pattern);
            cairo_rectangle(cr, quad.x, quad.y, quad.w, quad.h);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        cairo_set_font_face(cr, face);
        cairo_set_source_rgb(cr, 1, 1, 1);
        for (const BareText& text : texts) {
            cairo_set_font_size(cr, text.size);
            cairo_move_to(cr, text.x, text.y);
            cairo_show_text(cr, text.text.c_str());
        }
        cairo_surface_flush(surface);
    }
    state.counters["quads"] = double(quads.size() + texts.size());
    cairo_pattern_destroy(pattern);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_surface_destroy(sheet);
    cairo_font_face_destroy(face);
    FT_Done_Face(ftFace);
    FT_Done_FreeType(library);
    Director::shared()->reset();
}
BENCHMARK(BM_CairoBarePictures)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", fastest)->ReportAggregatesOnly(true);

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
        if (ours == reporter.perIteration.end()) continue;
        const char* what = form[0] == '1' ? "some quads turned" : "all upright";
        auto bare = reporter.perIteration.find(std::string("BM_CairoBareRectangles/") + form);
        if (bare != reporter.perIteration.end() && bare->second > 0) {
            double ratio = ours->second / bare->second;
            std::printf("picture_frame/%s (%s): %.2f ms, %.2fx of bare cairo rectangles (target 1.5x) %s\n", form, what,
                        ours->second, ratio, ratio <= 1.5 ? "met" : "MISSED");
        }
        auto pictures = reporter.perIteration.find(std::string("BM_CairoBarePictures/") + form);
        if (pictures != reporter.perIteration.end() && pictures->second > 0)
            std::printf("picture_frame/%s (%s): %.2fx of bare cairo drawing the same pictures and texts\n", form, what,
                        ours->second / pictures->second);
    }
    auto png = reporter.perIteration.find("BM_PictureWritePNG");
    if (png != reporter.perIteration.end()) std::printf("png_encoding: %.2f ms a picture\n", png->second);
    return 0;
}
