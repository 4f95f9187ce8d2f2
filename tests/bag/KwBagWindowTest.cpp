// The bag window on the real UI manager and player model: tabs, the paged lists and the item
// stacks, the selection after redraws, the action button of each card and what using an item
// asks or sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BusRecorder.h"
#include "VxButton.h"
#include "LabelBMFont.h"
#include "ScreenTest.h"
#include "VxComplexLabel.h"
#include "VxScrollLayer.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "bag/KwBagWindow.h"
#include "bag/KwChestWindow.h"
#include "bag/KwEquipmentInfoWindow.h"
#include "bag/KwExceedsBagLimitPopup.h"
#include "data/KwEquipmentAttributes.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwGiftPackInfo.h"
#include "data/KwMessageManager.h"
#include "data/KwStaticRecords.h"
#include "generals/KwUpgradeCandidatePopup.h"
#include "generals/KwWuJiangInfoWindow.h"
#include "progression/KwUnlockManager.h"
#include "store/KwGiftPacksTipsLayer.h"
#include "store/KwShopWindow.h"

namespace {

// Fills the player model, opens the bag through the UI manager and checks what the window drew,
// selected, opened or sent. The tests call the window's handlers directly or post success
// messages, on which an open bag redraws itself from the model, so the model has to change before
// the message goes out. Cards are told apart by their tags, which hold the ID of what they show.
// The static tables are shared by the whole process, so the fixtures take added item types and a
// changed unlock level back out after each test.
constexpr unsigned kGeneralType = 200014;
constexpr unsigned kWeaponType = 300101;
constexpr unsigned kArmorType = 310101;

class BagTest : public kwtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        hud();
    }
    void TearDown() override
    {
        // The windows go before the records, because an open bag still shows cards of the types
        // deleted below.
        ui()->removeAllUI();
        auto& items = const_cast<std::map<unsigned, KwItem*>&>(KwStaticInfo::shared()->items());
        for (KwItem* item : _addedItems) {
            // The entry has to leave the table along with its record, or later tests would find a
            // dangling pointer under this ID.
            items.erase(item->id);
            delete item;
        }
        ScreenTest::TearDown();
    }
    // An item type of this test only.
    KwItem* addItem(unsigned id, unsigned type, unsigned stack = 99, unsigned unlockedLevel = 1, unsigned star = 1)
    {
        KwItem* item = new KwItem();
        item->id = id, item->itemType = type, item->stack = stack, item->unlockedLevel = unlockedLevel;
        // Added types share one name and one tips text; a test that compares names sets its own.
        item->star = star, item->name = 60100001, item->tips = 60200001;
        auto& items = const_cast<std::map<unsigned, KwItem*>&>(KwStaticInfo::shared()->items());
        // The ID must be free: an existing record would be overwritten here and its entry erased
        // in TearDown.
        EXPECT_EQ(0u, items.count(id));
        items[id] = item;
        _addedItems.push_back(item);
        return item;
    }
    // The IDs run from firstID to firstID + n - 1, so addGenerals(40) and then addGenerals(1, 41)
    // give 1 to 41. An ID already in use would have its pointer overwritten, so later calls need a
    // fresh range.
    void addGenerals(unsigned n, unsigned firstID = 1)
    {
        for (unsigned id = firstID; id < firstID + n; ++id)
            player()->generals[id] = new KwGeneralAttributes(id, kGeneralType, 1, 0, 1, 0, 0, 0, 0, 0, 0);
    }
    // The new record tells its own kind, which picks the map, so callers pass just the type ID.
    void addEquipment(unsigned id, unsigned typeID, unsigned level = 1)
    {
        auto* equipment = new KwEquipmentAttributes(id, typeID, level, 0);
        (equipment->kind == EQUIPMENT_TYPE_WEAPON ? player()->weapons : player()->armors)[id] = equipment;
    }
    KwBagWindow* open(ITEM_LIST_TYPE tab)
    {
        KwBagWindow* bag = KwBagWindow::windowWithItemListType(tab);
        ui()->pushWindow(bag);
        return bag;
    }
    // The cards of the list in drawing order (the page buttons left out).
    static std::vector<engine::Node*> cards(KwBagWindow* bag)
    {
        // A card tagged 7 holds a child that is also tagged 7, the node the tests hand to
        // _onItemClick. Nodes without such a child, or with a tag of zero or less, are passed
        // over.
        std::vector<engine::Node*> found;
        for (engine::Node* child : bag->getScrollLayer()->_internalNode->getChildren())
            if (child->getChildByTag(child->getTag()) && child->getTag() > 0) found.push_back(child);
        return found;
    }
    // Each button becomes "frame@x,y" with the position cut to whole points, in child order. One
    // comparison of vectors thus checks image, place, number and order together; the lower row
    // comes first.
    static std::vector<std::string> pageButtons(KwBagWindow* bag)
    {
        std::vector<std::string> found;
        for (engine::Node* child : bag->getScrollLayer()->_internalNode->getChildren())
            if (auto* button = dynamic_cast<VxButton*>(child))
                found.push_back(button->getButtonImage()->getFrameName() + "@" +
                                std::to_string(static_cast<int>(child->getPositionX())) + "," +
                                std::to_string(static_cast<int>(child->getPositionY())));
        return found;
    }
    // The label is cast without a check, so call this just for a tab whose cards carry a count,
    // such as the item tab.
    static std::vector<std::string> counts(KwBagWindow* bag)
    {
        std::vector<std::string> found;
        for (engine::Node* card : cards(bag))
            found.push_back(static_cast<engine::LabelBMFont*>(card->getChildByTag(KwBagWindow::COUNT_TAG))->getString());
        return found;
    }
    // A missing button gives an empty string, so a test fails on the comparison instead of on a
    // null pointer.
    static std::string actionFrame(KwBagWindow* bag)
    {
        auto* sprite = dynamic_cast<engine::Sprite*>(bag->getActionButton());
        return sprite ? sprite->getFrameName() : "";
    }
    // A request counts from the moment it announces loading, so no server has to answer.
    int sent() const { return requests.count(MESSAGE_LOADING_START); }

    // GoogleTest builds a new fixture for each test, so the count starts at zero there; loops over
    // cases clear it themselves or expect no request at all.
    kwtest::BusRecorder requests{MESSAGE_LOADING_START};
    // Holds the records made by addItem, which TearDown erases from the table and deletes.
    std::vector<KwItem*> _addedItems;
};

