/*
 * Runs engine actions on nodes of a live scene, feeds them frames of a chosen length, and compares
 * the nodes with values worked out by hand. The fixture supplies the running scene, one node on it
 * and a Host; a test starts actions with runAction, lets advance() or its own FrameStepper move
 * time on, then reads the node or the lists that the Host's call-backs filled. Time only moves in
 * those steps, so each check holds for an exact moment and the order of run, advance and check
 * matters. Objects are reference counted: whatever a test reads after its action has ended or its
 * node has left the scene must be retained beforehand.
 */
#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;

namespace {

// Slack for values caught in mid-flight, where float steps add up. Where a test demands that an
// end value is hit exactly, it compares with EXPECT_EQ instead.
constexpr float kTolerance = 1e-3f;

// The object whose member functions the call-back actions call.
struct Host : Object {
    // Logs the director's total time, not the action's own. Tests that compare it with a slot such
    // as 0.3 s therefore start their action before any frame has run.
    void mark() { marks.push_back(Director::shared()->getTotalTime()); }
    void markNode(Node* node) { nodes.push_back(node); }
    void markData(Node* node, void* data)
    {
        nodes.push_back(node);
        datas.push_back(data);
    }
    void markObject(Object* object) { objects.push_back(object); }
    // Stops every action of the victim, including the one that is making this call when the victim
    // is its own target. The victim must be set first.
    void stopVictim() { victim->stopAllActions(); }
    // The clean-up flag also stops the node's actions, so this may end the calling action and drop
    // the last reference to the node.
    void removeNode(Node* node) { node->removeFromParentAndCleanup(true); }
    void runOnOther() { other->runAction(MoveBy::create(0.1f, Point(10, 0))); }
    // Logs the width factor before it switches the tag, so faces shows how far the card was turned
    // at each switch. A tag of 1 becomes 0 and any other tag becomes 1.
    void flipFace(Node* card)
    {
        faces.push_back(card->getCameraScaleX());
        card->setTag(card->getTag() == 1 ? 0 : 1); // the back shown or not
    }

    std::vector<double> marks;
    std::vector<Node*> nodes;
    std::vector<void*> datas;
    std::vector<Object*> objects;
    std::vector<float> faces;
    // Borrowed pointers: the Host neither retains nor releases them, and a test sets the one its
    // call-back needs before it runs the action.
    Node* victim = nullptr;
    Node* other = nullptr;
};

// A node that counts its own destruction.
struct CountedNode : Node {
    // The counter belongs to the test and must outlive the node, because the destructor writes
    // through this pointer.
    explicit CountedNode(int* deaths) : deaths(deaths) {}
    ~CountedNode() override { ++*deaths; }
    int* deaths;
};

// A game-side interval action: records every t it is given.
struct Recorder : IntervalAction {
    explicit Recorder(float duration) : IntervalAction(duration) {}
    static Recorder* create(float duration) { return autoreleased(new Recorder(duration)); }
    // The copy takes the duration only; its list of recorded values starts empty.
    Action* copy() const override { return create(_duration); }
    // t is the share of the duration that has passed, 0 to 1, after any ease around the action has
    // bent it.
    void update(float t) override { ts.push_back(t); }
    std::vector<float> ts;
};

// Keeps one node on stage for each test, because actions of a node outside the running scene stand
// still. The scene owns the node; the fixture owns the Host.
class ActionTest : public kwtest::EngineTest {
protected:
    void SetUp() override
    {
        kwtest::EngineTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
        // Created with a reference count of 1, which TearDown gives back.
        host = new Host();
    }
    void TearDown() override
    {
        // The engine goes down first and the fixture's reference to the Host last, so the Host is
        // still there for actions that point to it while the engine is taken apart.
        kwtest::EngineTest::TearDown();
        host->release();
    }

    // Runs frames of 0.05 s until the given seconds have passed since the last call.
    void advance(float seconds) { kwtest::FrameStepper(0.05f).seconds(seconds); }

