#include "HostStandInArt.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <unordered_map>

#include "Director.h"
#include "PictureRenderer.h"
#include "RetainedMap.h"
#include "SpriteFrame.h"
#include "SpriteFrameCache.h"
#include "Texture2D.h"
#include "TextureCache.h"

namespace host {

namespace {

using Kind = HostStandInArt::Kind;
using Frame = HostStandInArt::Frame;

// How each kind looks: its fill, whether its caption goes in the top-left corner (large
// boxes that other pictures sit on) or in the middle, and the text's height in points. A
// frame's name, shown where it has no caption, is a label for whoever reads the picture, not
// the screen's own text: it goes small and dim into the top-left corner, so the texts and
// numbers the screen writes over the box stay clear; a card (it carries the game's own texts all over it), a decoration (it lies
// over other pictures) and a box too small to hold the name beside them show none.
struct Look {
    const char* word;
    unsigned fill; // 0xRRGGBB
    double alpha;
    bool corner;
    double textSize;
    bool outline;
};

const Look kLooks[] = {
    {"backdrop", 0x3a2c20, 1.0, true, 7, true},
    {"panel", 0x5a4430, 1.0, true, 6, true},
    {"button", 0xb04a20, 1.0, false, 9, true},
    {"tab", 0x7a5a30, 1.0, false, 8, true},
    {"icon", 0x2f5f98, 1.0, false, 6, true},
    {"card", 0x6a5030, 1.0, false, 7, true},
    {"portrait", 0xc8a880, 1.0, false, 7, true},
    {"bar", 0x3c7c3c, 1.0, false, 6, true},
    {"badge", 0xc09028, 1.0, false, 6, true},
    {"decoration", 0x8a7a60, 0.45, false, 5, false},
    {"mask", 0x000000, 0.5, false, 0, false},
};

// A frame's name in the corner: its height and ink's opacity, and the smallest box that shows
// it (points).
const double NAME_SIZE = 4.5;
const double NAME_ALPHA = 0.45;
const float NAME_MIN_WIDTH = 24, NAME_MIN_HEIGHT = 16;

const unsigned FALLBACK_FILL = 0x505058;
const float FALLBACK_SIDE = 40;

// What a box is drawn from: two boxes alike in all of it are alike to the pixel.
struct Box {
    int w = 0, h = 0; // pixels
    double scale = 1;
    std::string text;
    unsigned fill = 0;
    double alpha = 1;
    bool corner = false;
    double textSize = 0;
    bool outline = false;
    bool operator<(const Box& o) const
    {
        return std::tie(w, h, scale, text, fill, alpha, corner, textSize, outline) <
               std::tie(o.w, o.h, o.scale, o.text, o.fill, o.alpha, o.corner, o.textSize, o.outline);
    }
};

// The pixels of a box, RGBA not premultiplied, row by row from the top. Cairo draws straight
// into the buffer that becomes the texture's, which is then turned into RGBA in place: a large
// box is never held twice.
std::vector<uint8_t> drawBox(const Box& box)
{
    const int w = box.w, h = box.h;
    const double scale = box.scale;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
    std::vector<uint8_t> rgba(std::size_t(stride) * h);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(rgba.data(), CAIRO_FORMAT_ARGB32, w, h, stride);
    cairo_t* cr = cairo_create(surface);
    double r = ((box.fill >> 16) & 0xff) / 255.0, g = ((box.fill >> 8) & 0xff) / 255.0, b = (box.fill & 0xff) / 255.0;
    cairo_set_source_rgba(cr, r, g, b, box.alpha);
    cairo_paint(cr);
    if (box.outline) {
        cairo_set_source_rgb(cr, std::min(1.0, r + 0.3), std::min(1.0, g + 0.3), std::min(1.0, b + 0.3));
        cairo_set_line_width(cr, std::max(1.0, scale));
        cairo_rectangle(cr, scale / 2, scale / 2, w - scale, h - scale);
        cairo_stroke(cr);
    }
    const std::string& text = box.text;
    if (box.textSize > 0 && !text.empty()) {
        // The pictures' own face, shared with them: the font file is read once.
        if (cairo_font_face_t* font = engine::PictureRenderer::fontFace(engine::PictureRenderer::DEFAULT_FONT_FILE))
            cairo_set_font_face(cr, font);
        double margin = 2 * scale;
        double size = std::min(box.textSize * scale, h * 0.6);
        cairo_set_font_size(cr, size);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text.c_str(), &extents);
        // A text wider than its box is made smaller, down to what still reads.
        double room = w - 2 * margin;
        if (extents.x_advance > room && extents.x_advance > 0) {
            size = std::max(4.0 * scale, size * room / extents.x_advance);
            cairo_set_font_size(cr, size);
            cairo_text_extents(cr, text.c_str(), &extents);
        }
        cairo_font_extents_t font;
        cairo_font_extents(cr, &font);
        double x, y;
        if (box.corner) {
            x = margin;
            y = margin + font.ascent;
        } else {
            x = std::max(margin, (w - extents.x_advance) / 2);
            y = (h - (font.ascent + font.descent)) / 2 + font.ascent;
        }
        double luminance = 0.299 * r + 0.587 * g + 0.114 * b;
        double ink = luminance > 0.55 ? 0.1 : 0.95;
        cairo_set_source_rgba(cr, ink, ink, ink, box.corner ? NAME_ALPHA : 1.0);
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, text.c_str());
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    // Cairo's premultiplied native-endian words become RGBA bytes, the rows closed up when
    // cairo padded them (never further on than where they came from).
    uint8_t* to = rgba.data();
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = rgba.data() + std::size_t(y) * stride;
        for (int x = 0; x < w; ++x, to += 4) {
            uint32_t v;
            std::memcpy(&v, row + std::size_t(x) * 4, 4);
            unsigned a = v >> 24;
            auto straight = [a](unsigned c) { return uint8_t(a ? std::min(255u, (c * 255 + a / 2) / a) : 0); };
            to[0] = straight((v >> 16) & 0xff);
            to[1] = straight((v >> 8) & 0xff);
            to[2] = straight(v & 0xff);
            to[3] = uint8_t(a);
        }
    }
    rgba.resize(std::size_t(w) * h * 4);
    return rgba;
}

