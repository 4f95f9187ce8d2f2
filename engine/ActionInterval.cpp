/*
 * Turns a progress value t into a property of the target node. An action whose result depends on
 * the node's present state records that state in startWithTarget, and update computes the property
 * from the record and t. No update builds on the one before it, so rounding errors do not pile up
 * and an ease may move t back or past 1. startWithTarget therefore has to run before update. copy
 * and reverse build new actions from the settings alone, so a running action can be copied without
 * carrying over its progress.
 */
#include "ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "Node.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// a + (b - a) * t, exactly b at t = 1 (an ease may take t past 1 on the way).
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }

// Clamps before rounding, because an ease can push a value out of range: 260 becomes 255, where a
// bare cast to eight bits would wrap it to 4. Halves round up, so 127.5 gives 128.
uint8_t channel(float value)
{
    return static_cast<uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, value))));
}

} // namespace

// --- MoveTo, MoveBy

MoveTo* MoveTo::create(float duration, const Point& position) { return autoreleased(new MoveTo(duration, position)); }

Action* MoveTo::copy() const { return create(_duration, _end); }

void MoveTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    _start = target->getPosition();
    // update reads only _start and _delta, which lets MoveBy inherit it and supply its own _delta.
    _delta = _end - _start;
}

void MoveTo::update(float t)
{
    if (!_target) return;
    _target->setPosition(t == 1.0f ? _start + _delta : _start + _delta * t);
}

MoveBy* MoveBy::create(float duration, const Point& delta) { return autoreleased(new MoveBy(duration, delta)); }

// The offset comes from _by, since the inherited _end is only a default Point here.
Action* MoveBy::copy() const { return create(_duration, _by); }

// Undoes the offset from wherever the node stands when the reverse starts; no earlier position is
// remembered.
IntervalAction* MoveBy::reverse() const { return create(_duration, Point(-_by.x, -_by.y)); }

void MoveBy::startWithTarget(Node* target)
{
    // Calls the base of MoveTo directly: MoveTo's own version would derive _delta from the unused
    // _end.
    IntervalAction::startWithTarget(target);
    _start = target->getPosition();
    _delta = _by;
}

// --- ScaleTo, ScaleBy

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

Action* ScaleTo::copy() const { return create(_duration, _endX, _endY); }

void ScaleTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}

void ScaleTo::update(float t)
{
    if (!_target) return;
    float x = t == 1.0f ? _startX + _deltaX : _startX + _deltaX * t;
    float y = t == 1.0f ? _startY + _deltaY : _startY + _deltaY * t;
    // Equal factors go through the single uniform setter, differing ones through one setter per
    // axis.
    if (x == y) {
        _target->setScale(x);
    } else {
        _target->setScaleX(x);
        _target->setScaleY(y);
    }
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}

// In this class _endX and _endY hold the factors, not final scales, so a copy multiplies whatever
// scale it finds at its own start.
Action* ScaleBy::copy() const { return create(_duration, _endX, _endY); }

IntervalAction* ScaleBy::reverse() const
{
    // A factor of 0 cannot be undone; it stays 0 rather than dividing by it.
    float x = _endX != 0 ? 1.0f / _endX : 0.0f;
    float y = _endY != 0 ? 1.0f / _endY : 0.0f;
    return create(_duration, x, y);
}

void ScaleBy::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    // The product with the factor is the final scale, and the delta is what is missing to it: from
    // 1.5 with factor 2 the delta is 1.5 and the end is 3. ScaleTo::update does the rest.
    _deltaX = _startX * _endX - _startX;
    _deltaY = _startY * _endY - _startY;
}

// --- RotateTo, RotateBy

RotateTo* RotateTo::create(float duration, float degrees) { return autoreleased(new RotateTo(duration, degrees)); }

Action* RotateTo::copy() const { return create(_duration, _end); }

void RotateTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    _start = target->getRotation();
    // fmod keeps the sign of its first operand, so the result lies between -360 and 360, and the
    // two corrections bring it within -180..180. From 350 to 10 the difference is -340, which
    // becomes 20: a short turn forward. A difference of exactly 180 keeps its sign.
    float delta = std::fmod(_end - _start, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    _delta = delta;
}

void RotateTo::update(float t)
{
    if (!_target) return;
    // _start + _delta can differ from _end by full turns: 350 + 20 is 370, yet the node must
    // finish at 10.
    _target->setRotation(t == 1.0f ? _end : _start + _delta * t);
}

RotateBy* RotateBy::create(float duration, float degrees) { return autoreleased(new RotateBy(duration, degrees)); }

Action* RotateBy::copy() const { return create(_duration, _delta); }

IntervalAction* RotateBy::reverse() const { return create(_duration, -_delta); }

// _delta is a setting here and is never recomputed, so copy and reverse may read it at any time;
// only _start belongs to the run.
void RotateBy::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t)
{
    if (!_target) return;
    _target->setRotation(t == 1.0f ? _start + _delta : _start + _delta * t);
}

// --- opacity

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return autoreleased(new FadeTo(duration, opacity)); }

Action* FadeTo::copy() const { return create(_duration, _end); }

void FadeTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float t)
{
    // lerp works in floats, so a falling opacity needs no special case: from 200 to 100 at t =
    // 0.25 gives 175.
    if (_target) _target->setOpacity(channel(lerp(_start, _end, t)));
}

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }

Action* FadeIn::copy() const { return create(_duration); }

// Needs no recorded state, because both fades run between fixed ends.
IntervalAction* FadeIn::reverse() const { return FadeOut::create(_duration); }

void FadeIn::update(float t)
{
    if (_target) _target->setOpacity(channel(255.0f * t));
}

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }

Action* FadeOut::copy() const { return create(_duration); }

IntervalAction* FadeOut::reverse() const { return FadeIn::create(_duration); }

void FadeOut::update(float t)
{
    if (_target) _target->setOpacity(channel(255.0f * (1.0f - t)));
}

// --- colour

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b)
{
    return autoreleased(new TintTo(duration, Color3B(r, g, b)));
}

Action* TintTo::copy() const { return create(_duration, _end.r, _end.g, _end.b); }

void TintTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    _start = target->getColor();
}

void TintTo::update(float t)
{
    if (!_target) return;
    _target->setColor(Color3B(channel(lerp(_start.r, _end.r, t)), channel(lerp(_start.g, _end.g, t)),
                              channel(lerp(_start.b, _end.b, t))));
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db)
{
    return autoreleased(new TintBy(duration, dr, dg, db));
}

Action* TintBy::copy() const { return create(_duration, _dr, _dg, _db); }

IntervalAction* TintBy::reverse() const
{
    // Negating an int16_t yields an int, hence the casts back.
    return create(_duration, static_cast<int16_t>(-_dr), static_cast<int16_t>(-_dg), static_cast<int16_t>(-_db));
}

void TintBy::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    _start = target->getColor();
}

void TintBy::update(float t)
{
    if (!_target) return;
    // The clamp applies to each computed value, not to the stored amounts: 200 with an amount of
    // 100 reaches 275 at t = 0.75 and is shown as 255.
    _target->setColor(Color3B(channel(_start.r + _dr * t), channel(_start.g + _dg * t), channel(_start.b + _db * t)));
}

// --- Blink, DelayTime

Blink* Blink::create(float duration, unsigned times) { return autoreleased(new Blink(duration, times)); }

Action* Blink::copy() const { return create(_duration, _times); }

// A blink ends with the visibility it began with, so there is nothing to undo and the reverse is
// simply another blink.
IntervalAction* Blink::reverse() const { return create(_duration, _times); }

void Blink::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::update(float t)
{
    if (!_target) return;
    // Also keeps a count of 0 away from the division below.
    if (t >= 1.0f || _times == 0) {
        _target->setVisible(_originalVisible);
        return;
    }
    float slice = 1.0f / static_cast<float>(_times);
    // Time within the current slice. With two blinks a slice is 0.5: t = 0.6 is 0.1 into the
    // second slice, below 0.25, so hidden; t = 0.8 is 0.3 into it, so shown.
    float within = std::fmod(t, slice);
    _target->setVisible(within >= slice / 2);
}

// An action can be removed in a hidden half, so the visibility is put back here too, while _target
// is still at hand and before the base class handles the stop.
void Blink::stop()
{
    if (_target) _target->setVisible(_originalVisible);
    IntervalAction::stop();
}

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }

Action* DelayTime::copy() const { return create(_duration); }

IntervalAction* DelayTime::reverse() const { return create(_duration); }

// --- OrbitCamera

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX)
{
    return autoreleased(new OrbitCamera(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX));
}

Action* OrbitCamera::copy() const
{
    return create(_duration, _radius, _deltaRadius, _angleZ, _deltaAngleZ, _angleX, _deltaAngleX);
}

IntervalAction* OrbitCamera::reverse() const
{
    // Starts where this orbit ends and runs the changes backwards: angle z from 0 by 90 becomes
    // from 90 by -90.
    return create(_duration, _radius + _deltaRadius, -_deltaRadius, _angleZ + _deltaAngleZ, -_deltaAngleZ,
                  _angleX + _deltaAngleX, -_deltaAngleX);
}

// The angles are absolute settings, so nothing is read from the target at the start.
void OrbitCamera::update(float t)
{
    if (!_target) return;
    float z = (_angleZ + _deltaAngleZ * t) * kPi / 180.0f;
    float x = (_angleX + _deltaAngleX * t) * kPi / 180.0f;
    // The plane seen from angle z off its normal shrinks by cos z along the direction x; the
    // diagonal of that directional scale is exact for the directions 0 and 90 the game uses.
    float shrink = std::cos(z);
    float cx = std::cos(x), sx = std::sin(x);
    // With z at 60 degrees shrink is 0.5: direction 0 gives fx = 0.5 and fy = 1, direction 90
    // gives fx = 1 and fy = 0.5.
    float fx = cx * cx * shrink + sx * sx;
    float fy = sx * sx * shrink + cx * cx;
    // Snap rounding noise so that a card seen from the front is exactly unscaled.
    auto snap = [](float v) {
        for (float exact : {-1.0f, 0.0f, 1.0f}) {
            // The cosine of 90 degrees, for one, comes out in floats as a tiny non-zero number;
            // this makes it 0.
            if (std::fabs(v - exact) < 1e-6f) return exact;
        }
        return v;
    };
    _target->setCameraScale(snap(fx), snap(fy));
}

} // namespace engine
