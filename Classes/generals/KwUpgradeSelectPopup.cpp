/*
 * Builds a two-button menu and sends the player on to the matching upgrade window. Outside a
 * tutorial, either button closes the popup and pushes a window with no general chosen yet. In a
 * tutorial the star button leaves the popup open, because the observer that onEnter registers and
 * onExit removes must still be there when the message with the general's ID arrives. That handler
 * then replaces the popup with the star window of that general.
 */
#include "generals/KwUpgradeSelectPopup.h"

#include "ActionInterval.h"
#include "ActionComposite.h"
#include "Sprite.h"
#include "VxButton.h"
#include "data/KwMessageManager.h"
#include "generals/KwUpgradeCandidatePopup.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwUIManager.h"

using engine::Point;
using engine::Sprite;

KwUpgradeSelectPopup* KwUpgradeSelectPopup::popup()
{
    KwUpgradeSelectPopup* p = new KwUpgradeSelectPopup();
    p->init();
    p->autorelease();
    return p;
}

bool KwUpgradeSelectPopup::init()
{
    // Runs before any drawing because the buttons below are built with touchPriority. When the
    // base init fails, the popup stays empty.
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    use("TP/ZSXZ.plist");

    Sprite* background = Sprite::createWithSpriteFrameName("ZSXZ_bg_01.png");
    background->setPosition(Point(240, 156));
    addChild(background);

    VxButton* close = VxButton::buttonWithSpriteFrameName("main_btn_close.png", touchPriority, this,
                                                          KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 1.2f);
    close->setPosition(Point(370, 214));
    background->addChild(close);

    VxButton* star = VxButton::buttonWithSpriteFrameName("ZSXZ_btn_kapaishengxing_01.png", touchPriority, this,
                                                         KW_MENU_SELECTOR(KwUpgradeSelectPopup::_onUpgradeStarClick),
                                                         1.2f);
    star->setPosition(Point(160, 150));
    addChild(star);
    VxButton* quality = VxButton::buttonWithSpriteFrameName(
        "ZSXZ_btn_kapaishengji_01.png", touchPriority, this,
        KW_MENU_SELECTOR(KwUpgradeSelectPopup::_onUpgradeQualityClick), 1.2f);
    quality->setPosition(Point(335, 150));
    addChild(quality);

    Sprite* bigStar = Sprite::createWithSpriteFrameName("ZSXZ_icon_daxingxing.png");
    bigStar->setPosition(Point(50, 93));
    star->addChild(bigStar);
    // RotateBy is relative, so each 3.5 second turn ends where the next one starts and the spin
    // shows no jump.
    bigStar->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.5f, 360)));

    Sprite* mark = Sprite::createWithSpriteFrameName("ZSXZ_icon_sheng.png");
    mark->setPosition(Point(83, 80));
    quality->addChild(mark);
    // One pulse lasts 2.7 seconds: 1.2 growing to 1.5, 1.2 growing to 2.0 while fading out, 0.2
    // shrinking back unseen and 0.1 fading in. ScaleTo sets absolute sizes, so the loop has to
    // return to 1.0 itself.
    mark->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(1.2f, 1.5f),
        engine::Spawn::create(engine::FadeOut::create(1.2f), engine::ScaleTo::create(1.2f, 2.0f)),
        engine::ScaleTo::create(0.2f, 1.0f), engine::FadeIn::create(0.1f))));
    return true;
}

void KwUpgradeSelectPopup::onEnter()
{
    KwPopup::onEnter();
    KwMessageManager::shared()->registerObserver(
        MESSAGE_GET_CARD_FOR_TUTORIAL_SUCCESS, this,
        KW_MESSAGE_SELECTOR(KwUpgradeSelectPopup::_onGetCardForTutorialSuccess));
}

void KwUpgradeSelectPopup::onExit()
{
    // Names the same message, target and selector as onEnter; a change to one call must be made in
    // the other.
    KwMessageManager::shared()->unregisterObserver(
        MESSAGE_GET_CARD_FOR_TUTORIAL_SUCCESS, this,
        KW_MESSAGE_SELECTOR(KwUpgradeSelectPopup::_onGetCardForTutorialSuccess));
    KwPopup::onExit();
}

void KwUpgradeSelectPopup::_onUpgradeStarClick(engine::Object*)
{
    KwTutorialManager* tutorial = KwTutorialManager::shared();
    if (tutorial->isInTutorial()) {
        // The tutorial's step asks the server for a general; its answer opens the window.
        tutorial->invokeNext();
        tutorial->hideTutorial();
        return;
    }
    closePopup();
    KwUIManager::shared()->pushWindow(KwUpgradeCandidatePopup::popupWithType(UPGRADE_POPUP_TYPE_STAR_RULES));
}

void KwUpgradeSelectPopup::_onUpgradeQualityClick(engine::Object*)
{
    // Holds the popup until the method returns, since the listeners and closePopup run while it is
    // still executing.
    engine::RetainGuard keep(this);
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_UPGRADE_QUALITY_CLICKED, nullptr);
    KwUIManager::shared()->pushWindow(KwUpgradeCandidatePopup::popupWithType(UPGRADE_POPUP_TYPE_QUALITY_RULES));
    closePopup();
}

void KwUpgradeSelectPopup::_onGetCardForTutorialSuccess(void* object)
{
    engine::RetainGuard keep(this);
    unsigned generalID = KwMessageIntFromObject(object);
    closePopup();
    KwUIManager::shared()->pushWindow(
        KwUpgradeCandidatePopup::popupWithTypeAndGeneralID(UPGRADE_POPUP_TYPE_STAR, generalID));
    // Posted last, so that listeners run after the star window has been pushed.
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_CARD_RECEIVED, nullptr);
}
