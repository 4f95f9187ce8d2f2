/*
 * Plays an Animation on a Sprite by mapping progress t to a frame index over all loops.
 * startWithTarget resets the shown index and, if the animation asks for it, retains the current
 * frame; update switches frames, and stop puts the retained one back. A target that is not a
 * Sprite is left alone.
 */
#include "Animate.h"

#include <algorithm>
#include <cmath>

#include "Animation.h"
#include "Sprite.h"
#include "SpriteFrame.h"

namespace engine {

// The duration covers all loops: a pass of 0.5 played twice lasts 1. Without an animation it is 0.
Animate::Animate(Animation* animation)
    : IntervalAction(animation ? animation->getDuration() * static_cast<float>(animation->getLoops()) : 0)
{
    assignRetained(_animation, animation);
}

Animate* Animate::create(Animation* animation)
{
    Animate* action = new Animate(animation);
    action->autorelease();
    return action;
}

Animate::~Animate()
{
    releaseAndClear(_originalFrame);
    releaseAndClear(_animation);
}

Action* Animate::copy() const { return create(_animation); }

void Animate::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    // Matches no real index, so the first update always sets a frame.
    _shownIndex = -1;
    releaseAndClear(_originalFrame);
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        if (_animation && _animation->getRestoreOriginalFrame()) assignRetained(_originalFrame, sprite->displayFrame());
    }
}

void Animate::stop()
{
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) {
        if (_originalFrame) sprite->setDisplayFrame(_originalFrame);
    }
    releaseAndClear(_originalFrame);
    IntervalAction::stop();
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (!sprite || !_animation) return;
    const auto& frames = _animation->getFrames();
    if (frames.empty()) return;
    int count = static_cast<int>(frames.size());
    int loops = static_cast<int>(_animation->getLoops());
    // Position within all loops, in frames; the very end shows the last frame.
    double position = static_cast<double>(t) * count * loops;
    // With 4 frames and 2 loops, t = 0.6 gives position 4.8 and so frame 0 of the second pass. The
    // small addition keeps a position rounded to just under a whole number from showing the
    // previous frame. At t = 1 the remainder would wrap to frame 0, hence the separate case.
    int index = t >= 1.0f ? count - 1 : static_cast<int>(std::floor(position + 1e-4)) % count;
    index = std::min(std::max(index, 0), count - 1);
    if (index == _shownIndex) return;
    _shownIndex = index;
    sprite->setDisplayFrame(frames[static_cast<std::size_t>(index)]);
}

IntervalAction* Animate::reverse() const
{
    if (!_animation) return create(nullptr);
    // Reverses a copy of the list, leaving the shared animation unchanged.
    std::vector<SpriteFrame*> frames(_animation->getFrames().rbegin(), _animation->getFrames().rend());
    Animation* backwards = Animation::createWithSpriteFrames(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    backwards->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(backwards);
}

} // namespace engine
