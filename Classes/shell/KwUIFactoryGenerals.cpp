// General cards in three sizes and the skill lines of a general.
#include "shell/KwUIFactory.h"

#include <cstring>

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Sprite.h"
#include "SpriteFrameCache.h"
#include "VxClippingNode.h"
#include "VxComplexLabel.h"
#include "VxText.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"

using engine::Color3B;
using engine::LabelBMFont;
using engine::LabelTTF;
using engine::Node;
using engine::Point;
using engine::Size;
using engine::Sprite;

namespace {

// Pictures of one rarity colour; null where the colour has none.
struct RarityFrames {
    // The one picture set for each star value, so makeGeneralTinyCardNode uses it without a null
    // test. The other four can be null and are tested before they reach _sprite.
    const char* tinyFrame;
    const char* normalBackground;
    const char* normalFrame;
    const char* bigBackground;
    const char* bigFrame;
};

// Stars 1 to 3 share the blue set. A value outside 1 to 6 gets the blue tiny frame and nulls, so
// its normal and big cards are drawn without background and frame. The braces fill the struct by
// position, so each list must keep the order of the fields.
RarityFrames rarityFrames(unsigned star)
{
    switch (star) {
    case 1:
    case 2:
    case 3:
        return {"KP_icon_xiaopaikuang_blue.png", "KP_bg_wujiangzhongpai_blue.png", "KP_zhongpaikuang_blue.png",
                "KP_bg_wujiangdaka_blue.png", "KP_icon_dapaikuang_blue.png"};
    case 4:
        return {"KP_icon_xiaopaikuang_purple.png", "KP_bg_wujiangzhongpai_purple.png",
                "KP_zhongpaikuang_purple.png", "KP_bg_wujiangdaka_purple.png", "KP_icon_dapaikuang_purple.png"};
    case 5:
        return {"KP_icon_xiaopaikuang_red.png", "KP_bg_wujiangzhongpai_red.png", "KP_zhongpaikuang_red.png",
                "KP_bg_wujiangdaka_red.png", "KP_icon_dapaikuang_red.png"};
    case 6:
        return {"KP_icon_xiaopaikuang_yellow.png", "KP_bg_wujiangzhongpai_yellow.png",
                "KP_zhongpaikuang_yellow.png", "KP_bg_wujiangdaka_yellow.png", "KP_icon_dapaikuang_yellow.png"};
    default: return {"KP_icon_xiaopaikuang_blue.png", nullptr, nullptr, nullptr, nullptr};
    }
}

// The nation's gem on the normal card and its mark on the big card.
const char* nationGem(unsigned nation)
{
    // Nations outside 1 to 5 give null, and the card then shows no gem.
    switch (nation) {
    case 1: return "KP_icon_baoshi_red.png";
    case 2: return "KP_icon_baoshi_blue.png";
    case 3: return "KP_icon_baoshi_viridis.png";
    case 4: return "KP_icon_baoshi_yellow.png";
    case 5: return "KP_icon_baoshi_shen.png";
    default: return nullptr;
    }
}

// Uses the same nation numbers as nationGem, so a new nation needs a case in both switches. Null
// makes the big card leave out both the mark and the overlay that depends on it.
const char* nationMark(unsigned nation)
{
    switch (nation) {
    case 1: return "KP_icon_wu.png";
    case 2: return "KP_icon_wei.png";
    case 3: return "KP_icon_shu.png";
    case 4: return "KP_icon_qun.png";
    case 5: return "KP_icon_shen.png";
    default: return nullptr;
    }
}

// The card makers test the result for null and fall back to the empty card.
const KwGeneral* staticGeneral(unsigned typeID) { return kwFindRecord(KwStaticInfo::shared()->generals(), typeID); }

// The totals of an owned general: as armed in the line-up (or in a formation group) or alone.
void generalTotals(unsigned generalID, bool grouped, int& attack, int& defence)
{
    KwPlayer* player = KwPlayer::shared();
    // The flag widens the test from the line-up to formation groups. The normal card passes false
    // and the big card true, so a general armed only in a group can show different totals on the
    // two cards.
    if (player->isGeneralArmed(generalID, grouped)) {
        // The armed call also reports two ratios. The cards have no use for them, so they end
        // here.
        float attackRatio = 0, defenceRatio = 0;
        player->getArmedGeneralTotalAttackAndDefense(generalID, attack, defence, attackRatio, defenceRatio);
    } else {
        player->getNotArmedGeneralTotalAttackAndDefense(generalID, attack, defence);
    }
}

} // namespace

