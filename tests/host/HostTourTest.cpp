// Reading tour files: every kind of step, the time limit carried to later steps, and lines
// that are refused with the line named.
#include <gtest/gtest.h>

#include "HostTour.h"
#include "TempDir.h"

namespace {

using host::HostTour;
using host::TourStep;
using host::TourTarget;

// Feeds tour texts to HostTour::parse and tour files to HostTour::load, then compares the steps or
// the error text with what each test expects. Both return success as a bool and fill the step
// vector and error string passed in by the caller. A step records its kind, targets, text,
// seconds, line and source, and which of these matter depends on the kind. The built-in road,
// parsed by itself, gives the expected steps for a tour that includes it.
TEST(HostTour, ReadsEveryKindOfStepWithTheTimeLimitOfItsPlace)
{
    std::vector<TourStep> steps;
    std::string error;
    ASSERT_TRUE(HostTour::parse("# a comment\n"
                                "\n"
                                "tap tag 3456\r\n"
                                "timeout 12.5\n"
                                "  tap frame FWQ_btn_kaishiyouxi.png\n"
                                "tap at 300 35.5   # a comment after a step\n"
                                "type  神秘 主公  \n"
                                "back\t# the back key\n"
                                "wait 2.5 # a pause\n"
                                "until scene KwMainCityScene or tag -7 or frame DL_btn_kaishibaye.png\n"
                                "tap optional frame DL_nanwen.png\n"
                                "picture city\n"
                                "picture\n"
                                "drag 400 160 100.5 150\n",
                                steps, error))
        << error;
    // Fourteen lines give eleven steps: the comment, the blank line and the timeout line add none.
    // An assert, since the indexes below would otherwise read past the end.
    ASSERT_EQ(11u, steps.size());

    EXPECT_EQ(TourStep::TAP, steps[0].kind);
    EXPECT_EQ(TourTarget::TAG, steps[0].targets[0].kind);
    EXPECT_EQ(3456, steps[0].targets[0].tag);
    EXPECT_FLOAT_EQ(HostTour::DEFAULT_TIMEOUT, steps[0].seconds);
    EXPECT_EQ(3, steps[0].line);
    EXPECT_EQ("tap tag 3456", steps[0].source);

    EXPECT_EQ(TourTarget::FRAME, steps[1].targets[0].kind);
    EXPECT_EQ("FWQ_btn_kaishiyouxi.png", steps[1].targets[0].name);
    EXPECT_FLOAT_EQ(12.5f, steps[1].seconds);
    EXPECT_EQ(5, steps[1].line);

    EXPECT_EQ(TourTarget::POINT, steps[2].targets[0].kind);
    EXPECT_FLOAT_EQ(300, steps[2].targets[0].x);
    EXPECT_FLOAT_EQ(35.5f, steps[2].targets[0].y);
    EXPECT_EQ("tap at 300 35.5", steps[2].source); // without its comment

    EXPECT_EQ(TourStep::TYPE, steps[3].kind);
    EXPECT_EQ("神秘 主公", steps[3].text); // inner blanks kept, outer ones not

    EXPECT_EQ(TourStep::BACK, steps[4].kind);
    EXPECT_EQ(TourStep::WAIT, steps[5].kind);
    // For a wait, seconds holds its own length and not the limit of 12.5 in force here.
    EXPECT_FLOAT_EQ(2.5f, steps[5].seconds);

    ASSERT_EQ(TourStep::UNTIL, steps[6].kind);
    // Each "or" starts another target of the same step, kept in the order written.
    ASSERT_EQ(3u, steps[6].targets.size());
    EXPECT_EQ(TourTarget::SCENE, steps[6].targets[0].kind);
    EXPECT_EQ("KwMainCityScene", steps[6].targets[0].name);
    EXPECT_EQ(-7, steps[6].targets[1].tag);
    EXPECT_EQ(TourTarget::FRAME, steps[6].targets[2].kind);
    EXPECT_FALSE(steps[6].optional);

    EXPECT_TRUE(steps[7].optional);
    EXPECT_EQ("DL_nanwen.png", steps[7].targets[0].name);

    EXPECT_EQ(TourStep::PICTURE, steps[8].kind);
    EXPECT_EQ("city", steps[8].text);
    EXPECT_EQ("", steps[9].text);

    ASSERT_EQ(TourStep::DRAG, steps[10].kind);
    ASSERT_EQ(2u, steps[10].targets.size());
    EXPECT_FLOAT_EQ(400, steps[10].targets[0].x);
    EXPECT_FLOAT_EQ(100.5f, steps[10].targets[1].x);
    EXPECT_FLOAT_EQ(150, steps[10].targets[1].y);
}

// A last word "return" is taken off the text, together with the blanks before it, and shows up as
// pressReturn. With the key the text may be empty; without text or key the step is refused, as the
// test below shows.
TEST(HostTour, ATypeStepMayEndWithTheReturnKey)
{
    struct Case {
        const char* line;
        const char* text;
        bool pressReturn;
    } cases[] = {
        {"type 神秘主公 return", "神秘主公", true},
        {"type  神秘 主公   return  ", "神秘 主公", true},
        {"type return", "", true},             // the return key alone
        {"type 主公return", "主公return", false}, // only a word of its own is the key
        {"type return 主公", "return 主公", false},
    };
    for (const Case& c : cases) {
        std::vector<TourStep> steps;
        std::string error;
        ASSERT_TRUE(HostTour::parse(c.line, steps, error)) << c.line << ": " << error;
        ASSERT_EQ(TourStep::TYPE, steps[0].kind) << c.line;
        EXPECT_EQ(c.text, steps[0].text) << c.line;
        EXPECT_EQ(c.pressReturn, steps[0].pressReturn) << c.line;
    }
}

TEST(HostTour, RefusesALineItDoesNotUnderstandAndNamesIt)
{
    // Some cases sit right at a limit: 481 and 321 are one past the screen, and a wait of 6
    // exceeds a limit of 5. 99999999999 does not fit a 32-bit int and 1e999 is beyond a double, so
    // neither is taken as a number. Known targets depend on the step: tap refuses scene and until
    // refuses at. The last case would pass as "picture a" if its "#" began a comment.
    struct Case {
        const char* tour;
        const char* error;
    } cases[] = {
        {"jump 3\n", "line 1: unknown step \"jump\""},
        {"picture a\ntap\n", "line 2: a target is missing"},
        {"tap tag x\n", "tag needs a whole number"},
        {"tap tag 99999999999\n", "tag needs a whole number"},
        {"tap at 10\n", "at needs two numbers"},
        {"tap scene KwMainCityScene\n", "unknown target \"scene\""},
        {"until at 1 2\n", "unknown target \"at\""},
        {"tap tag 1 tag 2\n", "unexpected \"tag\""},
        {"until tag 1 or\n", "a target is missing"},
        {"until frame\n", "frame needs a name"},
        {"wait\n", "wait needs the seconds"},
        {"wait -1\n", "wait needs the seconds"},
        {"wait 1e999\n", "wait needs the seconds"},
        {"type   \n", "type needs the text"},
        {"back now\n", "back takes nothing"},
        {"picture a b\n", "picture takes one word at most"},
        {"timeout 0\n", "line 1: timeout needs positive seconds"},
        {"# only a comment\n\n", "the tour has no step"},
        {"road now\n", "line 1: road takes nothing"},
        {"lord\n", "lord needs one file name"},
        {"drag 1 2 3\n", "drag needs four numbers"},
        {"lord a.json phone-2 more\n", "lord needs one file name and at most a device id"},
        {"lord a.json ../phone\n", "a device id has letters, digits, - and _ only"},
        {"relaunch\n", "relaunch needs one device id"},
        {"relaunch phone-2 b.json\n", "relaunch needs one device id"},
        {"relaunch ../device\n", "a device id has letters, digits, - and _ only"},
        {"tap at 9999 -5\n", "the point lies off the 480 x 320 screen"},
        {"tap at 481 10\n", "the point lies off the 480 x 320 screen"},
        {"drag 10 10 10 321\n", "the point lies off the 480 x 320 screen"},
        {"wait 1e9\n", "a wait of 1e+09 game seconds is longer than the time limit of 60 (see timeout)"},
        {"timeout 5\nwait 6\n", "line 2: a wait of 6 game seconds is longer than the time limit of 5"},
        {"picture a#b c\n", "picture takes one word at most"}, // a "#" inside a word is no comment
    };
    for (const Case& c : cases) {
        std::vector<TourStep> steps;
        std::string error;
        EXPECT_FALSE(HostTour::parse(c.tour, steps, error)) << c.tour;
        // Looked for as a part of the message, so a case may leave out the line prefix or the end
        // of a long sentence.
        EXPECT_NE(std::string::npos, error.find(c.error)) << c.tour << " gave: " << error;
        EXPECT_TRUE(steps.empty()) << c.tour;
    }
}

TEST(HostTour, TheBuiltInRoadReadsFromTheLogoIntoTheCity)
{
    std::vector<TourStep> steps;
    std::string error;
    ASSERT_TRUE(HostTour::parse(HostTour::defaultTourText(), steps, error)) << error;
    EXPECT_EQ(TourStep::PICTURE, steps[0].kind);
    EXPECT_EQ("KwGameLoadingScene", steps[1].targets[0].name);
    // Counted from the end, so exactly two steps must follow the arrival; adding or removing steps
    // there moves this index.
    const TourStep& arrival = steps[steps.size() - 3];
    ASSERT_EQ(TourStep::UNTIL, arrival.kind);
    EXPECT_EQ("KwMainCityScene", arrival.targets[0].name);
}

TEST(HostTour, ARoadStepPutsTheBuiltInRoadInItsPlace)
{
    std::vector<TourStep> road, steps;
    std::string error;
    ASSERT_TRUE(HostTour::parse(HostTour::defaultTourText(), road, error)) << error;
    ASSERT_TRUE(HostTour::parse("timeout 5\nroad\npicture after\n", steps, error)) << error;
    // The road's steps plus the one picture step; timeout adds none. The assert also keeps
    // steps[i] in range in the loop.
    ASSERT_EQ(road.size() + 1, steps.size());
    for (std::size_t i = 0; i < road.size(); ++i) EXPECT_EQ(road[i].source, steps[i].source) << i;
    // The road keeps its own time limits; the tour's own steps follow it.
    EXPECT_EQ(HostTour::DEFAULT_TIMEOUT, steps[1].seconds);
    EXPECT_EQ("after", steps.back().text);
}

// load joins a relative lord name to the folder of the tour file and leaves an absolute one as
// written. Only a.tour is created here, so reading the tour does not require the lord files to
// exist.
TEST(HostTour, ALordFileIsReadBesideTheTourFile)
{
    kwtest::TempDir dir;
    dir.write("a.tour", "lord veteran.json\nlord /abs/lord.json\npicture x\n");
    std::vector<TourStep> steps;
    std::string error;
    ASSERT_TRUE(HostTour::load(dir.file("a.tour"), steps, error)) << error;
    ASSERT_EQ(3u, steps.size());
    EXPECT_EQ(TourStep::LORD, steps[0].kind);
    EXPECT_EQ(dir.file("veteran.json"), steps[0].text);
    EXPECT_EQ("/abs/lord.json", steps[1].text);
}

// The device id after a lord file is optional, and without one device stays empty. A relaunch
// keeps its id in text, not in device.
TEST(HostTour, ALordMayGoToAnotherDeviceThatARelaunchThenPlays)
{
    kwtest::TempDir dir;
    dir.write("a.tour", "lord veteran.json\nlord second.json desktop-0002\nrelaunch desktop_3\n");
    std::vector<TourStep> steps;
    std::string error;
    ASSERT_TRUE(HostTour::load(dir.file("a.tour"), steps, error)) << error;
    ASSERT_EQ(3u, steps.size());
    EXPECT_EQ("", steps[0].device); // the run's own device
    EXPECT_EQ(TourStep::LORD, steps[1].kind);
    EXPECT_EQ(dir.file("second.json"), steps[1].text);
    EXPECT_EQ("desktop-0002", steps[1].device);
    EXPECT_EQ(TourStep::RELAUNCH, steps[2].kind);
    EXPECT_EQ("desktop_3", steps[2].text);
}

TEST(HostTour, AMissingTourFileIsNamed)
{
    std::vector<TourStep> steps;
    std::string error;
    EXPECT_FALSE(HostTour::load("/no/such/tour.txt", steps, error));
    // The whole message is compared, including the system's wording for a missing file, so a
    // platform that words it differently fails here.
    EXPECT_EQ("cannot read the tour file /no/such/tour.txt: No such file or directory", error);
}

} // namespace
