// The level comparison and the celebration, on the fixture level table (general slots 3 up to
// level 9, 4 from level 10, 5 from level 20; energy cap 30 + level), through the real UI
// manager and HUD.
#include <gtest/gtest.h>

#include <string>

#include "BusRecorder.h"
#include "LogCapture.h"
#include "TutorialFixture.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "progression/KwPlayerLevelUpAnimationPopup.h"
#include "progression/KwPlayerLevelUpPopup.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwUIManager.h"
#include "store/KwGiftPackDialogPopup.h"

using kwtest::TutorialSteps;

namespace {

// Drives the two level-up popups through a rise and checks what they show, when they go and whom
// they tell. Layout tests build the comparison with comparisonOnly and read its nodes without ever
// showing it. Flow tests use rise, which pushes the comparison and then the celebration, so the
// celebration stands at index 0 of the popup list and the comparison comes back there when it
// ends. The shared player is set before a popup is built, in the order a real rise would have it:
// the new level is already in the model.
class LevelUpTest : public kwtest::TutorialTest {
protected:
    // As the HUD shows a rise: the comparison, then the celebration in front of it.
    KwPlayerLevelUpPopup* rise(unsigned from, unsigned to)
    {
        KwPlayer::shared()->lastLevel = from;
        KwPlayer::shared()->level = to;
        KwPlayerLevelUpPopup* comparison = KwPlayerLevelUpPopup::popupWithLevel(to, from);
        KwUIManager::shared()->uniqPushPopupAtFrontEx(comparison);
        KwUIManager::shared()->uniqPushPopupAtFrontEx(KwPlayerLevelUpAnimationPopup::popup());
        return comparison;
    }
    std::string labelText(engine::Node* parent, int tag)
    {
        // A missing parent, a missing tag and a node that is not a label all read as an empty
        // string, so a broken layout fails the text comparison instead of crashing the run.
        auto* label = dynamic_cast<engine::LabelTTF*>(parent ? parent->getChildByTag(tag) : nullptr);
        return label ? label->getString() : "";
    }
    KwPlayerLevelUpPopup* comparisonOnly(unsigned from, unsigned to)
    {
        KwPlayer::shared()->level = to;
        return KwPlayerLevelUpPopup::popupWithLevel(to, from);
    }
};

} // namespace

// The two rises sit on either side of the rule. From 9 to 10 the slots go from 3 to 4 and the cap
// from 39 to 40, hence "+1". From 10 to 11 there are 4 slots both times, so the line names level
// 20, where the fifth opens, and the content sits 50 lower.
TEST_F(LevelUpTest, ALevelThatOpensASlotShowsTheNewSlotAndOtherwiseTheNextSlotLevelBelow)
{
    KwPlayerLevelUpPopup* opened = comparisonOnly(9, 10);
    engine::Node* content = opened->getChildByTag(KwPlayerLevelUpPopup::CONTENT_TAG);
    ASSERT_NE(nullptr, content);
    EXPECT_NE(nullptr, content->getChildByTag(KwPlayerLevelUpPopup::NEW_SLOT_TAG));
    EXPECT_EQ(nullptr, opened->getChildByTag(KwPlayerLevelUpPopup::SLOT_LINE_TAG));
    EXPECT_FLOAT_EQ(0, content->getPositionY());
    EXPECT_EQ("上限+1", labelText(content, KwPlayerLevelUpPopup::CAP_TAG));

    KwPlayerLevelUpPopup* same = comparisonOnly(10, 11);
    engine::Node* shifted = same->getChildByTag(KwPlayerLevelUpPopup::CONTENT_TAG);
    EXPECT_EQ(nullptr, shifted->getChildByTag(KwPlayerLevelUpPopup::NEW_SLOT_TAG));
    EXPECT_FLOAT_EQ(-50, shifted->getPositionY());
    std::string expected = KwStaticInfo::shared()->getTextByID(KwPlayerLevelUpPopup::NEXT_SLOT_TEXT);
    const std::string next = std::to_string(KwStaticInfo::shared()->getPlayerUnlockGeneralSlotLevel(11));
    // The expected text is made from the table's own template, with "@1" replaced by the level. A
    // template without that mark makes replace throw, which fails the test too.
    expected.replace(expected.find("@1"), 2, next);
    EXPECT_EQ(expected, labelText(same, KwPlayerLevelUpPopup::SLOT_LINE_TAG));
}

TEST_F(LevelUpTest, EverySlotOpenShowsItsOwnLine)
{
    // With the maximum at 4, level 10 already has every slot, so the fifth slot the table lists
    // for level 20 must not be promised.
    setConfig("general_slot_max", 4);
    KwPlayerLevelUpPopup* popup = comparisonOnly(10, 11);
    EXPECT_EQ(KwStaticInfo::shared()->getTextByID(KwPlayerLevelUpPopup::ALL_SLOTS_TEXT),
              labelText(popup, KwPlayerLevelUpPopup::SLOT_LINE_TAG));
}

TEST_F(LevelUpTest, ATwoLevelRiseComparesSlotsOfTheLevelBeforeTheNewButTheCapFromThePreviousLevel)
{
    // The slots are compared between levels 9 and 10, 3 against 4, so the new slot shows. The cap
    // is taken from the level the player came from: 38 at level 8 and 40 at level 10 give "+2".
    KwPlayerLevelUpPopup* popup = comparisonOnly(8, 10);
    engine::Node* content = popup->getChildByTag(KwPlayerLevelUpPopup::CONTENT_TAG);
    EXPECT_NE(nullptr, content->getChildByTag(KwPlayerLevelUpPopup::NEW_SLOT_TAG));
    EXPECT_EQ("上限+2", labelText(content, KwPlayerLevelUpPopup::CAP_TAG));
}

