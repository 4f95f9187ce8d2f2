// What nodes draw through. A node's draw emits simple commands in world coordinates (points);
// a renderer turns them into pictures, records them for tests, or drops them. The director
// owns the renderer in use; by default it drops everything.
#pragma once

#include <string>

#include "Geometry.h"

namespace engine {

class Node;

// A textured quad: a sprite frame, an image, or a glyph run of a label.
struct QuadCommand {
    const Node* node = nullptr;
    std::string frameName;  // sprite frame, texture file, or the text of a label
    Point corners[4];       // world space: bottom-left, bottom-right, top-right, top-left
    Color3B color;
    uint8_t opacity = 255;
    bool greyScale = false;
};

// A filled rectangle of one colour (colour layers).
struct ColorRectCommand {
    const Node* node = nullptr;
    Point corners[4];
    Color4B color;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    virtual void endFrame() {}
    virtual void drawQuad(const QuadCommand& command) = 0;
    virtual void drawColorRect(const ColorRectCommand& command) = 0;
    // Clipping: on with a rectangle in world points, or off.
    virtual void setScissor(bool enabled, const Rect& rect) = 0;
};

// Draws nothing.
class NullRenderer : public Renderer {
public:
    void drawQuad(const QuadCommand&) override {}
    void drawColorRect(const ColorRectCommand&) override {}
    void setScissor(bool, const Rect&) override {}
};

} // namespace engine
