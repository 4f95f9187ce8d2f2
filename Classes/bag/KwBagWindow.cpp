/*
 * Builds the bag's screen from the player's collections and rebuilds the whole list part on a tab
 * switch, a page turn or a success message. Control runs to _drawListNode, which takes sorted
 * cards from one of two builders, lays them out in rows and hands one card to _selectItem for its
 * marker, description and action button. Ids travel as node tags: a card, its touch area and the
 * action area carry the same id, and the click handlers read it back. Tab, page and selected id
 * outlive a redraw, while pointers to nodes under the list node do not. Using an item only sends a
 * request to KwLogic; the list follows when a success message arrives.
 */
#include "bag/KwBagWindow.h"

#include <algorithm>
#include <string>

#include "Engine.h"
#include "VxButton.h"
#include "VxComplexLabel.h"
#include "VxScrollLayer.h"
#include "VxText.h"
#include "VxTouchableSpriteSimple.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "bag/KwChestWindow.h"
#include "bag/KwEquipmentInfoWindow.h"
#include "bag/KwItemComparors.h"
#include "city/KwMainUI.h"
#include "data/KwGiftPackInfo.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "generals/KwUpgradeCandidatePopup.h"
#include "generals/KwWuJiangInfoWindow.h"
#include "logic/KwLogic.h"
#include "progression/KwUnlockManager.h"
#include "shell/KwDialog.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

namespace {

// One row per tab button. The tab value also becomes the button's node tag, so a row ties the
// look, the tag and the list together.
struct TabLook {
    ITEM_LIST_TYPE tab;
    const char* onFrame;
    const char* offFrame;
    float y;
};

// The buttons sit 60 apart but are 67 high as touch areas, so neighbours overlap by 7.
const TabLook kTabs[] = {
    {ITEM_LIST_TYPE_ITEM, "BB_btn_prop_down.png", "BB_btn_prop.png", 249},
    {ITEM_LIST_TYPE_GENERAL, "BB_btn_warrior_down.png", "BB_btn_warrior.png", 189},
    {ITEM_LIST_TYPE_WEAPON, "BB_btn_weapons_down.png", "BB_btn_weapons.png", 129},
    {ITEM_LIST_TYPE_ARMOR, "BB_btn_gear_down.png", "BB_btn_gear.png", 69},
};

bool wide() { return KwDisplayHelper::shared()->isIphone5(); }
float convertX(float x, float reference) { return KwDisplayHelper::shared()->convertPositionX(x, reference); }

const char* textOf(unsigned id) { return KwStaticInfo::shared()->getTextByID(id); }

} // namespace

// The window comes back autoreleased, so the caller has to push, add or retain it to keep it.
KwBagWindow* KwBagWindow::windowWithItemListType(ITEM_LIST_TYPE tab)
{
    KwBagWindow* w = new KwBagWindow();
    w->initWithItemListType(tab);
    w->autorelease();
    return w;
}

KwBagWindow::~KwBagWindow() = default;

// The order matters: the touch priority is needed by the base init and by each control made later,
// and tab, page and selection must be set before _drawSwitchNode, because that call already draws
// the first list.
bool KwBagWindow::initWithItemListType(ITEM_LIST_TYPE tab)
{
    setIsAutoAdjustWideScreen(false);
    _priority = KwUIManager::shared()->allocateTouchPriority();
    if (!KwWindow::init(_priority, false)) return false;
    _currentTab = tab;
    _selectedID = 0;
    _currentPage = 1;
    // Called before the first sprite of this window is made by frame name.
    use(wide() ? "TP-iphone5/BB.plist" : "TP/BB.plist");
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("BB_bg1.png");
    background->setAnchorPoint(engine::Point(0, 0));
    background->setPosition(0, 10);
    // The list node is added at z 3 as well, so it covers the background only because it is added
    // later.
    addChild(background, 3);
    _drawSwitchNode(tab);
    KwUIFactory::makeCommonStatusBar(_priority, this);
    return true;
}

