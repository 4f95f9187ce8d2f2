// The marquee's lines and who owns them: the snapshot's game events and system lines, the loop
// broadcasts, the marquee taking a line and giving it back, withdrawals, the trim and the
// restart, as sequences of steps. The leak checker of the sanitizer build sees every line a
// sequence loses, and the address checker every line freed twice or used after it was freed.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "SyncTestSupport.h"
#include "data/KwBroadcast.h"

namespace kwtest {
namespace {

// Builds one system line as JSON. The defaults give a live line, since valid and active are both
// 1, and a test changes one argument to get the case it wants: rate 0 for a line shown once,
// active 0 or valid 0 for a withdrawal. The text goes between the quotes as it stands, so a quote
// or backslash in it would break the JSON.
std::string systemLine(unsigned id, unsigned rate, int valid = 1, int active = 1, const char* text = "开服活动",
                       unsigned priority = 5, unsigned time = 100)
{
    return "{\"id\": " + std::to_string(id) + ", \"rate\": " + std::to_string(rate) +
           ", \"valid\": " + std::to_string(valid) + ", \"active\": " + std::to_string(active) + ", \"text\": \"" +
           text + "\", \"time\": " + std::to_string(time) + ", \"priority\": " + std::to_string(priority) + "}";
}

// Builds one game event. It carries no id, so the tests see such lines as id 0, and data is the
// field that tells two events apart.
std::string gameEvent(unsigned priority, unsigned time, unsigned data = 0)
{
    return "{\"type\": 3, \"cardTypeID\": 200015, \"cardType\": 0, \"nickname\": \"刘备\", \"time\": " +
           std::to_string(time) + ", \"priority\": " + std::to_string(priority) + ", \"data\": " +
           std::to_string(data) + "}";
}

// Wraps system lines in a snapshot that holds nothing else. Several lines are passed as one
// string, already joined with commas.
std::string system(const std::string& lines) { return "{\"system\": [" + lines + "]}"; }

// TAKE and PEEK file their line under a name in the same map, and GIVE_BACK and FRONT_IS look it
// up there. A sequence must therefore take or peek a name before it uses it.
enum StepKind {
    SNAPSHOT,   // apply the text
    TAKE,       // the marquee takes the next line, kept under the name; ids[0] its expected id
    PEEK,       // the first line of the list, kept under the name, left in the list
    GIVE_BACK,  // the marquee gives the named line back
    FILLER,     // the marquee gives back a filler line of its own
    RESTART,    // the local player is destroyed and made again
    NEW_LOGIC,  // the logic is destroyed and made again
    LIST,       // the ids of the player's list, in order
    MAP,        // the ids of the loop map, in ascending order
    FRONT_IS,   // the first line of the list is the named record
};

// One move or one check. The text is JSON for SNAPSHOT and a name for TAKE, PEEK, GIVE_BACK and
// FRONT_IS. The ids are the expected result for TAKE, LIST and MAP, and stay empty for the other
// kinds.
struct Step {
    StepKind kind;
    std::string text;
    std::vector<unsigned> ids;
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};
// GoogleTest finds this by argument lookup and prints the name of a failing sequence instead of
// the bytes of the struct.
void PrintTo(const Sequence& c, std::ostream* os) { *os << c.name; }

Step snapshot(const std::string& text) { return {SNAPSHOT, text, {}}; }
// The id is checked as well as the name kept, so a sequence also fixes which line comes first.
Step take(const char* name, unsigned id) { return {TAKE, name, {id}}; }
Step peek(const char* name) { return {PEEK, name, {}}; }
Step giveBack(const char* name) { return {GIVE_BACK, name, {}}; }
Step filler() { return {FILLER, "", {}}; }
Step restart() { return {RESTART, "", {}}; }
Step newLogic() { return {NEW_LOGIC, "", {}}; }
// Compares the whole list in order, so list({}) demands an empty list and {7, 0, 0} one system
// line ahead of two game events.
Step list(std::vector<unsigned> ids) { return {LIST, "", std::move(ids)}; }
Step map(std::vector<unsigned> ids) { return {MAP, "", std::move(ids)}; }
// Compares pointers, not contents: the first line must be the very record kept under the name.
// This is how a sequence tells a refreshed record from a new one with the same id.
Step frontIs(const char* name) { return {FRONT_IS, name, {}}; }

class SyncMarqueeTest : public SyncTest, public ::testing::WithParamInterface<Sequence> {};

// Plays the steps of one sequence against the shared player and logic. Much of what it checks is
// ownership: a line lost or freed twice shows up in the sanitizer builds even where no expectation
// fails.
TEST_P(SyncMarqueeTest, RunsCleanly)
{
    // Holds taken lines, which the marquee owes back, and peeked ones, which are still in the
    // list. Names left at the end are given back whichever way they came. In the sequences below a
    // peeked name that is left belongs to a loop record, and giving that back leaves it with the
    // map. Two names may hold one record, as "line" and "shown" do in the first sequence.
    std::map<std::string, KwBroadcast*> held;
    int index = 0;
    for (const Step& step : GetParam().steps) {
        // Names the failing step, counted from 0 within the sequence.
        SCOPED_TRACE("step " + std::to_string(index++));
        // Fetched anew for each step, because RESTART destroys the player and a reference kept
        // from an earlier step would dangle. This call is also what makes the new player after a
        // restart.
        std::vector<KwBroadcast*>& lines = KwPlayer::shared()->broadcasts;
        switch (step.kind) {
        case SNAPSHOT:
            apply(step.text);
            break;
        case TAKE: {
            KwBroadcast* line = logic->takeNextBroadcast();
            ASSERT_NE(nullptr, line);
            EXPECT_EQ(step.ids[0], line->id);
            // Taking must unlink the line. If the list still held the pointer, giving the line
            // back could leave a freed record in it.
            EXPECT_EQ(lines.end(), std::find(lines.begin(), lines.end(), line));
            held[step.text] = line;
            break;
        }
        case PEEK:
            ASSERT_FALSE(lines.empty());
            // The pointer is copied and the list is left alone, so a later FRONT_IS can ask
            // whether the same record is back at the front.
            held[step.text] = lines.front();
            break;
        case GIVE_BACK:
            // Stops on an unknown name, since the index operator in the next call would otherwise
            // insert a null pointer and pass it on.
            ASSERT_EQ(1u, held.count(step.text));
            logic->deleteBroadcast(held[step.text]);
            // Forgets the name, or the loop at the end of the test would give the same line back a
            // second time.
            held.erase(step.text);
            break;
        case FILLER: {
            // A line the logic has never seen: it is in neither the list nor the loop map, so
            // giving it back must simply free it.
            KwBroadcast* line = new KwBroadcast();
            line->type = 100;
            line->priority = 100;
            logic->deleteBroadcast(line);
            break;
        }
        case RESTART:
            KwPlayer::destroyShared();
            break;
        case NEW_LOGIC:
            KwLogic::destroyShared();
            // The later steps call through this pointer, which still names the destroyed logic
            // until it is set again.
            logic = KwLogic::shared();
            break;
        case LIST: {
            std::vector<unsigned> ids;
            // Game events have no id of their own and appear here as 0.
            for (const KwBroadcast* line : lines) ids.push_back(line->id);
            EXPECT_EQ(step.ids, ids);
            break;
        }
        case MAP: {
            std::vector<unsigned> ids;
            // The map is keyed by the record's pointer, so its own order says nothing about ids.
            // They are sorted to make the comparison repeatable.
            for (const auto& loop : *logic->getLoopBroadcasts()) ids.push_back(loop.first->id);
            std::sort(ids.begin(), ids.end());
            EXPECT_EQ(step.ids, ids);
            break;
        }
        case FRONT_IS:
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(held.at(step.text), lines.front());
            break;
        }
    }
    // Whatever the marquee still holds it gives back before the test ends.
    for (auto& line : held) logic->deleteBroadcast(line.second);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, SyncMarqueeTest,
    ::testing::Values(
        Sequence{"LoopLineEntersTheListAsTheMapsRecord",
                 {snapshot(system(systemLine(7, 60))), list({7}), map({7}), peek("line"), take("shown", 7),
                  snapshot(system(systemLine(7, 60))), frontIs("line"), frontIs("shown")}},
        Sequence{"TheSameLineAgainRefreshesTheRecordWithoutASecondCopy",
                 {snapshot(system(systemLine(7, 60, 1, 1, "旧"))), peek("line"),
                  snapshot(system(systemLine(7, 30, 1, 1, "新", 9) + ", " + systemLine(7, 30, 1, 1, "新", 9))),
                  list({7}), map({7}), frontIs("line")}},
        Sequence{"GivenBackLoopLineStaysWithTheMap",
                 {snapshot(system(systemLine(7, 60))), take("shown", 7), list({}), giveBack("shown"), map({7}),
                  snapshot(system(systemLine(7, 60))), list({7})}},
        Sequence{"WithdrawnWhileListedLeavesListAndMap",
                 {snapshot(system(systemLine(7, 60))), snapshot(system(systemLine(7, 60, 1, 0))), list({}), map({})}},
        Sequence{"WithdrawnByValidWhileListed",
                 {snapshot(system(systemLine(7, 60))), snapshot(system(systemLine(7, 60, 0, 1))), list({}), map({})}},
        Sequence{"WithdrawnWhileShownIsFreedWhenGivenBack",
                 {snapshot(system(systemLine(7, 60))), take("shown", 7), snapshot(system(systemLine(7, 60, 1, 0))),
                  map({}), list({}), giveBack("shown"), map({}), list({})}},
        Sequence{"WithdrawnWhileShownThenLiveAgainMakesANewRecord",
                 {snapshot(system(systemLine(7, 60))), take("old", 7), snapshot(system(systemLine(7, 60, 0, 0))),
                  snapshot(system(systemLine(7, 60))), map({7}), list({7}), giveBack("old"), map({7}), list({7})}},
        Sequence{"RateZeroShowsOnceAndNeverEntersTheMap",
                 {snapshot(system(systemLine(8, 0))), list({8}), map({}), take("shown", 8), giveBack("shown"),
                  list({}), map({})}},
        Sequence{"NotValidTakesAPlainLineOutAndIgnoresAnUnknownId",
                 {snapshot(system(systemLine(8, 0))), snapshot(system(systemLine(9, 0, 0))), list({8}),
                  snapshot(system(systemLine(8, 0, 0))), list({})}},
        Sequence{"APlainLineGivesWayToTheLoopRecordOfItsId",
                 {snapshot(system(systemLine(9, 0, 1, 1, "一次"))), snapshot(system(systemLine(9, 30))), list({9}),
                  map({9}), peek("line"), take("shown", 9), giveBack("shown"), snapshot(system(systemLine(9, 30))),
                  frontIs("line")}},
        Sequence{"TheTrimDropsALoopRecordWithoutFreeingIt",
                 {snapshot(system(systemLine(7, 60, 1, 1, "低", 0))), peek("line"),
                  snapshot("{\"broadcasts\": [" + gameEvent(5, 1) + ", " + gameEvent(5, 2) + ", " + gameEvent(5, 3) +
                           ", " + gameEvent(5, 4) + ", " + gameEvent(5, 5) + ", " + gameEvent(5, 6) + ", " +
                           gameEvent(5, 7) + ", " + gameEvent(5, 8) + ", " + gameEvent(5, 9) + ", " +
                           gameEvent(5, 10) + ", " + gameEvent(5, 11) + ", " + gameEvent(5, 12) + ", " +
                           gameEvent(5, 13) + ", " + gameEvent(5, 14) + ", " + gameEvent(5, 15) + ", " +
                           gameEvent(4, 16) + "]}"),
                  list(std::vector<unsigned>(15, 0)), map({7}), restart(), snapshot(system(systemLine(7, 60))),
                  frontIs("line")}},
        Sequence{"ARestartLeavesTheLoopRecordToTheMap",
                 {snapshot(system(systemLine(7, 60))), peek("line"), restart(), list({}), map({7}),
                  snapshot(system(systemLine(7, 60))), frontIs("line")}},
        Sequence{"ARestartWhileALoopLineIsShown",
                 {snapshot(system(systemLine(7, 60)) + ""), take("shown", 7), restart(), giveBack("shown"), map({7})}},
        Sequence{"ARestartWhileAWithdrawnLineIsShown",
                 {snapshot(system(systemLine(7, 60))), take("shown", 7), snapshot(system(systemLine(7, 60, 0, 0))),
                  restart(), giveBack("shown"), map({})}},
        Sequence{"TheLogicGoingFirstTakesItsLinesOutOfTheList",
                 {snapshot(system(systemLine(7, 60) + ", " + systemLine(8, 0))), newLogic(), list({8}), map({}),
                  restart(), list({})}},
        Sequence{"GameEventsAreNeverMerged",
                 {snapshot("{\"broadcast\": {\"broadcasts\": [" + gameEvent(1, 1) + ", " + gameEvent(1, 1) +
                           "], \"system\": [" + systemLine(7, 60) + "]}}"),
                  list({7, 0, 0}), take("a", 7), take("b", 0), take("c", 0), giveBack("b"), giveBack("c"),
                  giveBack("a"), map({7})}},
        Sequence{"ALineGivenBackWithoutBeingTakenLeavesTheList",
                 {snapshot(system(systemLine(8, 0)) + ""), peek("line"), giveBack("line"), list({})}},
        Sequence{"TheFillerIsFreed", {filler(), list({})}},
        Sequence{"ASystemLineLackingAKeyIsLeftOut",
                 {snapshot("{\"system\": [{\"id\": 7, \"rate\": 60, \"valid\": 1, \"active\": 1}]}"), list({}),
                  map({})}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

// Twenty events go into a list of fifteen, so both the order and the cut can be read off one
// result.
TEST_F(SyncTest, TheListKeepsTheFifteenLinesOfHighestPriorityLaterTimeFirst)
{
    std::string events;
    for (unsigned i = 0; i < 20; ++i) {
        // Priorities run 0, 1, 2, 3 and repeat, five events of each, while the time rises with i.
        // Event 19 gets priority 3 and time 1019 and comes first. The data repeats i so that the
        // survivors can be named.
        events += (events.empty() ? "" : ", ") + gameEvent(i % 4, 1000 + i, i);
    }
    apply("{\"broadcasts\": [" + events + "], \"system\": []}");
    std::vector<KwBroadcast*>& lines = player->broadcasts;
    ASSERT_EQ(15u, lines.size());
    std::vector<unsigned> data;
    // The data is collected because the ids of game events are all 0 and would show no order.
    for (const KwBroadcast* line : lines) data.push_back(line->data);
    // Priority 3: 19, 15, 11, 7, 3; priority 2: 18 ... 2; priority 1: 17 ... 1; priority 0 dropped.
    EXPECT_EQ((std::vector<unsigned>{19, 15, 11, 7, 3, 18, 14, 10, 6, 2, 17, 13, 9, 5, 1}), data);
    // The event's nickname arrives as the sender, and its text stays empty.
    EXPECT_EQ("刘备", lines[0]->sender);
    EXPECT_EQ(200015u, lines[0]->cardTypeID);
    EXPECT_EQ(3, lines[0]->type);
    EXPECT_TRUE(lines[0]->text.empty());
}

// Follows one loop line from the snapshot to the marquee and back, and checks the fields the JSON
// does not name as well as those it does.
TEST_F(SyncTest, ASystemLineCopiesItsFieldsAndTheLoopMapCountsItsRate)
{
    apply(system(systemLine(7, 60, 1, 1, "开服活动", 8, 444)));
    KwBroadcast* line = logic->takeNextBroadcast();
    ASSERT_NE(nullptr, line);
    EXPECT_EQ("开服活动", line->text);
    EXPECT_EQ(8u, line->priority);
    EXPECT_EQ(444u, line->time);
    // The JSON holds neither a card type nor a type, so the 3 here and the 0 below do not come
    // from the snapshot.
    EXPECT_EQ(3u, line->cardType);
    EXPECT_EQ(0, line->type);
    EXPECT_TRUE(line->sender.empty());
    EXPECT_TRUE(logic->_isInLoopBroadcasts(line));
    // The value stored for the record is its rate: 60 in the snapshot, 60 here.
    EXPECT_EQ(60u, logic->getLoopBroadcasts()->at(line));
    // The list is now empty, though the map still holds the record. Taking does not fall back on
    // the map.
    EXPECT_EQ(nullptr, logic->takeNextBroadcast());
    logic->deleteBroadcast(line);
}

} // namespace
} // namespace kwtest
