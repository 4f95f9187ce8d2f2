// Cards that are not generals: weapons and armour in three sizes, items in two, gold and silver
// rewards, the invasion card and a building card.
#include "shell/KwUIFactory.h"

#include <cstring>

#include "LabelBMFont.h"
#include "Sprite.h"
#include "VxClippingNode.h"
#include "VxText.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"

using engine::LabelBMFont;
using engine::Node;
using engine::Point;
using engine::Size;
using engine::Sprite;

namespace {

// Assembles cards as plain nodes whose sprites and labels are placed around the node's origin. Two
// kinds of ID meet here: an equipment ID names a piece the player owns and leads to its level and
// experience, while a type ID leads to the static tables with picture, name, kind and stars. The
// type ID therefore has to be settled before the static record is looked up. When a record is
// missing the card is still built, with a null picture name and text 0 handed to the shared
// helpers, so those must return usable objects even then. The larger cards give their parts
// explicit z values and tags; the small ones rely on the order of adding.
const KwEquipment* staticEquipment(unsigned typeID)
{
    return kwFindRecord(KwStaticInfo::shared()->equipments(), typeID);
}


} // namespace

// Serves both owned pieces and mere types. With equipmentID 0 and a typeID given, the card shows
// that type at level 1; with typeID 0 the type is taken from the player's record of equipmentID. A
// typeID that is passed in wins over the recorded one.
Node* KwUIFactory::makeEquipmentCardNormal(unsigned equipmentID, EQUIPMENT_TYPE type, bool showStats,
                                           unsigned typeID, bool showName)
{
    Node* card = Node::create();
    card->setTag(static_cast<int>(equipmentID));
    KwPlayer* player = KwPlayer::shared();
    if (typeID == 0) typeID = player->getEquipmentTypeID(equipmentID, type);
    const KwEquipment* equipment = staticEquipment(typeID);
    KwStaticInfo* tables = KwStaticInfo::shared();

    Sprite* avatar = _sprite(equipment ? tables->getEquipmentAvatarImgName(typeID) : nullptr);
    avatar->setScale(0.5f);
    card->addChild(avatar, 1, TAG_AVATAR);
    card->addChild(_sprite("KP_zhongpaikuang_silver.png"), 2, TAG_FRAME);
    card->addChild(_sprite("KP_bg_wujiangzhongpai_blue.png"), 0, TAG_BACKGROUND);
    Sprite* gem = _sprite(type == EQUIPMENT_TYPE_WEAPON ? "KP_icon_baoshi_red.png" : "KP_icon_baoshi_blue.png");
    gem->setPosition(-35, 35);
    card->addChild(gem, 3, TAG_GEM);

    if (showStats) {
        Sprite* badge = _sprite("main_icon_level.png");
        badge->setScale(0.85f);
        badge->setAnchorPoint(Point(0, 0.5f));
        badge->setPosition(-28, 35);
        card->addChild(badge, 3, TAG_LEVEL_BADGE);
        // The level also drives the table lookups below, so it must be known before attack or
        // defence is read.
        unsigned level = equipmentID ? player->getEquipmentLevel(equipmentID, type) : 1;
        LabelBMFont* levelLabel = _label(VxFormat("%d", static_cast<int>(level)), "Font/white_24.fnt");
        levelLabel->setScale(0.85f);
        levelLabel->setAnchorPoint(Point(0, 0.5f));
        levelLabel->setPosition(-2, 36);
        card->addChild(levelLabel, 3);

        // A stat that does not belong to the piece keeps the dashes, so a weapon shows its attack
        // beside "--" for defence. The value starts at 0, which is what gets printed if a lookup
        // leaves it untouched.
        std::string attack = "--", defence = "--";
        float value = 0;
        // The branch follows the kind in the static record, not the type argument, which here
        // picks the gem and the player lookups. The cast drops the fraction: 57.9 is shown as 57.
        if (equipment && equipment->kind == EQUIPMENT_TYPE_WEAPON) {
            tables->getWeaponAttackByLevel(typeID, level, value);
            attack = VxFormat("%d", static_cast<int>(value));
        } else {
            tables->getArmorDefenseByLevel(typeID, level, value);
            defence = VxFormat("%d", static_cast<int>(value));
        }
        // The rows hold references to the two strings, not copies, so both strings must outlive
        // the array.
        const struct {
            const std::string& text;
            float x;
            int tag;
        } labels[] = {{attack, -27, TAG_ATTACK_VALUE}, {defence, 13, TAG_DEFENCE_VALUE}};
        for (const auto& item : labels) {
            LabelBMFont* label = _label(item.text, "Font/white_24.fnt");
            label->setScale(0.85f);
            label->setAnchorPoint(Point(0, 0.5f));
            label->setPosition(item.x, -34.5f);
            card->addChild(label, 4, item.tag);
        }
        Sprite* attackIcon = _sprite("KP_icon_gongjili.png");
        attackIcon->setAnchorPoint(Point(0, 0.5f));
        attackIcon->setPosition(-40, -33);
        card->addChild(attackIcon, 3, TAG_ATTACK_ICON);
        Sprite* defenceIcon = _sprite("KP_icon_fangyuli.png");
        defenceIcon->setAnchorPoint(Point(0, 0.5f));
        defenceIcon->setPosition(-1, -33.5f);
        card->addChild(defenceIcon, 3, TAG_DEFENCE_ICON);
    }
    if (showName) {
        LabelBMFont* name = _label(_text(equipment ? equipment->name : 0), "Font/white_cardname_24.fnt");
        name->setPosition(0, -50);
        card->addChild(name, 3, TAG_NAME);
    }
    // A missing record ends the loop before its star count is read.
    for (unsigned i = 0; equipment && i < equipment->star; ++i) {
        Sprite* star = _sprite("main_star.png");
        star->setScale(0.8f);
        // Stars run down the right edge: the first three sit at y 21, 11 and 1. They share one
        // tag, so a lookup by tag yields a single star, not the whole column.
        star->setPosition(34, 21 - 10.0f * static_cast<float>(i));
        card->addChild(star, 3, TAG_STAR);
    }
    return card;
}