    Scene* scene = nullptr;
    Node* node = nullptr;
    Host* host = nullptr;
};

using Values = std::vector<float>;

// One row of the table: setup prepares a new node, make builds the action to run on it, and probe
// reads back the numbers to compare. The action comes from a function so that it is created only
// when its row is reached.
struct KindCase {
    const char* name;
    std::function<void(Node*)> setup;
    std::function<Action*()> make;
    std::function<Values(Node*)> probe;
    // Times must rise within a row, since the loop advances by the difference to the previous one.
    // They are multiples of the 0.05 s frame, so a frame ends on each of them.
    std::vector<std::pair<float, Values>> expected; // at seconds since the action was run
};

// The probes turn whatever they read into a list of floats, so that one loop can compare
// positions, colours and flags alike. Each list must have as many entries as the expected one.
Values position(Node* n) { return {n->getPositionX(), n->getPositionY()}; }
Values scale(Node* n) { return {n->getScaleX(), n->getScaleY()}; }
Values rotation(Node* n) { return {n->getRotation()}; }
Values opacity(Node* n) { return {static_cast<float>(n->getOpacity())}; }
Values colour(Node* n) { return {float(n->getColor().r), float(n->getColor().g), float(n->getColor().b)}; }
Values visible(Node* n) { return {n->isVisible() ? 1.0f : 0.0f}; }
Values camera(Node* n) { return {n->getCameraScaleX(), n->getCameraScaleY()}; }

TEST_F(ActionTest, EachKindGivesItsValueAtChosenTimesAndItsExactEndState)
{
    // The inner lambda copies x and y, because it is called long after this one has returned.
    auto at = [](float x, float y) { return [=](Node* n) { n->setPosition(x, y); }; };
    auto none = [](Node*) {};
    // Some rows worked out: RotateTo 270 from 0 goes the short way, -90 degrees, so it stands at
    // -45 half-way yet ends on 270 as asked. From 350 to 90 it turns +100, passing 400. FadeOut
    // ignores the opacity of 100 and starts at 255: 255 * 0.75 = 191.25, stored as 191. Blink of 2
    // in 1 s has slices of 0.5 s, each hidden for its first half. The first orbit starts at -118
    // and sweeps 180 degrees in 0.25 s: after 0.1 s it is at -118 + 72 = -46, at the end at 62.
    const KindCase cases[] = {
        {"MoveTo", at(10, 20), [] { return MoveTo::create(1, Point(110, 220)); }, position,
         {{0.5f, {60, 120}}, {1.0f, {110, 220}}, {1.5f, {110, 220}}}},
        {"MoveBy", at(10, 20), [] { return MoveBy::create(1, Point(100, -20)); }, position,
         {{0.25f, {35, 15}}, {1.0f, {110, 0}}}},
        {"ScaleTo uniform", none, [] { return ScaleTo::create(1, 3); }, scale, {{0.5f, {2, 2}}, {1.0f, {3, 3}}}},
        {"ScaleTo x and y", none, [] { return ScaleTo::create(1, 2, 4); }, scale,
         {{0.5f, {1.5f, 2.5f}}, {1.0f, {2, 4}}}},
        {"ScaleBy multiplies the scale at the start", [](Node* n) { n->setScale(2); },
         [] { return ScaleBy::create(2, 3); }, scale, {{1.0f, {4, 4}}, {2.0f, {6, 6}}}},
        {"ScaleBy x and y", none, [] { return ScaleBy::create(1, 2, 0.5f); }, scale, {{1.0f, {2, 0.5f}}}},
        {"RotateTo takes the shorter way", none, [] { return RotateTo::create(1, 270); }, rotation,
         {{0.5f, {-45}}, {1.0f, {270}}}},
        {"RotateTo across zero", [](Node* n) { n->setRotation(350); }, [] { return RotateTo::create(1, 90); },
         rotation, {{0.5f, {400}}, {1.0f, {90}}}},
        {"RotateBy 1800 degrees", [](Node* n) { n->setRotation(10); }, [] { return RotateBy::create(0.5f, 1800); },
         rotation, {{0.25f, {910}}, {0.5f, {1810}}}},
        {"FadeIn starts transparent", [](Node* n) { n->setOpacity(200); }, [] { return FadeIn::create(1); },
         opacity, {{0.2f, {51}}, {1.0f, {255}}}},
        {"FadeOut starts opaque", [](Node* n) { n->setOpacity(100); }, [] { return FadeOut::create(1); }, opacity,
         {{0.25f, {191}}, {1.0f, {0}}}},
        {"FadeTo from the opacity at the start", none, [] { return FadeTo::create(1, 55); }, opacity,
         {{0.5f, {155}}, {1.0f, {55}}}},
        {"TintTo", none, [] { return TintTo::create(1, 0, 128, 255); }, colour,
         {{0.25f, {191, 223, 255}}, {1.0f, {0, 128, 255}}}},
        {"TintBy", [](Node* n) { n->setColor(Color3B(200, 100, 100)); }, [] { return TintBy::create(1, -100, 0, 50); },
         colour, {{0.5f, {150, 100, 125}}, {1.0f, {100, 100, 150}}}},
        {"TintBy stays within a channel", [](Node* n) { n->setColor(Color3B(200, 100, 100)); },
         [] { return TintBy::create(1, 100, -200, 0); }, colour, {{1.0f, {255, 0, 100}}}},
        {"Blink hides then shows in each slice and ends as it began", none, [] { return Blink::create(1, 2); },
         visible, {{0.1f, {0}}, {0.3f, {1}}, {0.6f, {0}}, {0.8f, {1}}, {1.0f, {1}}}},
        {"DelayTime changes nothing and is removed when over", at(3, 4), [] { return DelayTime::create(1); },
         [](Node* n) { return Values{n->getPositionX(), float(n->numberOfRunningActions())}; },
         {{0.95f, {3, 1}}, {1.0f, {3, 0}}}},
        {"OrbitCamera turns about the vertical axis as a scale in x", none,
         [] { return OrbitCamera::create(0.25f, 0, 1, -118, 180, 0, 0); }, camera,
         {{0.1f, {std::cos(-46 * 3.14159265f / 180), 1}}, {0.25f, {std::cos(62 * 3.14159265f / 180), 1}}}},
        {"OrbitCamera ends face on", none, [] { return OrbitCamera::create(0.15f, 0, 1, -118, 118, 0, 0); }, camera,
         {{0.15f, {1, 1}}}},
        {"OrbitCamera about the horizontal axis scales y", none,
         [] { return OrbitCamera::create(1, 0, 0, 0, 180, 90, 0); }, camera, {{0.5f, {1, 0}}, {1.0f, {1, -1}}}},
        {"Place", none, [] { return Place::create(Point(5, 6)); }, position, {{0.05f, {5, 6}}}},
        {"Hide", none, [] { return Hide::create(); }, visible, {{0.05f, {0}}}},
        {"Show", [](Node* n) { n->setVisible(false); }, [] { return Show::create(); }, visible, {{0.05f, {1}}}},
        {"ToggleVisibility", none, [] { return ToggleVisibility::create(); }, visible, {{0.05f, {0}}}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new node for each row, so that no scale, colour or rotation carries over from the row
        // before.
        Node* target = Node::create();
        scene->addChild(target);
        c.setup(target);
        target->runAction(c.make());
        float now = 0;
        for (const auto& [time, values] : c.expected) {
            // Moves on by the gap only: for times 0.5, 1.0 and 1.5 it advances 0.5 s three times.
            advance(time - now);
            now = time;
            Values got = c.probe(target);
            // Fatal on purpose, as the loop below indexes both lists with the same i.
            ASSERT_EQ(values.size(), got.size());
            for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], got[i], kTolerance) << "at " << time;
        }
        // Takes the node and whatever action it still has off the stage before the next row runs.
        target->removeFromParentAndCleanup(true);
    }
}

