// The city scene: the day clock, the scroll limits, the street's slots and walkers, scrolling
// and the building taps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "FarsightPictures.h"
#include "ScreenTest.h"
#include "ParallaxNode.h"
#include "Scene.h"
#include "Sprite.h"
#include "Texture2D.h"
#include "TextureCache.h"
#include "VxPhysics.h"
#include "city/KwBuildingSprite.h"
#include "city/KwLeadWindow.h"
#include "city/KwMainCityScene.h"
#include "city/KwNPCSprite.h"
#include "city/KwUICoinBar.h"
#include "city/KwUIEnergyBar.h"
#include "city/KwUILeadBar.h"
#include "progression/KwPracticePopup.h"
#include "data/KwNotice.h"
#include "store/KwBillboardPopup.h"
#include "store/KwEnergyPopup.h"
#include "store/KwGoldPopup.h"
#include "store/KwMoneyPopup.h"
#include "data/KwBuildingAttributes.h"
#include "data/KwMessageManager.h"

namespace {

TEST(SceneClock, CurrentLayersFadeOverTheLastTwentyMinutes)
{
    EXPECT_EQ(255u, KwMainCityScene::crossFadeOpacity(5000));
    EXPECT_EQ(255u, KwMainCityScene::crossFadeOpacity(1200));
    EXPECT_EQ(127u, KwMainCityScene::crossFadeOpacity(600));
    EXPECT_EQ(0u, KwMainCityScene::crossFadeOpacity(0));
}

TEST(InstantCollect, ProfitTextInUnitsOfTenThousandAboveTenThousand)
{
    const std::pair<unsigned, const char*> cases[] = {
        {10000, "10000"}, {20000, "2"}, {15000, "1.5"}, {12345, "1.23"}, {500, "500"}};
    for (const auto& c : cases) EXPECT_EQ(c.second, KwBuildingSprite::profitText(c.first)) << c.first;
}

class CityScene : public kwtest::ScreenTest {
protected:
    // A city of the given slot types (1 empty, 2 ruin, else a building level id).
    void setSlots(KwPlayer* p, const std::vector<unsigned>& types)
    {
        for (auto& entry : p->buildings) delete entry.second;
        p->buildings.clear();
        for (unsigned i = 0; i < types.size(); ++i) p->buildings[i] = new KwBuildingAttributes(types[i]);
    }
    KwMainCityScene* enter(KwPlayer* p, int origin = 0)
    {
        engine::Scene* s = KwMainCityScene::sceneWithPlayer(p, origin);
        KwMainCityScene* city = static_cast<KwMainCityScene*>(s->getChildren().front());
        scene->addChild(s);
        return city;
    }
};

TEST_F(CityScene, MaxWidthStopsAtTheFirstRuinAndFollowsAClearedOne)
{
    setSlots(player(), {1, 1, 1});
    KwMainCityScene* city = enter(player());
    EXPECT_EQ(1450, city->getMaxWidth()); // no ruin and fewer than six slots
    setSlots(player(), {1, 1, 2, 2});
    KwMessageManager::shared()->postMessage(MESSAGE_CLEAR_RUIN_SUCCESS, KwMessageObjectFromInt(1));
    EXPECT_EQ(793, city->getMaxWidth());
}

TEST_F(CityScene, SlotsStandAlongTheStreetAndWalkersAreKeptInOrder)
{
    setSlots(player(), {1, 1, 2});
    KwMainCityScene* city = enter(player());
    ASSERT_EQ(3u, city->getBuildingSprites().size());
    for (unsigned i = 0; i < 3; ++i) {
        KwBuildingSprite* sprite = city->getBuildingSprite(i);
        EXPECT_FLOAT_EQ(730 + 219.0f * i, sprite->getPosition().x);
        EXPECT_FLOAT_EQ(65, sprite->getPosition().y);
        EXPECT_FLOAT_EQ(0.5f, sprite->getAnchorPoint().x);
    }
    const std::vector<int> kinds = {1, 0, 3, 2, 6, 5};
    ASSERT_EQ(kinds.size(), city->getWalkers().size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        KwNPCSprite* walker = city->getWalkers()[i];
        EXPECT_EQ(kinds[i], walker->getKind());
        EXPECT_EQ(-static_cast<int>(walker->getPosition().y), walker->getZOrder());
    }
    KwNPCSprite* oldWoman = city->getWalkers()[2];
    EXPECT_EQ(KwMainCityScene::OLD_WOMAN_TAG, oldWoman->getTag());
    EXPECT_FLOAT_EQ(288, oldWoman->getLeftBound());
    EXPECT_FLOAT_EQ(388, oldWoman->getRightBound());
    EXPECT_EQ(-1, city->getSelectedIndex());
}

TEST_F(CityScene, TheLandingLordTakesANewNicknameFromEitherMessage)
{
    setSlots(player(), {1});
    KwMainCityScene* city = enter(player());
    auto name = [&] {
        auto* label = dynamic_cast<engine::LabelTTF*>(
            city->getLordAvatar()->getChildByTag(KwMainCityScene::NAME_LABEL_TAG));
        return label ? label->getString() : std::string("(none)");
    };
    EXPECT_EQ("曹操", name());
    const struct {
        int message;
        const char* nickname;
    } cases[] = {{MESSAGE_NAME_SUCCEED, "孙权"}, {MESSAGE_PLAYER_ATTRIBUTES_CHANGED, "刘备"}};
    for (const auto& c : cases) {
        player()->nickname = c.nickname;
        KwMessageManager::shared()->postMessage(c.message, nullptr);
        EXPECT_EQ(c.nickname, name()) << c.message;
    }
}

TEST_F(CityScene, ParallaxStaysBetweenMinusMaxWidthAndZero)
{
    setSlots(player(), {1});
    KwMainCityScene* city = enter(player());
    city->moveParallaxNodeByDeltaX(100);
    EXPECT_FLOAT_EQ(0, city->getParallax()->getPosition().x);
    city->moveParallaxNodeByDeltaX(-5000);
    EXPECT_FLOAT_EQ(-1450, city->getParallax()->getPosition().x);
}

TEST_F(CityScene, AFlingGoesOnAfterTheFingerLeavesAndSlowsByAFifthOfATenthEachFrame)
{
    setSlots(player(), {1});
    KwMainCityScene* city = enter(player());
    // The street takes touches once the lord has landed.
    step.seconds(3);
    ASSERT_EQ(nullptr, KwMainUI::shared()->getTouchBlocker());
    city->moveParallaxNodeByDeltaX(-700);
    // The drag's speed is the finger's way over the game time between the touches: 100
    // points in three frames, however fast the machine plays them.
    finger.began(engine::Point(150, 220));
    step.frames(3);
    finger.moved(engine::Point(50, 220));
    EXPECT_FLOAT_EQ(-800, city->getParallax()->getPosition().x);
    float velocity = city->getVelocity();
    EXPECT_NEAR(-100 / (3 * step.dt() * 1000), velocity, 0.02f);
    // No run-on while the finger is down.
    step.frames(2);
    EXPECT_FLOAT_EQ(-800, city->getParallax()->getPosition().x);
    finger.ended(engine::Point(50, 220));

    float x = -800;
    int frames = 0;
    while (velocity != 0 && frames < 1000) {
        x += step.dt() * velocity * 1000;
        if (x < -1450) x = -1450;
        velocity *= 0.95f;
        if (std::fabs(velocity) <= 0.1f) velocity = 0;
        step.frames(1);
        ++frames;
        ASSERT_NEAR(x, city->getParallax()->getPosition().x, 0.01f) << "frame " << frames;
        ASSERT_FLOAT_EQ(velocity, city->getVelocity()) << "frame " << frames;
    }
    EXPECT_GT(frames, 1);
    step.frames(3);
    EXPECT_NEAR(x, city->getParallax()->getPosition().x, 0.01f);
}

TEST_F(CityScene, MovesOfTheFingerBetweenTheSameTwoFramesAreAFrameApart)
{
    setSlots(player(), {1});
    KwMainCityScene* city = enter(player());
    step.seconds(3);
    city->moveParallaxNodeByDeltaX(-700);
    // A phone reports the finger more often than the game draws: the second move below comes
    // before the next frame, on the same game time as the first.
    finger.began(engine::Point(300, 220));
    step.frames(1);
    finger.moved(engine::Point(290, 220));
    finger.moved(engine::Point(280, 220));
    // One frame of the director's animation interval.
    const float oneFrameMs =
        static_cast<float>(std::lround(engine::Director::shared()->getAnimationInterval() * 1000));
    EXPECT_NEAR(-10 / oneFrameMs, city->getVelocity(), 0.01f);
    finger.ended(engine::Point(280, 220));
}

TEST_F(CityScene, ANullSystemOnlyRefreshesTheStands)
{
    setSlots(player(), {1});
    KwMainCityScene* city = enter(player());
    city->moveParallaxNodeByDeltaX(-300);
    city->_refreshNPC(nullptr);
    EXPECT_FLOAT_EQ(-300, city->getParallax()->getPosition().x);
    city->_refreshNPC(const_cast<char*>("jianzhu"));
    EXPECT_FLOAT_EQ(-605, city->getParallax()->getPosition().x);
}

// Both skies of the city, the current phase's and the next one's under it, are filtered
// linearly and clamped to their edges, as the start-up scene's.
TEST_F(CityScene, BothSkiesAreFilteredLinearlyAndClampedToTheirEdges)
{
    KwFarsight::setTimeOfDayClock([] { return 10 * 3600; }); // the day, nightfall next
    const engine::TexParams other{engine::TextureFilter::NEAREST, engine::TextureFilter::NEAREST,
                                  engine::TextureWrap::REPEAT, engine::TextureWrap::REPEAT};
    kwtest::FarsightPictures pictures({KW_DAY_PHASE_DAY, KW_DAY_PHASE_NIGHTFALL});
    for (unsigned phase : {KW_DAY_PHASE_DAY, KW_DAY_PHASE_NIGHTFALL})
        engine::TextureCache::shared()->addImage(KwFarsight::picture("sky", phase))->setTexParameters(other);
    setSlots(player(), {1});
    KwMainCityScene* city = enter(player());
    KwFarsight::setTimeOfDayClock(nullptr);
    auto* sky = dynamic_cast<engine::Sprite*>(city->getCurrentLayer(KwFarsight::SKY));
    ASSERT_NE(nullptr, sky);
    EXPECT_EQ(KwFarsight::picture("sky", KW_DAY_PHASE_DAY), sky->getTexture()->getName());
    EXPECT_EQ(engine::TexParams(), sky->getTexture()->getTexParameters());
    engine::Texture2D* next = engine::TextureCache::shared()->addImage(KwFarsight::picture("sky", KW_DAY_PHASE_NIGHTFALL));
    EXPECT_EQ(engine::TexParams(), next->getTexParameters());
}

// The sun, the moon, the fireworks, the phase's name and the music of the city follow the phase
// of the device's day, on entering and when a phase ends while the city is shown.
TEST_F(CityScene, SunMoonFireworksAndMusicFollowThePhaseOfTheDay)
{
    const char* const DAY_MUSIC = "Music/music_cityday_01.mp3";
    const char* const NIGHT_MUSIC = "Music/music_citynite_01.mp3";
    struct Case {
        int second; // of the day
        const char* name;
        int sun, moon;
        bool fireworks;
        const char* music;
    };
    const Case cases[] = {
        {7 * 3600, "早晨", 255, 0, false, DAY_MUSIC},         {12 * 3600, "白天", 255, 0, false, DAY_MUSIC},
        {19 * 3600, "傍晚", 0, 255, true, DAY_MUSIC},         {23 * 3600, "深夜", 0, 255, true, NIGHT_MUSIC},
        {3 * 3600, "深夜", 0, 255, true, NIGHT_MUSIC},
    };
    int now = 0;
    KwFarsight::setTimeOfDayClock([&now] { return now; });
    setSlots(player(), {1});
    auto expectPhase = [](KwMainCityScene* city, const Case& c) {
        auto* label = dynamic_cast<engine::LabelTTF*>(city->getChildByTag(KwMainCityScene::PHASE_LABEL_TAG));
        ASSERT_NE(nullptr, label);
        EXPECT_EQ(c.name, label->getString());
        EXPECT_EQ(c.sun, city->getSun()->getOpacity());
        EXPECT_EQ(c.sun, city->getSun()->getChildByTag(KwFarsight::SUN_RAYS_TAG)->getOpacity());
        EXPECT_EQ(c.moon, city->getMoon()->getOpacity());
        EXPECT_EQ(c.fireworks, city->getFireworks()->isVisible());
        EXPECT_EQ(c.music, engine::AudioEngine::shared()->getBackgroundMusic());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" at ") + std::to_string(c.second / 3600));
        now = c.second;
        KwMainCityScene* city = enter(player());
        expectPhase(city, c);
        city->getParent()->removeFromParentAndCleanup(true);
    }

    // A phase that ends while the city is shown: the night music comes at nine, the day's at six,
    // each in place of the city's own, and the nightfall keeps the day's music.
    const std::pair<int, const Case*> changes[] = {
        {18 * 3600, &cases[2]}, {21 * 3600, &cases[3]}, {6 * 3600, &cases[0]}};
    for (const auto& change : changes) {
        SCOPED_TRACE(change.second->name);
        now = change.first - 1;
        KwMainCityScene* city = enter(player());
        const std::size_t depth = VxSound::shared()->musicDepth();
        now = change.first;
        step.seconds(1);
        expectPhase(city, *change.second);
        EXPECT_EQ(depth, VxSound::shared()->musicDepth());
        city->getParent()->removeFromParentAndCleanup(true);
    }
    KwFarsight::setTimeOfDayClock(nullptr);
}

