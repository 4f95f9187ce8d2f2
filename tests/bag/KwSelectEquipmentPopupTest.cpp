// The equipment choice for a general's slot: which items it lists, its pages, the change of the
// line-up's totals for the touched item, and the requests its buttons send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BusRecorder.h"
#include "LabelBMFont.h"
#include "ScreenTest.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "bag/KwEquipmentInfoWindow.h"
#include "bag/KwSelectEquipmentPopup.h"
#include "VxTouchableSpriteSimple.h"
#include "shell/KwPopupWindow.h"
#include "data/KwEquipmentAttributes.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayerRecords.h"

namespace {

// Type ids for own(). The two weapons lie far apart in attack, so putting one in place of the
// other moves a line-up's total clearly up or down.
constexpr unsigned kStrong = 300501; // star 5, attack 260
constexpr unsigned kWeak = 300101;   // star 1, attack 30
constexpr unsigned kArmor = 310301;

// Fixture that fills the player's records by hand and opens the real popup on them. Each test adds
// its items with own() and its wearers with general() first, then calls open(). To see a changed
// stock, a test removes the UI and opens a fresh popup.
class SelectEquipmentTest : public kwtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        hud();
        // The first test writes to groups[2], which has to exist. Resizing only when there are
        // fewer than four leaves a longer list as it was.
        if (player()->groups.size() < 4) player()->groups.resize(4);
    }
    void TearDown() override
    {
        // The popups go first, while everything the base fixture takes down afterwards is still in
        // place.
        ui()->removeAllUI();
        ScreenTest::TearDown();
    }
    // Files a new item in both the map by id and the list of its kind. The kind is read from the
    // built item, so kArmor lands among the armors without a flag from the caller. Ids must be
    // unique within a kind: a repeated one would replace the map entry but stay twice in the list.
    KwEquipmentAttributes* own(unsigned id, unsigned typeID)
    {
        auto* item = new KwEquipmentAttributes(id, typeID, 1, 0);
        const bool weapon = item->kind == EQUIPMENT_TYPE_WEAPON;
        (weapon ? player()->weapons : player()->armors)[id] = item;
        (weapon ? player()->weaponList : player()->armorList).push_back(item);
        return item;
    }
    // Adds a general who wears the given item ids, 0 meaning none. He joins the line-up only if
    // armed is true, because the line-up is the separate list armedGenerals and owning a general
    // does not put him in it.
    KwGeneralAttributes* general(unsigned id, bool armed, unsigned weaponID = 0, unsigned armorID = 0)
    {
        auto* g = new KwGeneralAttributes(id, 200014, 10, 0, 1, 0, 0, weaponID, armorID, 0, 0);
        player()->generals[id] = g;
        if (armed) player()->armedGenerals.push_back(id);
        return g;
    }
    // The general need not exist: several tests open the popup for 7 without adding him. One frame
    // is run before the caller looks at the popup.
    KwSelectEquipmentPopup* open(unsigned generalID, EQUIPMENT_TYPE kind = EQUIPMENT_TYPE_WEAPON)
    {
        KwSelectEquipmentPopup* popup = KwSelectEquipmentPopup::popupWithGeneralAndEquipmentType(generalID, kind);
        ui()->pushPopupAtBack(popup);
        step.frames(1);
        return popup;
    }
    // Cards and page buttons are children of the same inner node, so whatever is not a VxButton
    // counts as a card. A missing list is reported as a failure and gives an empty vector, which
    // keeps the caller from following a null pointer.
    static std::vector<engine::Node*> cards(KwSelectEquipmentPopup* p)
    {
        std::vector<engine::Node*> found;
        if (!p->getScrollLayer()) {
            ADD_FAILURE() << "the choice shows no list";
            return found;
        }
        for (engine::Node* child : p->getScrollLayer()->_internalNode->getChildren())
            if (!dynamic_cast<VxButton*>(child)) found.push_back(child);
        return found;
    }
    // The card at a place in the list; a shorter list fails the test and gives null.
    static engine::Node* card(KwSelectEquipmentPopup* p, std::size_t index)
    {
        std::vector<engine::Node*> all = cards(p);
        if (index < all.size()) return all[index];
        ADD_FAILURE() << "the list shows " << all.size() << " cards, none at " << index;
        return nullptr;
    }
    // The card the selection overlay stands on, or null.
    static engine::Node* overlaid(KwSelectEquipmentPopup* p)
    {
        return p->getOverlay() ? p->getOverlay()->getParent() : nullptr;
    }
    // Counts the page buttons among the same children. Unlike cards(), a missing list is simply 0
    // here and does not fail the test.
    static int buttons(KwSelectEquipmentPopup* p)
    {
        int n = 0;
        if (!p->getScrollLayer()) return n;
        for (engine::Node* child : p->getScrollLayer()->_internalNode->getChildren())
            n += dynamic_cast<VxButton*>(child) ? 1 : 0;
        return n;
    }
    static void touch(KwSelectEquipmentPopup* p, engine::Node* card)
    {
        if (!card) return; // already failed where it was looked up
        // The touch area is the child that has both the card's tag and the touchable type. It is
        // handed straight to the click handler, so no touch has to travel through the scroll
        // layer, and the first match ends the search.
        for (engine::Node* child : card->getChildren())
            if (child->getTag() == card->getTag() && dynamic_cast<VxTouchableSpriteSimple*>(child))
                return p->clickEquipmentCard(child);
        ADD_FAILURE() << "no touch area on card " << card->getTag();
    }
    // Requests are counted by the loading messages they post. The count runs over the whole test,
    // so a second request reads 2, not 1.
    int sent() const { return requests.count(MESSAGE_LOADING_START); }
    kwtest::BusRecorder requests{MESSAGE_LOADING_START};
};

