// The city layer: one player's city (the lord's own, or a visited one) and the holder of the
// HUD while it is shown. A new one is built for every visit or return; the HUD moves from one
// city layer to the next.
// This form holds the HUD and tells it whose city is shown; the street, the buildings and the
// walkers are still to come.
#pragma once

#include "VxLayer.h"

namespace engine {
class Scene;
}
class KwPlayer;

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

protected:
    KwMainCityScene() = default;

    KwPlayer* _player = nullptr; // the local player, or another player it keeps
    int _origin = 0;
    bool _isMyHome = true;
};
