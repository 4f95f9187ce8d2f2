// The two-second celebration of a level rise: a reel unrolls, the lord's avatar rises in a
// turning halo with the new level and line-up totals, and the screen whites out as the popup
// closes itself. The HUD pushes it in front of the level comparison (KwPlayerLevelUpPopup).
#pragma once

#include "shell/KwPopup.h"

class KwPlayerLevelUpAnimationPopup : public KwPopup {
public:
    static constexpr const char* SOUND = "Music/sound_player_levelup.mp3";
    // How long the celebration stays.
    static constexpr float SECONDS = 2.0f;

    static KwPlayerLevelUpAnimationPopup* popup();

    bool init(int touchPriority) override;
    // Only the layer's own entry: the celebration plays no open sound.
    void onEnter() override;

    void playEffect();
    // The end of the celebration: this popup goes, whatever popup is in front.
    void _closeSelf();
};