TEST_F(BagTest, OpensOnTheAskedTabWithItsSwitchOutAndTheFirstCardSelected)
{
    addGenerals(3);
    addEquipment(11, kWeaponType), addEquipment(12, 300201);
    addEquipment(21, kArmorType), addEquipment(22, 310201);
    player()->cardBag = {{503001, 4}, {510001, 2}};
    // Weapon 12 is expected before 11 and armor 22 before 21, so a list in plain ID order would
    // fail here.
    const struct {
        ITEM_LIST_TYPE tab;
        unsigned firstID;
    } cases[] = {{ITEM_LIST_TYPE_GENERAL, 1}, {ITEM_LIST_TYPE_WEAPON, 12}, {ITEM_LIST_TYPE_ARMOR, 22},
                 {ITEM_LIST_TYPE_ITEM, 503001}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        KwBagWindow* bag = open(c.tab);
        EXPECT_EQ(c.tab, bag->getCurrentTab());
        EXPECT_EQ(1u, bag->getCurrentPage());
        for (ITEM_LIST_TYPE tab : {ITEM_LIST_TYPE_GENERAL, ITEM_LIST_TYPE_WEAPON, ITEM_LIST_TYPE_ARMOR, ITEM_LIST_TYPE_ITEM}) {
            VxTouchableSpriteWithSwitch* button = bag->getTabSwitch(tab);
            ASSERT_NE(nullptr, button);
            // The switch sits inside a parent node, so both positions add up to its place. The
            // active tab stands 25 points further left, at 441 instead of 466.
            const float x = button->getParent()->getPositionX() + button->getPositionX();
            EXPECT_EQ(tab == c.tab, button->isOn()) << tab;
            EXPECT_FLOAT_EQ(tab == c.tab ? 441 : 466, x) << tab;
        }
        EXPECT_EQ(c.firstID, bag->getSelectedID());
        ASSERT_FALSE(cards(bag).empty());
        EXPECT_EQ(cards(bag).front(), bag->getSelectedCard());
        EXPECT_NE(nullptr, bag->getSelectedCard()->getChildByTag(KwBagWindow::MARKER_TAG));
        EXPECT_NE(nullptr, bag->getDescriptionLabel());
        ui()->removeAllUI();
    }
}

