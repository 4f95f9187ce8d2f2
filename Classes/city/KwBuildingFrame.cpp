/*
 * Lays out one tile for a building record and reports taps on it. initWithId looks the record up,
 * compares its unlock level with the player's, places the labels, pictures and touch area, and
 * adds the lock parts when the kind is not open. A tap does not light the tile by itself: the
 * touch area is posted as a message, and the popup that listens reads the id from its tag and
 * calls setSelected on its tiles.
 */
#include "city/KwBuildingFrame.h"

#include <cstdio>

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Sprite.h"
#include "VxTouchableSpriteSimple.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "shell/KwUIFactory.h"

KwBuildingFrame* KwBuildingFrame::buildingFrameWithID(unsigned id, int touchPriority, float scrollY)
{
    KwBuildingFrame* frame = new KwBuildingFrame();
    if (!frame->initWithId(id, touchPriority, scrollY)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

// Periods under 60 are written in minutes, whole hours without decimals, and the rest in tenths of
// an hour: 45 gives 45分钟, 120 gives 2小时, 90 gives 1.5小时 and 125 is rounded to 2.1小时.
std::string KwBuildingFrame::profitText(const KwBuilding* building)
{
    char text[96];
    const unsigned minutes = building->profitCD;
    const int silver = static_cast<int>(building->profitSilver);
    if (minutes < 60) std::snprintf(text, sizeof text, "收益%i / %i分钟", silver, static_cast<int>(minutes));
    else if (minutes % 60 == 0) std::snprintf(text, sizeof text, "收益%i / %u小时", silver, minutes / 60);
    else std::snprintf(text, sizeof text, "收益%i / %.1f小时", silver, minutes / 60.0);
    return text;
}

// Fails before any child is made when the id has no record; the factory then deletes the tile and
// returns null.
bool KwBuildingFrame::initWithId(unsigned id, int touchPriority, float scrollY)
{
    if (!engine::Node::init()) return false;
    _building = kwFindRecord(KwStaticInfo::shared()->buildings(), id);
    if (!_building) return false;
    setContentSize(engine::Size(WIDTH, HEIGHT));
    const KwBuilding* b = _building;
    // The plain level test; a record above level 1 overrides it further down.
    _unlocked = KwPlayer::shared()->level >= b->unlockLevel;

    engine::LabelTTF* profit = engine::LabelTTF::create(profitText(b), "Arial-BoldMT", 10);
    profit->setPosition(70, 55);
    addChild(profit, 8, PROFIT_TAG);

    // The same rule as in the popup: costType 2 is gold, anything else silver. It picks both the
    // icon and the font of the price.
    const bool gold = b->costType == 2;
    addChild(KwUIFactory::makeSprite(gold ? "main_gold.png" : "main_silver_coin.png", 40, 27), 5, PRICE_ICON_TAG);
    engine::LabelBMFont* price = engine::LabelBMFont::create(std::to_string(static_cast<int>(b->buildCost)),
                                                             gold ? "Font/yellow_24.fnt" : "Font/white_24.fnt");
    price->setPosition(70, 27);
    addChild(price, 8, PRICE_TAG);

    addChild(KwUIFactory::makeSprite((b->artResource + "_01.png").c_str(), 69, 99), 4, IMAGE_TAG);
    // A box 14 wide at font size 9 holds one Chinese character per line, so the name runs down the
    // plate.
    engine::LabelTTF* name = engine::LabelTTF::create(KwStaticInfo::shared()->getTextByID(b->name), "Arial-BoldMT",
                                                      9, engine::Size(14, 50), engine::TextAlignment::CENTER,
                                                      engine::VerticalTextAlignment::CENTER);
    name->setPosition(17, 75);
    addChild(name, 8, NAME_TAG);

    _touchArea = VxTouchableSpriteSimple::touchableLayerWithSize(engine::Size(WIDTH, HEIGHT), touchPriority, this,
                                                                 KW_MENU_SELECTOR(KwBuildingFrame::_onBuildingSelected));
    _touchArea->setAnchorPoint(engine::Point(0, 0));
    _touchArea->setPosition(0, 0);
    // The 32 and 410 repeat LIST_X and LIST_WIDTH of KwBuildPopup as plain numbers. Moving or
    // resizing the list there means changing them here too, or taps and picture no longer agree.
    _touchArea->validTouchRect = engine::Rect(32, scrollY, 410, HEIGHT);
    // Tagged with the kind, which the popup reads back.
    addChild(_touchArea, 10, static_cast<int>(b->id));

    // A record above level 1 counts as open whatever the player's level, so it gets no lock and
    // can be lit.
    const bool open = _unlocked || b->buildingLevel > 1;
    if (!open) _unlocked = false;
    _plate = KwUIFactory::makeSprite(open ? "JZ_lbl_dianming_nor.png" : "JZ_lbl_dianming_lock.png", 17, 75);
    addChild(_plate, 6, PLATE_TAG);
    _bar = KwUIFactory::makeSprite(open ? "JZ_bar_dipan_nor.png" : "JZ_bar_dipan_lock.png", 69, 27);
    addChild(_bar, 2, BAR_TAG);
    _light = KwUIFactory::makeSprite("JZ_light_sel.png", 69, 99);
    _light->setVisible(false);
    addChild(_light, 3, LIGHT_TAG);
    if (open) {
        // A level above the first (the upgrade popup's next level) is shown as open.
        _unlocked = true;
        return true;
    }
    engine::Sprite* lock = makeLockedIconWithLevel(b->unlockLevel);
    lock->setPosition(69, 99);
    addChild(lock, 9, LOCK_TAG);
    engine::LabelBMFont* early = engine::LabelBMFont::create("提前建造:", "Font/yellow_information.fnt");
    early->setPosition(55, 10);
    addChild(early, 9, EARLY_CAPTION_TAG);
    engine::Sprite* earlyPrice = KwUIFactory::makeGoldByValue(static_cast<int>(b->directBuildCost), false);
    // Without a price sprite the caption stands alone.
    if (earlyPrice) {
        earlyPrice->setPosition(95, 10);
        addChild(earlyPrice, 9, EARLY_PRICE_TAG);
    }
    return true;
}

// The lock and the label are children of the icon, 10 above and 10 below its middle, so a caller
// places the whole group with one setPosition.
engine::Sprite* KwBuildingFrame::makeLockedIconWithLevel(unsigned level)
{
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("JZ_icon_weijiesuo.png");
    engine::Sprite* lock = engine::Sprite::createWithSpriteFrameName("JZ_icon_suo.png");
    lock->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2 + 10);
    icon->addChild(lock, 1);
    char text[32];
    std::snprintf(text, sizeof text, "Lv%i解锁", static_cast<int>(level));
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, "Font/white_information.fnt");
    label->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2 - 10);
    icon->addChild(label, 2, 1);
    return icon;
}

// A locked tile returns at once, so its _selected stays false and the lock pictures are never
// replaced by the normal or chosen ones.
void KwBuildingFrame::setSelected(bool on)
{
    if (!_unlocked) return;
    _selected = on;
    _plate->setDisplayFrameWithName(on ? "JZ_lbl_dianming_sel.png" : "JZ_lbl_dianming_nor.png");
    _bar->setDisplayFrameWithName(on ? "JZ_bar_dipan_sel.png" : "JZ_bar_dipan_nor.png");
    _light->setVisible(on);
}

void KwBuildingFrame::_onBuildingSelected(engine::Object*)
{
    // Sends the touch area, not the tile: the popup finds its tile by this pointer and takes the
    // id from the tag.
    KwMessageManager::shared()->postMessage(MESSAGE_BUILDING_SELECTED, _touchArea);
}