TEST_F(SelectEquipmentTest, ListsWhatTheLineUpDoesNotWearAndOffersTheTakeOffOnlyForAWornItem)
{
    own(1, kStrong), own(2, kWeak), own(3, kWeak), own(4, kWeak);
    general(7, true, 1);          // in the line-up, wearing 1
    general(8, false, 2);         // outside the line-up, wearing 2
    auto* elsewhere = new _GroupJiangItem();
    elsewhere->weaponID = 3;      // worn only in another formation group
    player()->groups[2].push_back(elsewhere);
    KwSelectEquipmentPopup* p = open(7);
    std::vector<int> ids;
    for (engine::Node* card : cards(p)) ids.push_back(card->getTag());
    // Only item 1 is missing, because a general in the line-up wears it. Items 2 and 3 are worn
    // too, but outside the line-up, and stay on offer. All three listed items share one type, so
    // the expected order says nothing about sorting by strength.
    EXPECT_EQ((std::vector<int>{2, 3, 4}), ids);
    EXPECT_NE(nullptr, p->getTakeOffButton());
    EXPECT_EQ(1u, p->getWornEquipmentID());
    EXPECT_EQ(nullptr, p->getPageLabel());
    EXPECT_EQ(0, buttons(p));
    ui()->removeAllUI();

    p = open(9);
    EXPECT_EQ(nullptr, p->getTakeOffButton()) << "a general the lord lacks wears nothing";
    ui()->removeAllUI();
    // This general is owned but has weapon id 0, so here the button is missing because nothing is
    // worn, not because the record is.
    general(10, false);
    EXPECT_EQ(nullptr, open(10)->getTakeOffButton());
}