// Short form for cards with live values: baseStats is false, so the numbers come from the player's
// general and not from the table.
Sprite* KwUIFactory::makeGeneralCardNormal(unsigned generalID, bool showStats, unsigned typeID, bool showName)
{
    return makeGeneralCardNormal(generalID, showStats, typeID, showName, false, false);
}

// A non-zero generalID means a general of the player, and its type then replaces the typeID passed
// in. With generalID 0 the card is built from typeID alone and has no level, quality mark or live
// totals. The last parameter has no name and no effect.
Sprite* KwUIFactory::makeGeneralCardNormal(unsigned generalID, bool showStats, unsigned typeID, bool showName,
                                           bool baseStats, bool)
{
    // This sprite has no picture of its own, so its size is set by hand. The parts are placed
    // around the point 0,0, some at negative coordinates, which makes that point the middle of the
    // drawn card and not a corner.
    Sprite* card = Sprite::create();
    card->setOriginScale(1.5f);
    card->setAnchorPoint(Point(0, 0));
    // A card made from a type alone gets tag 0.
    card->setTag(static_cast<int>(generalID));
    card->setContentSize(Size(123, 91));

    KwPlayer* player = KwPlayer::shared();
    // Stays null for a card made from a type and can be null for an unknown ID, so it is tested
    // again before the quality is read.
    KwGeneralAttributes* owned = generalID ? player->getGeneralAttribute(generalID) : nullptr;
    if (generalID) typeID = player->getGeneralTypeID(generalID);
    const KwGeneral* general = staticGeneral(typeID);
    if (!general) {
        // No general, or one the player or the tables lack: the empty card.
        card->addChild(_sprite("KP_icon_wujiangka_empty.png"), 2);
        return card;
    }

    // The sizes are divided as floats to keep their thirds: 178.0f / 3 is about 59.33, where whole
    // numbers would give 59.
    Sprite* avatar = _avatarWindow(KwStaticInfo::shared()->getGeneralAvatarImgName(general->id),
                                   "TJ_general_unknown_small.png", Size(178.0f / 3, 170.0f / 3),
                                   Point(25, 112.0f / 3));
    card->addChild(avatar, 0, TAG_AVATAR);

    RarityFrames frames = rarityFrames(general->star);
    // The drawing order is background -1, avatar 0, frame 1, with gem, numbers and name above
    // them.
    if (frames.normalBackground) card->addChild(_sprite(frames.normalBackground), -1, TAG_BACKGROUND);
    if (frames.normalFrame) card->addChild(_sprite(frames.normalFrame), 1, TAG_FRAME);
    if (const char* gem = nationGem(general->camps)) {
        Sprite* picture = _sprite(gem);
        picture->setPosition(-35, 35);
        card->addChild(picture, 3, TAG_GEM);
        // Order 99 keeps this overlay above the numbers and the name, which are added with orders
        // 3 and 4.
        if (general->camps == 5) card->addChild(_sprite("KP_mid_frame.png"), 99, TAG_NATION_OVERLAY);
    }

    // Stays false when neither branch below runs, and the attack and defence row is then left out
    // as a whole.
    bool values = false;
    int attack = 0, defence = 0;
    // Base values win over showStats. They come from the static record, so they work with
    // generalID 0 too, and no level badge is added.
    if (baseStats) {
        values = true;
        attack = static_cast<int>(general->attOrigin);
        // Level and totals belong to an owned general, so showStats does nothing on a card made
        // from a type alone.
        defence = static_cast<int>(general->defOrigin);
    } else if (showStats && generalID) {
        values = true;
        Sprite* badge = _sprite("main_icon_level.png");
        badge->setScale(0.85f);
        badge->setAnchorPoint(Point(0, 0.5f));
        badge->setPosition(-28, 35);
        card->addChild(badge, 3, TAG_LEVEL_BADGE);
        LabelBMFont* level = _label(VxFormat("%d", static_cast<int>(player->getGeneralLevel(generalID))),
                                    "Font/white_24.fnt");
        level->setScale(0.85f);
        level->setAnchorPoint(Point(0, 0.5f));
        level->setPosition(-2, 36);
        card->addChild(level, 3);
        // Must run before the label array below, which copies both numbers when it is built.
        generalTotals(generalID, false, attack, defence);
    }
    if (values) {
        Sprite* attackIcon = _sprite("KP_icon_gongjili.png");
        attackIcon->setAnchorPoint(Point(0, 0.5f));
        attackIcon->setPosition(-40, -33);
        card->addChild(attackIcon, 3, TAG_ATTACK_ICON);
        Sprite* defenceIcon = _sprite("KP_icon_fangyuli.png");
        defenceIcon->setAnchorPoint(Point(0, 0.5f));
        defenceIcon->setPosition(-1, -33.5f);
        card->addChild(defenceIcon, 3, TAG_DEFENCE_ICON);
        // Pairs each number with its place and tag so that one loop builds both labels. The left
        // anchor keeps the first digit next to its icon however long the number grows.
        const struct {
            int value;
            float x;
            int tag;
        } labels[] = {{attack, -27, TAG_ATTACK_VALUE}, {defence, 13, TAG_DEFENCE_VALUE}};
        for (const auto& item : labels) {
            LabelBMFont* label = _label(VxFormat("%d", item.value), "Font/white_24.fnt");
            label->setScale(0.85f);
            label->setAnchorPoint(Point(0, 0.5f));
            label->setPosition(item.x, -34.5f);
            card->addChild(label, 4, item.tag);
        }
    }

    if (showName) {
        LabelBMFont* name = _label(_text(general->name), "Font/white_cardname_24.fnt");
        // The quality mark needs an owned general and is also dropped for base values, as quality
        // belongs to the player's copy and not to the type.
        const char* mark = !baseStats && owned ? qualityMarkName(owned->quality) : nullptr;
        if (mark) {
            Sprite* quality = _sprite(mark);
            float markWidth = quality->getContentSize().width;
            // Centres mark and name together on x 0. With a name 60 wide and a mark 20 wide, x is
            // -40: the mark covers -40 to -20 and the name runs from -20 to 40. Both need the left
            // anchor for this to hold.
            float x = -(name->getContentSize().width + markWidth) / 2;
            quality->setAnchorPoint(Point(0, 0.5f));
            quality->setPosition(x, -48);
            card->addChild(quality, 3);
            name->setAnchorPoint(Point(0, 0.5f));
            name->setPosition(x + markWidth, -50);
        } else {
            name->setPosition(0, -50);
        }
        card->addChild(name, 3, TAG_NAME);
    }

    // Six stars are shown as a single moon in place of the row of stars.
    if (general->star == 6) {
        Sprite* moon = _sprite("main_yueliang.png");
        moon->setPosition(32, 18);
        moon->setScale(0.8f);
        card->addChild(moon, 4);
    } else {
        _addGeneralStars(card, general, 34, 21, 10, 0.8f, 3, TAG_STAR);
    }
    return card;
}

