// The war merit window through the real UI manager and HUD: the ladder drawn from the player
// model on the answer's message (a track picture 400 wide here, so one step is 40), where the
// avatar stands, which cards take a tap, and the tips popup's way to the battlefield.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Animation.h"
#include "BusRecorder.h"
#include "ScreenTest.h"
#include "VxScrollLayer.h"
#include "battle/KwWarWindow.h"
#include "data/KwPlayerRecords.h"
#include "progression/KwAchievementTipsPopup.h"
#include "progression/KwAchievementWindow.h"

namespace {

// A tenth of the 400 given to addFrame() in SetUp, so the two have to change together.
constexpr float kStep = 40;
// Origin of the ladder: the award at index i stands at kX + kStep * (i + 1), and kX itself stands
// for zero points.
constexpr float kX = KwAchievementWindow::TRACK_X;

class AchievementWindowTest : public kwtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        hud();
        // Has to come before a window is created, because the width of this picture decides the
        // positions that the tests expect.
        addFrame("ZG_progress.png", 400, 20);
    }
    // Replaces the model's ladder. The list of received flags may be shorter than the thresholds,
    // and an award without a flag counts as not received.
    void setAwards(const std::vector<unsigned>& thresholds, const std::vector<bool>& received = {})
    {
        // The list holds raw pointers, so the awards are deleted before it is cleared; clearing
        // first would lose them.
        for (KwExploitAward* award : player()->exploitAwards) delete award;
        player()->exploitAwards.clear();
        for (std::size_t i = 0; i < thresholds.size(); ++i) {
            auto* award = new KwExploitAward();
            award->typeID = 503001;
            award->cardType = 3;
            award->amount = 2;
            award->exploit = thresholds[i];
            award->marked = i < received.size() && received[i];
            player()->exploitAwards.push_back(award);
        }
    }
    // The ladder is drawn when the message arrives, so the awards and the points must be set
    // before this call, and the window must be pushed before the message is posted.
    KwAchievementWindow* openAndAnswer()
    {
        KwAchievementWindow* window = KwAchievementWindow::create();
        ui()->pushWindow(window);
        step.frames(1);
        postOnBus(MESSAGE_REFRESH_EXPLOIT_INFO_SUCCESS);
        return window;
    }
    static engine::Node* content(KwAchievementWindow* window) { return window->getScrollLayer()->_internalNode; }
    // Awards are tagged upwards from the base in the order of the model's list. The result is null
    // when there is no such award.
    static engine::Node* award(KwAchievementWindow* window, int i)
    {
        return content(window)->getChildByTag(KwAchievementWindow::AWARD_TAG_BASE + i);
    }
};

} // namespace

TEST_F(AchievementWindowTest, TheAvatarStandsWhereThePointsFallOnTheLadder)
{
    // With a step of 40, 150 points lie halfway between 100 and 200, giving 40 + 20 = 60 after kX.
    // 25 points are a quarter of the way to the first threshold, giving 10, and 500 points stop at
    // the last one, giving 80. The avatar stands a further 7 to the right each time.
    struct Case {
        const char* name;
        std::vector<unsigned> thresholds;
        unsigned points;
        float avatarX;
    } cases[] = {
        {"no awards", {}, 50, kX + 7},
        {"at a threshold", {100, 200, 300}, 200, kX + 2 * kStep + 7},
        {"between two thresholds", {100, 200, 300}, 150, kX + kStep + kStep / 2 + 7},
        {"below the first", {100, 200}, 25, kX + kStep / 4 + 7},
        {"above all", {100, 200}, 500, kX + 2 * kStep + 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the previous case's window before its awards are deleted, so that only one
        // window answers the message.
        ui()->removeAllUI();
        setAwards(c.thresholds);
        player()->exploit = c.points;
        KwAchievementWindow* window = openAndAnswer();
        engine::Node* avatar = content(window)->getChildByTag(KwAchievementWindow::AVATAR_TAG);
        engine::Node* arrow = content(window)->getChildByTag(KwAchievementWindow::ARROW_TAG);
        ASSERT_NE(nullptr, arrow);
        EXPECT_FLOAT_EQ(c.avatarX - 10, arrow->getPositionX());
        // The avatar may be absent here, so the arrow, which stands 10 to its left, is what always
        // checks the position.
        if (avatar) {
            EXPECT_FLOAT_EQ(c.avatarX, avatar->getPositionX());
        }
        // 108 is the fixed part of the width: three awards make 3 * 40 + 108 = 228, and none
        // leaves 108.
        EXPECT_FLOAT_EQ(kStep * c.thresholds.size() + 108, content(window)->getContentSize().width);
        EXPECT_EQ(std::to_string(c.points),
                  labelText(content(window)->getChildByTag(KwAchievementWindow::TRACK_POINTS_TAG)));
    }
}

TEST_F(AchievementWindowTest, TheAvatarCheersOnlyOncePastTheLastAward)
{
    // The lord's idle and level-up animations, each of one frame of its own.
    const std::map<unsigned, std::string>& figures = KwStaticInfo::shared()->avatarFigures();
    // An avatar number above 3 falls back to figure 1, and the animations must be registered under
    // the figure that the window will look up.
    const auto figure = figures.find(player()->avatar > 3 ? 1u : player()->avatar);
    ASSERT_NE(figures.end(), figure);
    for (const char* kind : {"idle", "levelup"}) {
        // Each kind gets a picture name of its own, so the name of the sprite's frame tells which
        // animation is running.
        const std::string frame = std::string("test_avatar_") + kind + ".png";
        addFrame(frame.c_str(), 40, 60);
        engine::AnimationCache::shared()->addAnimation(
            engine::Animation::createWithSpriteFrames({engine::SpriteFrameCache::shared()->spriteFrameByName(frame)}, 0.1f),
            figure->second + "_" + kind);
    }
    // Exactly 200 points reach the last award but still show the idle figure; the cheer needs at
    // least one point more.
    struct Case {
        unsigned points;
        const char* frame;
    } cases[] = {{100, "test_avatar_idle.png"}, {200, "test_avatar_idle.png"}, {201, "test_avatar_levelup.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        ui()->removeAllUI();
        setAwards({100, 200});
        player()->exploit = c.points;
        KwAchievementWindow* window = openAndAnswer();
        auto* avatar = dynamic_cast<engine::Sprite*>(content(window)->getChildByTag(KwAchievementWindow::AVATAR_TAG));
        ASSERT_NE(nullptr, avatar);
        step.frames(2);
        EXPECT_EQ(c.frame, avatar->getFrameName());
        // 100 points are half of the two steps, so 40 after kX; 200 and 201 both stand at 80,
        // since points past the last award move the avatar no further.
        EXPECT_FLOAT_EQ(kX + 2 * kStep * (c.points >= 200 ? 1 : 0.5f) + 7, avatar->getPositionX());
    }
}

TEST_F(AchievementWindowTest, WithNoAwardsTheTrackIsEmptyAndTheEndCapSitsAtTheOrigin)
{
    setAwards({});
    KwAchievementWindow* window = openAndAnswer();
    // A scale of 0 hides the track, and the end cap then stands half a unit left of the origin.
    EXPECT_FLOAT_EQ(0, content(window)->getChildByTag(KwAchievementWindow::TRACK_TAG)->getScaleX());
    EXPECT_FLOAT_EQ(kX - 0.5f, content(window)->getChildByTag(KwAchievementWindow::END_CAP_TAG)->getPositionX());
    EXPECT_FLOAT_EQ(108, content(window)->getContentSize().width);
}

TEST_F(AchievementWindowTest, OnlyReachedAwardsNotYetReceivedTakeATapAndReceivedOnesAreGreyAndMarked)
{
    player()->exploit = 200;
    // At 200 points the first award is reached and received, the second is reached exactly at its
    // threshold and still open, and the third is out of reach. Only the second may have a tap
    // node, while the flag picture depends on the points alone.
    setAwards({100, 200, 300}, {true, false, false});
    KwAchievementWindow* window = openAndAnswer();
    struct Expect {
        const char* flag;
        bool tap, mark;
    } expected[] = {{"ZG_flag_02.png", false, true}, {"ZG_flag_02.png", true, false}, {"ZG_flag_01.png", false, false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::Node* node = award(window, i);
        ASSERT_NE(nullptr, node);
        EXPECT_FLOAT_EQ(kX + kStep * (i + 1), node->getPositionX());
        EXPECT_EQ(expected[i].tap, node->getChildByTag(KwAchievementWindow::TAP_TAG) != nullptr);
        EXPECT_EQ(expected[i].mark, node->getChildByTag(KwAchievementWindow::RECEIVED_MARK_TAG) != nullptr);
        EXPECT_EQ(std::string(KwStaticInfo::shared()->getTextByID(60100002)) + " ×2",
                  labelText(node->getChildByTag(KwAchievementWindow::LINE_TAG)));
    }
    // The received card is tinted, with a red value of 130, and the open one keeps the full 255.
    // The tint is looked for on the card's child sprites, not on the card node.
    for (int i = 0; i < 2; ++i) {
        engine::Node* card = award(window, i)->getChildByTag(KwAchievementWindow::CARD_TAG);
        ASSERT_NE(nullptr, card);
        for (engine::Node* child : card->getChildren())
            if (dynamic_cast<engine::Sprite*>(child)) {
                EXPECT_EQ(i == 0 ? 130 : 255, child->getColor().r) << i;
            }
    }
    // Called directly, with no sender, so this checks the notice itself and not the way a tap gets
    // there.
    window->_onCardReceivedSoonClick(nullptr);
    const std::vector<std::string> shown = notices();
    EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), "武将卡即将送达，请稍候"));
}

