// The recruiting window's automatic run against the scripted game server on loopback: how many
// hunts a run sends, how it ends (count, silver, a refusal), a reveal inside a run, and the
// back key during a run.
#include <gtest/gtest.h>

#include <string>

#include "LogicFixture.h"
#include "VxTouchableSpriteSimple.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "generals/KwCardAnimationPopup.h"
#include "generals/KwGeneralHuntWindow.h"
#include "logic/KwLogic.h"
#include "shell/KwUIManager.h"

namespace {

// The answer of a hunt that gives a general of the type and leaves the silver.
std::string generalResult(unsigned id, unsigned typeID, unsigned silver)
{
    // silver is the balance after the hunt, not its price: starting from 100000, a hunt for 8000
    // answers 92000. The general arrives at level 1, unarmed (armedIndex -1) and without skills.
    return "{\"silver\":" + std::to_string(silver) + ",\"silverAdd\":0,\"generalCamp\":{\"generals\":[{\"id\":" +
           std::to_string(id) + ",\"typeID\":" + std::to_string(typeID) +
           ",\"level\":1,\"exp\":0,\"quality\":1,\"extraAtk\":0,\"extraDef\":0,\"weapon\":0,\"armor\":0,"
           "\"eatPillAmount\":0,\"randomSkillTypeID\":0,\"armedIndex\":-1,\"skills\":[]}]}}";
}

std::string rubbishResult(unsigned silverAdd, unsigned silver)
{
    // Without a generalCamp part the answer brings no general. Its balance can include the gain:
    // 92000 - 8000 + 500 = 84500.
    return "{\"silver\":" + std::to_string(silver) + ",\"silverAdd\":" + std::to_string(silverAdd) + "}";
}

// A test queues the server's answers in the order the hunts will use them, presses the button and
// steps frames until the run ends. The answers set the player's silver, so they also decide
// whether the next hunt can be paid.
class HuntRun : public kwtest::LogicTest {
protected:
    // The address, the in-game state and the HUD come before the window, because a run sends
    // requests and shows its touch blocker and notices on the HUD.
    void SetUp() override
    {
        LogicTest::SetUp();
        logic->setServerAddr(server->address().c_str());
        logic->setInGame(true);
        showHud();
        KwPlayer* lord = KwPlayer::shared();
        lord->level = 20;
        lord->huntIDs = {900010, 900020, 900030}; // the best asks 8000
        lord->huntCnt = 5;
        // Enough for a whole run, 3 x 8000 = 24000, so silver ends a run only where a test lowers
        // it.
        lord->silver = 100000;
        _savedFastHunt = KwStaticInfo::shared()->getConfig("fast_hunt");
        // Sets the length of a run to three hunts. The table is shared static data, so the old
        // value is saved first and put back in TearDown.
        configs()["fast_hunt"] = 3;
        window = KwGeneralHuntWindow::create();
        KwUIManager::shared()->pushWindow(window);
        seconds(0.1f);
    }
    void TearDown() override
    {
        configs()["fast_hunt"] = _savedFastHunt;
        // The HUD hands its marquee line back to the logic, so it goes first.
        KwUIManager::purge();
        KwMainUI::destroyShared();
        LogicTest::TearDown();
    }
    static std::map<std::string, unsigned>& configs()
    {
        return const_cast<std::map<std::string, unsigned>&>(KwStaticInfo::shared()->configs());
    }
    // Steps until the run has ended (or the patience runs out).
    bool runEnded() { return framesUntil([this] { return !window->isAutoHunting(); }); }
    // The blocker can exist without being shown, so it counts as blocking only while it has a
    // parent. Null means there is none yet.
    bool blocked() const
    {
        engine::Node* blocker = KwMainUI::shared()->getTouchBlocker();
        return blocker && blocker->getParent();
    }
    bool noticeShown(const std::string& text) const
    {
        for (const std::string& n : hudNotices())
            if (n.find(text) != std::string::npos) return true;
        return false;
    }