// Builds from the owned general if it carries its static record, otherwise from typeID, so callers
// may pass null for owned. Quality mark and level need an owned general and are left out without
// one, even when showLevel is set.
Node* KwUIFactory::makeGeneralTinyCardNode(KwGeneralAttributes* owned, unsigned typeID, bool showName,
                                           bool showLevel, bool grey)
{
    Node* card = Node::create();
    const KwGeneral* general = owned && owned->general ? owned->general : staticGeneral(typeID);
    if (!general) {
        Sprite* empty = _sprite("KP_icon_xiaowujiangka_empty.png");
        card->addChild(empty);
        // The size is copied to the node because a plain node has none of its own, and
        // makeAwardIconByValueAndItem scales the card by its width.
        card->setContentSize(empty->getContentSize());
        return card;
    }

    // Made before the other parts because its size becomes the size of the card, but added after
    // the avatar with a higher order so that it covers the avatar's edge.
    Sprite* frame = _sprite(rarityFrames(general->star).tinyFrame);
    card->setContentSize(frame->getContentSize());
    card->addChild(_sprite("KP_bg_wujiangxiaopai.png"), 0);
    Sprite* avatar = _avatarWindow(KwStaticInfo::shared()->getGeneralAvatarImgName(general->id),
                                   "TJ_general_unknown_small.png", Size(116.0f / 3, 116.0f / 3), Point(36, 40));
    avatar->setScale(0.54f);
    card->addChild(avatar, 1);
    card->addChild(frame, 2);

    if (showName) {
        LabelBMFont* name = _label(_text(general->name), "Font/white_cardname_24.fnt");
        name->setPosition(0, -28);
        name->setScale(0.8f);
        card->addChild(name, 4);
        // The mark is tied to showName: a card without a name shows no quality either.
        if (const char* mark = owned ? qualityMarkName(owned->quality) : nullptr) {
            Sprite* quality = _sprite(mark);
            quality->setPosition(-16, -16);
            card->addChild(quality, 4);
        }
    }
    if (showLevel && owned) {
        Sprite* badge = _sprite("main_icon_level.png");
        badge->setScale(0.8f);
        badge->setPosition(-10, 20);
        card->addChild(badge, 4);
        LabelBMFont* level = _label(VxFormat("%i", static_cast<int>(owned->level)), "Font/white_24.fnt");
        level->setScale(0.85f);
        level->setPosition(10, 20);
        card->addChild(level, 4);
    }
    // Has to stay the last step, since a part added afterwards would not be among the children
    // handed over for tinting.
    if (grey) _tintChildrenGrey(card);
    return card;
}

