/*
 * Builds the popup that explains how war merit is earned: the player's avatar, two speech bubbles
 * and a button to the battlefield. popup() creates the object and runs init(), which lays out all
 * the pieces at fixed positions. A tap on the button reaches _goWarWindow, which swaps the window
 * underneath and then closes the popup.
 */
#include "progression/KwAchievementTipsPopup.h"

#include "Engine.h"
#include "VxButton.h"
#include "battle/KwWarWindow.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "shell/KwUIManager.h"

namespace {

// The label is a child of the bubble, so textX counts from the bubble's own corner while x places
// the bubble in the popup.
engine::Sprite* bubble(const char* frame, float x, unsigned textID, float textX)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(x, 175);
    engine::LabelTTF* text = engine::LabelTTF::create(KwStaticInfo::shared()->getTextByID(textID), "Arial", 11,
                                                      engine::Size(104, 54), engine::TextAlignment::LEFT);
    text->setColor(engine::Color3B(0, 0, 0));
    text->setPosition(textX, 25);
    sprite->addChild(text);
    return sprite;
}

} // namespace

KwAchievementTipsPopup* KwAchievementTipsPopup::popup()
{
    KwAchievementTipsPopup* popup = new KwAchievementTipsPopup();
    popup->init();
    popup->autorelease();
    return popup;
}

bool KwAchievementTipsPopup::init()
{
    // The base set-up comes first, as the button below takes its priority from getTouchPriority().
    if (!initWithStyle(POPUP_WINDOW_STYLE_PLAIN, KwUIManager::shared()->allocateTouchPriority())) return false;
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("ZG_bg_06.png");
    back->setPosition(165, 205);
    addChild(back);
    // There may be no avatar sprite; the popup then shows just the bubbles and the button.
    if (engine::Sprite* avatar = KwPlayer::shared()->getAvatarSprite()) {
        avatar->setPosition(169, 194);
        addChild(avatar);
    }
    addChild(bubble("ZG_bg_07.png", 163, 10011004, 90));
    addChild(bubble("ZG_bg_08.png", 314, 10011005, 92));
    VxButton* war = VxButton::buttonWithSize(engine::Size(72, 32), getTouchPriority(), this,
                                             KW_MENU_SELECTOR(KwAchievementTipsPopup::_goWarWindow), 1.2f);
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("main_btn_zhengzhan.png");
    picture->setAnchorPoint(engine::Point(0, 0));
    war->addChild(picture);
    war->setPosition(230, 78);
    addChild(war);
    return true;
}

void KwAchievementTipsPopup::_goWarWindow(engine::Object*)
{
    // A battlefield that fails to build replaces nothing; the popup closes all the same.
    if (KwWarWindow* war = KwWarWindow::create()) KwUIManager::shared()->replaceWindow(war);
    closePopup();
}
