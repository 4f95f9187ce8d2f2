/*
 * Covers the screen during a recharge and shows how far it has come. Messages drive it: three of
 * them swap the stage picture, while success and failure both lead to the HUD hiding the layer.
 * Until the first stage message arrives, just the mask and the warning text are visible. The layer
 * observes these messages from onEnter to onExit, so it must be on stage before the recharge sends
 * them.
 */
#include "store/KwRechargeLoadingLayer.h"

#include "ActionComposite.h"
#include "ActionInterval.h"
#include "LabelTTF.h"
#include "Sprite.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwPopup.h"
#include "shell/KwUIManager.h"

namespace {

struct Observed {
    int id;
    SEL_MessageHandler handler;
};
// Success and failure share one handler because the layer does not report the outcome; it merely
// goes away.
const Observed kObserved[] = {
    {MESSAGE_RECHARGE_FETCH_ORDER, KW_MESSAGE_SELECTOR(KwRechargeLoadingLayer::_onFetchOrder)},
    {MESSAGE_RECHARGE_MAKE_PAYMENT, KW_MESSAGE_SELECTOR(KwRechargeLoadingLayer::_onMakePayment)},
    {MESSAGE_RECHARGE_SERVER_VERIFY, KW_MESSAGE_SELECTOR(KwRechargeLoadingLayer::_onServerVerify)},
    {MESSAGE_RECHARGE_SUCCESS, KW_MESSAGE_SELECTOR(KwRechargeLoadingLayer::_onRechargeEnd)},
    {MESSAGE_RECHARGE_FAIL, KW_MESSAGE_SELECTOR(KwRechargeLoadingLayer::_onRechargeEnd)},
};

} // namespace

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
    // Before the dialogs (reserved priority 2) too: nothing under the layer may take a touch.
    setTouchPriority(KwUIManager::getReservedTouchPriorityHigh(1));
    // Works together with touchBegan, which claims the touch; swallowing then keeps it from
    // whatever lies underneath.
    isSwallow = true;
    setTouchEnabled(true);
    engine::Sprite* mask = KwPopup::createMask(300);
    mask->setAnchorPoint(engine::Point(0, 0));
    mask->setPosition(0, 0);
    addChild(mask);
    use("TP/CZ.plist");
    engine::LabelTTF* label = engine::LabelTTF::create("充值过程中，请勿退出游戏", "Arial", 16);
    label->setPosition(KwDisplayHelper::shared()->convertPositionX(240, 240), 140);
    addChild(label);
    return true;
}

void KwRechargeLoadingLayer::onEnter()
{
    VxLayer::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    for (const Observed& entry : kObserved) bus->registerObserver(entry.id, this, entry.handler);
}

// Mirrors onEnter entry by entry through the same table.
void KwRechargeLoadingLayer::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    for (const Observed& entry : kObserved) bus->unregisterObserver(entry.id, this, entry.handler);
    VxLayer::onExit();
}

bool KwRechargeLoadingLayer::touchBegan(engine::Touch*, engine::Event*) { return true; }

void KwRechargeLoadingLayer::_onFetchOrder(void*) { _showStage("CZ_tijiao01.png"); }
void KwRechargeLoadingLayer::_onMakePayment(void*) { _showStage("CZ_tijiao02.png"); }
void KwRechargeLoadingLayer::_onServerVerify(void*) { _showStage("CZ_tijiao03.png"); }

// The layer does not remove itself; the HUD that shows it also hides it. The check comes first
// because the message may arrive when there is no HUD.
void KwRechargeLoadingLayer::_onRechargeEnd(void*)
{
    if (KwMainUI::hasShared()) KwMainUI::shared()->hideRechargeLoadingLayer();
}

// Replaces the picture and the dots of the previous stage, so two stages never overlap. The dots
// are rebuilt too, since their place depends on the width of the new picture.
void KwRechargeLoadingLayer::_showStage(const char* frame)
{
    if (_stagePicture && _stagePicture->getParent()) _stagePicture->removeFromParentAndCleanup(true);
    if (_dots && _dots->getParent()) _dots->removeFromParentAndCleanup(true);
    _stagePicture = engine::Sprite::createWithSpriteFrameName(frame);
    _stagePicture->setAnchorPoint(engine::Point(0.5f, 0.5f));
    _stagePicture->setPosition(KwDisplayHelper::shared()->convertPositionX(240, 240), 160);
    addChild(_stagePicture);

    _dots = engine::Node::create();
    // The picture is anchored at its centre, so half its width leads to its right edge and the
    // dots start 15 beyond. A picture 200 wide centred at x 240 puts them at 355.
    _dots->setPosition(_stagePicture->getPositionX() + _stagePicture->getContentSize().width / 2 + 15,
                       _stagePicture->getPositionY() - 3);
    // Each dot waits its turn, shows, and all three fade out together: a 2.51 s cycle.
    struct Dot {
        float x;
        float before;
        float shown;
    };
    // For each dot, before plus shown must be 1.9, or the dots drift apart as they repeat. The
    // second one runs 0.4 + 0.16 + 1.5 + 0.2 + 0.25 = 2.51, and all start fading out at 2.06.
    const Dot dots[] = {{-8, 0, 1.9f}, {0, 0.4f, 1.5f}, {8, 0.9f, 1.0f}};
    for (const Dot& dot : dots) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("CZ_tijiao04.png");
        sprite->setPosition(dot.x, 2);
        // Starts invisible, so a dot that waits first does not show before its fade in.
        sprite->setOpacity(0);
        std::vector<engine::FiniteTimeAction*> steps;
        if (dot.before > 0) steps.push_back(engine::DelayTime::create(dot.before));
        steps.push_back(engine::FadeIn::create(0.16f));
        steps.push_back(engine::DelayTime::create(dot.shown));
        steps.push_back(engine::FadeOut::create(0.2f));
        steps.push_back(engine::DelayTime::create(0.25f));
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
        _dots->addChild(sprite);
    }
    addChild(_dots);
}