TEST_F(ActionTest, EasesBendTheCurveAndEndExactly)
{
    // The wrapped move is linear from 0 to 100 in 1 s, so x is the eased share of the time in
    // percent.
    struct EaseCase {
        const char* name;
        std::function<IntervalAction*(IntervalAction*)> wrap;
        std::vector<std::pair<float, float>> expected; // (seconds, x) of a move from 0 to 100 in 1 s
    };
    // EaseIn with rate 2 squares the time: 0.25 gives 0.0625, so x is 6.25. EaseOut takes the
    // root: 0.25 gives 0.5. EaseInOut runs the power curve on each half: 0.5 * 0.5 * 0.5 = 0.125
    // at a quarter, and its mirror 0.875 at three quarters. EaseSineIn is 1 - cos(45 degrees) =
    // 0.2929 at half time, and EaseBounceIn mirrors EaseBounceOut there: 100 - 76.5625 = 23.4375.
    const EaseCase cases[] = {
        {"EaseIn", [](IntervalAction* a) { return EaseIn::create(a, 2); }, {{0.25f, 6.25f}, {0.5f, 25}}},
        {"EaseOut", [](IntervalAction* a) { return EaseOut::create(a, 2); }, {{0.25f, 50}}},
        {"EaseInOut", [](IntervalAction* a) { return EaseInOut::create(a, 2); }, {{0.25f, 12.5f}, {0.75f, 87.5f}}},
        {"EaseSineIn", [](IntervalAction* a) { return EaseSineIn::create(a); }, {{0.5f, 29.2893f}}},
        {"EaseSineOut", [](IntervalAction* a) { return EaseSineOut::create(a); }, {{0.5f, 70.7107f}}},
        {"EaseSineInOut", [](IntervalAction* a) { return EaseSineInOut::create(a); }, {{0.25f, 14.6447f}}},
        {"EaseBounceOut", [](IntervalAction* a) { return EaseBounceOut::create(a); }, {{0.5f, 76.5625f}}},
        {"EaseBounceIn", [](IntervalAction* a) { return EaseBounceIn::create(a); }, {{0.5f, 23.4375f}}},
        {"EaseElasticOut overshoots", [](IntervalAction* a) { return EaseElasticOut::create(a); },
         {{0.5f, 101.5625f}}},
        {"EaseExponentialIn", [](IntervalAction* a) { return EaseExponentialIn::create(a); }, {{0.5f, 3.125f}}},
        {"EaseExponentialOut", [](IntervalAction* a) { return EaseExponentialOut::create(a); }, {{0.5f, 96.875f}}},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* target = Node::create();
        scene->addChild(target);
        IntervalAction* eased = c.wrap(MoveTo::create(1, Point(100, 0)));
        // The ease takes over the duration of the action it wraps; the last advance below counts
        // on 1 s in all.
        EXPECT_FLOAT_EQ(1.0f, eased->getDuration());
        target->runAction(eased);
        float now = 0;
        for (const auto& [time, x] : c.expected) {
            advance(time - now);
            now = time;
            // Wider than kTolerance, because x runs over 100 units and the table holds rounded
            // values.
            EXPECT_NEAR(x, target->getPositionX(), 0.02f) << "at " << time;
        }
        // Runs out the rest of the second. Curves that overshoot or only approach their end must
        // still land on exactly 100.
        advance(1 - now);
        EXPECT_EQ(100.0f, target->getPositionX());
        EXPECT_EQ(0u, target->numberOfRunningActions());
        target->removeFromParentAndCleanup(true);
    }
}

TEST_F(ActionTest, TheGamesOwnIntervalActionRunsAloneAndUnderAnEase)
{
    Recorder* plain = Recorder::create(0.2f);
    plain->retain(); // read after it is done
    node->runAction(plain);
    advance(0.2f);
    ASSERT_EQ(4u, plain->ts.size()); // four frames of 0.05 s
    // The four values are 0.25, 0.5, 0.75 and 1: the first frame already counts its 0.05 s, and no
    // call with 0 comes before it.
    EXPECT_NEAR(0.25f, plain->ts[0], kTolerance);
    EXPECT_EQ(1.0f, plain->ts.back());
    plain->release();

    Recorder* inner = Recorder::create(1);
    inner->retain();
    // Rate 3 cubes the time, so half-way the inner action is given 0.5 * 0.5 * 0.5 = 0.125, while
    // the end still reaches it as exactly 1.
    node->runAction(EaseIn::create(inner, 3));
    advance(0.5f);
    EXPECT_NEAR(0.125f, inner->ts.back(), kTolerance);
    advance(0.5f);
    EXPECT_EQ(1.0f, inner->ts.back());
    inner->release();
}

