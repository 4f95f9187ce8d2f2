// The sign-in window through the real UI manager and HUD, on the fixture sign-in table (day 1:
// 1000 silver or item 503001; day 7: 50 gold, general 200052 or item 530002): the slots' looks
// and the selected day, the days left, the card flight that blocks input, and the option ticks.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ScreenTest.h"
#include "bag/KwBagWindow.h"
#include "store/KwShopWindow.h"
#include "data/KwPlayerRecords.h"
#include "progression/KwSignInWindow.h"

namespace {

// One row of the sign-in table as the tests write it. setDays copies received to isSigned and
// granted to justTaken, so {510001, 1, false, true} is one piece of item 510001 that was just
// granted and is not yet marked as signed.
struct Day {
    unsigned typeID, amount;
    bool received, granted;
};

// Puts the HUD up before a test, fills the player's sign-in records, opens the window and feeds it
// the server's answer by hand. The records must be set before openAndAnswer, because the answer is
// what makes the window show them.
class SignInWindowTest : public kwtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        hud();
    }
    // Replaces the whole award table. The number of signs and the records are set independently
    // and nothing here compares them, so a caller must pass a pair that fits, such as 3 signs with
    // records for days 1 to 3.
    void setDays(unsigned signs, const std::map<unsigned, Day>& days)
    {
        // The map holds raw pointers, and clear() alone would drop them without freeing the
        // records.
        for (auto& entry : player()->signAwards) delete entry.second;
        player()->signAwards.clear();
        player()->signTimes = signs;
        for (const auto& entry : days) {
            auto* record = new KwSignAwardAttributes();
            record->id = entry.first;
            record->typeID = entry.second.typeID;
            record->amount = entry.second.amount;
            record->isSigned = entry.second.received;
            record->justTaken = entry.second.granted;
            player()->signAwards[entry.first] = record;
        }
    }
    // Opens the window as a player would see it. The frame lets the pushed window come up before
    // the message is posted; posted earlier, the answer could find no window listening.
    KwSignInWindow* openAndAnswer()
    {
        KwSignInWindow* window = KwSignInWindow::create();
        ui()->pushWindow(window);
        step.frames(1);
        postOnBus(MESSAGE_GET_SIGN_INFO_SUCCESS);
        return window;
    }
    // Lists the seven slots' looks with day 1 at index 0, so that a whole week compares in one
    // expectation.
    static std::vector<unsigned> looks(KwSignInWindow* window)
    {
        std::vector<unsigned> all;
        for (unsigned d = 1; d <= 7; ++d) all.push_back(window->getDayLook(d));
        return all;
    }
    // Builds records for days 1 to upTo, received earlier and without a new grant, so none of them
    // starts a card flight. With 0 it gives an empty map.
    static std::map<unsigned, Day> received(unsigned upTo)
    {
        std::map<unsigned, Day> days;
        for (unsigned d = 1; d <= upTo; ++d) days[d] = {503001, 1, true, false};
        return days;
    }
};

} // namespace

