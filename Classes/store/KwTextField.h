// The invitation code's text field: a system-font field that silently drops any text typed
// while it already holds 7 or more characters; a text beginning with a line feed still goes
// through, and so ends the input.
#pragma once

#include "TextField.h"

class KwTextField : public engine::TextField {
public:
    static constexpr int CHARACTER_LIMIT = 7;

    // An empty field in the box, then the placeholder when one is given; autoreleased.
    static KwTextField* textFieldWithPlaceHolder(const char* placeholder, const engine::Size& dimensions,
                                                 engine::TextAlignment alignment, const char* fontName, float fontSize);

    void insertText(const std::string& text) override;

protected:
    KwTextField() = default;
};
