// Particle emitters read from a particle file: their timing and count, the end of emission
// after the duration, auto-removal, reset, and where particles are born by position type.
#include "EngineFixture.h"
#include "LogCapture.h"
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
    // A quarter second is the time between two births at 4 a second, and a binary float holds it
    // exactly, so four frames add up to 1 s without rounding.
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
        // Four steps at 4 a second leave room for at most 4 births; 3 is accepted because the
        // first step may pass without one, as the recording test below expects.
        EXPECT_GE(peak, 3u);
        EXPECT_LE(peak, 4u);
        // With exactly 1 s stepped the emitter was still active; the fifth step, at 1.25 s, goes
        // beyond the duration and ends emission.
        quarter.frames(1);
        EXPECT_FALSE(sparkle->isActive());
        unsigned emitted = sparkle->getParticleCount();
        quarter.frames(4);
        EXPECT_LE(sparkle->getParticleCount(), emitted); // no more births
        quarter.frames(8);                              // every particle has lived its 2 s
        // By now 17 frames have run, 4.25 s, while the last birth came no later than 1.25 s and so
        // was over by 3.25 s.
        EXPECT_TRUE(sparkle->isFinished());
        EXPECT_EQ(sparkle->getParent() == holder, !autoRemove);
        holder->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(ParticleTest, NeverMoreThanTheMaximumAlive)
{
    ParticleSystem* sparkle = ParticleSystem::create("particles/sparkle.plist");
    // With the file's 1 s the emitter would be empty again after the 5 s stepped below; without an
    // end it must still be full.
    sparkle->setDuration(ParticleSystem::DURATION_INFINITY);
    sparkle->setEmissionRate(100);
    holder->addChild(sparkle);
    // Each step has time for 25 births (100 x 0.25) against 8 places. Particles live 2 s, so
    // within these 5 s places fall free and must be filled again for the count to be exactly 8.
    quarter.frames(20);
    EXPECT_EQ(sparkle->getParticleCount(), 8u);
    EXPECT_TRUE(sparkle->isActive());
}

TEST_F(ParticleTest, ResetStartsAgainAndStopEndsEmission)
{
    ParticleSystem* sparkle = ParticleSystem::create("particles/sparkle.plist");
    holder->addChild(sparkle);
    // Twelve frames are 3 s: 1 s of emission and the 2 s the last particle lives. The reset is
    // tried only on an emitter that has run out.
    quarter.frames(12);
    ASSERT_TRUE(sparkle->isFinished());
    sparkle->resetSystem();
    EXPECT_TRUE(sparkle->isActive());
    EXPECT_EQ(sparkle->getElapsed(), 0);
    // This is 0.75 s after the reset, and the one step after stopSystem reaches 1 s, where the
    // duration test above still finds an emitter active. So the inactive state at the end comes
    // from the stop, not from the duration.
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
    // The source lies 4 points right of the emitter. GROUPED records it in the emitter's own
    // space, (4, 0); RELATIVE adds the emitter's position, 100 + 4 = 104; FREE adds the holder's
    // too, 10 + 100 + 4 = 114.
    struct Case {
        PositionType type;
        Point bornAt; // with the emitter at (100, 50) in a holder at (10, 0)
    } cases[] = {
        {PositionType::GROUPED, Point(4, 0)},
        {PositionType::RELATIVE, Point(104, 50)},
        {PositionType::FREE, Point(114, 50)},
    };
    // Without this shift RELATIVE and FREE would give the same point.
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
    // The source (4, 0) plus the emitter's (100, 50), with the holder left at the origin.
    EXPECT_EQ(r->corners[0], Point(104, 50));
}

namespace {

// A particle file of the given counts (plist values, tags included), living 2 s.
std::string particleText(const std::string& maxParticles, const std::string& positionType)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>maxParticles</key>" +
           maxParticles + "<key>particleLifespan</key><real>2.0</real><key>positionType</key>" + positionType +
           "</dict></plist>\n";
}

} // namespace

TEST_F(ParticleTest, ADamagedFileKeepsTheEmitterWithinBounds)
{
    const unsigned most = ParticleSystem::MAX_FILE_PARTICLES;
    // Counts too large for an int, and infinity, are cut to the limit with a log line; NaN and a
    // negative count give 0 without one. A position type that is NaN or far out of range becomes
    // FREE, while the string "2" is read like the number.
    struct Case {
        const char* maxParticles;
        const char* positionType;
        unsigned total;
        PositionType type;
        bool logged;
    } cases[] = {
        {"<integer>2147483648</integer>", "<integer>1</integer>", most, PositionType::RELATIVE, true},
        {"<real>1e12</real>", "<real>1e300</real>", most, PositionType::FREE, true},
        {"<real>inf</real>", "<real>-1e300</real>", most, PositionType::FREE, true},
        {"<real>nan</real>", "<real>nan</real>", 0, PositionType::FREE, false},
        {"<integer>-5</integer>", "<string>2</string>", 0, PositionType::GROUPED, false},
        {"<integer>100000</integer>", "<integer>2</integer>", most, PositionType::GROUPED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxParticles);
        kwtest::LogCapture log;
        writable.write("damaged.plist", particleText(c.maxParticles, c.positionType));
        ParticleSystem* p = ParticleSystem::create(writable.file("damaged.plist"));
        EXPECT_EQ(p->getTotalParticles(), c.total);
        EXPECT_EQ(p->getPositionType(), c.type);
        EXPECT_EQ(log.count("asks for"), c.logged ? 1u : 0u);
        holder->addChild(p);
        quarter.frames(1);
        // With a total of 0 the unsigned count must be exactly 0.
        EXPECT_LE(p->getParticleCount(), c.total);
        p->removeFromParentAndCleanup(true);
        resetAssetState(); // each case logs afresh
    }
}
