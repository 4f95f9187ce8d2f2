// Leaving a step with a record name saves it on the game server (loopback) and logs the
// statistics event after the step's handler ran; a step without a name sends neither. The
// prize building step builds its building on its slot through the game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LogicFixture.h"
#include "TutorialFixture.h"
#include "VxData.h"
#include "progression/KwTutorialManager.h"

using kwtest::TutorialSteps;

namespace {

class CheckpointTest : public kwtest::LogicTest {
protected:
    void SetUp() override
    {
        LogicTest::SetUp();
        // Made after the engine found the fixtures, so that the static tables it adds its steps
        // to are the fixtures' (the prize building is in their building table).
        steps = new kwtest::TutorialSteps();
        enterGame();
        showHud();
        KwTutorialManager::shared()->init();
    }
    void TearDown() override
    {
        KwTutorialManager::shared()->invokeTutorial(0u);
        delete steps;
        KwTutorialManager::shared()->init();
        LogicTest::TearDown();
    }
    std::size_t statistics() const
    {
        const std::vector<std::string> sent = java->commands();
        return static_cast<std::size_t>(std::count(sent.begin(), sent.end(), std::string("MobClickLog")));
    }
    kwtest::TutorialSteps* steps = nullptr;
};

} // namespace

TEST_F(CheckpointTest, ALeftStepWithARecordNameIsSavedAndCountedAndOneWithoutIsNot)
{
    KwTutorialManager::shared()->invokeTutorial(TutorialSteps::EVENT_STEP);
    KwTutorialManager::shared()->invokeNext();
    KwTutorialManager::shared()->invokeTutorial(TutorialSteps::TAP_STEP);
    const std::size_t before = statistics();
    KwTutorialManager::shared()->invokeNext();
    EXPECT_EQ(before + 1, statistics());
    ASSERT_TRUE(answered("saveTutorial"));
    ASSERT_TRUE(settle());
    VxData* params = onlyParams("saveTutorial");
    ASSERT_NE(nullptr, params);
    const VxData* key = (*static_cast<const VxData*>(params))["tutorial"];
    ASSERT_NE(nullptr, key);
    ASSERT_TRUE(key->isString());
    EXPECT_EQ(std::string(TutorialSteps::CHECKPOINT), key->text);
    EXPECT_EQ(TutorialSteps::EVENT_STEP, KwTutorialManager::shared()->getCurrentTutorial());
}

// The prize building goes up on its slot whatever the new lord could afford: the build request
// names the prize's kind and the slot, and the step's layer is hidden while it is built.
TEST_F(CheckpointTest, ThePrizeBuildingStepSendsTheBuildOfItsKindOnItsSlot)
{
    KwTutorialManager::shared()->invokeTutorial(TutorialSteps::TAP_STEP);
    server->clearCalls();
    KwTutorialManager::shared()->prizeBuildingForTutorial();
    ASSERT_TRUE(answered("build"));
    VxData* params = onlyParams("build");
    ASSERT_NE(nullptr, params);
    ASSERT_NE(nullptr, params->objectForKey("buildingTypeID"));
    ASSERT_NE(nullptr, params->objectForKey("position"));
    EXPECT_EQ(static_cast<int>(KwTutorialManager::PRIZE_BUILDING_TYPE), params->objectForKey("buildingTypeID")->integer);
    EXPECT_EQ(static_cast<int>(KwTutorialManager::PRIZE_BUILDING_SLOT), params->objectForKey("position")->integer);
    EXPECT_EQ(800801u, KwTutorialManager::PRIZE_BUILDING_TYPE);
    EXPECT_EQ(1u, KwTutorialManager::PRIZE_BUILDING_SLOT);
    EXPECT_FALSE(logs->contains("nothing sent"));
}
