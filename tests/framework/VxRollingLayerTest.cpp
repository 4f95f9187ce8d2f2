#include <algorithm>
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "VxRollingLayer.h"

using namespace engine;

namespace {

struct Owner : Object {
    int stops = 0;
    Node* removeOnStop = nullptr;
    void onStop()
    {
        ++stops;
        if (removeOnStop) removeOnStop->removeFromParentAndCleanup(true);
    }
};

class VxRollingLayerTest : public kwtest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = runScene();
    }
    void TearDown() override
    {
        owner->release();
        EngineTest::TearDown();
    }
    // A reel of n nodes tagged 0..n-1, on stage, calling the owner back.
    VxRollingLayer* reel(unsigned n, float height = 118, float nodeHeight = 60, float gap = 5)
    {
        VxRollingLayer* layer = VxRollingLayer::rollingLayerWithSize(Size(100, height), nodeHeight, gap);
        for (unsigned i = 0; i < n; ++i) {
            Node* node = Node::create();
            node->setTag(static_cast<int>(i));
            layer->addRollingNode(node);
        }
        layer->setCallback(owner, KW_CALLFUNC_SELECTOR(Owner::onStop));
        scene->addChild(layer);
        return layer;
    }
    // Frames until the reel stops (at most limit); returns how many ran.
    int rollUntilStopped(VxRollingLayer* layer, int limit = 5000)
    {
        int frames = 0;
        while (layer->isRolling() && frames < limit) {
            step.frames(1);
            ++frames;
        }
        return frames;
    }

    Scene* scene = nullptr;
    Owner* owner = new Owner();
};

TEST_F(VxRollingLayerTest, NodesAreStackedAPitchApartFromTheCentre)
{
    VxRollingLayer* layer = reel(3);
    const auto& nodes = layer->getRollingNodes();
    EXPECT_EQ(Point(50, 59), nodes[0]->getPosition());
    EXPECT_EQ(Point(50, 124), nodes[1]->getPosition());
    EXPECT_EQ(Point(50, 189), nodes[2]->getPosition());
    EXPECT_EQ(Point(0.5f, 0.5f), nodes[2]->getAnchorPoint());
    EXPECT_EQ(layer, nodes[2]->getParent());
}

TEST_F(VxRollingLayerTest, RollStartsFastSlowsDownAndStopsTheTargetInTheCentre)
{
    VxRollingLayer* layer = reel(24);
    kwtest::LogCapture log;
    layer->rollToTag(7, 1);
    EXPECT_FLOAT_EQ(22, layer->getSpeed());
    EXPECT_TRUE(log.contains("rolling node size:1560.000000"));
    step.frames(1);
    EXPECT_FLOAT_EQ(59 - 22, layer->getRollingNodes()[0]->getPositionY());
    EXPECT_LT(layer->getSpeed(), 22);
    rollUntilStopped(layer);
    EXPECT_FALSE(layer->isRolling());
    EXPECT_EQ(1, owner->stops);
    EXPECT_FLOAT_EQ(59, layer->getRollingNodes()[7]->getPositionY());
    step.frames(10); // stopped for good
    EXPECT_FLOAT_EQ(59, layer->getRollingNodes()[7]->getPositionY());
    EXPECT_EQ(1, owner->stops);
}

struct SlowingCase {
    const char* name;
    unsigned nodes;
    unsigned turns;
    float startSpeed;   // n x 11 / 12 x turns units per frame
    float deceleration; // n x pitch x 3 x turns / 2000 units per frame, per second
};

void PrintTo(const SlowingCase& c, std::ostream* os) { *os << c.name; }

class VxRollingLayerSlowingTest : public VxRollingLayerTest, public ::testing::WithParamInterface<SlowingCase> {};

