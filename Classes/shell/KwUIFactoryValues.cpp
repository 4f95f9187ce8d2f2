// Small value pictures (a picture with its number as a child), the training's award icons, the
// player's attack and defence bar and the action buttons over a visited city.
#include "shell/KwUIFactory.h"

#include <cstdlib>

#include "ActionComposite.h"
#include "ActionInterval.h"
#include "LabelBMFont.h"
#include "Log.h"
#include "Sprite.h"
#include "VxText.h"
#include "city/KwUICoinBar.h"
#include "city/KwUIEnergyBar.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "shell/KwWindow.h"

using engine::Color3B;
using engine::LabelBMFont;
using engine::Node;
using engine::Point;
using engine::Size;
using engine::Sprite;

namespace {

const char* const WHITE = "Font/white_24.fnt";
const char* const YELLOW = "Font/yellow_24.fnt";

// Shared by the changes of the totals and the bonuses of a general, so attack and defence keep the
// same colours in both.
const Color3B ATTACK_COLOUR(255, 0, 0);
const Color3B DEFENCE_COLOUR(0, 233, 254);

} // namespace

// A picture with a text on it, the label placed by its centre unless an anchor is given.
static Sprite* valuePicture(Sprite* picture, const std::string& text, const char* font, const Point& at,
                            const Point& anchor = Point(0.5f, 0.5f))
{
    // Adds the label to the picture it was given and returns that same picture, so the makers
    // below can return the call directly. A centred label grows to both sides, while the anchor 0,
    // 0.5 keeps the left edge fixed and lets long numbers grow to the right.
    LabelBMFont* label = LabelBMFont::create(text, font);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    picture->addChild(label);
    return picture;
}

Sprite* KwUIFactory::makeExploitByValue(int value)
{
    return valuePicture(_sprite("main_bar_zhangong.png"), VxFormat("%d", value), WHITE, Point(45, 12));
}

Sprite* KwUIFactory::makeLevelByValue(int value)
{
    return valuePicture(_sprite("main_icon_level.png"), VxFormat("%i", value), YELLOW, Point(30, 5));
}

// With the sign, 50 is shown as +50 and 0 as +0; without it, 50 stays 50. A negative value has its
// minus either way.
Sprite* KwUIFactory::makeGoldByValue(int value, bool withSign)
{
    return valuePicture(_sprite("main_gold.png"), VxFormat(withSign ? "%+i" : "%i", value), YELLOW, Point(20, 8),
                        Point(0, 0.5f));
}

Sprite* KwUIFactory::makeSilverByValue(int value)
{
    return valuePicture(_sprite("main_silver_coin.png"), VxFormat("%+i", value), WHITE, Point(20, 10),
                        Point(0, 0.5f));
}

Sprite* KwUIFactory::makeExpByValue(int value)
{
    return valuePicture(_sprite("main_exp.png"), VxFormat("%+i", value), YELLOW, Point(23, 8), Point(0, 0.5f));
}

// A type other than the three known ones hands null to _sprite, and the count is still added to
// what comes back.
Sprite* KwUIFactory::makeSoulBarByValue(SOUL_TYPE type, unsigned count)
{
    const char* picture = type == SOUL_TYPE_HIGH     ? "icon_gaojihun.png"
                          : type == SOUL_TYPE_MIDDLE ? "icon_zhongjihun.png"
                          : type == SOUL_TYPE_LOW    ? "icon_jidihun.png"
                                                     : nullptr;
    return valuePicture(_sprite(picture), VxFormat("%u", count), "Font/white_information.fnt", Point(35, 13),
                        Point(0, 0.5f));
}

Sprite* KwUIFactory::makePracticeChanceIcon(unsigned chanceID)
{
    const KwPracticeChance* chance = KwStaticInfo::shared()->getPracticeChanceInfoByID(chanceID);
    // The effect is stored as a fraction, so 0.25 becomes 25. The cast drops what is left after
    // the point: 0.125 gives 12. An unknown chance is shown as 0%.
    int percent = chance ? static_cast<int>(chance->effectValue * 100) : 0;
    return valuePicture(_sprite("XL_bg_jiangpin.png"), VxFormat("%i%%", percent), YELLOW, Point(45, 18));
}

// A total with the arrow of its change and the change's size beside it.
static Sprite* totalWithChange(Sprite* picture, int value, const Point& valueAt, int change, const char* upArrow,
                               const Color3B& colour)
{
    // The result can be ignored because the label is added to the picture itself.
    valuePicture(picture, VxFormat("%d", value), WHITE, valueAt);
    // No change means no arrow and no second number, just the total.
    if (change == 0) return picture;
    // A rise uses the caller's arrow, while a fall has one picture for attack and defence alike.
    Sprite* arrow = Sprite::createWithSpriteFrameName(change > 0 ? upArrow : "main_icon_xiajiang_01.png");
    arrow->setPosition(30, 24);
    picture->addChild(arrow);
    // The size of the change; its magnitude fits an int even for the most negative change.
    long long size = std::llabs(static_cast<long long>(change));
    LabelBMFont* label = LabelBMFont::create(VxFormat("%lld", size), WHITE);
    label->setScale(0.9f);
    label->setPosition(arrow->getPositionX() + 15, arrow->getPositionY());
    label->setColor(colour);
    picture->addChild(label);
    return picture;
}

