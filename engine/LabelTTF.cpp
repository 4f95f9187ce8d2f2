/*
 * Lays out a text in a system font and hands it to the renderer as one text quad. The setters here
 * store their value and run _layout again, so the lines, content size and text rectangle are
 * current as soon as a setter returns. draw measures nothing: it sends the text with the rectangle
 * kept from the last layout. Layout and drawing both take their text from _shownText, which a
 * subclass may override.
 */
#include "LabelTTF.h"

#include <algorithm>

#include "Renderer.h"
#include "TextMetrics.h"

namespace engine {

LabelTTF* LabelTTF::create() { return create("", "Arial", 12); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return create(text, fontName, fontSize, Size(), TextAlignment::LEFT, VerticalTextAlignment::TOP);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextAlignment hAlignment, VerticalTextAlignment vAlignment)
{
    LabelTTF* label = new LabelTTF();
    label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    label->autorelease();
    return label;
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextAlignment hAlignment, VerticalTextAlignment vAlignment)
{
    init();
    setAnchorPoint(Point(0.5f, 0.5f));
    _string = text;
    _fontName = fontName;
    _fontSize = fontSize;
    _dimensions = dimensions;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    _layout(_shownText());
    return true;
}

void LabelTTF::setString(const std::string& text)
{
    _string = text;
    _layout(_shownText());
}

void LabelTTF::setFontName(const std::string& fontName)
{
    _fontName = fontName;
    _layout(_shownText());
}

void LabelTTF::setFontSize(float fontSize)
{
    _fontSize = fontSize;
    _layout(_shownText());
}

void LabelTTF::setDimensions(const Size& dimensions)
{
    _dimensions = dimensions;
    _layout(_shownText());
}

void LabelTTF::setHorizontalAlignment(TextAlignment alignment)
{
    _hAlignment = alignment;
    _layout(_shownText());
}

void LabelTTF::setVerticalAlignment(VerticalTextAlignment alignment)
{
    _vAlignment = alignment;
    _layout(_shownText());
}

// Wraps and measures first, then sizes the label, then places the text block, since each step
// needs the result of the one before.
void LabelTTF::_layout(const std::string& shown)
{
    const TextMetrics* metrics = TextMetrics::shared();
    float boxWidth = _dimensions.width > 0 ? _dimensions.width : 0;
    _lines = metrics->wrap(shown, _fontName, _fontSize, boxWidth);
    float widest = 0;
    for (const std::string& line : _lines) widest = std::max(widest, metrics->lineWidth(line, _fontName, _fontSize));
    float textHeight = metrics->lineHeight(_fontName, _fontSize) * static_cast<float>(_lines.size());
    Size box(boxWidth > 0 ? boxWidth : widest, _dimensions.height > 0 ? _dimensions.height : textHeight);
    if (boxWidth <= 0 && _dimensions.height > 0) box.width = widest;
    setContentSize(box);

    // The block is as wide as its widest line: 120 wide in a box of 200, it starts at 0, 40 when
    // centred or 80 at the right.
    float x = 0;
    if (_hAlignment == TextAlignment::CENTER) x = (box.width - widest) / 2;
    else if (_hAlignment == TextAlignment::RIGHT) x = box.width - widest;
    // y counts up from the bottom edge: 30 of text in a box of 100 starts at 70, at 35 when
    // centred, or at 0. Text higher than the box gives a negative y here, so it overflows below
    // and keeps its top edge in line.
    float y = box.height - textHeight; // top
    if (_vAlignment == VerticalTextAlignment::CENTER) y = (box.height - textHeight) / 2;
    else if (_vAlignment == VerticalTextAlignment::BOTTOM) y = 0;
    _textRect = Rect(x, y, widest, textHeight);
}

void LabelTTF::draw(Renderer* renderer, const AffineTransform& nodeToWorld)
{
    const std::string& shown = _shownText();
    if (shown.empty()) return;
    QuadCommand quad = nodeQuad(QuadKind::TEXT, this, nodeToWorld, _textRect);
    quad.textureName = _fontName;
    quad.text = shown;
    quad.color = _shownColor();
    renderer->drawQuad(quad);
}

} // namespace engine
