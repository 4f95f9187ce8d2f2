// The build list of an empty foundation and the building catalogue: the order of the kinds,
// the tiles' income lines and locks, choosing a tile, the cost line, the build button's three
// roads, and the popup closing itself when the building goes up.
#include <gtest/gtest.h>

#include "BusRecorder.h"
#include "ScreenTest.h"
#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Sprite.h"
#include "SpriteFrame.h"
#include "SpriteFrameCache.h"
#include "Texture2D.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxTouchableSpriteSimple.h"
#include "city/KwBuildListPopup.h"
#include "city/KwBuildPopup.h"
#include "city/KwBuildingFrame.h"
#include "data/KwMessageManager.h"
#include "data/KwStaticRecords.h"

namespace {

// The last two digits of an id are the level and the rest is the type, so 800101 is type 8001 at
// level 1. The last two kinds are not in the shipped table: SetUp adds them and TearDown takes
// them out.
constexpr unsigned kTeaHouse = 800101;  // unlock 1, 30 minutes
constexpr unsigned kKind2 = 800201;     // unlock 3, 45 minutes
constexpr unsigned kKind3 = 800301;     // unlock 5, 60 minutes, early price 20
constexpr unsigned kKind8 = 800801;     // unlock 10, 90 minutes
constexpr unsigned kKind10 = 801001;    // unlock 1, 20 minutes
constexpr unsigned kGoldKind = 809901;  // added: gold price 50, 120 minutes, unlock 1
constexpr unsigned kFarKind = 809801;   // added: unlock 40, 59 minutes

// Opens the two building popups over a catalogue enlarged by two kinds. The lord's level is fixed
// here, and the expected order, locks and texts below depend on it.
class BuildPopups : public kwtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        addRecord(kGoldKind, 2, 120, 1, 50);
        addRecord(kFarKind, 1, 59, 40, 700);
        addFrames({"JZ_lbl_dianming_nor.png", "JZ_lbl_dianming_sel.png", "JZ_lbl_dianming_lock.png",
                   "JZ_bar_dipan_nor.png", "JZ_bar_dipan_sel.png", "JZ_bar_dipan_lock.png", "JZ_btn_build.png"});
        // Level 4 lies between the unlock levels 3 of kKind2 and 5 of kKind3, so kKind2 is open
        // and kKind3 is the nearest locked kind. Another level would change the expected order and
        // the lock texts.
        player()->level = 4;
        hud();
    }
    void TearDown() override
    {
        // The table holds raw pointers, so each added record is deleted and its entry erased
        // together; an entry left behind would point at freed memory. This runs before the base
        // class tears the screen down.
        for (unsigned id : _added) {
            delete tables()[id];
            tables().erase(id);
        }
        ScreenTest::TearDown();
    }
    static std::map<unsigned, KwBuilding*>& tables()
    {
        // The accessor hands out the map as const. The cast reaches the shared table itself and
        // not a copy, which is why whatever is inserted must be taken out again in TearDown.
        return const_cast<std::map<unsigned, KwBuilding*>&>(KwStaticInfo::shared()->buildings());
    }
    void addRecord(unsigned id, unsigned costType, unsigned minutes, unsigned unlock, unsigned cost)
    {
        KwBuilding* b = new KwBuilding();
        b->id = id;
        // Integer division drops the two level digits: 809901 / 100 gives type 8099.
        b->type = id / 100;
        b->name = 70100101;
        b->tips = 70200101;
        b->buildingLevel = 1;
        b->unlockLevel = unlock;
        b->costType = costType;
        b->buildCost = cost;
        b->profitCD = minutes;
        b->profitSilver = 100;
        b->directBuildCost = 30;
        b->artResource = "ZC_building_test";
        tables()[id] = b;
        _added.push_back(id);
    }
    // Opens the build list for one foundation and runs a frame before the test looks at it. The
    // base is the slot number that a build success message must carry to close this popup.
    KwBuildPopup* open(unsigned base = 2)
    {
        KwBuildPopup* popup = KwBuildPopup::popupWithBuildingBaseId(base);
        ui()->pushPopupAtBack(popup);
        step.frames(1);
        return popup;
    }
    // Finds a tile by its building id, wherever the sorting has put it. The result is null when no
    // tile has the id.
    static KwBuildingFrame* tileOf(KwBuildPopup* popup, unsigned id)
    {
        for (KwBuildingFrame* tile : popup->getTiles())
            if (tile->getBuilding()->id == id) return tile;
        return nullptr;
    }
    std::vector<unsigned> _added;
};

