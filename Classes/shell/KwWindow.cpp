/*
 * Builds a touch-blocking layer with an optional background and close button, and sends the
 * button's click through closeWindow to the UI manager, which does the removal. Children added
 * through the overridden addChild have their x corrected on the way in while the wide-screen flag
 * is on; the close button goes straight to the base class to avoid that.
 */
#include "shell/KwWindow.h"

#include "Director.h"
#include "LayerColor.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxSound.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwPopup.h"
#include "shell/KwUIManager.h"

KwWindow::KwWindow() = default;

KwWindow::~KwWindow() { removeAllChildrenWithCleanup(true); }

bool KwWindow::init(int touchPriority, bool noFrame)
{
    if (!VxLayer::init()) return false;
    setTouchPriority(touchPriority);
    if (!noFrame) {
        _background = engine::Sprite::createWithSpriteFrameName("main_window_bg.png");
        _background->setAnchorPoint(engine::Point(0.5f, 0));
        _background->setPosition(_autoAdjustPositionX(240), 0);
        addChild(_background, 0);

        _closeButton = VxButton::buttonWithSpriteFrameName("main_btn_close.png", touchPriority, this,
                                                           KW_MENU_SELECTOR(KwWindow::_onCloseClicked), 1.2f);
        _closeButton->setPosition(engine::Director::shared()->getWinSize().width - 19, 279);
        _closeButton->setIsMute(true);
        // Placed in real window coordinates: no x correction.
        VxLayer::addChild(_closeButton, 1024, _closeButton->getTag());
    }
    setTouchEnabled(true);
    isSwallow = true;
    return true;
}

bool KwWindow::isConsumeKeyBack() { return true; }

void KwWindow::closeWindow()
{
    VxSound::shared()->playEffect(KwPopup::CLOSE_SOUND);
    // Kept last: the manager drops its references, so this window may be gone when the call
    // returns.
    KwUIManager::shared()->closeWindow(this);
}

void KwWindow::_onCloseClicked(engine::Object*) { closeWindow(); }

void KwWindow::setIsAutoAdjustWideScreen(bool on) { _isAutoAdjustWideScreen = on; }

float KwWindow::_autoAdjustPositionX(float x) const
{
    // With the flag on, addChild will do the correction, so x passes unchanged; with it off, the
    // correction is made here. Either way it is applied once.
    return _isAutoAdjustWideScreen ? x : KwDisplayHelper::shared()->convertPositionX(x, 240);
}

void KwWindow::addChild(engine::Node* child)
{
    if (child) addChild(child, child->getZOrder(), child->getTag());
}

void KwWindow::addChild(engine::Node* child, int zOrder)
{
    if (child) addChild(child, zOrder, child->getTag());
}

void KwWindow::addChild(engine::Node* child, int zOrder, int tag)
{
    // The child's own position is overwritten, so adding the same child a second time would shift
    // it again. Colour layers keep their x.
    if (child && _isAutoAdjustWideScreen && !dynamic_cast<engine::LayerColor*>(child))
        child->setPositionX(KwDisplayHelper::shared()->convertPositionX(child->getPositionX(), 240));
    VxLayer::addChild(child, zOrder, tag);
}

void KwWindow::onEnter()
{
    VxLayer::onEnter();
    VxSound::shared()->playEffect(KwPopup::OPEN_SOUND);
}

bool KwWindow::touchBegan(engine::Touch*, engine::Event*) { return true; }
