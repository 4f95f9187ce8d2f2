#include "VxSizeTo.h"

#include "Node.h"

VxSizeTo* VxSizeTo::create(float duration, const engine::Size& size)
{
    VxSizeTo* action = new VxSizeTo(duration);
    action->initWithDuration(duration, size);
    action->autorelease();
    return action;
}

bool VxSizeTo::initWithDuration(float, const engine::Size& size)
{
    _endSize = size;
    return true;
}

engine::Action* VxSizeTo::copy() const { return create(_duration, _endSize); }

void VxSizeTo::startWithTarget(engine::Node* target)
{
    IntervalAction::startWithTarget(target);
    _startSize = target->getContentSize();
    _delta = engine::Size(_endSize.width - _startSize.width, _endSize.height - _startSize.height);
}

void VxSizeTo::update(float t)
{
    if (!_target) return;
    // Sizes are what the target reports, which is its own size times its origin scale; the
    // size it is given is its own, so the factor is taken back out.
    float origin = _target->getOriginScale() > 0 ? _target->getOriginScale() : 1;
    _target->setContentSize(engine::Size((_startSize.width + _delta.width * t) / origin,
                                         (_startSize.height + _delta.height * t) / origin));
}
