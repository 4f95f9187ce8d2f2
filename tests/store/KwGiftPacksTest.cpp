// The gift-pack notices: the plate sliding in and out, its two buttons, and the tips that rise
// line by line for what a used pack gave.
#include <gtest/gtest.h>

#include "LabelBMFont.h"
#include "ScreenTest.h"
#include "bag/KwBagWindow.h"
#include "data/KwStaticRecords.h"
#include "store/KwGiftPackDialogPopup.h"
#include "store/KwGiftPacksTipsLayer.h"
#include "shell/KwPopupWindow.h"

namespace {

// Covers the notice popup, which lives in the UI manager, and the tips layer, a plain child of the
// HUD. Both are built from the same pack, and time is moved on by hand to catch their animations
// midway.
class GiftPacksTest : public kwtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        hud();
        addFrames({"SJ_bg_giftpacks.png"}, 300, 120);
    }
    // Removes the popups while pack, whose address show() handed them, still exists.
    void TearDown() override
    {
        ui()->removeAllUI();
        ScreenTest::TearDown();
    }
    // Pushes the notice at the back as a unique popup and runs one frame; the plate is still
    // sliding in when it returns.
    KwGiftPackDialogPopup* show()
    {
        KwGiftPackDialogPopup* d = KwGiftPackDialogPopup::dialogLayerWithGiftPacksInfo(&pack);
        ui()->uniqPushPopupAtBack(d);
        step.frames(1);
        return d;
    }
    // Adds the layer to the HUD, where it runs by itself and goes when its lines are done. The
    // count is the number of packs used.
    KwGiftPacksTipsLayer* tips(const KwItem& item, unsigned count = 1)
    {
        KwGiftPacksTipsLayer* layer = KwGiftPacksTipsLayer::tipsLayerWithGiftPacksInfo(&item, count);
        KwMainUI::shared()->addChild(layer, 8);
        return layer;
    }
    // Compares addresses without touching the layer, so it can also be asked about one that has
    // already been removed and freed.
    static bool onHud(KwGiftPacksTipsLayer* layer)
    {
        for (engine::Node* child : KwMainUI::shared()->getChildren())
            if (child == layer) return true;
        return false;
    }
    // The lines shown now.
    static std::vector<std::string> shown(KwGiftPacksTipsLayer* layer)
    {
        std::vector<std::string> texts;
        // A line that is waiting or has finished stays in the list but is invisible, so visibility
        // tells which ones are showing.
        for (engine::LabelBMFont* line : layer->getLines())
            if (line->isVisible()) texts.push_back(line->getString());
        return texts;
    }

    // Without silver, gold or contents, this is an empty pack. Tests that need tips copy it and
    // fill in the copy.
    KwItem pack = [] {
        KwItem item;
        item.id = 530002;
        item.itemType = 17;
        item.unlockedLevel = 10;
        return item;
    }();
};

TEST_F(GiftPacksTest, ThePlateSlidesDownToShowAllButItsTopFiftyPoints)
{
    KwGiftPackDialogPopup* d = KwGiftPackDialogPopup::dialogLayerWithGiftPacksInfo(&pack);
    EXPECT_EQ(KwGiftPackDialogPopup::POPUP_TYPE, d->getType());
    // 120 high: it starts just above the top edge and comes down 120 - 50.
    const float start = 60 + 320;
    // The plate's centre is half its height, 60, above the top edge at 320, so its lower side just
    // touches the edge.
    EXPECT_FLOAT_EQ(start, d->getPlate()->getPositionY());
    ui()->uniqPushPopupAtBack(d);
    step.seconds(0.75f);
    // The centre ends at 310 and the plate spans 250 to 370: 70 points show below the edge and 50
    // stay hidden above it.
    EXPECT_FLOAT_EQ(start - 70, d->getPlate()->getPositionY());
}

TEST_F(GiftPacksTest, LaterSlidesThePlateUpThenCloses)
{
    KwGiftPackDialogPopup* d = show();
    // Lets the slide in finish, so that the way up starts from the resting place.
    step.seconds(0.75f);
    d->_onGiftPacksDialogDoNothing(nullptr);
    // At 0.35 s the plate is still moving and the popup must exist; at 0.75 s both the slide and
    // the close are over.
    step.seconds(0.35f);
    EXPECT_NE(nullptr, findPopup<KwGiftPackDialogPopup>()) << "still sliding";
    step.seconds(0.4f);
    EXPECT_EQ(nullptr, findPopup<KwGiftPackDialogPopup>());
}

TEST_F(GiftPacksTest, OpenTheBagShowsTheItemsTabAtOnceAndCloses)
{
    KwGiftPackDialogPopup* d = show();
    d->_onGiftPacksDialogShouldGoBag(nullptr);
    // No frame is run after the click, so the bag must open and the notice close within the
    // handler, without a slide.
    auto* bag = findWindow<KwBagWindow>();
    ASSERT_NE(nullptr, bag);
    EXPECT_EQ(ITEM_LIST_TYPE_ITEM, bag->getCurrentTab());
    EXPECT_EQ(nullptr, findPopup<KwGiftPackDialogPopup>());
}

