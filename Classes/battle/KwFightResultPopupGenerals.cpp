// The fight-result popup's second view: the two line-ups of the fight side by side, one row
// per armed general, with the values each brought to the fight, arrows where they differ from
// the general's plain values, the random skills that fired, and the two lords' own values.
#include "battle/KwFightResultPopup.h"

#include <cstdio>
#include <vector>

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxStatistic.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwLootResult.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"

namespace {

// Positions on the popup go through this conversion. The offsets inside a half row do not, because
// the half as a whole is placed with C(0) or C(240).
float C(float x) { return KwDisplayHelper::shared()->convertPositionX(x, 240); }

// The format must take exactly one integer. The 24 bytes hold a ten-digit 32-bit number with room
// to spare, and snprintf cuts a longer text instead of overrunning the buffer.
engine::LabelBMFont* formatted(const char* format, unsigned value, const char* font = "Font/white_24.fnt")
{
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    return engine::LabelBMFont::create(text, font);
}

// The armed generals of the player in slot order; empty slots and ids that resolve to no
// general are skipped.
std::vector<KwGeneralAttributes*> armedOf(const KwPlayer* player)
{
    std::vector<KwGeneralAttributes*> list;
    if (!player) return list;
    // Skipping closes the gaps, so a place in the list is not a slot number: slots holding 5, 0
    // and 7 give a list of two when both ids resolve, and 7 moves up to the second row.
    for (unsigned id : player->armedGenerals) {
        if (id == 0) continue;
        if (KwGeneralAttributes* general = player->getGeneralAttribute(id)) list.push_back(general);
    }
    return list;
}

const char* qualityIcon(unsigned quality)
{
    switch (quality) {
    case 1: return "icon_fan_01.png";
    case 2: return "icon_liang_01.png";
    case 3: return "icon_jing_01.png";
    case 4: return "icon_sheng_01.png";
    default: return nullptr;
    }
}

} // namespace

