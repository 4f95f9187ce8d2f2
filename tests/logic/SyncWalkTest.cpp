// The snapshot walk: single values, previous points, VIP and level rules, the key order as
// observers see it, the daily-task completion event and values of the wrong kind.
#include <functional>
#include <string>
#include <vector>

#include "SyncTestSupport.h"
#include "data/KwDailyTaskAttributes.h"
#include "data/KwMessageManager.h"
#include "data/KwNotice.h"

namespace kwtest {
namespace {

// Runs a function whenever a message of one id is delivered (while the bus delivers it).
class BusProbe : public engine::Object {
public:
    // The callback is moved into its member before the probe registers, so a message delivered
    // from then on finds it in place. Callbacks capture locals of the test by reference, so a
    // probe has to be declared after those locals: it is then destroyed first and cannot write to
    // a variable that is gone.
    BusProbe(int id, std::function<void(void*)> onMessage) : _id(id), _onMessage(std::move(onMessage))
    {
        KwMessageManager::shared()->registerObserver(id, this, KW_MESSAGE_SELECTOR(BusProbe::deliver));
    }
    // Takes the probe off the bus with the same id, object and selector it registered with. Probes
    // live on the test's stack, so a registration left behind would point at a dead object.
    ~BusProbe() override
    {
        KwMessageManager::shared()->unregisterObserver(_id, this, KW_MESSAGE_SELECTOR(BusProbe::deliver));
    }
    // Hands on the message's object untyped; a callback that reads it must cast it to the type
    // that this message carries.
    void deliver(void* object) { _onMessage(object); }

private:
    int _id;
    std::function<void(void*)> _onMessage;
};

// ---- single values ----

struct NumberKey {
    const char* key;
    // Reads the member as unsigned, so one table can hold members of different declared types.
    std::function<unsigned(const KwPlayer&)> field;
};
void PrintTo(const NumberKey& c, std::ostream* os) { *os << c.key; }

class SyncNumberKeyTest : public SyncTest, public ::testing::WithParamInterface<NumberKey> {};

// The three snapshots hit the same field one after another and each expects a new value
// (4000000000, then 1, then 0). A snapshot that was ignored would leave the number before it and
// fail.
TEST_P(SyncNumberKeyTest, StoresTheNumberReadsABooleanAsOneAndAnotherKindAsZero)
{
    const NumberKey& row = GetParam();
    // 4000000000 fits in 32 unsigned bits but is above 2147483647, so reading it through a signed
    // 32-bit integer would not bring it back intact.
    apply(std::string("{\"") + row.key + "\": 4000000000}");
    EXPECT_EQ(4000000000u, row.field(*player)) << row.key;
    apply(std::string("{\"") + row.key + "\": true}");
    EXPECT_EQ(1u, row.field(*player)) << row.key;
    // The text holds digits on purpose: it must give 0, not 12, because text is not converted to a
    // number.
    apply(std::string("{\"") + row.key + "\": \"12\"}");
    EXPECT_EQ(0u, row.field(*player)) << row.key;
}

// One word gives both the JSON key, by #name, and the member read, by p.name. KW_NUMBER_KEY(gold)
// becomes the key "gold" with a reader of p.gold, so the macro only works for keys spelled exactly
// like their member.
#define KW_NUMBER_KEY(name) NumberKey{#name, [](const KwPlayer& p) { return static_cast<unsigned>(p.name); }}
// The key also serves as the test's name, and googletest wants those unique and made of letters,
// digits and underscores. The level is not in the table: storing it also sizes the general slots
// and may post a message, which SyncLevelTest checks.
INSTANTIATE_TEST_SUITE_P(
    EveryNumberKey, SyncNumberKeyTest,
    ::testing::Values(KW_NUMBER_KEY(id), KW_NUMBER_KEY(avatar), KW_NUMBER_KEY(gold), KW_NUMBER_KEY(silver),
                      KW_NUMBER_KEY(pvpPoint), KW_NUMBER_KEY(pvePoint), KW_NUMBER_KEY(pveRemainSec),
                      KW_NUMBER_KEY(pvpRemainSec), KW_NUMBER_KEY(extraPVPPoint), KW_NUMBER_KEY(extraPVEPoint),
                      KW_NUMBER_KEY(pvpTimes), KW_NUMBER_KEY(pveTimes), KW_NUMBER_KEY(exp), KW_NUMBER_KEY(exploit),
                      KW_NUMBER_KEY(atkLevel), KW_NUMBER_KEY(atkExp), KW_NUMBER_KEY(defLevel), KW_NUMBER_KEY(defExp),
                      KW_NUMBER_KEY(taskRefreshRemainSec), KW_NUMBER_KEY(signTimes), KW_NUMBER_KEY(signRemainSec),
                      KW_NUMBER_KEY(huntCnt), KW_NUMBER_KEY(rechargeCnt),
                      KW_NUMBER_KEY(exploitRankRefreshRemainSec), KW_NUMBER_KEY(exploitRankRefreshHour),
                      KW_NUMBER_KEY(selfExploit), KW_NUMBER_KEY(selfExploitRank), KW_NUMBER_KEY(buildQuickTimes),
                      KW_NUMBER_KEY(taskTimes), KW_NUMBER_KEY(atkBestFloor),
                      KW_NUMBER_KEY(defBestFloor), KW_NUMBER_KEY(atkYesterdayBestFloor),
                      KW_NUMBER_KEY(defYesterdayBestFloor), KW_NUMBER_KEY(atkCurrentFloor),
                      KW_NUMBER_KEY(defCurrentFloor), KW_NUMBER_KEY(atkTowerRefreshTimes),
                      KW_NUMBER_KEY(defTowerRefreshTimes),
                      KW_NUMBER_KEY(clearEnemiesRevengeInfoRemainSec),
                      KW_NUMBER_KEY(VIPGoldReward), KW_NUMBER_KEY(VIPRemainDay),
                      KW_NUMBER_KEY(invitedPlayersAmount), KW_NUMBER_KEY(created)),
    [](const ::testing::TestParamInfo<NumberKey>& info) { return std::string(info.param.key); });
#undef KW_NUMBER_KEY

// The values run 2, 0, true and "1", so the expected flag flips at each step and no check can pass
// on what the previous snapshot left behind.
TEST_F(SyncTest, FlagsAreSetByAnyNonZeroNumberAndClearedByZeroOrAnotherKind)
{
    const struct {
        const char* key;
        // A pointer to member lets one loop read each flag through player->*field.
        bool KwPlayer::*field;
    } flags[] = {{"isSigned", &KwPlayer::isSigned},        {"isShowChest", &KwPlayer::isShowChest},
                 {"isResetAtkTower", &KwPlayer::isResetAtkTower}, {"isResetDefTower", &KwPlayer::isResetDefTower},
                 {"isShowVIP", &KwPlayer::isShowVIP}};
    for (const auto& flag : flags) {
        const std::string key = std::string("{\"") + flag.key + "\": ";
        apply(key + "2}");
        EXPECT_TRUE(player->*flag.field) << flag.key;
        apply(key + "0}");
        EXPECT_FALSE(player->*flag.field) << flag.key;
        apply(key + "true}");
        EXPECT_TRUE(player->*flag.field) << flag.key;
        // The text "1" comes right after a true, so the false expected here shows that text clears
        // the flag and is not merely skipped.
        apply(key + "\"1\"}");
        EXPECT_FALSE(player->*flag.field) << flag.key;
    }
}

TEST_F(SyncTest, EveryTextKeyStoresItsOwnCopyAndAnotherKindStoresTheEmptyText)
{
    const struct {
        const char* key;
        std::string KwPlayer::*field;
    } texts[] = {{"nickname", &KwPlayer::nickname},
                 {"needTutorial", &KwPlayer::needTutorial},
                 {"invitationCode", &KwPlayer::invitationCode},
                 {"usedInvitationCode", &KwPlayer::usedInvitationCode}};
    for (const auto& text : texts) {
        VxData* snapshot = json(std::string("{\"") + text.key + "\": \"孙权\"}");
        // The walk is called directly, not through apply(), because the snapshot's pointer is
        // needed afterwards to change the value inside it.
        logic->_updatePlayer(snapshot, false);
        // The model's text outlives the answer it came from.
        (*snapshot)[text.key] = VxData("changed");
        EXPECT_EQ("孙权", player->*text.field) << text.key;
        // The number is the value that meets a filled field and must empty it. The null, the array
        // and the dictionary then find the field empty and must leave it so, without storing any
        // text form of themselves.
        for (const char* other : {"7", "null", "[\"a\"]", "{\"a\": 1}"}) {
            apply(std::string("{\"") + text.key + "\": " + other + "}");
            EXPECT_EQ("", player->*text.field) << text.key << " " << other;
        }
    }
}

TEST_F(SyncTest, AnEmptySnapshotOnlyKeepsThePreviousPointsAndLogsTheSnapshot)
{
    // Fills the model first: on a fresh player the counts below would be zero whether or not the
    // empty snapshot had wiped anything.
    applyFile("full.json");
    // Two different values, set by hand, so that swapping the PVP and PVE points would show.
    player->pvpPoint = 5;
    player->pvePoint = 9;
    // The log capture and the recorder start after full.json is applied, so its own log line and
    // messages do not count here.
    LogCapture log;
    BusRecorder bus;
    apply("{}");
    EXPECT_EQ(5u, player->lastPVPPoint);
    EXPECT_EQ(9u, player->lastPVEPoint);
    EXPECT_TRUE(log.contains("pData::{"));
    EXPECT_TRUE(bus.entries().empty());
    // From here on the values are those of full.json, and show that a missing key leaves its field
    // or list alone.
    EXPECT_EQ(12u, player->level);
    EXPECT_EQ(3u, player->generals.size());
    EXPECT_EQ(1u, player->messages.size());
    EXPECT_EQ(2u, player->dailyTasks.size());
    EXPECT_EQ(2u, player->enemies.size());
    EXPECT_EQ("曹操", player->nickname);
}

TEST_F(SyncTest, ALargeSnapshotIsLoggedCutAtACharacterAndAppliedWhole)
{
    std::string name;
    // Each character takes three bytes in UTF-8, so the name has 15000 bytes, well past the 8192
    // that the log line may hold.
    for (int i = 0; i < 5000; ++i) name += "曹";
    LogCapture log;
    apply("{\"nickname\": \"" + name + "\"}");
    EXPECT_EQ(name, player->nickname);
    std::string line;
    for (const std::string& l : log.lines()) {
        // "pData::" is 7 characters long, hence the 7 here and in the size checks. With several
        // such lines the last one is used.
        if (l.compare(0, 7, "pData::") == 0) line = l;
    }
    ASSERT_FALSE(line.empty());
    EXPECT_LE(line.size(), 7u + 8192u);
    // The lower bound makes sure that the text is cut near the limit and not far too early.
    EXPECT_GT(line.size(), 7u + 8000u);
    // The cut falls between two characters of three bytes each.
    std::size_t tail = line.size() - line.rfind("曹");
    // rfind gives the start of the last whole character. A distance of 3 to the end means that
    // this character closes the line; one stray byte of the next character would make it 4.
    EXPECT_EQ(3u, tail);
}

TEST_F(SyncTest, PreviousPointsAreTheOnesBeforeThePointKeysOfTheSameSnapshot)
{
    // After this snapshot the points are 5 and 9. The next one must save those as the previous
    // points before it stores 8 and 2, and the empty one then saves 8 and 2. One value rises while
    // the other falls, so saving must not depend on the direction.
    apply("{\"pvpPoint\": 5, \"pvePoint\": 9}");
    apply("{\"pvpPoint\": 8, \"pvePoint\": 2}");
    EXPECT_EQ(5u, player->lastPVPPoint);
    EXPECT_EQ(9u, player->lastPVEPoint);
    EXPECT_EQ(8u, player->pvpPoint);
    // Even without point keys the current points become the previous ones, so a screen comparing
    // the two sees no change after such a snapshot.
    apply("{}");
    EXPECT_EQ(8u, player->lastPVPPoint);
    EXPECT_EQ(2u, player->lastPVEPoint);
}

TEST_F(SyncTest, AnyValueOtherThanADictionaryAppliesNothing)
{
    LogCapture log;
    // The JSON null is a real value object here, which json() expects to be non-null, so it takes
    // another path than the null pointer passed after the loop.
    for (const char* text : {"[1, 2]", "5", "\"id\"", "null"}) {
        logic->_updatePlayer(json(text), false);
    }
    logic->_updatePlayer(nullptr, false);
    EXPECT_EQ(0u, player->id);
    // The missing line shows that the walk stops before it logs, not just that it finds no keys.
    EXPECT_FALSE(log.contains("pData::"));
}

// ---- VIP ----

struct VipRow {
    const char* name;
    // The stored days and the stored flag are the model's state before the snapshot. Both matter,
    // because the message for the days depends on the old number and some statuses keep the old
    // flag.
    unsigned storedDays;
    bool storedVIP;
    const char* snapshot;
    int posts; // MESSAGE_BUY_VIP_SUCCESS
    bool isVIP;
    unsigned days;
};
void PrintTo(const VipRow& c, std::ostream* os) { *os << c.name; }

class SyncVipTest : public SyncTest, public ::testing::WithParamInterface<VipRow> {};

// The old state is written straight into the model before the recorder is created, so the count
// holds only what the one snapshot posts.
TEST_P(SyncVipTest, PostsTheVipMessageAndSetsTheFlag)
{
    const VipRow& row = GetParam();
    player->VIPRemainDay = row.storedDays;
    player->isVIP = row.storedVIP;
    BusRecorder bus({MESSAGE_BUY_VIP_SUCCESS});
    apply(row.snapshot);
    EXPECT_EQ(row.posts, bus.count(MESSAGE_BUY_VIP_SUCCESS));
    EXPECT_EQ(row.isVIP, player->isVIP);
    EXPECT_EQ(row.days, player->VIPRemainDay);
}

// The days post only when they leave zero: 0 to 30 posts once, 10 to 30 and 0 to 0 post nothing,
// and the flag is not touched. The status posts for 1, 2 and 3 alike, but 2 sets the flag, 1
// clears it and 3 keeps it. With both keys each posts for itself, which makes two.
INSTANTIATE_TEST_SUITE_P(
    Rows, SyncVipTest,
    ::testing::Values(VipRow{"DaysFromZero", 0, false, "{\"VIPRemainDay\": 30}", 1, false, 30},
                      VipRow{"DaysFromSome", 10, false, "{\"VIPRemainDay\": 30}", 0, false, 30},
                      VipRow{"ZeroDaysFromZero", 0, false, "{\"VIPRemainDay\": 0}", 0, false, 0},
                      VipRow{"StatusTwoSets", 0, false, "{\"VIPStatus\": 2}", 1, true, 0},
                      VipRow{"StatusOneClears", 5, true, "{\"VIPStatus\": 1}", 1, false, 5},
                      VipRow{"StatusThreeKeeps", 5, true, "{\"VIPStatus\": 3}", 1, true, 5},
                      VipRow{"BothKeysPostTwice", 0, false, "{\"VIPStatus\": 2, \"VIPRemainDay\": 30}", 2, true, 30}),
    [](const ::testing::TestParamInfo<VipRow>& info) { return std::string(info.param.name); });

// ---- level ----

struct LevelRow {
    const char* name;
    // Also the value expected in lastLevel afterwards, whether the level rises, falls or is the
    // first one.
    unsigned before;
    // Ids of the generals in the slots, where 0 is an empty slot. The position counts, so the
    // lists are compared in order.
    std::vector<unsigned> slotsBefore;
    unsigned level;
    std::vector<unsigned> slots;
    bool rise; // MESSAGE_PLAYER_LEVEL_UP with the level before
};
void PrintTo(const LevelRow& c, std::ostream* os) { *os << c.name; }

class SyncLevelTest : public SyncTest, public ::testing::WithParamInterface<LevelRow> {};

// The old level and slots are set directly, so each row tests a single step of the level and needs
// no earlier snapshot to reach its start.
TEST_P(SyncLevelTest, StoresTheLevelSizesTheSlotsAndPostsOnlyARealRise)
{
    const LevelRow& row = GetParam();
    player->level = row.before;
    player->armedGenerals = row.slotsBefore;
    BusRecorder bus({MESSAGE_PLAYER_LEVEL_UP});
    LogCapture log;
    apply("{\"level\": " + std::to_string(row.level) + "}");
    EXPECT_EQ(row.level, player->level);
    EXPECT_EQ(row.before, player->lastLevel);
    EXPECT_EQ(row.slots, player->armedGenerals);
    // An ASSERT, so that a missing message ends the test here and intObject() is not asked for a
    // message that was not recorded.
    ASSERT_EQ(row.rise ? 1 : 0, bus.count(MESSAGE_PLAYER_LEVEL_UP));
    if (row.rise) {
        EXPECT_EQ(row.before, bus.intObject(MESSAGE_PLAYER_LEVEL_UP));
        EXPECT_TRUE(log.contains("player level up, new level:" + std::to_string(row.level)));
    }
}

// A rise needs an old level other than 0: 0 to 5 is silent, 4 to 5 posts 4, and 5 to 4 is silent.
// Slots follow the new level: going from 9 to 10 appends an empty fourth, and going back drops the
// last with its general. Levels 0 and 61 leave the slots as they are, yet 40 to 61 still posts.
INSTANTIATE_TEST_SUITE_P(
    Rows, SyncLevelTest,
    ::testing::Values(LevelRow{"FirstSnapshotIsSilent", 0, {}, 5, {0, 0, 0}, false},
                      LevelRow{"FirstLevelOneIsSilent", 0, {}, 1, {0, 0, 0}, false},
                      LevelRow{"OneToTwoRises", 1, {7, 0, 0}, 2, {7, 0, 0}, true},
                      LevelRow{"FourToFiveRises", 4, {7, 8, 9}, 5, {7, 8, 9}, true},
                      LevelRow{"FiveToFourIsSilent", 5, {7, 8, 9}, 4, {7, 8, 9}, false},
                      LevelRow{"NewColumnKeepsTheFirstThree", 9, {7, 8, 9}, 10, {7, 8, 9, 0}, true},
                      LevelRow{"SmallerColumnDropsTheLast", 10, {7, 8, 9, 6}, 9, {7, 8, 9}, false},
                      LevelRow{"BeyondTheTableKeepsTheSlots", 40, {7, 8, 9, 6, 5, 4}, 61, {7, 8, 9, 6, 5, 4}, true},
                      LevelRow{"ZeroKeepsTheSlots", 3, {7, 8, 9}, 0, {7, 8, 9}, false}),
    [](const ::testing::TestParamInfo<LevelRow>& info) { return std::string(info.param.name); });

TEST_F(SyncTest, ARiseAsksTheUnlockManagerBeforeTheLevelUpMessage)
{
    // Starts at 4 and not at the fresh player's 0, because a first level posts no message and the
    // probe would never run.
    player->level = 4;
    LogCapture log;
    bool unlockedFirst = false;
    // The probe searches the log while the message is being delivered. An unlock made after the
    // message would not be in the log yet, and the flag would stay false.
    BusProbe probe(MESSAGE_PLAYER_LEVEL_UP, [&](void*) { unlockedFirst = log.contains("unlocked system:liejiang"); });
    apply("{\"level\": 5}");
    EXPECT_TRUE(unlockedFirst);
}

// ---- order ----

TEST_F(SyncTest, ObserversSeeTheKeysBeforeTheirStepAppliedAndTheLaterOnesNot)
{
    // Gives the old values that the observers may still see: level 12 and the hunt ids 1 and 2.
    applyFile("full.json");
    unsigned goldAtVip = 0;
    unsigned levelAtVip = 0;
    std::vector<unsigned> huntAtLevelUp;
    std::string codeAtLevelUp;
    // The values are copied during delivery, since after apply() returns the later keys are
    // applied too and the order can no longer be seen.
    BusProbe vip(MESSAGE_BUY_VIP_SUCCESS, [&](void*) {
        goldAtVip = player->gold;
        levelAtVip = player->level;
    });
    BusProbe rise(MESSAGE_PLAYER_LEVEL_UP, [&](void*) {
        huntAtLevelUp = player->huntIDs;
        codeAtLevelUp = player->invitationCode;
    });
    // The text lists the keys almost in reverse, with huntIDs first and gold last. Had the walk
    // followed the text, the VIP observer would see level 13 and the old gold, and the level
    // observer the hunt id 9.
    apply("{\"huntIDs\": [9], \"level\": 13, \"invitationCode\": \"ZZ\", \"VIPRemainDay\": 3, \"gold\": 7}");
    EXPECT_EQ(7u, goldAtVip);
    EXPECT_EQ(12u, levelAtVip);
    EXPECT_EQ("ZZ", codeAtLevelUp);
    // The inner parentheses are needed because the preprocessor would take the comma between the
    // braces as a separator of macro arguments.
    EXPECT_EQ((std::vector<unsigned>{1, 2}), huntAtLevelUp);
}

// ---- statistics, practices, hunt options ----

TEST_F(SyncTest, StatisticsSetTheCountersNamedAndKeepTheOthers)
{
    applyFile("full.json");
    apply("{\"statistics\": {\"attackWins\": 6, \"loseMaterial\": 0}}");
    // The 6 and the last 0 are the two counters named in the snapshot; the other eight come from
    // full.json. A counter named with 0 is stored like any other number and not treated as
    // missing.
    const unsigned expected[10] = {9, 6, 800, 100, 3, 4, 1, 50, 600, 0};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(expected[i], player->statistics[i]) << i;
}

TEST_F(SyncTest, PracticesPutTheSecondEntryFirstAndIgnoreAShortList)
{
    // full.json gives two practices, and the four numbers hold the second one's pair before the
    // first one's.
    applyFile("full.json");
    EXPECT_EQ((std::vector<unsigned>{1, 11, 1, 2}),
              std::vector<unsigned>(player->practiceInfo, player->practiceInfo + 4));
    // With one entry there is nothing for the front pair, so the whole array must stay as it was
    // and not be half rewritten with the 3 and the 9.
    apply("{\"practices\": [{\"typeID\": 3, \"currentCount\": 9}]}");
    EXPECT_EQ((std::vector<unsigned>{1, 11, 1, 2}),
              std::vector<unsigned>(player->practiceInfo, player->practiceInfo + 4));
}

TEST_F(SyncTest, HuntIdsReplaceTheListInOrder)
{
    applyFile("full.json");
    // The new ids are given in falling order, so sorting them would fail the check, as would
    // adding them to the old 1 and 2.
    apply("{\"huntIDs\": [4, 3]}");
    EXPECT_EQ((std::vector<unsigned>{4, 3}), player->huntIDs);
    apply("{\"huntIDs\": []}");
    EXPECT_TRUE(player->huntIDs.empty());
}

// ---- the daily-task completion event ----

TEST_F(SyncTest, FinishedTasksPostTheirIdsOnceAfterTheTasksAndBeforeTheNotices)
{
    // Receives the MobClickLog calls that the completion event makes, which the end of the test
    // reads back.
    ScriptedJavaSide java;
    std::vector<unsigned> ids;
    std::size_t tasksAtPost = 0;
    // Starts at 99 so that the 0 expected later can only have been written by the probe, and not
    // be left from a message that never came.
    std::size_t noticesAtPost = 99;
    // The probe empties the list that the event hands out. Both tasks must reach MobClickLog all
    // the same, so the sender may not rely on that list still being filled after delivery.
    BusProbe probe(MESSAGE_DAILY_TASK_COMPLETED, [&](void* object) {
        // An observer that keeps the ids moves them out of the list it is given.
        std::swap(ids, *static_cast<std::vector<unsigned>*>(object));
        tasksAtPost = player->dailyTasks.size();
        noticesAtPost = player->notices.size();
    });
    BusRecorder bus({MESSAGE_DAILY_TASK_COMPLETED});
    apply("{\"dailytask\": [{\"typeID\": 701, \"currentCount\": 5}], \"finishTaskTypeIDs\": [701, 4242],"
          " \"notices\": [{\"id\": 1, \"title\": \"t\", \"content\": \"c\", \"prior\": 1, \"startTime\": 1,"
          " \"updatedTime\": 1, \"button1\": \"\", \"button2\": \"\"}]}");
    // Two finished ids still make one message, with both in its list.
    EXPECT_EQ(1, bus.count(MESSAGE_DAILY_TASK_COMPLETED));
    EXPECT_EQ((std::vector<unsigned>{701, 4242}), ids);
    EXPECT_EQ(1u, tasksAtPost);
    EXPECT_EQ(0u, noticesAtPost);
    // A task the table lacks is still announced, under the missing-text mark.
    EXPECT_EQ((std::vector<std::string>{"event_task_finish###收获银币", "event_task_finish###**文字缺失**"}),
              java.arguments("MobClickLog"));
}

// The counts add up over the whole test: 1 after the empty list, unchanged without the key and
// with the event held back, and 2 after the direct call. None of the snapshots has a dailytask
// key, so the event does not depend on it.
TEST_F(SyncTest, TheCompletionEventRunsWithoutDailyTasksAndForAnEmptyListButNotWhenHeldBack)
{
    ScriptedJavaSide java;
    BusRecorder bus({MESSAGE_DAILY_TASK_COMPLETED});
    apply("{\"finishTaskTypeIDs\": []}");
    EXPECT_EQ(1, bus.count(MESSAGE_DAILY_TASK_COMPLETED));
    apply("{\"gold\": 1}");
    EXPECT_EQ(1, bus.count(MESSAGE_DAILY_TASK_COMPLETED));
    // The second argument is noTaskEvent, which suppresses both the message and the MobClickLog
    // entry, as the empty list of arguments below confirms.
    apply("{\"finishTaskTypeIDs\": [701]}", true);
    EXPECT_EQ(1, bus.count(MESSAGE_DAILY_TASK_COMPLETED));
    EXPECT_TRUE(java.arguments("MobClickLog").empty());
    // The three handlers that hold it back raise it themselves.
    logic->_handleTaskCompleteEvent(json("{\"finishTaskTypeIDs\": [701]}"));
    EXPECT_EQ(2, bus.count(MESSAGE_DAILY_TASK_COMPLETED));
    EXPECT_EQ(1u, java.arguments("MobClickLog").size());
}

// ---- values of the wrong kind ----

struct WrongKindRow {
    const char* name;
    const char* snapshot;
    // Runs on the model after full.json and then the row's snapshot, so it can tell a value that
    // was kept from one that was emptied.
    std::function<void(const KwPlayer&)> check;
};
void PrintTo(const WrongKindRow& c, std::ostream* os) { *os << c.name; }

class SyncWrongKindTest : public SyncTest, public ::testing::WithParamInterface<WrongKindRow> {};

TEST_P(SyncWrongKindTest, ReadsAsAnEmptyListOrZeroAndKeepsTheRest)
{
    // The full model comes first because on a fresh player a kept list and an emptied one would
    // look the same.
    applyFile("full.json");
    LogCapture log;
    apply(GetParam().snapshot);
    GetParam().check(*player);
    // The walk went on to its end.
    EXPECT_TRUE(log.contains("pData::"));
}

// Keys that replace their list empty it when the value is of the wrong kind: the two enemies and
// two daily tasks of full.json become none. Keys that add to or update their data leave it alone:
// the one message and the two buildings stay.
INSTANTIATE_TEST_SUITE_P(
    Rows, SyncWrongKindTest,
    ::testing::Values(
        WrongKindRow{"GeneralCampNumber", "{\"generalCamp\": 5}",
                     [](const KwPlayer& p) {
                         EXPECT_EQ(3u, p.generals.size());
                         EXPECT_EQ(4u, p.armedGenerals.size());
                     }},
        WrongKindRow{"GeneralsText", "{\"generalCamp\": {\"generals\": \"x\"}}",
                     [](const KwPlayer& p) {
                         EXPECT_EQ(3u, p.generals.size());
                         // The slots must survive as well as the generals, with the empty ones
                         // still in place between the filled ones.
                         EXPECT_EQ((std::vector<unsigned>{11, 0, 12, 0}), p.armedGenerals);
                     }},
        WrongKindRow{"EquipmentColumnArray", "{\"equipmentColumn\": []}",
                     [](const KwPlayer& p) { EXPECT_EQ(2u, p.weaponList.size()); }},
        WrongKindRow{"CardsDictionary", "{\"cardBag\": {\"cards\": {\"typeID\": 1}, \"cardsRemoved\": 515001}}",
                     [](const KwPlayer& p) { EXPECT_EQ(3u, p.getItemCountInBag(515001)); }},
        WrongKindRow{"LootInfoNumber", "{\"lootInfo\": 3}", [](const KwPlayer& p) { EXPECT_TRUE(p.taoFaEnemies.empty()); }},
        WrongKindRow{"MessagesText", "{\"messages\": \"x\"}", [](const KwPlayer& p) { EXPECT_EQ(1u, p.messages.size()); }},
        WrongKindRow{"MailsDictionary", "{\"mails\": {\"id\": 1}}", [](const KwPlayer& p) { EXPECT_EQ(1u, p.inbox.size()); }},
        WrongKindRow{"BroadcastNumber", "{\"broadcast\": 1}", [](const KwPlayer& p) { EXPECT_TRUE(p.broadcasts.empty()); }},
        WrongKindRow{"BuildingsText", "{\"buildings\": \"x\"}", [](const KwPlayer& p) { EXPECT_EQ(2u, p.buildings.size()); }},
        WrongKindRow{"BuffNumber", "{\"atkBuff\": 3}",
                     [](const KwPlayer& p) {
                         // ASSERT_NE leaves the lambda when the buff is missing, so the next line
                         // cannot read through a null pointer. The buff object must exist even for
                         // a bare number, but the 3 does not become its remaining seconds.
                         ASSERT_NE(nullptr, p.atkBuff);
                         EXPECT_EQ(0u, p.atkBuff->remainSec);
                     }},
        WrongKindRow{"HuntIdsText", "{\"huntIDs\": \"1,2\"}", [](const KwPlayer& p) { EXPECT_TRUE(p.huntIDs.empty()); }},
        WrongKindRow{"StatisticsArray", "{\"statistics\": [1, 2]}", [](const KwPlayer& p) { EXPECT_EQ(9u, p.statistics[0]); }},
        WrongKindRow{"ExploitInfoNumber", "{\"exploitInfo\": 1}",
                     [](const KwPlayer& p) {
                         EXPECT_EQ(1u, p.exploitAwards.size());
                         EXPECT_EQ("攻城", p.exploitSubject);
                     }},
        WrongKindRow{"PracticesDictionary", "{\"practices\": {\"0\": 1, \"1\": 2}}",
                     [](const KwPlayer& p) { EXPECT_EQ(1u, p.practiceInfo[0]); }},
        WrongKindRow{"DailyTaskNumber", "{\"dailytask\": 1}", [](const KwPlayer& p) { EXPECT_TRUE(p.dailyTasks.empty()); }},
        WrongKindRow{"NoticesText", "{\"notices\": \"x\"}", [](const KwPlayer& p) { EXPECT_TRUE(p.notices.empty()); }},
        WrongKindRow{"SignsNumber", "{\"signs\": 1}", [](const KwPlayer& p) { EXPECT_TRUE(p.signAwards.empty()); }},
        WrongKindRow{"SignAwardNumber", "{\"signAward\": 1}",
                     [](const KwPlayer& p) { EXPECT_FALSE(p.signAwards.at(1)->justTaken); }},
        WrongKindRow{"RevengeInfoText", "{\"enemiesRevengeInfo\": \"x\"}",
                     [](const KwPlayer& p) { EXPECT_EQ(1u, p.enemiesRevengeInfo.at(502)->winTimes); }},
        WrongKindRow{"EnemiesNumber", "{\"enemies\": 5}", [](const KwPlayer& p) { EXPECT_TRUE(p.enemies.empty()); }},
        WrongKindRow{"RemoveEnemyText", "{\"removeEnemyID\": \"502\"}",
                     [](const KwPlayer& p) { EXPECT_EQ(2u, p.enemies.size()); }},
        WrongKindRow{"TowerEventArray", "{\"atkTowerEvent\": [1, 2], \"defTowerEnemy\": \"x\"}",
                     [](const KwPlayer& p) {
                         // Two keys of the wrong kind share this snapshot, so the first one must
                         // not keep the walk from handling the second.
                         EXPECT_EQ(1u, p.atkTowerEvents.size());
                         EXPECT_EQ(1u, p.defTowerEnemies.size());
                     }}),
    [](const ::testing::TestParamInfo<WrongKindRow>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kwtest