TEST_F(ActionTest, SpawnRunsChildrenOfDifferentDurationsTogether)
{
    // The common close animation: a fade-out of 0.8 s spawned with a scale of 0.3 s.
    node->runAction(Spawn::create(FadeOut::create(0.8f), ScaleTo::create(0.3f, 2)));
    advance(0.15f);
    EXPECT_NEAR(1.5f, node->getScale(), kTolerance);
    // 0.15 of 0.8 s leaves 255 * 0.8125 = 207.19, stored as 207. At 0.3 s it is 159.4, giving 159,
    // and at 0.6 s 63.75, giving 64: the opacity is rounded, not cut off.
    EXPECT_EQ(207, node->getOpacity());
    advance(0.15f);
    EXPECT_EQ(2.0f, node->getScale());
    EXPECT_EQ(159, node->getOpacity());
    advance(0.3f);
    // The scale ended at 0.3 s and holds its end value while the longer fade goes on; the spawn
    // counts as one action until its longest child is over.
    EXPECT_EQ(2.0f, node->getScale());
    EXPECT_EQ(64, node->getOpacity());
    EXPECT_EQ(1u, node->numberOfRunningActions());
    advance(0.2f);
    EXPECT_EQ(0, node->getOpacity());
    EXPECT_EQ(0u, node->numberOfRunningActions());
}

TEST_F(ActionTest, NestedSequenceAndSpawnFollowOneTimeline)
{
    // The spawn starts at 0.5 s and lasts as long as its longer child, 0.25 + 0.5 = 0.75 s, so the
    // hide is due at 1.25 s. The upward move ends earlier, at 1.0 s.
    node->runAction(Sequence::create(
        MoveBy::create(0.5f, Point(10, 0)),
        Spawn::create(MoveBy::create(0.5f, Point(0, 10)), Sequence::create(DelayTime::create(0.25f), ScaleTo::create(0.5f, 2))),
        Hide::create()));
    advance(0.25f);
    EXPECT_NEAR(5, node->getPositionX(), kTolerance);
    advance(0.5f); // 0.75 s
    EXPECT_NEAR(10, node->getPositionX(), kTolerance);
    EXPECT_NEAR(5, node->getPositionY(), kTolerance);
    // The scale has not begun yet: its wait of 0.25 s inside the spawn ends just at this moment.
    EXPECT_NEAR(1, node->getScale(), kTolerance);
    advance(0.25f); // 1.0 s: the move up is over; the scale is half-way
    EXPECT_EQ(10.0f, node->getPositionY());
    EXPECT_NEAR(1.5f, node->getScale(), kTolerance);
    EXPECT_TRUE(node->isVisible());
    advance(0.25f); // 1.25 s: the end, with the hide in the same frame
    EXPECT_EQ(2.0f, node->getScale());
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(0u, node->numberOfRunningActions());
}

TEST_F(ActionTest, InstantChildrenRunInTheFrameThatReachesTheirSlot)
{
    // Only the address matters: it must come out of the call-back as it went in.
    int mark = 7;
    node->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create(host, KW_CALLFUNC_SELECTOR(Host::mark)),
                                     DelayTime::create(0.2f),
                                     CallFuncND::create(host, KW_CALLFUNCND_SELECTOR(Host::markData), &mark),
                                     CallFunc::create(host, KW_CALLFUNC_SELECTOR(Host::mark))));
    // Runs past the last slot at 0.5 s, to show that nothing is called a second time.
    advance(0.6f);
    ASSERT_EQ(2u, host->marks.size());
    EXPECT_NEAR(0.3, host->marks[0], 1e-4);
    EXPECT_NEAR(0.5, host->marks[1], 1e-4);
    // One entry only, since markData is the sole call here that logs its node.
    EXPECT_EQ(std::vector<Node*>{node}, host->nodes);
    EXPECT_EQ(std::vector<void*>{&mark}, host->datas);

    // One long frame covering several slots runs each of them, in order, and goes on with the
    // time left over.
    Node* other = Node::create();
    scene->addChild(other);
    host->marks.clear();
    other->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create(host, KW_CALLFUNCN_SELECTOR(Host::markNode)),
                                      DelayTime::create(0.1f), CallFunc::create(host, KW_CALLFUNC_SELECTOR(Host::mark)),
                                      MoveBy::create(1, Point(100, 0))));
    // Drops the node that markData logged in the first part, so that only this sequence's call is
    // left to see.
    host->nodes.clear();
    kwtest::FrameStepper(0.5f).frames(1);
    EXPECT_EQ(std::vector<Node*>{other}, host->nodes);
    EXPECT_EQ(1u, host->marks.size());
    // The frame of 0.5 s spends 0.1 + 0.1 on the two waits and passes 0.3 s on to the move: 0.3 of
    // 100 units is 30.
    EXPECT_NEAR(30, other->getPositionX(), kTolerance);
}

