/*
 * Runs the resource updater against a loopback HTTP server and checks what it fetches, reports and
 * leaves in the cache directory. A test prepares the packaged and cached lists, hosts resource.ver
 * and resource.lst, then goes through updater(), check() and update() in that order. The check
 * compares hashes and collects the pending files; the update downloads them and saves
 * resource_cache.lst. Reports arrive while frames are stepped and are recorded by StartupScene.
 * The updater is a shared object, so calling updater() again plays the next start of the game:
 * init() reads the saved list anew.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <fstream>

#include "JavaCall.h"
#include "LogCapture.h"
#include "NetworkTestSupport.h"
#include "VxJson.h"
#include "VxResource.h"

using namespace engine;
using kwtest::LoopbackAnswer;

namespace {

// The saved cache list's version; -1 and a failure when it has none.
int savedVersion(const VxData* list)
{
    if (const VxData* version = list->objectForKey("version")) return version->integer;
    ADD_FAILURE() << "the cache list has no version";
    return -1;
}

// A file's hash in the saved cache list, and its size; ("", -1) and a failure when the list
// lacks the entry or a part of it.
std::pair<std::string, int> savedEntry(const VxData* list, const std::string& name)
{
    // An entry is an array of hash and size, as in ["h1",3]. Each part is looked up only if the
    // one before it was found.
    const VxData* entry = list->objectForKey(name);
    const VxData* hash = entry ? entry->objectAtIndex(0) : nullptr;
    const VxData* size = entry ? entry->objectAtIndex(1) : nullptr;
    // The text pointer is tested as well, because a std::string must not be built from null.
    if (hash && hash->asString() && size) return {hash->asString(), size->integer};
    ADD_FAILURE() << "the cache list has no whole entry for " << name;
    return {"", -1};
}

// The start-up scene's side of an update: records what the updater reports.
struct StartupScene : Object {
    // Result and total size of each check: 1 with the bytes to download, 0 with 0 when there is
    // nothing to download, -2 with 0 when the check failed or was refused.
    std::vector<std::pair<long, long>> checks;
    // Bytes done so far and bytes in all.
    std::vector<std::pair<long, long>> progress;
    // 2 for a completed update and -2 for a failed one; the code does not depend on the resource
    // version.
    std::vector<long> finishes;
    // The frame in which the latest finish came, for the test that counts frames.
    unsigned long finishFrame = 0;
    bool cacheListSavedAtFinish = false;
    std::string cacheListPath;

    void onCheck(Node* result, void* total)
    {
        // The selectors have pointer parameters, but the updater passes plain numbers in them.
        // They are cast back and must never be dereferenced.
        checks.emplace_back(reinterpret_cast<std::intptr_t>(result), reinterpret_cast<std::intptr_t>(total));
    }
    void onProgress(Node* done, void* total)
    {
        progress.emplace_back(reinterpret_cast<std::intptr_t>(done), reinterpret_cast<std::intptr_t>(total));
    }
    void onFinish(Object* code)
    {
        finishes.push_back(reinterpret_cast<std::intptr_t>(code));
        finishFrame = Director::shared()->getFrameCount();
        struct stat info;
        cacheListSavedAtFinish = stat(cacheListPath.c_str(), &info) == 0;
    }
};

class VxResourceTest : public kwtest::NetworkTest {
protected:
    void SetUp() override
    {
        kwtest::NetworkTest::SetUp();
        // The packaged resources live in a directory of their own, so a test can shape them.
        FileUtils::shared()->setResourceRoot(package.path());
        // The Java side creates directories the way the phone's does.
        previousJava = JavaCall::setHandler([](const JavaCallRequest& request, std::string& answer) {
            answer.clear();
            if (request.first == "MKDir") {
                std::string path;
                // The added slash makes the last directory count too: for /a/b the loop creates /a
                // and then /a/b. The leading slash is skipped because path is still empty there,
                // and a mkdir on an existing directory fails without harm.
                for (char c : request.second + "/") {
                    if (c == '/' && !path.empty()) ::mkdir(path.c_str(), 0755);
                    path += c;
                }
            }
            // Other requests are accepted too and get an empty answer.
            return true;
        });
        scene = new StartupScene();
        scene->cacheListPath = writable.file("resource_cache.lst");
    }
    void TearDown() override
    {
        scene->release();
        // The handler is shared by the whole process, so the one found at set-up is put back for
        // later tests.
        JavaCall::setHandler(previousJava);
        kwtest::NetworkTest::TearDown();
    }

    VxResource* updater()
    {
        // init() reads the stored list, so a test has to write resource_cache.lst before it calls
        // this.
        VxResource* r = VxResource::shared();
        r->init();
        r->setBaseAddress(server.url("/static/").c_str());
        return r;
    }
    void host(const std::string& name, const std::string& body) { server.answer("/static/" + name, 200, body); }
    // Runs a check to its end and gives what it reported.
    std::pair<long, long> check(VxResource* r)
    {
        // The count is taken first, so a report left from an earlier check cannot end the wait.
        std::size_t before = scene->checks.size();
        r->checkUpdate(scene, KW_CALLFUNCND_SELECTOR(StartupScene::onCheck));
        EXPECT_TRUE(framesUntil([&] { return scene->checks.size() > before; }, 60000));
        // -99 is a value no test expects, so a check that timed out also fails the caller's
        // comparison.
        return scene->checks.size() > before ? scene->checks.back() : std::make_pair(-99L, -99L);
    }
    // Runs an update until it has finished and a few frames more. Downloads of many megabytes
    // take a while under the thread sanitizer on a loaded machine: the wait is generous.
    long update(VxResource* r)
    {
        std::size_t before = scene->finishes.size();
        r->startUpdate(scene, KW_CALLFUNCND_SELECTOR(StartupScene::onProgress),
                       KW_CALLFUNCO_SELECTOR(StartupScene::onFinish));
        EXPECT_TRUE(framesUntil([&] { return scene->finishes.size() > before; }, 60000));
        // Answers can still be queued after the finish, for instance when one file failed and
        // others were already under way. They are used up here so they do not run into the test's
        // next step.
        framesUntil([] { return VxNetwork::shared()->answerCount() == 0; }, kwtest::kPatienceMs);
        // A few more frames give an unwanted second finish the chance to show up.
        step.frames(5);
        return scene->finishes.size() > before ? scene->finishes.back() : -99;
    }
    std::vector<std::string> fetchedFiles() const
    {
        std::vector<std::string> names;
        // Cuts off the 8 characters of "/static/". What remains is the name as it stood in the
        // address, in the order of the requests.
        for (const kwtest::LoopbackRequest& request : server.requests()) names.push_back(request.path.substr(8));
        return names;
    }
    std::string cacheList() const { return writable.read("resource_cache.lst"); }
    bool cached(const std::string& name) const
    {
        struct stat info;
        return stat(writable.file(name).c_str(), &info) == 0;
    }

    kwtest::TempDir package;
    JavaCall::Handler previousJava;
    StartupScene* scene = nullptr;
};

TEST_F(VxResourceTest, InitPutsTheCacheFirstAndReadsTheStoredVersion)
{
    // The version is stored beside the file entries, in the same object.
    writable.write("resource_cache.lst", "{\"a.png\":[\"h\",1],\"version\":7}");
    kwtest::LogCapture log;
    VxResource* r = updater();
    EXPECT_EQ(7, r->getCachedVersion());
    EXPECT_EQ(writable.path(), r->getCacheDirectory());
    ASSERT_EQ(1u, FileUtils::shared()->getSearchPaths().size());
    EXPECT_EQ(writable.path(), FileUtils::shared()->getSearchPaths()[0]);
    EXPECT_TRUE(log.contains("cache dir: " + writable.path()));
    EXPECT_TRUE(log.contains("cache res version:7"));
    EXPECT_EQ(writable.file("MetaData/x.json"), r->getCacheFilePath("MetaData/x.json"));
}

TEST_F(VxResourceTest, SheetUsesThroughTheUpdaterShareTheLayersCounter)
{
    VxResource* r = updater();
    VxResourceUse* uses = VxResourceUse::shared();
    // The counter is shared and may hold uses from earlier, so it starts from zero here.
    uses->reset();
    r->useResource("sheets/a.plist");
    uses->useResource("sheets/a.plist");
    // One use came through the updater and one directly; a count of 2 shows that both go to the
    // same counter.
    EXPECT_EQ(2, uses->useCount("sheets/a.plist"));
    r->unuseResource("sheets/a.plist");
    EXPECT_EQ(1, uses->useCount("sheets/a.plist"));
    r->unuseResource("sheets/a.plist");
    EXPECT_EQ(0, uses->useCount("sheets/a.plist"));
}

TEST_F(VxResourceTest, ProgressIsCoalescedSoTheFinishComesTwoFramesAfterTheLastAnswer)
{
    // The three sizes differ by one byte each because files of equal size in a row count as one in
    // the progress. Together they make 262144 + 262145 + 262146 = 786435.
    const std::size_t size = 256 * 1024;
    host("resource.ver", "2");
    host("resource.lst", "{\"a.bin\":[\"a\",262144],\"b.bin\":[\"b\",262145],\"c.bin\":[\"c\",262146]}");
    host("a.bin", std::string(size, 'a'));
    host("b.bin", std::string(size + 1, 'b'));
    host("c.bin", std::string(size + 2, 'c'));
    VxResource* r = updater();
    EXPECT_EQ(std::make_pair(1L, 786435L), check(r));
    r->startUpdate(scene, KW_CALLFUNCND_SELECTOR(StartupScene::onProgress),
                   KW_CALLFUNCO_SELECTOR(StartupScene::onFinish));
    // Every download finishes before a single frame runs; each leaves one report behind.
    ASSERT_TRUE(answersArrive(3));
    // The number of the next frame to run. If 10 frames have passed, the reports come in frames 11
    // to 13, the save in 14 and the finish in 15, which is first + 4.
    unsigned long first = Director::shared()->getFrameCount() + 1;
    step.frames(8);
    ASSERT_EQ(std::vector<long>{2}, scene->finishes);
    // Three frames carry a report and an answer each; the save step and the finish follow.
    EXPECT_EQ(first + 4, scene->finishFrame);
    ASSERT_EQ(3u, scene->progress.size());
    EXPECT_EQ(std::make_pair(786435L, 786435L), scene->progress.back());
}

TEST_F(VxResourceTest, TwoFilesOfEqualSizeInARowCountAsOneInTheProgress)
{
    host("resource.ver", "2");
    host("resource.lst", "{\"one.txt\":[\"1\",5],\"two.txt\":[\"2\",5]}");
    host("one.txt", "11111");
    host("two.txt", "22222");
    VxResource* r = updater();
    EXPECT_EQ(std::make_pair(1L, 10L), check(r));
    EXPECT_EQ(2L, update(r));
    ASSERT_FALSE(scene->progress.empty());
    // The second file's 5 adds nothing to the sum, so the progress ends at 5 of 10 although both
    // files are stored and the update succeeds.
    EXPECT_EQ(std::make_pair(5L, 10L), scene->progress.back());
    EXPECT_EQ("22222", writable.read("two.txt"));
}

struct VersionCase {
    const char* name;
    // The body of resource.ver as the server sends it; the stored version is 5 in these cases.
    const char* remote;
    long result;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class VxResourceVersionTest : public VxResourceTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VxResourceVersionTest, RemoteVersionNotAboveTheStoredOneMeansUpToDate)
{
    writable.write("resource_cache.lst", "{\"version\":5}");
    host("resource.ver", GetParam().remote);
    host("resource.lst", "{}");
    VxResource* r = updater();
    EXPECT_EQ(std::make_pair(GetParam().result, 0L), check(r));
    // An up-to-date version ends the check, so the list is not even requested.
    EXPECT_EQ(std::vector<std::string>{"resource.ver"}, fetchedFiles());
}

INSTANTIATE_TEST_SUITE_P(Versions, VxResourceVersionTest,
                         ::testing::Values(VersionCase{"Equal", "5", 0}, VersionCase{"Lower", "4\n", 0},
                                           VersionCase{"NotANumber", "soon", 0}),
                         [](const ::testing::TestParamInfo<VersionCase>& info) { return info.param.name; });

TEST_F(VxResourceTest, VersionBeyondTheIntegerRangeCountsAsNewer)
{
    writable.write("resource_cache.lst", "{\"version\":5}");
    // 2^32 + 5: cut to 32 bits it would read as the stored version.
    host("resource.ver", "4294967301");
    host("resource.lst", "{}");
    VxResource* r = updater();
    // The list is empty, so there is nothing to download and the result is 0 although the version
    // is newer. The request for resource.lst is what shows that the check went on.
    EXPECT_EQ(std::make_pair(0L, 0L), check(r));
    // The value is held at the largest integer instead of wrapping round to 5.
    EXPECT_EQ(INT_MAX, r->getRemoteVersion());
    EXPECT_EQ((std::vector<std::string>{"resource.ver", "resource.lst"}), fetchedFiles());
}

TEST_F(VxResourceTest, ChangedFilesAreDownloadedIntoTheCacheAndTheListIsSavedBeforeTheFinish)
{
    writable.write("resource_cache.lst", "{\"version\":1,\"old.png\":[\"o1\",2]}");
    package.write("resource_internal.lst", "{\"same.png\":\"s1\",\"packaged.png\":\"p0\"}");
    host("resource.ver", "2");
    host("resource.lst",
         "{\"a.png\":[\"a2\",10],\"MetaData/b.json\":[\"b2\",5],\"same.png\":[\"s1\",4],"
         "\"old.png\":[\"o1\",2],\"packaged.png\":[\"p1\",3]}");
    host("a.png", "0123456789");
    host("MetaData/b.json", "{\"x\"}");
    host("packaged.png", "PNG");
    VxResource* r = updater();

    // a.png, b.json and packaged.png have new hashes: 10 + 5 + 3 = 18 bytes. same.png matches the
    // packaged list and old.png the cached one, so neither is counted.
    EXPECT_EQ(std::make_pair(1L, 18L), check(r));
    // Pending files keep the order of the hosted list, and the downloads follow it.
    EXPECT_EQ((std::vector<std::string>{"a.png", "MetaData/b.json", "packaged.png"}), r->getPendingFiles());
    EXPECT_EQ(2L, update(r));

    EXPECT_EQ((std::vector<std::string>{"resource.ver", "resource.lst", "a.png", "MetaData/b.json", "packaged.png"}),
              fetchedFiles());
    EXPECT_EQ("0123456789", writable.read("a.png"));
    EXPECT_EQ("{\"x\"}", writable.read("MetaData/b.json"));
    EXPECT_EQ("PNG", writable.read("packaged.png"));
    EXPECT_EQ(1u, scene->finishes.size());
    EXPECT_TRUE(scene->cacheListSavedAtFinish);
    ASSERT_FALSE(scene->progress.empty());
    EXPECT_EQ(std::make_pair(18L, 18L), scene->progress.back());
    // The bytes done may repeat but must never go back.
    for (std::size_t i = 1; i < scene->progress.size(); ++i) {
        EXPECT_LE(scene->progress[i - 1].first, scene->progress[i].first);
    }

    VxData* saved = vx_json_load(cacheList().c_str());
    ASSERT_NE(nullptr, saved);
    EXPECT_EQ(2, savedVersion(saved));
    EXPECT_EQ(std::make_pair(std::string("a2"), 10), savedEntry(saved, "a.png"));
    EXPECT_EQ(std::make_pair(std::string("b2"), 5), savedEntry(saved, "MetaData/b.json"));
    // The entry of a file that was not downloaded this time is carried over. If it were lost, the
    // next check would no longer know that the cached copy is current.
    EXPECT_EQ(std::make_pair(std::string("o1"), 2), savedEntry(saved, "old.png"));
    // same.png is used from the package and was never downloaded, so it gets no entry.
    EXPECT_EQ(nullptr, saved->objectForKey("same.png"));
    saved->release();
    // The updated copy now wins over the packaged one.
    EXPECT_EQ(writable.file("packaged.png"), FileUtils::shared()->fullPathForFilename("packaged.png"));
}

TEST_F(VxResourceTest, CachedHashWinsOverThePackagedOne)
{
    package.write("resource_internal.lst", "{\"inside.png\":\"new\",\"both.png\":\"new\"}");
    writable.write("resource_cache.lst", "{\"both.png\":[\"older\",3],\"version\":1}");
    host("resource.ver", "2");
    host("resource.lst", "{\"inside.png\":[\"new\",3],\"both.png\":[\"new\",3]}");
    VxResource* r = updater();
    // Only both.png counts, with 3 bytes. Its packaged hash equals the hosted one, but the cached
    // copy is the one that would be used, and its hash is older.
    EXPECT_EQ(std::make_pair(1L, 3L), check(r));
    EXPECT_EQ(std::vector<std::string>{"both.png"}, r->getPendingFiles());
}

TEST_F(VxResourceTest, ChangedFilesOfSizeZeroReportNothingToDownloadAndStartUpdateStaysSilent)
{
    host("resource.ver", "2");
    host("resource.lst", "{\"empty.txt\":[\"e\",0],\"blank.txt\":[\"b\",0]}");
    VxResource* r = updater();
    // The result follows the number of bytes, not the number of files: two files are pending, but
    // 0 bytes give result 0.
    EXPECT_EQ(std::make_pair(0L, 0L), check(r));
    EXPECT_EQ(2u, r->getPendingFiles().size());

    // The second check has to replace the pending files of the first, so that nothing is left to
    // update.
    host("resource.lst", "{}");
    EXPECT_EQ(std::make_pair(0L, 0L), check(r));
    r->startUpdate(scene, KW_CALLFUNCND_SELECTOR(StartupScene::onProgress),
                   KW_CALLFUNCO_SELECTOR(StartupScene::onFinish));
    // With nothing pending, startUpdate() reports neither progress nor a finish, so a caller must
    // go by the check's result and not wait for an update.
    step.frames(10);
    EXPECT_TRUE(scene->progress.empty());
    EXPECT_TRUE(scene->finishes.empty());
}

struct CheckFailureCase {
    const char* name;
    // The HTTP status for resource.ver; its body is 9 in every case.
    int versionStatus;
    // Null means that no answer is set up for resource.lst.
    const char* list;
};

void PrintTo(const CheckFailureCase& c, std::ostream* os) { *os << c.name; }

class VxResourceCheckFailureTest : public VxResourceTest, public ::testing::WithParamInterface<CheckFailureCase> {};

TEST_P(VxResourceCheckFailureTest, UnreadableVersionOrListFailsTheCheck)
{
    const CheckFailureCase& c = GetParam();
    server.answer("/static/resource.ver", c.versionStatus, "9");
    if (c.list) host("resource.lst", c.list);
    VxResource* r = updater();
    EXPECT_EQ(std::make_pair(-2L, 0L), check(r));
    // The failure has to be reported once, so later frames must bring no second report.
    step.frames(5);
    EXPECT_EQ(1u, scene->checks.size());
}

INSTANTIATE_TEST_SUITE_P(CheckFailures, VxResourceCheckFailureTest,
                         ::testing::Values(CheckFailureCase{"VersionMissing", 404, nullptr},
                                           CheckFailureCase{"ListMissing", 200, nullptr},
                                           CheckFailureCase{"ListNotJson", 200, "<html>"},
                                           CheckFailureCase{"ListNotAnObject", 200, "[[\"a\",1]]"}),
                         [](const ::testing::TestParamInfo<CheckFailureCase>& info) { return info.param.name; });

TEST_F(VxResourceTest, EachCheckAndUpdateIsAnsweredOnceEvenWhenStartedAgain)
{
    // The delay keeps the first check waiting for its answer while the second one starts.
    server.answerAfter("/static/resource.ver", 150, "2");
    host("resource.lst", "{\"a.txt\":[\"a\",1]}");
    host("a.txt", "a");
    VxResource* r = updater();
    // A second receiver, so that the test can tell which of the two callers was answered.
    StartupScene* earlier = new StartupScene();
    r->checkUpdate(earlier, KW_CALLFUNCND_SELECTOR(StartupScene::onCheck));
    // A second check while the first is out: the first caller hears of it at once.
    EXPECT_EQ(std::make_pair(1L, 1L), check(r));
    ASSERT_EQ(1u, earlier->checks.size());
    EXPECT_EQ(std::make_pair(-2L, 0L), earlier->checks[0]);
    step.frames(5);
    EXPECT_EQ(1u, earlier->checks.size());
    EXPECT_EQ(1u, scene->checks.size());

    // A second start while the update runs is refused: one download, one finish.
    r->startUpdate(earlier, nullptr, KW_CALLFUNCO_SELECTOR(StartupScene::onFinish));
    // A refused start is silent: scene gets no finish, not even a failure, whereas a check that is
    // replaced is answered with -2. Both starts pass null for the progress, which the updater has
    // to accept.
    r->startUpdate(scene, nullptr, KW_CALLFUNCO_SELECTOR(StartupScene::onFinish));
    ASSERT_TRUE(framesUntil([&] { return !earlier->finishes.empty(); }));
    step.frames(5);
    EXPECT_EQ(std::vector<long>{2}, earlier->finishes);
    EXPECT_TRUE(scene->finishes.empty());
    // A single request shows that the refused start did not queue the file again.
    EXPECT_EQ(1u, server.requestsTo("/static/a.txt").size());
    earlier->release();
}

TEST_F(VxResourceTest, ACheckWhileAnUpdateRunsFailsAndTheUpdateStillFinishesOnce)
{
    host("resource.ver", "2");
    host("resource.lst", "{\"one.txt\":[\"1\",3],\"two.txt\":[\"2\",3]}");
    // Holds the first file back so that the update is surely still running when the other check
    // comes in.
    server.answerAfter("/static/one.txt", 200, "111");
    host("two.txt", "222");
    VxResource* r = updater();
    EXPECT_EQ(std::make_pair(1L, 6L), check(r));
    kwtest::LogCapture log;
    r->startUpdate(scene, nullptr, KW_CALLFUNCO_SELECTOR(StartupScene::onFinish));
    StartupScene* other = new StartupScene();
    // This check must leave the running update alone: it gets its -2, while the pending files and
    // the remote version stay as the update needs them.
    r->checkUpdate(other, KW_CALLFUNCND_SELECTOR(StartupScene::onCheck));
    ASSERT_TRUE(framesUntil([&] { return !scene->finishes.empty(); }));
    step.frames(5);
    EXPECT_EQ((std::vector<std::pair<long, long>>{{-2L, 0L}}), other->checks);
    EXPECT_TRUE(log.contains("resource check refused: an update is under way"));
    EXPECT_EQ(std::vector<long>{2}, scene->finishes);
    EXPECT_EQ("111", writable.read("one.txt"));
    EXPECT_EQ("222", writable.read("two.txt"));
    // The one request belongs to the first check; the refused one ended before it reached the
    // server.
    EXPECT_EQ(1u, server.requestsTo("/static/resource.ver").size());
    VxData* saved = vx_json_load(cacheList().c_str());
    ASSERT_NE(nullptr, saved);
    EXPECT_EQ(2, savedVersion(saved));
    saved->release();
    other->release();
}

TEST_F(VxResourceTest, UnsetBaseAddressFailsTheCheckWithoutARequest)
{
    VxResource* r = updater();
    // A null address counts as unset and replaces the one that updater() has just given.
    r->setBaseAddress(nullptr);
    EXPECT_EQ(std::make_pair(-2L, 0L), check(r));
    EXPECT_EQ(0u, server.requestCount());
}

TEST_F(VxResourceTest, FailedDownloadKeepsWhatWasWrittenAndTheRerunFetchesOnlyTheRest)
{
    writable.write("resource_cache.lst", "{\"version\":3}");
    host("resource.ver", "4");
    host("resource.lst", "{\"one.txt\":[\"h1\",3],\"two.txt\":[\"h2\",3],\"three.txt\":[\"h3\",5]}");
    host("one.txt", "111");
    // The file in the middle fails, so the test can look at one file stored before the failure and
    // one still to come after it.
    server.answer("/static/two.txt", 404, "");
    host("three.txt", "33333");
    VxResource* r = updater();
    // 3 + 3 + 5 = 11 bytes.
    EXPECT_EQ(std::make_pair(1L, 11L), check(r));
    EXPECT_EQ(-2L, update(r));
    step.frames(10);
    EXPECT_EQ(1u, scene->finishes.size()); // once, whatever arrives after the failure
    EXPECT_TRUE(cached("one.txt"));
    EXPECT_FALSE(cached("two.txt"));
    // three.txt was already requested, but an answer that comes after the failure must not be
    // stored.
    EXPECT_FALSE(cached("three.txt"));
    VxData* saved = vx_json_load(cacheList().c_str());
    ASSERT_NE(nullptr, saved);
    // The version stays at 3 although one.txt is already recorded. With 4 saved here, the next
    // check would find itself up to date and never fetch the missing files.
    EXPECT_EQ(3, savedVersion(saved));
    // The hash of the finished file is saved despite the failure, which spares the rerun this
    // download.
    EXPECT_EQ("h1", savedEntry(saved, "one.txt").first);
    EXPECT_EQ(nullptr, saved->objectForKey("two.txt"));
    saved->release();

    // The download of three.txt was queued before the failure came back: let it reach the
    // server (its answer is ignored) before the rerun's requests are counted.
    ASSERT_TRUE(server.waitForRequests(5));
    step.frames(5);

    // The next start: the host serves the missing file again.
    host("two.txt", "222");
    server.clearRequests();
    r = updater();
    // 3 + 5 = 8 bytes, since one.txt is now current in the cache list.
    EXPECT_EQ(std::make_pair(1L, 8L), check(r));
    EXPECT_EQ((std::vector<std::string>{"two.txt", "three.txt"}), r->getPendingFiles());
    EXPECT_EQ(2L, update(r));
    EXPECT_EQ((std::vector<std::string>{"resource.ver", "resource.lst", "two.txt", "three.txt"}), fetchedFiles());
    EXPECT_EQ("222", writable.read("two.txt"));
    saved = vx_json_load(cacheList().c_str());
    ASSERT_NE(nullptr, saved);
    // Only the complete run moves the stored version on to 4.
    EXPECT_EQ(4, savedVersion(saved));
    saved->release();
}

TEST_F(VxResourceTest, NamesThatLeaveTheCacheAndMalformedEntriesAreRefusedAndLogged)
{
    kwtest::LogCapture log;
    host("resource.ver", "2");
    host("resource.lst",
         "{\"\":[\"h\",1],\"/etc/evil\":[\"h\",1],\"../evil\":[\"h\",1],\"a/../../evil\":[\"h\",1],"
         "\"..\":[\"h\",1],\"a\\\\b\":[\"h\",1],\"line\\nbreak\":[\"h\",1],\"tab\\tname\":[\"h\",1],"
         "\"nohash\":[5,1],\"short\":[\"h\"],\"negative\":[\"h\",-1],\"fraction\":[\"h\",1.5],\"plain\":\"h\","
         "\"ok..name/x.txt\":[\"h\",2]}");
    host("ok..name/x.txt", "ok");
    VxResource* r = updater();
    EXPECT_EQ(std::make_pair(1L, 2L), check(r));
    // Dots inside a name are harmless; only a path part that consists of two dots leads out of the
    // directory.
    EXPECT_EQ(std::vector<std::string>{"ok..name/x.txt"}, r->getPendingFiles());
    // Refused are names that are empty, absolute, lead upwards, or hold a backslash or a control
    // character: eight entries in the list.
    EXPECT_EQ(8u, log.count("refused"));
    // Skipped are the five entries of the wrong form: a hash that is a number, a missing size, a
    // negative size, a fraction, and a text instead of an array.
    EXPECT_EQ(5u, log.count("skipped"));
    // The line break appears as \x0a in the log, so a name from the server cannot begin a log line
    // of its own.
    EXPECT_TRUE(log.contains("file [line\\x0abreak] refused"));
    EXPECT_EQ(2L, update(r));
    EXPECT_EQ("ok", writable.read("ok..name/x.txt"));
}

TEST_F(VxResourceTest, FileNamesArePercentEncodedInTheAddress)
{
    // The slash stays because it separates directories. An unencoded # or ? would end the path
    // part of the address, and the server would be asked for another file.
    EXPECT_EQ("dir/a%20b%231%3F.png", VxResource::encodeFileName("dir/a b#1?.png"));
    // Encoding goes byte by byte, so one character of three UTF-8 bytes becomes three escapes.
    EXPECT_EQ("%E5%9B%BE.png", VxResource::encodeFileName("\xE5\x9B\xBE.png"));
    host("resource.ver", "2");
    host("resource.lst", "{\"dir/a b#1.png\":[\"h\",3]}");
    host("dir/a b#1.png", "abc");
    VxResource* r = updater();
    EXPECT_EQ(std::make_pair(1L, 3L), check(r));
    EXPECT_EQ(2L, update(r));
    // The file is stored under its plain name; the escapes exist only in the address.
    EXPECT_EQ("abc", writable.read("dir/a b#1.png"));
}

struct CutCase {
    const char* name;
    long dropAfter; // -1: the whole (too short) body arrives
    // The length of the full body, of which the server sends only the first dropAfter bytes.
    std::size_t bodyLength;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class VxResourceCutTest : public VxResourceTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(VxResourceCutTest, InterruptedDownloadIsNeverStored)
{
    const CutCase& c = GetParam();
    // An older copy is in place, so the test also sees whether a broken download damages it.
    writable.write("big.bin", "previous copy");
    host("resource.ver", "2");
    host("resource.lst", "{\"big.bin\":[\"h\",4096]}");
    LoopbackAnswer answer;
    answer.body = std::string(c.bodyLength, 'b');
    answer.dropAfterBytes = c.dropAfter;
    server.answer("/static/big.bin", answer);
    VxResource* r = updater();
    EXPECT_EQ(std::make_pair(1L, 4096L), check(r));
    EXPECT_EQ(-2L, update(r));
    EXPECT_EQ("previous copy", writable.read("big.bin"));
    // The partial data must not stay behind under the temporary name either.
    EXPECT_FALSE(cached("big.bin.tmp"));
    VxData* saved = vx_json_load(cacheList().c_str());
    ASSERT_NE(nullptr, saved);
    // Without an entry the file still counts as changed, so the next check will ask for it again.
    EXPECT_EQ(nullptr, saved->objectForKey("big.bin"));
    saved->release();
}

INSTANTIATE_TEST_SUITE_P(Cuts, VxResourceCutTest,
                         ::testing::Values(CutCase{"ConnectionDropped", 1000, 4096},
                                           CutCase{"ConnectionDroppedAtOnce", 0, 4096}),
                         [](const ::testing::TestParamInfo<CutCase>& info) { return info.param.name; });

TEST_F(VxResourceTest, WholeFileWhoseLengthDiffersFromTheListIsStillWritten)
{
    // A stale or inexact list: the sizes serve the progress only.
    host("resource.ver", "2");
    host("resource.lst", "{\"short.txt\":[\"s2\",4096],\"long.txt\":[\"l2\",3],\"exact.txt\":[\"e2\",5]}");
    host("short.txt", "nine byte");
    host("long.txt", std::string(5000, 'L'));
    host("exact.txt", "exact");
    VxResource* r = updater();
    // The total is the sum of the listed sizes, 4096 + 3 + 5 = 4104, not of the bytes that will
    // arrive.
    EXPECT_EQ(std::make_pair(1L, 4104L), check(r));
    EXPECT_EQ(2L, update(r));
    EXPECT_EQ("nine byte", writable.read("short.txt"));
    EXPECT_EQ(std::string(5000, 'L'), writable.read("long.txt"));
    EXPECT_EQ("exact", writable.read("exact.txt"));
    VxData* saved = vx_json_load(cacheList().c_str());
    ASSERT_NE(nullptr, saved);
    EXPECT_EQ(2, savedVersion(saved));
    // The entry keeps the size from the hosted list, 4096, and not the 9 bytes that were written.
    EXPECT_EQ(std::make_pair(std::string("s2"), 4096), savedEntry(saved, "short.txt"));
    saved->release();
    // The next start finds everything current.
    EXPECT_EQ(std::make_pair(0L, 0L), check(updater()));
}

TEST_F(VxResourceTest, CachedHashThatIsNoTextFallsBackToThePackagedOne)
{
    package.write("resource_internal.lst", "{\"a.png\":\"a1\",\"b.png\":\"b1\",\"c.png\":7}");
    // a.png: a number where the hash belongs; b.png: null; c.png: neither list holds a text.
    writable.write("resource_cache.lst", "{\"a.png\":[5,3],\"b.png\":[null,3],\"c.png\":[{},3],\"version\":1}");
    host("resource.ver", "2");
    host("resource.lst", "{\"a.png\":[\"a1\",3],\"b.png\":[\"b2\",4],\"c.png\":[\"c1\",5]}");
    VxResource* r = updater();
    // a.png falls back to the packaged a1 and is current. b.png falls back to b1, which differs
    // from b2, and c.png has no usable hash at all, so the total is 4 + 5 = 9.
    EXPECT_EQ(std::make_pair(1L, 9L), check(r));
    EXPECT_EQ((std::vector<std::string>{"b.png", "c.png"}), r->getPendingFiles());
}

TEST_F(VxResourceTest, ListsAndFilesHaveLimitsOfTheirOwn)
{
    // A file may be larger than any list may be.
    const std::size_t big = VX_NETWORK_LIST_LIMIT + 1;
    host("resource.ver", "2");
    // The listed size is the true one here, so the check reports it as the total.
    host("resource.lst", "{\"sound.ogg\":[\"s\"," + std::to_string(big) + "]}");
    host("sound.ogg", std::string(big, 's'));
    VxResource* r = updater();
    EXPECT_EQ(std::make_pair(1L, static_cast<long>(big)), check(r));
    EXPECT_EQ(2L, update(r));
    EXPECT_EQ(big, writable.read("sound.ogg").size());

    // A list that large is refused, with a log line.
    std::string padded = "{\"x.png\":[\"x\",1],\"pad\":\"" + std::string(VX_NETWORK_LIST_LIMIT, ' ') + "\"}";
    host("resource.ver", "3");
    host("resource.lst", padded);
    kwtest::LogCapture log;
    EXPECT_EQ(std::make_pair(-2L, 0L), check(updater()));
    // 4194304 is 4 * 1024 * 1024. The padding alone has that length, so the whole list is certain
    // to exceed it.
    EXPECT_TRUE(log.contains("resource.lst is larger than 4194304 bytes"));

    // A file over its own limit fails the update.
    const std::size_t huge = VX_NETWORK_FILE_LIMIT + 1;
    host("resource.ver", "4");
    host("resource.lst", "{\"movie.bin\":[\"m\",10]}");
    LoopbackAnswer a;
    // The limit applies to the bytes that arrive: the list promises only 10 for this file.
    a.body = std::string(huge, 'm');
    // A chunked answer does not announce its length, so its size shows only while the data comes
    // in.
    a.chunked = true;
    server.answer("/static/movie.bin", a);
    r = updater();
    EXPECT_EQ(std::make_pair(1L, 10L), check(r));
    EXPECT_EQ(-2L, update(r));
    // Nothing of the oversized file may remain in the cache.
    EXPECT_FALSE(cached("movie.bin"));
    EXPECT_TRUE(log.contains("movie.bin is larger than 67108864 bytes"));
}

TEST_F(VxResourceTest, CorruptCacheListCountsAsNoDownloadsYet)
{
    writable.write("resource_cache.lst", "{\"version\": 9, \"a.png\": [");
    package.write("resource_internal.lst", "{\"a.png\":\"a1\"}");
    host("resource.ver", "1");
    host("resource.lst", "{\"a.png\":[\"a1\",3],\"b.png\":[\"b1\",4]}");
    VxResource* r = updater();
    // The list breaks off in the middle, so its version 9 is not used either. With 9 the hosted
    // version 1 would count as up to date, and b.png would never be fetched.
    EXPECT_EQ(0, r->getCachedVersion());
    // a.png still matches the packaged hash, which leaves the 4 bytes of b.png.
    EXPECT_EQ(std::make_pair(1L, 4L), check(r));
    EXPECT_EQ(std::vector<std::string>{"b.png"}, r->getPendingFiles());
}

} // namespace
