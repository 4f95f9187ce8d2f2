/*
 * Drives a touchable widget through injected touches and stepped game time, in its variants made
 * from sheet frames, animations and image files, and checks what it draws and when its handler
 * runs. Each widget test puts a widget on the fixture's scene, moves the finger, steps the clock
 * and then reads the recorded drawing, the sprite's running actions or the handler's call count.
 * Touches reach the widget at once, but a changed picture is recorded only when a frame is drawn,
 * so a frame step comes before each look at the drawing. The animation tests share one cached
 * animation of 0.3 seconds, and their step lengths are chosen around that duration.
 */
#include <gtest/gtest.h>

#include "Animate.h"
#include "Animation.h"
#include "LogCapture.h"
#include "Sprite.h"
#include "SpriteFrameCache.h"
#include "VxNodeUtils.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "WidgetFixture.h"

using namespace engine;

namespace {

class VxTouchableSpriteWithAnimationTest : public kwtest::SheetWidgetTest {
protected:
    void SetUp() override
    {
        // The base goes first: it resets the asset state and loads the sheet that holds the coin
        // frames.
        SheetWidgetTest::SetUp();
        // Both bounds are included, so 0 to 2 gives three frames; at 0.1 s each, one pass takes
        // 0.3 s.
        VxMakeCachedAnimation("coin_%d.png", 0, 2, 0.1f, "coin");
    }
    // The two-frame variant, on stage with its lower-left corner at (100, 100).
    VxTouchableSpriteWithAnimation* pressable()
    {
        auto* widget = VxTouchableSpriteWithAnimation::spriteWithFrameName(
            Size(60, 30), 0, "btn_normal.png", "btn_pressed.png", owner, KW_MENU_SELECTOR(kwtest::HandlerOwner::onTap));
        widget->setPosition(100, 100);
        scene->addChild(widget);
        return widget;
    }
    // Each call makes a new action over the one cached animation, so a widget's normal and touch
    // arguments are separate actions.
    Animate* coinAnimation() { return Animate::create(AnimationCache::shared()->animationByName("coin")); }
    // The frame the widget's sprite shows in the drawing of the last frame.
    std::string shown(VxTouchableSpriteWithAnimation* widget)
    {
        // A sprite that was not drawn has no record; the empty name then fails the comparison
        // instead of a null pointer being read.
        const DrawRecord* record = drawn.findByNode(widget->getSprite());
        return record ? record->frameName : "";
    }
};

TEST_F(VxTouchableSpriteWithAnimationTest, CachedAnimationHoldsTheNumberedFramesInOrder)
{
    Animation* coin = AnimationCache::shared()->animationByName("coin");
    ASSERT_NE(nullptr, coin);
    ASSERT_EQ(3u, coin->getFrames().size());
    EXPECT_EQ("coin_0.png", coin->getFrames()[0]->getName());
    EXPECT_EQ("coin_2.png", coin->getFrames()[2]->getName());
    EXPECT_FLOAT_EQ(0.1f, coin->getDelayPerUnit());
}

TEST_F(VxTouchableSpriteWithAnimationTest, CachedAnimationKeepsItsTimingWhenAFrameIsMissing)
{
    // Must exist before the animation is built, or the message about the missing frame is not
    // captured.
    kwtest::LogCapture log;
    VxMakeCachedAnimation("coin_%d.png", 1, 3, 0.2f, "short");
    Animation* coin = AnimationCache::shared()->animationByName("short");
    ASSERT_NE(nullptr, coin);
    // The missing coin_3.png still takes up a place, so the duration stays 3 x 0.2 = 0.6 s.
    EXPECT_EQ(3u, coin->getFrames().size());
    EXPECT_FLOAT_EQ(0.6f, coin->getDuration());
    EXPECT_TRUE(log.contains("coin_3.png"));
}

TEST_F(VxTouchableSpriteWithAnimationTest, FramesSwapWhileTheFingerIsDown)
{
    auto* widget = pressable(); // placed by its lower-left corner
    step.frames(1);
    EXPECT_EQ("btn_normal.png", shown(widget));
    EXPECT_EQ(Rect(100, 100, 60, 30), drawn.findByNode(widget->getSprite())->bounds()); // 1.5 x the frame
    // Inside the widget, which covers x 100 to 160 and y 100 to 130.
    finger.began(Point(110, 110));
    step.frames(1);
    EXPECT_EQ("btn_pressed.png", shown(widget));
    finger.ended(Point(110, 110));
    step.frames(1);
    EXPECT_EQ("btn_normal.png", shown(widget));
    EXPECT_EQ(1, owner->taps);
}

TEST_F(VxTouchableSpriteWithAnimationTest, PressedFrameLeftByAnEndOutsideIsResetByTheNextTouch)
{
    auto* widget = pressable();
    finger.began(Point(110, 110));
    // An end outside the bounds neither calls the handler nor puts the normal frame back.
    finger.ended(Point(300, 300));
    step.frames(1);
    EXPECT_EQ("btn_pressed.png", shown(widget));
    EXPECT_EQ(0, owner->taps);
    finger.began(Point(10, 10)); // anywhere else
    finger.ended(Point(10, 10));
    step.frames(1);
    EXPECT_EQ("btn_normal.png", shown(widget));
    EXPECT_EQ(0, owner->taps);
}

TEST_F(VxTouchableSpriteWithAnimationTest, TapPlaysTheTouchAnimationThenCallsTheHandler)
{
    auto* widget = VxTouchableSpriteWithAnimation::spriteWithAnimation(
        Size(40, 40), 0, coinAnimation(), coinAnimation(), owner, KW_MENU_SELECTOR(kwtest::HandlerOwner::onTap));
    widget->setPosition(100, 100); // by its centre
    scene->addChild(widget);
    step.frames(1);
    EXPECT_EQ("coin_0.png", shown(widget));
    // Longer than one 0.3 s pass, so an action still running afterwards must be repeating.
    step.seconds(0.5f); // the normal animation loops
    EXPECT_EQ(1u, widget->getSprite()->numberOfRunningActions());
    // The handler waits for the touch animation to end at 0.3 s: the checks at 0.2 s and 0.35 s
    // lie on either side of it.
    finger.tap(Point(100, 100));
    EXPECT_EQ(0, owner->taps);
    step.seconds(0.2f);
    EXPECT_EQ(0, owner->taps);
    step.seconds(0.15f);
    EXPECT_EQ(1, owner->taps);
    step.seconds(1);
    EXPECT_EQ(1, owner->taps);
    EXPECT_EQ(1u, widget->getSprite()->numberOfRunningActions()); // back to the normal loop
}

TEST_F(VxTouchableSpriteWithAnimationTest, SecondTapRestartsTheTouchAnimationAndOnlyItsHandlerRuns)
{
    auto* widget = VxTouchableSpriteWithAnimation::spriteWithAnimation(
        Size(40, 40), 0, coinAnimation(), coinAnimation(), owner, KW_MENU_SELECTOR(kwtest::HandlerOwner::onTap));
    widget->setPosition(100, 100);
    scene->addChild(widget);
    finger.tap(Point(100, 100));
    step.seconds(0.2f);
    // Restarting at 0.2 s moves the end from 0.3 s to 0.5 s: nothing at 0.4 s, one call at 0.55 s.
    finger.tap(Point(100, 100));
    step.seconds(0.2f); // the first animation would have ended by now
    EXPECT_EQ(0, owner->taps);
    step.seconds(0.15f);
    EXPECT_EQ(1, owner->taps);
}

TEST_F(VxTouchableSpriteWithAnimationTest, HandlerMayRemoveTheWidget)
{
    // A handler that takes its own widget off the scene while the widget is still calling it. The
    // node pointer is not retained, so nothing reads it after the tap.
    struct Closer : Object {
        Node* node = nullptr;
        int taps = 0;
        void onTap(Object*)
        {
            ++taps;
            node->removeFromParentAndCleanup(true);
        }
    };
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animation variant" : "frame variant");
        Closer* closer = new Closer();
        VxTouchableSpriteWithAnimation* widget =
            animated ? VxTouchableSpriteWithAnimation::spriteWithAnimation(Size(40, 40), 0, coinAnimation(),
                                                                           coinAnimation(), closer,
                                                                           KW_MENU_SELECTOR(Closer::onTap))
                     : VxTouchableSpriteWithAnimation::spriteWithFrameName(Size(60, 30), 0, "btn_normal.png",
                                                                           "btn_pressed.png", closer,
                                                                           KW_MENU_SELECTOR(Closer::onTap));
        closer->node = widget;
        widget->setPosition(100, 100);
        scene->addChild(widget);
        // One point that hits both variants: the animated one is centred and covers 80 to 120, the
        // other starts at its corner (100, 100).
        finger.tap(Point(110, 110));
        step.seconds(1);
        EXPECT_EQ(1, closer->taps);
        EXPECT_EQ(0u, scene->getChildrenCount());
        // Gives back the reference from new, after the count has been read.
        closer->release();
    }
}

TEST_F(VxTouchableSpriteWithAnimationTest, ImageFileVariantCoversTheTextureFromTheOrigin)
{
    auto* widget = VxTouchableSpriteWithAnimation::create(Size(16, 8), 0, "widgets/WIDGETS.png",
                                                          "widgets/WIDGETS.png", owner,
                                                          KW_MENU_SELECTOR(kwtest::HandlerOwner::onTap));
    scene->addChild(widget);
    step.frames(1);
    const DrawRecord* record = drawn.findByNode(widget->getSprite());
    ASSERT_NE(nullptr, record);
    // No position is set, so the corner is at the origin; 16 x 8 is drawn 1.5 times as large, 24 x
    // 12.
    EXPECT_EQ(Rect(0, 0, 24, 12), record->bounds());
    finger.tap(Point(5, 5));
    // No step is needed, because this variant calls the handler during the touch itself.
    EXPECT_EQ(1, owner->taps);
}

} // namespace
