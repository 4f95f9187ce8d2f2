#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "VxNodeUtils.h"

using namespace engine;

namespace {

class VxNodeUtilsTest : public kwtest::EngineTest {};

TEST_F(VxNodeUtilsTest, AddChildSetsTheAnchorOfItsKindAndPlacesTheChild)
{
    struct Case {
        int kind;
        Point anchor;
    } cases[] = {
        {1, {0, 0}},   {2, {0.5f, 0}},   {3, {1, 0}},   {4, {0, 0.5f}}, {5, {0.5f, 0.5f}},
        {6, {1, 0.5f}}, {7, {0, 1}},     {8, {0.5f, 1}}, {9, {1, 1}},   {0, {0.5f, 0.5f}},
        {10, {0.5f, 0.5f}}, {-3, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        Node* child = Node::create();
        ASSERT_TRUE(VxAddChild(parent, child, 12, 34, c.kind, 7, 99)) << c.kind;
        EXPECT_EQ(c.anchor, child->getAnchorPoint()) << "kind " << c.kind;
        EXPECT_EQ(Point(12, 34), child->getPosition());
        EXPECT_EQ(child, parent->getChildByTag(99));
        EXPECT_EQ(7, child->getZOrder());
    }
}

TEST_F(VxNodeUtilsTest, AddChildRefusesMissingNodes)
{
    Node* node = Node::create();
    EXPECT_FALSE(VxAddChild(nullptr, node, 0, 0, 5, 0, 1));
    EXPECT_FALSE(VxAddChild(node, nullptr, 0, 0, 5, 0, 1));
    EXPECT_EQ(nullptr, node->getParent());
}

TEST_F(VxNodeUtilsTest, PointDistanceIsEuclidean)
{
    EXPECT_FLOAT_EQ(5, VxPointDistance(Point(1, 2), Point(4, 6)));
    EXPECT_FLOAT_EQ(0, VxPointDistance(Point(-3, 8), Point(-3, 8)));
}

TEST_F(VxNodeUtilsTest, SliceRectsSortsByOriginXAndCopies)
{
    std::vector<Rect> rects = {Rect(30, 0, 5, 5), Rect(-2, 9, 1, 1), Rect(10, 3, 2, 2)};
    std::vector<Rect> out = {Rect(1, 1, 1, 1)};
    VxSliceRects(rects, out);
    ASSERT_EQ(3u, out.size());
    EXPECT_EQ(-2, out[0].origin.x);
    EXPECT_EQ(10, out[1].origin.x);
    EXPECT_EQ(30, out[2].origin.x);
    EXPECT_EQ(out, rects);
}

} // namespace
