/*
 * Checks how files are found and read, how settings are stored and reloaded, and how random draws
 * and text measurement behave. The file and settings tests run on the engine fixture and put their
 * files into temporary directories, while the random and text tests need no fixture and call the
 * shared objects directly. Settings are written through the store and read back with reload(),
 * which stands in for a restart. Damaged input is written straight to the file and must lead to
 * defaults and a log line, not to half-read values.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

#include "EngineFixture.h"
#include "LogCapture.h"

using namespace engine;

namespace {

class FileUtilsTest : public kwtest::EngineTest {};

TEST_F(FileUtilsTest, SearchPathsComeBeforeThePackagedResourceRoot)
{
    FileUtils* files = FileUtils::shared();
    kwtest::TempDir cache;
    cache.write("hello.txt", "updated text\n");
    // Read once before the search path is added, so the later check also shows that an earlier
    // answer for the same name does not stick.
    EXPECT_EQ("packaged text\n", files->getStringFromFile("hello.txt"));

    files->addSearchPath(cache.path());
    EXPECT_EQ(cache.file("hello.txt"), files->fullPathForFilename("hello.txt"));
    EXPECT_EQ("updated text\n", files->getStringFromFile("hello.txt"));
    // A name found nowhere still gets a path, the one under the resource root. A returned path is
    // therefore no sign that the file exists; isFileExist() and getFileData() tell that.
    EXPECT_EQ(kwtest::fixturesDir() + "missing.txt", files->fullPathForFilename("missing.txt"));
    EXPECT_EQ("/abs/name", files->fullPathForFilename("/abs/name"));

    std::string data;
    EXPECT_FALSE(files->getFileData("missing.txt", data));
    EXPECT_TRUE(files->isFileExist("hello.txt"));
    EXPECT_FALSE(files->isFileExist("missing.txt"));
    EXPECT_EQ(writable.path(), files->getWritablePath());
}

TEST_F(FileUtilsTest, TheFirstSearchPathThatHasTheFileWins)
{
    FileUtils* files = FileUtils::shared();
    kwtest::TempDir older, newer;
    older.write("hello.txt", "older\n");
    older.write("only-older.txt", "x");
    newer.write("hello.txt", "newer\n");
    // Both directories hold hello.txt, so only their order in the list decides between them.
    files->setSearchPaths({older.path(), newer.path()});
    EXPECT_EQ("older\n", files->getStringFromFile("hello.txt"));
    // Drops the last character, the slash, so the store has to put the separator back before
    // joining the file name.
    files->addSearchPath(newer.path().substr(0, newer.path().size() - 1), true); // no slash, at the front
    EXPECT_EQ("newer\n", files->getStringFromFile("hello.txt"));
    // The front directory lacks this file, so the search has to go on to the next one.
    EXPECT_EQ(older.file("only-older.txt"), files->fullPathForFilename("only-older.txt"));

    // A relative search path lies under the resource root.
    files->setSearchPaths({"images"});
    // The images folder has no hello.txt, so the answer is the copy in the root itself.
    EXPECT_EQ(kwtest::fixturesDir() + "hello.txt", files->fullPathForFilename("hello.txt"));
}

TEST_F(FileUtilsTest, GetFileDataReadsTheWholeFileWhateverItsSize)
{
    // Around the sizes where a read in chunks turns over, with every byte value in them.
    for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(16383), std::size_t(16384),
                             std::size_t(16385), std::size_t(100001)}) {
        SCOPED_TRACE(size);
        std::string content(size, '\0');
        // 131 is odd and so shares no factor with 256: each run of 256 bytes holds every value
        // once, zero bytes included. The bytes start 0, 131, 6, so a lost or repeated stretch
        // shifts the pattern.
        for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 131) % 256);
        writable.write("data.bin", content);
        // Old content in the buffer has to be replaced, not appended to. At size 0 the call still
        // succeeds and leaves it empty.
        std::string data = "left over";
        EXPECT_TRUE(FileUtils::shared()->getFileData(writable.file("data.bin"), data));
        EXPECT_EQ(content, data);
    }
    std::string data = "left over";
    // Failure clears the buffer too; only the return value tells a missing file from an empty one.
    EXPECT_FALSE(FileUtils::shared()->getFileData(writable.file("missing.bin"), data));
    EXPECT_TRUE(data.empty());
}

TEST_F(FileUtilsTest, AFolderOrADeviceHasNoDataLikeAMissingFile)
{
    writable.write("plain.txt", "x");
    mkdir(writable.file("folder").c_str(), 0700);
    // A folder opens for reading too, and its end reads as a size of LONG_MAX.
    for (const std::string& name : {writable.file("missing.bin"), writable.file("folder"), writable.file("folder/"),
                                    writable.path(), std::string("images"), std::string("."), std::string("/dev/null")}) {
        SCOPED_TRACE(name);
        std::string data = "left over";
        // Refused up front or while reading, the outcome is the same for each name: false, an
        // emptied buffer and an empty string.
        EXPECT_FALSE(FileUtils::shared()->getFileData(name, data));
        EXPECT_TRUE(data.empty());
        EXPECT_EQ("", FileUtils::shared()->getStringFromFile(name));
    }
    std::string data;
    // A plain file in the same directory still reads, so the refusals above are not due to the
    // place.
    EXPECT_TRUE(FileUtils::shared()->getFileData(writable.file("plain.txt"), data));
    EXPECT_EQ("x", data);
}

TEST_F(FileUtilsTest, TheResourceRootIsTheWorkingDirectoryUnlessSet)
{
    // Goes back to the suite's working directory however the test ends.
    struct Back {
        char dir[4096];
        // A destructor runs even when an ASSERT leaves the test early. Without it later tests
        // would start in the temporary directory.
        ~Back() { EXPECT_EQ(0, chdir(dir)); }
    } back;
    ASSERT_NE(nullptr, getcwd(back.dir, sizeof back.dir));
    kwtest::TempDir elsewhere;
    elsewhere.write("hello.txt", "from the working directory\n");
    ASSERT_EQ(0, chdir(elsewhere.path().c_str()));
    char now[4096];
    ASSERT_NE(nullptr, getcwd(now, sizeof now)); // the temporary directory as the system names it
    FileUtils* files = FileUtils::shared();
    // Drops the root set for the tests, so that the working directory entered above takes its
    // place.
    files->reset();
    EXPECT_EQ(std::string(now) + "/", files->getResourceRoot());
    EXPECT_EQ(std::string(now) + "/hello.txt", files->fullPathForFilename("hello.txt"));
    EXPECT_EQ("from the working directory\n", files->getStringFromFile("hello.txt"));
}

class UserDefaultTest : public kwtest::EngineTest {};

TEST_F(UserDefaultTest, ValuesSurviveANewProcess)
{
    UserDefault* store = UserDefault::shared();
    EXPECT_FALSE(store->getBoolForKey("musicMute"));
    // A missing key gives the caller's default, or false where a bool is asked for without one.
    EXPECT_EQ(7, store->getIntegerForKey("LAST_SELECTED_SERVER", 7));
    store->setBoolForKey("musicMute", true);
    store->setIntegerForKey("LAST_SELECTED_SERVER", 12);
    // Tabs part the fields and line feeds part the entries in the stored file, so a key or value
    // that holds them, or a backslash, only comes back whole if it is escaped.
    store->setStringForKey("odd key\twith\\tab", "line one\nline two");
    EXPECT_TRUE(store->flush());

    // Throws away the values in memory, so the checks below see only what reached the file.
    store->reload(); // as the next process would start
    EXPECT_TRUE(store->getBoolForKey("musicMute"));
    EXPECT_EQ(12, store->getIntegerForKey("LAST_SELECTED_SERVER"));
    EXPECT_EQ("line one\nline two", store->getStringForKey("odd key\twith\\tab"));
    EXPECT_FALSE(kwtest::TempDir().path().empty());
    EXPECT_FALSE(FileUtils::shared()->isFileExist(store->getFilePath() + ".tmp")) << "the temporary file is renamed away";
}

TEST_F(UserDefaultTest, AMissingOrDamagedFileReadsAsEmptyAndIsLogged)
{
    // A sound file has a header line and then one entry a line: a type letter, the key and the
    // value, parted by tabs. Each case breaks one of these rules.
    struct Case { const char* name; const char* content; } cases[] = {
        {"garbage", "\x01\x02 not a settings file"},
        {"truncated line", "kw-userdefault 1\nb\tmusicMute"},
        {"bad escape", "kw-userdefault 1\ns\tkey\tvalue\\q\n"},
        {"integer beyond int", "kw-userdefault 1\nb\tmusicMute\t1\ni\tLAST_SELECTED_SERVER\t99999999999\n"},
        {"integer that is no number", "kw-userdefault 1\nb\tmusicMute\t1\ni\tLAST_SELECTED_SERVER\t12ab\n"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        writable.write("UserDefault.txt", c.content);
        kwtest::LogCapture log;
        UserDefault::shared()->reload();
        // In the two integer cases the musicMute entry is well formed and says 1, yet false is
        // expected: one bad entry discards the whole file, not just itself.
        EXPECT_FALSE(UserDefault::shared()->getBoolForKey("musicMute", false)) << c.name;
        EXPECT_TRUE(log.contains("damaged")) << c.name;
    }
    // A file that is not there is no damage and is logged with a line of its own.
    std::remove(UserDefault::shared()->getFilePath().c_str());
    kwtest::LogCapture log;
    UserDefault::shared()->reload();
    EXPECT_EQ("dflt", UserDefault::shared()->getStringForKey("k", "dflt"));
    EXPECT_TRUE(log.contains("no stored settings"));
}

TEST_F(UserDefaultTest, AWriteThatFailsLeavesTheStoredFileAsItWas)
{
    UserDefault* store = UserDefault::shared();
    store->setBoolForKey("musicMute", true);
    // No flush comes before this read: setting a value has already written the file, as the reload
    // at the end confirms.
    std::string before = writable.read("UserDefault.txt");
    // The temporary file cannot be made: a directory stands in its place.
    ASSERT_EQ(0, mkdir((store->getFilePath() + ".tmp").c_str(), 0700));
    kwtest::LogCapture log;
    // This set cannot reach the file, so the value lives in memory only until the reload drops it.
    store->setBoolForKey("effectMute", true);
    EXPECT_FALSE(store->flush());
    EXPECT_TRUE(log.contains("writing"));
    // Writing goes to the temporary file first, so a failure there never touches the stored one.
    EXPECT_EQ(before, writable.read("UserDefault.txt"));
    store->reload();
    EXPECT_TRUE(store->getBoolForKey("musicMute"));
    EXPECT_FALSE(store->getBoolForKey("effectMute"));
}

TEST_F(UserDefaultTest, AValueOfAnotherTypeReadsAsTheDefault)
{
    UserDefault::shared()->setStringForKey("effectMute", "yes");
    EXPECT_TRUE(UserDefault::shared()->getBoolForKey("effectMute", true));
}

TEST(RandomTest, SeededDrawsRepeatAndStayInRange)
{
    Random* random = Random::shared();
    random->seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(random->nextInt(1, 6));
    // Seeding again with the same number starts the sequence over, so the second twenty draws must
    // equal the first.
    random->seed(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(first[i], random->nextInt(1, 6));
    for (int i = 0; i < 1000; ++i) {
        // Both ends belong to the range of nextInt, whereas nextFloat below may return 0 but not
        // 1.
        int n = random->nextInt(-3, 3);
        EXPECT_GE(n, -3);
        EXPECT_LE(n, 3);
        float f = random->nextFloat();
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
    }
    // With the bounds the wrong way round the first one is returned.
    EXPECT_EQ(5, random->nextInt(5, 2));
}

TEST(TextMetricsTest, WidthsFollowTheDocumentedFormula)
{
    const TextMetrics* m = TextMetrics::shared();
    // A plain character is half the font size wide and a Chinese one the full size, so "Lv.10 主公"
    // at 10 gives 6 x 5 + 2 x 10 = 50. A tab counts as four plain characters. Each line is 1.25
    // times the size high, even an empty text has one line, and the widest line sets the width.
    struct Case { const char* text; float size; float width; float height; } cases[] = {
        {"", 20, 0, 25},
        {"abc", 20, 30, 25},
        {"主公", 20, 40, 25},
        {"Lv.10 主公", 10, 50, 12.5f},
        {"ab\n主公好", 10, 30, 25},
        {"\t", 10, 20, 12.5f},
        {"\xE4\xB8", 10, 20, 12.5f}, // a cut sequence: two characters of one byte
    };
    for (const Case& c : cases) {
        Size s = m->measure(c.text, "Arial", c.size);
        EXPECT_FLOAT_EQ(c.width, s.width) << c.text;
        EXPECT_FLOAT_EQ(c.height, s.height) << c.text;
    }
}

TEST(TextMetricsTest, WrapBreaksBetweenWordsAndAnywhereInChinese)
{
    const TextMetrics* m = TextMetrics::shared();
    // At size 10, "gold and " takes 45 of 50 and keeps its trailing space; "silver" would need 30
    // more. A width of 25 holds two Chinese characters of 10 each. Width 0 means no wrapping, and
    // a word wider than the line stays whole. With a width below one character, each line still
    // takes one, so the loop moves on.
    struct Case { const char* text; float width; std::vector<std::string> lines; } cases[] = {
        {"gold and silver", 50, {"gold and ", "silver"}},
        {"主公主公主公", 25, {"主公", "主公", "主公"}},
        {"short", 0, {"short"}},
        {"a\nb", 100, {"a", "b"}},
        {"unbreakable", 20, {"unbreakable"}},
        {"\xC0\x99\xC0\x99", 3, {"\xC0\x99", "\xC0\x99"}}, // over-long forms: no endless loop
    };
    for (const Case& c : cases) EXPECT_EQ(c.lines, m->wrap(c.text, "Arial", 10, c.width)) << c.text;
}

} // namespace
