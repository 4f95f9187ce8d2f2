// The tower selection window: its two bars (locked and unlocked, the best floor, the resets),
// the tower buttons' three roads, the reset price, and what the event and reset answers open.
#include <gtest/gtest.h>

#include "FoeFixture.h"
#include "battle/KwFightTowerWindow.h"
#include "battle/KwTowerNoticePopup.h"
#include "battle/KwTowerSelectWindow.h"
#include "data/KwMessageManager.h"

namespace {

// Opens the selection window over a player whose floors, resets and events were set beforehand,
// then taps its bars or posts the answers the server would cause. What follows is read from the UI
// manager as dialogs, notices and windows, or from the test server as requests. The bars are drawn
// from the player when the window opens, so a later change needs _drawTowerInfoBar() to show,
// while the reset price is worked out when the question is asked. The parameterised TowerButton
// tests run on the same fixture.
class TowerSelect : public kwtest::FightsTest {
protected:
    void SetUp() override
    {
        FightsTest::SetUp();
        frames({"PTXZ_btn_pata_01.png", "PTXZ_btn_pata_02.png", "PTXZ_btn_pata_03.png", "btn_yes_02.png", "btn_no_02.png"});
        frames({"main_bg_dialog.png"}, 300, 180);
        // The defence tower opens once the best attack floor reaches this id, so 5 is also the
        // number in the locked notice.
        setConfig("defence_tower_unlock_ID", 5);
        setConfig("attack_tower_limit", 3);
        setConfig("defence_tower_limit", 3);
        setConfig("tower_cost_calculate_a", 20);
        setConfig("tower_cost_calculate_b", 50);
        player()->atkCurrentFloor = 1;
        player()->defCurrentFloor = 101;
    }
    KwTowerSelectWindow* open()
    {
        KwTowerSelectWindow* window = KwTowerSelectWindow::create();
        ui()->pushWindow(window);
        return window;
    }
    // Tests need some event and not a certain one. It takes the first of the static data, which
    // therefore must not be empty.
    const KwTowerEvent* anyEvent() { return KwStaticInfo::shared()->towerEvents().begin()->second; }
};

TEST_F(TowerSelect, TheDefenceBarIsLockedUntilTheAttackTowerReachesItsFloor)
{
    // One more than the three free resets, so that the line shows a count above the allowance.
    player()->atkTowerRefreshTimes = 4;
    KwTowerSelectWindow* window = open();
    EXPECT_NE(nullptr, layerShowing(window->getDefenceBar(), "PTXZ_btn_pata_03.png"));
    EXPECT_TRUE(showsText(window->getDefenceBar(), "重置次数已用完"));
    EXPECT_NE(nullptr, bmLabel(window->getAttackBar(), "第0层"));
    // The reset line shows what was used as it is, above the allowance too.
    EXPECT_NE(nullptr, bmLabel(window->getAttackBar(), "已重置4次（免费3次）"));
    tap(layerShowing(window->getDefenceBar(), "PTXZ_btn_pata_03.png"));
    EXPECT_EQ(std::vector<std::string>{"攻城塔到达第5层后开启防御塔"}, hudNotices());
    // Waits until nothing is under way before counting, or a request sent late would slip past the
    // zero below.
    ASSERT_TRUE(settle());
    EXPECT_EQ(0u, server->count("getTowerEventInfo"));

    // Exactly the unlock floor: reaching it is enough, it need not be passed.
    player()->atkBestFloor = 5;
    // The open window still shows the old state, so it is redrawn by hand, and the button is then
    // looked up anew because the open bar has another frame.
    window->_drawTowerInfoBar();
    EXPECT_NE(nullptr, layerShowing(window->getDefenceBar(), "PTXZ_btn_pata_01.png"));
    EXPECT_NE(nullptr, bmLabel(window->getAttackBar(), "第5层"));
    EXPECT_NE(nullptr, bmLabel(window->getDefenceBar(), "已重置0次（免费3次）"));
}

// One row for the tap on the attack tower's button: what the player has, and which of the three
// outcomes must follow.
struct ButtonCase {
    const char* name;
    bool mustReset;
    bool events;
    const char* dialog;  // "" none
    bool notice;
    bool request;
};
// Lets gtest print the row by name in a failure and not as raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class TowerButton : public TowerSelect, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(TowerButton, LeadsToTheResetTheNoticeOrTheRequest)
{
    const ButtonCase& c = GetParam();
    player()->isResetAtkTower = c.mustReset;
    // Only whether the player holds an event matters here; the key 2 has no part in what is
    // expected.
    if (c.events) player()->atkTowerEvents[2] = anyEvent();
    KwTowerSelectWindow* window = open();
    tap(layerShowing(window->getAttackBar(), "PTXZ_btn_pata_02.png"));
    // dialogText() gives an empty string when no dialog is open, so rows without a question
    // compare with "".
    EXPECT_EQ(c.dialog, dialogText());
    KwTowerNoticePopup* notice = findPopup<KwTowerNoticePopup>();
    EXPECT_EQ(c.notice, notice != nullptr);
    if (notice) {
        EXPECT_EQ(TOWER_NOTICE_POPUP_TYPE_ATTACK_START, notice->getNoticeType());
    }
    if (c.request) {
        EXPECT_TRUE(server->waitForCalls(1, kwtest::kPatienceMs, "getTowerEventInfo"));
        EXPECT_EQ(1, onlyParams("getTowerEventInfo")->objectForKey("towerType")->integer);
    } else {
        // Proving that nothing was sent needs the wait first, since the count could still be zero
        // just after the tap.
        ASSERT_TRUE(settle());
        EXPECT_EQ(0u, server->count("getTowerEventInfo"));
    }
}

// The rows follow the order of the checks. A tower that must be reset asks for that even when
// events are held, held events open the start notice without a request, and with neither the
// events are fetched. The names become part of the test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Towers, TowerButton,
                         ::testing::Values(ButtonCase{"MustResetEvenWithEvents", true, true, "重置攻城塔需要花费50元宝，确定吗？", false, false},
                                           ButtonCase{"EventsHeld", false, true, "", true, false},
                                           ButtonCase{"NothingHeld", false, false, "", false, true}),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

TEST_F(TowerSelect, TheResetPriceCountsOnlyTheResetsAboveTheAllowance)
{
    // With 5 used, two lie above the three free ones: 50 + 2 * 20 = 90. With 2 used the price
    // stays at 50 and does not drop to 30.
    const std::pair<unsigned, const char*> cases[] = {{5, "重置攻城塔需要花费90元宝，确定吗？"}, {2, "重置攻城塔需要花费50元宝，确定吗？"}};
    KwTowerSelectWindow* window = open();
    for (const auto& c : cases) {
        player()->atkTowerRefreshTimes = c.first;
        window->_onGoldResetTowerDialog(TOWER_TYPE_ATTACK);
        EXPECT_EQ(c.second, dialogText()) << c.first;
        // Takes the question away so that the next round reads its own dialog and not this one.
        ui()->popDialog();
    }
}

TEST_F(TowerSelect, AConfirmedResetSendsForItsTower)
{
    // Both fields are needed: the flag makes the tap ask for a reset, and the best floor of 5
    // unlocks the bar so that there is an open button to tap.
    player()->isResetDefTower = true;
    player()->atkBestFloor = 5;
    KwTowerSelectWindow* window = open();
    tap(layerShowing(window->getDefenceBar(), "PTXZ_btn_pata_01.png"));
    EXPECT_EQ("重置防御塔需要花费50元宝，确定吗？", dialogText());
    yes();
    ASSERT_TRUE(answered("resetTower"));
    // Tower type 2 is the defence tower. An attack tower's 1 here would mean that the question
    // forgot which bar it came from.
    EXPECT_EQ(2, onlyParams("resetTower")->objectForKey("towerType")->integer);
}

TEST_F(TowerSelect, TheEventAnswerOpensTheStartNoticeOfItsTowerOnly)
{
    // Type 7 belongs to neither tower and must open nothing, written as -1.
    const std::pair<unsigned, int> cases[] = {{1, TOWER_NOTICE_POPUP_TYPE_ATTACK_START},
                                              {2, TOWER_NOTICE_POPUP_TYPE_DEFENCE_START},
                                              {7, -1}};
    open();
    for (const auto& c : cases) {
        KwMessageManager::shared()->postMessage(MESSAGE_GET_TOWER_EVENT_SUCCESS, KwMessageObjectFromInt(c.first));
        KwTowerNoticePopup* notice = findPopup<KwTowerNoticePopup>();
        // A missing notice is turned into -1 first, so that one comparison covers all three rows.
        // The popups are then cleared, or the next round would find this one's notice.
        EXPECT_EQ(c.second, notice ? static_cast<int>(notice->getNoticeType()) : -1) << c.first;
        while (ui()->getPopups()->count()) ui()->popPopup();
    }
}

TEST_F(TowerSelect, AResetOpensTheClimbAndTheBonusOnlyAfterAFloorYesterday)
{
    // Yesterday's best floor is left unset for the attack tower, so its reset opens the climb
    // alone.
    KwTowerSelectWindow* window = open();
    KwMessageManager::shared()->postMessage(MESSAGE_RESET_TOWER_SUCCESS, KwMessageObjectFromInt(1));
    KwFightTowerWindow* climb = findWindow<KwFightTowerWindow>();
    ASSERT_NE(nullptr, climb);
    EXPECT_EQ(TOWER_TYPE_ATTACK, climb->getTowerType());
    EXPECT_EQ(nullptr, findPopup<KwTowerNoticePopup>());
    // After a reset the selection stays open, unlike after the continue button of the start
    // notice, which puts the climb in its place.
    EXPECT_EQ(window, findWindow<KwTowerSelectWindow>());

    // The other tower did reach a floor yesterday, so the same answer with type 2 also brings its
    // bonus popup.
    player()->defYesterdayBestFloor = 103;
    KwMessageManager::shared()->postMessage(MESSAGE_RESET_TOWER_SUCCESS, KwMessageObjectFromInt(2));
    KwTowerNoticePopup* bonus = findPopup<KwTowerNoticePopup>();
    ASSERT_NE(nullptr, bonus);
    EXPECT_EQ(TOWER_NOTICE_POPUP_TYPE_DEFENCE_BONUS, bonus->getNoticeType());
}

} // namespace
