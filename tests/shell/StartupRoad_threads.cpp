// The start-up road end to end over loopback: a resource host (version, list, files and the
// server list) and a game server, with a Java side that answers the platform's commands the
// way the phone does (on the inbox, later). Each branch of the road is one case of the table.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "Director.h"
#include "LabelBMFont.h"
#include "LogicFixture.h"
#include "KwSampleServer.h"
#include "LoopbackServer.h"
#include "TempDir.h"
#include "Scene.h"
#include "Sprite.h"
#include "UserDefault.h"
#include "VxButton.h"
#include "VxJavaBridge.h"
#include "VxNetwork.h"
#include "VxPlatform.h"
#include "VxProgressBar.h"
#include "VxResource.h"
#include "VxText.h"
#include "VxTouchableSpriteSimple.h"
#include "city/KwMainCityScene.h"
#include "data/KwMessageManager.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwGameLoadingScene.h"
#include "shell/KwNoticeLayer.h"
#include "shell/KwServerManager.h"

namespace {

// An answer with an empty offer list, set for every case in SetUp. A case that queues a failure
// for getMerchandises stops the road short of the city.
const char* kMerchandises = R"({"jsonrpc":"2.0","id":1,"result":{"merchandises":[]}})";

// What the resource host and the Java side answer in one case.
struct RoadScript {
    std::string config = "test";                        // the online parameter
    // The inbox message name and its text, posted once for each QmChekcVersion command.
    // CheckUpdate with an empty text or CheckUpdateResult with "no" lets the road go on.
    // CheckUpdate with "2.0" or CheckUpdateResult with "yes" ends at the new-version panel.
    std::pair<std::string, std::string> version = {"CheckUpdateResult", "no"};
    bool versionChecked = false;                        // a restart: the check was made before
    std::string resourceVersion = "0";
    int versionStatus = 200;
    std::string resourceList = "{}";
    int fileStatus = 200;
    int serversStatus = 200;
    std::string serversBody;                            // empty: one normal and one maintained server
    std::string lastServer;                             // stored "LAST_SELECTED_SERVER"
    // Called by prepare after SetUp has set the default answers, so a case only states where its
    // game server differs.
    std::function<void(kwtest::GameServer&)> game = [](kwtest::GameServer&) {};
};

// Where the road stops.
enum Stop {
    STOP_CITY,         // the city replaced the start-up scene
    STOP_NEW_VERSION,  // the new-version panel
    STOP_RESTART,      // the restart panel
    STOP_RELOGIN,      // the re-login panel
    STOP_SERVER_PANEL, // the server line, the start button not usable
    STOP_AVATAR,       // the avatar choice after a refused creation
    STOP_WAITING,      // the start answered, the shop offers failed
};

// A row may leave out its last fields: the player is then a known one and the stored server is
// empty. The test compares stored where the road ends in the city or waits for the offers.
struct RoadCase {
    const char* name;
    std::function<void(RoadScript&)> script;
    Stop stop;
    bool newPlayer = false;
    const char* stored = ""; // "LAST_SELECTED_SERVER" afterwards
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoadCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }

// Both entries carry the same address, so id and status alone tell them apart: "1" can be started,
// "2" is in maintenance.
std::string twoServers(const std::string& address)
{
    // In each piece the quote just before the closing )" belongs to the JSON and opens or closes
    // the address value. Dropping one breaks the whole list.
    return R"({"servers":[{"id":"1","name":"一服","address":")" + address +
           R"(","status":"hot","message":""},{"id":"2","name":"二服","address":")" + address +
           R"(","status":"maintain","message":"维护中"}]})";
}

