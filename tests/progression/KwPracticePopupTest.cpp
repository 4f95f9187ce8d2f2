// The training popup through the real UI manager and HUD, on the fixture training tables
// (attack steps 1-5 with 1-5 stars and costs 3-7, defence step 11; training levels give 5, 10,
// 15, 20): the count-ups, the particle of a rise, choosing a kind, and what training sends.
#include <gtest/gtest.h>

#include <string>

#include "BusRecorder.h"
#include "Engine.h"
#include "LogCapture.h"
#include "ScreenTest.h"
#include "VxCountUpLabel.h"
#include "progression/KwPracticePopup.h"

namespace {

// Checks how the training popup draws the lord's training values, redraws them when they change
// and turns a press into a request. Each test starts from attack step 3, defence step 11, both
// levels 1 and 30 energy. It opens the popup, changes the shared player and lets comeBack take the
// popup off the stage and on again, which makes it compare the new values with those it last drew.
// Requests are observed through the log and refusals through the message bus.
class PracticePopupTest : public kwtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        hud();
        setSteps(3, 11);
        player()->atkLevel = 1;
        player()->defLevel = 1;
        player()->pvePoint = 30;
    }
    void setSteps(unsigned attack, unsigned defence)
    {
        player()->practiceInfo[0] = attack;
        player()->practiceInfo[1] = defence;
    }
    KwPracticePopup* open()
    {
        KwPracticePopup* popup = KwPracticePopup::popup();
        ui()->pushPopupAtFront(popup);
        step.frames(1);
        return popup;
    }
    static std::string shown(VxCountUpLabel* label) { return label ? label->getLabel()->getString() : "?"; }
    static std::size_t count(engine::Node* parent, int tag)
    {
        std::size_t n = 0;
        // The comparison adds 1 for a child with the tag and 0 otherwise. Only direct children are
        // counted, not nodes deeper down.
        for (engine::Node* child : parent->getChildren()) n += child->getTag() == tag;
        return n;
    }
    // Takes the popup off the stage and back, as the result popup in front of it does.
    void comeBack(KwPracticePopup* popup)
    {
        // Between the removal and addChild the popup has no parent, so the guard keeps it alive
        // for that moment. The parent has to be read before the removal for the same reason.
        engine::RetainGuard keep(popup);
        engine::Node* parent = popup->getParent();
        popup->removeFromParentAndCleanup(false);
        parent->addChild(popup);
    }
};

} // namespace

TEST_F(PracticePopupTest, TheFirstDrawingShowsTheCountUpsAtTheirEnd)
{
    KwPracticePopup* popup = open();
    EXPECT_EQ("5", shown(popup->getEffectLabel(0)));
    EXPECT_EQ("5", shown(popup->getEffectLabel(1)));
    EXPECT_EQ("30", shown(popup->getGainLabel(0)));
    EXPECT_EQ("10", shown(popup->getGainLabel(1)));
    EXPECT_EQ(4u, count(popup->getContentNode(), KwPracticePopup::STAR_TAG)); // 3 attack + 1 defence
    EXPECT_EQ(nullptr, popup->getChildByTag(KwPracticePopup::PARTICLE_TAG));
}

