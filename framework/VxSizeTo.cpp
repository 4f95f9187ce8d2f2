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
    _target->setContentSize(engine::Size(_startSize.width + _delta.width * t,
                                         _startSize.height + _delta.height * t));
}
