// Commands appended by several Java threads at once while the main thread drains: each is
// handled exactly once, in its own thread's order.
#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "ScriptedJavaSide.h"
#include "VxAsync.h"
#include "VxJavaBridge.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"

namespace {

// Needs no delegate: the posted names are unknown commands, which are only logged, and the log is
// what the test reads.
class LogicJavaThreadsTest : public kwtest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Director::shared()->setNotificationNode(VxAsync::shared());
        KwLogic::destroyShared();
        VxJavaInbox::shared()->reset();
        logic = KwLogic::shared();
        runScene();
    }
    void TearDown() override
    {
        // The logic goes before the inbox is emptied, so nothing of this test is handed on to the
        // next.
        KwLogic::destroyShared();
        VxJavaInbox::shared()->reset();
        KwPlayer::destroyShared();
        EngineTest::TearDown();
    }

    kwtest::ScriptedJavaSide java;
    KwLogic* logic = nullptr;
};

} // namespace

TEST_F(LogicJavaThreadsTest, AppendsFromSeveralThreadsAreEachHandledOnceInTheirThreadsOrder)
{
    const int threads = 6;
    const int perThread = 300;
    // Captures from before the first sender starts, so no handled command is missed.
    kwtest::LogCapture logs;
    std::vector<std::thread> senders;
    for (int t = 0; t < threads; ++t) {
        // The number is copied into the thread, because the loop variable changes while the thread
        // runs.
        senders.emplace_back([t] {
            for (int n = 0; n < perThread; ++n) {
                std::string answer = VxJavaInbox::shared()->post("T" + std::to_string(t) + "-" + std::to_string(n), "");
                EXPECT_EQ("", answer);
            }
        });
    }
    // The main thread drains while the threads append.
    for (int frame = 0; frame < 30; ++frame) step.frames(1);
    // Senders may outlast the 30 frames. Only after the join is the queue complete, and the time
    // that follows lets a last drain take the rest.
    for (std::thread& sender : senders) sender.join();
    step.seconds(0.2f);
    EXPECT_EQ(0u, logic->pendingJavaCommands());

    std::map<int, int> next; // thread -> the number expected next
    int handled = 0;
    const std::string prefix = "PerformJavaCommand():T";
    for (const std::string& line : logs.lines()) {
        std::size_t at = line.find(prefix);
        if (at == std::string::npos) continue;
        int t = 0, n = 0;
        // Reads the name back: "T2-17" gives thread 2 and number 17.
        ASSERT_EQ(2, std::sscanf(line.c_str() + at + prefix.size(), "%d-%d", &t, &n)) << line;
        // A lost command shows as a number too high, a repeated or overtaken one as a number too
        // low.
        EXPECT_EQ(next[t], n) << "thread " << t;
        next[t] = n + 1;
        ++handled;
    }
    // 6 * 300 = 1800. The order check alone would not notice commands missing at the end of a
    // thread.
    EXPECT_EQ(threads * perThread, handled);
}
