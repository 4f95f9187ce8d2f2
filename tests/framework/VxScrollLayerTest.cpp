#include <gtest/gtest.h>

#include "LayerColor.h"
#include "LogCapture.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxSound.h"
#include "WidgetFixture.h"

using namespace engine;

namespace {

class VxScrollLayerTest : public kwtest::SheetWidgetTest {
protected:
    // The finger rests long enough that a release of a few points is slow (well under 500
    // points per second); a release with no rest is a flick.
    void rest() { fingerClock.rest(80); }
    // A vertical list of 100 x 200 with its lower-left corner at (50, 50) and 600 points of
    // content: the content's top rests on the layer's top (content y 600 at world y 250).
    VxScrollLayer* verticalList(float contentHeight = 600)
    {
        VxScrollLayer* list = VxScrollLayer::verticalScrollLayerWithSize(
            Size(100, 200), 0, Sprite::createWithSpriteFrameName("scroll_bar.png"), false);
        list->setAnchorPoint(Point(0, 0));
        list->setPosition(50, 50);
        list->_internalNode->setContentSize(Size(100, contentHeight));
        scene->addChild(list);
        return list;
    }
    // A button of the list at a point of the content (80 x 20, placed by its centre).
    VxButton* item(VxScrollLayer* list, float x, float y)
    {
        VxButton* button =
            VxButton::buttonWithSize(Size(80, 20), 0, owner, KW_MENU_SELECTOR(kwtest::HandlerOwner::onTap), 1.2f);
        button->setPosition(x, y);
        button->validTouchRect = list->getRect();
        list->_internalNode->addChild(button);
        return button;
    }
    float contentY(VxScrollLayer* list) const { return list->_internalNode->getPositionY(); }
};

TEST_F(VxScrollLayerTest, ContentHangsFromTheTopAndTheBarStartsAtTheTopRight)
{
    VxScrollLayer* list = verticalList();
    EXPECT_EQ(Point(0, 200), list->_internalNode->getPosition());
    EXPECT_EQ(Point(0, 1), list->_internalNode->getAnchorPoint());
    EXPECT_EQ(Point(96, 200), list->getScrollBar()->getPosition());
    EXPECT_EQ(Rect(50, 50, 100, 200), list->getRect());
    EXPECT_FALSE(list->isSwallow);
}

TEST_F(VxScrollLayerTest, TapOnAnItemFiresItAndMovesNothing)
{
    VxScrollLayer* list = verticalList();
    item(list, 50, 570); // at world (100, 220)
    finger.began(Point(100, 220));
    rest();
    finger.ended(Point(100, 220));
    EXPECT_EQ(1, owner->taps);
    EXPECT_FLOAT_EQ(200, contentY(list));
}

TEST_F(VxScrollLayerTest, ItemWhoseHandlerClosesTheListIsSafe)
{
    struct Closer : Object {
        Node* list = nullptr;
        int taps = 0;
        void onTap(Object*)
        {
            ++taps;
            list->removeFromParentAndCleanup(true);
        }
    };
    for (unsigned restMs : {80u, 0u}) { // a slow release, then one fast enough to glide
        SCOPED_TRACE(restMs);
        Closer* closer = new Closer();
        VxScrollLayer* list = verticalList();
        closer->list = list;
        VxButton* button = VxButton::buttonWithSize(Size(80, 20), 0, closer, KW_MENU_SELECTOR(Closer::onTap), 1.2f);
        button->setPosition(50, 570);
        button->validTouchRect = list->getRect();
        list->_internalNode->addChild(button);
        finger.began(Point(100, 215));
        fingerClock.rest(restMs);
        finger.moved(Point(100, 225));
        finger.ended(Point(100, 225));
        step.seconds(1);
        EXPECT_EQ(1, closer->taps);
        EXPECT_EQ(0u, scene->getChildrenCount());
        closer->release();
    }
}

TEST_F(VxScrollLayerTest, DragOfMoreThanTwentyPointsScrollsAndCancelsTheItem)
{
    VxScrollLayer* list = verticalList();
    VxButton* button = item(list, 50, 570);
    kwtest::LogCapture log;
    finger.began(Point(100, 220));
    finger.moved(Point(100, 235)); // 15 points: the item still holds the touch
    EXPECT_FLOAT_EQ(215, contentY(list));
    EXPECT_FLOAT_EQ(1.2f, button->getScale());
    finger.moved(Point(100, 245)); // 25 points: the list takes the touch
    EXPECT_FLOAT_EQ(1.0f, button->getScale());
    EXPECT_FLOAT_EQ(225, contentY(list));
    EXPECT_TRUE(log.contains("nextY\xEF\xBC\x9A" "225.00"));
    finger.moved(Point(100, 230)); // back over the item: it stays cancelled
    rest();
    finger.ended(Point(100, 230));
    EXPECT_EQ(0, owner->taps);
    EXPECT_FLOAT_EQ(210, contentY(list));
    step.seconds(1);
    EXPECT_FLOAT_EQ(210, contentY(list)); // a slow release does not glide
}

TEST_F(VxScrollLayerTest, DragStopsAtBothBounds)
{
    VxScrollLayer* list = verticalList();
    finger.began(Point(100, 100));
    finger.moved(Point(100, 20)); // pulling the top down past the top edge
    EXPECT_FLOAT_EQ(200, contentY(list));
    finger.moved(Point(100, 900)); // far up: the bottom of the content reaches the bottom edge
    EXPECT_FLOAT_EQ(600, contentY(list));
    finger.cancelled(Point(100, 900));
    EXPECT_FLOAT_EQ(600, contentY(list)); // a cancel leaves the content where it is
}

TEST_F(VxScrollLayerTest, QuickShortFlickGlidesAndTheItemUnderTheFingerStillFires)
{
    VxScrollLayer* list = verticalList();
    item(list, 50, 570);
    finger.began(Point(100, 215));
    finger.moved(Point(100, 229)); // 14 points, inside the item
    finger.ended(Point(100, 229)); // no rest: far above 500 points per second
    EXPECT_EQ(1, owner->taps); // the item, asked first, had the end
    step.seconds(0.6f);
    EXPECT_GT(contentY(list), 214 + 1);
    EXPECT_LE(contentY(list), 600);
}

TEST_F(VxScrollLayerTest, ReleaseFasterThanFiveHundredPointsASecondGlides)
{
    struct Case {
        unsigned restMs;
        bool glides;
    };
    // 10 points upwards: 526 points per second after 19 ms, 476 after 21 ms.
    for (const Case& c : {Case{0, true}, Case{19, true}, Case{21, false}, Case{200, false}}) {
        SCOPED_TRACE(c.restMs);
        VxScrollLayer* list = verticalList();
        finger.began(Point(100, 100));
        fingerClock.rest(c.restMs);
        finger.moved(Point(100, 110));
        finger.ended(Point(100, 110));
        step.seconds(0.6f);
        if (c.glides) {
            EXPECT_GT(contentY(list), 210 + 1);
        } else {
            EXPECT_FLOAT_EQ(210, contentY(list));
        }
        list->removeFromParentAndCleanup(true);
    }
}

// A drag made frame by frame, as a person's finger (or the launcher's) makes it: its speed is
// taken on the game clock, so a slow drag moves the list exactly as far as the finger moved
// however little real time the frames took, and the same way made in two frames flicks.
TEST_F(VxScrollLayerTest, ADragSteppedFrameByFrameIsTimedOnTheGameClock)
{
    struct Case {
        int frames; // frames the finger takes for its 100 points
        bool glides;
    } cases[] = {{10, false}, {2, true}}; // 300 and 1,500 points per second
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        VxScrollLayer* list = verticalList();
        finger.began(Point(100, 100));
        for (int i = 1; i <= c.frames; ++i) {
            step.frames(1);
            finger.moved(Point(100, 100 + 100.0f * i / c.frames));
        }
        EXPECT_FLOAT_EQ(300, contentY(list));
        finger.ended(Point(100, 200));
        step.seconds(1);
        if (c.glides) {
            EXPECT_GT(contentY(list), 300 + 1);
        } else {
            EXPECT_FLOAT_EQ(300, contentY(list));
        }
        list->removeFromParentAndCleanup(true);
    }
}

