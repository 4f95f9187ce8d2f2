// A label drawn in a system font (a font name and a size in points), optionally inside a box.
// Sizes come from the engine's text-metrics provider, the same one that answers the host's
// text-width questions. Without a box the label is as large as its text (widest line by the
// number of lines, "\n" breaking lines). With a box width the text wraps to it; the label is
// then as large as the box, or as high as the wrapped lines when the box height is 0; the
// horizontal and vertical alignments place the text block within the box. The label's own
// colour is its text colour.
#pragma once

#include <string>
#include <vector>

#include "Node.h"
#include "TextAlignment.h"

namespace engine {

class LabelTTF : public Node {
public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                            TextAlignment hAlignment,
                            VerticalTextAlignment vAlignment = VerticalTextAlignment::TOP);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                        TextAlignment hAlignment, VerticalTextAlignment vAlignment);

    virtual void setString(const std::string& text);
    virtual const std::string& getString() const { return _string; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float fontSize);
    float getFontSize() const { return _fontSize; }
    // A width of 0 means no box (no wrapping).
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return _dimensions; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return _hAlignment; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return _vAlignment; }

    // The lines as laid out (what is drawn), and the block they fill within the content box.
    const std::vector<std::string>& getLines() const { return _lines; }
    const Rect& getTextRect() const { return _textRect; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

protected:
    LabelTTF() = default;
    // Lays out the text that is shown (a text field shows its placeholder when empty).
    void _layout(const std::string& shown);
    virtual const std::string& _shownText() const { return _string; }
    virtual Color3B _shownColor() const { return getDisplayedColor(); }

    std::string _string;
    std::string _fontName;
    float _fontSize = 12;
    Size _dimensions;
    TextAlignment _hAlignment = TextAlignment::LEFT;
    VerticalTextAlignment _vAlignment = VerticalTextAlignment::TOP;
    std::vector<std::string> _lines;
    Rect _textRect;
};

} // namespace engine
