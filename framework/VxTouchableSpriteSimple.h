// A rectangle of the screen that calls its owner's handler when tapped: the touch must begin
// inside it and end inside it (the finger may wander out and back in between). It never
// swallows touches, so a scroll layer around it can take a drag away from it. The game's list
// items, tabs and icons are built from it.
#pragma once

#include "Selectors.h"
#include "VxLayer.h"

namespace engine {
class Sprite;
}

class VxTouchableSpriteSimple : public VxLayer {
public:
    // An invisible target of the given size, placed by its centre.
    static VxTouchableSpriteSimple* touchableLayerWithSize(const engine::Size& size, int priority,
                                                           engine::Object* target, engine::SelMenuHandler selector);
    // A target showing the frame (its picture is the child tagged IMAGE_TAG), of the frame's size.
    static VxTouchableSpriteSimple* touchableLayerWithSpriteFrameName(const char* frame, int priority,
                                                                      engine::Object* target,
                                                                      engine::SelMenuHandler selector);
    static constexpr int IMAGE_TAG = 101;

    ~VxTouchableSpriteSimple() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    void touchCancelled(engine::Touch* touch, engine::Event* event) override;
    virtual bool initWithSize(const engine::Size& size, int priority, engine::Object* target,
                              engine::SelMenuHandler selector);

    engine::Sprite* getImage() const { return _image; }
    bool isArmed() const { return _armed; }

protected:
    VxTouchableSpriteSimple() = default;
    // Calls the handler with this widget as sender (both kept alive through the call).
    void _fire();

    engine::Object* _target = nullptr; // not retained
    engine::SelMenuHandler _selector = nullptr;
    engine::Sprite* _image = nullptr;
    bool _armed = false;
};
