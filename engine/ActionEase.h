// Eases: wrappers that bend the time curve of an interval action (any kind, the game's own
// included) without changing its duration. Each maps t in 0..1 to f(t) with f(0) = 0 and
// f(1) = 1 and hands f(t) to the inner action; the bounce and elastic curves leave 0..1 in
// between, as their names promise.
#pragma once

#include "Action.h"

namespace engine {

class ActionEase : public IntervalAction {
public:
    ~ActionEase() override;
    IntervalAction* getInnerAction() const { return _inner; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The curve.
    virtual float ease(float t) const = 0;

protected:
    explicit ActionEase(IntervalAction* inner);
    IntervalAction* _inner;
};

// The rate eases: in t^rate, out t^(1/rate), in-out the two halves joined at t = 0.5.
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return _rate; }

protected:
    EaseRateAction(IntervalAction* inner, float rate) : ActionEase(inner), _rate(rate) {}
    float _rate;
};

// Declares a rate ease: create(inner, rate), copy, reverse and its curve.
#define KW_DECLARE_RATE_EASE(Name)                                   \
    class Name : public EaseRateAction {                             \
    public:                                                          \
        static Name* create(IntervalAction* inner, float rate);      \
        Action* copy() const override;                               \
        IntervalAction* reverse() const override;                    \
        float ease(float t) const override;                          \
                                                                     \
    private:                                                         \
        using EaseRateAction::EaseRateAction;                        \
    };

KW_DECLARE_RATE_EASE(EaseIn)
KW_DECLARE_RATE_EASE(EaseOut)
KW_DECLARE_RATE_EASE(EaseInOut)

#undef KW_DECLARE_RATE_EASE

// Declares an ease without parameters: create(inner), copy, reverse and its curve.
#define KW_DECLARE_PLAIN_EASE(Name)                                  \
    class Name : public ActionEase {                                 \
    public:                                                          \
        static Name* create(IntervalAction* inner);                  \
        Action* copy() const override;                               \
        IntervalAction* reverse() const override;                    \
        float ease(float t) const override;                          \
                                                                     \
    private:                                                         \
        explicit Name(IntervalAction* inner) : ActionEase(inner) {}  \
    };

// Quarter sine: in 1 - cos(t pi / 2), out sin(t pi / 2), in-out (1 - cos(t pi)) / 2.
KW_DECLARE_PLAIN_EASE(EaseSineIn)
KW_DECLARE_PLAIN_EASE(EaseSineOut)
KW_DECLARE_PLAIN_EASE(EaseSineInOut)
// A ball dropped on the floor: out bounces at the end, in (its mirror) at the start.
KW_DECLARE_PLAIN_EASE(EaseBounceIn)
KW_DECLARE_PLAIN_EASE(EaseBounceOut)
// Powers of two: in 2^(10 (t - 1)), out 1 - 2^(-10 t), exact at both ends.
KW_DECLARE_PLAIN_EASE(EaseExponentialIn)
KW_DECLARE_PLAIN_EASE(EaseExponentialOut)

#undef KW_DECLARE_PLAIN_EASE

// A spring that overshoots and settles: 2^(-10 t) sin((t - period / 4) 2 pi / period) + 1.
// The period is 0.3 by default. It has no reverse.
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(IntervalAction* inner, float period = 0.3f);
    Action* copy() const override;
    float ease(float t) const override;
    float getPeriod() const { return _period; }

private:
    EaseElasticOut(IntervalAction* inner, float period) : ActionEase(inner), _period(period > 0 ? period : 0.3f) {}
    float _period;
};

} // namespace engine
