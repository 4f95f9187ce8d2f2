// The notice board through the real UI manager and HUD: the cells' heights and buttons, where
// each link leads, the locked links, the one-time form, and the sign-in on closing.
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "ScreenTest.h"
#include "VxButton.h"
#include "VxComplexLabel.h"
#include "VxScrollLayer.h"
#include "bag/KwBagWindow.h"
#include "battle/KwTowerSelectWindow.h"
#include "battle/KwWarWindow.h"
#include "data/KwNotice.h"
#include "progression/KwAchievementWindow.h"
#include "progression/KwSignInWindow.h"
#include "progression/KwTasksPopup.h"
#include "store/KwBillboardPopup.h"
#include "store/KwGoldPopup.h"
#include "store/KwShopWindow.h"

namespace {

// One link button of a notice to be built. The target matters to the web links; the other links
// leave it empty and go by the click type alone.
struct Link {
    std::string caption;
    unsigned clickType;
    std::string target;
};

// Puts notices into the player's list and opens boards over the real HUD. The notices have to be
// added before the board is made, since the tests read its cells straight after opening it.
class BillboardTest : public kwtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        hud();
        // A board closed by a lord who has not signed in opens the sign-in window, so the default
        // is signed in and the tests about links are not disturbed by it.
        player()->isSigned = true;
    }
    // The player's list holds the raw pointer to the new notice, and clearNotices() deletes it.
    // Ids should differ within a test, because a clicked link is traced back to its notice by id.
    KwNotice* addNotice(unsigned id, const std::vector<Link>& links, const std::string& text = "天下大势")
    {
        KwNotice* notice = new KwNotice();
        notice->id = id;
        notice->title = "公告";
        notice->content = text;
        for (const Link& link : links) {
            KwNoticeButton* button = new KwNoticeButton();
            button->caption = link.caption;
            button->clickType = link.clickType;
            button->jumpTarget = link.target;
            notice->buttons.push_back(button);
        }
        player()->notices.push_back(notice);
        return notice;
    }
    // Deletes the notices before emptying the list, as the list holds plain pointers. A board that
    // is already open keeps its cells and buttons, which the test of the stale link relies on.
    void clearNotices()
    {
        for (KwNotice* notice : player()->notices) delete notice;
        player()->notices.clear();
    }
    // Pushes the board to the front and runs one frame before handing it back.
    KwBillboardPopup* open(KwBillboardPopup* board)
    {
        ui()->pushPopupAtFront(board);
        step.frames(1);
        return board;
    }
    // A fresh board over nothing else, holding one notice with one link of the click type.
    KwBillboardPopup* boardWithLink(unsigned clickType)
    {
        // The last case's board and whatever its link opened go first, then the notices, so that
        // each case starts from one board with one link.
        ui()->removeAllUI();
        clearNotices();
        addNotice(9, {{"去", clickType, ""}});
        return open(KwBillboardPopup::popup());
    }
    // Gives link k of a cell, counted from 0, or null when the cell has no such button. The cell
    // index itself must exist.
    static VxButton* button(KwBillboardPopup* board, std::size_t cell, int k)
    {
        return dynamic_cast<VxButton*>(
            board->getCells()[cell]->getChildByTag(KwBillboardPopup::CELL_BUTTON_TAG_BASE + k));
    }
    // Joins the runtime type names of the windows, the popups and the waiting popups. typeid names
    // may carry extra characters, so callers search for a class name inside the string or compare
    // two whole strings.
    static std::string opened()
    {
        std::string names;
        for (const engine::Array* list : {KwUIManager::shared()->getWindows(), KwUIManager::shared()->getPopups(),
                                          KwUIManager::shared()->getWaitingPopups()})
            for (engine::Object* object : *list) names += std::string(typeid(*object).name()) + " ";
        return names;
    }
};

} // namespace

