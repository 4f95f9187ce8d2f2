// The host's Java side answers slow platform requests from a thread of its own, through the
// native entry's inbox, as a phone's Java side would.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "HostFrameGate.h"
#include "HostJavaSide.h"
#include "VxJavaBridge.h"
#include "VxPlatform.h"
#include "VxStatistic.h"

namespace {

class HostEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VxJavaInbox::shared()->reset();
        VxJavaInbox::shared()->setReceiver([this](const std::string& command, const std::string& argument) {
            std::lock_guard<std::mutex> lock(mutex);
            received.push_back(command + ":" + argument);
            return std::string();
        });
    }
    void TearDown() override { VxJavaInbox::shared()->reset(); }

    std::vector<std::string> seen()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return received;
    }

    std::mutex mutex;
    std::vector<std::string> received;
};

TEST_F(HostEventsTest, PlatformRequestsAreAnsweredThroughTheInbox)
{
    host::HostJavaSide java;
    VxPlatform::shared()->login(false);
    VxPlatform::shared()->updateVersion();
    VxStatistic::shared()->updateConfigParams(nullptr, nullptr);
    java.drainEvents();
    EXPECT_EQ((std::vector<std::string>{"LoginSuccess:0", "CheckUpdateResult:no", "UpdateConfigSuccess:"}), seen());
}

TEST_F(HostEventsTest, RaisedCommandsArriveInOrderAndNoneIsLostAtShutdown)
{
    {
        host::HostJavaSide java;
        for (int i = 0; i < 50; ++i) java.raise("Relogin", std::to_string(i));
    }
    std::vector<std::string> got = seen();
    ASSERT_EQ(50u, got.size());
    for (int i = 0; i < 50; ++i) EXPECT_EQ("Relogin:" + std::to_string(i), got[i]);
}

// With a frame gate, an event raised while a frame runs (the gate closed) reaches the library
// only once the frame has ended; the wait for the events then finds it there.
TEST_F(HostEventsTest, AnEventRaisedWhileTheGateIsClosedArrivesOnceItOpens)
{
    host::HostFrameGate gate;
    host::HostJavaSide java;
    java.setGate(&gate);
    gate.close();
    java.raise("PurchasedResult", "success");
    // Ample time for the event thread to hand it over, were it not held.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(seen().empty());
    gate.open(0);
    java.drainEvents();
    EXPECT_EQ(std::vector<std::string>{"PurchasedResult:success"}, seen());
}

} // namespace
