// The city layer: one player's city (the lord's own, or a visited one) and the holder of the
// HUD while it is shown. A new one is built for every visit or return; the HUD moves from one
// city layer to the next. It also owns the city's clock of day phases (morning, day,
// nightfall, night, following the device's local time) and the night sky's stars and cloud,
// which the start-up scene's far sight shares.
// This form holds the HUD and tells it whose city is shown; the street, the buildings and the
// walkers are still to come.
#pragma once

#include "VxLayer.h"

namespace engine {
class Scene;
}
class KwPlayer;

// The day phases of the city's sky.
enum KW_DAY_PHASE {
    KW_DAY_PHASE_MORNING = 0,   // from 6:00
    KW_DAY_PHASE_DAY = 1,       // from 9:00
    KW_DAY_PHASE_NIGHTFALL = 2, // from 18:00
    KW_DAY_PHASE_MIDNIGHT = 3,  // from 21:00 until 6:00
};

class KwMainCityScene : public VxLayer {
public:
    // The z-order of the HUD on the city layer.
    static constexpr int HUD_Z_ORDER = 1024;

    // A scene holding the city of the player; origin is the ROB_CITY_FROM_UI of the visit
    // (0 for the lord's own city). Autoreleased.
    static engine::Scene* sceneWithPlayer(KwPlayer* player, int origin);
    virtual bool initWithPlayer(KwPlayer* player, int origin);

    void onEnter() override;
    void onExit() override;

    KwPlayer* getPlayer() const { return _player; }
    int getOrigin() const { return _origin; }
    bool isMyHome() const { return _isMyHome; }

    // The local seconds since midnight; fills the day phase and the seconds to its end.
    static unsigned getSceneTime(unsigned* phase, unsigned* secondsLeft);
    // The clock the day phases follow: the device's local time (VxGetTimeOfDay). Tests put a
    // clock of their own in its place; null puts the local time back.
    using TimeOfDayClock = int (*)();
    static void setTimeOfDayClock(TimeOfDayClock clock);
    // The same for a given second of the day.
    static void phaseOfSecond(unsigned second, unsigned* phase, unsigned* secondsLeft);
    // Adds count blinking stars to the parent; each removes itself after blinking.
    static void spawnNightStars(unsigned count, engine::Node* parent);
    // Action callback: flips the sprite horizontally (anything else: nothing).
    static void setCloudReverse(engine::Node* sprite);

protected:
    KwMainCityScene() = default;

    KwPlayer* _player = nullptr; // the local player, or another player it keeps
    int _origin = 0;
    bool _isMyHome = true;
};
