// One picture of a sprite: a texture and the rectangle in it (points), with what sheet packers
// record of a trimmed picture: whether it is stored turned by 90 degrees, the offset of the
// trimmed rectangle's centre from the untrimmed picture's centre, and the untrimmed size
// (the size a sprite of the frame reports). A frame keeps its texture alive.
#pragma once

#include <string>

#include "Geometry.h"
#include "Object.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Object {
public:
    // The whole of rect, not rotated, untrimmed; autoreleased.
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                          const Size& originalSize);
    // An empty frame of size zero standing in for a missing one.
    static SpriteFrame* createEmpty(const std::string& name);
    ~SpriteFrame() override;

    // The name the frame was cached under; empty for a frame made by hand.
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    // The texture's file name, empty without a texture.
    std::string getTextureName() const;
    // Points, within the texture; width and height are the picture's, before any rotation.
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    bool isRotated() const { return _rotated; }
    const Point& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    bool isEmpty() const { return _originalSize.width <= 0 || _originalSize.height <= 0; }

private:
    SpriteFrame() = default;
    std::string _name;
    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _rotated = false;
    Point _offset;
    Size _originalSize;
};

} // namespace engine
