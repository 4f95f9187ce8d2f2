/*
 * Builds the code entry screen in one of two states, chosen once in init from the player's
 * usedInvitationCode. If that is empty, a touch area over the field opens the keyboard and the
 * verify button passes the typed text to KwLogic. Otherwise the field shows the used code, the
 * touch area is off and the button does nothing. The prize card below is the same in both states.
 */
#include "store/KwInviteExchangePopup.h"

#include "ActionComposite.h"
#include "ActionInterval.h"
#include "LabelBMFont.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxSound.h"
#include "VxText.h"
#include "VxTouchableSpriteSimple.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"
#include "store/KwTextField.h"

using engine::Point;

KwInviteExchangePopup* KwInviteExchangePopup::popup()
{
    KwInviteExchangePopup* popup = new KwInviteExchangePopup();
    // The popup is not yet in the autorelease pool here, so a failed init has to delete it.
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwInviteExchangePopup::init()
{
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    use("TP/YQM.plist");
    const int priority = getTouchPriority();
    KwStaticInfo* info = KwStaticInfo::shared();
    const std::string& used = KwPlayer::shared()->usedInvitationCode;
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("main_bg_popup.png");
    back->setPosition(240, 160);
    addChild(back);
    VxButton* close = VxButton::buttonWithSpriteFrameName("main_btn_close.png", priority, this,
                                                          KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 1.2f);
    close->setPosition(410, 270);
    addChild(close);
    engine::LabelBMFont* caption = engine::LabelBMFont::create(info->getTextByID(10018106), "Font/white_information.fnt");
    caption->setAnchorPoint(Point(0, 0.5f));
    caption->setPosition(140, 250);
    addChild(caption);
    engine::Sprite* codeLabel = engine::Sprite::createWithSpriteFrameName("YQM_yanzhengma.png");
    codeLabel->setAnchorPoint(Point(0, 0.5f));
    codeLabel->setPosition(140, 230);
    addChild(codeLabel);

    _codeField = KwTextField::textFieldWithPlaceHolder("", engine::Size(120, 30), engine::TextAlignment::LEFT, "Arial", 14);
    _codeField->setAnchorPoint(Point(0, 0.5f));
    _codeField->setPosition(150, 225);
    addChild(_codeField);
    // An area with the field's size, anchor and position lies over it and takes the taps, so the
    // keyboard can be blocked by switching off this area alone.
    _codeArea = VxTouchableSpriteSimple::touchableLayerWithSize(engine::Size(120, 30), priority, this,
                                                                KW_MENU_SELECTOR(KwInviteExchangePopup::_onInviteCodeInput));
    _codeArea->setAnchorPoint(Point(0, 0.5f));
    _codeArea->setPosition(150, 225);
    addChild(_codeArea);
    VxButton* button = nullptr;
    // A used code is shown in grey. The area is disabled so that a tap cannot open the keyboard,
    // and the mark is a button wired to doNothing, so _verifyButton is set in both states.
    if (!used.empty()) {
        button = VxButton::buttonWithSpriteFrameName("YQM_icon_yiyanzheng.png", priority, this,
                                                     KW_MENU_SELECTOR(VxLayer::doNothing), 1.2f);
        _codeField->setString(used);
        _codeField->setColor(engine::Color3B(166, 166, 166));
        _codeArea->setTouchEnabled(false);
    } else {
        button = VxButton::buttonWithSpriteFrameName("YQM_btn_yanzheng.png", priority, this,
                                                     KW_MENU_SELECTOR(KwInviteExchangePopup::_onVerifyBtnClick), 1.2f);
        _codeField->setColor(engine::Color3B(255, 255, 255));
        _codeArea->setTouchEnabled(true);
    }
    // Both variants share this position, so the used-code mark stands exactly where the verify
    // button would.
    button->setPosition(320, 230);
    addChild(button);
    _verifyButton = button;

    engine::LabelBMFont* tips = engine::LabelBMFont::create(info->getTextByID(10018105), "Font/white_information.fnt", 100);
    tips->setAnchorPoint(Point(0, 0));
    tips->setPosition(140, 180);
    addChild(tips);
    engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("YQM_btn_bg03.png");
    glow->setPosition(240, 120);
    // The glow makes one full turn every 10 seconds for as long as it is on screen.
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(10, 360)));
    addChild(glow);
    // The prize item and its amount both come from the config table, so the card follows the data
    // without a change here.
    const unsigned prize = info->getConfig("invite_prize_item");
    engine::Node* card = KwUIFactory::makeItemCardNormal(prize, true);
    card->setPosition(240, 120);
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("main_number_small_bg.png");
    badge->setPosition(30, 30);
    // The z-orders 101 and 102 keep the badge above the card's own lower-ordered children and the
    // amount above the badge.
    card->addChild(badge, 101);
    engine::LabelBMFont* amount =
        engine::LabelBMFont::create(VxFormat("%u", info->getConfig("invite_prize_item_amount")), "Font/yellow_24.fnt");
    amount->setScale(0.8f);
    amount->setPosition(30, 30);
    card->addChild(amount, 102);
    addChild(card);
    return true;
}

void KwInviteExchangePopup::closePopup()
{
    // The keyboard is released first, while the field still exists; otherwise it could stay up
    // after its popup is gone. The check covers a popup closed before init created the field.
    if (_codeField) _codeField->detachWithIME();
    VxSound::shared()->playEffect(CLOSE_SOUND);
    KwUIManager::shared()->closePopup(this);
}

// With a used code the disabled touch area keeps taps from getting here, so the shown code cannot
// be edited.
void KwInviteExchangePopup::_onInviteCodeInput(engine::Object*) { _codeField->attachWithIME(); }

void KwInviteExchangePopup::_onVerifyBtnClick(engine::Object*)
{
    // Only the button of the unused state is wired to this handler. It starts the request and
    // leaves the popup open.
    KwLogic::shared()->verifyInviteCodeStart(_codeField->getString().c_str());
}
