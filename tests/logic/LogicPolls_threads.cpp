// The silent polls and the small session answers against the scripted game server: what each
// posts for a failure, an error, an answer without a result and the lists it brings. A silent
// poll never posts a busy end.
#include <gtest/gtest.h>

#include <functional>

#include "LogicFixture.h"
#include "VxJson.h"
#include "data/KwMail.h"
#include "data/KwMessage.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"

namespace {

using Script = std::function<void(kwtest::GameServer&)>;
using Prepare = std::function<void(KwPlayer*)>;

// One poll and one kind of answer. The test runs prepare on the player, script on the server and
// then send, and expects exactly these messages. An empty list means that the poll stays silent.
struct PollCase {
    const char* name;
    const char* method;
    std::function<void(KwLogic*)> send;
    Script script;
    Prepare prepare;
    std::vector<int> messages;
    // A line the handler logs, or "".
    const char* log;
};

void PrintTo(const PollCase& c, std::ostream* os) { *os << c.name; }

// Leaves the server to its usual answer.
void noScript(kwtest::GameServer&) {}
void nothing(KwPlayer*) {}

// Puts an unread mail into the player's inbox, which from then on holds the pointer. Whether a
// mail answer is announced depends on such a mail being there.
void unreadMail(KwPlayer* player)
{
    KwMail* mail = new KwMail();
    mail->id = 7;
    mail->isRead = false;
    player->inbox.push_back(mail);
}

// The counterpart: the inbox is not empty, but nothing in it is unread, so no message is due.
void readMail(KwPlayer* player)
{
    KwMail* mail = new KwMail();
    mail->id = 8;
    mail->isRead = true;
    player->inbox.push_back(mail);
}

// A report marked as new, which the answer to the reports poll then announces.
void newReport(KwPlayer* player)
{
    KwMessage* report = new KwMessage();
    report->id = 70;
    report->isNew = true;
    player->messages.push_back(report);
}

// The scripts differ in where the request fails. This one is a proper answer that carries an error
// code. The method pointer is kept in the lambda, so pass string literals, which live as long as
// the program.
Script error(const char* method, int code)
{
    return [method, code](kwtest::GameServer& s) { s.queueError(method, code); };
}
// Fails at the level of HTTP: the transfer counts as failed and the handler gets no answer.
Script status(const char* method, int code)
{
    return [method, code](kwtest::GameServer& s) { s.queueStatus(method, code); };
}
// A well-formed answer whose result is an empty list, which holds none of the fields a handler
// looks for.
Script noResult(const char* method)
{
    return [method](kwtest::GameServer& s) { s.queueAnswer(method, R"({"jsonrpc":"2.0","id":1,"result":[]})"); };
}
// Replaces the usual result with the given JSON, for example "{}" for a result without its list.
Script result(const char* method, const char* json)
{
    return [method, json](kwtest::GameServer& s) { s.queueResult(method, json); };
}

// Plain functions, so that the tables of this file can share the same requests.
void mails(KwLogic* l) { l->fetchMailsStart(0); }
void reports(KwLogic* l) { l->fetchMessagesStart(0); }
void broadcasts(KwLogic* l) { l->fetchBroadcastStart(); }
void notices(KwLogic* l) { l->getSystemNoticeStart(); }
void exploitRank(KwLogic* l) { l->getExploitRankInfoStart(); }
void basicInfo(KwLogic* l) { l->syncAttributesStart(); }
void bag(KwLogic* l) { l->syncBagStart(); }

// Mails and reports differ on an answer without a list: mails are logged as wrong and not
// announced, while a report already marked as new is announced all the same. The ranking is the
// one poll here that posts a message when it fails.
const PollCase kPollCases[] = {
    {"BasicInfoApplied", "basicInfo", basicInfo, noScript, nothing, {MESSAGE_PLAYER_ATTRIBUTES_CHANGED}, ""},
    {"BasicInfoError", "basicInfo", basicInfo, error("basicInfo", -1), nothing, {}, ""},
    {"BasicInfoFailure", "basicInfo", basicInfo, status("basicInfo", 500), nothing, {}, "status:2"},
    {"BasicInfoNoResult", "basicInfo", basicInfo, noResult("basicInfo"), nothing, {}, ""},

    {"MailsNoneUnread", "getMails", mails, noScript, readMail, {}, ""},
    {"MailsUnread", "getMails", mails, noScript, unreadMail, {MESSAGE_MAILS_RECEIVED}, ""},
    {"MailsError", "getMails", mails, error("getMails", -1), unreadMail, {}, ""},
    {"MailsFailure", "getMails", mails, status("getMails", 500), unreadMail, {}, ""},
    {"MailsNoResult", "getMails", mails, noResult("getMails"), unreadMail, {}, "mail data has error"},
    {"MailsWithoutList", "getMails", mails, result("getMails", "{}"), unreadMail, {}, "mail data has error"},

    {"ReportsNoneNew", "messages", reports, noScript, nothing, {}, ""},
    {"ReportsNew", "messages", reports, noScript, newReport, {MESSAGE_MESSAGES_RECEIVED}, ""},
    {"ReportsWithoutList", "messages", reports, result("messages", "{}"), newReport, {MESSAGE_MESSAGES_RECEIVED}, ""},
    {"ReportsError", "messages", reports, error("messages", -1), newReport, {}, ""},
    {"ReportsFailure", "messages", reports, status("messages", 404), newReport, {}, ""},
    {"ReportsNoResult", "messages", reports, noResult("messages"), newReport, {}, ""},

    {"BroadcastsEmpty", "getBroadcast", broadcasts, noScript, nothing, {}, ""},
    {"BroadcastsError", "getBroadcast", broadcasts, error("getBroadcast", -1), nothing, {}, ""},
    {"BroadcastsFailure", "getBroadcast", broadcasts, status("getBroadcast", 500), nothing, {}, ""},
    {"BroadcastsNoResult", "getBroadcast", broadcasts, noResult("getBroadcast"), nothing, {},
     "broadcasts data has error"},

    {"NoticesApplied", "getSystemNotice", notices, noScript, nothing, {}, "VxData *pResponse::"},
    {"NoticesError", "getSystemNotice", notices, error("getSystemNotice", -1), nothing, {}, ""},
    {"NoticesNotJson", "getSystemNotice", notices,
     [](kwtest::GameServer& s) { s.queueBody("getSystemNotice", "not json"); }, nothing, {}, ""},

    {"ExploitRankApplied", "getExploitRank", exploitRank, noScript, nothing, {}, ""},
    {"ExploitRankError", "getExploitRank", exploitRank, error("getExploitRank", -1), nothing,
     {MESSAGE_EXPLOIT_RANK_FAIL}, ""},
    {"ExploitRankNoResult", "getExploitRank", exploitRank, noResult("getExploitRank"), nothing,
     {MESSAGE_EXPLOIT_RANK_FAIL}, ""},
    {"ExploitRankFailure", "getExploitRank", exploitRank, status("getExploitRank", 500), nothing,
     {MESSAGE_EXPLOIT_RANK_FAIL}, ""},

    {"BagApplied", "info", bag, noScript, nothing, {}, ""},
    {"BagError", "info", bag, error("info", -1), nothing, {}, ""},
};

class PollTest : public kwtest::LogicTest, public ::testing::WithParamInterface<PollCase> {};

} // namespace

