#include "PictureRenderer.h"

#include <algorithm>
#include <cairo-ft.h>
#include <cairo.h>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ft2build.h>
#include <map>
#include <png.h>
#include <tuple>
#include FT_FREETYPE_H

#include "Director.h"
#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Log.h"
#include "ParticleSystem.h"
#include "Sprite.h"
#include "TextMetrics.h"
#include "Texture2D.h"
#include "TextureCache.h"

namespace engine {

const char* const PictureRenderer::DEFAULT_FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

namespace {

// Frames a converted texture is kept without being drawn (ten seconds at 30 fps).
constexpr unsigned long CACHE_FRAMES = 300;
// The height of a missing picture's name, in points.
constexpr double MISSING_NAME_SIZE = 6;
// The line height of the engine's text metrics, in font sizes: a label's font size is its
// line height over this when the label does not say.
constexpr double LINE_HEIGHT_FACTOR = 1.25;
// Text darker than this (luminance 0 to 255) is outlined; the outline's width in pixels.
constexpr unsigned DARK_TEXT = 64;
// A picture darker than this on average under such text (luminance 0 to 255).
constexpr unsigned long DARK_BACKGROUND = 96;
constexpr double OUTLINE_PIXELS = 2.0;

// The colour a bitmap font's name says its glyphs are ("Font/yellow_24.fnt"): the first word
// of the file name; white when it names no colour.
Color3B bitmapFontColor(const std::string& name)
{
    static const struct {
        const char* word;
        Color3B color;
    } colors[] = {{"white", Color3B(255, 255, 255)}, {"whit", Color3B(255, 255, 255)},
                  {"yellow", Color3B(255, 222, 80)},  {"blue", Color3B(110, 180, 255)},
                  {"red", Color3B(255, 80, 64)},      {"brown", Color3B(176, 116, 60)},
                  {"green", Color3B(96, 220, 96)}};
    std::string word = name.substr(0, name.find('_'));
    for (const auto& c : colors)
        if (word == c.word) return c.color;
    return Color3B(255, 255, 255);
}

// The font faces read so far, by file; kept for the life of the process, as cairo keeps
// faces in its own caches. The FreeType face is released with the cairo face.
struct FontFaces {
    FT_Library library = nullptr;
    std::map<std::string, cairo_font_face_t*> faces; // null: the file could not be read
};

FontFaces& fontFaces()
{
    static FontFaces* faces = new FontFaces();
    return *faces;
}

const cairo_user_data_key_t FT_FACE_KEY = {};

void doneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

// The cairo face of a font file, or null when the file cannot be read (logged once).
cairo_font_face_t* fontFaceFor(const std::string& file)
{
    FontFaces& all = fontFaces();
    auto found = all.faces.find(file);
    if (found != all.faces.end()) return found->second;
    cairo_font_face_t* face = nullptr;
    if (!all.library && FT_Init_FreeType(&all.library) != 0) all.library = nullptr;
    FT_Face ftFace = nullptr;
    if (all.library && FT_New_Face(all.library, file.c_str(), 0, &ftFace) == 0) {
        face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
        if (cairo_font_face_set_user_data(face, &FT_FACE_KEY, ftFace, doneFace) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(face);
            FT_Done_Face(ftFace);
            face = nullptr;
        }
    }
    if (!face) log("font %s cannot be read: labels are drawn in the built-in sans face", file.c_str());
    all.faces[file] = face;
    return face;
}

// The affine map taking three points a0, a1, a3 to b0, b1, b3; false when either triangle
// is flat.
bool mapTriangle(const Point& a0, const Point& a1, const Point& a3, const Point& b0, const Point& b1, const Point& b3,
                 cairo_matrix_t& m)
{
    double ta = a1.x - a0.x, tc = a1.y - a0.y; // first column
    double tb = a3.x - a0.x, td = a3.y - a0.y; // second column
    double det = ta * td - tb * tc;
    if (std::fabs(det) < 1e-12) return false;
    double ia = td / det, ib = -tb / det, ic = -tc / det, id = ta / det;
    double da = b1.x - b0.x, dc = b1.y - b0.y;
    double db = b3.x - b0.x, dd = b3.y - b0.y;
    double xx = da * ia + db * ic, xy = da * ib + db * id;
    double yx = dc * ia + dd * ic, yy = dc * ib + dd * id;
    // A node placed or scaled by a broken computation (infinite, not a number) draws nothing:
    // cairo would stop drawing altogether after such a matrix.
    double x0 = b0.x - (xx * a0.x + xy * a0.y), y0 = b0.y - (yx * a0.x + yy * a0.y);
    if (!std::isfinite(xx * yy - xy * yx) || !std::isfinite(x0) || !std::isfinite(y0)) return false;
    if (std::fabs(xx * yy - xy * yx) < 1e-12) return false;
    cairo_matrix_init(&m, xx, yx, xy, yy, x0, y0);
    return true;
}

uint8_t mul255(unsigned a, unsigned b) { return static_cast<uint8_t>((a * b + 127) / 255); }

uint8_t luminance(unsigned r, unsigned g, unsigned b)
{
    return static_cast<uint8_t>((299 * r + 587 * g + 114 * b + 500) / 1000);
}

Color3B shownColor(const Color3B& color, bool grey)
{
    if (!grey) return color;
    uint8_t l = luminance(color.r, color.g, color.b);
    return Color3B(l, l, l);
}

// A line of text to draw, in the label's own units: where its room starts along x, how wide
// the room is (the engine's measure of the line), and where the text sits in it (0 left,
// 0.5 centre, 1 right) when it needs less.
struct TextLine {
    std::string text;
    double x = 0;
    double width = 0;
    double align = 0;
};

// One row of the image (cairo's premultiplied native-endian words) as RGBA bytes, not
// premultiplied.
void straightRow(const uint32_t* row, int width, uint8_t* to)
{
    for (int x = 0; x < width; ++x, to += 4) {
        uint32_t v = row[x];
        unsigned a = v >> 24;
        if (a == 0) {
            to[0] = to[1] = to[2] = to[3] = 0;
        } else if (a == 255) {
            to[0] = uint8_t(v >> 16);
            to[1] = uint8_t(v >> 8);
            to[2] = uint8_t(v);
            to[3] = 255;
        } else {
            to[0] = uint8_t(std::min(255u, (((v >> 16) & 0xff) * 255 + a / 2) / a));
            to[1] = uint8_t(std::min(255u, (((v >> 8) & 0xff) * 255 + a / 2) / a));
            to[2] = uint8_t(std::min(255u, ((v & 0xff) * 255 + a / 2) / a));
            to[3] = uint8_t(a);
        }
    }
}

// Writes the image as an RGBA PNG, a row at a time (a picture is not held twice). Pictures are
// written often (one per step of a tour) and looked at once: speed over size, with the
// quickest deflate and the one filter that suits flat screens best.
bool encodePNG(std::FILE* file, cairo_surface_t* image)
{
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    std::vector<uint8_t> rgba(std::size_t(width) * 4);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        straightRow(reinterpret_cast<const uint32_t*>(data + std::size_t(y) * stride), width, rgba.data());
        png_write_row(png, rgba.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

struct PictureRenderer::Impl {
    std::string fontFile;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int width = 0;
    int height = 0;
    double scale = 1;
    unsigned long frame = 0;

    // A texture's pixels of one rectangle, converted to cairo's form with a tint and grey,
    // and turned upright and flipped as the picture shows: drawing it then takes no more than
    // a scale and a move, which cairo does fastest.
    struct Key {
        const Texture2D* texture;
        const uint8_t* pixels;
        unsigned wide, high;
        int x, y, w, h;
        uint32_t tint;
        uint8_t flags; // grey, rotated, flipX, flipY
        bool operator<(const Key& o) const
        {
            return std::tie(texture, pixels, wide, high, x, y, w, h, tint, flags) <
                   std::tie(o.texture, o.pixels, o.wide, o.high, o.x, o.y, o.w, o.h, o.tint, o.flags);
        }
    };
    struct Entry {
        cairo_surface_t* surface = nullptr;
        cairo_pattern_t* pattern = nullptr; // drawing the surface, made once
        unsigned long lastUsed = 0;        // frame
        unsigned long lastDrawn = 0;       // draw, counted over all frames
        std::size_t bytes = 0;
        void destroy()
        {
            cairo_pattern_destroy(pattern);
            cairo_surface_destroy(surface);
            pattern = nullptr;
            surface = nullptr;
        }
    };
    std::map<Key, Entry> textures;
    // The bytes the kept conversions may take (0: no bound) and take.
    std::size_t cacheLimit = 0;
    std::size_t cachedBytes = 0;
    unsigned long draws = 0;
    // The last conversion that did not fit in the bound: drawn, then let go.
    Entry loose;

    ~Impl()
    {
        for (auto& item : textures) item.second.destroy();
        loose.destroy();
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
    }

    std::map<Key, Entry>::iterator forget(std::map<Key, Entry>::iterator entry)
    {
        cachedBytes -= entry->second.bytes;
        entry->second.destroy();
        return textures.erase(entry);
    }

    // Makes room for a conversion of the given bytes within the bound: the conversions not
    // drawn in this frame go, least lately drawn first. False when this frame's own leave too
    // little room.
    bool roomFor(std::size_t bytes)
    {
        while (cacheLimit && cachedBytes + bytes > cacheLimit) {
            auto oldest = textures.end();
            for (auto it = textures.begin(); it != textures.end(); ++it)
                if (it->second.lastUsed != frame &&
                    (oldest == textures.end() || it->second.lastDrawn < oldest->second.lastDrawn))
                    oldest = it;
            if (oldest == textures.end()) return false;
            forget(oldest);
        }
        return true;
    }

    Point device(const Point& world) const { return Point(float(world.x * scale), float(height - world.y * scale)); }

    // Whether the four corners are all real numbers.
    static bool finite(const Point corners[4])
    {
        for (int i = 0; i < 4; ++i)
            if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y)) return false;
        return true;
    }

    void resize(int w, int h)
    {
        // A context that went wrong stays wrong in cairo: a new frame starts from a fresh one.
        if (surface && w == width && h == height && cairo_status(cr) == CAIRO_STATUS_SUCCESS) return;
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
        width = w;
        height = h;
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cr = cairo_create(surface);
    }

    void dropStaleTextures()
    {
        for (auto it = textures.begin(); it != textures.end();) {
            if (frame - it->second.lastUsed > CACHE_FRAMES) it = forget(it);
            else ++it;
        }
    }

    // The picture stored at pixels x, y, w, h of the texture (all within it; turned a quarter
    // clockwise when rotated), tinted, upright and flipped as asked, as a cairo pattern.
    cairo_pattern_t* picture(const Texture2D* texture, int x, int y, int w, int h, bool rotated, bool flipX, bool flipY,
                             const Color3B& tint, bool grey)
    {
        const std::vector<uint8_t>& source = texture->getPixels();
        uint8_t flags = uint8_t((grey ? 1 : 0) | (rotated ? 2 : 0) | (flipX ? 4 : 0) | (flipY ? 8 : 0));
        Key key{texture, source.data(), texture->getPixelsWide(), texture->getPixelsHigh(), x, y, w, h,
                (uint32_t(tint.r) << 16) | (uint32_t(tint.g) << 8) | tint.b, flags};
        auto found = textures.find(key);
        if (found != textures.end()) {
            found->second.lastUsed = frame;
            found->second.lastDrawn = ++draws;
            return found->second.pattern;
        }
        int pw = rotated ? h : w, ph = rotated ? w : h;
        cairo_surface_t* converted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
        cairo_surface_flush(converted);
        unsigned char* data = cairo_image_surface_get_data(converted);
        int stride = cairo_image_surface_get_stride(converted);
        unsigned wide = texture->getPixelsWide();
        bool premultiplied = texture->hasPremultipliedAlpha();
        bool plain = !premultiplied && !grey && !rotated && !flipX && !flipY && tint.r == 255 && tint.g == 255 &&
                     tint.b == 255;
        for (int row = 0; plain && row < ph; ++row) {
            // The most common picture, as stored and untinted: the same words, sooner.
            auto* out = reinterpret_cast<uint32_t*>(data + std::size_t(row) * stride);
            const uint8_t* in = source.data() + (std::size_t(y + row) * wide + std::size_t(x)) * 4;
            for (int col = 0; col < pw; ++col, in += 4) {
                unsigned a = in[3];
                out[col] = a == 255 ? 0xff000000u | (uint32_t(in[0]) << 16) | (uint32_t(in[1]) << 8) | in[2]
                                    : (a << 24) | (uint32_t(mul255(in[0], a)) << 16) |
                                          (uint32_t(mul255(in[1], a)) << 8) | mul255(in[2], a);
            }
        }
        for (int row = 0; !plain && row < ph; ++row) {
            auto* out = reinterpret_cast<uint32_t*>(data + std::size_t(row) * stride);
            int py = flipY ? ph - 1 - row : row;
            for (int col = 0; col < pw; ++col) {
                int px = flipX ? pw - 1 - col : col;
                // A picture stored turned: its left edge runs along the stored top, its bottom
                // edge down the stored left.
                int sx = rotated ? ph - 1 - py : px, sy = rotated ? px : py;
                const uint8_t* in = source.data() + (std::size_t(y + sy) * wide + std::size_t(x + sx)) * 4;
                unsigned r = in[0], g = in[1], b = in[2], a = in[3];
                if (premultiplied && a > 0) {
                    r = std::min(255u, r * 255 / a);
                    g = std::min(255u, g * 255 / a);
                    b = std::min(255u, b * 255 / a);
                }
                if (grey) r = g = b = luminance(r, g, b);
                r = mul255(r, tint.r);
                g = mul255(g, tint.g);
                b = mul255(b, tint.b);
                out[col] = (a << 24) | (uint32_t(mul255(r, a)) << 16) | (uint32_t(mul255(g, a)) << 8) | mul255(b, a);
            }
        }
        cairo_surface_mark_dirty(converted);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(converted);
        Entry made{converted, pattern, frame, ++draws, std::size_t(stride) * std::size_t(ph)};
        if (!roomFor(made.bytes)) {
            // Drawn now and let go at the next one, or at the frame's end.
            loose.destroy();
            loose = made;
            return pattern;
        }
        cachedBytes += made.bytes;
        textures[key] = made;
        return pattern;
    }

    // Draws the texture's rectangle (points; stored turned when rotated) onto four world
    // corners (bottom-left, bottom-right, top-right, top-left). False when the texture has no
    // pixels to draw.
    bool textured(const Texture2D* texture, const Rect& rect, bool rotated, bool flipX, bool flipY,
                  const Point corners[4], const Color3B& tint, uint8_t opacity, bool grey)
    {
        if (!texture || texture->getPixels().empty()) return false;
        int wide = int(texture->getPixelsWide()), high = int(texture->getPixelsHigh());
        // The rectangle in the texture's pixels, as stored (turned when rotated).
        double px = rect.origin.x * scale, py = rect.origin.y * scale;
        double pw = (rotated ? rect.size.height : rect.size.width) * scale;
        double ph = (rotated ? rect.size.width : rect.size.height) * scale;
        int x = int(std::lround(px)), y = int(std::lround(py));
        int w = int(std::lround(px + pw)) - x, h = int(std::lround(py + ph)) - y;
        if (w <= 0 || h <= 0) return true;
        const TexParams& params = texture->getTexParameters();
        cairo_pattern_t* pattern = nullptr;
        bool inside = x >= 0 && y >= 0 && x + w <= wide && y + h <= high;
        bool repeat = params.wrapS == TextureWrap::REPEAT || params.wrapT == TextureWrap::REPEAT;
        // Texture pixels of the picture's bottom-left, bottom-right and top-left corners, and
        // the rectangle of them that is filled.
        Point t0, t1, t3;
        double fx = 0, fy = 0, fw = 0, fh = 0;
        if (inside) {
            pattern = picture(texture, x, y, w, h, rotated, flipX, flipY, tint, grey);
            fw = rotated ? h : w;
            fh = rotated ? w : h;
            t0 = Point(0, float(fh));
            t1 = Point(float(fw), float(fh));
            t3 = Point(0, 0);
        } else {
            // Beyond the texture: the whole texture, tiled with repeat wrap, else its edge pixels
            // stretched outwards, as a clamp to the edge samples them (a small dimming mask
            // stretched over the screen).
            pattern = picture(texture, 0, 0, wide, high, false, false, false, tint, grey);
            double left = x, right = x + w, top = y, bottom = y + h;
            if (flipX) std::swap(left, right);
            if (flipY) std::swap(top, bottom);
            t0 = Point(float(left), float(bottom));
            t1 = Point(float(right), float(bottom));
            t3 = Point(float(left), float(top));
            fx = x;
            fy = y;
            fw = w;
            fh = h;
        }
        cairo_matrix_t m;
        if (!mapTriangle(t0, t1, t3, device(corners[0]), device(corners[1]), device(corners[3]), m)) return true;
        // The pattern's matrix maps the picture's pixels back from the image's.
        cairo_matrix_t back = m;
        if (cairo_matrix_invert(&back) != CAIRO_STATUS_SUCCESS) return true;
        cairo_pattern_set_matrix(pattern, &back);
        cairo_set_source(cr, pattern);
        // Edges are drawn without cairo's smoothing, which costs more than the picture itself:
        // an upright picture's edges fall on whole pixels anyway, and a turned one is drawn a
        // pixel wider all round, where smooth sampling of the clear beyond its edge smooths it.
        // With nearest sampling of an upright picture nothing beyond its edge is read.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        bool upright = m.xy == 0 && m.yx == 0;
        cairo_pattern_set_extend(pattern, inside ? CAIRO_EXTEND_NONE : repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
        if (upright) {
            cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
            // The rectangle in the image's pixels, its corners in either order.
            double ax = m.xx * fx + m.x0, ay = m.yy * fy + m.y0;
            double bx = m.xx * (fx + fw) + m.x0, by = m.yy * (fy + fh) + m.y0;
            cairo_rectangle(cr, std::min(ax, bx), std::min(ay, by), std::fabs(bx - ax), std::fabs(by - ay));
        } else {
            cairo_pattern_set_filter(pattern, params.magFilter == TextureFilter::NEAREST ? CAIRO_FILTER_NEAREST
                                                                                          : CAIRO_FILTER_BILINEAR);
            cairo_save(cr);
            cairo_transform(cr, &m);
            cairo_rectangle(cr, fx - 1, fy - 1, fw + 2, fh + 2);
            cairo_restore(cr); // the path stays, in the image's pixels
        }
        if (opacity == 255) {
            cairo_fill(cr);
        } else {
            cairo_save(cr);
            cairo_clip(cr);
            cairo_paint_with_alpha(cr, opacity / 255.0);
            cairo_restore(cr);
        }
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        return true;
    }

    void setFont(double size)
    {
        cairo_font_face_t* face = fontFaceFor(fontFile);
        if (face) cairo_set_font_face(cr, face);
        else cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, size);
    }

    // Whether the picture drawn so far is dark on average under a block w x h of the label's
    // own units (m maps them to pixels).
    bool darkBeneath(const cairo_matrix_t& m, double w, double h)
    {
        double xs[4] = {0, w, 0, w}, ys[4] = {0, 0, h, h};
        double x0 = width, y0 = height, x1 = 0, y1 = 0;
        for (int i = 0; i < 4; ++i) {
            double x = xs[i], y = ys[i];
            cairo_matrix_transform_point(&m, &x, &y);
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
        int left = std::max(0, int(x0)), top = std::max(0, int(y0));
        int right = std::min(width, int(std::ceil(x1))), bottom = std::min(height, int(std::ceil(y1)));
        if (right <= left || bottom <= top) return false;
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        unsigned long sum = 0, count = 0;
        for (int y = top; y < bottom; y += 2) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + std::size_t(y) * stride);
            for (int x = left; x < right; x += 2, ++count) {
                uint32_t v = row[x]; // premultiplied over an opaque clear colour: as shown
                sum += luminance((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
            }
        }
        return count > 0 && sum / count < DARK_BACKGROUND;
    }

    // Draws lines of text in a block whose top-left corner, right and down directions are
    // given by m (the label's own units), each line lineHeight high from the top.
    void textLines(const cairo_matrix_t& m, const std::vector<TextLine>& lines, double lineHeight, double fontSize,
                   const Color3B& color, uint8_t opacity)
    {
        if (fontSize <= 0 || lineHeight <= 0) return;
        cairo_save(cr);
        cairo_transform(cr, &m);
        setFont(fontSize);
        cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, opacity / 255.0);
        cairo_font_extents_t font;
        cairo_font_extents(cr, &font);
        double baseline = (lineHeight - (font.ascent + font.descent)) / 2 + font.ascent;
        // Dark text over a dark part of the picture gets a thin light outline, so that it
        // reads there as on the light art it was made for.
        bool outlined = false;
        if (luminance(color.r, color.g, color.b) < DARK_TEXT) {
            double w = 0;
            for (const TextLine& line : lines) w = std::max(w, line.x + line.width);
            outlined = darkBeneath(m, w, lineHeight * double(lines.size()));
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const TextLine& line = lines[i];
            if (line.text.empty() || line.width <= 0) continue;
            cairo_text_extents_t extents;
            cairo_text_extents(cr, line.text.c_str(), &extents);
            double advance = extents.x_advance;
            if (advance <= 0) continue;
            double squeeze = advance > line.width ? line.width / advance : 1.0;
            double x = line.x + (line.width - advance * squeeze) * line.align;
            cairo_save(cr);
            cairo_translate(cr, x, lineHeight * double(i) + baseline);
            cairo_scale(cr, squeeze, 1);
            if (outlined) {
                double dx = OUTLINE_PIXELS, dy = 0;
                cairo_device_to_user_distance(cr, &dx, &dy);
                cairo_move_to(cr, 0, 0);
                cairo_text_path(cr, line.text.c_str());
                cairo_set_source_rgba(cr, 0.85, 0.85, 0.85, 0.8 * opacity / 255.0);
                cairo_set_line_width(cr, std::hypot(dx, dy));
                cairo_stroke(cr);
                cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, opacity / 255.0);
            }
            cairo_move_to(cr, 0, 0);
            cairo_show_text(cr, line.text.c_str());
            cairo_restore(cr);
        }
        cairo_restore(cr);
    }