// Using, dropping and strengthening all end in _refreshList, which keeps tab, page and selection.
// The gift pack message has its own handler, which shows a notice and redraws nothing.
void KwBagWindow::onEnter()
{
    KwWindow::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    for (int id : {MESSAGE_USE_ITEM_SUCCESS, MESSAGE_DROP_ITEM_SUCCESS, MESSAGE_GENERAL_QIANGHUA_SUCCESS,
                   MESSAGE_EQUIPMENT_QIANGHUA_SUCCESS})
        bus->registerObserver(id, this, KW_MESSAGE_SELECTOR(KwBagWindow::_refreshList));
    bus->registerObserver(MESSAGE_USE_GIFT_PACKS_SUCCESS, this, KW_MESSAGE_SELECTOR(KwBagWindow::_onUseGiftPacksSuccess));
}

// Mirrors onEnter: a message added to one list has to be added to the other, or the bus keeps an
// observer for a window that has left the stage.
void KwBagWindow::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    for (int id : {MESSAGE_USE_ITEM_SUCCESS, MESSAGE_DROP_ITEM_SUCCESS, MESSAGE_GENERAL_QIANGHUA_SUCCESS,
                   MESSAGE_EQUIPMENT_QIANGHUA_SUCCESS})
        bus->unregisterObserver(id, this, KW_MESSAGE_SELECTOR(KwBagWindow::_refreshList));
    bus->unregisterObserver(MESSAGE_USE_GIFT_PACKS_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwBagWindow::_onUseGiftPacksSuccess));
    KwWindow::onExit();
}

// Finds the button by its tag, which is the tab's enum value. Gives null before the switch node is
// built, and for a value without a button.
VxTouchableSpriteWithSwitch* KwBagWindow::getTabSwitch(ITEM_LIST_TYPE tab) const
{
    if (!_switchNode) return nullptr;
    return dynamic_cast<VxTouchableSpriteWithSwitch*>(_switchNode->getChildByTag(tab));
}

// ---- tabs

void KwBagWindow::_drawSwitchNode(ITEM_LIST_TYPE tab)
{
    _switchNode = engine::Node::create();
    _switchNode->setAnchorPoint(engine::Point(0, 0));
    _switchNode->setPosition(convertX(466, 480), 0);
    for (const TabLook& look : kTabs) {
        VxTouchableSpriteWithSwitch* button = VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(
            engine::Size(82, 67), _priority, look.onFrame, look.offFrame, this,
            KW_MENU_SELECTOR(KwBagWindow::_onSwitchClick));
        button->setPosition(0, look.y);
        // The tag is what _onSwitchClick turns back into a tab and what getTabSwitch searches for.
        _switchNode->addChild(button, 3, look.tab);
    }
    addChild(_switchNode, 8);
    // Comes last because _switchTo looks the buttons up by tag and then draws the list.
    _switchTo(tab);
}

// Turns the old button off before the new one on, so choosing the current tab again leaves it lit
// and just redraws its list. _hasTab skips the first step on the first call, when _currentTab is
// already set but no button has been lit.
void KwBagWindow::_switchTo(ITEM_LIST_TYPE tab)
{
    // The switch node sits at the resting x; the chosen tab sticks out 25 points to the left.
    if (_hasTab) {
        if (VxTouchableSpriteWithSwitch* current = getTabSwitch(_currentTab)) {
            current->setPositionX(0);
            current->switchOff();
        }
    }
    if (VxTouchableSpriteWithSwitch* chosen = getTabSwitch(tab)) {
        // The button's x is relative to the switch node, so both screen positions are converted
        // first and then subtracted.
        chosen->setPositionX(convertX(441, 480) - convertX(466, 480));
        chosen->switchOn();
    }
    _hasTab = true;
    _currentTab = tab;
    _drawListNode(tab, false);
}

