// Frame animations: the frame shown over time, loops, restoring the original frame or staying
// on the last, stopping half-way, reversing, and the named animation cache.
#include "EngineFixture.h"

using namespace engine;

namespace {

class AnimationTest : public kwtest::EngineTest {
protected:
    // The plist has to be loaded before the sprite is created, because both the sprite and walk()
    // look their frames up by name in the shared cache.
    void SetUp() override
    {
        kwtest::EngineTest::SetUp();
        SpriteFrameCache::shared()->addSpriteFramesWithFile("images/hero.plist");
        scene = runScene();
        sprite = Sprite::createWithSpriteFrameName("hero_idle.png");
        scene->addChild(sprite);
    }

    // Builds a new two-frame animation on each call, at 0.1 s a frame, so one loop lasts 0.2 s.
    // The durations and step counts in the tests below depend on these numbers.
    Animation* walk(unsigned loops = 1)
    {
        SpriteFrameCache* cache = SpriteFrameCache::shared();
        return Animation::createWithSpriteFrames(
            {cache->spriteFrameByName("hero_walk1.png"), cache->spriteFrameByName("hero_walk2.png")}, 0.1f, loops);
    }

    Scene* scene = nullptr;
    Sprite* sprite = nullptr;
};

} // namespace

TEST_F(AnimationTest, EachFrameShowsForItsShareOfTheTime)
{
    struct Case {
        const char* name;
        unsigned loops;
        bool reversed;
        // A fraction of the whole duration with all loops included, not seconds. With 2 loops, 0.8
        // is 1.6 loops in, which is 0.6 of the way through the second loop and so past its
        // midpoint: hero_walk2.png.
        float t;
        const char* frame;
    } cases[] = {
        {"start", 1, false, 0.0f, "hero_walk1.png"},
        {"first half", 1, false, 0.49f, "hero_walk1.png"},
        {"second half", 1, false, 0.5f, "hero_walk2.png"},
        {"end", 1, false, 1.0f, "hero_walk2.png"},
        {"second loop starts again", 2, false, 0.5f, "hero_walk1.png"},
        {"second loop, last frame", 2, false, 0.8f, "hero_walk2.png"},
        {"end of loops", 2, false, 1.0f, "hero_walk2.png"},
        {"reversed start", 1, true, 0.0f, "hero_walk2.png"},
        {"reversed end", 1, true, 1.0f, "hero_walk1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Animate* forwards = Animate::create(walk(c.loops));
        IntervalAction* action = c.reversed ? forwards->reverse() : forwards;
        ASSERT_NE(action, nullptr);
        EXPECT_FLOAT_EQ(action->getDuration(), 0.2f * c.loops);
        // Back to a frame outside the animation, so that a frame left by the previous case can't
        // satisfy the check below.
        sprite->setDisplayFrameWithName("hero_idle.png");
        action->startWithTarget(sprite);
        // The action is driven by hand instead of through runAction, which lets each case hit an
        // exact fraction such as 0.49 or 0.5 without depending on frame steps.
        action->update(c.t);
        EXPECT_EQ(sprite->getFrameName(), c.frame);
        action->stop();
    }
}

TEST_F(AnimationTest, AtTheEndOrWhenStoppedTheFrameReachedStaysUnlessTheOriginalIsRestored)
{
    struct Case {
        bool restore;
        int frames; // of 1/30 s after the first: 10 runs past the end, 0 stops half-way
        const char* after;
    } cases[] = {
        {false, 10, "hero_walk2.png"},
        {true, 10, "hero_idle.png"},
        {false, 0, "hero_walk1.png"},
        {true, 0, "hero_idle.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        sprite->setDisplayFrameWithName("hero_idle.png");
        Animation* animation = walk();
        animation->setRestoreOriginalFrame(c.restore);
        sprite->runAction(Animate::create(animation));
        step.frames(1);
        EXPECT_EQ(sprite->getFrameName(), "hero_walk1.png");
        step.frames(c.frames);
        // Ten steps of 1/30 s come to about 0.33 s, more than the 0.2 s animation, so the action
        // has already ended. With 0 steps it is still running, and the stop below is what ends it.
        EXPECT_EQ(sprite->numberOfRunningActions(), c.frames > 0 ? 0u : 1u);
        sprite->stopAllActions();
        EXPECT_EQ(sprite->getFrameName(), c.after);
    }
    // The last case restores hero_idle.png, so this is the size with the idle frame back in place.
    EXPECT_EQ(sprite->getContentSize(), Size(20, 30));
}

TEST_F(AnimationTest, ACopyPlaysTheSameAnimation)
{
    Animate* animate = Animate::create(walk());
    auto* copy = dynamic_cast<Animate*>(animate->copy());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, animate);
    // The copy is a separate action but shares the Animation object, so a change to that animation
    // reaches both.
    EXPECT_EQ(copy->getAnimation(), animate->getAnimation());
}

TEST_F(AnimationTest, AnimationsFromImageFilesAndTheNamedCache)
{
    Animation* blink = Animation::create();
    blink->addSpriteFrameWithFileName("images/tile.png");
    // A null frame is ignored, which is why the list holds just one frame below.
    blink->addSpriteFrame(nullptr);
    blink->setDelayPerUnit(0.5f);
    ASSERT_EQ(blink->getFrames().size(), 1u);
    EXPECT_EQ(blink->getFrames()[0]->getRect(), Rect(0, 0, 8, 8));

    AnimationCache::shared()->addAnimation(blink, "blink");
    AnimationCache::shared()->addAnimation(walk(), "walk");
    EXPECT_EQ(AnimationCache::shared()->animationByName("blink"), blink);
    EXPECT_EQ(AnimationCache::shared()->animationByName("nothing"), nullptr);
    AnimationCache::shared()->removeAnimationByName("blink");
    EXPECT_EQ(AnimationCache::shared()->animationByName("blink"), nullptr);
    // Only "walk" is left. The count also relies on the shared cache being empty when the test
    // starts.
    EXPECT_EQ(AnimationCache::shared()->count(), 1u);
}

TEST_F(AnimationTest, AnAnimateOnANodeThatIsNoSpriteDoesNothing)
{
    Node* plain = Node::create();
    scene->addChild(plain);
    // The action is accepted on a plain node and still runs its time out: 10 steps outlast its 0.2
    // s, after which it is removed.
    plain->runAction(Animate::create(walk()));
    step.frames(10);
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
}
