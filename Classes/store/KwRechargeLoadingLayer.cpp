#include "store/KwRechargeLoadingLayer.h"

#include "shell/KwUIManager.h"

KwRechargeLoadingLayer* KwRechargeLoadingLayer::create()
{
    KwRechargeLoadingLayer* layer = new KwRechargeLoadingLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KwRechargeLoadingLayer::init()
{
    if (!VxLayer::init()) return false;
    setTouchPriority(KwUIManager::getReservedTouchPriorityHigh(3));
    isSwallow = true;
    setTouchEnabled(true);
    return true;
}

bool KwRechargeLoadingLayer::touchBegan(engine::Touch*, engine::Event*) { return true; }
