// The busy overlay, the adviser notice and the HUD members that put them up.
#include <gtest/gtest.h>

#include <cstring>

#include "LogCapture.h"
#include "ShellTestSupport.h"
#include "TouchInjector.h"
#include "VxButton.h"
#include "VxTouchableSpriteSimple.h"
#include "data/KwStaticInfo.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwLoadingLayer.h"
#include "shell/KwNoticeLayer.h"
#include "store/KwRechargeLoadingLayer.h"

namespace {

// Shows busy overlays, adviser notices, touch blockers and the recharge layer, mostly through the
// HUD, and checks their place, their effect on touches and their removal. What is on screen is
// read from the node tree by type, and a counting button placed underneath tells whether a tap
// came through. Notices are followed by stepping the frame clock past the moments at which they
// should change. Animations are looked up by name in a shared cache, so tests fill it as needed
// and TearDown empties it.
class Layers : public kwtest::ShellTest {
protected:
    void TearDown() override
    {
        // A hunt animation left in the cache would give the test without that animation a sprite
        // it must not find.
        engine::AnimationCache::shared()->removeAllAnimations();
        kwtest::ShellTest::TearDown();
    }
    // A one-frame animation in the cache under the name.
    void cacheAnimation(const char* name)
    {
        engine::SpriteFrame* frame = engine::SpriteFrame::create("", engine::Rect(0, 0, 4, 4));
        engine::AnimationCache::shared()->addAnimation(
            engine::Animation::createWithSpriteFrames(std::vector<engine::SpriteFrame*>{frame}, 0.1f), name);
    }
    // Collects the direct children of the given type in child order, without going deeper. Derived
    // types match as well, so asking for sprites also returns subclasses of the sprite.
    template <typename T>
    static std::vector<T*> childrenOf(engine::Node* node)
    {
        std::vector<T*> out;
        for (engine::Node* child : node->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) out.push_back(t);
        return out;
    }

