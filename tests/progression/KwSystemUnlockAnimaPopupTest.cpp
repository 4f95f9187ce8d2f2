// The unlock animation through the real UI manager and HUD: when it ends, the button it flew
// to and the follow-up tutorial step; and the unlock road from the queue to the tutorial.
#include <gtest/gtest.h>

#include <string>

#include "BusRecorder.h"
#include "TutorialFixture.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "progression/KwSystemUnlockAnimaPopup.h"
#include "progression/KwTutorialManager.h"
#include "progression/KwUnlockManager.h"
#include "shell/KwUIManager.h"

using kwtest::TutorialSteps;

namespace {

class UnlockAnimaTest : public kwtest::TutorialTest {
protected:
    // Looks in the shown and the waiting popups, since a popup that is not in front may be in
    // either list. It compares addresses and reads nothing through the pointer, so it can also be
    // asked about a popup that has already been released.
    bool listed(engine::Object* popup) const
    {
        for (const engine::Array* list : {KwUIManager::shared()->getPopups(), KwUIManager::shared()->getWaitingPopups()})
            for (engine::Object* object : *list)
                if (object == popup) return true;
        return false;
    }
};

} // namespace

TEST_F(UnlockAnimaTest, TheRebirthAnimationEndsAfter481SecondsWithItsButtonActiveAndItsEndStepCurrent)
{
    // The button is greyed first, so that its colour at the end can be put down to the animation.
    hud()->setUpgradeBtnActive(false);
    KwSystemUnlockAnimaPopup* popup = KwSystemUnlockAnimaPopup::popupWithType(UNLOCK_ANIMA_POPUP_REBIRTH, engine::Point());
    KwUIManager::shared()->pushPopupAtFront(popup);
    // The two steps close in on the end from both sides: at 4.7 seconds the popup is still listed,
    // and at 4.9 it is gone. Until then neither the button nor the tutorial may change.
    step.seconds(4.7f);
    EXPECT_TRUE(listed(popup));
    EXPECT_TRUE(hud()->getUpgradeBtn()->isGreyScale());
    EXPECT_FALSE(KwTutorialManager::shared()->isInTutorial());
    step.seconds(0.2f);
    EXPECT_FALSE(listed(popup));
    EXPECT_FALSE(hud()->getUpgradeBtn()->isGreyScale());
    // The expected step is read from the configuration, so the test follows the fixture's value
    // and holds no step number of its own.
    EXPECT_EQ(KwStaticInfo::shared()->getConfig("unlock_animation_zhuansheng_end"), current());
}

TEST_F(UnlockAnimaTest, TheTowerAnimationActivatesTheTowerButtonAndStartsTheTowerEndStep)
{
    hud()->setTowerBtnActive(false);
    KwUIManager::shared()->pushPopupAtFront(KwSystemUnlockAnimaPopup::popupWithType(UNLOCK_ANIMA_POPUP_TOWER, engine::Point()));
    // This is the span after which the rebirth animation is over as well. The test looks at the
    // results and does not bracket the moment of the end.
    step.seconds(4.9f);
    EXPECT_FALSE(hud()->getTowerBtn()->isGreyScale());
    EXPECT_EQ(KwStaticInfo::shared()->getConfig("unlock_animation_tongtianta_end"), current());
}

TEST_F(UnlockAnimaTest, TheInvitationAnimationEndsAfter336SecondsAndLeavesTheTutorialAlone)
{
    // A step is already running, so an end that started or cleared a step would show as a change
    // of the current one.
    startStep(TutorialSteps::POINTER_CALLED_STEP);
    KwSystemUnlockAnimaPopup* popup =
        KwSystemUnlockAnimaPopup::popupWithType(UNLOCK_ANIMA_POPUP_INVITATION, engine::Point(400, 300));
    KwUIManager::shared()->pushPopupAtFront(popup);
    // Still listed at 3.3 seconds and gone at 3.4, which brackets the end.
    step.seconds(3.3f);
    EXPECT_TRUE(listed(popup));
    step.seconds(0.1f);
    EXPECT_FALSE(listed(popup));
    EXPECT_EQ(TutorialSteps::POINTER_CALLED_STEP, current());
}

// The end must remove its own popup and not simply whichever is in front. Here the rebirth popup
// ends behind an invitation popup, which has to stay listed, and the upgrade button must still
// come out active.
TEST_F(UnlockAnimaTest, ItsEndTakesItselfAwayAndKeepsAPopupPushedInFront)
{
    KwSystemUnlockAnimaPopup* popup = KwSystemUnlockAnimaPopup::popupWithType(UNLOCK_ANIMA_POPUP_REBIRTH, engine::Point());
    KwUIManager::shared()->pushPopupAtFront(popup);
    KwSystemUnlockAnimaPopup* front = KwSystemUnlockAnimaPopup::popupWithType(UNLOCK_ANIMA_POPUP_INVITATION, engine::Point());
    KwUIManager::shared()->pushPopupAtFront(front);
    // Called directly, so the outcome does not depend on how time runs for a popup behind another.
    popup->_onAnimaEnd();
    EXPECT_FALSE(listed(popup));
    EXPECT_TRUE(listed(front));
    EXPECT_FALSE(hud()->getUpgradeBtn()->isGreyScale());
}

TEST_F(UnlockAnimaTest, TheLastCloseAtHomeAnnouncesTheQueuedSystemAndStartsItsTutorialOnce)
{
    kwtest::BusRecorder bus({MESSAGE_SYSTEM_UNLOCKED});
    // The message carries the system's name as a plain C string, which the recorder keeps as the
    // text of its entry.
    bus.inspect(MESSAGE_SYSTEM_UNLOCKED, [](void* object) { return std::string(static_cast<const char*>(object)); });
    // The rise from level 11 to 12 is what makes checkUnlock queue the tower system.
    KwPlayer::shared()->lastLevel = 11;
    KwPlayer::shared()->level = 12;
    KwUnlockManager::shared()->checkUnlock();
    KwSystemUnlockAnimaPopup* popup = KwSystemUnlockAnimaPopup::popupWithType(UNLOCK_ANIMA_POPUP_INVITATION, engine::Point());
    KwUIManager::shared()->pushPopupAtFront(popup);
    // Neither the check nor the push announces anything; the queued system waits for the close.
    EXPECT_EQ(0u, bus.entries().size());
    KwUIManager::shared()->closePopup(popup);
    ASSERT_EQ(1u, bus.entries().size());
    EXPECT_EQ("tongtianta", bus.entries()[0].text);
    EXPECT_EQ(KwUnlockManager::shared()->getTutorialForSystem("tongtianta"), current());
    // A second popup is pushed and closed, this time through popPopup. The queue was used up by
    // the first close, so the count stays at 1.
    KwUIManager::shared()->pushPopupAtFront(KwSystemUnlockAnimaPopup::popupWithType(UNLOCK_ANIMA_POPUP_INVITATION, engine::Point()));
    KwUIManager::shared()->popPopup();
    EXPECT_EQ(1u, bus.entries().size());
}
