// The tutorial layer through the real touch dispatch and bus: which touches it takes, which
// reach the control beneath, how each kind of step ends, its mask pieces and its advisor.
#include <gtest/gtest.h>

#include <string>

#include "Engine.h"
#include "LogCapture.h"
#include "TutorialFixture.h"
#include "VxLayer.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwStaticRecords.h"
#include "progression/KwTutorialLayer.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIManager.h"

using kwtest::TutorialSteps;

namespace {

// A full-screen control under the tutorial: counts the touches it is offered.
class ControlProbe : public VxLayer {
public:
    // The caller supplies the priority and must add the probe to a node that keeps it, because the
    // probe comes back already handed to the autorelease pool. It covers the whole window, so a
    // tap anywhere falls on it and a count of zero can only mean that something above took the
    // touch.
    static ControlProbe* make(int priority)
    {
        ControlProbe* probe = new ControlProbe();
        probe->init();
        probe->touchPriority = priority;
        probe->isSwallow = true;
        probe->setContentSize(engine::Director::shared()->getWinSize());
        probe->setTouchEnabled(true);
        probe->autorelease();
        return probe;
    }
    bool touchBegan(engine::Touch*, engine::Event*) override
    {
        // Counting at the press and claiming the touch gives one count per tap, so a test can
        // compare the field with 0 or 1.
        ++pressed;
        return true;
    }
    int pressed = 0;
};

// Adds a control under the tutorial for the tests that ask for one; the others run without it.
class TutorialLayerTest : public kwtest::TutorialTest {
protected:
    // Built on the first call and reused afterwards. A test that needs it calls this before
    // startStep, so that the control already has its priority and its place in the scene when the
    // tutorial layer appears.
    ControlProbe* control()
    {
        if (!_control) {
            _control = ControlProbe::make(KwUIManager::shared()->allocateTouchPriority());
            scene->addChild(_control, 1);
        }
        return _control;
    }
    // A plain pointer that the fixture never releases, as the scene holds the control as its
    // child.
    ControlProbe* _control = nullptr;
};

// One tap on one kind of step, with what must be true straight after the finger lifts.
struct TouchCase {
    const char* name;
    unsigned step;
    // Points to the right of the step's target. The pointer rows sit on both sides of the edge: 20
    // still counts as on the target, 20.1 does not.
    float distance;
    bool hidden;
    bool controlPressed;
    // True when the current step is no longer the one the test started, whichever step follows it.
    bool advanced;
    bool layerShown; // the manager still shows a layer afterwards
};
// gtest finds this by argument lookup, so it has to stay in the namespace of TouchCase; failures
// then show the case's name instead of raw bytes.
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

// The rows differ in two independent results: whether the touch passes to the control, and whether
// it ends the step. A touch pointer at 20 does both, an event pointer at 20 only lets it pass, and
// a tap step only ends. The level-up pointer at 20 is the odd one: the control is pressed and the
// step stays current, yet its layer is gone. The hidden rows expect the same results as the
// visible ones, so hiding must not change touch handling.
const TouchCase kTouches[] = {
    {"TapStepTakesEveryTouchAndEndsOnLift", TutorialSteps::TAP_STEP, 0, false, false, true, true},
    {"HiddenTapStepStillEndsOnLift", TutorialSteps::TAP_STEP, 0, true, false, true, true},
    {"PointerAtTheRadiusEndsTheStepAndPressesTheControl", TutorialSteps::POINTER_TOUCH_STEP, 20, false, true, true, true},
    {"PointerJustOutsideTheRadiusSwallows", TutorialSteps::POINTER_TOUCH_STEP, 20.1f, false, false, false, true},
    {"HiddenPointerOutsideStillSwallows", TutorialSteps::POINTER_TOUCH_STEP, 20.1f, true, false, false, true},
    {"HiddenPointerInsideStillEnds", TutorialSteps::POINTER_TOUCH_STEP, 20, true, true, true, true},
    {"EventPointerLetsTheTargetThrough", TutorialSteps::POINTER_EVENT_STEP, 20, false, true, false, true},
    {"EventPointerSwallowsElsewhere", TutorialSteps::POINTER_EVENT_STEP, 20.1f, false, false, false, true},
    {"LevelUpPointerTakesItsLayerAwayAndWaits", TutorialSteps::POINTER_LEVEL_UP_STEP, 20, false, true, false, false},
    {"LevelUpPointerSwallowsElsewhere", TutorialSteps::POINTER_LEVEL_UP_STEP, 20.1f, false, false, false, true},
    {"CalledPointerLetsTheTargetThrough", TutorialSteps::POINTER_CALLED_STEP, 0, false, true, false, true},
    {"ParticleTakesEveryTouch", TutorialSteps::PARTICLE_STEP, 0, false, false, false, true},
    {"BlankStepTakesEveryTouch", TutorialSteps::BLANK_EVENT_STEP, 0, false, false, false, true},
};

class TutorialTouchTest : public TutorialLayerTest, public ::testing::WithParamInterface<TouchCase> {};

} // namespace

