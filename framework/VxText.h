// Text helpers every screen uses: printf formatting into a string, numbered placeholders
// ("@1", "@2", ...), in-place replacement, joining and splitting, integers as text, the named
// colours of rich text, UTF-8 lead-byte tests, fitting a text into a width, comparing dotted
// version numbers, and hexadecimal and lower-case conversion.
//
// Texts are byte strings; UTF-8 is never decoded, only measured by its lead bytes. Functions
// that return `const char*` return a frame text: the characters of an autoreleased engine
// string, valid until the autorelease pool drains at the end of the frame (copy to keep).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Geometry.h"

// printf formatting of the arguments; the empty format gives the empty string. A format that
// the C library cannot encode gives, after a few attempts, the format text itself.
std::string VxFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text with "@1" replaced by the first further argument, "@2" by the second, and so on;
// the arguments are texts ended by a null pointer. Stops at the first placeholder the text
// lacks, when the arguments run out, or after the tenth.
const char* VxStringFromFormat(const char* text, ...) __attribute__((sentinel));

// Replaces every occurrence of search in text, left to right, never inside an inserted
// replacement; true when something was replaced. An empty search replaces nothing.
bool VxStringReplace(std::string& text, const std::string& search, const std::string& replacement);

// The two texts joined (null counts as empty), whole however long.
const char* VxStringByAppending(const char* first, const char* second);

// The integer written with "%i".
const char* VxStringFromInteger(int value);

// The pieces between the separator's occurrences, empty pieces included; the empty text gives
// one empty piece. An empty separator gives the whole text as the one piece.
std::vector<std::string> VxStringSplit(const std::string& text, const std::string& separator);

// "RED", "BLUE", "ORANGE", "YELLOW", "GREEN" (exact, upper case); any other name is black.
engine::Color3B VxColorFromName(const std::string& name);

// The byte length of the UTF-8 sequence a lead byte starts: 1, 2, 3 or 4, 0 for a byte that
// starts none (a continuation byte or 0xF8 and above). A null text gives 0.
int VxUTFStringBytes(const char* text);
// True for the bytes 0xC0 to 0xFC.
bool VxIsStartOfChinese(unsigned char byte);
// True for 0 to 128, 128 included.
bool VxIsAscii(int character);
// True for '0' to '9'.
bool VxIsAsciiNumber(int character);

// How many bytes of the text go on one line of at most maxWidth pixels: characters are added
// one whole UTF-8 sequence at a time, and the count stops at the character whose width first
// reaches maxWidth (that character included). width receives the last measured width. Widths
// come from VxMeasureStringWidth.
std::size_t VxCountStringCanDisplayInWidth(const std::string& text, const std::string& font, int fontSize,
                                           float maxWidth, float& width);

// Positive when first is the newer "major.minor.patch" version, 0 when equal, negative when
// older; missing or unreadable parts count as 0.
int VxVersionCompare(const std::string& first, const std::string& second);

// 2 x length upper-case hexadecimal digits, the high half of each byte first.
std::string cpHexString(const unsigned char* data, std::size_t length);
// Lower-cases ASCII letters in place; cpGetLower returns a lower-cased copy.
void cpToLower(std::string& text);
std::string cpGetLower(const std::string& text);

// The longest start of the text of at most maxBytes bytes that ends on a UTF-8 character
// boundary.
std::string VxCutUtf8(const std::string& text, std::size_t maxBytes);
