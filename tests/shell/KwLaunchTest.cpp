// The launch, the logo scene's timeline, the background and foreground switches and the
// local notifications they schedule and cancel.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ScriptedJavaSide.h"
#include "ShellTestSupport.h"
#include "VxNetwork.h"
#include "data/KwBuildingAttributes.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "shell/KwAppDelegate.h"
#include "shell/KwGameLoadingScene.h"
#include "shell/KwLogoScene.h"
#include "shell/KwNotificationManager.h"

namespace {

// Runs the real app delegate on the test engine and reads what it did from the director's call
// journal, the audio events and the commands sent to the scripted Java side. Launch leaves the
// start to each test, Background begins with the app launched and the journals emptied, and
// Notifications adds a table of player states to that. Time passes only when a test steps the
// frame clock, so the logo's changes can be checked between two moments. Several singletons
// outlive a test, so they are purged around each one.
class Launch : public kwtest::EngineTest {
protected:
    void SetUp() override
    {
        kwtest::EngineTest::SetUp();
        // The audio events of earlier tests would otherwise count as this launch's own.
        engine::AudioEngine::shared()->reset();
        // Purged first, so that finding both managers after a launch proves that the launch
        // created them.
        KwNotificationManager::purge();
        KwUIManager::purge();
    }
    void TearDown() override
    {
        // The delegate goes first, while the singletons it works with still exist. Deleting null
        // does nothing, which covers a test that has already deleted it.
        delete app;
        VxNetwork::shared()->stop();
        KwNotificationManager::purge();
        KwUIManager::purge();
        KwMainUI::destroyShared();
        KwPlayer::destroyShared();
        KwLogic::destroyShared();
        // One test widens the frame to 1136, so the usual size is put back for the rest.
        engine::GLView::shared()->setFrameSize(engine::Size(960, 640));
        kwtest::EngineTest::TearDown();
    }
    void launch()
    {
        app = new KwAppDelegate();
        // A fatal assertion inside a helper leaves only the helper; the calling test still goes
        // on.
        ASSERT_TRUE(app->run());
    }
    // True only when the running scene's first child is the logo scene and that holds exactly one
    // child, a sprite with the given texture. A picture left behind under the next one therefore
    // counts as a failure.
    bool logoShows(const char* file)
    {
        engine::Scene* scene = engine::Director::shared()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return false;
        auto* logo = dynamic_cast<KwLogoScene*>(scene->getChildren()[0]);
        if (!logo || logo->getChildren().size() != 1) return false;
        auto* sprite = dynamic_cast<engine::Sprite*>(logo->getChildren()[0]);
        return sprite && sprite->getTexture() && sprite->getTexture()->getName() == file;
    }
    bool startUpSceneRuns()
    {
        engine::Scene* scene = engine::Director::shared()->getRunningScene();
        return scene && !scene->getChildren().empty() &&
               dynamic_cast<KwGameLoadingScene*>(scene->getChildren()[0]) != nullptr;
    }

