#include <gtest/gtest.h>

#include "LayerColor.h"
#include "VxClippingNode.h"
#include "WidgetFixture.h"

using namespace engine;

namespace {

class VxClippingNodeTest : public kwtest::WidgetTest {
protected:
    // A coloured box of the size, as a child to see the scissor it is drawn under.
    LayerColor* box(Node* parent, float w, float h)
    {
        LayerColor* layer = LayerColor::create(Color4B(10, 20, 30, 255), w, h);
        parent->addChild(layer);
        return layer;
    }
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

TEST_F(VxClippingNodeTest, ChildrenAreDrawnUnderTheScissorAndOthersAfterWithout)
{
    VxClippingNode* clip = VxClippingNode::clippingNodeWithSize(Size(100, 50));
    clip->setAnchorPoint(Point(0, 0));
    clip->setPosition(10, 20);
    scene->addChild(clip);
    LayerColor* inside = box(clip, 300, 300);
    LayerColor* after = box(scene, 5, 5);
    step.frames(1);
    const DrawRecord* clipped = drawn.findByNode(inside);
    ASSERT_NE(nullptr, clipped);
    EXPECT_TRUE(clipped->scissorEnabled);
    EXPECT_EQ(Rect(10, 20, 100, 50), clipped->scissor);
    ASSERT_NE(nullptr, drawn.findByNode(after));
    EXPECT_FALSE(drawn.findByNode(after)->scissorEnabled);
    EXPECT_FALSE(drawn.scissorChanges().back().first);
}

TEST_F(VxClippingNodeTest, NestedNodeClipsToTheOverlapAndRestoresTheOuterRectangle)
{
    VxClippingNode* outer = VxClippingNode::clippingNodeWithSize(Size(100, 100));
    outer->setAnchorPoint(Point(0, 0));
    scene->addChild(outer);
    Node* content = Node::create();
    content->setPosition(60, 20); // scrolled half out of the outer box
    outer->addChild(content);
    VxClippingNode* inner = VxClippingNode::clippingNodeWithSize(Size(80, 30));
    inner->setAnchorPoint(Point(0, 0));
    content->addChild(inner);
    LayerColor* deep = box(inner, 300, 300);
    LayerColor* sibling = box(outer, 300, 300); // drawn after the inner node
    outer->reorderChild(sibling, 5);
    step.frames(1);
    ASSERT_NE(nullptr, drawn.findByNode(deep));
    EXPECT_EQ(Rect(60, 20, 40, 30), drawn.findByNode(deep)->scissor);
    ASSERT_NE(nullptr, drawn.findByNode(sibling));
    EXPECT_EQ(Rect(0, 0, 100, 100), drawn.findByNode(sibling)->scissor);

    content->setPosition(150, 20); // wholly outside: nothing of it can be drawn
    step.frames(1);
    const DrawRecord* gone = drawn.findByNode(deep);
    EXPECT_TRUE(gone == nullptr || gone->scissor.size.width == 0);
    // Recomputed outside the drawing pass, the inner box is its own.
    inner->resetClippingRect();
    EXPECT_EQ(Rect(150, 20, 80, 30), inner->getClippingRect());
}

TEST_F(VxClippingNodeTest, ZeroSizeClipsEverything)
{
    VxClippingNode* clip = VxClippingNode::clippingNodeWithSize(Size(0, 0));
    scene->addChild(clip);
    LayerColor* inside = box(clip, 50, 50);
    step.frames(1);
    const DrawRecord* record = drawn.findByNode(inside);
    EXPECT_TRUE(record == nullptr || record->scissor.size.width == 0);
}

} // namespace