const RoadCase kRoadCases[] = {
    {"KnownPlayer", [](RoadScript&) {}, STOP_CITY, false, "1"},
    {"NewPlayer", [](RoadScript& s) { s.game = [](kwtest::GameServer& g) { g.queueError("info", -20001); }; },
     STOP_CITY, true, "1"},
    {"RestartSkipsTheVersionCheck", [](RoadScript& s) { s.versionChecked = true; }, STOP_CITY, false, "1"},
    {"VersionUpToDate", [](RoadScript& s) { s.version = {"CheckUpdate", ""}; }, STOP_CITY, false, "1"},
    {"NewVersionFound", [](RoadScript& s) { s.version = {"CheckUpdate", "2.0"}; }, STOP_NEW_VERSION},
    {"NewVersionAccepted", [](RoadScript& s) { s.version = {"CheckUpdateResult", "yes"}; }, STOP_NEW_VERSION},
    {"ResourcesDownloaded",
     [](RoadScript& s) {
         s.resourceVersion = "2";
         // The number listed is far above the 16 bytes prepare serves for this file, and the case
         // still expects the city, so the road must not stop on that difference.
         s.resourceList = R"({"scene_pack.txt":["a1",2500000]})";
     },
     STOP_CITY, false, "1"},
    {"ResourceCheckFails", [](RoadScript& s) { s.versionStatus = 500; }, STOP_RESTART},
    {"ResourceDownloadFails",
     [](RoadScript& s) {
         s.resourceVersion = "2";
         s.resourceList = R"({"scene_pack.txt":["a1",16]})";
         s.fileStatus = 404;
     },
     STOP_RESTART},
    {"UnknownConfigTakesTheBuildAddress", [](RoadScript& s) { s.config = "beta"; }, STOP_CITY, false, "1"},
    {"ServerListHttpError", [](RoadScript& s) { s.serversStatus = 500; }, STOP_RESTART},
    {"ServerListNotJson", [](RoadScript& s) { s.serversBody = "<html>"; }, STOP_RESTART},
    {"ServerListEmpty", [](RoadScript& s) { s.serversBody = R"({"servers":[]})"; }, STOP_RESTART},
    {"ServerInMaintenance", [](RoadScript& s) { s.lastServer = "2"; }, STOP_SERVER_PANEL, false, "2"},
    {"StartRefused", [](RoadScript& s) { s.game = [](kwtest::GameServer& g) { g.queueError("info", -12345); }; },
     STOP_RELOGIN},
    {"StartLost", [](RoadScript& s) { s.game = [](kwtest::GameServer& g) { g.queueStatus("info", 502); }; },
     STOP_RELOGIN},
    {"CreationRefused",
     [](RoadScript& s) {
         s.game = [](kwtest::GameServer& g) {
             // The info error opens the avatar choice, as in NewPlayer, and the init error refuses
             // the creation once. The second attempt then gets the init answer set in SetUp and
             // reaches the city.
             g.queueError("info", -20001);
             g.queueError("init", -20005);
         };
     },
     STOP_AVATAR, true, "1"},
    {"LargeStartAnswer",
     [](RoadScript& s) {
         s.game = [](kwtest::GameServer& g) {
             // The padding alone is 300000 characters, so the progress maximum checked at the end
             // has to exceed that number.
             std::string padding(300000, 'x');
             g.queueAnswer("info", R"({"jsonrpc":"2.0","id":1,"result":{"level":3,"pad":")" + padding + "\"}}");
             // Failing the offers keeps the loading scene in place, so its bar and label can still
             // be read after the start answer.
             g.queueStatus("getMerchandises", 500);
         };
     },
     STOP_WAITING, false, "1"},
};

class RoadFixture : public kwtest::LogicTest {
protected:
    void SetUp() override
    {
        LogicTest::SetUp();
        // The server list and the start-up scene are reached through statics and would carry over
        // from one test to the next, so both are cleared here and again in TearDown.
        KwServerManager::shared()->clearServers();
        KwGameLoadingScene::releaseDelegateScene();
        VxPlatform::setPlatformImpl(VX_PLATFORM_ANDROID);
        VxResource::shared()->init();
        engine::UserDefault::shared()->reload();
        server->answer("getMerchandises", kMerchandises);
        std::ifstream init(kwtest::fixturesDir() + "game/new_lord/init.json");
        std::stringstream text;
        // If the fixture file can't be opened, nothing is copied and the init answer is an empty
        // text; the sign is then a new-player case that fails, not an error here.
        text << init.rdbuf();
        server->answer("init", text.str());
        java->answer("IsUsingWifi", "1");
        java->answer("GetLoginState", "0");
        KwGameLoadingScene::setResourceAddress(resources.url("/static/").c_str());
    }
    void TearDown() override
    {
        KwGameLoadingScene::releaseDelegateScene();
        KwServerManager::shared()->clearServers();
        LogicTest::TearDown();
    }

    // Must run before startRoad, because the scene begins asking as soon as it runs. The server
    // list is built here since it needs the game server's address.
    void prepare(const RoadScript& s)
    {
        java->answer("MobClickGetConfigParam", s.config);
        if (s.versionChecked) {
            // Makes the check ahead of the road, then drops the recorded command. The test can so
            // expect no QmChekcVersion at all, and answerPlatform never replies to this one.
            VxPlatform::shared()->updateVersion();
            java->clear();
        }
        resources.answer("/static/resource.ver", s.versionStatus, s.resourceVersion);
        resources.answer("/static/resource.lst", 200, s.resourceList);
        resources.answer("/static/scene_pack.txt", s.fileStatus, std::string(16, 'r'));
        resources.answer("/static/servers.json", s.serversStatus,
                         s.serversBody.empty() ? twoServers(server->address()) : s.serversBody);
        if (!s.lastServer.empty()) engine::UserDefault::shared()->setStringForKey("LAST_SELECTED_SERVER", s.lastServer);
        s.game(*server);
        _version = s.version;
    }

