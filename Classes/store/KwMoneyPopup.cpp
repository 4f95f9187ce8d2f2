/*
 * Supplies the silver version of the item shortage popup: item ids and layout values go to the
 * base class, and initWithType adds the background bar and the silver bar on top. The popup type
 * affects just two things, the blinking of the silver bar and an extra line of text.
 */
#include "store/KwMoneyPopup.h"

#include "LabelBMFont.h"
#include "Sprite.h"
#include "city/KwUICoinBar.h"
#include "data/KwStaticInfo.h"
#include "shell/KwUIManager.h"

const unsigned KwMoneyPopup::MONEY_ITEMS[3] = {509001, 509002, 509003};

// Filled by position, so the values must follow the order in which Layout declares its fields.
// Each of the two question texts takes one number through its %u; a changed text has to keep
// exactly one.
const KwItemShortagePopup::Layout KwMoneyPopup::LAYOUT = {MONEY_ITEMS,
                                                          3,
                                                          100,
                                                          "main_silver_coin.png",
                                                          engine::Point(5, -5),
                                                          engine::Point(37, -5),
                                                          engine::Point(13, -5),
                                                          1.8f,
                                                          175,
                                                          engine::Point(39, 36),
                                                          engine::Point(39, 36),
                                                          170,
                                                          engine::Point(-40, -38),
                                                          120,
                                                          engine::Point(190, 65),
                                                          "主公，您确定要用%u个元宝购买这个道具么?",
                                                          "主公，您确定要用%u个银币购买这个道具么?",
                                                          "ui_lack_silver_use",
                                                          "ui_lack_silver_buy"};

KwMoneyPopup* KwMoneyPopup::createWithType(unsigned type)
{
    KwMoneyPopup* popup = new KwMoneyPopup();
    if (!popup->initWithType(type)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

// The base set-up runs first, as the children below use its touch priority. The type is stored
// unchecked: LACK makes the silver bar blink, BAR adds the text line, and another value gets
// neither.
bool KwMoneyPopup::initWithType(unsigned type)
{
    if (!initWithStyle(POPUP_WINDOW_STYLE_PLAIN, KwUIManager::shared()->allocateTouchPriority())) return false;
    _moneyType = type;
    _selected = 0;
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("main_bar_popup.png");
    bar->setPosition(240, 110);
    addChild(bar);
    KwUICoinBar* silver = KwUICoinBar::create(getTouchPriority(), 1, false, type == MONEY_POPUP_TYPE_LACK, true);
    silver->setPosition(240, 260);
    addChild(silver);
    if (type == MONEY_POPUP_TYPE_BAR) {
        engine::LabelBMFont* line =
            engine::LabelBMFont::create(KwStaticInfo::shared()->getTextByID(10012908), "Font/white_information.fnt");
        line->setPosition(240, 239);
        addChild(line);
    }
    return true;
}
