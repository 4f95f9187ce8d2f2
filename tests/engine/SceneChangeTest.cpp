// Taking many nodes off stage at once, as a screen change does: the action manager and the
// scheduler drop a target's entries on their own, and what is left keeps its order, including
// removals made from inside a tick and nodes that were paused when they went; and drawing
// keeps its place while a draw or a call-back changes the children.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "RecordingRenderer.h"

using namespace engine;

namespace {

// A node that journals its timer and its per-frame update, and whose action journals each step.
class Ticker : public Node {
public:
    static Ticker* create(int id, std::vector<int>* journal)
    {
        Ticker* node = new Ticker();
        node->id = id;
        node->journal = journal;
        node->autorelease();
        return node;
    }
    ~Ticker() override
    {
        if (deaths) ++*deaths;
    }
    void tick(float)
    {
        journal->push_back(id);
        if (onTick) onTick();
    }
    void update(float) override { journal->push_back(1000 + id); }
    int id = 0;
    std::vector<int>* journal = nullptr;
    std::function<void()> onTick;
    int* deaths = nullptr;
};

// An action that journals its target's id each frame it is stepped, and can act meanwhile.
struct StepJournal : IntervalAction {
    StepJournal(std::vector<int>* journal, std::function<void()> onStep)
        : IntervalAction(100), journal(journal), onStep(std::move(onStep))
    {
    }
    static StepJournal* create(std::vector<int>* journal, std::function<void()> onStep = nullptr)
    {
        return autoreleased(new StepJournal(journal, std::move(onStep)));
    }
    Action* copy() const override { return create(journal, onStep); }
    void update(float) override
    {
        journal->push_back(static_cast<Ticker*>(getOriginalTarget())->id);
        if (onStep) onStep();
    }
    std::vector<int>* journal;
    std::function<void()> onStep;
};

class SceneChangeTest : public kwtest::EngineTest {
protected:
    void SetUp() override
    {
        kwtest::EngineTest::SetUp();
        scene = runScene();
    }
    std::vector<Ticker*> tickers(int count)
    {
        std::vector<Ticker*> all;
        for (int i = 0; i < count; ++i) {
            all.push_back(Ticker::create(i, &journal));
            scene->addChild(all.back());
        }
        return all;
    }
    std::vector<int> frame()
    {
        journal.clear();
        step.frames(1);
        return journal;
    }

    Scene* scene = nullptr;
    std::vector<int> journal;
};

// Ids 0..count-1 with those in gone left out.
std::vector<int> idsWithout(int count, const std::vector<int>& gone, int offset = 0)
{
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) {
        if (std::find(gone.begin(), gone.end(), i) == gone.end()) ids.push_back(offset + i);
    }
    return ids;
}

