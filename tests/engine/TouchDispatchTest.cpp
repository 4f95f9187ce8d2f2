#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "TouchInjector.h"

using namespace engine;

namespace {

TouchDispatcher* dispatcher() { return Director::shared()->getTouchDispatcher(); }

// Writes each phase it receives into a shared log ("A:b", "A:m", "A:e", "A:c") and then runs
// the behaviour a test gives it.
struct Probe : Object, TouchDelegate {
    Probe(std::string n, std::vector<std::string>* l, int* d = nullptr) : name(std::move(n)), log(l), deaths(d) {}
    ~Probe() override
    {
        if (deaths) ++*deaths;
    }

    bool touchBegan(Touch* touch, Event*) override
    {
        note("b");
        if (onBegan) onBegan(touch);
        return takes;
    }
    void touchMoved(Touch* touch, Event*) override
    {
        note("m");
        if (onMoved) onMoved(touch);
    }
    void touchEnded(Touch* touch, Event*) override
    {
        note("e");
        if (onEnded) onEnded(touch);
    }
    void touchCancelled(Touch* touch, Event* event) override
    {
        note(event ? "c" : "c(claim)");
        if (onCancelled) onCancelled(touch);
    }
    void note(const char* phase) { log->push_back(name + ":" + phase); }

    std::string name;
    std::vector<std::string>* log;
    int* deaths;
    bool takes = true;
    std::function<void(Touch*)> onBegan, onMoved, onEnded, onCancelled;
};

class TouchDispatchTest : public kwtest::EngineTest {
protected:
    void TearDown() override
    {
        kwtest::EngineTest::TearDown();
        for (Probe* probe : probes) probe->release();
    }

    Probe* add(const std::string& name, int priority, bool swallows, bool takes = true)
    {
        Probe* probe = new Probe(name, &log);
        probe->takes = takes;
        probes.push_back(probe);
        dispatcher()->addTargetedDelegate(probe, priority, swallows);
        return probe;
    }

    // The log since the last call, as one line.
    std::string drain()
    {
        std::string line;
        for (const std::string& entry : log) line += (line.empty() ? "" : " ") + entry;
        log.clear();
        return line.empty() ? "-" : line;
    }

    // Runs a script of phases (b, m, e, c) for one touch; the log of each phase, joined by " | ".
    std::string play(const std::string& script)
    {
        std::string out;
        float y = 100;
        for (char phase : script) {
            Point p(50, y += 5);
            if (phase == 'b') finger.began(p);
            if (phase == 'm') finger.moved(p);
            if (phase == 'e') finger.ended(p);
            if (phase == 'c') finger.cancelled(p);
            out += (out.empty() ? "" : " | ") + drain();
        }
        return out;
    }

    std::vector<std::string> log;
    std::vector<Probe*> probes;
    kwtest::TouchInjector finger;
};

struct HandlerSetup {
    const char* name;
    int priority;
    bool swallows;
    bool takes;
};

struct ScriptCase {
    const char* title;
    std::vector<HandlerSetup> handlers; // in registration order
    const char* script;
    const char* expected;
};

TEST_F(TouchDispatchTest, ScriptedSequencesFollowPriorityTiesSwallowingAndHeldSets)
{
    const ScriptCase cases[] = {
        {"lower priorities are asked first",
         {{"C", 5, false, true}, {"A", 1, false, true}, {"B", 3, false, true}},
         "bme",
         "A:b B:b C:b | A:m B:m C:m | A:e B:e C:e"},
        {"among equal priorities the last registered is asked first",
         {{"Parent", 0, false, true}, {"Child", 0, false, true}},
         "be",
         "Child:b Parent:b | Child:e Parent:e"},
        {"a swallowing taker hides the touch from later handlers in every phase",
         {{"A", 1, true, true}, {"B", 2, false, true}},
         "bme",
         "A:b | A:m | A:e"},
        {"a swallower that refuses lets the touch pass on",
         {{"A", 1, true, false}, {"B", 2, false, true}},
         "bme",
         "A:b B:b | B:m | B:e"},
        {"only holders receive moves and the cancel",
         {{"A", 1, false, false}, {"B", 2, false, true}, {"C", 3, false, true}},
         "bmc",
         "A:b B:b C:b | B:m C:m | B:c C:c"},
        {"a swallowing holder stops the delivery after itself",
         {{"A", 1, false, true}, {"B", 2, true, true}, {"C", 3, false, true}},
         "bme",
         "A:b B:b | A:m B:m | A:e B:e"},
        {"a touch nobody takes reaches nobody after its began",
         {{"A", 1, false, false}, {"B", 2, true, false}},
         "bme",
         "A:b B:b | - | -"},
        {"priorities at both ends of the range keep their order",
         {{"Low", 2147483638, false, true}, {"High", 1, false, true}, {"Window", 2147483626, false, true}},
         "be",
         "High:b Window:b Low:b | High:e Window:e Low:e"},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.title);
        dispatcher()->removeAllDelegates();
        for (const HandlerSetup& h : c.handlers) add(h.name, h.priority, h.swallows, h.takes);
        EXPECT_EQ(c.expected, play(c.script));
        // The touch is over: nobody holds it any more, and the next began is a new touch.
        for (const TouchDispatcher::Handler& h : dispatcher()->handlers()) EXPECT_TRUE(h.claimed.empty());
        EXPECT_EQ(nullptr, finger.current());
    }
}

