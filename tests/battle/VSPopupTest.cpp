// The versus replay headless on the frame clock: its timeline sampled at chosen times, the
// side shown as the winner, the random-skill bursts and hits, the figures per side, and that
// nothing but the end of the timeline closes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BusRecorder.h"
#include "LayerColor.h"
#include "ScreenTest.h"
#include "Sprite.h"
#include "battle/KwVSPopup.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwLootResult.h"
#include "data/KwMessageManager.h"
#include "shell/KwDisplayHelper.h"

namespace {

// Plays the replay by stepping a test clock and looks at positions, opacities, sprite counts and
// sounds at chosen moments. arm() gives a side its generals, then show() writes the totals and the
// win flag into the shared result and builds the popup from it, so generals and avatars must be
// set before show(). until() counts the time it has run in _ran, while the step calls do not, so a
// test uses one or the other. Later tests put rows of totals and skills through the same steps.
constexpr unsigned kType = 190101;
constexpr unsigned kAttackSkill = 420001; // fits the attacker's side
constexpr unsigned kDefenceSkill = 420003; // fits the defender's side

// Expected positions pass through the display helper's own conversion, so they follow whatever
// that conversion does to x. Here its second argument is 480, and in the next function it is 240.
float R(float x) { return KwDisplayHelper::shared()->convertPositionX(x, 480); }
float C(float x) { return KwDisplayHelper::shared()->convertPositionX(x, 240); }

// Arms n generals of the type on the player, each with the random skill (0 none) and flag.
void arm(KwPlayer* player, unsigned n, unsigned skill = 0, bool fired = false, unsigned firstID = 100)
{
    for (unsigned i = 0; i < n; ++i) {
        // Ids run on from firstID. The opponent is armed from 200 in these tests, so the two sides
        // share no id with the player's 100 and up.
        unsigned id = firstID + i;
        auto* general = new KwGeneralAttributes(id, kType, 1, 0, 1, 0, 0, 0, 0, 0, skill);
        general->randomSkillFired = fired;
        // Both entries are needed: the map holds the general and the armed list names it by id.
        player->generals[id] = general;
        player->armedGenerals.push_back(id);
    }
}

std::size_t countAtZ(const engine::Node* node, int z, const char* frame = nullptr)
{
    std::size_t n = 0;
    for (const engine::Node* child : node->getChildren()) {
        // Looks at direct children only, not deeper in the tree. Without a frame any node at this
        // z counts, with one only a sprite showing exactly that frame.
        if (child->getZOrder() != z) continue;
        auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (!frame || (sprite && sprite->getFrameName() == frame)) ++n;
    }
    return n;
}

class VSPopupTest : public kwtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        result = std::make_unique<KwLootResult>(nullptr);
        result->opponent->nickname = "孙权";
        result->opponent->level = 12;
    }
    void TearDown() override
    {
        // The popup was built on the result and its opponent, so the UI has to go before the
        // result is freed.
        KwUIManager::purge();
        result.reset();
        ScreenTest::TearDown();
    }
    KwVSPopup* show(unsigned attack, unsigned defence, bool won = true)
    {
        hud();
        // The totals and the flag go in before popupWithEnemy(), which receives the result.
        result->totalAttack = attack;
        result->totalDefense = defence;
        result->won = won;
        KwVSPopup* vs = KwVSPopup::popupWithEnemy(player(), result->opponent, result.get());
        ui()->pushPopupAtFront(vs);
        return vs;
    }
    // Runs the scheduler up to the time t after the replay entered (from the time already run).
    void until(float t)
    {
        // Stops at the last frame not later than t, so a sample can be up to one frame early. With
        // frames of 0.1 s, until(0.65) would stop at 0.6. A time already passed runs nothing.
        while (_ran + step.dt() <= t) {
            step.frames(1);
            _ran += step.dt();
        }
    }

    std::unique_ptr<KwLootResult> result;
    // Time run by until() since the replay entered. Frames stepped directly are not added.
    float _ran = 0;
};

