// Owned text as an engine object. An autoreleased String is the game's "frame text": its
// characters stay valid until the autorelease pool drains at the end of the frame.
#pragma once

#include <cstdarg>
#include <string>

#include "Object.h"

namespace engine {

// printf-style formatting into a string of whatever length the text needs.
std::string formatString(const char* format, va_list args);

class String : public Object {
public:
    explicit String(std::string text = std::string()) : _text(std::move(text)) {}

    // An autoreleased string holding a copy of the text.
    static String* create(const std::string& text);
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const char* getCString() const { return _text.c_str(); }
    const std::string& text() const { return _text; }
    void setText(std::string text) { _text = std::move(text); }
    std::size_t length() const { return _text.size(); }
    int intValue() const;
    double doubleValue() const;
    bool isEqual(const String* other) const { return other && other->_text == _text; }

private:
    std::string _text;
};

} // namespace engine
