// The busy overlay: put on top of everything while a server request runs, it takes every
// touch and dims the screen, with a loading animation, a walking townswoman and a random tip
// of the static tables (type 0 full screen, type 1 leaving the top bar visible), or the
// general-hunt animation alone (type 2).
#pragma once

#include "VxLayer.h"

enum LOADING_LAYER_TYPE {
    LOADING_LAYER_TYPE_FULL = 0,
    LOADING_LAYER_TYPE_BELOW_TOP_BAR = 1,
    LOADING_LAYER_TYPE_GENERAL_HUNT = 2,
};

namespace engine {
class Sprite;
}

class KwLoadingLayer : public VxLayer {
public:
    static KwLoadingLayer* createWithType(int type);

    KwLoadingLayer();
    ~KwLoadingLayer() override;

    virtual bool initWithType(int type);
    // Claims every touch.
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;

    engine::Sprite* getMask() const { return _mask; }

private:
    engine::Sprite* _mask = nullptr; // a child
};