TEST_F(GiftPacksTest, ClosingRemovesTheNoticeNotTheFrontPopup)
{
    KwGiftPackDialogPopup* d = show();
    KwPopup* front = KwPopupWindow::createWithStyle(POPUP_WINDOW_STYLE_PLAIN, ui()->allocateTouchPriority());
    // The notice now lies behind another popup. A close that took the front one would remove the
    // wrong popup.
    ui()->pushPopupAtFront(front);
    d->closePopup();
    EXPECT_EQ(nullptr, findPopup<KwGiftPackDialogPopup>());
    EXPECT_EQ(front, findPopup<KwPopupWindow>());
}

TEST_F(GiftPacksTest, TipsRiseOneLineAfterAnotherAndTheLayerGoesAfterTheLast)
{
    KwItem item = pack;
    item.silver = 500;
    item.gold = 20;
    // The map is ordered by id, so the line for 503002 comes before the one for 510001, after
    // silver and gold.
    item.contents = std::map<unsigned, unsigned>{{503002, 3}, {510001, 2}};
    KwGiftPacksTipsLayer* layer = tips(item);
    const std::vector<std::string> lines = {"获得银币  500", "获得元宝  20",
                                            std::string("获得: ") + KwStaticInfo::shared()->getTextByID(60100003) + " ×3",
                                            std::string("获得: ") + KwStaticInfo::shared()->getTextByID(60100004) + " ×2"};
    ASSERT_EQ(4u, layer->getLines().size());
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i], layer->getLines()[i]->getString());
    EXPECT_EQ(engine::Color3B(255, 255, 0), layer->getLines()[1]->getColor());
    EXPECT_EQ(engine::Color3B(40, 242, 50), layer->getLines()[2]->getColor());
    // Each line shows from its start (0.4, 1.65, 2.9, 4.15 s) for 1.65 s.
    const struct {
        // Seconds since the layer was added. Lines start 1.25 s apart but last 1.65 s, so
        // neighbours overlap for 0.4 s: the second starts at 1.65 and the first goes at 2.05,
        // which puts both on show at 1.7 and one at 2.2.
        float at;
        std::vector<std::string> visible;
    } moments[] = {{0.3f, {}},
                   {0.5f, {lines[0]}},
                   {1.7f, {lines[0], lines[1]}},
                   {2.2f, {lines[1]}},
                   {3.0f, {lines[1], lines[2]}},
                   {4.2f, {lines[2], lines[3]}}};
    float now = 0;
    for (const auto& m : moments) {
        // Steps by the difference from the last moment, so the moments must be in rising order.
        step.seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(m.visible, shown(layer)) << m.at;
    }
    EXPECT_TRUE(onHud(layer));
    // The last line ends at 4.15 + 1.65 = 5.8 s; the 0.1 s leaves room for the layer to be
    // removed.
    step.seconds(4.15f + 1.65f + 0.1f - now);
    EXPECT_FALSE(onHud(layer));
}

TEST_F(GiftPacksTest, WithoutSilverTheFirstLineStartsAtOnceAfterTheDelay)
{
    KwItem item = pack;
    // With no silver there is no gap in its place: gold becomes the first line and starts at 0.4
    // s, hidden at 0.3 and shown at 0.5.
    item.gold = 20;
    KwGiftPacksTipsLayer* layer = tips(item);
    ASSERT_EQ(1u, layer->getLines().size());
    step.seconds(0.3f);
    EXPECT_TRUE(shown(layer).empty());
    step.seconds(0.2f);
    EXPECT_EQ(std::vector<std::string>{"获得元宝  20"}, shown(layer));
}

TEST_F(GiftPacksTest, ASilverBagShowsItsValueAndTheCountMultipliesTheSilver)
{
    KwItem item = pack;
    item.itemType = 9;
    item.value = 1000;
    // The 7 must not appear, neither alone nor added to the 1000.
    item.silver = 7; // a type-9 item's silver is its value
    KwGiftPacksTipsLayer* layer = tips(item);
    ASSERT_EQ(1u, layer->getLines().size());
    EXPECT_EQ("获得银币  1000", layer->getLines()[0]->getString());
    // The single line ends at 0.4 + 1.65 = 2.05 s, so the layer is gone by 2.2.
    step.seconds(2.2f);
    EXPECT_FALSE(onHud(layer));

    KwItem silver = pack;
    silver.silver = 500;
    silver.gold = 20;
    // Two packs double both amounts: 500 silver becomes 1000 and 20 gold becomes 40.
    KwGiftPacksTipsLayer* twice = tips(silver, 2);
    EXPECT_EQ("获得银币  1000", twice->getLines()[0]->getString());
    EXPECT_EQ("获得元宝  40", twice->getLines()[1]->getString());
}

TEST_F(GiftPacksTest, AnEmptyPackRemovesItsTipsAtOnce)
{
    KwGiftPacksTipsLayer* layer = tips(pack);
    EXPECT_TRUE(layer->getLines().empty());
    // With no line to wait for, the layer is gone within two frames instead of staying on the HUD.
    step.frames(2);
    EXPECT_FALSE(onHud(layer));
}

} // namespace
