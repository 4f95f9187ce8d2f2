/*
 * Queues numbered calls on the shared main-loop queue and checks on which frame each one runs. The
 * queue is installed as the director's notification node, so stepping a frame lets it run at most
 * one call, and the recorder notes that call's number with the frame count. The number travels in
 * the data pointer itself, so there is nothing to free per call. Teardown steps frames until the
 * queue is empty before it releases the recorder, because pending calls still point at it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "VxAsync.h"

using namespace engine;

namespace {

// Records the frame on which each of its calls ran; a call may queue a follow-up call.
struct Recorder : Object {
    std::vector<std::pair<long, unsigned long>> runs; // (data, frame)
    bool chain = false;

    void onCall(Object* data)
    {
        long value = reinterpret_cast<long>(data);
        runs.emplace_back(value, Director::shared()->getFrameCount());
        // Value 1 queues 101, which fails the test against 100, so a chain ends after one
        // follow-up.
        if (chain && value < 100) {
            VxAsync::shared()->RunInMainLoopOnce(this, KW_CALLFUNCO_SELECTOR(Recorder::onCall),
                                                 reinterpret_cast<void*>(value + 100));
        }
    }
};

// A node attached to the queue that counts its visits.
struct VisitCounter : Node {
    int visits = 0;
    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override
    {
        ++visits;
        Node::visit(renderer, parentToWorld);
    }
};

class VxAsyncTest : public kwtest::EngineTest {
protected:
    void SetUp() override
    {
        kwtest::EngineTest::SetUp();
        // The director forgets its notification node when it is reset between tests.
        Director::shared()->setNotificationNode(VxAsync::shared());
    }
    void TearDown() override
    {
        while (VxAsync::shared()->pendingCount() > 0) step.frames(1);
        // The queue outlives the test, so a node left attached would still be there for the next
        // one.
        VxAsync::shared()->removeAllChildrenWithCleanup();
        recorder.release();
        kwtest::EngineTest::TearDown();
    }
    void queue(long value)
    {
        VxAsync::shared()->RunInMainLoopOnce(&recorder, KW_CALLFUNCO_SELECTOR(Recorder::onCall),
                                             reinterpret_cast<void*>(value));
    }

    Recorder& recorder = *new Recorder();
};

TEST_F(VxAsyncTest, IsTheDirectorsNotificationNode)
{
    EXPECT_EQ(VxAsync::shared(), Director::shared()->getNotificationNode());
}

TEST_F(VxAsyncTest, QueuedCallsRunOnePerFrameInAppendOrder)
{
    queue(1);
    queue(2);
    queue(3);
    // Calls queued between frames start on the next one: with the count at 10, they run on 11, 12
    // and 13, and the last two steps run nothing.
    unsigned long first = Director::shared()->getFrameCount() + 1;
    step.frames(5);
    ASSERT_EQ(3u, recorder.runs.size());
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(static_cast<long>(i + 1), recorder.runs[i].first);
        EXPECT_EQ(first + i, recorder.runs[i].second);
    }
}

TEST_F(VxAsyncTest, CallQueuedByACallRunsOnALaterFrame)
{
    recorder.chain = true;
    queue(1);
    step.frames(1);
    ASSERT_EQ(1u, recorder.runs.size());
    step.frames(1);
    ASSERT_EQ(2u, recorder.runs.size());
    EXPECT_EQ(101, recorder.runs[1].first);
    EXPECT_EQ(recorder.runs[0].second + 1, recorder.runs[1].second);
}

TEST_F(VxAsyncTest, AttachedNodesAreVisitedEveryFrameAfterTheCall)
{
    VisitCounter* counter = new VisitCounter();
    VxAsync::shared()->RunInMainLoopEveryFrame(counter);
    // From here the queue's own reference must keep the node alive, as counter is still read
    // below.
    counter->release();
    step.frames(3); // nothing queued: the node is still visited
    EXPECT_EQ(3, counter->visits);
    queue(7);
    step.frames(1);
    EXPECT_EQ(4, counter->visits);
    EXPECT_EQ(1u, recorder.runs.size());
}

TEST_F(VxAsyncTest, KeepsWorkingAcrossSceneChangesAndWaitsWhileInTheBackground)
{
    runScene();
    queue(1);
    Director::shared()->replaceScene(Scene::create());
    step.frames(1);
    EXPECT_EQ(1u, recorder.runs.size());

    // While a load file is set, frames pass without running the call; clearing it lets the call
    // run on the next frame.
    Director::shared()->setLoadFile("Default_Loading.png");
    queue(2);
    step.frames(3);
    EXPECT_EQ(1u, recorder.runs.size());
    Director::shared()->setLoadFile("");
    step.frames(1);
    EXPECT_EQ(2u, recorder.runs.size());
}

} // namespace
