/*
 * Builds a stack of label children from marked-up text when the label is created. The factory
 * gathers the placeholder values, _build fills them in, RunReader splits the text into styled
 * runs, the layout loop cuts those runs into line pieces and gives them an x, and the drawing loop
 * makes the labels from the top line down. A last step lifts them so that the bottom line rests at
 * y 0.
 */
#include "VxComplexLabel.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>

#include "LabelTTF.h"
#include "VxText.h"

using engine::Color3B;
using engine::Point;
using engine::Size;

namespace {

const unsigned kMaxPlaceholders = 10;

// The leading decimal number of a field, 0 when there is none.
unsigned fieldNumber(const std::string& field)
{
    return static_cast<unsigned>(std::strtoul(field.c_str(), nullptr, 10));
}

// Reads the markup byte by byte (see the header for its form).
class RunReader {
public:
    RunReader(const std::string& font, unsigned size, const Color3B& colour, const std::string& style)
        : _font(font), _size(size), _colour(colour), _style(style)
    {
        _reset();
    }

    // "Hi {Bob,RED,b,20}!" gives three runs: "Hi " with the defaults, "Bob" in the named colour at
    // size 20, and "!" with the defaults. The runs are moved out, so a reader serves one text.
    std::vector<ComplexLabelComponent> read(const std::string& text)
    {
        for (char c : text) _take(c);
        // Outside a group the pending text is in _field; after a group's first comma it is in
        // _committed, as _field then serves the later fields.
        _commit(_state == 0 ? _field : _committed);
        return std::move(_runs);
    }

private:
    void _reset()
    {
        _committed.clear();
        _field.clear();
        _runFont = _font;
        _runSize = _size;
        _runColour = _colour;
        _runStyle = _style;
    }
    void _commit(const std::string& text)
    {
        _runs.emplace_back(text, _runFont, _runSize, _runColour, _runStyle);
        _reset();
    }
    // Comparing single bytes suits UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above and can't match a brace or comma.
    void _take(char c)
    {
        if (c == '{') {
            _commit(_state == 0 ? _field : _committed);
            _state = 1;
            return;
        }
        if (c == '}') {
            // The size is the last field and has no comma after it, so the closing brace stores
            // it.
            _runSize = fieldNumber(_field);
            _field.clear();
            _state = _state == 0 ? 1 : _state + 1;
            return;
        }
        switch (_state) {
        case 0:
            _field += c;
            return;
        case 5: // the group is closed: what follows commits it and starts plain text
            _commit(_committed);
            _field = std::string(1, c);
            _state = 0;
            return;
        default:
            break;
        }
        if (c != ',') {
            _field += c;
            return;
        }
        switch (_state) {
        case 1: _committed = _field; break;
        case 2: _runColour = VxColorFromName(_field); break;
        case 3: _runStyle = _field; break;
        default: break;
        }
        _field.clear();
        ++_state;
    }

    const std::string _font;
    const unsigned _size;
    const Color3B _colour;
    const std::string _style;
    std::vector<ComplexLabelComponent> _runs;
    std::string _committed; // the text field of the group being read
    std::string _field;     // the bytes of the current field
    std::string _runFont;
    unsigned _runSize = 0;
    Color3B _runColour;
    std::string _runStyle;
    // 0 is plain text, 1 to 4 are the text, colour, style and size fields of a group, 5 follows
    // its closing brace.
    int _state = 0;
};

} // namespace

std::vector<ComplexLabelComponent> VxComplexLabel::parseRuns(const std::string& text, const std::string& font,
                                                             unsigned fontSize, const Color3B& colour,
                                                             const std::string& style)
{
    return RunReader(font, fontSize, colour, style).read(text);
}

