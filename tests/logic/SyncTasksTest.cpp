// Snapshot keys of progression: exploit awards and ranking, daily tasks, notices, sign-in.
#include <string>
#include <vector>

#include "SyncTestSupport.h"
#include "data/KwDailyTaskAttributes.h"
#include "data/KwNotice.h"

namespace kwtest {
namespace {

// Feeds snapshots built as JSON text to the fixture's player and checks how its progression lists
// are filled, ordered and cleared. Most lists are replaced by the next snapshot that names them.
// Sign-in awards are the exception: once a signAward has marked a day as just taken, a later list
// adds new days and leaves the held ones alone. The tests therefore depend on the order of their
// apply() calls, and some keep a pointer across calls to prove that an object survived.
std::string notice(unsigned id, unsigned prior, unsigned updated, const std::string& buttons)
{
    // The buttons text is pasted in before the closing brace, so it must be empty or start with a
    // comma.
    return "{\"id\": " + std::to_string(id) + ", \"title\": \"t\", \"content\": \"c\", \"prior\": " +
           std::to_string(prior) + ", \"startTime\": 1, \"updatedTime\": " + std::to_string(updated) + buttons + "}";
}

// Sign-in days 1 to last, of type ids 901, 902, ...; withId false leaves "id" out.
std::string signs(unsigned last, bool withId = true)
{
    // Day n gets type id 900 + n and amount n * 10, so day 8 has 908 and 80 and a mixed-up day
    // would show.
    std::string list;
    for (unsigned id = 1; id <= last; ++id) {
        list += (list.empty() ? "{" : ", {") + (withId ? "\"id\": " + std::to_string(id) + ", " : std::string()) +
                "\"typeID\": " + std::to_string(900 + id) + ", \"amount\": " + std::to_string(id * 10) +
                ", \"isSigned\": 1}";
    }
    return "{\"signs\": [" + list + "]}";
}

TEST_F(SyncTest, ExploitAwardsAreMarkedByTypeAndAmountAndCarryTheirExploit)
{
    LogCapture log;
    // The mark needs type and amount to match: the first two awards share type 515001, and only
    // the one with amount 20 is marked. The third has no exploit and reads as 0.
    apply("{\"exploitInfo\": {\"exploitAward\": [{\"typeID\": 515001, \"amount\": 10, \"exploit\": 100},"
          " {\"typeID\": 515001, \"amount\": 20, \"exploit\": 300}, {\"typeID\": 998, \"amount\": 5}],"
          " \"exploitAwardTypeIDs\": [{\"typeID\": 515001, \"amount\": 20}], \"exploitSubject\": \"破城\"}}");
    ASSERT_EQ(3u, player->exploitAwards.size());
    EXPECT_FALSE(player->exploitAwards[0]->marked);
    EXPECT_TRUE(player->exploitAwards[1]->marked);
    EXPECT_FALSE(player->exploitAwards[2]->marked);
    // The achievement window places its marks by the award's exploit.
    EXPECT_EQ(100u, player->exploitAwards[0]->exploit);
    EXPECT_EQ(300u, player->exploitAwards[1]->exploit);
    EXPECT_EQ(0u, player->exploitAwards[2]->exploit);
    EXPECT_EQ(3u, player->exploitAwards[0]->cardType);
    // The card type of 998 is the id itself, while 515001 gives 3.
    EXPECT_EQ(998u, player->exploitAwards[2]->cardType);
    EXPECT_EQ("破城", player->exploitSubject);
    EXPECT_TRUE(log.contains("exploitSubject=破城"));
    // Missing lists count as empty; a missing subject keeps the stored one.
    apply("{\"exploitInfo\": {}}");
    EXPECT_TRUE(player->exploitAwards.empty());
    EXPECT_EQ("破城", player->exploitSubject);
}

TEST_F(SyncTest, TheExploitRankingIsReplacedInServerOrder)
{
    applyFile("full.json");
    // The middle entry lacks its exploit and is skipped. The lower exploit, 5, comes first, so
    // sorting the list would break the order expected here.
    apply("{\"exploitRankInfo\": [{\"nickname\": \"b\", \"exploit\": 5}, {\"nickname\": \"c\"},"
          " {\"nickname\": \"a\", \"exploit\": 9}]}");
    ASSERT_EQ(2u, player->exploitRankList.size());
    EXPECT_EQ("b", player->exploitRankList[0]->nickname);
    EXPECT_EQ(9u, player->exploitRankList[1]->exploit);
}

TEST_F(SyncTest, DailyTasksSortByStarThenIdAndReadEitherCountKey)
{
    applyFile("full.json");
    // Five are sent and three stay: 4242 is skipped, and 702 has neither count key.
    apply("{\"dailytask\": [{\"typeID\": 704, \"currentCount\": 1}, {\"typeID\": 990002, \"count\": 1},"
          " {\"typeID\": 701, \"currentCount\": 2, \"count\": 0}, {\"typeID\": 4242, \"currentCount\": 0},"
          " {\"typeID\": 702}]}");
    ASSERT_EQ(3u, player->dailyTasks.size());
    // By id alone, 704 would come before 990002. The star decides first, and the id just breaks
    // ties.
    EXPECT_EQ(701u, player->dailyTasks[0]->task->id);
    EXPECT_EQ(990002u, player->dailyTasks[1]->task->id);
    EXPECT_EQ(704u, player->dailyTasks[2]->task->id);
    // Progress left: the template's count minus the count sent.
    EXPECT_EQ(3, player->dailyTasks[0]->progress);
    EXPECT_EQ(2, player->dailyTasks[1]->progress);
    EXPECT_EQ(1, player->dailyTasks[2]->progress);
    // An empty list clears the tasks.
    apply("{\"dailytask\": []}");
    EXPECT_TRUE(player->dailyTasks.empty());
}

TEST_F(SyncTest, NoticesSortByPriorityThenUpdateAndTakeOnlyButtonsWithACaption)
{
    // Notice 1 has an empty first caption, so its second button is the one kept. In notice 2 the
    // second caption is a number, not text, and is ignored. Notice 4 lacks required keys and is
    // left out.
    apply("{\"notices\": [" + notice(1, 5, 100, ", \"button1\": \"\", \"button2\": \"去看看\", \"clickType2\": 2,"
                                                " \"clickJump2\": \"shop\"") +
          ", " + notice(2, 5, 200, ", \"button1\": \"好\", \"clickType1\": 1, \"clickJump1\": \"a\", \"button2\": 7") +
          ", " + notice(3, 6, 1, "") + ", {\"id\": 4, \"title\": \"t\"}]}");
    ASSERT_EQ(3u, player->notices.size());
    // Priority 6 wins although notice 3 has the oldest update. Between the two of priority 5, the
    // update at 200 comes before the one at 100.
    EXPECT_EQ(3u, player->notices[0]->id);
    EXPECT_EQ(2u, player->notices[1]->id);
    EXPECT_EQ(1u, player->notices[2]->id);
    EXPECT_TRUE(player->notices[0]->buttons.empty());
    ASSERT_EQ(1u, player->notices[1]->buttons.size());
    EXPECT_EQ("好", player->notices[1]->buttons[0]->caption);
    ASSERT_EQ(1u, player->notices[2]->buttons.size());
    EXPECT_EQ("去看看", player->notices[2]->buttons[0]->caption);
    // The button stands at index 0 but came from "button2", so its click type and target must come
    // from the keys ending in 2.
    EXPECT_EQ(2u, player->notices[2]->buttons[0]->clickType);
    EXPECT_EQ("shop", player->notices[2]->buttons[0]->jumpTarget);
}

TEST_F(SyncTest, WhileAnAwardIsJustTakenASignListOnlyAddsNewDays)
{
    apply(signs(7));
    // The award is named by its key in signAwards, here day 3.
    apply("{\"signAward\": {\"id\": 3}}");
    KwSignAwardAttributes* taken = player->signAwards.at(3);
    EXPECT_TRUE(taken->justTaken);
    // The list had sent isSigned 1 for this day, so taking the award resets the flag.
    EXPECT_FALSE(taken->isSigned);
    // The same list again, still with isSigned 1, must neither replace day 3 nor end its
    // just-taken state.
    apply(signs(7));
    ASSERT_EQ(taken, player->signAwards.at(3));
    EXPECT_TRUE(taken->justTaken);
    EXPECT_FALSE(taken->isSigned);
    // Day 8 is the only new one. It is added, and the pointer check below shows that day 3 is
    // still the same object.
    apply(signs(8));
    EXPECT_EQ(8u, player->signAwards.size());
    EXPECT_EQ(80u, player->signAwards.at(8)->amount);
    EXPECT_EQ(taken, player->signAwards.at(3));
}

TEST_F(SyncTest, SignsAreKeyedByIdElseTypeIdAndAnUnknownAwardChangesNothing)
{
    apply(signs(2, false));
    // Without "id" the type id is the key.
    EXPECT_EQ((std::vector<unsigned>{901, 902}), (std::vector<unsigned>{player->signAwards.begin()->first,
                                                                        player->signAwards.rbegin()->first}));
    // No award is just taken here, so the list replaces the old one: keys 901 and 902 go, and 1
    // and 2 remain.
    apply(signs(2));
    ASSERT_EQ(2u, player->signAwards.size());
    EXPECT_EQ(901u, player->signAwards.at(1)->typeID);
    EXPECT_TRUE(player->signAwards.at(1)->isSigned);
    // There is no day 7, so no award may be marked.
    apply("{\"signAward\": {\"id\": 7}}");
    EXPECT_FALSE(player->signAwards.at(1)->justTaken);
    EXPECT_FALSE(player->signAwards.at(2)->justTaken);
}

} // namespace
} // namespace kwtest