TEST_F(TouchDispatchTest, ClaimInFlightCancelsEveryOtherHolderWhichThenGetsNothingMore)
{
    // The usual pair: a scroll layer and a button in it at the same priority (the button
    // registered later, so asked first), plus a handler asked after both.
    Probe* scroll = add("Scroll", 0, false);
    add("Button", 0, false);
    add("Later", 7, false);
    scroll->onMoved = [&](Touch* touch) { dispatcher()->claimTouch(scroll, touch); };

    EXPECT_EQ("Button:b Scroll:b Later:b", play("b"));
    // The claim happens in the middle of the move: the button has had it, the later handler
    // loses it before its turn comes and receives only the cancel.
    EXPECT_EQ("Button:m Scroll:m Button:c(claim) Later:c(claim)", play("m"));
    EXPECT_EQ("Scroll:m", play("m"));
    EXPECT_EQ("Scroll:e", play("e"));
}

TEST_F(TouchDispatchTest, ClaimInTheBeganPhaseCancelsEarlierTakersThatMayLeaveInTheirCancel)
{
    // A busy overlay below a button claims every touch as it begins and swallows it. The
    // button, asked first, has taken the touch; its cancel makes it leave and drop its last
    // reference, and it lives until that cancel returns.
    int deaths = 0;
    Probe* button = new Probe("Button", &log, &deaths); // the only reference
    dispatcher()->addTargetedDelegate(button, 1, false);
    Probe* overlay = add("Overlay", 2, true);
    add("Below", 3, false);
    overlay->onBegan = [&](Touch* touch) { dispatcher()->claimTouch(overlay, touch); };
    button->onCancelled = [&](Touch*) {
        dispatcher()->removeDelegate(button);
        button->release();
        EXPECT_EQ(0, deaths);
        button->note("still here");
    };
    EXPECT_EQ("Button:b Overlay:b Button:c(claim) Button:still here", play("b"));
    EXPECT_EQ(1, deaths);
    EXPECT_EQ("Overlay:m | Overlay:e", play("me"));
    EXPECT_EQ(2u, dispatcher()->handlers().size());
}

TEST_F(TouchDispatchTest, ClaimingATouchNobodyElseHoldsAddsItOnceAndUnclaimLetsItGo)
{
    Probe* layer = add("Layer", 0, false, false);
    add("Other", 1, false, false);
    EXPECT_EQ("Layer:b Other:b", play("b"));
    Touch* touch = finger.current();
    ASSERT_NE(nullptr, touch);
    dispatcher()->claimTouch(layer, touch);
    dispatcher()->claimTouch(layer, touch);
    EXPECT_EQ("-", drain()); // no cancel for anybody
    EXPECT_TRUE(dispatcher()->holdsTouch(layer, touch));
    EXPECT_EQ(1u, dispatcher()->handlers()[0].claimed.size());
    EXPECT_EQ("Layer:m", play("m"));
    dispatcher()->unclaimTouch(layer, touch);
    EXPECT_EQ("-", play("e"));
}

TEST_F(TouchDispatchTest, HandlersAddedDuringADeliveryWaitUntilItEnds)
{
    Probe* first = add("A", 1, false);
    add("B", 2, false);
    Probe* newcomer = new Probe("N", &log);
    probes.push_back(newcomer);
    first->onBegan = [&](Touch*) {
        dispatcher()->addTargetedDelegate(newcomer, -5, false);
        EXPECT_TRUE(dispatcher()->isRegistered(newcomer));
    };
    EXPECT_EQ("A:b B:b", play("b"));
    first->onBegan = nullptr;
    // The newcomer never saw the began, so it holds nothing of this touch.
    EXPECT_EQ("A:m B:m | A:e B:e", play("me"));
    EXPECT_EQ("N:b A:b B:b", play("b"));
}