TEST_F(BagTest, AnotherTabStartsOnItsFirstPageWhileTheSameTabKeepsItsPage)
{
    // 81 generals at 40 to a page make three pages, so page 2 exists and isn't the last one.
    addGenerals(81);
    // Two pages of weapons too, so that a page kept from another tab would still fit.
    addEquipment(11, kWeaponType), addEquipment(12, 300201);
    // With the two above this makes 52 weapons, 40 on the first page and 12 on the second.
    for (unsigned id = 100; id < 150; ++id) addEquipment(id, kWeaponType);
    KwBagWindow* bag = open(ITEM_LIST_TYPE_GENERAL);
    bag->_clickPageDownBtn(nullptr);
    ASSERT_EQ(2u, bag->getCurrentPage());
    // The second card is chosen because a selection that falls back to the first card can then be
    // seen.
    engine::Node* second = cards(bag)[1];
    bag->_onItemClick(second->getChildByTag(second->getTag()));
    ASSERT_EQ(static_cast<unsigned>(second->getTag()), bag->getSelectedID());

    bag->_onSwitchClick(bag->getTabSwitch(ITEM_LIST_TYPE_GENERAL));
    EXPECT_EQ(2u, bag->getCurrentPage());
    EXPECT_EQ(cards(bag).front(), bag->getSelectedCard()) << "a tap on the tab selects the first card again";

    // Page 2 would be valid for the weapons too, so page 1 can come only from a reset and not from
    // a limit on the page number.
    bag->_onSwitchClick(bag->getTabSwitch(ITEM_LIST_TYPE_WEAPON));
    ASSERT_EQ(2u, bag->getPageCount());
    EXPECT_EQ(1u, bag->getCurrentPage());
    EXPECT_EQ(12u, bag->getSelectedID());
    EXPECT_FALSE(bag->getTabSwitch(ITEM_LIST_TYPE_GENERAL)->isOn());
    // The weapons move to page 2 first, so that the way back to the generals tests the reset as
    // well.
    bag->_clickPageDownBtn(nullptr);
    ASSERT_EQ(2u, bag->getCurrentPage());
    bag->_onSwitchClick(bag->getTabSwitch(ITEM_LIST_TYPE_GENERAL));
    EXPECT_EQ(1u, bag->getCurrentPage());
}

TEST_F(BagTest, FortyCardsMakeOnePageAndTheFortyFirstASecondWithRoomForItsButtons)
{
    addGenerals(40);
    KwBagWindow* bag = open(ITEM_LIST_TYPE_GENERAL);
    EXPECT_EQ(1u, bag->getPageCount());
    EXPECT_EQ(40u, cards(bag).size());
    EXPECT_TRUE(pageButtons(bag).empty());
    // 10 rows: H = 110 x 10 - 94; the first card at H + 58, the fourth column at 61 + 300.
    EXPECT_FLOAT_EQ(1006 + 110, bag->getScrollLayer()->_internalNode->getContentSize().height);
    EXPECT_FLOAT_EQ(1064, cards(bag)[0]->getPositionY());
    EXPECT_FLOAT_EQ(361, cards(bag)[3]->getPositionX());
    EXPECT_FLOAT_EQ(1064 - 110, cards(bag)[4]->getPositionY());
    ui()->removeAllUI();

    // General 41 joins the 40 still in the model and is the first that no longer fits on one page.
    addGenerals(1, 41);
    bag = open(ITEM_LIST_TYPE_GENERAL);
    EXPECT_EQ(2u, bag->getPageCount());
    // The first page offers just the next button, centred at x 225 in both rows. A page with
    // buttons gets 64 points more: 1006 + 64 + 110 = 1180 high, and the upper row sits 20 below
    // that, at 1160.
    EXPECT_EQ((std::vector<std::string>{"btn_xiayiye_01.png@225,20", "btn_xiayiye_01.png@225,1160"}),
              pageButtons(bag));
    bag->_clickPageDownBtn(nullptr);
    ASSERT_EQ(1u, cards(bag).size());
    // One row with 32 points above and below: H = 110 - 94 + 64 = 80, the card at 80 - 32 + 58.
    EXPECT_FLOAT_EQ(190, bag->getScrollLayer()->_internalNode->getContentSize().height);
    EXPECT_FLOAT_EQ(106, cards(bag)[0]->getPositionY());
    // The last page offers just the way back; its upper row is at 190 - 20 = 170.
    EXPECT_EQ((std::vector<std::string>{"btn_shangyiye_01.png@225,20", "btn_shangyiye_01.png@225,170"}),
              pageButtons(bag));
}

