// The shop window against the scripted game server: the list asked for on every enter, the
// rows and their prices, buying with and without a question, and the purchase animation.
#include <gtest/gtest.h>

#include <algorithm>

#include "StoreFixture.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "shell/KwDialog.h"
#include "store/KwMoneyPopup.h"
#include "store/KwShopWindow.h"

namespace {

// Three item offers: silver with a bundle of 2, gold with a discount, gold shown with decimals.
const char* kGoods = R"([
 {"id": 11, "itemID": 503001, "itemAmount": 2, "orderID": 1, "tag": 0, "tab": 2, "currency": 1, "price": 2000,
  "hotTab": 1, "name": "经验丹", "desc": "武将经验"},
 {"id": 12, "itemID": 503002, "itemAmount": 1, "orderID": 5, "tag": 3, "tab": 2, "currency": 2, "price": 50,
  "discountPrice": 45.8, "hotTab": 1, "name": "强化石", "desc": "装备经验"},
 {"id": 13, "itemID": 515001, "itemAmount": 1, "orderID": 2, "tag": 0, "tab": 2, "currency": 3, "price": 6.5,
  "hotTab": 0, "name": "砖块", "desc": "盖楼"}
])";

// Opens the shop window on a scripted offer list and finds cards and buy buttons in it. Most tests
// call open() first, because the tabs and the list are drawn only after the server has answered.
class ShopWindow : public kwtest::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        frame("SC_bg_01.png", 390, 250);
        frame("SC_bg_02.png", 280, 90);
        frame("SC_btn_buy.png", 60, 30);
        frame("btn_yes_02.png", 60, 30);
        frame("btn_no_02.png", 60, 30);
        frame("main_bg_dialog.png", 300, 180);
    }
    // Opens the shop on the tab with the list the server answers, and waits for the answer.
    KwShopWindow* open(unsigned type, const char* goods = kGoods)
    {
        // Must come before pushWindow, since entering the window is what sends the request.
        server->queueResult("getMerchandises", goods);
        // Counting from the current number of requests lets open() work after earlier ones in the
        // same test.
        std::size_t before = server->count("getMerchandises");
        KwShopWindow* window = KwShopWindow::windowWithMerchandiseListType(type);
        ui()->pushWindow(window);
        EXPECT_TRUE(answered("getMerchandises", before + 1));
        return window;
    }
    // The cards of the list, in content order (bottom row first).
    std::vector<engine::Node*> rows(KwShopWindow* window)
    {
        std::vector<engine::Node*> out;
        // There is no scroll layer until a list has arrived, so this case gives no rows.
        if (!window->getScrollLayer()) return out;
        for (engine::Node* child : window->getScrollLayer()->_internalNode->getChildren()) out.push_back(child);
        return out;
    }
    // Finds a buy button by its tag, which is the offer id. It gives null when the offer is not on
    // the tab shown, so callers that go on to the parent card need an id that is listed.
    VxButton* buyButton(KwShopWindow* window, unsigned id)
    {
        std::vector<VxButton*> found = all<VxButton>(window, [&](VxButton* b) { return b->getTag() == int(id); });
        return found.empty() ? nullptr : found.front();
    }
};

TEST_F(ShopWindow, AsksForTheListOnEveryEnterAndDrawsNothingBeforeIt)
{
    KwShopWindow* window = KwShopWindow::windowWithMerchandiseListType(MERCHANDISE_LIST_TYPE_HOT);
    // Building the window alone creates neither the tabs nor the list.
    EXPECT_EQ(nullptr, window->getSwitchNode());
    EXPECT_EQ(nullptr, window->getListNode());
    ui()->pushWindow(window);
    ASSERT_TRUE(answered("getMerchandises", 1));
    ui()->popWindow();
    // This enters a second window. Its request is counted on top of the first, so a list fetched
    // earlier does not spare the new one.
    open(MERCHANDISE_LIST_TYPE_HOT);
    EXPECT_EQ(2u, server->count("getMerchandises"));
}

