#include "VxCountUpLabel.h"

#include <string>

#include "LabelBMFont.h"

VxCountUpLabel* VxCountUpLabel::labelWithNumberAndFont(unsigned from, unsigned to, const char* font, float seconds)
{
    auto* label = new VxCountUpLabel();
    label->initWithNumberAndFont(from, to, font, seconds);
    label->autorelease();
    return label;
}

VxCountUpLabel::~VxCountUpLabel() = default;

bool VxCountUpLabel::initWithNumberAndFont(unsigned from, unsigned to, const char* font, float seconds)
{
    _from = from;
    _to = to;
    _font = font ? font : "";
    _duration = seconds;
    _elapsed = 0;
    _label = engine::LabelBMFont::create(std::to_string(from), _font);
    _label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    _label->setPosition(0, 0);
    addChild(_label);
    scheduleUpdate();
    return true;
}

void VxCountUpLabel::_show(unsigned value) { _label->setString(std::to_string(value)); }

void VxCountUpLabel::update(float dt)
{
    _elapsed += dt;
    // No duration: nothing to count over (and no division by zero).
    if (_elapsed > _duration || _duration <= 0) {
        _show(_to);
        unscheduleUpdate();
        return;
    }
    // In signed 64-bit steps, so a count from a larger number down never wraps.
    double span = static_cast<double>(_to) - static_cast<double>(_from);
    _show(static_cast<unsigned>(static_cast<long long>(_from + _elapsed * span / _duration)));
}