// The pictures of the frames made so far, each kept once by what it is drawn from: frames
// that look alike (the many frames of a walker's animations, boxes without a name) show one
// picture. Retained; a picture only this holds is let go by dropUnused.
std::map<Box, engine::Texture2D*>& sharedBoxes()
{
    static std::map<Box, engine::Texture2D*> boxes;
    return boxes;
}

engine::Texture2D* makeTexture(const std::string& name, float width, float height, const std::string& text,
                               unsigned fill, double alpha, const Look& look, bool shared)
{
    float scale = engine::Director::shared()->getContentScaleFactor();
    if (scale <= 0) scale = 1;
    Box box;
    box.w = std::max(1, static_cast<int>(std::lround(width * scale)));
    box.h = std::max(1, static_cast<int>(std::lround(height * scale)));
    box.scale = scale;
    box.text = text;
    box.fill = fill;
    box.alpha = alpha;
    box.corner = look.corner;
    box.textSize = look.textSize;
    box.outline = look.outline;
    if (shared) {
        auto found = sharedBoxes().find(box);
        if (found != sharedBoxes().end()) return found->second;
    }
    engine::Texture2D* texture = new engine::Texture2D();
    texture->autorelease();
    if (!texture->initWithPixels("stand-in/" + name, unsigned(box.w), unsigned(box.h), drawBox(box))) return nullptr;
    // A box is the same mirrored: a sprite drawn flipped keeps its name readable.
    texture->setWordsStayUnmirrored(true);
    if (shared) {
        texture->retain();
        sharedBoxes()[box] = texture;
    }
    return texture;
}

engine::SpriteFrame* frameOf(engine::Texture2D* texture)
{
    if (!texture) return nullptr;
    engine::Size size = texture->getContentSize();
    return engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, size.width, size.height));
}

