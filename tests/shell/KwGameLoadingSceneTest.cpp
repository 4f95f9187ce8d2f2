// The start-up scene on its own: its drawing (street, far sight, stars, flowers, cached
// animations), the platform delegate's handover between scenes, the start progress and the
// platform's purchase events.
#include <gtest/gtest.h>

#include <set>

#include "Animation.h"
#include "BusRecorder.h"
#include "Director.h"
#include "FarsightPictures.h"
#include "LabelBMFont.h"
#include "LogCapture.h"
#include "ParallaxNode.h"
#include "ScriptedJavaSide.h"
#include "ShellTestSupport.h"
#include "Sprite.h"
#include "Texture2D.h"
#include "TextureCache.h"
#include "VxNetwork.h"
#include "VxPlatform.h"
#include "VxButton.h"
#include "VxProgressBar.h"
#include "city/KwMainCityScene.h"
#include "data/KwMessageManager.h"
#include "shell/KwFarsight.h"
#include "shell/KwGameLoadingScene.h"
#include "shell/KwNoticeLayer.h"

namespace {

// Pins the clock at 20 * 3600 = 72000 seconds into the day, builds a fresh start-up scene on it
// and then drives that scene by hand. The tests call its drawing, progress, login and purchase
// callbacks directly and read the outcome from its nodes and labels, the message bus, the HUD and
// the calls recorded by the scripted Java side. The clock has to be fixed before the scene is
// created, because the first drawing already depends on it. Clock and platform delegate are static
// state shared by the whole process, so TearDown resets both before the base fixture goes.
int eightPm() { return 20 * 3600; }

class LoadingSceneTest : public kwtest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A login success during a game restarts that game, so the fixture begins outside one; the
        // restart test switches the flag on for itself.
        KwLogic::shared()->setInGame(false);
        java.answer("IsUsingWifi", "1");
        KwFarsight::setTimeOfDayClock(eightPm);
        layer = KwGameLoadingScene::create();
        // A fatal failure in SetUp skips the test body but still runs TearDown, so no test goes on
        // with a null layer.
        ASSERT_NE(nullptr, layer);
    }
    void TearDown() override
    {
        // The delegate holds a reference to the scene. It is given back here, while the engine
        // objects of the base fixture still exist.
        KwGameLoadingScene::releaseDelegateScene();
        // The clock is static: without this, eight in the evening would stay in force for later
        // tests in the same process.
        KwFarsight::setTimeOfDayClock(nullptr);
        ShellTest::TearDown();
    }
    // The night stars on the scene.
    std::size_t stars() const
    {
        // Stars are direct children of the scene, mixed with its other sprites, so the frame name
        // is what tells them apart.
        std::size_t n = 0;
        for (engine::Node* child : layer->getChildren()) {
            engine::Sprite* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getFrameName() == "ZC_scene_star.png") ++n;
        }
        return n;
    }
    // Names the texture of the node itself when it is a sprite, otherwise that of its first child.
    // A layer made of several pieces is therefore judged by its first piece alone. A null node, a
    // node without children and a sprite without a texture all give an empty string, which fails
    // the comparison instead of crashing.
    static std::string pictureOf(engine::Node* node)
    {
        engine::Sprite* sprite = dynamic_cast<engine::Sprite*>(node);
        if (!sprite && node && !node->getChildren().empty())
            sprite = dynamic_cast<engine::Sprite*>(node->getChildren()[0]);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getName() : "";
    }

    kwtest::ScriptedJavaSide java;
    // A plain pointer that the fixture does not release: the delegate's reference keeps the scene
    // alive until another scene takes over or TearDown lets it go.
    KwGameLoadingScene* layer = nullptr;
};

} // namespace