TEST_F(BillboardTest, CellsAreTheTextHeightPlusTheirFrameAndButtonsStandCentredOrApart)
{
    addNotice(1, {});
    addNotice(2, {{"去看看", 2, ""}});
    addNotice(3, {{"去看看", 2, ""}, {"充值", 1, ""}});
    KwBillboardPopup* board = open(KwBillboardPopup::popup());
    ASSERT_EQ(3u, board->getCells().size());
    // The scroll content is 20 points higher than all the cells together.
    int total = 20;
    // A cell with text alone adds 65 to the text height, and one with buttons adds 90, whether it
    // has one or two. A text 40 high gives cells of 105 and 130.
    const int extra[] = {65, 90, 90};
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Node* cell = board->getCells()[i];
        const float h = cell->getChildByTag(KwBillboardPopup::CELL_TEXT_TAG)->getContentSize().height;
        EXPECT_EQ(static_cast<int>(h + extra[i]), KwBillboardPopup::cellHeight(cell)) << i;
        total += KwBillboardPopup::cellHeight(cell);
    }
    EXPECT_FLOAT_EQ(static_cast<float>(total), board->getScrollLayer()->_internalNode->getContentSize().height);
    // Positions count from the bottom, so the first notice has the greatest y: the full height
    // less the 20.
    EXPECT_FLOAT_EQ(static_cast<float>(total - 20), board->getCells()[0]->getPositionY());
    EXPECT_FLOAT_EQ(169, board->getCells()[0]->getPositionX());
    EXPECT_EQ(nullptr, button(board, 0, 0));
    // A single button stands in the middle of its cell; a pair stands 55 to either side.
    EXPECT_FLOAT_EQ(0, button(board, 1, 0)->getPositionX());
    EXPECT_FLOAT_EQ(-55, button(board, 2, 0)->getPositionX());
    EXPECT_FLOAT_EQ(55, button(board, 2, 1)->getPositionX());
}

TEST_F(BillboardTest, EachLinkOpensItsScreenAndTheBoardStaysBeneathIt)
{
    // The last four click types lead nowhere, and the click must leave the set of open screens as
    // it was.
    struct Case {
        unsigned clickType;
        const char* screen; // empty: nothing opens
    } cases[] = {
        {1, "KwGoldPopup"},        {2, "KwTasksPopup"}, {3, "KwWarWindow"}, {5, "KwAchievementWindow"},
        {7, "KwShopWindow"},       {10, "KwBagWindow"}, {16, "KwWuJiangYingWindow"},
        {0, ""},                   {24, ""},            {98, ""},           {100, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clickType);
        KwBillboardPopup* board = boardWithLink(c.clickType);
        // Taken after the board is up, so that the board is part of both strings and a difference
        // can come from the click alone.
        const std::string before = opened();
        board->_onNoticeClick(button(board, 0, 0));
        step.frames(2);
        const std::string after = opened();
        if (*c.screen) {
            EXPECT_NE(std::string::npos, after.find(c.screen)) << after;
        } else {
            EXPECT_EQ(before, after);
        }
        // The board is not replaced by the screen it opened: it is still found among the popups,
        // with z order 0.
        EXPECT_NE(nullptr, findPopup<KwBillboardPopup>());
        EXPECT_EQ(0, board->getZOrder());
    }
}

TEST_F(BillboardTest, ShopAndBagLinksOpenOnTheirTab)
{
    // The shop's list types do not follow the order of the click types: 7 leads to list 3, 8 to
    // list 1 and 9 to list 2.
    const struct {
        unsigned clickType;
        bool shop;    // the shop, else the bag
        unsigned tab; // the shop's list type or the bag's tab
    } cases[] = {
        {7, true, 3},   {8, true, 1},   {9, true, 2},   {10, false, ITEM_LIST_TYPE_ITEM}, {11, false, ITEM_LIST_TYPE_GENERAL},
        {12, false, ITEM_LIST_TYPE_WEAPON}, {13, false, ITEM_LIST_TYPE_ARMOR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clickType);
        KwBillboardPopup* board = boardWithLink(c.clickType);
        board->_onNoticeClick(button(board, 0, 0));
        step.frames(2);
        if (c.shop) {
            KwShopWindow* shop = findWindow<KwShopWindow>();
            ASSERT_NE(nullptr, shop);
            // Finding the shop is not enough, since three links lead to it; the list type tells
            // them apart.
            EXPECT_EQ(c.tab, shop->getMerchandiseListType());
        } else {
            KwBagWindow* bag = findWindow<KwBagWindow>();
            ASSERT_NE(nullptr, bag);
            EXPECT_EQ(c.tab, static_cast<unsigned>(bag->getCurrentTab()));
        }
    }
}

