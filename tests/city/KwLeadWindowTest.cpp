// The lord's profile window: the days played, the win rates, the full-energy text, the sound
// switches that store and flush their flags, and the tabs, each rebuilt from the model on a
// switch.
#include <gtest/gtest.h>

#include <ctime>

#include "ScreenTest.h"
#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "UserDefault.h"
#include "VxScrollLayer.h"
#include "VxSound.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "city/KwLeadWindow.h"
#include "data/KwStaticRecords.h"
#include "generals/KwWuJiangYingWindow.h"

namespace {

// The time in seconds that the window is given as "now". SetUp resets it for each fixture test, so
// creation dates can be written as gNow minus an age and the results do not depend on the day of
// the run.
long long gNow = 0;
long long fixedClock() { return gNow; }

// Fixture for the tests that need a shown window. The plain TESTs below call the static text
// helpers directly and pass their own time, so they need neither the screen nor the clock.
class LeadWindow : public kwtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Drops flag changes held in memory, so a test starts from what the store holds. The sound
        // test counts on both switches being on when the window opens.
        engine::UserDefault::shared()->reload();
        gNow = 1700000000;
        KwLeadWindow::setClock(fixedClock);
        hud();
    }
    void TearDown() override
    {
        // The clock is static state of the window class and would outlast this fixture. It is
        // cleared here so that later tests in the same process do not run at gNow.
        KwLeadWindow::setClock(nullptr);
        ScreenTest::TearDown();
    }
    // Shows a new window and lets one frame pass. Set the player's fields before calling this: a
    // later change needs a redraw, such as _drawTabs or a switch of tab, before the labels are
    // read.
    KwLeadWindow* open()
    {
        KwLeadWindow* window = KwLeadWindow::create();
        ui()->pushWindow(window);
        step.frames(1);
        return window;
    }
    // Reads a label of the current tab by its tag, whichever of the two label classes it has. A
    // missing node fails both casts and gives "(none)", which sets it apart from a label with no
    // text.
    static std::string text(KwLeadWindow* window, int tag)
    {
        engine::Node* node = window->getTabValue(tag);
        if (auto* ttf = dynamic_cast<engine::LabelTTF*>(node)) return ttf->getString();
        if (auto* bm = dynamic_cast<engine::LabelBMFont*>(node)) return bm->getString();
        return "(none)";
    }
};

