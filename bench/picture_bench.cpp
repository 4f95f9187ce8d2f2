// The cost of drawing a screen into a picture, by the picture renderer into the 960 x 640 image
// of the game's screen (480 x 320 points at content scale 2.0), against bare cairo drawing the
// same. Two screens:
//
// BM_PictureFrameAgainstBareCairo: a made-up busy screen of 1,000 sprite quads (sheet frames,
// some stored turned in the sheet, some flipped, tinted or faded, most scaled), 20 translucent
// colour panels and 100 system-font labels (Chinese and ASCII). It comes in two forms: /1 turns
// one sprite in seven on screen (a quad at an angle is sampled smoothly, much the dearest
// kind), /0 keeps every quad upright. The ratio to bare cairo is the renderer's own overhead
// and has a target (1.0x at most).
//
// BM_BusiestScreenAgainstBareCairo: the game's busiest screens as the desktop launcher shows
// them after the start-up road: a veteran lord's city with its HUD, entered against the sample
// server in this process, with the launcher's stand-in art (read from its art file at run time,
// whatever sizes it gives) and its clear colour, and one of the windows with the most nodes on
// top: /0 the generals' camp, /1 the shop. Their bitmap-font texts have no font files and are
// drawn in the system font. The picture has a target (20 ms of one core at most); its ratio to
// bare cairo is shown without one (the renderer's outline of dark text over dark art, which the
// bare side does not draw, is in it). The sky follows the local clock; it is set to 23:00, a
// night with its stars, so that the figure does not depend on the hour it is measured at.
//
// Bare cairo drawing the same: the commands the renderer was given in one picture, collected
// once: each texture converted once (premultiplied, tinted) and drawn by one transformed fill
// (or a clipped paint when faded), one fill per colour panel, one show_text per line of text,
// an outline and its name for a missing picture, the clips, all in the order the picture draws
// them. A sprite is drawn straight from its sheet, a frame stored turned in it by a matrix that
// turns it back, and sampled as the renderer samples that sprite: the nearest texel when the
// sprite stands upright on screen (whether or not it is stored turned), else smoothly unless
// its texture asks for nearest filters. So the ratio is the renderer's own overhead over the
// same drawing: walking the nodes, converting and caching the textures, outlining dark text.
// BM_BareCairoSamplesAsTheRenderer checks it: the made-up screen's sprites alone, upright at
// whole scales, come out of both sides pixel for pixel the same (target: 0 pixels otherwise).
// A second baseline fills each command's box with one solid rectangle, the least any drawing
// of them costs; its ratio is shown without a target.
//
// --art=FILE gives the stand-in art's file (default: the launcher's own). A screen that could
// not be built or drawn (the art unreadable, the lord not entered, a sprite sheet missing)
// makes its benchmark one that could not measure: its figures print MISSED with the reason.
//
// The three sides alternate round by round, each in turn first, in the main thread's processor
// time; the figures are the medians. Only the drawing of the scene is timed: no scheduler, no
// game update. Writing the picture as a PNG is measured on its own.

#include <algorithm>
#include <cairo-ft.h>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchReport.h"
#include "EngineFixture.h"
#include "Engine.h"
#include "HostStandInArt.h"
#include "PictureRenderer.h"
#include "SampleServerFixture.h"
#include "TextMetrics.h"
#include "city/KwMainCityScene.h"
#include "city/KwMainUI.h"
#include "data/KwPlayer.h"
#include "generals/KwWuJiangYingWindow.h"
#include "shell/KwFarsight.h"
#include "shell/KwUIManager.h"
#include "store/KwShopWindow.h"

using namespace engine;