    // The Java side's later answers, raised once per command sent.
    void answerPlatform()
    {
        // Works on a copy and remembers its length in _seen, so each command is answered once and
        // one sent meanwhile waits for the next call. The recorded list must not be cleared after
        // the first call, or new commands below _seen would go unanswered.
        std::vector<std::string> sent = java->commands();
        for (std::size_t i = _seen; i < sent.size(); ++i) {
            if (sent[i] == "MobClickUpdateConfig") VxJavaInbox::shared()->post("UpdateConfigSuccess", "");
            else if (sent[i] == "QmChekcVersion") VxJavaInbox::shared()->post(_version.first, _version.second);
            else if (sent[i] == "PlatformLogin") VxJavaInbox::shared()->post("LoginSuccess", "0");
        }
        _seen = sent.size();
    }
    // Waits in these tests have to go through here: a plain framesUntil would leave the platform's
    // commands without a reply and the road would stand still. The answers are posted before the
    // condition is looked at.
    bool until(const std::function<bool()>& done, int timeoutMs = 8000)
    {
        return framesUntil(
            [&] {
                answerPlatform();
                return done();
            },
            timeoutMs);
    }
    std::string sentMethods() const
    {
        std::string out;
        for (const std::string& method : server->methods()) out += method + " ";
        return out;
    }
    // Can be null before the road starts or while a restart swaps scenes, so a condition that may
    // run then has to test it first.
    KwGameLoadingScene* scene() { return KwGameLoadingScene::getDelegateScene(); }
    bool inCity()
    {
        engine::Scene* running = engine::Director::shared()->getRunningScene();
        return running && !running->getChildren().empty() &&
               dynamic_cast<KwMainCityScene*>(running->getChildren()[0]) != nullptr;
    }
    // The panels share one button tag, so the picture's frame name tells which panel is up.
    bool panelButton(const char* frame)
    {
        engine::Node* panel = scene() ? scene()->getStartupPanel() : nullptr;
        if (!panel) return false;
        for (engine::Node* child : panel->getChildren()) {
            // The re-login panel is a child that holds the button itself; for the others the
            // button sits directly on the start-up panel.
            engine::Node* holder = child->getTag() == KwGameLoadingScene::TAG_RELOGIN_PANEL ? child : panel;
            VxButton* button = dynamic_cast<VxButton*>(holder->getChildByTag(KwGameLoadingScene::TAG_PANEL_BUTTON));
            if (button && button->getButtonImage() && button->getButtonImage()->getFrameName() == frame) return true;
        }
        return false;
    }
    void startRoad()
    {
        // One frame is stepped after the replacement because the tests read scene() straight away.
        engine::Director::shared()->replaceScene(KwGameLoadingScene::scene());
        step.frames(1);
    }
    // Taps the avatar and the creation button as a player would.
    void createLord(int avatarTag)
    {
        // A failed assertion leaves only this helper, not the calling test. The avatar is chosen
        // before the creation, since the request carries the current choice: createLord(2) sends
        // "avatar":2.
        engine::Node* layer = scene()->getCreateLayer();
        ASSERT_NE(nullptr, layer);
        scene()->_onSelectAvatar(layer->getChildByTag(avatarTag));
        scene()->_onCreateUser(layer->getChildByTag(KwGameLoadingScene::TAG_CREATE_BUTTON));
    }

    kwtest::LoopbackServer resources;

private:
    // The starting value serves the sample server test, which never calls prepare; its version
    // check is answered with "no".
    std::pair<std::string, std::string> _version = {"CheckUpdateResult", "no"};
    std::size_t _seen = 0;
};

class StartupRoadTest : public RoadFixture, public ::testing::WithParamInterface<RoadCase> {};

