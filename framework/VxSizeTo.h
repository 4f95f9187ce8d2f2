// An interval action that changes its target's content size linearly to a given size; wrap it
// in the engine's eases for a curve. Sizes are the ones the target reports (its own size
// times its origin scale). The daily-task button grows and shrinks with it.
#pragma once

#include "Action.h"
#include "Geometry.h"

class VxSizeTo : public engine::IntervalAction {
public:
    static VxSizeTo* create(float duration, const engine::Size& size);
    bool initWithDuration(float duration, const engine::Size& size);

    engine::Action* copy() const override;
    void update(float t) override;
    void startWithTarget(engine::Node* target) override;

protected:
    explicit VxSizeTo(float duration) : IntervalAction(duration) {}

    engine::Size _endSize;
    engine::Size _startSize;
    engine::Size _delta;
};
