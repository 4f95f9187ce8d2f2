// A two-state tap target showing one of two frames (on or off). A tap only calls the handler:
// the owner decides and switches the state. The paging layer's page indicators are switches.
#pragma once

#include "VxTouchableSpriteSimple.h"

namespace engine {
class SpriteFrame;
}

class VxTouchableSpriteWithSwitch : public VxTouchableSpriteSimple {
public:
    static VxTouchableSpriteWithSwitch* switchSpriteWithFrameName(const engine::Size& size, int priority,
                                                                  const char* onFrame, const char* offFrame,
                                                                  engine::Object* target,
                                                                  engine::SelMenuHandler selector);
    ~VxTouchableSpriteWithSwitch() override;
    virtual bool initWithFrameName(const engine::Size& size, int priority, const char* onFrame, const char* offFrame,
                                   engine::Object* target, engine::SelMenuHandler selector);

    // Shows the on sprite (true) or the off sprite (false).
    void switchTo(bool on);
    void switchOn() { switchTo(true); }
    void switchOff() { switchTo(false); }
    bool isOn() const { return _state; }
    engine::Sprite* getOnSprite() const { return _onSprite; }
    engine::Sprite* getOffSprite() const { return _offSprite; }

protected:
    VxTouchableSpriteWithSwitch() = default;

    engine::SpriteFrame* _onFrame = nullptr; // retained
    engine::SpriteFrame* _offFrame = nullptr; // retained
    engine::Sprite* _onSprite = nullptr;
    engine::Sprite* _offSprite = nullptr;
    bool _state = false;
};
