/*
 * Builds the popup in one pass from a result object that may be null, then reacts to button taps
 * and to one message. The continue button ignores touches until a delayed action wakes it, and its
 * handler closes this popup before pushing the candidate popup for the same kind of upgrade.
 * Buying quality back runs through a confirm dialog to a request in KwLogic. The popup stays up
 * meanwhile, and the success message closes it and shows a notice. That message is observed from
 * onEnter to onExit.
 */
#include "generals/KwGeneralUpgradeResultPopup.h"

#include <string>

#include "ActionComposite.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "LabelBMFont.h"
#include "ParticleSystem.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxText.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "data/KwUpgradeGeneralResult.h"
#include "generals/KwUpgradeCandidatePopup.h"
#include "logic/KwLogic.h"
#include "shell/KwDialog.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

using engine::Point;

// The popup comes back autoreleased, so a caller that wants to keep it must retain it or hand it
// to an owner.
KwGeneralUpgradeResultPopup* KwGeneralUpgradeResultPopup::popupWithTypeAndResult(UPGRADE_RESULT_POPUP_TYPE type,
                                                                                 KwUpgradeGeneralResult* result)
{
    KwGeneralUpgradeResultPopup* p = new KwGeneralUpgradeResultPopup();
    p->initWithTypeAndResult(type, result);
    p->autorelease();
    return p;
}

KwGeneralUpgradeResultPopup::~KwGeneralUpgradeResultPopup()
{
    if (_result) _result->release();
}

bool KwGeneralUpgradeResultPopup::initWithTypeAndResult(UPGRADE_RESULT_POPUP_TYPE type,
                                                        KwUpgradeGeneralResult* result)
{
    // Nothing is built or retained when the base class refuses, so the destructor then finds a
    // null result.
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    use(KwDisplayHelper::shared()->isIphone5() ? "TP-iphone5/WJY.plist" : "TP/WJY.plist");
    use("TP/SYS_UNLOCK.plist");
    // The new result is retained before the old one is released, so passing the object already
    // held cannot destroy it in between.
    if (result) result->retain();
    if (_result) _result->release();
    _result = result;
    unsigned generalID = result ? result->generalID : 0;
    KwStaticInfo* info = KwStaticInfo::shared();

    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("XTJS_icon_gongxizhugong_01.png");
    title->setPosition(Point(240, 275));
    addChild(title);

    // A general the answer did not name (or the player no longer holds) shows the empty card.
    const KwGeneralAttributes* owned = KwPlayer::shared()->getGeneralAttribute(generalID);
    engine::Node* card = KwUIFactory::makeGeneralBigCardNode(owned ? generalID : 0, false);
    card->setPosition(Point(240, 148));
    addChild(card);
    KwUIFactory::makeCardLvUpAnimation(card);
    engine::ParticleSystem* sparks = engine::ParticleSystem::create("Particles/WJQH_par_cardlevelup.plist");
    // The sparks take themselves off the card once they finish, so no pointer to them is kept.
    sparks->setAutoRemoveOnFinish(true);
    sparks->setPosition(Point(0, 0));
    card->addChild(sparks, 110);

    std::string line;
    if (type == UPGRADE_RESULT_POPUP_TYPE_STAR) {
        _continueButton = VxButton::buttonWithSpriteFrameName(
            "btn_jixushengxing.png", touchPriority, this, KW_MENU_SELECTOR(KwGeneralUpgradeResultPopup::_onUpgradeStar),
            1.2f);
        // The sentence is put together from text pieces: the general's name replaces @1 first,
        // then each side effect adds its own piece at the end. Without an owned general, text 0
        // stands in for the name.
        line = info->getTextByID(10015107);
        const char* name = owned && owned->general ? info->getTextByID(owned->general->name)
                                                   : info->getTextByID(0);
        VxStringReplace(line, "@1", name);
        if (result && result->hasRandomSkill) line += info->getTextByID(10015108);
        if (result && result->needsQualityUpgrade) {
            line += info->getTextByID(10015134);
            // Buying the quality back needs the copy of the general before the upgrade.
            if (result->generalBefore && owned) {
                _restoreButton = VxButton::buttonWithSpriteFrameName(
                    "btn_huanyuanpinji.png", touchPriority, this,
                    KW_MENU_SELECTOR(KwGeneralUpgradeResultPopup::_onRestoreQualityDialog), 1.2f);
                _restoreButton->setPosition(Point(290, 30));
                addChild(_restoreButton);
            }
        }
        // With both buttons the pair is centred on 240, as 190 and 290 lie 50 to either side;
        // alone, the continue button takes 240 itself. The restore button must therefore be
        // decided before this line.
        _continueButton->setPosition(Point(_restoreButton ? 190 : 240, 30));
    } else {
        // A quality upgrade names no general and never creates a restore button, so that pointer
        // stays null here.
        _continueButton = VxButton::buttonWithSpriteFrameName(
            "btn_jixushengpin.png", touchPriority, this,
            KW_MENU_SELECTOR(KwGeneralUpgradeResultPopup::_onUpgradeQuality), 1.2f);
        _continueButton->setPosition(Point(240, 30));
        line = info->getTextByID(10015116);
        if (result && result->hasRandomSkill) line += info->getTextByID(10015108);
    }
    addChild(_continueButton);

    engine::LabelBMFont* label = engine::LabelBMFont::create(line, "Font/white_information.fnt");
    label->setPosition(Point(240, 246));
    addChild(label);

    // Touches stay off until the sequence below has waited CONTINUE_DELAY, 2 seconds, and called
    // _onUpgradeAnimaEnd, the one place here that turns them on again.
    _continueButton->setTouchEnabled(false);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(CONTINUE_DELAY),
        engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwGeneralUpgradeResultPopup::_onUpgradeAnimaEnd))));
    return true;
}

