/*
 * Formats printf-style text of whatever length it needs and hands it out as autoreleased String
 * objects, whose number readers give 0 when the text starts with no number.
 */
#include "String.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {

String* String::create(const std::string& text)
{
    String* s = new String(text);
    s->autorelease();
    return s;
}

std::string formatString(const char* format, va_list args)
{
    va_list copy;
    // The measuring pass consumes its argument list, so it runs on a copy and args stays unread
    // for the writing pass.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (needed > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<std::size_t>(needed));
    }
    return text;
}

String* String::createWithFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatString(format, args);
    va_end(args);
    return create(text);
}

int String::intValue() const { return std::atoi(_text.c_str()); }

double String::doubleValue() const { return std::atof(_text.c_str()); }

} // namespace engine