// The layer counts pin how many pieces each strip is built from: three houses, three trees, two
// hills. Sun and moon both exist at every hour, and their opacity decides which one is seen.
TEST_F(LoadingSceneTest, FirstDrawingAtEightPmShowsNightfallTheMoonAndThreeStars)
{
    EXPECT_EQ(2, layer->getDayPhase());
    EXPECT_EQ(3u, stars());
    EXPECT_EQ("MainCity/ZC_scene_sky_nightfall.png", pictureOf(layer->getSky()));
    EXPECT_EQ("MainCity/ZC_scene_hill_nightfall.png", pictureOf(layer->getHillLayer()));
    EXPECT_EQ(3u, layer->getHouseLayer()->getChildrenCount());
    EXPECT_EQ(3u, layer->getTreeLayer()->getChildrenCount());
    EXPECT_EQ(2u, layer->getHillLayer()->getChildrenCount());
    EXPECT_EQ(0, layer->getSun()->getOpacity());
    // The sun's child carries an opacity of its own, so a hidden sun with a visible child would
    // slip past the check above.
    EXPECT_EQ(0, layer->getSun()->getChildByTag(7)->getOpacity());
    EXPECT_EQ(255, layer->getMoon()->getOpacity());
    // Every second adds the stars of the moment again.
    layer->_onFarsightTimer(1);
    EXPECT_EQ(6u, stars());
}

TEST_F(LoadingSceneTest, PhaseChangeSwapsTheFourFarSightPicturesAndNotTheStreet)
{
    engine::Node* street = layer->getStreetNode();
    engine::Node* sky = layer->getSky();
    engine::Node* hill = layer->getHillLayer();
    engine::Node* tree = layer->getTreeLayer();
    engine::Node* house = layer->getHouseLayer();
    // Kept alive: a freed picture's address could go to its replacement.
    engine::RetainGuard keepSky(sky), keepHill(hill), keepTree(tree), keepHouse(house);
    // Counted before the swap. An equal number afterwards shows that the old pictures left the
    // parallax node when the new ones came, instead of piling up behind them.
    std::size_t parallaxChildren = layer->getParallaxNode()->getChildrenCount();
    // The phase already on display is 2, so this call must keep the pictures as they are; the
    // unchanged sky and house pointers show it.
    layer->drawFarsightForPhase(2, 3000);
    EXPECT_EQ(sky, layer->getSky());
    EXPECT_EQ(house, layer->getHouseLayer());

    // From nightfall to morning: all four far-sight nodes are replaced, the street keeps its node,
    // and sun and moon trade opacities, the sun going from 0 to 255 and the moon from 255 to 0.
    layer->drawFarsightForPhase(0, 100);
    EXPECT_EQ(street, layer->getStreetNode());
    EXPECT_NE(sky, layer->getSky());
    EXPECT_NE(hill, layer->getHillLayer());
    EXPECT_NE(tree, layer->getTreeLayer());
    EXPECT_NE(house, layer->getHouseLayer());
    EXPECT_EQ("MainCity/ZC_scene_tree_morning.png", pictureOf(layer->getTreeLayer()));
    EXPECT_EQ("MainCity/ZC_scene_house_morning.png", pictureOf(layer->getHouseLayer()));
    EXPECT_EQ(parallaxChildren, layer->getParallaxNode()->getChildrenCount());
    EXPECT_EQ(255, layer->getSun()->getOpacity());
    EXPECT_EQ(0, layer->getMoon()->getOpacity());
}

// The sky strip is cut from a wider picture: filtered linearly and clamped to its edges, so
// that neither its border nor a repeat of it shows at the cut, whatever another screen set.
TEST_F(LoadingSceneTest, TheSkyIsFilteredLinearlyAndClampedToItsEdges)
{
    kwtest::FarsightPictures pictures({KW_DAY_PHASE_MORNING});
    engine::Texture2D* morning = engine::TextureCache::shared()->addImage(KwFarsight::picture("sky", 0));
    ASSERT_FALSE(morning->isEmpty());
    // Starts the shared texture from the opposite settings, nearest and repeat. The check at the
    // end can then pass only if the drawing sets the parameters itself.
    morning->setTexParameters({engine::TextureFilter::NEAREST, engine::TextureFilter::NEAREST, engine::TextureWrap::REPEAT,
                               engine::TextureWrap::REPEAT});
    layer->drawFarsightForPhase(0, 100);
    // The sky has to use the very texture altered above, or the last check would read the
    // parameters of some other object.
    ASSERT_EQ(morning, layer->getSky()->getTexture());
    EXPECT_EQ(engine::TexParams(), morning->getTexParameters()) << "linear, clamped to the edges";
}