VxComplexLabel* VxComplexLabel::labelTTFWithText(const char* text, const char* font, unsigned fontSize,
                                                 float width, const Color3B& colour, const char* style, int,
                                                 float lineSpacing, ...)
{
    std::vector<std::string> values;
    va_list args;
    va_start(args, lineSpacing);
    while (const char* value = va_arg(args, const char*)) values.emplace_back(value);
    va_end(args);

    VxComplexLabel* label = new VxComplexLabel();
    label->init();
    label->_build(text ? text : "", font ? font : "", fontSize, width, colour, style ? style : "", lineSpacing,
                  values);
    label->autorelease();
    return label;
}

bool VxComplexLabel::init()
{
    VxLayer::init();
    ignoreAnchorPointForPosition(false);
    return true;
}

void VxComplexLabel::_build(std::string text, const std::string& font, unsigned fontSize, float width,
                            const Color3B& colour, const std::string& style, float lineSpacing,
                            const std::vector<std::string>& values)
{
    // Values go in before the markup is read, so braces or line feeds in a value act as markup.
    // The loop ends at the first placeholder for which VxStringReplace returns false, and later
    // values go unused.
    for (unsigned k = 1; k <= kMaxPlaceholders && k <= values.size(); ++k) {
        std::string placeholder = "@" + std::to_string(k);
        if (!VxStringReplace(text, placeholder, values[k - 1])) break;
    }
    if (text.empty()) {
        setContentSize(Size(width, 0));
        return;
    }

    // Layout: split at line feeds and where a run reaches the end of its line.
    std::vector<ComplexLabelComponent> runs = parseRuns(text, font, fontSize, colour, style);
    bool wraps = width > 0;
    float remaining = width;
    // The vector grows while it is walked: the rest of a cut run goes in right behind it and is
    // handled on the next turn. Hence the index, as an insert can invalidate iterators and
    // references.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i == 0 || runs[i].newLine) remaining = width;
        std::size_t feed = runs[i].text.find('\n');
        if (feed != std::string::npos) {
            ComplexLabelComponent rest = runs[i];
            rest.text = runs[i].text.substr(feed + 1);
            rest.newLine = true;
            runs[i].text.resize(feed);
            runs.insert(runs.begin() + static_cast<long>(i) + 1, rest);
        }
        ComplexLabelComponent& run = runs[i];
        float measured = 0;
        if (wraps) {
            std::size_t count = VxCountStringCanDisplayInWidth(run.text, run.font, static_cast<int>(run.size),
                                                               remaining, measured);
            if (count < run.text.size()) {
                ComplexLabelComponent rest = run;
                rest.text = run.text.substr(count);
                rest.newLine = true;
                run.text.resize(count);
                runs.insert(runs.begin() + static_cast<long>(i) + 1, rest);
            }
        } else {
            VxCountStringCanDisplayInWidth(runs[i].text, runs[i].font, static_cast<int>(runs[i].size), 1e30f,
                                           measured);
        }
        // With width 100 and a first run measuring 30, the second starts at 100 - 70 = 30. The
        // same sum works without wrapping: at width 0 remaining is -30 and x is 30. The first run
        // of a line gets exactly 0, by which the drawing loop finds line starts.
        runs[i].x = width - remaining;
        remaining -= measured;
    }

    // Drawing: a run at x 0 starts a line below the tallest label of the line before.
    unsigned lines = 0;
    float y = 0;
    float tallest = 0;
    float widest = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const ComplexLabelComponent& run = runs[i];
        if (run.x == 0) {
            ++lines;
            if (i > 0) y -= tallest + lineSpacing;
            tallest = 0;
        }
        engine::LabelTTF* label = engine::LabelTTF::create(run.text, run.font, static_cast<float>(run.size));
        label->setColor(run.colour);
        label->setAnchorPoint(Point(0, 0));
        label->setPosition(run.x, y);
        addChild(label);
        tallest = std::max(tallest, label->getContentSize().height);
        widest = std::max(widest, run.x + label->getContentSize().width);
    }
    float labelWidth = wraps ? width : widest;
    setContentSize(Size(labelWidth, std::fabs((lineSpacing + tallest) * static_cast<float>(lines))));
    float lift = std::fabs(y);
    for (engine::Node* child : getChildren()) child->setPositionY(child->getPositionY() + lift);
}
