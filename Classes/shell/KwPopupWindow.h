// A popup drawn as a framed panel: no frame, the plain frame with two clouds at its foot, or
// the wooden frame, each with the round close button in its top-right corner. Most of the
// game's popups derive from it.
#pragma once

#include "shell/KwPopup.h"

enum PopupWindowStyle {
    POPUP_WINDOW_STYLE_NO_FRAME = 0,
    POPUP_WINDOW_STYLE_PLAIN = 1,
    POPUP_WINDOW_STYLE_WOOD = 2,
};

class VxButton;

class KwPopupWindow : public KwPopup {
public:
    // Tag of the close button.
    static constexpr int CLOSE_BUTTON_TAG = 128;

    static KwPopupWindow* createWithStyle(PopupWindowStyle style, int touchPriority);

    using KwPopup::init;
    virtual bool initWithStyle(PopupWindowStyle style, int touchPriority);
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;

    VxButton* getCloseButton() const;
};
