// The two tabs of the equipment window: the details, and the reinforcement with its fodder
// grid in star groups, the select-all switches and the cost line.
#include "bag/KwEquipmentInfoWindow.h"

#include <algorithm>
#include <set>
#include <string>

#include "Engine.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxSound.h"
#include "VxTouchableSpriteSimple.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "bag/KwItemComparors.h"
#include "data/KwEquipmentAttributes.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"

namespace {

unsigned getEquipmentMaxLevel() { return KwStaticInfo::shared()->getConfig("equipment_max_level"); }

bool wide() { return KwDisplayHelper::shared()->isIphone5(); }

// Creates the sprite and hands it to the parent in one step; the returned pointer is for placing
// it and gives the caller no ownership.
engine::Sprite* frameAt(const char* frame, engine::Node* parent, int z)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    parent->addChild(sprite, z);
    return sprite;
}

// Places a sprite by the bottom-left corner of its box, as "half its size + offset" says.
void placeByCorner(engine::Sprite* sprite, float x, float y)
{
    // Relies on the sprite's centre anchor: a 40 by 20 sprite with offset (170, 30) is centred at
    // (190, 40), which puts its corner at (170, 30).
    const engine::Size& size = sprite->getContentSize();
    sprite->setPosition(size.width / 2 + x, size.height / 2 + y);
}

// Rounds up without floating point: 55 cards over 55 give 109 / 55 = 1, 56 give 110 / 55 = 2, and
// 0 gives 0. The divisor must not be 0.
unsigned ceilDiv(unsigned a, unsigned b) { return (a + b - 1) / b; }

} // namespace

bool KwEquipmentInfoWindow::isSelected(unsigned id) const
{
    // The caller knows only the id, not the star, so the groups are searched in turn.
    // _gatherFodder files an id under one star, so the first hit settles it; an id that is no
    // candidate counts as not selected.
    for (const auto& group : _selection) {
        auto it = group.second.find(id);
        if (it != group.second.end()) return it->second;
    }
    return false;
}

// Drops the candidates along with their flags, so taps on cards still on screen find nothing until
// _gatherFodder runs again.
void KwEquipmentInfoWindow::_resetEquipments() { _selection.clear(); }

std::vector<unsigned> KwEquipmentInfoWindow::_collectCardIDs(bool typeIDs) const
{
    std::vector<unsigned> ids;
    KwPlayer* player = KwPlayer::shared();
    // Two chosen items of the same type yield that type id twice, so a cost worked out from the
    // type ids counts both.
    for (const auto& group : _selection)
        for (const auto& entry : group.second)
            if (entry.second) ids.push_back(typeIDs ? player->getEquipmentTypeID(entry.first, _kind) : entry.first);
    return ids;
}

std::map<unsigned, std::vector<unsigned>> KwEquipmentInfoWindow::_sortedGroups() const
{
    KwPlayer* player = KwPlayer::shared();
    std::map<unsigned, std::vector<unsigned>> groups;
    // Group 0, where _gatherFodder puts items without a static record, lies outside this range and
    // is neither listed nor counted in the pages.
    for (unsigned star = 1; star <= 5; ++star) {
        auto it = _selection.find(star);
        if (it == _selection.end()) continue;
        std::vector<KwEquipmentAttributes*> items;
        // The selection holds ids rather than pointers, so each item is looked up again, and one
        // that has left the bag since is passed over.
        for (const auto& entry : it->second)
            if (KwEquipmentAttributes* item = player->getEquipmentAttribute(entry.first, _kind)) items.push_back(item);
        // Weapons and armour have separate comparators; the order they give decides which cards
        // fall on which page.
        if (_kind == EQUIPMENT_TYPE_WEAPON)
            std::sort(items.begin(), items.end(), ItemComparorForWeapon());
        else
            std::sort(items.begin(), items.end(), ItemComparorForArmor());
        std::vector<unsigned>& ids = groups[star];
        for (const KwEquipmentAttributes* item : items) ids.push_back(item->id);
    }
    return groups;
}