TEST_F(SelectEquipmentTest, FortyItemsMakeOnePageAndTheFortyFirstASecond)
{
    for (unsigned id = 1; id <= 40; ++id) own(id, kWeak);
    KwSelectEquipmentPopup* p = open(7);
    ASSERT_EQ(40u, cards(p).size());
    EXPECT_EQ(nullptr, p->getPageLabel());
    // Forty cards at four to a row make 10 rows of 106 points, plus 20: 1080. The top row then
    // sits at 1080 - 106 + 45 = 1019, and index 3 is the last card of that row.
    EXPECT_FLOAT_EQ(10 * 106 + 20, p->getScrollLayer()->_internalNode->getContentSize().height);
    EXPECT_FLOAT_EQ(1080 - 106 + 45, card(p, 0)->getPositionY());
    EXPECT_FLOAT_EQ(358, card(p, 3)->getPositionX());
    ui()->removeAllUI();

    own(41, kWeak);
    p = open(7);
    ASSERT_NE(nullptr, p->getPageLabel());
    EXPECT_EQ("1/2", p->getPageLabel()->getString());
    // Both page buttons are there on the first page already, although there is no page before it.
    EXPECT_EQ(2, buttons(p));
    p->clickPageDownBtn(nullptr);
    EXPECT_EQ("2/2", p->getPageLabel()->getString());
    ASSERT_EQ(1u, cards(p).size());
    // One row with 32 points of margin: H = 106 + 20 + 64; the card at H - 32 - 106 + 45.
    EXPECT_FLOAT_EQ(190, p->getScrollLayer()->_internalNode->getContentSize().height);
    EXPECT_FLOAT_EQ(97, card(p, 0)->getPositionY());
}

TEST_F(SelectEquipmentTest, AnEmptyListHasNoCardsNoPageControlsAndHeightTwenty)
{
    KwSelectEquipmentPopup* p = open(7);
    ASSERT_NE(nullptr, p->getScrollLayer());
    EXPECT_TRUE(cards(p).empty());
    EXPECT_EQ(nullptr, p->getPageLabel());
    // The single-page height with no rows: 0 * 106 + 20. The extra 64 points of margin come only
    // with a second page.
    EXPECT_FLOAT_EQ(20, p->getScrollLayer()->_internalNode->getContentSize().height);
}

TEST_F(SelectEquipmentTest, TheOverlayFollowsTheTouchedCard)
{
    own(1, kWeak), own(2, kWeak);
    KwSelectEquipmentPopup* p = open(7);
    EXPECT_EQ(nullptr, p->getOverlay());
    touch(p, card(p, 0));
    EXPECT_EQ(card(p, 0), overlaid(p));
    // The overlay moves to the second card instead of staying on the first, and the selected id
    // moves with it.
    touch(p, card(p, 1));
    EXPECT_EQ(card(p, 1), overlaid(p));
    EXPECT_EQ(2u, p->getSelectedEquipmentID());
    int overlays = 0;
    for (engine::Node* card : cards(p)) overlays += overlaid(p) == card ? 1 : 0;
    EXPECT_EQ(1, overlays);
}

TEST_F(SelectEquipmentTest, TheChangeShowsItsArrowByKind)
{
    own(1, kStrong), own(2, kWeak), own(3, kWeak);
    own(21, kArmor);
    general(7, true, 3);   // armed, wearing a weak weapon
    general(8, false);     // outside the line-up: nothing changes
    // Each case touches one item for one general. The icon is the expected arrow, and zero says
    // whether the change must read exactly "0". The two zero cases differ in kind: without a
    // change a weapon shows the down arrow, while an armor shows its up arrow.
    const struct {
        unsigned generalID;
        EQUIPMENT_TYPE kind;
        unsigned item;
        const char* icon;
        bool zero;
    } cases[] = {
        {7, EQUIPMENT_TYPE_WEAPON, 1, "main_icon_jiagongji_01.png", false},
        {8, EQUIPMENT_TYPE_WEAPON, 1, "main_icon_xiajiang_01.png", true},
        {8, EQUIPMENT_TYPE_ARMOR, 21, "main_icon_jiafangyu_01.png", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.generalID << " " << c.item);
        KwSelectEquipmentPopup* p = open(c.generalID, c.kind);
        for (engine::Node* card : cards(p))
            if (static_cast<unsigned>(card->getTag()) == c.item) touch(p, card);
        ASSERT_NE(nullptr, p->getChangeIcon());
        EXPECT_EQ(c.icon, p->getChangeIcon()->getFrameName());
        if (c.zero)
            EXPECT_EQ("0", p->getChangeLabel()->getString());
        else
            EXPECT_NE("0", p->getChangeLabel()->getString());
        ui()->removeAllUI();
    }
    // A weaker weapon than the one worn: the down arrow with the loss.
    general(9, true, 1);
    // By now general 7 wears item 3 and general 9 wears item 1, both in the line-up, so item 2 is
    // the one weapon left to list.
    KwSelectEquipmentPopup* p = open(9);
    for (engine::Node* card : cards(p))
        if (card->getTag() == 2) touch(p, card);
    EXPECT_EQ("main_icon_xiajiang_01.png", p->getChangeIcon()->getFrameName());
    EXPECT_NE("0", p->getChangeLabel()->getString());
}

