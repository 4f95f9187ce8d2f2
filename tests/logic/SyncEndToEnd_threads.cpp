// Snapshots that arrive the real way: answers of the scripted game server (on loopback, a
// free port per test) through the HTTP queue and the answer handlers into the sync.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LogicFixture.h"
#include <fstream>
#include "data/KwBroadcast.h"
#include "data/KwMail.h"
#include "data/KwMessage.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"

namespace {

// The text of a snapshot of tests/fixtures/game/snapshot/.
std::string snapshotText(const std::string& name)
{
    std::string text;
    std::ifstream file(kwtest::fixturesDir() + "game/snapshot/" + name);
    // With a zero byte as the delimiter, getline reads past the line ends and takes the whole
    // file. A file that cannot be opened gives an empty text.
    std::getline(file, text, '\0');
    return text;
}

// One kind of request with its answers. The test calls send once for each result, so two results
// mean two full round trips, and check sees the state after the last one.
struct EndToEndRow {
    const char* name;
    const char* method;
    std::function<void(KwLogic*)> send;
    // Results the server gives in turn, one per request sent.
    std::vector<const char*> results;
    std::vector<int> messages; // of the last answer, leaving out 150 before it
    std::function<void(KwLogic*, const KwPlayer&)> check;
};

// Makes a failing row show up by its name in the test output.
void PrintTo(const EndToEndRow& row, std::ostream* os) { *os << row.name; }

class SyncEndToEndTest : public kwtest::LogicTest, public ::testing::WithParamInterface<EndToEndRow> {};

// Sends the requests one after another, then compares the messages posted and runs the row's check
// on the shared player.
TEST_P(SyncEndToEndTest, AppliesTheAnswer)
{
    const EndToEndRow& row = GetParam();
    // Must come before the first send, as the port differs from test to test.
    logic->setServerAddr(server->address().c_str());
    // Set before any answer arrives; the basicInfo row reads the same name again at the end.
    KwPlayer::shared()->nickname = "曹操";
    for (std::size_t i = 0; i < row.results.size(); ++i) {
        // The answer is queued before its request goes out, so the server has it ready.
        server->queueResult(row.method, snapshotText(row.results[i]));
        // Clears the bus just before the last request, so that messages from the earlier answers
        // do not count. The basicInfo row expects those of the rise, not those of the full
        // snapshot.
        if (i + 1 == row.results.size()) bus->clear();
        row.send(logic);
        // Each request waits for its own answer, so that the snapshots are applied in the order
        // listed.
        ASSERT_TRUE(answered(row.method, i + 1)) << row.results[i];
    }
    EXPECT_EQ(row.messages, bus->ids());
    row.check(logic, *KwPlayer::shared());
}

// The rows that send two requests check what a second snapshot does to the state left by the
// first; the others start from a fresh player.
const EndToEndRow kRows[] = {
    {"BasicInfoThenARise", "basicInfo", [](KwLogic* l) { l->syncAttributesStart(); }, {"full.json", "basicInfo_rise.json"},
     {MESSAGE_PLAYER_LEVEL_UP, MESSAGE_PLAYER_ATTRIBUTES_CHANGED},
     [](KwLogic*, const KwPlayer& p) {
         EXPECT_EQ(13u, p.level);
         // The rise moves the old value aside: level 12 becomes lastLevel when 13 arrives, and the
         // pvp points go from 8 to 3 the same way.
         EXPECT_EQ(12u, p.lastLevel);
         EXPECT_EQ(8u, p.lastPVPPoint);
         EXPECT_EQ(3u, p.pvpPoint);
         EXPECT_EQ(300u, p.gold);
         EXPECT_EQ(2u, p.generals.size());
         EXPECT_EQ((std::vector<unsigned>{11, 0, 12, 0}), p.armedGenerals);
         EXPECT_EQ(2u, p.weaponList.size());
         EXPECT_EQ(1u, p.messages.size());
         EXPECT_EQ("曹操", p.nickname);
     }},
    {"MailsIntoBothBoxes", "getMails", [](KwLogic* l) { l->fetchMailsStart(0); }, {"mails_both_boxes.json"},
     {MESSAGE_MAILS_RECEIVED},
     [](KwLogic*, const KwPlayer& p) {
         ASSERT_EQ(2u, p.outbox.size());
         EXPECT_EQ(4u, p.outbox[0]->id);
         EXPECT_EQ("关羽", p.outbox[0]->otherPartyName);
         EXPECT_EQ("Bob", p.outbox[1]->otherPartyName);
         ASSERT_EQ(1u, p.inbox.size());
         ASSERT_EQ(2u, p.inbox[0]->attachments.size());
         EXPECT_EQ(2u, p.inbox[0]->attachments[0]->generalQuality);
         EXPECT_EQ(3u, p.inbox[0]->attachments[1]->amount);
     }},
    {"TwentyReports", "messages", [](KwLogic* l) { l->fetchMessagesStart(0); }, {"messages_twenty.json"},
     {MESSAGE_MESSAGES_RECEIVED},
     [](KwLogic*, const KwPlayer& p) {
         ASSERT_EQ(15u, p.messages.size());
         // Twenty reports arrive and fifteen are kept, newest id first, so the list runs from 20
         // down to 6.
         EXPECT_EQ(20u, p.messages.front()->id);
         EXPECT_EQ(6u, p.messages.back()->id);
         EXPECT_EQ(620u, p.messages.front()->opponent->id);
     }},
    {"BroadcastsWithALoopLine", "getBroadcast", [](KwLogic* l) { l->fetchBroadcastStart(); },
     {"broadcasts_loop.json", "broadcasts_loop.json"}, {},
     [](KwLogic* l, const KwPlayer& p) {
         // The second poll refreshed both system lines in place and added the game event again.
         ASSERT_EQ(4u, p.broadcasts.size());
         EXPECT_EQ(7u, p.broadcasts[0]->id);
         EXPECT_EQ(0u, p.broadcasts[1]->id);
         EXPECT_EQ(0u, p.broadcasts[2]->id);
         EXPECT_EQ(8u, p.broadcasts[3]->id);
         EXPECT_EQ(1u, l->getLoopBroadcasts()->size());
         KwBroadcast* shown = l->takeNextBroadcast();
         ASSERT_NE(nullptr, shown);
         EXPECT_EQ("开服活动", shown->text);
         l->deleteBroadcast(shown);
         // Giving the line back left the record in the loop map, where it is looked up by its
         // pointer.
         EXPECT_EQ(1u, l->getLoopBroadcasts()->count(shown));
     }},
};

// GoogleTest needs these names to be unique and made of letters, digits and underscores, which
// also holds for any new row.
INSTANTIATE_TEST_SUITE_P(Answers, SyncEndToEndTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<EndToEndRow>& info) { return std::string(info.param.name); });

} // namespace
