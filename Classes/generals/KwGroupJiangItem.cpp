/*
 * Draws one row for a group of generals and handles its button. Init builds the row from the
 * player's data: an open group shows its members, a closed one shows locks, a grey button and
 * attribute bars bound to no group. Tapping an open group asks KwLogic to switch to it and closes
 * the owning popup, while tapping a closed one offers to open it through a dialog. Confirming
 * sends the request and starts observing the refresh message, whose arrival updates the row and
 * ends the observing. Groups count from 1 in this class but from 0 in the player's lists and in
 * KwLogic's requests, hence the many "_group - 1".
 */
#include "generals/KwGroupJiangItem.h"

#include <cstdio>
#include <string>

#include "LabelBMFont.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxText.h"
#include "city/KwUIAttributesBar.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "generals/KwGroupJiangPopup.h"
#include "logic/KwLogic.h"
#include "shell/KwDialog.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

using engine::Point;
using engine::Size;
using engine::Sprite;

namespace {

// Ties a quality value to the icon and the number colour that show it in the quality summary.
struct Grade {
    unsigned quality;
    const char* icon;
    engine::Color3B colour;
};
// The order here is the drawing order from left to right. Each quality also indexes the
// five-element count array in MakePinJiNode, so a value above 4 would read past its end unless
// that array and its range check grow too.
const Grade kGrades[] = {{1, "icon_fan_01.png", engine::Color3B(0, 255, 120)},
                         {2, "icon_liang_01.png", engine::Color3B(0, 255, 230)},
                         {3, "icon_jing_01.png", engine::Color3B(255, 0, 250)},
                         {4, "icon_sheng_01.png", engine::Color3B(255, 246, 0)}};

// Both key tables are indexed by group minus 1, so group 3 reads "third_card_level" at index 2.
// The first entry is null because group 1 has no opening condition; callers must check for groups
// 2 to 4 before indexing.
const char* const kLevelKeys[] = {nullptr, "second_card_level", "third_card_level", "fourth_card_level"};
const char* const kCostKeys[] = {nullptr, "second_card_cost", "third_card_cost", "fourth_card_cost"};

// Gives null for a group the player has no list for. Group 0 is covered as well: 0 - 1 turns into
// a huge unsigned index, which fails the size check. Callers look the list up each time instead of
// storing the pointer.
const std::vector<_GroupJiangItem*>* membersOf(int group)
{
    const auto& groups = KwPlayer::shared()->getAllGroupJiang();
    std::size_t index = static_cast<std::size_t>(group - 1);
    return index < groups.size() ? &groups[index] : nullptr;
}

} // namespace

KwGroupJiangItem::KwGroupJiangItem(int group, KwGroupJiangPopup* popup) : _group(group), _popup(popup) {}

KwGroupJiangItem::~KwGroupJiangItem() = default;

void KwGroupJiangItem::onEnter() { engine::Node::onEnter(); }

// Leaving the screen while an opening request is still unanswered must end the observing, or the
// message would reach an item that is no longer shown.
void KwGroupJiangItem::onExit()
{
    if (_observing) {
        KwMessageManager::shared()->unregisterObserver(MESSAGE_GROUP_JIANG_REFRESH, this,
                                                       KW_MESSAGE_SELECTOR(KwGroupJiangItem::Refresh));
        _observing = false;
    }
    engine::Node::onExit();
}

// Gives 0 for groups outside 2 to 4, which keeps the null key away from getConfig. IsOpen repeats
// the range check, so that 0 is never taken as a level anyone has reached.
unsigned KwGroupJiangItem::_openLevel() const
{
    return _group >= 2 && _group <= 4 ? KwStaticInfo::shared()->getConfig(kLevelKeys[_group - 1]) : 0;
}

unsigned KwGroupJiangItem::_openCost() const
{
    return _group >= 2 && _group <= 4 ? KwStaticInfo::shared()->getConfig(kCostKeys[_group - 1]) : 0;
}

// Group 1 is always open. Groups 2 to 4 open either by their switch flag or by level, whichever
// comes first: with a configured level of 30, a level 30 player has the group without the flag,
// and a level 29 player needs it. A flag list too short to hold the group counts as not set.
bool KwGroupJiangItem::IsOpen() const
{
    if (_group == 1) return true;
    const std::vector<bool>& flags = KwPlayer::shared()->getGroupSwitch();
    std::size_t index = static_cast<std::size_t>(_group - 1);
    if (index < flags.size() && flags[index]) return true;
    return _group >= 2 && _group <= 4 && KwPlayer::shared()->level >= _openLevel();
}

// Shows members against the slots the player's level allows, so 3 members and a generalColumn of 5
// end in "3/5". A missing member list or level row counts as 0, and snprintf cuts a text too long
// for the buffer.
std::string KwGroupJiangItem::_slotText() const
{
    const std::vector<_GroupJiangItem*>* members = membersOf(_group);
    const KwPlayerLevel* row = kwPlayerLevelRow(KwPlayer::shared()->level);
    char text[256];
    std::snprintf(text, sizeof text, "%s %d/%d", KwStaticInfo::shared()->getTextByID(10012605),
                  members ? static_cast<int>(members->size()) : 0, row ? static_cast<int>(row->generalColumn) : 0);
    return text;
}

