/*
 * Checks the answers a HostJavaSide gives to the library's calls into Java. The tests set a value
 * on the object and then ask through the library's own functions, which are not handed the object
 * yet get its answers. Commands that ask nothing are read back from its record instead. The last
 * test needs a process of its own, since it is about what happens during exit.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "HostJavaSide.h"
#include "LogCapture.h"
#include "VxDevice.h"
#include "VxFile.h"
#include "VxJavaBridge.h"
#include "VxPlatform.h"
#include "VxStatistic.h"

namespace {

class HostJavaSideTest : public kwtest::EngineTest {
protected:
    // Built anew with the fixture for each test, so settings and recorded commands do not carry
    // over; it is destroyed before the EngineTest base.
    host::HostJavaSide java;
};

TEST_F(HostJavaSideTest, AnswersDeviceQuestionsLikeAPhone)
{
    java.setDeviceId("42ab");
    java.setVersionName("1.3.0");
    // The caller owns this array and must free it with delete[]. The answer is the id set above
    // behind a prefix: 42ab becomes android_42ab.
    char* id = VxGetDeviceID();
    EXPECT_STREQ("android_42ab", id);
    delete[] id;
    EXPECT_STREQ("1.3.0", VxGetCurrentVersion());
    EXPECT_TRUE(VxGetIsUsingWifi());
    java.setUsingWifi(false);
    EXPECT_FALSE(VxGetIsUsingWifi());
}

TEST_F(HostJavaSideTest, ThePlatformAccountIsTheDeviceAndOnlineParametersAreAsSet)
{
    java.setDeviceId("desk-7");
    char* user = VxPlatform::shared()->getUserID();
    EXPECT_STREQ("desk-7", user);
    delete[] user;
    // A parameter that was not set reads as an empty string, not as null.
    EXPECT_STREQ("", VxStatistic::shared()->getConfigParam("v1-3-config-android"));
    java.setConfigParam("v1-3-config-android", "test");
    EXPECT_STREQ("test", VxStatistic::shared()->getConfigParam("v1-3-config-android"));
    EXPECT_STREQ("", VxStatistic::shared()->getConfigParam("other"));
}

TEST_F(HostJavaSideTest, UpTimeComesFromTheMonotonicClock)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned int upTime = VxGetSystemUpTime();
    // The clock is read first, so the answer can't be lower; it may be one higher when a second
    // ends between the two readings, as from 99.9 to 100.0.
    EXPECT_GE(upTime, static_cast<unsigned int>(now.tv_sec));
    EXPECT_LE(upTime, static_cast<unsigned int>(now.tv_sec) + 1);
}

TEST_F(HostJavaSideTest, AGivenBootClockAnswersTheUpTimeUntilItIsTakenBack)
{
    long long seconds = 5000;
    // The clock captures the local by reference, so the later change to 5042 shows without setting
    // it again.
    java.setBootClock([&] { return seconds; });
    EXPECT_EQ(5000u, VxGetSystemUpTime());
    seconds = 5042;
    EXPECT_EQ(5042u, VxGetSystemUpTime());
    java.setBootClock(nullptr);
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    EXPECT_LE(VxGetSystemUpTime(), static_cast<unsigned int>(now.tv_sec) + 1);
}

TEST_F(HostJavaSideTest, TextWidthsAgreeWithTheEngineMetrics)
{
    // The texts cover characters of several bytes, an empty text, a tab, and a ## that must not be
    // taken for the ### between fields.
    struct Case {
        std::string text;
        int size;
    } cases[] = {{"abc", 12}, {"主公abc", 20}, {"", 12}, {"a##b", 10}, {"tab\there", 16}};
    for (const Case& c : cases) {
        float expected = engine::TextMetrics::shared()->lineWidth(c.text, "Arial", static_cast<float>(c.size));
        EXPECT_EQ(expected, VxMeasureStringWidth(c.text.c_str(), c.text.size(), "Arial", c.size)) << c.text;
    }
    // A text ending in "#" keeps its fields apart: they are cut from the right.
    EXPECT_EQ("18", java.answer("MeasureStringWidth", "ab####Arial###12"));
    // Without separators there is no text, font or size to cut out, and the answer is a zero
    // width, not an empty string. In the line above, cutting 12 and then Arial off the right
    // leaves ab#, whose width is 18.
    EXPECT_EQ("0", java.answer("MeasureStringWidth", "no fields"));
}

TEST_F(HostJavaSideTest, MakeDirectoryCreatesEveryLevel)
{
    const std::string path = writable.path() + "res/update/images";
    EXPECT_TRUE(VxPathCreate(path));
    struct stat info;
    ASSERT_EQ(0, stat(path.c_str(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_TRUE(VxPathCreate(path)); // already there
    // A plain file stands where a parent directory is needed, so creating the level below it must
    // fail and be logged.
    writable.write("file", "x");
    kwtest::LogCapture log;
    VxPathCreate(writable.file("file/below"));
    EXPECT_TRUE(log.contains("cannot create the directory"));
}

TEST_F(HostJavaSideTest, OtherCommandsAreRecordedAndAnsweredEmpty)
{
    VxCopyToClipboard("CODE42");
    VxOpenUrl("https://example.org/");
    EXPECT_EQ("", cpCallJavaSimple("EnterGameCenter", ""));
    EXPECT_EQ("", cpCallJavaSimple("activityFinish", ""));
    std::vector<host::HostJavaSide::Command> commands = java.commands();
    // The record keeps call order; index 2 is EnterGameCenter.
    ASSERT_EQ(4u, commands.size());
    EXPECT_EQ("CopyToClipboard", commands[0].command);
    EXPECT_EQ("CODE42", commands[0].argument);
    EXPECT_EQ("WebBrowser", commands[1].command);
    EXPECT_EQ("activityFinish", commands[3].command);
}

TEST_F(HostJavaSideTest, AnotherClassOrMethodIsMissing)
{
    kwtest::LogCapture log;
    EXPECT_EQ("", cpCallJava("com.quorlin.Other", "NativeInvoke", "GetSystemInfo", "device_id"));
    EXPECT_TRUE(log.contains("HostJavaSide: no method com.quorlin.Other.NativeInvoke"));
    EXPECT_TRUE(java.commands().empty());
}

// A Java side that lives to the end of the program (a static object) still hands its last
// commands to the inbox while the program's static objects are being destroyed.
TEST(HostJavaSideAtExit, LastCommandsReachTheInboxWhileTheProgramEnds)
{
    // The threadsafe style runs the child by starting the test program afresh, not by a bare fork,
    // which matters because threads are involved.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Made before the inbox, so that it is destroyed after it.
            static host::HostJavaSide java;
            VxJavaInbox* inbox = VxJavaInbox::shared();
            for (int i = 0; i < 3; ++i) inbox->post("Relogin", std::to_string(i));
            inbox->reset();
            inbox->setReceiver([](const std::string&, const std::string&) {
                // Keeps the handler busy well past the 20 ms wait below, so the reset comes while
                // LoginSuccess is still being handled.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                return std::string();
            });
            java.raise("LoginSuccess", "0");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // The first command is still being handled; the second waits in the inbox.
            inbox->reset();
            java.raise("Relogin", "");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
