// The desktop launcher run as a program, as a newcomer runs it: the start-up road against the
// sample server in its own process, twice on one state folder, and the failures it must report
// with the step named and the pictures so far kept.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <dirent.h>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "PictureCompare.h"
#include "TempDir.h"

namespace {

struct HostOutcome {
    int code = -1;
    std::string output; // standard output and error together
};

HostOutcome runHost(const std::string& arguments)
{
    HostOutcome run;
    std::string command = std::string(KW_HOST_PROGRAM) + " --quiet " + arguments + " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), got);
    int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// The value after "prefix" up to the end of its line in text, or "".
std::string lineValue(const std::string& text, const std::string& prefix)
{
    std::size_t at = text.find(prefix);
    if (at == std::string::npos) return std::string();
    at += prefix.size();
    return text.substr(at, text.find('\n', at) - at);
}

struct Lord {
    std::string nickname;
    int avatar = -1;
    double created = 0; // the server's second at which the lord was made
    bool read = false;
};

Lord readLord(const std::string& file)
{
    Lord lord;
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return lord;
    std::string text;
    std::array<char, 4096> buffer;
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) text.append(buffer.data(), got);
    std::fclose(in);
    cJSON* root = cJSON_Parse(text.c_str());
    if (!root) return lord;
    const cJSON* nickname = cJSON_GetObjectItemCaseSensitive(root, "nickname");
    const cJSON* avatar = cJSON_GetObjectItemCaseSensitive(root, "avatar");
    if (cJSON_IsString(nickname)) lord.nickname = nickname->valuestring;
    if (cJSON_IsNumber(avatar)) lord.avatar = avatar->valueint;
    const cJSON* created = cJSON_GetObjectItemCaseSensitive(root, "created");
    if (cJSON_IsNumber(created)) lord.created = created->valuedouble;
    lord.read = true;
    cJSON_Delete(root);
    return lord;
}

TEST(HostRun, TheBuiltInTourRunsToItsLastStepWithAPictureOfEach)
{
    kwtest::TempDir dir;
    HostOutcome run = runHost("--state " + dir.file("state") + " --out " + dir.file("out"));
    ASSERT_EQ(0, run.code) << run.output;
    std::string log = dir.read("out/tour.log");
    EXPECT_NE(std::string::npos, log.find("step 2 (until scene KwGameLoadingScene): found scene KwGameLoadingScene")) << log;
    EXPECT_NE(std::string::npos, log.find("library time from launch to the first start-up frame: ")) << log;
    EXPECT_NE(std::string::npos, log.find("slowest frame after the start-up scene showed (pictures aside): ")) << log;
    EXPECT_NE(std::string::npos, log.find("peak memory of the run: ")) << log;
    EXPECT_NE(std::string::npos, log.find("the tour's last step (10) was reached")) << log;
    for (const char* picture : {"01-logo.png", "02-until-scene-KwGameLoadingScene.png", "10-city.png"})
        EXPECT_TRUE(exists(dir.file("out/") + picture)) << picture;
    EXPECT_NE(std::string::npos, run.output.find("pictures and log in " + dir.file("out/")));
    // The library's own lines go to their own file, not into the tour's log.
    EXPECT_NE(std::string::npos, dir.read("out/library.log").find("new frame size:"));
}

TEST(HostRun, TheRoadReachesTheCityAndASecondRunLogsTheSameLordStraightIn)
{
    kwtest::TempDir dir;
    std::string state = " --state " + dir.file("state");
    HostOutcome first = runHost(state + " --out " + dir.file("first"));
    ASSERT_EQ(0, first.code) << first.output;
    std::string log = dir.read("first/tour.log");
    EXPECT_NE(std::string::npos, log.find("(until scene KwMainCityScene): found scene KwMainCityScene")) << log;
    // The new lord chose the second avatar and pressed the start button of its creation.
    EXPECT_NE(std::string::npos, log.find("(tap optional frame DL_nanwen.png): tapped")) << log;
    EXPECT_NE(std::string::npos, log.find("(tap optional frame DL_btn_kaishibaye.png): tapped")) << log;

    std::string stateFile = lineValue(log, "player state: ");
    ASSERT_FALSE(stateFile.empty()) << log;
    EXPECT_EQ(0u, stateFile.find(dir.file("state/"))) << stateFile;
    Lord lord = readLord(stateFile);
    ASSERT_TRUE(lord.read) << stateFile;
    EXPECT_EQ("神秘主公", lord.nickname);
    EXPECT_EQ(1, lord.avatar);
    // The in-process server's clock starts on a new state folder at one fixed evening
    // (1 March 2026, 22:00 UTC), whatever day the run is made: the lord is made in its first
    // minute.
    const double firstSecond = 1772402400;
    EXPECT_GE(lord.created, firstSecond);
    EXPECT_LT(lord.created, firstSecond + 60);
    std::istringstream clock(dir.read("state/server-clock.txt"));
    long long firstEnded = 0;
    ASSERT_TRUE(clock >> firstEnded);

    HostOutcome second = runHost(state + " --out " + dir.file("second"));
    ASSERT_EQ(0, second.code) << second.output;
    std::string again = dir.read("second/tour.log");
    EXPECT_NE(std::string::npos,
              again.find("(until frame DL_btn_kaishibaye.png or scene KwMainCityScene): found scene KwMainCityScene"))
        << again;
    EXPECT_NE(std::string::npos, again.find("(tap optional frame DL_nanwen.png): skipped")) << again;
    EXPECT_NE(std::string::npos, again.find("(tap optional frame DL_btn_kaishibaye.png): skipped")) << again;
    EXPECT_EQ(stateFile, lineValue(again, "player state: "));
    Lord same = readLord(stateFile);
    EXPECT_EQ(lord.nickname, same.nickname);
    EXPECT_EQ(lord.avatar, same.avatar);
    // The second run's clock went on from where the first one's stopped.
    std::istringstream kept(dir.read("state/server-clock.txt"));
    long long secondEnded = 0;
    ASSERT_TRUE(kept >> secondEnded);
    EXPECT_GT(secondEnded, firstEnded);
}

// The names of the files in a folder that end in the suffix, sorted.
std::vector<std::string> filesEndingIn(const std::string& folder, const std::string& suffix)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The step lines of a run's log, each with the game second its step ended at.
std::vector<std::string> stepLines(const std::string& log)
{
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, 5, "step ") == 0) lines.push_back(line);
    return lines;
}

