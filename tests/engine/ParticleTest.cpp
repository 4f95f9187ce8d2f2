// Particle emitters read from a particle file: their timing and count, the end of emission
// after the duration, auto-removal, reset, and where particles are born by position type.
#include "EngineFixture.h"
#include "ScreenRecorder.h"

using namespace engine;

namespace {

// The fixture emitter: 8 particles at most, 2 s each (so 4 a second), emitting for 1 s, born
// 4 points right of the emitter, grouped.
class ParticleTest : public kwtest::EngineTest {
protected:
    void SetUp() override
    {
        kwtest::EngineTest::SetUp();
        scene = runScene();
        holder = Node::create();
        scene->addChild(holder);
    }
    Scene* scene = nullptr;
    Node* holder = nullptr;
    kwtest::FrameStepper quarter{0.25f};
};

} // namespace

TEST_F(ParticleTest, TheFileGivesTheEmittersTiming)
{
    ParticleSystem* sparkle = ParticleSystem::create("particles/sparkle.plist");
    EXPECT_EQ(sparkle->getTotalParticles(), 8u);
    EXPECT_FLOAT_EQ(sparkle->getDuration(), 1.0f);
    EXPECT_FLOAT_EQ(sparkle->getLife(), 2.0f);
    EXPECT_FLOAT_EQ(sparkle->getEmissionRate(), 4.0f);
    EXPECT_EQ(sparkle->getPositionType(), PositionType::GROUPED);
    EXPECT_EQ(sparkle->getSourcePosition(), Point(4, 0));
    EXPECT_EQ(sparkle->getTextureName(), "particles/sparkle.png");
}

TEST_F(ParticleTest, ItEmitsForItsDurationThenRunsOutAndRemovesItselfWhenAsked)
{
    for (bool autoRemove : {true, false}) {
        SCOPED_TRACE(autoRemove);
        ParticleSystem* sparkle = ParticleSystem::create("particles/sparkle.plist");
        RetainGuard keep(sparkle); // looked at after it has removed itself
        sparkle->setAutoRemoveOnFinish(autoRemove);
        holder->addChild(sparkle);
        unsigned peak = 0;
        for (int i = 0; i < 4; ++i) { // one second
            quarter.frames(1);
            peak = std::max(peak, sparkle->getParticleCount());
            EXPECT_TRUE(sparkle->isActive());
        }
        EXPECT_GE(peak, 3u);
        EXPECT_LE(peak, 4u);
        quarter.frames(1);
        EXPECT_FALSE(sparkle->isActive());
        unsigned emitted = sparkle->getParticleCount();
        quarter.frames(4);
        EXPECT_LE(sparkle->getParticleCount(), emitted); // no more births
        quarter.frames(8);                              // every particle has lived its 2 s
        EXPECT_TRUE(sparkle->isFinished());
        EXPECT_EQ(sparkle->getParent() == holder, !autoRemove);
        holder->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(ParticleTest, NeverMoreThanTheMaximumAlive)
{
    ParticleSystem* sparkle = ParticleSystem::create("particles/sparkle.plist");
    sparkle->setDuration(ParticleSystem::DURATION_INFINITY);
    sparkle->setEmissionRate(100);
    holder->addChild(sparkle);
    quarter.frames(20);
    EXPECT_EQ(sparkle->getParticleCount(), 8u);
    EXPECT_TRUE(sparkle->isActive());
}

TEST_F(ParticleTest, ResetStartsAgainAndStopEndsEmission)
{
    ParticleSystem* sparkle = ParticleSystem::create("particles/sparkle.plist");
    holder->addChild(sparkle);
    quarter.frames(12);
    ASSERT_TRUE(sparkle->isFinished());
    sparkle->resetSystem();
    EXPECT_TRUE(sparkle->isActive());
    EXPECT_EQ(sparkle->getElapsed(), 0);
    quarter.frames(3);
    EXPECT_GT(sparkle->getParticleCount(), 0u);
    sparkle->stopSystem();
    unsigned alive = sparkle->getParticleCount();
    quarter.frames(1);
    EXPECT_LE(sparkle->getParticleCount(), alive);
    EXPECT_FALSE(sparkle->isActive());
}

TEST_F(ParticleTest, GroupedParticlesFollowTheEmitterAndFreeOnesStayInTheWorld)
{
    struct Case {
        PositionType type;
        Point bornAt; // with the emitter at (100, 50) in a holder at (10, 0)
    } cases[] = {
        {PositionType::GROUPED, Point(4, 0)},
        {PositionType::RELATIVE, Point(104, 50)},
        {PositionType::FREE, Point(114, 50)},
    };
    holder->setPosition(10, 0);
    for (const Case& c : cases) {
        ParticleSystem* sparkle = ParticleSystem::create("particles/sparkle.plist");
        sparkle->setPositionType(c.type);
        sparkle->setPosition(100, 50);
        holder->addChild(sparkle);
        quarter.frames(2);
        ASSERT_FALSE(sparkle->getParticleOrigins().empty());
        EXPECT_EQ(sparkle->getParticleOrigins()[0], c.bornAt);
        // Moving the emitter leaves what is already born where it was recorded.
        sparkle->setPosition(0, 0);
        EXPECT_EQ(sparkle->getParticleOrigins()[0], c.bornAt);
        sparkle->removeFromParentAndCleanup(true);
    }
}

TEST_F(ParticleTest, AnEmitterWithParticlesIsRecordedAtItsSource)
{
    ParticleSystem* sparkle = ParticleSystem::create("particles/sparkle.plist");
    sparkle->setPosition(100, 50);
    holder->addChild(sparkle);
    kwtest::ScreenRecorder screen;
    EXPECT_EQ(screen.frame(0.25f).findByFrame("particles/sparkle.plist"), nullptr); // none born yet
    const DrawRecord* r = screen.frame(0.25f).findByFrame("particles/sparkle.plist");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->kind, DrawRecord::Kind::PARTICLES);
    EXPECT_EQ(r->textureName, "particles/sparkle.png");
    EXPECT_EQ(r->corners[0], Point(104, 50));
}
