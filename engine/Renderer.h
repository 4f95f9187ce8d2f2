// What nodes draw through. A node's draw emits simple commands in world coordinates (points);
// a renderer turns them into pictures, records them for tests, or drops them. The director
// owns the renderer in use; by default it drops everything.
#pragma once

#include <string>
#include <string_view>

#include "Geometry.h"

namespace engine {

class Node;

// What a quad shows.
enum class QuadKind { SPRITE, TEXT, PARTICLES };

// A textured quad: a sprite frame or image, the text of a label, or a particle emitter.
// The names and the text are views of the drawing node's own strings: they stay valid for the
// drawQuad call only, so a renderer that keeps them past it copies them.
struct QuadCommand {
    QuadKind kind = QuadKind::SPRITE;
    const Node* node = nullptr;
    std::string_view frameName;   // the sprite frame's name, else the texture's file name
    std::string_view textureName; // the texture's file name (a label's font, an emitter's picture)
    std::string_view text;        // the text a label shows
    Point corners[4];        // world space: bottom-left, bottom-right, top-right, top-left
    Rect textureRect;        // points within the texture
    bool rotated = false;    // the picture is stored turned by 90 degrees in its texture
    bool flipX = false;
    bool flipY = false;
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

// The four world corners of a local rectangle, in the order of QuadCommand::corners.
inline void rectCorners(const AffineTransform& toWorld, const Rect& local, Point corners[4])
{
    corners[0] = toWorld.apply(Point(local.getMinX(), local.getMinY()));
    corners[1] = toWorld.apply(Point(local.getMaxX(), local.getMinY()));
    corners[2] = toWorld.apply(Point(local.getMaxX(), local.getMaxY()));
    corners[3] = toWorld.apply(Point(local.getMinX(), local.getMaxY()));
}

// A quad of the node over a local rectangle, with the node's displayed colour and opacity
// and its grey scale; the caller fills in what it shows.
QuadCommand nodeQuad(QuadKind kind, const Node* node, const AffineTransform& toWorld, const Rect& local);

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    virtual void endFrame() {}
    virtual void drawQuad(const QuadCommand& command) = 0;
    virtual void drawColorRect(const ColorRectCommand& command) = 0;
    // Clipping: on with a rectangle in world points, or off.
    virtual void setScissor(bool enabled, const Rect& rect) = 0;
    // A picture the node could not show (its frame, image or pixels are missing): the box it
    // stands for and its name. Renderers that draw pictures show a stand-in; others skip it.
    virtual void drawMissing(const QuadCommand& command) { (void)command; }
    // Writes the frame last drawn as a PNG file; false for renderers that draw no pictures.
    virtual bool writePicture(const std::string& path)
    {
        (void)path;
        return false;
    }
};

// Draws nothing.
class NullRenderer : public Renderer {
public:
    void drawQuad(const QuadCommand&) override {}
    void drawColorRect(const ColorRectCommand&) override {}
    void setScissor(bool, const Rect&) override {}
};

} // namespace engine