TEST_F(LoadingSceneTest, StreetGrassAndPanningAreLaidOut)
{
    engine::ParallaxNode* parallax = layer->getParallaxNode();
    EXPECT_EQ(2, parallax->getZOrder());
    // The one running action is the panning; a second one on the same node would move the street
    // twice.
    EXPECT_EQ(1u, engine::Director::shared()->getActionManager()->numberOfRunningActionsInTarget(parallax));
    // Gates 4, road 4, fences 7, trees 16, buildings 7.
    EXPECT_EQ(38u, layer->getStreetNode()->getChildrenCount());
    engine::Node* grass = nullptr;
    for (engine::Node* child : parallax->getChildren())
        if (child->getZOrder() == 7) grass = child;
    ASSERT_NE(nullptr, grass);
    ASSERT_EQ(4u, grass->getChildrenCount());
    // Sixteen spots where a flower may stand. Each grass piece uses 13 of them, so the choice may
    // differ from piece to piece and only membership is checked. The coordinates are small whole
    // numbers, which a float holds exactly, so looking them up by equality works.
    const std::set<std::pair<float, float>> candidates = {
        {20, 5},   {87, 5},   {98, 12},  {120, 10}, {127, 14}, {210, 15}, {229, 11}, {289, 8},
        {295, 7},  {310, 13}, {350, 12}, {389, 13}, {400, 6},  {455, 10}, {466, 11}, {470, 8}};
    for (engine::Node* piece : grass->getChildren()) {
        ASSERT_EQ(1u, piece->getChildrenCount());
        engine::Node* flowers = piece->getChildren()[0];
        ASSERT_EQ(13u, flowers->getChildrenCount());
        std::set<std::pair<float, float>> points;
        for (engine::Node* flower : flowers->getChildren()) {
            std::pair<float, float> at(flower->getPositionX(), flower->getPositionY());
            EXPECT_EQ(1u, candidates.count(at));
            points.insert(at);
            // Flowers start invisible.
            EXPECT_EQ(0, flower->getOpacity());
        }
        // As many distinct points as flowers: no spot is drawn twice within one piece.
        EXPECT_EQ(13u, points.size());
    }
}

TEST_F(LoadingSceneTest, CachesTheFortyFourNamedAnimations)
{
    const std::vector<std::string>& names = KwGameLoadingScene::cachedAnimationNames();
    EXPECT_EQ(44u, names.size());
    // A set drops duplicates, so 44 here as well means that no name is listed twice.
    EXPECT_EQ(44u, std::set<std::string>(names.begin(), names.end()).size());
    for (const char* name : {"wu_male_idle", "wen_female_into", "baixing_male_flee", "laoren_female_scare",
                             "loading_anima_normal", "npc_dagonggong", "npc_makeluobo", "npc_cat_move"}) {
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), name)) << name;
    }
    // Each listed name must also resolve in the animation cache, so a name added to the list
    // without a loaded animation is caught here.
    for (const std::string& name : names)
        EXPECT_NE(nullptr, engine::AnimationCache::shared()->animationByName(name)) << name;
}

TEST_F(LoadingSceneTest, NewSceneTakesTheDelegateAndLetsThePreviousOneGo)
{
    EXPECT_EQ(layer, VxPlatform::shared()->getPlatformDelegate());
    // An own reference keeps the old scene readable after the delegate drops it. The count is
    // taken after this retain, so the later difference of one is the delegate's share alone.
    layer->retain();
    unsigned held = layer->retainCount();
    KwGameLoadingScene* next = KwGameLoadingScene::create();
    EXPECT_EQ(next, VxPlatform::shared()->getPlatformDelegate());
    EXPECT_EQ(next, KwGameLoadingScene::getDelegateScene());
    EXPECT_EQ(held - 1, layer->retainCount());
    layer->release();
}

