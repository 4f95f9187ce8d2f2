// The base of every full-screen window (the battlefield, the generals' camp, the shop, ...):
// a layer over the city with the window background and a close button in the top-right
// corner, unless built frameless. It takes every touch at its own touch priority and plays
// the open sound each time it is attached. The UI manager stacks windows; the top one is
// what the player sees. Children get the same wide-screen x correction as popups.
#pragma once

#include "VxLayer.h"

class VxButton;
namespace engine {
class Sprite;
}

class KwWindow : public VxLayer {
public:
    KwWindow();
    ~KwWindow() override;

    using VxLayer::init;
    virtual bool init(int touchPriority, bool noFrame);
    // Whether the back key may close this window.
    virtual bool isConsumeKeyBack();
    // Plays the close sound and removes this window through the UI manager.
    virtual void closeWindow();
    virtual void setIsAutoAdjustWideScreen(bool on);
    bool isAutoAdjustWideScreen() const { return _isAutoAdjustWideScreen; }

    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int zOrder) override;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    void onEnter() override;
    // Claims every touch.
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;

    engine::Sprite* getBackground() const { return _background; }
    VxButton* getCloseButton() const { return _closeButton; }

    // Button handler form of closeWindow.
    void _onCloseClicked(engine::Object* sender);

protected:
    float _autoAdjustPositionX(float x) const;

    engine::Sprite* _background = nullptr; // a child; null when frameless
    VxButton* _closeButton = nullptr;      // a child; null when frameless
    bool _isAutoAdjustWideScreen = true;
};