// The road against the sample servers: its resource host, server list and game server.
class SampleServerRoadTest : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        java->answer("MobClickGetConfigParam", "public");
        KwSampleServerOptions options;
        options.resourceDir = kwtest::fixturesDir() + "startup/resources";
        options.stateDir = state.path() + "state";
        ASSERT_TRUE(sample.start(options));
        // Replaces the loopback address set by the base SetUp, so it has to come after it and
        // after the start that makes the address known.
        KwGameLoadingScene::setResourceAddress(sample.resourceBase().c_str());
    }
    void TearDown() override
    {
        // The scene and the server list are let go while the sample server is still running; it
        // stops last.
        RoadFixture::TearDown();
        sample.stop();
    }
    void tapStart()
    {
        ASSERT_TRUE(until([&] { return scene()->getStartButton() != nullptr; }));
        scene()->_checkPlatformStatus(scene()->getStartButton());
    }

    // Declared before the server so that it is destroyed after it: the state directory outlives
    // the server writing there.
    kwtest::TempDir state;
    KwSampleServer sample;
};

} // namespace

TEST_F(SampleServerRoadTest, NewLordReachesTheCityAndAfterARestartComesBackAsAKnownOne)
{
    startRoad();
    tapStart();
    ASSERT_TRUE(until([&] { return scene()->getCreateLayer() != nullptr; }));
    createLord(3);
    ASSERT_TRUE(until([&] { return inCity(); }));
    EXPECT_EQ(1u, KwTutorialManager::shared()->getCurrentTutorial());
    EXPECT_EQ("1", engine::UserDefault::shared()->getStringForKey("LAST_SELECTED_SERVER"));
    EXPECT_EQ(KwServerManager::shared()->getSelectedServer()->address, sample.gameAddress("1"));
    // The two resource files were fetched into the writable directory.
    EXPECT_EQ(2, static_cast<int>(VxResource::shared()->getCacheList()->count()) - 1);
    EXPECT_EQ(1u, java->arguments("QmChekcVersion").size());

    logic->restartGame();
    // All three parts are needed: the city may still be running just after the restart, and the
    // scene may not exist yet or have no button.
    ASSERT_TRUE(until([&] { return !inCity() && scene() && scene()->getStartButton(); }));
    EXPECT_EQ(scene(), VxPlatform::shared()->getPlatformDelegate());
    tapStart();
    ASSERT_TRUE(until([&] { return inCity(); }));
    EXPECT_FALSE(KwGameLoadingScene::getDelegateScene()->getCreateLayer());
    // No second version check, and the lord was not created again.
    EXPECT_EQ(1u, java->arguments("QmChekcVersion").size());
    EXPECT_TRUE(logic->isInGame());
}

