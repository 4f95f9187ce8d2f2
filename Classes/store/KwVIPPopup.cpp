/*
 * Builds one of two views at setup, chosen by whether the player has VIP days left, and carries a
 * purchase from the buy button to the closing of the popup. The button opens a dialog, and only
 * its confirmation starts the recharge through KwLogic. The results come back as messages on the
 * shared bus, heard between onEnter and onExit. The view is not redrawn: the recharge message only
 * asks KwLogic for an update, while the VIP purchase message asks for one too and then closes the
 * popup.
 */
#include "store/KwVIPPopup.h"

#include "LabelBMFont.h"
#include "Log.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxSound.h"
#include "VxText.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwLogic.h"
#include "shell/KwDialog.h"
#include "shell/KwUIManager.h"

using engine::Point;

namespace {

// The label is anchored at its middle, so a number of one digit and one of five are both centred
// on the given point.
engine::LabelBMFont* number(unsigned value, const Point& at)
{
    engine::LabelBMFont* label = engine::LabelBMFont::create(VxFormat("%u", value), "Font/white_24.fnt");
    label->setAnchorPoint(Point(0.5f, 0.5f));
    label->setPosition(at);
    return label;
}

} // namespace

// The popup comes back autoreleased, so the caller must hand it to an owner that retains it.
KwVIPPopup* KwVIPPopup::popup()
{
    KwVIPPopup* popup = new KwVIPPopup();
    popup->autorelease();
    popup->init();
    return popup;
}

bool KwVIPPopup::init()
{
    use("TP/VIP.plist");
    // The touch priority is allocated first, because the buttons built below read it back with
    // getTouchPriority().
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("VIP_bg.png");
    back->setPosition(205, 160);
    addChild(back);
    if (KwPlayer::shared()->VIPRemainDay != 0) _initVIP();
    else _initNoneVIP();
    // The button takes its size from the same frame as its image, and the image's corner anchor
    // makes the two coincide.
    VxButton* close = VxButton::buttonWithSize(
        engine::Sprite::createWithSpriteFrameName("main_btn_close.png")->getContentSize(), getTouchPriority(), this,
        KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 1.2f);
    engine::Sprite* image = engine::Sprite::createWithSpriteFrameName("main_btn_close.png");
    image->setAnchorPoint(Point(0, 0));
    close->addChild(image);
    close->setPosition(353, 245);
    close->setIsMute(true);
    // The high order keeps the button above the background and the view, both added without one.
    addChild(close, 1024);
    return true;
}

void KwVIPPopup::onEnter()
{
    KwPopup::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_RECHARGE_SUCCESS, this, KW_MESSAGE_SELECTOR(KwVIPPopup::_onRechageSuccess));
    bus->registerObserver(MESSAGE_BUY_VIP_SUCCESS, this, KW_MESSAGE_SELECTOR(KwVIPPopup::_onBuyVIPSuccess));
}

void KwVIPPopup::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    // Message, observer and selector repeat those of onEnter, so each call undoes exactly one
    // registration.
    bus->unregisterObserver(MESSAGE_RECHARGE_SUCCESS, this, KW_MESSAGE_SELECTOR(KwVIPPopup::_onRechageSuccess));
    bus->unregisterObserver(MESSAGE_BUY_VIP_SUCCESS, this, KW_MESSAGE_SELECTOR(KwVIPPopup::_onBuyVIPSuccess));
    KwPopup::onExit();
}

void KwVIPPopup::closePopup()
{
    VxSound::shared()->playEffect(CLOSE_SOUND);
    KwUIManager::shared()->closePopup(this);
}

void KwVIPPopup::_initNoneVIP()
{
    _offerView = true;
    _view = engine::Node::create();
    _view->setPosition(240, 160);
    _view->addChild(engine::Sprite::createWithSpriteFrameName("VIP_vip01.png"));
    // The offer comes with "getVIPStaticInfo"; before it there are no numbers to show and
    // nothing to buy.
    const KwVIPPrice* offer = KwStaticInfo::shared()->getVIPPrice();
    if (offer) {
        // Positions are relative to the view at (240, 160), so the price at (42, 32) stands at
        // (282, 192) in the popup.
        _view->addChild(number(offer->VIPCost, Point(42, 32)));
        _view->addChild(number(offer->gold, Point(-12, 15)));
        _view->addChild(number(offer->remainDays, Point(-41, -24)));
        _view->addChild(number(offer->VIPGoldReward, Point(18, -42)));
        VxTouchableSpriteWithAnimation* buy = VxTouchableSpriteWithAnimation::spriteWithFrameName(
            engine::Size(100, 44), getTouchPriority(), "VIP_btn_kaitongvip_01.png", "VIP_btn_kaitongvip_02.png", this,
            KW_MENU_SELECTOR(KwVIPPopup::_onKaiTongClick));
        buy->setAnchorPoint(Point(0.5f, 0.5f));
        buy->setPosition(0, -115);
        _view->addChild(buy);
    }
    addChild(_view);
}

void KwVIPPopup::_initVIP()
{
    _offerView = false;
    KwPlayer* player = KwPlayer::shared();
    _view = engine::Node::create();
    _view->setPosition(235, 175);
    _view->addChild(engine::Sprite::createWithSpriteFrameName("VIP_vip02.png"));
    _view->addChild(number(player->VIPRemainDay, Point(42, 6)));
    _view->addChild(number(player->VIPGoldReward, Point(36, -24)));
    // A plain sprite, not a button: this view itself has nothing to press.
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("VIP_btn_yilingqu.png");
    mark->setPosition(0, -60);
    _view->addChild(mark);
    addChild(_view);
}

void KwVIPPopup::_onKaiTongClick(engine::Object*)
{
    const KwVIPPrice* offer = KwStaticInfo::shared()->getVIPPrice();
    if (!offer) return;
    std::string text = KwStaticInfo::shared()->getTextByID(10017104);
    // With a VIPCost of 30, "@1" in the text becomes "30".
    VxStringReplace(text, "@1", VxFormat("%u", offer->VIPCost));
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(text.c_str(), this,
                                                               KW_MENU_SELECTOR(KwVIPPopup::_onKaiTongConfirmed), this,
                                                               KW_MENU_SELECTOR(VxLayer::doNothing)));
}

void KwVIPPopup::_onKaiTongConfirmed(engine::Object*)
{
    // The offer is looked up again instead of being kept from the click, since the dialog may stay
    // open for any length of time.
    const KwVIPPrice* offer = KwStaticInfo::shared()->getVIPPrice();
    if (!offer) return;
    KwLogic::shared()->rechargeGoldStart("vip元宝", offer->VIPCost, "BuyVIP", "ZPstore");
}

void KwVIPPopup::_onRechageSuccess(void*)
{
    engine::log("%s, %d", "_onRechageSuccess", 127);
    KwLogic::shared()->updateInformationInMidnightStart();
}

void KwVIPPopup::_onBuyVIPSuccess(void*)
{
    engine::log("%s, %d", "_onBuyVIPSuccess", 132);
    KwLogic::shared()->updateInformationInMidnightStart();
    // Closing comes last, so nothing here uses the popup after its removal.
    closePopup();
}
