/*
 * Adds a frame and a close button to the base popup, chosen by style during init. Positions go
 * through _autoAdjustPositionX before the child is added, so they end up right with the
 * wide-screen flag on or off. A tap on the button reaches closePopup through the base class
 * handler.
 */
#include "shell/KwPopupWindow.h"

#include "Sprite.h"
#include "VxButton.h"

KwPopupWindow* KwPopupWindow::createWithStyle(PopupWindowStyle style, int touchPriority)
{
    KwPopupWindow* popup = new KwPopupWindow();
    if (!popup->initWithStyle(style, touchPriority)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwPopupWindow::initWithStyle(PopupWindowStyle style, int touchPriority)
{
    if (!KwPopup::init(touchPriority)) return false;

    // The style without a frame matches neither branch and gets only the close button.
    if (style == POPUP_WINDOW_STYLE_PLAIN) {
        engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("main_bg_popup.png");
        frame->setPosition(_autoAdjustPositionX(240), 160);
        engine::Sprite* cloudLeft = engine::Sprite::createWithSpriteFrameName("could2.png");
        cloudLeft->setPosition(_autoAdjustPositionX(70), 50);
        addChild(cloudLeft, 5);
        engine::Sprite* cloudRight = engine::Sprite::createWithSpriteFrameName("could1.png");
        cloudRight->setPosition(_autoAdjustPositionX(410), 50);
        addChild(cloudRight, 5);
        // The frame is added last but at z 0, so the clouds at 5 stay in front of it. The mask is
        // also at 0 and was added earlier, so it stays behind the frame.
        addChild(frame, 0);
    } else if (style == POPUP_WINDOW_STYLE_WOOD) {
        engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("main_bg_popup_wood.png");
        frame->setPosition(_autoAdjustPositionX(240), 160);
        addChild(frame, 0);
    }

    VxButton* close = VxButton::buttonWithSize(engine::Size(36, 36), touchPriority, this,
                                               KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 1.2f);
    engine::Sprite* image = engine::Sprite::createWithSpriteFrameName("main_btn_close.png");
    // Anchored at its corner, the image starts at the button's own origin; the button itself is
    // placed by its centre.
    image->setAnchorPoint(engine::Point(0, 0));
    close->addChild(image);
    close->setAnchorPoint(engine::Point(0.5f, 0.5f));
    if (style == POPUP_WINDOW_STYLE_PLAIN)
        close->setPosition(_autoAdjustPositionX(410), 270);
    else if (style == POPUP_WINDOW_STYLE_WOOD)
        close->setPosition(_autoAdjustPositionX(460), 281);
    else
        close->setPosition(_autoAdjustPositionX(460), 270);
    // Muted because closePopup plays the close sound itself.
    close->setIsMute(true);
    addChild(close, 9, CLOSE_BUTTON_TAG);
    return true;
}

bool KwPopupWindow::touchBegan(engine::Touch*, engine::Event*) { return true; }

// Finds the button by its tag among the direct children. The result is null before initWithStyle
// has added it, or if another kind of node carries the tag.
VxButton* KwPopupWindow::getCloseButton() const
{
    return dynamic_cast<VxButton*>(getChildByTag(CLOSE_BUTTON_TAG));
}