// Works from a generalID only, with no typeID to fall back on. With baseStats the card shows the
// table's attack and defence on a fixed red background. Without it the card adds the rarity frame,
// level, experience bar and live totals.
Node* KwUIFactory::makeGeneralBigCardNode(unsigned generalID, bool baseStats)
{
    Node* card = Node::create();
    card->setTag(static_cast<int>(generalID));
    KwPlayer* player = KwPlayer::shared();
    KwGeneralAttributes* owned = player->getGeneralAttribute(generalID);
    const KwGeneral* general = staticGeneral(player->getGeneralTypeID(generalID));
    if (!general) {
        // A general the player or the tables lack: the empty card.
        card->addChild(_sprite("KP_icon_wujiangka_empty.png"), 2);
        return card;
    }

    // The avatar goes into a window of 110 by 150 that cuts off what sticks out, so a large
    // picture can't cover the rest of the card.
    VxClippingNode* window = VxClippingNode::clippingNodeWithSize(Size(110, 150));
    window->setAnchorPoint(Point(0.5f, 0.5f));
    const char* avatarName = KwStaticInfo::shared()->getGeneralAvatarImgName(general->id);
    // The name is tested for null before the cache is asked for it. A name whose frame is not in
    // the cache falls back to the unknown picture as well.
    Sprite* avatar = _sprite(avatarName && engine::SpriteFrameCache::shared()->hasSpriteFrame(avatarName)
                                 ? avatarName
                                 : "WJY_general_unknown_big.png");
    avatar->setPosition(-25, -37.5f);
    window->addChild(avatar);
    card->addChild(window);

    LabelBMFont* name = _label(_text(general->name), "Font/white_cardname_24.fnt");
    if (const char* mark = owned ? qualityMarkName(owned->quality) : nullptr) {
        Sprite* quality = _sprite(mark);
        float markWidth = quality->getContentSize().width;
        // Centres mark and name together on x 2, the same middle the name has without a mark. With
        // a name 70 wide and a mark 30 wide, x is -48, the name starts at -18 and ends at 52.
        // Unlike the normal card, the mark is kept when baseStats is set.
        float x = 2 - (name->getContentSize().width + markWidth) / 2;
        quality->setAnchorPoint(Point(0, 0.5f));
        quality->setPosition(x, 79);
        card->addChild(quality, 3);
        name->setAnchorPoint(Point(0, 0.5f));
        name->setPosition(x + markWidth, 79);
    } else {
        name->setPosition(2, 76);
    }
    card->addChild(name, 3, TAG_NAME);

    RarityFrames frames = rarityFrames(general->star);
    // Base values use the red background whatever the star, and no frame.
    if (baseStats) {
        card->addChild(_sprite("KP_bg_wujiangdaka_red.png"), -1, TAG_BACKGROUND);
    } else {
        if (frames.bigBackground) card->addChild(_sprite(frames.bigBackground), -1, TAG_BACKGROUND);
        if (frames.bigFrame) {
            Sprite* frame = _sprite(frames.bigFrame);
            frame->setPosition(0, -3);
            card->addChild(frame, 1, TAG_FRAME);
        }
    }
    if (const char* markName = nationMark(general->camps)) {
        Sprite* mark = _sprite(markName);
        mark->setPosition(-50, 71);
        card->addChild(mark, 2, TAG_GEM);
        // Nested in the mark's branch, so the overlay appears only together with a mark.
        if (general->camps == 5) {
            Sprite* overlay = _sprite("KP_big_frame.png");
            overlay->setPosition(0, -3);
            card->addChild(overlay, 99, TAG_NATION_OVERLAY);
        }
    }

    int attack = 0, defence = 0;
    if (baseStats) {
        attack = static_cast<int>(general->attOrigin);
        defence = static_cast<int>(general->defOrigin);
    } else {
        // A general without attributes is shown as level 0 with no experience.
        unsigned level = owned ? owned->level : 0;
        // The band picks both the badge picture and the look of the experience bar, so the two
        // match.
        unsigned band = _levelBand(level);
        Sprite* badge = _sprite(_levelBadgeName(band));
        badge->setPosition(-47, -75);
        card->addChild(badge, 5, TAG_LEVEL_BADGE);
        LabelBMFont* levelLabel = _label(VxFormat("%d", static_cast<int>(level)), "Font/white_24.fnt");
        levelLabel->setPosition(-47, -75);
        card->addChild(levelLabel, 6);

        unsigned exp = owned ? owned->exp : 0;
        // The level cap from the configuration goes into the need, so a change of
        // general_max_level reaches both the text and the bar.
        unsigned need = _expNeed(level, KwStaticInfo::shared()->getConfig("general_max_level"));
        Sprite* back = _sprite("KP_bg_jingyantiao.png");
        back->setAnchorPoint(Point(0, 0.5f));
        back->setPosition(-50, -84);
        card->addChild(back, 3);
        LabelBMFont* text = _label(VxFormat("%u/%u", exp, need), "Font/white_24.fnt");
        text->setScale(0.5f);
        text->setPosition(12, -84);
        card->addChild(text, 6);
        // The bar lies between its back plate at order 3 and the text at order 6, so the digits
        // stay readable over the filled part.
        Node* bar = _expBar(band, exp, need, 9);
        bar->setAnchorPoint(Point(0, 0.5f));
        bar->setPosition(-50, -83);
        card->addChild(bar, 4);

        // Counts formation groups as armed too, unlike the normal card.
        generalTotals(generalID, true, attack, defence);
    }
    // Built after both branches have set the numbers. The big card shows them in either mode, with
    // no switch to hide them.
    const struct {
        int value;
        float x;
        int tag;
    } labels[] = {{attack, -19, TAG_BIG_ATTACK_VALUE}, {defence, 27, TAG_BIG_DEFENCE_VALUE}};
    for (const auto& item : labels) {
        LabelBMFont* label = _label(VxFormat("%d", item.value), "Font/white_24.fnt");
        label->setScale(0.8f);
        label->setAnchorPoint(Point(0, 0.5f));
        label->setPosition(item.x, -72);
        card->addChild(label, 4, item.tag);
    }

    if (general->star == 6) {
        Sprite* moon = _sprite("main_yueliang.png");
        moon->setPosition(48, 46);
        card->addChild(moon, 4);
    } else {
        _addGeneralStars(card, general, 47, 52, 18, 1, 4, TAG_STAR);
    }
    return card;
}

