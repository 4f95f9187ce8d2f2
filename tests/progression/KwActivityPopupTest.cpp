// The activities carousel through the real UI manager and HUD, on the frame clock: what a list
// fills it with, how drags, flings and the arrows move and snap it, the looks by distance from
// the middle, and what a tap on the middle button sends and opens.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BusRecorder.h"
#include "LogCapture.h"
#include "ScreenTest.h"
#include "VxButton.h"
#include "VxData.h"
#include "data/KwMessageManager.h"
#include "progression/KwActivityButtonNode.h"
#include "progression/KwActivityPopup.h"
#include "progression/KwActivityRollingLayer.h"
#include "progression/KwTasksPopup.h"

namespace {

// The finger rests: game time passes as one frame of that many milliseconds (the carousel
// times a release on the engine's game clock).
void rest(unsigned ms)
{
    // A rest of 0 steps no frame, so the game clock stands still between touch and release.
    // Otherwise the whole time passes in one frame: 100 ms is a single step of 0.1 seconds.
    if (ms) engine::Director::shared()->stepFrame(static_cast<float>(ms) / 1000);
}

// The tips double as a name for the record, so the tests can tell two records of the same typeID
// apart.
struct Record {
    unsigned typeID;
    const char* tips;
    unsigned status;
};
constexpr unsigned kTasks = KwActivityButtonNode::DAILY_TASKS_ID;
constexpr unsigned kRecharge = KwActivityButtonNode::RECHARGE_GIFT_ID;
constexpr unsigned kBlessing = KwActivityButtonNode::BLESSING_ID;
// All three have status 1, the one that lets a tap ask the server. B is second and so starts in
// the middle, with A to its left and C to its right.
const Record kThree[] = {{kTasks, "A", 1}, {kRecharge, "B", 1}, {kBlessing, "C", 1}};

// Fixture whose carousel and w are set by open() and read by the helpers below, so open() has to
// come first. Both belong to the last popup opened: after removeAllUI() they must not be used
// until open() has run again.
class ActivityTest : public kwtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        hud();
        addFrame("HD_icon_jiantou.png", 30, 60);
    }
    // Replaces the lord's records, creating the vector if there is none yet. The records are
    // allocated here and handed to that list, which VxFreeVector empties at the next call. Nothing
    // is drawn until MESSAGE_GET_ACTIVITY_SUCCESS is posted.
    void setList(const std::vector<Record>& records)
    {
        KwPlayer* lord = player();
        if (!lord->activityInfos) lord->activityInfos = new std::vector<ActivityInfo*>();
        VxFreeVector(lord->activityInfos);
        for (const Record& r : records) {
            ActivityInfo* info = new ActivityInfo();
            info->typeID = r.typeID;
            info->tips = r.tips;
            info->status = r.status;
            lord->activityInfos->push_back(info);
        }
    }
    // The popup pushed in front, drawn from the list as the fetch's answer would (its own fetch
    // finds no server here, and a failed fetch empties the list).
    KwActivityPopup* open(const std::vector<Record>& records)
    {
        KwActivityPopup* popup = KwActivityPopup::popup();
        ui()->pushPopupAtFront(popup);
        // This frame lets the popup enter and its own fetch fail. The records must be set after
        // it, or the failed fetch would empty them before they are drawn.
        step.frames(1);
        setList(records);
        postOnBus(MESSAGE_GET_ACTIVITY_SUCCESS);
        carousel = popup->getCarousel();
        w = carousel->getSlotWidth();
        return popup;
    }
    // The tips of the slots' buttons, leftmost first.
    std::string slotTips() const
    {
        std::string tips;
        for (engine::Node* slot : carousel->getSlots()) tips += KwActivityRollingLayer::buttonOf(slot)->getInfo().tips;
        return tips;
    }
    // The slot whose centre sits on the middle line, or null.
    engine::Node* centred() const
    {
        // A slot's position is its left edge, so half a width is added to get its centre. The
        // middle line is 220 in the carousel's coordinates, while the tests touch the same slot at
        // 240 on the screen. The tolerance only absorbs rounding: a slot still moving counts as
        // not centred.
        for (engine::Node* slot : carousel->getSlots())
            if (std::fabs(slot->getPositionX() + w / 2 - 220) < 0.01f) return slot;
        return nullptr;
    }
    // An empty string means that no slot is on the middle line, which the release tests use as the
    // expected value for a fling.
    std::string centredTips() const
    {
        engine::Node* slot = centred();
        return slot ? KwActivityRollingLayer::buttonOf(slot)->getInfo().tips : "";
    }
    // The selected button is the popup's own state and can differ from the slot in the middle, so
    // the tests check it separately from centredTips().
    static std::string selectedTips(const KwActivityPopup* popup)
    {
        return popup->getSelected() ? popup->getSelected()->getInfo().tips : "";
    }
    // A drag of dx points along the middle of the carousel that takes ms milliseconds.
    void drag(float dx, unsigned ms)
    {
        const engine::Point from(240, 160);
        finger.began(from);
        // Four equal moves bring the finger to its end point before the rest, so the release adds
        // time but no distance. The speed is then dx over ms: 50.1 points in 100 ms make 501
        // points a second.
        for (int i = 1; i <= 4; ++i) finger.moved(engine::Point(from.x + dx * i / 4, from.y));
        rest(ms);
        finger.ended(engine::Point(from.x + dx, from.y));
    }
    // With no server, a request that is sent leaves a log line naming its method. Counting those
    // lines counts the requests, provided the LogCapture was created before the action.
    static std::size_t sends(const kwtest::LogCapture& log, const char* method)
    {
        return log.count(std::string("no endpoint for \"") + method + "\"");
    }

    KwActivityRollingLayer* carousel = nullptr;
    float w = 0;
};

} // namespace

