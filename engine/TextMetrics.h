// How large a text is drawn in a font. One provider serves system-font labels and the host's
// answer to text-width questions, so the game's own layout agrees with what labels report.
//
// The default provider's formula, in points for a font size s (the font name is not used):
//   - a code point below U+0080 is 0.5 s wide, but a tab is 2 s (four spaces);
//   - any other code point (Chinese and the rest) is 1.0 s wide;
//   - a line is 1.25 s high; "\n" starts a new line; the width is the widest line's;
//   - the empty text is 0 wide and one line high.
// A malformed UTF-8 byte counts as one character, the code point of its value (so one at
// 0x80 or above is wide).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Geometry.h"

namespace engine {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Width of one line (any "\n" is treated as a narrow character).
    virtual float lineWidth(const std::string& text, const std::string& font, float size) const;
    virtual float lineHeight(const std::string& font, float size) const;
    // The size of a text that may hold several lines.
    Size measure(const std::string& text, const std::string& font, float size) const;
    // The text broken into lines no wider than width: at "\n", and before a word that would
    // overflow (Chinese characters break anywhere). A width of 0 or less means no wrapping.
    std::vector<std::string> wrap(const std::string& text, const std::string& font, float size, float width) const;

    // The provider in use; set replaces it (null restores the default).
    static const TextMetrics* shared();
    static void setShared(std::unique_ptr<TextMetrics> provider);
};

// Splits UTF-8 text into code points; a malformed byte becomes a code point of its own.
std::vector<uint32_t> utf8CodePoints(const std::string& text);
// Appends the UTF-8 form of one code point (one to four bytes).
void utf8Append(std::string& out, uint32_t codePoint);
// The byte length of the UTF-8 sequence starting at text[i], never past the end.
std::size_t utf8SequenceLength(const std::string& text, std::size_t i);

} // namespace engine
