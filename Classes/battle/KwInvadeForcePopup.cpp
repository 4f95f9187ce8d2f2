/*
 * Asks whether to force an invasion and sends the request for the visited city. With an item in
 * the bag the force button sends at once; without one it opens a gold question whose yes button
 * calls the same sending method. The popup closes in both cases, so the question has to hold it
 * alive until it is answered. A message on the bus can close it too, while it is on the stage.
 */
#include "battle/KwInvadeForcePopup.h"

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Log.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxText.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "shell/KwDialog.h"
#include "shell/KwUIManager.h"

KwInvadeForcePopup* KwInvadeForcePopup::popup()
{
    KwInvadeForcePopup* p = new KwInvadeForcePopup();
    p->init();
    p->autorelease();
    return p;
}

KwInvadeForcePopup::~KwInvadeForcePopup() = default;

// Lays out the text, the number of items held and three buttons; the refusal button and the cross
// share the base class's close handler.
bool KwInvadeForcePopup::init()
{
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    KwStaticInfo* info = KwStaticInfo::shared();
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("main_bg_popup2.png");
    background->setPosition(240, 160);
    addChild(background);
    engine::LabelTTF* title = engine::LabelTTF::create(info->getTextByID(10050101), "Arial", 12.5f, engine::Size(210, 32),
                                                        engine::TextAlignment::LEFT);
    title->setColor(engine::Color3B(0, 0, 0));
    title->setPosition(240, 203);
    addChild(title);
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("bg_text_01.png");
    panel->setPosition(240, 160);
    addChild(panel);
    engine::LabelTTF* effect = engine::LabelTTF::create(info->getTextByID(10050115), "Arial", 12);
    effect->setColor(engine::Color3B(0, 0, 0));
    effect->setPosition(230, 160);
    addChild(effect);
    // The count is read once, when the popup is built, and is not refreshed while it is open.
    engine::LabelBMFont* count = engine::LabelBMFont::create(
        VxStringFromInteger(static_cast<int>(KwPlayer::shared()->getItemCountInBag(FORCE_ITEM))), "Font/white_24.fnt");
    // Anchored at its left edge and placed at the right edge of the centred effect text: a text
    // 100 wide around x 230 ends at 280, and the number grows to the right from there whatever its
    // length.
    count->setAnchorPoint(engine::Point(0, 0.5f));
    count->setPosition(effect->getPositionX() + effect->getContentSize().width / 2, effect->getPositionY());
    addChild(count);

    VxButton* force = VxButton::buttonWithSpriteFrameName("btn_qiangxingsougua.png", touchPriority, this,
                                                          KW_MENU_SELECTOR(KwInvadeForcePopup::_onInvadeForceBtnClick), 1.2f);
    force->setPosition(182, 118);
    addChild(force);
    VxButton* never = VxButton::buttonWithSpriteFrameName("btn_suanle_nor.png", touchPriority, this,
                                                          KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 1.2f);
    never->setPosition(298, 118);
    addChild(never);
    // The button is a plain 36 by 36 area that brings no picture, so the cross is added as its
    // child, set at the lower left corner.
    VxButton* close = VxButton::buttonWithSize(engine::Size(36, 36), touchPriority, this,
                                               KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 1.2f);
    engine::Sprite* cross = engine::Sprite::createWithSpriteFrameName("main_btn_close.png");
    cross->setAnchorPoint(engine::Point(0, 0));
    close->addChild(cross);
    close->setAnchorPoint(engine::Point(0.5f, 0.5f));
    close->setPosition(360, 240);
    close->setIsMute(true);
    addChild(close, 9);
    return true;
}

// The observer lives only between onEnter and onExit, which undoes these steps in reverse order.
void KwInvadeForcePopup::onEnter()
{
    KwPopup::onEnter();
    KwMessageManager::shared()->registerObserver(MESSAGE_INVADE_FORCE_CLOSE, this,
                                                 KW_MESSAGE_SELECTOR(KwInvadeForcePopup::_onForceClose));
}

void KwInvadeForcePopup::onExit()
{
    KwMessageManager::shared()->unregisterObserver(MESSAGE_INVADE_FORCE_CLOSE, this,
                                                   KW_MESSAGE_SELECTOR(KwInvadeForcePopup::_onForceClose));
    KwPopup::onExit();
}

void KwInvadeForcePopup::_onForceClose(void*) { closePopup(); }

void KwInvadeForcePopup::_onInvadeForceBtnClick(engine::Object*)
{
    // Closing releases the popup; it must outlive the rest of this handler.
    retain();
    // The bag is asked again at the tap instead of relying on the number on display. One item or
    // more skips the gold question.
    if (KwPlayer::shared()->getItemCountInBag(FORCE_ITEM) >= 1) {
        _invadeForce(nullptr);
    } else {
        std::string text = KwStaticInfo::shared()->getTextByID(10050102);
        // The gold price from the configuration replaces @1 in the question; with a price of 50,
        // for example, the player reads "50" there.
        VxStringReplace(text, "@1", VxStringFromInteger(static_cast<int>(KwStaticInfo::shared()->getConfig("invade_cost_gold"))));
        KwDialog* dialog = KwDialog::dialogWithText(text.c_str(), this, KW_MENU_SELECTOR(KwInvadeForcePopup::_invadeForce),
                                                    this, KW_MENU_SELECTOR(VxLayer::doNothing));
        // The popup closes now while the question still targets it: the question keeps it
        // alive until the question itself is gone.
        dialog->holdObject(this);
        KwUIManager::shared()->pushDialog(dialog);
    }
    closePopup();
    release();
}

// Runs either directly from the button or later from the gold question, when the popup is already
// closed. The visited player is therefore looked up at this moment; if there is none, the method
// logs it and sends nothing. The request carries only that player's id, not whether an item or
// gold pays.
void KwInvadeForcePopup::_invadeForce(engine::Object*)
{
    const KwPlayer* visited = KwPlayer::shared()->cityPlayer;
    if (!visited) {
        engine::log("KwInvadeForcePopup: no city is being visited");
        return;
    }
    KwLogic::shared()->battleFieldInvadeForceStart(visited->id);
}
