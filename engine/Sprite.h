// A node that shows a picture: a sprite frame (usually from a sheet), an image file, or a
// rectangle of a texture. Its content size is the picture's untrimmed size; a trimmed frame's
// pixels sit at the frame's offset inside that box, and flipping mirrors them (and the
// offset) inside it. It draws one quad with its displayed colour and opacity and its grey
// scale. A missing frame or image gives an empty sprite of size zero (logged once); a frame
// cut from a picture that could not be read keeps its size but draws nothing.
//
// Origin scale: the sprite draws its picture in its own local space, whose size is the
// content size as set (the frame's untrimmed size); the node transform scales that space
// by scale x origin scale, so an origin scale of 1.5 draws the picture and reports the
// content size 1.5 times as large, with the anchor point scaled along.
#pragma once

#include <string>

#include "Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // An empty sprite without a picture; give it a content size to make it a box.
    static Sprite* create();
    // The whole image.
    static Sprite* create(const std::string& file);
    // A rectangle of the image in points; it may exceed the image (tiled with repeat wrap).
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows the frame: its texture, rectangle, rotation, offset and untrimmed size.
    virtual void setDisplayFrame(SpriteFrame* frame);
    void setDisplayFrameWithName(const std::string& name);
    // A frame of what is shown now, autoreleased.
    SpriteFrame* displayFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // The name of the frame shown; empty when the sprite shows a texture directly.
    const std::string& getFrameName() const { return _frameName; }

    Texture2D* getTexture() const { return _texture; }
    virtual void setTexture(Texture2D* texture);
    // The texture rectangle in points; the untrimmed size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    // The texture rectangle with its rotation flag and untrimmed size (the content size).
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    // Where the picture's bottom-left corner sits in the node's box.
    const Point& getOffsetPosition() const { return _offsetPosition; }

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return _flipX; }
    bool isFlipY() const { return _flipY; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

protected:
    void _updateOffset();
    // Tells the renderer of a frame or image that could not be shown.
    void _drawMissing(Renderer* renderer, const AffineTransform& nodeToWorld);

    Texture2D* _texture = nullptr;
    std::string _frameName;
    Rect _rect;
    bool _rectRotated = false;
    Point _unflippedOffset;
    Point _offsetPosition;
    bool _flipX = false;
    bool _flipY = false;
};

} // namespace engine
