// The war merit tips: how exploit points are earned, with a button straight to the
// battlefield.
#pragma once

#include "shell/KwPopupWindow.h"

class KwAchievementTipsPopup : public KwPopupWindow {
public:
    // Autoreleased.
    static KwAchievementTipsPopup* popup();

    using KwPopupWindow::init;
    bool init() override;

    // Puts the battlefield in place of the bottom window and closes this popup.
    void _goWarWindow(engine::Object* sender);

protected:
    KwAchievementTipsPopup() = default;
};