void KwEquipmentInfoWindow::_getPageCountAndTotalCardCount(unsigned& pages, unsigned& total)
{
    // The pages are counted over the cards the grid lists, so the last page is never short.
    for (const auto& group : _sortedGroups()) total += static_cast<unsigned>(group.second.size());
    // There is at least one page even with no cards, so the label can read 1/1 and the clamp in
    // _drawFodderGrid has a valid range.
    pages = total <= CARDS_PER_PAGE ? 1 : ceilDiv(total, CARDS_PER_PAGE);
}

void KwEquipmentInfoWindow::_refreshPageInfoLabel()
{
    // The label exists only on the reinforcement tab; _drawTabs sets the pointer to null before
    // either tab is drawn.
    if (!_pageLabel) return;
    unsigned pages = 1, total = 0;
    // The total is added to, not assigned, so it has to start at 0 here.
    _getPageCountAndTotalCardCount(pages, total);
    _pageLabel->setString(std::to_string(_page) + "/" + std::to_string(pages));
}

void KwEquipmentInfoWindow::_drawTabs(EquipmentInfoTab tab)
{
    // The label is a child of the tab node, so it is looked at and removed first; once the tab
    // node has gone, its pointer might no longer be valid.
    if (_pageLabel && _pageLabel->getParent()) _pageLabel->removeFromParentAndCleanup(true);
    _pageLabel = nullptr;
    if (_tabNode && _tabNode->getParent()) _tabNode->removeFromParentAndCleanup(true);
    // Everything the old tab held goes with it.
    _tabNode = nullptr;
    // These pointers refer to children of the removed node. Other methods take null to mean that
    // the part is not on screen, so each must be cleared here.
    _fodderScroll = nullptr;
    _consumeLabel = nullptr;
    _silverLabel = nullptr;
    _reinforceButton = nullptr;
    // Select-all works from this list, so ids of the previous page must not stay in it.
    _pageCardIDs.clear();
    _tabNode = engine::Node::create();
    _tabNode->setAnchorPoint(engine::Point(0, 0));
    _tabNode->setPosition(wide() ? 15 : 0, -15);
    addChild(_tabNode, 4);
    // The empty tab node is still in place for an item no longer owned, so the next call has
    // something to replace.
    if (!_isOwned()) return;
    if (tab == EQUIPMENT_INFO_TAB_DETAILS)
        _drawDetailsTab();
    else if (tab == EQUIPMENT_INFO_TAB_REINFORCE)
        _drawReinforceTab();
}

