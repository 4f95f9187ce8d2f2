/*
 * Estimates text sizes by formula and breaks text into lines, decoding UTF-8 on the way. Bytes are
 * grouped by utf8SequenceLength, turned into code points by utf8CodePoints and given widths by
 * charWidth. Measuring and wrapping both go through the virtual lineWidth, so a replacement
 * provider that overrides it changes both alike. The provider in use is one object owned here and
 * swapped through setShared.
 */
#include "TextMetrics.h"

#include <algorithm>

namespace engine {

namespace {
std::unique_ptr<TextMetrics>& provider()
{
    // Built on first use. Callers get a reference to the owner itself, which lets setShared
    // replace the object in place.
    static std::unique_ptr<TextMetrics> current(new TextMetrics());
    return current;
}

float charWidth(uint32_t codePoint, float size)
{
    if (codePoint == '\t') return 2.0f * size;
    return codePoint < 0x80 ? 0.5f * size : size;
}

bool isWide(uint32_t codePoint) { return codePoint >= 0x80; }
} // namespace

// Needs i below text.size(). The result is at least 1, even for a stray continuation byte or a
// sequence cut off by the end, so loops that step by it always advance. Only the bit patterns are
// checked: over-long forms pass as whole sequences.
std::size_t utf8SequenceLength(const std::string& text, std::size_t i)
{
    unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t want = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + want > text.size()) return 1;
    for (std::size_t k = 1; k < want; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    }
    return want;
}

void utf8Append(std::string& out, uint32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::vector<uint32_t> utf8CodePoints(const std::string& text)
{
    std::vector<uint32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = utf8SequenceLength(text, i);
        unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t cp;
        if (n == 1) {
            cp = c;
        } else {
            // The mask keeps the lead byte's payload bits: for n = 3 it is 0x0F, so E4 B8 AD gives
            // 4, then 0x138, then U+4E2D.
            cp = c & (0xFF >> (n + 1));
            for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        points.push_back(cp);
        i += n;
    }
    return points;
}

float TextMetrics::lineWidth(const std::string& text, const std::string&, float size) const
{
    float width = 0;
    for (uint32_t cp : utf8CodePoints(text)) width += charWidth(cp, size);
    return width;
}

float TextMetrics::lineHeight(const std::string&, float size) const { return 1.25f * size; }

Size TextMetrics::measure(const std::string& text, const std::string& font, float size) const
{
    float width = 0;
    int lines = 1;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        width = std::max(width, lineWidth(text.substr(start, end == std::string::npos ? std::string::npos : end - start), font, size));
        if (end == std::string::npos) break;
        ++lines;
        start = end + 1;
    }
    return Size(width, lines * lineHeight(font, size));
}

std::vector<std::string> TextMetrics::wrap(const std::string& text, const std::string& font, float size,
                                           float width) const
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty paragraph still yields one empty line here and below, so blank lines survive
        // and the result is never empty.
        if (width <= 0) {
            lines.push_back(paragraph);
        } else {
            // Break into pieces: a wide character alone, or a run of narrow non-space characters,
            // or a run of spaces.
            std::string line;
            float lineW = 0;
            std::size_t i = 0;
            while (i < paragraph.size()) {
                std::size_t j = i;
                std::size_t n = utf8SequenceLength(paragraph, j);
                std::vector<uint32_t> first = utf8CodePoints(paragraph.substr(j, n));
                // Any multi-byte sequence is a piece of its own: an over-long form of a narrow
                // character would otherwise stop the narrow run before it starts.
                if (n > 1 || isWide(first[0])) {
                    j += n;
                } else {
                    bool space = paragraph[j] == ' ';
                    // The first character's kind, space or not, fixes the run. A multi-byte
                    // sequence ends it, while a malformed byte after the first character counts as
                    // a non-space and stays within a word.
                    while (j < paragraph.size()) {
                        std::size_t m = utf8SequenceLength(paragraph, j);
                        unsigned char c = static_cast<unsigned char>(paragraph[j]);
                        if (c >= 0x80 && m > 1) break;
                        if ((paragraph[j] == ' ') != space) break;
                        j += m;
                    }
                }
                std::string piece = paragraph.substr(i, j - i);
                float pieceW = lineWidth(piece, font, size);
                // At size 20 and width 40, "ab cd" fills 20, then 30 with the space; "cd" would
                // make 50, so "ab " is closed and "cd" starts the next line. The check for an
                // empty line lets a piece wider than the width go in whole, since it is never
                // split.
                if (!line.empty() && lineW + pieceW > width) {
                    // Trailing spaces stay on the line they end.
                    if (piece[0] == ' ') {
                        // The whole run of spaces is added even past the width, so the next line
                        // does not begin with it.
                        line += piece;
                        lines.push_back(line);
                        line.clear();
                        lineW = 0;
                        i = j;
                        continue;
                    }
                    lines.push_back(line);
                    line.clear();
                    lineW = 0;
                }
                line += piece;
                lineW += pieceW;
                i = j;
            }
            lines.push_back(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

const TextMetrics* TextMetrics::shared() { return provider().get(); }

void TextMetrics::setShared(std::unique_ptr<TextMetrics> replacement)
{
    // Destroys the previous provider, so a pointer got earlier from shared() must not be used
    // after this call.
    provider() = replacement ? std::move(replacement) : std::make_unique<TextMetrics>();
}

} // namespace engine