TEST_F(ShopWindow, RowsStandHundredApartWithTheFirstSortedOnTop)
{
    // All three offers are items. Sorted, they run 12 (tag 3), 13 (rank 2), 11 (rank 1), so from
    // the bottom up the cards are 11, 13, 12.
    KwShopWindow* window = open(MERCHANDISE_LIST_TYPE_ITEM);
    std::vector<engine::Node*> cards = rows(window);
    ASSERT_EQ(3u, cards.size());
    // Walked from the last sorted: the discount offer (12) sorts first and hangs highest.
    EXPECT_FLOAT_EQ(0, cards[0]->getPositionY());
    EXPECT_FLOAT_EQ(100, cards[1]->getPositionY());
    EXPECT_FLOAT_EQ(200, cards[2]->getPositionY());
    EXPECT_NE(nullptr, buyButton(window, 12));
    EXPECT_EQ(buyButton(window, 12)->getParent(), cards[2]);
    // Three rows of 100 each.
    EXPECT_FLOAT_EQ(300, window->getScrollLayer()->_internalNode->getContentSize().height);
    // The tab switch of the list shown is on, the others off.
    auto* items = dynamic_cast<VxTouchableSpriteWithSwitch*>(window->getSwitchNode()->getChildByTag(2));
    // The switches carry the list type as their tag: 2 for items, 3 for the hot list.
    auto* hot = dynamic_cast<VxTouchableSpriteWithSwitch*>(window->getSwitchNode()->getChildByTag(3));
    ASSERT_NE(nullptr, items);
    ASSERT_NE(nullptr, hot);
    EXPECT_TRUE(items->isOn());
    EXPECT_FALSE(hot->isOn());
    // One call must do three things: turn the clicked switch on, turn the other off and rebuild
    // the rows.
    window->_onSwitchClick(hot);
    EXPECT_TRUE(hot->isOn());
    EXPECT_FALSE(items->isOn());
    EXPECT_EQ(2u, rows(window).size()); // the hot tab lists 11 and 12
}

TEST_F(ShopWindow, AnEmptyListDrawsTheTabsAndAListOfNoHeight)
{
    KwShopWindow* window = open(MERCHANDISE_LIST_TYPE_HOT, "[]");
    // An empty answer still counts as an answer, so the tabs must be drawn.
    ASSERT_NE(nullptr, window->getSwitchNode());
    EXPECT_EQ(3u, window->getSwitchNode()->getChildrenCount());
    EXPECT_TRUE(rows(window).empty());
    EXPECT_FLOAT_EQ(0, window->getScrollLayer()->_internalNode->getContentSize().height);
}

TEST_F(ShopWindow, PricesTakeTheFormatAndFontOfTheirCurrencyAndADiscountRaisesTheListPrice)
{
    KwShopWindow* window = open(MERCHANDISE_LIST_TYPE_ITEM);
    struct Case {
        unsigned id;
        const char* text;
        const char* font;
        const char* icon;
    };
    // Silver and whole gold prices are written without decimals, in white and yellow. Currency 3
    // writes 6.5 as "6.50" in white, but with the gold icon.
    const Case cases[] = {{11, "2000", "Font/white_24.fnt", "main_silver_coin.png"},
                          {12, "50", "Font/yellow_24.fnt", "main_gold.png"},
                          {13, "6.50", "Font/white_24.fnt", "main_gold.png"}};
    for (const Case& c : cases) {
        // Adds the offer id to any failure inside the loop.
        SCOPED_TRACE(c.id);
        engine::Node* card = buyButton(window, c.id)->getParent();
        engine::LabelBMFont* price = bmLabel(card, c.text);
        ASSERT_NE(nullptr, price);
        EXPECT_EQ(c.font, price->getFntFile());
        EXPECT_NE(nullptr, sprite(card, c.icon));
    }
    engine::Node* discounted = buyButton(window, 12)->getParent();
    engine::LabelBMFont* list = bmLabel(discounted, "50");
    // The card rounds the discount price, so 45.8 is shown as 46.
    engine::LabelBMFont* discount = bmLabel(discounted, "46");
    ASSERT_NE(nullptr, discount);
    // The list price moves 18 above the discount price, and the strike must lie exactly on it.
    EXPECT_FLOAT_EQ(discount->getPositionY() + 18, list->getPositionY());
    engine::Sprite* strike = sprite(discounted, "SC_price_bg3.png");
    ASSERT_NE(nullptr, strike);
    EXPECT_EQ(list->getPosition(), strike->getPosition());
    // Each of the two prices has its own gold icon. The plain card below has one.
    EXPECT_EQ(2u, sprites(discounted, "main_gold.png").size());
    EXPECT_NE(nullptr, sprite(discounted, "SC_icon_fold.png"));
    // Without a discount: one price, no strike.
    engine::Node* plain = buyButton(window, 13)->getParent();
    EXPECT_EQ(nullptr, sprite(plain, "SC_price_bg3.png"));
    EXPECT_EQ(1u, sprites(plain, "main_gold.png").size());
}

