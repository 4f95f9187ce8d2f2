// A tap target whose picture reacts to the finger: either two frames (normal and pressed,
// from the frame cache or from image files) that swap while the finger is down, or a looping
// normal animation that gives way to a touch animation on a tap, the handler being called
// when the touch animation ends. The picture is drawn at 1.5 times its frame's size.
#pragma once

#include "Selectors.h"
#include "VxLayer.h"

namespace engine {
class FiniteTimeAction;
class RepeatForever;
class Sprite;
class SpriteFrame;
}

class VxTouchableSpriteWithAnimation : public VxLayer {
public:
    // Frames from the sprite-frame cache; placed by the lower-left corner.
    static VxTouchableSpriteWithAnimation* spriteWithFrameName(const engine::Size& size, int priority,
                                                               const char* normalFrame, const char* pressedFrame,
                                                               engine::Object* target,
                                                               engine::SelMenuHandler selector);
    // Frames made from image files, each covering (0, 0) to the size; placed by the lower-left corner.
    static VxTouchableSpriteWithAnimation* create(const engine::Size& size, int priority, const char* normalFile,
                                                  const char* pressedFile, engine::Object* target,
                                                  engine::SelMenuHandler selector);
    // A looping normal animation and a touch animation; placed by the centre.
    static VxTouchableSpriteWithAnimation* spriteWithAnimation(const engine::Size& size, int priority,
                                                               engine::FiniteTimeAction* normalAnimation,
                                                               engine::FiniteTimeAction* touchAnimation,
                                                               engine::Object* target,
                                                               engine::SelMenuHandler selector);

    ~VxTouchableSpriteWithAnimation() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    bool initWithFrameName(const engine::Size& size, int priority, const char* normalFrame, const char* pressedFrame,
                           engine::Object* target, engine::SelMenuHandler selector);
    bool initWithFile(const engine::Size& size, int priority, const char* normalFile, const char* pressedFile,
                      engine::Object* target, engine::SelMenuHandler selector);
    bool initWithAnimation(const engine::Size& size, int priority, engine::FiniteTimeAction* normalAnimation,
                           engine::FiniteTimeAction* touchAnimation, engine::Object* target,
                           engine::SelMenuHandler selector);

    // Runs the normal animation again from its start.
    void playNormalAnim();
    // Runs the touch animation, then calls the handler, then the normal animation again.
    void playTouchAnim();

    engine::Sprite* getSprite() const { return _sprite; }

protected:
    VxTouchableSpriteWithAnimation() = default;
    void _initCommon(const engine::Size& size, int priority, engine::Object* target, engine::SelMenuHandler selector);
    void _initFrames(engine::SpriteFrame* normal, engine::SpriteFrame* pressed);
    void _fire();

    engine::RepeatForever* _normalAnimation = nullptr; // retained
    engine::FiniteTimeAction* _touchAnimation = nullptr; // retained
    engine::Object* _target = nullptr;                   // not retained
    engine::SelMenuHandler _selector = nullptr;
    engine::Sprite* _sprite = nullptr;
    engine::SpriteFrame* _normalFrame = nullptr;  // retained
    engine::SpriteFrame* _pressedFrame = nullptr; // retained
    bool _armed = false;
};