TEST_F(SelectEquipmentTest, ArmAndTakeOffSendAndTheAnswerClosesThePopupAndTheWindowBeneath)
{
    own(1, kStrong), own(2, kWeak);
    general(7, true, 1);
    KwEquipmentInfoWindow* window = KwEquipmentInfoWindow::windowWithEquipmentId(1, EQUIPMENT_TYPE_WEAPON, 7);
    ui()->pushWindow(window);
    KwSelectEquipmentPopup* p = open(7);
    // Listed behind the choice: it must outlive the choice's close.
    KwPopup* other = KwPopupWindow::createWithStyle(POPUP_WINDOW_STYLE_PLAIN, ui()->allocateTouchPriority());
    ui()->pushPopupAtBack(other);
    // Item 1 is worn and not listed, so the first card is item 2.
    touch(p, card(p, 0));
    p->clickZhuangBeiBtn(nullptr);
    EXPECT_EQ(1, sent());
    // The popup is still open after the first request, since sending alone does not close it. The
    // close comes with the success message posted below.
    p->clickXieXiaBtn(nullptr);
    EXPECT_EQ(2, sent());
    KwMessageManager::shared()->postMessage(MESSAGE_EQUIPMENT_SHANGZHEN_SUCCESS, KwMessageObjectFromInt(1));
    EXPECT_EQ(nullptr, findPopup<KwSelectEquipmentPopup>());
    EXPECT_EQ(nullptr, findWindow<KwEquipmentInfoWindow>());
    EXPECT_EQ(other, findPopup<KwPopupWindow>()) << "the other popup stays";
}

TEST_F(SelectEquipmentTest, TheDetailsButtonClosesThePopupAndOpensTheItemsWindowForTheGeneral)
{
    own(1, kWeak);
    general(7, true);
    KwSelectEquipmentPopup* p = open(7);
    // The touch makes item 1 the selected one. Its id and the popup's general id 7 must both
    // arrive in the window that opens.
    touch(p, card(p, 0));
    p->clickXiangQingBtn(nullptr);
    EXPECT_EQ(nullptr, findPopup<KwSelectEquipmentPopup>());
    auto* window = findWindow<KwEquipmentInfoWindow>();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(1u, window->getEquipmentID());
    EXPECT_EQ(7u, window->getGeneralID());
}

} // namespace

namespace {

TEST_F(SelectEquipmentTest, ClosingRemovesThisPopupEvenWhenAnotherIsInFront)
{
    KwSelectEquipmentPopup* p = open(7);
    KwPopup* front = KwPopupWindow::createWithStyle(POPUP_WINDOW_STYLE_PLAIN, ui()->allocateTouchPriority());
    ui()->pushPopupAtFront(front);
    step.frames(1);
    // The popup has to take itself out. A close that just removed the front popup would drop the
    // plain one and leave the choice standing.
    p->closePopup();
    EXPECT_EQ(nullptr, findPopup<KwSelectEquipmentPopup>());
    EXPECT_EQ(front, findPopup<KwPopupWindow>());
}

} // namespace