Sprite* KwUIFactory::makeTotalAtkByValue(int value, int change)
{
    return totalWithChange(_sprite("icon_zonggongji.png"), value, Point(44, 11), change,
                           "main_icon_jiagongji_01.png", ATTACK_COLOUR);
}

Sprite* KwUIFactory::makeTotalDefByValue(int value, int change)
{
    return totalWithChange(_sprite("icon_zongfangyu.png"), value, Point(43, 11), change,
                           "main_icon_jiafangyu_01.png", DEFENCE_COLOUR);
}

// Each kind other than attack is drawn as defence. With a bonus of 0 the picture carries the value
// alone.
Sprite* KwUIFactory::makeGeneralAttributeByValue(PRACTICE_TYPE kind, int value, int bonus, bool percent)
{
    bool attack = kind == PRACTICE_TYPE_ATTACK;
    Sprite* picture = _sprite(attack ? "KP_icon_gongjili.png" : "KP_icon_fangyuli.png");
    LabelBMFont* valueLabel = _label(VxFormat("%d", value), WHITE);
    valueLabel->setScale(0.9f);
    valueLabel->setAnchorPoint(Point(0, 0.5f));
    valueLabel->setPosition(15, 7);
    picture->addChild(valueLabel);
    if (bonus == 0) return picture;
    Sprite* arrow = _sprite(attack ? "main_icon_jiagongji_01.png" : "main_icon_jiafangyu_01.png");
    // The arrow follows the value's width, so longer numbers push it and the bonus to the right.
    // The width is taken before scaling: a label 30 wide puts the arrow at 51.5 and the bonus at
    // 56.5.
    arrow->setPosition(valueLabel->getContentSize().width + 21.5f, 7);
    picture->addChild(arrow);
    LabelBMFont* bonusLabel = _label(VxFormat(percent ? "%%%i" : "%i", bonus), WHITE);
    bonusLabel->setScale(0.9f);
    bonusLabel->setAnchorPoint(Point(0, 0.5f));
    bonusLabel->setPosition(arrow->getPositionX() + 5, arrow->getPositionY());
    bonusLabel->setColor(attack ? ATTACK_COLOUR : DEFENCE_COLOUR);
    picture->addChild(bonusLabel);
    return picture;
}

// Builds a picture chosen by kind with the signed amount to its right. A kind without a case
// leaves the picture null, and the icon then shows the amount alone.
Sprite* KwUIFactory::makeAwardIconByValueAndItem(unsigned kind, unsigned typeID, int amount)
{
    Sprite* icon = Sprite::create();
    icon->setContentSize(Size(50, 20));
    Node* picture = nullptr;
    switch (kind) {
    case CARD_TYPE_GENERAL:
        // With no owned general the card is found by typeID, with its name but without level or
        // quality mark.
        picture = makeGeneralTinyCardNode(nullptr, typeID, true, false, false);
        picture->setPosition(15, 15);
        break;
    case CARD_TYPE_WEAPON:
    case CARD_TYPE_ARMOR:
        // The card kind is cast straight to an equipment type, so the weapon and armour numbers of
        // the two enums must stay equal.
        picture = makeEquipmentLittleCard(0, static_cast<EQUIPMENT_TYPE>(kind), typeID, false, true, false);
        picture->setPosition(15, 15);
        break;
    case CARD_TYPE_ITEM: picture = _sprite(KwStaticInfo::shared()->getItemAvatarImgName(typeID)); break;
    case CARD_TYPE_CHEST: {
        const KwChest* chest = kwFindRecord(KwStaticInfo::shared()->chests(), typeID);
        picture = chest ? _sprite("XL_" + chest->figure + ".png") : _sprite(nullptr);
        break;
    }
    default: break;
    }
    if (picture) {
        picture->setAnchorPoint(Point(0, 0));
        Size size = picture->getContentSize();
        engine::log("bg size:%f, %f", size.width, size.height);
        // Brings each picture to a width of 30, where the amount begins: a picture 60 wide is
        // scaled by 0.5. A picture without width gets 0.7, which avoids dividing by zero.
        picture->setScale(size.width > 0 ? 30 / size.width : 0.7f);
        icon->addChild(picture);
    }
    LabelBMFont* label = _label(VxFormat("%+i", amount), WHITE);
    label->setAnchorPoint(Point(0, 0.5f));
    label->setPosition(30, 10);
    icon->addChild(label);
    return icon;
}