// The picture of a listed frame; one alike frames share (shared), or one of its own for a
// picture the game reads from a file (the game may set its own sampling on it).
engine::Texture2D* makeTexture(const Frame& frame, bool shared)
{
    Look look = kLooks[frame.kind];
    std::string text = frame.caption;
    if (text.empty()) {
        look.corner = true;
        look.textSize = std::min(look.textSize, NAME_SIZE);
        // A card carries the game's own texts (its name, level, values) all over it, and a
        // decoration lies over other pictures (a card's frame, a glow).
        bool beneath = frame.kind == HostStandInArt::CARD || frame.kind == HostStandInArt::DECORATION;
        if (!beneath && frame.width >= NAME_MIN_WIDTH && frame.height >= NAME_MIN_HEIGHT)
            text = frame.name.substr(0, frame.name.rfind('.'));
    }
    return makeTexture(frame.name, frame.width, frame.height, text, look.fill, look.alpha, look, shared);
}

std::vector<Frame>& table()
{
    static std::vector<Frame> frames;
    return frames;
}

// The table's frames by name.
std::unordered_map<std::string, const Frame*>& listed()
{
    static std::unordered_map<std::string, const Frame*> byName;
    return byName;
}

const Frame* listedFrame(const std::string& name)
{
    auto found = listed().find(name);
    return found == listed().end() ? nullptr : found->second;
}

// The frames made on demand for names the table does not know, to take out again.
std::vector<std::string>& madeFrames()
{
    static std::vector<std::string> names;
    return names;
}

std::vector<std::string>& fallbacks()
{
    static std::vector<std::string> names;
    return names;
}

// A size in points: a positive, finite number and nothing after it.
bool positiveNumber(const std::string& word, float& value)
{
    char* end = nullptr;
    errno = 0;
    double number = std::strtod(word.c_str(), &end);
    if (end == word.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(number) || number <= 0) return false;
    value = float(number);
    return true;
}

} // namespace

bool HostStandInArt::parse(const std::string& text, std::vector<Frame>& frames, std::string& error)
{
    std::vector<Frame> read;
    std::map<std::string, int> seen; // frame, line
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string content = line.substr(0, line.find('#'));
        std::istringstream words(content);
        Frame frame;
        std::string width, height, kind;
        if (!(words >> frame.name)) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why + ": " + line;
            return false;
        };
        if (!(words >> width >> height >> kind)) return fail("a frame needs its width, height and kind");
        if (!positiveNumber(width, frame.width)) return fail("the width \"" + width + "\" is not a positive number");
        if (!positiveNumber(height, frame.height)) return fail("the height \"" + height + "\" is not a positive number");
        const Look* look = std::find_if(std::begin(kLooks), std::end(kLooks),
                                        [&](const Look& l) { return kind == l.word; });
        if (look == std::end(kLooks)) return fail("unknown kind \"" + kind + "\"");
        frame.kind = Kind(look - kLooks);
        std::getline(words >> std::ws, frame.caption);
        while (!frame.caption.empty() && std::isspace(static_cast<unsigned char>(frame.caption.back())))
            frame.caption.pop_back();
        auto earlier = seen.find(frame.name);
        if (earlier != seen.end())
            return fail("frame " + frame.name + " is listed twice (first on line " + std::to_string(earlier->second) + ")");
        seen[frame.name] = number;
        read.push_back(frame);
    }
    frames.swap(read);
    return true;
}

bool HostStandInArt::load(const std::string& file, std::string& error)
{
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) {
        error = "cannot read " + file + ": " + std::strerror(errno);
        return false;
    }
    std::string text;
    char buffer[8192];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
    std::fclose(in);
    std::vector<Frame> frames;
    if (!parse(text, frames, error)) return false;
    table().swap(frames);
    listed().clear();
    for (const Frame& frame : table()) listed()[frame.name] = &frame;
    return true;
}

const std::vector<HostStandInArt::Frame>& HostStandInArt::frames() { return table(); }

