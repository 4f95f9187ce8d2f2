// Labels drawn with a bitmap font: a ".fnt" file in the text form of the common font tools
// ("info", "common lineHeight=.. base=..", "page id=0 file=..", "char id=.. x= y= width=
// height= xoffset= yoffset= xadvance=", "kerning first= second= amount="), beside its page
// picture. BMFontConfiguration holds one parsed file (shared, cached by file); LabelBMFont
// shows a UTF-8 text in it.
//
// Metrics: a line is as wide as the sum of its glyphs' advances (plus kerning between
// neighbours) and lineHeight high; the label's content size is its widest line by the number
// of lines. A character the font lacks is logged once per font and character and stands in
// the system font at the size the font's name gives (missingFontSize): it takes the room the
// shared text metrics give it there, and a label holding one has every line at least as high
// as that font's line.
// With a line width, lines break before a word that would overflow (Chinese characters break
// anywhere, a single overlong word stays whole); the alignment places each line within the
// widest. Sizes are in points (pixels over the content scale factor). A missing font is
// logged once; the label is then laid out as the system font's text at the size the font's
// name gives (missingFontSize), by the shared text metrics, wrapped and aligned the same way,
// and its text goes to the renderer as a missing picture in that box (a renderer that draws
// pictures shows it there).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Node.h"
#include "TextAlignment.h"

namespace engine {

struct BMFontGlyph {
    Rect rect;        // in the page picture, points
    float xOffset = 0;
    float yOffset = 0;
    float xAdvance = 0;
};

class BMFontConfiguration : public Object {
public:
    // The parsed font of a file (cached); null when it is missing or unreadable (logged once).
    static BMFontConfiguration* configurationFor(const std::string& fntFile);
    static void purgeCache();

    const std::string& getFile() const { return _file; }
    // The page picture, as found next to the font file.
    const std::string& getAtlasName() const { return _atlasName; }
    float getLineHeight() const { return _lineHeight; }
    float getBase() const { return _base; }
    // Null when the font has no glyph for the character.
    const BMFontGlyph* glyph(uint32_t codePoint) const;
    float kerning(uint32_t first, uint32_t second) const;
    std::size_t glyphCount() const { return _glyphs.size(); }
    // Whether the page picture was found beside the file.
    bool hasPage() const { return _hasPage; }

private:
    BMFontConfiguration() = default;
    bool _parse(const std::string& text);

    std::string _file;
    std::string _atlasName;
    float _lineHeight = 0;
    float _base = 0;
    bool _hasPage = false;
    std::map<uint32_t, BMFontGlyph> _glyphs;
    std::map<uint64_t, float> _kerning;
};

class LabelBMFont : public Node {
public:
    // A width of 0 or less is automatic (no wrapping).
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0,
                               TextAlignment alignment = TextAlignment::LEFT, const Point& imageOffset = Point());
    static LabelBMFont* create();
    ~LabelBMFont() override;

    bool initWithString(const std::string& text, const std::string& fntFile, float width, TextAlignment alignment,
                        const Point& imageOffset);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _string; }
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return _fntFile; }
    void setWidth(float width);
    float getWidth() const { return _width; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return _alignment; }

    // The lines as laid out, and each one's width in points.
    const std::vector<std::string>& getLines() const { return _lines; }
    const std::vector<float>& getLineWidths() const { return _lineWidths; }
    // Where a line starts along x within the content box (by the alignment).
    float lineStartX(std::size_t line) const;
    // The height of each line in points.
    float getLineHeight() const { return _lineHeight; }
    // A piece of a line: characters the font holds (drawn from its glyphs) or characters it
    // lacks (drawn in the system font), where it starts along the line and the room it takes.
    struct GlyphRun {
        std::string text;
        float x = 0;
        float width = 0;
        bool held = true;
    };
    // A line's pieces in order; none when the font file is missing.
    const std::vector<GlyphRun>& lineRuns(std::size_t line) const;
    // Whether the label's font file is missing (its text is laid out in the system font).
    bool isMissingFont() const { return !_config; }

    // The size in points of the system font standing in for a missing bitmap font: the first
    // number in the font's file name is its glyphs' height in the art's pixels
    // ("Font/yellow_24.fnt": 24 pixels, 12 points at a content scale of 2), 20 pixels when the
    // name has none.
    static float missingFontSize(const std::string& fntFile);

    // Whether labels made from now on treat a font whose page picture is missing as a missing
    // font (off by default). A program that only draws pictures turns it on: such a font's
    // glyphs cannot be shown, and its texts then take the size the font's name gives rather
    // than that of glyphs nobody sees.
    static void setPagelessFontsStandIn(bool standIn);

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

protected:
    // For labels of the framework that are bitmap-font labels themselves.
    LabelBMFont() = default;

private:
    // The font of a file, or null when the file is missing, or its page picture is and such
    // fonts stand in.
    static BMFontConfiguration* drawableFont(const std::string& fntFile);
    void _layout();

    std::string _string;
    std::string _fntFile;
    BMFontConfiguration* _config = nullptr; // retained
    float _width = 0;
    TextAlignment _alignment = TextAlignment::LEFT;
    Point _imageOffset;
    std::vector<std::string> _lines;
    std::vector<float> _lineWidths;
    std::vector<std::vector<GlyphRun>> _runs;
    float _lineHeight = 0;
};

} // namespace engine
