// Frame animations: an Animation is an ordered list of sprite frames shown for the same delay
// each, a number of loops, and whether the sprite gets its original frame back at the end.
// It holds its frames, and they their textures, so an animation keeps working after its sheet
// has been given back. The AnimationCache keeps animations by name for screens that share
// them (the walkers of the city look theirs up by name).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Geometry.h"
#include "Object.h"

namespace engine {

class Array;
class SpriteFrame;
class Texture2D;

class Animation : public Object {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay, unsigned loops = 1);
    // The frames of an engine array (other objects in it are skipped).
    static Animation* createWithSpriteFrames(const Array* frames, float delay, unsigned loops = 1);
    ~Animation() override;

    // A null frame is skipped.
    void addSpriteFrame(SpriteFrame* frame);
    // The whole image as a frame.
    void addSpriteFrameWithFileName(const std::string& file);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    const std::vector<SpriteFrame*>& getFrames() const { return _frames; }
    // Seconds each frame shows.
    float getDelayPerUnit() const { return _delay; }
    void setDelayPerUnit(float delay) { _delay = delay > 0 ? delay : 0; }
    // One pass: frames x delay.
    float getDuration() const { return _delay * static_cast<float>(_frames.size()); }
    unsigned getLoops() const { return _loops; }
    void setLoops(unsigned loops) { _loops = loops > 0 ? loops : 1; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }

private:
    Animation() = default;
    std::vector<SpriteFrame*> _frames; // retained
    float _delay = 0;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

class AnimationCache {
public:
    static AnimationCache* shared();

    // Keeps the animation under the name, replacing any of the same name.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when no animation has the name.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    void removeAllAnimations();
    std::size_t count() const { return _animations.size(); }

private:
    AnimationCache() = default;
    std::map<std::string, Animation*> _animations; // retained
};

} // namespace engine