TEST_P(TutorialTouchTest, ClaimsPassesAndEndsAsTheStepSays)
{
    const TouchCase& c = GetParam();
    // Made before the step starts, so the tutorial layer comes on top of a control that is already
    // listening.
    ControlProbe* beneath = control();
    startStep(c.step);
    // Hiding acts on the layer being shown, so it has to follow startStep.
    if (c.hidden) KwTutorialManager::shared()->hideTutorial();
    const engine::Point target = TutorialSteps::target();
    // Only x is moved, so the distance from the target is exactly the row's figure: 20.1 puts the
    // finger 20.1 points to the right.
    finger.tap(engine::Point(target.x + c.distance, target.y));
    EXPECT_EQ(c.controlPressed ? 1 : 0, beneath->pressed);
    EXPECT_EQ(c.advanced, KwTutorialManager::shared()->getCurrentTutorial() != c.step);
    // Holds for the level-up row too: a tutorial can be running while no layer is shown.
    EXPECT_TRUE(KwTutorialManager::shared()->isInTutorial());
    EXPECT_EQ(c.layerShown, layer() != nullptr);
    // Counts the layers on the HUD itself, which would reveal an old layer left behind after the
    // manager has moved on to a new one.
    EXPECT_EQ(c.layerShown ? 1u : 0u, layersOnHud());
    step.frames(1); // a layer taken away in its own call-back goes with the frame's pool
}

// gtest builds the test names from these strings, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Steps, TutorialTouchTest, ::testing::ValuesIn(kTouches),
                         [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

// The parameter is the id of one bus message.
class TutorialEventTest : public TutorialLayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialEventTest, AStepWaitingForEventsEndsOnEachTutorialEvent)
{
    startStep(TutorialSteps::EVENT_STEP);
    KwMessageManager::shared()->postMessage(GetParam(), nullptr);
    EXPECT_EQ(TutorialSteps::POINTER_TOUCH_STEP, current());
}

// The ids come from the manager's own list, so an id added there gets a test without a change
// here. The list is read when gtest registers the tests, before any SetUp has run, so it must not
// depend on fixture state.
INSTANTIATE_TEST_SUITE_P(Ids, TutorialEventTest, ::testing::ValuesIn(KwTutorialManager::tutorialEventIds()));

TEST_F(TutorialLayerTest, TheEventListHoldsFortyFiveIdsAndItsNeighboursEndNothing)
{
    // Pins the size, since the parameterised test above follows the list and would not notice an
    // id that was dropped from it.
    EXPECT_EQ(45u, KwTutorialManager::tutorialEventIds().size());
    startStep(TutorialSteps::EVENT_STEP);
    for (int id : {MESSAGE_SIGN_IN_SUCCESS, MESSAGE_SHOW_BILLBOARD, MESSAGE_UPGRADE_CANDIDATE_CLOSE})
        KwMessageManager::shared()->postMessage(id, nullptr);
    EXPECT_EQ(TutorialSteps::EVENT_STEP, current());
    // A step that does not wait for events ignores them.
    startStep(TutorialSteps::POINTER_TOUCH_STEP);
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_BUILD_END, nullptr);
    EXPECT_EQ(TutorialSteps::POINTER_TOUCH_STEP, current());
}

TEST_F(TutorialLayerTest, TheDeliveryThatEndedAStepDoesNotEndTheNextOne)
{
    kwtest::LogCapture logs;
    // Links two steps that both wait for events, 102 and then 104. Without this the step after 102
    // is a touch pointer, which ignores events and so could not show a double advance.
    steps->step(TutorialSteps::EVENT_STEP)->next = TutorialSteps::POINTER_EVENT_STEP;
    startStep(TutorialSteps::EVENT_STEP);
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_TASK_OPENED, nullptr);
    EXPECT_EQ(TutorialSteps::POINTER_EVENT_STEP, current());
    EXPECT_EQ(1u, logs.count("tutorial layer 102, receive message"));
    // The second layer is created while the first message is still being delivered. If it heard
    // that same delivery, one event would run through two steps.
    EXPECT_EQ(0u, logs.count("tutorial layer 104, receive message"));
    // After a frame the new layer does listen: the same id posted again now moves 104 on to the
    // level-up pointer.
    step.frames(1);
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_TASK_OPENED, nullptr);
    EXPECT_EQ(TutorialSteps::POINTER_LEVEL_UP_STEP, current());
}

