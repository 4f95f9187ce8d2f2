// A renderer that draws each frame into an image with cairo, so a screen can be looked at as
// a PNG file: the desktop launcher writes one per step, and tests compare screens with
// reference pictures.
//
// The image is the director's window in pixels (the design size times the content scale
// factor, 960 x 640 for 480 x 320 points at 2.0), sized again at each frame's start and
// cleared to the clear colour (opaque black unless set). World points go to pixels with y pointing up
// in the world and down in the picture.
//
// What each command becomes:
//   - a sprite quad: the texture's pixels of its rectangle, mapped onto the four corners (the
//     picture stored turned in its sheet, flips and trims included), multiplied by the tint
//     colour, in grey when asked (luminance 0.299 r + 0.587 g + 0.114 b, before the tint), at
//     its opacity. A texture without pixels (a compressed one) draws as a missing picture. A
//     texture whose words stay unmirrored (a stand-in box with its name) ignores the flips.
//   - a system-font label: its lines in the one real font (every font name maps to it, a
//     FreeType face of the file given, Chinese included), each line squeezed to fit the width
//     the engine's text metrics give it, so text stays inside the label's box.
//   - a bitmap-font label: its glyphs cut from the font's page picture; without the page
//     picture, the font's characters in the one real font, as high as the font's line, in the
//     room their glyphs take. Characters the font lacks, and all of a label whose font file
//     is missing, are drawn in the one real font in the room the label laid them out in
//     (squeezed to the width the engine's text metrics gave them), as high as the font's name
//     says in the art's pixels ("Font/white_24.fnt": 24, else 20) and in the colour its first
//     word names (white, yellow, blue, red, brown, green; else white), times the label's
//     colour.
//   - text of either kind darker than a luminance of 64, over a part of the picture darker
//     than 96 on average, gets a thin light outline, so that it stays legible there.
//   - particles: the emitter's picture centred on each living particle.
//   - a colour rectangle: filled with its colour and opacity.
//   - the scissor: a clip to its rectangle, in whole pixels.
//   - a missing picture: an outlined box with the picture's name in small text, so a screen
//     without its art stays readable.
// A rectangle larger than its texture tiles it with repeat wrap and stretches its edge pixels
// outwards with a clamp to the edge, as the device samples them. Sampling: an upright quad
// takes the nearest texel (exact at the art's own scale), a turned
// one is sampled smoothly unless its texture asks for nearest filters. Textures are converted
// (tinted, turned upright, flipped) once and kept while they are in use, within a bound of
// bytes when one is set; an entry unused for 300 frames is dropped. The picture is written a
// row at a time. A command at a position that is no number draws nothing.
// Main thread only, like every engine object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Renderer.h"

typedef struct _cairo_font_face cairo_font_face_t;

namespace engine {

class PictureRenderer : public Renderer {
public:
    // The font labels are drawn with; any font name maps to it.
    static const char* const DEFAULT_FONT_FILE;

    // The cairo face of a font file, read once for the process (FreeType, not the system's font
    // lookup, whose caches are never given back); null when the file cannot be read (logged
    // once). Whatever else draws text for the pictures (stand-in art) shares it.
    static cairo_font_face_t* fontFace(const std::string& file);

    explicit PictureRenderer(const std::string& fontFile = DEFAULT_FONT_FILE);
    ~PictureRenderer() override;
    PictureRenderer(const PictureRenderer&) = delete;
    PictureRenderer& operator=(const PictureRenderer&) = delete;

    void setClearColor(const Color4B& color) { _clearColor = color; }

    void beginFrame() override;
    void endFrame() override;
    void drawQuad(const QuadCommand& command) override;
    void drawColorRect(const ColorRectCommand& command) override;
    void setScissor(bool enabled, const Rect& rect) override;
    void drawMissing(const QuadCommand& command) override;
    // Writes the image as last drawn to a PNG file; false (logged) when it cannot.
    bool writePicture(const std::string& path) override;

    // The image in pixels; 0 x 0 before the first frame.
    int width() const;
    int height() const;
    // A pixel of the image (x right, y down from the top-left), not premultiplied; transparent
    // black outside the image.
    Color4B pixelAt(int x, int y) const;
    // Every pixel, RGBA, row by row from the top, not premultiplied.
    std::vector<uint8_t> pixels() const;
    // Whether the font file could be read (else labels draw in cairo's built-in sans face).
    bool hasFont() const;
    // Converted textures kept for later frames, and the bytes they take.
    std::size_t cachedTextureCount() const;
    std::size_t cachedBytes() const;
    // The bytes the converted textures kept may take; 0 (the default): no bound. A conversion
    // that would pass it first lets go of those not drawn in this frame, least lately drawn
    // first; one that still does not fit is drawn and let go. The picture is the same.
    void setCacheLimit(std::size_t bytes);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    Color4B _clearColor{0, 0, 0, 255};
};

} // namespace engine