void KwBagWindow::_onSwitchClick(engine::Object* sender)
{
    engine::Node* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    ITEM_LIST_TYPE tab = static_cast<ITEM_LIST_TYPE>(node->getTag());
    // Forgetting the selection makes the redraw pick the first card. The page goes back to 1 only
    // for a different tab, so tapping the current tab stays on its page.
    _selectedID = 0;
    if (tab != _currentTab) _currentPage = 1;
    _switchTo(tab);
}

// ---- the lists

void KwBagWindow::_addTouchArea(engine::Node* card, unsigned id)
{
    // The area is centred on the card's origin and reaches 45 points each way; the marker is
    // placed on that same origin.
    VxTouchableSpriteSimple* area = VxTouchableSpriteSimple::touchableLayerWithSize(
        engine::Size(90, 90), _priority, this, KW_MENU_SELECTOR(KwBagWindow::_onItemClick));
    area->setAnchorPoint(engine::Point(0.5f, 0.5f));
    area->setPosition(0, 0);
    area->setTag(static_cast<int>(id));
    // Touches count only over the visible part of the list.
    area->validTouchRect = engine::Rect(0, 52, wide() ? 527 : 422, 200);
    card->addChild(area, TOUCH_AREA_Z, static_cast<int>(id));
}

// Gathers the owned instances of one tab, sorts them, and makes cards for the current page only.
// It also reports the page count and corrects _currentPage, so callers need not check the page
// beforehand.
std::vector<engine::Node*> KwBagWindow::_buildPagedCards(ITEM_LIST_TYPE tab, unsigned& pages)
{
    KwPlayer* player = KwPlayer::shared();
    std::vector<unsigned> ids;
    if (tab == ITEM_LIST_TYPE_GENERAL) {
        std::vector<KwGeneralAttributes*> list;
        // Null entries are dropped here, so they count neither for the cards nor for the pages.
        for (const auto& entry : player->generals)
            if (entry.second) list.push_back(entry.second);
        std::sort(list.begin(), list.end(), ItemComparorForGeneral());
        for (const KwGeneralAttributes* general : list) ids.push_back(general->id);
    } else {
        std::vector<KwEquipmentAttributes*> list;
        for (const auto& entry : tab == ITEM_LIST_TYPE_WEAPON ? player->weapons : player->armors)
            if (entry.second) list.push_back(entry.second);
        if (tab == ITEM_LIST_TYPE_WEAPON)
            std::sort(list.begin(), list.end(), ItemComparorForWeapon());
        else
            std::sort(list.begin(), list.end(), ItemComparorForArmor());
        for (const KwEquipmentAttributes* equipment : list) ids.push_back(equipment->id);
    }
    const unsigned n = static_cast<unsigned>(ids.size());
    // Rounds up, and an empty list still has one page. With 85 cards this is (85 + 39) / 40 = 3
    // pages.
    pages = n <= CARDS_PER_PAGE ? 1 : (n + CARDS_PER_PAGE - 1) / CARDS_PER_PAGE;
    // A list that shrank below the page shown (cards spent as fodder) shows its last page.
    _currentPage = std::max(1u, std::min(_currentPage, pages));
    std::vector<engine::Node*> cards;
    // Positions count from 1. Page 3 of 85 cards runs from 40 * 3 - 39 = 81 and stops at 85,
    // giving five cards.
    for (unsigned position = CARDS_PER_PAGE * _currentPage - (CARDS_PER_PAGE - 1);
         position <= CARDS_PER_PAGE * _currentPage && position <= n; ++position) {
        unsigned id = ids[position - 1];
        engine::Node* card = nullptr;
        if (tab == ITEM_LIST_TYPE_GENERAL)
            card = KwUIFactory::makeGeneralCardNormal(id, true, 0, true);
        else
            card = KwUIFactory::makeEquipmentCardNormal(
                id, tab == ITEM_LIST_TYPE_WEAPON ? EQUIPMENT_TYPE_WEAPON : EQUIPMENT_TYPE_ARMOR, true, 0, true);
        // _drawListNode compares this tag with _selectedID to find the selected card again after a
        // redraw.
        card->setTag(static_cast<int>(id));
        _addTouchArea(card, id);
        cards.push_back(card);
    }
    return cards;
}

