/*
 * Parses bitmap-font descriptions into cached configurations and lays out label text with them.
 * Creation and the font setter resolve the font; _layout then wraps the string, measures each line
 * and sets the content size, which draw passes on as a single quad. Font lengths are divided by
 * the director's content scale factor during parsing, so the factor must be set before a font is
 * first loaded. Without a configuration, measuring falls to the shared system metrics and drawing
 * to drawMissing.
 */
#include "LabelBMFont.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "AssetLog.h"
#include "Director.h"
#include "FileUtils.h"
#include "Renderer.h"
#include "RetainedMap.h"
#include "TextMetrics.h"

namespace engine {

namespace {

// Keyed by full path, so two names that resolve to the same file share one configuration. The map
// keeps the reference that came from new.
std::map<std::string, BMFontConfiguration*>& fontCache()
{
    static std::map<std::string, BMFontConfiguration*> cache;
    return cache;
}

// The key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> fields(const std::string& line)
{
    std::map<std::string, std::string> out;
    // Starts at the first space, which skips the tag: "char id=65 x=10" gives id and x only.
    std::size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        std::size_t v = eq + 1;
        std::string value;
        if (v < line.size() && line[v] == '"') {
            std::size_t close = line.find('"', v + 1);
            // An unclosed quote takes the rest of the line, and the index then lies past the end
            // and stops the loop.
            if (close == std::string::npos) close = line.size();
            value = line.substr(v + 1, close - v - 1);
            i = close + 1;
        } else {
            std::size_t end = line.find(' ', v);
            value = line.substr(v, end == std::string::npos ? std::string::npos : end - v);
            i = end;
        }
        out[key] = value;
    }
    return out;
}

float number(const std::map<std::string, std::string>& f, const char* key)
{
    // A missing key and a value that is no number both read as 0.
    auto it = f.find(key);
    return it == f.end() ? 0.0f : std::strtof(it->second.c_str(), nullptr);
}

// A character code of the file: false when it is missing, negative or beyond Unicode, so a
// damaged file never converts an out-of-range number.
bool characterCode(const std::map<std::string, std::string>& f, const char* key, uint32_t& code)
{
    auto it = f.find(key);
    if (it == f.end()) return false;
    char* end = nullptr;
    long long v = std::strtoll(it->second.c_str(), &end, 10);
    // An end pointer that has not moved means there were no digits. A value too large for long
    // long saturates and fails the range test.
    if (end == it->second.c_str() || v < 0 || v > 0x10FFFF) return false;
    code = static_cast<uint32_t>(v);
    return true;
}

// Glyph metrics in the form the shared wrapping expects: the width of a piece of text. A
// character the font lacks is as wide as the system font standing in for it draws it.
class GlyphMetrics : public TextMetrics {
public:
    GlyphMetrics(const BMFontConfiguration* config, const std::string& fntFile)
        : _config(config), _fntFile(fntFile), _standInSize(LabelBMFont::missingFontSize(fntFile))
    {
    }
    // Font name and size are ignored because the configuration fixes both. Kerning links
    // neighbours inside this text only, since previous starts at 0.
    float lineWidth(const std::string& text, const std::string&, float) const override
    {
        float width = 0;
        uint32_t previous = 0;
        for (uint32_t cp : utf8CodePoints(text)) width += advance(cp, previous);
        return width;
    }
    float lineHeight(const std::string&, float) const override { return _config->getLineHeight(); }

    // The room one character takes after the one before it (0 at a line's start or after a
    // character the font lacks); previous becomes the character when the font holds it.
    float advance(uint32_t cp, uint32_t& previous) const
    {
        const BMFontGlyph* g = _config->glyph(cp);
        if (!g) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
            logAssetOnce("font " + _fntFile + " lacks " + code);
            // Breaks the kerning chain, so the next character is not kerned against one drawn in
            // another font.
            previous = 0;
            std::string one;
            utf8Append(one, cp);
            return TextMetrics::shared()->lineWidth(one, "", _standInSize);
        }
        // With an advance of 10 and a kerning of -1 the character takes 9; the kerning is charged
        // to the second of the pair.
        float width = (previous ? _config->kerning(previous, cp) : 0.0f) + g->xAdvance;
        previous = cp;
        return width;
    }
    float standInSize() const { return _standInSize; }

private:
    const BMFontConfiguration* _config;
    std::string _fntFile;
    float _standInSize;
};

} // namespace

