// A text of several styled runs wrapped to a width, built once from a text with a small
// markup: a group in braces {text,COLOUR,style,size} gives one run its own colour and size,
// and the placeholders "@1" to "@10" are filled with values. Each run becomes one
// system-font label child. Item and shop descriptions, notices and task details use it.
#pragma once

#include <string>
#include <vector>

#include "VxLayer.h"

// One run while a label is being built.
struct ComplexLabelComponent {
    ComplexLabelComponent(const std::string& text, const std::string& font, unsigned size,
                          const engine::Color3B& colour, const std::string& style)
        : text(text), font(font), size(size), colour(colour), style(style)
    {
    }
    std::string text;
    std::string font;
    unsigned size;
    engine::Color3B colour;
    std::string style; // carried along; it does not change the drawing
    float x = 0;       // the run's start on its line
    bool newLine = false;
};

class VxComplexLabel : public VxLayer {
public:
    // Builds the label from the marked-up text; the values after lineSpacing are the
    // placeholder texts, ended by a null pointer. A width of zero or less lays the text out
    // without wrapping. The alignment has no effect.
    static VxComplexLabel* labelTTFWithText(const char* text, const char* font, unsigned fontSize, float width,
                                            const engine::Color3B& colour, const char* style, int alignment,
                                            float lineSpacing, ...);
    bool init() override;

    // The runs of a marked-up text with the given defaults, before layout.
    static std::vector<ComplexLabelComponent> parseRuns(const std::string& text, const std::string& font,
                                                        unsigned fontSize, const engine::Color3B& colour,
                                                        const std::string& style);

protected:
    VxComplexLabel() = default;
    void _build(std::string text, const std::string& font, unsigned fontSize, float width,
                const engine::Color3B& colour, const std::string& style, float lineSpacing,
                const std::vector<std::string>& values);
};