TEST_F(BagTest, AMiddlePageHasBothButtonsInBothRows)
{
    // Three pages are the fewest that have a page with neighbours on both sides.
    addGenerals(81);
    KwBagWindow* bag = open(ITEM_LIST_TYPE_GENERAL);
    bag->_clickPageDownBtn(nullptr);
    // The upper row is always 20 points below the top of the content, so its y is worked out from
    // the height. The two buttons of a row stand 60 points to either side of the single button's x
    // of 225.
    const float top = bag->getScrollLayer()->_internalNode->getContentSize().height - 20;
    const std::string t = std::to_string(static_cast<int>(top));
    EXPECT_EQ((std::vector<std::string>{"btn_shangyiye_01.png@165,20", "btn_xiayiye_01.png@285,20",
                                        "btn_shangyiye_01.png@165," + t, "btn_xiayiye_01.png@285," + t}),
              pageButtons(bag));
}

TEST_F(BagTest, AShrunkListBringsThePageBackToItsLast)
{
    addGenerals(41);
    KwBagWindow* bag = open(ITEM_LIST_TYPE_GENERAL);
    bag->_clickPageDownBtn(nullptr);
    ASSERT_EQ(1u, cards(bag).size());
    // The map holds plain pointers, so erasing the entry alone would not free the general. Both
    // steps come before the message, since the redraw reads the model.
    delete player()->generals[41];
    player()->generals.erase(41);
    // The bag is still on page 2 when this makes it redraw, but 40 generals fill just one page, so
    // the page number has to come down to 1.
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_QIANGHUA_SUCCESS, nullptr);
    EXPECT_EQ(1u, bag->getCurrentPage());
    EXPECT_EQ(40u, cards(bag).size());
    EXPECT_NE(nullptr, bag->getSelectedCard());
}

TEST_F(BagTest, ItemsStackUpToTheirStackSizeAndAStackOfZeroStillEnds)
{
    addItem(590901, 3, 10);
    // A stack size of 0 can never use up the 3 items held. The expected counts show it treated as
    // 1, which gives three cards of one.
    addItem(590902, 3, 0, 1, 0);
    player()->cardBag = {{590901, 25}, {590902, 3}};
    KwBagWindow* bag = open(ITEM_LIST_TYPE_ITEM);
    // 25 items in stacks of 10 make 10, 10 and a rest of 5.
    EXPECT_EQ((std::vector<std::string>{"10", "10", "5", "1", "1", "1"}), counts(bag));
    EXPECT_FLOAT_EQ(62, cards(bag)[0]->getPositionX());
    EXPECT_EQ(1u, bag->getPageCount());
}

