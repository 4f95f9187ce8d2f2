// The base of every popup: a full-screen layer over the city that dims what lies behind it
// with a mask fading in, takes every touch at its own touch priority, plays the open sound
// each time it is attached and the close sound when it closes. The UI manager keeps popups
// in a list and shows only the front one; a popup with an opening animation marks itself
// animating so that a popup pushed in front meanwhile waits its turn.
//
// Wide screens: with the auto-adjust flag on (the default) every child except a colour layer
// has its x moved by KwDisplayHelper::convertPositionX(x, 240) as it is added, so layouts
// written for the 480-wide design keep their distance from the centre line.
#pragma once

#include "VxLayer.h"

namespace engine {
class Sprite;
}

class KwPopup : public VxLayer {
public:
    static constexpr const char* OPEN_SOUND = "Music/sound_ui_open.mp3";
    static constexpr const char* CLOSE_SOUND = "Music/sound_ui_close.mp3";
    // The z-order value every popup carries; the UI manager attaches popups at it.
    static constexpr int POPUP_Z_ORDER = 2;

    KwPopup();
    ~KwPopup() override;

    using VxLayer::init;
    virtual bool init(int touchPriority);
    // Whether the back key may close this popup.
    virtual bool isConsumeKeyBack();
    // Plays the close sound and closes the front popup through the UI manager.
    virtual void closePopup();
    // The kind the unique pushes of the UI manager compare (0 for every plain popup).
    virtual int getType();
    // Switches the x correction of the children added from now on.
    virtual void setIsAutoAdjustWideScreen(bool on);
    bool isAutoAdjustWideScreen() const { return _isAutoAdjustWideScreen; }

    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int zOrder) override;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    void onEnter() override;
    // Claims every touch.
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;

    bool isAnimating() const { return _isAnimating; }
    // Ends the opening animation: the popup that waited meanwhile comes to the front.
    void stopAnimating();
    // The dimming mask of popups, the busy overlay and the notices: a cut of "main_mask.png"
    // (0, 0, makeDIstance(480), height), smoothed and never tiled. Autoreleased.
    static engine::Sprite* createMask(float height);
    // The dimming mask (the first child).
    engine::Sprite* getMask() const { return _mask; }

    // Button handler form of closePopup.
    void _onCloseClicked(engine::Object* sender);

protected:
    // For positions set before a child is added: unchanged when the add-child will correct
    // the child, corrected here otherwise, so the child ends corrected exactly once.
    float _autoAdjustPositionX(float x) const;

    bool _isAnimating = false;
    bool _isAutoAdjustWideScreen = true;
    engine::Sprite* _mask = nullptr; // a child
};