    KwAppDelegate* app = nullptr;
    kwtest::ScriptedJavaSide java;
};

TEST_F(Launch, SetsTheDisplayUpInOrderAndRunsTheLogo)
{
    // A frame wider than the design's shape: EXACT_FIT stretches 480 by 320 over it unevenly, 1136
    // / 480 = 2.37 across and 640 / 320 = 2 down, while the content scale stays 2.
    engine::GLView::shared()->setFrameSize(engine::Size(1136, 640));
    kwtest::LogCapture log;
    launch();
    engine::Director* director = engine::Director::shared();
    // The whole journal is compared, so an added, dropped or reordered call fails. The texture
    // settings come after the logo scene has been handed to the director.
    EXPECT_EQ((std::vector<std::string>{"setOpenGLView", "setContentScaleFactor", "setDesignResolutionSize",
                                        "setProjection", "setDepthTest", "setDisplayStats", "setAnimationInterval",
                                        "runWithScene", "setDefaultTextureFormat",
                                        "setPVRImagesHavePremultipliedAlpha"}),
              director->getCallJournal());
    EXPECT_FLOAT_EQ(2.0f, director->getContentScaleFactor());
    EXPECT_FLOAT_EQ(480, director->getWinSize().width);
    EXPECT_FLOAT_EQ(320, director->getWinSize().height);
    EXPECT_EQ(engine::ResolutionPolicy::EXACT_FIT, director->getResolutionPolicy());
    EXPECT_EQ(engine::Projection::PROJECTION_2D, director->getProjection());
    EXPECT_FALSE(director->isDepthTest());
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(1.0 / 30, director->getAnimationInterval());
    EXPECT_EQ(engine::TextureFormat::RGBA4444, director->getDefaultTextureFormat());
    EXPECT_FALSE(director->getPVRImagesHavePremultipliedAlpha());
    EXPECT_TRUE(log.contains("new frame size:1136.000000, 640.000000"));
    // Pending notifications of an earlier run go at launch.
    EXPECT_EQ((std::vector<std::string>{"CancelAllNotification"}), java.commands());
    EXPECT_NE(nullptr, KwNotificationManager::_shared);
    EXPECT_NE(nullptr, KwUIManager::_shared);
    // The UI manager has to be registered for keypad events from the launch on.
    EXPECT_TRUE(engine::Director::shared()->getKeypadDispatcher()->isRegistered(KwUIManager::_shared));
}

TEST_F(Launch, TheDelegateStopsTheAudioEngineWhenItGoes)
{
    launch();
    delete app;
    // Cleared so that TearDown does not delete the delegate a second time.
    app = nullptr;
    const std::vector<engine::AudioEngine::Event>& events = engine::AudioEngine::shared()->events();
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // recorded.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ("end", events.back().what);
}

TEST_F(Launch, LogoTimelineOnTheFrameClock)
{
    launch();
    EXPECT_TRUE(logoShows(KwLogoScene::PLATFORM_LOGO));
    // The moments lie on both sides of one second, not on it, so that rounding in the summed frame
    // times cannot decide the result.
    step.seconds(0.95f);
    EXPECT_TRUE(logoShows(KwLogoScene::PLATFORM_LOGO));
    step.seconds(0.1f); // 1.05 s
    EXPECT_TRUE(logoShows(KwLogoScene::LOADING_PICTURE));
    EXPECT_FALSE(startUpSceneRuns());
    step.seconds(0.15f); // past 1.1 s: the start-up scene is built and takes over next frame
    step.frames(1);
    EXPECT_TRUE(startUpSceneRuns());
}

TEST_F(Launch, MissingPicturesLeaveTheLogoEmptyAndTheRoadGoesOn)
{
    // The resource root is pointed at a folder in which the logo pictures are not found.
    engine::FileUtils::shared()->setResourceRoot(kwtest::fixturesDir() + "images/");
    launch();
    EXPECT_FALSE(logoShows(KwLogoScene::PLATFORM_LOGO));
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    // The logo scene itself still runs with no picture in it, and its timer carries the launch on
    // to the start-up scene.
    ASSERT_EQ(1u, scene->getChildren().size());
    EXPECT_TRUE(scene->getChildren()[0]->getChildren().empty());
    step.seconds(1.3f);
    EXPECT_TRUE(startUpSceneRuns());
}

TEST_F(Launch, TheUnreachedPublisherLogoLeadsBackToThePlatformLogo)
{
    launch();
    auto* logo = static_cast<KwLogoScene*>(engine::Director::shared()->getRunningScene()->getChildren()[0]);
    // Stops the normal timeline, which would otherwise replace the picture under test within the
    // next second.
    logo->unscheduleAllSelectors();
    logo->showZPlogo();
    step.seconds(1.05f);
    EXPECT_TRUE(logoShows(KwLogoScene::PLATFORM_LOGO));
}

class Background : public Launch {
protected:
    void SetUp() override
    {
        Launch::SetUp();
        launch();
        // The launch has filled both journals. Emptied here, they show only what the switch to the
        // background or foreground does.
        engine::Director::shared()->clearCallJournal();
        java.clear();
        // Music has to be playing already, or pausing and resuming it could not be told from
        // silence.
        engine::AudioEngine::shared()->playBackgroundMusic("Music/music_login.mp3");
    }
    // A player of level 1 whose points are short and whose two buildings bring income.
    void gameRuns()
    {
        // Brings the static data up before the player is used.
        KwStaticInfo::shared();
        KwPlayer* player = KwPlayer::shared();
        player->level = 1;
        // Both kinds of points start at zero with a part of the current wait left, so each has a
        // countdown to full and earns its own notification.
        player->pvePoint = 0;
        player->pveRemainSec = 30;
        player->pvpPoint = 0;
        player->pvpRemainSec = 40;
        KwLogic::shared()->setInGame(true);
    }
};

TEST_F(Background, OutsideTheGameStopsTheLoopAndPausesTheMusicButSchedulesNothing)
{
    app->enterBackground();
    engine::Director* director = engine::Director::shared();
    // The loop stops before the picture for the background is set.
    EXPECT_EQ((std::vector<std::string>{"stopAnimation", "setLoadFile", "setDepthTest"}), director->getCallJournal());
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(KwAppDelegate::BACKGROUND_PICTURE, director->getLoadFile());
    EXPECT_FALSE(engine::AudioEngine::shared()->isBackgroundMusicPlaying());
    // No game is running, so there are no points or income to announce.
    EXPECT_TRUE(java.commands().empty());
}

TEST_F(Background, InTheGameSchedulesTheCallBacksAndTheForegroundCancelsThem)
{
    gameRuns();
    auto* building = new KwBuildingAttributes(0);
    building->incomeSeconds = 77;
    KwPlayer::shared()->buildings[0] = building;
    app->enterBackground();
    // One alarm each for energy, stamina and the building's income.
    EXPECT_EQ(3u, java.arguments("StartAlarm").size());

    app->enterForeground();
    engine::Director* director = engine::Director::shared();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_TRUE(director->getLoadFile().empty());
    EXPECT_TRUE(engine::AudioEngine::shared()->isBackgroundMusicPlaying());
    // Going to the background cancels nothing: the single cancel follows the three alarms and
    // belongs to the return.
    EXPECT_EQ((std::vector<std::string>{"StartAlarm", "StartAlarm", "StartAlarm", "CancelAllNotification"}),
              java.commands());
    // The frame loop runs again.
    unsigned long frames = director->getFrameCount();
    step.frames(2);
    EXPECT_EQ(frames + 2, director->getFrameCount());
}

TEST_F(Background, ForegroundAlwaysCancelsAndLeavesDepthTestAlone)
{
    engine::Director::shared()->setDepthTest(true);
    // The line above is itself journalled, so the journal is emptied again before the call under
    // test.
    engine::Director::shared()->clearCallJournal();
    // Called without a switch to the background before it: the cancel does not depend on anything
    // having been scheduled.
    app->enterForeground();
    EXPECT_EQ((std::vector<std::string>{"CancelAllNotification"}), java.commands());
    EXPECT_EQ((std::vector<std::string>{"startAnimation"}), engine::Director::shared()->getCallJournal());
    EXPECT_TRUE(engine::Director::shared()->isDepthTest());
}

// One row of the schedule table. An entry of expected is either the word energy or stamina, which
// the test turns into the full text and countdown, or the seconds of the income alarm as digits.
struct NotificationCase {
    const char* name;
    bool fullEnergy;
    bool fullStamina;
    std::vector<unsigned> incomeSeconds; // one building per entry
    std::vector<std::string> expected;   // StartAlarm arguments
};
void PrintTo(const NotificationCase& c, std::ostream* os) { *os << c.name; }

// Background already derives from the test base class, so only the parameter interface is added; a
// second base would make the fixture ambiguous.
class Notifications : public Background, public ::testing::WithParamInterface<NotificationCase> {};

TEST_P(Notifications, ScheduleWhatWillBeFullOrReady)
{
    const NotificationCase& c = GetParam();
    gameRuns();
    KwPlayer* player = KwPlayer::shared();
    // The maximum is asked for after gameRuns has set the level.
    if (c.fullEnergy) player->pvePoint = player->getMaxPVEPoints();
    if (c.fullStamina) player->pvpPoint = player->getMaxPVPPoints();
    unsigned slot = 0;
    for (unsigned seconds : c.incomeSeconds) {
        auto* building = new KwBuildingAttributes(0);
        building->incomeSeconds = seconds;
        // A building with zero seconds takes a slot too, so the scheduler has to step over it
        // instead of stopping there.
        player->buildings[slot++] = building;
    }
    // The countdowns are read from the player, not written into the table, so the table does not
    // depend on how fast points come back. Text and seconds are joined by ###.
    std::vector<std::string> expected;
    for (const std::string& e : c.expected) {
        if (e == "energy")
            expected.push_back(std::string(KwNotificationManager::ENERGY_FULL_TEXT) + "###" +
                               std::to_string(player->getPVEPointsCountDownToFull()));
        else if (e == "stamina")
            expected.push_back(std::string(KwNotificationManager::STAMINA_FULL_TEXT) + "###" +
                               std::to_string(player->getPVPPointsCountDownToFull()));
        else
            expected.push_back(std::string(KwNotificationManager::INCOME_READY_TEXT) + "###" + e);
    }
    KwNotificationManager::shared()->scheduleAllNotifications();
    // The order is part of the check: energy, stamina, then income.
    EXPECT_EQ(expected, java.arguments("StartAlarm"));
}

// Only the building that is ready first gets an alarm, and zero seconds do not count: of 600, 0,
// 120 and 900 the alarm is set for 120. With nothing but zeros, or no building at all, there is no
// income alarm.
INSTANTIATE_TEST_SUITE_P(
    Cases, Notifications,
    ::testing::Values(
        NotificationCase{"All", false, false, {600, 0, 120, 900}, {"energy", "stamina", "120"}},
        NotificationCase{"FullEnergy", true, false, {50}, {"stamina", "50"}},
        NotificationCase{"FullBoth", true, true, {50}, {"50"}},
        NotificationCase{"NoIncomeDue", false, false, {0, 0}, {"energy", "stamina"}},
        NotificationCase{"Nothing", true, true, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
