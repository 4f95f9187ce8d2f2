/*
 * Exercises the node tree: child order, enter and exit hooks, timers and actions, transforms,
 * inherited looks and lifetimes during removal. JournalNode is the probe for most of the stage
 * tests: its hooks write to a journal held by the fixture, and its tick method counts timer calls.
 * Tests that need a stage take a scene from runScene, attach nodes to it and advance time with
 * step. Since running frames drains the autorelease pool, a test that detaches a node and wants it
 * back holds a reference of its own meanwhile.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {

// Writes "enter:<name>" and "exit:<name>" to a shared journal.
class JournalNode : public Node {
public:
    // The journal is kept as a plain pointer and written to in onExit as well, so it has to live
    // longer than the node.
    static JournalNode* create(const std::string& name, std::vector<std::string>* journal)
    {
        JournalNode* node = new JournalNode();
        node->_name = name;
        node->_journal = journal;
        node->autorelease();
        return node;
    }
    void onEnter() override
    {
        // Written before the base call, which passes the event on to the children; the other way
        // round the child's entry would come first. The exit hook keeps the same order.
        _journal->push_back("enter:" + _name);
        Node::onEnter();
    }
    void onExit() override
    {
        _journal->push_back("exit:" + _name);
        Node::onExit();
    }
    void tick(float dt)
    {
        ticks++;
        lastDt = dt;
    }
    int ticks = 0;
    float lastDt = 0;

private:
    std::string _name;
    std::vector<std::string>* _journal = nullptr;
};

class NodeTest : public kwtest::EngineTest {
protected:
    // Outlives the scene, which is torn down after the test body.
    std::vector<std::string> journal;
};

// Lists the tags in the order the parent stores its children, so an expected order can be written
// as plain numbers.
std::vector<int> tagsOf(const Node* parent)
{
    std::vector<int> tags;
    for (Node* child : parent->getChildren()) tags.push_back(child->getTag());
    return tags;
}

TEST_F(NodeTest, ChildrenAreKeptInZOrderThenArrivalOrder)
{
    Node* parent = Node::create();
    // Sorted by z the tags fall into 2 and 5 at -1, 1 and 4 at 0, and 3 at 5; within one z they
    // keep the order in which they were added.
    struct { int z; int tag; } adds[] = {{0, 1}, {-1, 2}, {5, 3}, {0, 4}, {-1, 5}};
    for (auto a : adds) parent->addChild(Node::create(), a.z, a.tag);
    EXPECT_EQ((std::vector<int>{2, 5, 1, 4, 3}), tagsOf(parent));

    // A reordered child counts as newly arrived: tag 2 goes behind 1 and 4, which were at z 0
    // before it, and not back in front of them.
    parent->reorderChild(parent->getChildByTag(2), 0);
    EXPECT_EQ((std::vector<int>{5, 1, 4, 2, 3}), tagsOf(parent));
    EXPECT_EQ(nullptr, parent->getChildByTag(99));
}

TEST_F(NodeTest, EnterRunsParentFirstAndEveryAttachAndDetachIsSeen)
{
    Scene* scene = runScene();
    JournalNode* parent = JournalNode::create("parent", &journal);
    // Attaching to a parent that is off stage calls no hook; both nodes enter together when the
    // parent is attached to the scene.
    parent->addChild(JournalNode::create("child", &journal));
    EXPECT_TRUE(journal.empty()) << "not on stage yet";

    scene->addChild(parent);
    EXPECT_EQ((std::vector<std::string>{"enter:parent", "enter:child"}), journal);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());

    journal.clear();
    parent->retain();
    // Without clean-up the exit hooks still run. The flag decides about timers and actions, not
    // about leaving the stage.
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ((std::vector<std::string>{"exit:parent", "exit:child"}), journal);
    EXPECT_FALSE(parent->isRunning());
    EXPECT_EQ(nullptr, parent->getParent());

    journal.clear();
    scene->addChild(parent);
    EXPECT_EQ((std::vector<std::string>{"enter:parent", "enter:child"}), journal);
    parent->release();
}

TEST_F(NodeTest, TimersPauseOffStageAndStopOnCleanup)
{
    Scene* scene = runScene();
    JournalNode* node = JournalNode::create("n", &journal);
    scene->addChild(node);
    // Without an interval the timer fires once a frame, so the counts below equal the frames run
    // on stage.
    node->schedule(KW_SCHEDULE_SELECTOR(JournalNode::tick));
    step.frames(3);
    EXPECT_EQ(3, node->ticks);

    // By now the frames have drained the pool and the scene holds the sole reference; without this
    // one the removal would free the node.
    node->retain();
    node->removeFromParentAndCleanup(false);
    step.frames(3);
    EXPECT_EQ(3, node->ticks) << "paused while off stage";
    scene->addChild(node);
    step.frames(2);
    EXPECT_EQ(5, node->ticks) << "resumed on enter";

    node->removeFromParentAndCleanup(true);
    // Attaching again resumes timers that were paused, but the clean-up left none to resume, so
    // the count stays at 5.
    scene->addChild(node);
    step.frames(2);
    EXPECT_EQ(5, node->ticks) << "clean-up unscheduled it";
    node->release();
}

TEST_F(NodeTest, TransformsGoThroughEveryAncestor)
{
    Node* outer = Node::create();
    outer->setPosition(100, 50);
    outer->setScale(2);
    Node* inner = Node::create();
    inner->setContentSize(Size(10, 20));
    inner->setAnchorPoint(Point(0.5f, 0.5f));
    inner->setPosition(10, 10);
    inner->setRotation(90); // clockwise
    outer->addChild(inner);

    // The inner node's centre sits at its position; its local top-left corner (0,20) turns
    // clockwise to the right of the centre.
    Point centre = inner->convertToWorldSpace(Point(5, 10));
    // The node's centre is at (10, 10) in the outer node, whose scale of 2 and position make it
    // (100 + 20, 50 + 20).
    EXPECT_NEAR(120, centre.x, 1e-4);
    EXPECT_NEAR(70, centre.y, 1e-4);
    Point corner = inner->convertToWorldSpace(Point(0, 20));
    // The corner lies (-5, 10) from the centre. A quarter turn clockwise makes that (10, 5), so it
    // is at (20, 15) in the outer node and at (100 + 40, 50 + 30) in the world.
    EXPECT_NEAR(140, corner.x, 1e-4);
    EXPECT_NEAR(80, corner.y, 1e-4);
    Point back = inner->convertToNodeSpace(corner);
    EXPECT_NEAR(0, back.x, 1e-4);
    EXPECT_NEAR(20, back.y, 1e-4);

    // The box is given in the parent's coordinates, so the outer scale has no part in it. The turn
    // swaps 10 by 20 to 20 by 10, which around (10, 10) starts at (0, 5).
    Rect box = inner->boundingBox();
    EXPECT_NEAR(0, box.origin.x, 1e-4);
    EXPECT_NEAR(5, box.origin.y, 1e-4);
    EXPECT_NEAR(20, box.size.width, 1e-4);
    EXPECT_NEAR(10, box.size.height, 1e-4);
}

TEST_F(NodeTest, OriginScaleMultipliesTheReportedAndDrawnSize)
{
    Node* node = Node::create();
    node->setContentSize(Size(20, 10));
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->setOriginScale(1.5f);
    node->setPosition(100, 100);
    // The factor is already part of the reported size, and the anchor follows from that: half of
    // 30 by 15.
    EXPECT_EQ(Size(30, 15), node->getContentSize());
    EXPECT_EQ(Point(15, 7.5f), node->getAnchorPointInPoints());
    Rect box = node->boundingBox();
    EXPECT_NEAR(85, box.origin.x, 1e-4);
    EXPECT_NEAR(92.5f, box.origin.y, 1e-4);
    // The factor must count once: applied again on top of the reported size it would give 45 here.
    EXPECT_NEAR(30, box.size.width, 1e-4);
    EXPECT_NEAR(15, box.size.height, 1e-4);
}

TEST_F(NodeTest, LayersIgnoreTheAnchorForTheirPositionAndScaleAboutTheirCentre)
{
    Layer* layer = Layer::create();
    EXPECT_EQ(Director::shared()->getWinSize(), layer->getContentSize());
    // Were the anchor used for the position, a centred one would shift the layer by half its size.
    EXPECT_EQ(Point(0, 0), layer->convertToWorldSpace(Point(0, 0)));
    layer->setScale(0.5f);
    // The middle of the 480 by 320 window is the one point that scaling about the centre leaves in
    // place.
    Point centre = layer->convertToWorldSpace(Point(240, 160));
    EXPECT_NEAR(240, centre.x, 1e-4);
    EXPECT_NEAR(160, centre.y, 1e-4);
}

TEST_F(NodeTest, DisplayedOpacityAndColourCascadeOnlyWhereAParentOptsIn)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 128));
    child->setOpacity(128);
    // Until the parent opts in, the child shows its own values, whatever the parent is set to.
    EXPECT_EQ(128, child->getDisplayedOpacity());
    EXPECT_EQ(colors::WHITE, child->getDisplayedColor());
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is 64.25, cut to 64. The white child
    // takes on the parent's colour in the same way.
    EXPECT_EQ(64, child->getDisplayedOpacity());
    EXPECT_EQ(Color3B(255, 0, 128), child->getDisplayedColor());

    parent->setVisible(false);
    // Hiding the parent does not touch the child's own flag, so whether it can be seen has to be
    // asked through its ancestors.
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleWithAncestors());

    parent->setGreyScale(true, true);
    EXPECT_TRUE(child->isGreyScale());
}

TEST_F(NodeTest, ChildRemovedByItsOwnExitHookSurvivesTheHook)
{
    // A node whose exit hook drops the last outside reference to it.
    struct SelfReleasing : Node {
        // Points at the test's own pointer, so the hook can drop that reference and also clear it,
        // which tells the test that the hook ran.
        Node** holder = nullptr;
        void onExit() override
        {
            Node::onExit();
            if (*holder) {
                (*holder)->release();
                *holder = nullptr;
            }
            // Reads a member after the outside reference is gone, so whoever removes the child has
            // to keep it alive until the hook returns.
            EXPECT_GT(retainCount(), 0u);
        }
    };
    Scene* scene = runScene();
    SelfReleasing* node = new SelfReleasing();
    Node* extra = node;
    extra->retain();
    node->holder = &extra;
    scene->addChild(node);
    // Gives up the creator's reference, which leaves two: the scene's, and the one in extra that
    // the hook drops.
    node->release();
    scene->removeChild(node, true);
    EXPECT_EQ(nullptr, extra);
}

} // namespace

namespace {

TEST_F(NodeTest, ChildRemovedByItsOwnEnterHookSurvivesTheHook)
{
    // A node that leaves again as soon as it arrives (a notice with nothing to show), dropping
    // its creator's reference on the way, and then notes where it is.
    struct LeavesAtOnce : Node {
        void onEnter() override
        {
            // Comes first so that the node is fully on stage before it leaves again.
            Node::onEnter();
            release(); // the creator's reference, handed over: the parent holds the only one
            removeFromParentAndCleanup(true);
            *leftCleanly = !isRunning() && getParent() == nullptr;
        }
        // Counts through a pointer into the test, because the node is gone by the time the count
        // is read.
        ~LeavesAtOnce() override { ++*deaths; }
        bool* leftCleanly = nullptr;
        int* deaths = nullptr;
    };
    Scene* scene = runScene();
    bool leftCleanly = false;
    int deaths = 0;
    LeavesAtOnce* node = new LeavesAtOnce();
    node->leftCleanly = &leftCleanly;
    node->deaths = &deaths;
    // The node must not be used after this call: it is freed within it, without waiting for a
    // frame. The checks therefore read the test's own variables.
    scene->addChild(node);
    EXPECT_TRUE(leftCleanly);
    EXPECT_EQ(1, deaths); // and it is gone once the attach is over
    EXPECT_TRUE(scene->getChildren().empty());
}

} // namespace

namespace {

TEST_F(NodeTest, EveryRemovalFormKeepsOrStopsTimersAndActionsByItsCleanUpFlag)
{
    // Each form takes the child off stage; without clean-up its timer and its action wait and
    // go on when it is attached again, with clean-up both are gone for good.
    struct Case {
        const char* form;
        bool cleanup;
        // One signature for all forms, so the loop can call them alike; lambdas without captures
        // convert to it, and a form that does not need the parent or the child leaves it unnamed.
        void (*remove)(Node* parent, Node* child, bool cleanup);
    };
    const Case cases[] = {
        {"removeChild", false, [](Node* p, Node* c, bool up) { p->removeChild(c, up); }},
        {"removeChild", true, [](Node* p, Node* c, bool up) { p->removeChild(c, up); }},
        {"removeChildByTag", false, [](Node* p, Node* c, bool up) { p->removeChildByTag(c->getTag(), up); }},
        {"removeChildByTag", true, [](Node* p, Node* c, bool up) { p->removeChildByTag(c->getTag(), up); }},
        {"removeFromParentAndCleanup", false, [](Node*, Node* c, bool up) { c->removeFromParentAndCleanup(up); }},
        {"removeFromParentAndCleanup", true, [](Node*, Node* c, bool up) { c->removeFromParentAndCleanup(up); }},
        {"removeAllChildrenWithCleanup", false, [](Node* p, Node*, bool up) { p->removeAllChildrenWithCleanup(up); }},
        {"removeAllChildrenWithCleanup", true, [](Node* p, Node*, bool up) { p->removeAllChildrenWithCleanup(up); }},
    };
    Scene* scene = runScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + (c.cleanup ? " with clean-up" : " without clean-up"));
        Node* parent = Node::create();
        scene->addChild(parent);
        JournalNode* child = JournalNode::create("child", &journal);
        // The tag is there for the removeChildByTag cases, which find the child by it.
        parent->addChild(child, 0, 42);
        child->schedule(KW_SCHEDULE_SELECTOR(JournalNode::tick));
        // 30 points in one second is one point for each of the fixture's frames, so position and
        // tick count can be compared with the same numbers.
        child->runAction(MoveBy::create(1, Point(30, 0)));
        step.frames(3);
        EXPECT_EQ(3, child->ticks);

        // The parent alone holds the child after three frames, so it has to be kept alive between
        // removal and attachment.
        child->retain();
        c.remove(parent, child, c.cleanup);
        EXPECT_EQ(nullptr, child->getParent());
        EXPECT_FALSE(child->isRunning());
        // A paused action still counts as the node's own; clean-up takes it away.
        EXPECT_EQ(c.cleanup ? 0u : 1u, child->numberOfRunningActions());
        step.frames(3);
        EXPECT_EQ(3, child->ticks) << "nothing runs off stage";
        EXPECT_NEAR(3, child->getPositionX(), 1e-3);

        parent->addChild(child);
        child->release();
        step.frames(3);
        // Three more frames bring both counts to 6 where timer and action were kept; after a
        // clean-up they stay at 3.
        EXPECT_EQ(c.cleanup ? 3 : 6, child->ticks);
        EXPECT_NEAR(c.cleanup ? 3 : 6, child->getPositionX(), 1e-3);
        // The scene serves all cases, so this one's nodes leave it before the next begins.
        parent->removeFromParentAndCleanup(true);
    }
}

} // namespace
