/*
 * Checks the file helpers and the clock helpers against real files and against a clock the test
 * can set. File tests work in the fixture's writable directory and compare the result of each call
 * with what is then on disk. Clock tests feed fixed seconds to the pure conversion function, then
 * show that the live readings agree with it. Failures are expected as a null pointer or false, in
 * places with a log message.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <string>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "VxFile.h"
#include "VxTime.h"

namespace {

class VxFileTimeTest : public kwtest::EngineTest {};

TEST_F(VxFileTimeTest, ReadGivesExactlyTheFileBytes)
{
    // The length is passed because the text contains a zero byte, where the plain constructor
    // would stop after "res". The 8 bytes are three letters, the zero, three letters and the line
    // feed.
    const std::string content("res\0ver\n", 8);
    writable.write("a.bin", content);
    // A wrong starting value makes sure that the call itself sets the length.
    unsigned long length = 99;
    unsigned char* data = VxFileRead(writable.file("a.bin"), length);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(content.size(), length);
    EXPECT_EQ(content, std::string(reinterpret_cast<char*>(data), length));
    // The buffer comes from new[], and the caller has to free it with delete[].
    delete[] data;

    writable.write("empty", "");
    data = VxFileRead(writable.file("empty"), length);
    // An empty file gives a buffer of length 0, not a null pointer. Null is kept for failure, so
    // callers can tell the two apart.
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(0u, length);
    delete[] data;

    length = 99;
    EXPECT_EQ(nullptr, VxFileRead(writable.file("missing"), length));
    EXPECT_EQ(0u, length);
    // A directory can be opened on some systems but holds no readable bytes, so it must fail like
    // a missing file.
    EXPECT_EQ(nullptr, VxFileRead(writable.path(), length));
}

TEST_F(VxFileTimeTest, WriteCreatesOrTruncatesAndReportsFailure)
{
    kwtest::LogCapture log;
    const std::string path = writable.file("out.txt");
    EXPECT_TRUE(VxFileWrite(path, "longer text", 11));
    // The second text is shorter on purpose: without truncation the file would read "shortr text".
    EXPECT_TRUE(VxFileWrite(path, "short", 5));
    EXPECT_EQ("short", writable.read("out.txt"));
    EXPECT_FALSE(VxFileWrite(writable.file("no/such/dir/x"), "x", 1));
    EXPECT_TRUE(log.contains("VxFileWrite: cannot open"));
    // /dev/full accepts the open and fails the write.
    if (VxPathExists("/dev/full")) {
        EXPECT_FALSE(VxFileWrite("/dev/full", "x", 1));
        EXPECT_TRUE(log.contains("short write"));
    }
}

TEST_F(VxFileTimeTest, ReplacingWriteLeavesTheOldFileWhenItFails)
{
    const std::string path = writable.file("keep.txt");
    EXPECT_TRUE(VxFileWriteReplacing(path, "first", 5));
    EXPECT_EQ("first", writable.read("keep.txt"));
    // After success the temporary file next to the target must be gone, otherwise each save would
    // leave one behind.
    EXPECT_FALSE(gIsExistFile(path + ".tmp"));
    // A directory in the temporary file's place makes the write fail.
    mkdir((path + ".tmp").c_str(), 0700);
    // The failure has to happen before the target is touched, so that the reader still finds the
    // whole first version.
    EXPECT_FALSE(VxFileWriteReplacing(path, "second", 6));
    EXPECT_EQ("first", writable.read("keep.txt"));
}

TEST_F(VxFileTimeTest, PathJoinAndDirectory)
{
    struct Case {
        std::string first, second, joined;
    } joins[] = {
        {"/data/res/", "a.png", "/data/res/a.png"},
        {"/data/res", "a.png", "/data/res/a.png"},
        {"", "a.png", "a.png"},
    };
    // Exactly one slash ends up between the parts whether or not the first one has it, and an
    // empty first part adds none, so a relative name does not turn into an absolute one.
    for (const Case& c : joins) EXPECT_EQ(c.joined, VxPathJoin(c.first, c.second));
    struct Dir {
        std::string path, directory;
    } dirs[] = {{"/data/res/a.png", "/data/res"}, {"a.png", "a.png"}, {"/a.png", ""}, {"dir/", "dir"}};
    // Everything from the last slash onwards is cut. "/a.png" therefore gives an empty string, and
    // a path without a slash comes back unchanged.
    for (const Dir& d : dirs) EXPECT_EQ(d.directory, VxGetDirectoryFromPath(d.path)) << d.path;
}

TEST_F(VxFileTimeTest, ExistenceAndDeletion)
{
    writable.write("f", "x");
    EXPECT_TRUE(VxPathExists(writable.file("f")));
    // gIsExistFile is also true for a directory, so it cannot be used to tell the two apart.
    EXPECT_TRUE(gIsExistFile(writable.path()));
    EXPECT_TRUE(gIsExistsDir(writable.path()));
    EXPECT_FALSE(VxPathExists(writable.file("g")));
    EXPECT_FALSE(gIsExistsDir(writable.file("g")));
    EXPECT_TRUE(gDeleteFile(writable.file("f")));
    EXPECT_FALSE(gDeleteFile(writable.file("f")));
    // Deleting a directory only tells whether it is there.
    mkdir(writable.file("d").c_str(), 0700);
    EXPECT_TRUE(gDeleteDir(writable.file("d")));
    EXPECT_TRUE(gIsExistsDir(writable.file("d")));
    EXPECT_FALSE(gDeleteDir(writable.file("none")));
}

TEST_F(VxFileTimeTest, MillisecondClockWrapsModulo32Bits)
{
    const long long epoch = 1337599892;
    // One second past the epoch is 1000 ms, and 500999 microseconds add 500 because the division
    // drops the rest.
    EXPECT_EQ(1500u, VxTimeMSFromWallClock(epoch + 1, 500999));
    // The reading just before and just after a wrap still differ by one second.
    long long wrapSeconds = epoch + 4294967; // 4294967 s x 1000 is just below 2^32 ms
    // The reading before the wrap is 4294967000, which is 296 below 2^32. One second later it is
    // 704, and the unsigned subtraction 704 - 4294967000 comes out as 1000 again.
    unsigned int before = VxTimeMSFromWallClock(wrapSeconds, 0);
    unsigned int after = VxTimeMSFromWallClock(wrapSeconds + 1, 0);
    EXPECT_GT(before, after);
    EXPECT_EQ(1000u, after - before);
    // Dates before the epoch wrap too, without undefined behaviour.
    EXPECT_EQ(static_cast<unsigned int>(-1000), VxTimeMSFromWallClock(epoch - 1, 0));
}

TEST_F(VxFileTimeTest, MillisecondClockLogsEachReading)
{
    kwtest::LogCapture log;
    unsigned int first = VxGetCurrentTimeMS();
    unsigned int second = VxGetCurrentTimeMS();
    // Subtracting as unsigned keeps this true even if the clock wraps between the two readings.
    EXPECT_LT(second - first, 1000u);
    EXPECT_EQ(2u, log.count("timeofday:"));
    EXPECT_LE(VxGetCurrentTimeSec() - first / 1000, 1u);
}

TEST_F(VxFileTimeTest, LocalClockAndDateDifference)
{
    std::time_t now = std::time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    int expected = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    int ofDay = VxGetTimeOfDay();
    // The expected value is taken first, so the reading may be up to one second later but not
    // earlier.
    EXPECT_LE(ofDay - expected, 1);
    EXPECT_GE(ofDay, expected);
    // One hour ahead of the current local time.
    std::time_t later = now + 3600;
    struct tm then;
    localtime_r(&later, &then);
    // The function takes calendar numbers, while struct tm counts years from 1900 and months from
    // zero.
    double difference = VxGetTimeDifferenceToDate(then.tm_year + 1900, then.tm_mon + 1, then.tm_mday, then.tm_hour,
                                                  then.tm_min, then.tm_sec);
    EXPECT_NEAR(3600, difference, 2);
    // A date in the past gives a negative distance, so the sign tells whether the moment has gone
    // by.
    EXPECT_LT(VxGetTimeDifferenceToDate(2001, 1, 1, 0, 0, 0), 0);
}

// A host that sets the phone's calendar clock moves every reading of the calendar with it: the
// millisecond clock, the time of day and the distance to a date; nullptr gives the system's back.
TEST_F(VxFileTimeTest, EveryCalendarReadingFollowsTheClockTheHostSets)
{
    // A quarter of a second is exact in binary, so it converts to 250000 microseconds without
    // rounding.
    const double set = 1772402400.25; // 1 March 2026, 22:00:00.25 UTC
    VxSetCalendarClock([set] { return set; });
    EXPECT_DOUBLE_EQ(set, VxGetCalendarSeconds());
    EXPECT_EQ(VxTimeMSFromWallClock(1772402400, 250000), VxGetCurrentTimeMS());
    // The seconds reading is the wrapped millisecond value divided by 1000. It counts from the
    // helper's own epoch, not from 1970.
    EXPECT_EQ(VxTimeMSFromWallClock(1772402400, 250000) / 1000, VxGetCurrentTimeSec());
    const std::time_t at = 1772402400;
    struct tm local;
    localtime_r(&at, &local);
    EXPECT_EQ(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec, VxGetTimeOfDay());
    // The target is one minute ahead of the whole second. The tolerance of 0.5 accepts 60 as well
    // as 59.75, which is what remains if the quarter second is counted.
    EXPECT_NEAR(60, VxGetTimeDifferenceToDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                              local.tm_min + 1, local.tm_sec),
                0.5);
    VxSetCalendarClock(nullptr);
    EXPECT_NEAR(static_cast<double>(std::time(nullptr)), VxGetCalendarSeconds(), 2);
}

TEST_F(VxFileTimeTest, SecondsAsTimeText)
{
    // The hour part appears from 3600 seconds on: 3661 is 1 h, 1 min and 1 s. It may grow beyond
    // two digits, as 360000 does with 100 hours, and a negative time shows as zero.
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{59, "00:59"}, {3599, "59:59"}, {3600, "01:00:00"}, {360000, "100:00:00"},
                 {0, "00:00"},  {3661, "01:01:01"}, {-5, "00:00"}};
    for (const Case& c : cases) EXPECT_STREQ(c.text, VxSecondsConvertToTime(c.seconds)) << c.seconds;
}

} // namespace
