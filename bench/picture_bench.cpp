// The cost of drawing a busy screen into a picture: a frame of 1,000 sprite quads (sheet
// frames, some stored turned in the sheet, some flipped, tinted or faded, most scaled), 20
// translucent colour panels and 100 system-font labels (Chinese and ASCII), drawn by the
// picture renderer into the 960 x 640 image of the game's screen. The screen comes in two
// forms: /1 turns one sprite in seven on screen (a quad at an angle is sampled smoothly, much
// the dearest kind), /0 keeps every quad upright.
//
// Against it, bare cairo drawing the same: the sheet converted once, one transformed fill per
// quad with the renderer's own sampling choices, one fill per panel, one show_text per label,
// all in the order the frame draws them. That ratio is the renderer's own overhead and has a
// target (1.0x at most). A second baseline fills each quad's box with one solid rectangle, the
// least any drawing of those quads costs; its ratio is shown without a target.
//
// The three sides alternate round by round, each in turn first, in the main thread's processor
// time; the figures are the medians. Writing the picture as a PNG is measured on its own.

#include <algorithm>
#include <cairo-ft.h>
#include <cairo.h>
#include <cstdio>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchReport.h"
#include "EngineFixture.h"
#include "Engine.h"
#include "PictureRenderer.h"

using namespace engine;