Node* KwUIFactory::makeEquipmentLittleCard(unsigned equipmentID, EQUIPMENT_TYPE type, unsigned typeID,
                                           bool showLevel, bool showName, bool grey)
{
    Node* card = Node::create();
    // No piece and no type means an empty slot: a placeholder for the weapon or armour place and
    // the frame. The flags for level, name and grey have no effect on it.
    if (equipmentID == 0 && typeID == 0) {
        card->addChild(_sprite(type == EQUIPMENT_TYPE_WEAPON ? "KP_icon_xiaozhuangbeika_weapon.png"
                                                             : "KP_icon_xiaozhuangbeika_armor.png"));
        card->addChild(_sprite("KP_icon_xiaopaikuang_silver.png"));
        return card;
    }
    KwPlayer* player = KwPlayer::shared();
    if (typeID == 0) typeID = player->getEquipmentTypeID(equipmentID, type);
    const KwEquipment* equipment = staticEquipment(typeID);

    // Nothing here sets a z value, so children are drawn in the order they are added: background,
    // picture, frame, then badge and labels. Moving one of these lines changes what covers what.
    card->addChild(_sprite("KP_bg_zhuangbeixiaopai.png"));
    Sprite* avatar = _sprite(equipment ? KwStaticInfo::shared()->getEquipmentAvatarImgName(typeID) : nullptr);
    avatar->setScale(0.25f);
    card->addChild(avatar);
    card->addChild(_sprite("KP_icon_xiaopaikuang_silver.png"));

    // Only an owned piece has a level. A card built from a type ID alone gets no badge, even when
    // showLevel is set.
    const KwEquipmentAttributes* owned = equipmentID ? player->getEquipmentAttribute(equipmentID, type) : nullptr;
    if (showLevel && owned) {
        Sprite* badge = _sprite("main_icon_level.png");
        badge->setScale(0.8f);
        badge->setPosition(-13, 20);
        card->addChild(badge);
        LabelBMFont* level = _label(VxFormat("%i", static_cast<int>(owned->level)), "Font/white_24.fnt");
        level->setScale(0.85f);
        level->setAnchorPoint(Point(0, 0.5f));
        level->setPosition(2, 20);
        card->addChild(level);
    }
    if (showName) {
        const char* text = _text(equipment ? equipment->name : 0);
        LabelBMFont* name = _label(text, "Font/white_cardname_24.fnt");
        name->setPosition(0, -25);
        // One Chinese character is three bytes: a one-character name is drawn larger.
        name->setScale(std::strlen(text) < 5 ? 0.8f : 0.7f);
        card->addChild(name);
    }
    // Has to stay last: the tint is applied to the card's children, so one added afterwards would
    // keep its colours.
    if (grey) _tintChildrenGrey(card);
    return card;
}

