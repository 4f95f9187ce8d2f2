// The choice between a star upgrade and a quality upgrade of a general, opened by the HUD's
// upgrade button. It also carries the tutorial step that hands the player a free general for
// the star upgrade: in a tutorial the star button only advances the tutorial, and the general
// the server gives opens the star upgrade window.
#pragma once

#include "shell/KwPopup.h"

class KwUpgradeSelectPopup : public KwPopup {
public:
    static KwUpgradeSelectPopup* popup();

    using KwPopup::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void _onUpgradeStarClick(engine::Object* sender);
    void _onUpgradeQualityClick(engine::Object* sender);
    // The tutorial general arrived (the object is its instance id).
    void _onGetCardForTutorialSuccess(void* object);

protected:
    KwUpgradeSelectPopup() = default;
};