TEST_F(BagTest, ItemsListGiftPacksFirstAndUnlistedTypesLast)
{
    // Five stars on the unlisted type show that the order of types weighs more than the stars.
    addItem(590911, 21, 99, 1, 5);
    // ID 0 has no record in the item table; its four pieces must not produce a card.
    player()->cardBag = {{503001, 1}, {530001, 1}, {531001, 1}, {590911, 1}, {0, 4}};
    KwBagWindow* bag = open(ITEM_LIST_TYPE_ITEM);
    std::vector<int> order;
    for (engine::Node* card : cards(bag)) order.push_back(card->getTag());
    EXPECT_EQ((std::vector<int>{530001, 531001, 503001, 590911}), order) << "an unknown type id is left out";
}

TEST_F(BagTest, ARedrawKeepsTheSelectedItemOnItsFirstStackAndFallsBackToTheFirstCard)
{
    addItem(590921, 3, 10);
    player()->cardBag = {{503001, 2}, {590921, 25}};
    KwBagWindow* bag = open(ITEM_LIST_TYPE_ITEM);
    engine::Node* third = cards(bag)[2]; // the second stack of the item (the other, of star 2, goes first)
    ASSERT_EQ(590921, third->getTag());
    bag->_onItemClick(third->getChildByTag(590921));
    // 15 pieces still make two stacks, 10 and 5, at index 1 and 2. The card at the old index 2
    // therefore still exists, yet the selection goes by item ID and lands on index 1.
    player()->cardBag[590921] = 15;
    KwMessageManager::shared()->postMessage(MESSAGE_USE_ITEM_SUCCESS, nullptr);
    EXPECT_EQ(590921u, bag->getSelectedID());
    EXPECT_EQ(cards(bag)[1], bag->getSelectedCard()) << "the first stack of the item";

    // With the item gone no card has the selected ID any more, which leaves the first card.
    player()->cardBag.erase(590921);
    KwMessageManager::shared()->postMessage(MESSAGE_DROP_ITEM_SUCCESS, nullptr);
    EXPECT_EQ(503001u, bag->getSelectedID());
    EXPECT_EQ(cards(bag)[0], bag->getSelectedCard());
}

TEST_F(BagTest, ARefreshScrollsTheSelectedCardIntoView)
{
    addGenerals(40);
    KwBagWindow* bag = open(ITEM_LIST_TYPE_GENERAL);
    // Four cards make a row, so index 36 is in the tenth row, nine steps of 110 below the first.
    engine::Node* low = cards(bag)[36]; // the last row: y = 1064 - 990 = 74
    bag->_onItemClick(low->getChildByTag(low->getTag()));
    bag->_refreshList();
    engine::Node* content = bag->getScrollLayer()->_internalNode;
    EXPECT_FLOAT_EQ(content->getContentSize().height, content->getPositionY()) << "y below 110";

    // The refresh has replaced the cards, so they are fetched again and not taken from the earlier
    // list.
    engine::Node* high = cards(bag)[8]; // y = 1064 - 220 = 844
    bag->_onItemClick(high->getChildByTag(high->getTag()));
    bag->_refreshList();
    // A card at y 110 or higher sets the position from its own y, here 1264 - 844 = 420, while the
    // low card above got the full content height of 1116.
    EXPECT_FLOAT_EQ(1006 + 258 - 844, bag->getScrollLayer()->_internalNode->getPositionY());
}

TEST_F(BagTest, AnEmptyTabShowsNoCardNoDescriptionAndNoButton)
{
    KwBagWindow* bag = open(ITEM_LIST_TYPE_WEAPON);
    EXPECT_TRUE(cards(bag).empty());
    EXPECT_EQ(nullptr, bag->getSelectedCard());
    EXPECT_EQ(nullptr, bag->getDescriptionLabel());
    EXPECT_EQ(nullptr, bag->getActionButton());
    // 0 is the ID for no selection, so it must never belong to a real entry.
    EXPECT_EQ(0u, bag->getSelectedID());
}