TEST_F(AchievementWindowTest, EveryEntryAsksAgainAndASecondAnswerLeavesOneLadder)
{
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_ACHIEVEMENT_OPENED});
    setAwards({100, 200});
    KwAchievementWindow* window = openAndAnswer();
    // The second answer must replace the first ladder. If the old nodes stayed, the count below
    // would be four.
    postOnBus(MESSAGE_REFRESH_EXPLOIT_INFO_SUCCESS);
    std::size_t cards = 0;
    // Counting by tag relies on the track, the avatar and the other single nodes having tags below
    // AWARD_TAG_BASE.
    for (engine::Node* child : content(window)->getChildren())
        if (child->getTag() >= KwAchievementWindow::AWARD_TAG_BASE) ++cards;
    EXPECT_EQ(2u, cards);
    // Two answers have arrived but the message was posted once, so it belongs to the window's
    // entry and not to the answer.
    EXPECT_EQ(std::vector<int>{MESSAGE_TUTORIAL_ACHIEVEMENT_OPENED}, bus.ids());
    // Shown again (a window pushed over it and taken away): asked again.
    window->retain();
    // The extra retain keeps the window alive while it has no parent. It is released only once the
    // main UI holds the window again.
    window->removeFromParentAndCleanup(false);
    KwMainUI::shared()->addChild(window);
    window->release();
    EXPECT_EQ(2u, bus.ids().size());
}

TEST_F(AchievementWindowTest, TheSubjectIsCutAtACharacterBoundary)
{
    std::string subject;
    for (int i = 0; i < 100; ++i) subject += "战"; // 300 bytes
    player()->exploitSubject = subject;
    KwAchievementWindow* window = openAndAnswer();
    const std::string shown = window->getSubjectLabel()->getString();
    // Each character takes 3 bytes, so 198 bytes are 66 whole characters; a limit of 199 would
    // fall inside the 67th.
    EXPECT_EQ(198u, shown.size());
    EXPECT_EQ(subject.substr(0, 198), shown);
    // A text shorter than the limit comes back unchanged.
    EXPECT_EQ("ab", KwAchievementWindow::cutAtCharacter("ab", 199));
}

TEST_F(AchievementWindowTest, TheTipsPopupPutsTheBattlefieldInPlaceOfTheBottomWindowAndCloses)
{
    ui()->pushWindow(KwAchievementWindow::create());
    ui()->pushPopupAtFront(KwAchievementTipsPopup::popup());
    step.frames(1);
    // The handler is called directly in place of a tap, after one frame has run with both the
    // window and the popup shown.
    findPopup<KwAchievementTipsPopup>()->_goWarWindow(nullptr);
    // Leaves time for the popup to close before the lookups, which expect the merit window to be
    // gone and not just covered by the battlefield.
    step.seconds(0.5f);
    EXPECT_EQ(nullptr, findPopup<KwAchievementTipsPopup>());
    EXPECT_EQ(nullptr, findWindow<KwAchievementWindow>());
    EXPECT_NE(nullptr, findWindow<KwWarWindow>());
}
