#include <gtest/gtest.h>

#include <fstream>

#include "LogCapture.h"
#include "SpriteFrameCache.h"
#include "TextureCache.h"
#include "VxLayer.h"
#include "WidgetFixture.h"

using namespace engine;

namespace {

class VxLayerTest : public kwtest::WidgetTest {
protected:
    // A layer of 100 x 50 on stage; its lower-left corner at (40, 60) unless moved.
    VxLayer* layerOnStage()
    {
        VxLayer* layer = new VxLayer();
        layer->init();
        layer->autorelease();
        layer->setContentSize(Size(100, 50));
        layer->setPosition(40, 60);
        scene->addChild(layer);
        return layer;
    }
    // A touch at a point of the GL space (bottom-left origin).
    Touch* touchAt(float x, float y)
    {
        Touch* touch = new Touch(1);
        touch->autorelease();
        touch->setTouchInfo(Director::shared()->convertToUI(Point(x, y)));
        return touch;
    }
    SpriteFrameCache* frames = SpriteFrameCache::shared();
};

TEST_F(VxLayerTest, TouchInsideTheBoxEdgesIncluded)
{
    VxLayer* layer = layerOnStage();
    struct Case {
        Point at;
        bool inside;
    } cases[] = {
        {{90, 85}, true},   {{40, 60}, true},    {{140, 110}, true}, {{39.9f, 80}, false},
        {{140.1f, 80}, false}, {{90, 110.1f}, false}, {{90, 59.9f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.inside, layer->isTouchInside(touchAt(c.at.x, c.at.y))) << c.at.x << "," << c.at.y;
    }
}

TEST_F(VxLayerTest, BoxFollowsPositionAndScaleButNotTheAnchor)
{
    VxLayer* layer = layerOnStage();
    layer->setAnchorPoint(Point(1, 1)); // the base layer ignores its anchor when placed
    EXPECT_TRUE(layer->isTouchInside(touchAt(45, 65)));
    layer->ignoreAnchorPointForPosition(false);
    layer->setAnchorPoint(Point(0, 0));
    layer->setScale(2);
    EXPECT_TRUE(layer->isTouchInside(touchAt(235, 155)));
    EXPECT_FALSE(layer->isTouchInside(touchAt(245, 155)));
}

TEST_F(VxLayerTest, BoxOfALayerWithAnOriginScaleIsTheAreaItCoversOnScreen)
{
    VxLayer* layer = layerOnStage();
    layer->setOriginScale(2); // reports 200 x 100 and covers (40, 60) to (240, 160)
    EXPECT_EQ(Point(240, 160), layer->convertToWorldSpace(Point(100, 50)));
    EXPECT_TRUE(layer->isTouchInside(touchAt(40, 60)));
    EXPECT_TRUE(layer->isTouchInside(touchAt(240, 160)));
    EXPECT_FALSE(layer->isTouchInside(touchAt(245, 155)));
    EXPECT_FALSE(layer->isTouchInside(touchAt(235, 165)));
}

TEST_F(VxLayerTest, ValidTouchRectangleLimitsTheBox)
{
    VxLayer* layer = layerOnStage();
    layer->validTouchRect = Rect(40, 60, 50, 50); // the left half of the box
    EXPECT_TRUE(layer->isTouchInside(touchAt(60, 80)));
    EXPECT_TRUE(layer->isTouchInside(touchAt(90, 80))); // on the rectangle's edge
    EXPECT_FALSE(layer->isTouchInside(touchAt(120, 80)));
    layer->validTouchRect = Rect(0, 0, 480, 320); // larger than the box: the box still decides
    EXPECT_FALSE(layer->isTouchInside(touchAt(200, 200)));
}

TEST_F(VxLayerTest, BaseLayerTakesNoTouchAndRegistersWithItsPriorityAndSwallowFlag)
{
    VxLayer* layer = new VxLayer();
    layer->init();
    layer->autorelease();
    layer->setTouchPriority(-7);
    layer->isSwallow = true;
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    EXPECT_FALSE(layer->touchBegan(touchAt(10, 10), nullptr));
    const auto& handlers = Director::shared()->getTouchDispatcher()->handlers();
    ASSERT_EQ(1u, handlers.size());
    EXPECT_EQ(-7, handlers[0].priority);
    EXPECT_TRUE(handlers[0].swallows);
    layer->setTouchPriority(3); // stored only
    EXPECT_EQ(3, layer->getTouchPriority());
    EXPECT_EQ(-7, handlers[0].priority);
}

// A layer that takes every touch and writes down what it receives.
struct Recorder : VxLayer {
    std::string seen;
    bool claimOnMove = false;
    bool unclaimOnMove = false;
    bool touchBegan(Touch*, Event*) override
    {
        seen += "b";
        return true;
    }
    void touchMoved(Touch* touch, Event*) override
    {
        seen += "m";
        if (claimOnMove) {
            claimTouch(touch);
            claimTouch(touch);
        }
        if (unclaimOnMove) unclaimTouch(touch);
    }
    void touchEnded(Touch*, Event*) override { seen += "e"; }
    void touchCancelled(Touch*, Event*) override { seen += "c"; }
};

Recorder* recorder(Node* parent, int priority)
{
    Recorder* layer = new Recorder();
    layer->init();
    layer->autorelease();
    layer->touchPriority = priority;
    layer->setTouchEnabled(true);
    parent->addChild(layer);
    return layer;
}

TEST_F(VxLayerTest, ClaimTakesTheTouchFromEveryOtherHolderWhoIsCancelled)
{
    Recorder* before = recorder(scene, -1); // asked first
    Recorder* claimer = recorder(scene, 0);
    Recorder* after = recorder(scene, 1);
    claimer->claimOnMove = true;
    finger.drag(Point(10, 10), Point(30, 10), 2);
    EXPECT_EQ("bmc", before->seen);   // lost the touch at the claim
    EXPECT_EQ("bmme", claimer->seen);
    EXPECT_EQ("bc", after->seen);     // never got the move it was taken during
}

TEST_F(VxLayerTest, ClaimingATouchNobodyElseHoldsKeepsItOnce)
{
    Recorder* claimer = recorder(scene, 0);
    finger.began(Point(10, 10));
    Touch* touch = finger.current();
    claimer->claimTouch(touch);
    claimer->claimTouch(touch);
    const auto& handlers = Director::shared()->getTouchDispatcher()->handlers();
    ASSERT_EQ(1u, handlers.size());
    EXPECT_EQ(1u, handlers[0].claimed.size());
    finger.ended(Point(10, 10));
    EXPECT_EQ("be", claimer->seen);
}

TEST_F(VxLayerTest, UnclaimedTouchSendsTheLayerNothingMore)
{
    Recorder* quitter = recorder(scene, 0);
    Recorder* other = recorder(scene, 1);
    quitter->unclaimOnMove = true;
    finger.drag(Point(10, 10), Point(30, 10), 2);
    EXPECT_EQ("bm", quitter->seen);
    EXPECT_EQ("bmme", other->seen); // other holders are not told
}

TEST_F(VxLayerTest, SheetsTakenAreGivenBackAtDestructionAsOftenAsTaken)
{
    VxLayer* first = new VxLayer();
    VxLayer* second = new VxLayer();
    kwtest::LogCapture log;
    first->use(SHEET);
    first->use(SHEET);
    second->use(SHEET);
    EXPECT_TRUE(log.contains("add plist: widgets/WIDGETS.plist"));
    EXPECT_EQ(2u, log.count("retain plist: widgets/WIDGETS.plist"));
    EXPECT_TRUE(frames->hasSpriteFrame("btn_normal.png"));
    first->release();
    EXPECT_EQ(1, VxResourceUse::shared()->useCount(SHEET));
    EXPECT_TRUE(frames->hasSpriteFrame("btn_normal.png"));
    AutoreleasePool::shared()->drain(); // as at the end of the frame the sheet was read in
    second->release();
    EXPECT_EQ(0, VxResourceUse::shared()->useCount(SHEET));
    EXPECT_FALSE(frames->hasSpriteFrame("btn_normal.png"));
    EXPECT_TRUE(log.contains("remove plist : widgets/WIDGETS.plist"));
    EXPECT_EQ(0u, TextureCache::shared()->count()); // the sheet's picture is swept too
}

TEST_F(VxLayerTest, SheetTakenForeverStaysAfterTheLayerGoes)
{
    VxLayer* layer = new VxLayer();
    layer->useForever(SHEET);
    layer->release();
    EXPECT_TRUE(frames->hasSpriteFrame("btn_normal.png"));
    EXPECT_EQ(1, VxResourceUse::shared()->useCount(SHEET));
}

TEST_F(VxLayerTest, HeldObjectIsReleasedWithTheLayer)
{
    Object* held = new Object();
    VxLayer* layer = new VxLayer();
    layer->holdObject(held);
    EXPECT_EQ(2u, held->retainCount());
    layer->release();
    EXPECT_EQ(1u, held->retainCount());
    held->release();
}

TEST_F(VxLayerTest, UpdatedCopyOfASheetInTheWritableDirectoryIsPreferred)
{
    std::string dir = FileUtils::shared()->getWritablePath() + "widgets/";
    ASSERT_EQ(0, system(("mkdir -p " + dir).c_str()));
    auto copy = [&](const std::string& from, const std::string& to) {
        std::ifstream in(kwtest::fixturesDir() + from, std::ios::binary);
        std::ofstream out(dir + to, std::ios::binary);
        out << in.rdbuf();
    };
    copy("widgets/WIDGETS_updated.plist", "WIDGETS.plist");
    copy("widgets/WIDGETS.png", "WIDGETS.png");
    VxResourceUse* uses = VxResourceUse::shared();
    uses->useResource(SHEET);
    EXPECT_TRUE(frames->hasSpriteFrame("updated_only.png"));
    EXPECT_TRUE(frames->isSheetLoaded(dir + "WIDGETS.plist"));
    uses->unuseResource(SHEET);
    EXPECT_FALSE(frames->hasSpriteFrame("updated_only.png"));
    EXPECT_FALSE(frames->isSheetLoaded(dir + "WIDGETS.plist"));
}

TEST_F(VxLayerTest, GivingBackASheetNeverTakenIsIgnored)
{
    kwtest::LogCapture log;
    VxResourceUse::shared()->unuseResource("never/taken.plist");
    EXPECT_FALSE(log.contains("remove plist"));
    EXPECT_EQ(0, VxResourceUse::shared()->useCount("never/taken.plist"));
}

} // namespace