// Lays the content out from the bottom up: the back button at 65, the rows from 80 in steps of 60,
// then the lords' values. Both line-ups may be empty; n is then 0, no row is drawn and the lords'
// values sit at 97. _result must be set, since a tower fight reads it here.
void KwFightResultPopup::_drawGeneralsInfoNode()
{
    using namespace engine;
    KwDisplayHelper* display = KwDisplayHelper::shared();
    _generalsNode = Node::create();
    Sprite* frame = KwUIFactory::makeSprite("ZTJG_bg1.png", C(240), 200);
    VxScrollLayer* scroll = VxScrollLayer::verticalScrollLayerWithSize(
        Size(display->makeDIstance(480), 195), getTouchPriority(), Sprite::createWithSpriteFrameName("bg_roll.png"), false);
    scroll->setAnchorPoint(Point(0, 0));
    scroll->setPosition(0, 0);
    Node* content = scroll->_internalNode;

    std::vector<KwGeneralAttributes*> left = armedOf(_leftPlayer);
    std::vector<KwGeneralAttributes*> right = armedOf(_rightPlayer);
    // The longer line-up decides the number of rows; the shorter side leaves its half empty in the
    // rows beyond its end.
    std::size_t n = left.size() > right.size() ? left.size() : right.size();
    // Testing before the decrement lets the unsigned k count down to 0 without wrapping. With
    // three rows, k = 2 gets y = 80 and k = 0 gets y = 200, so the first general stands at the
    // top.
    for (std::size_t k = n; k-- > 0;) {
        float y = 80 + 60 * static_cast<float>(n - 1 - k);
        // The two strips run outward from 238 and 242, which leaves a gap of 4 about the middle.
        // Both are drawn in each row, even where one side has no general.
        Sprite* leftLine = KwUIFactory::makeSprite("ZTJG_bg2.png", C(238), y + 35);
        leftLine->setFlipX(true);
        leftLine->setAnchorPoint(Point(1, 0.5f));
        content->addChild(leftLine);
        Sprite* rightLine = KwUIFactory::makeSprite("ZTJG_bg2.png", C(242), y + 35);
        rightLine->setAnchorPoint(Point(0, 0.5f));
        content->addChild(rightLine);
        if (k < left.size()) {
            Node* half = _makeGeneralInfoNode(left[k], GENERAL_INFO_NODE_ATTACKER);
            half->setPosition(C(0), y);
            content->addChild(half);
        }
        if (k < right.size()) {
            Node* half = _makeGeneralInfoNode(right[k], GENERAL_INFO_NODE_DEFENDER);
            half->setPosition(C(240), y);
            content->addChild(half);
        }
    }
    // Leaves 20 above the line of the lords' values: three rows give a height of 297 with that
    // line at 277.
    float height = 117 + 60 * static_cast<float>(n);
    content->setContentSize(Size(display->makeDIstance(480), height));

    float lordY = 97 + 60 * static_cast<float>(n);
    Sprite* atkCaption = KwUIFactory::makeSprite("label_zhugonggongji.png", C(20), lordY);
    atkCaption->setAnchorPoint(Point(0, 0.5f));
    content->addChild(atkCaption);
    Sprite* defCaption = KwUIFactory::makeSprite("label_zhugongfangyu.png", C(304), lordY);
    defCaption->setAnchorPoint(Point(0, 0.5f));
    content->addChild(defCaption);
    unsigned leftValue = 0, rightValue = 0;
    int atk = 0, def = 0;
    // A tower opponent's own value comes from the result, not from the player object. That
    // opponent attacks in the defence tower and so stands on the left; in the attack tower it
    // stands on the right.
    if (_fightType == FIGHT_TYPE_DEFENCE_TOWER) {
        leftValue = _result->lordValue;
    } else if (_leftPlayer) {
        // The call hands back both numbers, but the left side shows its attack and the right side
        // its defence. Outside the tower case a missing player leaves the value at 0.
        _leftPlayer->getAttackAndDefenseWithoutGenerals(atk, def);
        leftValue = static_cast<unsigned>(atk);
    }
    if (_fightType == FIGHT_TYPE_ATTACK_TOWER) {
        rightValue = _result->lordValue;
    } else if (_rightPlayer) {
        _rightPlayer->getAttackAndDefenseWithoutGenerals(atk, def);
        rightValue = static_cast<unsigned>(def);
    }
    LabelBMFont* leftLabel = formatted("%u", leftValue);
    leftLabel->setAnchorPoint(Point(0, 0.5f));
    leftLabel->setPosition(atkCaption->getPositionX() + 68, lordY);
    content->addChild(leftLabel);
    LabelBMFont* rightLabel = formatted("%u", rightValue);
    rightLabel->setAnchorPoint(Point(0, 0.5f));
    rightLabel->setPosition(defCaption->getPositionX() + 68, lordY);
    content->addChild(rightLabel);

    // The button scrolls with the content and so overlaps the scroll layer; its touch priority is
    // set one below the layer's to keep the two apart.
    _backButton = VxButton::buttonWithSpriteFrameName("btn_back.png", getTouchPriority() - 1, this,
                                                      KW_MENU_SELECTOR(KwFightResultPopup::_clickBackBtn), 1.2f);
    _backButton->isSwallow = true;
    _backButton->setPosition(C(240), 65);
    content->addChild(_backButton);

    // The frame is added after the scroll layer so that it is drawn over the scrolling rows.
    _generalsNode->addChild(scroll);
    _generalsNode->addChild(frame);
    // Nothing here hides the new view; showing and hiding it is left to _isShowGeneralsInfo.
    addChild(_generalsNode, 0);
}

