// The PVE-point (energy) or PVP-point (stamina) bar of the HUD and of windows: the points with
// their maximum, or the time to the next point. Windows get theirs through the UI factory's
// common status bar. This form holds what it was built with and its size; the HUD completes
// its drawing, refresh, count-down and tap.
#pragma once

#include "VxLayer.h"

class KwUIEnergyBar : public VxLayer {
public:
    // energyType is an ENERGY_TYPE: 0 PVP points, 1 PVE points. alternate is the first state of
    // the flag that shows the count-down in turn with the points.
    static KwUIEnergyBar* create(int priority, unsigned energyType, bool alternate, bool showBackground,
                                 bool touchable);
    virtual bool initWithPriority(int priority, unsigned energyType, bool alternate, bool showBackground,
                                  bool touchable);

    unsigned getEnergyType() const { return _energyType; }
    bool isShowingCountDown() const { return _showCountDown; }
    bool isShowingBackground() const { return _showBackground; }

protected:
    KwUIEnergyBar() = default;

    unsigned _energyType = 0;
    bool _showCountDown = false;
    bool _showBackground = false;
};