// Must run before Refresh, which uses the button, label and bars made here without checking them.
bool KwGroupJiangItem::Init(VxData*, int touchPriority)
{
    _touchPriority = touchPriority;
    Sprite* background = Sprite::createWithSpriteFrameName("K_bg001.png");
    background->setAnchorPoint(Point(0, 0));
    addChild(background);
    setContentSize(background->getContentSize());
    const Size size = background->getContentSize();
    // The offsets below are written for a background 712 wide and scaled to its real width: at 356
    // the scale is 0.5 and the button's x of 40 becomes 20. A background without width falls back
    // to 1. The y values are measured down from the top edge, as h minus an offset.
    _scale = size.width > 0 ? size.width / 712 : 1;
    const float s = _scale;
    const float h = size.height;
    bool open = IsOpen();

    bool inUse = KwPlayer::shared()->getUsingGroup() == _group - 1;
    std::string frame = inUse ? "K_btn_dangqian.png" : "K_btn_d" + std::to_string(_group) + ".png";
    _button = VxButton::buttonWithSpriteFrameName(frame.c_str(), touchPriority - 1, this,
                                                  KW_MENU_SELECTOR(KwGroupJiangItem::OnButton), 1.2f);
    _button->setAnchorPoint(Point(0, 0));
    _button->setPosition(Point(40 * s, h - 122 * s));
    // A closed group's button turns grey but keeps its handler, because a tap on it is what offers
    // to open the group.
    _button->setGreyScale(!open, true);
    addChild(_button);

    _slotLabel = engine::LabelBMFont::create(_slotText(), "Font/yellow_information.fnt");
    _slotLabel->setAnchorPoint(Point(0, 0));
    _slotLabel->setPosition(Point(24 * s, h - 154 * s));
    addChild(_slotLabel);

    const std::vector<_GroupJiangItem*>* members = membersOf(_group);
    // An open group without members gets no strip at all. _strip then stays null, which _fillStrip
    // accepts.
    if (!open || (members && !members->empty())) {
        _strip = VxScrollLayer::horizontalScrollLayerWithSize(Size(464 * s, 91 * s), touchPriority,
                                                              Sprite::createWithSpriteFrameName("bg_roll.png"), true, true);
        if (_strip->getScrollBar()) _strip->getScrollBar()->setVisible(false);
        _strip->setAnchorPoint(Point(0, 0));
        _strip->setPosition(Point(241 * s, h - 147 * s));
        if (_group == 4) _strip->setTag(LAST_STRIP_TAG);
        addChild(_strip);
        _fillStrip();
    }

    int barGroup = open ? _group - 1 : KwUIAttributesBar::GROUP_NONE;
    _attackBar = KwUIAttributesBar::createWithType(KwUIAttributesBar::TYPE_ATTACK, barGroup);
    _attackBar->setAnchorPoint(Point(0, 0));
    _attackBar->setPosition(Point(90 * s, h - 30 * s));
    addChild(_attackBar);
    _defenceBar = KwUIAttributesBar::createWithType(KwUIAttributesBar::TYPE_DEFENSE, barGroup);
    _defenceBar->setAnchorPoint(Point(0, 0));
    // The defence bar starts where the attack bar ends, so the attack bar has to be created first
    // for its width to be known.
    _defenceBar->setPosition(Point(90 * s + _attackBar->getContentSize().width, h - 30 * s));
    addChild(_defenceBar);

    _qualityNode = MakePinJiNode();
    _qualityNode->setAnchorPoint(Point(0, 0));
    _qualityNode->setPosition(Point(400 * s, h - 53 * s));
    addChild(_qualityNode);
    return true;
}

// Clears the strip and builds it anew from the current state, so Init and Refresh can share it and
// a group that has just opened swaps its locks for cards.
void KwGroupJiangItem::_fillStrip()
{
    if (!_strip) return;
    engine::Node* content = _strip->_internalNode;
    content->removeAllChildrenWithCleanup(true);
    float width = 0;
    const float height = _strip->getContentSize().height;
    if (!IsOpen()) {
        for (int i = 0; i < 5; ++i) {
            Sprite* lock = Sprite::createWithSpriteFrameName("lock.png");
            lock->setAnchorPoint(Point(0, 0));
            float w = lock->getContentSize().width;
            lock->setPosition(Point(static_cast<float>(i) * w + 2, 0));
            content->addChild(lock, 3);
            width += w + 2;
        }
    } else if (const std::vector<_GroupJiangItem*>* members = membersOf(_group)) {
        KwPlayer* player = KwPlayer::shared();
        for (std::size_t i = 0; i < members->size(); ++i) {
            KwGeneralAttributes* general = player->getGeneralAttribute((*members)[i]->genID);
            engine::Node* card = KwUIFactory::makeGeneralTinyCardNode(general, 0, false, false, false);
            const Size cardSize = card->getContentSize();
            card->setAnchorPoint(Point(0, 0));
            card->setPosition(Point(static_cast<float>(i) * cardSize.width + 2 + cardSize.width / 2, cardSize.height / 2));
            content->addChild(card, 3);
            width += cardSize.width + 2;
        }
    }
    // Set last, because the width is only known once each lock or card has been added; the height
    // is the strip's own.
    content->setContentSize(Size(width, height));
}