// The city tour up to its first income collected: the income comes due at a whole second
// of the server's clock, which the answers of the start-up road read.
std::string cityTourToTheIncome()
{
    std::ifstream in(std::string(KW_TOURS_DIR) + "/city.tour");
    std::string tour, line;
    while (std::getline(in, line)) {
        if (line.compare(0, 5, "lord ") == 0) line = "lord " + std::string(KW_TOURS_DIR) + "/" + line.substr(5);
        tour += line + "\n";
        if (line == "picture collected") return tour;
    }
    return std::string(); // the city tour no longer collects its income
}

// A run does not depend on how busy the machine is: runs side by side, each loading the machine
// for the others, end every step on the same game second and draw every picture alike to the
// pixel. The start-up's downloads and server list, the platform's login and the game server's
// answers come on the same frames and read the same second of the clock, so the street's
// walkers and lights draw the same random numbers and the income comes due on the same frame.
TEST(HostRun, RunsSideBySideTakeTheSameStepsAndDrawTheSamePictures)
{
    struct Case {
        const char* name;
        std::string tour; // "": the built-in road
        int atOnce, rounds;
        const char* mustShow; // a step every run has to reach
    } cases[] = {
        {"road", "", 2, 1, "until scene KwMainCityScene): found"},
        {"city income", cityTourToTheIncome(), 4, 2, "picture collected): ok"},
    };
    for (const Case& c : cases) {
        kwtest::TempDir dir;
        std::string tourArgument;
        if (!c.tour.empty()) {
            dir.write("tour.txt", c.tour);
            tourArgument = "--tour " + dir.file("tour.txt") + " ";
        }
        std::vector<std::string> names;
        for (int round = 0; round < c.rounds; ++round) {
            std::vector<std::future<HostOutcome>> runs;
            for (int i = 0; i < c.atOnce; ++i) {
                std::string name = "run" + std::to_string(names.size());
                names.push_back(name);
                runs.push_back(std::async(std::launch::async, [&, name] {
                    return runHost(tourArgument + "--state " + dir.file(name + "-state") + " --out " + dir.file(name));
                }));
            }
            for (auto& run : runs) {
                HostOutcome outcome = run.get();
                ASSERT_EQ(0, outcome.code) << c.name << ": " << outcome.output;
            }
        }
        const std::vector<std::string> steps = stepLines(dir.read(names[0] + "/tour.log"));
        const std::vector<std::string> pictures = filesEndingIn(dir.file(names[0]), ".png");
        ASSERT_NE(std::string::npos, dir.read(names[0] + "/tour.log").find(c.mustShow)) << c.name;
        for (std::size_t other = 1; other < names.size(); ++other) {
            const std::string& name = names[other];
            EXPECT_EQ(steps, stepLines(dir.read(name + "/tour.log"))) << c.name << ": " << name;
            ASSERT_EQ(pictures, filesEndingIn(dir.file(name), ".png")) << c.name << ": " << name;
            for (const std::string& picture : pictures) {
                kwtest::Picture one, two;
                ASSERT_TRUE(kwtest::readPicture(dir.file(names[0] + "/" + picture), one)) << picture;
                ASSERT_TRUE(kwtest::readPicture(dir.file(name + "/" + picture), two)) << picture;
                kwtest::PictureDifference difference = kwtest::comparePictures(one, two, 0);
                EXPECT_TRUE(difference.sameSize && difference.differing == 0)
                    << c.name << ": " << picture << ": " << difference.differing << " pixels differ between "
                    << names[0] << " and " << name;
            }
        }
    }
}