TEST_F(ActionTest, StaggeredTipShowsExactlyWhenItsWaitIsOver)
{
    // The third tip of a list with a delay of 0.5: hidden, then shown 3.0 s after the start.
    const unsigned index = 2;
    // The wait comes to 2 * 1.25 + 0.5 = 3.0 s, which is 90 frames at 30 per second.
    const float delay = 0.5f;
    node->setPosition(240, 146);
    node->setScale(1.25f);
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(index * 1.25f + delay), Show::create(),
                                     MoveBy::create(0.3f, Point(0, 18)), ScaleTo::create(0.1f, 1.45f),
                                     ScaleTo::create(0.1f, 1.25f), DelayTime::create(0.45f),
                                     MoveBy::create(0.8f, Point(0, 39))));
    kwtest::FrameStepper thirtyFps(1.0f / 30);
    // 89 frames are 2.967 s, one short of the wait, so the tip must still be hidden.
    thirtyFps.frames(89);
    EXPECT_FALSE(node->isVisible());
    thirtyFps.frames(1); // 3.0 s
    EXPECT_TRUE(node->isVisible());
    // The steps after the show last 0.3 + 0.1 + 0.1 + 0.45 + 0.8 = 1.75 s. The two moves add up to
    // 18 + 39 = 57.
    thirtyFps.seconds(1.75f);
    EXPECT_EQ(0u, node->numberOfRunningActions());
    EXPECT_NEAR(146 + 57, node->getPositionY(), kTolerance);
    EXPECT_EQ(1.25f, node->getScale());
}

TEST_F(ActionTest, RepeatedSequencesKeepExactTimingOverManyLoops)
{
    // A frame of 1/30 s has no exact float value, so an error that grew with each loop would show
    // up here after thousands of frames.
    kwtest::FrameStepper thirtyFps(1.0f / 30);
    Node* counted = Node::create();
    scene->addChild(counted);
    counted->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.3f), CallFunc::create(host, KW_CALLFUNC_SELECTOR(Host::mark)))));
    // A child that takes no time must not stretch the loop: a thousand loops of 0.1 s have to end
    // at 100 s, in frame 3000.
    node->runAction(Repeat::create(Sequence::create(MoveBy::create(0.1f, Point(1, 0)), DelayTime::create(0.0f)), 1000));
    thirtyFps.frames(2999); // 99.97 s
    EXPECT_EQ(1u, node->numberOfRunningActions());
    // 999 whole loops and two of the three frames of the last one: 999 + 2/3.
    EXPECT_NEAR(999.667f, node->getPositionX(), 0.01f);
    thirtyFps.frames(1); // 100 s: the thousandth loop ends in this frame
    EXPECT_EQ(0u, node->numberOfRunningActions());
    EXPECT_EQ(1000.0f, node->getPositionX());
    thirtyFps.frames(27000); // 1000 s in all
    // 1000 / 0.3 = 3333.3, so 3333 calls are due. The loop below samples every 333rd of them.
    ASSERT_EQ(3333u, host->marks.size());
    // Each call lands in the first frame at or after its slot: never a frame late.
    for (std::size_t i = 0; i < host->marks.size(); i += 333) {
        // The slot is counted from the start, not from the previous call: entry 333 is due at 0.3
        // * 334 = 100.2 s.
        double slot = 0.3 * double(i + 1);
        // The small allowance covers rounding in the director's time; a call that is really early
        // still fails.
        EXPECT_GE(host->marks[i] + 1e-4, slot);
        EXPECT_LT(host->marks[i], slot + 1.0 / 30);
    }
}

TEST_F(ActionTest, CardTurnFlipsFourTimesAndEndsFaceOnAtItsTarget)
{
    // The card reveal: twice (turn A, switch face, turn B, switch face), then turn C, a pause
    // and the card flies small to its place.
    auto turnA = [] { return OrbitCamera::create(0.25f, 0, 1, -118, 180, 0, 0); };
    // Starts where turn A ends, at -118 + 180 = 62, and ends at 242, the same angle as -118, so
    // the second round begins without a jump. Turn C leads from there to 0, face on.
    auto turnB = [] { return OrbitCamera::create(0.25f, 0, 1, 62, 180, 0, 0); };
    // Builds a new action on each call, as each place in the sequence needs an object of its own.
    auto flip = [&] { return CallFuncN::create(host, KW_CALLFUNCN_SELECTOR(Host::flipFace)); };
    Sequence* once = Sequence::create(turnA(), flip(), turnB(), flip());
    Sequence* reveal = Sequence::create(Repeat::create(once, 2), OrbitCamera::create(0.15f, 0, 1, -118, 118, 0, 0),
                                        DelayTime::create(1.5f),
                                        Spawn::create(ScaleTo::create(0.25f, 0.2f), MoveTo::create(0.25f, Point(400, 30))));
    // Two rounds of 0.5 s, then 0.15 + 1.5 + 0.25.
    EXPECT_NEAR(2.9f, reveal->getDuration(), 1e-5f);
    node->setContentSize(Size(100, 140));
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->setPosition(240, 160);
    node->runAction(reveal);
    advance(0.1f);
    // 0.1 s into turn A the camera is 46 degrees off the front: the card is drawn narrower,
    // about its centre.
    Rect box = node->boundingBox();
    EXPECT_NEAR(100 * std::fabs(std::cos(-46 * 3.14159265f / 180)), box.size.width, 0.01f);
    EXPECT_NEAR(240, box.getMidX(), 0.01f);
    EXPECT_EQ(140.0f, box.size.height);
    // The turns end at 1.15 s, so this moment lies within the pause, before the card starts to
    // shrink and fly.
    advance(1.15f); // 1.25 s: all four face switches and turn C are over
    ASSERT_EQ(4u, host->faces.size());
    // Turn A ends at 62 degrees and turn B at 242, whose cosine is the same but negative. The
    // signs alternate, so only the size is compared.
    for (float face : host->faces) EXPECT_NEAR(std::fabs(std::cos(62 * 3.14159265f / 180)), std::fabs(face), 1e-4f);
    EXPECT_EQ(0, node->getTag()); // an even number of switches: the front again
    EXPECT_EQ(1.0f, node->getCameraScaleX());
    advance(1.65f); // 2.9 s
    EXPECT_EQ(0u, node->numberOfRunningActions());
    EXPECT_EQ(Point(400, 30), node->getPosition());
    EXPECT_NEAR(0.2f, node->getScale(), 1e-6f);
}

