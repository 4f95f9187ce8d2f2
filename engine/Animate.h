// The action that plays an animation on a sprite: over frames x delay x loops seconds it
// shows each frame in turn, for its share of the time. When it ends or is stopped, the sprite
// gets back the frame it showed before if the animation asks for that, else it stays on the
// frame reached (the last one when it ran to the end). A target that is not a sprite is left
// alone.
#pragma once

#include "Action.h"

namespace engine {

class Animation;
class SpriteFrame;

class Animate : public IntervalAction {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return _animation; }

    Action* copy() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The frames in the opposite order.
    IntervalAction* reverse() const override;

private:
    explicit Animate(Animation* animation);
    Animation* _animation = nullptr;
    SpriteFrame* _originalFrame = nullptr; // retained while running
    int _shownIndex = -1;
};

} // namespace engine