// Works for owned pieces only, as type, level, experience and stats are all fetched through
// equipmentID. A generalID of 0 means nobody wears the piece.
Node* KwUIFactory::makeEquipmentBigCardNode(unsigned equipmentID, EQUIPMENT_TYPE type, unsigned generalID)
{
    Node* card = Node::create();
    card->setTag(static_cast<int>(equipmentID));
    KwPlayer* player = KwPlayer::shared();
    unsigned typeID = player->getEquipmentTypeID(equipmentID, type);
    const KwEquipment* equipment = staticEquipment(typeID);

    card->addChild(_sprite(equipment ? KwStaticInfo::shared()->getEquipmentAvatarImgName(typeID) : nullptr), 1,
                   TAG_AVATAR);
    card->addChild(_sprite("KP_bg_wujiangdaka_blue.png"), 0, TAG_BACKGROUND);
    Sprite* frame = _sprite("KP_icon_dapaikuang_silver.png");
    frame->setPosition(0, -2);
    card->addChild(frame, 2, TAG_FRAME);

    const char* text = _text(equipment ? equipment->name : 0);
    LabelBMFont* name = _label(text, "Font/white_cardname_24.fnt");
    name->setPosition(1, 81);
    // Length is counted in bytes. A one-character Chinese name takes three and keeps full size,
    // while two characters take six and are drawn at 0.8.
    if (std::strlen(text) > 4) name->setScale(0.8f);
    card->addChild(name, 5, TAG_NAME);
    // Types other than weapon and armour leave this null, and the card then carries no mark.
    const char* kindMark = type == EQUIPMENT_TYPE_WEAPON  ? "KP_icon_bing.png"
                           : type == EQUIPMENT_TYPE_ARMOR ? "KP_icon_jia.png"
                                                          : nullptr;
    if (kindMark) {
        Sprite* mark = _sprite(kindMark);
        mark->setPosition(-51, 70);
        card->addChild(mark, 4, TAG_GEM);
    }

    unsigned level = player->getEquipmentLevel(equipmentID, type);
    unsigned exp = player->getEquipmentExp(equipmentID, type);
    unsigned need = _expNeed(level, KwStaticInfo::shared()->getConfig("equipment_max_level"));

    std::string attack = "--", defence = "--";
    // Unlike the normal card, which reads the tables by level, this one asks the player object for
    // the stat and passes the wearer's attributes along, or null without a wearer.
    const KwGeneralAttributes* wearer = generalID ? player->getGeneralAttribute(generalID) : nullptr;
    if (equipment && equipment->kind == EQUIPMENT_TYPE_WEAPON) {
        attack = VxFormat("%d", static_cast<int>(player->getWeaponAttack(equipmentID, wearer)));
    } else if (equipment && equipment->kind == EQUIPMENT_TYPE_ARMOR) {
        defence = VxFormat("%d", static_cast<int>(player->getArmorDefense(equipmentID, wearer)));
    }
    const struct {
        const std::string& text;
        float x;
        int tag;
    } labels[] = {{attack, -20, TAG_BIG_ATTACK_VALUE}, {defence, 26, TAG_BIG_DEFENCE_VALUE}};
    for (const auto& item : labels) {
        LabelBMFont* label = _label(item.text, "Font/white_24.fnt");
        label->setScale(0.8f);
        label->setAnchorPoint(Point(0, 0.5f));
        label->setPosition(item.x, -71);
        card->addChild(label, 4, item.tag);
    }

    // The badge and the experience bar take the same band, so the two always match for a given
    // level.
    unsigned band = _levelBand(level);
    LabelBMFont* levelLabel = _label(VxFormat("%d", static_cast<int>(level)), "Font/white_24.fnt");
    levelLabel->setPosition(-47, -76);
    // At z 6 the number stays above the badge, which is added later but at z 5.
    card->addChild(levelLabel, 6);
    Sprite* badge = _sprite(_levelBadgeName(band));
    badge->setPosition(-47, -75);
    card->addChild(badge, 5, TAG_LEVEL_BADGE);

    Sprite* back = _sprite("KP_bg_jingyantiao.png");
    // Background and bar share the left-middle anchor and x -50, so both start at the same left
    // edge. The bar at z 4 covers the background at z 3, and the figures at z 6 stay readable on
    // top.
    back->setAnchorPoint(Point(0, 0.5f));
    back->setPosition(-50, -83.5f);
    card->addChild(back, 3);
    LabelBMFont* expLabel =
        _label(VxFormat("%d/%d", static_cast<int>(exp), static_cast<int>(need)), "Font/white_24.fnt");
    expLabel->setScale(0.5f);
    expLabel->setPosition(12, -83);
    card->addChild(expLabel, 6);
    Node* bar = _expBar(band, exp, need, 11);
    bar->setAnchorPoint(Point(0, 0.5f));
    bar->setPosition(-50, -82);
    card->addChild(bar, 4);

    for (unsigned i = 0; equipment && i < equipment->star; ++i) {
        Sprite* star = _sprite("main_star.png");
        // The step is 18 here because the stars are unscaled: the first three sit at y 52, 34 and
        // 16.
        star->setPosition(47, 52 - 18.0f * static_cast<float>(i));
        card->addChild(star, 4, TAG_STAR);
    }
    return card;
}

