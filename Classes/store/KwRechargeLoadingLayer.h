// The recharge progress layer: shown by the HUD while a currency purchase goes through the
// platform store, above every window, popup and dialog, taking every touch. It names the
// current stage with a picture and three dots; the end of the recharge (success or failure)
// asks the HUD to take it away.
#pragma once

#include "VxLayer.h"

namespace engine {
class Sprite;
}

class KwRechargeLoadingLayer : public VxLayer {
public:
    static KwRechargeLoadingLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Claims every touch.
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;

    engine::Sprite* getStagePicture() const { return _stagePicture; }
    engine::Node* getDots() const { return _dots; }

    void _onFetchOrder(void* object);
    void _onMakePayment(void* object);
    void _onServerVerify(void* object);
    void _onRechargeEnd(void* object);

protected:
    void _showStage(const char* frame);

    engine::Sprite* _stagePicture = nullptr; // a child while a stage is shown
    engine::Node* _dots = nullptr;           // a child while a stage is shown
};