void KwEquipmentInfoWindow::_drawDetailsTab()
{
    KwStaticInfo* tables = KwStaticInfo::shared();
    KwPlayer* player = KwPlayer::shared();
    engine::Sprite* background = frameAt("WJY_bg.png", _tabNode, 1);
    placeByCorner(background, 166, 26);
    placeByCorner(frameAt("WJY_wuqi_bg02.png", _tabNode, 2), 170, wide() ? 57 : 30);
    engine::Sprite* title = frameAt("WJY_lbl_jianjie.png", _tabNode, 3);
    title->setAnchorPoint(engine::Point(0, 0));
    title->setPosition(178, 191);

    // The fixed size wraps the text within the box; the wide layout gets 290 across instead of
    // 241. Without a static record, text id 0 is asked for.
    engine::LabelTTF* description = engine::LabelTTF::create(
        tables->getTextByID(_equipment ? _equipment->tips : 0), "Arial", 12,
        engine::Size(wide() ? 290 : 241, 90), engine::TextAlignment::LEFT);
    description->setAnchorPoint(engine::Point(0, 1));
    description->setPosition(208, 250);
    description->setColor(engine::Color3B(0, 0, 0));
    _tabNode->addChild(description, 5);

    const std::vector<unsigned>* affected = tables->getAffectedGeneralTypeIDs(_typeID);
    const float middle = background->getPositionX();
    // A missing list and an empty one are treated alike: a picture takes the place of the heading
    // and the card row.
    if (!affected || affected->empty()) {
        engine::Sprite* none = frameAt("WJY_tishi06.png", _tabNode, 8);
        none->setPosition(middle, 95);
        return;
    }
    engine::Sprite* heading = frameAt("WJY_WJY_jihuowujiang_01.png", _tabNode, 3);
    heading->setAnchorPoint(engine::Point(0.5f, 0));
    heading->setPosition(middle, 140);
    VxScrollLayer* scroll = VxScrollLayer::horizontalScrollLayerWithSize(
        engine::Size(wide() ? 310 : 265, 200), _priority, engine::Sprite::createWithSpriteFrameName("main_scrollbar.png"),
        true, true);
    scroll->setAnchorPoint(engine::Point(0, 0));
    scroll->setPosition(190, 40);
    for (std::size_t i = 0; i < affected->size(); ++i) {
        const unsigned typeID = (*affected)[i];
        engine::log("affected general type id:%u", typeID);
        const unsigned generalID = player->getGeneralIDByGeneralTypeID(typeID, false);
        engine::Sprite* card = nullptr;
        // A general the player lacks has id 0, so the card is made from the type id alone and
        // greyed; an owned one is made from its own id and may carry the armed badge.
        if (generalID == 0) {
            card = KwUIFactory::makeGeneralCardNormal(0, false, typeID, true, true, true);
            card->setColor(engine::Color3B(166, 166, 166));
        } else {
            card = KwUIFactory::makeGeneralCardNormal(generalID, true, typeID, true, true, true);
            if (player->isGeneralArmed(generalID, false)) {
                engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("WJY_icon_shangzhen.png");
                badge->setPosition(10, -10);
                card->addChild(badge, 20);
            }
        }
        // Cards stand 100 apart: the third is at x = 245, inside a content width of 300 for three
        // cards.
        card->setPosition(45 + 100.0f * i, 60);
        scroll->_internalNode->addChild(card);
    }
    // The width has to be set before calculateScrollBar(), which follows on it.
    scroll->_internalNode->setContentSize(engine::Size(100.0f * affected->size(), 200));
    scroll->calculateScrollBar();
    _tabNode->addChild(scroll, 8);
}

void KwEquipmentInfoWindow::_drawReinforceTab()
{
    // The frame comes first because it creates the page label and gives the centre line for the
    // empty text.
    const float middle = _drawReinforceFrame();
    // The candidates are rebuilt on each draw, so turning the page or tapping the tab again clears
    // what was chosen. Chosen fodder therefore comes from the page on screen.
    _resetEquipments();
    // At the maximum level no fodder is gathered, and the cover is drawn over the frame instead of
    // a grid and cost row.
    if (_level() >= getEquipmentMaxLevel()) {
        KwUIFactory::addMaxLevelCover(_tabNode, MAX_LEVEL_TEXT);
        _refreshPageInfoLabel();
        return;
    }
    _gatherFodder();
    if (_selection.empty()) {
        _drawNoFodder(middle);
        _refreshPageInfoLabel();
        return;
    }
    // The grid comes before the cost row; both need the selection that _gatherFodder has just
    // filled.
    _drawFodderGrid();
    _drawConsumeRow();
}

float KwEquipmentInfoWindow::_drawReinforceFrame()
{
    engine::Sprite* background = frameAt("WJY_bgshengji.png", _tabNode, 1);
    placeByCorner(background, 166, 26);
    const float middle = background->getPositionX();
    // Created empty, because the page count is known only after the fodder has been gathered;
    // _refreshPageInfoLabel fills it in.
    _pageLabel = engine::LabelBMFont::create("", "Font/white_24.fnt");
    _pageLabel->setScale(1.2f);
    _pageLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    _pageLabel->setPosition(middle, wide() ? 251 : 248);
    _tabNode->addChild(_pageLabel, 5);
    placeByCorner(frameAt("WJY_bg_shengji02.png", _tabNode, 2), 170, 30);
    engine::Sprite* hint = frameAt("gundongtiao.png", _tabNode, 4);
    hint->setAnchorPoint(engine::Point(0, 0));
    hint->setPosition(wide() ? 501 : 449, 73);
    hint->setScale(0.75f);
    return middle;
}