    // The map from a block's own units (x right, y down from its top-left corner) to pixels,
    // for a block w x h drawn on the four world corners.
    bool blockMatrix(const Point corners[4], double w, double h, cairo_matrix_t& m) const
    {
        if (w <= 0 || h <= 0) return false;
        return mapTriangle(Point(0, 0), Point(float(w), 0), Point(0, float(h)), device(corners[3]), device(corners[2]),
                           device(corners[0]), m);
    }

    void systemText(const QuadCommand& quad)
    {
        Color3B color = shownColor(quad.color, quad.greyScale);
        const auto* label = dynamic_cast<const LabelTTF*>(quad.node);
        std::vector<TextLine> lines;
        double w = 0, h = 0, fontSize = 0, align = 0;
        if (label) {
            const Rect& block = label->getTextRect();
            w = block.size.width;
            h = block.size.height;
            fontSize = label->getFontSize();
            TextAlignment alignment = label->getHorizontalAlignment();
            align = alignment == TextAlignment::CENTER ? 0.5 : alignment == TextAlignment::RIGHT ? 1.0 : 0.0;
            const TextMetrics* metrics = TextMetrics::shared();
            for (const std::string& text : label->getLines()) {
                TextLine line;
                line.text = text;
                line.width = metrics->lineWidth(text, label->getFontName(), label->getFontSize());
                line.x = (w - line.width) * align;
                line.align = align;
                lines.push_back(line);
            }
        } else {
            // A text quad of no known label: its lines by "\n", filling the quad.
            w = std::hypot(quad.corners[2].x - quad.corners[3].x, quad.corners[2].y - quad.corners[3].y);
            h = std::hypot(quad.corners[0].x - quad.corners[3].x, quad.corners[0].y - quad.corners[3].y);
            std::size_t start = 0;
            while (start <= quad.text.size()) {
                std::size_t end = quad.text.find('\n', start);
                if (end == std::string_view::npos) end = quad.text.size();
                TextLine line;
                line.text = std::string(quad.text.substr(start, end - start));
                line.width = w;
                lines.push_back(line);
                start = end + 1;
            }
        }
        if (lines.empty()) return;
        double lineHeight = h / double(lines.size());
        if (fontSize <= 0) fontSize = lineHeight / LINE_HEIGHT_FACTOR;
        cairo_matrix_t m;
        if (!blockMatrix(quad.corners, w, h, m)) return;
        textLines(m, lines, lineHeight, fontSize, color, quad.opacity);
    }

