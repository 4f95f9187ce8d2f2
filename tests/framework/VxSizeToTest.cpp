/*
 * Runs VxSizeTo on a 100 x 40 node in a scene, moves time by hand and compares the size the node
 * reports. Widths part way get a tolerance, while end sizes must match exactly.
 */
#include <gtest/gtest.h>

#include "ActionEase.h"
#include "EngineFixture.h"
#include "VxSizeTo.h"

using namespace engine;

namespace {

class VxSizeToTest : public kwtest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        node = Node::create();
        node->setContentSize(Size(100, 40));
        runScene()->addChild(node);
    }
    Node* node = nullptr;
};

TEST_F(VxSizeToTest, ChangesTheContentSizeLinearlyToTheEndSize)
{
    node->runAction(VxSizeTo::create(1.0f, Size(200, 20)));
    step.seconds(0.5f);
    EXPECT_NEAR(150, node->getContentSize().width, 0.5f);
    EXPECT_NEAR(30, node->getContentSize().height, 0.5f);
    step.seconds(0.5f);
    EXPECT_EQ(Size(200, 20), node->getContentSize());
    EXPECT_EQ(0u, node->numberOfRunningActions());
}

TEST_F(VxSizeToTest, StartsFromTheSizeTheTargetHasWhenStartedAndCopiesKeepTheEndSize)
{
    VxSizeTo* action = VxSizeTo::create(0.5f, Size(10, 10));
    auto* copy = static_cast<VxSizeTo*>(action->copy());
    EXPECT_FLOAT_EQ(0.5f, copy->getDuration());
    // Resized after the copy was made, so the start must be read when the action runs: at 0.2 of
    // 0.5 s, 50 - 40 x 0.4 = 34. The earlier width would give 100 - 90 x 0.4 = 64.
    node->setContentSize(Size(50, 50));
    node->runAction(copy);
    step.frames(6); // 0.2 s
    EXPECT_NEAR(34, node->getContentSize().width, 0.01f);
    // Goes 0.2 s past the end; the size must stop at 10 x 10.
    step.seconds(0.5f);
    EXPECT_EQ(Size(10, 10), node->getContentSize());
}

TEST_F(VxSizeToTest, InsideAnEaseFollowsTheEasedCurveAndStillEndsExactly)
{
    node->runAction(EaseIn::create(VxSizeTo::create(1.0f, Size(200, 40)), 2));
    step.seconds(0.5f);
    EXPECT_NEAR(125, node->getContentSize().width, 0.5f); // 100 + 100 x 0.5^2
    step.seconds(0.5f);
    EXPECT_EQ(Size(200, 40), node->getContentSize());
}

TEST_F(VxSizeToTest, SizesAreTheReportedOnesOfANodeWithAnOriginScale)
{
    node->setOriginScale(2);
    node->setContentSize(Size(100, 40)); // reports 200 x 80
    node->runAction(VxSizeTo::create(1.0f, Size(300, 80)));
    // One of 30 frames adds 100 / 30 = 3.3 to the reported width of 200.
    step.frames(1);
    EXPECT_NEAR(203.3f, node->getContentSize().width, 0.1f); // no jump at the start
    step.frames(14); // half way
    EXPECT_NEAR(250, node->getContentSize().width, 0.1f);
    EXPECT_FLOAT_EQ(80, node->getContentSize().height);
    step.seconds(0.5f);
    EXPECT_EQ(Size(300, 80), node->getContentSize());
}

} // namespace
