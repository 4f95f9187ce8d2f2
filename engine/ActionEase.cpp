/*
 * Plays an interval action along a bent time curve. The wrapper takes the inner action's duration
 * and passes start and stop on to it; each update(t) goes through the virtual ease(), and only the
 * resulting fraction reaches the inner action. Every curve returns its value through ends(), which
 * pins both ends. Copies and reverses wrap a copy or a reverse of the inner action, so two
 * wrappers do not share one through them.
 */
#include "ActionEase.h"

#include <cmath>

#include "Log.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Every curve is exact at both ends, whatever its formula gives in float.
float ends(float t, float value) { return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : value); }

// Four parabolas of equal steepness. As 7.5625 is 2.75 squared, the first reaches 1 at t = 1 /
// 2.75; each later one is shifted to its lowest point (0.75, 0.9375, 0.984375) and climbs back to
// 1, so the pieces join. For t = 0.5 the second applies: the shifted t is about -0.045, giving
// about 0.766.
float bounceOut(float t)
{
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

} // namespace

// A null inner action leaves a wrapper of 0 s whose start, update and stop pass nothing on.
ActionEase::ActionEase(IntervalAction* inner) : IntervalAction(inner ? inner->getDuration() : 0.0f), _inner(inner)
{
    if (_inner) {
        _inner->retain();
    } else {
        log("ActionEase: no action to ease");
    }
}

ActionEase::~ActionEase() { releaseAndClear(_inner); }

void ActionEase::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    if (_inner) _inner->startWithTarget(target);
}

void ActionEase::stop()
{
    // Comes before the base stop, as the test needs the target of the running action.
    if (_inner && _target) _inner->stop();
    IntervalAction::stop();
}

void ActionEase::update(float t)
{
    // The fraction goes in through update(), so a composite turns it into seconds itself: EaseIn
    // with rate 2 over a Sequence of 4 s gives 0.25 at t = 0.5, which is 1 s into the sequence.
    if (_inner && _target) _inner->update(ease(t));
}

// The copies and reverses below copy the inner action; a missing inner stays missing.
static IntervalAction* innerCopy(const IntervalAction* inner)
{
    return inner ? static_cast<IntervalAction*>(inner->copy()) : nullptr;
}

static IntervalAction* innerReverse(const IntervalAction* inner) { return inner ? inner->reverse() : nullptr; }

// --- rate eases

EaseIn* EaseIn::create(IntervalAction* inner, float rate) { return autoreleased(new EaseIn(inner, rate)); }
Action* EaseIn::copy() const { return create(innerCopy(_inner), _rate); }
IntervalAction* EaseIn::reverse() const
{
    IntervalAction* back = innerReverse(_inner);
    // Stays an EaseIn but with the reciprocal rate: 2, slow at the start, becomes 0.5, fast at the
    // start. A rate of 0 has no reciprocal and so no reverse.
    return back && _rate != 0 ? create(back, 1 / _rate) : nullptr;
}
float EaseIn::ease(float t) const { return ends(t, std::pow(t, _rate)); }

EaseOut* EaseOut::create(IntervalAction* inner, float rate) { return autoreleased(new EaseOut(inner, rate)); }
Action* EaseOut::copy() const { return create(innerCopy(_inner), _rate); }
IntervalAction* EaseOut::reverse() const
{
    IntervalAction* back = innerReverse(_inner);
    return back && _rate != 0 ? create(back, 1 / _rate) : nullptr;
}
// Rate 0 must not reach the division; the curve is then 1 for any t above 0.
float EaseOut::ease(float t) const { return ends(t, _rate != 0 ? std::pow(t, 1 / _rate) : 1.0f); }

EaseInOut* EaseInOut::create(IntervalAction* inner, float rate) { return autoreleased(new EaseInOut(inner, rate)); }
Action* EaseInOut::copy() const { return create(innerCopy(_inner), _rate); }
IntervalAction* EaseInOut::reverse() const
{
    IntervalAction* back = innerReverse(_inner);
    // The curve is its own mirror, f(1 - t) = 1 - f(t), so the rate is kept. With rate 2, t = 0.25
    // gives 0.125 and t = 0.75 gives 0.875.
    return back ? create(back, _rate) : nullptr;
}
float EaseInOut::ease(float t) const
{
    float u = t * 2;
    return ends(t, u < 1 ? 0.5f * std::pow(u, _rate) : 1.0f - 0.5f * std::pow(2 - u, _rate));
}

// --- plain eases

#define KW_DEFINE_PLAIN_EASE(Name, Reverse)                                                   \
    Name* Name::create(IntervalAction* inner) { return autoreleased(new Name(inner)); }       \
    Action* Name::copy() const { return create(innerCopy(_inner)); }                          \
    IntervalAction* Name::reverse() const                                                     \
    {                                                                                         \
        IntervalAction* back = innerReverse(_inner);                                          \
        return back ? Reverse::create(back) : nullptr;                                        \
    }

// The second name is the ease that wraps the reversed inner action. In and out are paired because
// out(t) = 1 - in(1 - t); the in-out sine mirrors itself.
KW_DEFINE_PLAIN_EASE(EaseSineIn, EaseSineOut)
KW_DEFINE_PLAIN_EASE(EaseSineOut, EaseSineIn)
KW_DEFINE_PLAIN_EASE(EaseSineInOut, EaseSineInOut)
KW_DEFINE_PLAIN_EASE(EaseBounceIn, EaseBounceOut)
KW_DEFINE_PLAIN_EASE(EaseBounceOut, EaseBounceIn)
KW_DEFINE_PLAIN_EASE(EaseExponentialIn, EaseExponentialOut)
KW_DEFINE_PLAIN_EASE(EaseExponentialOut, EaseExponentialIn)

#undef KW_DEFINE_PLAIN_EASE

float EaseSineIn::ease(float t) const { return ends(t, 1.0f - std::cos(t * kPi / 2)); }
float EaseSineOut::ease(float t) const { return ends(t, std::sin(t * kPi / 2)); }
float EaseSineInOut::ease(float t) const { return ends(t, 0.5f * (1.0f - std::cos(t * kPi))); }
float EaseBounceIn::ease(float t) const { return ends(t, 1.0f - bounceOut(1.0f - t)); }
float EaseBounceOut::ease(float t) const { return ends(t, bounceOut(t)); }
// The bare formula gives 2^-10, about 0.001, at t = 0, so the exact 0 comes from ends().
float EaseExponentialIn::ease(float t) const { return ends(t, std::pow(2.0f, 10.0f * (t - 1.0f))); }
float EaseExponentialOut::ease(float t) const { return ends(t, 1.0f - std::pow(2.0f, -10.0f * t)); }

// --- elastic

EaseElasticOut* EaseElasticOut::create(IntervalAction* inner, float period)
{
    return autoreleased(new EaseElasticOut(inner, period));
}

Action* EaseElasticOut::copy() const { return create(innerCopy(_inner), _period); }

float EaseElasticOut::ease(float t) const
{
    // A quarter period of shift makes the sine -1 at t = 0, so the curve starts at 0. With the
    // period 0.3 it peaks near t = 0.15, at about 1.35. The constructor keeps the period above 0,
    // which the division needs.
    float s = _period / 4;
    return ends(t, std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2 * kPi / _period) + 1.0f);
}

} // namespace engine