TEST(HostRun, ATourTapsByPointAndByFramePressesBackAndWaitsForWhatFollows)
{
    kwtest::TempDir dir;
    // The server button by its point opens the server list; its close button by its frame
    // shuts it; the back key on the start-up scene asks whether to quit.
    dir.write("tour.txt", "timeout 20\n"
                          "until frame FWQ_btn_xuanzefuwuqi.png\n"
                          "tap at 180 35\n"
                          "until frame FWQ_bg01.png\n"
                          "tap frame main_btn_close.png\n"
                          "wait 0.2\n"
                          "until optional frame FWQ_bg01.png\n"
                          "back\n"
                          "until frame main_bg_dialog.png\n"
                          "picture quit\n");
    HostOutcome run =
        runHost("--tour " + dir.file("tour.txt") + " --state " + dir.file("state") + " --out " + dir.file("out"));
    ASSERT_EQ(0, run.code) << run.output;
    std::string log = dir.read("out/tour.log");
    EXPECT_NE(std::string::npos, log.find("(line 3: tap at 180 35): tapped at 180, 35")) << log;
    EXPECT_NE(std::string::npos, log.find("(line 4: until frame FWQ_bg01.png): found sprite of frame FWQ_bg01.png")) << log;
    EXPECT_NE(std::string::npos, log.find("(line 7: until optional frame FWQ_bg01.png): skipped (not there)")) << log;
    EXPECT_NE(std::string::npos, log.find("(line 9: until frame main_bg_dialog.png): found")) << log;
    EXPECT_TRUE(exists(dir.file("out/09-quit.png")));
}

TEST(HostRun, AFailedStepIsNamedWithItsReasonAndThePicturesSoFarStay)
{
    struct Case {
        const char* tour;
        const char* message;
        const char* pictures[2];
    } cases[] = {
        {"picture first\ntimeout 2\ntap tag 987654\n",
         "step 2 (line 3: tap tag 987654): found no node of tag 987654 within 2 game seconds",
         {"01-first.png", "02-failed.png"}},
        {"timeout 1.5\nuntil scene NoSuchScene or frame no_such.png\n",
         "step 1 (line 2: until scene NoSuchScene or frame no_such.png): timed out after 1.5 game seconds waiting for "
         "scene NoSuchScene or sprite of frame no_such.png",
         {"01-failed.png", nullptr}},
        {"timeout 1\ntype 主公\n", "step 1 (line 2: type 主公): no text field holds the keyboard", {"01-failed.png", nullptr}},
    };
    for (const Case& c : cases) {
        kwtest::TempDir dir;
        dir.write("tour.txt", c.tour);
        HostOutcome run = runHost("--tour " + dir.file("tour.txt") + " --state " + dir.file("state") + " --out " + dir.file("out"));
        EXPECT_EQ(1, run.code) << c.tour << run.output;
        EXPECT_NE(std::string::npos, run.output.find(c.message)) << run.output;
        EXPECT_NE(std::string::npos, dir.read("out/tour.log").find(c.message));
        for (const char* picture : c.pictures) {
            if (!picture) continue;
            EXPECT_TRUE(exists(dir.file("out/") + picture)) << c.tour << picture;
        }
    }
}

