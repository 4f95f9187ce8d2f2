// The training result popup through the real UI manager and HUD, on the fixture training
// tables (attack step 3 gains 30 with chances 801-804; chance 802 multiplies by 1.5; training
// level 1 needs 100): the award reel's target, the reel stops and the single reveal, the back
// key, the training bar, the moved-on step dialog and the player model left as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "BusRecorder.h"
#include "Engine.h"
#include "ScreenTest.h"
#include "VxButton.h"
#include "VxProgressBar.h"
#include "VxRollingLayer.h"
#include "city/KwPracticeBar.h"
#include "data/KwDataTypes.h"
#include "data/KwMessageEnum.h"
#include "data/KwPracticeResult.h"
#include "progression/KwPracticeResultPopup.h"

namespace {

// Follows a training result from the server's answer to the closing of its popup. Most tests post
// the result on the bus through open, as a real answer would arrive, and pick up the popup the HUD
// made; the reel tests build the popup directly. Two reels roll first, and only when both have
// stopped, by themselves or through a tap, does the reveal appear with its buttons. The step
// moving on, the back key and training again are then tried from that state, with the shared
// player set up to match an attack result.
class PracticeResultTest : public kwtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        hud();
        player()->practiceInfo[0] = 3;
        player()->practiceInfo[1] = 11;
        player()->atkLevel = 1;
        // The player's 60 differs from both the 40 and the 85 of the result, so a bar fed from the
        // player instead of the result would be noticed.
        player()->atkExp = 60;
        player()->pvePoint = 30;
    }
    // A result of the attack step 3 drawing chance 802, from 1/40 to 1/85.
    KwPracticeResult result(unsigned chance = 802)
    {
        KwPracticeResult r(3, chance);
        r.levelBefore = 1;
        r.expBefore = 40;
        r.levelAfter = 1;
        r.expAfter = 85;
        r.extraExp = 60;
        r.extraSilver = 600;
        return r;
    }
    KwPracticeResultPopup* open(const KwPracticeResult& r)
    {
        // The bus takes a plain pointer to the result, hence the cast. The caller's object has to
        // live until the message has been handled.
        postOnBus(MESSAGE_PRACTICE_SUCCESS, const_cast<KwPracticeResult*>(&r));
        step.frames(1);
        return findPopup<KwPracticeResultPopup>();
    }
    void tapScreen() { finger.tap(engine::Point(20, 20)); }
    static bool hasTag(VxRollingLayer* reel, unsigned tag)
    {
        // The reel is searched by node tag, which carries the chance or award number. A reel
        // without the wanted tag would have nothing to stop on.
        const auto& nodes = reel->getRollingNodes();
        return std::any_of(nodes.begin(), nodes.end(),
                           [&](engine::Node* n) { return n->getTag() == static_cast<int>(tag); });
    }
    bool revealed(KwPracticeResultPopup* popup)
    {
        // Revealed means all of it together: the group is visible, its continue button exists and
        // takes touches, and the close button shows. A half-finished reveal therefore counts as
        // none.
        auto* again = dynamic_cast<VxButton*>(popup->getRevealGroup()->getChildByTag(KwPracticeResultPopup::CONTINUE_TAG));
        return popup->getRevealGroup()->isVisible() && again && again->isTouchEnabled() &&
               popup->getCloseButton()->isVisible();
    }
};

} // namespace