BMFontConfiguration* BMFontConfiguration::configurationFor(const std::string& fntFile)
{
    std::string path = FileUtils::shared()->fullPathForFilename(fntFile);
    auto found = fontCache().find(path);
    // The caller gets a pointer owned by the cache and must retain it to keep it. Failures are not
    // cached, so a later call tries the file again.
    if (found != fontCache().end()) return found->second;
    std::string text;
    if (fntFile.empty() || !FileUtils::shared()->getFileData(path, text)) {
        logMissingAsset("font", fntFile);
        return nullptr;
    }
    BMFontConfiguration* config = new BMFontConfiguration();
    config->_file = fntFile;
    if (!config->_parse(text)) {
        config->release();
        logAssetOnce("unreadable font: " + fntFile);
        return nullptr;
    }
    std::size_t slash = fntFile.rfind('/');
    // The page name is relative to the font's folder: "fonts/a.fnt" with page "a.png" gives
    // "fonts/a.png".
    config->_atlasName = (slash == std::string::npos ? std::string() : fntFile.substr(0, slash + 1)) + config->_atlasName;
    FileUtils* files = FileUtils::shared();
    // Without a page line the name is at most the folder, which is no plain file, so the font
    // counts as having no page.
    config->_hasPage = !config->_atlasName.empty() && files->isFileExist(files->fullPathForFilename(config->_atlasName));
    fontCache()[path] = config;
    return config;
}

void BMFontConfiguration::purgeCache()
{
    clearRetained(fontCache());
}

bool BMFontConfiguration::_parse(const std::string& text)
{
    float factor = Director::shared()->getContentScaleFactor();
    // Keeps the divisions below from dividing by zero or flipping signs. With factor 2, a
    // lineHeight of 32 becomes 16 points.
    if (factor <= 0) factor = 1;
    bool common = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // getline leaves the carriage return of a CRLF file, which would otherwise end up in the
        // last value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string tag = line.substr(0, line.find(' '));
        auto f = fields(line);
        if (tag == "common") {
            common = true;
            _lineHeight = number(f, "lineHeight") / factor;
            _base = number(f, "base") / factor;
        } else if (tag == "page") {
            // Only page 0 is used; a page line without an id also reads as 0.
            if (number(f, "id") == 0) _atlasName = f["file"];
        } else if (tag == "char") {
            BMFontGlyph g;
            g.rect = Rect(number(f, "x") / factor, number(f, "y") / factor, number(f, "width") / factor,
                          number(f, "height") / factor);
            g.xOffset = number(f, "xoffset") / factor;
            g.yOffset = number(f, "yoffset") / factor;
            g.xAdvance = number(f, "xadvance") / factor;
            uint32_t id;
            if (characterCode(f, "id", id)) {
                // A repeated id replaces the earlier glyph.
                _glyphs[id] = g;
            } else {
                logAssetOnce("font " + _file + " has a glyph without a valid id: " + line);
            }
        } else if (tag == "kerning") {
            uint32_t first, second;
            if (characterCode(f, "first", first) && characterCode(f, "second", second)) {
                // The pair is packed with the first code in the high 32 bits, so 65 then 86 and 86
                // then 65 are separate entries. The lookup in kerning must build the key the same
                // way.
                _kerning[(uint64_t(first) << 32) | second] = number(f, "amount") / factor;
            } else {
                logAssetOnce("font " + _file + " has a kerning without valid codes: " + line);
            }
        }
    }
    // The common line is the one thing required; a file with no char lines still loads and then
    // lacks every character.
    return common;
}

const BMFontGlyph* BMFontConfiguration::glyph(uint32_t codePoint) const
{
    auto found = _glyphs.find(codePoint);
    // The pointer leads into the configuration, so it must not outlive it.
    return found == _glyphs.end() ? nullptr : &found->second;
}

float BMFontConfiguration::kerning(uint32_t first, uint32_t second) const
{
    auto found = _kerning.find((uint64_t(first) << 32) | second);
    return found == _kerning.end() ? 0.0f : found->second;
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment, const Point& imageOffset)
{
    LabelBMFont* label = new LabelBMFont();
    label->initWithString(text, fntFile, width, alignment, imageOffset);
    // The caller must retain the label to keep it beyond the next drain of the autorelease pool.
    label->autorelease();
    return label;
}

LabelBMFont* LabelBMFont::create() { return create("", "", 0, TextAlignment::LEFT, Point()); }

namespace {
// Shared by all labels and read when a font is resolved, so changing it leaves existing labels as
// they are until their font is set again.
bool pagelessFontsStandIn = false;
}

void LabelBMFont::setPagelessFontsStandIn(bool standIn) { pagelessFontsStandIn = standIn; }

BMFontConfiguration* LabelBMFont::drawableFont(const std::string& fntFile)
{
    BMFontConfiguration* config = BMFontConfiguration::configurationFor(fntFile);
    if (config && !config->hasPage() && pagelessFontsStandIn) {
        logAssetOnce("font " + fntFile + " has no page picture: its texts stand in the system font");
        // Null makes the label treat the font as missing, although the configuration stays in the
        // cache.
        return nullptr;
    }
    return config;
}

LabelBMFont::~LabelBMFont() { releaseAndClear(_config); }

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment, const Point& imageOffset)
{
    init();
    setAnchorPoint(Point(0.5f, 0.5f));
    _string = text;
    _width = width;
    _alignment = alignment;
    _imageOffset = imageOffset;
    _fntFile = fntFile;
    // An empty name skips the lookup, so a label created without a font logs no missing asset.
    if (!fntFile.empty()) assignRetained(_config, drawableFont(fntFile));
    _layout();
    return true;
}