TEST(HostRun, AnUnreachableServerOrABadTourStopsBeforeTheGameStarts)
{
    kwtest::TempDir dir;
    dir.write("bad.txt", "tap tag 1\nfly away\n");
    dir.write("lordless.txt", "lord /no/such/lord.json desktop-0002\npicture x\n");
    dir.write("broken.json", "{\"nickname\": \"半个将军\",");
    dir.write("broken.tour", "lord broken.json\npicture x\n");
    dir.write("comma.json", "{\n  \"nickname\": \"将军\",\n  }\n");
    dir.write("comma.tour", "lord comma.json\npicture x\n");
    dir.write("mistyped.json", "{\"nickname\": \"常胜将军\", \"scenario\": {\"loseFights\": {\"towr\": 1}}}");
    dir.write("mistyped.tour", "lord mistyped.json desktop-0002\npicture x\n");
    dir.write("lord.tour", "lord " + std::string(KW_TOURS_DIR) + "/veteran.json\npicture x\n");
    dir.write("art.tsv", "a.png 40 40 icon\nb.png 0 40 icon\n");
    // Resources without their static tables: the game would start on empty tables.
    dir.write("bare/readme.txt", "no tables here");
    dir.write("bare.txt", "a file");
    dir.write("part/MetaData/_config.json", "{\"configs\": [");
    struct Case {
        std::string arguments;
        int code;
        std::string message;
    } cases[] = {
        {"--server http://127.0.0.1:1", 3,
         "step 0 (the server): cannot reach http://127.0.0.1:1: the connection was refused (nothing listens on port 1)"},
        // A command line or a file beside the tour that cannot be used is refused before anything runs.
        {"--server nowhere", 2, "--server nowhere: not an address of the form http://HOST[:PORT]"},
        {"--server http://127.0.0.1:99999", 2, "the port is not a number from 1 to 65535"},
        {"--server http://127.0.0.1:8080/game", 2, "(no path after it)"},
        {"--server http://127.0.0.1:1 --tour " + dir.file("lord.tour"), 2,
         "the tour's lord lines give lords through the sample server in this process"},
        {"--tour " + dir.file("bad.txt"), 2, "bad.txt: line 2: unknown step \"fly\": fly away"},
        {"--tour " + dir.file("none.txt"), 2, "cannot read the tour file"},
        {"--frobnicate 1", 2, "kwhost: unknown option \"--frobnicate\"\nusage: kwhost"},
        {"--out ''", 2, "kwhost: --out needs a value, not an empty one"},
        {"--help", 0, "usage: kwhost"},
        {"--tour " + dir.file("lordless.txt"), 2, "lord file: cannot read /no/such/lord.json"},
        {"--tour " + dir.file("broken.tour"), 2,
         "lord file: " + dir.file("broken.json") + ": line 1, column 20: not JSON"},
        {"--tour " + dir.file("comma.tour"), 2, "lord file: " + dir.file("comma.json") + ": line 3, column 4: not JSON"},
        {"--tour " + dir.file("mistyped.tour"), 2, "mistyped.json: scenario.loseFights.towr: no such control"},
        {"--art " + dir.file("art.tsv"), 2, "art.tsv: line 2: the width \"0\" is not a positive number: b.png 0 40 icon"},
        {"--resources " + dir.file("nowhere"), 2, "--resources " + dir.file("nowhere") + ": no such folder"},
        {"--resources " + dir.file("bare.txt"), 2, "--resources " + dir.file("bare.txt") + ": not a folder"},
        {"--resources " + dir.file("bare"), 2,
         "--resources " + dir.file("bare") + ": it lacks the folder MetaData/ of the game's static tables"},
        {"--resources " + dir.file("part"), 2,
         "--resources " + dir.file("part") + ": it lacks 25 of the static tables the game reads (missing, not JSON or "
                                             "without their list): MetaData/_config.json, MetaData/_equipment.json"},
    };
    for (const Case& c : cases) {
        HostOutcome run = runHost(c.arguments + " --state " + dir.file("state") + " --out " + dir.file("out"));
        EXPECT_EQ(c.code, run.code) << c.arguments << run.output;
        EXPECT_NE(std::string::npos, run.output.find(c.message)) << c.arguments << ": " << run.output;
    }
}

// The launcher removes what its earlier run wrote into the output folder (the pictures its log
// names, the logs, the screens), so that a run that stops at its tour file shows nothing of the
// earlier one as its own; the user's own files in the folder stay.
TEST(HostRun, ARunRemovesOnlyWhatTheEarlierRunWrote)
{
    kwtest::TempDir dir;
    dir.write("good.txt", "picture first\n");
    dir.write("bad.txt", "fly away\n");
    const std::string folders = " --state " + dir.file("state") + " --out " + dir.file("out");
    ASSERT_EQ(0, runHost("--tour " + dir.file("good.txt") + folders).code);
    ASSERT_TRUE(exists(dir.file("out/01-first.png")));
    ASSERT_TRUE(exists(dir.file("out/screens.txt")));
    const char* const foreign[] = {"holiday.png", "07-mine.png", "notes.txt"};
    for (const char* file : foreign) dir.write(std::string("out/") + file, "the user's");
    ASSERT_EQ(0, runHost("--tour " + dir.file("good.txt") + folders).code);
    for (const char* file : foreign) EXPECT_EQ("the user's", dir.read(std::string("out/") + file)) << file;

    EXPECT_EQ(2, runHost("--tour " + dir.file("bad.txt") + folders).code);
    for (const char* own : {"01-first.png", "tour.log", "library.log", "screens.txt"})
        EXPECT_FALSE(exists(dir.file("out/") + own)) << own;
    for (const char* file : foreign) EXPECT_EQ("the user's", dir.read(std::string("out/") + file)) << file;
}

// Another device is another phone: its files lie in a folder of its own, not in the default
// device's.
TEST(HostRun, AnotherDeviceKeepsItsFilesInAFolderOfItsOwn)
{
    kwtest::TempDir dir;
    dir.write("one.tour", "picture first\n");
    HostOutcome run = runHost("--device desktop-0009 --tour " + dir.file("one.tour") + " --state " + dir.file("state") +
                              " --out " + dir.file("out"));
    ASSERT_EQ(0, run.code) << run.output;
    EXPECT_TRUE(exists(dir.file("state/tours/one/device-desktop-0009"))) << run.output;
    EXPECT_FALSE(exists(dir.file("state/tours/one/device")));
}