TEST_F(PracticeResultTest, TheAwardReelStopsOnTheAwardKindOrTheAwardsOwnNode)
{
    // Cards stop on a node for their kind, 1 for a general, 2 for a weapon and 3 for armour,
    // whatever their ID. An item stops on its own ID, and no award is 0. Item 509001 is among the
    // 24 nodes, while 888001 is not and makes a twenty-fifth.
    struct Case {
        const char* name;
        bool hasAward;
        unsigned kind, typeID;
        unsigned target;
        std::size_t nodes; // an unlisted target gets a node of its own
    } cases[] = {{"none", false, 0, 0, 0, 24},
                 {"general", true, CARD_TYPE_GENERAL, 10001, 1, 24},
                 {"weapon", true, CARD_TYPE_WEAPON, 20001, 2, 24},
                 {"armour", true, 2, 30001, 3, 24},
                 {"item", true, 3, 509001, 509001, 24},
                 {"unlisted item", true, 3, 888001, 888001, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KwPracticeResult r = result();
        r.hasAward = c.hasAward;
        r.awardCardType = c.kind;
        r.awardTypeID = c.typeID;
        EXPECT_EQ(c.target, KwPracticeResultPopup::awardTarget(r));
        KwPracticeResultPopup* popup = KwPracticeResultPopup::popupWithResult(&r);
        EXPECT_EQ(c.nodes, popup->getAwardReel()->getRollingNodes().size());
        EXPECT_TRUE(hasTag(popup->getAwardReel(), c.target));
    }
}

TEST_F(PracticeResultTest, AChanceOutsideTheStepsListGetsANodeOfItsOwn)
{
    // The step lists chances 801 to 804, so 802 finds its place among four nodes. Chance 805 is
    // not listed and gets a fifth node, which lets the reel stop on what was really drawn.
    for (unsigned chance : {802u, 805u}) {
        KwPracticeResult r = result(chance);
        KwPracticeResultPopup* popup = KwPracticeResultPopup::popupWithResult(&r);
        EXPECT_EQ(chance == 802 ? 4u : 5u, popup->getChanceReel()->getRollingNodes().size());
        EXPECT_TRUE(hasTag(popup->getChanceReel(), chance));
    }
}

TEST_F(PracticeResultTest, ATapStopsBothReelsAndRevealsOnceWhileTheGainStillRises)
{
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_PRACTICE_ROLLER_STOP});
    KwPracticeResult r = result();
    KwPracticeResultPopup* popup = open(r);
    ASSERT_NE(nullptr, popup);
    EXPECT_FALSE(revealed(popup));
    EXPECT_FALSE(popup->isConsumeKeyBack());
    EXPECT_EQ("+45", labelText(popup->getGainLabel())); // 30 x 1.5
    // The short wait puts the tap in the middle of the rolling, while the gain label is still
    // below its final height. The reveal must not wait for that label.
    step.seconds(0.2f);
    tapScreen();
    EXPECT_FALSE(popup->getChanceReel()->isRolling());
    EXPECT_FALSE(popup->getAwardReel()->isRolling());
    EXPECT_TRUE(revealed(popup));
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_PRACTICE_ROLLER_STOP));
    EXPECT_LT(popup->getGainLabel()->getPositionY(), 280.0f); // still on its way up
    // With both reels stopped, more taps must change nothing: the stop count stays at 2 and the
    // tutorial hears of the stop once.
    tapScreen();
    tapScreen();
    EXPECT_EQ(2u, popup->getStopCount());
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_PRACTICE_ROLLER_STOP));
}

TEST_F(PracticeResultTest, ATapAfterTheFirstStopStopsTheOtherReelAndRevealsOnce)
{
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_PRACTICE_ROLLER_STOP});
    KwPracticeResult r = result();
    KwPracticeResultPopup* popup = open(r);
    ASSERT_NE(nullptr, popup);
    // One reel is left to stop by itself. The limit of 3000 frames ends the loop if none ever
    // does, and the assertion after it then reports that.
    for (int i = 0; i < 3000 && popup->getStopCount() == 0; ++i) step.frames(1);
    ASSERT_EQ(1u, popup->getStopCount());
    EXPECT_FALSE(revealed(popup));
    tapScreen();
    EXPECT_EQ(2u, popup->getStopCount());
    EXPECT_TRUE(revealed(popup));
    // Ten more seconds give the reel stopped by the tap time to reach the end it would have had,
    // which must not cause a second reveal.
    step.seconds(10);
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_PRACTICE_ROLLER_STOP));
}

TEST_F(PracticeResultTest, TheBackKeyClosesOnlyAfterTheRevealAndTheCloseIsAnnounced)
{
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_PRACTICE_RESULT_CLOSED});
    KwPracticeResult r = result();
    KwPracticeResultPopup* popup = open(r);
    ASSERT_NE(nullptr, popup);
    // Before the reveal the key is swallowed without effect: the popup stays and no close is
    // announced. The same key after the tap closes it and posts one message.
    ui()->keyBackClicked();
    step.frames(1);
    EXPECT_EQ(popup, findPopup<KwPracticeResultPopup>());
    EXPECT_EQ(0, bus.count(MESSAGE_TUTORIAL_PRACTICE_RESULT_CLOSED));
    tapScreen();
    ui()->keyBackClicked();
    step.frames(1);
    EXPECT_EQ(nullptr, findPopup<KwPracticeResultPopup>());
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_PRACTICE_RESULT_CLOSED));
}