TEST_P(StartupRoadTest, RunsToWhereTheBranchEnds)
{
    const RoadCase& c = GetParam();
    RoadScript s;
    c.script(s);
    prepare(s);
    startRoad();
    ASSERT_NE(nullptr, scene());
    EXPECT_EQ(scene(), VxPlatform::shared()->getPlatformDelegate());

    // These two stops come before the server line, so they return here; every other stop goes on
    // to the start button.
    switch (c.stop) {
    case STOP_NEW_VERSION:
        ASSERT_TRUE(until([&] { return panelButton("DL_btn_gengxin.png"); }));
        // No resource request may go out before the version question is settled.
        EXPECT_EQ(0u, resources.requestsTo("/static/resource.ver").size());
        scene()->_gotoAppstore(nullptr);
        EXPECT_EQ(std::vector<std::string>{""}, java->arguments("DownLoadAPK"));
        return;
    case STOP_RESTART:
        ASSERT_TRUE(until([&] { return panelButton("DL_btn_chongxinlianjie.png"); }));
        EXPECT_EQ(nullptr, scene()->getServerPanel());
        EXPECT_TRUE(java->arguments("PlatformLogin").empty());
        return;
    default: break;
    }

    // The server line and the start button.
    ASSERT_TRUE(until([&] { return scene()->getStartButton() != nullptr; }));
    EXPECT_EQ(s.versionChecked ? 0u : 1u, java->arguments("QmChekcVersion").size());
    EXPECT_EQ(resources.url("/static/"), VxResource::shared()->getBaseAddress());
    if (s.config == "beta") {
        EXPECT_TRUE(logs->contains("the build's resource address taken"));
    }
    if (s.resourceVersion == "2") {
        EXPECT_EQ(1u, resources.requestsTo("/static/scene_pack.txt").size());
        // The remaining size was shown while the file came.
        std::string shown = scene()->getProgressLabel()->getString();
        // The sentinel shows a failed parse. sscanf returns 1 even without the unit, so the number
        // is printed again and compared: "2.50 MB" passes, "2.5 MB" does not.
        double megabytes = -1;
        EXPECT_EQ(1, std::sscanf(shown.c_str(), "%lf MB", &megabytes)) << shown;
        EXPECT_EQ(shown, VxFormat("%.2f MB", megabytes));
        EXPECT_GE(megabytes, 0.0);
        EXPECT_FALSE(scene()->getProgressBar()->isVisible());
    }
    VxButton* start = scene()->getStartButton();
    if (c.stop == STOP_SERVER_PANEL) {
        EXPECT_TRUE(start->isGreyScale());
        EXPECT_FALSE(start->isTouchEnabled());
        EXPECT_EQ("2", KwServerManager::shared()->getSelectedServer()->id);
        return;
    }
    EXPECT_FALSE(start->isGreyScale());
    EXPECT_TRUE(start->isTouchEnabled());
    // Showing the line must not store the default server. The entry is still empty after a refused
    // start and holds "1" once the start was answered.
    EXPECT_EQ("", engine::UserDefault::shared()->getStringForKey("LAST_SELECTED_SERVER"));
    scene()->_checkPlatformStatus(start);
    // The platform login names the default server, then the start request goes out.
    ASSERT_TRUE(until([&] { return server->count("info") > 0; }));
    EXPECT_EQ(std::vector<std::string>{"1"}, java->arguments("PlatformLogin"));

    if (c.stop == STOP_RELOGIN) {
        ASSERT_TRUE(until([&] { return panelButton("DL_btn_chongxindenglu.png"); }));
        EXPECT_EQ("", engine::UserDefault::shared()->getStringForKey("LAST_SELECTED_SERVER"));
        return;
    }
    if (c.newPlayer) {
        ASSERT_TRUE(until([&] { return scene()->getCreateLayer() != nullptr; }));
        EXPECT_EQ(nullptr, scene()->getStartupPanel());
        EXPECT_EQ(nullptr, scene()->getProgressBar());
        VxTouchableSpriteSimple* first = scene()->getSelectedAvatar();
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(0, first->getTag());
        // A tap on the selected avatar changes nothing.
        scene()->_onSelectAvatar(first);
        EXPECT_EQ(first, scene()->getSelectedAvatar());
        EXPECT_EQ(255, first->getImage()->getColor().r);
        createLord(2);
        EXPECT_EQ(105, first->getImage()->getColor().r);
        ASSERT_TRUE(until([&] { return server->count("init") > 0; }));
        // Compared as text, so the order of the keys counts as well as their values.
        EXPECT_EQ(R"({"device_hash":"u-test-42","nickname":"神秘主公","avatar":2})", server->calls("init")[0].params);
    }
    if (c.stop == STOP_AVATAR) {
        engine::Node* layer = scene()->getCreateLayer();
        ASSERT_TRUE(until([&] { return layer->getChildByTag(KwGameLoadingScene::TAG_CREATE_BUTTON) != nullptr; }));
        EXPECT_EQ(nullptr, layer->getChildByTag(KwGameLoadingScene::TAG_ENTERING));
        bool notice = false;
        for (engine::Node* child : layer->getChildren()) {
            KwNoticeLayer* n = dynamic_cast<KwNoticeLayer*>(child);
            if (n && n->getText() == "创建用户失败") notice = true;
        }
        EXPECT_TRUE(notice);
        // The player tries again and gets in.
        createLord(1);
        ASSERT_TRUE(until([&] { return inCity(); }));
        return;
    }
    if (c.stop == STOP_WAITING) {
        ASSERT_TRUE(until([&] { return server->count("getMerchandises") > 0; }));
        // Lets the failed offers answer take effect first; checked at once, the scene would still
        // be there merely because the answer had not come.
        ASSERT_TRUE(settle());
        EXPECT_FALSE(inCity());
        EXPECT_EQ("100%", scene()->getProgressLabel()->getString());
        EXPECT_EQ(scene()->getProgressBar()->getProgressMax(), scene()->getProgressBar()->getProgress());
        EXPECT_GT(scene()->getProgressBar()->getProgressMax(), 300000);
        EXPECT_EQ(c.stored, engine::UserDefault::shared()->getStringForKey("LAST_SELECTED_SERVER"));
        return;
    }
    ASSERT_TRUE(until([&] { return inCity(); })) << sentMethods();
    EXPECT_EQ(c.stored, engine::UserDefault::shared()->getStringForKey("LAST_SELECTED_SERVER"));
    EXPECT_TRUE(logic->isInGame());
    EXPECT_EQ(c.newPlayer ? 1u : 0u, KwTutorialManager::shared()->getCurrentTutorial());
    EXPECT_EQ(1u, server->count("getSystemNotice"));
}

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Branches, StartupRoadTest, ::testing::ValuesIn(kRoadCases),
                         [](const ::testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });
