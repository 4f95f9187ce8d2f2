/*
 * Shows the adviser with a speech bubble for a few seconds and then removes itself. The whole life
 * of the notice is one action sequence on the bubble, set up during init: fade in and rise, wait,
 * then call _removeSelf on the layer. No owner has to close it.
 */
#include "shell/KwNoticeLayer.h"

#include "ActionComposite.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "ActionManager.h"
#include "LabelTTF.h"
#include "Sprite.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwPopup.h"
#include "shell/KwUIManager.h"

KwNoticeLayer* KwNoticeLayer::noticeLayerWithTextAndPosition(const char* text, bool onLeft, bool withMask)
{
    KwNoticeLayer* layer = new KwNoticeLayer();
    if (!layer->initWithTextAndPosition(text, onLeft, withMask)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

KwNoticeLayer::KwNoticeLayer() = default;
KwNoticeLayer::~KwNoticeLayer() = default;

bool KwNoticeLayer::initWithTextAndPosition(const char* text, bool onLeft, bool withMask)
{
    if (!VxLayer::init()) return false;
    // The priority of the top band, though touches stay off: the notice blocks nothing.
    setTouchPriority(KwUIManager::getReservedTouchPriorityHigh(3));
    // A null text becomes an empty one, so the label below gets a valid string.
    _text = text ? text : "";
    _isOnLeft = onLeft;
    KwDisplayHelper* display = KwDisplayHelper::shared();

    // The mask is added first, so the figure and the bubble are drawn over it.
    if (withMask) {
        engine::Sprite* mask = KwPopup::createMask(300);
        mask->setAnchorPoint(engine::Point(0, 0));
        addChild(mask);
    }

    // The bubble's place follows from this x: on the left 60 puts it at 210, on the right 340 puts
    // it at 270, both before the wide-screen conversion. Each value is converted by itself, after
    // the offset is added.
    float x = onLeft ? 60 : 340;
    engine::Sprite* adviser = engine::Sprite::createWithSpriteFrameName("XXK_0.png");
    adviser->setScale(0.6f);
    adviser->setAnchorPoint(engine::Point(0, 0));
    adviser->setPosition(display->convertPositionX(x, 240), -20);
    adviser->setFlipX(onLeft);
    addChild(adviser);

    _bubble = engine::Sprite::createWithSpriteFrameName("XXK_bg_dialog.png");
    engine::LabelTTF* label =
        engine::LabelTTF::create(_text, "Arial", 9, engine::Size(120, 100), engine::TextAlignment::LEFT);
    label->setColor(engine::Color3B(0, 0, 0));
    label->setAnchorPoint(engine::Point(0, 1));
    label->setPosition(20, 40);
    _bubble->addChild(label);
    _bubble->setPosition(display->convertPositionX(onLeft ? x + 150 : x - 70, 240), 80);
    _bubble->setFlipX(onLeft);
    _bubble->setOpacity(0);
    addChild(_bubble);
    // The bubble starts transparent at y 80 and reaches 100 in half a second; with the
    // three-second wait the notice ends 3.5 seconds after the sequence starts.
    _bubble->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(0.5f), engine::MoveBy::create(0.5f, engine::Point(0, 20))),
        engine::DelayTime::create(3.0f), engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwNoticeLayer::_removeSelf))));
    return true;
}

void KwNoticeLayer::onEnter()
{
    VxLayer::onEnter();
    // A notice attached again plays on where it stopped.
    if (_bubble) _bubble->getActionManager()->resumeTarget(_bubble);
}

void KwNoticeLayer::onExit() { VxLayer::onExit(); }

// Called by the bubble's sequence, and takes the layer away with the bubble and the figure in it.
void KwNoticeLayer::_removeSelf() { removeFromParentAndCleanup(true); }