    void bitmapText(const QuadCommand& quad, const LabelBMFont* label)
    {
        BMFontConfiguration* config = BMFontConfiguration::configurationFor(label->getFntFile());
        if (!config) return;
        Size box = label->getContentSize();
        double w = box.width, h = box.height;
        cairo_matrix_t m;
        if (!blockMatrix(quad.corners, w, h, m)) return; // only an empty text has no room
        const std::vector<std::string>& lines = label->getLines();
        Texture2D* page = config->getAtlasName().empty() ? nullptr : TextureCache::shared()->addImage(config->getAtlasName());
        // Without its page picture the font's own characters are drawn in the system font,
        // as high as the font's line, in the room their glyphs take.
        bool pictured = page && !page->getPixels().empty();
        double lineHeight = label->getLineHeight();
        double glyphLine = config->getLineHeight();
        double standInSize = LabelBMFont::missingFontSize(label->getFntFile());
        Color3B color = fontColor(label->getFntFile(), quad);
        // Local points (y up) of the content box to world points.
        const Point& c0 = quad.corners[0];
        Point ex((quad.corners[1].x - c0.x) / float(w), (quad.corners[1].y - c0.y) / float(w));
        Point ey((quad.corners[3].x - c0.x) / float(h), (quad.corners[3].y - c0.y) / float(h));
        auto world = [&](double x, double y) {
            return Point(float(c0.x + ex.x * x + ey.x * y), float(c0.y + ex.y * x + ey.y * y));
        };
        for (std::size_t i = 0; i < lines.size(); ++i) {
            double start = label->lineStartX(i);
            double lineTop = h - lineHeight * double(i);
            for (const LabelBMFont::GlyphRun& run : label->lineRuns(i)) {
                if (!run.held || !pictured) {
                    // Characters the font lacks, at the size its name gives, in the room the
                    // label gave them; the font's own ones without their picture at its height.
                    TextLine text;
                    text.text = run.text;
                    text.x = start + run.x;
                    text.width = run.width;
                    cairo_matrix_t row = m;
                    cairo_matrix_translate(&row, 0, lineHeight * double(i));
                    double high = run.held ? glyphLine : lineHeight;
                    textLines(row, {text}, high, run.held ? glyphLine / LINE_HEIGHT_FACTOR : standInSize, color,
                              quad.opacity);
                    continue;
                }
                double x = start + run.x;
                uint32_t previous = 0;
                for (uint32_t code : utf8CodePoints(run.text)) {
                    const BMFontGlyph* glyph = config->glyph(code);
                    if (!glyph) continue;
                    if (previous) x += config->kerning(previous, code);
                    previous = code;
                    double left = x + glyph->xOffset, top = lineTop - glyph->yOffset;
                    double right = left + glyph->rect.size.width, bottom = top - glyph->rect.size.height;
                    Point corners[4] = {world(left, bottom), world(right, bottom), world(right, top), world(left, top)};
                    if (glyph->rect.size.width > 0 && glyph->rect.size.height > 0)
                        textured(page, glyph->rect, false, false, false, corners, quad.color, quad.opacity,
                                 quad.greyScale);
                    x += glyph->xAdvance;
                }
            }
        }
    }

