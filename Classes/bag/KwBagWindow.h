// The bag: everything the lord owns in four tabs (generals, weapons, armour, items), one
// card selected with its description and the action that fits it: the general's or the
// equipment's window, using the item, or the chests. The three tabs of owned instances are
// cut into pages of 40 cards; the items tab shows every stack on one scrolling page. The
// lists are redrawn whenever what the lord owns changes (items used, cards fed).
#pragma once

#include "shell/KwWindow.h"

namespace engine {
class Node;
}
class VxComplexLabel;
class VxScrollLayer;
class VxTouchableSpriteWithSwitch;
struct KwItem;

// The bag's tabs.
enum ITEM_LIST_TYPE {
    ITEM_LIST_TYPE_GENERAL = 1,
    ITEM_LIST_TYPE_WEAPON = 2,
    ITEM_LIST_TYPE_ARMOR = 3,
    ITEM_LIST_TYPE_ITEM = 4,
};

class KwBagWindow : public KwWindow {
public:
    static constexpr unsigned CARDS_PER_PAGE = 40;
    // Tag of the selection marker on the selected card.
    static constexpr int MARKER_TAG = -9999;
    // Tag of the count label of an item card.
    static constexpr int COUNT_TAG = 333;
    // Tag of a card's touch area is the card's id; its z-order on the card.
    static constexpr int TOUCH_AREA_Z = 200;
    // Text ids of the notices of the upgrade items before the rebirth system opens.
    static constexpr unsigned STAR_ITEM_LOCKED_TEXT = 10015138;
    static constexpr unsigned QUALITY_ITEM_LOCKED_TEXT = 10015139;

    static KwBagWindow* windowWithItemListType(ITEM_LIST_TYPE tab);
    virtual bool initWithItemListType(ITEM_LIST_TYPE tab);
    ~KwBagWindow() override;

    void onEnter() override;
    void onExit() override;

    ITEM_LIST_TYPE getCurrentTab() const { return _currentTab; }
    unsigned getCurrentPage() const { return _currentPage; }
    unsigned getPageCount() const { return _pageCount; }
    unsigned getSelectedID() const { return _selectedID; }
    engine::Node* getSelectedCard() const { return _selectedCard; }
    engine::Node* getListNode() const { return _listNode; }
    VxScrollLayer* getScrollLayer() const { return _scroll; }
    VxComplexLabel* getDescriptionLabel() const { return _descriptionLabel; }
    // The sprite of the action button; its child is the touch area, tagged with the id.
    engine::Node* getActionButton() const { return _actionButton; }
    engine::Node* getActionTouchArea() const { return _actionTouchArea; }
    VxTouchableSpriteWithSwitch* getTabSwitch(ITEM_LIST_TYPE tab) const;

    // ---- the lists
    void _drawListNode(ITEM_LIST_TYPE tab, bool keepSelectionVisible);
    void _refreshList(void* object = nullptr);
    void _clickPageUpBtn(engine::Object* sender);
    void _clickPageDownBtn(engine::Object* sender);
    void _onItemClick(engine::Object* sender);
    void _selectItem(unsigned id, ITEM_LIST_TYPE tab, engine::Node* card);
    void _setItemLabel(const char* text);

    // ---- tabs
    void _drawSwitchNode(ITEM_LIST_TYPE tab);
    void _switchTo(ITEM_LIST_TYPE tab);
    void _onSwitchClick(engine::Object* sender);

    // ---- actions
    void _onGeneralInfo(engine::Object* sender);
    void _onWeaponInfo(engine::Object* sender);
    void _onArmorInfo(engine::Object* sender);
    void _onUse(engine::Object* sender);
    void _onUseBuffConfirmed(engine::Object* sender);
    void _onGoToChest(engine::Object* sender);
    void _onUseGiftPacksSuccess(void* record);

protected:
    KwBagWindow() = default;

    // Builds the cards of a tab into the content of the scroll view; returns the cards in order.
    std::vector<engine::Node*> _buildPagedCards(ITEM_LIST_TYPE tab, unsigned& pages);
    std::vector<engine::Node*> _buildItemCards();
    // Adds the 90 x 90 touch area of a card.
    void _addTouchArea(engine::Node* card, unsigned id);
    void _addPageButtons(engine::Node* content, float contentHeight, float room);

    int _priority = 0;
    ITEM_LIST_TYPE _currentTab = ITEM_LIST_TYPE_ITEM;
    bool _hasTab = false;                    // whether a tab was switched to yet
    unsigned _selectedID = 0;                // 0: nothing chosen yet
    engine::Node* _selectedCard = nullptr;   // in the list node
    unsigned _currentPage = 1;
    unsigned _pageCount = 1;
    engine::Node* _listNode = nullptr;       // a child
    VxScrollLayer* _scroll = nullptr;        // in the list node
    VxComplexLabel* _descriptionLabel = nullptr;
    engine::Node* _descriptionBackground = nullptr;
    engine::Node* _actionButton = nullptr;
    engine::Node* _actionTouchArea = nullptr;
    engine::Node* _switchNode = nullptr;     // a child
    unsigned _pendingBuffItem = 0;           // the item whose use waits for the override answer
};