    // Counts the taps that get through to a button. It derives from Object because a menu selector
    // needs an engine object as its target.
    class Tapped : public engine::Object {
    public:
        void onTap(engine::Object*) { ++taps; }
        int taps = 0;
    };
};

// One overlay type with its expected mask and content.
struct MaskCase {
    int type;
    float maskHeight;
    int maskOpacity;
    std::size_t animated; // sprites besides the mask, with every animation cached
    bool tip;
};
void PrintTo(const MaskCase& c, std::ostream* os) { *os << "type " << c.type; }

class LoadingLayerType : public Layers, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(LoadingLayerType, MaskAndContentByType)
{
    const MaskCase& c = GetParam();
    // All three animations are cached for every type, so a difference in the number of sprites
    // comes from the type alone.
    cacheAnimation("loading_anima_normal");
    cacheAnimation("baixing_female_move");
    cacheAnimation("loading_general_hunt_anima");
    KwLoadingLayer* layer = KwLoadingLayer::createWithType(c.type);
    ASSERT_NE(nullptr, layer);
    EXPECT_FLOAT_EQ(c.maskHeight, layer->getMask()->getTextureRect().size.height);
    EXPECT_FLOAT_EQ(480, layer->getMask()->getTextureRect().size.width);
    EXPECT_EQ(c.maskOpacity, layer->getMask()->getOpacity());
    // The mask is a sprite itself, hence the one on top of the animated ones.
    EXPECT_EQ(c.animated + 1, childrenOf<engine::Sprite>(layer).size());
    EXPECT_EQ(c.tip ? 1u : 0u, childrenOf<engine::LabelTTF>(layer).size());
    EXPECT_EQ(3, layer->getTouchPriority());
    EXPECT_TRUE(layer->isSwallow);
}

// Type 0 covers the full height of 320, while the others stop at 300 and leave a strip of 20
// uncovered at the top. Type 2 alone lets the screen show through, at 180 of 255, and type 3 is
// the bare mask with neither sprite nor tip.
INSTANTIATE_TEST_SUITE_P(Types, LoadingLayerType,
                         ::testing::Values(MaskCase{0, 320, 255, 2, true}, MaskCase{1, 300, 255, 2, true},
                                           MaskCase{2, 300, 180, 1, false}, MaskCase{3, 300, 255, 0, false}));

TEST_F(Layers, HuntOverlayWithoutTheHuntAnimationLeavesTheSpriteOut)
{
    kwtest::LogCapture log;
    KwLoadingLayer* layer = KwLoadingLayer::createWithType(LOADING_LAYER_TYPE_GENERAL_HUNT);
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(1u, childrenOf<engine::Sprite>(layer).size()); // the mask alone
    EXPECT_TRUE(log.contains("loading_general_hunt_anima"));
    hud()->addChild(layer, 5);
    // A few frames are run to show that the overlay also lives on without its sprite.
    step.frames(3);
}

TEST_F(Layers, BusyOverlayClaimsEveryTouchEvenAboveItsMask)
{
    Tapped tapped;
    // The button fills the whole screen, so any tap that is not held back raises the count.
    VxButton* button = VxButton::buttonWithSize(engine::Size(480, 320), KwUIManager::shared()->allocateTouchPriority(),
                                                &tapped, KW_MENU_SELECTOR(Tapped::onTap), 1.0f);
    button->setPosition(240, 160);
    hud()->addChild(button, 2);
    kwtest::TouchInjector finger;
    // At height 310 the tap lies above the 300 of the lower mask, in the strip that stays
    // uncovered.
    finger.tap(engine::Point(240, 310));
    ASSERT_EQ(1, tapped.taps); // the button takes taps without the overlay

    hud()->showLoadingLayerWithType(LOADING_LAYER_TYPE_BELOW_TOP_BAR);
    finger.tap(engine::Point(240, 310)); // in the uncovered top strip
    finger.tap(engine::Point(100, 100));
    // Both taps are swallowed, the one on the mask and the one above it: the overlay claims
    // touches by its priority, not by the area it covers.
    EXPECT_EQ(1, tapped.taps);

    hud()->hideLoadingLayer();
    finger.tap(engine::Point(100, 100));
    EXPECT_EQ(2, tapped.taps);
}

TEST_F(Layers, OneBusyOverlayAtATime)
{
    kwtest::LogCapture log;
    hud()->showLoadingLayerWithType(0);
    KwLoadingLayer* first = hud()->getLoadingLayer();
    // A different type is asked for, yet the overlay on screen stays and the request is logged
    // once.
    hud()->showLoadingLayerWithType(1);
    EXPECT_EQ(first, hud()->getLoadingLayer());
    EXPECT_EQ(1u, log.count("there's already loading layer."));
    EXPECT_EQ(KwMainUI::LOADING_Z_ORDER, first->getZOrder());
    hud()->hideLoadingLayer();
    EXPECT_EQ(nullptr, hud()->getLoadingLayer());
    EXPECT_EQ(0u, childrenOf<KwLoadingLayer>(hud()).size());
}

// One side and screen width with the expected positions of adviser and bubble.
struct NoticeCase {
    bool onLeft;
    float designWidth;
    float adviserX;
    float bubbleX;
};
void PrintTo(const NoticeCase& c, std::ostream* os)
{
    *os << (c.onLeft ? "left" : "right") << ", width " << c.designWidth;
}

class NoticePosition : public Layers, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(NoticePosition, AdviserAndBubbleBySide)
{
    const NoticeCase& c = GetParam();
    engine::Director::shared()->setDesignResolutionSize(c.designWidth, 320, engine::ResolutionPolicy::EXACT_FIT);
    // The helper has to be initialised again after the change of width, or the notice would be
    // placed by the old one.
    KwDisplayHelper::shared()->init();
    KwNoticeLayer* notice = KwNoticeLayer::noticeLayerWithTextAndPosition("hi", c.onLeft, false);
    // The usual width is restored before the first assertion, so that a failing check cannot leave
    // the wide screen to later tests.
    engine::Director::shared()->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::EXACT_FIT);
    KwDisplayHelper::shared()->init();

    std::vector<engine::Sprite*> sprites = childrenOf<engine::Sprite>(notice);
    // Just the adviser and the bubble, in that order; with a mask there would be three sprites and
    // the first would be the mask.
    ASSERT_EQ(2u, sprites.size()); // no mask
    engine::Sprite* adviser = sprites[0];
    EXPECT_EQ("XXK_0.png", adviser->getFrameName());
    EXPECT_FLOAT_EQ(c.adviserX, adviser->getPositionX());
    EXPECT_FLOAT_EQ(-20, adviser->getPositionY());
    EXPECT_FLOAT_EQ(0.6f, adviser->getScale());
    EXPECT_EQ(c.onLeft, adviser->isFlipX());
    engine::Sprite* bubble = notice->getBubble();
    EXPECT_FLOAT_EQ(c.bubbleX, bubble->getPositionX());
    EXPECT_FLOAT_EQ(80, bubble->getPositionY());
    EXPECT_EQ(c.onLeft, bubble->isFlipX());
    EXPECT_FALSE(notice->isTouchEnabled());
    EXPECT_EQ(3, notice->getTouchPriority());
}