    // A bitmap font's file name without its folder and extension.
    static std::string fontName(const std::string& file)
    {
        std::string name = file.substr(file.rfind('/') + 1);
        return name.substr(0, name.rfind('.'));
    }

    // The colour of a bitmap font's glyphs drawn in the system font: the font name's colour
    // times the label's.
    static Color3B fontColor(const std::string& file, const QuadCommand& quad)
    {
        Color3B font = bitmapFontColor(fontName(file));
        return shownColor(Color3B(mul255(font.r, quad.color.r), mul255(font.g, quad.color.g), mul255(font.b, quad.color.b)),
                          quad.greyScale);
    }

    // A bitmap-font label whose font file is missing: its lines in the pictures' font, at the
    // size the font's name gives and in the colour it names, tinted by the label's colour, in
    // the box the label laid them out in (a line the font draws wider than the shared metrics
    // measured is squeezed into its room, so that nothing laid out after it is overdrawn).
    void missingFontText(const QuadCommand& quad, const LabelBMFont* label)
    {
        const std::vector<std::string>& texts = label->getLines();
        const std::vector<float>& widths = label->getLineWidths();
        Size box = label->getContentSize();
        if (texts.empty() || texts.size() != widths.size()) return;
        TextAlignment alignment = label->getAlignment();
        double align = alignment == TextAlignment::CENTER ? 0.5 : alignment == TextAlignment::RIGHT ? 1.0 : 0.0;
        std::vector<TextLine> lines;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            TextLine line;
            line.text = texts[i];
            line.x = label->lineStartX(i);
            line.width = widths[i];
            line.align = align;
            lines.push_back(line);
        }
        std::string file(quad.textureName);
        cairo_matrix_t m;
        if (blockMatrix(quad.corners, box.width, box.height, m))
            textLines(m, lines, box.height / double(lines.size()), LabelBMFont::missingFontSize(file),
                      fontColor(file, quad), quad.opacity);
    }