TEST_F(BagTest, TheActionButtonFollowsTheItemType)
{
    // Types 14, 15 and 25 get the dark button, type 20 the one that leads to the chests, and 3 and
    // 17 the normal one.
    const struct {
        unsigned type;
        const char* frame;
    } cases[] = {{14, "btn_shiyong_dark.png"}, {15, "btn_shiyong_dark.png"}, {25, "btn_shiyong_dark.png"},
                 {20, "btn_kaibaoxiang.png"},  {3, "btn_shiyong.png"},       {17, "btn_shiyong.png"}};
    unsigned id = 590930;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Each case takes the next ID, because the types of earlier cases stay in the table until
        // TearDown.
        addItem(++id, c.type);
        // The whole bag is replaced, so the single card is the selected one and the button belongs
        // to it.
        player()->cardBag = {{id, 1}};
        KwBagWindow* bag = open(ITEM_LIST_TYPE_ITEM);
        EXPECT_EQ(c.frame, actionFrame(bag));
        EXPECT_EQ(static_cast<int>(id), bag->getActionTouchArea()->getTag());
        if (std::string(c.frame) == "btn_shiyong_dark.png") {
            tap(bag->getActionTouchArea());
            step.frames(1);
            EXPECT_EQ(0, sent());
            // One window is the bag itself: a tap on the dark button neither sends nor opens
            // anything.
            EXPECT_EQ(1u, ui()->getWindows()->count());
        }
        ui()->removeAllUI();
    }
}

TEST_F(BagTest, TheDetailsButtonsOpenTheGeneralAndEquipmentWindowsForNobody)
{
    addGenerals(1, 7);
    addEquipment(11, kWeaponType);
    addEquipment(21, kArmorType);
    KwBagWindow* bag = open(ITEM_LIST_TYPE_GENERAL);
    EXPECT_EQ("main_btn_xiangqing.png", actionFrame(bag));
    bag->_onGeneralInfo(bag->getActionTouchArea());
    auto* general = findWindow<KwWuJiangInfoWindow>();
    ASSERT_NE(nullptr, general);
    EXPECT_EQ(7u, general->getGeneralID());
    // Slot -1 here and general 0 below mean that the window was opened for the thing alone,
    // without a general who wears it.
    EXPECT_EQ(-1, general->getArmedSlot());

    for (ITEM_LIST_TYPE tab : {ITEM_LIST_TYPE_WEAPON, ITEM_LIST_TYPE_ARMOR}) {
        // The earlier windows must go first, or findWindow could return the one from the round
        // before.
        ui()->removeAllUI();
        bag = open(tab);
        if (tab == ITEM_LIST_TYPE_WEAPON)
            bag->_onWeaponInfo(bag->getActionTouchArea());
        else
            bag->_onArmorInfo(bag->getActionTouchArea());
        auto* window = findWindow<KwEquipmentInfoWindow>();
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(tab == ITEM_LIST_TYPE_WEAPON ? 11u : 21u, window->getEquipmentID());
        EXPECT_EQ(tab == ITEM_LIST_TYPE_WEAPON ? EQUIPMENT_TYPE_WEAPON : EQUIPMENT_TYPE_ARMOR, window->getEquipmentKind());
        EXPECT_EQ(0u, window->getGeneralID());
    }
}

TEST_F(BagTest, TheChestButtonPutsTheChestWindowInTheBagsPlaceAboveTheShop)
{
    addItem(590941, 20);
    player()->cardBag = {{590941, 1}};
    // The shop below the bag tells the outcomes apart: a plain push would leave three windows and
    // a cleared stack just one.
    ui()->pushWindow(KwShopWindow::windowWithMerchandiseListType(3));
    KwBagWindow* bag = open(ITEM_LIST_TYPE_ITEM);
    bag->_onGoToChest(bag->getActionTouchArea());
    const engine::Array* windows = ui()->getWindows();
    ASSERT_EQ(2u, windows->count());
    EXPECT_NE(nullptr, dynamic_cast<KwShopWindow*>(windows->objectAtIndex(0)));
    EXPECT_NE(nullptr, dynamic_cast<KwChestWindow*>(windows->objectAtIndex(1)));
}

// ---- using an item

