/*
 * Builds sprites from image files, textures or sprite frames and hands the renderer one quad per
 * draw. Creating one with a picture ends in setTexture and the three-argument setTextureRect,
 * which stores the rectangle, sets the content size and has _updateOffset place the picture in
 * that box. The flip setters run _updateOffset again, so draw only reads the finished position.
 * With no pixels to show, draw turns to _drawMissing.
 */
#include "Sprite.h"

#include "AssetLog.h"
#include "Renderer.h"
#include "SpriteFrame.h"
#include "SpriteFrameCache.h"
#include "Texture2D.h"
#include "TextureCache.h"

namespace engine {

namespace {
Sprite* finish(Sprite* sprite)
{
    // Autorelease gives up the reference held since new, so a caller who keeps the sprite must
    // retain it.
    sprite->autorelease();
    return sprite;
}
} // namespace

Sprite* Sprite::create()
{
    Sprite* sprite = new Sprite();
    sprite->init();
    return finish(sprite);
}

Sprite* Sprite::create(const std::string& file)
{
    Texture2D* texture = TextureCache::shared()->addImage(file);
    return createWithTexture(texture);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    Texture2D* texture = TextureCache::shared()->addImage(file);
    // A missing image stays empty whatever rectangle was asked.
    return createWithTexture(texture, texture->isEmpty() ? Rect() : rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    Rect rect;
    if (texture) rect.size = texture->getContentSize();
    return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    Sprite* sprite = new Sprite();
    sprite->initWithTexture(texture, rect, rotated);
    return finish(sprite);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    Sprite* sprite = new Sprite();
    sprite->initWithSpriteFrame(frame);
    return finish(sprite);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    return createWithSpriteFrame(SpriteFrameCache::shared()->spriteFrameByName(name));
}

Sprite::~Sprite() { releaseAndClear(_texture); }

bool Sprite::init()
{
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    init();
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    init();
    if (frame) setDisplayFrame(frame);
    return true;
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (!frame) return;
    _frameName = frame->getName();
    // The offset must be stored before setTextureRect runs, whose last step works out the
    // picture's position from it.
    _unflippedOffset = frame->getOffset();
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setDisplayFrameWithName(const std::string& name)
{
    setDisplayFrame(SpriteFrameCache::shared()->spriteFrameByName(name));
}

SpriteFrame* Sprite::displayFrame() const
{
    // The offset goes out as it was before flipping; a flipped sprite that shows this frame would
    // otherwise mirror it twice.
    SpriteFrame* frame = SpriteFrame::createWithTexture(_texture, _rect, _rectRotated, _unflippedOffset, _contentSize);
    frame->setName(_frameName);
    return frame;
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    // Frames are compared by content, so a frame from displayFrame matches the sprite it came from
    // although it is a new object. Rotation, offset and untrimmed size are not compared.
    return frame && frame->getTexture() == _texture && frame->getRect() == _rect && frame->getName() == _frameName;
}

void Sprite::setTexture(Texture2D* texture) { assignRetained(_texture, texture); }

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    _rect = rect;
    _rectRotated = rotated;
    // The content size has to be set first, since _updateOffset centres the rectangle in it.
    setContentSize(untrimmedSize);
    _updateOffset();
}

void Sprite::_updateOffset()
{
    // The offset runs from centre to centre, so half the spare room is added to reach the corner.
    // A 60 x 40 rectangle in a 100 x 80 box with offset (5, -3) sits at (20 + 5, 20 - 3) = (25,
    // 17); with flipX it sits at (15, 17).
    float ox = _flipX ? -_unflippedOffset.x : _unflippedOffset.x;
    float oy = _flipY ? -_unflippedOffset.y : _unflippedOffset.y;
    _offsetPosition = Point((_contentSize.width - _rect.size.width) / 2 + ox, (_contentSize.height - _rect.size.height) / 2 + oy);
}

void Sprite::setFlipX(bool flip)
{
    _flipX = flip;
    _updateOffset();
}

void Sprite::setFlipY(bool flip)
{
    _flipY = flip;
    _updateOffset();
}

void Sprite::draw(Renderer* renderer, const AffineTransform& nodeToWorld)
{
    // A picture that could not be read shows nothing, whatever rectangle was asked of it.
    if (!_texture || _texture->isEmpty() || _rect.size.width <= 0 || _rect.size.height <= 0) {
        _drawMissing(renderer, nodeToWorld);
        return;
    }
    QuadCommand quad = nodeQuad(QuadKind::SPRITE, this, nodeToWorld, Rect(_offsetPosition, _rect.size));
    quad.textureName = _texture->getName();
    quad.frameName = _frameName.empty() ? quad.textureName : std::string_view(_frameName);
    quad.textureRect = _rect;
    quad.rotated = _rectRotated;
    quad.flipX = _flipX;
    quad.flipY = _flipY;
    renderer->drawQuad(quad);
}

void Sprite::_drawMissing(Renderer* renderer, const AffineTransform& nodeToWorld)
{
    // A sprite made without any picture is a plain box (a container or a touch area), not a
    // missing picture.
    if (_frameName.empty() && !_texture) return;
    // A missing picture has no size of its own: it stands in as a box of the node's content
    // size, or a small one around the node's origin.
    constexpr float STAND_IN = 32;
    Rect box(Point(), _contentSize);
    if (_contentSize.width <= 0 || _contentSize.height <= 0) box = Rect(-STAND_IN / 2, -STAND_IN / 2, STAND_IN, STAND_IN);
    QuadCommand quad = nodeQuad(QuadKind::SPRITE, this, nodeToWorld, box);
    // The texture is null when a frame from SpriteFrame::createEmpty is shown; the frame's name
    // then identifies the picture.
    if (_texture) quad.textureName = _texture->getName();
    quad.frameName = _frameName.empty() ? quad.textureName : std::string_view(_frameName);
    renderer->drawMissing(quad);
}

} // namespace engine
