// The request pattern of the client logic, seen from the scripted game server: each session
// and poll sender's exact parameters, busy or silent, and the endpoint it goes to.
#include <gtest/gtest.h>

#include <functional>

#include "LogicFixture.h"
#include "VxJson.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"
#include "shell/KwServerManager.h"

using kwtest::GameCall;

namespace {

// One row drives one run of SenderTest. `method` serves both as the method name the server must
// receive and as the key the test waits on and counts by, so it can differ from `name`: the "bag"
// row calls syncBagStart, which goes out as "info".
struct SenderCase {
    const char* name;
    std::function<void(KwLogic*)> send;
    const char* method;
    // "params" as the server receives it, "device_hash" first.
    const char* params;
    // True expects one loading start and one loading end for the request, false expects neither.
    bool busy;
};

// `params` is compared as text, so key order and spacing count. createPlayerStart(3, "刘备") takes
// the avatar first, yet the nickname must come before the avatar on the wire. Each `name` becomes
// part of a test name, so it has to be unique and made of letters, digits or underscores. A new
// sender needs just a new row here.
const SenderCase kSenders[] = {
    {"info", [](KwLogic* l) { l->startGameStart(nullptr, nullptr); }, "info", R"({"device_hash":"u-test-42"})", false},
    {"init", [](KwLogic* l) { l->createPlayerStart(3, "刘备"); }, "init",
     R"({"device_hash":"u-test-42","nickname":"刘备","avatar":3})", false},
    {"getMails", [](KwLogic* l) { l->fetchMailsStart(7); }, "getMails", R"({"device_hash":"u-test-42","latest":7})",
     false},
    {"messages", [](KwLogic* l) { l->fetchMessagesStart(9); }, "messages",
     R"({"device_hash":"u-test-42","latest":9})", false},
    {"getSystemNotice", [](KwLogic* l) { l->getSystemNoticeStart(); }, "getSystemNotice",
     R"({"device_hash":"u-test-42"})", false},
    {"getBroadcast", [](KwLogic* l) { l->fetchBroadcastStart(); }, "getBroadcast", R"({"device_hash":"u-test-42"})",
     false},
    {"basicInfo", [](KwLogic* l) { l->syncAttributesStart(); }, "basicInfo", R"({"device_hash":"u-test-42"})", false},
    {"bag", [](KwLogic* l) { l->syncBagStart(); }, "info", R"({"device_hash":"u-test-42"})", false},
    {"getAccountBindingAward", [](KwLogic* l) { l->getQuorlinAward(); }, "getAccountBindingAward",
     R"({"device_hash":"u-test-42"})", false},
    {"saveTutorial", [](KwLogic* l) { l->saveTutorialRecordStart("save_chaguan"); }, "saveTutorial",
     R"({"device_hash":"u-test-42","tutorial":"save_chaguan"})", false},
    {"setNickname", [](KwLogic* l) { l->setNicknameStart("孟德"); }, "setNickname",
     R"({"device_hash":"u-test-42","nickname":"孟德"})", true},
    {"updateInfoAtZeroHour", [](KwLogic* l) { l->updateInformationInMidnightStart(); }, "updateInfoAtZeroHour",
     R"({"device_hash":"u-test-42"})", true},
    {"provideCardForTutorial", [](KwLogic* l) { l->getCardForTutorialStart(16); }, "provideCardForTutorial",
     R"({"device_hash":"u-test-42","tutorialID":16})", true},
    {"debugFull", [](KwLogic* l) { l->debugFullStart(); }, "debugFull", R"({"device_hash":"u-test-42"})", true},
    {"debugRemove", [](KwLogic* l) { l->debugRemoveStart(); }, "debugRemove", R"({"device_hash":"u-test-42"})", true},
    {"getExploitRank", [](KwLogic* l) { l->getExploitRankInfoStart(); }, "getExploitRank",
     R"({"device_hash":"u-test-42"})", false},
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of SenderCase. Without it a failure would print the raw bytes of the row.
void PrintTo(const SenderCase& c, std::ostream* os) { *os << c.name; }

class SenderTest : public kwtest::LogicTest, public ::testing::WithParamInterface<SenderCase> {};

} // namespace

TEST_P(SenderTest, SendsItsParametersInOrderToTheMainPathAndBracketsOnlyBusyRequests)
{
    const SenderCase& c = GetParam();
    // The start request sets the endpoints and the device hash itself; the others find them.
    logic->setServerAddr(server->address().c_str());
    KwPlayer::shared()->deviceHash = userID;
    KwPlayer::shared()->level = 20; // the exploit ranking is open from level 18
    c.send(logic);
    // Read straight after the call, before any wait for the answer: a busy sender has to post its
    // loading start inside the call, and the loading end must not be there yet.
    EXPECT_EQ(c.busy ? std::vector<int>{MESSAGE_LOADING_START} : std::vector<int>{}, bus->ids());
    ASSERT_TRUE(answered(c.method));

    // (A successful start also starts the report and mail polls.)
    std::vector<GameCall> calls = server->calls(c.method);
    // An ASSERT, because the checks below index calls[0], which would be out of range if nothing
    // had arrived.
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ("/game", calls[0].path);
    EXPECT_EQ(c.method, calls[0].method);
    EXPECT_EQ(c.params, calls[0].params);
    // The envelope as the server reads it: method, id 1, version, then the parameters.
    VxData* body = vx_json_load(calls[0].body.c_str());
    ASSERT_NE(nullptr, body);
    // Comparing vectors checks the order of the keys in the body as well as their presence.
    EXPECT_EQ((std::vector<std::string>{"method", "id", "jsonrpc", "params"}), body->allKeys());
    EXPECT_EQ(1, body->objectForKey("id")->integer);
    // The EXPECTs above carry on after a mismatch, so the parsed tree is released in that case
    // too.
    body->release();
    // A busy request ends its busy state once; a silent one never starts or ends one.
    EXPECT_EQ(c.busy ? 1 : 0, bus->count(MESSAGE_LOADING_START));
    EXPECT_EQ(c.busy ? 1 : 0, bus->count(MESSAGE_LOADING_END));
}

// The generator replaces the default numeric suffix with the row's name, so a failure reads as
// ".../bag" instead of ".../7".
INSTANTIATE_TEST_SUITE_P(Senders, SenderTest, ::testing::ValuesIn(kSenders),
                         [](const ::testing::TestParamInfo<SenderCase>& info) { return std::string(info.param.name); });

class LogicRequestTest : public kwtest::LogicTest {};

// The start reads the selected server anew each time: the first one goes to the fixture's server,
// then the selection changes and the second one must go to `other`, with no call to setServerAddr
// from the test.
TEST_F(LogicRequestTest, AServerChangeMovesTheMainAndThePvpEndpointForEveryLaterRequest)
{
    // A local of the test, so this server is still up while settle() runs on the last line and
    // gone once the body returns.
    kwtest::GameServer other({"existing_lord"});
    logic->startGameStart(nullptr, nullptr);
    ASSERT_TRUE(answered("info"));

    KwServerItem* second = new KwServerItem();
    second->id = "2";
    second->address = other.address();
    KwServerManager::shared()->addServer(second);
    KwServerManager::shared()->selectServer(second);
    logic->startGameStart(nullptr, nullptr);
    ASSERT_TRUE(framesUntil([&] { return other.count("info") == 1; }));
    // The address already ends in "/game", so adding "/pvp" gives the path "/game/pvp" that the
    // server records further down.
    EXPECT_EQ(other.address() + "/pvp", logic->getPvpEndpoint()->getURL());

    // A PVP method goes to the new server's PVP path.
    logic->_sendRequest("refreshEnemy", logic->_newParams(), KW_LOGIC_HANDLER(KwLogic::saveTutorialRecordEnd),
                        KW_REQUEST_SILENT, KW_ENDPOINT_PVP);
    // Has to succeed before the next line, which takes element 0 of the recorded calls.
    ASSERT_TRUE(other.waitForCalls(1, kwtest::kPatienceMs, "refreshEnemy"));
    EXPECT_EQ("/game/pvp", other.calls("refreshEnemy")[0].path);
    // The old server keeps the single "info" from before the change. A 2 here would mean that the
    // second start still went to the old address.
    EXPECT_EQ(1u, server->count("info"));
    EXPECT_EQ(0u, server->count("refreshEnemy"));
    settle();
}

TEST_F(LogicRequestTest, APvpAddressIsTheAddressAndPvpAtAnyLengthAndTheEndpointsKeepTheirOwnCopies)
{
    // The address has 19 + 300 = 319 characters and the PVP one 323, so a URL built in a 256-byte
    // buffer would come out cut and fail the comparison. Nothing is sent to it.
    std::string address = "http://127.0.0.1:1/" + std::string(300, 'a');
    {
        std::string text = address;
        logic->setServerAddr(text.c_str());
        // Overwrites the characters in place, and the block's end then destroys the string. An
        // endpoint that had kept the pointer could no longer return the address.
        text.assign(text.size(), 'x');
    }
    EXPECT_EQ(address, logic->getMainEndpoint()->getURL());
    EXPECT_EQ(address + "/pvp", logic->getPvpEndpoint()->getURL());
}

TEST_F(LogicRequestTest, StartingWithNoSelectedServerSendsNothingAndReportsTheStartFailure)
{
    // The other tests start without selecting anything, so the fixture's selection has to be
    // removed first.
    KwServerManager::shared()->selectServer(nullptr);
    logic->startGameStart(nullptr, nullptr);
    // Checked without running a frame: the failure is posted inside the start call itself.
    EXPECT_EQ(std::vector<int>{MESSAGE_START_GAME_FAIL}, bus->ids());
    EXPECT_TRUE(logs->contains("no server selected"));
    // Gives a request sent by mistake time to arrive, since an empty call list checked at once
    // would prove little.
    settle();
    EXPECT_TRUE(server->calls().empty());
}

// This test never calls setServerAddr and never starts, so no endpoint exists when the nickname is
// sent. The failure takes the normal way through the handler, within the call, which is how the
// loading end gets posted.
TEST_F(LogicRequestTest, ARequestWithoutAnEndpointReachesItsHandlerAsAFailure)
{
    KwPlayer::shared()->deviceHash = userID;
    logic->setNicknameStart("孟德");
    // The busy overlay that was raised is taken down again: the road does not hang.
    EXPECT_EQ((std::vector<int>{MESSAGE_LOADING_START, MESSAGE_LOADING_END}), bus->ids());
    EXPECT_TRUE(logs->contains("status:2"));
}

namespace {

// `script` prepares the server's answer to the first "basicInfo" request. An empty script leaves
// the server's ordinary answer in place.
struct BasicInfoAnswer {
    const char* name;
    std::function<void(kwtest::GameServer&)> script;
};

// One row for each way an answer can end: a result, an error, neither of the two, a bad HTTP
// status and a body that does not parse. The in-flight flag has to be cleared on every one of
// these paths.
const BasicInfoAnswer kBasicInfoAnswers[] = {
    {"Success", [](kwtest::GameServer&) {}},
    {"Error", [](kwtest::GameServer& s) { s.queueError("basicInfo", -1); }},
    {"NoResult", [](kwtest::GameServer& s) { s.queueAnswer("basicInfo", R"({"jsonrpc":"2.0","id":1})"); }},
    {"HttpError", [](kwtest::GameServer& s) { s.queueStatus("basicInfo", 500); }},
    {"NotJson", [](kwtest::GameServer& s) { s.queueBody("basicInfo", "<html>busy</html>"); }},
};

void PrintTo(const BasicInfoAnswer& c, std::ostream* os) { *os << c.name; }

class BasicInfoTest : public kwtest::LogicTest, public ::testing::WithParamInterface<BasicInfoAnswer> {};

} // namespace

// Three calls are made before the first answer is handled. The first sends and raises the flag;
// the second attribute sync and the bag sync find it raised and send nothing, so the server sees
// one "basicInfo" and no "info" from the bag.
TEST_P(BasicInfoTest, KeepsOneRequestOutWhateverTheAnswer)
{
    logic->setServerAddr(server->address().c_str());
    GetParam().script(*server);
    logic->syncAttributesStart();
    logic->syncAttributesStart();
    EXPECT_TRUE(logic->isBasicInfoInFlight());
    // The bag sync tests the same flag.
    logic->syncBagStart();
    ASSERT_TRUE(answered("basicInfo"));
    EXPECT_FALSE(logic->isBasicInfoInFlight());
    EXPECT_EQ(std::vector<std::string>{"basicInfo"}, server->methods());

    // Shows that the cleared flag really lets a request out again. Had a failed answer left it
    // raised, this call would send nothing and the wait for a second answer would fail.
    logic->syncAttributesStart();
    ASSERT_TRUE(answered("basicInfo", 2));
    EXPECT_EQ(2u, server->count("basicInfo"));
    // A silent poll never touches the busy state.
    EXPECT_EQ(0, bus->count(MESSAGE_LOADING_START));
    EXPECT_EQ(0, bus->count(MESSAGE_LOADING_END));
}

INSTANTIATE_TEST_SUITE_P(Answers, BasicInfoTest, ::testing::ValuesIn(kBasicInfoAnswers),
                         [](const ::testing::TestParamInfo<BasicInfoAnswer>& info) {
                             return std::string(info.param.name);
                         });