// The cases are the plain numbers of the status enum, so reordering that enum would change colours
// without a compile error. Yellow is 0, 2 and 3, grey is 1, red is 4 and 5, and other values are
// white.
Color3B KwUIFactory::getSkillColor(GENERAL_SKILL_BAR_STATUS status)
{
    switch (static_cast<int>(status)) {
    case 0:
    case 2:
    case 3: return Color3B(255, 255, 0);
    case 1: return Color3B(196, 196, 196);
    case 4:
    case 5: return Color3B(255, 0, 0);
    default: return Color3B(255, 255, 255);
    }
}

// Both general and the skill record may be missing. Without a general the name is white and the
// description empty; without a record the name is the text with ID 0 on the plain badge.
Node* KwUIFactory::makeGeneralSkillBar(KwGeneralAttributes* general, unsigned skillID,
                                       GENERAL_SKILL_BAR_STATUS status, bool withText)
{
    Node* line = Node::create();
    const KwGeneralSkill* skill = kwFindRecord(KwStaticInfo::shared()->skills(), skillID);
    // Depends on the skill's kind in the table and not on the status passed in.
    bool awakening = skill && skill->kind == SKILL_KIND_RANDOM;

    // Order 5 puts the light over the badge but under the name at order 7.
    if (status == GENERAL_SKILL_BAR_STATUS_HIGHLIGHT || status == GENERAL_SKILL_BAR_STATUS_LEAD_HIGHLIGHT) {
        line->addChild(_sprite("WJY_bar_wujiangji_light.png"), 5);
    }
    Sprite* badge = _sprite(awakening ? "WJY_juexingjineng.png" : "WJY_jineng.png");
    line->addChild(badge);

    // The box is 20 wide for letters of size 12, so wide characters wrap one to a line and the
    // name reads downwards.
    LabelTTF* name = LabelTTF::create(_text(skill ? skill->name : 0), "Arial-BoldMT", 12, Size(20, 90),
                                      engine::TextAlignment::CENTER, engine::VerticalTextAlignment::CENTER);
    name->setPosition(0, awakening ? -10 : -5);
    // The status colour counts only while the general is armed in the line-up; otherwise the name
    // is white whatever the status.
    bool armed = general && KwPlayer::shared()->isGeneralArmed(general->id, false);
    name->setColor(armed ? getSkillColor(status) : Color3B(255, 255, 255));
    line->addChild(name, 7);

    if (withText) {
        const char* info = general ? general->getSkillInfoText(skillID) : nullptr;
        VxComplexLabel* text = VxComplexLabel::labelTTFWithText(info ? info : "", "Arial", 9, 40,
                                                                Color3B(255, 255, 255), "Bold", 0, 3, nullptr);
        text->setAnchorPoint(Point(0, 1));
        // The label hangs from its top left corner, so longer text grows downwards. For a badge
        // 100 high the top edge is at 100 / 2 - 20 = 30.
        text->setPosition(13, badge->getContentSize().height / 2 - 20);
        line->addChild(text, 5);
    }
    Sprite* divider = _sprite("WJY_icon_fengexian.png");
    divider->setPosition(-15, 0);
    line->addChild(divider, 5);
    return line;
}