// Makes one card per stack rather than per item. The records are sorted on their own, so the
// amounts are kept aside in a map by item id and looked up again afterwards.
std::vector<engine::Node*> KwBagWindow::_buildItemCards()
{
    std::vector<const KwItem*> items;
    std::map<unsigned, unsigned> amounts;
    for (const auto& entry : KwPlayer::shared()->cardBag) {
        const KwItem* item = kwItemRecord(entry.first);
        if (!item) {
            engine::log("KwBagWindow: item %u is not in the tables, left out of the bag", entry.first);
            continue;
        }
        items.push_back(item);
        amounts[item->id] = entry.second;
    }
    std::sort(items.begin(), items.end(), ItemComparorForProp());
    std::vector<engine::Node*> cards;
    for (const KwItem* item : items) {
        int amount = static_cast<int>(amounts[item->id]);
        // A stack size the table leaves at 0 would never end the stacking: one per card then.
        const int stack = item->stack == 0 ? 1 : static_cast<int>(item->stack);
        // An amount of 25 with a stack of 10 gives cards of 10, 10 and 5; an amount of 0 gives
        // none.
        while (amount > 0) {
            const int count = std::min(amount, stack);
            amount -= count;
            engine::Node* card = KwUIFactory::makeItemCardNormal(item->id, true);
            // All stacks of one item share this tag, so after a redraw the selection lands on the
            // first of them.
            card->setTag(static_cast<int>(item->id));
            engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("number_bg.png");
            badge->setPosition(34, 34);
            card->addChild(badge, 100);
            engine::LabelBMFont* label = engine::LabelBMFont::create(std::to_string(count), "Font/white_24.fnt");
            label->setPosition(34, 34);
            card->addChild(label, 101, COUNT_TAG);
            _addTouchArea(card, item->id);
            cards.push_back(card);
        }
    }
    return cards;
}

// Puts the same row of buttons at the bottom and the top of the content. It is called only with
// more than one page, so the first page needs just "next", the last just "previous", and pages
// between get both, 60 to either side of 225.
void KwBagWindow::_addPageButtons(engine::Node* content, float contentHeight, float room)
{
    struct Placed {
        const char* frame;
        engine::SelMenuHandler handler;
        float x;
    };
    // The x of 0 is a placeholder: each push copies the struct and the copy gets its real x.
    const Placed previous{"btn_shangyiye_01.png", KW_MENU_SELECTOR(KwBagWindow::_clickPageUpBtn), 0};
    const Placed next{"btn_xiayiye_01.png", KW_MENU_SELECTOR(KwBagWindow::_clickPageDownBtn), 0};
    std::vector<Placed> row;
    if (_currentPage <= 1) {
        row.push_back(next), row.back().x = 225;
    } else if (_currentPage >= _pageCount) {
        row.push_back(previous), row.back().x = 225;
    } else {
        row.push_back(previous), row.back().x = 165;
        row.push_back(next), row.back().x = 285;
    }
    // With a room of 32 the lower row is at 20, and the upper one is as far below the top edge.
    for (float y : {room / 2 + 4, contentHeight - 20}) {
        for (const Placed& placed : row) {
            VxButton* button = VxButton::buttonWithSpriteFrameName(placed.frame, _priority, this, placed.handler, 1.2f);
            button->setPosition(convertX(placed.x, 240), y);
            content->addChild(button, 3);
        }
    }
}