TEST_F(VSPopupTest, TimelineBringsBoardsFiguresDarknessAndOneCloseAtItsTimes)
{
    arm(player(), 3);
    arm(result->opponent, 2, 0, false, 200);
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_VS_CLOSED});
    KwVSPopup* vs = show(100, 50);
    // The replay is taken off the stage before the test ends, so the test holds its own reference
    // until the last line.
    vs->retain();
    until(0.05f);
    // Heard when the replay is built and again when it enters the stage.
    EXPECT_EQ(2u, engine::AudioEngine::shared()->effectCount(KwVSPopup::FIGHT_SOUND));
    until(0.65f);
    // By now both boards have come to rest, the attacker's at 42 and the defender's at its
    // mirrored place on the right.
    EXPECT_NEAR(42, vs->getAttackerBoard()->getPositionX(), 0.01);
    EXPECT_NEAR(R(588) - 150, vs->getDefenderBoard()->getPositionX(), 0.01);

    const auto& atk = vs->getAttackerFigures();
    const auto& def = vs->getDefenderFigures();
    // Asserts, because the figures are read by index further down.
    ASSERT_EQ(3u, atk.size());
    ASSERT_EQ(2u, def.size());
    // Figure 1 has not set out at 1.68 s; figure 0 is on its way.
    until(1.68f);
    EXPECT_NEAR(-338, atk[1]->getPositionX(), 0.01);
    EXPECT_EQ(0, atk[1]->getOpacity());
    until(2.05f);
    // All three attackers stand still by now. Their places do not rise with the index: 72, 142,
    // 106.
    EXPECT_NEAR(72, atk[0]->getPositionX(), 0.01);
    EXPECT_NEAR(142, atk[1]->getPositionX(), 0.01);
    EXPECT_NEAR(106, atk[2]->getPositionX(), 0.01);
    EXPECT_NEAR(R(807) - 480, def[0]->getPositionX(), 0.01);
    // Attackers are mirrored and defenders are not, so that the two sides face each other.
    EXPECT_TRUE(atk[0]->isFlipX());
    EXPECT_FALSE(def[0]->isFlipX());

    // Samples on both sides of the darkening: at 4.2 s it has not begun and the big total does not
    // exist yet, at 4.7 s it has reached 158.
    until(4.2f);
    EXPECT_EQ(0, vs->getDarkLayer()->getOpacity());
    EXPECT_EQ(nullptr, vs->getBigAttackIcon());
    until(4.7f);
    EXPECT_EQ(158, vs->getDarkLayer()->getOpacity());
    ASSERT_NE(nullptr, vs->getBigAttackIcon());

    // The close falls between 7.6 and 7.8 s.
    until(7.6f);
    EXPECT_EQ(vs, findPopup<KwVSPopup>());
    EXPECT_EQ(0, bus.count(MESSAGE_TUTORIAL_VS_CLOSED));
    until(7.8f);
    EXPECT_EQ(nullptr, findPopup<KwVSPopup>());
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_VS_CLOSED));
    // Runs on past the end to show that the closing message is not posted a second time.
    until(9.0f);
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_VS_CLOSED));
    vs->release();
}

// The shown winner and the win flag are separate columns because they come from different sources
// and may disagree.
struct WinnerCase {
    const char* name;
    unsigned attack, defence;
    bool won;
    bool attackerShown; // the attacker's total grows and the attacker's avatar shows
    const char* sound;
};
void PrintTo(const WinnerCase& c, std::ostream* os) { *os << c.name; }

class VSPopupWinner : public VSPopupTest, public ::testing::WithParamInterface<WinnerCase> {};

TEST_P(VSPopupWinner, TotalsChooseTheWinnerShownAndTheWinFlagTheSound)
{
    const WinnerCase& c = GetParam();
    // Different avatars, so that the frame check below can tell the two sides apart.
    player()->avatar = 1;
    result->opponent->avatar = 2;
    KwVSPopup* vs = show(c.attack, c.defence, c.won);
    // At 6 s the winner is on show and the replay has not closed yet, so the popup can still be
    // read.
    step.seconds(6.0f);
    engine::Sprite* grown = c.attackerShown ? vs->getBigAttackIcon() : vs->getBigDefenceIcon();
    engine::Sprite* gone = c.attackerShown ? vs->getBigDefenceIcon() : vs->getBigAttackIcon();
    EXPECT_NEAR(C(340), grown->getPositionX(), 0.01);
    EXPECT_NEAR(107, grown->getPositionY(), 0.01);
    EXPECT_FLOAT_EQ(1.2f, grown->getScale());
    // After the clash (+28 - 20 toward the middle) the loser leaves by 240 on its own side.
    float away = c.attackerShown ? C(295) - 8 + 240 : C(185) + 8 - 240;
    // If C left x unchanged, a beaten defender would end at 295 - 8 + 240 = 527 and a beaten
    // attacker at 185 + 8 - 240 = -47, both off a 480 wide screen.
    EXPECT_NEAR(away, gone->getPositionX(), 1.0);
    EXPECT_EQ(1u, vs->getWinnerShownCount());
    EXPECT_EQ(1u, engine::AudioEngine::shared()->effectCount(c.sound));
    // The avatar may be missing, and then its frame is not compared. The side expected is the one
    // the totals choose, whatever the flag says.
    if (vs->getWinnerAvatar()) {
        engine::Sprite* expected = (c.attackerShown ? player() : result->opponent)->getBigAvatarSprite();
        EXPECT_EQ(expected->getFrameName(), vs->getWinnerAvatar()->getFrameName());
    }
}