void KwEquipmentInfoWindow::_gatherFodder()
{
    // Candidates: the other items of the kind that no general of any formation group wears.
    KwPlayer* player = KwPlayer::shared();
    // Worn ids are collected once in a set, so each bag item needs one lookup instead of a walk
    // through all formation groups.
    std::set<unsigned> worn;
    for (const KwPlayer::GroupJiangList& group : player->getAllGroupJiang())
        for (const _GroupJiangItem* entry : group) {
            if (!entry) continue;
            const unsigned id = _kind == EQUIPMENT_TYPE_WEAPON ? entry->weaponID : entry->armorID;
            // An id of 0 means that the slot holds no item of this kind.
            if (id) worn.insert(id);
        }
    for (const auto& entry : _kind == EQUIPMENT_TYPE_WEAPON ? player->weapons : player->armors) {
        // The item being reinforced is left out as well, so it can never be offered as its own
        // fodder.
        if (entry.first == _equipmentID || worn.count(entry.first) || !entry.second) continue;
        const unsigned star = entry.second->equipment ? entry.second->equipment->star : 0;
        // Each candidate starts unselected, which matches the cards drawn without marks and the
        // select-all switches drawn off.
        _selection[star][entry.first] = false;
    }
}

void KwEquipmentInfoWindow::_drawNoFodder(float middle)
{
    engine::LabelTTF* label = engine::LabelTTF::create(KwStaticInfo::shared()->getTextByID(NO_FODDER_TEXT), "Arial", 13);
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    label->setPosition(middle, 160);
    _tabNode->addChild(label, 99);
    // The button has a touch size of its own and takes its look from the picture added to it; it
    // leads to the war window through goWarWindow.
    VxButton* button = VxButton::buttonWithSize(engine::Size(50, 28), _priority, this,
                                                KW_MENU_SELECTOR(KwEquipmentInfoWindow::goWarWindow), 1.2f);
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("main_btn_zhengzhan.png");
    picture->setAnchorPoint(engine::Point(0, 0));
    button->addChild(picture);
    button->setPosition(middle, 52);
    _tabNode->addChild(button, 99);
}

void KwEquipmentInfoWindow::_drawFodderGrid()
{
    const std::map<unsigned, std::vector<unsigned>> groups = _sortedGroups();
    unsigned pages = 1, total = 0;
    _getPageCountAndTotalCardCount(pages, total);
    // _onClickPageDown may have gone past the end, and feeding items may have removed the last
    // page, so the page is brought into range before the label and the bounds use it.
    _page = std::max(1u, std::min(_page, pages));
    _refreshPageInfoLabel();
    const unsigned upper = std::min(_page * CARDS_PER_PAGE, total);
    // Card positions count from 1 across all star groups. Page 2 of 60 cards runs from 110 - 54 =
    // 56 to min(110, 60) = 60, so it shows five cards.
    const unsigned lower = _page * CARDS_PER_PAGE - (CARDS_PER_PAGE - 1);
    const unsigned columns = wide() ? 6 : 5;
    std::map<unsigned, unsigned> onPage;
    unsigned index = 0;
    for (const auto& group : groups)
        for (std::size_t i = 0; i < group.second.size(); ++i) {
            ++index;
            // Counts the cards of each star on this page, since a page break can fall inside a
            // group; the height and the headers depend on these counts.
            if (index >= lower && index <= upper) ++onPage[group.first];
        }

    // The height is summed before drawing because the cards are placed from the top down. One
    // group of 7 cards in 5 columns takes two rows: 15 + 2 * 65 + 40 = 185.
    float height = 15;
    for (const auto& count : onPage) height += ceilDiv(count.second, columns) * 65.0f;
    for (std::size_t i = 0; i < onPage.size(); ++i) height += 40;
    const float heightBeforeButtons = height;
    // Room for two button rows, 44 at the top and 44 at the foot. A height of 185 becomes 273.
    if (pages > 1) height += 88;

    const float width = wide() ? 340 : 285;
    _fodderScroll = VxScrollLayer::verticalScrollLayerWithSize(engine::Size(width, 160), _priority,
                                                               engine::Sprite::createWithSpriteFrameName("bg_roll.png"), false);
    _fodderScroll->setAnchorPoint(engine::Point(0, 0));
    _fodderScroll->setPosition(175, 75);
    engine::Node* content = _fodderScroll->_internalNode;
    if (_savedGridOffset.y != 0) _fodderScroll->setContentOffset(_savedGridOffset);
    // The upper buttons end up 22 below the top: with 185 before the addition they stand at 251 of
    // 273.
    if (pages > 1) _drawPageButtons(content, pages, heightBeforeButtons + 66);
    content->setContentSize(engine::Size(width, height));
    _tabNode->addChild(_fodderScroll, 5);

    // Cards only count touches over the visible grid.
    const engine::Rect gridRect = _fodderScroll->getRect();
    // The grid's rectangle is turned from the tab node's coordinates into world coordinates, which
    // needs the tab node to be in the window already.
    const engine::Point origin = _tabNode->convertToWorldSpace(gridRect.origin);
    const engine::Rect visible(origin.x, origin.y, gridRect.size.width, gridRect.size.height);
    // The drawing position starts below the upper button row if there is one and moves down from
    // there.
    float y = pages > 1 ? height - 44 : height;
    index = 0;
    for (const auto& group : groups) {
        const unsigned star = group.first;
        // A group with no card on this page gets neither a header nor any height.
        const unsigned count = onPage.count(star) ? onPage[star] : 0;
        if (count != 0) {
            _drawStarGroupHeader(content, star, y, visible);
            y -= 20;
        }
        unsigned drawn = 0;
        for (unsigned id : group.second) {
            // Advanced for skipped cards too, so the numbering agrees with the counting pass
            // above.
            ++index;
            if (index < lower || index > upper) continue;
            // The eighth card of a group in 5 columns has drawn = 7, so it goes to column 2 of row
            // 1: x = 2 * 53 + 33 = 139, one row of 65 below the first.
            _drawFodderCard(content, id, (drawn % columns) * 53.0f + 33, y - 35 - (drawn / columns) * 65.0f, visible);
            ++drawn;
        }
        // Moves past the rows just drawn and leaves a gap before the next header.
        if (count != 0) y -= 24 + ceilDiv(drawn, columns) * 65.0f;
    }
}