// Throws the old list away and builds a new one. keepSelectionVisible scrolls to the selected card
// and is meant for refreshes; tab and page changes pass false.
void KwBagWindow::_drawListNode(ITEM_LIST_TYPE tab, bool keepSelectionVisible)
{
    // Removing the list node takes its children along, so each pointer to a node inside it must be
    // cleared too. Otherwise _selectItem and _setItemLabel would try to remove nodes that are
    // already gone.
    if (_listNode) {
        _listNode->removeFromParentAndCleanup(true);
        _listNode = nullptr;
        _scroll = nullptr;
        _actionButton = nullptr;
        _actionTouchArea = nullptr;
        _descriptionLabel = nullptr;
        _descriptionBackground = nullptr;
        _selectedCard = nullptr;
    }
    _listNode = engine::Node::create();
    const bool isWide = wide();
    _scroll = VxScrollLayer::verticalScrollLayerWithSize(engine::Size(isWide ? 527 : 422, 199), _priority,
                                                         engine::Sprite::createWithSpriteFrameName("bg_roll.png"), true);
    _scroll->setAnchorPoint(engine::Point(0, 0));
    _scroll->setPosition(0, 54);

    std::vector<engine::Node*> cards;
    // The items tab leaves this at 1 and so gets no page buttons.
    unsigned pages = 1;
    if (tab == ITEM_LIST_TYPE_ITEM)
        cards = _buildItemCards();
    else
        cards = _buildPagedCards(tab, pages);
    // Stored before _addPageButtons runs, which compares the current page with it.
    _pageCount = pages;
    // Height of the strip kept for page buttons, counted twice below: once at the top and once at
    // the bottom.
    const float room = pages > 1 ? 32 : 0;

    const unsigned columns = isWide ? 5 : 4;
    const float pitch = isWide ? 98 : 100;
    // Rounds up, so 9 cards in 4 columns take (9 + 3) / 4 = 3 rows.
    const unsigned rows = (static_cast<unsigned>(cards.size()) + columns - 1) / columns;
    // Three rows without page buttons give 330 - 94 = 236, and a content height of 346. No rows at
    // all give -94, which still leaves a content height of 16.
    const float height = 110.0f * rows - 94 + 2 * room;
    engine::Node* content = _scroll->_internalNode;
    const float contentHeight = height + 110;
    content->setContentSize(engine::Size(isWide ? 525 : 420, contentHeight));
    engine::Node* chosen = nullptr;
    for (std::size_t k = 0; k < cards.size(); ++k) {
        engine::Node* card = cards[k];
        const float x = (tab == ITEM_LIST_TYPE_ITEM ? 62 : 61) + pitch * (k % columns);
        // Rows run downwards from the top. In the three-row case they lie at 294, 184 and 74; the
        // last row is at 74 plus room whatever the number of rows.
        const float y = height - room + 58 - 110.0f * (k / columns);
        card->setAnchorPoint(engine::Point(0, 0));
        card->setPosition(x, y);
        content->addChild(card, 3);
        // With no selection the first card wins, otherwise the first card with the selected id.
        if (!chosen && (_selectedID == 0 || static_cast<unsigned>(card->getTag()) == _selectedID)) chosen = card;
    }
    // The selected id may be used up or on another page; the first card takes over then. An empty
    // list selects nothing, so it has neither description nor action button.
    if (!chosen && !cards.empty()) chosen = cards.front();
    _scroll->calculateScrollBar();
    _listNode->addChild(_scroll, 3);
    addChild(_listNode, 3);
    if (pages > 1) _addPageButtons(content, contentHeight, room);
    // Runs once the list node exists, because the description and the action button are hung on
    // it.
    if (chosen) _selectItem(static_cast<unsigned>(chosen->getTag()), tab, chosen);
    if (keepSelectionVisible && chosen && contentHeight > _scroll->getContentSize().height) {
        const float y = chosen->getPositionY();
        // For three rows the top one gives 236 + 258 - 294 = 200 and the middle one 310, one row
        // pitch further. The last row lies at 74, or 106 with page buttons, so it alone falls
        // below 110 and takes the full content height, 346 here.
        content->setPositionY(y >= 110 ? height + 258 - y : contentHeight);
    }
}

// The message's object is ignored: the list is read afresh from the player's data.
void KwBagWindow::_refreshList(void*) { _drawListNode(_currentTab, true); }