TEST_F(TouchDispatchTest, HandlersRemovedDuringADeliveryAreNotCalledAgain)
{
    Probe* first = add("A", 1, false);
    Probe* second = add("B", 2, false);
    add("C", 3, false);
    EXPECT_EQ("A:b B:b C:b", play("b"));
    first->onMoved = [&](Touch*) {
        dispatcher()->removeDelegate(second);
        EXPECT_FALSE(dispatcher()->isRegistered(second));
    };
    EXPECT_EQ("A:m C:m", play("m"));
    EXPECT_EQ(2u, dispatcher()->handlers().size());
    first->onMoved = nullptr;
    EXPECT_EQ("A:e C:e", play("e"));

    // Removed and registered again in one delivery: a fresh registration with the new values.
    first->onBegan = [&](Touch*) {
        dispatcher()->removeDelegate(second);
        dispatcher()->addTargetedDelegate(second, 0, false);
    };
    EXPECT_EQ("A:b C:b", play("b"));
    first->onBegan = nullptr;
    EXPECT_EQ("A:e C:e", play("e"));
    EXPECT_EQ("B:b A:b C:b", play("b"));
}

TEST_F(TouchDispatchTest, HandlerReleasedInsideItsOwnCallbackLivesUntilItReturns)
{
    int deaths = 0;
    Probe* probe = new Probe("P", &log, &deaths); // the only reference
    dispatcher()->addTargetedDelegate(probe, 0, false);
    add("Q", 1, false);
    probe->onEnded = [&](Touch*) {
        dispatcher()->removeDelegate(probe);
        probe->release();
        EXPECT_EQ(0, deaths);
        probe->note("still here");
    };
    EXPECT_EQ("P:b Q:b", play("b"));
    EXPECT_EQ("P:e P:still here Q:e", play("e"));
    EXPECT_EQ(1, deaths);
    EXPECT_EQ("Q:b", play("b"));
}

TEST_F(TouchDispatchTest, OneFingerAtATimeKeepsTheSameTouchFromBeganToEnd)
{
    Probe* probe = add("A", 0, false);
    std::vector<Touch*> seen;
    std::vector<int> ids;
    probe->onBegan = probe->onMoved = probe->onEnded = [&](Touch* t) {
        seen.push_back(t);
        ids.push_back(t->getID());
    };

    dispatcher()->injectBegan(1, Point(10, 10));
    dispatcher()->injectBegan(2, Point(20, 20)); // a second finger is ignored
    dispatcher()->injectMoved(2, Point(25, 25));
    dispatcher()->injectEnded(2, Point(25, 25));
    dispatcher()->injectMoved(1, Point(12, 10));
    dispatcher()->injectEnded(1, Point(14, 10));
    EXPECT_EQ("A:b A:m A:e", drain());
    ASSERT_EQ(3u, seen.size());
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0], seen[2]);
    EXPECT_EQ((std::vector<int>{1, 1, 1}), ids);
    EXPECT_EQ(nullptr, dispatcher()->getCurrentTouch());
    dispatcher()->injectEnded(1, Point(14, 10)); // nothing is down: ignored
    EXPECT_EQ("-", drain());
}

TEST_F(TouchDispatchTest, LocationsArriveInViewCoordinatesAndConvertToGLSpace)
{
    Probe* probe = add("A", 0, false);
    Point gl, previous, start, view;
    probe->onMoved = [&](Touch* t) {
        gl = t->getLocation();
        previous = t->getPreviousLocation();
        start = t->getStartLocation();
        view = t->getLocationInView();
    };
    // The window is 480 x 320 points: view y 20 (from the top) is GL y 300 (from the bottom).
    dispatcher()->injectBegan(1, Point(30, 20));
    dispatcher()->injectMoved(1, Point(40, 50));
    EXPECT_EQ(Point(40, 50), view);
    EXPECT_EQ(Point(40, 270), gl);
    EXPECT_EQ(Point(30, 300), previous);
    EXPECT_EQ(Point(30, 300), start);
    dispatcher()->injectEnded(1, Point(40, 50));
}

