#include "VxText.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "String.h"
#include "VxDevice.h"

namespace {

const char* frameText(const std::string& text) { return engine::String::create(text)->getCString(); }

// Attempts at formatting before an encoding error gives up: one to learn the size, the rest
// doubling the buffer.
const int kFormatAttempts = 5;

} // namespace

std::string VxFormat(const char* format, ...)
{
    if (!format || !*format) return std::string();
    std::size_t size = std::strlen(format);
    if (size < 128) size = 128;
    std::vector<char> buffer;
    for (int attempt = 0; attempt < kFormatAttempts; ++attempt) {
        buffer.resize(size);
        va_list args;
        va_start(args, format);
        int needed = std::vsnprintf(buffer.data(), buffer.size(), format, args);
        va_end(args);
        if (needed < 0) {
            size *= 2;
            continue;
        }
        if (static_cast<std::size_t>(needed) < buffer.size()) return std::string(buffer.data(), needed);
        size = static_cast<std::size_t>(needed) + 1;
    }
    return std::string(format);
}

const char* VxStringFromFormat(const char* text, ...)
{
    std::string out = text ? text : "";
    va_list args;
    va_start(args, text);
    for (int n = 1; n <= 10; ++n) {
        const char* value = va_arg(args, const char*);
        if (!value) break;
        if (!VxStringReplace(out, "@" + std::to_string(n), value)) break;
    }
    va_end(args);
    return frameText(out);
}

bool VxStringReplace(std::string& text, const std::string& search, const std::string& replacement)
{
    if (search.empty()) return false;
    bool replaced = false;
    std::size_t at = 0;
    while ((at = text.find(search, at)) != std::string::npos) {
        text.replace(at, search.size(), replacement);
        at += replacement.size();
        replaced = true;
    }
    return replaced;
}

const char* VxStringByAppending(const char* first, const char* second)
{
    std::string out = first ? first : "";
    out += second ? second : "";
    return frameText(out);
}

const char* VxStringFromInteger(int value)
{
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, "%i", value);
    return engine::String::create(buffer)->getCString();
}

std::vector<std::string> VxStringSplit(const std::string& text, const std::string& separator)
{
    if (separator.empty()) return {text};
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

engine::Color3B VxColorFromName(const std::string& name)
{
    struct Named {
        const char* name;
        engine::Color3B color;
    };
    static const Named table[] = {
        {"RED", {240, 0, 0}},     {"BLUE", {0, 216, 216}},  {"ORANGE", {240, 170, 0}},
        {"YELLOW", {255, 255, 0}}, {"GREEN", {0, 255, 0}},
    };
    for (const Named& entry : table) {
        if (name == entry.name) return entry.color;
    }
    return engine::Color3B(0, 0, 0);
}

int VxUTFStringBytes(const char* text)
{
    if (!text) return 0;
    unsigned char c = static_cast<unsigned char>(*text);
    if (c < 0x80) return 1;
    if (c >= 0xC0 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF7) return 4;
    return 0;
}

bool VxIsStartOfChinese(unsigned char byte) { return byte >= 0xC0 && byte <= 0xFC; }

bool VxIsAscii(int character) { return character >= 0 && character <= 128; }

bool VxIsAsciiNumber(int character) { return character >= '0' && character <= '9'; }

std::size_t VxCountStringCanDisplayInWidth(const std::string& text, const std::string& font, int fontSize,
                                           float maxWidth, float& width)
{
    std::size_t count = 0;
    width = 0;
    while (count < text.size() && maxWidth > width) {
        int step = VxUTFStringBytes(text.c_str() + count);
        if (step <= 0) step = 1;
        // A sequence cut off by the end of the text takes what is left, never more.
        count = std::min(text.size(), count + static_cast<std::size_t>(step));
        width = VxMeasureStringWidth(text.c_str(), count, font.c_str(), fontSize);
    }
    return count;
}

int VxVersionCompare(const std::string& first, const std::string& second)
{
    auto value = [](const std::string& version) {
        int major = 0, minor = 0, patch = 0;
        std::sscanf(version.c_str(), "%d.%d.%d", &major, &minor, &patch);
        return static_cast<long long>(major) * 1000000 + static_cast<long long>(minor) * 1000 + patch;
    };
    long long difference = value(first) - value(second);
    if (difference > 2147483647LL) return 2147483647;
    if (difference < -2147483647LL) return -2147483647;
    return static_cast<int>(difference);
}

std::string cpHexString(const unsigned char* data, std::size_t length)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    if (!data) return out;
    out.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0x0F];
    }
    return out;
}

void cpToLower(std::string& text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string cpGetLower(const std::string& text)
{
    std::string copy = text;
    cpToLower(copy);
    return copy;
}

std::string VxCutUtf8(const std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) return text;
    std::size_t end = maxBytes;
    // Step back over continuation bytes to the lead byte of the character that would be cut.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}
