#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "VxAsync.h"

using namespace engine;

namespace {

constexpr int PRODUCERS = 8;
constexpr int CALLS_EACH = 250;

// A call's data: which producer sent it and its sequence number there.
struct Ticket {
    int producer;
    int sequence;
};

// Checks on the main thread that every producer's calls arrive once each, in its own order.
struct Sink : Object {
    std::vector<int> nextSequence = std::vector<int>(PRODUCERS, 0);
    int received = 0;
    int outOfOrder = 0;
    std::thread::id mainThread = std::this_thread::get_id();
    int offMainThread = 0;

    void onTicket(Object* data)
    {
        Ticket* ticket = reinterpret_cast<Ticket*>(data);
        if (std::this_thread::get_id() != mainThread) ++offMainThread;
        if (ticket->sequence != nextSequence[ticket->producer]) ++outOfOrder;
        nextSequence[ticket->producer] = ticket->sequence + 1;
        ++received;
        delete ticket; // the call owns its data
    }
};

class VxAsyncStressTest : public kwtest::EngineTest {
protected:
    void SetUp() override
    {
        kwtest::EngineTest::SetUp();
        Director::shared()->setNotificationNode(VxAsync::shared());
    }
};

TEST_F(VxAsyncStressTest, CallsFromManyThreadsAllRunOnTheMainThreadInEachSendersOrder)
{
    Sink* sink = new Sink();
    std::atomic<int> producersDone{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < PRODUCERS; ++p) {
        producers.emplace_back([p, sink, &producersDone] {
            for (int i = 0; i < CALLS_EACH; ++i) {
                VxAsync::shared()->RunInMainLoopOnce(sink, KW_CALLFUNCO_SELECTOR(Sink::onTicket),
                                                     new Ticket{p, i});
                if (i % 16 == 0) std::this_thread::yield();
            }
            producersDone.fetch_add(1);
        });
    }
    // The main thread steps frames while the producers are still appending.
    const int total = PRODUCERS * CALLS_EACH;
    int frames = 0;
    while (sink->received < total && frames < total * 4) {
        step.frames(1);
        ++frames;
        if (producersDone.load() < PRODUCERS) std::this_thread::yield();
    }
    for (std::thread& t : producers) t.join();
    while (VxAsync::shared()->pendingCount() > 0) step.frames(1);

    EXPECT_EQ(total, sink->received);
    EXPECT_EQ(0, sink->outOfOrder);
    EXPECT_EQ(0, sink->offMainThread);
    sink->release();
}

} // namespace