Node* KwUIFactory::makeItemCardNormal(unsigned itemTypeID, bool showName)
{
    Node* card = Node::create();
    const KwItem* item = kwItemRecord(itemTypeID);
    // The frame is at z 3, above the stars at z 2; on the normal equipment card it is the other
    // way round. Gem and name lie above both at z 6.
    card->addChild(_sprite("KP_zhongpaikuang_blue.png"), 3, TAG_FRAME);
    card->addChild(_sprite(item ? KwStaticInfo::shared()->getItemAvatarImgName(itemTypeID) : nullptr), 1,
                   TAG_AVATAR);
    card->addChild(_sprite("KP_bg_wujiangzhongpai_purple.png"), 0, TAG_BACKGROUND);
    Sprite* gem = _sprite("KP_icon_baoshi_red.png");
    gem->setPosition(-34, 34);
    card->addChild(gem, 6, TAG_GEM);
    if (showName) {
        LabelBMFont* name = _label(_text(item ? item->name : 0), "Font/white_cardname_24.fnt");
        name->setPosition(0, -51);
        card->addChild(name, 6, TAG_NAME);
    }
    for (unsigned i = 0; item && i < item->star; ++i) {
        Sprite* star = _sprite("main_star.png");
        star->setScale(0.8f);
        star->setPosition(32, 20 - 10.0f * static_cast<float>(i));
        card->addChild(star, 2, TAG_STAR);
    }
    return card;
}