TEST_F(ShopWindow, AnAmountBadgeShowsFromTwoUnits)
{
    KwShopWindow* window = open(MERCHANDISE_LIST_TYPE_ITEM);
    // Offer 11 sells 2 units and gets the badge; offer 13 sells 1 and gets none.
    engine::Node* bundle = buyButton(window, 11)->getParent();
    EXPECT_NE(nullptr, sprite(bundle, "main_number_small_bg.png"));
    EXPECT_NE(nullptr, bmLabel(bundle, "2"));
    EXPECT_EQ(nullptr, sprite(buyButton(window, 13)->getParent(), "main_number_small_bg.png"));
}

TEST_F(ShopWindow, SilverAndDecimalPricesBuyAtOnce)
{
    KwShopWindow* window = open(MERCHANDISE_LIST_TYPE_ITEM);
    server->queueResult("buyMerchandise", R"({"silver": 100})");
    window->_onBuyBtnClick(buyButton(window, 11));
    ASSERT_TRUE(answered("buyMerchandise", 1));
    // Checked after the answer has come, so the purchase went through without a dialog at any
    // point before it.
    EXPECT_EQ(0u, ui()->getDialogs()->count());
    EXPECT_NE(std::string::npos, server->calls("buyMerchandise")[0].params.find("\"merchandiseID\":11"));
    server->queueResult("buyMerchandise", R"({"gold": 100})");
    // Offer 13 shows the gold icon but has currency 3, and it is bought without a question like
    // silver.
    window->_onBuyBtnClick(buyButton(window, 13));
    ASSERT_TRUE(answered("buyMerchandise", 2));
    EXPECT_NE(std::string::npos, server->calls("buyMerchandise")[1].params.find("\"merchandiseID\":13"));
}

TEST_F(ShopWindow, GoldAsksFirstQuotingTheDiscountAndNoSendsNothing)
{
    KwShopWindow* window = open(MERCHANDISE_LIST_TYPE_ITEM);
    window->_onBuyBtnClick(buyButton(window, 12));
    ASSERT_EQ(1u, ui()->getDialogs()->count());
    KwDialog* dialog = static_cast<KwDialog*>(ui()->getDialogs()->objectAtIndex(0));
    // The question quotes the discount, not the list price of 50. It writes 45.8 as 45, without
    // the rounding used on the card.
    EXPECT_TRUE(showsText(dialog, "确定花费45购买强化石吗"));
    dialog->closeDialog(dialog->getSecondButton());
    // Gives a request time to go out before the count is read, so that zero means nothing was
    // sent.
    step.frames(2);
    ASSERT_TRUE(settle());
    EXPECT_EQ(0u, server->count("buyMerchandise"));

    window->_onBuyBtnClick(buyButton(window, 12));
    // The declined dialog has left the list, so the new one is again at index 0.
    dialog = static_cast<KwDialog*>(ui()->getDialogs()->objectAtIndex(0));
    server->queueResult("buyMerchandise", R"({"gold": 55})");
    dialog->closeDialog(dialog->getFirstButton());
    ASSERT_TRUE(answered("buyMerchandise", 1));
    EXPECT_NE(std::string::npos, server->calls("buyMerchandise")[0].params.find("\"merchandiseID\":12"));
}

TEST_F(ShopWindow, APurchaseFliesACopyIntoTheBagThenPulsesIt)
{
    KwShopWindow* window = open(MERCHANDISE_LIST_TYPE_ITEM);
    const std::size_t before = window->getChildrenCount();
    // A copy of the child list, taken before the purchase. The one child not found in it
    // afterwards is the flying copy.
    const std::vector<engine::Node*> old = window->getChildren();
    server->queueResult("buyMerchandise", R"({"silver": 100, "cardBag": {"cards": [{"typeID": 503001, "amount": 2}]}})");
    window->_onBuyBtnClick(buyButton(window, 11));
    // Waits for the success message itself rather than the server's answer, as the animation is
    // expected to have begun by then.
    ASSERT_TRUE(framesUntil([&] { return bus->count(MESSAGE_BUY_MERCHANDISE_SUCCESS) == 1; }));
    ASSERT_EQ(before + 1, window->getChildrenCount());
    engine::Node* copy = nullptr;
    for (engine::Node* child : window->getChildren())
        if (std::find(old.begin(), old.end(), child) == old.end()) copy = child;
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(engine::Point(240, 160), copy->getPosition());
    engine::Node* bag = window->getChildByTag(KwShopWindow::BAG_BUTTON_TAG);
    // The bounce and the flight run one after the other, 0.73 + 0.45 = 1.18 s. At 0.7 s the copy
    // must still be there.
    seconds(0.7f); // the bounce (0.73 s) is not over yet
    EXPECT_EQ(before + 1, window->getChildrenCount());
    // 0.7 + 0.55 = 1.25 s, just past 1.18 s: the copy is gone and the bag is still growing. A
    // longer wait could miss the pulse.
    seconds(0.55f); // and the flight of 0.45 s has ended
    EXPECT_EQ(before, window->getChildrenCount());
    EXPECT_GT(bag->getScale(), 1.0f); // pulsing up
    seconds(0.3f);
    EXPECT_FLOAT_EQ(1.0f, bag->getScale());
}