    void particles(const QuadCommand& quad)
    {
        const auto* emitter = dynamic_cast<const ParticleSystem*>(quad.node);
        std::vector<Point> at;
        // The picture is as large as the emitter's scale makes it, and turns with it.
        AffineTransform look = emitter ? emitter->nodeToWorldTransform() : AffineTransform::identity();
        look.tx = look.ty = 0;
        if (emitter) {
            std::vector<Point> origins = emitter->getParticleOrigins();
            AffineTransform toWorld = AffineTransform::identity();
            if (emitter->getPositionType() == PositionType::GROUPED) toWorld = emitter->nodeToWorldTransform();
            else if (emitter->getPositionType() == PositionType::RELATIVE && emitter->getParent())
                toWorld = emitter->getParent()->nodeToWorldTransform();
            for (const Point& p : origins) at.push_back(toWorld.apply(p));
        } else {
            at.push_back(quad.corners[0]);
        }
        Texture2D* texture = quad.textureName.empty() ? nullptr : TextureCache::shared()->addImage(std::string(quad.textureName));
        Size size = texture ? texture->getContentSize() : Size();
        Color3B color = shownColor(quad.color, quad.greyScale);
        for (const Point& p : at) {
            if (texture && !texture->getPixels().empty()) {
                float hw = size.width / 2, hh = size.height / 2;
                Point corners[4] = {look.apply(Point(-hw, -hh)), look.apply(Point(hw, -hh)), look.apply(Point(hw, hh)),
                                    look.apply(Point(-hw, hh))};
                for (Point& corner : corners) corner = Point(corner.x + p.x, corner.y + p.y);
                textured(texture, Rect(Point(), size), false, false, false, corners, quad.color, quad.opacity,
                         quad.greyScale);
            } else {
                // No picture: a dot of the emitter's colour.
                Point d = device(p);
                if (!std::isfinite(d.x) || !std::isfinite(d.y)) continue;
                cairo_arc(cr, d.x, d.y, 2 * scale, 0, 2 * M_PI);
                cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, quad.opacity / 255.0);
                cairo_fill(cr);
            }
        }
    }

    void missing(const QuadCommand& quad)
    {
        cairo_save(cr);
        cairo_set_source_rgba(cr, 1.0, 0.0, 1.0, 1.0);
        cairo_set_line_width(cr, 1.0);
        Point d[4];
        double cx = 0, cy = 0;
        for (int i = 0; i < 4; ++i) {
            d[i] = device(quad.corners[i]);
            cx += d[i].x / 4;
            cy += d[i].y / 4;
        }
        for (int i = 0; i < 4; ++i) {
            // Half a pixel in, so that the line covers whole pixels of a box on pixel edges.
            double x = d[i].x + (d[i].x < cx ? 0.5 : d[i].x > cx ? -0.5 : 0);
            double y = d[i].y + (d[i].y < cy ? 0.5 : d[i].y > cy ? -0.5 : 0);
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        cairo_stroke(cr);
        std::string name(quad.frameName.empty() ? quad.textureName : quad.frameName);
        if (!name.empty()) {
            setFont(MISSING_NAME_SIZE * scale);
            cairo_text_extents_t extents;
            cairo_text_extents(cr, name.c_str(), &extents);
            cairo_move_to(cr, cx - extents.x_advance / 2, cy - (extents.y_bearing + extents.height / 2));
            cairo_show_text(cr, name.c_str());
        }
        cairo_restore(cr);
    }
};

