#include "city/KwMainUI.h"

#include "LayerColor.h"
#include "Log.h"
#include "VxTouchableSpriteSimple.h"
#include "data/KwStaticInfo.h"
#include "shell/KwLoadingLayer.h"
#include "shell/KwNoticeLayer.h"
#include "shell/KwUIManager.h"
#include "store/KwRechargeLoadingLayer.h"

KwMainUI* KwMainUI::_shared = nullptr;

KwMainUI* KwMainUI::shared()
{
    if (!_shared) {
        _shared = new KwMainUI();
        _shared->init();
    }
    return _shared;
}

void KwMainUI::destroyShared()
{
    if (!_shared) return;
    KwMainUI* hud = _shared;
    _shared = nullptr;
    // The elements listed by the UI manager are children of this layer: forget them with it.
    if (KwUIManager::_shared) KwUIManager::_shared->removeAllUI();
    hud->removeFromParentAndCleanup(true);
    hud->release();
}

KwMainUI::KwMainUI() = default;

KwMainUI::~KwMainUI()
{
    if (_shared == this) _shared = nullptr;
}

bool KwMainUI::init()
{
    if (!VxLayer::init()) return false;
    setAnchorPoint(engine::Point(0, 0));
    setPosition(0, 0);
    setTouchPriority(KwUIManager::getReservedTouchPriorityLow(1));
    return true;
}

void KwMainUI::showLoadingLayerWithType(int type)
{
    if (_loadingLayer) {
        engine::log("there's already loading layer.");
        return;
    }
    _loadingLayer = KwLoadingLayer::createWithType(type);
    if (_loadingLayer) addChild(_loadingLayer, LOADING_Z_ORDER);
}

void KwMainUI::hideLoadingLayer()
{
    if (!_loadingLayer) return;
    if (_loadingLayer->getParent()) _loadingLayer->removeFromParentAndCleanup(true);
    _loadingLayer = nullptr;
}

void KwMainUI::showNotice(const char* text, bool onLeft, bool withMask)
{
    KwNoticeLayer* notice = KwNoticeLayer::noticeLayerWithTextAndPosition(text, onLeft, withMask);
    if (notice) addChild(notice, NOTICE_Z_ORDER, NOTICE_TAG);
}

void KwMainUI::showNotice(unsigned textId, bool onLeft, bool withMask)
{
    showNotice(KwStaticInfo::shared()->getTextByID(textId), onLeft, withMask);
}

void KwMainUI::showNetworkFailure() { showNotice(NETWORK_FAILURE_TEXT_ID, false, false); }

void KwMainUI::setFullScreeenTouchUnable(bool dim)
{
    setFullScreeenTouchEnable();
    _touchBlocker = VxTouchableSpriteSimple::touchableLayerWithSize(
        engine::Size(480, 320), KwUIManager::getReservedTouchPriorityHigh(1), this,
        KW_MENU_SELECTOR(VxLayer::doNothing));
    _touchBlocker->setAnchorPoint(engine::Point(0, 0));
    _touchBlocker->isSwallow = true;
    if (dim) {
        engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(50, 50, 52, 120), 480, 320);
        shade->setAnchorPoint(engine::Point(0, 0));
        _touchBlocker->addChild(shade);
    }
    addChild(_touchBlocker, TOUCH_BLOCKER_Z_ORDER);
}

void KwMainUI::setFullScreeenTouchEnable()
{
    if (!_touchBlocker) return;
    if (_touchBlocker->getParent()) _touchBlocker->removeFromParentAndCleanup(true);
    _touchBlocker = nullptr;
}

void KwMainUI::showRechargeLoadingLayer()
{
    hideRechargeLoadingLayer();
    _rechargeLoadingLayer = KwRechargeLoadingLayer::create();
    if (_rechargeLoadingLayer) addChild(_rechargeLoadingLayer, RECHARGE_LOADING_Z_ORDER);
}

void KwMainUI::hideRechargeLoadingLayer()
{
    if (!_rechargeLoadingLayer) return;
    if (_rechargeLoadingLayer->getParent()) _rechargeLoadingLayer->removeFromParentAndCleanup(true);
    _rechargeLoadingLayer = nullptr;
}

void KwMainUI::setFunctionBtnVisible(bool visiting, int origin)
{
    _isVisiting = visiting;
    _visitOrigin = origin;
}

bool KwMainUI::isInMyHome() const { return !_isVisiting; }