// A tour runs on a state folder of its own, emptied when it starts: what ran before on the same
// state folder (the road's new lord, another tour, the same tour) changes nothing for it, and
// the road's lord is still there for the road's next run.
TEST(HostRun, ToursRunAfterTheRoadAndAfterEachOtherInAnyOrder)
{
    kwtest::TempDir dir;
    auto play = [&](const std::string& tour, const std::string& out) {
        std::string tourArgument = tour.empty() ? std::string() : "--tour " + std::string(KW_TOURS_DIR) + "/" + tour;
        return runHost(tourArgument + " --state " + dir.file("state") + " --out " + dir.file(out));
    };
    HostOutcome road = play("", "road");
    ASSERT_EQ(0, road.code) << road.output;
    const std::string lord = lineValue(dir.read("road/tour.log"), "player state: ");
    for (const char* tour : {"store.tour", "tutorial.tour", "store.tour"}) {
        HostOutcome run = play(tour, "tour");
        EXPECT_EQ(0, run.code) << tour << run.output << dir.read("tour/tour.log");
    }
    HostOutcome again = play("", "again");
    ASSERT_EQ(0, again.code) << again.output;
    const std::string log = dir.read("again/tour.log");
    EXPECT_EQ(lord, lineValue(log, "player state: "));
    EXPECT_NE(std::string::npos, log.find("(tap optional frame DL_btn_kaishibaye.png): skipped")) << log;
    EXPECT_EQ("神秘主公", readLord(lord).nickname);
}

// A write to the state that the server or the device could not make fails the run, with the
// reason on the console. A folder where a file's temporary copy goes blocks the write, even for
// a user whom no file mode stops.
TEST(HostRun, AWriteToTheStateThatCouldNotBeMadeFailsTheRun)
{
    struct Case {
        const char* blocked;
        const char* reason;
    } cases[] = {
        {"state/server/s1/desktop-0001.json.tmp/", "a write to the state failed: server: cannot write a file in "},
        {"state/device/UserDefault.txt.tmp/", "a write to the state failed: UserDefault: writing "},
    };
    for (const Case& c : cases) {
        kwtest::TempDir dir;
        dir.write(std::string(c.blocked) + "in-the-way", "");
        HostOutcome run = runHost("--state " + dir.file("state") + " --out " + dir.file("out"));
        EXPECT_EQ(1, run.code) << c.blocked << run.output;
        EXPECT_NE(std::string::npos, run.output.find(c.reason)) << run.output;
        EXPECT_EQ(std::string::npos, run.output.find("the tour's last step")) << run.output;
    }
    // A state folder that cannot be made (a file in its place) is a write to the state too.
    kwtest::TempDir dir;
    dir.write("state", "a file");
    dir.write("one.tour", "picture first\n");
    for (const std::string& tour : {std::string(), " --tour " + dir.file("one.tour")}) {
        HostOutcome run = runHost("--state " + dir.file("state") + " --out " + dir.file("out") + tour);
        EXPECT_EQ(1, run.code) << tour << run.output;
        EXPECT_NE(std::string::npos, run.output.find("before the tour: a write to the state failed: cannot ")) << run.output;
    }
}

TEST(HostRun, ADamagedPlayerFileIsNamedOnTheConsoleAndItsDeviceComesAsANewPlayer)
{
    kwtest::TempDir dir;
    dir.write("state/server/s1/desktop-0001.json", "{\"nickname\": ");
    HostOutcome run = runHost("--state " + dir.file("state") + " --out " + dir.file("out"));
    ASSERT_EQ(0, run.code) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("the player file " + dir.file("state/server/s1/desktop-0001.json") +
                                                 " is damaged: the server set it aside as desktop-0001.json.damaged"))
        << run.output;
    EXPECT_TRUE(exists(dir.file("state/server/s1/desktop-0001.json.damaged")));
    EXPECT_NE(std::string::npos, dir.read("out/tour.log").find("(tap optional frame DL_btn_kaishibaye.png): tapped"));
}

TEST(HostRun, TheTutorialTourNamesItsLordWithTheReturnKey)
{
    kwtest::TempDir dir;
    HostOutcome run = runHost("--tour " + std::string(KW_TOURS_DIR) + "/tutorial.tour --state " + dir.file("state") +
                              " --out " + dir.file("out"));
    ASSERT_EQ(0, run.code) << run.output;
    EXPECT_EQ("卧龙主公", readLord(dir.file("state/tours/tutorial/server/s1/desktop-0001.json")).nickname);
}