// The old selected id is not on the new page, so the redraw selects that page's first card.
void KwBagWindow::_clickPageUpBtn(engine::Object*)
{
    if (_currentPage > 1) --_currentPage;
    _drawListNode(_currentTab, false);
}

// May step past the end for a moment; _buildPagedCards brings the page back to the last one.
void KwBagWindow::_clickPageDownBtn(engine::Object*)
{
    ++_currentPage;
    _drawListNode(_currentTab, false);
}

void KwBagWindow::_onItemClick(engine::Object* sender)
{
    engine::Node* area = dynamic_cast<engine::Node*>(sender);
    // The card is reached through the area's parent, so an area without one has nothing to select.
    if (!area || !area->getParent()) return;
    _selectItem(static_cast<unsigned>(area->getTag()), _currentTab, area->getParent());
}

// Moves the marker to the card and replaces the action button and the description to suit it. The
// switch picks text, button frame and handler by tab, and for items by item type as well.
void KwBagWindow::_selectItem(unsigned id, ITEM_LIST_TYPE tab, engine::Node* card)
{
    // Has to happen before _selectedCard is overwritten. Selecting the same card twice removes its
    // marker and adds a new one, so markers don't pile up.
    if (_selectedCard) _selectedCard->removeChildByTag(MARKER_TAG, true);
    _selectedCard = card;
    _selectedID = id;
    if (card) {
        engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName("KP_icon_xuanzhong.png");
        card->addChild(marker, 50, MARKER_TAG);
    }
    // The touch area is a child of the button and goes with it, so both pointers are cleared
    // together.
    if (_actionButton) {
        _actionButton->removeFromParentAndCleanup(true);
        _actionButton = nullptr;
        _actionTouchArea = nullptr;
    }
    KwPlayer* player = KwPlayer::shared();
    KwStaticInfo* tables = KwStaticInfo::shared();
    std::string description;
    const char* frame = "main_btn_xiangqing.png";
    engine::SelMenuHandler handler = nullptr;
    switch (tab) {
    case ITEM_LIST_TYPE_GENERAL: {
        const auto& generals = tables->generals();
        // The id names an owned general, while descriptions belong to the type, hence the step
        // through the type id. Without a record, text 0 is shown.
        auto it = generals.find(player->getGeneralTypeID(id));
        description = it != generals.end() && it->second ? textOf(it->second->description) : textOf(0);
        handler = KW_MENU_SELECTOR(KwBagWindow::_onGeneralInfo);
        break;
    }
    case ITEM_LIST_TYPE_WEAPON:
    case ITEM_LIST_TYPE_ARMOR: {
        const unsigned kind = tab == ITEM_LIST_TYPE_WEAPON ? EQUIPMENT_TYPE_WEAPON : EQUIPMENT_TYPE_ARMOR;
        const auto& equipments = tables->equipments();
        // Weapons and armour are kept in separate collections, so the id needs the kind beside it
        // to find its type.
        auto it = equipments.find(player->getEquipmentTypeID(id, kind));
        description = it != equipments.end() && it->second ? textOf(it->second->tips2) : textOf(0);
        handler = tab == ITEM_LIST_TYPE_WEAPON ? KW_MENU_SELECTOR(KwBagWindow::_onWeaponInfo)
                                               : KW_MENU_SELECTOR(KwBagWindow::_onArmorInfo);
        break;
    }
    case ITEM_LIST_TYPE_ITEM: {
        const KwItem* item = kwItemRecord(id);
        if (!item) {
            engine::log("KwBagWindow: item %u is not in the tables, no action", id);
            // The card stays selected with text 0, but the early return leaves it without an
            // action button.
            _setItemLabel(textOf(0));
            return;
        }
        description = textOf(item->tips);
        // These types get the dark button, whose tap does nothing, so they cannot be used from the
        // bag.
        if (item->itemType == 14 || item->itemType == 15 || item->itemType == 25) {
            frame = "btn_shiyong_dark.png";
            handler = KW_MENU_SELECTOR(VxLayer::doNothing);
        } else if (item->itemType == 20) {
            frame = "btn_kaibaoxiang.png";
            handler = KW_MENU_SELECTOR(KwBagWindow::_onGoToChest);
        } else {
            frame = "btn_shiyong.png";
            handler = KW_MENU_SELECTOR(KwBagWindow::_onUse);
        }
        break;
    }
    }
    engine::Sprite* button = engine::Sprite::createWithSpriteFrameName(frame);
    VxTouchableSpriteSimple* area =
        VxTouchableSpriteSimple::touchableLayerWithSize(button->getContentSize(), _priority, this, handler);
    area->setAnchorPoint(engine::Point(0, 0));
    area->setPosition(0, 0);
    // The action handlers learn from this tag which general, equipment or item they act on.
    area->setTag(static_cast<int>(id));
    button->addChild(area);
    _actionButton = button;
    _actionTouchArea = area;
    _setItemLabel(description.c_str());
    if (wide())
        button->setPosition(455, 34);
    else
        button->setPosition(373, 33);
    _listNode->addChild(button, 10);
}

