/*
 * Builds the notice that a bag is full and leads the player on to a place where room can be made.
 * popupWithType creates the popup and initWithType lays it out once, reading the count and the
 * limit at that moment, so neither label follows later changes. Each way-out button closes the
 * popup and then pushes the next window through KwUIManager. The kind picks the pictures, the
 * limit, the count and the buttons together.
 */
#include "bag/KwExceedsBagLimitPopup.h"

#include <iterator>
#include <string>
#include <vector>

#include "Engine.h"
#include "VxButton.h"
#include "VxSound.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "generals/KwGeneralDegradationPopup.h"
#include "generals/KwWuJiangYingWindow.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

// The popup comes back autoreleased, so it must be handed to something that retains it before the
// pool drains.
KwExceedsBagLimitPopup* KwExceedsBagLimitPopup::popupWithType(unsigned kind)
{
    KwExceedsBagLimitPopup* w = new KwExceedsBagLimitPopup();
    w->initWithType(kind);
    w->autorelease();
    return w;
}

bool KwExceedsBagLimitPopup::initWithType(unsigned kind)
{
    // Allocated before init because init takes it; the close button and the way-out buttons then
    // share the same value.
    const int priority = KwUIManager::shared()->allocateTouchPriority();
    if (!init(priority)) return false;
    _kind = kind;
    use("TP/KPSX.plist");
    addChild(KwUIFactory::makeSprite("main_bg_popup2.png", 240, 160));
    VxButton* close = VxButton::buttonWithSpriteFrameName("main_btn_close.png", priority, this,
                                                          KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 1.2f);
    close->setPosition(360, 235);
    addChild(close);
    // Any kind other than 0 is treated as equipment.
    const bool generals = kind == 0;
    addChild(KwUIFactory::makeSprite(generals ? "SXP_icon_wujiangtaiduo.png" : "SXP_icon_zhuangbeitaiduo.png", 240, 190));
    addChild(KwUIFactory::makeSprite(generals ? "SXP_icon_wujiangshangxian.png" : "SXP_icon_zhuangbeishangxian.png", 210, 160));
    KwPlayer* player = KwPlayer::shared();
    const unsigned limit = KwStaticInfo::shared()->getConfig(generals ? "general_bag_limit" : "equipment_bag_limit");
    // Weapons and armours share one limit: 30 weapons and 25 armours count as 55.
    const std::size_t count = generals ? player->generals.size() : player->weapons.size() + player->armors.size();
    engine::LabelBMFont* limitLabel = engine::LabelBMFont::create("/ " + std::to_string(limit), "Font/white_information.fnt");
    // The limit grows rightwards from x 270 and the count leftwards from x 265, so extra digits in
    // either never reach the other.
    limitLabel->setAnchorPoint(engine::Point(0, 0.5f));
    limitLabel->setPosition(270, 160);
    addChild(limitLabel, 1, LIMIT_TAG);
    engine::LabelBMFont* countLabel = engine::LabelBMFont::create(std::to_string(count), "Font/white_24.fnt");
    countLabel->setColor(engine::Color3B(255, 0, 0));
    countLabel->setAnchorPoint(engine::Point(1, 0.5f));
    countLabel->setPosition(265, 160);
    addChild(countLabel, 1, COUNT_TAG);
    struct Placed {
        const char* frame;
        float x;
        engine::SelMenuHandler handler;
    };
    const Placed generalButtons[] = {
        {"SXP_btn_shengjiwujiang.png", 160, KW_MENU_SELECTOR(KwExceedsBagLimitPopup::_gotoWJY)},
        {"SXP_btn_fenjiewujiang.png", 300, KW_MENU_SELECTOR(KwExceedsBagLimitPopup::_gotoGeneralDecompose)},
    };
    const Placed equipmentButton = {"SXP_btn_shengjizhuangbei.png", 240, KW_MENU_SELECTOR(KwExceedsBagLimitPopup::_gotoWJY)};
    // The lone equipment button is walked as a range of one: the address one past it is a valid
    // end to compare with, but must not be read.
    const Placed* first = generals ? std::begin(generalButtons) : &equipmentButton;
    const Placed* last = generals ? std::end(generalButtons) : &equipmentButton + 1;
    for (const Placed* at = first; at != last; ++at) {
        const Placed& placed = *at;
        VxButton* button = VxButton::buttonWithSpriteFrameName(placed.frame, priority, this, placed.handler, 1.2f);
        button->setPosition(placed.x, 120);
        // Both generals' buttons get the same tag, so it marks a way-out button but does not tell
        // one from the other.
        addChild(button, 1, BUTTON_TAG);
    }
    return true;
}

void KwExceedsBagLimitPopup::closePopup()
{
    // Pushed at the front but possibly behind a later popup: it removes itself.
    VxSound::shared()->playEffect(CLOSE_SOUND);
    KwUIManager::shared()->closePopup(this);
}

void KwExceedsBagLimitPopup::_gotoWJY(engine::Object*)
{
    // Closing may drop the last reference while this handler still runs, so the popup holds itself
    // until the new window is pushed. Nothing may touch the popup after release.
    retain();
    closePopup();
    KwUIManager::shared()->pushWindow(KwWuJiangYingWindow::windowWithGeneralSlot(-1));
    release();
}

void KwExceedsBagLimitPopup::_gotoGeneralDecompose(engine::Object*)
{
    // Held across the close for the same reason as in _gotoWJY.
    retain();
    closePopup();
    KwUIManager::shared()->pushWindow(KwGeneralDegradationPopup::popup(DEGRADATION_POPUP_TYPE_DECOMPOSE));
    release();
}
