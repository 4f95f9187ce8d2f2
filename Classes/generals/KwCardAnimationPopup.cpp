/*
 * Shows one big card flying to a target point, then closes itself. The factories build the popup,
 * and initWithTarget picks the card and starts a sequence whose last step is closePopup. During
 * the flight the animation calls back to swap the card's back in and out. The window is held from
 * init until closing, so it can be told of the end.
 */
#include "generals/KwCardAnimationPopup.h"

#include "ActionComposite.h"
#include "ActionInstant.h"
#include "Sprite.h"
#include "generals/KwGeneralHuntWindow.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

KwCardAnimationPopup* KwCardAnimationPopup::popupWithGeneralHuntWindow(unsigned kind, unsigned id,
                                                                       const engine::Point& target, KwWindow* window)
{
    KwCardAnimationPopup* popup = new KwCardAnimationPopup();
    popup->initWithTarget(kind, id, target, window);
    popup->autorelease();
    return popup;
}

KwCardAnimationPopup* KwCardAnimationPopup::popupWithTarget(unsigned kind, unsigned id, const engine::Point& target)
{
    return popupWithGeneralHuntWindow(kind, id, target, nullptr);
}

KwCardAnimationPopup::~KwCardAnimationPopup()
{
    if (_window) _window->release();
}

bool KwCardAnimationPopup::initWithTarget(unsigned kind, unsigned id, const engine::Point& target, KwWindow* window)
{
    KwPopup::init(KwUIManager::shared()->allocateTouchPriority());
    engine::assignRetained(_window, window);
    const char* backFrame = "KP_bg_wujiangbeimian.png";
    // Any kind other than 1 or 2 is shown as a general.
    if (kind == 1) {
        _card = KwUIFactory::makeEquipmentBigCardNode(id, EQUIPMENT_TYPE_WEAPON, 0);
        backFrame = "KP_bg_wuqibeimian.png";
    } else if (kind == 2) {
        _card = KwUIFactory::makeEquipmentBigCardNode(id, EQUIPMENT_TYPE_ARMOR, 0);
        backFrame = "KP_bg_fangjubeimian.png";
    } else {
        _card = KwUIFactory::makeGeneralBigCardNode(id, false);
    }
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName(backFrame);
    // The back is a child of the card and turns with it, hence the mirroring.
    back->setScaleX(-1);
    back->setVisible(false);
    back->setPositionY(-1);
    _card->addChild(back, 50, BACK_TAG);
    _card->setPosition(240, 180);
    addChild(_card);
    _card->runAction(engine::Sequence::create(
        KwUIFactory::makeBigCardOrbitAnimation(target, this, KW_CALLFUNCN_SELECTOR(KwCardAnimationPopup::_setCardBackVisible)),
        engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwCardAnimationPopup::closePopup))));
    return true;
}

void KwCardAnimationPopup::_setCardBackVisible(engine::Node* card)
{
    engine::Node* back = card ? card->getChildByTag(BACK_TAG) : nullptr;
    // A toggle: a second call hides the back again.
    if (back) back->setVisible(!back->isVisible());
}

void KwCardAnimationPopup::closePopup()
{
    // Closing may drop the last reference to this popup, so it is held until the method returns.
    engine::RetainGuard keep(this);
    // A recruiting window that has left the stage (a restart, another scene) is not called.
    KwGeneralHuntWindow* hunt = dynamic_cast<KwGeneralHuntWindow*>(_window);
    // A null window, as from popupWithTarget, or one of another class fails the cast and is
    // skipped.
    if (hunt && hunt->isRunning()) hunt->_onCardAnimationEnd();
    engine::assignRetained(_window, static_cast<KwWindow*>(nullptr));
    KwPopup::closePopup();
}
