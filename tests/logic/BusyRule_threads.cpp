// The busy overlay's rule as one table: whatever happens to a request's answer, a request
// that showed the overlay ends it exactly once, never before its answer or a restart, and a
// silent request ends none.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LogicFixture.h"
#include "data/KwBuildingAttributes.h"
#include "data/KwMessageEnum.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"

namespace {

struct Sender {
    const char* name;
    const char* method;
    std::function<void(KwLogic*)> send;
    int shown; // the busy message it posts, 0 for a silent request
};

const Sender kSenders[] = {
    {"Busy", "removeBuilding", [](KwLogic* l) { l->cityRemoveStart(3); }, MESSAGE_LOADING_START},
    {"Hunt", "huntGeneral", [](KwLogic* l) { l->generalHuntStart(2, true); }, MESSAGE_GENERAL_HUNT_LOADING_START},
    {"Silent", "readMail", [](KwLogic* l) { l->readMailStart(12); }, 0},
};

// What happens to the answer, and the log line that shows the wrapper has seen it (none:
// the answer came back whole).
struct Path {
    const char* name;
    std::function<void(kwtest::GameServer&, const char* method)> script;
    bool inGame;
    bool restartsBeforeTheAnswer;
    const char* seen = nullptr;
};

const Path kPaths[] = {
    {"Success", [](kwtest::GameServer& s, const char* m) { s.queueResult(m, "{}"); }, false, false},
    {"MappedError", [](kwtest::GameServer& s, const char* m) { s.queueError(m, -20006); }, false, false},
    {"UnmappedError", [](kwtest::GameServer& s, const char* m) { s.queueError(m, -42); }, false, false},
    {"ErrorWithoutCode", [](kwtest::GameServer& s, const char* m) { s.queueErrorWithoutCode(m); }, false, false},
    {"NoResult", [](kwtest::GameServer& s, const char* m) { s.queueAnswer(m, R"({"jsonrpc":"2.0","id":1})"); },
     false, false},
    {"Http500", [](kwtest::GameServer& s, const char* m) { s.queueStatus(m, 500, "{}"); }, false, false, "status:"},
    {"TimeOut", [](kwtest::GameServer& s, const char* m) { s.queueDelay(m, 2500); }, false, false, "status:"},
    {"NotJson", [](kwtest::GameServer& s, const char* m) { s.queueBody(m, "<html>502</html>"); }, false, false, "status:"},
    {"CutBody",
     [](kwtest::GameServer& s, const char* m) { s.queueCut(m, R"({"jsonrpc":"2.0","id":1,"result":{}})", 12); },
     false, false, "status:"},
    {"RestartErrorInGame", [](kwtest::GameServer& s, const char* m) { s.queueError(m, -99997); }, true, false, "error -99997 in game"},
    {"StaleAfterARestart", [](kwtest::GameServer& s, const char* m) { s.queueDelay(m, 400); }, true, true},
};

struct BusyCase {
    Sender sender;
    Path path;
};
void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.sender.name << " " << c.path.name; }

std::vector<BusyCase> allCases()
{
    std::vector<BusyCase> cases;
    for (const Sender& sender : kSenders)
        for (const Path& path : kPaths) cases.push_back({sender, path});
    return cases;
}

class BusyRuleTest : public kwtest::LogicTest, public ::testing::WithParamInterface<BusyCase> {
protected:
    void SetUp() override
    {
        LogicTest::SetUp();
        KwPlayer* player = KwPlayer::shared();
        player->deviceHash = userID;
        player->buildings[3] = new KwBuildingAttributes(800101);
        logic->setServerAddr(server->address().c_str());
        logic->setRequestTimeout(1);
    }
};

TEST_P(BusyRuleTest, TheOverlayEndsExactlyOnceForABusyRequestAndNeverForASilentOne)
{
    const Sender& sender = GetParam().sender;
    const Path& path = GetParam().path;
    logic->setInGame(path.inGame);
    path.script(*server, sender.method);
    sender.send(logic);
    if (sender.shown) {
        EXPECT_EQ(std::vector<int>{sender.shown}, bus->ids()) << "shown when sent, not yet ended";
    }
    if (path.restartsBeforeTheAnswer) {
        ASSERT_TRUE(server->waitForCalls(1, kwtest::kPatienceMs, sender.method));
        logic->restartGame();
        EXPECT_EQ(sender.shown ? 1 : 0, bus->count(MESSAGE_LOADING_END)) << "the restart ends it at once";
        ASSERT_TRUE(framesUntil([this] { return logs->contains("sent before the restart dropped"); }, kwtest::kPatienceMs));
    } else {
        if (path.seen) {
            ASSERT_TRUE(framesUntil([&] { return logs->contains(path.seen); }, kwtest::kPatienceMs));
        } else {
            ASSERT_TRUE(answered(sender.method, 1, kwtest::kPatienceMs));
        }
    }
    ASSERT_TRUE(settle(kwtest::kPatienceMs));
    step.frames(5);
    EXPECT_EQ(sender.shown ? 1 : 0, bus->count(MESSAGE_LOADING_END));
    if (sender.shown) {
        std::vector<int> ids = bus->ids();
        EXPECT_EQ(sender.shown, ids.front()) << "never ended before it was shown";
    } else {
        EXPECT_EQ(0, bus->count(MESSAGE_LOADING_START));
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, BusyRuleTest, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<BusyCase>& info) {
                             return std::string(info.param.sender.name) + "_" + info.param.path.name;
                         });

class BusyRuleHandlerTest : public kwtest::LogicTest {};

TEST_F(BusyRuleHandlerTest, ASecondBusyEndOfOneRequestIsLoggedAndDropped)
{
    KwRequestParams* params = logic->_newParams();
    params->busy = true;
    params->method = "removeBuilding";
    logic->_endBusy(params);
    logic->_endBusy(params);
    EXPECT_EQ(1, bus->count(MESSAGE_LOADING_END));
    EXPECT_TRUE(logs->contains("busy end of \"removeBuilding\" already posted, dropped"));
}

TEST_F(BusyRuleHandlerTest, ARefusalShowsNothingAndTheRaidRefusalKeepsItsOwnBusyEnd)
{
    KwPlayer::shared()->pvpPoint = 0;
    KwPlayer::shared()->gold = 0;
    logic->setServerAddr(server->address().c_str());
    logic->cityUpgradeBuyBrickStart(1);
    logic->battleFieldTaoFaStart(8, false);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server->calls().empty());
    EXPECT_EQ((std::vector<int>{MESSAGE_LACK_MONEY_GOLD, MESSAGE_LOADING_END, MESSAGE_LACK_PVP_POINT}), bus->ids());
}

} // namespace
