/*
 * Shows two amounts side by side, the full income and the part received, and offers three buttons.
 * The close and accept buttons share the inherited close handler, while revenge closes the popup
 * and pushes the message window. The amounts are fixed at creation and only displayed; nothing is
 * collected here.
 */
#include "city/KwBuildingIncomePopup.h"

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxSound.h"
#include "battle/KwMessageWindow.h"
#include "data/KwStaticInfo.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

// A failed init is answered with null, and the popup is deleted by hand because it is not yet in
// the autorelease pool.
KwBuildingIncomePopup* KwBuildingIncomePopup::popupWithValues(unsigned fullIncome, unsigned collected)
{
    KwBuildingIncomePopup* popup = new KwBuildingIncomePopup();
    if (!popup->initWithValues(fullIncome, collected)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwBuildingIncomePopup::initWithValues(unsigned fullIncome, unsigned collected)
{
    // Comes first because the buttons below read their priority through getTouchPriority().
    if (!init(KwUIManager::shared()->allocateTouchPriority())) return false;
    _fullIncome = fullIncome;
    _collected = collected;
    // The sheet is asked for before the first sprite is made from a frame name.
    use("TP/JZ.plist");
    addChild(KwUIFactory::makeSprite("JZ_bg_popup.png", 240, 150), 1);
    engine::LabelTTF* text =
        engine::LabelTTF::create(KwStaticInfo::shared()->getTextByID(10010819), "Arial", 13, engine::Size(210, 31),
                                 engine::TextAlignment::CENTER, engine::VerticalTextAlignment::CENTER);
    text->setPosition(240, 197);
    addChild(text, 2, TEXT_TAG);

    addChild(KwUIFactory::makeSprite("JZ_icon_quanbushunjin.png", 186, 160), 2);
    engine::LabelBMFont* full =
        engine::LabelBMFont::create(std::to_string(static_cast<int>(fullIncome)), "Font/white_24.fnt");
    full->setPosition(186, 136);
    addChild(full, 2, FULL_TAG);
    addChild(KwUIFactory::makeSprite("JZ_icon_bufenshuijin.png", 286, 160), 2);
    engine::LabelBMFont* received =
        engine::LabelBMFont::create(std::to_string(static_cast<int>(collected)), "Font/white_24.fnt");
    received->setPosition(286, 136);
    addChild(received, 2, RECEIVED_TAG);
    addChild(KwUIFactory::makeSprite("main_icon_jiantou_01.png", 240, 148), 2);

    const int priority = getTouchPriority();
    _closeButton = VxButton::buttonWithSpriteFrameName("main_btn_close.png", priority, this,
                                                       KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 1.2f);
    _closeButton->setPosition(352, 221);
    addChild(_closeButton, 3);
    _revengeButton = VxButton::buttonWithSpriteFrameName("main_btn_baochou.png", priority, this,
                                                         KW_MENU_SELECTOR(KwBuildingIncomePopup::_goMessageWindow),
                                                         1.2f);
    _revengeButton->setPosition(180, 100);
    addChild(_revengeButton, 3);
    // Does the same as the close button: the amount needs no confirmation, so accepting it only
    // closes the popup.
    _acceptButton = VxButton::buttonWithSpriteFrameName("main_btn_renle.png", priority, this,
                                                        KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 1.2f);
    _acceptButton->setPosition(180 + 110, 100);
    addChild(_acceptButton, 3);
    return true;
}

// Closing may drop the last reference to this popup while its own button handler is still running,
// which is why the guard comes before closePopup. Nothing of the popup is needed once the new
// window is pushed.
void KwBuildingIncomePopup::_goMessageWindow(engine::Object*)
{
    // The report goes first, so the reports window is not opened under it.
    engine::RetainGuard keep(this);
    VxSound::shared()->playEffect(CLOSE_SOUND);
    KwUIManager::shared()->closePopup(this);
    KwUIManager::shared()->pushWindow(KwMessageWindow::create());
}