class BagUseTest : public BagTest {
protected:
    // Gives the player three pieces and selects the item's card as a tap would. The ID needs a
    // record in the item table, or no card is drawn and the check at the end reports it.
    KwBagWindow* openOn(unsigned itemID)
    {
        player()->cardBag[itemID] = 3;
        KwBagWindow* bag = open(ITEM_LIST_TYPE_ITEM);
        for (engine::Node* card : cards(bag))
            if (static_cast<unsigned>(card->getTag()) == itemID) bag->_onItemClick(card->getChildByTag(card->getTag()));
        EXPECT_EQ(itemID, bag->getSelectedID());
        return bag;
    }
    // Changes the shared unlock record in place and keeps its old level. A second call without a
    // restore in between would save the changed level as the old one. _unlock is set last, so a
    // failed lookup leaves TearDown nothing to restore.
    void setUnlockLevel(unsigned level)
    {
        auto* unlock = const_cast<KwUnlockItem*>(KwStaticInfo::shared()->getUnlockItemBySystem("zhuansheng"));
        ASSERT_NE(nullptr, unlock);
        _savedUnlock = unlock->unlockLevel;
        unlock->unlockLevel = level;
        _unlock = unlock;
    }
    void TearDown() override
    {
        if (_unlock) _unlock->unlockLevel = _savedUnlock;
        BagTest::TearDown();
    }
    // Null as long as no level is changed; TearDown relies on this to know whether to write
    // _savedUnlock back.
    KwUnlockItem* _unlock = nullptr;
    unsigned _savedUnlock = 0;
};

TEST_F(BagUseTest, UpgradeItemsOpenTheUpgradeWindowOnceRebirthIsOpenElseTellTheLevel)
{
    // The levels 30 and 5 lie on either side of the lord's own level, so each item type is tried
    // once locked and once open.
    const struct {
        unsigned type;
        unsigned unlockLevel;
        bool opens;
        UPGRADE_POPUP_TYPE mode;
        unsigned text;
    } cases[] = {
        {21, 30, false, UPGRADE_POPUP_TYPE_STAR_RULES, KwBagWindow::STAR_ITEM_LOCKED_TEXT},
        {22, 30, false, UPGRADE_POPUP_TYPE_QUALITY_RULES, KwBagWindow::QUALITY_ITEM_LOCKED_TEXT},
        {21, 5, true, UPGRADE_POPUP_TYPE_STAR_RULES, 0},
        {22, 5, true, UPGRADE_POPUP_TYPE_QUALITY_RULES, 0},
    };
    unsigned id = 590950;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " unlocked at " << c.unlockLevel);
        setUnlockLevel(c.unlockLevel);
        // The level gate of the item does not apply to these two.
        addItem(++id, c.type, 99, 99);
        KwBagWindow* bag = openOn(id);
        // Notices left from the case before would break the comparison with the exact list below.
        KwMainUI::shared()->cleanAllNotices();
        bag->_onUse(bag->getActionTouchArea());
        auto* upgrade = findWindow<KwUpgradeCandidatePopup>();
        if (c.opens) {
            ASSERT_NE(nullptr, upgrade);
            EXPECT_EQ(c.mode, upgrade->getType());
            EXPECT_TRUE(hudNotices().empty());
        } else {
            EXPECT_EQ(nullptr, upgrade);
            std::string text = KwStaticInfo::shared()->getTextByID(c.text);
            std::size_t at = text.find("@1");
            // The text has "@1" where the level belongs, and both locked cases use level 30.
            if (at != std::string::npos) text.replace(at, 2, "30");
            EXPECT_EQ(std::vector<std::string>{text}, hudNotices());
        }
        EXPECT_EQ(0, sent());
        ui()->removeAllUI();
        // Restoring here lets the next round save the true level again; the null pointer keeps
        // TearDown from writing it twice.
        _unlock->unlockLevel = _savedUnlock;
        _unlock = nullptr;
    }
}

TEST_F(BagUseTest, AnItemAboveTheLordsLevelIsRefusedWithItsLevel)
{
    addItem(590961, 17, 1, 11);
    KwBagWindow* bag = openOn(590961);
    bag->_onUse(bag->getActionTouchArea());
    EXPECT_EQ(std::vector<std::string>{"升到11级以后才能使用该物品哦亲!"}, hudNotices());
    EXPECT_EQ(0, sent());
    // The bag stays open while the level rises, so the level is compared at the tap and not when
    // the card was drawn. Level 11 is already enough for an item of level 11.
    player()->level = 11;
    bag->_onUse(bag->getActionTouchArea());
    EXPECT_EQ(1, sent());
}