// Needs a list node to hang on. Label and background are made anew for each text; the label is at
// z 10 and the background at z 9, so the order of adding them does not matter.
void KwBagWindow::_setItemLabel(const char* text)
{
    if (_descriptionLabel) _descriptionLabel->removeFromParentAndCleanup(true);
    if (_descriptionBackground) _descriptionBackground->removeFromParentAndCleanup(true);
    _descriptionLabel = VxComplexLabel::labelTTFWithText(text, "Arial", 12, 280, engine::Color3B(0, 0, 0), "normal",
                                                         0, 3, nullptr);
    _descriptionLabel->setAnchorPoint(engine::Point(0, 0));
    _descriptionLabel->setPosition(20, 19);
    _listNode->addChild(_descriptionLabel, 10);
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("BB_bg_jianjie_02.png");
    background->setAnchorPoint(engine::Point(0, 0));
    background->setPosition(12, 12);
    _listNode->addChild(background, 9);
    _descriptionBackground = background;
}

// ---- actions

void KwBagWindow::_onGeneralInfo(engine::Object* sender)
{
    engine::Node* area = dynamic_cast<engine::Node*>(sender);
    if (!area) return;
    // The tag is the id of the owned general, not of its type.
    KwUIManager::shared()->pushWindow(
        KwWuJiangInfoWindow::windowWithGeneralID(static_cast<unsigned>(area->getTag()), -1, false));
}

void KwBagWindow::_onWeaponInfo(engine::Object* sender)
{
    engine::Node* area = dynamic_cast<engine::Node*>(sender);
    if (!area) return;
    KwUIManager::shared()->pushWindow(
        KwEquipmentInfoWindow::windowWithEquipmentId(static_cast<unsigned>(area->getTag()), EQUIPMENT_TYPE_WEAPON, 0));
}

void KwBagWindow::_onArmorInfo(engine::Object* sender)
{
    engine::Node* area = dynamic_cast<engine::Node*>(sender);
    if (!area) return;
    KwUIManager::shared()->pushWindow(
        KwEquipmentInfoWindow::windowWithEquipmentId(static_cast<unsigned>(area->getTag()), EQUIPMENT_TYPE_ARMOR, 0));
}

void KwBagWindow::_onGoToChest(engine::Object*)
{
    // The chest window takes the bag's place on top of the stack: whatever lies under the bag
    // (the shop, the sign-in window) stays as it was.
    KwChestWindow* chest = KwChestWindow::create();
    // Closing may drop the last reference to this window while the method is still running; the
    // extra one keeps it alive until the release below.
    retain();
    closeWindow();
    if (chest) KwUIManager::shared()->pushWindow(chest);
    release();
}