TEST_F(LoadingSceneTest, StartProgressShowsPercentAndGuardsAnEmptyExpectation)
{
    struct Case {
        int done;
        int expected;
        const char* text;
        int maximum;
        int value;
    };
    // 50 of 200 gives 25%. With nothing expected the bar's maximum becomes 1 and its value 0,
    // which avoids a division by zero, and the label reads 100%. 300 of 200 is held at the
    // maximum, so bar and label stop at 200 and 100%.
    const Case cases[] = {{50, 200, "25%", 200, 50}, {10, 0, "100%", 1, 0}, {300, 200, "100%", 200, 200}};
    for (const Case& c : cases) {
        // The callback has the engine's selector signature, so the plain struct travels as a cast
        // Object pointer and has to be cast back to the same type on the other side.
        layer->_startGameProgress(reinterpret_cast<engine::Object*>(new VxNetworkProgress{nullptr, c.done, c.expected}));
        EXPECT_EQ(c.text, layer->getProgressLabel()->getString()) << c.done << "/" << c.expected;
        EXPECT_EQ(c.maximum, layer->getProgressBar()->getProgressMax());
        EXPECT_EQ(c.value, layer->getProgressBar()->getProgress());
    }
}

TEST_F(LoadingSceneTest, AfterTheAvatarChoicePanelsAndProgressAreIgnored)
{
    scene->addChild(layer);
    // The value 1 leads to the avatar choice, which clears the start-up panel and the status label
    // away.
    layer->_onStartGame(KwMessageObjectFromInt(1));
    ASSERT_NE(nullptr, layer->getCreateLayer());
    EXPECT_EQ(nullptr, layer->getStartupPanel());
    EXPECT_EQ(nullptr, layer->getStatusLabel());
    // Late events of the start-up follow one after another: a failed start, a failed login, a
    // resource check, download progress and start progress. None may bring the panel back or touch
    // the labels that are gone. Small numbers such as -2 or 5 travel inside the pointer arguments
    // and are never dereferenced.
    KwMessageManager::shared()->postMessage(MESSAGE_START_GAME_FAIL, nullptr);
    layer->onPlatformLoginFail(3);
    layer->_onCheckResource(reinterpret_cast<engine::Node*>(-2), nullptr);
    layer->_updateResourceProgress(reinterpret_cast<engine::Node*>(5), reinterpret_cast<void*>(10));
    layer->_startGameProgress(reinterpret_cast<engine::Object*>(new VxNetworkProgress{nullptr, 1, 2}));
    EXPECT_EQ(nullptr, layer->getStartupPanel());
    EXPECT_EQ(7u, layer->getCreateLayer()->getChildrenCount()); // mask, 4 avatars, title, button
}

TEST_F(LoadingSceneTest, PurchaseResultsReachTheHudAndTheBus)
{
    kwtest::BusRecorder bus;
    layer->onPlatformBuyGoodSuccess(nullptr, nullptr, nullptr, nullptr);
    // The order counts as well: the changed attributes are announced before the recharge success.
    EXPECT_EQ((std::vector<int>{MESSAGE_PLAYER_ATTRIBUTES_CHANGED, MESSAGE_RECHARGE_SUCCESS}), bus.ids());
    bool notice = false;
    for (engine::Node* child : hud()->getChildren()) {
        KwNoticeLayer* n = dynamic_cast<KwNoticeLayer*>(child);
        if (n && n->getText() == "主公, 充值成功!") notice = true;
    }
    EXPECT_TRUE(notice);
    // Emptied so that the failure is compared on its own, without the two messages of the success.
    bus.clear();
    layer->onPlatformBuyGoodFail();
    EXPECT_EQ(std::vector<int>{MESSAGE_RECHARGE_FAIL}, bus.ids());
}