TEST_F(CityScene, TheWorldOfTheCoinsPullsAtThirtyMetresASecondSquared)
{
    VxPhysics::purge(); // a world of its own, not one an earlier city set up
    EXPECT_FLOAT_EQ(-10, VxPhysics::shared()->getGravity().y) << "the world's own pull";
    setSlots(player(), {1});
    enter(player());
    EXPECT_TRUE(VxPhysics::shared()->isRunning());
    EXPECT_FLOAT_EQ(0, VxPhysics::shared()->getGravity().x);
    EXPECT_FLOAT_EQ(-30, VxPhysics::shared()->getGravity().y);
}

// The government building plays its six frames and the hunt stand's umbrella its ten, 0.14 s
// each, for as long as the city is shown.
TEST_F(CityScene, TheGovernmentAndTheHuntStandsUmbrellaAreAnimated)
{
    setSlots(player(), {1});
    KwMainCityScene* city = enter(player());
    engine::Sprite* office = sprite(city->getBuildingsNode(), "building_localauthorities_01_01.png");
    engine::Node* stand = city->getStreet()->getChildByTag(KwMainCityScene::HUNT_STAND_TAG);
    ASSERT_NE(nullptr, stand);
    engine::Sprite* umbrella = sprite(stand, "kw_umbrella_02_01.png");
    ASSERT_NE(nullptr, office);
    ASSERT_NE(nullptr, umbrella);
    EXPECT_NE(nullptr, sprite(stand, "kw_umbrella_01_01.png")) << "the umbrella's stand does not move";
    const struct {
        float at;
        const char* office;
        const char* umbrella;
    } frames[] = {
        {0.07f, "building_localauthorities_01_01.png", "kw_umbrella_02_01.png"},
        {0.49f, "building_localauthorities_01_04.png", "kw_umbrella_02_04.png"},
        {0.91f, "building_localauthorities_01_01.png", "kw_umbrella_02_07.png"},
        {1.47f, "building_localauthorities_01_05.png", "kw_umbrella_02_01.png"},
    };
    float now = 0;
    for (const auto& f : frames) {
        step.seconds(f.at - now);
        now = f.at;
        SCOPED_TRACE(f.at);
        EXPECT_EQ(f.office, office->getFrameName());
        EXPECT_EQ(f.umbrella, umbrella->getFrameName());
    }
}

