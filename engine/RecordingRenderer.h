// A renderer that draws nothing and remembers everything: each quad and colour rectangle of a
// frame becomes a record with the node, what it shows (frame or texture name, text), its four
// world corners, colour, opacity, grey scale and the scissor in force when it was drawn.
// Tests install it on the director and look up what is on screen by frame name or text.
// Every frame starts a fresh list.
#pragma once

#include <string>
#include <vector>

#include "Renderer.h"

namespace engine {

struct DrawRecord {
    enum class Kind { SPRITE, TEXT, PARTICLES, COLOR_RECT };
    Kind kind = Kind::SPRITE;
    const Node* node = nullptr;
    std::string frameName;   // frame or texture file; empty for text and colour rectangles
    std::string textureName;
    std::string text;
    Point corners[4];        // bottom-left, bottom-right, top-right, top-left
    Color3B color;
    uint8_t opacity = 255;
    bool greyScale = false;
    bool scissorEnabled = false;
    Rect scissor;            // world points, when enabled
    // The axis-aligned box of the corners.
    Rect bounds() const;
};

class RecordingRenderer : public Renderer {
public:
    void beginFrame() override;
    void drawQuad(const QuadCommand& command) override;
    void drawColorRect(const ColorRectCommand& command) override;
    void setScissor(bool enabled, const Rect& rect) override;

    const std::vector<DrawRecord>& records() const { return _records; }
    // The first record showing the frame (or texture file) of that name, or null.
    const DrawRecord* findByFrame(const std::string& name) const;
    // The first record of a label showing exactly that text, or null.
    const DrawRecord* findByText(const std::string& text) const;
    // The first record of the node, or null.
    const DrawRecord* findByNode(const Node* node) const;
    std::size_t countFrame(const std::string& name) const;
    // Each scissor change of the frame, in order: (enabled, rectangle).
    const std::vector<std::pair<bool, Rect>>& scissorChanges() const { return _scissorChanges; }
    void clear();

private:
    std::vector<DrawRecord> _records;
    std::vector<std::pair<bool, Rect>> _scissorChanges;
    bool _scissorEnabled = false;
    Rect _scissor;
};

} // namespace engine
