// The start-up scene: the first scene after the logo, which carries the player from the
// version check and resource update through the server list and the platform login to the
// start request and lord creation. The game's restarts replace the running scene with a new
// one. This layer is the start-up road's home; the road's steps fill it.
#pragma once

#include "VxLayer.h"

namespace engine {
class Scene;
}

class KwGameLoadingScene : public VxLayer {
public:
    // A new scene holding a new start-up layer (autoreleased).
    static engine::Scene* scene();
    // A new start-up layer (autoreleased).
    static KwGameLoadingScene* create();

    bool init() override;
};
