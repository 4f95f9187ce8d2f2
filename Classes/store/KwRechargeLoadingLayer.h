// The recharge progress layer: shown by the HUD while a currency purchase goes through the
// platform store, above every window and popup, taking every touch.
#pragma once

#include "VxLayer.h"

class KwRechargeLoadingLayer : public VxLayer {
public:
    static KwRechargeLoadingLayer* create();

    bool init() override;
    // Claims every touch.
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
};
