// The status bars: what each shows of the player, when it redraws, and what a tap opens.
#include <gtest/gtest.h>

#include "ScreenTest.h"
#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "VxProgressBar.h"
#include "city/KwLeadWindow.h"
#include "city/KwPracticeBar.h"
#include "city/KwUIAttributesBar.h"
#include "city/KwUIBuffBar.h"
#include "city/KwUICoinBar.h"
#include "city/KwUIElementBuff.h"
#include "city/KwUIEnergyBar.h"
#include "city/KwUIExploitBar.h"
#include "city/KwUILeadBar.h"
#include "data/KwBuff.h"
#include "data/KwPlayerRecords.h"
#include "data/KwMessageManager.h"
#include "store/KwBuffPopup.h"
#include "store/KwEnergyPopup.h"
#include "store/KwGoldPopup.h"
#include "store/KwMoneyPopup.h"

namespace {

// Fixture for the tests in this file. They set fields of the player directly, send a message
// through changed() or tick(), and read the labels at once, with no frame stepped in between. They
// therefore rely on the bus reaching its observers before postMessage returns.
class StatusBars : public kwtest::ScreenTest {
protected:
    // Puts the node on the running scene, so that it observes the bus.
    template <typename T>
    T* onStage(T* node, const engine::Point& at = engine::Point(100, 100))
    {
        node->setPosition(at);
        scene->addChild(node);
        return node;
    }
    void changed() { KwMessageManager::shared()->postMessage(MESSAGE_PLAYER_ATTRIBUTES_CHANGED, nullptr); }
    // Only announces a tick. It does not lower any remainSec itself, so a test that wants time to
    // pass writes the new value into the buff first.
    void tick() { KwMessageManager::shared()->postMessage(MESSAGE_COUNTDOWN_TICK, nullptr); }
    // Gives the player a buff in the slot of the type (freed with the player).
    KwBuff* giveBuff(KwBuff*& slot, unsigned remain, float effect)
    {
        // The slot is a reference to the player's own pointer, so the old buff has to go before it
        // is overwritten. An empty slot is fine, as deleting null does nothing. Pointers to the
        // former buff are dead after this call.
        delete slot;
        slot = new KwBuff();
        slot->remainSec = remain;
        // A fraction, not a percentage: 0.25 is drawn as "25  %".
        slot->effect = effect;
        return slot;
    }
};

// One purse amount and the exact label text expected for it. In the test a type other than
// COIN_GOLD is written to the silver purse.
struct CoinCase {
    unsigned type;
    unsigned amount;
    const char* text;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CoinCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CoinCase& c, std::ostream* os) { *os << "type " << c.type << ", " << c.amount; }

class CoinBarText : public StatusBars, public ::testing::WithParamInterface<CoinCase> {};

// The bar is built while the purse holds 7 and gets the real amount afterwards, so the last check
// covers both the format and the redraw on the change message.
TEST_P(CoinBarText, TenThousandsOnlyAboveOneHundredThousand)
{
    const CoinCase& c = GetParam();
    (c.type == KwUICoinBar::COIN_GOLD ? player()->gold : player()->silver) = 7;
    KwUICoinBar* bar = onStage(KwUICoinBar::create(20, c.type, true, false, true));
    EXPECT_EQ("7", bar->getValueLabel()->getString());
    (c.type == KwUICoinBar::COIN_GOLD ? player()->gold : player()->silver) = c.amount;
    changed();
    EXPECT_EQ(c.text, bar->getValueLabel()->getString());
}

// 100000 is still written in full and 100001 is the first amount to be shortened. The division by
// 10000 drops the remainder: 1234567 gives 123, not 123.5 or 124. The last case is the largest
// 32-bit unsigned value, which would turn negative if the bar went through a signed int.
INSTANTIATE_TEST_SUITE_P(Amounts, CoinBarText,
                         ::testing::Values(CoinCase{0, 100000, "100000"}, CoinCase{0, 100001, "10万"},
                                           CoinCase{0, 1234567, "123万"}, CoinCase{1, 0, "0"},
                                           CoinCase{1, 100001, "10万"}, CoinCase{1, 4294967295u, "429496万"}));

// Type 7 is neither gold nor silver. Its bar has to read "0" although the player owns 55 gold, so
// an unknown type must not fall back to the gold purse.
TEST_F(StatusBars, CoinBarsOfAnUnknownTypeShowZeroAndGoldIsYellow)
{
    player()->gold = 55;
    KwUICoinBar* gold = onStage(KwUICoinBar::create(20, KwUICoinBar::COIN_GOLD, true, false, false));
    KwUICoinBar* other = onStage(KwUICoinBar::create(20, 7, true, false, false));
    EXPECT_EQ(engine::Color3B(255, 255, 0), gold->getValueLabel()->getColor());
    EXPECT_EQ("0", other->getValueLabel()->getString());
    // Screens that change the purse without a change message redraw the bar themselves.
    player()->gold = 56;
    gold->refreshValues();
    EXPECT_EQ("56", gold->getValueLabel()->getString());
}

// Each bar gets its own point, as the default of onStage would stack all three at (100, 100). The
// silver bar is tapped second, and its popup must still take index 0 of the list.
TEST_F(StatusBars, CoinBarTapsOpenTheirPurchasePopupAtTheFront)
{
    KwUICoinBar* gold = onStage(KwUICoinBar::create(20, KwUICoinBar::COIN_GOLD, true, false, true), {10, 10});
    KwUICoinBar* silver = onStage(KwUICoinBar::create(20, KwUICoinBar::COIN_SILVER, true, false, true), {200, 10});
    KwUICoinBar* still = onStage(KwUICoinBar::create(20, KwUICoinBar::COIN_GOLD, false, false, true), {10, 200});

    tap(gold);
    KwGoldPopup* goldPopup = findPopup<KwGoldPopup>();
    ASSERT_NE(nullptr, goldPopup);
    EXPECT_EQ(0u, goldPopup->getGoldPopupType());
    EXPECT_EQ("主动点击元宝状态条", goldPopup->getCaption());
    tap(silver);
    KwMoneyPopup* money = findPopup<KwMoneyPopup>();
    ASSERT_NE(nullptr, money);
    EXPECT_EQ(0u, money->getMoneyPopupType());
    EXPECT_EQ(money, ui()->getPopups()->objectAtIndex(0)); // at the front
    // Counting is needed here because a gold popup was already opened by the first tap. Looking
    // for one after tapping the third bar could find that earlier popup and prove nothing.
    const std::size_t before = listedUI();
    tap(still);
    EXPECT_EQ(before, listedUI()) << "a bar built untouchable opens nothing";
}

TEST_F(StatusBars, EnergyLabelAlternatesEveryFiveSecondsUntilFull)
{
    player()->level = 5;
    const unsigned maxPve = player()->getMaxPVEPoints();
    ASSERT_GT(maxPve, 1u);
    // One point short of full, since a full bar does not alternate. The assertion above also makes
    // this at least 1, so the progress checked later is not zero.
    player()->pvePoint = maxPve - 1;
    player()->pveRemainSec = 3000;
    KwUIEnergyBar* bar = onStage(KwUIEnergyBar::create(20, KwUIEnergyBar::ENERGY_PVE, true, true, true));
    auto shown = [&] { return bar->getValueLabel()->getString(); };
    const std::string points = std::to_string(maxPve - 1) + "/" + std::to_string(maxPve);

    EXPECT_EQ("50:00", shown()); // the count-down first, as the bar was asked to start with it
    EXPECT_TRUE(KwLogic::shared()->isSchedulersStarted()) << "the bar on the stage starts the polls";
    step.seconds(2.5f);
    // Only the colon is looked for, because the seconds may have moved on since 50:00. The points
    // text has a slash and no colon, so the two cannot be confused.
    EXPECT_NE(std::string::npos, shown().find(':')) << shown();
    step.seconds(3.0f);
    EXPECT_EQ(points, shown());
    step.seconds(5.0f);
    EXPECT_NE(std::string::npos, shown().find(':')) << shown();
    EXPECT_EQ(static_cast<int>(maxPve - 1), bar->getProgressBar()->getProgress());
    EXPECT_EQ(static_cast<int>(maxPve), bar->getProgressBar()->getProgressMax());

    player()->pvePoint = maxPve; // full: the points whatever the flag
    // The checks fall at 15.5, 20.5 and 25.5 s. By the rhythm above the middle one would be a
    // count-down, so it is the one that shows a full bar staying on its points. No change message
    // is sent; stepping time alone has to bring the new value in.
    for (int i = 0; i < 3; ++i) {
        step.seconds(5.0f);
        EXPECT_EQ(std::to_string(maxPve) + "/" + std::to_string(maxPve), shown());
    }
}

TEST_F(StatusBars, EnergyBarTapsOpenTheEnergyPopupOfTheirKindAtTheBack)
{
    const struct {
        unsigned type;
        const char* log;
    } cases[] = {{KwUIEnergyBar::ENERGY_PVP, "pvp"}, {KwUIEnergyBar::ENERGY_PVE, "pve"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        KwUIEnergyBar* bar = onStage(KwUIEnergyBar::create(20, c.type, false, false, true), {50, 50});
        // Clears what the previous case opened, so that findPopup can only return the popup of
        // this tap.
        ui()->closeAllPopup();
        tap(bar);
        KwEnergyPopup* popup = findPopup<KwEnergyPopup>();
        ASSERT_NE(nullptr, popup);
        EXPECT_EQ(0u, popup->getEnergyPopupType());
        EXPECT_EQ(c.type, popup->getEnergyType());
        // The next case puts its bar on the same point, so this one must not be left there to take
        // the tap.
        bar->removeFromParentAndCleanup(true);
    }
}

TEST_F(StatusBars, EnergyBarOfPvpPointsReadsThePvpValues)
{
    player()->level = 5;
    player()->pvpPoint = 1;
    KwUIEnergyBar* bar = onStage(KwUIEnergyBar::create(20, KwUIEnergyBar::ENERGY_PVP, false, false, false));
    EXPECT_EQ("1/" + std::to_string(player()->getMaxPVPPoints()), bar->getValueLabel()->getString());
    // The player still has 1 point, so a progress of 0 can only come from this call.
    bar->setValue(0);
    EXPECT_EQ(0, bar->getProgressBar()->getProgress());
}

TEST_F(StatusBars, ExploitBarKeepsItsLabelWhileTheTextStaysTheSame)
{
    player()->exploit = 42;
    KwUIExploitBar* bar = onStage(KwUIExploitBar::create());
    engine::LabelBMFont* first = bar->getValueLabel();
    engine::RetainGuard keepFirst(first); // its address cannot go to the next label
    EXPECT_EQ("42", first->getString());
    EXPECT_EQ(engine::Color3B(255, 0, 0), first->getColor());
    // The exploit is still 42, so the redraw must keep the very same label object. Only the change
    // to 43 below may replace it.
    changed();
    EXPECT_EQ(first, bar->getValueLabel());
    player()->exploit = 43;
    changed();
    EXPECT_NE(first, bar->getValueLabel());
    EXPECT_EQ("43", bar->getValueLabel()->getString());
    EXPECT_EQ(engine::Point(41, 12), bar->getValueLabel()->getPosition());
    // The guard keeps the old label alive, so its removal has to be seen in the number of children
    // of the parent, not in its destruction.
    EXPECT_EQ(1u, bar->getValueLabel()->getParent()->getChildrenCount()) << "the old label is gone";
}

TEST_F(StatusBars, AttributesBarShowsTheTotalOfItsGroupAndType)
{
    player()->level = 20;
    int atk = 0;
    int def = 0;
    player()->getTotalAttackAndDefense(atk, def);
    // With equal totals, a bar that mixed up its type would pass unnoticed.
    ASSERT_NE(atk, def) << "the fixture tells attack from defence";
    KwUIAttributesBar* defence = onStage(KwUIAttributesBar::createWithType(KwUIAttributesBar::TYPE_DEFENSE));
    KwUIAttributesBar* attack = onStage(KwUIAttributesBar::createWithType(KwUIAttributesBar::TYPE_ATTACK));
    // Group 10000 shows a plain 0. That differs from group 99 below, which shows whatever the
    // player totals for an empty list of generals.
    KwUIAttributesBar* none = onStage(KwUIAttributesBar::createWithType(KwUIAttributesBar::TYPE_ATTACK, 10000));
    KwUIAttributesBar* group = onStage(KwUIAttributesBar::createWithType(KwUIAttributesBar::TYPE_ATTACK, 0));
    KwUIAttributesBar* missing = onStage(KwUIAttributesBar::createWithType(KwUIAttributesBar::TYPE_ATTACK, 99));
    EXPECT_EQ(std::to_string(def), defence->getValueLabel()->getString());
    EXPECT_EQ(std::to_string(atk), attack->getValueLabel()->getString());
    EXPECT_EQ("0", none->getValueLabel()->getString());
    // A group reads the generals of its own list; a group the player lacks reads an empty one.
    std::vector<unsigned> ids;
    for (const _GroupJiangItem* item : player()->getAllGroupJiang()[0]) ids.push_back(item->genID);
    int groupAtk = 0;
    int groupDef = 0;
    player()->getTotalAttackAndDefense(groupAtk, groupDef, ids);
    EXPECT_EQ(std::to_string(groupAtk), group->getValueLabel()->getString());
    groupAtk = groupDef = 0; // the player adds to what it is given
    player()->getTotalAttackAndDefense(groupAtk, groupDef, std::vector<unsigned>{});
    EXPECT_EQ(std::to_string(groupAtk), missing->getValueLabel()->getString());
    EXPECT_EQ(-1, defence->getWhichGroup());

    player()->level = 40; // a level rise changes the totals
    atk = def = 0;
    player()->getTotalAttackAndDefense(atk, def);
    // The expected text is the player's total at level 40, computed just above. It does not come
    // from the number carried by the message.
    KwMessageManager::shared()->postMessage(MESSAGE_PLAYER_LEVEL_UP, KwMessageObjectFromInt(20));
    EXPECT_EQ(std::to_string(def), defence->getValueLabel()->getString());
    // Group -1 is what a bar has when it is created without one. The bar that read 0 must now show
    // the same total as the plain attack bar.
    none->setWhichGroup(-1);
    KwMessageManager::shared()->postMessage(MESSAGE_USE_ITEM_SUCCESS, nullptr);
    EXPECT_EQ(std::to_string(atk), none->getValueLabel()->getString());
}

// The first name expected is the one the fixture's player already has, as the test sets a nickname
// only later. The experience is drawn twice, as the text "250/next" and as progress 250 out of
// next.
TEST_F(StatusBars, LeadBarShowsTheLordAndOpensTheProfileWindow)
{
    player()->level = 3;
    player()->exp = 250;
    KwUILeadBar* bar = onStage(KwUILeadBar::create(20), {10, 10});
    const unsigned next = player()->getNextLevelExp();
    EXPECT_EQ("曹操", bar->getNameLabel()->getString());
    EXPECT_EQ("3", bar->getLevelLabel()->getString());
    EXPECT_EQ("250/" + std::to_string(next), bar->getExpLabel()->getString());
    EXPECT_EQ(static_cast<int>(next), bar->getProgressBar()->getProgressMax());
    EXPECT_EQ(250, bar->getProgressBar()->getProgress());
    player()->nickname = "刘备";
    changed();
    EXPECT_EQ("刘备", bar->getNameLabel()->getString());

    hud(); // the windows go onto the HUD
    tap(bar);
    EXPECT_NE(nullptr, findWindow<KwLeadWindow>());
}

// --- buff icons

TEST_F(StatusBars, RunningBuffSwitchesBetweenItsEffectAndItsTimeEveryFiveTicks)
{
    giveBuff(player()->atkBuff, 100, 0.25f);
    KwUIElementBuff* icon = onStage(KwUIElementBuff::create(20, KwUIElementBuff::BUFF_ATTACK, 0, 1, true, true));
    // Packs the visibility of arrow, effect, timer and mask into four characters, so one string
    // compares the whole icon: "AE--" shows the effect, "--T-" the time, "---M" a buff that is not
    // running.
    auto state = [&] {
        std::string s;
        s += icon->getArrow()->isVisible() ? "A" : "-";
        s += icon->getEffectLabel()->isVisible() ? "E" : "-";
        s += icon->getTimerLabel()->isVisible() ? "T" : "-";
        s += icon->getMask()->isVisible() ? "M" : "-";
        return s;
    };
    EXPECT_EQ("25  %", icon->getEffectLabel()->getString());
    EXPECT_EQ("AE--", state());
    std::vector<std::string> seen;
    for (int i = 1; i <= 10; ++i) {
        player()->atkBuff->remainSec = 100 - i;
        tick();
        seen.push_back(state());
    }
    // Ticks 1 to 4 keep the effect, the fifth switches to the time, and the tenth switches back.
    EXPECT_EQ((std::vector<std::string>{"AE--", "AE--", "AE--", "AE--", "--T-", "--T-", "--T-", "--T-", "--T-",
                                        "AE--"}),
              seen);
    // At the tenth tick 90 seconds remain. The timer is hidden by then, yet its text has been
    // brought up to date.
    EXPECT_EQ("01:30", icon->getTimerLabel()->getString());

    // It ends between two ticks: the effect text is written once more, then left alone.
    player()->atkBuff->remainSec = 0;
    player()->atkBuff->effect = 0.5f;
    tick();
    EXPECT_EQ("50  %", icon->getEffectLabel()->getString());
    EXPECT_EQ("---M", state());
    player()->atkBuff->effect = 0.75f;
    // Six ticks go past a switch point, so neither the text nor the mask may react to the rhythm
    // while the buff is stopped.
    for (int i = 0; i < 6; ++i) tick();
    EXPECT_EQ("50  %", icon->getEffectLabel()->getString());
    EXPECT_EQ("---M", state());
    EXPECT_TRUE(icon->getIcon()->isVisible()) << "the attack icon stays, greyed";

    // It starts again: the effect first, and the switch counts from the tick it started on.
    player()->atkBuff->remainSec = 50;
    tick();
    EXPECT_EQ("75  %", icon->getEffectLabel()->getString());
    EXPECT_EQ("AE--", state());
    // The starting tick counts as the first of five. These three make four, and the next one
    // switches to the time.
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_EQ("AE--", state());
    tick();
    EXPECT_EQ("--T-", state());
}

TEST_F(StatusBars, EmptyBuffSlotsAreBuffsThatDoNotRun)
{
    delete player()->qingLongBuff;
    // The player frees its slots later, so a deleted buff must not stay in one. Null is also the
    // state under test.
    player()->qingLongBuff = nullptr;
    delete player()->defBuff;
    player()->defBuff = nullptr;
    // In these tests the icons created with 0 as fourth argument disappear when their buff does
    // not run, while those created with 1 stay visible under the mask.
    KwUIElementBuff* siege = onStage(KwUIElementBuff::create(20, KwUIElementBuff::BUFF_SIEGE, 0, 0, true, true));
    KwUIElementBuff* defence = onStage(KwUIElementBuff::create(20, KwUIElementBuff::BUFF_DEFENSE, 0, 1, true, true));
    tick();
    changed();
    EXPECT_FALSE(siege->getIcon()->isVisible());
    EXPECT_FALSE(siege->getMask()->isVisible());
    EXPECT_TRUE(defence->getIcon()->isVisible());
    EXPECT_TRUE(defence->getMask()->isVisible());
    EXPECT_EQ("", defence->getEffectLabel()->getString());

    // The buff is put in after the icon was built, so the icon has to look up the player's slot
    // again on a tick instead of keeping what it found at creation.
    giveBuff(player()->qingLongBuff, 10, 0.1f);
    tick();
    EXPECT_TRUE(siege->getIcon()->isVisible());
    EXPECT_EQ("10  %", siege->getEffectLabel()->getString());
}

TEST_F(StatusBars, ProtectionBuffShowsOnlyItsTimeWhileRunning)
{
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, which gives "01:02:05". Shorter times
    // leave out the hours, as "01:30" does in the test above.
    giveBuff(player()->protectExploitBuff, 3725, 0.3f);
    KwUIElementBuff* icon = onStage(KwUIElementBuff::create(20, KwUIElementBuff::BUFF_PROTECTION, 0, 0, true, true));
    // Seven ticks pass the fifth, at which the attack icon would switch, so this kind is shown not
    // to alternate.
    for (int i = 0; i < 7; ++i) {
        tick();
        EXPECT_TRUE(icon->getTimerLabel()->isVisible());
        EXPECT_FALSE(icon->getEffectLabel()->isVisible());
    }
    EXPECT_EQ("01:02:05", icon->getTimerLabel()->getString());
    EXPECT_EQ("", icon->getEffectLabel()->getString());
    player()->protectExploitBuff->remainSec = 0;
    tick();
    EXPECT_FALSE(icon->getIcon()->isVisible());
    EXPECT_FALSE(icon->getTimerLabel()->isVisible());
}

TEST_F(StatusBars, BuffIconTapOpensTheBuffPopupOnlyWhileEveryAncestorIsShown)
{
    hud();
    engine::Node* holder = onStage(engine::Node::create(), {0, 0});
    KwUIBuffBar* bar = KwUIBuffBar::createWithPriority(20, true);
    bar->setPosition(200, 150);
    holder->addChild(bar);
    KwUIElementBuff* attack = bar->getBuffIcon(KwUIElementBuff::BUFF_ATTACK);
    ASSERT_NE(nullptr, attack);
    EXPECT_EQ(engine::Point(11.5f, 24), attack->getPosition());
    EXPECT_EQ(engine::Point(61.5f, 24), bar->getBuffIcon(KwUIElementBuff::BUFF_DEFENSE)->getPosition());

    // Only the grandparent of the icon is hidden; the icon's own flag is untouched. The taps that
    // must open nothing come before the one that works, otherwise findPopup could return a popup
    // opened earlier.
    holder->setVisible(false);
    tap(attack);
    EXPECT_EQ(nullptr, findPopup<KwBuffPopup>());
    holder->setVisible(true);
    bar->setIsTouchable(false);
    tap(attack);
    EXPECT_EQ(nullptr, findPopup<KwBuffPopup>());
    bar->setIsTouchable(true);
    tap(attack);
    tap(attack);
    EXPECT_NE(nullptr, findPopup<KwBuffPopup>());
    // Two taps in a row were made. The waiting list is counted too, as a second popup could be
    // queued there instead of being shown.
    EXPECT_EQ(1u, ui()->getPopups()->count() + ui()->getWaitingPopups()->count()) << "one buff popup at a time";
}

} // namespace

namespace {

TEST_F(StatusBars, PracticeBarShowsTheTrainingOfItsKind)
{
    player()->atkLevel = 2;
    player()->atkExp = 7;
    player()->defLevel = 3;
    player()->defExp = 9;
    const struct {
        unsigned type;
        unsigned level;
        int exp;
    } cases[] = {{0, 2, 7}, {1, 3, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        KwPracticeBar* bar = onStage(KwPracticeBar::createWithPracticeType(c.type));
        VxProgressBar* progress = bar->getProgressBar();
        const int next = static_cast<int>(KwStaticInfo::shared()->getPracticeNextLevelExpByLevel(c.level));
        // When the table gives no positive amount for the next level, the maximum is 100. The
        // progress is capped at the maximum, hence the min in the checks.
        EXPECT_EQ(next > 0 ? next : 100, progress->getProgressMax());
        EXPECT_EQ(std::min(c.exp, progress->getProgressMax()), progress->getProgress());
        EXPECT_EQ(engine::Point(8, -6), progress->getPosition());
        player()->atkExp = 50; // drawn once: later changes are not followed
        changed();
        EXPECT_EQ(std::min(c.exp, progress->getProgressMax()), progress->getProgress());
        player()->atkExp = 7;
    }
}

} // namespace

namespace {

TEST_F(StatusBars, BlinkingCoinBarFlashesRedThreeTimesAndEndsInItsColour)
{
    const struct {
        unsigned type;
        engine::Color3B normal;
    } cases[] = {{KwUICoinBar::COIN_GOLD, engine::Color3B(255, 255, 0)},
                 {KwUICoinBar::COIN_SILVER, engine::Color3B(255, 255, 255)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        KwUICoinBar* bar = onStage(KwUICoinBar::create(20, c.type, false, true, false));
        engine::LabelTTF* label = bar->getValueLabel();
        int reds = 0;
        bool wasRed = false;
        for (int frame = 0; frame < 60; ++frame) { // two seconds: the three flashes take 1.14 s
            step.frames(1);
            // Both normal colours, yellow and white, have full red and full green, so a low green
            // is what marks a flash. The limit of 40 leaves room for a frame that falls just short
            // of pure red.
            const bool red = label->getColor().r == 255 && label->getColor().g < 40;
            // Counts only the step into red, as one flash can last several frames. Sixty frames
            // run well past the roughly 34 that the flashes need, so a fourth flash would be
            // counted too.
            if (red && !wasRed) ++reds;
            wasRed = red;
        }
        EXPECT_EQ(3, reds);
        EXPECT_EQ(c.normal, label->getColor());
        bar->removeFromParentAndCleanup(true);
    }
}

// Both the value and the maximum are 0 for type 9, so the progress has to cope with an empty
// range.
TEST_F(StatusBars, EnergyBarOfAnUnknownTypeShowsNothingToCount)
{
    KwUIEnergyBar* bar = onStage(KwUIEnergyBar::create(20, 9, true, false, false));
    EXPECT_EQ("0/0", bar->getValueLabel()->getString());
    EXPECT_EQ(0, bar->getProgressBar()->getProgress());
}

} // namespace