TEST_F(TutorialLayerTest, AParticleStepEndsWhenTheParticleArrives)
{
    startStep(TutorialSteps::PARTICLE_STEP);
    // The flight lasts about a second: at 0.9 the step is still current, and the further 0.2
    // brings the total to 1.1, past the arrival.
    step.seconds(0.9f);
    EXPECT_EQ(TutorialSteps::PARTICLE_STEP, current());
    step.seconds(0.2f);
    EXPECT_EQ(TutorialSteps::BLANK_EVENT_STEP, current());

    // Start and end in one place: the next frame.
    steps->step(TutorialSteps::PARTICLE_STEP)->fingerPosition = steps->step(TutorialSteps::PARTICLE_STEP)->touchPosition;
    // With no distance to fly, the step must still not end inside its own start, so it is checked
    // once before the frame and once after it.
    startStep(TutorialSteps::PARTICLE_STEP);
    EXPECT_EQ(TutorialSteps::PARTICLE_STEP, current());
    step.frames(1);
    EXPECT_EQ(TutorialSteps::BLANK_EVENT_STEP, current());
}

TEST_F(TutorialLayerTest, TheTutorialIsAskedBeforeTheHudsBlockerWhateverTheOrder)
{
    startStep(TutorialSteps::TAP_STEP);
    // Called after the step has started, so the HUD's change to its touch blocking is newer than
    // the tutorial layer. The tap must reach the tutorial all the same, which shows as the move
    // from the tap step to the event step.
    hud()->setFullScreeenTouchUnable(false);
    finger.tap(engine::Point(240, 160));
    EXPECT_EQ(TutorialSteps::EVENT_STEP, current());
}

// Rectangles are x, y, width, height with y growing upwards; the expected pieces are for a screen
// of 480 by 320.
struct MaskCase {
    const char* name;
    std::vector<engine::Rect> holes;
    std::vector<engine::Rect> pieces;
};
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

// Holes are taken from left to right, whatever order they arrive in. Each gives three pieces: the
// full-height gap to its left, the part above and the part below. One last piece fills the right
// side, so n holes give 3n + 1. For the hole {100, 50, 40, 30} the part above starts at 50 + 30 =
// 80 and is 320 - 80 = 240 high. Pieces of no size are kept: holes spanning 100 to 200 and 150 to
// 250 leave a gap of width 0 at 200. In the last row 10.5 + 20.7 = 31.2, yet the right piece
// starts at 31 and is 449 wide.
const MaskCase kMasks[] = {
    {"Sorted",
     {{100, 50, 40, 30}, {300, 100, 20, 20}},
     {{0, 0, 100, 320}, {100, 80, 40, 240}, {100, 0, 40, 50}, {140, 0, 160, 320}, {300, 120, 20, 200},
      {300, 0, 20, 100}, {320, 0, 160, 320}}},
    {"Reversed",
     {{300, 100, 20, 20}, {100, 50, 40, 30}},
     {{0, 0, 100, 320}, {100, 80, 40, 240}, {100, 0, 40, 50}, {140, 0, 160, 320}, {300, 120, 20, 200},
      {300, 0, 20, 100}, {320, 0, 160, 320}}},
    {"OverlappingSideways",
     {{100, 50, 100, 30}, {150, 200, 100, 50}},
     {{0, 0, 100, 320}, {100, 80, 100, 240}, {100, 0, 100, 50}, {200, 0, 0, 320}, {150, 250, 100, 70},
      {150, 0, 100, 200}, {250, 0, 230, 320}}},
    {"Fractional", {{10.5f, 0, 20.7f, 320}}, {{0, 0, 10.5f, 320}, {10.5f, 320, 20.7f, 0}, {10.5f, 0, 20.7f, 0}, {31, 0, 449, 320}}},
};