TEST_F(ActionTest, CopiesAreIndependentAndUnstarted)
{
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    // Placed elsewhere to show that the copied move starts from its own node: b goes from 100 to
    // 110, not to a's 10.
    b->setPosition(100, 0);
    Sequence* original = Sequence::create(MoveBy::create(1, Point(10, 0)),
                                          CallFuncN::create(host, KW_CALLFUNCN_SELECTOR(Host::markNode)));
    original->setTag(5);
    a->runAction(original);
    advance(0.5f);
    // Copied half-way through the run, to show that the copy takes over the parameters but none of
    // the progress.
    auto* copy = static_cast<Sequence*>(original->copy());
    EXPECT_EQ(0.0f, copy->getElapsed());
    EXPECT_EQ(1.0f, copy->getDuration());
    // The children are copied too. A shared child could not serve two targets at different points
    // in time.
    EXPECT_NE(original->getActions()[0], copy->getActions()[0]);
    b->runAction(copy);
    // The same action object cannot run twice at once.
    b->runAction(original);
    // The second call was refused: original is still running on a, so b has the copy alone.
    EXPECT_EQ(1u, b->numberOfRunningActions());
    advance(0.5f);
    EXPECT_EQ(10.0f, a->getPositionX());
    EXPECT_NEAR(105, b->getPositionX(), kTolerance);
    advance(0.5f);
    EXPECT_EQ(110.0f, b->getPositionX());
    // Each call reports the node its own sequence ran on, a first because it started half a second
    // earlier.
    EXPECT_EQ((std::vector<Node*>{a, b}), host->nodes);

    // Every kind copies with its parameters.
    Action* kinds[] = {RepeatForever::create(RotateBy::create(1, 90)), Repeat::create(FadeTo::create(1, 9), 3),
                       EaseElasticOut::create(ScaleBy::create(2, 2), 0.4f),
                       CallFuncO::create(host, KW_CALLFUNCO_SELECTOR(Host::markObject), a), RemoveSelf::create(false),
                       OrbitCamera::create(0.25f, 0, 1, -118, 180, 0, 0)};
    for (Action* kind : kinds) {
        Action* twin = kind->copy();
        EXPECT_NE(kind, twin);
        // typeid looks at the real type only through a reference to the object; on the pointers it
        // would yield Action* for both and prove nothing.
        const Action& k = *kind;
        const Action& t = *twin;
        EXPECT_EQ(typeid(k), typeid(t));
        // The duration belongs to FiniteTimeAction, so a kind that is not one is compared by type
        // alone.
        if (auto* finite = dynamic_cast<FiniteTimeAction*>(kind)) {
            EXPECT_EQ(finite->getDuration(), static_cast<FiniteTimeAction*>(twin)->getDuration());
        }
    }
}

TEST_F(ActionTest, ReversedActionsUndoTheirForwardRun)
{
    node->setPosition(10, 10);
    Sequence* forward = Sequence::create(MoveBy::create(0.5f, Point(20, 0)), ScaleBy::create(0.5f, 2),
                                         RotateBy::create(0.5f, 90), TintBy::create(0.5f, -50, 0, 0));
    // The reverse undoes the children last to first: the tint, the rotation, the scale, then the
    // move. It is made before forward has run, so it rests on their parameters and not on what the
    // node looks like.
    IntervalAction* backward = forward->reverse();
    ASSERT_NE(nullptr, backward);
    node->runAction(Sequence::create(forward, backward));
    // Four steps of 0.5 s bring the node to the turning point: moved, twice as large, turned by 90
    // and with red at 205.
    advance(2.0f);
    EXPECT_EQ(Point(30, 10), node->getPosition());
    EXPECT_EQ(2.0f, node->getScale());
    advance(2.0f);
    EXPECT_NEAR(10, node->getPositionX(), kTolerance);
    EXPECT_NEAR(1, node->getScale(), kTolerance);
    EXPECT_NEAR(0, node->getRotation(), kTolerance);
    EXPECT_EQ(Color3B(255, 255, 255), node->getColor());
    // MoveTo knows where it goes but not where it came from, so it has no reverse; one such child
    // makes the whole sequence return null.
    EXPECT_EQ(nullptr, Sequence::create(MoveBy::create(1, Point(1, 1)), MoveTo::create(1, Point(0, 0)))->reverse());
}