// The wide screen moves everything by half the added width: (568 - 480) / 2 = 44, so 60 becomes
// 104 and 210 becomes 254 on the left, 340 becomes 384 and 270 becomes 314 on the right.
INSTANTIATE_TEST_SUITE_P(Sides, NoticePosition,
                         ::testing::Values(NoticeCase{true, 480, 60, 210}, NoticeCase{false, 480, 340, 270},
                                           NoticeCase{true, 568, 104, 254}, NoticeCase{false, 568, 384, 314}));

TEST_F(Layers, NoticeRisesStaysAndRemovesItselfAfterThreeAndAHalfSeconds)
{
    hud()->showNotice("hello", true, true);
    KwNoticeLayer* notice = dynamic_cast<KwNoticeLayer*>(hud()->getChildByTag(KwMainUI::NOTICE_TAG));
    ASSERT_NE(nullptr, notice);
    EXPECT_EQ(KwMainUI::NOTICE_Z_ORDER, notice->getZOrder());
    std::vector<engine::Sprite*> sprites = childrenOf<engine::Sprite>(notice);
    ASSERT_EQ(3u, sprites.size());
    EXPECT_FLOAT_EQ(300, sprites[0]->getTextureRect().size.height); // the mask
    engine::Sprite* bubble = notice->getBubble();
    // The bubble begins invisible and fades in while it rises from 80 to 100.
    EXPECT_EQ(0, bubble->getOpacity());

    step.seconds(0.5f);
    EXPECT_EQ(255, bubble->getOpacity());
    EXPECT_NEAR(100, bubble->getPositionY(), 0.01);
    // The checks at 3.3 and 3.6 seconds enclose the removal at 3.5 without depending on the exact
    // frame.
    step.seconds(2.8f); // 3.3 s
    EXPECT_EQ(hud(), notice->getParent());
    step.seconds(0.3f); // 3.6 s
    EXPECT_EQ(nullptr, hud()->getChildByTag(KwMainUI::NOTICE_TAG));
}

TEST_F(Layers, NoticeKeepsItsOwnCopyOfTheText)
{
    char text[16];
    std::strcpy(text, "delivered");
    hud()->showNotice(text, false, false);
    // The caller's buffer changes after the notice is up. A notice that kept the pointer would now
    // read the new word; both its text and its label must still show the old one.
    std::strcpy(text, "overwritten");
    auto* notice = dynamic_cast<KwNoticeLayer*>(hud()->getChildByTag(KwMainUI::NOTICE_TAG));
    ASSERT_NE(nullptr, notice);
    EXPECT_EQ("delivered", notice->getText());
    std::vector<engine::LabelTTF*> labels = childrenOf<engine::LabelTTF>(notice->getBubble());
    ASSERT_EQ(1u, labels.size());
    EXPECT_EQ("delivered", labels[0]->getString());
    EXPECT_FLOAT_EQ(9, labels[0]->getFontSize());
}

TEST_F(Layers, NoticeDetachedAndAttachedAgainPlaysOn)
{
    hud()->showNotice("x", false, false);
    auto* notice = static_cast<KwNoticeLayer*>(hud()->getChildByTag(KwMainUI::NOTICE_TAG));
    // The parent's reference goes with the removal, so an own one keeps the notice alive while it
    // is detached.
    notice->retain();
    step.seconds(1.0f);
    // Without cleanup the running actions are kept, so the notice can carry on where it stopped.
    notice->removeFromParentAndCleanup(false);
    // Five seconds would outlast the whole notice, but time spent detached does not count.
    step.seconds(5.0f);
    hud()->addChild(notice, 4, KwMainUI::NOTICE_TAG);
    // Attached time is now 1 + 2 = 3 seconds, still short of 3.5; the next step brings it to 3.7
    // and the notice removes itself.
    step.seconds(2.0f);
    EXPECT_EQ(hud(), notice->getParent());
    step.seconds(0.7f);
    EXPECT_EQ(nullptr, notice->getParent());
    notice->release();
}