// Kind 2 is gold and every other value is silver. The layout and tags follow the item card, with
// the amount in place of the name: kind 2 and amount 500 give "500元宝".
Node* KwUIFactory::makeSilverAndGoldCardNormalByValue(unsigned kind, unsigned amount)
{
    bool gold = kind == 2;
    Node* card = Node::create();
    card->addChild(_sprite("KP_zhongpaikuang_blue.png"), 3, TAG_FRAME);
    card->addChild(_sprite(gold ? "item_yuanbao.png" : "item_yinbi.png"), 1, TAG_AVATAR);
    card->addChild(_sprite("KP_bg_wujiangzhongpai_purple.png"), 0, TAG_BACKGROUND);
    Sprite* gem = _sprite("KP_icon_baoshi_red.png");
    gem->setPosition(-34, 34);
    card->addChild(gem, 6, TAG_GEM);
    // The amount is an unsigned count; write it whole rather than as a negative int.
    LabelBMFont* caption =
        _label(VxFormat("%u", amount) + (gold ? "元宝" : "银币"), "Font/white_cardname_24.fnt");
    caption->setPosition(0, -51);
    card->addChild(caption, 6, TAG_NAME);
    return card;
}

Node* KwUIFactory::makeItemTinyCardNode(unsigned itemTypeID, bool showName, bool grey)
{
    Node* card = Node::create();
    const KwItem* item = kwItemRecord(itemTypeID);
    // Drawn in the order of adding, like the little equipment card, with the tint again as the
    // last step.
    card->addChild(_sprite("KP_bg_wupinxiaopai.png"));
    Sprite* avatar = _sprite(item ? KwStaticInfo::shared()->getItemAvatarImgName(itemTypeID) : nullptr);
    avatar->setScale(0.5f);
    card->addChild(avatar);
    card->addChild(_sprite("KP_icon_xiaopaikuang_blue.png"));
    if (showName) {
        LabelBMFont* name = _label(_text(item ? item->name : 0), "Font/white_cardname_24.fnt");
        name->setPosition(0, -25);
        name->setScale(0.8f);
        card->addChild(name);
    }
    if (grey) _tintChildrenGrey(card);
    return card;
}

Node* KwUIFactory::makeInvadeCardNormal()
{
    Node* card = Node::create();
    card->addChild(_sprite("KP_icon_pocheng.png"));
    return card;
}

Node* KwUIFactory::makeBuildingBigCardNode(unsigned buildingID)
{
    Node* card = Node::create();
    card->setTag(static_cast<int>(buildingID));
    const KwBuilding* building = kwFindRecord(KwStaticInfo::shared()->buildings(), buildingID);
    // The window cuts the picture to 110 by 150, so large art cannot spill over the card. It sits
    // at z 1, between the background at 0 and the frame at 2.
    VxClippingNode* window = VxClippingNode::clippingNodeWithSize(Size(110, 150));
    window->setAnchorPoint(Point(0.5f, 0.5f));
    // The file name is the record's resource name plus a suffix: "house" becomes "house_01.png".
    // Without a record the name is null.
    Sprite* picture = building ? _sprite(building->artResource + "_01.png") : _sprite(nullptr);
    picture->setScale(0.7f);
    // Anchored at its lower left corner, the picture is placed by that corner within the window,
    // and the 0.7 scale grows from there. The offset of -8 pushes a strip on the left out of view.
    picture->setAnchorPoint(Point(0, 0));
    picture->setPosition(-8, 17);
    window->addChild(picture);
    card->addChild(window, 1);
    card->addChild(_sprite("KP_icon_dapaikuang_green.png"), 2, TAG_FRAME);
    card->addChild(_sprite("KP_bg_wujiangdaka_green.png"), 0, TAG_BACKGROUND);
    return card;
}
