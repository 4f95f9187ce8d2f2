// Feature unlocks by level against the fixture unlock table (jianzhu 3, liejiang 5,
// yaoqinghaoyou 8, tongtianta 12, zhuansheng 15, zhangong 18) and the tutorial manager's step.
#include <gtest/gtest.h>

#include <string>

#include "BusRecorder.h"
#include "EngineFixture.h"
#include "LogCapture.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticRecords.h"
#include "progression/KwTutorialManager.h"
#include "progression/KwUnlockManager.h"

namespace {

// The unlock manager, the tutorial manager and the player are shared objects that outlive a test,
// so both SetUp and TearDown put them back.
class UnlockTest : public kwtest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The next call to shared makes a new player, so no level is carried over from an earlier
        // test.
        KwPlayer::destroyShared();
        // init also empties the queue of unlocked systems; the tests below use it for that between
        // two rises.
        KwUnlockManager::shared()->init();
        KwTutorialManager::shared()->invokeTutorial(0u);
    }
    void TearDown() override
    {
        KwUnlockManager::shared()->init();
        // Ends the tutorial while the HUD still exists, since the tutorial's layer is a child of
        // it.
        KwTutorialManager::shared()->invokeTutorial(0u);
        KwMainUI::destroyShared();
        KwPlayer::destroyShared();
        EngineTest::TearDown();
    }
    // Sets both levels, as checkUnlock looks at the step from one to the other. A system counts
    // when its level is above the first and not above the second: 2 to 3 crosses jianzhu at 3.
    void rise(unsigned from, unsigned to)
    {
        KwPlayer::shared()->lastLevel = from;
        KwPlayer::shared()->level = to;
        KwUnlockManager::shared()->checkUnlock();
    }
    // The queue's names in order, joined by commas; an empty string means that nothing is queued.
    std::string queued() const
    {
        std::string names;
        for (const KwUnlockItem* item : KwUnlockManager::shared()->queued()) names += (names.empty() ? "" : ",") + item->system;
        return names;
    }
};

struct LevelCase {
    const char* system;
    unsigned level;
    bool unlocked;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.system << " at level " << c.level; }

// Each pair takes the record's own level and the one below it, and jianzhu the far ends, 60 and 0.
const LevelCase kLevels[] = {
    {"tongtianta", 12, true}, {"tongtianta", 11, false}, {"zhangong", 18, true},
    {"zhangong", 17, false},  {"jianzhu", 60, true},     {"jianzhu", 0, false},
};

class UnlockLevelTest : public UnlockTest, public ::testing::WithParamInterface<LevelCase> {};

} // namespace

TEST_P(UnlockLevelTest, OpensFromTheRecordsLevelOn)
{
    // Only the current level is set here, since being unlocked does not depend on how the player
    // got there.
    KwPlayer::shared()->level = GetParam().level;
    EXPECT_EQ(GetParam().unlocked, KwUnlockManager::shared()->isUnlocked(GetParam().system));
}

INSTANTIATE_TEST_SUITE_P(Levels, UnlockLevelTest, ::testing::ValuesIn(kLevels));

TEST_F(UnlockTest, ASystemTheTableLacksIsNeverOpenAndHasNoTutorial)
{
    kwtest::LogCapture logs;
    KwPlayer::shared()->level = 60;
    EXPECT_FALSE(KwUnlockManager::shared()->isUnlocked("nosuchsystem"));
    EXPECT_FALSE(KwUnlockManager::shared()->isUnlocked(nullptr));
    EXPECT_EQ(0u, KwUnlockManager::shared()->getTutorialForSystem("nosuchsystem"));
    // One line from isUnlocked and one from getTutorialForSystem; the null name adds none of this
    // text.
    EXPECT_EQ(2u, logs.count("no unlock record for system nosuchsystem"));
}

TEST_F(UnlockTest, TheTutorialOfASystemIsItsRecords)
{
    EXPECT_EQ(11u, KwUnlockManager::shared()->getTutorialForSystem("jianzhu"));
    EXPECT_EQ(12u, KwUnlockManager::shared()->getTutorialForSystem("tongtianta"));
    EXPECT_EQ(16u, KwUnlockManager::shared()->getTutorialForSystem("zhuansheng"));
    // Zero says that the system has no tutorial; it is not a step to start.
    EXPECT_EQ(0u, KwUnlockManager::shared()->getTutorialForSystem("liejiang"));
}

