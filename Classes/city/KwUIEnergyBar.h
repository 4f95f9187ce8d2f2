// The PVE-point (energy) or PVP-point (stamina) bar of the HUD and of windows: the points on a
// progress bar with their maximum, or, while the points are not full, in turn every five
// seconds the time to the next point. Windows get theirs through the UI factory's common
// status bar. Entering the stage starts the logic's periodic polls (once per game). A tap
// opens the energy popup of its kind.
#pragma once

#include "VxLayer.h"

namespace engine {
class LabelBMFont;
}
class VxProgressBar;

class KwUIEnergyBar : public VxLayer {
public:
    // ENERGY_TYPE values.
    static constexpr unsigned ENERGY_PVP = 0;
    static constexpr unsigned ENERGY_PVE = 1;
    // Seconds between two flips of the count-down flag.
    static constexpr float ALTERNATE_SECONDS = 5;

    // energyType is an ENERGY_TYPE: 0 PVP points, 1 PVE points. alternate is the first state of
    // the flag that shows the count-down in turn with the points.
    static KwUIEnergyBar* create(int priority, unsigned energyType, bool alternate, bool showBackground,
                                 bool touchable);
    virtual bool initWithPriority(int priority, unsigned energyType, bool alternate, bool showBackground,
                                  bool touchable);

    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    // Redraws from the local player (on a change and on every clock tick).
    void refresh(void* object = nullptr);
    // Sets the progress bar to the value at once.
    void setValue(int value);
    // Moves the progress bar to the value over one second.
    void progressToValue(int value);

    unsigned getEnergyType() const { return _energyType; }
    bool isShowingCountDown() const { return _showCountDown; }
    bool isShowingBackground() const { return _showBackground; }
    engine::LabelBMFont* getValueLabel() const { return _valueLabel; }
    VxProgressBar* getProgressBar() const { return _progressBar; }

protected:
    KwUIEnergyBar() = default;
    void _onClick();
    void _flipCountDown(float dt);

    unsigned _energyType = 0;
    bool _showCountDown = false;
    bool _showBackground = false;
    engine::LabelBMFont* _valueLabel = nullptr; // children
    VxProgressBar* _progressBar = nullptr;
};