PictureRenderer::PictureRenderer(const std::string& fontFile) : _impl(new Impl())
{
    _impl->fontFile = fontFile;
}

PictureRenderer::~PictureRenderer() = default;

void PictureRenderer::beginFrame()
{
    Director* director = Director::shared();
    double factor = director->getContentScaleFactor();
    _impl->scale = factor > 0 ? factor : 1;
    Size window = director->getWinSize();
    int w = std::max(1, int(std::lround(window.width * _impl->scale)));
    int h = std::max(1, int(std::lround(window.height * _impl->scale)));
    _impl->resize(w, h);
    ++_impl->frame;
    _impl->dropStaleTextures();
    cairo_t* cr = _impl->cr;
    cairo_reset_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, _clearColor.r / 255.0, _clearColor.g / 255.0, _clearColor.b / 255.0, _clearColor.a / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void PictureRenderer::endFrame()
{
    _impl->loose.destroy();
    if (!_impl->cr) return;
    cairo_reset_clip(_impl->cr);
    cairo_surface_flush(_impl->surface);
}

void PictureRenderer::drawQuad(const QuadCommand& command)
{
    if (!_impl->cr || !Impl::finite(command.corners)) return;
    switch (command.kind) {
    case QuadKind::SPRITE: {
        const auto* sprite = dynamic_cast<const Sprite*>(command.node);
        Texture2D* texture = sprite ? sprite->getTexture() : TextureCache::shared()->textureForKey(std::string(command.textureName));
        bool mirrored = !(texture && texture->wordsStayUnmirrored());
        if (!_impl->textured(texture, command.textureRect, command.rotated, command.flipX && mirrored,
                             command.flipY && mirrored, command.corners, command.color, command.opacity,
                             command.greyScale))
            _impl->missing(command);
        break;
    }
    case QuadKind::TEXT:
        if (const auto* bitmap = dynamic_cast<const LabelBMFont*>(command.node)) _impl->bitmapText(command, bitmap);
        else _impl->systemText(command);
        break;
    case QuadKind::PARTICLES: _impl->particles(command); break;
    }
}

void PictureRenderer::drawColorRect(const ColorRectCommand& command)
{
    cairo_t* cr = _impl->cr;
    if (!cr || command.color.a == 0 || !Impl::finite(command.corners)) return;
    for (int i = 0; i < 4; ++i) {
        Point d = _impl->device(command.corners[i]);
        if (i == 0) cairo_move_to(cr, d.x, d.y);
        else cairo_line_to(cr, d.x, d.y);
    }
    cairo_close_path(cr);
    const Color4B& c = command.color;
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
    cairo_fill(cr);
}

void PictureRenderer::setScissor(bool enabled, const Rect& rect)
{
    cairo_t* cr = _impl->cr;
    if (!cr) return;
    cairo_reset_clip(cr);
    if (!enabled) return;
    if (!std::isfinite(rect.origin.x) || !std::isfinite(rect.origin.y) || !std::isfinite(rect.size.width) ||
        !std::isfinite(rect.size.height)) {
        // A broken rectangle lets nothing through.
        cairo_rectangle(cr, 0, 0, 0, 0);
        cairo_clip(cr);
        return;
    }
    // The scissor test works on whole pixels.
    double s = _impl->scale;
    double x0 = std::round(rect.getMinX() * s), x1 = std::round(rect.getMaxX() * s);
    double y0 = std::round(_impl->height - rect.getMaxY() * s), y1 = std::round(_impl->height - rect.getMinY() * s);
    cairo_rectangle(cr, x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
    cairo_clip(cr);
}

void PictureRenderer::drawMissing(const QuadCommand& command)
{
    if (!_impl->cr || !Impl::finite(command.corners)) return;
    if (command.kind == QuadKind::TEXT) {
        if (const auto* bitmap = dynamic_cast<const LabelBMFont*>(command.node)) _impl->missingFontText(command, bitmap);
        return;
    }
    _impl->missing(command);
}

bool PictureRenderer::writePicture(const std::string& path)
{
    if (!_impl->surface) {
        log("no picture written to %s: no frame drawn yet", path.c_str());
        return false;
    }
    cairo_surface_flush(_impl->surface);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        log("picture %s cannot be written: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool written = encodePNG(file, _impl->surface);
    if (std::fclose(file) != 0) written = false;
    if (!written) {
        log("picture %s cannot be written: the PNG could not be encoded or stored", path.c_str());
        std::remove(path.c_str());
        return false;
    }
    return true;
}

int PictureRenderer::width() const { return _impl->width; }

int PictureRenderer::height() const { return _impl->height; }

Color4B PictureRenderer::pixelAt(int x, int y) const
{
    if (!_impl->surface || x < 0 || y < 0 || x >= _impl->width || y >= _impl->height) return Color4B(0, 0, 0, 0);
    cairo_surface_flush(_impl->surface);
    const unsigned char* data = cairo_image_surface_get_data(_impl->surface);
    int stride = cairo_image_surface_get_stride(_impl->surface);
    uint32_t v = reinterpret_cast<const uint32_t*>(data + std::size_t(y) * stride)[x];
    unsigned a = v >> 24, r = (v >> 16) & 0xff, g = (v >> 8) & 0xff, b = v & 0xff;
    if (a == 0) return Color4B(0, 0, 0, 0);
    auto straight = [a](unsigned c) { return uint8_t(std::min(255u, (c * 255 + a / 2) / a)); };
    return Color4B(straight(r), straight(g), straight(b), uint8_t(a));
}

std::vector<uint8_t> PictureRenderer::pixels() const
{
    std::vector<uint8_t> out(std::size_t(_impl->width) * _impl->height * 4);
    if (!_impl->surface) return out;
    cairo_surface_flush(_impl->surface);
    const unsigned char* data = cairo_image_surface_get_data(_impl->surface);
    int stride = cairo_image_surface_get_stride(_impl->surface);
    for (int y = 0; y < _impl->height; ++y)
        straightRow(reinterpret_cast<const uint32_t*>(data + std::size_t(y) * stride), _impl->width,
                    out.data() + std::size_t(y) * _impl->width * 4);
    return out;
}

bool PictureRenderer::hasFont() const { return fontFaceFor(_impl->fontFile) != nullptr; }

cairo_font_face_t* PictureRenderer::fontFace(const std::string& file) { return fontFaceFor(file); }

std::size_t PictureRenderer::cachedTextureCount() const { return _impl->textures.size(); }

std::size_t PictureRenderer::cachedBytes() const { return _impl->cachedBytes; }

void PictureRenderer::setCacheLimit(std::size_t bytes) { _impl->cacheLimit = bytes; }

} // namespace engine