TEST_F(UnlockTest, ARiseQueuesTheFirstSystemByNameWhoseLevelItCrossesAndOnlyThat)
{
    kwtest::LogCapture logs;
    rise(2, 3);
    EXPECT_EQ("jianzhu", queued());
    EXPECT_TRUE(logs.contains("unlocked system:jianzhu, level:3"));
    KwUnlockManager::shared()->init();
    // 4 to 20 crosses liejiang, yaoqinghaoyou, tongtianta, zhuansheng and zhangong.
    rise(4, 20);
    // By name liejiang sorts before tongtianta, yaoqinghaoyou, zhangong and zhuansheng. The other
    // four are crossed in the same rise but not queued.
    EXPECT_EQ("liejiang", queued());
    KwUnlockManager::shared()->init();
    // The starting level is not counted again: tongtianta opens at 12, and zhuansheng needs 15.
    rise(12, 14);
    EXPECT_EQ("", queued());
}

TEST_F(UnlockTest, TheAnnouncementPostsTheLatestQueuedSystemStartsItsTutorialAndEmptiesTheQueue)
{
    kwtest::BusRecorder bus({MESSAGE_SYSTEM_UNLOCKED});
    // The message carries only a pointer, so the text is copied while the message is being
    // delivered.
    bus.inspect(MESSAGE_SYSTEM_UNLOCKED, [](void* object) { return std::string(static_cast<const char*>(object)); });
    rise(2, 3);
    // The queue now holds two systems. Only the later one is announced, yet both are removed.
    rise(11, 12);
    KwUnlockManager::shared()->invokeUnlockTutorial();
    ASSERT_EQ(1u, bus.entries().size());
    EXPECT_EQ("tongtianta", bus.entries()[0].text);
    EXPECT_EQ(12u, KwTutorialManager::shared()->getCurrentTutorial());
    EXPECT_TRUE(KwTutorialManager::shared()->isInTutorial());
    EXPECT_EQ("", queued());
    // With an empty queue nothing is posted, so the count of entries stays at one.
    KwUnlockManager::shared()->invokeUnlockTutorial();
    EXPECT_EQ(1u, bus.entries().size());
}

TEST_F(UnlockTest, ATutorialStepIsFoundByItsRecordName)
{
    kwtest::LogCapture logs;
    KwTutorialManager::shared()->invokeTutorial("save_chaguan");
    EXPECT_EQ(5u, KwTutorialManager::shared()->getCurrentTutorial());
    KwTutorialManager::shared()->invokeTutorial("no_such_step");
    // An unknown name changes nothing, so the step found before it is still current.
    EXPECT_EQ(5u, KwTutorialManager::shared()->getCurrentTutorial());
    EXPECT_TRUE(logs.contains("no tutorial step named no_such_step"));
    KwTutorialManager::shared()->invokeTutorial(0u);
    EXPECT_FALSE(KwTutorialManager::shared()->isInTutorial());
}

TEST_F(UnlockTest, ASystemWithoutATutorialIsAnnouncedAndLeavesTheRunningStepAlone)
{
    kwtest::BusRecorder bus({MESSAGE_SYSTEM_UNLOCKED});
    bus.inspect(MESSAGE_SYSTEM_UNLOCKED, [](void* object) { return std::string(static_cast<const char*>(object)); });
    // A step has to be running here: liejiang's tutorial is 0, and passing that to invokeTutorial
    // would end this step.
    KwTutorialManager::shared()->invokeTutorial(4u);
    rise(4, 5);
    ASSERT_EQ("liejiang", queued());
    KwUnlockManager::shared()->invokeUnlockTutorial();
    ASSERT_EQ(1u, bus.entries().size());
    EXPECT_EQ("liejiang", bus.entries()[0].text);
    EXPECT_EQ(4u, KwTutorialManager::shared()->getCurrentTutorial());
    EXPECT_EQ("", queued());
}

TEST_F(UnlockTest, ANamedSystemCanBeQueuedByHandAndAnUnknownOneIsNot)
{
    KwUnlockManager::shared()->addUnlock("tongtianta");
    // Names are checked against the unlock table before they are queued, so this one leaves the
    // queue as it was.
    KwUnlockManager::shared()->addUnlock("nosuchsystem");
    EXPECT_EQ("tongtianta", queued());
}