// A granted day keeps look 1 while its card flies and takes look 3 afterwards, when the highlight
// moves on. For the grant on day 3, day 3 goes from 1 to 3, day 4 from 2 to 1, and the selection
// from 3 to 4. After day 7 there is no day to move to, so the selection stays.
TEST_F(SignInWindowTest, TheNextDayIsHighlightedAndSelectedAndAGrantPlaysFirst)
{
    std::map<unsigned, Day> grantOn3 = received(2);
    grantOn3[3] = {510001, 1, false, true};
    std::map<unsigned, Day> grantOn7 = received(6);
    grantOn7[7] = {530002, 1, false, true};
    struct Case {
        const char* name;
        unsigned signs;
        std::map<unsigned, Day> days;
        std::vector<unsigned> looksNow;
        unsigned selectedNow;
        bool animating;
        std::vector<unsigned> looksAfter; // after the card flight
        unsigned selectedAfter;
    } cases[] = {
        {"nothing yet", 0, {}, {1, 2, 2, 2, 2, 2, 2}, 1, false, {1, 2, 2, 2, 2, 2, 2}, 1},
        {"all seven, no grant", 7, received(7), {3, 3, 3, 3, 3, 3, 3}, 7, false, {3, 3, 3, 3, 3, 3, 3}, 7},
        {"grant on day 3", 3, grantOn3, {3, 3, 1, 2, 2, 2, 2}, 3, true, {3, 3, 3, 1, 2, 2, 2}, 4},
        {"grant on day 7", 7, grantOn7, {3, 3, 3, 3, 3, 3, 1}, 7, true, {3, 3, 3, 3, 3, 3, 3}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window of the case before goes first, since setDays deletes the records it was
        // showing.
        ui()->removeAllUI();
        setDays(c.signs, c.days);
        KwSignInWindow* window = openAndAnswer();
        EXPECT_EQ(c.looksNow, looks(window));
        EXPECT_EQ(c.selectedNow, window->getSelectedDay());
        EXPECT_EQ(c.animating, window->isAnimating());
        EXPECT_EQ(c.animating, window->getDetailNode() == nullptr) << "details wait for the flight's end";
        // The extra tenth of a second puts the check past the end of the flight. Cases without a
        // grant wait as well, which shows that nothing changes by itself.
        step.seconds(KwSignInWindow::CARD_ANIMATION_SECONDS + 0.1f);
        EXPECT_FALSE(window->isAnimating());
        EXPECT_EQ(c.looksAfter, looks(window));
        EXPECT_EQ(c.selectedAfter, window->getSelectedDay());
        // The dialog belongs to a grant: it is up after a flight, and no dialog appears in the
        // cases that had none.
        EXPECT_EQ(c.animating, frontDialog() != nullptr);
        ASSERT_NE(nullptr, window->getDetailNode());
        // The detail depends on whether the selected day has a record. After the grant on day 3
        // the selection is day 4, which has none, so the condition is shown; with all seven
        // received, day 7 shows the received mark instead.
        const bool hasRecord = c.days.count(c.selectedAfter) > 0;
        EXPECT_EQ(!hasRecord, window->getDetailNode()->getChildByTag(KwSignInWindow::CONDITION_TAG) != nullptr);
        EXPECT_EQ(hasRecord, window->getDetailNode()->getChildByTag(KwSignInWindow::RECEIVED_TAG) != nullptr);
        if (!hasRecord) {
            // One more sign is needed in both cases that get here: day 1 after 0 signs and day 4
            // after 3.
            EXPECT_EQ("1", labelText(window->getDetailNode()->getChildByTag(KwSignInWindow::NEEDED_TAG)));
        }
        while (frontDialog()) ui()->popDialog();
    }
}

// A day has 86400 seconds and a started day is not counted, so 863999 reads 9. The label is
// checked twice because its texts differ at the edges: 86400 reads 1 before the answer and 0 after
// it, and 864001 reads 9 before and 10 after.
TEST_F(SignInWindowTest, TheDaysLeftAreWholeDaysOfTheSecondsLeft)
{
    struct Case {
        unsigned seconds;
        const char* before; // before the answer
        const char* after;
    } cases[] = {
        {86400, "1", "0"}, {86401, "1", "1"}, {0, "0", "0"}, {863999, "9", "9"}, {864001, "9", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        ui()->removeAllUI();
        player()->signRemainSec = c.seconds;
        setDays(2, received(2));
        // Created here and not through openAndAnswer, because the labels have to be read before
        // the window is pushed and answered. The sign count is still empty then, although the
        // player already has 2 signs.
        KwSignInWindow* window = KwSignInWindow::create();
        EXPECT_EQ(c.before, labelText(window->getDaysLeftLabel()));
        EXPECT_EQ("", labelText(window->getSignCountLabel()));
        ui()->pushWindow(window);
        step.frames(1);
        postOnBus(MESSAGE_GET_SIGN_INFO_SUCCESS);
        EXPECT_EQ(c.after, labelText(window->getDaysLeftLabel()));
        EXPECT_EQ("2", labelText(window->getSignCountLabel()));
    }
}

TEST_F(SignInWindowTest, CloseBagAndSlotTapsWaitForTheEndOfTheCardFlight)
{
    std::map<unsigned, Day> days = received(2);
    days[3] = {510001, 1, false, true};
    setDays(3, days);
    KwSignInWindow* window = openAndAnswer();
    ASSERT_TRUE(window->isAnimating());
    // The slot is found under the tag base plus the day, and its inner child carries the bare day
    // number as its tag. That child is what the tap handler is given.
    engine::Node* day5 = window->getSlotNode()->getChildByTag(KwSignInWindow::DAY_TAG_BASE + 5)->getChildByTag(5);
    ASSERT_NE(nullptr, day5);
    // The handlers are called directly, past any touch handling, so they themselves must refuse
    // while the card flies.
    window->_onSignItemSelected(day5);
    window->closeWindow();
    window->_goBag(nullptr);
    // Two frames give a window change that was wrongly accepted the time to show.
    step.frames(2);
    EXPECT_EQ(3u, window->getSelectedDay());
    EXPECT_EQ(window, findWindow<KwSignInWindow>());
    EXPECT_EQ(nullptr, findWindow<KwBagWindow>());

    step.seconds(KwSignInWindow::CARD_ANIMATION_SECONDS + 0.1f);
    while (frontDialog()) ui()->popDialog();
    engine::Node* day6 = window->getSlotNode()->getChildByTag(KwSignInWindow::DAY_TAG_BASE + 6)->getChildByTag(6);
    window->_onSignItemSelected(day6);
    // Day 6 has no record and can be selected all the same, so the earlier refusal came from the
    // flight and not from the day.
    EXPECT_EQ(6u, window->getSelectedDay());
    window->_goBag(nullptr);
    step.frames(2);
    EXPECT_NE(nullptr, findWindow<KwBagWindow>());
    EXPECT_EQ(nullptr, findWindow<KwSignInWindow>());
}

TEST_F(SignInWindowTest, TheBagTakesTheSignInWindowsPlaceAndTheWindowUnderItStays)
{
    // Without a grant no card flies, so the way to the bag is open at once.
    setDays(0, {});
    ui()->pushWindow(KwShopWindow::windowWithMerchandiseListType(3));
    KwSignInWindow* window = openAndAnswer();
    window->_goBag(nullptr);
    step.frames(2);
    const engine::Array* windows = ui()->getWindows();
    // Two windows, not three: the bag replaces the sign-in window on top, and the shop keeps its
    // place at index 0.
    ASSERT_EQ(2u, windows->count());
    EXPECT_NE(nullptr, dynamic_cast<KwShopWindow*>(windows->objectAtIndex(0)));
    EXPECT_NE(nullptr, dynamic_cast<KwBagWindow*>(windows->objectAtIndex(1)));
    EXPECT_EQ(nullptr, findWindow<KwSignInWindow>());
}

// On the fixture's day 1, option 0 is the silver and option 1 is item 503001. A record of {503001,
// 1} therefore ticks 1 and {998, 1000} ticks 0, while {515001, 3} equals neither and falls back to
// 0.
TEST_F(SignInWindowTest, TheOptionEqualToTheRecordIsTickedAndTheFirstWhenNoneMatches)
{
    struct Case {
        const char* name;
        Day day1;
        int ticked; // option index, -1 for none
    } cases[] = {
        {"second option", {503001, 1, true, false}, 1},
        {"first option", {998, 1000, true, false}, 0},
        {"no option matches", {515001, 3, true, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui()->removeAllUI();
        setDays(1, {{1, c.day1}});
        KwSignInWindow* window = openAndAnswer();
        // The tap brings up day 1's detail whichever day the window chose for itself.
        window->_onSignItemSelected(window->getSlotNode()->getChildByTag(KwSignInWindow::DAY_TAG_BASE + 1)->getChildByTag(1));
        engine::Node* detail = window->getDetailNode();
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(k == c.ticked, detail->getChildByTag(KwSignInWindow::TICK_TAG_BASE + k) != nullptr) << k;
            EXPECT_NE(nullptr, detail->getChildByTag(KwSignInWindow::OPTION_TAG_BASE + k)) << k;
        }
    }
    // Without a record every option wears the plain tag and none is ticked.
    ui()->removeAllUI();
    // With no signs day 1 is selected from the start, so its detail is there without a tap.
    setDays(0, {});
    KwSignInWindow* window = openAndAnswer();
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(nullptr, window->getDetailNode()->getChildByTag(KwSignInWindow::TICK_TAG_BASE + k));
}