TEST_P(PollTest, PostsOnlyWhatItsAnswerBringsAndNeverABusyEnd)
{
    const PollCase& c = GetParam();
    // The test does not enter the game, so the address and the device hash are set by hand.
    logic->setServerAddr(server->address().c_str());
    KwPlayer* player = KwPlayer::shared();
    player->deviceHash = userID;
    // Above the level 18 at which the ranking opens. Below it the request would not be sent and
    // the wait for its answer would fail.
    player->level = 20;
    // Starts at 0, so a value found afterwards was set by the handler.
    player->exploitRankRefreshRemainSec = 0;
    c.prepare(player);
    // The answer must be queued before the request goes out.
    c.script(*server);
    c.send(logic);
    ASSERT_TRUE(answered(c.method));
    // Nothing is filtered out, so a busy start or end from a silent poll would fail here.
    EXPECT_EQ(c.messages, bus->ids());
    if (c.log[0]) {
        EXPECT_TRUE(logs->contains(c.log)) << c.log;
    }
    if (std::string(c.method) == "getExploitRank") {
        // The flag must fall on every path. If it stayed up, no later request for the ranking
        // would go out.
        EXPECT_FALSE(logic->isExploitRankInFlight());
        // A failed ranking is asked for again in 30 seconds; an applied one takes the answer's.
        bool failed = !c.messages.empty();
        EXPECT_EQ(failed ? 30u : 1800u, player->exploitRankRefreshRemainSec);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, PollTest, ::testing::ValuesIn(kPollCases),
                         [](const ::testing::TestParamInfo<PollCase>& info) { return std::string(info.param.name); });

namespace {

// Like a poll case, but without a prepared player or a log line. The messages are listed in the
// order in which they must come.
struct SessionCase {
    const char* name;
    const char* method;
    std::function<void(KwLogic*)> send;
    Script script;
    std::vector<int> messages;
};

void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

// A busy request posts its start and its end on success, on an error and on a failed transfer, and
// a result message comes after the end. Of the card's errors, -10001 is answered with the fail
// message and -2 with the busy end alone. The tutorial record and the binding award are silent.
const SessionCase kSessionCases[] = {
    {"MidnightApplied", "updateInfoAtZeroHour", [](KwLogic* l) { l->updateInformationInMidnightStart(); }, noScript,
     {MESSAGE_LOADING_START, MESSAGE_LOADING_END}},
    {"MidnightError", "updateInfoAtZeroHour", [](KwLogic* l) { l->updateInformationInMidnightStart(); },
     error("updateInfoAtZeroHour", -1), {MESSAGE_LOADING_START, MESSAGE_LOADING_END}},
    {"MidnightFailure", "updateInfoAtZeroHour", [](KwLogic* l) { l->updateInformationInMidnightStart(); },
     status("updateInfoAtZeroHour", 500), {MESSAGE_LOADING_START, MESSAGE_LOADING_END}},
    {"CardGiven", "provideCardForTutorial", [](KwLogic* l) { l->getCardForTutorialStart(16); }, noScript,
     {MESSAGE_LOADING_START, MESSAGE_LOADING_END, MESSAGE_GET_CARD_FOR_TUTORIAL_SUCCESS}},
    {"CardRefused", "provideCardForTutorial", [](KwLogic* l) { l->getCardForTutorialStart(16); },
     error("provideCardForTutorial", -10001),
     {MESSAGE_LOADING_START, MESSAGE_LOADING_END, MESSAGE_GET_CARD_FOR_TUTORIAL_FAIL}},
    {"CardUnmappedError", "provideCardForTutorial", [](KwLogic* l) { l->getCardForTutorialStart(16); },
     error("provideCardForTutorial", -2), {MESSAGE_LOADING_START, MESSAGE_LOADING_END}},
    {"CardFailure", "provideCardForTutorial", [](KwLogic* l) { l->getCardForTutorialStart(16); },
     status("provideCardForTutorial", 500), {MESSAGE_LOADING_START, MESSAGE_LOADING_END}},
    {"DebugFull", "debugFull", [](KwLogic* l) { l->debugFullStart(); }, noScript,
     {MESSAGE_LOADING_START, MESSAGE_LOADING_END, MESSAGE_PLAYER_ATTRIBUTES_CHANGED}},
    {"DebugFullError", "debugFull", [](KwLogic* l) { l->debugFullStart(); }, error("debugFull", -1),
     {MESSAGE_LOADING_START, MESSAGE_LOADING_END}},
    {"DebugRemove", "debugRemove", [](KwLogic* l) { l->debugRemoveStart(); }, noScript,
     {MESSAGE_LOADING_START, MESSAGE_LOADING_END}},
    {"DebugRemoveError", "debugRemove", [](KwLogic* l) { l->debugRemoveStart(); }, error("debugRemove", -1),
     {MESSAGE_LOADING_START, MESSAGE_LOADING_END}},
    {"DebugRemoveFailure", "debugRemove", [](KwLogic* l) { l->debugRemoveStart(); }, status("debugRemove", 500),
     {MESSAGE_LOADING_START, MESSAGE_LOADING_END}},
    {"TutorialRecord", "saveTutorial", [](KwLogic* l) { l->saveTutorialRecordStart("save_chaguan"); }, noScript, {}},
    {"TutorialRecordFailure", "saveTutorial", [](KwLogic* l) { l->saveTutorialRecordStart("save_chaguan"); },
     status("saveTutorial", 500), {}},
    {"BindingAward", "getAccountBindingAward", [](KwLogic* l) { l->getQuorlinAward(); }, noScript, {}},
    {"BindingAwardError", "getAccountBindingAward", [](KwLogic* l) { l->getQuorlinAward(); },
     error("getAccountBindingAward", -1), {}},
};

class SessionAnswerTest : public kwtest::LogicTest, public ::testing::WithParamInterface<SessionCase> {};

} // namespace

TEST_P(SessionAnswerTest, EndsABusyRequestOnceOnEveryPath)
{
    const SessionCase& c = GetParam();
    logic->setServerAddr(server->address().c_str());
    KwPlayer::shared()->deviceHash = userID;
    c.script(*server);
    c.send(logic);
    ASSERT_TRUE(answered(c.method));
    // The whole list is compared, so a missing busy end fails here just as a second one does.
    EXPECT_EQ(c.messages, bus->ids());
}

INSTANTIATE_TEST_SUITE_P(Answers, SessionAnswerTest, ::testing::ValuesIn(kSessionCases),
                         [](const ::testing::TestParamInfo<SessionCase>& info) { return std::string(info.param.name); });

namespace {

// A failed request and whether the player, being in the game, must see the network notice on the
// HUD.
struct InGameFailureCase {
    const char* name;
    const char* method;
    std::function<void(KwLogic*)> send;
    Script script;
    bool notice;
};

void PrintTo(const InGameFailureCase& c, std::ostream* os) { *os << c.name; }

// The ranking itself posts only its failure message; the notice comes from the HUD's reaction to
// it. The midnight request is the only busy one in this table.
const InGameFailureCase kInGameFailures[] = {
    {"BasicInfo", "basicInfo", basicInfo, status("basicInfo", 500), false},
    {"Mails", "getMails", mails, status("getMails", 500), false},
    {"Reports", "messages", reports, status("messages", 500), false},
    {"Broadcasts", "getBroadcast", broadcasts, status("getBroadcast", 500), true},
    // A failed transfer brings no answer, and a notice poll without one is ignored.
    {"Notices", "getSystemNotice", notices, status("getSystemNotice", 500), false},
    // Its failure message reaches the HUD, which answers it with the network notice.
    {"ExploitRank", "getExploitRank", exploitRank, status("getExploitRank", 500), true},
    {"Midnight", "updateInfoAtZeroHour", [](KwLogic* l) { l->updateInformationInMidnightStart(); },
     status("updateInfoAtZeroHour", 500), true},
};

class InGameFailureTest : public kwtest::LogicTest, public ::testing::WithParamInterface<InGameFailureCase> {};

} // namespace

TEST_P(InGameFailureTest, OnlyTheBroadcastAndNoticePollsAndBusyRequestsShowTheNetworkNotice)
{
    const InGameFailureCase& c = GetParam();
    // Brings up the HUD and the in-game state, which a notice needs in order to be shown.
    enterGame();
    KwPlayer::shared()->level = 20;
    // Removes the busy ends of entering the game, so the count below belongs to this request
    // alone.
    bus->clear();
    c.script(*server);
    c.send(logic);
    // Reports and mails are already asked for once on entering the game, and the server's calls
    // are not cleared here. The answer under test is therefore their second.
    ASSERT_TRUE(answered(c.method, c.method == std::string("messages") || c.method == std::string("getMails") ? 2 : 1));
    // At most one notice, with exactly this text. The list is empty for the polls that fail
    // silently.
    EXPECT_EQ(c.notice ? std::vector<std::string>{"网络连接失败，请稍后再试"} : std::vector<std::string>{},
              hudNotices());
    // Compared as a string, since comparing two char pointers would compare addresses.
    bool busy = c.method == std::string("updateInfoAtZeroHour");
    EXPECT_EQ(busy ? 1 : 0, bus->count(MESSAGE_LOADING_END));
}

INSTANTIATE_TEST_SUITE_P(Polls, InGameFailureTest, ::testing::ValuesIn(kInGameFailures),
                         [](const ::testing::TestParamInfo<InGameFailureCase>& info) {
                             return std::string(info.param.name);
                         });

class LogicPollTest : public kwtest::LogicTest {};

TEST_F(LogicPollTest, ANoticePollThatFailedWithAnAnswerShowsTheNetworkNoticeOnlyInGame)
{
    // Shows the HUD without entering the game, so the in-game flag is the only thing that differs
    // between the two calls below.
    showHud();
    VxData* answer = vx_json_load(R"({"error":{"code":-1}})");
    // The handler is called directly because a failed transfer from the scripted server brings no
    // answer, and this case needs both at once.
    logic->getSystemNoticeEnd(VX_NETWORK_TIMED_OUT, answer, nullptr);
    EXPECT_TRUE(hudNotices().empty());
    logic->setInGame(true);
    logic->getSystemNoticeEnd(VX_NETWORK_TIMED_OUT, answer, nullptr);
    // Only the second call showed a notice.
    EXPECT_EQ(1u, hudNotices().size());
    // The same answer served both calls, so the test gives up its reference only now.
    answer->release();
    // The notice reaches the HUD without a message on the bus.
    EXPECT_TRUE(bus->ids().empty());
}

TEST_F(LogicPollTest, TheTutorialCardCarriesTheGeneralIdOfTheResult)
{
    logic->setServerAddr(server->address().c_str());
    logic->getCardForTutorialStart(16);
    ASSERT_TRUE(answered("provideCardForTutorial"));
    // The id comes from the server's result. It is not the 16 that was sent with the request.
    EXPECT_EQ(503u, bus->intObject(MESSAGE_GET_CARD_FOR_TUTORIAL_SUCCESS));
}

TEST_F(LogicPollTest, TheBindingAwardAnswerIsLoggedAndNothingElse)
{
    logic->setServerAddr(server->address().c_str());
    logic->getQuorlinAward();
    ASSERT_TRUE(answered("getAccountBindingAward"));
    EXPECT_TRUE(logs->contains("getQuorlinAwardEnd* pResponse:"));
}

TEST_F(LogicPollTest, TheExploitRankingIsNotAskedForBeforeTheSystemOpensNorTwiceAtOnce)
{
    logic->setServerAddr(server->address().c_str());
    // The last level without the ranking. The call returns without raising the flag, and 18 is the
    // first level that sends.
    KwPlayer::shared()->level = 17; // opens at 18
    logic->getExploitRankInfoStart();
    EXPECT_FALSE(logic->isExploitRankInFlight());
    KwPlayer::shared()->level = 18;
    // Keeps the first request out while the second call is made.
    server->queueDelay("getExploitRank", 200);
    logic->getExploitRankInfoStart();
    // Ignored, because a request is already out. It is not remembered for later either, as the
    // count of 1 shows.
    logic->getExploitRankInfoStart();
    EXPECT_TRUE(logic->isExploitRankInFlight());
    ASSERT_TRUE(framesUntil([this] { return !logic->isExploitRankInFlight(); }));
    EXPECT_EQ(1u, server->count("getExploitRank"));
    // With the flag down a direct call sends at once. The refresh countdown does not hold it back,
    // since that is looked at by the player clock and not by this method.
    logic->getExploitRankInfoStart();
    ASSERT_TRUE(answered("getExploitRank", 2));
    EXPECT_EQ(2u, server->count("getExploitRank"));
}