void LabelBMFont::setString(const std::string& text)
{
    if (text == _string) return;
    _string = text;
    _layout();
}

void LabelBMFont::setFntFile(const std::string& fntFile)
{
    _fntFile = fntFile;
    assignRetained(_config, drawableFont(fntFile));
    _layout();
}

void LabelBMFont::setWidth(float width)
{
    _width = width;
    _layout();
}

void LabelBMFont::setAlignment(TextAlignment alignment)
{
    _alignment = alignment;
    _layout();
}

void LabelBMFont::_layout()
{
    _lines.clear();
    _lineWidths.clear();
    _runs.clear();
    // Without its font the text is measured as the system font draws it in its stead.
    std::optional<GlyphMetrics> glyphs;
    if (_config) glyphs.emplace(_config, _fntFile);
    const TextMetrics& metrics = glyphs ? *glyphs : *TextMetrics::shared();
    // The size matters only for the system font; GlyphMetrics ignores it.
    float size = _config ? 0.0f : missingFontSize(_fntFile);
    _lines = metrics.wrap(_string, "", size, _width);
    float widest = 0;
    float lineHeight = metrics.lineHeight("", size);
    for (const std::string& line : _lines) {
        float w = 0;
        if (glyphs) {
            // The line in runs of characters the font holds and characters it lacks.
            std::vector<GlyphRun> runs;
            uint32_t previous = 0;
            for (uint32_t cp : utf8CodePoints(line)) {
                bool held = _config->glyph(cp) != nullptr;
                float advance = glyphs->advance(cp, previous);
                // A new run starts at the width reached so far. Two held characters of 10 and a
                // lacking one of 12 give a run at 0 of width 20 and a run at 20 of width 12.
                if (runs.empty() || runs.back().held != held) runs.push_back(GlyphRun{std::string(), w, 0, held});
                utf8Append(runs.back().text, cp);
                runs.back().width += advance;
                w += advance;
                if (!held)
                    lineHeight = std::max(lineHeight, TextMetrics::shared()->lineHeight("", glyphs->standInSize()));
            }
            // Pushed even when the line is empty, so that run lists and lines share their index.
            _runs.push_back(std::move(runs));
        } else {
            w = metrics.lineWidth(line, "", size);
        }
        _lineWidths.push_back(w);
        widest = std::max(widest, w);
    }
    _lineHeight = lineHeight;
    // The width is that of the widest line, not the wrapping limit. Three lines of height 16 give
    // 48, while an empty string gets height 0 whatever wrap returns.
    setContentSize(Size(widest, _string.empty() ? 0.0f : lineHeight * _lines.size()));
}

const std::vector<LabelBMFont::GlyphRun>& LabelBMFont::lineRuns(std::size_t line) const
{
    static const std::vector<GlyphRun> none;
    // Labels in the system font have no runs, so they get the empty list, as does an index past
    // the end. The reference holds until the next layout.
    return line < _runs.size() ? _runs[line] : none;
}

float LabelBMFont::missingFontSize(const std::string& fntFile)
{
    constexpr float UNNAMED_PIXELS = 20;
    // Drops the folder so that its digits are not taken for a size; with no slash, npos + 1 wraps
    // to 0 and keeps the whole name. "fonts2/title_24.fnt" gives 24 pixels, or 12 points at factor
    // 2.
    std::string name = fntFile.substr(fntFile.rfind('/') + 1);
    std::size_t digit = name.find_first_of("0123456789");
    float pixels = digit == std::string::npos ? 0.0f : std::strtof(name.c_str() + digit, nullptr);
    if (!(pixels > 0)) pixels = UNNAMED_PIXELS;
    float factor = Director::shared()->getContentScaleFactor();
    return pixels / (factor > 0 ? factor : 1.0f);
}

float LabelBMFont::lineStartX(std::size_t line) const
{
    if (line >= _lineWidths.size()) return 0;
    // A line of 60 in a label 100 wide leaves 40, so it starts at 20 when centred and at 40 when
    // right-aligned. The widest line starts at 0 in each case.
    float room = _contentSize.width - _lineWidths[line];
    switch (_alignment) {
    case TextAlignment::CENTER: return room / 2;
    case TextAlignment::RIGHT: return room;
    default: return 0;
    }
}

void LabelBMFont::draw(Renderer* renderer, const AffineTransform& nodeToWorld)
{
    if (_string.empty()) return;
    if (!_config) {
        // The font is missing: a renderer that draws pictures may still show the text.
        QuadCommand quad = nodeQuad(QuadKind::TEXT, this, nodeToWorld, Rect(Point(), _contentSize));
        quad.textureName = _fntFile;
        quad.text = _string;
        renderer->drawMissing(quad);
        return;
    }
    // One quad spans the whole content box, however many lines or runs the text has.
    QuadCommand quad = nodeQuad(QuadKind::TEXT, this, nodeToWorld, Rect(Point(), _contentSize));
    quad.textureName = _config->getAtlasName();
    quad.text = _string;
    renderer->drawQuad(quad);
}

} // namespace engine