TEST_F(LevelUpTest, TheComparisonLeavesThePlayersLevelAsItWasAndMissingRowsReadAsZero)
{
    // Level 12 is neither of the two levels passed in, so a level left behind in the shared player
    // by the building would show up here.
    KwPlayer::shared()->level = 12;
    KwPlayerLevelUpPopup* popup = KwPlayerLevelUpPopup::popupWithLevel(10, 9);
    EXPECT_EQ(12u, KwPlayer::shared()->level);
    ASSERT_NE(nullptr, popup);

    KwPlayer::shared()->level = 500;
    KwPlayerLevelUpPopup* beyond = KwPlayerLevelUpPopup::popupWithLevel(400, 399);
    ASSERT_NE(nullptr, beyond);
    EXPECT_EQ("上限+0", labelText(beyond->getChildByTag(KwPlayerLevelUpPopup::CONTENT_TAG), KwPlayerLevelUpPopup::CAP_TAG));
}

TEST_F(LevelUpTest, TheComparisonTellsTheTutorialWhenCoveredAndWhenClosed)
{
    kwtest::BusRecorder bus({MESSAGE_LEVEL_UP_POPUP_CLOSED});
    KwPlayerLevelUpPopup* comparison = rise(9, 10);
    // Nothing has been closed yet: the celebration covering the comparison is enough for the first
    // message. The second one follows from onOk below.
    EXPECT_EQ(1, bus.count(MESSAGE_LEVEL_UP_POPUP_CLOSED));
    step.seconds(KwPlayerLevelUpAnimationPopup::SECONDS + 0.1f);
    ASSERT_EQ(1u, KwUIManager::shared()->getPopups()->count());
    EXPECT_EQ(comparison, KwUIManager::shared()->getPopups()->objectAtIndex(0));
    comparison->onOk(nullptr);
    EXPECT_EQ(2, bus.count(MESSAGE_LEVEL_UP_POPUP_CLOSED));
    EXPECT_EQ(0u, KwUIManager::shared()->getPopups()->count());
}

TEST_F(LevelUpTest, TheCelebrationClosesOnlyItselfAfterTwoSeconds)
{
    rise(9, 10);
    KwPlayerLevelUpAnimationPopup* celebration =
        dynamic_cast<KwPlayerLevelUpAnimationPopup*>(KwUIManager::shared()->getPopups()->objectAtIndex(0));
    ASSERT_NE(nullptr, celebration);
    // The list may hold the last reference to the celebration. Without the guard the later
    // comparison would use a pointer to a freed object, whose address a new one could have taken.
    engine::RetainGuard keepCelebration(celebration); // compared after it has closed
    step.seconds(1.9f);
    EXPECT_EQ(celebration, KwUIManager::shared()->getPopups()->objectAtIndex(0));
    step.seconds(0.2f);
    EXPECT_NE(celebration, KwUIManager::shared()->getPopups()->objectAtIndex(0));

    // Its end takes itself away, not the popup that stands in front of it then.
    KwPlayerLevelUpAnimationPopup* late = KwPlayerLevelUpAnimationPopup::popup();
    engine::RetainGuard keepLate(late);
    KwUIManager::shared()->pushPopupAtFront(late);
    KwPlayerLevelUpPopup* other = KwPlayerLevelUpPopup::popupWithLevel(10, 9);
    KwUIManager::shared()->pushPopupAtFront(other);
    // The end of the celebration is called by hand while another popup is at index 0. Code that
    // simply removed the front popup would take away the wrong one.
    late->_closeSelf();
    EXPECT_EQ(other, KwUIManager::shared()->getPopups()->objectAtIndex(0));
    for (engine::Object* object : *KwUIManager::shared()->getPopups()) EXPECT_NE(late, object);
}

TEST_F(LevelUpTest, ClosingAtALevelThatOpensAGiftPackQueuesItsNoticeBehind)
{
    KwPlayer::shared()->cardBag = {{590101, 3}, {590201, 1}};
    KwPlayerLevelUpPopup* comparison = comparisonOnly(9, 10);
    KwUIManager::shared()->pushPopupAtFront(comparison);
    comparison->onOk(nullptr);
    bool notice = false;
    // Both lists are searched, because the notice counts as queued whether it is already among the
    // shown popups or still waiting its turn.
    for (const engine::Array* list : {KwUIManager::shared()->getPopups(), KwUIManager::shared()->getWaitingPopups()})
        for (engine::Object* object : *list) notice = notice || dynamic_cast<KwGiftPackDialogPopup*>(object);
    EXPECT_TRUE(notice);
}

TEST_F(LevelUpTest, AStepWaitingForTheLevelUpGoesOnAsSoonAsTheCelebrationCoversTheComparison)
{
    startStep(TutorialSteps::POINTER_EVENT_STEP);
    KwTutorialManager::shared()->invokeNext();
    ASSERT_EQ(TutorialSteps::POINTER_LEVEL_UP_STEP, current());
    rise(9, 10);
    // No time is stepped and nothing is closed after rise, so the tutorial has to move on within
    // the pushes themselves.
    EXPECT_EQ(TutorialSteps::POINTER_CALLED_STEP, current());
}
