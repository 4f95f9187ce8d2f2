// The upgrade popup of a building and the income report: the rows and their colours against
// the lord's purse and bag, the make-up of missing bricks and its price, the redraw after the
// bricks were bought, the notices of a refusal, closing on the upgrade's start, and the
// report's values and revenge road.
#include <gtest/gtest.h>

#include "BusRecorder.h"
#include "ScreenTest.h"
#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "VxButton.h"
#include "battle/KwMessageWindow.h"
#include "city/KwBuildingFrame.h"
#include "city/KwBuildingIncomePopup.h"
#include "city/KwBuildingUpgradePopup.h"
#include "data/KwBuildingAttributes.h"
#include "data/KwMessageManager.h"
#include "data/KwStaticRecords.h"
#include "store/KwShop.h"

namespace {

constexpr unsigned kTeaHouse1 = 800101;  // upgrade 2000 silver, 5 bricks, 600; next 800102 opens at 6
// This id must be one the loaded records do not use, because SetUp overwrites whatever stands
// under it and TearDown deletes and erases it.
constexpr unsigned kGoldHouse = 809701;  // added: upgrade 100 gold, next 800102
constexpr unsigned kBrick = KwBuildingUpgradePopup::BRICK_ITEM_ID;

// Sets up a lord of level 6, who just meets the opening level of 800102, and adds a gold-priced
// building to the shared records. A test fills a slot with putBuilding, sets the purse, the bag
// and the offers, and then calls open, since the popup's rows are drawn from the state it finds.
// The records and the shop are shared singletons, so what a test adds there has to be taken out
// again in TearDown.
class UpgradePopups : public kwtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // A copy of the tea house record, so the gold house keeps its 5 bricks and its next level
        // 800102, and only the id, the cost type and the cost differ.
        KwBuilding* gold = new KwBuilding(*KwStaticInfo::shared()->buildings().at(kTeaHouse1));
        gold->id = kGoldHouse;
        gold->upgradeCostType = 2;
        gold->upgradeCost = 100;
        buildings()[kGoldHouse] = gold;
        player()->level = 6;
        hud();
    }
    // The shop and the added record are cleaned up before the base class takes down the screen.
    // Offers left behind would change the brick price in later tests, and a record left behind
    // would stay in the shared map.
    void TearDown() override
    {
        KwShop::shared()->clearMerchandises();
        delete buildings()[kGoldHouse];
        buildings().erase(kGoldHouse);
        ScreenTest::TearDown();
    }
    // The records are handed out as const, and the cast lets the fixture add its entry. Changes go
    // straight into the map the game code reads, not into a copy.
    static std::map<unsigned, KwBuilding*>& buildings()
    {
        return const_cast<std::map<unsigned, KwBuilding*>&>(KwStaticInfo::shared()->buildings());
    }
    // Replaces what stands in the slot. The old building is deleted first, and an empty slot
    // holding null is fine, as deleting null does nothing.
    void putBuilding(unsigned slot, unsigned typeID)
    {
        delete player()->buildings[slot];
        player()->buildings[slot] = new KwBuildingAttributes(typeID);
    }
    // The offer goes to the shop and no pointer to it is kept here; clearMerchandises in TearDown
    // removes it.
    static void offerBricks(unsigned id, unsigned amount, double price, double discount)
    {
        KwMerchandise* offer = new KwMerchandise();
        offer->id = id;
        offer->itemID = kBrick;
        offer->itemAmount = amount;
        offer->price = price;
        offer->discountPrice = discount;
        KwShop::shared()->putMerchandise(offer);
    }
    // Needs an upgradable building in the slot: createWithBaseIndex gives null for an empty slot
    // or a top level, and the result is pushed unchecked. The single frame lets the popup settle
    // before a test looks at it.
    KwBuildingUpgradePopup* open(unsigned slot = 1)
    {
        KwBuildingUpgradePopup* popup = KwBuildingUpgradePopup::createWithBaseIndex(slot);
        ui()->pushPopupAtBack(popup);
        step.frames(1);
        return popup;
    }
    // Gives null if the tag is absent or its node is no LabelTTF, so use it only for rows the
    // popup is expected to show.
    static engine::LabelTTF* row(KwBuildingUpgradePopup* popup, int tag)
    {
        return dynamic_cast<engine::LabelTTF*>(popup->getInfoNode()->getChildByTag(tag));
    }
    static bool red(engine::LabelTTF* label) { return label->getColor() == KwBuildingUpgradePopup::RED; }
};

TEST_F(UpgradePopups, TheRowsShowTheNextLevelAndRedWhatTheLordLacks)
{
    putBuilding(1, kTeaHouse1);
    // One silver below the cost of 2000 is the closest purse that must turn the row red. With 3 of
    // 5 bricks in the bag, 2 are missing.
    player()->silver = 1999;
    player()->cardBag[kBrick] = 3;
    KwBuildingUpgradePopup* popup = open();
    ASSERT_NE(nullptr, popup->getInfoNode());
    EXPECT_EQ(800102u, popup->getNextLevelFrame()->getBuilding()->id);
    EXPECT_EQ("Lv6", row(popup, KwBuildingUpgradePopup::LEVEL_TAG)->getString());
    EXPECT_FALSE(red(row(popup, KwBuildingUpgradePopup::LEVEL_TAG)));
    EXPECT_EQ("600分钟", row(popup, KwBuildingUpgradePopup::TIME_TAG)->getString());
    EXPECT_EQ("2000", row(popup, KwBuildingUpgradePopup::COST_TAG)->getString());
    EXPECT_TRUE(red(row(popup, KwBuildingUpgradePopup::COST_TAG)));
    EXPECT_EQ("3", row(popup, KwBuildingUpgradePopup::BRICKS_HELD_TAG)->getString());
    EXPECT_TRUE(red(row(popup, KwBuildingUpgradePopup::BRICKS_HELD_TAG)));
    EXPECT_EQ("/5", row(popup, KwBuildingUpgradePopup::BRICKS_NEEDED_TAG)->getString());
    EXPECT_EQ(2u, popup->getMissingBricks());
    EXPECT_NE(nullptr, popup->getInfoNode()->getChildByTag(KwBuildingUpgradePopup::MAKE_UP_TAG));
    EXPECT_EQ(KwBuildingUpgradePopup::DIMMED, popup->getUpgradeButton()->getColor());
    // The upgrade button lands at (240, 80) of the popup.
    const engine::Point at = popup->getInfoNode()->getPosition() + popup->getUpgradeButton()->getPosition();
    EXPECT_FLOAT_EQ(240, at.x);
    EXPECT_FLOAT_EQ(80, at.y);
}

TEST_F(UpgradePopups, ALowLevelIsRedAndEnoughOfEverythingLeavesAllBlackWithoutMakeUp)
{
    putBuilding(1, kTeaHouse1);
    player()->level = 5;
    // Silver and bricks match the needs exactly, so having just as much as is asked counts as
    // enough.
    player()->silver = 2000;
    player()->cardBag[kBrick] = 5;
    KwBuildingUpgradePopup* popup = open();
    EXPECT_TRUE(red(row(popup, KwBuildingUpgradePopup::LEVEL_TAG)));
    EXPECT_FALSE(red(row(popup, KwBuildingUpgradePopup::COST_TAG)));
    EXPECT_FALSE(red(row(popup, KwBuildingUpgradePopup::BRICKS_HELD_TAG)));
    EXPECT_EQ(0u, popup->getMissingBricks());
    EXPECT_EQ(nullptr, popup->getInfoNode()->getChildByTag(KwBuildingUpgradePopup::MAKE_UP_TAG));
    // The level is still too low here, yet the button is not dimmed: a red level row alone does
    // not dim it.
    EXPECT_NE(KwBuildingUpgradePopup::DIMMED, popup->getUpgradeButton()->getColor());
}

TEST_F(UpgradePopups, AGoldCostIsHeldAgainstTheGoldNotTheSilver)
{
    putBuilding(1, kGoldHouse);
    player()->cardBag[kBrick] = 5;
    // Each case would come out the other way round if the cost were held against silver: 0 silver
    // would be red and 100000 would be black.
    const struct {
        unsigned silver, gold;
        bool red;
    } cases[] = {{0, 100, false}, {100000, 99, true}};
    for (const auto& c : cases) {
        player()->silver = c.silver;
        player()->gold = c.gold;
        KwBuildingUpgradePopup* popup = open();
        EXPECT_EQ("100", row(popup, KwBuildingUpgradePopup::COST_TAG)->getString());
        EXPECT_EQ(c.red, red(row(popup, KwBuildingUpgradePopup::COST_TAG))) << c.silver << " " << c.gold;
        // Closing the popup makes the next round open a new one, drawn from that round's purse.
        ui()->closePopup(popup);
        step.frames(1);
    }
}

TEST_F(UpgradePopups, TheMakeUpAsksForTheMissingBricksAtTheShopsSinglePrice)
{
    putBuilding(1, kTeaHouse1);
    player()->silver = 5000;
    player()->cardBag[kBrick] = 3;
    offerBricks(7, 5, 20, 0);  // a bundle: not the unit price
    offerBricks(9, 1, 12, 8);  // the unit offer, discounted
    offerBricks(11, 1, 3, 0);  // a later unit offer
    // The bundle is passed over, not divided into 20 / 5 = 4. Of the two single offers the first
    // one counts, at its discounted 8 instead of 12, even though the later one costs only 3.
    EXPECT_EQ(8u, KwBuildingUpgradePopup::brickUnitPrice());
    KwBuildingUpgradePopup* popup = open();
    popup->_onBuyBrickDialog();
    KwDialog* dialog = headDialog();
    ASSERT_NE(nullptr, dialog);
    // Two bricks short at 8 gold each: the count where it counts bricks, the total where it
    // names the price.
    EXPECT_EQ("砖块不足，还差2块，是否花费16元宝购买？", firstText(dialog));
}

TEST_F(UpgradePopups, WithoutAUnitOfferTheMakeUpSaysNoBrickIsOnSaleAndAsksNothing)
{
    putBuilding(1, kTeaHouse1);
    player()->cardBag[kBrick] = 3;
    offerBricks(7, 5, 20, 0);
    // A price of 0 stands for no single offer, even though a bundle of bricks is on sale.
    EXPECT_EQ(0u, KwBuildingUpgradePopup::brickUnitPrice());
    KwBuildingUpgradePopup* popup = open();
    popup->_onBuyBrickDialog();
    EXPECT_EQ(nullptr, headDialog());
    // Nothing failed: no network notice, but what is true.
    EXPECT_EQ(std::vector<std::string>{KwBuildingUpgradePopup::NO_BRICK_ON_SALE_NOTICE}, notices());
}

TEST_F(UpgradePopups, BoughtBricksRedrawTheRowsInBlackAndTheMakeUpGoes)
{
    putBuilding(1, kTeaHouse1);
    player()->silver = 5000;
    player()->cardBag[kBrick] = 3;
    KwBuildingUpgradePopup* popup = open();
    // Changing the bag alone tells the popup nothing; the message is what makes it redraw. No
    // frame is stepped afterwards, so the redraw must be done by the time postMessage returns. The
    // rows are then looked up afresh, not kept from before.
    player()->cardBag[kBrick] = 5;
    KwMessageManager::shared()->postMessage(MESSAGE_BUY_BRICK_SUCCESS, nullptr);
    ASSERT_NE(nullptr, popup->getInfoNode());
    EXPECT_EQ("5", row(popup, KwBuildingUpgradePopup::BRICKS_HELD_TAG)->getString());
    EXPECT_FALSE(red(row(popup, KwBuildingUpgradePopup::BRICKS_HELD_TAG)));
    EXPECT_EQ(nullptr, popup->getInfoNode()->getChildByTag(KwBuildingUpgradePopup::MAKE_UP_TAG));
}

TEST_F(UpgradePopups, RefusalsAreToldAsNotices)
{
    putBuilding(1, kTeaHouse1);
    open();
    KwMessageManager::shared()->postMessage(MESSAGE_UPGRADE_FAIL_LACK_BRICKS, nullptr);
    KwMessageManager::shared()->postMessage(MESSAGE_UPGRADE_FAIL_PLAYER_LV_NOT_ENOUGH, nullptr);
    // Whole lists are compared, so an extra notice or a swapped order fails too. The level named
    // is the 6 that 800102 asks for.
    const std::vector<std::string> expected = {"主公，咱们的砖头不够升级这个建筑了！", "主公达到6级才能继续升级"};
    EXPECT_EQ(expected, hudNotices());
}

TEST_F(UpgradePopups, TheUpgradeButtonSendsEvenWhenShortAndTheSenderRefuses)
{
    addFrames({"main_btn_shengji2.png"});
    putBuilding(1, kTeaHouse1);
    player()->cardBag[kBrick] = 1;
    KwBuildingUpgradePopup* popup = open();
    // The recorder has to exist before the tap, or the refusal would go by uncounted. The lord
    // holds 1 of 5 bricks, and the tap must still get through to the sender.
    kwtest::BusRecorder bus({MESSAGE_UPGRADE_FAIL_LACK_BRICKS});
    tap(popup->getUpgradeButton());
    EXPECT_EQ(1, bus.count(MESSAGE_UPGRADE_FAIL_LACK_BRICKS));
}

TEST_F(UpgradePopups, TheUpgradesStartClosesThisPopupEvenBehindAnother)
{
    putBuilding(1, kTeaHouse1);
    KwBuildingUpgradePopup* popup = open(1);
    // The extra reference keeps the popup alive after it closes, and is given back at the end of
    // the test.
    popup->retain();
    KwPopup* front = new KwPopup();
    front->init(ui()->allocateTouchPriority());
    front->autorelease();
    ui()->pushPopupAtFront(front);
    // The message carries the slot of the building whose upgrade began. Slot 4 is not this
    // popup's, so it stays open; slot 1 is, so it closes although another popup lies in front.
    KwMessageManager::shared()->postMessage(MESSAGE_UPGRADE_BUILDING_START_SUCCESS, KwMessageObjectFromInt(4));
    EXPECT_NE(nullptr, findPopup<KwBuildingUpgradePopup>());
    KwMessageManager::shared()->postMessage(MESSAGE_UPGRADE_BUILDING_START_SUCCESS, KwMessageObjectFromInt(1));
    EXPECT_EQ(nullptr, findPopup<KwBuildingUpgradePopup>());
    EXPECT_EQ(front, ui()->getPopups()->objectAtIndex(0));
    popup->release();
}

TEST_F(UpgradePopups, ATopLevelBuildingHasNoUpgradePopup)
{
    putBuilding(1, 800105);
    EXPECT_EQ(nullptr, KwBuildingUpgradePopup::createWithBaseIndex(1));
    // Nothing was put into slot 30, so this covers the missing building, while the line above
    // covers a building with no next level.
    EXPECT_EQ(nullptr, KwBuildingUpgradePopup::createWithBaseIndex(30));
}

TEST_F(UpgradePopups, TheIncomeReportShowsBothSumsAndRevengeOpensTheReportsOverNoPopup)
{
    KwBuildingIncomePopup* popup = KwBuildingIncomePopup::popupWithValues(1500, 900);
    ui()->pushPopupAtBack(popup);
    step.frames(1);
    // The cast is unchecked, so pass only tags whose child is a LabelBMFont; the report's text is
    // a LabelTTF and is read separately.
    auto bm = [&](int tag) { return static_cast<engine::LabelBMFont*>(popup->getChildByTag(tag))->getString(); };
    EXPECT_EQ("1500", bm(KwBuildingIncomePopup::FULL_TAG));
    EXPECT_EQ("900", bm(KwBuildingIncomePopup::RECEIVED_TAG));
    EXPECT_EQ(KwStaticInfo::shared()->getTextByID(10010819),
              static_cast<engine::LabelTTF*>(popup->getChildByTag(KwBuildingIncomePopup::TEXT_TAG))->getString());
    EXPECT_FLOAT_EQ(popup->getRevengeButton()->getPosition().x + 110, popup->getAcceptButton()->getPosition().x);
    popup->_goMessageWindow();
    EXPECT_EQ(nullptr, findPopup<KwBuildingIncomePopup>());
    EXPECT_NE(nullptr, findWindow<KwMessageWindow>());
}

TEST_F(UpgradePopups, TheIncomeReportsOtherButtonsOnlyClose)
{
    addFrames({"main_btn_close.png", "main_btn_renle.png"});
    // The first round taps the close button and the second the accept button, each on a new popup.
    for (int which = 0; which < 2; ++which) {
        KwBuildingIncomePopup* popup = KwBuildingIncomePopup::popupWithValues(10, 5);
        ui()->pushPopupAtBack(popup);
        step.frames(1);
        tap(which == 0 ? popup->getCloseButton() : popup->getAcceptButton());
        EXPECT_EQ(nullptr, findPopup<KwBuildingIncomePopup>());
        // Unlike the revenge road, neither button may leave a window open behind it.
        EXPECT_EQ(0u, listedUI());
    }
}

} // namespace