void KwEquipmentInfoWindow::_drawPageButtons(engine::Node* content, unsigned pages, float topY)
{
    struct Placed {
        const char* frame;
        engine::SelMenuHandler handler;
        float x;
    };
    std::vector<Placed> row;
    const engine::SelMenuHandler up = KW_MENU_SELECTOR(KwEquipmentInfoWindow::_onClickPageUp);
    const engine::SelMenuHandler down = KW_MENU_SELECTOR(KwEquipmentInfoWindow::_onClickPageDown);
    // The first page offers only the next button and the last only the previous one, centred; a
    // page between them gets both side by side. The caller asks for buttons only when there are at
    // least two pages.
    if (_page <= 1)
        row.push_back({"btn_xiayiye_01.png", down, wide() ? 163.0f : 138.0f});
    else if (_page >= pages)
        row.push_back({"btn_shangyiye_01.png", up, wide() ? 163.0f : 138.0f});
    else {
        row.push_back({"btn_shangyiye_01.png", up, wide() ? 103.0f : 78.0f});
        row.push_back({"btn_xiayiye_01.png", down, wide() ? 213.0f : 198.0f});
    }
    // The same row is placed twice, so the page can be turned from either end of the scrolled
    // content.
    for (float y : {22.0f, topY}) {
        for (const Placed& placed : row) {
            VxButton* button = VxButton::buttonWithSpriteFrameName(placed.frame, _priority, this, placed.handler, 1.2f);
            button->setPosition(placed.x, y);
            content->addChild(button);
        }
    }
}

void KwEquipmentInfoWindow::_drawStarGroupHeader(engine::Node* content, unsigned star, float y,
                                                 const engine::Rect& visible)
{
    engine::Sprite* bar = frameAt("WJY_bar_xingjixuanze.png", content, 3);
    bar->setAnchorPoint(engine::Point(0, 0.5f));
    bar->setPosition(11, y - 12);
    // One star picture per star, 17 apart: a 3-star header has them at x = 25, 42 and 59.
    for (unsigned k = 0; k < star; ++k) frameAt("icon_xing_01.png", content, 4)->setPosition(25 + 17.0f * k, y - 12);
    VxTouchableSpriteWithSwitch* all = VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(
        engine::Size(43, 17), _priority, "btn_quanxuan_sel.png", "btn_quanxuan_nor.png", this,
        KW_MENU_SELECTOR(KwEquipmentInfoWindow::_onSelectAllClick));
    all->setPosition(wide() ? 285 : 235, y - 10);
    // The header scrolls with the content, so its touches are limited to the visible grid;
    // otherwise a switch scrolled out of sight could still be hit.
    all->validTouchRect = visible;
    all->switchOff();
    // The star is the tag, from which _onSelectAllClick learns its group.
    content->addChild(all, 4, static_cast<int>(star));
}

