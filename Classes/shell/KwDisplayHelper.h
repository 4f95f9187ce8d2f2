// The wide-screen helper: layouts are written for the 480 x 320 design resolution, and this
// singleton holds the ratio of the actual design width to 480 with the formulas that move
// positions and distances accordingly. It also tells the 1136-pixel-wide frames apart, for
// which the game picks its tall-screen sprite sheets and tutorial table.
#pragma once

class KwDisplayHelper {
public:
    static KwDisplayHelper* shared();

    KwDisplayHelper() = default;

    // ratio = design width / 480, taken from the director when the helper is created.
    virtual bool init();

    float getRatio() const { return _ratio; }
    // Keeps x at the same distance from the reference line ref (callers pass 240, the
    // design centre line): ref x ratio - ref + x.
    float convertPositionX(float x, float ref) const { return ref * _ratio - ref + x; }
    // A fraction of the design width plus an offset.
    float makePositionX(float fraction, float offset) const;
    float makeDIstance(float distance) const { return distance * _ratio; }
    // True when the device frame is exactly 1136 pixels wide.
    bool isIphone5() const;

private:
    float _ratio = 1.0f;

    static KwDisplayHelper* _shared;
};