TEST_F(ActionTest, ActionsPauseWhileTheirNodeIsOffStageAndResumeWhenItReturns)
{
    node->runAction(MoveBy::create(1, Point(100, 0)));
    advance(0.5f);
    // The scene holds the node's reference, so without this the removal could destroy it.
    node->retain();
    // Without clean-up the actions stay with the node and are merely paused.
    node->removeFromParentAndCleanup(false);
    advance(1.0f);
    EXPECT_NEAR(50, node->getPositionX(), kTolerance);
    EXPECT_EQ(1u, node->numberOfRunningActions());
    EXPECT_TRUE(Director::shared()->getActionManager()->isTargetPaused(node));
    scene->addChild(node);
    node->release();
    // The second spent off stage does not count: the move goes on at 50 and reaches 75 after
    // another quarter.
    advance(0.25f);
    EXPECT_NEAR(75, node->getPositionX(), kTolerance);
    advance(0.25f);
    EXPECT_EQ(100.0f, node->getPositionX());

    // Run on a node that has never been on stage: it waits for the node to enter.
    Node* later = Node::create();
    later->runAction(MoveBy::create(0.5f, Point(0, 10)));
    advance(0.5f);
    EXPECT_EQ(0.0f, later->getPositionY());
    scene->addChild(later);
    advance(0.5f);
    EXPECT_EQ(10.0f, later->getPositionY());

    // Clean-up stops them for good.
    later->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    // Keeps the node alive so that its actions can still be counted after the removal.
    later->retain();
    later->removeFromParentAndCleanup(true);
    EXPECT_EQ(0u, later->numberOfRunningActions());
    later->release();
}

TEST_F(ActionTest, TagsFindAndStopActions)
{
    Action* move = node->runAction(MoveBy::create(1, Point(10, 0)));
    move->retain(); // kept to run it again after it is stopped
    move->setTag(7);
    Action* wait = node->runAction(DelayTime::create(1));
    wait->setTag(8);
    // A second action with tag 7, to show which one a search finds and that stopping by tag takes
    // only one.
    node->runAction(RotateBy::create(1, 90))->setTag(7);
    EXPECT_EQ(move, node->getActionByTag(7));
    EXPECT_EQ(nullptr, node->getActionByTag(9));
    EXPECT_EQ(3u, node->numberOfRunningActions());
    node->stopActionByTag(7); // the first with the tag
    EXPECT_EQ(2u, node->numberOfRunningActions());
    // The rotation now answers to tag 7; it goes on running and reaches 45 degrees below.
    EXPECT_NE(move, node->getActionByTag(7));
    node->stopAction(wait);
    EXPECT_EQ(1u, node->numberOfRunningActions());
    advance(0.5f);
    EXPECT_EQ(0.0f, node->getPositionX()); // the stopped move stays where it was
    EXPECT_NEAR(45, node->getRotation(), kTolerance);
    node->stopAllActions();
    EXPECT_EQ(0u, node->numberOfRunningActions());
    // A stopped action can run again, from its start.
    node->runAction(move);
    move->release();
    advance(1.0f);
    EXPECT_EQ(10.0f, node->getPositionX());
}

TEST_F(ActionTest, StoppingFromInsideACallbackEndsTheRestOfTheAction)
{
    // The victim is the node whose own action makes the call, so the stop happens while its
    // actions are being stepped.
    host->victim = node;
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create(host, KW_CALLFUNC_SELECTOR(Host::stopVictim)),
                                     MoveBy::create(0.1f, Point(10, 0))));
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.2f),
                                                           CallFunc::create(host, KW_CALLFUNC_SELECTOR(Host::mark)))));
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.05f),
                                                    CallFunc::create(host, KW_CALLFUNC_SELECTOR(Host::mark))),
                                   10));
    advance(1.0f);
    EXPECT_EQ(0.0f, node->getPositionX());
    EXPECT_EQ(0u, node->numberOfRunningActions());
    // Only the repeat's first loop ended before the stop; the forever loop never reached its call.
    EXPECT_EQ(1u, host->marks.size());
}

TEST_F(ActionTest, ANodeRemovedByItsOwnActionIsSafe)
{
    int deaths = 0;
    CountedNode* doomed = new CountedNode(&deaths);
    scene->addChild(doomed);
    doomed->release(); // the scene holds the only reference
    // The node's last reference goes while its own sequence is being stepped, so the engine must
    // keep what it still touches alive until that step is over.
    doomed->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                       CallFunc::create(host, KW_CALLFUNC_SELECTOR(Host::mark))));
    advance(0.1f);
    EXPECT_EQ(1, deaths);
    EXPECT_TRUE(host->marks.empty()); // the clean-up stopped the rest of the sequence
    // Only the fixture's node is left.
    EXPECT_TRUE(scene->getChildren().size() == 1);

    CountedNode* second = new CountedNode(&deaths);
    scene->addChild(second);
    second->release();
    // The same removal through a handler, and as the first child, so that it happens in the
    // action's very first frame.
    second->runAction(Sequence::create(CallFuncN::create(host, KW_CALLFUNCN_SELECTOR(Host::removeNode)),
                                       MoveBy::create(1, Point(5, 5))));
    advance(0.05f);
    EXPECT_EQ(2, deaths);
}

