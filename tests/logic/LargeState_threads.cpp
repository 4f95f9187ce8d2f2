// The generated large player state: about the size asked for, valid JSON, every type id known
// to the static tables, and applied whole by the start answer through the real queue.
#include <gtest/gtest.h>

#include <set>

#include "LargePlayerState.h"
#include "LogicFixture.h"
#include "VxJson.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"

namespace {

// Checks the generated start answer in two ways. One test parses the text directly and looks up
// the type ids of its generals, buildings and equipments in the shared static tables. The other
// hands the same text to the scripted server, starts the game and steps frames until the logic
// reports being in game, then counts what reached the player.
class LargeStateTest : public kwtest::LogicTest {};

} // namespace

TEST_F(LargeStateTest, IsAboutAMegabyteOfJsonWhoseTypeIdsTheTablesKnow)
{
    std::string text = kwtest::largePlayerStateAnswer();
    // The accepted size runs from 1048576 bytes up to, but not including, 1052672, so the
    // generator may overshoot a megabyte by less than 4096 bytes.
    EXPECT_GE(text.size(), 1u << 20);
    EXPECT_LT(text.size(), (1u << 20) + 4096);
    EXPECT_EQ(text, kwtest::largePlayerStateAnswer()) << "the same text every time";
    // The parsed tree must be released by this test, and the nodes fetched from it below are read
    // only before that release.
    VxData* answer = vx_json_load(text.c_str(), text.size());
    ASSERT_NE(nullptr, answer);
    const VxData* result = answer->objectForKey("result");
    ASSERT_NE(nullptr, result);
    KwStaticInfo* tables = KwStaticInfo::shared();
    const VxData* generals = result->objectForKey("generalCamp")->objectForKey("generals");
    ASSERT_EQ(400u, generals->count());
    for (std::size_t i = 0; i < generals->count(); ++i) {
        unsigned typeID = generals->objectAtIndex(i)->objectForKey("typeID")->asUInt();
        EXPECT_EQ(1u, tables->generals().count(typeID)) << typeID;
    }
    const VxData* buildings = result->objectForKey("buildings");
    for (std::size_t i = 0; i < buildings->count(); ++i) {
        unsigned typeID = buildings->objectAtIndex(i)->objectForKey("typeID")->asUInt();
        EXPECT_EQ(1u, tables->buildings().count(typeID)) << typeID;
    }
    const VxData* equipments = result->objectForKey("equipmentColumn")->objectForKey("equipments");
    for (std::size_t i = 0; i < equipments->count(); ++i) {
        unsigned typeID = equipments->objectAtIndex(i)->objectForKey("typeID")->asUInt();
        EXPECT_EQ(1u, tables->equipments().count(typeID)) << typeID;
    }
    answer->release();
}

TEST_F(LargeStateTest, TheStartAnswerOfALargeStateIsAppliedThroughTheQueue)
{
    // The answer is registered before the start request goes out, so the request finds it waiting.
    server->answer("info", kwtest::largePlayerStateAnswer());
    logic->startGameStart(nullptr, nullptr);
    ASSERT_TRUE(framesUntil([this] { return logic->isInGame(); }, kwtest::kPatienceMs));
    EXPECT_EQ(1, bus->count(MESSAGE_START_GAME_SUCCESS));
    EXPECT_EQ(400u, KwPlayer::shared()->generals.size());
    EXPECT_EQ(40u, KwPlayer::shared()->buildings.size());
    settle();
}
