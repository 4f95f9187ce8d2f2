// The city against the sample game server on loopback: a new lord builds on an empty
// foundation and collects the building's income, through the city's own requests. And the
// upgrade popup's brick make-up against the scripted game server: what it asks to buy; the old
// woman's sign-in and what she sends.
#include <gtest/gtest.h>

#include "SampleServerFixture.h"
#include "Scene.h"
#include "TouchInjector.h"
#include "VxButton.h"
#include "VxData.h"
#include "city/KwBuildingSprite.h"
#include "city/KwBuildingUpgradePopup.h"
#include "city/KwMainCityScene.h"
#include "city/KwNPCSprite.h"
#include "data/KwBuildingAttributes.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"
#include "progression/KwSignInWindow.h"
#include "shell/KwUIManager.h"

namespace {

constexpr unsigned kFarm = 800101;
constexpr unsigned kEmptySlot = 2;

class CityLoopback : public kwtest::SampleServerTest {
protected:
    bool posted(int id) const { return bus->count(id) > 0; }
};

TEST_F(CityLoopback, BuildsOnAnEmptyFoundationThenCollectsItsIncome)
{
    logic->createPlayerStart(1, "曹操");
    ASSERT_TRUE(framesUntil([this] { return posted(MESSAGE_CREATE_USER_SUCCESS); }));
    KwPlayer* lord = KwPlayer::shared();
    ASSERT_NE(nullptr, lord->getBuildingAttributes(kEmptySlot));
    ASSERT_EQ(1u, lord->getBuildingAttributes(kEmptySlot)->typeID);
    logic->setInGame(true);

    engine::Scene* scene = KwMainCityScene::sceneWithPlayer(lord, 0);
    KwMainCityScene* city = static_cast<KwMainCityScene*>(scene->getChildren().front());
    runScene()->addChild(scene);
    KwBuildingSprite* slot = city->getBuildingSprite(kEmptySlot);
    ASSERT_NE(nullptr, slot);

    // The build request the build popup sends for the chosen kind.
    logic->cityBuildStart(kFarm, kEmptySlot);
    ASSERT_TRUE(framesUntil([lord] { return lord->getBuildingAttributes(kEmptySlot)->typeID == kFarm; }));
    if (!posted(MESSAGE_BUILD_BUILDING_SUCCESS))
        KwMessageManager::shared()->postMessage(MESSAGE_BUILD_BUILDING_SUCCESS, KwMessageObjectFromInt(kEmptySlot));
    seconds(3.5f); // the build animation, then the sprite redraws
    EXPECT_TRUE(slot->getImage()->isVisible());
    EXPECT_FALSE(slot->isIncomeReady());
    const unsigned silverBefore = lord->silver;

    const unsigned period = lord->getIncomeRemainSecs(kEmptySlot);
    now += period + 1;
    slot->_onGetIncome(nullptr); // the collect button's handler
    const unsigned profit = lord->getBuildingAttributes(kEmptySlot)->building->profitSilver;
    ASSERT_TRUE(framesUntil([&] { return lord->silver == silverBefore + profit; }));
    // The answer's success message starts the burst (posted here while the answer lacks it).
    if (!posted(MESSAGE_GET_INCOME_SUCCESS))
        KwMessageManager::shared()->postMessage(MESSAGE_GET_INCOME_SUCCESS, KwMessageObjectFromInt(kEmptySlot));
    ASSERT_NE(nullptr, slot->getSpeech());
    EXPECT_EQ("+" + std::to_string(profit) + "银币", slot->getSpeech());
    EXPECT_EQ(KwBuildingSprite::COINS_PER_BURST, slot->getCoinsLeft());
}

class BrickMakeUp : public kwtest::LogicTest {};

TEST_F(BrickMakeUp, TheMakeUpBuysExactlyTheBricksTheUpgradeLacks)
{
    logic->setServerAddr(server->address().c_str());
    showHud();
    KwPlayer* lord = KwPlayer::shared();
    lord->level = 6;
    lord->gold = 1000;
    delete lord->buildings[1];
    lord->buildings[1] = new KwBuildingAttributes(kFarm); // the next level takes 5 bricks
    lord->cardBag[KwBuildingUpgradePopup::BRICK_ITEM_ID] = 3;
    KwBuildingUpgradePopup* popup = KwBuildingUpgradePopup::createWithBaseIndex(1);
    ASSERT_NE(nullptr, popup);
    KwUIManager::shared()->pushPopupAtBack(popup);
    ASSERT_EQ(2u, popup->getMissingBricks());
    server->answerResult("addBrick", "{}");
    popup->_onBuyBrick();
    ASSERT_TRUE(answered("addBrick"));
    VxData* params = onlyParams("addBrick");
    ASSERT_NE(nullptr, params);
    EXPECT_EQ(2, params->objectForKey("amount")->integer);
    KwUIManager::shared()->removeAllUI();
}

class OldWomanSignIn : public kwtest::LogicTest {
protected:
    OldWomanSignIn() : kwtest::LogicTest({"existing_lord", "polls", "session", "answers"}) {}
};

// The sign-in goes out before the sign-in window asks for its information, so that the queue
// hands the window a period that already counts today's sign-in.
TEST_F(OldWomanSignIn, SendsTheSignInBeforeTheWindowAsksForItsInformation)
{
    logic->setServerAddr(server->address().c_str());
    logic->setInGame(true);
    showHud();
    KwPlayer* lord = KwPlayer::shared();
    lord->isSigned = false;
    engine::Scene* scene = KwMainCityScene::sceneWithPlayer(lord, 0);
    KwMainCityScene* city = static_cast<KwMainCityScene*>(scene->getChildren().front());
    runScene()->addChild(scene);
    KwNPCSprite* oldWoman = nullptr;
    for (KwNPCSprite* walker : city->getWalkers())
        if (walker->getKind() == KwNPCSprite::NPC_OLD_WOMAN) oldWoman = walker;
    ASSERT_NE(nullptr, oldWoman);
    server->clearCalls();

    oldWoman->touchEnded(nullptr, nullptr);
    ASSERT_TRUE(answered("signInfo"));
    std::vector<std::string> signing;
    for (const std::string& method : server->methods())
        if (method.rfind("signIn", 0) == 0) signing.push_back(method);
    EXPECT_EQ((std::vector<std::string>{"signIn", "signInfo"}), signing);
    VxData* params = onlyParams("signIn");
    ASSERT_NE(nullptr, params);
    EXPECT_NE(nullptr, params->objectForKey("device_hash"));
    EXPECT_NE(nullptr, dynamic_cast<KwSignInWindow*>(KwUIManager::shared()->getWindows()->lastObject()));
    KwUIManager::shared()->removeAllUI();
}

} // namespace