    // Not retained here: the pointer is good as long as the UI manager keeps the window open.
    KwGeneralHuntWindow* window = nullptr;

private:
    unsigned _savedFastHunt = 0;
};

TEST_F(HuntRun, ARunOfThreeSendsThreeHuntsAndEndsWithoutANotice)
{
    // The balances follow the run: 100000 - 8000 = 92000, then - 8000 + 500 = 84500, then - 8000 =
    // 76500.
    server->queueResult("huntGeneral", generalResult(40, 200072, 92000));
    server->queueResult("huntGeneral", rubbishResult(500, 84500));
    server->queueResult("huntGeneral", generalResult(41, 200071, 76500));
    window->_onAutoGeneralHuntBtnClick(nullptr);
    // No frame has been stepped yet, so the run, the block and the refused back key must all be in
    // place when the click returns.
    EXPECT_TRUE(window->isAutoHunting());
    EXPECT_TRUE(blocked());
    EXPECT_FALSE(window->isConsumeKeyBack());
    ASSERT_TRUE(runEnded());
    // One more second gives an unwanted fourth hunt time to reach the server before the count is
    // read.
    seconds(1);
    EXPECT_EQ(3u, server->count("huntGeneral"));
    EXPECT_EQ(3u, window->getAutoHuntCount());
    EXPECT_FALSE(blocked());
    EXPECT_FALSE(noticeShown("银币不足"));
    // The second hunt gave silver only, so it counts towards the run but leaves no id among the
    // results.
    EXPECT_EQ((std::vector<unsigned>{40, 41}), window->getResults());
    // Each hunt of the run must go to 900030, the best trader unlocked in SetUp.
    for (const kwtest::GameCall& call : server->calls("huntGeneral"))
        EXPECT_NE(std::string::npos, call.params.find("\"traderID\":900030")) << call.params;
}

TEST_F(HuntRun, SilverForTwoHuntsSendsTwoThenTellsWhyTheRunStopped)
{
    // Exactly two hunts at 8000. The second answer leaves 0, so the third hunt of the run is not
    // sent.
    KwPlayer::shared()->silver = 16000;
    server->queueResult("huntGeneral", generalResult(40, 200072, 8000));
    server->queueResult("huntGeneral", generalResult(41, 200072, 0));
    window->_onAutoGeneralHuntBtnClick(nullptr);
    ASSERT_TRUE(runEnded());
    seconds(1);
    EXPECT_EQ(2u, server->count("huntGeneral"));
    EXPECT_FALSE(blocked());
    EXPECT_TRUE(noticeShown("银币不足，一键猎将已停止"));
}

TEST_F(HuntRun, ARefusedHuntEndsTheRunAndLiftsTheBlock)
{
    server->queueResult("huntGeneral", generalResult(40, 200072, 92000));
    server->queueError("huntGeneral", -10001);
    window->_onAutoGeneralHuntBtnClick(nullptr);
    ASSERT_TRUE(runEnded());
    seconds(1);
    // The refused hunt did reach the server and is counted; the third one never leaves.
    EXPECT_EQ(2u, server->count("huntGeneral"));
    EXPECT_FALSE(blocked());
    EXPECT_TRUE(window->isConsumeKeyBack());
}

TEST_F(HuntRun, AFourStarGeneralInARunSendsTheNextHuntWhenTheRevealCloses)
{
    // Type 200014 has four stars, so its answer opens the reveal and the run pauses behind it.
    server->queueResult("huntGeneral", generalResult(40, 200014, 92000));
    server->queueResult("huntGeneral", generalResult(41, 200071, 84000));
    server->queueResult("huntGeneral", generalResult(42, 200071, 76000));
    window->_onAutoGeneralHuntBtnClick(nullptr);
    ASSERT_TRUE(framesUntil([] { return KwUIManager::shared()->getPopups()->count() > 0; }));
    KwCardAnimationPopup* popup = dynamic_cast<KwCardAnimationPopup*>(KwUIManager::shared()->getPopups()->objectAtIndex(0));
    ASSERT_NE(nullptr, popup);
    // Two seconds fall within the reveal, which closes by itself later. The server must still have
    // seen one hunt only.
    seconds(2);
    EXPECT_EQ(1u, server->count("huntGeneral"));
    // The reveal's close asks for the next hunt first.
    popup->retain();
    // The close can release the popup while its own method is still running, so the test holds a
    // reference around the call.
    popup->closePopup();
    // Read before another frame is stepped: so far the run has counted one hunt.
    EXPECT_EQ(1u, window->getAutoHuntCount());
    popup->release();
    ASSERT_TRUE(runEnded());
    EXPECT_EQ(3u, server->count("huntGeneral"));
}

TEST_F(HuntRun, TheBackKeyCannotCloseTheWindowDuringARun)
{
    // Silver answers open no reveal, so it is the run itself that refuses the back key here.
    server->queueResult("huntGeneral", rubbishResult(100, 92000));
    server->queueResult("huntGeneral", rubbishResult(100, 84000));
    server->queueResult("huntGeneral", rubbishResult(100, 76000));
    window->_onAutoGeneralHuntBtnClick(nullptr);
    EXPECT_FALSE(window->isConsumeKeyBack());
    ASSERT_TRUE(runEnded());
    EXPECT_TRUE(window->isConsumeKeyBack());
}

} // namespace