namespace {

constexpr int SPRITES = 1000;
constexpr int PANELS = 20;
constexpr int LABELS = 100;
constexpr int ROUNDS = 21;
// The picture of the busiest screen must take at most this, in milliseconds of one core.
constexpr double BUSIEST_TARGET_MS = 20;
// A line of text is this many font sizes high (the engine's text metrics).
constexpr double LINE_HEIGHT = 1.25;
// A bitmap font's height in the art's pixels when its name gives none.
constexpr double BITMAP_FONT_PIXELS = 20;
// The height of a missing picture's name, in points.
constexpr double MISSING_NAME_SIZE = 6;

// The stand-in art's file the busiest screens read.
std::string& artFile()
{
    static std::string file = KW_HOST_ART_FILE;
    return file;
}

// The made-up busy screen. For the check of the bare side's sampling: its sprites alone, at
// whole scales (at a scale of 1.5 a pixel's centre can fall on a texel's edge, where the two
// sides' nearest sampling may pick either texel).
void buildScreen(bool turned, bool spritesAtWholeScales = false)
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
        sprite->setScale(spritesAtWholeScales ? 1.0f + float(i % 2) : 1.0f + float(i % 4) / 2);
        if (turned && i % 7 == 0) sprite->setRotation(float(i % 360));
        if (i % 5 == 0) sprite->setFlipX(true);
        if (i % 11 == 0) sprite->setColor(Color3B(255, 200, 120));
        if (i % 13 == 0) sprite->setOpacity(160);
        scene->addChild(sprite);
    }
    if (spritesAtWholeScales) {
        AutoreleasePool::shared()->drain();
        return;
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

// Draws the running scene and the notification node into the renderer, as a frame does after
// its updates.
void drawScreen(Renderer& renderer)
{
    Director* director = Director::shared();
    renderer.beginFrame();
    if (Scene* scene = director->getRunningScene()) scene->visit(&renderer, AffineTransform::identity());
    if (Node* notices = director->getNotificationNode()) notices->visit(&renderer, AffineTransform::identity());
    renderer.endFrame();
}

// The nodes a picture of the screen shows: visible, with every ancestor visible.
int visibleNodes(const Node* node)
{
    if (!node || !node->isVisible()) return 0;
    int count = 1;
    for (const Node* child : node->getChildren()) count += visibleNodes(child);
    return count;
}

// One command of a picture as the renderer was given it, with what bare cairo needs to draw it
// again.
struct Drawn {
    enum Kind { PICTURE, TEXT, PANEL, MISSING, CLIP };
    Kind kind = PICTURE;
    const Texture2D* texture = nullptr;
    bool nearestTexture = false; // the texture asks for nearest filters
    Rect rect; // points within the texture
    bool rotated = false, flipX = false;
    Point corners[4]; // world points: bottom-left, bottom-right, top-right, top-left
    Color3B color;
    uint8_t opacity = 255;
    Color4B panel;
    std::vector<std::string> lines; // a text's lines, top first; a missing picture's name
    double size = 0;                // a text's font size, points
    bool clip = false;              // a clip on, else off
    Rect clipRect;
};

// A renderer that draws nothing and keeps every command of a frame.
class DrawCapture : public Renderer {
public:
    const std::vector<Drawn>& drawn() const { return _drawn; }

    void beginFrame() override { _drawn.clear(); }
    void drawQuad(const QuadCommand& command) override
    {
        Drawn d = base(command);
        if (command.kind == QuadKind::SPRITE) {
            const auto* sprite = dynamic_cast<const Sprite*>(command.node);
            d.texture = sprite ? sprite->getTexture() : TextureCache::shared()->textureForKey(std::string(command.textureName));
            if (!d.texture || d.texture->getPixels().empty()) {
                missing(d, command);
                return;
            }
            d.nearestTexture = d.texture->getTexParameters().magFilter == TextureFilter::NEAREST;
            d.rect = command.textureRect;
            d.rotated = command.rotated;
            d.flipX = command.flipX;
        } else if (command.kind == QuadKind::TEXT) {
            d.kind = Drawn::TEXT;
            if (const auto* label = dynamic_cast<const LabelTTF*>(command.node)) {
                d.lines = label->getLines();
                d.size = label->getFontSize();
            } else if (const auto* bitmap = dynamic_cast<const LabelBMFont*>(command.node)) {
                // A bitmap font with its file but no page picture (the only kind the game's
                // resources hold): its lines in the system font, as high as the font's lines.
                d.lines = bitmap->getLines();
                double h = std::hypot(command.corners[3].x - command.corners[0].x, command.corners[3].y - command.corners[0].y);
                d.size = d.lines.empty() ? 0 : h / double(d.lines.size()) / LINE_HEIGHT;
            }
        } else {
            return; // no screen measured here has particles
        }
        _drawn.push_back(d);
    }
    void drawColorRect(const ColorRectCommand& command) override
    {
        Drawn d;
        d.kind = Drawn::PANEL;
        std::copy(command.corners, command.corners + 4, d.corners);
        d.panel = command.color;
        _drawn.push_back(d);
    }
    void setScissor(bool enabled, const Rect& rect) override
    {
        Drawn d;
        d.kind = Drawn::CLIP;
        d.clip = enabled;
        d.clipRect = rect;
        _drawn.push_back(d);
    }
    void drawMissing(const QuadCommand& command) override
    {
        Drawn d = base(command);
        const auto* label = dynamic_cast<const LabelBMFont*>(command.node);
        if (command.kind != QuadKind::TEXT) {
            missing(d, command);
            return;
        }
        if (!label) return;
        // A bitmap-font text without its font: as high as the font's name says, in the art's
        // pixels, wrapped by the label's width and placed around the label's position.
        std::string font = label->getFntFile();
        font = font.substr(font.rfind('/') + 1);
        std::size_t digit = font.find_first_of("0123456789");
        double pixels = digit == std::string::npos ? BITMAP_FONT_PIXELS : std::atof(font.c_str() + digit);
        d.kind = Drawn::TEXT;
        d.size = pixels / Director::shared()->getContentScaleFactor();
        d.lines = TextMetrics::shared()->wrap(label->getString(), "", float(d.size), label->getWidth());
        float w = 0;
        for (const std::string& line : d.lines) w = std::max(w, TextMetrics::shared()->lineWidth(line, "", float(d.size)));
        float h = float(d.size * LINE_HEIGHT * double(d.lines.size()));
        const Point& anchor = label->getAnchorPoint();
        rectCorners(label->nodeToWorldTransform(), Rect(-anchor.x * w, -anchor.y * h, w, h), d.corners);
        if (!d.lines.empty()) _drawn.push_back(d);
    }

private:
    static Drawn base(const QuadCommand& command)
    {
        Drawn d;
        std::copy(command.corners, command.corners + 4, d.corners);
        d.color = command.color;
        d.opacity = command.opacity;
        return d;
    }
    void missing(Drawn& d, const QuadCommand& command)
    {
        d.kind = Drawn::MISSING;
        d.lines = {std::string(command.frameName.empty() ? command.textureName : command.frameName)};
        _drawn.push_back(d);
    }

    std::vector<Drawn> _drawn;
};

// A texture's pixels in cairo's form, premultiplied and tinted.
cairo_surface_t* textureSurface(const Texture2D* texture, const Color3B& tint)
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
            unsigned a = p[3], r = p[0] * tint.r / 255, g = p[1] * tint.g / 255, b = p[2] * tint.b / 255;
            reinterpret_cast<uint32_t*>(data + std::size_t(y) * stride)[x] =
                (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
        }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// What bare cairo draws for one command, in the picture's pixels.
struct BareOp {
    Drawn::Kind kind;
    cairo_pattern_t* pattern = nullptr; // a picture's texture
    cairo_matrix_t matrix;              // a picture: from the texture's pixels; a text: from its block
    // A picture: its rectangle in the texture; a clip: in the image; a text: h is its line
    // height and y its baseline in the line, in the block's units.
    double x = 0, y = 0, w = 0, h = 0;
    cairo_filter_t filter = CAIRO_FILTER_NEAREST; // a picture's sampling
    double alpha = 1;
    Point corners[4]; // a panel's or a missing picture's
    double r = 1, g = 1, b = 1;
    std::vector<std::string> lines;
    double size = 0; // a text's font size, in its block's units; a missing picture's name's, pixels
    bool clip = false;
};

// The commands drawn with bare cairo calls.
class BareCairo {
public:
    explicit BareCairo(const std::vector<Drawn>& drawn)
    {
        double s = Director::shared()->getContentScaleFactor();
        double height = Director::shared()->getWinSize().height * s;
        auto device = [&](const Point& p) { return Point(float(p.x * s), float(height - p.y * s)); };
        for (const Drawn& d : drawn) {
            BareOp op;
            op.kind = d.kind;
            op.alpha = d.opacity / 255.0;
            op.r = d.color.r / 255.0;
            op.g = d.color.g / 255.0;
            op.b = d.color.b / 255.0;
            for (int i = 0; i < 4; ++i) op.corners[i] = device(d.corners[i]);
            switch (d.kind) {
            case Drawn::PICTURE: {
                op.pattern = pattern(d.texture, d.color);
                double x = d.rect.origin.x * s, y = d.rect.origin.y * s;
                double w = (d.rotated ? d.rect.size.height : d.rect.size.width) * s;
                double h = (d.rotated ? d.rect.size.width : d.rect.size.height) * s;
                double left = x, right = x + w, top = y, bottom = y + h;
                Point t0, t1, t3;
                if (!d.rotated) {
                    if (d.flipX) std::swap(left, right);
                    t0 = Point(float(left), float(bottom));
                    t1 = Point(float(right), float(bottom));
                    t3 = Point(float(left), float(top));
                } else {
                    if (d.flipX) std::swap(top, bottom);
                    t0 = Point(float(left), float(top));
                    t1 = Point(float(left), float(bottom));
                    t3 = Point(float(right), float(top));
                }
                Point d0 = op.corners[0], d1 = op.corners[1], d3 = op.corners[3];
                double ta = t1.x - t0.x, tc = t1.y - t0.y, tb = t3.x - t0.x, td = t3.y - t0.y, det = ta * td - tb * tc;
                if (det == 0) continue;
                double ia = td / det, ib = -tb / det, ic = -tc / det, id = ta / det;
                double da = d1.x - d0.x, dc = d1.y - d0.y, db = d3.x - d0.x, dd = d3.y - d0.y;
                double xx = da * ia + db * ic, xy = da * ib + db * id, yx = dc * ia + dd * ic, yy = dc * ib + dd * id;
                cairo_matrix_init(&op.matrix, xx, yx, xy, yy, d0.x - (xx * t0.x + xy * t0.y), d0.y - (yx * t0.x + yy * t0.y));
                op.x = x;
                op.y = y;
                op.w = w;
                op.h = h;
                // Upright on screen: its bottom edge level and its left edge plumb, whichever
                // way the sheet stores it.
                bool upright = d1.y == d0.y && d3.x == d0.x;
                op.filter = upright || d.nearestTexture ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR;
                break;
            }
            case Drawn::TEXT: {
                // The block's own units (x right, y down from its top-left corner, in points of
                // the text) to pixels.
                Point top = op.corners[3], right = op.corners[2], bottom = op.corners[0];
                double w = std::hypot(d.corners[2].x - d.corners[3].x, d.corners[2].y - d.corners[3].y);
                double h = std::hypot(d.corners[0].x - d.corners[3].x, d.corners[0].y - d.corners[3].y);
                if (w <= 0 || h <= 0 || d.lines.empty()) continue;
                cairo_matrix_init(&op.matrix, (right.x - top.x) / w, (right.y - top.y) / w, (bottom.x - top.x) / h,
                                  (bottom.y - top.y) / h, top.x, top.y);
                op.lines = d.lines;
                op.size = d.size;
                op.h = h / double(d.lines.size());
                break;
            }
            case Drawn::PANEL:
                op.r = d.panel.r / 255.0;
                op.g = d.panel.g / 255.0;
                op.b = d.panel.b / 255.0;
                op.alpha = d.panel.a / 255.0;
                break;
            case Drawn::MISSING: op.lines = d.lines; op.size = MISSING_NAME_SIZE * s; break;
            case Drawn::CLIP:
                op.clip = d.clip;
                op.x = std::round(d.clipRect.getMinX() * s);
                op.y = std::round(height - d.clipRect.getMaxY() * s);
                op.w = std::round(d.clipRect.getMaxX() * s) - op.x;
                op.h = std::round(height - d.clipRect.getMinY() * s) - op.y;
                break;
            }
            _ops.push_back(op);
        }
        FT_Init_FreeType(&_library);
        FT_New_Face(_library, PictureRenderer::DEFAULT_FONT_FILE, 0, &_ftFace);
        _face = cairo_ft_font_face_create_for_ft_face(_ftFace, 0);
        _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(std::lround(Director::shared()->getWinSize().width * s)),
                                              int(std::lround(height)));
        _cr = cairo_create(_surface);
        cairo_set_font_face(_cr, _face);
        // Each line's baseline where the renderer puts it: the font's height centred in the line.
        for (BareOp& op : _ops) {
            if (op.kind != Drawn::TEXT) continue;
            cairo_set_font_size(_cr, op.size);
            cairo_font_extents_t font;
            cairo_font_extents(_cr, &font);
            op.y = (op.h - (font.ascent + font.descent)) / 2 + font.ascent;
        }
    }
    ~BareCairo()
    {
        cairo_destroy(_cr);
        cairo_surface_destroy(_surface);
        for (auto& entry : _patterns) cairo_pattern_destroy(entry.second);
        cairo_font_face_destroy(_face);
        FT_Done_Face(_ftFace);
        FT_Done_FreeType(_library);
    }
    BareCairo(const BareCairo&) = delete;
    BareCairo& operator=(const BareCairo&) = delete;

    std::size_t size() const { return _ops.size(); }

    // A pixel of the image as last drawn, premultiplied ARGB.
    uint32_t pixelAt(int x, int y) const
    {
        const unsigned char* data = cairo_image_surface_get_data(_surface);
        return reinterpret_cast<const uint32_t*>(data + std::size_t(y) * cairo_image_surface_get_stride(_surface))[x];
    }

    void draw()
    {
        cairo_t* cr = _cr;
        cairo_reset_clip(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        for (const BareOp& op : _ops) {
            switch (op.kind) {
            case Drawn::PICTURE:
                cairo_save(cr);
                cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
                cairo_transform(cr, &op.matrix);
                cairo_pattern_set_filter(op.pattern, op.filter);
                cairo_set_source(cr, op.pattern);
                cairo_rectangle(cr, op.x, op.y, op.w, op.h);
                if (op.alpha < 1) {
                    cairo_clip(cr);
                    cairo_paint_with_alpha(cr, op.alpha);
                } else {
                    cairo_fill(cr);
                }
                cairo_restore(cr);
                break;
            case Drawn::PANEL:
            case Drawn::MISSING:
                cairo_move_to(cr, op.corners[0].x, op.corners[0].y);
                for (int i = 1; i < 4; ++i) cairo_line_to(cr, op.corners[i].x, op.corners[i].y);
                cairo_close_path(cr);
                if (op.kind == Drawn::PANEL) {
                    cairo_set_source_rgba(cr, op.r, op.g, op.b, op.alpha);
                    cairo_fill(cr);
                    break;
                }
                cairo_set_source_rgb(cr, 1, 0, 1);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
                cairo_set_font_size(cr, op.size);
                cairo_move_to(cr, (op.corners[0].x + op.corners[2].x) / 2, (op.corners[0].y + op.corners[2].y) / 2);
                cairo_show_text(cr, op.lines[0].c_str());
                break;
            case Drawn::TEXT:
                cairo_save(cr);
                cairo_transform(cr, &op.matrix);
                cairo_set_font_size(cr, op.size);
                cairo_set_source_rgba(cr, op.r, op.g, op.b, op.alpha);
                for (std::size_t i = 0; i < op.lines.size(); ++i) {
                    cairo_move_to(cr, 0, op.h * double(i) + op.y);
                    cairo_show_text(cr, op.lines[i].c_str());
                }
                cairo_restore(cr);
                break;
            case Drawn::CLIP:
                cairo_reset_clip(cr);
                if (op.clip) {
                    cairo_rectangle(cr, op.x, op.y, std::max(0.0, op.w), std::max(0.0, op.h));
                    cairo_clip(cr);
                }
                break;
            }
        }
        cairo_surface_flush(_surface);
    }

private:
    // One pattern for each texture and tint, converted once.
    cairo_pattern_t* pattern(const Texture2D* texture, const Color3B& tint)
    {
        auto key = std::make_tuple(texture, tint.r, tint.g, tint.b);
        auto found = _patterns.find(key);
        if (found != _patterns.end()) return found->second;
        cairo_surface_t* surface = textureSurface(texture, tint);
        cairo_pattern_t* made = cairo_pattern_create_for_surface(surface);
        cairo_surface_destroy(surface); // the pattern holds it
        _patterns[key] = made;
        return made;
    }

    std::vector<BareOp> _ops;
    std::map<std::tuple<const Texture2D*, uint8_t, uint8_t, uint8_t>, cairo_pattern_t*> _patterns;
    FT_Library _library{};
    FT_Face _ftFace{};
    cairo_font_face_t* _face = nullptr;
    cairo_surface_t* _surface = nullptr;
    cairo_t* _cr = nullptr;
};

// One solid rectangle for each box the picture draws into.
class BareRectangles {
public:
    explicit BareRectangles(const std::vector<Drawn>& drawn)
    {
        float s = Director::shared()->getContentScaleFactor();
        float height = Director::shared()->getWinSize().height * s;
        for (const Drawn& d : drawn) {
            if (d.kind == Drawn::CLIP) continue;
            float x0 = d.corners[0].x, x1 = x0, y0 = d.corners[0].y, y1 = y0;
            for (const Point& p : d.corners) {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
            _boxes.push_back({x0 * s, height - y1 * s, (x1 - x0) * s, (y1 - y0) * s});
        }
        _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(std::lround(Director::shared()->getWinSize().width * s)),
                                              int(std::lround(height)));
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

// The medians, in milliseconds, of the picture renderer's drawing of the running screen and of
// the two baselines drawing what it drew.
struct Figures {
    double picture, bare, solid;
    std::size_t draws;
    std::size_t pictures; // of the draws, the sprites drawn with their texture
};

Figures measure(PictureRenderer& renderer)
{
    DrawCapture capture;
    drawScreen(capture);
    std::size_t pictures = 0;
    for (const Drawn& d : capture.drawn()) pictures += d.kind == Drawn::PICTURE ? 1 : 0;
    BareCairo bare(capture.drawn());
    BareRectangles rectangles(capture.drawn());
    drawScreen(renderer); // textures converted once, as on any later frame
    bare.draw();
    rectangles.draw();
    std::vector<double> ours, same, boxes;
    for (int round = 0; round < ROUNDS; ++round) {
        for (int turn = 0; turn < 3; ++turn) {
            switch ((round + turn) % 3) {
            case 0: ours.push_back(kwbench::cpuSecondsOf([&] { drawScreen(renderer); })); break;
            case 1: same.push_back(kwbench::cpuSecondsOf([&] { bare.draw(); })); break;
            case 2: boxes.push_back(kwbench::cpuSecondsOf([&] { rectangles.draw(); })); break;
            }
        }
    }
    AutoreleasePool::shared()->drain();
    return {kwbench::median(ours) * 1e3, kwbench::median(same) * 1e3, kwbench::median(boxes) * 1e3, bare.size(),
            pictures};
}

// The pixels where bare cairo's drawing of the running screen differs from the renderer's by
// more than a rounding (tints and fades are rounded otherwise); the sprites drawn with their
// texture.
std::size_t differingPixels(std::size_t& pictures)
{
    DrawCapture capture;
    drawScreen(capture);
    pictures = 0;
    for (const Drawn& d : capture.drawn()) pictures += d.kind == Drawn::PICTURE ? 1 : 0;
    BareCairo bare(capture.drawn());
    PictureRenderer renderer;
    drawScreen(renderer);
    bare.draw();
    std::size_t differing = 0;
    for (int y = 0; y < renderer.height(); ++y) {
        for (int x = 0; x < renderer.width(); ++x) {
            Color4B ours = renderer.pixelAt(x, y);
            uint32_t v = bare.pixelAt(x, y);
            unsigned a = v >> 24;
            auto straight = [a](unsigned c) { return a ? std::min(255u, (c * 255 + a / 2) / a) : 0u; };
            unsigned theirs[4] = {straight((v >> 16) & 0xff), straight((v >> 8) & 0xff), straight(v & 0xff), a};
            unsigned mine[4] = {ours.r, ours.g, ours.b, ours.a};
            for (int c = 0; c < 4; ++c) {
                if (std::abs(int(mine[c]) - int(theirs[c])) > 2) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return differing;
}

void BM_PictureFrameAgainstBareCairo(benchmark::State& state)
{
    const bool turned = state.range(0) != 0;
    buildScreen(turned);
    PictureRenderer renderer;
    Figures f{};
    for (auto _ : state) f = measure(renderer);
    state.counters["frame_ms"] = f.picture;
    state.counters["bare_cairo_ms"] = f.bare;
    state.counters["draws"] = double(f.draws);
    const std::string form = turned ? " (/1, some quads turned)" : " (/0, all upright)";
    kwbench::figure("picture frame" + form, f.picture, "ms");
    kwbench::figure("bare cairo drawing the same" + form, f.bare, "ms");
    kwbench::target("frame / bare cairo drawing the same" + form, f.picture / f.bare, 1.0, "x");
    kwbench::figure("frame / bare cairo solid rectangles, no target" + form, f.picture / f.solid, "x");
    if (f.pictures != SPRITES) {
        state.SkipWithError(("only " + std::to_string(f.pictures) + " of the " + std::to_string(SPRITES) +
                             " sprites have their sheet's picture (images/hero.plist)")
                                .c_str());
    }
    Director::shared()->reset();
}
BENCHMARK(BM_PictureFrameAgainstBareCairo)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

// Not a time: that the bare side samples every sprite as the renderer does, a frame stored
// turned in its sheet included. The made-up screen's sprites alone, upright, at whole scales,
// flipped, tinted and faded: drawn by both sides, pixel for pixel the same.
void BM_BareCairoSamplesAsTheRenderer(benchmark::State& state)
{
    buildScreen(false, true);
    std::size_t differing = 0, pictures = 0;
    for (auto _ : state) differing = differingPixels(pictures);
    kwbench::target("pixels of the sprites bare cairo samples otherwise", double(differing), 0, "");
    if (pictures != SPRITES) {
        state.SkipWithError(("only " + std::to_string(pictures) + " of the " + std::to_string(SPRITES) +
                             " sprites have their sheet's picture (images/hero.plist)")
                                .c_str());
    }
    Director::shared()->reset();
}
BENCHMARK(BM_BareCairoSamplesAsTheRenderer)->Iterations(1)->Unit(benchmark::kMillisecond);

// The windows measured over the city, by the benchmark's argument.
const struct {
    const char* name;
    std::function<void()> open;
} kBusiestWindows[] = {
    {"the generals' camp",
     [] { KwUIManager::shared()->replaceWindow(KwWuJiangYingWindow::windowWithGeneralSlot(-1)); }},
    {"the shop", [] { KwUIManager::shared()->replaceWindow(KwShopWindow::windowWithMerchandiseListType(3)); }},
};

// A veteran lord in the city with a window open, against the sample server in this process,
// with the desktop launcher's stand-in art. The test support's fixture does the entering; it is
// set up and torn down here by hand.
class BusiestScreen : public kwtest::SampleServerTest {
public:
    ~BusiestScreen() override
    {
        if (_setUp) TearDown();
        host::HostStandInArt::uninstall();
        KwFarsight::setTimeOfDayClock(nullptr);
    }
    // False, with the reason, when the screen could not be built.
    bool build(const std::function<void()>& openWindow, std::string& why)
    {
        SetUp();
        _setUp = true;
        if (HasFatalFailure()) return (why = "the sample server did not start"), false;
        Director* director = Director::shared();
        director->setContentScaleFactor(2.0f);
        director->setDesignResolutionSize(480, 320, ResolutionPolicy::EXACT_FIT);
        KwFarsight::setTimeOfDayClock([] { return 23 * 3600; });
        // Before any sprite is made, as the launcher does at launch.
        if (!host::HostStandInArt::load(artFile(), why)) return (why = "the stand-in art: " + why), false;
        host::HostStandInArt::install();
        enterAsLord("veteran.json");
        if (HasFatalFailure()) return (why = "the veteran lord did not enter the game"), false;
        // The fixture's HUD lacks its energy bars; the city makes the whole one, as on the road.
        KwMainUI::destroyShared();
        director->replaceScene(KwMainCityScene::sceneWithPlayer(KwPlayer::shared(), 0));
        seconds(2);
        settle();
        openWindow();
        seconds(2);
        if (!settle()) return (why = "the window's requests were not answered"), false;
        seconds(1);
        AutoreleasePool::shared()->drain();
        return true;
    }

private:
    void TestBody() override {}
    bool _setUp = false;
};

void BM_BusiestScreenAgainstBareCairo(benchmark::State& state)
{
    const auto& window = kBusiestWindows[state.range(0)];
    const std::string form = std::string(" (/") + std::to_string(state.range(0)) + ", city and " + window.name + ")";
    BusiestScreen screen;
    std::string why;
    if (!screen.build(window.open, why)) {
        // The target's line stays, as one not measured.
        kwbench::target("busiest screen: picture" + form, kwbench::NOT_MEASURED, BUSIEST_TARGET_MS, "ms");
        state.SkipWithError(("the screen could not be built: " + why).c_str());
        return;
    }
    Director* director = Director::shared();
    const int nodes = visibleNodes(director->getRunningScene()) + visibleNodes(director->getNotificationNode());
    PictureRenderer renderer;
    renderer.setClearColor(host::HostStandInArt::PICTURE_CLEAR_COLOR);
    Figures f{};
    for (auto _ : state) f = measure(renderer);
    state.counters["picture_ms"] = f.picture;
    state.counters["bare_cairo_ms"] = f.bare;
    state.counters["draws"] = double(f.draws);
    state.counters["nodes"] = nodes;
    kwbench::figure("busiest screen: visible nodes" + form, nodes, "");
    kwbench::target("busiest screen: picture" + form, f.picture, BUSIEST_TARGET_MS, "ms");
    kwbench::figure("bare cairo drawing the same" + form, f.bare, "ms");
    kwbench::figure("picture / bare cairo drawing the same, no target" + form, f.picture / f.bare, "x");
    kwbench::figure("picture / bare cairo solid rectangles, no target" + form, f.picture / f.solid, "x");
}
BENCHMARK(BM_BusiestScreenAgainstBareCairo)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PictureWritePNG(benchmark::State& state)
{
    buildScreen(true);
    PictureRenderer renderer;
    Director::shared()->setRenderer(&renderer);
    Director::shared()->stepFrame(0);
    kwtest::TempDir dir;
    std::string path = dir.file("frame.png");
    std::vector<double> writes;
    bool written = true;
    for (auto _ : state) writes.push_back(kwbench::cpuSecondsOf([&] { written = renderer.writePicture(path) && written; }));
    kwbench::figure("PNG encoding of one picture", kwbench::median(writes) * 1e3, "ms");
    if (!written) state.SkipWithError(("the picture could not be written to " + path).c_str());
    Director::shared()->reset();
}
BENCHMARK(BM_PictureWritePNG)->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    artFile() = kwbench::takeOption(argc, argv, "art", artFile());
    return kwbench::runAndReport(argc, argv);
}
