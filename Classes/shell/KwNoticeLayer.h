// The adviser's notice: a figure at the bottom of the screen with a speech bubble holding one
// short text. The bubble fades in while rising, stays three seconds, and the notice then
// takes itself off the screen. It blocks no touch. An optional mask dims the screen behind.
#pragma once

#include <string>

#include "VxLayer.h"

namespace engine {
class Sprite;
}

class KwNoticeLayer : public VxLayer {
public:
    static KwNoticeLayer* noticeLayerWithTextAndPosition(const char* text, bool onLeft, bool withMask);

    KwNoticeLayer();
    ~KwNoticeLayer() override;

    virtual bool initWithTextAndPosition(const char* text, bool onLeft, bool withMask);
    void onEnter() override;
    void onExit() override;

    // The notice's own copy of its text: the caller's may live only while a message is delivered.
    const std::string& getText() const { return _text; }
    bool isOnLeft() const { return _isOnLeft; }
    engine::Sprite* getBubble() const { return _bubble; }

    void _removeSelf();

private:
    std::string _text;
    bool _isOnLeft = false;
    engine::Sprite* _bubble = nullptr; // a child
};