std::size_t HostStandInArt::install()
{
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::shared();
    std::size_t standIns = 0;
    for (const Frame& frame : table())
        if (!cache->hasSpriteFrame(frame.name)) ++standIns;
    // A listed frame counts as held from now on, and its picture is drawn when the game first
    // asks for it: a run draws only what it shows, not the whole art file at launch. Every
    // other frame becomes a small grey box with its name: a button made of it has a size to
    // tap, and the pictures show what is where.
    cache->setMadeFrameLister([](const std::string& name) { return listedFrame(name) != nullptr; });
    cache->setMissingFrameMaker([](const std::string& name) -> engine::SpriteFrame* {
        if (name.empty()) return nullptr; // no picture asked for: the sprite stays empty
        static const Look look = {"fallback", FALLBACK_FILL, 1.0, false, 6, true};
        const Frame* art = listedFrame(name);
        engine::SpriteFrame* frame =
            frameOf(art ? makeTexture(*art, true)
                        : makeTexture(name, FALLBACK_SIDE, FALLBACK_SIDE, name.substr(0, name.rfind('.')),
                                      FALLBACK_FILL, 1.0, look, true));
        if (!frame) return nullptr;
        madeFrames().push_back(name);
        if (!art && std::find(fallbacks().begin(), fallbacks().end(), name) == fallbacks().end())
            fallbacks().push_back(name);
        return frame;
    });
    // A picture the game reads from a file of its own (a popup's dimming mask, say) that the
    // repository lacks gets the stand-in of the same name, made when first asked for; a file
    // the art file does not list stays an empty picture.
    engine::TextureCache::shared()->setMissingImageMaker([](const std::string& file) -> engine::Texture2D* {
        const std::vector<Frame>& frames = table();
        auto listed = std::find_if(frames.begin(), frames.end(), [&](const Frame& f) { return f.name == file; });
        return listed == frames.end() ? nullptr : makeTexture(*listed, false);
    });
    return standIns;
}

void HostStandInArt::uninstall()
{
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::shared();
    cache->setMissingFrameMaker(nullptr);
    cache->setMadeFrameLister(nullptr);
    engine::TextureCache* textures = engine::TextureCache::shared();
    textures->setMissingImageMaker(nullptr);
    for (const Frame& frame : table()) {
        engine::Texture2D* texture = textures->textureForKey(frame.name);
        if (texture && texture->getName().rfind("stand-in/", 0) == 0) textures->removeTextureForKey(frame.name);
    }
    std::vector<std::string> names = madeFrames();
    madeFrames().clear();
    for (const Frame& frame : table()) names.push_back(frame.name);
    for (const std::string& name : names) {
        if (!cache->hasSpriteFrame(name)) continue;
        engine::SpriteFrame* frame = cache->spriteFrameByName(name);
        if (frame && frame->getTextureName().rfind("stand-in/", 0) == 0) cache->removeSpriteFrameByName(name);
    }
    engine::clearRetained(sharedBoxes());
}

std::size_t HostStandInArt::dropUnused()
{
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::shared();
    std::vector<std::string>& made = madeFrames();
    std::sort(made.begin(), made.end());
    made.erase(std::unique(made.begin(), made.end()), made.end());
    // The cache's stand-in frames by the picture they show (frames alike share one); a name
    // no longer the cache's stand-in is the list's no more.
    std::map<engine::Texture2D*, std::vector<std::string>> byPicture;
    for (auto name = made.begin(); name != made.end();) {
        engine::SpriteFrame* frame = cache->cachedFrame(*name);
        if (!frame || !frame->getTexture() || frame->getTextureName().rfind("stand-in/", 0) != 0) {
            name = made.erase(name);
            continue;
        }
        byPicture[frame->getTexture()].push_back(*name);
        ++name;
    }
    std::size_t dropped = 0;
    std::map<Box, engine::Texture2D*>& boxes = sharedBoxes();
    for (const auto& [texture, names] : byPicture) {
        // Its frames held by the cache alone, and the picture by its frames and the shared
        // pictures alone: no sprite shows it.
        bool kept = std::any_of(boxes.begin(), boxes.end(), [&](const auto& box) { return box.second == texture; });
        bool unused = texture->retainCount() == names.size() + (kept ? 1 : 0) &&
                      std::all_of(names.begin(), names.end(),
                                  [&](const std::string& name) { return cache->cachedFrame(name)->retainCount() == 1; });
        if (!unused) continue;
        for (const std::string& name : names) {
            cache->removeSpriteFrameByName(name);
            made.erase(std::lower_bound(made.begin(), made.end(), name));
            ++dropped;
        }
    }
    // A shared picture that nothing else holds any more (its frames dropped, or replaced by a
    // sheet's) is let go too.
    engine::eraseUnusedRetained(boxes);
    return dropped;
}

const std::vector<std::string>& HostStandInArt::fallbackFrames() { return fallbacks(); }

} // namespace host