TEST_F(ShopWindow, ANewListBetweenABuyAndItsAnswerNeitherCrashesNorFlies)
{
    KwShopWindow* window = open(MERCHANDISE_LIST_TYPE_ITEM);
    window->_onBuyBtnClick(buyButton(window, 11)); // silver: sent at once
    // A fresh list without offer 11 arrives before the purchase's answer.
    server->queueResult("getMerchandises", "[]");
    logic->getMerchandisesStart();
    ASSERT_TRUE(answered("getMerchandises", 2));
    // Counted after the new list is drawn, so only a flying copy could change the number.
    const std::size_t before = window->getChildrenCount();
    // The message is posted by hand with the item id of offer 11, which the new list no longer
    // holds. There is no card left to copy.
    KwMessageManager::shared()->postMessage(MESSAGE_BUY_MERCHANDISE_SUCCESS, KwMessageObjectFromInt(503001));
    EXPECT_EQ(before, window->getChildrenCount());
    engine::Node* bag = window->getChildByTag(KwShopWindow::BAG_BUTTON_TAG);
    seconds(0.1f);
    // With no flight to wait for, the bag has to pulse at once, within the first 0.1 s.
    EXPECT_GT(bag->getScale(), 1.0f);
}

TEST_F(ShopWindow, RefusalsOpenTheSilverPopupAtTheBackOrShowTheOnlyOnceNotice)
{
    // The refusals are posted as messages, so the window must have been entered before them.
    open(MERCHANDISE_LIST_TYPE_ITEM);
    KwPopup* front = new KwPopup();
    front->init(ui()->allocateTouchPriority());
    front->autorelease();
    ui()->pushPopupAtFront(front);
    KwMessageManager::shared()->postMessage(MESSAGE_SHOP_LACK_SILVER, nullptr);
    KwMoneyPopup* money = findPopup<KwMoneyPopup>();
    ASSERT_NE(nullptr, money);
    EXPECT_EQ(1u, money->getMoneyPopupType());
    // Index 0 is the front of the popup list, so the popup already open keeps its place.
    EXPECT_EQ(front, ui()->getPopups()->objectAtIndex(0)); // pushed behind the front one

    KwMessageManager::shared()->postMessage(MESSAGE_SHOP_ONLY_ONCE_CHANCE, nullptr);
    std::vector<std::string> notices = hudNotices();
    // Exactly one notice, which also shows that the silver refusal above added none.
    ASSERT_EQ(1u, notices.size());
    EXPECT_EQ("该商品只能购买一次", notices[0]);
}

TEST_F(ShopWindow, TheRechargeButtonNamesTheFirstRechargeBonusUntilOneIsMade)
{
    struct Case {
        unsigned rechargeCnt;
        const char* frameName;
        float y;
    };
    // No recharge yet gives the first-recharge picture at 196. With 3 recharges it is the plain
    // one at 206.
    for (const Case& c : {Case{0, "SC_btn_shouchongfanbei_nor.png", 196}, Case{3, "SC_btn_chongzhi_nor.png", 206}}) {
        // Set before the window is built. The window is never pushed here, so the button has to be
        // drawn at creation, without waiting for a list.
        player()->rechargeCnt = c.rechargeCnt;
        KwShopWindow* window = KwShopWindow::windowWithMerchandiseListType(3);
        engine::Sprite* picture = sprite(window, c.frameName);
        ASSERT_NE(nullptr, picture);
        // The button is positioned rather than the picture inside it, so the height is read from
        // the parent.
        EXPECT_FLOAT_EQ(c.y, picture->getParent()->getPositionY());
    }
}

} // namespace