// A tie goes to the defender, and one point more is enough for the attacker. In the last row 900
// against 100 shows the attacker, yet the flag says lost and so the losing sound plays.
INSTANTIATE_TEST_SUITE_P(Winners, VSPopupWinner,
                         ::testing::Values(WinnerCase{"EqualGoesToTheDefender", 500, 500, false, false, "Music/sound_warlose.mp3"},
                                           WinnerCase{"OneMoreGoesToTheAttacker", 501, 500, true, true, "Music/sound_warwin.mp3"},
                                           WinnerCase{"DisagreeingFlag", 900, 100, false, true, "Music/sound_warlose.mp3"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One row of totals, skills and whether they fired, with the badges and hits expected.
struct SkillCase {
    const char* name;
    unsigned attack, defence;
    unsigned atkSkill, defSkill;
    bool fired;
    std::size_t atkBadges, defBadges; // "VS_jineng.png" per side
    std::size_t hits;                 // z 12 sprites
};
void PrintTo(const SkillCase& c, std::ostream* os) { *os << c.name; }

class VSPopupSkills : public VSPopupTest, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(VSPopupSkills, BurstsForFittingFiredSkillsAndHitsOnlyOnTheStrictlyBeatenSide)
{
    const SkillCase& c = GetParam();
    // Two attackers against three defenders, so the number of hits tells which side was struck.
    arm(player(), 2, c.atkSkill, c.fired);
    arm(result->opponent, 3, c.defSkill, c.fired, 200);
    KwVSPopup* vs = show(c.attack, c.defence);
    step.seconds(2.2f);
    std::size_t badges = countAtZ(vs, 10, "VS_jineng.png");
    // Badges are counted over the whole replay, so only the sum of both sides is compared.
    EXPECT_EQ(c.atkBadges + c.defBadges, badges);
    EXPECT_EQ(c.hits, countAtZ(vs, 12));
}

// Hits need a strictly lower total and a skill that fits its side, but not that it fired: 100
// against 500 strikes both attackers though no badge shows. A tie strikes nobody. Skills given to
// the wrong side, and ids the data does not know, give neither badges nor hits.
INSTANTIATE_TEST_SUITE_P(
    Skills, VSPopupSkills,
    ::testing::Values(SkillCase{"AttackerWinsDefenderHit", 501, 500, kAttackSkill, kDefenceSkill, true, 2, 3, 3},
                      SkillCase{"EqualTotalsNoHit", 500, 500, kAttackSkill, kDefenceSkill, true, 2, 3, 0},
                      SkillCase{"OtherSidesTypeShowsNothing", 100, 500, kDefenceSkill, kAttackSkill, true, 0, 0, 0},
                      SkillCase{"NotFiredStillHits", 100, 500, kAttackSkill, kDefenceSkill, false, 0, 0, 2},
                      SkillCase{"UnknownSkillIsNoSkill", 100, 500, 999999, 999999, true, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VSPopupTest, NineGeneralsShowEightAndNoneShowNone)
{
    arm(player(), 9);
    KwVSPopup* vs = show(1, 2);
    EXPECT_EQ(8u, vs->getAttackerFigures().size());
    EXPECT_EQ(0u, vs->getDefenderFigures().size());
    // The ninth general is left out, and the tags 0 to 7 follow the order of the armed list.
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(static_cast<int>(i), vs->getAttackerFigures()[i]->getTag());
}

TEST_F(VSPopupTest, BackKeyAndTapsNeverCloseTheReplay)
{
    KwVSPopup* vs = show(1, 2);
    EXPECT_FALSE(vs->isConsumeKeyBack());
    // One second is well before the end of the timeline, so a replay gone after the tap and the
    // back key would have been closed by them.
    step.seconds(1.0f);
    finger.tap(engine::Point(240, 160));
    ui()->keyBackClicked();
    step.frames(2);
    EXPECT_EQ(vs, findPopup<KwVSPopup>());
}

TEST_F(VSPopupTest, APopupInFrontPausesTheTimelineAndTheCloseStillRemovesTheReplay)
{
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_VS_CLOSED});
    KwVSPopup* vs = show(1, 2);
    step.seconds(1.0f);
    KwPopup* front = new KwPopup();
    // The plain popup is built by hand: init with a touch priority from the manager, then
    // autorelease to give up the reference from new.
    front->init(ui()->allocateTouchPriority());
    front->autorelease();
    ui()->pushPopupAtFront(front);
    // Ten seconds exceed the whole timeline of under 7.8 s, so the replay could not still be there
    // if its clock had kept running.
    step.seconds(10.0f);
    EXPECT_EQ(vs, findPopup<KwVSPopup>());
    EXPECT_EQ(0, bus.count(MESSAGE_TUTORIAL_VS_CLOSED));
    ui()->popPopup();
    // One second ran before the pause, so these seven bring it to 8 s, just past the close.
    step.seconds(7.0f);
    EXPECT_EQ(nullptr, findPopup<KwVSPopup>());
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_VS_CLOSED));
}

} // namespace
