// The first road of a session against the scripted game server: the start request with its
// tutorial resumption, lord creation and the nickname, as bus sequences and flags.
#include <gtest/gtest.h>

#include <functional>

#include "LogicFixture.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"

namespace {

using Script = std::function<void(kwtest::GameServer&)>;

// A start answer whose result names the tutorial to resume.
std::string needTutorial(const std::string& value)
{
    // `value` is pasted in as raw JSON, so the caller supplies the quotes of a text: "\"start\""
    // yields "needTutorial":"start", while "1" yields a number. The closing "}}" ends the result
    // and then the envelope.
    return R"({"jsonrpc":"2.0","id":1,"result":{"level":20,"needTutorial":)" + value + "}}";
}

// `script` prepares the answer to "info"; the other fields describe the state once that answer has
// been handled.
struct StartCase {
    const char* name;
    Script script;
    // Compared with the complete bus sequence, so an extra message fails the case just as a
    // missing one does.
    std::vector<int> messages;
    bool inGame;
    unsigned tutorial; // the step current afterwards
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// The first six rows give no usable result and leave the game closed: -20001 has its own message,
// while the other failures share MESSAGE_START_GAME_FAIL. The remaining rows succeed and differ in
// the tutorial step. "save_shurunicheng" leads to step 4, but an unknown name, "Start" with a
// capital letter or a number leads to step 0 and still enters the game, so a bad tutorial value
// must not block the start.
const StartCase kStartCases[] = {
    {"NoLordYet", [](kwtest::GameServer& s) { s.queueError("info", -20001); }, {MESSAGE_START_GAME_NO_PLAYER}, false,
     0},
    {"UnmappedError", [](kwtest::GameServer& s) { s.queueError("info", -12345); }, {MESSAGE_START_GAME_FAIL}, false,
     0},
    {"ErrorWithoutCode", [](kwtest::GameServer& s) { s.queueErrorWithoutCode("info"); }, {MESSAGE_START_GAME_FAIL},
     false, 0},
    {"NullResult", [](kwtest::GameServer& s) { s.queueAnswer("info", R"({"jsonrpc":"2.0","id":1,"result":null})"); },
     {MESSAGE_START_GAME_FAIL}, false, 0},
    {"HttpError", [](kwtest::GameServer& s) { s.queueStatus("info", 502); }, {MESSAGE_START_GAME_FAIL}, false, 0},
    {"CutBody", [](kwtest::GameServer& s) { s.queueCut("info", needTutorial("\"start\""), 20); },
     {MESSAGE_START_GAME_FAIL}, false, 0},
    {"NoTutorial", [](kwtest::GameServer&) {}, {MESSAGE_START_GAME_SUCCESS}, true, 0},
    {"Start", [](kwtest::GameServer& s) { s.queueAnswer("info", needTutorial("\"start\"")); },
     {MESSAGE_START_GAME_SUCCESS}, true, 1},
    {"Nickname", [](kwtest::GameServer& s) { s.queueAnswer("info", needTutorial("\"save_shurunicheng\"")); },
     {MESSAGE_START_GAME_SUCCESS}, true, 4},
    {"Building", [](kwtest::GameServer& s) { s.queueAnswer("info", needTutorial("\"save_jianzhu\"")); },
     {MESSAGE_START_GAME_SUCCESS}, true, 11},
    {"MidwayOne", [](kwtest::GameServer& s) { s.queueAnswer("info", needTutorial("\"save_zhongjiandian1\"")); },
     {MESSAGE_START_GAME_SUCCESS}, true, 6},
    {"MidwayTwo", [](kwtest::GameServer& s) { s.queueAnswer("info", needTutorial("\"save_zhongjiandian2\"")); },
     {MESSAGE_START_GAME_SUCCESS}, true, 7},
    {"Tower", [](kwtest::GameServer& s) { s.queueAnswer("info", needTutorial("\"save_tongtianta\"")); },
     {MESSAGE_START_GAME_SUCCESS}, true, 12},
    {"Rebirth", [](kwtest::GameServer& s) { s.queueAnswer("info", needTutorial("\"save_zhuansheng\"")); },
     {MESSAGE_START_GAME_SUCCESS}, true, 16},
    {"UnknownName", [](kwtest::GameServer& s) { s.queueAnswer("info", needTutorial("\"save_renwujiemian\"")); },
     {MESSAGE_START_GAME_SUCCESS}, true, 0},
    {"WrongCase", [](kwtest::GameServer& s) { s.queueAnswer("info", needTutorial("\"Start\"")); },
     {MESSAGE_START_GAME_SUCCESS}, true, 0},
    {"NotAText", [](kwtest::GameServer& s) { s.queueAnswer("info", needTutorial("1")); },
     {MESSAGE_START_GAME_SUCCESS}, true, 0},
};

// Uses the fixture's default server, whose unscripted "info" answer is a success without a
// tutorial to resume, as the NoTutorial row relies on.
class StartGameTest : public kwtest::LogicTest, public ::testing::WithParamInterface<StartCase> {};

} // namespace

TEST_P(StartGameTest, PostsOneOutcomeAndOnSuccessResumesTheTutorialStartsBothPollsAndEntersTheGame)
{
    const StartCase& c = GetParam();
    // The answer has to be queued before the start, which sends "info".
    c.script(*server);
    KwPlayer* player = KwPlayer::shared();
    // The current points (20 and 8) differ on purpose from the last ones (3 and 1). With equal
    // numbers, the checks at the end would pass even if a successful start did not copy the
    // current values over.
    player->pvePoint = 20;
    player->pvpPoint = 8;
    player->lastPVEPoint = 3;
    player->lastPVPPoint = 1;
    logic->startGameStart(nullptr, nullptr);
    ASSERT_TRUE(answered("info"));
    // Expected on failures too, since the start sets the hash for its own request and does not
    // depend on the answer.
    EXPECT_EQ(userID, KwPlayer::shared()->deviceHash);
    EXPECT_EQ(c.messages, bus->ids());
    EXPECT_EQ(c.inGame, logic->isInGame());
    EXPECT_EQ(c.tutorial, KwTutorialManager::shared()->getCurrentTutorial());
    // This message also carries an integer, which has to be 1.
    if (c.messages == std::vector<int>{MESSAGE_START_GAME_NO_PLAYER}) {
        EXPECT_EQ(1u, bus->intObject(MESSAGE_START_GAME_NO_PLAYER));
    }
    if (c.inGame) {
        // Reports first, then mails, both from the start.
        ASSERT_TRUE(answered("getMails"));
        // The wait above is for "getMails", the later of the two polls, so "messages" is already
        // recorded by now and the full order can be compared.
        EXPECT_EQ((std::vector<std::string>{"info", "messages", "getMails"}), server->methods());
        // Both polls ask with "latest" 0, the value of a session that has received nothing yet.
        EXPECT_EQ(R"({"device_hash":"u-test-42","latest":0})", server->calls("messages")[0].params);
        EXPECT_EQ(R"({"device_hash":"u-test-42","latest":0})", server->calls("getMails")[0].params);
        // No bar animates from the values before the session.
        EXPECT_EQ(20u, player->lastPVEPoint);
        EXPECT_EQ(8u, player->lastPVPPoint);
    } else {
        // After a failed start neither poll may run, so "info" stays the single request.
        EXPECT_EQ(std::vector<std::string>{"info"}, server->methods());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, StartGameTest, ::testing::ValuesIn(kStartCases),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

namespace {

// The creation counterpart of StartCase: `script` prepares the answer to "init", and `messages`
// holds what the bus shows after the creation alone.
struct CreateCase {
    const char* name;
    Script script;
    std::vector<int> messages;
    bool inGame;
};

void PrintTo(const CreateCase& c, std::ostream* os) { *os << c.name; }

// The two name errors have messages of their own; every other failure, HTTP errors included, ends
// in MESSAGE_CREATE_USER_FAIL. The last row queues nothing, so the server's own answer creates the
// lord.
const CreateCase kCreateCases[] = {
    {"NameTaken", [](kwtest::GameServer& s) { s.queueError("init", -20005); }, {MESSAGE_CREATE_USER_NAME_EXISTS},
     false},
    {"NameInvalid", [](kwtest::GameServer& s) { s.queueError("init", -20003); }, {MESSAGE_CREATE_USER_NAME_INVALID},
     false},
    {"UnmappedError", [](kwtest::GameServer& s) { s.queueError("init", -7); }, {MESSAGE_CREATE_USER_FAIL}, false},
    {"ErrorWithoutCode", [](kwtest::GameServer& s) { s.queueErrorWithoutCode("init"); }, {MESSAGE_CREATE_USER_FAIL},
     false},
    {"HttpError", [](kwtest::GameServer& s) { s.queueStatus("init", 500); }, {MESSAGE_CREATE_USER_FAIL}, false},
    {"Created", [](kwtest::GameServer&) {}, {MESSAGE_CREATE_USER_SUCCESS}, true},
};

class CreatePlayerTest : public kwtest::LogicTest, public ::testing::WithParamInterface<CreateCase> {
protected:
    // Selects the server scripts in which "info" first answers that there is no lord. With the
    // fixture's default an unscripted start would succeed, and the test could not reach the
    // creation step.
    CreatePlayerTest() : kwtest::LogicTest({"new_lord", "polls"}) {}
};

} // namespace

TEST_P(CreatePlayerTest, PostsOneOutcomeForTheWaitingStartUpSceneAndEntersTheGameWithoutPolls)
{
    const CreateCase& c = GetParam();
    // Queued ahead of the start without affecting it, because each script names "init" and the
    // start sends "info".
    c.script(*server);
    logic->startGameStart(nullptr, nullptr);
    ASSERT_TRUE(answered("info"));
    // An ASSERT, because the creation outcome means something only once the start has reported the
    // missing lord.
    ASSERT_EQ(std::vector<int>{MESSAGE_START_GAME_NO_PLAYER}, bus->ids());
    // Drops the start's message, so that the comparison below sees the creation's outcome alone.
    bus->clear();
    KwPlayer::shared()->pvePoint = 30;
    logic->createPlayerStart(3, "刘备");
    ASSERT_TRUE(answered("init"));
    EXPECT_EQ(c.messages, bus->ids());
    EXPECT_EQ(c.inGame, logic->isInGame());
    // The creation enters the game but sends neither "messages" nor "getMails". The polls begin
    // with the start that follows it, as NewLordRoadTest shows.
    EXPECT_EQ((std::vector<std::string>{"info", "init"}), server->methods());
    if (c.inGame) {
        // Index 0 exists here because the successful row expects exactly one message. That message
        // carries the logic object itself.
        EXPECT_EQ(static_cast<void*>(logic), bus->entries()[0].object);
        // The 30 set before the creation has to be copied to the last value, as a successful start
        // does.
        EXPECT_EQ(30u, KwPlayer::shared()->lastPVEPoint);
        EXPECT_EQ(std::vector<std::string>{"event_player_register"}, java->arguments("MobClickLog"));
    }
    // The nickname is logged, the device hash is not.
    EXPECT_TRUE(logs->contains("VxDict *params::"));
    EXPECT_FALSE(logs->contains(userID));
}

INSTANTIATE_TEST_SUITE_P(Answers, CreatePlayerTest, ::testing::ValuesIn(kCreateCases),
                         [](const ::testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.name); });

namespace {

struct NicknameCase {
    const char* name;
    Script script;
    std::vector<int> messages;
    // The default lets the first four rows leave the field out; the HTTP failure is the one row
    // that sets it.
    bool notice = false; // the HUD's network notice
};

void PrintTo(const NicknameCase& c, std::ostream* os) { *os << c.name; }

// The loading end comes before the outcome in each row. Error -1 has no message of its own, so the
// sequence stops after the busy pair and no notice appears either: the notice belongs to a failed
// transport, not to an error answer.
const NicknameCase kNicknameCases[] = {
    {"Accepted", [](kwtest::GameServer&) {},
     {MESSAGE_LOADING_START, MESSAGE_LOADING_END, MESSAGE_NAME_SUCCEED, MESSAGE_PLAYER_ATTRIBUTES_CHANGED}},
    {"Taken", [](kwtest::GameServer& s) { s.queueError("setNickname", -20005); },
     {MESSAGE_LOADING_START, MESSAGE_LOADING_END, MESSAGE_NAME_FAIL_EXIST}},
    {"Invalid", [](kwtest::GameServer& s) { s.queueError("setNickname", -20003); },
     {MESSAGE_LOADING_START, MESSAGE_LOADING_END, MESSAGE_NAME_FAIL_INVALID}},
    {"UnmappedError", [](kwtest::GameServer& s) { s.queueError("setNickname", -1); },
     {MESSAGE_LOADING_START, MESSAGE_LOADING_END}},
    {"HttpError", [](kwtest::GameServer& s) { s.queueStatus("setNickname", 503); },
     {MESSAGE_LOADING_START, MESSAGE_LOADING_END}, true},
};

class NicknameTest : public kwtest::LogicTest, public ::testing::WithParamInterface<NicknameCase> {};

} // namespace

TEST_P(NicknameTest, EndsTheBusyStateOnceBeforeItsOutcome)
{
    const NicknameCase& c = GetParam();
    // A session is needed here, since a failed transport out of game ends the busy state without a
    // notice and the HttpError row expects one.
    enterGame();
    bus->clear();
    c.script(*server);
    logic->setNicknameStart("孟德");
    // Both log lines are expected before the answer is awaited, so they bracket the sending and
    // not the change of the name.
    EXPECT_TRUE(logs->contains("before set nickname"));
    EXPECT_TRUE(logs->contains("after set nickname"));
    ASSERT_TRUE(answered("setNickname"));
    // The polls begun by enterGame may answer at any moment in between, so their two messages are
    // left out of the comparison.
    EXPECT_EQ(c.messages, bus->ids({MESSAGE_MAILS_RECEIVED, MESSAGE_MESSAGES_RECEIVED}));
    EXPECT_EQ(c.notice ? 1u : 0u, hudNotices().size());
}

INSTANTIATE_TEST_SUITE_P(Answers, NicknameTest, ::testing::ValuesIn(kNicknameCases),
                         [](const ::testing::TestParamInfo<NicknameCase>& info) { return std::string(info.param.name); });

namespace {

// Keeps the fixture's default server, on which the lord already exists.
class ExistingLordRoadTest : public kwtest::LogicTest {};

class NewLordRoadTest : public kwtest::LogicTest {
protected:
    NewLordRoadTest() : kwtest::LogicTest({"new_lord", "polls"}) {}
};

} // namespace

// Plays the whole first session in order: a start without a lord, the creation, and a second
// start, which now finds the lord. The game is entered at the creation already, but the tutorial
// step and the polls come with the second start.
TEST_F(NewLordRoadTest, NoLordThenCreationThenTheStartEntersTheGameAtTheFirstTutorialStep)
{
    logic->startGameStart(nullptr, nullptr);
    ASSERT_TRUE(answered("info"));
    logic->createPlayerStart(3, "刘备");
    ASSERT_TRUE(answered("init"));
    EXPECT_TRUE(logic->isInGame());
    logic->startGameStart(nullptr, nullptr);
    // Asks for the second answer to "info"; the first was handled before the creation and would
    // satisfy a wait for one.
    ASSERT_TRUE(answered("info", 2));
    EXPECT_EQ((std::vector<int>{MESSAGE_START_GAME_NO_PLAYER, MESSAGE_CREATE_USER_SUCCESS, MESSAGE_START_GAME_SUCCESS}),
              bus->ids());
    EXPECT_EQ(1u, KwTutorialManager::shared()->getCurrentTutorial());
    EXPECT_EQ("刘备", KwPlayer::shared()->nickname);
    EXPECT_EQ((std::vector<std::string>{"info", "init", "info", "messages", "getMails"}), server->methods());
}

TEST_F(ExistingLordRoadTest, TheStartOfAnExistingLordAppliesTheSnapshotAndPollsFromTheStart)
{
    enterGame();
    KwPlayer* player = KwPlayer::shared();
    EXPECT_EQ(10001u, player->id);
    EXPECT_EQ(120u, player->gold);
    EXPECT_EQ(4u, player->buildings.size());
    EXPECT_EQ(2u, player->generals.size());
    // A successful start copies the points after applying the snapshot, so the two values agree
    // whatever number the server sent.
    EXPECT_EQ(player->pvePoint, player->lastPVEPoint);
    EXPECT_EQ((std::vector<int>{MESSAGE_START_GAME_SUCCESS}), bus->ids());
    EXPECT_EQ((std::vector<std::string>{"info", "messages", "getMails"}), server->methods());
}