TEST(HostRun, ARelaunchPlaysASecondPhoneWithItsOwnLordAgainstTheSameServer)
{
    kwtest::TempDir dir;
    const std::string tours = KW_TOURS_DIR;
    dir.write("two.tour", "lord " + tours + "/veteran.json\n"
                          "lord " + tours + "/mail-lord.json desktop-0002\n"
                          "road\n"
                          "relaunch desktop-0002\n"
                          "road\n");
    HostOutcome run = runHost("--tour " + dir.file("two.tour") + " --state " + dir.file("state") + " --out " + dir.file("out"));
    ASSERT_EQ(0, run.code) << run.output;
    std::string log = dir.read("out/tour.log");
    EXPECT_NE(std::string::npos, log.find("(line 4: relaunch desktop-0002): launched again as device desktop-0002")) << log;
    const std::string arrival = "until scene KwMainCityScene): found scene KwMainCityScene";
    const std::size_t first = log.find(arrival);
    ASSERT_NE(std::string::npos, first) << log;
    EXPECT_NE(std::string::npos, log.find(arrival, first + 1)) << log; // both phones came into a city
    // Known lords both: neither phone was offered a new lord's avatar choice.
    EXPECT_EQ(std::string::npos, log.find("(tap optional frame DL_btn_kaishibaye.png): tapped")) << log;

    // The second phone played the second lord, on a folder of its own; the first lord stays.
    std::string second = lineValue(log, "player state: ");
    EXPECT_EQ("镇东将军", readLord(second).nickname) << second;
    std::string firstLord = second;
    firstLord.replace(firstLord.rfind("desktop-0002"), 12, "desktop-0001");
    EXPECT_EQ("常胜将军", readLord(firstLord).nickname) << firstLord;
    EXPECT_TRUE(exists(dir.file("state/tours/two/device"))) << log;
    EXPECT_TRUE(exists(dir.file("state/tours/two/device-desktop-0002"))) << log;
}

struct StoredMail {
    std::string sender, receiver, title, text;
    bool read = false, taken = false;
};

// The mails of a lord's state file on the sample server (inbox and outbox in one list).
std::vector<StoredMail> readMails(const std::string& file)
{
    std::vector<StoredMail> mails;
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return mails;
    std::string text;
    std::array<char, 4096> buffer;
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) text.append(buffer.data(), got);
    std::fclose(in);
    cJSON* root = cJSON_Parse(text.c_str());
    const cJSON* list = root ? cJSON_GetObjectItemCaseSensitive(root, "mails") : nullptr;
    const cJSON* mail = nullptr;
    cJSON_ArrayForEach(mail, list)
    {
        auto textOf = [&](const char* key) {
            const cJSON* item = cJSON_GetObjectItemCaseSensitive(mail, key);
            return cJSON_IsString(item) ? std::string(item->valuestring) : std::string();
        };
        auto flag = [&](const char* key) {
            const cJSON* item = cJSON_GetObjectItemCaseSensitive(mail, key);
            return cJSON_IsNumber(item) && item->valueint != 0;
        };
        mails.push_back({textOf("senderName"), textOf("receiverName"), textOf("title"), textOf("text"), flag("isRead"),
                         flag("isReceiveAttachment")});
    }
    cJSON_Delete(root);
    return mails;
}

TEST(HostRun, TheMailTourLeavesTheExchangeOfTwoLordsInTheServersState)
{
    kwtest::TempDir dir;
    HostOutcome run = runHost("--tour " + std::string(KW_TOURS_DIR) + "/mail.tour --state " + dir.file("state") +
                              " --out " + dir.file("out"));
    ASSERT_EQ(0, run.code) << run.output << dir.read("out/tour.log");
    const std::string players = dir.file("state/tours/mail/server/s1/");
    auto find = [](const std::vector<StoredMail>& mails, const std::string& sender, const std::string& title) {
        for (const StoredMail& m : mails)
            if (m.sender == sender && m.title == title) return &m;
        return static_cast<const StoredMail*>(nullptr);
    };
    std::vector<StoredMail> first = readMails(players + "desktop-0001.json");
    std::vector<StoredMail> second = readMails(players + "desktop-0002.json");

    const StoredMail* welcome = find(first, "系统", "欢迎主公");
    ASSERT_NE(nullptr, welcome);
    EXPECT_TRUE(welcome->read);
    EXPECT_TRUE(welcome->taken);
    // The second lord read the first one's mail and answered it; the answer waits unread.
    const StoredMail* mail = find(second, "常胜将军", "结盟");
    ASSERT_NE(nullptr, mail);
    EXPECT_EQ("镇东将军", mail->receiver);
    EXPECT_EQ("愿与将军共守东境", mail->text);
    EXPECT_TRUE(mail->read);
    const StoredMail* answer = find(first, "镇东将军", "回复: 结盟");
    ASSERT_NE(nullptr, answer);
    EXPECT_EQ("一言为定", answer->text);
    EXPECT_FALSE(answer->read);
    // The mail to a name nobody carries went nowhere.
    for (const auto* mails : {&first, &second})
        for (const StoredMail& m : *mails) EXPECT_NE("无名氏", m.receiver);
}

// Every tour shipped in host/tours is played whole from a fresh state: a screen's tour is how a
// person reaches it, so a tour that stops short is a screen that can no longer be reached.
std::vector<std::string> shippedTours() { return filesEndingIn(KW_TOURS_DIR, ".tour"); }

