/*
 * Builds frame animations and keeps them by name. The create functions return autoreleased
 * objects, so a caller that wants one for longer must retain it or put it in the AnimationCache,
 * which holds a reference of its own. The other ways of adding a frame lead to addSpriteFrame,
 * which takes one reference per entry for the destructor to give back.
 */
#include "Animation.h"

#include "Array.h"
#include "RetainedMap.h"
#include "SpriteFrame.h"
#include "Texture2D.h"
#include "TextureCache.h"

namespace engine {

Animation* Animation::create()
{
    Animation* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay, unsigned loops)
{
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    // The setters correct bad values: a negative delay becomes 0 and zero loops become 1.
    animation->setDelayPerUnit(delay);
    animation->setLoops(loops);
    return animation;
}

// A null array gives an animation without frames, not a null result.
Animation* Animation::createWithSpriteFrames(const Array* frames, float delay, unsigned loops)
{
    std::vector<SpriteFrame*> list;
    if (frames) {
        for (Object* item : *frames) {
            if (auto* frame = dynamic_cast<SpriteFrame*>(item)) list.push_back(frame);
        }
    }
    return createWithSpriteFrames(list, delay, loops);
}

Animation::~Animation()
{
    for (SpriteFrame* frame : _frames) frame->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return;
    frame->retain();
    _frames.push_back(frame);
}

void Animation::addSpriteFrameWithFileName(const std::string& file)
{
    Texture2D* texture = TextureCache::shared()->addImage(file);
    addSpriteFrameWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect)
{
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

AnimationCache* AnimationCache::shared()
{
    static AnimationCache cache;
    return &cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (animation) putRetained(_animations, name, animation);
}

Animation* AnimationCache::animationByName(const std::string& name) const
{
    // A lookup with find adds no entry for an unknown name, as operator[] would.
    auto found = _animations.find(name);
    return found == _animations.end() ? nullptr : found->second;
}

void AnimationCache::removeAnimationByName(const std::string& name) { eraseRetained(_animations, name); }

void AnimationCache::removeAllAnimations() { clearRetained(_animations); }

} // namespace engine