namespace {

constexpr int SPRITES = 1000;
constexpr int PANELS = 20;
constexpr int LABELS = 100;
constexpr int ROUNDS = 21;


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
    for (int i = 0; i < PANELS; ++i) {
        LayerColor* panel = LayerColor::create(Color4B(40, 30, 20, 160), 120.0f + float(i % 4) * 20, 60.0f);
        panel->setPosition(float((i * 89) % 400), float((i * 47) % 280));
        scene->addChild(panel, i % 3);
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

// What bare cairo draws for one record of the frame: a picture quad (the map from the stored
// rectangle to the quad's pixels), a colour panel (its device corners) or a label's line.
struct BareOp {
    DrawRecord::Kind kind;
    cairo_matrix_t matrix;
    double x, y, w, h;
    bool upright;
    Point corners[4];
    double r, g, b, a;
    std::string text;
    double size;
};

// The screen drawn with bare cairo calls.
class BareCairo {
public:
    explicit BareCairo(const std::vector<DrawRecord>& records)
    {
        double s = Director::shared()->getContentScaleFactor();
        double height = Director::shared()->getWinSize().height * s;
        auto device = [&](const Point& p) { return Point(float(p.x * s), float(height - p.y * s)); };
        for (const DrawRecord& record : records) {
            BareOp op{};
            op.kind = record.kind;
            if (const auto* sprite = dynamic_cast<const Sprite*>(record.node)) {
                if (!_sheet) _sheet = sheetSurface(sprite->getTexture());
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
                op.kind = DrawRecord::Kind::SPRITE;
                cairo_matrix_init(&op.matrix, xx, yx, xy, yy, d0.x - (xx * t0.x + xy * t0.y), d0.y - (yx * t0.x + yy * t0.y));
                op.x = x;
                op.y = y;
                op.w = w;
                op.h = h;
                op.upright = xy == 0 && yx == 0;
            } else if (const auto* label = dynamic_cast<const LabelTTF*>(record.node)) {
                Point top = device(record.corners[3]);
                op.kind = DrawRecord::Kind::TEXT;
                op.text = label->getString();
                op.x = top.x;
                op.y = top.y + label->getFontSize() * s;
                op.size = label->getFontSize() * s;
            } else if (record.kind == DrawRecord::Kind::COLOR_RECT) {
                for (int i = 0; i < 4; ++i) op.corners[i] = device(record.corners[i]);
                op.r = record.color.r / 255.0;
                op.g = record.color.g / 255.0;
                op.b = record.color.b / 255.0;
                op.a = record.opacity / 255.0;
            } else {
                continue;
            }
            _ops.push_back(op);
        }
        FT_Init_FreeType(&_library);
        FT_New_Face(_library, PictureRenderer::DEFAULT_FONT_FILE, 0, &_ftFace);
        _face = cairo_ft_font_face_create_for_ft_face(_ftFace, 0);
        _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 960, 640);
        _cr = cairo_create(_surface);
        _pattern = cairo_pattern_create_for_surface(_sheet);
        cairo_set_font_face(_cr, _face);
    }
    ~BareCairo()
    {
        cairo_pattern_destroy(_pattern);
        cairo_destroy(_cr);
        cairo_surface_destroy(_surface);
        if (_sheet) cairo_surface_destroy(_sheet);
        cairo_font_face_destroy(_face);
        FT_Done_Face(_ftFace);
        FT_Done_FreeType(_library);
    }
    BareCairo(const BareCairo&) = delete;
    BareCairo& operator=(const BareCairo&) = delete;

    std::size_t size() const { return _ops.size(); }

    void draw()
    {
        cairo_t* cr = _cr;
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        for (const BareOp& op : _ops) {
            switch (op.kind) {
            case DrawRecord::Kind::SPRITE:
                cairo_save(cr);
                cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
                cairo_transform(cr, &op.matrix);
                cairo_pattern_set_filter(_pattern, op.upright ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
                cairo_set_source(cr, _pattern);
                cairo_rectangle(cr, op.x, op.y, op.w, op.h);
                cairo_fill(cr);
                cairo_restore(cr);
                break;
            case DrawRecord::Kind::COLOR_RECT:
                cairo_move_to(cr, op.corners[0].x, op.corners[0].y);
                for (int i = 1; i < 4; ++i) cairo_line_to(cr, op.corners[i].x, op.corners[i].y);
                cairo_close_path(cr);
                cairo_set_source_rgba(cr, op.r, op.g, op.b, op.a);
                cairo_fill(cr);
                break;
            case DrawRecord::Kind::TEXT:
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_set_font_size(cr, op.size);
                cairo_move_to(cr, op.x, op.y);
                cairo_show_text(cr, op.text.c_str());
                break;
            default: break;
            }
        }
        cairo_surface_flush(_surface);
    }

private:
    std::vector<BareOp> _ops;
    cairo_surface_t* _sheet = nullptr;
    FT_Library _library{};
    FT_Face _ftFace{};
    cairo_font_face_t* _face = nullptr;
    cairo_surface_t* _surface = nullptr;
    cairo_t* _cr = nullptr;
    cairo_pattern_t* _pattern = nullptr;
};

// One solid rectangle for each box the frame draws.
class BareRectangles {
public:
    explicit BareRectangles(const std::vector<DrawRecord>& records)
    {
        float s = Director::shared()->getContentScaleFactor();
        float height = Director::shared()->getWinSize().height * s;
        for (const DrawRecord& record : records) {
            Rect b = record.bounds();
            _boxes.push_back({b.getMinX() * s, height - b.getMaxY() * s, b.size.width * s, b.size.height * s});
        }
        _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 960, 640);
        _cr = cairo_create(_surface);
    }
    ~BareRectangles()
    {
        cairo_destroy(_cr);
        cairo_surface_destroy(_surface);
    }
    BareRectangles(const BareRectangles&) = delete;
    BareRectangles& operator=(const BareRectangles&) = delete;

    void draw()
    {
        cairo_set_source_rgb(_cr, 0, 0, 0);
        cairo_paint(_cr);
        for (const cairo_rectangle_t& box : _boxes) {
            cairo_rectangle(_cr, box.x, box.y, box.width, box.height);
            cairo_set_source_rgba(_cr, 0.8, 0.5, 0.3, 1.0);
            cairo_fill(_cr);
        }
        cairo_surface_flush(_surface);
    }

private:
    std::vector<cairo_rectangle_t> _boxes;
    cairo_surface_t* _surface = nullptr;
    cairo_t* _cr = nullptr;
};

void BM_PictureFrameAgainstBareCairo(benchmark::State& state)
{
    const bool turned = state.range(0) != 0;
    buildScreen(turned);
    RecordingRenderer recorder;
    Director::shared()->setRenderer(&recorder);
    Director::shared()->stepFrame(0);
    Director::shared()->setRenderer(nullptr);
    BareCairo bare(recorder.records());
    BareRectangles rectangles(recorder.records());
    PictureRenderer renderer;
    Director::shared()->setRenderer(&renderer);
    Director::shared()->stepFrame(0); // textures converted once, as on any later frame
    bare.draw();
    rectangles.draw();

    std::vector<double> ours, pictures, boxes;
    for (auto _ : state) {
        for (int round = 0; round < ROUNDS; ++round) {
            for (int turn = 0; turn < 3; ++turn) {
                switch ((round + turn) % 3) {
                case 0: ours.push_back(kwbench::cpuSecondsOf([] { Director::shared()->stepFrame(0); })); break;
                case 1: pictures.push_back(kwbench::cpuSecondsOf([&] { bare.draw(); })); break;
                case 2: boxes.push_back(kwbench::cpuSecondsOf([&] { rectangles.draw(); })); break;
                }
            }
        }
    }
    double frame = kwbench::median(ours) * 1e3, same = kwbench::median(pictures) * 1e3,
           solid = kwbench::median(boxes) * 1e3;
    state.counters["frame_ms"] = frame;
    state.counters["bare_cairo_ms"] = same;
    state.counters["draws"] = double(bare.size());
    const std::string form = turned ? " (/1, some quads turned)" : " (/0, all upright)";
    kwbench::figure("picture frame" + form, frame, "ms");
    kwbench::figure("bare cairo drawing the same" + form, same, "ms");
    kwbench::target("frame / bare cairo drawing the same" + form, frame / same, 1.0, "x");
    kwbench::figure("frame / bare cairo solid rectangles, no target" + form, frame / solid, "x");
    Director::shared()->reset();
}
BENCHMARK(BM_PictureFrameAgainstBareCairo)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PictureWritePNG(benchmark::State& state)
{
    buildScreen(true);
    PictureRenderer renderer;
    Director::shared()->setRenderer(&renderer);
    Director::shared()->stepFrame(0);
    kwtest::TempDir dir;
    std::string path = dir.file("frame.png");
    std::vector<double> writes;
    for (auto _ : state) writes.push_back(kwbench::cpuSecondsOf([&] { benchmark::DoNotOptimize(renderer.writePicture(path)); }));
    kwbench::figure("PNG encoding of one picture", kwbench::median(writes) * 1e3, "ms");
    Director::shared()->reset();
}
BENCHMARK(BM_PictureWritePNG)->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace

KWBENCH_MAIN()
