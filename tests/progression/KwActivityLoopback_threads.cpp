// The activities carousel and training against the sample game server on loopback, with the
// lord of the tours: the HUD's activity button, a step of the carousel, a tap on the middle
// button, the burst and the activity it opens; and two trainings in a row from the training
// popup, each result in place of the one before.
#include <gtest/gtest.h>

#include "SampleServerFixture.h"
#include "TouchInjector.h"
#include "city/KwMainUI.h"
#include "data/KwPlayer.h"
#include "data/KwPracticeResult.h"
#include "progression/KwActivityButtonNode.h"
#include "progression/KwActivityPopup.h"
#include "progression/KwActivityRollingLayer.h"
#include "progression/KwGodAnimalPopup.h"
#include "progression/KwPracticePopup.h"
#include "progression/KwPracticeResultPopup.h"
#include "progression/KwTasksPopup.h"
#include "shell/KwServerItem.h"
#include "shell/KwServerManager.h"
#include "shell/KwUIManager.h"

namespace {

// Runs the popups' real requests against the sample server, so nearly every step that depends on
// an answer is a wait and not a fixed count of frames. SetUp brings up the server and then enters
// as the lord from veteran.json, whose data the expected numbers rest on. The carousel tests begin
// with openCarousel(), which returns once the answer has filled the slots, and then move, tap and
// wait for the next popup. The training test starts from the HUD and follows one result popup to
// the next.
class ActivityLoopback : public kwtest::SampleServerTest {
protected:
    void SetUp() override
    {
        SampleServerTest::SetUp();
        enterAsLord("veteran.json");
    }
    // Index 0 of the manager's popup list is the one in front. An empty list gives null, so a
    // comparison with an expected popup fails instead of reading past the end.
    KwPopup* frontPopup() const
    {
        const engine::Array* popups = KwUIManager::shared()->getPopups();
        return popups->count() ? static_cast<KwPopup*>(popups->objectAtIndex(0)) : nullptr;
    }
    // The carousel drawn from the server's list.
    KwActivityPopup* openCarousel()
    {
        KwMainUI::shared()->_openActivity();
        KwActivityPopup* shown = findPopup<KwActivityPopup>();
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and null is returned. Callers assert on the result before they use it.
        EXPECT_NE(nullptr, shown);
        if (!shown) return nullptr;
        EXPECT_TRUE(framesUntil([shown] { return shown->getCarousel()->getSlots().size() == 3; }));
        return shown;
    }
    // Gives 0 when nothing is selected, so a missing selection shows up as a failed comparison and
    // not as a null access.
    static unsigned selectedType(const KwActivityPopup* shown)
    {
        return shown->getSelected() ? shown->getSelected()->getInfo().typeID : 0;
    }
    kwtest::TouchInjector finger;
};

TEST_F(ActivityLoopback, TheMiddleButtonIsCheckedBurstsAndOpensTheDailyTasksOverTheCarousel)
{
    KwActivityPopup* shown = openCarousel();
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(KwActivityButtonNode::RECHARGE_GIFT_ID, selectedType(shown)) << "the second of the list";
    // The right arrow moves the slots to the right, so the left neighbour comes to the middle:
    // from the second record to the first. The wait of 0.6 seconds outlasts the half second that a
    // step takes.
    shown->_moveRightBtnClicked(nullptr);
    seconds(0.6f);
    ASSERT_EQ(KwActivityButtonNode::DAILY_TASKS_ID, selectedType(shown));
    KwActivityButtonNode* tasks = shown->getSelected();
    finger.tap(engine::Point(240, 160));
    ASSERT_TRUE(framesUntil([tasks] { return tasks->isClicked(); })) << "the server's verdict bursts the button";
    ASSERT_TRUE(framesUntil([this] { return findPopup<KwTasksPopup>() != nullptr; }));
    EXPECT_EQ(findPopup<KwTasksPopup>(), frontPopup());
    EXPECT_EQ(shown, findPopup<KwActivityPopup>()) << "the carousel stays beneath";
}

TEST_F(ActivityLoopback, TheBlessingsButtonAsksForTheBeastsAndTheCarouselMakesWayForThem)
{
    KwActivityPopup* shown = openCarousel();
    ASSERT_NE(nullptr, shown);
    // The left arrow goes the other way, from the second record to the third.
    shown->_moveLeftBtnClicked(nullptr);
    seconds(0.6f);
    ASSERT_EQ(KwActivityButtonNode::BLESSING_ID, selectedType(shown));
    finger.tap(engine::Point(240, 160));
    ASSERT_TRUE(framesUntil([this] { return findPopup<KwGodAnimalPopup>() != nullptr; }));
    EXPECT_EQ(nullptr, findPopup<KwActivityPopup>());
    EXPECT_EQ(4u, findPopup<KwGodAnimalPopup>()->getAnimals().size());
}

TEST_F(ActivityLoopback, TwoTrainingsInARowEachShowTheirResultInPlaceOfTheOneBefore)
{
    KwMainUI::shared()->_openTask();
    KwPracticePopup* training = findPopup<KwPracticePopup>();
    ASSERT_NE(nullptr, training);
    seconds(0.1f);
    // Read before the request, because the answer lowers it: the training costs 3 points.
    const unsigned energy = KwPlayer::shared()->pvePoint;
    training->_onStatPracticeBtnClick(nullptr);
    ASSERT_TRUE(framesUntil([this] { return findPopup<KwPracticeResultPopup>() != nullptr; }));
    KwPracticeResultPopup* first = findPopup<KwPracticeResultPopup>();
    // The lord's first training of the first attack step: the plain chance and its item award.
    EXPECT_EQ(1u, first->getResult()->practiceID);
    EXPECT_EQ(801u, first->getResult()->chanceID);
    EXPECT_TRUE(first->getResult()->hasAward);
    EXPECT_EQ(509001u, first->getResult()->awardTypeID);
    EXPECT_EQ(energy - 3, KwPlayer::shared()->pvePoint);

    first->_onContinuePractice(nullptr);
    // The old result popup can still be found until the answer arrives, so finding one is not
    // enough. The wait ends only at a popup other than the first.
    ASSERT_TRUE(framesUntil([this, first] {
        KwPracticeResultPopup* now = findPopup<KwPracticeResultPopup>();
        return now && now != first;
    }));
    KwPracticeResultPopup* second = findPopup<KwPracticeResultPopup>();
    EXPECT_FALSE(second->getResult()->hasAward);
    // Both lists are counted, because a result popup left beneath the new one could lie among the
    // waiting popups, where a look at the front alone would miss it.
    std::size_t results = 0;
    for (const engine::Array* list : {KwUIManager::shared()->getPopups(), KwUIManager::shared()->getWaitingPopups()})
        for (engine::Object* o : *list) results += dynamic_cast<KwPracticeResultPopup*>(o) ? 1 : 0;
    EXPECT_EQ(1u, results) << "the new result replaced the old one";
    EXPECT_EQ(training, findPopup<KwPracticePopup>()) << "the training popup lies beneath";
}

} // namespace