TEST_F(ActivityTest, AListFillsTheCarouselCentringTheSecondAndKeepsAtMostOneSlotMoreThanItShows)
{
    // The fill draws one slot for each known record, and the next frame brings the row to size.
    // Short lists repeat in order up to three slots, so AB becomes ABA. Longer ones are cut to
    // four, so ABCDE loses E. The second slot is selected, so a single record selects nothing.
    struct Case {
        std::vector<Record> records;
        const char* drawn;    // slots right after the fill
        const char* selected; // "" for none
        const char* afterFrame;
    } cases[] = {
        {{}, "", "", ""},
        {{{kTasks, "A", 1}}, "A", "", "AAA"},
        {{{kTasks, "A", 1}, {kRecharge, "B", 1}}, "AB", "B", "ABA"},
        {{{kTasks, "A", 1}, {kRecharge, "B", 1}, {kBlessing, "C", 1}}, "ABC", "B", "ABC"},
        {{{kTasks, "A", 1}, {kRecharge, "B", 1}, {kBlessing, "C", 1}, {kTasks, "D", 1}}, "ABCD", "B", "ABCD"},
        {{{kTasks, "A", 1}, {kRecharge, "B", 1}, {kBlessing, "C", 1}, {kTasks, "D", 1}, {kRecharge, "E", 1}},
         "ABCDE", "B", "ABCD"},
        // A record of no known activity is left out.
        {{{kTasks, "A", 1}, {99, "X", 1}, {kBlessing, "C", 1}}, "AC", "C", "ACA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        // Removes the popup of the case before, so that only the new one answers the message
        // posted by open().
        ui()->removeAllUI();
        KwActivityPopup* popup = open(c.records);
        EXPECT_EQ(c.drawn, slotTips());
        EXPECT_EQ(c.selected, selectedTips(popup));
        // Only after this frame are slots repeated or dropped, which is why each case has two
        // expected rows.
        step.frames(1);
        EXPECT_EQ(c.afterFrame, slotTips());
        if (!carousel->getSlots().empty()) {
            EXPECT_FLOAT_EQ(0, carousel->getSlots().front()->getPositionX()) << "the first record sits in the left slot";
        }
    }
}

TEST_F(ActivityTest, TheButtonsKeepTheirOwnRecordsThroughAFailedFetch)
{
    // The records set by open() are freed below while the buttons are still on show. A button that
    // only pointed at its record would then read freed memory, so each must hold a copy.
    KwActivityPopup* popup = open({std::begin(kThree), std::end(kThree)});
    step.frames(1);
    // The logic empties the list at every answer, a failed one too.
    VxFreeVector(player()->activityInfos);
    postOnBus(MESSAGE_GET_ACTIVITY_FAIL);
    step.frames(2);
    EXPECT_EQ("ABC", slotTips());
    EXPECT_EQ("B", selectedTips(popup));
    EXPECT_EQ(kRecharge, popup->getSelected()->getInfo().typeID);
    EXPECT_EQ("B", labelText(popup->getSelected()->_tips));
}

TEST_F(ActivityTest, ASlowReleaseSnapsBackAndOnlyAFasterOneThan500PointsASecondFlings)
{
    // The limit itself does not fling: 50 points in 100 ms are exactly 500 a second and snap back
    // to B. A drag of 100 points in a second is slow, but passes half a slot, about 73 points, so
    // C is nearer and snaps in. Ten points in no time count as 10 in 1 ms, or 10000 a second.
    struct Case {
        float dx;
        unsigned ms;
        bool flings;
        const char* centredAfter; // after a slow release, at once
    } cases[] = {
        {50, 100, false, "B"},   // exactly 500 points a second
        {50.1f, 100, true, ""},  // 501
        {-50.1f, 100, true, ""}, // 501 to the left
        {-100, 1000, false, "C"},  // slow, past half a slot: the right neighbour snaps in
        {10, 0, true, ""},      // no time at all counts as a millisecond
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        ui()->removeAllUI();
        open({std::begin(kThree), std::end(kThree)});
        step.frames(1);
        drag(c.dx, c.ms);
        // Checked before any further frame, since the next one would already slow the fling.
        EXPECT_EQ(c.flings, carousel->getVelocity() != 0);
        if (!c.flings) {
            EXPECT_EQ(c.centredAfter, centredTips());
        }
    }
}

TEST_F(ActivityTest, AFlingSlowsBy2000AndStopsWithASnapInTheFrameItsSpeedTurnsOrFallsBelow50)
{
    // At a thirtieth of a second a frame takes about 66.7 off the speed. From 520, seven frames
    // leave 53.3 and the eighth would turn it to -13.3. From 540, the eighth leaves 6.7, below 50.
    // From -600, eight frames leave -66.7 and the ninth ends it. So the cases cover both ways to
    // stop, and both directions.
    struct Case {
        float dx; // over 100 ms: ten times the speed
        int framesToStop;
    } cases[] = {{52, 8}, {54, 8}, {-60, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        ui()->removeAllUI();
        open({std::begin(kThree), std::end(kThree)});
        step.frames(1);
        drag(c.dx, 100);
        // The speed keeps the sign of the drag, so a drag to the left gives a negative one.
        ASSERT_FLOAT_EQ(c.dx * 10, carousel->getVelocity());
        step.frames(c.framesToStop - 1);
        EXPECT_NE(0, carousel->getVelocity()) << "still flinging one frame before";
        step.frames(1);
        EXPECT_EQ(0, carousel->getVelocity());
        EXPECT_NE(nullptr, centred()) << "the stop snaps a slot to the middle";
    }
}

TEST_F(ActivityTest, TheArrowsStepOneSlotInHalfASecondAndASecondPressMeanwhileDoesNothing)
{
    KwActivityPopup* popup = open({std::begin(kThree), std::end(kThree)});
    step.frames(1);
    engine::Node* right = popup->getChildByTag(KwActivityPopup::RIGHT_ARROW_TAG);
    engine::Node* left = popup->getChildByTag(KwActivityPopup::LEFT_ARROW_TAG);
    ASSERT_NE(nullptr, right);
    ASSERT_NE(nullptr, left);
    tap(right);
    // Three frames are well within the half second of the move, so the second press arrives while
    // the first is still under way. If it were queued or added, the carousel would end two slots
    // on.
    step.frames(3);
    tap(right);
    EXPECT_EQ(nullptr, centred()) << "on its way";
    step.seconds(0.6f);
    EXPECT_FALSE(carousel->isButtonMoving());
    EXPECT_EQ("A", centredTips()) << "the left button came to the middle, one slot only";
    EXPECT_EQ("A", selectedTips(popup));

    // From A the left arrow brings B and then C. Each wait outlasts the move before it, so both
    // presses count.
    tap(left);
    step.seconds(0.6f);
    tap(left);
    step.seconds(0.6f);
    EXPECT_EQ("C", centredTips()) << "two presses far enough apart move two slots";
    EXPECT_EQ("C", selectedTips(popup));
}

TEST_F(ActivityTest, ATouchDuringAnArrowMoveHaltsItBetweenSlotsAndASlowReleaseSnaps)
{
    open({std::begin(kThree), std::end(kThree)});
    step.frames(1);
    // Started on the carousel directly and left after five frames, about a third of the way, so
    // that the touch finds the slots off their places.
    carousel->moveLeft();
    step.frames(5);
    const float between = carousel->getSlots()[1]->getPositionX();
    finger.began(engine::Point(240, 160));
    EXPECT_FALSE(carousel->isButtonMoving());
    EXPECT_EQ(0, carousel->getVelocity());
    step.frames(5);
    EXPECT_FLOAT_EQ(between, carousel->getSlots()[1]->getPositionX()) << "halted, not snapped";
    // The finger has not moved and a whole second passes, so the release has no speed and must
    // snap, not fling.
    rest(1000);
    finger.ended(engine::Point(240, 160));
    EXPECT_NE(nullptr, centred());
}

TEST_F(ActivityTest, TheLooksFollowTheDistanceFromTheMiddleAndAClosedActivityStaysDim)
{
    // An open activity fades from its bright parts to its dim ones: at 0.201 slots both show, with
    // 106 and 149 adding up to 255. Past a whole slot only the dim parts are left, and two slots
    // away neither shows. Any status but 1 in the table keeps the bright parts hidden even in the
    // middle.
    struct Case {
        float d; // in slots
        unsigned status;
        bool bright;
        int brightOpacity;
        bool dim;
        int dimOpacity;
    } cases[] = {
        // (0.201 and 1.001: just past a fifth and a whole slot, clear of the rounding of the places)
        {0, 1, true, 255, false, 0},       {0.201f, 1, true, 106, true, 149}, {1.001f, 1, false, 0, true, 255},
        {2, 1, false, 0, true, 0},         {0, 2, false, 0, true, 255},       {0.201f, 0, false, 0, true, 255},
        {1.001f, 0, false, 0, true, 255},  {2, 2, false, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d << " slots, status " << c.status);
        ui()->removeAllUI();
        open({{kTasks, "A", 1}, {kRecharge, "B", c.status}, {kBlessing, "C", 1}});
        engine::Node* slot = carousel->getSlots()[1];
        // Places the slot's centre d widths right of the middle line. For d = 0 its left edge lies
        // half a width before 220.
        slot->setPositionX(220 - w / 2 + c.d * w);
        // Called directly instead of stepping a frame, so that the looks are worked out for the
        // place just set and the carousel has no chance to move the slot first.
        carousel->_updateItem();
        KwActivityButtonNode* button = KwActivityRollingLayer::buttonOf(slot);
        for (engine::Node* part : {static_cast<engine::Node*>(button->_icon), static_cast<engine::Node*>(button->_namePlate),
                                   static_cast<engine::Node*>(button->_background)}) {
            // Opacity is compared only for parts that are visible, since that of a hidden part has
            // no meaning here.
            EXPECT_EQ(c.bright, part->isVisible());
            if (c.bright) {
            EXPECT_EQ(c.brightOpacity, part->getOpacity());
        }
        }
        if (c.bright) {
            EXPECT_EQ(c.brightOpacity, button->_tips->getOpacity());
        }
        for (engine::Node* part : {static_cast<engine::Node*>(button->_dimIcon), static_cast<engine::Node*>(button->_dimNamePlate)}) {
            EXPECT_EQ(c.dim, part->isVisible());
            if (c.dim) {
            EXPECT_EQ(c.dimOpacity, part->getOpacity());
        }
        }
        if (c.dim) {
            EXPECT_EQ(c.dimOpacity, button->_dimTips->getOpacity());
        }
    }
}

TEST_F(ActivityTest, OnlyTheMiddleButtonActsAndByItsStatusAsksTheServerOrTellsWhy)
{
    // Only status 1 asks the server. Status 2 has its own notice, and 0 and the unknown 7 share
    // the refusing one, so a value outside the known ones is turned down without a request.
    struct Case {
        unsigned status;
        std::size_t verifications;
        unsigned notice; // 0 for none
    } cases[] = {{1, 1, 0}, {2, 0, KwActivityPopup::TAKEN_TEXT}, {0, 0, KwActivityPopup::REFUSED_TEXT},
                 {7, 0, KwActivityPopup::REFUSED_TEXT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        ui()->removeAllUI();
        kwtest::LogCapture log;
        open({{kTasks, "A", 1}, {kRecharge, "B", c.status}, {kBlessing, "C", 1}});
        step.frames(1);
        const std::size_t noticesBefore = notices().size();
        // One slot width left of the middle hits the neighbour. It must neither send nor tell
        // anything, even though its own status is 1.
        finger.tap(engine::Point(240 - w, 160)); // the left button: not the selected one
        EXPECT_EQ(0u, sends(log, "authenticateActivity"));
        EXPECT_EQ(noticesBefore, notices().size());
        finger.tap(engine::Point(240, 160));
        EXPECT_EQ(c.verifications, sends(log, "authenticateActivity"));
        if (c.notice) {
            ASSERT_EQ(noticesBefore + 1, notices().size());
            EXPECT_EQ(KwStaticInfo::shared()->getTextByID(c.notice), notices().back());
        } else {
            // (the request itself finds no server here, which the logic tells in a notice of its own)
            for (const std::string& shown : notices()) {
                EXPECT_NE(KwStaticInfo::shared()->getTextByID(KwActivityPopup::TAKEN_TEXT), shown);
                EXPECT_NE(KwStaticInfo::shared()->getTextByID(KwActivityPopup::REFUSED_TEXT), shown);
            }
        }
    }
}

TEST_F(ActivityTest, ASecondTapWhileAVerificationIsOutSendsNothing)
{
    kwtest::LogCapture log;
    KwActivityPopup* popup = open({std::begin(kThree), std::end(kThree)});
    step.frames(1);
    // Taps again from inside the announcement of the first request. That is the one moment at
    // which the test can be sure that the request is still out, since it finds no server and would
    // otherwise be over at once.
    struct Tapper : engine::Object {
        KwActivityPopup* popup = nullptr;
        void onStart(void*) { popup->_onItemClick(popup->getSelected()); }
    };
    Tapper* tapper = new Tapper();
    tapper->popup = popup;
    KwMessageManager::shared()->registerObserver(MESSAGE_LOADING_START, tapper, KW_MESSAGE_SELECTOR(Tapper::onStart));
    popup->_onItemClick(popup->getSelected());
    // Taken off the bus before the last click below, which announces a start of its own and would
    // call the observer again.
    KwMessageManager::shared()->unregisterObserver(MESSAGE_LOADING_START, tapper, KW_MESSAGE_SELECTOR(Tapper::onStart));
    tapper->release();
    EXPECT_EQ(1u, sends(log, "authenticateActivity"));
    // Its end lets the next tap through.
    postOnBus(MESSAGE_LOADING_END);
    popup->_onItemClick(popup->getSelected());
    EXPECT_EQ(2u, sends(log, "authenticateActivity"));
}

TEST_F(ActivityTest, TheVerdictBurstsTheMiddleButtonAndOpensItsActivity)
{
    // Each kind of activity sends its own request when it opens. Only the daily tasks put their
    // popup in front at once, and only the blessing makes the carousel's popup go.
    struct Case {
        Record centre;
        const char* sent;   // request the opening sends ("" for none)
        bool tasksInFront;
        bool popupStays;
    } cases[] = {
        {{kTasks, "B", 1}, "getTask", true, true},
        {{kRecharge, "B", 1}, "getRechargeActivityAwardInfo", false, true},
        {{kBlessing, "B", 1}, "getBeatificBuffInfo", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        ui()->removeAllUI();
        // A plain popup under the carousel shows that the blessing closes the activity popup alone
        // and not everything on the screen.
        KwPopup* beneath = new KwPopup();
        beneath->init(ui()->allocateTouchPriority());
        beneath->autorelease();
        ui()->pushPopupAtFront(beneath);
        kwtest::LogCapture log;
        kwtest::BusRecorder recorder;
        KwActivityPopup* popup = open({{kTasks, "A", 1}, c.centre, {kBlessing, "C", 1}});
        step.frames(1);
        KwActivityButtonNode* button = popup->getSelected();
        button->retain(); // the blessing's popup goes, and its button with it
        // Stands in for the server's answer. The verdict 1 opens the activity of the selected
        // button without any tap.
        postOnBus(MESSAGE_VERIFY_ACTIVITY_END, KwMessageObjectFromInt(1));
        EXPECT_TRUE(button->isClicked());
        EXPECT_FALSE(button->_namePlate->isVisible());
        // Part of the way through the burst the icon has grown, but nothing may be open yet: the
        // activity waits for the end of the burst.
        step.seconds(0.25f);
        EXPECT_GT(button->_icon->getScale(), 1.1f) << "the burst grows";
        EXPECT_EQ(0, recorder.count(MESSAGE_TUTORIAL_ACTIVITY_ITEM_OPENED));
        step.seconds(0.35f);
        EXPECT_EQ(0, button->_icon->getOpacity());
        // The tutorial message goes out for the daily tasks only. The other two kinds open without
        // it.
        EXPECT_EQ(c.tasksInFront ? 1 : 0, recorder.count(MESSAGE_TUTORIAL_ACTIVITY_ITEM_OPENED));
        EXPECT_EQ(c.tasksInFront, dynamic_cast<KwTasksPopup*>(ui()->getPopups()->objectAtIndex(0)) != nullptr);
        EXPECT_EQ(1u, sends(log, c.sent));
        EXPECT_EQ(c.popupStays, findPopup<KwActivityPopup>() != nullptr);
        EXPECT_NE(nullptr, findPopup<KwPopup>()) << "the popup beneath stays";
        bool beneathListed = false;
        // The popup may be in either list: it is among the waiting ones while another covers it,
        // and comes back once the blessing has closed the carousel.
        for (const engine::Array* list : {ui()->getPopups(), ui()->getWaitingPopups()})
            for (engine::Object* o : *list) beneathListed = beneathListed || o == beneath;
        EXPECT_TRUE(beneathListed);
        // Further frames update the looks by distance again, which would make a middle button
        // opaque. A burst one must be left out of that.
        step.frames(2);
        EXPECT_EQ(0, button->_icon->getOpacity()) << "a burst button is not restored";
        button->release();
    }
}

TEST_F(ActivityTest, ARefusingVerdictTellsWhyAndAnOpenVerdictForAButtonGoneFromTheCarouselOpensWithoutBurst)
{
    KwActivityPopup* popup = open({{kTasks, "A", 1}, {kTasks, "B", 1}, {kBlessing, "C", 1}});
    step.frames(1);
    const std::size_t before = notices().size();
    // Verdicts are told in the order they arrive, so the notices are checked by their place after
    // the earlier ones: 2 gives the taken text and 5, an unknown value, the refusing one.
    postOnBus(MESSAGE_VERIFY_ACTIVITY_END, KwMessageObjectFromInt(2));
    postOnBus(MESSAGE_VERIFY_ACTIVITY_END, KwMessageObjectFromInt(5));
    ASSERT_EQ(before + 2, notices().size());
    EXPECT_EQ(KwStaticInfo::shared()->getTextByID(KwActivityPopup::TAKEN_TEXT), notices()[before]);
    EXPECT_EQ(KwStaticInfo::shared()->getTextByID(KwActivityPopup::REFUSED_TEXT), notices()[before + 1]);
    EXPECT_FALSE(popup->getSelected()->isClicked());

    // The list drawn again with one record: nothing is selected anew, and the old button is no
    // longer in the carousel.
    KwActivityButtonNode* old = popup->getSelected();
    setList({{kRecharge, "X", 1}});
    postOnBus(MESSAGE_GET_ACTIVITY_SUCCESS);
    // A single record selects nothing, so the popup still points at the old button although its
    // slot has gone. The test relies on that button staying alive after its slot.
    ASSERT_EQ(old, popup->getSelected());
    EXPECT_FALSE(carousel->holds(old));
    kwtest::BusRecorder recorder;
    // With no button on show to burst, the activity opens without waiting. It is still the old
    // button's, the daily tasks, and not that of the recharge record now in the list.
    postOnBus(MESSAGE_VERIFY_ACTIVITY_END, KwMessageObjectFromInt(1));
    EXPECT_FALSE(old->isClicked());
    EXPECT_EQ(1, recorder.count(MESSAGE_TUTORIAL_ACTIVITY_ITEM_OPENED)) << "opened at once";
    EXPECT_NE(nullptr, findPopup<KwTasksPopup>());
}

TEST_F(ActivityTest, EveryEntryFetchesTheListAgainAndRebuildsTheCarousel)
{
    kwtest::LogCapture log;
    KwActivityPopup* popup = open({std::begin(kThree), std::end(kThree)});
    EXPECT_EQ(1u, sends(log, "getActivityInfos"));
    step.frames(1);
    // Moves C to the middle first, so that B there at the end can only come from a rebuilt
    // carousel and not from one that kept its place.
    carousel->moveLeft();
    step.seconds(0.6f);
    ASSERT_EQ("C", centredTips());
    // Covering the popup and closing the cover makes it enter a second time, which is what sends
    // the second request.
    ui()->pushPopupAtFront(KwTasksPopup::popup());
    step.frames(1);
    ui()->closePopup(findPopup<KwTasksPopup>());
    step.frames(1);
    ASSERT_EQ(popup, ui()->getPopups()->objectAtIndex(0));
    EXPECT_EQ(2u, sends(log, "getActivityInfos"));
    // The second fetch fails as the first did and empties the list, so the records are set again
    // before the answer is posted.
    setList({std::begin(kThree), std::end(kThree)});
    postOnBus(MESSAGE_GET_ACTIVITY_SUCCESS);
    EXPECT_EQ("B", centredTips());
    EXPECT_EQ("B", selectedTips(popup));
}