TEST_F(BagUseTest, ARunningBuffAsksBeforeItIsOverriddenAndOnlyYesSends)
{
    // Each item type is paired with the player's buff slot it fills, named by a member pointer so
    // that one loop serves the three.
    const struct {
        unsigned type;
        KwBuff* KwPlayer::*buff;
    } cases[] = {{1, &KwPlayer::atkBuff}, {2, &KwPlayer::defBuff}, {24, &KwPlayer::protectExploitBuff}};
    unsigned id = 590970;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Two item types of the same kind get different names, so the question shows whether
        // running and chosen are in the right order.
        KwItem* running = addItem(++id, c.type);
        running->name = 60100006;
        KwItem* chosen = addItem(++id, c.type);
        chosen->name = 60100007;
        // A reference to the pointer itself, so the new buff lands in the player's slot and not in
        // a local copy.
        KwBuff*& buff = player()->*c.buff;
        delete buff;
        buff = new KwBuff();
        buff->typeID = running->id;
        buff->remainSec = 60;
        KwBagWindow* bag = openOn(chosen->id);
        requests.clear();
        bag->_onUse(bag->getActionTouchArea());
        KwDialog* dialog = headDialog();
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(std::string("主公你使用的 ") + KwStaticInfo::shared()->getTextByID(60100006) +
                      " 还在生效,确定要使用 " + KwStaticInfo::shared()->getTextByID(60100007) + " 覆盖当前效果吗?",
                  firstText(dialog));
        EXPECT_EQ(0, sent());
        dialog->closeDialog(dialog->getSecondButton());
        EXPECT_EQ(0, sent()) << "no";

        bag->_onUse(bag->getActionTouchArea());
        dialog = headDialog();
        ASSERT_NE(nullptr, dialog);
        dialog->closeDialog(dialog->getFirstButton());
        EXPECT_EQ(1, sent()) << "yes";

        buff->remainSec = 0;
        bag->_onUse(bag->getActionTouchArea());
        EXPECT_EQ(nullptr, headDialog()) << "a spent buff does not ask";
        // The earlier yes is still counted, so this is one request more.
        EXPECT_EQ(2, sent());
        ui()->removeAllUI();
    }
}

TEST_F(BagUseTest, AGeneralYieldingItemWithAFullBagSendsNothingAndOpensTheBagFullPopup)
{
    // Two generals against a limit of two: the bag counts as full when the limit is reached, not
    // first when it is passed.
    setConfig("general_bag_limit", 2);
    addGenerals(2);
    KwBagWindow* bag = openOn(503001); // yields a general
    bag->_onUse(bag->getActionTouchArea());
    EXPECT_EQ(0, sent());
    auto* popup = findPopup<KwExceedsBagLimitPopup>();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(0u, popup->getLimitKind());
}

TEST_F(BagUseTest, AUsedGiftPackFloatsItsTipsOverTheHud)
{
    KwBagWindow* bag = openOn(530001);
    (void)bag;
    // Built by hand in place of the server's answer. The bag opened above just has to be there to
    // receive the message.
    KwGiftPackInfo* gift = new KwGiftPackInfo();
    gift->item = KwStaticInfo::shared()->items().at(530001);
    gift->count = 1;
    KwMessageManager::shared()->postMessage(MESSAGE_USE_GIFT_PACKS_SUCCESS, gift);
    delete gift; // the sender's, as the answer frees it after the delivery
    int tips = 0;
    for (engine::Node* child : KwMainUI::shared()->getChildren())
        if (auto* layer = dynamic_cast<KwGiftPacksTipsLayer*>(child)) {
            ++tips;
            // The gift is already deleted at this point, so the layer must not depend on the
            // sender's object.
            EXPECT_EQ(530001u, layer->getGiftPacksInfo()->id);
        }
    EXPECT_EQ(1, tips);
}

} // namespace
