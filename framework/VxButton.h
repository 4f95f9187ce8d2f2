// The push button: a tap target that grows to its pressed scale while a finger holds it,
// clicks on every release (unless muted) and calls its handler when the release is inside.
// Placed by its centre.
#pragma once

#include "VxTouchableSpriteSimple.h"

class VxButton : public VxTouchableSpriteSimple {
public:
    // The click every release plays.
    static constexpr const char* CLICK_SOUND = "Music/sound_button.wav";

    static VxButton* buttonWithSize(const engine::Size& size, int priority, engine::Object* target,
                                    engine::SelMenuHandler selector, float pressedScale);
    // A button showing the frame, of the frame's size.
    static VxButton* buttonWithSpriteFrameName(const char* frame, int priority, engine::Object* target,
                                               engine::SelMenuHandler selector, float pressedScale);

    ~VxButton() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    void touchCancelled(engine::Touch* touch, engine::Event* event) override;
    using VxTouchableSpriteSimple::initWithSize;
    virtual bool initWithSize(const engine::Size& size, int priority, engine::Object* target,
                              engine::SelMenuHandler selector, float pressedScale);

    // A muted button fires its handler without the click.
    void setIsMute(bool mute) { _mute = mute; }
    bool isMute() const { return _mute; }
    engine::Sprite* getButtonImage() const { return _buttonImage; }

protected:
    VxButton() = default;

    float _pressedScale = 1;
    bool _mute = false;
    engine::Sprite* _buttonImage = nullptr;
    float _normalScale = 1;
};