// Positions inside are relative to the half's own left edge. A null general gives an empty node
// and not null, so the caller can place and add the result without a test.
engine::Node* KwFightResultPopup::_makeGeneralInfoNode(KwGeneralAttributes* general, GENERAL_INFO_NODE_TYPES kind)
{
    using namespace engine;
    Node* half = Node::create();
    if (!general) return half;
    bool attacker = kind == GENERAL_INFO_NODE_ATTACKER;

    Point statAt = attacker ? Point(154, 26) : Point(25, 26);
    Point cardAt = attacker ? Point(124, 35) : Point(110, 35);
    Point nameAt = attacker ? Point(166, 44) : Point(42, 44);

    Node* card = KwUIFactory::makeGeneralTinyCardNode(general, 0, false, false, false);
    card->setPosition(cardAt);
    Sprite* levelIcon = KwUIFactory::makeSprite("main_icon_level.png", cardAt.x - 10, cardAt.y + 24);
    LabelBMFont* level = formatted("%d", general->level);
    level->setAnchorPoint(Point(0, 0.5f));
    level->setPosition(levelIcon->getPositionX() + 13, levelIcon->getPositionY());
    const char* name = general->general ? KwStaticInfo::shared()->getTextByID(general->general->name)
                                        : KwStaticInfo::shared()->getTextByID(0);
    LabelBMFont* nameLabel = LabelBMFont::create(name, "Font/white_cardname_24.fnt");
    nameLabel->setAnchorPoint(Point(0, 0.5f));
    nameLabel->setPosition(nameAt);
    Sprite* statIcon = KwUIFactory::makeSprite(attacker ? "icon_wujianggongji_nor.png" : "icon_wujiangfangyu_nor.png", statAt.x, statAt.y);

    // The plain values are asked of the owner while drawing, whereas the fight values travel with
    // the general. Without an owner they stay 0, and a fight value above 0 then counts as raised.
    // The two ratios are needed for the call alone.
    int plainAtk = 0, plainDef = 0;
    float atkRatio = 0, defRatio = 0;
    KwPlayer* owner = attacker ? _leftPlayer : _rightPlayer;
    if (owner) owner->getArmedGeneralTotalAttackAndDefense(general->id, plainAtk, plainDef, atkRatio, defRatio);
    unsigned shown = attacker ? general->fightAtk : general->fightDef;
    unsigned plain = static_cast<unsigned>(attacker ? plainAtk : plainDef);
    LabelBMFont* value = formatted("%d", shown);
    value->setAnchorPoint(Point(0, 0.5f));
    value->setPosition(statAt.x + 13, statAt.y);

    // A fight value of 1200 against a plain 1000 gets the rising arrow, 900 the falling one, and
    // equal values get none. The arrow starts 40 right of the stat icon, at 194 for an attacker.
    if (shown != plain) {
        Sprite* arrow = KwUIFactory::makeSprite(shown > plain ? "main_icon_jiagongji_01.png" : "main_icon_xiajiang_01.png",
                                    value->getPositionX() + 27, statAt.y);
        arrow->setAnchorPoint(Point(0, 0.5f));
        half->addChild(arrow);
    }
    half->addChild(card);
    half->addChild(levelIcon);
    half->addChild(statIcon);
    half->addChild(level);
    half->addChild(value);
    half->addChild(nameLabel);
    // A quality outside the four known has no icon.
    if (const char* quality = qualityIcon(general->quality)) {
        Sprite* icon = KwUIFactory::makeSprite(quality, nameAt.x - 12, nameAt.y);
        icon->setScale(0.82f);
        half->addChild(icon);
    }

    // The random skill that fired, unless it is of the kind the other side's half shows.
    const KwGeneralSkill* skill = general->randomSkillTypeID
                                      ? kwFindRecord(KwStaticInfo::shared()->skills(), general->randomSkillTypeID)
                                      : nullptr;
    // Effect type 17 is left out on the attacker's half and 16 on the defender's; other types can
    // show on both. The skill is tested first because it is null for an id of 0 or one without a
    // record.
    if (skill && general->randomSkillFired && !(attacker && skill->effectType == 17) &&
        !(!attacker && skill->effectType == 16)) {
        Point at = attacker ? Point(55, 25) : Point(185, 25);
        half->addChild(KwUIFactory::makeSprite("ZTJG_bg4.png", at.x, at.y));
        LabelTTF* label = LabelTTF::create(KwStaticInfo::shared()->getTextByID(skill->name), "Arial", 12);
        label->setPosition(at);
        label->setColor(KwUIFactory::getSkillColor(GENERAL_SKILL_BAR_STATUS_RANDOM));
        half->addChild(label);
    }
    return half;
}

// Only visibility changes, so both views stay built and can be swapped as often as wanted. Each
// node is tested because it may not have been made for this fight.
void KwFightResultPopup::_isShowGeneralsInfo(bool show)
{
    if (_contentNode) _contentNode->setVisible(!show);
    if (_generalsNode) _generalsNode->setVisible(show);
    if (_qingLongBadge) _qingLongBadge->setVisible(!show);
    if (_zhuQueBadge) _zhuQueBadge->setVisible(!show);
}

void KwFightResultPopup::_clickFormationBtn(engine::Object*)
{
    _isShowGeneralsInfo(true);
    VxStatistic::shared()->logEvent("ui_fightresult_formation");
}

void KwFightResultPopup::_clickBackBtn(engine::Object*) { _isShowGeneralsInfo(false); }
