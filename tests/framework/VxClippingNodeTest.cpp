#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "VxClippingNode.h"

using namespace engine;

namespace {

// Keeps the scissor changes of a frame and the scissor in force at each drawn quad.
struct ScissorLog : Renderer {
    struct Change {
        bool on;
        Rect rect;
    };
    std::vector<Change> changes;
    void drawQuad(const QuadCommand&) override {}
    void drawColorRect(const ColorRectCommand&) override {}
    void setScissor(bool on, const Rect& rect) override { changes.push_back({on, rect}); }
};

class VxClippingNodeTest : public kwtest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = runScene();
        Director::shared()->setRenderer(&log);
    }
    Scene* scene = nullptr;
    ScissorLog log;
};

TEST_F(VxClippingNodeTest, ClipsToItsOwnBoxOnScreenAroundItsAnchor)
{
    VxClippingNode* clip = VxClippingNode::clippingNodeWithSize(Size(100, 50));
    clip->setPosition(200, 100); // anchored at its centre
    scene->addChild(clip);
    EXPECT_EQ(Rect(150, 75, 100, 50), clip->getClippingRect());
    clip->setScale(2);
    EXPECT_EQ(Rect(100, 50, 200, 100), clip->getClippingRect());
    clip->setAnchorPoint(Point(0, 0));
    EXPECT_EQ(Rect(200, 100, 200, 100), clip->getClippingRect());
}

TEST_F(VxClippingNodeTest, TurnsTheScissorOnWhileDrawingAndOffAfter)
{
    VxClippingNode* clip = VxClippingNode::clippingNodeWithSize(Size(100, 50));
    clip->setAnchorPoint(Point(0, 0));
    clip->setPosition(10, 20);
    scene->addChild(clip);
    step.frames(1);
    ASSERT_EQ(2u, log.changes.size());
    EXPECT_TRUE(log.changes[0].on);
    EXPECT_EQ(Rect(10, 20, 100, 50), log.changes[0].rect);
    EXPECT_FALSE(log.changes[1].on);
}

TEST_F(VxClippingNodeTest, NestedNodeClipsToTheOverlapAndRestoresTheOuterRectangle)
{
    VxClippingNode* outer = VxClippingNode::clippingNodeWithSize(Size(100, 100));
    outer->setAnchorPoint(Point(0, 0));
    outer->setPosition(0, 0);
    scene->addChild(outer);
    Node* content = Node::create();
    content->setPosition(60, 20); // scrolled half out of the outer box
    outer->addChild(content);
    VxClippingNode* inner = VxClippingNode::clippingNodeWithSize(Size(80, 30));
    inner->setAnchorPoint(Point(0, 0));
    content->addChild(inner);
    step.frames(1);
    ASSERT_EQ(4u, log.changes.size());
    EXPECT_EQ(Rect(0, 0, 100, 100), log.changes[0].rect);
    EXPECT_EQ(Rect(60, 20, 40, 30), log.changes[1].rect);
    EXPECT_TRUE(log.changes[2].on);
    EXPECT_EQ(Rect(0, 0, 100, 100), log.changes[2].rect);
    EXPECT_FALSE(log.changes[3].on);

    content->setPosition(150, 20); // wholly outside: nothing of it can be drawn
    log.changes.clear();
    step.frames(1);
    EXPECT_EQ(0, log.changes[1].rect.size.width);
    // Recomputed outside the drawing pass, the inner box is its own.
    inner->resetClippingRect();
    EXPECT_EQ(Rect(150, 20, 80, 30), inner->getClippingRect());
}

TEST_F(VxClippingNodeTest, ZeroSizeClipsEverything)
{
    VxClippingNode* clip = VxClippingNode::clippingNodeWithSize(Size(0, 0));
    scene->addChild(clip);
    step.frames(1);
    ASSERT_FALSE(log.changes.empty());
    EXPECT_EQ(0, log.changes[0].rect.size.width);
}

} // namespace