void KwEquipmentInfoWindow::_drawFodderCard(engine::Node* content, unsigned id, float x, float y,
                                            const engine::Rect& visible)
{
    // Recorded in drawing order for select-all, which must reach just the cards on this page.
    _pageCardIDs.push_back(id);
    engine::Node* card = KwUIFactory::makeEquipmentLittleCard(id, _kind, 0, true, true, false);
    // The card is found by this tag when select-all marks it and when the success effects play.
    card->setTag(static_cast<int>(id));
    card->setPosition(x, y);
    content->addChild(card, 3);
    VxTouchableSpriteSimple* area = VxTouchableSpriteSimple::touchableLayerWithSize(
        engine::Size(40, 50), _priority, this, KW_MENU_SELECTOR(KwEquipmentInfoWindow::_onEquipmentClick));
    area->setTag(static_cast<int>(id));
    area->validTouchRect = visible;
    // The touch area carries the id as well, so the tap handler reads the item from its sender and
    // reaches the card as the sender's parent.
    card->addChild(area, 10, static_cast<int>(id));
}

void KwEquipmentInfoWindow::_drawConsumeRow()
{
    _consumeLabel = engine::LabelTTF::create("", "Arial", 10);
    _consumeLabel->setPosition(280, 60);
    _tabNode->addChild(_consumeLabel, 12);
    frameAt("WJQH_label_need.png", _tabNode, 12)->setPosition(230, 45);
    frameAt("main_silver_coin.png", _tabNode, 12)->setPosition(260, 45);
    _silverLabel = engine::LabelBMFont::create("", "Font/white_24.fnt");
    _silverLabel->setPosition(290, 45);
    _tabNode->addChild(_silverLabel, 12);
    VxButton* reinforce = VxButton::buttonWithSpriteFrameName(
        "WJQH_btn.png", _priority, this, KW_MENU_SELECTOR(KwEquipmentInfoWindow::_onReinforceClick), 1.2f);
    reinforce->isSwallow = true;
    reinforce->setPosition(wide() ? 442 : 405, 52);
    _tabNode->addChild(reinforce, 12);
    // Kept so that _refreshConsumeNode can take the button away at the maximum level.
    _reinforceButton = reinforce;
    // Fills the labels, so it has to follow their creation; with nothing chosen yet it shows the
    // values for an empty list.
    _refreshConsumeNode();
}

void KwEquipmentInfoWindow::_refreshConsumeNode()
{
    // Either label missing means that the cost row is not on screen, so there is nothing to
    // refresh.
    if (!_consumeLabel || !_silverLabel) return;
    if (_level() < getEquipmentMaxLevel()) {
        const unsigned star = _equipment ? _equipment->star : 0;
        // The silver cost is worked out from the star of the item shown and the type ids of the
        // fodder, while the experience below is asked for by instance ids.
        const unsigned silver = KwStaticInfo::shared()->getEquipmentQiangHuaMoneyCostByRare(star, _kind, _collectCardIDs(true));
        _silverLabel->setString(std::to_string(silver));
        const std::vector<unsigned> ids = _collectCardIDs(false);
        const unsigned experience = KwPlayer::shared()->getEquipmentCardsProvideExperience(ids, _kind);
        _consumeLabel->setString("消耗 " + std::to_string(ids.size()) + " 张卡片, 可以提升装备经验:" +
                                 std::to_string(experience));
        _consumeLabel->setColor(engine::Color3B(255, 255, 255));
        return;
    }
    // At the maximum level the line moves to where the cost stands and gives the reason, and the
    // button goes so that no further request can be started.
    _consumeLabel->setPosition(323, 45);
    _consumeLabel->setString(KwStaticInfo::shared()->getTextByID(MAX_LEVEL_TEXT));
    if (_reinforceButton) {
        _reinforceButton->removeFromParentAndCleanup(true);
        _reinforceButton = nullptr;
    }
}