// Needs no engine fixture, since maskRects is static and gets the screen size as arguments.
class TutorialMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(TutorialMaskTest, PiecesCoverEverythingButTheHoles)
{
    const std::vector<engine::Rect> pieces = KwTutorialLayer::maskRects(GetParam().holes, 480, 320);
    // Must stop the test on a mismatch, because the loop indexes both lists by the actual count.
    ASSERT_EQ(GetParam().pieces.size(), pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_FLOAT_EQ(GetParam().pieces[i].origin.x, pieces[i].origin.x) << i;
        EXPECT_FLOAT_EQ(GetParam().pieces[i].origin.y, pieces[i].origin.y) << i;
        EXPECT_FLOAT_EQ(GetParam().pieces[i].size.width, pieces[i].size.width) << i;
        EXPECT_FLOAT_EQ(GetParam().pieces[i].size.height, pieces[i].size.height) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Holes, TutorialMaskTest, ::testing::ValuesIn(kMasks),
                         [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

TEST_F(TutorialLayerTest, AMaskWithoutHolesCoversTheBottom300PointsAndAStepWithoutPictureHasNone)
{
    // This step has no holes, so the mask is a single piece from the bottom left corner; 300 of
    // the 320 points are covered and the top 20 stay clear.
    startStep(TutorialSteps::TAP_STEP);
    ASSERT_EQ(1u, layer()->getMaskPieces().size());
    engine::Node* piece = layer()->getMaskPieces()[0];
    EXPECT_FLOAT_EQ(0, piece->getPositionX());
    EXPECT_FLOAT_EQ(0, piece->getPositionY());
    EXPECT_FLOAT_EQ(480, piece->getContentSize().width);
    EXPECT_FLOAT_EQ(300, piece->getContentSize().height);

    KwTutorialItem* bare = steps->step(TutorialSteps::EVENT_STEP);
    // Style 0 wins over the hole set on the next line: no pieces at all, not even the ones around
    // the hole. The record is changed before startStep because the layer takes its mask from it
    // when the step begins.
    bare->maskStyle = 0;
    bare->highlightRects = {engine::Rect(100, 100, 50, 50)};
    startStep(TutorialSteps::EVENT_STEP);
    EXPECT_TRUE(layer()->getMaskPieces().empty());
}

struct AdvisorCase {
    float width;
    unsigned position;
    float bubbleX;
    float clipX;
    float textX;
    bool mirrored;
};
void PrintTo(const AdvisorCase& c, std::ostream* os) { *os << "width " << c.width << ", position " << c.position; }

// Position 3 stands on the left and ignores the width. Position 4 is mirrored and keeps fixed
// distances from the right edge: bubble 230, clipping node 60, text 380. At width 568 that gives
// 338, 508 and 188.
const AdvisorCase kAdvisors[] = {
    {480, 3, 210, 50, 100, false},
    {568, 3, 210, 50, 100, false},
    {480, 4, 250, 420, 100, true},
    {568, 4, 338, 508, 188, true},
};

class TutorialAdvisorTest : public TutorialLayerTest, public ::testing::WithParamInterface<AdvisorCase> {
protected:
    void SetUp() override
    {
        // The width has to be in force, and the display helper set up again for it, before the
        // base SetUp runs, so that the fixture starts at the size under test.
        engine::Director::shared()->setDesignResolutionSize(GetParam().width, 320, engine::ResolutionPolicy::EXACT_FIT);
        KwDisplayHelper::shared()->init();
        TutorialLayerTest::SetUp();
    }
    void TearDown() override
    {
        // The fixture is taken down at the width it was built for. Only then does the shared
        // director go back to 480, which tests that set no width of their own rely on.
        TutorialLayerTest::TearDown();
        engine::Director::shared()->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::EXACT_FIT);
        KwDisplayHelper::shared()->init();
    }
};

TEST_P(TutorialAdvisorTest, TheBubbleStandsLeftOrRightAndKeepsItsDistanceFromTheRightEdge)
{
    steps->step(TutorialSteps::TAP_STEP)->avatarPosition = GetParam().position;
    startStep(TutorialSteps::TAP_STEP);
    const auto& children = layer()->getChildren();
    // The mask piece comes first, then bubble, clipping node, text and name.
    ASSERT_EQ(5u, children.size());
    // The children are addressed by index, so a change in the order in which the layer adds them
    // breaks this test. The cast is needed because isFlipX belongs to the sprite.
    auto* bubble = dynamic_cast<engine::Sprite*>(children[1]);
    ASSERT_NE(nullptr, bubble);
    EXPECT_FLOAT_EQ(GetParam().bubbleX, bubble->getPositionX());
    EXPECT_FLOAT_EQ(45, bubble->getPositionY());
    EXPECT_FLOAT_EQ(GetParam().clipX, children[2]->getPositionX());
    EXPECT_FLOAT_EQ(GetParam().textX, children[3]->getPositionX());
    EXPECT_FLOAT_EQ(GetParam().textX, children[4]->getPositionX());
    // The name shares the text's x, while its height is the same in every row.
    EXPECT_FLOAT_EQ(70, children[4]->getPositionY());
    EXPECT_EQ(GetParam().mirrored, bubble->isFlipX());
}

INSTANTIATE_TEST_SUITE_P(Frames, TutorialAdvisorTest, ::testing::ValuesIn(kAdvisors));