TEST(LeadWindowText, DaysPlayedAreWholeDaysAndLessThanOneDayBelowOrInTheFuture)
{
    // Each age is taken off now to get the creation time. 86400 * 3 + 5 is 259205 seconds, which
    // holds three whole days, and the five spare seconds are dropped. A negative age puts the
    // creation in the future, where even forty days must not come out as a negative count.
    const long long now = 1700000000;
    const struct {
        long long age;
        const char* text;
    } cases[] = {
        {0, "不到一天"}, {86399, "不到一天"}, {86400, "1 天"}, {86400 * 3 + 5, "3 天"}, {-1000, "不到一天"},
        {-86400 * 40, "不到一天"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, KwLeadWindow::daysPlayedText(now - c.age, now)) << c.age;
}

TEST(LeadWindowText, WinRatesHaveTwoDecimalsAndReadZeroWithoutFights)
{
    // No fights would mean dividing by zero, so this case must be answered apart from the
    // division.
    EXPECT_EQ("0.00%", KwLeadWindow::winRateText(0, 0));
    EXPECT_EQ("33.33%", KwLeadWindow::winRateText(1, 3));
    EXPECT_EQ("100.00%", KwLeadWindow::winRateText(7, 7));
}

TEST_F(LeadWindow, TheDetailsTabShowsTheLordAndTheTimesToFull)
{
    // Two days and ten seconds ago: 172810 / 86400 is 2, with the ten seconds lost in the rounding
    // down.
    player()->created = static_cast<unsigned>(gNow - 86400 * 2 - 10);
    player()->level = 10;
    // The rows are indexed from zero, so level 10 is row 9.
    const KwPlayerLevel* row = KwStaticInfo::shared()->playerLevels()[9];
    player()->extraPVEPoint = 3;
    // The extra points raise the limit: full energy is the row's power plus 3, and one point less
    // must already count as not full.
    player()->pvePoint = row->power + 3;
    player()->pvpPoint = 0;
    player()->pvpRemainSec = 100;
    KwLeadWindow* window = open();
    EXPECT_EQ(LEAD_INFO_TAB_DETAILS, window->getCurrentTab());
    EXPECT_EQ("曹操", text(window, KwLeadWindow::NAME_TAG));
    char date[16];
    // The expected date goes through local time as well, so the check holds in whatever time zone
    // the test runs.
    const std::time_t created = player()->created;
    std::tm local {};
    localtime_r(&created, &local);
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    EXPECT_EQ(date, text(window, KwLeadWindow::CREATED_TAG));
    EXPECT_EQ("2 天", text(window, KwLeadWindow::DAYS_TAG));
    EXPECT_EQ(KwStaticInfo::shared()->getTextByID(10012426), text(window, KwLeadWindow::ENERGY_FULL_TAG));
    EXPECT_NE(KwStaticInfo::shared()->getTextByID(10012426), text(window, KwLeadWindow::STAMINA_FULL_TAG));
    // One point below the full energy shows a time instead.
    player()->pvePoint = row->power + 2;
    // The labels keep the text they were drawn with, so the lowered energy shows only after this
    // redraw.
    window->_drawTabs(LEAD_INFO_TAB_DETAILS);
    EXPECT_NE(KwStaticInfo::shared()->getTextByID(10012426), text(window, KwLeadWindow::ENERGY_FULL_TAG));
}

TEST_F(LeadWindow, TheSoundSwitchesStoreTheirFlagAtOnceAndShowItAfterTheRedraw)
{
    KwLeadWindow* window = open();
    // Looks the switch up by tag at each call, so a check after a toggle reads the node that is in
    // the tab then, not one kept from before. The cast is unchecked: pass only the tags of
    // switches.
    auto sw = [&](int tag) { return static_cast<VxTouchableSpriteWithSwitch*>(window->getTabValue(tag)); };
    EXPECT_TRUE(sw(KwLeadWindow::MUSIC_SWITCH_TAG)->isOn());
    EXPECT_TRUE(sw(KwLeadWindow::EFFECT_SWITCH_TAG)->isOn());
    window->_onMusicSwitchMute();
    EXPECT_TRUE(VxSound::shared()->isMusicMute());
    EXPECT_FALSE(sw(KwLeadWindow::MUSIC_SWITCH_TAG)->isOn());
    EXPECT_TRUE(sw(KwLeadWindow::EFFECT_SWITCH_TAG)->isOn());
    window->_onEffectSwitchMute();
    EXPECT_FALSE(sw(KwLeadWindow::EFFECT_SWITCH_TAG)->isOn());
    // What a new process reads from the store.
    engine::UserDefault::shared()->reload();
    // The default is the opposite of the expected value, here and in the unmuted check below, so a
    // key that was never stored fails the test.
    EXPECT_TRUE(engine::UserDefault::shared()->getBoolForKey("musicMute", false));
    EXPECT_TRUE(engine::UserDefault::shared()->getBoolForKey("effectMute", false));
    // The same handler toggles: the first call muted the music, this one brings it back.
    window->_onMusicSwitchMute();
    engine::UserDefault::shared()->reload();
    EXPECT_FALSE(engine::UserDefault::shared()->getBoolForKey("musicMute", true));
    EXPECT_FALSE(VxSound::shared()->isMusicMute());
    EXPECT_TRUE(sw(KwLeadWindow::MUSIC_SWITCH_TAG)->isOn());
}

TEST_F(LeadWindow, TheStatisticsTabShowsTheRecordsAndTheirRates)
{
    // The attack figures come first, then the defence ones from slot 5. 4000000000 is above the
    // largest signed 32-bit number, 2147483647, so it would turn negative if printed as signed.
    // One win in three gives 33.33%, and no defences give 0.00%.
    const unsigned stats[10] = {3, 1, 4000000000u, 20, 9, 0, 0, 7, 8, 9};
    for (int i = 0; i < 10; ++i) player()->statistics[i] = stats[i];
    KwLeadWindow* window = open();
    window->_onSwitch(window->getSwitch(LEAD_INFO_TAB_STATISTICS));
    EXPECT_EQ(LEAD_INFO_TAB_STATISTICS, window->getCurrentTab());
    const struct {
        int tag;
        const char* text;
    } cases[] = {
        {KwLeadWindow::ATTACK_TIMES_TAG, "3"},       {KwLeadWindow::ATTACK_WINS_TAG, "1"},
        {KwLeadWindow::ATTACK_RATE_TAG, "33.33%"},   {KwLeadWindow::DEFENCE_TIMES_TAG, "0"},
        {KwLeadWindow::DEFENCE_RATE_TAG, "0.00%"},   {KwLeadWindow::ATTACK_SILVER_TAG, "4000000000"},
        {KwLeadWindow::ATTACK_LOST_TAG, "20"},       {KwLeadWindow::DEFENCE_SILVER_TAG, "7"},
        {KwLeadWindow::DEFENCE_LOST_TAG, "8"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, text(window, c.tag)) << c.tag;
    EXPECT_FLOAT_EQ(284, window->getScroll()->_internalNode->getContentSize().width);
    EXPECT_FLOAT_EQ(260, window->getScroll()->_internalNode->getContentSize().height);
    window->_onGeneralBtnClick();
    EXPECT_NE(nullptr, findWindow<KwWuJiangYingWindow>());
}

TEST_F(LeadWindow, ASwitchBringsItsTabForwardAndRebuildsItFromTheModel)
{
    KwLeadWindow* window = open();
    // depths[i] is the z order expected of switch i: the chosen one comes to 12 and the others lie
    // at 9 or 10. The window opens on the details, so with this order of rows each step is a real
    // change of tab.
    const struct {
        int tab;
        int depths[3];
        float height;
    } cases[] = {{LEAD_INFO_TAB_ASSETS, {9, 12, 9}, 335},
                 {LEAD_INFO_TAB_STATISTICS, {10, 9, 12}, 260},
                 {LEAD_INFO_TAB_DETAILS, {12, 10, 9}, 200}};
    for (const auto& c : cases) {
        player()->statistics[0] = 5;
        window->_onSwitch(window->getSwitch(c.tab));
        EXPECT_EQ(c.tab, window->getCurrentTab());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(i == c.tab, window->getSwitch(i)->isOn()) << c.tab << " " << i;
            EXPECT_EQ(c.depths[i], window->getSwitch(i)->getZOrder()) << c.tab << " " << i;
        }
        EXPECT_FLOAT_EQ(c.height, window->getScroll()->_internalNode->getContentSize().height);
        // The tab node is asked for again after each switch, as the content is rebuilt. Its 7 is
        // lower than every switch depth in the table.
        EXPECT_EQ(window, window->getTabNode()->getParent());
        EXPECT_EQ(7, window->getTabNode()->getZOrder());
    }
    // The assets tab reads the model when drawn.
    window->_onSwitch(window->getSwitch(LEAD_INFO_TAB_ASSETS));
    // The expected texts are built from the model's own answers, so they follow the static data.
    EXPECT_EQ(std::to_string(player()->getPerfectIncomePerDay()) + "/天", text(window, KwLeadWindow::INCOME_TAG));
    EXPECT_EQ(std::to_string(player()->getBuildingCount()) + "/" + std::to_string(player()->getBuildingMaxBaseSlot()),
              text(window, KwLeadWindow::BUILDINGS_TAG));
}

} // namespace
