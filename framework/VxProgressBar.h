// A value out of a maximum shown as a cropped fill picture over a background, with a head
// sprite riding the end of the fill, an optional label (value/maximum, percent, or the time
// left) and an optional particle effect that plays during the first animation. The bar can
// animate to a new value in whole steps. Building upgrades, the loading screens and the HUD
// bars use it.
#pragma once

#include <string>

#include "VxLayer.h"

namespace engine {
class LabelBMFont;
class Sprite;
}

enum VxProgressBarStyle {
    VX_PROGRESS_BAR_STYLE_VALUE = 0,   // "%d/%d": value and maximum
    VX_PROGRESS_BAR_STYLE_PERCENT = 1, // "%d%%": value x 100 / maximum
    VX_PROGRESS_BAR_STYLE_TIME = 2,    // the maximum minus the value as a clock text
    VX_PROGRESS_BAR_STYLE_NONE = 3,    // no label
};

class VxProgressBar : public VxLayer {
public:
    // A maximum of 0 or less takes 100. The bar is placed by its lower-left corner and lays
    // its children out in an area of the given size.
    static VxProgressBar* progressBarWithBgAndSize(const engine::Size& size, engine::Sprite* background,
                                                   engine::Sprite* fill, engine::Sprite* head, int style,
                                                   const char* font, int maximum, engine::Node* particles);
    ~VxProgressBar() override;
    // The animation of progressTo.
    void update(float dt) override;
    virtual bool initWithBgAndSize(const engine::Size& size, engine::Sprite* background, engine::Sprite* fill,
                                   engine::Sprite* head, int style, const char* font, int maximum,
                                   engine::Node* particles);

    // Shows the value, clamped to 0..maximum.
    void setProgress(int value);
    // A maximum of 0 or less takes 100; the value is clamped to the new maximum.
    void setProgressMax(int maximum);
    // Moves linearly, in whole steps, to the target (clamped) over the seconds.
    void progressTo(int target, float seconds);

    int getProgress() const { return _value; }
    int getProgressMax() const { return _maximum; }
    engine::LabelBMFont* getLabel() const { return _label; }
    engine::Node* getParticles() const { return _particles; }

protected:
    VxProgressBar() = default;
    std::string _labelText() const;

    engine::Size _size;
    engine::Sprite* _background = nullptr;
    engine::Sprite* _fill = nullptr;
    engine::Sprite* _head = nullptr;
    int _style = VX_PROGRESS_BAR_STYLE_VALUE;
    engine::LabelBMFont* _label = nullptr;
    engine::Node* _particles = nullptr; // retained until the first animation has ended
    float _duration = 0;
    int _maximum = 100;
    int _value = 0;
    int _animationDelta = 0;
    int _animationStart = 0;
    float _elapsed = 0;
    engine::Rect _fillRect; // the full-length fill
};