// A tour's reference pictures: tests/e2e/pictures/TOUR/WORD.png holds, at half size, the
// picture its "picture WORD" step takes. A run plays the same frames on a busy machine as on an
// idle one; what may still stand apart is font smoothing (another machine's fonts), which may
// move a glyph's edge by a pixel and shade it a little otherwise, well within the budget. A
// moved or changed window, or another street, makes more.
constexpr int PICTURE_TOLERANCE = 40;    // per channel, 0 to 255
constexpr int PICTURE_REACH = 1;         // pixels
constexpr long PICTURE_BUDGET = 300;     // differing pixels of the 480 x 320

void checkReferencePictures(const std::string& tour, const kwtest::TempDir& dir)
{
    const std::string references = std::string(KW_REFERENCE_PICTURES_DIR) + "/" + tour + "/";
    const std::vector<std::string> taken = filesEndingIn(dir.file("out"), ".png");
    std::vector<std::string> words;
    for (const std::string& name : filesEndingIn(references, ".png")) words.push_back(name.substr(0, name.size() - 4));
    const bool update = std::getenv("KW_UPDATE_PICTURES") != nullptr;
    for (const std::string& word : words) {
        // "NN-WORD.png" of the step that took it.
        auto found = std::find_if(taken.begin(), taken.end(), [&](const std::string& file) {
            std::size_t dash = file.find('-');
            return dash != std::string::npos && file.substr(dash + 1) == word + ".png";
        });
        if (found == taken.end()) {
            ADD_FAILURE() << tour << ": no picture \"" << word << "\" was taken for its reference " << references << word << ".png";
            continue;
        }
        kwtest::Picture drawn, expected;
        ASSERT_TRUE(kwtest::readPicture(dir.file("out/" + *found), drawn)) << *found;
        drawn = kwtest::halfSize(drawn);
        if (update) {
            EXPECT_TRUE(kwtest::writePicture(references + word + ".png", drawn)) << references << word;
            continue;
        }
        ASSERT_TRUE(kwtest::readPicture(references + word + ".png", expected)) << references << word << ".png";
        kwtest::PictureDifference difference = kwtest::comparePictures(expected, drawn, PICTURE_TOLERANCE, PICTURE_REACH);
        if (difference.sameSize && difference.differing <= PICTURE_BUDGET) continue;
        std::string diffs = KW_PICTURE_DIFF_DIR;
        ::mkdir(diffs.c_str(), 0755);
        std::string file = diffs + "/" + tour + "-" + word + ".png";
        kwtest::writePicture(file, kwtest::differenceImage(expected, drawn, PICTURE_TOLERANCE, PICTURE_REACH));
        ADD_FAILURE() << tour << ": picture \"" << word << "\" differs from its reference in " << difference.differing
                      << " pixels (" << PICTURE_BUDGET << " allowed); reference, new picture and difference in " << file
                      << " (after a deliberate change: bash tools/refresh-pictures.sh " << tour << ")";
    }
}

class ShippedTour : public ::testing::TestWithParam<std::string> {};

// Where a tour's run leaves the screens it saw, for the test that joins them over all tours.
std::string screensFile(const std::string& tour) { return std::string(KW_SCREENS_DIR) + "/" + tour + ".txt"; }

// Plays a shipped tour whole from a fresh state; its screens are kept when it ran to its end.
::testing::AssertionResult playTour(const std::string& name)
{
    kwtest::TempDir dir;
    std::string tour = std::string(KW_TOURS_DIR) + "/" + name;
    HostOutcome run = runHost("--tour " + tour + " --state " + dir.file("state") + " --out " + dir.file("out"));
    std::string log = dir.read("out/tour.log");
    if (run.code != 0 || log.find("the tour's last step") == std::string::npos)
        return ::testing::AssertionFailure() << name << " exited " << run.code << "\n" << run.output << log;
    // Every frame the tour shows is in the stand-in art: none was drawn as a fallback box.
    if (log.find("\n0 frames drawn as fallback boxes") == std::string::npos)
        return ::testing::AssertionFailure() << name << " drew frames the stand-in art lacks as fallback boxes:\n" << log;
    ::mkdir(KW_SCREENS_DIR, 0755);
    std::FILE* out = std::fopen(screensFile(name).c_str(), "w");
    if (!out) return ::testing::AssertionFailure() << "cannot write " << screensFile(name);
    std::string screens = dir.read("out/screens.txt");
    std::fwrite(screens.data(), 1, screens.size(), out);
    std::fclose(out);
    checkReferencePictures(name.substr(0, name.size() - 5), dir);
    return ::testing::AssertionSuccess();
}

