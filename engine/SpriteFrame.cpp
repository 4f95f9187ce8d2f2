/*
 * Builds autoreleased frames; the shorter factories pass through the five-argument
 * createWithTexture, and each frame holds a reference to its texture until it is replaced or the
 * frame ends.
 */
#include "SpriteFrame.h"

#include "Texture2D.h"
#include "TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect)
{
    return createWithTexture(TextureCache::shared()->addImage(textureFile), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    // An untrimmed picture is its own original size, so its offset from the centre is zero.
    return createWithTexture(texture, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                            const Size& originalSize)
{
    SpriteFrame* frame = new SpriteFrame();
    frame->setTexture(texture);
    frame->_rect = rect;
    frame->_rotated = rotated;
    frame->_offset = offset;
    frame->_originalSize = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createEmpty(const std::string& name)
{
    SpriteFrame* frame = new SpriteFrame();
    // Only the name is set: the sizes stay zero, so isEmpty holds, and a sprite showing the frame
    // can still report which name was missing.
    frame->_name = name;
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() { releaseAndClear(_texture); }

void SpriteFrame::setTexture(Texture2D* texture) { assignRetained(_texture, texture); }

std::string SpriteFrame::getTextureName() const { return _texture ? _texture->getName() : std::string(); }

} // namespace engine