// Registration here and removal in onExit must stay a pair with the same message and selector, or
// the message manager would keep calling a popup that has left the screen.
void KwGeneralUpgradeResultPopup::onEnter()
{
    KwPopup::onEnter();
    KwMessageManager::shared()->registerObserver(
        MESSAGE_RESTORE_QUALITY_SUCCESS, this,
        KW_MESSAGE_SELECTOR(KwGeneralUpgradeResultPopup::_onRestoreQualitySuccess));
}

void KwGeneralUpgradeResultPopup::onExit()
{
    KwPopup::onExit();
    KwMessageManager::shared()->unregisterObserver(
        MESSAGE_RESTORE_QUALITY_SUCCESS, this,
        KW_MESSAGE_SELECTOR(KwGeneralUpgradeResultPopup::_onRestoreQualitySuccess));
}

void KwGeneralUpgradeResultPopup::_onUpgradeAnimaEnd()
{
    _continueButton->setTouchEnabled(true);
    // Posted after the button is enabled, so an observer reacting to this message finds a button
    // that already takes touches.
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_UPGRADE_ANIMA_END, nullptr);
}

void KwGeneralUpgradeResultPopup::_onUpgradeStar(engine::Object*)
{
    // Closing can drop the last reference to this popup while its own handler is still running;
    // the guard keeps it alive until the function returns. The tutorial message goes out before
    // the close, while the popup is still up. The quality handler works the same way but posts no
    // message.
    engine::RetainGuard keep(this);
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_UPGRADE_STAR, nullptr);
    closePopup();
    KwUIManager::shared()->pushWindow(KwUpgradeCandidatePopup::popupWithType(UPGRADE_POPUP_TYPE_STAR_RULES));
}

void KwGeneralUpgradeResultPopup::_onUpgradeQuality(engine::Object*)
{
    engine::RetainGuard keep(this);
    closePopup();
    KwUIManager::shared()->pushWindow(KwUpgradeCandidatePopup::popupWithType(UPGRADE_POPUP_TYPE_QUALITY_RULES));
}

void KwGeneralUpgradeResultPopup::_onRestoreQualityDialog(engine::Object*)
{
    // The general is looked up again at the tap instead of being remembered from init, since the
    // player's generals may have changed since then. If it is gone, or there is no earlier copy,
    // the tap does nothing. The cost put in place of @1 is also the one valid at this moment.
    const KwGeneralAttributes* owned = _result ? KwPlayer::shared()->getGeneralAttribute(_result->generalID) : nullptr;
    if (!owned || !_result->generalBefore) return;
    std::string text = KwStaticInfo::shared()->getTextByID(10015132);
    VxStringReplace(text, "@1", VxStringFromInteger(static_cast<int>(owned->getRestoreQualityCost())));
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(
        text.c_str(), this, KW_MENU_SELECTOR(KwGeneralUpgradeResultPopup::_restoreQuality), this,
        KW_MENU_SELECTOR(VxLayer::doNothing)));
}

// Runs on the dialog's confirm button. It hands over the copy from before the upgrade together
// with the general's ID, and leaves the popup open because the outcome is not known yet.
void KwGeneralUpgradeResultPopup::_restoreQuality(engine::Object*)
{
    if (!_result || !_result->generalBefore) return;
    KwLogic::shared()->restoreGeneralQualityStart(_result->generalBefore, _result->generalID);
}

void KwGeneralUpgradeResultPopup::_onRestoreQualitySuccess(void*)
{
    // The guard is needed because this object is still used as the dialog's target after
    // closePopup.
    engine::RetainGuard keep(this);
    closePopup();
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(
        KwStaticInfo::shared()->getTextByID(10015133), "main_btn_queding.png", this,
        KW_MENU_SELECTOR(VxLayer::doNothing), nullptr, nullptr, nullptr));
}