// Awards 0 to 3 have fixed pictures at full size. Larger IDs are looked up as items or chests and
// drawn at the starting scale of 0.9.
Sprite* KwUIFactory::makePracticeAwardIcon(unsigned awardID)
{
    Sprite* icon = Sprite::create();
    icon->setContentSize(Size(80, 60));
    KwStaticInfo* tables = KwStaticInfo::shared();
    Sprite* picture = nullptr;
    float scale = 0.9f;
    switch (awardID) {
    case 0: picture = _sprite("XL_icon_guli.png"); scale = 1; break;
    case 1: picture = _sprite("XL_icon_wujiang.png"); scale = 1; break;
    case 2: picture = _sprite("XL_icon_wuqi.png"); scale = 1; break;
    case 3: picture = _sprite("XL_icon_fangju.png"); scale = 1; break;
    case 505003:
    case 507003:
    case 509003:
    // These items use their avatar name as it is, whereas the default case puts XL_ before it.
    // Moving an ID between the two cases changes which picture is asked for.
    case 516002: picture = _sprite(tables->getItemAvatarImgName(awardID)); break;
    case 601001:
    case 601002:
    case 601003: {
        const KwChest* chest = kwFindRecord(tables->chests(), awardID);
        picture = chest ? _sprite("XL_" + chest->figure + ".png") : _sprite(nullptr);
        break;
    }
    default: {
        const char* avatar = tables->getItemAvatarImgName(awardID);
        // The avatar name is tested first because adding a null pointer to a std::string is
        // undefined.
        picture = avatar ? _sprite(std::string("XL_") + avatar) : _sprite(nullptr);
        break;
    }
    }
    picture->setScale(scale);
    picture->setPosition(40, 30);
    icon->addChild(picture);
    return icon;
}

void KwUIFactory::makeCommonStatusBar(int priority, KwWindow* window)
{
    if (!window) return;
    // Coins: touchable, no blink, with the plus sign. Points: the count-down in turn with the
    // points, with the back plate, touchable.
    VxLayer* bars[] = {
        KwUICoinBar::create(priority, 1, true, false, true),         // silver
        KwUICoinBar::create(priority, 0, true, false, true),         // gold
        KwUIEnergyBar::create(priority, 1, true, true, true),        // PVE points
        KwUIEnergyBar::create(priority, 0, true, true, true),        // PVP points
    };
    // Goes with the array of bars by index, in steps of 85. A further bar needs an entry in both
    // arrays and a higher loop limit.
    const float xs[] = {10, 95, 180, 265};
    for (int i = 0; i < 4; ++i) {
        bars[i]->setAnchorPoint(Point(0, 0));
        bars[i]->setPosition(xs[i], 265);
        window->addChild(bars[i]);
    }
}

Node* KwUIFactory::makeAtkAndDefBar()
{
    Node* bar = Node::create();
    bar->setAnchorPoint(Point(0, 0));
    int attack = 0, defence = 0;
    // Fills both totals through its reference parameters, so it must come before the label array
    // copies them.
    KwPlayer::shared()->getTotalAttackAndDefense(attack, defence);
    Sprite* attackIcon = _sprite("icon_zonggongji.png");
    attackIcon->setPosition(28, 0);
    bar->addChild(attackIcon, 8);
    Sprite* defenceIcon = _sprite("icon_zongfangyu.png");
    defenceIcon->setPosition(130, 0);
    bar->addChild(defenceIcon, 8);
    // Each number starts 18 to the left of its icon's middle (10 for 28, 112 for 130) and is drawn
    // above it.
    const struct {
        int value;
        float x;
    } labels[] = {{attack, 10}, {defence, 112}};
    for (const auto& item : labels) {
        LabelBMFont* label = _label(VxFormat("%d", item.value), WHITE);
        label->setAnchorPoint(Point(0, 0.5f));
        label->setPosition(item.x, 0);
        bar->addChild(label, 10);
    }
    return bar;
}

// Stacks base, ring and icon. The base shrinks from 2 to 1 while the icon grows from 0.3 to 1,
// both in 0.4 seconds, so they settle together. The ring makes a full turn every 3 seconds without
// end. Nothing here handles touches.
Node* KwUIFactory::_cityActionButton(const char* ring, const char* icon)
{
    Node* button = Node::create();
    button->setAnchorPoint(Point(0.5f, 0.5f));
    button->setPosition(0, 0);
    Sprite* base = _sprite("ZT_bg0.png");
    base->setPosition(41, 36);
    base->setScale(2);
    base->runAction(engine::ScaleTo::create(0.4f, 1));
    button->addChild(base);
    Sprite* turning = _sprite(ring);
    turning->setPosition(40, 40);
    turning->runAction(engine::RepeatForever::create(engine::RotateBy::create(3, 360)));
    button->addChild(turning);
    Sprite* picture = _sprite(icon);
    picture->setPosition(40, 40);
    picture->setScale(0.3f);
    picture->runAction(engine::ScaleTo::create(0.4f, 1));
    button->addChild(picture);
    return button;
}

// Differs from the other city button only in the ring and icon pictures.
Node* KwUIFactory::makeTaoFaBtn() { return _cityActionButton("ZT_taofa_bg1.png", "ZT_taofa_icon.png"); }

Node* KwUIFactory::makeRobBtn() { return _cityActionButton("ZT_rob_bg1.png", "ZT_rob_icon.png"); }