// Looks like a skill line but takes its words directly, so it needs no general or skill record.
// Null title or text becomes an empty label.
Node* KwUIFactory::makeGeneralSkillStyleInfo(const char* title, const char* text)
{
    Node* line = Node::create();
    LabelTTF* name = LabelTTF::create(title ? title : "", "Arial-BoldMT", 12, Size(20, 90),
                                      engine::TextAlignment::CENTER, engine::VerticalTextAlignment::CENTER);
    name->setPosition(34, -5);
    name->setColor(getSkillColor(GENERAL_SKILL_BAR_STATUS_RANDOM));
    line->addChild(name, 7);
    Sprite* bar = _sprite("WJY_bar_wujiangji_good.png");
    bar->setPosition(34, 0);
    line->addChild(bar, 3);
    // The box has a fixed size and hangs from its top left corner, so it reaches from y 50 down to
    // -150 however short the text is.
    LabelTTF* body = LabelTTF::create(text ? text : "", "Arial", 9, Size(36, 200), engine::TextAlignment::LEFT);
    body->setAnchorPoint(Point(0, 1));
    body->setPosition(-8, 50);
    line->addChild(body, 5);
    Sprite* divider = _sprite("WJY_icon_fengexian.png");
    divider->setPosition(-10, 0);
    line->addChild(divider, 5);
    return line;
}

Node* KwUIFactory::getGeneralName(const char* text, int size)
{
    Node* node = Node::create();
    // Null has to be replaced here, because a std::string can't be built from a null pointer.
    const std::string shown = text ? text : "";
    // The outline is made of four dark copies of the text, each moved by one unit up, down, right
    // or left.
    const Point outline[] = {Point(0, 1), Point(0, -1), Point(1, 0), Point(-1, 0)};
    Size labelSize;
    for (const Point& offset : outline) {
        LabelTTF* shadow = LabelTTF::create(shown, "Arial", static_cast<float>(size));
        shadow->setAnchorPoint(Point(0, 0));
        shadow->setColor(Color3B(75, 40, 0));
        shadow->setPosition(offset);
        node->addChild(shadow);
    }
    // Added after the dark copies with the same order, so it is drawn over them and only their
    // edges show.
    LabelTTF* face = LabelTTF::create(shown, "Arial", static_cast<float>(size));
    face->setAnchorPoint(Point(0, 0));
    face->setColor(Color3B(253, 253, 218));
    face->setPosition(0, 0);
    node->addChild(face);
    labelSize = face->getContentSize();
    // Two units are added for the outline, one for each side: a face of 60 by 20 gives a node of
    // 62 by 22.
    node->setContentSize(Size(labelSize.width + 2, labelSize.height + 2));
    return node;
}
