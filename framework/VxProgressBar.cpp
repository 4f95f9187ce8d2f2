/*
 * Draws a value out of a maximum by cropping a fill sprite and placing a head at its end. After
 * setup, changes of value go through setProgress, which clamps them and redraws the fill, head and
 * label together. progressTo only records the start, the distance and the duration; update then
 * passes setProgress an interpolated value on each frame until the time is up. The maximum is kept
 * above zero because the width and the percentage are divided by it.
 */
#include "VxProgressBar.h"

#include <algorithm>

#include "LabelBMFont.h"
#include "Sprite.h"
#include "VxText.h"
#include "VxTime.h"

using engine::Point;
using engine::Rect;
using engine::Size;

namespace {
int saneMaximum(int maximum) { return maximum > 0 ? maximum : 100; }
} // namespace

VxProgressBar* VxProgressBar::progressBarWithBgAndSize(const Size& size, engine::Sprite* background,
                                                       engine::Sprite* fill, engine::Sprite* head, int style,
                                                       const char* font, int maximum, engine::Node* particles)
{
    auto* bar = new VxProgressBar();
    bar->initWithBgAndSize(size, background, fill, head, style, font, maximum, particles);
    bar->autorelease();
    return bar;
}

VxProgressBar::~VxProgressBar() { engine::releaseAndClear(_particles); }

bool VxProgressBar::initWithBgAndSize(const Size& size, engine::Sprite* background, engine::Sprite* fill,
                                      engine::Sprite* head, int style, const char* font, int maximum,
                                      engine::Node* particles)
{
    engine::Layer::init();
    _size = size;
    // A missing part stands in empty, so the bar still lays out and counts.
    _background = background ? background : engine::Sprite::create();
    _fill = fill ? fill : engine::Sprite::create();
    _head = head ? head : engine::Sprite::create();
    _style = style;
    _maximum = saneMaximum(maximum);
    engine::assignRetained(_particles, particles);
    _value = 0;
    Point centre(size.width / 2, size.height / 2);
    _background->setAnchorPoint(Point(0.5f, 0.5f));
    _background->setPosition(centre);
    _fill->setAnchorPoint(Point(0.5f, 0.5f));
    _fill->setPosition(centre);
    // The full rectangle has to be read before the first setProgress below crops the sprite; later
    // crops are all measured from it, so they do not add up.
    _fillRect = _fill->getTextureRect();
    _head->setAnchorPoint(Point(1, 0.5f));
    addChild(_background);
    addChild(_fill);
    addChild(_head);
    // Without a label style _label stays null, and so does getLabel().
    if (_style != VX_PROGRESS_BAR_STYLE_NONE) {
        _label = engine::LabelBMFont::create("", font ? font : "");
        _label->setAnchorPoint(Point(0.5f, 0.5f));
        _label->setPosition(centre);
        addChild(_label);
    }
    setProgress(0);
    return true;
}

std::string VxProgressBar::_labelText() const
{
    switch (_style) {
    case VX_PROGRESS_BAR_STYLE_VALUE: return VxFormat("%d/%d", _value, _maximum);
    // The long long factor keeps value x 100 from overflowing an int. The division rounds down: 2
    // of 3 shows 66%.
    case VX_PROGRESS_BAR_STYLE_PERCENT: return VxFormat("%d%%", static_cast<int>(_value * 100LL / _maximum));
    case VX_PROGRESS_BAR_STYLE_TIME: return VxSecondsConvertToTime(_maximum - _value);
    default: return std::string();
    }
}

void VxProgressBar::setProgress(int value)
{
    _value = std::max(0, std::min(value, _maximum));
    // With a fill 200 wide and a maximum of 50, the value 20 gives a width of 80.
    float w = static_cast<float>(static_cast<double>(_value) * _fillRect.size.width / _maximum);
    _fill->setTextureRect(Rect(_fillRect.origin, Size(w, _fillRect.size.height)), _fill->isTextureRectRotated(),
                          _fillRect.size);
    _fill->setContentSize(_fillRect.size);
    // The head's right edge marks the end of the fill; it never sticks out left of its start.
    float s = _fill->getOriginScale();
    // Continuing that example in a bar 220 wide at scale 1: left is 10, the head's right edge
    // lands at 90 and the fill's position at 50, half its visible width behind the head.
    float left = (_size.width - _fillRect.size.width * s) / 2;
    _head->setPosition(left + std::max(w, _head->getContentSize().width) * s, _size.height / 2);
    _fill->setPositionX(_head->getPositionX() - w * 0.5f * s);
    if (_style == VX_PROGRESS_BAR_STYLE_NONE || !_label) return;
    _label->setString(_labelText());
    if (_particles && _particles->isRunning()) _particles->setPosition(_head->getPosition());
}

void VxProgressBar::setProgressMax(int maximum)
{
    _maximum = saneMaximum(maximum);
    setProgress(_value);
}

// Starts from the value shown now, so a call during a running animation carries on from there with
// a fresh clock.
void VxProgressBar::progressTo(int target, float seconds)
{
    target = std::max(0, std::min(target, _maximum));
    _duration = seconds;
    _animationStart = _value;
    _animationDelta = target - _animationStart;
    _elapsed = 0;
    if (_particles && !_particles->isRunning()) addChild(_particles);
    scheduleUpdate();
}

void VxProgressBar::update(float dt)
{
    _elapsed += dt;
    if (_elapsed >= _duration) {
        // Keeps the bar alive to the end of this block, even if a step in it drops the last other
        // reference.
        engine::RetainGuard keep(this);
        // Sets the exact target, since the steps below round and may stop short of it. A duration
        // of 0 also ends here on the first update, before the division by it.
        setProgress(_animationStart + _animationDelta);
        unscheduleUpdate();
        // The effect plays during the first animation only.
        if (_particles && _particles->isRunning()) {
            _particles->removeFromParentAndCleanup(false);
            engine::releaseAndClear(_particles);
        }
        return;
    }
    // The cast cuts toward the start value: from 10 to 20 over 2 seconds, 0.5 seconds gives 2.5,
    // cut to 2, so 12 is shown.
    int value = static_cast<int>(_elapsed * static_cast<float>(_animationDelta) / _duration) + _animationStart;
    if (value >= 0) setProgress(value);
}