struct FlickCase {
    const char* name;
    bool vertical;
    float start;  // the content's position along the axis before the touch
    float move;   // the finger's travel along the axis, in 10 ms
    float glided; // where the content ends: start + move + 0.05 s of 1,000 points a second
};

void PrintTo(const FlickCase& c, std::ostream* os) { *os << c.name; }

class VxScrollLayerFlickTest : public VxScrollLayerTest, public ::testing::WithParamInterface<FlickCase> {};

// A flick glides whichever way it goes, on either axis: the speed's size decides, not its sign.
TEST_P(VxScrollLayerFlickTest, FlickGlidesTheWayItWent)
{
    const FlickCase& c = GetParam();
    VxScrollLayer* list = nullptr;
    if (c.vertical) {
        list = verticalList();
    } else {
        list = VxScrollLayer::horizontalScrollLayerWithSize(
            Size(200, 50), 0, Sprite::createWithSpriteFrameName("scroll_bar.png"), true, false);
        list->setAnchorPoint(Point(0, 0));
        list->setPosition(50, 50);
        list->_internalNode->setContentSize(Size(500, 50));
        scene->addChild(list);
    }
    auto along = [&] { return c.vertical ? contentY(list) : list->_internalNode->getPositionX(); };
    if (c.vertical) {
        list->_internalNode->setPositionY(c.start);
    } else {
        list->_internalNode->setPositionX(c.start);
    }
    Point from(100, 100);
    Point to = c.vertical ? Point(100, 100 + c.move) : Point(100 + c.move, 100);
    finger.began(from);
    fingerClock.rest(10);
    finger.moved(to);
    EXPECT_FLOAT_EQ(c.start + c.move, along());
    finger.ended(to);
    step.seconds(0.25f);
    float halfway = along();
    EXPECT_NEAR((c.start + c.move + c.glided) / 2, halfway, 2.0f); // a linear glide over 0.5 s
    step.seconds(0.4f);
    EXPECT_NEAR(c.glided, along(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Directions, VxScrollLayerFlickTest,
                         ::testing::Values(FlickCase{"Up", true, 400, 10, 460},
                                           FlickCase{"Down", true, 400, -10, 340},
                                           FlickCase{"Right", false, -150, 10, -90},
                                           FlickCase{"Left", false, -150, -10, -210}),
                         [](const ::testing::TestParamInfo<FlickCase>& info) { return info.param.name; });

TEST_F(VxScrollLayerTest, FlickNearTheEndGlidesExactlyToTheBound)
{
    VxScrollLayer* list = verticalList();
    list->_internalNode->setPositionY(380);
    finger.began(Point(100, 100));
    finger.moved(Point(100, 110));
    finger.ended(Point(100, 110)); // a flick upwards, far more than the 220 points left
    step.seconds(0.25f);
    EXPECT_LT(contentY(list), 600);
    step.seconds(0.3f);
    EXPECT_FLOAT_EQ(600, contentY(list));
    step.seconds(1);
    EXPECT_FLOAT_EQ(600, contentY(list));
}

TEST_F(VxScrollLayerTest, NewTouchStopsAGlideWhereItIs)
{
    VxScrollLayer* list = verticalList();
    finger.began(Point(100, 100));
    finger.moved(Point(100, 115));
    finger.ended(Point(100, 115));
    step.seconds(0.2f);
    float during = contentY(list);
    EXPECT_GT(during, 215);
    finger.began(Point(100, 100));
    step.seconds(1);
    EXPECT_FLOAT_EQ(during, contentY(list));
    finger.cancelled(Point(100, 100));
}

TEST_F(VxScrollLayerTest, ShortContentCannotBeDragged)
{
    VxScrollLayer* list = verticalList(120);
    Point barAt = list->getScrollBar()->getPosition();
    finger.began(Point(100, 100));
    finger.moved(Point(100, 180));
    finger.ended(Point(100, 180));
    step.seconds(1);
    EXPECT_FLOAT_EQ(200, contentY(list));
    EXPECT_EQ(barAt, list->getScrollBar()->getPosition());
}

TEST_F(VxScrollLayerTest, EmptyContentNeitherMovesNorSizesTheBar)
{
    VxScrollLayer* list = verticalList(0);
    Sprite* bar = list->getScrollBar();
    Point barAt = bar->getPosition();
    Size barSize = bar->getContentSize();
    list->calculateScrollBar();
    EXPECT_EQ(barSize, bar->getContentSize());
    finger.began(Point(100, 100));
    finger.moved(Point(100, 110));
    finger.ended(Point(100, 110)); // a flick, over nothing
    step.seconds(1);
    EXPECT_EQ(barAt, bar->getPosition());
    EXPECT_FLOAT_EQ(200, contentY(list));
}

TEST_F(VxScrollLayerTest, BarFadesInWhileTouchedFollowsTheContentAndFadesOut)
{
    VxScrollLayer* list = verticalList();
    Sprite* bar = list->getScrollBar();
    step.seconds(1.1f);
    EXPECT_EQ(0, bar->getOpacity()); // faded out on entering
    finger.began(Point(100, 60));
    step.seconds(1.1f);
    EXPECT_EQ(255, bar->getOpacity());
    finger.moved(Point(100, 260)); // content at 400: halfway
    EXPECT_FLOAT_EQ(200 - 0.5f * (200 - 40), bar->getPositionY());
    finger.moved(Point(100, 65)); // back near the start, so the release is slow
    EXPECT_FLOAT_EQ(200 - (5.0f / 400) * 160, bar->getPositionY());
    rest();
    finger.ended(Point(100, 65));
    step.seconds(1.1f);
    EXPECT_EQ(0, bar->getOpacity());
}

TEST_F(VxScrollLayerTest, BarIsSizedToTheVisibleShareOnlyWhenAsked)
{
    VxScrollLayer* list = verticalList();
    Sprite* bar = list->getScrollBar();
    EXPECT_FLOAT_EQ(40, bar->getContentSize().height);
    list->calculateScrollBar();
    EXPECT_NEAR(200.0f * 200 / 600, bar->getContentSize().height, 1e-3f);
    EXPECT_FLOAT_EQ(4, bar->getContentSize().width);
    EXPECT_EQ(TextureWrap::REPEAT, bar->getTexture()->getTexParameters().wrapS);
}

TEST_F(VxScrollLayerTest, HorizontalLayerAnchoredRightShowsTheRightEndFirst)
{
    VxScrollLayer* strip = VxScrollLayer::horizontalScrollLayerWithSize(
        Size(200, 50), 0, Sprite::createWithSpriteFrameName("scroll_bar.png"), false, true);
    strip->setAnchorPoint(Point(0, 0));
    strip->setPosition(0, 0);
    strip->_internalNode->setContentSize(Size(600, 50));
    LayerColor* rightEnd = LayerColor::create(Color4B(1, 2, 3, 255), 10, 10);
    rightEnd->setPosition(590, 0);
    strip->_internalNode->addChild(rightEnd);
    scene->addChild(strip);
    step.frames(1);
    EXPECT_EQ(Rect(190, 0, 10, 10), drawn.findByNode(rightEnd)->bounds());
    EXPECT_FLOAT_EQ(0, strip->getScrollBar()->getPositionX()); // placed at the start until a drag
    finger.began(Point(20, 20));
    finger.moved(Point(120, 20)); // towards the left end
    EXPECT_FLOAT_EQ(300, strip->_internalNode->getPositionX());
    EXPECT_FLOAT_EQ(196 * 0.75f, strip->getScrollBar()->getPositionX());
    finger.moved(Point(900, 20));
    EXPECT_FLOAT_EQ(600, strip->_internalNode->getPositionX()); // the left end at the left edge
    finger.moved(Point(-900, 20));
    EXPECT_FLOAT_EQ(200, strip->_internalNode->getPositionX());
    finger.cancelled(Point(-900, 20));
}

TEST_F(VxScrollLayerTest, HorizontalLayerAnchoredLeftScrollsTowardsItsRightEnd)
{
    VxScrollLayer* strip = VxScrollLayer::horizontalScrollLayerWithSize(
        Size(200, 50), 0, Sprite::createWithSpriteFrameName("scroll_bar.png"), true, false);
    strip->setAnchorPoint(Point(0, 0));
    strip->_internalNode->setContentSize(Size(500, 50));
    scene->addChild(strip);
    EXPECT_EQ(Point(0, 0), strip->_internalNode->getPosition());
    EXPECT_FLOAT_EQ(10, strip->getScrollBar()->getPositionY()); // along the top edge
    finger.began(Point(150, 20));
    finger.moved(Point(160, 20)); // the left end cannot come further right
    EXPECT_FLOAT_EQ(0, strip->_internalNode->getPositionX());
    finger.moved(Point(0, 20));
    EXPECT_FLOAT_EQ(-150, strip->_internalNode->getPositionX());
    EXPECT_FLOAT_EQ(196 * 0.5f, strip->getScrollBar()->getPositionX());
    finger.moved(Point(-600, 20));
    EXPECT_FLOAT_EQ(-300, strip->_internalNode->getPositionX());
    finger.cancelled(Point(-600, 20));
    strip->calculateScrollBar();
    EXPECT_FLOAT_EQ(80, strip->getScrollBar()->getContentSize().width);
}

TEST_F(VxScrollLayerTest, ClippingNodeInsideScrolledHalfOutDrawsOnlyTheOverlap)
{
    VxScrollLayer* list = verticalList();
    VxClippingNode* cell = VxClippingNode::clippingNodeWithSize(Size(100, 40));
    cell->setAnchorPoint(Point(0, 0));
    cell->setPosition(0, 580); // content 580..620: the upper half lies above the list
    list->_internalNode->addChild(cell);
    LayerColor* fill = LayerColor::create(Color4B(1, 2, 3, 255), 100, 40);
    cell->addChild(fill);
    step.frames(1);
    const DrawRecord* record = drawn.findByNode(fill);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(Rect(50, 230, 100, 20), record->scissor);
}

} // namespace