// Decides between opening an upgrade popup, showing a notice, asking about a running effect, and
// sending the use request. Nothing in the list changes here; MESSAGE_USE_ITEM_SUCCESS brings the
// redraw.
void KwBagWindow::_onUse(engine::Object* sender)
{
    engine::Node* area = dynamic_cast<engine::Node*>(sender);
    if (!area) return;
    const unsigned id = static_cast<unsigned>(area->getTag());
    const KwItem* item = kwItemRecord(id);
    if (!item) {
        engine::log("KwBagWindow: item %u is not in the tables, not used", id);
        return;
    }
    KwPlayer* player = KwPlayer::shared();
    // These two types are not used up here but open a popup. They return in either case, so the
    // level check and the buff check below do not apply to them.
    if (item->itemType == 21 || item->itemType == 22) {
        if (KwUnlockManager::shared()->isUnlocked("zhuansheng")) {
            KwUIManager::shared()->pushWindow(KwUpgradeCandidatePopup::popupWithType(
                item->itemType == 21 ? UPGRADE_POPUP_TYPE_STAR_RULES : UPGRADE_POPUP_TYPE_QUALITY_RULES));
            return;
        }
        std::string text = textOf(item->itemType == 21 ? STAR_ITEM_LOCKED_TEXT : QUALITY_ITEM_LOCKED_TEXT);
        // Fills the level into the text. If the record is missing, the notice still appears with
        // "@1" left in it.
        if (const KwUnlockItem* unlock = KwStaticInfo::shared()->getUnlockItemBySystem("zhuansheng"))
            VxStringReplace(text, "@1", std::to_string(unlock->unlockLevel));
        else
            engine::log("KwBagWindow: no unlock record of \"zhuansheng\"");
        KwMainUI::shared()->showNotice(text.c_str(), true, false);
        return;
    }
    // Only types 1, 2 and 24 have a buff to compare with; for other types the pointer is null and
    // the question below is skipped.
    const KwBuff* buff = item->itemType == 1    ? player->atkBuff
                         : item->itemType == 2  ? player->defBuff
                         : item->itemType == 24 ? player->protectExploitBuff
                                                : nullptr;
    // Reaching the level is enough: an item of level 10 is refused at 9 and allowed at 10.
    if (item->unlockedLevel > player->level) {
        std::string text = "升到" + std::to_string(item->unlockedLevel) + "级以后才能使用该物品哦亲!";
        KwMainUI::shared()->showNotice(text.c_str(), true, false);
        return;
    }
    // Nothing is running that could be overwritten, so one piece is used without asking.
    if (!buff || buff->remainSec == 0) {
        KwLogic::shared()->useItemStart(id, 1);
        return;
    }
    // The buff's typeID is looked up as an item id, to name the item that started it.
    const KwItem* running = kwItemRecord(buff->typeID);
    std::string text = std::string("主公你使用的 ") + textOf(running ? running->name : 0) + " 还在生效,确定要使用 " +
                       textOf(item->name) + " 覆盖当前效果吗?";
    // Kept in a field because the dialog's answer arrives later, in a separate call. Answering no
    // leaves it set, which has no effect, as only the yes handler reads it and each new question
    // overwrites it.
    _pendingBuffItem = id;
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(text.c_str(), "btn_yes_02.png", this,
                                                               KW_MENU_SELECTOR(KwBagWindow::_onUseBuffConfirmed),
                                                               "btn_no_02.png", this,
                                                               KW_MENU_SELECTOR(VxLayer::doNothing)));
}

void KwBagWindow::_onUseBuffConfirmed(engine::Object*)
{
    // 0 means that no question has been asked yet.
    if (_pendingBuffItem) KwLogic::shared()->useItemStart(_pendingBuffItem, 1);
}

void KwBagWindow::_onUseGiftPacksSuccess(void* record)
{
    // The record belongs to its sender, which frees it once the delivery ends.
    const KwGiftPackInfo* gift = static_cast<const KwGiftPackInfo*>(record);
    // A message without a record or without an item shows nothing.
    if (!gift || !gift->item) return;
    KwMainUI::shared()->showGiftTipsNotice(gift->item, gift->count);
}
