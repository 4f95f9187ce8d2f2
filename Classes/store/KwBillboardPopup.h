// The notice board: every system notice of the server in one scrolling board, highest priority
// first, each with its title, its rich text and up to two link buttons that open a screen of
// the game or a web page. The one-time form, shown over other screens, closes itself after a
// link. Every close of the board signs in a lord who has not signed in today and shows the
// sign-in window.
#pragma once

#include <map>
#include <utility>

#include "shell/KwPopup.h"

class KwNotice;
class VxScrollLayer;

// What a notice's link button opens.
enum NOTICE_CLICK_TYPE {
    NOTICE_CLICK_GOLD = 1,
    NOTICE_CLICK_TASKS = 2,
    NOTICE_CLICK_BATTLEFIELD = 3,
    NOTICE_CLICK_PRACTICE = 4,
    NOTICE_CLICK_EXPLOIT = 5,
    NOTICE_CLICK_HUNT = 6,
    NOTICE_CLICK_SHOP_HOT = 7,
    NOTICE_CLICK_SHOP_CARDS = 8,
    NOTICE_CLICK_SHOP_ITEMS = 9,
    NOTICE_CLICK_BAG_ITEMS = 10,
    NOTICE_CLICK_BAG_GENERALS = 11,
    NOTICE_CLICK_BAG_WEAPONS = 12,
    NOTICE_CLICK_BAG_ARMOURS = 13,
    NOTICE_CLICK_FOES = 14,
    NOTICE_CLICK_REPORTS = 15,
    NOTICE_CLICK_CAMP = 16,
    NOTICE_CLICK_FEEDBACK = 17,
    NOTICE_CLICK_SOCIAL = 18,
    NOTICE_CLICK_TOWER = 19,
    NOTICE_CLICK_UPGRADE = 20,
    NOTICE_CLICK_BLESSING = 21,
    NOTICE_CLICK_ACTIVITY = 22,
    NOTICE_CLICK_GROUP = 23,
    NOTICE_CLICK_WEB = 99,
};

class KwBillboardPopup : public KwPopup {
public:
    static constexpr int TYPE = 4;
    static constexpr int CONTENT_TAG = 701;
    static constexpr int SCROLL_TAG = 702;
    // In a cell.
    static constexpr int CELL_TEXT_TAG = 11;
    static constexpr int CELL_BUTTON_TAG_BASE = 20; // + the button's index

    static KwBillboardPopup* popup();
    static KwBillboardPopup* popupWithDisposable();

    bool isDisposable() const { return _disposable; }
    int getType() override { return TYPE; }
    // Closes this board wherever it is listed, then signs in a lord not yet signed in today.
    void closePopup() override;

    engine::Node* getContentNode() const { return _content; }
    VxScrollLayer* getScrollLayer() const { return _scroll; }
    // The cells in list order.
    const std::vector<engine::Node*>& getCells() const { return _cells; }
    // The height a cell takes in the list.
    static int cellHeight(engine::Node* cell) { return cell ? cell->getTag() : 0; }

    void _drawContent();
    engine::Node* _makeNoticeCell(const KwNotice* notice);
    void _onNoticeClick(engine::Object* sender);
    void _onCloseButton(engine::Object* sender);

protected:
    KwBillboardPopup() = default;
    // Builds the board at a fresh touch priority.
    static KwBillboardPopup* _make();
    // Opens what the link of that click type leads to.
    void _follow(unsigned clickType, const std::string& jumpTarget);

    engine::Node* _content = nullptr; // a child
    VxScrollLayer* _scroll = nullptr; // in the content
    std::vector<engine::Node*> _cells;
    // Each link button's notice id and its index among the notice's buttons.
    std::map<const engine::Object*, std::pair<unsigned, std::size_t>> _links;
    bool _disposable = false;
};