// The reel slows linearly in time: after k frames of dt the speed is the start speed less
// k x dt x deceleration, and never below 6 units per frame.
TEST_P(VxRollingLayerSlowingTest, SpeedFallsByTheDecelerationEverySecond)
{
    const SlowingCase& c = GetParam();
    VxRollingLayer* layer = reel(c.nodes);
    layer->rollToTag(static_cast<int>(c.nodes) + 100, c.turns); // no target: it never stops
    EXPECT_FLOAT_EQ(c.startSpeed, layer->getSpeed());
    for (int frame = 1; frame <= 90; ++frame) {
        step.frames(1);
        float expected = std::max(6.0f, c.startSpeed - frame * step.dt() * c.deceleration);
        ASSERT_NEAR(expected, layer->getSpeed(), 1e-3f) << "after frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Reels, VxRollingLayerSlowingTest,
                         ::testing::Values(SlowingCase{"TwentyFourNodesTwoTurns", 24, 2, 44, 4.68f},
                                           SlowingCase{"TwelveNodesFiveTurns", 12, 5, 55, 5.85f},
                                           SlowingCase{"SixtyNodesOneTurn", 60, 1, 55, 5.85f},
                                           // Starts below the floor: 6 from the first frame on.
                                           SlowingCase{"ThreeNodesOneTurn", 3, 1, 2.75f, 0.2925f}),
                         [](const ::testing::TestParamInfo<SlowingCase>& info) { return info.param.name; });

TEST_F(VxRollingLayerTest, TargetAlreadyBelowTheCentreAtTheLastTurnTakesAnotherCycle)
{
    VxRollingLayer* first = reel(5);
    first->rollToTag(0, 1);
    int toFirst = rollUntilStopped(first);
    VxRollingLayer* second = reel(5);
    second->rollToTag(1, 1);
    int toSecond = rollUntilStopped(second);
    EXPECT_GT(toFirst, toSecond);
    // The extra cycle is nearly a whole column at the slowest speed.
    EXPECT_GT(toFirst - toSecond, (5 * 65 - 2 * 65) / 6);
}

TEST_F(VxRollingLayerTest, NoTurnsStandsStillForAFrameThenCreepsToTheTarget)
{
    VxRollingLayer* layer = reel(4);
    layer->rollToTag(1, 0);
    EXPECT_FLOAT_EQ(0, layer->getSpeed());
    step.frames(1);
    EXPECT_FLOAT_EQ(124, layer->getRollingNodes()[1]->getPositionY());
    step.frames(1);
    EXPECT_FLOAT_EQ(118, layer->getRollingNodes()[1]->getPositionY());
    int frames = rollUntilStopped(layer);
    EXPECT_EQ(9, frames); // 59 more units at 6 per frame, the last step snapping onto the centre
    EXPECT_FLOAT_EQ(59, layer->getRollingNodes()[1]->getPositionY());
    EXPECT_EQ(1, owner->stops);
}

TEST_F(VxRollingLayerTest, NoTurnsAndTheLastNodeWrappingFirstStillStopsAtTheTarget)
{
    // The last node sits just above the bottom edge and wraps before the target, above the
    // centre, comes down: no turn is left to count, and the reel still stops on the target.
    VxRollingLayer* layer = reel(4);
    layer->getRollingNodes()[3]->setPositionY(-25);
    layer->getRollingNodes()[1]->setPositionY(200);
    layer->rollToTag(1, 0);
    int frames = rollUntilStopped(layer);
    EXPECT_LT(frames, 100);
    EXPECT_FALSE(layer->isRolling());
    EXPECT_FLOAT_EQ(59, layer->getRollingNodes()[1]->getPositionY());
    EXPECT_EQ(1, owner->stops);
}

TEST_F(VxRollingLayerTest, LaterNodeWithTheSameTagIsTheTarget)
{
    VxRollingLayer* layer = reel(4);
    layer->getRollingNodes()[3]->setTag(1);
    layer->rollToTag(1, 1);
    rollUntilStopped(layer);
    EXPECT_FLOAT_EQ(59, layer->getRollingNodes()[3]->getPositionY());
}

TEST_F(VxRollingLayerTest, ImmediateStopCentresTheTargetAndCallsBackOnce)
{
    VxRollingLayer* layer = reel(4);
    layer->rollToTag(2, 3);
    step.frames(7);
    layer->immediateStop();
    EXPECT_EQ(1, owner->stops);
    const auto& nodes = layer->getRollingNodes();
    EXPECT_FLOAT_EQ(59 - 2 * 65, nodes[0]->getPositionY());
    EXPECT_FLOAT_EQ(59 - 65, nodes[1]->getPositionY());
    EXPECT_FLOAT_EQ(59, nodes[2]->getPositionY());
    EXPECT_FLOAT_EQ(59 + 65, nodes[3]->getPositionY());
    step.frames(5);
    EXPECT_FLOAT_EQ(59, nodes[2]->getPositionY());
    EXPECT_EQ(1, owner->stops);
}

TEST_F(VxRollingLayerTest, UnknownTagRollsOnSlowlyUntilStopped)
{
    VxRollingLayer* layer = reel(3);
    layer->rollToTag(42, 1);
    step.seconds(20);
    EXPECT_TRUE(layer->isRolling());
    EXPECT_FLOAT_EQ(6, layer->getSpeed());
    layer->immediateStop();
    EXPECT_FLOAT_EQ(59, layer->getRollingNodes()[0]->getPositionY());
    EXPECT_EQ(1, owner->stops);
}

TEST_F(VxRollingLayerTest, OwnerMayRemoveTheReelFromItsCallback)
{
    VxRollingLayer* layer = reel(3);
    owner->removeOnStop = layer;
    layer->rollToTag(0, 1);
    step.seconds(10); // the reel stops, its owner removes it and it is freed (ASan watches)
    EXPECT_EQ(1, owner->stops);
    EXPECT_EQ(0u, scene->getChildrenCount());
}

} // namespace