TEST_F(PracticeResultTest, TheBarStartsFromTheOldStateAndFillsOnALevelUp)
{
    struct Case {
        const char* name;
        unsigned levelAfter, expAfter;
        int shownAtLast;
    } cases[] = {{"same level", 1, 85, 85}, {"level up", 2, 10, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui()->removeAllUI();
        KwPracticeResult r = result();
        r.levelAfter = c.levelAfter;
        r.expAfter = c.expAfter;
        KwPracticeResultPopup* popup = open(r);
        ASSERT_NE(nullptr, popup);
        VxProgressBar* bar = popup->getPracticeBar()->getProgressBar();
        EXPECT_EQ(40, bar->getProgress());
        EXPECT_EQ(100, bar->getProgressMax());
        tapScreen();
        step.seconds(1.5f);
        EXPECT_EQ(c.shownAtLast, bar->getProgress());
    }
}

TEST_F(PracticeResultTest, BuildingLeavesThePlayersNewerTrainingValuesAlone)
{
    // Here the player is ahead of the result. The bar must still start from the result's 40, and
    // the values 2 and 7 must survive the building of the popup.
    player()->atkLevel = 2; // a newer answer already moved the model on
    player()->atkExp = 7;
    KwPracticeResult r = result();
    KwPracticeResultPopup* popup = open(r);
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(40, popup->getPracticeBar()->getProgressBar()->getProgress());
    EXPECT_EQ(2u, player()->atkLevel);
    EXPECT_EQ(7u, player()->atkExp);
}

// The reveal shows what the training gave: the silver and the experience of the result, each by
// its own picture, and the award's picture only when there is one.
TEST_F(PracticeResultTest, TheRevealShowsTheResultsSilverExperienceAndAward)
{
    for (bool withAward : {true, false}) {
        SCOPED_TRACE(withAward);
        ui()->removeAllUI();
        KwPracticeResult r = result();
        r.extraSilver = 600;
        r.extraExp = 60;
        r.hasAward = withAward;
        r.awardCardType = CARD_TYPE_ITEM;
        // The item ID is set in both rounds, so whether the picture appears depends on hasAward
        // alone.
        r.awardTypeID = 509001;
        KwPracticeResultPopup* popup = open(r);
        ASSERT_NE(nullptr, popup);
        tapScreen();
        ASSERT_TRUE(revealed(popup));
        // The parts of the reveal are found by their exact position within the group, so moving
        // one in the layout means changing the coordinates here too.
        auto at = [popup](float x, float y) -> engine::Node* {
            for (engine::Node* child : popup->getRevealGroup()->getChildren())
                if (child->getPosition() == engine::Point(x, y)) return child;
            return nullptr;
        };
        engine::Node* silver = at(180, 70);
        ASSERT_NE(nullptr, silver);
        EXPECT_EQ(silver, sprite(silver, "main_silver_coin.png"));
        EXPECT_EQ(std::vector<std::string>{"+600"}, texts(silver));
        engine::Node* exp = at(240, 70);
        ASSERT_NE(nullptr, exp);
        EXPECT_EQ(exp, sprite(exp, "main_exp.png"));
        EXPECT_EQ(std::vector<std::string>{"+60"}, texts(exp));
        engine::Node* award = at(320, 70);
        EXPECT_EQ(withAward, award != nullptr);
        if (award) {
            const std::string picture = KwStaticInfo::shared()->getItemAvatarImgName(509001);
            ASSERT_FALSE(picture.empty());
            EXPECT_NE(nullptr, sprite(award, picture));
            EXPECT_EQ(std::vector<std::string>{"+1"}, texts(award));
        }
    }
}

TEST_F(PracticeResultTest, AStepThatMovedOnIsAnnouncedAfterTheReveal)
{
    for (unsigned current : {3u, 4u}) {
        SCOPED_TRACE(current);
        ui()->removeAllUI();
        KwPracticeResult r = result(); // built while step 3 is current: an attack result
        // The step moves after the result was made but before the popup opens. With 3 still
        // current there is nothing to announce, with 4 a dialog is due, and it has to wait for the
        // reveal.
        player()->practiceInfo[0] = current;
        open(r);
        EXPECT_EQ(nullptr, headDialog());
        tapScreen();
        step.frames(1);
        EXPECT_EQ(current == 4, headDialog() != nullptr);
        player()->practiceInfo[0] = 3;
    }
}

TEST_F(PracticeResultTest, ANewResultReplacesThePopupAndTrainingAgainNeedsEnergy)
{
    KwPracticeResult first = result();
    KwPracticeResultPopup* popup = open(first);
    ASSERT_NE(nullptr, popup);
    KwPracticeResult second = result(803);
    open(second);
    // The popup is looked up again because the second result has replaced the first one, and the
    // old pointer must not be used any more.
    KwPracticeResultPopup* now = findPopup<KwPracticeResultPopup>();
    ASSERT_NE(nullptr, now);
    EXPECT_EQ(803u, now->getResult()->chanceID);
    // Shown and waiting popups are added up, so a first popup merely pushed back into the queue
    // would be caught as well.
    EXPECT_EQ(1u, ui()->getPopups()->count() + ui()->getWaitingPopups()->count());

    kwtest::BusRecorder bus({MESSAGE_PRACTICE_LACK_PVE_POINT});
    player()->pvePoint = 0;
    tapScreen();
    now->_onContinuePractice(nullptr);
    EXPECT_EQ(1, bus.count(MESSAGE_PRACTICE_LACK_PVE_POINT));
    // A refusal for lack of energy posts its message and leaves the result open.
    EXPECT_EQ(now, findPopup<KwPracticeResultPopup>());
}
