/*
 * Drives a paging layer with simulated touches and stepped frames, then checks the page it settles
 * on, the x of its content node and which indicators are lit. Tests start from pager(), which puts
 * the layer on stage and lets it come to rest before anything is measured. The speed of a drag
 * decides the outcome: after a slow release the layer snaps to the nearest page, after a quick one
 * it turns by one page. Expected positions follow from the page width of 200, so page n rests with
 * the content at x = -200 * n.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LayerColor.h"
#include "LogCapture.h"
#include "VxPagingLayer.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "WidgetFixture.h"

using namespace engine;

namespace {

class VxPagingLayerTest : public kwtest::SheetWidgetTest {
protected:
    // A layer of 200 x 100 at the origin with the indicator row at height 10 and the given
    // number of pages, on stage and come to rest on its first page.
    VxPagingLayer* pager(unsigned pages)
    {
        VxPagingLayer* layer = VxPagingLayer::pagingLayerWithSize(Size(200, 100), 0, "dot_off.png", "dot_on.png", 0, 10);
        layer->setAnchorPoint(Point(0, 0));
        for (unsigned i = 0; i < pages; ++i) {
            LayerColor* page = LayerColor::create(Color4B(10, 20, static_cast<uint8_t>(i), 255), 200, 100);
            // Tags start at 100, so getChildByTag(102) finds the third page whatever else is a
            // child of the content node.
            page->setTag(static_cast<int>(100 + i));
            layer->pushPage(page);
        }
        scene->addChild(layer);
        step.seconds(0.3f);
        return layer;
    }
    float pageX(VxPagingLayer* layer) const { return layer->_internalNode->getPositionX(); }
    // A drag by dx that is released slowly (no flick).
    void slowDrag(float dx)
    {
        finger.began(Point(150, 50));
        // The rest grows with the distance, so a long drag is no faster than a short one: 120
        // points give 600 + 20 = 620. Without it the same movement would be taken for a flick.
        fingerClock.rest(static_cast<unsigned>(std::fabs(dx) / 200 * 1000) + 20);
        finger.moved(Point(150 + dx, 50));
        finger.ended(Point(150 + dx, 50));
        step.seconds(0.3f);
    }
    // A quick drag by a few points: a flick.
    void flick(float dx)
    {
        finger.began(Point(150, 50));
        // The finger clock does not rest before this move, which is what makes 10 points enough to
        // turn a page.
        finger.moved(Point(150 + dx, 50));
        finger.ended(Point(150 + dx, 50));
        step.seconds(0.3f);
    }
    std::vector<bool> indicatorStates(VxPagingLayer* layer) const
    {
        std::vector<bool> on;
        for (VxTouchableSpriteWithSwitch* indicator : layer->getIndicators()) on.push_back(indicator->isOn());
        return on;
    }
};

TEST_F(VxPagingLayerTest, PagesSitSideBySideAndComeToRestAtHeightZero)
{
    VxPagingLayer* layer = pager(3);
    EXPECT_EQ(3u, layer->getPageCount());
    EXPECT_EQ(0, layer->getCurrentPage());
    EXPECT_EQ(Size(600, 100), layer->_internalNode->getContentSize());
    // Two pages of 200 lie before the third one. The page's y of 10 and the content's y of -10
    // cancel out, so pages are drawn at height 0.
    EXPECT_EQ(Point(400, 10), layer->_internalNode->getChildByTag(102)->getPosition());
    EXPECT_EQ(Point(0, -10), layer->_internalNode->getPosition());
    step.frames(1);
    EXPECT_EQ(Rect(0, 0, 200, 100), drawn.findByNode(layer->_internalNode->getChildByTag(100))->bounds());
    EXPECT_EQ((std::vector<bool>{true, false, false}), indicatorStates(layer));
}

TEST_F(VxPagingLayerTest, SlowReleaseSnapsToTheNearestPage)
{
    VxPagingLayer* layer = pager(3);
    kwtest::LogCapture log;
    slowDrag(-120); // 60 percent of a page to the left
    EXPECT_EQ(1, layer->getCurrentPage());
    EXPECT_FLOAT_EQ(-200, pageX(layer));
    // The logged posX is the content's x with its sign turned: 120 / 200 = 0.6, which rounds to
    // page 1.
    EXPECT_TRUE(log.contains("on scroll ended: pageWidth:200.000000, posX:120.000000, targetPage:1"));
    // From -200 the content goes to -280, that is 1.4 pages, which rounds back to 1.
    slowDrag(-80); // 40 percent: back to the same page
    EXPECT_EQ(1, layer->getCurrentPage());
    EXPECT_FLOAT_EQ(-200, pageX(layer));
    // -200 + 90 = -110 is 0.55 pages and still rounds to 1, while the 110 of the next drag leads
    // to -90, or 0.45 pages, and so to page 0.
    slowDrag(90);
    EXPECT_EQ(1, layer->getCurrentPage());
    slowDrag(110);
    EXPECT_EQ(0, layer->getCurrentPage());
    EXPECT_FLOAT_EQ(0, pageX(layer));
}

TEST_F(VxPagingLayerTest, FlickTurnsOnePageAndStopsAtTheEnds)
{
    VxPagingLayer* layer = pager(3);
    flick(10); // right on the first page: nothing to go back to
    EXPECT_EQ(0, layer->getCurrentPage());
    EXPECT_FLOAT_EQ(0, pageX(layer));
    flick(-10);
    EXPECT_EQ(1, layer->getCurrentPage());
    flick(-10);
    EXPECT_EQ(2, layer->getCurrentPage());
    EXPECT_FLOAT_EQ(-400, pageX(layer));
    flick(-10); // left on the last page: the content stays where the drag left it
    EXPECT_EQ(2, layer->getCurrentPage());
    EXPECT_FLOAT_EQ(-400, pageX(layer));
    EXPECT_EQ(0u, layer->_internalNode->numberOfRunningActions());
    flick(10);
    EXPECT_EQ(1, layer->getCurrentPage());
    EXPECT_EQ((std::vector<bool>{false, true, false}), indicatorStates(layer));
}

TEST_F(VxPagingLayerTest, TappingAnIndicatorJumpsToItsPage)
{
    VxPagingLayer* layer = pager(3);
    ASSERT_EQ(3u, layer->getIndicators().size());
    EXPECT_EQ(Point(85, 10), layer->getIndicatorRow()->getPosition());
    // The y of 10 is the indicator height that pager() hands to the layer.
    finger.tap(Point(105, 10)); // the third indicator
    step.seconds(0.3f);
    EXPECT_EQ(2, layer->getCurrentPage());
    EXPECT_FLOAT_EQ(-400, pageX(layer));
    EXPECT_EQ((std::vector<bool>{false, false, true}), indicatorStates(layer));
    step.frames(1);
    EXPECT_EQ(1u, drawn.countFrame("dot_on.png"));
    EXPECT_EQ(2u, drawn.countFrame("dot_off.png"));
}

TEST_F(VxPagingLayerTest, ReenteringRedrawsTheIndicatorRowOnceAndShowsTheCurrentPage)
{
    VxPagingLayer* layer = pager(3);
    layer->moveToPage(2);
    step.seconds(0.3f);
    Node* oldRow = layer->getIndicatorRow();
    RetainGuard keepOldRow(oldRow); // its address cannot go to the redrawn row
    // Removal takes away the scene's reference, so this one keeps the layer alive until it is
    // added again.
    layer->retain();
    layer->removeFromParentAndCleanup(false);
    // Moves the content to where page 0 rests, so the -400 expected below can only come from
    // re-entering the scene.
    layer->_internalNode->setPositionX(0);
    scene->addChild(layer);
    layer->release();
    EXPECT_NE(oldRow, layer->getIndicatorRow());
    int rows = 0;
    // The content node has three children as well, its pages, and is left out. An old row that
    // stayed behind would make the count 2.
    for (Node* child : layer->getChildren()) rows += child->getChildrenCount() == 3 && child != layer->_internalNode;
    EXPECT_EQ(1, rows);
    step.seconds(0.3f);
    EXPECT_FLOAT_EQ(-400, pageX(layer));
    EXPECT_EQ((std::vector<bool>{false, false, true}), indicatorStates(layer));
}

TEST_F(VxPagingLayerTest, SinglePageHasNoIndicatorsAndEveryReleaseReturnsToIt)
{
    VxPagingLayer* layer = pager(1);
    EXPECT_EQ(nullptr, layer->getIndicatorRow());
    // 150 / 200 = 0.75 would round to page 1, which does not exist here, so the release has to end
    // on page 0.
    slowDrag(-150);
    EXPECT_EQ(0, layer->getCurrentPage());
    EXPECT_FLOAT_EQ(0, pageX(layer));
}

TEST_F(VxPagingLayerTest, WithoutPagesNothingMoves)
{
    VxPagingLayer* layer = pager(0);
    EXPECT_EQ(-1, layer->getCurrentPage());
    slowDrag(-50);
    flick(-10);
    EXPECT_EQ(-1, layer->getCurrentPage());
    EXPECT_EQ(0u, layer->_internalNode->numberOfRunningActions());
    kwtest::LogCapture log;
    // With no pages the current page is -1, and a request for page 0 only leaves a log line.
    layer->moveToPage(0);
    EXPECT_EQ(-1, layer->getCurrentPage());
    EXPECT_TRUE(log.contains("paging layer: no page 0 of 0"));
}

} // namespace
