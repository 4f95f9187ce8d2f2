// Frame animations: the frame shown over time, loops, restoring the original frame or staying
// on the last, stopping half-way, reversing, and the named animation cache.
#include "EngineFixture.h"

using namespace engine;

namespace {

class AnimationTest : public kwtest::EngineTest {
protected:
    void SetUp() override
    {
        kwtest::EngineTest::SetUp();
        SpriteFrameCache::shared()->addSpriteFramesWithFile("images/hero.plist");
        scene = runScene();
        sprite = Sprite::createWithSpriteFrameName("hero_idle.png");
        scene->addChild(sprite);
    }

    Animation* walk(unsigned loops = 1)
    {
        SpriteFrameCache* cache = SpriteFrameCache::shared();
        return Animation::createWithSpriteFrames(
            {cache->spriteFrameByName("hero_walk1.png"), cache->spriteFrameByName("hero_walk2.png")}, 0.1f, loops);
    }

    // The frame shown after each of n frames of dt.
    std::vector<std::string> shown(int n, float dt)
    {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) {
            Director::shared()->stepFrame(dt);
            names.push_back(sprite->getFrameName());
        }
        return names;
    }

    Scene* scene = nullptr;
    Sprite* sprite = nullptr;
};

} // namespace

TEST_F(AnimationTest, EachFrameShowsForItsDelayAndTheLastOneStays)
{
    Animation* animation = walk();
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.2f);
    Animate* animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.2f);
    sprite->runAction(animate);
    EXPECT_EQ(shown(6, 0.05f), (std::vector<std::string>{"hero_walk1.png", "hero_walk1.png", "hero_walk2.png",
                                                          "hero_walk2.png", "hero_walk2.png", "hero_walk2.png"}));
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getContentSize(), Size(12, 24));
}

TEST_F(AnimationTest, RestoringTheOriginalFrameAtTheEndOrWhenStopped)
{
    struct Case {
        const char* name;
        bool restore;
        int frames; // of 0.05 s; 10 runs to the end, 2 stops half-way
        const char* after;
    } cases[] = {
        {"restore at end", true, 10, "hero_idle.png"},
        {"stay at end", false, 10, "hero_walk2.png"},
        {"restore when stopped", true, 2, "hero_idle.png"},
        {"stay when stopped", false, 2, "hero_walk1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->setDisplayFrameWithName("hero_idle.png");
        Animation* animation = walk();
        animation->setRestoreOriginalFrame(c.restore);
        sprite->runAction(Animate::create(animation));
        shown(c.frames, 0.05f);
        sprite->stopAllActions();
        EXPECT_EQ(sprite->getFrameName(), c.after);
        if (std::string(c.after) == "hero_idle.png") {
            EXPECT_EQ(sprite->getContentSize(), Size(20, 30));
        }
    }
}

TEST_F(AnimationTest, LoopsPlayTheFramesAgain)
{
    sprite->runAction(Animate::create(walk(2)));
    EXPECT_EQ(shown(5, 0.1f), (std::vector<std::string>{"hero_walk1.png", "hero_walk2.png", "hero_walk1.png",
                                                         "hero_walk2.png", "hero_walk2.png"}));
}

TEST_F(AnimationTest, ReverseAndCopyPlayTheSameFrames)
{
    Animate* animate = Animate::create(walk());
    auto* copy = dynamic_cast<Animate*>(animate->copy());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getAnimation(), animate->getAnimation());
    IntervalAction* backwards = animate->reverse();
    ASSERT_NE(backwards, nullptr);
    sprite->runAction(backwards);
    EXPECT_EQ(shown(2, 0.1f), (std::vector<std::string>{"hero_walk2.png", "hero_walk1.png"}));
}

TEST_F(AnimationTest, AnimationsFromImageFilesAndTheNamedCache)
{
    Animation* blink = Animation::create();
    blink->addSpriteFrameWithFileName("images/tile.png");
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
    EXPECT_EQ(AnimationCache::shared()->count(), 1u);
}

TEST_F(AnimationTest, AnAnimateOnANodeThatIsNoSpriteDoesNothing)
{
    Node* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(Animate::create(walk()));
    step.frames(10);
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
}
