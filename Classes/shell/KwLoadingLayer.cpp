/*
 * Builds the waiting screen: a mask that takes all touches, with animations and a random tip on
 * top. createWithType runs initWithType, which picks the content by type, and returns an
 * autoreleased layer, or null after deleting one that failed. The animations are looked up by name
 * in the shared cache, so another screen must have put them there first; a missing one is logged
 * and left out, and the layer still works.
 */
#include "shell/KwLoadingLayer.h"

#include "ActionComposite.h"
#include "Animate.h"
#include "Animation.h"
#include "Director.h"
#include "LabelTTF.h"
#include "Log.h"
#include "Sprite.h"
#include "data/KwStaticInfo.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwPopup.h"
#include "shell/KwUIManager.h"

namespace {

// A sprite playing a cached animation forever, or null when no screen loaded the animation
// (the hunt's animation exists only while the hunt window is open).
engine::Sprite* animatedSprite(const char* name, float x, float y)
{
    engine::Animation* animation = engine::AnimationCache::shared()->animationByName(name);
    if (!animation) {
        engine::log("KwLoadingLayer: no animation %s", name);
        return nullptr;
    }
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setAnchorPoint(engine::Point(0.5f, 0.5f));
    sprite->setPosition(KwDisplayHelper::shared()->convertPositionX(x, 240), y);
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    return sprite;
}

} // namespace

KwLoadingLayer* KwLoadingLayer::createWithType(int type)
{
    KwLoadingLayer* layer = new KwLoadingLayer();
    if (!layer->initWithType(type)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

KwLoadingLayer::KwLoadingLayer() = default;
KwLoadingLayer::~KwLoadingLayer() = default;

bool KwLoadingLayer::initWithType(int type)
{
    if (!VxLayer::init()) return false;
    setTouchPriority(KwUIManager::getReservedTouchPriorityHigh(3));
    // Together with touchBegan, which accepts every touch, this keeps input from reaching the
    // layers below while the wait lasts.
    isSwallow = true;
    setTouchEnabled(true);

    _mask = KwPopup::createMask(type == LOADING_LAYER_TYPE_FULL ? 320 : 300);
    _mask->setAnchorPoint(engine::Point(0, 0));
    addChild(_mask);

    if (type == LOADING_LAYER_TYPE_GENERAL_HUNT) {
        if (engine::Sprite* hunt = animatedSprite("loading_general_hunt_anima", 250, 160)) addChild(hunt);
        _mask->setOpacity(180);
        // Leaves early: this type has no tip and keeps the content size and anchor it had.
        return true;
    }
    // A type outside the known range still succeeds, but shows the mask alone.
    if (type > LOADING_LAYER_TYPE_GENERAL_HUNT || type < 0) return true;

    if (engine::Sprite* loading = animatedSprite("loading_anima_normal", 265, 160)) addChild(loading);
    if (engine::Sprite* walker = animatedSprite("baixing_female_move", 145, 160)) addChild(walker);
    engine::LabelTTF* tip = engine::LabelTTF::create(KwStaticInfo::shared()->getRandomLoadingTip(), "Arial", 15);
    tip->setPosition(KwDisplayHelper::shared()->convertPositionX(240, 240), 100);
    addChild(tip);
    setContentSize(engine::Director::shared()->getWinSize());
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    return true;
}

// Claims the touch without acting on it.
bool KwLoadingLayer::touchBegan(engine::Touch*, engine::Event*) { return true; }