TEST_F(PracticePopupTest, ARiseCountsUpWithTheParticleOnAttackWhenBothRise)
{
    // Each case starts at levels 1 and 1. When both rise to 2 the particle is expected at 241, the
    // attack place, and not at 364, the defence place.
    struct Case {
        const char* name;
        unsigned atkLevel, defLevel;
        float particleX; // 0: no particle
    } cases[] = {{"attack", 3, 1, 241}, {"defence", 1, 2, 364}, {"both", 2, 2, 241}, {"none", 1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui()->removeAllUI();
        player()->atkLevel = 1;
        player()->defLevel = 1;
        KwPracticePopup* popup = open();
        // The levels change only after the popup has drawn level 1. Set before open, they would be
        // its first drawing, which shows the end values without any rise.
        player()->atkLevel = c.atkLevel;
        player()->defLevel = c.defLevel;
        comeBack(popup);
        engine::Node* particle = popup->getChildByTag(KwPracticePopup::PARTICLE_TAG);
        EXPECT_EQ(c.particleX != 0, particle != nullptr);
        if (particle) {
            EXPECT_FLOAT_EQ(c.particleX, particle->getPositionX());
        }
        // This is longer than the 0.7 seconds of a count-up, so the label must have arrived. In
        // the attack case it has gone from 5 at level 1 to 15 at level 3.
        step.seconds(1.5f);
        EXPECT_EQ(std::to_string(KwPracticePopup::levelEffect(c.atkLevel)), shown(popup->getEffectLabel(0)));
    }
}

TEST_F(PracticePopupTest, AValueThatDroppedShowsAtOnce)
{
    // The arguments are the old value and the new one. A drop from 30 to 20 takes no time, which
    // is why the gain of step 2 is readable one frame after the return below.
    EXPECT_FLOAT_EQ(0, KwPracticePopup::countUpSeconds(30, 20));
    EXPECT_FLOAT_EQ(0.7f, KwPracticePopup::countUpSeconds(20, 30));
    KwPracticePopup* popup = open();
    setSteps(2, 11); // a step with a smaller gain
    comeBack(popup);
    step.frames(1);
    EXPECT_EQ("20", shown(popup->getGainLabel(0)));
}

TEST_F(PracticePopupTest, ChoosingAKindRedrawsAndTellsTheTutorialEvenForTheSameKind)
{
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_PRACTICE_TYPE_SELECTED});
    KwPracticePopup* popup = open();
    engine::Node* before = popup->getContentNode();
    // Choosing a kind replaces the content node. The guard keeps the old one alive so that the
    // comparison of the two addresses means something, and the next button is fetched from the new
    // content.
    engine::RetainGuard keep(before);
    popup->_selectPracticeType(before->getChildByTag(KwPracticePopup::KIND_BUTTON_TAG_BASE + 0));
    EXPECT_NE(before, popup->getContentNode());
    EXPECT_EQ(0u, popup->getSelectedType());
    popup->_selectPracticeType(popup->getContentNode()->getChildByTag(KwPracticePopup::KIND_BUTTON_TAG_BASE + 1));
    EXPECT_EQ(1u, popup->getSelectedType());
    EXPECT_NE(nullptr, popup->getContentNode()->getChildByTag(1)->getChildByTag(KwPracticePopup::MARKER_TAG));
    EXPECT_EQ(std::vector<int>(2, MESSAGE_TUTORIAL_PRACTICE_TYPE_SELECTED), bus.ids());
}

TEST_F(PracticePopupTest, TrainingSendsTheSelectedStepAndAMissingStepSendsNothing)
{
    kwtest::LogCapture log;
    kwtest::BusRecorder bus({MESSAGE_PRACTICE_LACK_PVE_POINT});
    KwPracticePopup* popup = open();
    popup->_onStatPracticeBtnClick(nullptr);
    // The test setup has no endpoint for this request, so the log line it causes is the proof that
    // training was sent. The count stays at 1 in the checks below, where nothing may be sent.
    EXPECT_EQ(1u, log.count("no endpoint for \"doPractice\""));
    player()->pvePoint = 4; // step 3 costs 5
    popup->_onStatPracticeBtnClick(nullptr);
    EXPECT_EQ(1u, log.count("no endpoint for \"doPractice\""));
    EXPECT_EQ(std::vector<int>{MESSAGE_PRACTICE_LACK_PVE_POINT}, bus.ids());

    ui()->removeAllUI();
    setSteps(0, 11); // no attack step: no stars, no cost, nothing to send
    player()->pvePoint = 30;
    KwPracticePopup* empty = open();
    EXPECT_EQ(nullptr, empty->getStep(0));
    // The one star left belongs to defence step 11; attack step 0 has no row and adds none.
    EXPECT_EQ(1u, count(empty->getContentNode(), KwPracticePopup::STAR_TAG));
    EXPECT_EQ(nullptr, empty->getContentNode()->getChildByTag(KwPracticePopup::COST_TAG));
    empty->_onStatPracticeBtnClick(nullptr);
    EXPECT_EQ(1u, log.count("no endpoint for \"doPractice\""));
}
