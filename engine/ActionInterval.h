// The engine's basic interval actions: movement, scale, rotation, opacity, colour, blinking,
// waiting and the card-turn camera. Each changes one property of its target linearly over its
// duration (an ease wrapped around it bends the curve) and leaves the exact end value at t = 1.
// "To" actions read the target's current value when they start; "By" actions add to it.
#pragma once

#include "Action.h"
#include "Geometry.h"

namespace engine {

// Moves the target to a position.
class MoveTo : public IntervalAction {
public:
    static MoveTo* create(float duration, const Point& position);
    Action* copy() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float duration, const Point& end) : IntervalAction(duration), _end(end) {}
    Point _end;
    Point _start;
    Point _delta;
};

// Moves the target by an offset from where it stands when the action starts.
class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, const Point& delta);
    Action* copy() const override;
    IntervalAction* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    MoveBy(float duration, const Point& delta) : MoveTo(duration, Point()), _by(delta) {}
    Point _by;
};

// Scales the target to a factor, the same in x and y or one for each.
class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    Action* copy() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float x, float y) : IntervalAction(duration), _endX(x), _endY(y) {}
    float _endX, _endY;
    float _startX = 1, _startY = 1;
    float _deltaX = 0, _deltaY = 0;
};

// Multiplies the target's scale by a factor, the same in x and y or one for each.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY);
    Action* copy() const override;
    IntervalAction* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float x, float y) : ScaleTo(duration, x, y) {}
};

// Turns the target to an angle in degrees (clockwise) by the shorter way round; at the end the
// rotation is exactly the given angle.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float duration, float degrees);
    Action* copy() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees) : IntervalAction(duration), _end(degrees) {}
    float _end;
    float _start = 0;
    float _delta = 0;
};

// Turns the target by an angle in degrees (clockwise), any size: 1800 is five full turns.
class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float duration, float degrees);
    Action* copy() const override;
    IntervalAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : IntervalAction(duration), _delta(degrees) {}
    float _delta;
    float _start = 0;
};

// Changes the target's opacity from its value at the start to a given one.
class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    Action* copy() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity) : IntervalAction(duration), _end(opacity) {}
    uint8_t _end;
    uint8_t _start = 255;
};

// From fully transparent to fully opaque, whatever the opacity at the start.
class FadeIn : public IntervalAction {
public:
    static FadeIn* create(float duration);
    Action* copy() const override;
    IntervalAction* reverse() const override;
    void update(float t) override;

private:
    explicit FadeIn(float duration) : IntervalAction(duration) {}
};

// From fully opaque to fully transparent, whatever the opacity at the start.
class FadeOut : public IntervalAction {
public:
    static FadeOut* create(float duration);
    Action* copy() const override;
    IntervalAction* reverse() const override;
    void update(float t) override;

private:
    explicit FadeOut(float duration) : IntervalAction(duration) {}
};

// Changes the target's own colour to a given one.
class TintTo : public IntervalAction {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    Action* copy() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, const Color3B& end) : IntervalAction(duration), _end(end) {}
    Color3B _end;
    Color3B _start;
};

// Adds a signed amount to each channel of the target's colour (each kept within 0..255).
class TintBy : public IntervalAction {
public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    Action* copy() const override;
    IntervalAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintBy(float duration, int16_t dr, int16_t dg, int16_t db)
        : IntervalAction(duration), _dr(dr), _dg(dg), _db(db) {}
    int16_t _dr, _dg, _db;
    Color3B _start;
};

// Hides and shows the target a number of times: in each of the equal slices of the duration
// it is hidden for the first half and shown for the second. At the end, or when stopped,
// the target's visibility is what it was at the start.
class Blink : public IntervalAction {
public:
    static Blink* create(float duration, unsigned times);
    Action* copy() const override;
    IntervalAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Blink(float duration, unsigned times) : IntervalAction(duration), _times(times) {}
    unsigned _times;
    bool _originalVisible = true;
};

// Waits; does nothing to the target.
class DelayTime : public IntervalAction {
public:
    static DelayTime* create(float duration);
    Action* copy() const override;
    IntervalAction* reverse() const override;
    void update(float) override {}

private:
    explicit DelayTime(float duration) : IntervalAction(duration) {}
};

// The card-turn effect: a camera orbiting the target on a sphere. Here it is drawn as its flat
// projection: the target's camera scale (Node::setCameraScale) follows the cosine of the
// camera's angle from the front (angle z), along the direction given by angle x (0: a turn
// about the vertical axis, seen as a scale in x; 90: about the horizontal axis, a scale in y).
// A negative factor shows the card's back mirrored. The radius has no effect on a flat screen
// and is kept only for copies. Angles in degrees.
class OrbitCamera : public IntervalAction {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                               float deltaAngleZ, float angleX, float deltaAngleX);
    Action* copy() const override;
    IntervalAction* reverse() const override;
    void update(float t) override;

private:
    OrbitCamera(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                float angleX, float deltaAngleX)
        : IntervalAction(duration), _radius(radius), _deltaRadius(deltaRadius), _angleZ(angleZ),
          _deltaAngleZ(deltaAngleZ), _angleX(angleX), _deltaAngleX(deltaAngleX) {}
    float _radius, _deltaRadius, _angleZ, _deltaAngleZ, _angleX, _deltaAngleX;
};

} // namespace engine
