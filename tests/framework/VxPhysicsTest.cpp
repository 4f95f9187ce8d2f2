/*
 * Checks the wrapper that ties Box2D bodies to scene nodes: the conversion between pixels and
 * metres, the movement of nodes, the polygons it accepts and the way bodies and nodes let each
 * other go. A test places nodes, binds bodies to them, calls start() and steps frames; node
 * positions follow their bodies only while the physics runs. Unless a test sets another scale, 30
 * pixels make one metre. All tests use the one shared VxPhysics, which is purged after each of
 * them so that bodies, gravity and scale do not carry over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "VxPhysics.h"

using namespace engine;

namespace {

class VxPhysicsTest : public kwtest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = runScene();
        physics = VxPhysics::shared();
    }
    void TearDown() override
    {
        // Bodies hold references to their nodes, so the purge comes while the engine is still up.
        VxPhysics::purge();
        EngineTest::TearDown();
    }
    // The scene keeps the node alive, so a test may use the returned pointer for as long as the
    // node stays in the scene.
    Node* nodeAt(float x, float y)
    {
        Node* node = Node::create();
        node->setPosition(x, y);
        scene->addChild(node);
        return node;
    }
    int bodyCount() const { return physics->getWorld()->GetBodyCount(); }

    Scene* scene = nullptr;
    VxPhysics* physics = nullptr;
};

TEST_F(VxPhysicsTest, DynamicCircleFallsStraightDownUnderDefaultGravity)
{
    Node* coin = nodeAt(60, 300);
    physics->bindDynamicBodyOfCircle(coin, 10, Point(0, 0), 1, 0.2f, 0.5f);
    physics->start();
    step.frames(1);
    EXPECT_LT(coin->getPositionY(), 300);
    EXPECT_FLOAT_EQ(60, coin->getPositionX());
}

TEST_F(VxPhysicsTest, NothingMovesUntilStartedOrAfterStop)
{
    Node* coin = nodeAt(60, 300);
    physics->bindDynamicBodyOfCircle(coin, 10, Point(0, 0), 1, 0.2f, 0);
    step.frames(3);
    EXPECT_FLOAT_EQ(300, coin->getPositionY());
    EXPECT_FALSE(physics->isRunning());
    physics->start();
    EXPECT_TRUE(physics->isRunning());
    step.frames(3);
    physics->stop();
    // Read after stop(), so the comparison below covers just the frames in which the physics
    // stands still.
    float y = coin->getPositionY();
    step.frames(3);
    EXPECT_FLOAT_EQ(y, coin->getPositionY());
}

TEST_F(VxPhysicsTest, CoinDroppedOnGroundEdgeComesToRestOnIt)
{
    // Gravity is given to Box2D in metres: 30 of them are 900 pixels per second squared. The fall
    // from 250 to 115 then takes about 0.55 seconds, and the rest of the 120 frames is left for
    // bouncing and settling.
    physics->getWorld()->SetGravity(b2Vec2(0, -30));
    physics->bindStaticBodyOfEdge(Point(0, 0), Point(0, 100), Point(480, 100));
    Node* coin = nodeAt(200, 250);
    physics->bindDynamicBodyOfCircle(coin, 15, Point(30, 0), 1, 0.5f, 0.3f);
    physics->start();
    float lowest = 1e9f;
    for (int i = 0; i < 120; ++i) {
        step.frames(1);
        // The lowest point is tracked frame by frame because the final position alone would not
        // show a short dip into the ground.
        lowest = std::min(lowest, coin->getPositionY());
    }
    EXPECT_GT(lowest, 100 + 15 - 2); // never sinks through the ground
    // The ground is at 100 and the radius is 15, so the centre rests near 115.
    EXPECT_NEAR(115, coin->getPositionY(), 1.5f);
    EXPECT_GT(coin->getPositionX(), 200); // thrown to the right
}

TEST_F(VxPhysicsTest, StaticBodyNeverMovesItsNodeAndKinematicBodyKeepsItsVelocity)
{
    Node* post = nodeAt(100, 100);
    physics->bindStaticBodyOfCircle(post, 10);
    Node* cloud = nodeAt(0, 200);
    // The velocity is in pixels per second, so one second brings the cloud to x 60. Gravity does
    // not act on a kinematic body, hence the unchanged y.
    physics->bindKinematicBodyOfCircle(cloud, 10, Point(60, 0));
    post->setPosition(5, 5); // the update never writes it back
    physics->start();
    step.seconds(1);
    EXPECT_EQ(Point(5, 5), post->getPosition());
    EXPECT_NEAR(60, cloud->getPositionX(), 1);
    EXPECT_FLOAT_EQ(200, cloud->getPositionY());
}

TEST_F(VxPhysicsTest, BodyPositionIsScaledByPixelsPerMetre)
{
    // Without gravity the step leaves the transform set below as it is, so the conversion can be
    // compared exactly.
    physics->getWorld()->SetGravity(b2Vec2(0, 0));
    Node* node = nodeAt(0, 0);
    b2Body* body = physics->bindDynamicBodyOfCircle(node, 5, Point(0, 0), 1, 0, 0);
    body->SetTransform(b2Vec2(2, 1), 0.5f);
    physics->start();
    step.frames(1);
    // 2 metres * 30 = 60 pixels. The angle goes from radians to degrees and changes its sign: 0.5
    // becomes about -28.65.
    EXPECT_FLOAT_EQ(60, node->getPositionX());
    EXPECT_FLOAT_EQ(30, node->getPositionY());
    EXPECT_NEAR(-0.5f * 57.29578f, node->getRotation(), 1e-3f);
}

TEST_F(VxPhysicsTest, BindingConvertsPixelsToMetres)
{
    // The scale has to be set before binding, since that is when pixels are converted: x 50 / 10 =
    // 5, velocity 30 / 10 = 3, radius 20 / 10 = 2.
    physics->setScale(10);
    Node* node = nodeAt(50, 80);
    b2Body* body = physics->bindKinematicBodyOfCircle(node, 20, Point(30, -10));
    EXPECT_FLOAT_EQ(5, body->GetPosition().x);
    EXPECT_FLOAT_EQ(8, body->GetPosition().y);
    EXPECT_FLOAT_EQ(3, body->GetLinearVelocity().x);
    EXPECT_FLOAT_EQ(2, body->GetFixtureList()->GetShape()->m_radius);
    EXPECT_TRUE(body->IsAwake());

    b2Body* ground = physics->bindStaticBodyOfEdge(Point(10, 0), Point(0, 0), Point(100, 0));
    auto* edge = static_cast<b2EdgeShape*>(ground->GetFixtureList()->GetShape());
    // 100 / 10 = 10: the end points are relative to the body, so its own x of 10 is not
    // subtracted.
    EXPECT_FLOAT_EQ(10, edge->m_vertex2.x);
    EXPECT_FLOAT_EQ(0.2f, ground->GetFixtureList()->GetFriction());
    // An edge is bound without a node, so its user data stays zero.
    EXPECT_EQ(0u, ground->GetUserData().pointer);
}

TEST_F(VxPhysicsTest, PolygonNeedsThreeToEightPoints)
{
    Node* node = nodeAt(0, 0);
    Point square[] = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
    EXPECT_NE(nullptr, physics->bindDynamicBodyOfPolygon(node, square, 4, Point(0, 0), 1, 0.2f, 0));
    EXPECT_EQ(nullptr, physics->bindStaticBodyOfPolygon(node, square, 2));
    Point many[9] = {};
    EXPECT_EQ(nullptr, physics->bindStaticBodyOfPolygon(node, many, 9));
    // Only the square left a body; the refused calls must not leave an empty one in the world.
    EXPECT_EQ(1, bodyCount());
}

TEST_F(VxPhysicsTest, PolygonWithoutAreaIsRefusedInsteadOfAbortingTheGame)
{
    // Box2D stops the process on such shapes; the wrapper binds nothing instead.
    struct Case {
        const char* name;
        // Points are in pixels. At 30 pixels per metre 0.01 pixel is about 0.00033 metre, far
        // below the 0.0025 metre within which Box2D welds points together.
        std::vector<Point> points;
        bool binds;
    } cases[] = {
        {"one point three times", {{0, 0}, {0, 0}, {0, 0}}, false},
        {"points on a line", {{0, 0}, {10, 0}, {20, 0}, {5, 0}}, false},
        {"points within the weld distance", {{0, 0}, {0.01f, 0}, {0, 0.01f}}, false},
        {"a sliver of almost no area", {{0, 0}, {30, 0}, {60, 0.000001f}}, false},
        {"a small triangle", {{0, 0}, {2, 0}, {0, 2}}, true},
        {"a square given twice over", {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}, {-5, -5}, {5, 5}}, true},
    };
    Node* node = nodeAt(0, 0);
    int bodies = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int count = static_cast<int>(c.points.size());
        EXPECT_EQ(c.binds, nullptr != physics->bindDynamicBodyOfPolygon(node, c.points.data(), count, Point(0, 0), 1,
                                                                        0.2f, 0));
        EXPECT_EQ(c.binds, nullptr != physics->bindStaticBodyOfPolygon(node, c.points.data(), count));
        // An accepted shape adds two bodies, one dynamic and one static; a refused one must leave
        // the count as it was.
        if (c.binds) bodies += 2;
        EXPECT_EQ(bodies, bodyCount());
    }
    // Steps the world once with the accepted shapes in it, since building a body does not yet show
    // that it can be simulated.
    physics->start();
    step.frames(2);
}

TEST_F(VxPhysicsTest, UnbindNodeRemovesEveryBodyOfItAndLeavesTheNodeInTheScene)
{
    Node* coin = nodeAt(60, 300);
    Node* other = nodeAt(10, 300);
    physics->bindDynamicBodyOfCircle(coin, 10, Point(0, 0), 1, 0.2f, 0);
    Point tri[] = {{0, 0}, {10, 0}, {0, 10}};
    // A second body on the same node: of the three bodies in the world, unbindNode has to remove
    // two.
    physics->bindDynamicBodyOfPolygon(coin, tri, 3, Point(0, 0), 1, 0.2f, 0);
    physics->bindDynamicBodyOfCircle(other, 10, Point(0, 0), 1, 0.2f, 0);
    physics->unbindNode(coin);
    EXPECT_EQ(1, bodyCount());
    EXPECT_EQ(scene, coin->getParent());
    physics->start();
    step.frames(2);
    EXPECT_FLOAT_EQ(300, coin->getPositionY());
    EXPECT_LT(other->getPositionY(), 300);
    physics->unbindAll();
    EXPECT_EQ(0, bodyCount());
}

TEST_F(VxPhysicsTest, NodeRemovedAndCleanedUpWithoutUnbindingIsLetGo)
{
    Node* coin = nodeAt(60, 300);
    physics->bindDynamicBodyOfCircle(coin, 10, Point(0, 0), 1, 0.2f, 0);
    physics->bindStaticBodyOfCircle(coin, 3);
    physics->start();
    step.frames(1);
    EXPECT_EQ(3u, coin->retainCount()); // the scene and one per body
    // Drops the scene's reference, so only the two bodies still hold the coin. It may be freed
    // during the next frames and must not be touched after this line.
    coin->removeFromParentAndCleanup(true);
    step.frames(2); // the world held the last references: bodies gone, node freed (ASan watches)
    EXPECT_EQ(0, bodyCount());
}

TEST_F(VxPhysicsTest, NodeKeptByItsOwnerStaysBoundOffStage)
{
    Node* coin = Node::create();
    // This reference stands for an owner outside the scene. It is what keeps the coin bound
    // although it has no parent.
    coin->retain();
    physics->bindDynamicBodyOfCircle(coin, 10, Point(0, 0), 1, 0.2f, 0);
    physics->start();
    step.frames(3);
    EXPECT_EQ(1, bodyCount());
    EXPECT_LT(coin->getPositionY(), 0);
    // The coin's body is the only one in the world, so the head of the list is that body.
    // Unbinding gives back its reference and leaves the owner's.
    physics->unbindBody(physics->getWorld()->GetBodyList());
    EXPECT_EQ(1u, coin->retainCount());
    coin->release();
}

} // namespace
