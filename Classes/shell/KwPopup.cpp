/*
 * Provides what popups share: the dimming mask, the touch claim, the sounds and the wide-screen
 * correction of children. Init sets up the layer and the mask, onEnter plays the open sound, and
 * closing goes through the UI manager, which owns the list of popups. The correction lives in the
 * longest addChild, which the shorter ones call, so a child is shifted once.
 */
#include "shell/KwPopup.h"

#include "ActionInterval.h"
#include "Director.h"
#include "LayerColor.h"
#include "Sprite.h"
#include "Texture2D.h"
#include "VxSound.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIManager.h"

KwPopup::KwPopup() = default;
KwPopup::~KwPopup() = default;

engine::Sprite* KwPopup::createMask(float height)
{
    engine::Sprite* mask = engine::Sprite::create(
        "main_mask.png", engine::Rect(0, 0, KwDisplayHelper::shared()->makeDIstance(480), height));
    // The filter and wrap settings belong to the texture, not to this sprite, so other sprites
    // drawing from the same texture get them too.
    if (mask->getTexture()) {
        engine::TexParams params;
        params.minFilter = engine::TextureFilter::LINEAR;
        params.magFilter = engine::TextureFilter::LINEAR;
        params.wrapS = engine::TextureWrap::CLAMP_TO_EDGE;
        params.wrapT = engine::TextureWrap::CLAMP_TO_EDGE;
        mask->getTexture()->setTexParameters(params);
    }
    return mask;
}

bool KwPopup::init(int touchPriority)
{
    if (!VxLayer::init()) return false;
    setTouchPriority(touchPriority);
    isSwallow = true;
    setTouchEnabled(true);
    setContentSize(engine::Director::shared()->getWinSize());

    _mask = createMask(320);
    _mask->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // The x passes through _autoAdjustPositionX and then addChild; just one of the two corrects
    // it, whichever way the flag is set.
    _mask->setPosition(_autoAdjustPositionX(240), 160);
    addChild(_mask, 0);
    _mask->setOpacity(0);
    _mask->runAction(engine::FadeIn::create(0.2f));

    _isAnimating = false;
    _zOrder = POPUP_Z_ORDER;
    return true;
}

bool KwPopup::isConsumeKeyBack() { return true; }

// Closes whatever popup is in front, so it should be called while this one is the front popup.
void KwPopup::closePopup()
{
    VxSound::shared()->playEffect(CLOSE_SOUND);
    KwUIManager::shared()->popPopup();
}

void KwPopup::_onCloseClicked(engine::Object*) { closePopup(); }

int KwPopup::getType() { return 0; }

void KwPopup::setIsAutoAdjustWideScreen(bool on) { _isAutoAdjustWideScreen = on; }

float KwPopup::_autoAdjustPositionX(float x) const
{
    return _isAutoAdjustWideScreen ? x : KwDisplayHelper::shared()->convertPositionX(x, 240);
}

void KwPopup::addChild(engine::Node* child)
{
    if (child) addChild(child, child->getZOrder(), child->getTag());
}

void KwPopup::addChild(engine::Node* child, int zOrder)
{
    if (child) addChild(child, zOrder, child->getTag());
}

// The x is corrected at the moment of adding, so a child must be positioned before it is added; a
// later setPosition is taken as it is. Colour layers keep their x.
void KwPopup::addChild(engine::Node* child, int zOrder, int tag)
{
    if (child && _isAutoAdjustWideScreen && !dynamic_cast<engine::LayerColor*>(child))
        child->setPositionX(KwDisplayHelper::shared()->convertPositionX(child->getPositionX(), 240));
    VxLayer::addChild(child, zOrder, tag);
}

void KwPopup::onEnter()
{
    VxLayer::onEnter();
    VxSound::shared()->playEffect(OPEN_SOUND);
}

bool KwPopup::touchBegan(engine::Touch*, engine::Event*) { return true; }

void KwPopup::stopAnimating()
{
    // The flag is cleared before the UI manager is asked, so it finds this popup no longer
    // animating.
    _isAnimating = false;
    KwUIManager::shared()->showWaitingPopup();
}