// A layer that logs its touches; it takes every touch.
struct ProbeLayer : Layer {
    static ProbeLayer* create(const std::string& name, std::vector<std::string>* log)
    {
        ProbeLayer* layer = new ProbeLayer();
        layer->init();
        layer->name = name;
        layer->log = log;
        layer->autorelease();
        return layer;
    }
    bool touchBegan(Touch*, Event*) override
    {
        log->push_back(name + ":b");
        return true;
    }
    void touchEnded(Touch*, Event*) override { log->push_back(name + ":e"); }
    std::string name;
    std::vector<std::string>* log = nullptr;
};

TEST_F(TouchDispatchTest, TouchEnabledLayersRegisterOnEnterBeforeTheirChildrenAndLeaveOnExit)
{
    Scene* scene = runScene();
    ProbeLayer* parent = ProbeLayer::create("Parent", &log);
    ProbeLayer* child = ProbeLayer::create("Child", &log);
    ProbeLayer* quiet = ProbeLayer::create("Quiet", &log); // touch never enabled
    parent->setTouchEnabled(true);
    child->setTouchEnabled(true);
    EXPECT_FALSE(dispatcher()->isRegistered(parent)); // not on stage yet
    parent->addChild(child);
    parent->addChild(quiet);
    scene->addChild(parent);
    EXPECT_EQ("Child:b Parent:b | Child:e Parent:e", play("be"));

    // Changing the priority on stage registers again: the parent now comes first.
    parent->setTouchPriority(-1);
    EXPECT_EQ("Parent:b Child:b | Parent:e Child:e", play("be"));

    child->setTouchEnabled(false);
    EXPECT_EQ("Parent:b | Parent:e", play("be"));

    parent->retain();
    parent->removeFromParentAndCleanup(false);
    EXPECT_TRUE(dispatcher()->handlers().empty());
    EXPECT_EQ("- | -", play("be"));
    // Back on stage, with the values it has now.
    child->setTouchEnabled(true);
    scene->addChild(parent);
    parent->release();
    EXPECT_EQ("Parent:b Child:b | Parent:e Child:e", play("be"));
}

// Counts the keys, as the UI manager would receive them.
struct KeyProbe : Object, KeypadDelegate {
    void keyBackClicked() override
    {
        ++back;
        if (onBack) onBack();
    }
    void keyMenuClicked() override { ++menu; }
    int back = 0;
    int menu = 0;
    std::function<void()> onBack;
};

TEST_F(TouchDispatchTest, BackAndMenuKeysReachTheRegisteredDelegates)
{
    KeypadDispatcher* keypad = Director::shared()->getKeypadDispatcher();
    KeyProbe* manager = new KeyProbe();
    KeyProbe* other = new KeyProbe();
    keypad->addDelegate(manager);
    keypad->addDelegate(other);
    keypad->addDelegate(manager); // once only
    kwtest::pressBackKey();
    kwtest::pressMenuKey();
    EXPECT_EQ(1, manager->back);
    EXPECT_EQ(1, manager->menu);
    EXPECT_EQ(1, other->back);

    // The latest registered hears the key first; one that leaves in its handler (and drops its
    // last reference) survives the call, and the other still hears the key.
    other->onBack = [&] {
        keypad->removeDelegate(other);
        other->release();
    };
    kwtest::pressBackKey();
    EXPECT_EQ(2, manager->back);
    EXPECT_FALSE(keypad->isRegistered(other));
    kwtest::pressBackKey();
    EXPECT_EQ(3, manager->back);
    keypad->removeDelegate(manager);
    EXPECT_FALSE(keypad->dispatchBackKey());
    manager->release();
}

TEST_F(TouchDispatchTest, KeypadEnabledLayerHearsKeysOnlyOnStage)
{
    struct KeyLayer : Layer {
        void keyBackClicked() override { ++back; }
        int back = 0;
    };
    Scene* scene = runScene();
    KeyLayer* layer = new KeyLayer();
    layer->init();
    layer->setKeypadEnabled(true);
    kwtest::pressBackKey();
    EXPECT_EQ(0, layer->back);
    scene->addChild(layer);
    kwtest::pressBackKey();
    EXPECT_EQ(1, layer->back);
    layer->removeFromParentAndCleanup(true);
    kwtest::pressBackKey();
    EXPECT_EQ(1, layer->back);
    layer->release();
}

} // namespace