TEST_F(Layers, NoticesByTextIdAndTheNetworkFailure)
{
    // The unsigned suffix picks the overload that takes a text id.
    hud()->showNotice(10010007u, true, false);
    hud()->showNetworkFailure();
    hud()->showNotice(99999999u, false, false);
    std::vector<KwNoticeLayer*> notices = childrenOf<KwNoticeLayer>(hud());
    // Notices do not replace each other: all three hang on the HUD at once, in the order in which
    // they were shown.
    ASSERT_EQ(3u, notices.size());
    EXPECT_EQ(KwStaticInfo::shared()->getTextByID(10010007), notices[0]->getText());
    EXPECT_TRUE(notices[0]->isOnLeft());
    EXPECT_EQ(KwStaticInfo::shared()->getTextByID(10010001), notices[1]->getText());
    EXPECT_FALSE(notices[1]->isOnLeft());
    EXPECT_EQ(1u, childrenOf<engine::Sprite>(notices[1]).size() - 1); // no mask: adviser and bubble
    // An id without a text gives a visible placeholder, not an empty bubble.
    EXPECT_EQ("**文字缺失**", notices[2]->getText());
}

TEST_F(Layers, TouchBlockerIsReplacedAndRemoved)
{
    Tapped tapped;
    VxButton* button = VxButton::buttonWithSize(engine::Size(100, 100), KwUIManager::shared()->allocateTouchPriority(),
                                                &tapped, KW_MENU_SELECTOR(Tapped::onTap), 1.0f);
    button->setPosition(50, 50);
    hud()->addChild(button, 1);
    kwtest::TouchInjector finger;

    // True asks for the blocker with a dark shade, false for one without; touches are held back
    // either way.
    hud()->setFullScreeenTouchUnable(true);
    VxTouchableSpriteSimple* first = hud()->getTouchBlocker();
    engine::RetainGuard keepFirst(first); // its address cannot go to the next blocker
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(KwMainUI::TOUCH_BLOCKER_Z_ORDER, first->getZOrder());
    EXPECT_EQ(1, first->getTouchPriority());
    std::vector<engine::LayerColor*> shades = childrenOf<engine::LayerColor>(first);
    ASSERT_EQ(1u, shades.size());
    EXPECT_EQ(120, shades[0]->getOpacity());
    finger.tap(engine::Point(50, 50));
    EXPECT_EQ(0, tapped.taps);

    // Despite the false this is no release: the old blocker makes way for a clear one, and the tap
    // below is still lost.
    hud()->setFullScreeenTouchUnable(false);
    VxTouchableSpriteSimple* second = hud()->getTouchBlocker();
    EXPECT_NE(first, second);
    std::size_t blockers = 0;
    for (engine::Node* child : hud()->getChildren())
        if (child->getZOrder() == KwMainUI::TOUCH_BLOCKER_Z_ORDER) ++blockers;
    // Exactly one blocker may be left, or enabling touches would remove one and leave another in
    // force.
    EXPECT_EQ(1u, blockers);
    EXPECT_TRUE(childrenOf<engine::LayerColor>(second).empty());
    finger.tap(engine::Point(50, 50));
    EXPECT_EQ(0, tapped.taps);

    hud()->setFullScreeenTouchEnable();
    EXPECT_EQ(nullptr, hud()->getTouchBlocker());
    finger.tap(engine::Point(50, 50));
    EXPECT_EQ(1, tapped.taps);
}

TEST_F(Layers, RechargeProgressLayerIsReplacedNotStacked)
{
    hud()->showRechargeLoadingLayer();
    KwRechargeLoadingLayer* first = hud()->getRechargeLoadingLayer();
    engine::RetainGuard keepFirst(first); // its address cannot go to the next layer
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(KwMainUI::RECHARGE_LOADING_Z_ORDER, first->getZOrder());
    // A second request puts a new layer in place of the first, unlike the busy overlay, which
    // keeps the one already shown.
    hud()->showRechargeLoadingLayer();
    EXPECT_EQ(1u, childrenOf<KwRechargeLoadingLayer>(hud()).size());
    EXPECT_NE(first, hud()->getRechargeLoadingLayer());
    hud()->hideRechargeLoadingLayer();
    EXPECT_TRUE(childrenOf<KwRechargeLoadingLayer>(hud()).empty());
}

TEST_F(Layers, DestroyingTheHudDetachesItFromItsScene)
{
    KwMainUI* first = hud();
    EXPECT_EQ(scene, first->getParent());
    // Nine below the largest 32-bit integer, 2147483647.
    EXPECT_EQ(2147483638, first->getTouchPriority());
    KwMainUI::destroyShared();
    // Asked before hud() is called again, since that call creates a new instance. The old pointer
    // is not used after the destruction.
    EXPECT_FALSE(KwMainUI::hasShared());
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_NE(nullptr, hud()); // a fresh one on the next use
}

} // namespace