// Counts the group's members by quality, then draws one icon and number for each grade, zeros
// included. Members of quality 1, 1 and 3 give 2, 0, 1 and 0. A member whose general cannot be
// found, or whose quality lies outside 1 to 4, is left out, which also keeps the array index in
// range.
engine::Node* KwGroupJiangItem::MakePinJiNode() const
{
    engine::Node* node = engine::Node::create();
    unsigned counts[5] = {0, 0, 0, 0, 0};
    KwPlayer* player = KwPlayer::shared();
    if (const std::vector<_GroupJiangItem*>* members = membersOf(_group)) {
        for (const _GroupJiangItem* member : *members) {
            const KwGeneralAttributes* general = player->getGeneralAttribute(member->genID);
            if (general && general->quality >= 1 && general->quality <= 4) ++counts[general->quality];
        }
    }
    float x = 0;
    float height = 0;
    for (const Grade& grade : kGrades) {
        Sprite* icon = Sprite::createWithSpriteFrameName(grade.icon);
        icon->setAnchorPoint(Point(0, 0));
        icon->setPosition(Point(x, 0));
        node->addChild(icon);
        const Size iconSize = icon->getContentSize();
        engine::LabelBMFont* count =
            engine::LabelBMFont::create(VxStringFromInteger(static_cast<int>(counts[grade.quality])), "Font/white_24.fnt");
        count->setColor(grade.colour);
        count->setAnchorPoint(Point(0, 0.5f));
        count->setPosition(Point(x + iconSize.width, iconSize.height / 2));
        node->addChild(count);
        // The next icon starts 5 past the end of this number, so an icon 20 wide with a number 10
        // wide moves x from 0 to 35. Wider numbers push the later grades to the right.
        x += iconSize.width + count->getContentSize().width + 5;
        height = iconSize.height;
    }
    node->setContentSize(Size(x, height));
    return node;
}

void KwGroupJiangItem::OnButton(engine::Object*)
{
    if (IsOpen()) {
        KwLogic::shared()->requestChangeGroupStart(_group - 1);
        if (_popup) {
            // Closing the popup may destroy this row while its handler is still running, so the
            // guard holds it until the close is done.
            engine::RetainGuard keep(this);
            _popup->closeWindow();
        }
        return;
    }
    std::string text = KwStaticInfo::shared()->getTextByID(10052101);
    VxStringReplace(text, "@1", VxStringFromInteger(static_cast<int>(_openLevel())));
    // The player sees the group number counted from 1, unlike the request sent by onChongZhi.
    VxStringReplace(text, "@2", VxStringFromInteger(_group));
    VxStringReplace(text, "@3", VxStringFromInteger(static_cast<int>(_openCost())));
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(
        text.c_str(), KwDialog::YES_FRAME, this, KW_MENU_SELECTOR(KwGroupJiangItem::onChongZhi), KwDialog::NO_FRAME,
        this, KW_MENU_SELECTOR(KwGroupJiangItem::onCancelDialog)));
}

void KwGroupJiangItem::onChongZhi(engine::Object*)
{
    KwLogic::shared()->openGroupJiangStart(_group - 1);
    // Confirming again before the refresh message has come sends another request but must not
    // register a second time; the flag keeps one registration for the single removal in Refresh or
    // onExit.
    if (!_observing) {
        KwMessageManager::shared()->registerObserver(MESSAGE_GROUP_JIANG_REFRESH, this,
                                                     KW_MESSAGE_SELECTOR(KwGroupJiangItem::Refresh));
        _observing = true;
    }
}

void KwGroupJiangItem::onCancelDialog(engine::Object*) {}

// Reads the open state again instead of assuming the request succeeded, so a group that is still
// closed keeps its grey button and locks.
void KwGroupJiangItem::Refresh(void*)
{
    bool open = IsOpen();
    _button->setGreyScale(!open, true);
    _slotLabel->setString(_slotText());
    _fillStrip();
    int barGroup = open ? _group - 1 : KwUIAttributesBar::GROUP_NONE;
    // The bars were bound to GROUP_NONE while the group was closed, so they need the new group
    // before refresh is called.
    _attackBar->setWhichGroup(barGroup);
    _attackBar->refresh();
    _defenceBar->setWhichGroup(barGroup);
    _defenceBar->refresh();
    // One message ends the observing; the next confirmed request starts it again. The check also
    // lets Refresh be called directly when nothing is registered.
    if (_observing) {
        KwMessageManager::shared()->unregisterObserver(MESSAGE_GROUP_JIANG_REFRESH, this,
                                                       KW_MESSAGE_SELECTOR(KwGroupJiangItem::Refresh));
        _observing = false;
    }
}