TEST_P(ShippedTour, RunsToItsLastStep) { EXPECT_TRUE(playTour(GetParam())); }

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ShippedTour);
INSTANTIATE_TEST_SUITE_P(Tours, ShippedTour, ::testing::ValuesIn(shippedTours()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(0, info.param.size() - 5);
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// The screens of the game: every class of Classes/ that is a layer (windows, popups, dialogs
// and the scenes' own layers derive from one), found in the headers' class lines.
std::set<std::string> gameScreens()
{
    std::map<std::string, std::string> bases;
    const std::regex line(R"(^class (Kw\w+)\s*(?:final\s*)?:\s*public ([\w:]+))");
    std::function<void(const std::string&)> scan = [&](const std::string& folder) {
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) return;
        while (const dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            std::string path = folder + "/" + name;
            struct stat info;
            if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) scan(path);
            if (name.size() < 3 || name.compare(name.size() - 2, 2, ".h") != 0) continue;
            std::ifstream in(path);
            std::string text;
            std::smatch match;
            while (std::getline(in, text))
                if (std::regex_search(text, match, line)) bases[match[1]] = match[2];
        }
        ::closedir(dir);
    };
    scan(KW_CLASSES_DIR);
    std::set<std::string> screens;
    for (const auto& entry : bases) {
        bool layer = entry.first.size() > 5 && entry.first.compare(entry.first.size() - 5, 5, "Layer") == 0;
        for (std::string base = entry.second; !layer && !base.empty();) {
            layer = base == "VxLayer" || base == "engine::Layer";
            auto next = bases.find(base);
            base = next == bases.end() ? std::string() : next->second;
        }
        if (layer) screens.insert(entry.first);
    }
    return screens;
}

// Screens that no tour can put on the stage, each with the reason.
const std::map<std::string, std::string>& unreachableScreens()
{
    static const std::map<std::string, std::string> reasons = {
        {"KwPopup", "the base of every popup, never shown on its own"},
        {"KwPopupWindow", "the framed base of most popups, never shown on its own"},
        {"KwWindow", "the base of every window, never shown on its own"},
        {"KwAccountPopup", "the base of the account popups, never shown on its own"},
        {"KwItemShortagePopup", "the base of the silver and energy popups, never shown on its own"},
        {"KwVIPPopup", "no button or message of the game opens it"},
        {"KwRechargeSelectPopup", "the payment channel choice: no button or message of the game opens it"},
        {"KwLoginSelectPopup", "an account popup: the platform's login is the game's, no road opens it"},
        {"KwLoginPopup", "an account popup, opened only from the login choice"},
        {"KwRegisterPopup", "an account popup, opened only from the other account popups (the lord window's "
                            "register handler has no button)"},
        {"KwAccountBindPopup", "an account popup: no road opens it"},
        {"KwChangePasswordPopup", "an account popup: no road opens it"},
        {"KwMaintainNoticePopup", "nothing posts the maintenance notice it shows"},
    };
    return reasons;
}

// The newest change of the launcher or of a file beside the tours: screens noted before it
// may be stale.
long newestChange()
{
    struct stat info;
    long newest = ::stat(KW_HOST_PROGRAM, &info) == 0 ? info.st_mtime : 0;
    if (DIR* dir = ::opendir(KW_TOURS_DIR)) {
        while (const dirent* entry = ::readdir(dir))
            if (::stat((std::string(KW_TOURS_DIR) + "/" + entry->d_name).c_str(), &info) == 0)
                newest = std::max<long>(newest, info.st_mtime);
        ::closedir(dir);
    }
    return newest;
}

TEST(AllTours, TogetherReachEveryScreenOfTheGame)
{
    const std::set<std::string> screens = gameScreens();
    ASSERT_GT(screens.size(), 50u) << "the screens were not found under " << KW_CLASSES_DIR;
    for (const auto& exception : unreachableScreens())
        EXPECT_EQ(1u, screens.count(exception.first)) << exception.first << " is no screen of the game any more";

    // The tours' own tests usually ran just before and left what they saw; a tour whose
    // screens are missing or older than the launcher or the tours is played here.
    const long newest = newestChange();
    std::vector<std::string> stale;
    for (const std::string& tour : shippedTours()) {
        struct stat info;
        if (::stat(screensFile(tour).c_str(), &info) != 0 || info.st_mtime < newest) stale.push_back(tour);
    }
    std::vector<std::future<::testing::AssertionResult>> runs;
    for (const std::string& tour : stale) runs.push_back(std::async(std::launch::async, playTour, tour));
    for (auto& run : runs) EXPECT_TRUE(run.get());

    std::set<std::string> reached;
    for (const std::string& tour : shippedTours()) {
        std::ifstream in(screensFile(tour));
        std::string screen;
        while (std::getline(in, screen)) reached.insert(screen);
    }
    EXPECT_EQ(1u, reached.count("KwMainCityScene")) << "no tour noted its screens";
    std::string unreached;
    for (const std::string& screen : screens)
        if (!reached.count(screen) && !unreachableScreens().count(screen)) unreached += " " + screen;
    EXPECT_EQ("", unreached) << "screens no tour reached";
}

} // namespace