// The notice board greets the lord's first landing at home, once per lord: after a restart
// (a new player model) the next lord's first landing shows it again.
TEST_F(CityScene, TheNoticeBoardGreetsTheFirstLandingOfEveryLord)
{
    for (const char* lord : {"the first lord", "the lord after a restart"}) {
        SCOPED_TRACE(lord);
        KwPlayer::destroyShared();
        player()->notices.push_back(new KwNotice());
        setSlots(player(), {1});
        KwMainCityScene* city = enter(player());
        step.seconds(3);
        EXPECT_NE(nullptr, findPopup<KwBillboardPopup>());
        ui()->removeAllUI();
        city->getParent()->removeFromParentAndCleanup(true);

        city = enter(player());
        step.seconds(3);
        EXPECT_EQ(nullptr, findPopup<KwBillboardPopup>()) << "the same lord's next landing";
        ui()->removeAllUI();
        city->getParent()->removeFromParentAndCleanup(true);
    }
}

// The government's touch box reaches up under the HUD's top bars. A tap on a bar opens the
// bar's own screen only; the same column above the bar still opens the government.
TEST_F(CityScene, ATapOnAHudBarOverTheGovernmentOpensOnlyTheBarsScreen)
{
    setSlots(player(), {1});
    KwMainCityScene* city = enter(player());
    step.seconds(3); // the lord has landed: the street takes touches
    ASSERT_EQ(nullptr, KwMainUI::shared()->getTouchBlocker());
    KwMainUI* hud = KwMainUI::shared();
    const struct {
        const char* name;
        engine::Node* bar;
        std::function<bool()> opened;
    } cases[] = {
        {"silver", hud->getSilverBar(), [] { return findPopup<KwMoneyPopup>() != nullptr; }},
        {"gold", hud->getGoldBar(), [] { return findPopup<KwGoldPopup>() != nullptr; }},
        {"pve", hud->getPveBar(), [] { return findPopup<KwEnergyPopup>() != nullptr; }},
        {"pvp", hud->getPvpBar(), [] { return findPopup<KwEnergyPopup>() != nullptr; }},
        {"lead", hud->getLeadBar(), [] { return findWindow<KwLeadWindow>() != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Size& size = c.bar->getContentSize();
        const engine::Point centre = c.bar->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
        // The government (241 on the street, 195 wide) centred under the bar as far as the street goes.
        city->moveParallaxNodeByDeltaX(centre.x - 241 - city->getParallax()->getPosition().x);
        finger.tap(engine::Point(centre.x, 300));
        ASSERT_NE(nullptr, findPopup<KwPracticePopup>()) << "the government lies under the bar";
        ui()->closeAllPopup();

        finger.tap(centre);
        EXPECT_TRUE(c.opened());
        EXPECT_EQ(nullptr, findPopup<KwPracticePopup>());
        ui()->closeAllPopup();
        while (ui()->getWindows()->count()) ui()->popWindow();
    }
}

} // namespace