TEST_F(BillboardTest, LockedTowerAndUpgradeLinksAreGreyAndTakeNoTouch)
{
    // Level 1 is too low for both the tower and the upgrade link. The tasks link in the second
    // notice shows that the lock is set for each link and not for the whole board.
    player()->level = 1;
    addNotice(4, {{"爬塔", 19, ""}, {"转生", 20, ""}});
    addNotice(5, {{"任务", 2, ""}});
    KwBillboardPopup* board = open(KwBillboardPopup::popup());
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(button(board, 0, k)->isGreyScale()) << k;
        EXPECT_FALSE(button(board, 0, k)->isTouchEnabled()) << k;
    }
    EXPECT_FALSE(button(board, 1, 0)->isGreyScale());
    EXPECT_TRUE(button(board, 1, 0)->isTouchEnabled());
}

TEST_F(BillboardTest, TheOneTimeFormClosesAfterALinkAndThePopupItPushedStays)
{
    addNotice(6, {{"充值", 1, ""}});
    // This form closes itself once a link is used, unlike the one from popup(), which stays
    // beneath the new screen.
    KwBillboardPopup* board = open(KwBillboardPopup::popupWithDisposable());
    board->_onNoticeClick(button(board, 0, 0));
    step.seconds(0.5f);
    // Only the board may go. The gold popup was pushed while the board was still open, so closing
    // must remove the board itself and not whichever popup is in front.
    EXPECT_EQ(nullptr, findPopup<KwBillboardPopup>());
    EXPECT_NE(nullptr, findPopup<KwGoldPopup>());
}

TEST_F(BillboardTest, ClosingSignsInOnlyALordNotSignedInToday)
{
    for (bool signedToday : {true, false}) {
        SCOPED_TRACE(signedToday);
        ui()->removeAllUI();
        player()->isSigned = signedToday;
        // No endpoint answers here, so a sign-in request shows up as one log line. The capture
        // starts before the board opens and counts that line: none for a signed-in lord, one
        // otherwise.
        kwtest::LogCapture log;
        KwBillboardPopup* board = open(KwBillboardPopup::popup());
        board->closePopup();
        step.frames(2);
        EXPECT_EQ(nullptr, findPopup<KwBillboardPopup>());
        EXPECT_EQ(signedToday ? 0u : 1u, log.count("no endpoint for \"signIn\""));
        EXPECT_EQ(!signedToday, findWindow<KwSignInWindow>() != nullptr);
    }
    // A unique push of a new board takes the old one away without its close.
    ui()->removeAllUI();
    // Not signed in, so that a real close of the first board would open the sign-in window and be
    // noticed below.
    player()->isSigned = false;
    ui()->uniqPushPopupAtFront(KwBillboardPopup::popup());
    ui()->uniqPushPopupAtFront(KwBillboardPopup::popup());
    EXPECT_EQ(nullptr, findWindow<KwSignInWindow>());
    // Both lists are counted, because a pushed popup may be among the waiting ones.
    EXPECT_EQ(1u, ui()->getPopups()->count() + ui()->getWaitingPopups()->count());
}

TEST_F(BillboardTest, ALinkOfANoticeGoneFromTheListDoesNothingAndTheWebLinkOpensOnlyAWebAddress)
{
    addNotice(7, {{"任务", 2, ""}});
    KwBillboardPopup* board = open(KwBillboardPopup::popup());
    // The button is fetched while its notice still exists. After the list is emptied the click
    // finds no notice with that id, so click type 2 opens no tasks popup.
    VxButton* stale = button(board, 0, 0);
    clearNotices();
    board->_onNoticeClick(stale);
    EXPECT_EQ(nullptr, findPopup<KwTasksPopup>());

    // Notice ids beyond what a tag of id x 10 could hold still find their notice.
    ui()->removeAllUI();
    // The id fits an unsigned 32-bit number, but ten times it, 30000000000, does not.
    addNotice(3000000000u, {{"网页", 99, "https://example.org/news"}, {"坏", 99, "file:///etc/passwd"}});
    board = open(KwBillboardPopup::popup());
    kwtest::LogCapture log;
    board->_onNoticeClick(button(board, 0, 1));
    EXPECT_TRUE(log.contains("not opened"));
    board->_onNoticeClick(button(board, 0, 0));
    // The file address was logged as refused and the web address adds no second line, so the count
    // stays at 1.
    EXPECT_EQ(1u, log.count("not opened"));
}
