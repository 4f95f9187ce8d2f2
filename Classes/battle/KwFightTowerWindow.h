// The tower climb window: one tower as a stack of up to five floors from the lord's current
// floor, each with its number, the awards of its event and the opponents waiting on it, and on
// the current floor the lord's figure and the fight button. The fight answer closes it and
// shows the replay in front of the fight result; the result reopens it, with the climb by one
// floor after a win.
#pragma once

#include "data/KwStaticRecords.h"
#include "shell/KwWindow.h"

class KwFightTowerWindow : public KwWindow {
public:
    // playClimb plays the climb from the floor below. Autoreleased; the caller pushes it.
    static KwFightTowerWindow* windowWithType(TOWER_TYPE type, bool playClimb);

    using KwWindow::init;
    virtual bool initWithType(TOWER_TYPE type, bool playClimb);

    TOWER_TYPE getTowerType() const { return _towerType; }

protected:
    KwFightTowerWindow() = default;

    TOWER_TYPE _towerType = TOWER_TYPE_ATTACK;
};