TEST_F(LoadingSceneTest, ALoadingLayerAskedForTwiceIsShownOnce)
{
    kwtest::LogCapture logs;
    layer->showLoadingLayerWithType(KwMessageObjectFromInt(0));
    KwLoadingLayer* shown = layer->getLoadingLayer();
    ASSERT_NE(nullptr, shown);
    // The second request asks for another type, yet the first layer stays and the request is only
    // logged.
    layer->showLoadingLayerWithType(KwMessageObjectFromInt(1));
    EXPECT_EQ(shown, layer->getLoadingLayer());
    EXPECT_TRUE(logs.contains("there's already loading layer."));
    layer->onLoadingEnd(nullptr);
    EXPECT_EQ(nullptr, layer->getLoadingLayer());
}

TEST_F(LoadingSceneTest, ResourceFailuresOfEitherKindOfferTheRestart)
{
    struct Case {
        const char* name;
        bool check; // the check's result, else the update's
        int status;
    };
    const Case cases[] = {{"check -1", true, -1}, {"check -2", true, -2}, {"update -1", false, -1},
                          {"update -2", false, -2}};
    for (const Case& c : cases) {
        // A new scene for each case, so that a panel left by the case before cannot satisfy the
        // checks. It also takes over as platform delegate from the fixture's scene.
        KwGameLoadingScene* fresh = KwGameLoadingScene::create();
        // The status is widened to pointer size before the cast, so that -1 and -2 keep their sign
        // on the way through the pointer argument.
        if (c.check) fresh->_onCheckResource(reinterpret_cast<engine::Node*>(static_cast<intptr_t>(c.status)), nullptr);
        else fresh->_updateResourceCallback(reinterpret_cast<engine::Object*>(static_cast<intptr_t>(c.status)));
        VxButton* button = dynamic_cast<VxButton*>(
            fresh->getStartupPanel()->getChildByTag(KwGameLoadingScene::TAG_PANEL_BUTTON));
        ASSERT_NE(nullptr, button) << c.name;
        EXPECT_EQ("DL_btn_chongxinlianjie.png", button->getButtonImage()->getFrameName()) << c.name;
        // A login failure takes the panel's button away; 3 and 4 offer the restart again.
        fresh->onPlatformLoginFail(1);
        EXPECT_EQ(nullptr, fresh->getStartupPanel()->getChildByTag(KwGameLoadingScene::TAG_PANEL_BUTTON));
        fresh->onPlatformLoginFail(4);
        EXPECT_NE(nullptr, fresh->getStartupPanel()->getChildByTag(KwGameLoadingScene::TAG_PANEL_BUTTON));
    }
}

TEST_F(LoadingSceneTest, ALoginSuccessDuringAGameRestartsItAfterThePopupInFront)
{
    // Results 0 and 2 restart the running game, while 5 and 1 leave it as it was.
    const struct {
        VxPlatformLoginResult result;
        bool restarts;
    } cases[] = {{0, true}, {2, true}, {5, false}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // Popups of the case before would spoil the counts below.
        ui()->removeAllUI();
        KwLogic::shared()->setInGame(true);
        kwtest::TestPopup* behind = kwtest::TestPopup::make("behind");
        kwtest::TestPopup* front = kwtest::TestPopup::make("front");
        ui()->pushPopupAtFront(behind);
        ui()->pushPopupAtFront(front);
        // The restart count carries over from case to case, so each case is measured against its
        // own start.
        const unsigned restarts = KwLogic::shared()->getRestartCount();
        java.clear();
        layer->onPlatformLoginSuccess(c.result);
        EXPECT_EQ(c.restarts ? restarts + 1 : restarts, KwLogic::shared()->getRestartCount());
        EXPECT_EQ(!c.restarts, KwLogic::shared()->isInGame());
        // A restart takes away only the popup in front, so the one behind is left alone at index
        // 0. Without a restart both stay, the front one at index 0.
        ASSERT_EQ(c.restarts ? 1u : 2u, ui()->getPopups()->count());
        EXPECT_EQ(c.restarts ? behind : front, ui()->getPopups()->objectAtIndex(0));
        // A running game never starts a second one nor logs in again.
        for (const std::string& event : java.arguments("MobClickLog"))
            EXPECT_EQ(std::string::npos, event.find("ui_gameloading_startgame")) << event;
        EXPECT_TRUE(java.arguments("PlatformLogin").empty());
    }
}