TEST_F(BuildPopups, UnlockedKindsComeFirstByIncomePeriodThenLockedOnesByLevel)
{
    // At level 4 the open kinds come by period: 20, 30, 45 and 120 minutes. The locked ones follow
    // by unlock level: 5, 10 and 40. kFarKind's 59 minutes would put it before kGoldKind if locks
    // did not count first.
    const std::vector<unsigned> expected = {kKind10, kTeaHouse, kKind2, kGoldKind, kKind3, kKind8, kFarKind};
    EXPECT_EQ(expected, KwBuildPopup::sortedBuildingKinds());
    KwBuildPopup* popup = open();
    ASSERT_EQ(expected.size(), popup->getTiles().size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i], popup->getTiles()[i]->getBuilding()->id);
        EXPECT_FLOAT_EQ(138.0f * i, popup->getTiles()[i]->getPosition().x);
        EXPECT_FLOAT_EQ(20, popup->getTiles()[i]->getPosition().y);
    }
    // The content is as wide as its tiles together: 7 tiles of 138 points make 966. The last tile
    // starts at 828.
    EXPECT_FLOAT_EQ(138.0f * expected.size(), popup->getScrollList()->_internalNode->getContentSize().width);
    EXPECT_FLOAT_EQ(67, popup->getScrollList()->getPosition().y);
}

TEST(BuildingFrameText, TheIncomePeriodReadsInMinutesWholeHoursOrTenthsOfHours)
{
    // The cases sit around the change of unit. 59 stays in minutes, 60 becomes 1 hour, 90 / 60
    // shows one decimal as 1.5, and 120 drops the decimal again.
    const struct {
        unsigned minutes;
        const char* text;
    } cases[] = {
        {59, "收益500 / 59分钟"}, {60, "收益500 / 1小时"}, {90, "收益500 / 1.5小时"}, {120, "收益500 / 2小时"},
    };
    for (const auto& c : cases) {
        KwBuilding b;
        b.profitSilver = 500;
        b.profitCD = c.minutes;
        EXPECT_EQ(c.text, KwBuildingFrame::profitText(&b)) << c.minutes;
    }
}

TEST_F(BuildPopups, ALockedTileShowsItsLevelAndTheEarlyGoldPriceAndNeverLightsUp)
{
    KwBuildPopup* popup = open();
    KwBuildingFrame* locked = tileOf(popup, kKind3);
    ASSERT_NE(nullptr, locked);
    EXPECT_FALSE(locked->isUnlocked());
    engine::Node* lock = locked->getChildByTag(KwBuildingFrame::LOCK_TAG);
    ASSERT_NE(nullptr, lock);
    auto* level = dynamic_cast<engine::LabelBMFont*>(lock->getChildByTag(1));
    ASSERT_NE(nullptr, level);
    EXPECT_EQ("Lv5解锁", level->getString());
    EXPECT_EQ("JZ_lbl_dianming_lock.png", locked->getPlate()->getFrameName());
    EXPECT_EQ("JZ_bar_dipan_lock.png", locked->getBar()->getFrameName());
    auto* early = dynamic_cast<engine::LabelBMFont*>(locked->getChildByTag(KwBuildingFrame::EARLY_CAPTION_TAG));
    ASSERT_NE(nullptr, early);
    EXPECT_EQ("提前建造:", early->getString());
    EXPECT_NE(nullptr, locked->getChildByTag(KwBuildingFrame::EARLY_PRICE_TAG));
    // Selecting a locked tile must leave its light off and its plate on the lock picture, even
    // though the call itself is accepted.
    locked->setSelected(true);
    EXPECT_FALSE(locked->getLight()->isVisible());
    EXPECT_EQ("JZ_lbl_dianming_lock.png", locked->getPlate()->getFrameName());

    // From here on this local hides the fixture's open(), so no further popup can be opened by
    // that name in this test.
    KwBuildingFrame* open = tileOf(popup, kTeaHouse);
    EXPECT_TRUE(open->isUnlocked());
    EXPECT_EQ(nullptr, open->getChildByTag(KwBuildingFrame::LOCK_TAG));
    EXPECT_EQ(nullptr, open->getChildByTag(KwBuildingFrame::EARLY_CAPTION_TAG));
    // The price of a gold kind is in gold, of a silver one in silver.
    auto price = [&](unsigned id) {
        return static_cast<engine::LabelBMFont*>(tileOf(popup, id)->getChildByTag(KwBuildingFrame::PRICE_TAG));
    };
    EXPECT_EQ("Font/yellow_24.fnt", price(kGoldKind)->getFntFile());
    EXPECT_EQ("50", price(kGoldKind)->getString());
    EXPECT_EQ("Font/white_24.fnt", price(kTeaHouse)->getFntFile());
    EXPECT_EQ("1000", price(kTeaHouse)->getString());
}

TEST_F(BuildPopups, OpeningChoosesTheFirstTileOnceAndATapSwapsTheLight)
{
    // The recorder has to exist before the popup opens, because opening already posts the first
    // selection message.
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_BUILDING_SELECTED});
    KwBuildPopup* popup = open();
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_BUILDING_SELECTED));
    KwBuildingFrame* first = popup->getTiles()[0];
    KwBuildingFrame* second = popup->getTiles()[1];
    EXPECT_EQ(kKind10, popup->getSelectedId());
    EXPECT_TRUE(first->getLight()->isVisible());
    EXPECT_EQ("JZ_lbl_dianming_sel.png", first->getPlate()->getFrameName());
    EXPECT_FALSE(second->getLight()->isVisible());

    tap(second->getTouchArea());
    EXPECT_EQ(kTeaHouse, popup->getSelectedId());
    EXPECT_EQ(2, bus.count(MESSAGE_TUTORIAL_BUILDING_SELECTED));
    EXPECT_TRUE(second->getLight()->isVisible());
    EXPECT_EQ("JZ_lbl_dianming_sel.png", second->getPlate()->getFrameName());
    EXPECT_EQ("JZ_bar_dipan_sel.png", second->getBar()->getFrameName());
    EXPECT_FALSE(first->getLight()->isVisible());
    EXPECT_EQ("JZ_lbl_dianming_nor.png", first->getPlate()->getFrameName());
    EXPECT_EQ("JZ_bar_dipan_nor.png", first->getBar()->getFrameName());
}

TEST_F(BuildPopups, ATileBeyondTheListsVisibleBandIgnoresATap)
{
    KwBuildPopup* popup = open();
    // The fourth tile starts at x 32 + 414 = 446, beyond the band that ends at 442.
    KwBuildingFrame* hidden = popup->getTiles()[3];
    // The height is the list's 67, plus the tile's 20, plus 80 into the tile. The x of 450 is
    // inside the fourth tile, so only the band's right edge can be what rejects the tap.
    finger.tap(engine::Point(450, 67 + 20 + 80));
    EXPECT_EQ(kKind10, popup->getSelectedId());
    EXPECT_FALSE(hidden->isSelected());
    // Inside the band the third tile answers.
    finger.tap(engine::Point(32 + 276 + 69, 67 + 20 + 80));
    // The third tile starts at 32 + 2 * 138 = 308, and 69 more is half a tile's step, so the tap
    // landed at x 377, well before 442.
    EXPECT_EQ(kKind2, popup->getSelectedId());
}

TEST_F(BuildPopups, TheCostLineNamesThePriceAndCurrencyOrTheLevelToWaitFor)
{
    KwBuildPopup* popup = open();
    const struct {
        unsigned id;
        const char* text;
    } cases[] = {
        {kTeaHouse, "建造费用：1000银币"},
        {kGoldKind, "建造费用：50元宝"},
        {kKind3, "主公达到5级可建造，现在花费20元宝即可提前建造"},
    };
    for (const auto& c : cases) {
        // The choice is made by the method and not by a tap, because the gold kind is the fourth
        // tile and lies outside the band that takes touches.
        popup->_selectBuilding(c.id);
        EXPECT_EQ(c.text, popup->getCostLabel()->getString()) << c.id;
    }
}

TEST_F(BuildPopups, TheBuildButtonSendsAtOnceOrAsksFirst)
{
    // With no money the sender refuses each build with a lack-of-money message. That message is
    // the sign that the build was really attempted, and its currency tells which price was
    // charged.
    player()->silver = 0;
    player()->gold = 0;
    const struct {
        unsigned id;
        bool asks;
        const char* dialog; // "" for the node dialog of a locked kind
        int refusal;        // what the sender says when the lord says yes (or at once)
    } cases[] = {
        {kTeaHouse, false, "", MESSAGE_LACK_MONEY_SILVER},
        {kKind3, true, "主公达到5级可建造，现在花费20元宝即可提前建造", MESSAGE_LACK_MONEY_GOLD},
        {kGoldKind, true, "确认花费50元宝去建造这个建筑吗？", MESSAGE_LACK_MONEY_GOLD},
    };
    for (const auto& c : cases) {
        KwBuildPopup* popup = open();
        popup->_selectBuilding(c.id);
        // The recorder starts anew for each case, so a refusal from the round before cannot be
        // counted again.
        kwtest::BusRecorder bus({MESSAGE_LACK_MONEY_SILVER, MESSAGE_LACK_MONEY_GOLD});
        popup->_onBuildClick();
        if (!c.asks) {
            EXPECT_EQ(nullptr, headDialog()) << c.id;
            EXPECT_EQ(1, bus.count(c.refusal)) << c.id;
        } else {
            KwDialog* dialog = headDialog();
            ASSERT_NE(nullptr, dialog) << c.id;
            // While the dialog is open nothing may have been attempted. The refusal comes only
            // after the tap on the first button, which is the yes.
            EXPECT_EQ(0u, bus.entries().size()) << c.id;
            std::string shown = firstText(dialog);
            EXPECT_NE(std::string::npos, shown.find(c.dialog)) << shown;
            tap(dialog->getFirstButton());
            EXPECT_EQ(1, bus.count(c.refusal)) << c.id;
            EXPECT_EQ(nullptr, headDialog());
        }
        ui()->closePopup(popup);
        step.frames(1);
    }
}

TEST_F(BuildPopups, TheBuildOnItsOwnBaseClosesThisPopupEvenBehindAnother)
{
    KwBuildPopup* popup = open(2);
    // The extra reference keeps the popup alive after it has closed itself, so that its parent can
    // still be read below. The release at the end balances it.
    popup->retain();
    KwPopup* front = new KwPopup();
    front->init(ui()->allocateTouchPriority());
    front->autorelease();
    ui()->pushPopupAtFront(front);
    // Slot 3 is another foundation, so the popup opened for slot 2 has to stay. The next message
    // carries its own slot and closes it, although another popup lies in front.
    KwMessageManager::shared()->postMessage(MESSAGE_BUILD_BUILDING_SUCCESS, KwMessageObjectFromInt(3));
    EXPECT_NE(nullptr, findPopup<KwBuildPopup>());
    KwMessageManager::shared()->postMessage(MESSAGE_BUILD_BUILDING_SUCCESS, KwMessageObjectFromInt(2));
    EXPECT_EQ(nullptr, findPopup<KwBuildPopup>());
    EXPECT_EQ(front, ui()->getPopups()->objectAtIndex(0));
    EXPECT_EQ(nullptr, popup->getParent());
    popup->release();
}

TEST_F(BuildPopups, TheCatalogueShowsTheChosenKindsTipsAndHasNoBuildButton)
{
    KwBuildListPopup* popup = KwBuildListPopup::popup();
    ui()->pushPopupAtFront(popup);
    step.frames(1);
    EXPECT_EQ(nullptr, popup->getBuildButton());
    EXPECT_EQ(nullptr, popup->getCostLabel());
    // Without the cost line and the build button the list sits 50 points lower than the 67 of the
    // build popup.
    EXPECT_FLOAT_EQ(17, popup->getScrollList()->getPosition().y);
    // Nothing has been tapped yet, so the tips are those of the first tile, kKind10. Its text id
    // ends in 1001 as the building id does, and kKind2's ends in 0201.
    EXPECT_EQ(KwStaticInfo::shared()->getTextByID(70201001), popup->getTopLabel()->getString());
    tap(popup->getTiles()[2]->getTouchArea());
    EXPECT_EQ(kKind2, popup->getSelectedId());
    EXPECT_EQ(KwStaticInfo::shared()->getTextByID(70200201), popup->getTopLabel()->getString());
    EXPECT_TRUE(popup->getTiles()[2]->getLight()->isVisible());
}

TEST_F(BuildPopups, ACatalogueAndABuildListOpenTogetherEachAnswerOnlyTheirOwnTiles)
{
    KwBuildPopup* build = open();
    KwBuildListPopup* list = KwBuildListPopup::popup();
    ui()->pushPopupAtFront(list);
    step.frames(1);
    // The second tile is tapped in the front popup. The build list behind has the same kind of
    // tile, but must keep the kKind10 it chose on opening.
    tap(list->getTiles()[1]->getTouchArea());
    EXPECT_EQ(kTeaHouse, list->getSelectedId());
    EXPECT_EQ(kKind10, build->getSelectedId());
}

} // namespace