engine::Node* KwEquipmentInfoWindow::_checkMarkOf(engine::Node* card, unsigned id)
{
    // The mark carries the tag -id; item 1 would share the tag -1 of every untagged part of
    // the card, so the mark is also told by its picture.
    const int tag = -static_cast<int>(id);
    for (engine::Node* child : card->getChildren()) {
        if (child->getTag() != tag) continue;
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->getFrameName() == CHECK_MARK_FRAME) return child;
    }
    return nullptr;
}

void KwEquipmentInfoWindow::_setChecked(engine::Node* card, unsigned id, bool checked)
{
    // The lookup by tag in _onSelectAllClick passes its result on unchecked, so a card that is not
    // in the grid arrives here as null.
    if (!card) return;
    engine::Node* mark = _checkMarkOf(card, id);
    if (!checked) {
        // Setting the state a card already has changes nothing, so select-all can run over cards
        // that were marked one by one without doubling their marks.
        if (mark) mark->removeFromParentAndCleanup(true);
    } else if (!mark) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(CHECK_MARK_FRAME);
        sprite->setPosition(12, -10);
        // The negative tag keeps the mark apart from the touch area, which carries the positive id
        // on the same card.
        card->addChild(sprite, 9, -static_cast<int>(id));
    }
}

void KwEquipmentInfoWindow::_onEquipmentClick(engine::Object* sender)
{
    // While the effects play, the cards on screen belong to a reinforcement already done, so taps
    // on them are dropped.
    if (_busy) return;
    engine::Node* area = dynamic_cast<engine::Node*>(sender);
    if (!area) return;
    VxSound::shared()->playEffect("Music/sound_ui_select.mp3");
    const unsigned id = static_cast<unsigned>(area->getTag());
    engine::log("==================== equipment select or unselect: %i", static_cast<int>(id));
    const KwEquipmentAttributes* item = KwPlayer::shared()->getEquipmentAttribute(id, _kind);
    // The star is derived the same way as in _gatherFodder, so the lookup lands in the group where
    // the id was filed.
    const unsigned star = item && item->equipment ? item->equipment->star : 0;
    auto group = _selection.find(star);
    // Tested before the subscript below, which would otherwise add an unknown id to the selection
    // as a new candidate.
    if (group == _selection.end() || !group->second.count(id)) return;
    bool& flag = group->second[id];
    flag = !flag;
    // The flag changes first and the mark follows it, so the picture and the selection agree when
    // the cost is recomputed.
    _setChecked(area->getParent(), id, flag);
    _refreshConsumeNode();
    engine::log("================== on Equipment (%u) click", id);
}

void KwEquipmentInfoWindow::_onSelectAllClick(engine::Object* sender)
{
    if (_busy) return;
    auto* all = dynamic_cast<VxTouchableSpriteWithSwitch*>(sender);
    if (!all || !_fodderScroll) return;
    VxSound::shared()->playEffect("Music/sound_ui_select.mp3");
    const unsigned star = static_cast<unsigned>(all->getTag());
    auto group = _selection.find(star);
    if (group == _selection.end()) return;
    // The new state is the opposite of the switch, not of the cards. Ticking cards singly does not
    // move the switch, so with the switch off a tap selects the whole group, including cards
    // already ticked.
    const bool select = !all->isOn();
    engine::Node* content = _fodderScroll->_internalNode;
    for (unsigned id : _pageCardIDs) {
        auto it = group->second.find(id);
        // The page list mixes the stars, so ids outside the tapped group are passed over; cards of
        // the group on other pages are not touched.
        if (it == group->second.end()) continue;
        it->second = select;
        _setChecked(content->getChildByTag(static_cast<int>(id)), id, select);
    }
    // The switch is set to the state just given to the cards, so the next tap reverses it.
    all->switchTo(select);
    _refreshConsumeNode();
}