TEST_F(ActionTest, ActionsRunFromACallbackStartOnTheNextFrame)
{
    Node* other = Node::create();
    scene->addChild(other);
    host->other = other;
    node->runAction(CallFunc::create(host, KW_CALLFUNC_SELECTOR(Host::runOnOther)));
    advance(0.05f);
    EXPECT_EQ(1u, other->numberOfRunningActions());
    // The new move gets nothing of the frame that created it; the next one carries it 0.05 of 0.1
    // s, half of its 10 units.
    EXPECT_EQ(0.0f, other->getPositionX());
    advance(0.05f);
    EXPECT_NEAR(5, other->getPositionX(), kTolerance);
}

TEST_F(ActionTest, CallbackActionsKeepTheirTargetAndObjectAlive)
{
    int deaths = 0;
    CountedNode* payload = new CountedNode(&deaths);
    Host* target = new Host();
    Action* call = CallFuncO::create(target, KW_CALLFUNCO_SELECTOR(Host::markObject), payload);
    // The test gives up both references before the action runs, so from here on the action alone
    // keeps the Host and the payload alive.
    target->release();
    payload->release();
    EXPECT_EQ(0, deaths);
    node->runAction(call);
    advance(0.05f);
    // Drops the pool's references, so that none of them can keep the finished action and its
    // payload alive.
    AutoreleasePool::shared()->drain();
    EXPECT_EQ(1, deaths); // released with the finished action
}

// A handler whose engine object sits behind another base, as in a game panel that is first a
// delegate and then a layer: a handler pointer cast to the Object form must still reach it.
struct Listener {
    // Has a virtual function and data, so it takes up room at the front of Panel and the Object
    // part begins at a later address.
    virtual ~Listener() = default;
    int listenerState[3] = {};
};
// Each handler writes to a member of Panel, so a call that arrives with an unadjusted pointer
// would miss the list.
struct Panel : Listener, Layer {
    void called() { calls.push_back("plain"); }
    void calledN(Node* node) { calls.push_back(node == expected ? "node" : "wrong node"); }
    // The data was handed over as a Panel pointer, so it must equal this, the start of the whole
    // panel and not of its Object part.
    void calledND(Node* node, void* data) { calls.push_back(node == expected && data == this ? "data" : "wrong"); }
    void calledO(Object* object) { calls.push_back(object == expected ? "object" : "wrong object"); }
    void ticked(float) { calls.push_back("tick"); }
    std::vector<std::string> calls;
    Node* expected = nullptr;
};

TEST_F(ActionTest, HandlersOfAClassWithObjectBehindAnotherBaseReachTheirOwnObject)
{
    Panel* panel = new Panel();
    panel->expected = node;
    // Four calls that take no time, one for each form of handler, all due in the first frame.
    node->runAction(Sequence::create(CallFunc::create(panel, KW_CALLFUNC_SELECTOR(Panel::called)),
                                     CallFuncN::create(panel, KW_CALLFUNCN_SELECTOR(Panel::calledN)),
                                     CallFuncND::create(panel, KW_CALLFUNCND_SELECTOR(Panel::calledND), panel),
                                     CallFuncO::create(panel, KW_CALLFUNCO_SELECTOR(Panel::calledO), node)));
    // The scheduler's handlers go through the same cast. The single frame gives one tick, and it
    // comes after the actions' calls.
    Director::shared()->getScheduler()->scheduleSelector(KW_SCHEDULE_SELECTOR(Panel::ticked), panel, 0, 0, 0, false);
    advance(0.05f);
    EXPECT_EQ((std::vector<std::string>{"plain", "node", "data", "object", "tick"}), panel->calls);
    panel->release();
}

TEST_F(ActionTest, FadesAndTintsCascadeWhereAParentOptsIn)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    child->addChild(grandchild);
    // Only the parent passes its values on. The child is left as it is, so the cascade ends there.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    child->setOpacity(128);
    parent->runAction(Spawn::create(FadeTo::create(1, 0), TintTo::create(1, 0, 0, 255)));
    advance(0.5f);
    EXPECT_EQ(128, parent->getOpacity());
    // Half-way the parent is at 127.5, stored as 128, and the child shows 128 * 128 / 255 = 64.25,
    // stored as 64.
    EXPECT_EQ(64, child->getDisplayedOpacity());
    EXPECT_EQ(128, child->getOpacity()); // its own value is untouched
    // The child does not cascade: the grandchild sees only its own opacity.
    EXPECT_EQ(255, grandchild->getDisplayedOpacity());
    EXPECT_EQ(Color3B(128, 128, 255), child->getDisplayedColor());

    // Visible only when every ancestor is.
    child->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create()));
    advance(0.05f);
    // isVisible tells the node's own flag only, which the hidden child does not touch.
    EXPECT_TRUE(grandchild->isVisible());
    EXPECT_FALSE(grandchild->isVisibleWithAncestors());
    advance(0.1f);
    EXPECT_TRUE(grandchild->isVisibleWithAncestors());

    parent->setGreyScale(true, true);
    EXPECT_TRUE(grandchild->isGreyScale());
    // Without the second argument the change stays with the parent, while the call above reached
    // the whole branch.
    parent->setGreyScale(false);
    EXPECT_FALSE(parent->isGreyScale());
    EXPECT_TRUE(child->isGreyScale());
}

} // namespace
