/*
 * Checks in what order and how often callbacks run, first on a bare Scheduler and then on whole
 * Director frames. The scheduler tests own a Scheduler, advance it by hand in steps of 0.1 s, and
 * read the result from strings that Probe targets append to a shared journal. The Director tests
 * put FrameProbe nodes on a stage, or beside it, and step the shared Director through the fixture,
 * so that one journal shows updates, draws, enters and exits interleaved. Several of them clear
 * the journal after the set-up, because entering a stage writes to it too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {

// A scheduler target that journals its calls and can act on the scheduler from inside them.
class Probe : public Object {
public:
    // The journal is borrowed: it has to stay valid for as long as anything can still call this
    // probe.
    Probe(const std::string& name, std::vector<std::string>* journal) : name(name), journal(journal) {}
    void update(float) override
    {
        journal->push_back("update:" + name);
        if (onUpdate) onUpdate();
    }
    void tick(float dt)
    {
        // Written before the hook runs, so whatever the hook journals itself lands after this
        // entry.
        journal->push_back("tick:" + name);
        dts.push_back(dt);
        // Calling an empty std::function throws, so a probe without a hook must skip the call.
        if (onTick) onTick();
    }
    void other(float) { journal->push_back("other:" + name); }

    std::string name;
    std::vector<std::string>* journal;
    // One entry per tick call: the size counts the calls, the values are the times they were told
    // had passed.
    std::vector<float> dts;
    std::function<void()> onUpdate;
    std::function<void()> onTick;
};

class SchedulerTest : public kwtest::EngineTest {
protected:
    Scheduler scheduler;
    std::vector<std::string> journal;
    // The pool takes over the reference that new gives, so a test must not release the probe;
    // scheduling it adds a reference of the scheduler's own.
    Probe* probe(const std::string& name)
    {
        Probe* p = new Probe(name, &journal);
        p->autorelease();
        return p;
    }
};

TEST_F(SchedulerTest, UpdatesRunInAscendingPriorityThenInSchedulingOrder)
{
    scheduler.scheduleUpdateForTarget(probe("zero-a"), 0, false);
    scheduler.scheduleUpdateForTarget(probe("plus"), 5, false);
    // Comes out ahead of priority -1, so ACTION_MANAGER_PRIORITY has to stay below the priorities
    // that ordinary targets use here.
    scheduler.scheduleUpdateForTarget(probe("first"), Scheduler::ACTION_MANAGER_PRIORITY, false);
    // Shares priority 0 with zero-a but is scheduled after plus and first, so the result shows
    // both the sort by priority and the stable order within one priority.
    scheduler.scheduleUpdateForTarget(probe("zero-b"), 0, false);
    scheduler.scheduleUpdateForTarget(probe("minus"), -1, false);
    scheduler.update(0.1f);
    EXPECT_EQ((std::vector<std::string>{"update:first", "update:minus", "update:zero-a", "update:zero-b", "update:plus"}),
              journal);
}

TEST_F(SchedulerTest, TimerFiresAfterItsIntervalWithTheTimeSinceItsLastCall)
{
    Probe* p = probe("t");
    // The interval is no multiple of the frame on purpose: 0.25 s is reached in the third frame,
    // at 0.3 s, and the extra 0.05 s is not carried over. Carrying it would fire at 0.3, 0.5, 0.8
    // and 1.0 s, four calls instead of three.
    scheduler.scheduleSelector(KW_SCHEDULE_SELECTOR(Probe::tick), p, 0.25f, false);
    for (int i = 0; i < 10; ++i) scheduler.update(0.1f);
    ASSERT_EQ(3u, p->dts.size()) << "fires at 0.3, 0.6 and 0.9 s";
    for (float dt : p->dts) EXPECT_NEAR(0.3f, dt, 1e-5);
}

TEST_F(SchedulerTest, TimersFireInTheFrameThatReachesTheirTimeAsActionsDo)
{
    // Summed float frames fall a hair short of some float intervals (three frames of 0.1 f
    // against 0.3 f); the timer still fires in the frame that reaches its time, the frame in
    // which an action of the same length ends.
    struct Case { float interval; unsigned repeat; float delay; int firstFrame; } cases[] = {
        {0.3f, Scheduler::REPEAT_FOREVER, 0, 3},
        {0.6f, Scheduler::REPEAT_FOREVER, 0, 6},
        {0, 0, 0.3f, 3}, // once after a delay
    };
    for (const Case& c : cases) {
        Probe* p = probe("t");
        scheduler.scheduleSelector(KW_SCHEDULE_SELECTOR(Probe::tick), p, c.interval, c.repeat, c.delay, false);
        int frame = 0;
        // The cap of ten frames turns a timer that does not fire into a failed comparison instead
        // of an endless loop.
        while (p->dts.empty() && frame < 10) {
            scheduler.update(0.1f);
            ++frame;
        }
        EXPECT_EQ(c.firstFrame, frame) << "interval " << c.interval << " delay " << c.delay;
        // The scheduler lives through all cases, so a target left in it would go on ticking during
        // the next one.
        scheduler.unscheduleAllForTarget(p);
    }
}

TEST_F(SchedulerTest, RepeatAndDelayBoundTheCalls)
{
    // The repeat count excludes the first call: 2 gives three calls, although 20 frames of 0.1 s
    // would have room for ten at an interval of 0.2 s.
    struct Case { float interval; unsigned repeat; float delay; int frames; size_t calls; } cases[] = {
        {0, 0, 0.5f, 10, 1},   // once after a delay: frame 5
        {0, 0, 0.5f, 4, 0},    // not yet
        {0.2f, 2, 0, 20, 3},   // three calls in all
        {0, Scheduler::REPEAT_FOREVER, 0, 7, 7}, // every frame
    };
    for (const Case& c : cases) {
        Probe* p = probe("t");
        scheduler.scheduleSelector(KW_SCHEDULE_SELECTOR(Probe::tick), p, c.interval, c.repeat, c.delay, false);
        for (int i = 0; i < c.frames; ++i) scheduler.update(0.1f);
        EXPECT_EQ(c.calls, p->dts.size()) << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
        scheduler.unscheduleAllForTarget(p);
    }
}

TEST_F(SchedulerTest, PausedTargetsWaitAndScheduledTargetsAreRetained)
{
    Probe* p = probe("t");
    // An interval of 0 fires in every frame, so an empty dts after the next update can only come
    // from the paused flag.
    scheduler.scheduleSelector(KW_SCHEDULE_SELECTOR(Probe::tick), p, 0, true);
    // One reference from creation, which the pool will drop, and one from the scheduler.
    EXPECT_EQ(2u, p->retainCount());
    scheduler.update(0.1f);
    EXPECT_TRUE(p->dts.empty());
    scheduler.resumeTarget(p);
    scheduler.update(0.1f);
    EXPECT_EQ(1u, p->dts.size());
    // Pausing stops the calls but keeps the timer and the scheduler's reference; the count falls
    // back to 1 only when the target is unscheduled below.
    scheduler.pauseTarget(p);
    EXPECT_TRUE(scheduler.isTargetPaused(p));
    scheduler.update(0.1f);
    EXPECT_EQ(1u, p->dts.size());
    scheduler.unscheduleAllForTarget(p);
    EXPECT_EQ(1u, p->retainCount());
}

TEST_F(SchedulerTest, ChangesMadeInsideACallbackAreSafe)
{
    Probe* a = probe("a");
    Probe* b = probe("b");
    Probe* late = probe("late");
    // a unschedules itself and b, and schedules a newcomer; b must not run this frame, the
    // newcomer first runs on the next one.
    a->onTick = [&] {
        scheduler.unscheduleAllForTarget(a);
        scheduler.unscheduleSelector(KW_SCHEDULE_SELECTOR(Probe::tick), b);
        scheduler.scheduleSelector(KW_SCHEDULE_SELECTOR(Probe::tick), late, 0, false);
        // Having been unscheduled, a has lost its old place and now stands behind late, which is
        // why the second frame runs late first.
        scheduler.scheduleSelector(KW_SCHEDULE_SELECTOR(Probe::tick), a, 0, false);
    };
    scheduler.scheduleSelector(KW_SCHEDULE_SELECTOR(Probe::tick), a, 0, false);
    scheduler.scheduleSelector(KW_SCHEDULE_SELECTOR(Probe::tick), b, 0, false);
    scheduler.update(0.1f);
    // Neither b, removed before its turn, nor the fresh timers of late and a may run in this
    // frame, even with an interval of 0.
    EXPECT_EQ((std::vector<std::string>{"tick:a"}), journal);
    // Left in place, the hook would unschedule and reschedule the targets again in the second
    // frame.
    a->onTick = nullptr;
    journal.clear();
    scheduler.update(0.1f);
    EXPECT_EQ((std::vector<std::string>{"tick:late", "tick:a"}), journal);
}

TEST_F(SchedulerTest, TargetReleasedInsideItsOwnCallbackLivesUntilItReturns)
{
    // Made without probe(), because the test needs a reference of its own to give up inside the
    // callback.
    Probe* p = new Probe("t", &journal);
    // The probe owns the very function that is running, so destroying it during the call would
    // also destroy the captures this body still uses.
    p->onTick = [&] {
        scheduler.unscheduleAllForTarget(p);
        p->release(); // the test's own reference: only the call keeps it now
        EXPECT_GT(p->retainCount(), 0u);
        journal.push_back("still here");
    };
    scheduler.scheduleSelector(KW_SCHEDULE_SELECTOR(Probe::tick), p, 0, false);
    // Nothing of the test's holds p once this returns, so only the journal is read from here on.
    scheduler.update(0.1f);
    EXPECT_EQ((std::vector<std::string>{"tick:t", "still here"}), journal);
}

TEST_F(SchedulerTest, ReschedulingAnUpdateReplacesItsPriority)
{
    Probe* a = probe("a");
    Probe* b = probe("b");
    scheduler.scheduleUpdateForTarget(a, 0, false);
    scheduler.scheduleUpdateForTarget(b, 1, false);
    // Replaces the entry with priority 0. A second entry would run a twice, and keeping the old
    // one would run it before b.
    scheduler.scheduleUpdateForTarget(a, 2, false);
    scheduler.update(0.1f);
    EXPECT_EQ((std::vector<std::string>{"update:b", "update:a"}), journal);
}

// Journals what the frame does, in order.
class FrameProbe : public Node {
public:
    static FrameProbe* create(const std::string& name, std::vector<std::string>* journal)
    {
        FrameProbe* p = new FrameProbe();
        p->name = name;
        p->journal = journal;
        // The caller gets no reference of its own: a parent, the scheduler or the Director has to
        // take one before the pool drains.
        p->autorelease();
        return p;
    }
    void update(float) override { journal->push_back("update:" + name); }
    void draw(Renderer*, const AffineTransform&) override { journal->push_back("draw:" + name); }
    // The entry precedes the base call, so it stands before anything that Node::onEnter causes to
    // be journaled; onExit keeps the same order.
    void onEnter() override { journal->push_back("enter:" + name); Node::onEnter(); }
    void onExit() override { journal->push_back("exit:" + name); Node::onExit(); }
    std::string name;
    std::vector<std::string>* journal = nullptr;
};

// These tests work on the one shared Director and count its frames and time from zero, so they
// depend on starting from a fresh state.
class DirectorFrameTest : public kwtest::EngineTest {
protected:
    std::vector<std::string> journal;
};

TEST_F(DirectorFrameTest, AFrameRunsTheSchedulerThenDrawsTheSceneThenTheNotificationNode)
{
    Scene* scene = runScene();
    FrameProbe* onStage = FrameProbe::create("scene", &journal);
    scene->addChild(onStage);
    onStage->scheduleUpdate();
    FrameProbe* notification = FrameProbe::create("notification", &journal);
    Director::shared()->setNotificationNode(notification);
    EXPECT_FALSE(notification->isRunning());
    journal.clear();
    // Leaves an autoreleased object behind, so the empty pool checked below shows that the frame
    // drained it.
    String::create("frame text");
    step.frames(1);
    EXPECT_EQ((std::vector<std::string>{"update:scene", "draw:scene", "draw:notification"}), journal);
    EXPECT_EQ(0u, AutoreleasePool::shared()->size());
    EXPECT_EQ(1u, Director::shared()->getFrameCount());
}

TEST_F(DirectorFrameTest, TheLoadFileStopsTheSchedulerAndTheNotificationNode)
{
    Scene* scene = runScene();
    FrameProbe* onStage = FrameProbe::create("scene", &journal);
    scene->addChild(onStage);
    onStage->scheduleUpdate();
    Director::shared()->setNotificationNode(FrameProbe::create("notification", &journal));
    journal.clear();
    Director::shared()->setLoadFile("Default_Loading.png");
    step.frames(3);
    // An empty journal also means that the scene's own node is not drawn while a load file is set.
    EXPECT_TRUE(journal.empty());
    Director::shared()->setLoadFile("");
    step.frames(1);
    // The three entries are the scene node's update and the two draws.
    EXPECT_EQ(3u, journal.size());
}

TEST_F(DirectorFrameTest, StoppedAnimationRunsNoFrames)
{
    Director::shared()->stopAnimation();
    step.frames(5);
    EXPECT_EQ(0u, Director::shared()->getFrameCount());
    Director::shared()->startAnimation();
    step.frames(2);
    EXPECT_EQ(2u, Director::shared()->getFrameCount());
    // Each frame lasts 1/30 s here. The five stopped ones add nothing; counting them would give
    // 7/30.
    EXPECT_NEAR(2.0 / 30, Director::shared()->getTotalTime(), 1e-6);
}

TEST_F(DirectorFrameTest, ReplacingTheSceneExitsTheOldOneBeforeTheNewOneEntersOnTheNextFrame)
{
    Scene* first = Scene::create();
    first->addChild(FrameProbe::create("old", &journal));
    Director::shared()->runWithScene(first);
    Scene* second = Scene::create();
    second->addChild(FrameProbe::create("new", &journal));
    journal.clear();
    Director::shared()->replaceScene(second);
    // The replacement is only noted at this point; the next frame carries it out and already draws
    // the new scene.
    EXPECT_EQ(first, Director::shared()->getRunningScene());
    step.frames(1);
    EXPECT_EQ(second, Director::shared()->getRunningScene());
    EXPECT_EQ((std::vector<std::string>{"exit:old", "enter:new", "draw:new"}), journal);
}

TEST_F(DirectorFrameTest, SizesFollowTheDesignResolutionAndTheContentScale)
{
    Director* d = Director::shared();
    d->setContentScaleFactor(2.0f);
    d->setDesignResolutionSize(480, 320, ResolutionPolicy::EXACT_FIT);
    // The frame's shape differs from the design's on purpose: the size in pixels is the design
    // size times the content scale, 480 x 2 by 320 x 2, and takes nothing from the 1136 of the
    // frame.
    d->setFrameSize(Size(1136, 640));
    EXPECT_EQ(Size(480, 320), d->getWinSize());
    EXPECT_EQ(Size(960, 640), d->getWinSizeInPixels());
    EXPECT_EQ(Size(1136, 640), d->getFrameSize());
    // Only y is flipped, against the design height: 320 - 20 = 300.
    EXPECT_EQ(Point(10, 300), d->convertToGL(Point(10, 20)));
}

TEST_F(DirectorFrameTest, LaunchSettingsAreKeptUntilAReset)
{
    // What the launch hook sets, as the renderer and the frame loop will read it.
    Director* d = Director::shared();
    // Each value set here differs from the one expected after reset(), so neither half of the test
    // can pass by accident.
    d->setProjection(Projection::PROJECTION_2D);
    d->setDepthTest(false);
    d->setDefaultTextureFormat(TextureFormat::RGBA4444);
    d->setPVRImagesHavePremultipliedAlpha(false);
    d->setAnimationInterval(1.0 / 30);
    EXPECT_EQ(Projection::PROJECTION_2D, d->getProjection());
    EXPECT_FALSE(d->isDepthTest());
    EXPECT_EQ(TextureFormat::RGBA4444, d->getDefaultTextureFormat());
    EXPECT_FALSE(d->getPVRImagesHavePremultipliedAlpha());
    // A frame without a dt lasts one animation interval.
    d->stepFrame();
    d->stepFrame();
    EXPECT_NEAR(2.0 / 30, d->getTotalTime(), 1e-6);

    d->reset();
    EXPECT_EQ(Projection::PROJECTION_3D, d->getProjection());
    EXPECT_TRUE(d->isDepthTest());
    EXPECT_EQ(TextureFormat::RGBA8888, d->getDefaultTextureFormat());
    EXPECT_TRUE(d->getPVRImagesHavePremultipliedAlpha());
    EXPECT_NEAR(1.0 / 60, d->getAnimationInterval(), 1e-12);
    EXPECT_EQ(0.0, d->getTotalTime());
}

TEST_F(DirectorFrameTest, ANodeNeverOnStageRunsOnlyWhenScheduledUnpaused)
{
    // The physics world is a node that never joins a scene: it schedules itself unpaused
    // through the scheduler. The same node scheduling through its own helpers waits for a
    // stage it never reaches.
    FrameProbe* world = FrameProbe::create("world", &journal);
    FrameProbe* stray = FrameProbe::create("stray", &journal);
    Director::shared()->getScheduler()->scheduleUpdateForTarget(world, Scheduler::ACTION_MANAGER_PRIORITY, false);
    stray->scheduleUpdate();
    // The first frame drains the pool, and with no parent the nodes live on through the
    // scheduler's references alone.
    step.frames(2);
    EXPECT_EQ((std::vector<std::string>{"update:world", "update:world"}), journal);
    Director::shared()->getScheduler()->unscheduleUpdateForTarget(world);
}

TEST_F(DirectorFrameTest, EndRunsTheEndHookOnceAndStopsTheFrames)
{
    int ended = 0;
    runScene()->addChild(FrameProbe::create("n", &journal));
    Director::shared()->setEndHook([&] { ++ended; });
    journal.clear();
    Director::shared()->end();
    // The second call must neither run the hook again nor make the node exit twice.
    Director::shared()->end();
    step.frames(1);
    EXPECT_EQ(1, ended);
    EXPECT_EQ((std::vector<std::string>{"exit:n"}), journal);
    EXPECT_EQ(nullptr, Director::shared()->getRunningScene());
}

} // namespace