TEST_F(SceneChangeTest, ManyTargetsLeavingKeepTheOrderOfThoseThatStay)
{
    // Enough targets go that the manager and the scheduler close the gaps they leave; the
    // rest still run in the order they got their first action or timer, and a target that
    // comes back runs last.
    struct Case {
        const char* what;
        void (*start)(Ticker*, std::vector<int>*);
        int journalOffset; // what the ticker journals on top of its id
    };
    const Case cases[] = {
        {"actions", [](Ticker* t, std::vector<int>* j) { t->runAction(StepJournal::create(j)); }, 0},
        {"timers", [](Ticker* t, std::vector<int>*) { t->schedule(KW_SCHEDULE_SELECTOR(Ticker::tick)); }, 0},
        {"updates", [](Ticker* t, std::vector<int>*) { t->scheduleUpdate(); }, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Ticker*> all = tickers(60);
        for (Ticker* t : all) c.start(t, &journal);
        frame();
        std::vector<int> gone;
        for (int i = 0; i < 60; ++i) {
            if (i % 5 != 2) gone.push_back(i);
        }
        for (int i : gone) all[static_cast<std::size_t>(i)]->removeFromParentAndCleanup(true);
        EXPECT_EQ(idsWithout(60, gone, c.journalOffset), frame());

        // One that stays stops and starts again: it moves to the end.
        all[2]->stopAllActions();
        all[2]->unscheduleAllSelectors();
        c.start(all[2], &journal);
        std::vector<int> expected = idsWithout(60, gone, c.journalOffset);
        expected.erase(expected.begin());
        expected.push_back(c.journalOffset + 2);
        EXPECT_EQ(expected, frame());
        scene->removeAllChildrenWithCleanup(true);
        EXPECT_TRUE(frame().empty());
    }
}

TEST_F(SceneChangeTest, TargetsRemovedDuringATickAreNotRunAgainInIt)
{
    // The third target's step removes (with clean-up) the first, the fifth and itself, and
    // starts a newcomer: the fifth does not run in this tick, the newcomer first runs on the
    // next one, and the rest keep their order. Both for actions and for timers.
    struct Case {
        const char* what;
        void (*start)(Ticker*, std::vector<int>*, std::function<void()>);
    };
    const Case cases[] = {
        {"actions",
         [](Ticker* t, std::vector<int>* j, std::function<void()> act) { t->runAction(StepJournal::create(j, act)); }},
        {"timers",
         [](Ticker* t, std::vector<int>*, std::function<void()> act) {
             t->onTick = act;
             t->schedule(KW_SCHEDULE_SELECTOR(Ticker::tick));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Ticker*> all = tickers(7);
        Ticker* newcomer = Ticker::create(9, &journal);
        scene->addChild(newcomer);
        int deaths = 0;
        for (Ticker* t : all) t->deaths = &deaths;
        bool fired = false;
        for (std::size_t i = 0; i < all.size(); ++i) {
            std::function<void()> act;
            if (i == 2) {
                act = [&, c] {
                    if (fired) return;
                    fired = true;
                    all[0]->removeFromParentAndCleanup(true);
                    all[4]->removeFromParentAndCleanup(true);
                    all[2]->removeFromParentAndCleanup(true);
                    c.start(newcomer, &journal, nullptr);
                };
            }
            c.start(all[i], &journal, act);
        }
        EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 5, 6}), frame());
        EXPECT_EQ(3, deaths) << "the removed nodes are gone once the tick is over";
        EXPECT_EQ((std::vector<int>{1, 3, 5, 6, 9}), frame());
        for (Ticker* t : {all[1], all[3], all[5], all[6]}) t->deaths = nullptr;
        scene->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(SceneChangeTest, ANodeRemovedWhilePausedLeavesNothingBehind)
{
    // A node taken off stage without clean-up (its timer, update and action paused), then
    // cleaned up while paused, or torn down with a parent that is off stage too: nothing of
    // it runs again, the manager and the scheduler let go of it, and it is destroyed.
    struct Case {
        const char* what;
        bool viaParent; // the node sits under a parent that goes off stage and is dropped
    };
    for (const Case& c : {Case{"cleaned up while paused", false}, Case{"dropped with its paused parent", true}}) {
        SCOPED_TRACE(c.what);
        int deaths = 0;
        Node* parent = Node::create();
        scene->addChild(parent);
        Ticker* node = Ticker::create(1, &journal);
        node->deaths = &deaths;
        (c.viaParent ? parent : static_cast<Node*>(scene))->addChild(node);
        node->schedule(KW_SCHEDULE_SELECTOR(Ticker::tick));
        node->scheduleUpdate();
        node->runAction(StepJournal::create(&journal));
        EXPECT_EQ((std::vector<int>{1, 1001, 1}), frame()) << "action, update, timer";

        Scheduler* scheduler = Director::shared()->getScheduler();
        ActionManager* actions = Director::shared()->getActionManager();
        if (c.viaParent) {
            parent->retain();
            parent->removeFromParentAndCleanup(false);
            EXPECT_TRUE(scheduler->isTargetPaused(node));
            EXPECT_TRUE(frame().empty());
            parent->cleanup();
            parent->release();
        } else {
            node->retain();
            node->removeFromParentAndCleanup(false);
            EXPECT_TRUE(actions->isTargetPaused(node));
            EXPECT_TRUE(frame().empty());
            node->cleanup();
            EXPECT_EQ(1u, node->retainCount()) << "neither the scheduler nor the manager holds it";
            EXPECT_FALSE(scheduler->isScheduled(KW_SCHEDULE_SELECTOR(Ticker::tick), node));
            EXPECT_EQ(0u, node->numberOfRunningActions());
            scene->addChild(node); // back on stage: nothing of the old entries wakes up
            node->release();
            EXPECT_TRUE(frame().empty());
            node->removeFromParentAndCleanup(true);
        }
        AutoreleasePool::shared()->drain();
        EXPECT_EQ(1, deaths);
        EXPECT_TRUE(frame().empty());
        if (!c.viaParent) parent->removeFromParentAndCleanup(true);
    }
}

TEST_F(SceneChangeTest, ASecondManagerAndSchedulerOfANodeKeepTheirEntriesApart)
{
    // The director's manager and scheduler find a node through the record it carries; one
    // more of each, running entries of the same node, must keep theirs apart: pausing,
    // removing and ticking in one leaves the other's alone, whichever came first.
    for (bool directorFirst : {true, false}) {
        SCOPED_TRACE(directorFirst ? "the director's first" : "the second ones first");
        ActionManager* second = new ActionManager();
        Scheduler* secondScheduler = new Scheduler();
        Ticker* node = tickers(1)[0];
        std::vector<int> other;
        auto startSecond = [&] {
            second->addAction(StepJournal::create(&other), node, false);
            secondScheduler->scheduleSelector(KW_SCHEDULE_SELECTOR(Ticker::tick), node, 0, false);
        };
        if (!directorFirst) startSecond();
        node->runAction(StepJournal::create(&journal));
        node->scheduleUpdate();
        if (directorFirst) startSecond();

        EXPECT_EQ((std::vector<int>{0, 1000}), frame()) << "the director's action and update only";
        journal.clear();
        second->update(0.1f);
        secondScheduler->update(0.1f);
        EXPECT_EQ((std::vector<int>{0}), other);
        EXPECT_EQ((std::vector<int>{0}), journal) << "the second scheduler's timer";

        second->pauseTarget(node);
        secondScheduler->pauseTarget(node);
        EXPECT_FALSE(Director::shared()->getActionManager()->isTargetPaused(node));
        EXPECT_FALSE(Director::shared()->getScheduler()->isTargetPaused(node));
        EXPECT_EQ((std::vector<int>{0, 1000}), frame());

        second->removeAllActionsFromTarget(node);
        secondScheduler->unscheduleAllForTarget(node);
        EXPECT_EQ(0u, second->numberOfRunningActionsInTarget(node));
        EXPECT_EQ(1u, node->numberOfRunningActions());
        EXPECT_EQ((std::vector<int>{0, 1000}), frame());

        // Started again on the second ones, then dropped by the director's: each side still
        // finds its own entries.
        startSecond();
        node->cleanup();
        EXPECT_EQ(0u, node->numberOfRunningActions());
        EXPECT_TRUE(frame().empty());
        other.clear();
        second->update(0.1f);
        secondScheduler->update(0.1f);
        EXPECT_EQ((std::vector<int>{0}), other);
        EXPECT_EQ((std::vector<int>{0}), journal);
        EXPECT_TRUE(secondScheduler->isScheduled(KW_SCHEDULE_SELECTOR(Ticker::tick), node));

        second->release();
        delete secondScheduler;
        node->removeFromParentAndCleanup(true);
        journal.clear();
    }
}

// A node whose draw runs a hook: drawing is where a label rebuilds itself and where the
// framework's main-loop node runs game code.
class DrawHook : public Node {
public:
    static DrawHook* create(int tag, std::vector<int>* drawn)
    {
        DrawHook* node = new DrawHook();
        node->setTag(tag);
        node->drawn = drawn;
        node->autorelease();
        return node;
    }
    void draw(Renderer*, const AffineTransform&) override
    {
        drawn->push_back(getTag());
        if (hook) {
            auto run = hook;
            hook = nullptr;
            run();
        }
    }
    std::vector<int>* drawn = nullptr;
    std::function<void()> hook;
};

TEST_F(SceneChangeTest, ChildrenChangedWhileDrawingAreNeitherSkippedNorDrawnTwice)
{
    // Children 1..5 of one parent; child 2's draw changes its siblings. Removed children that
    // were not drawn yet are not drawn, the others each exactly once, a child added behind
    // the current one is drawn in this frame, and a child that removes itself survives its
    // own draw.
    struct Case {
        const char* what;
        std::function<void(Node* parent, std::vector<int>* drawn)> change;
        std::vector<int> drawn;
    };
    const Case cases[] = {
        {"an earlier sibling removed", [](Node* p, std::vector<int>*) { p->removeChildByTag(1, true); }, {1, 2, 3, 4, 5}},
        {"a later sibling removed", [](Node* p, std::vector<int>*) { p->removeChildByTag(4, true); }, {1, 2, 3, 5}},
        {"itself removed", [](Node* p, std::vector<int>*) { p->removeChildByTag(2, true); }, {1, 2, 3, 4, 5}},
        {"all removed", [](Node* p, std::vector<int>*) { p->removeAllChildrenWithCleanup(true); }, {1, 2}},
        {"one added at the end",
         [](Node* p, std::vector<int>* d) { p->addChild(DrawHook::create(6, d)); }, {1, 2, 3, 4, 5, 6}},
        {"one added in front", [](Node* p, std::vector<int>* d) { p->addChild(DrawHook::create(0, d), -1); },
         {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> drawn;
        Node* parent = Node::create();
        scene->addChild(parent);
        for (int tag = 1; tag <= 5; ++tag) parent->addChild(DrawHook::create(tag, &drawn));
        DrawHook* second = static_cast<DrawHook*>(parent->getChildByTag(2));
        second->hook = [&] { c.change(parent, &drawn); };
        step.frames(1);
        EXPECT_EQ(c.drawn, drawn);
        parent->removeFromParentAndCleanup(true);
        step.frames(1);
    }
}

} // namespace
