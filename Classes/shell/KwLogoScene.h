// The first scene of the run: the platform logo for one second, then the loading picture for
// a tenth of a second while the start-up scene is built, which then replaces this one.
#pragma once

#include "VxLayer.h"

namespace engine {
class Scene;
}

class KwLogoScene : public VxLayer {
public:
    static constexpr const char* PLATFORM_LOGO = "plateform_logo.jpg";
    static constexpr const char* LOADING_PICTURE = "Default_Loading.jpg";
    static constexpr const char* PUBLISHER_LOGO = "zp_logo.jpg";

    // Autoreleased; null when the layer cannot be set up.
    static KwLogoScene* create();
    // A new scene holding one logo layer (autoreleased).
    static engine::Scene* scene();

    bool init() override;
    void showPlateformLogo();
    void popPlateformLogo(float dt);
    void showLoading();
    void updateDelayLoad(float dt);
    // The publisher's logo step, which no path shows today: init starts with the platform's.
    void showZPlogo();
    void popZPLogo(float dt);

private:
    // Replaces whatever is shown by the picture at the centre (nothing when it is missing).
    void _showPicture(const char* file);
};
