// The foes window against the scripted game server: the list asked for on every enter and
// built from its answer, the revenge buttons by the revenge wins, the paid revenge's price,
// the protection question, the revenge result, the mail badge, the daily reset and the
// buttons' touch area; and what it shares with the battle-reports window.
#include <gtest/gtest.h>

#include "FoeFixture.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "battle/KwFightResultPopup.h"
#include "battle/KwFoeWindow.h"
#include "battle/KwMessageWindow.h"
#include "battle/KwVSPopup.h"
#include "city/KwMainUI.h"
#include "data/KwMail.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayerRecords.h"
#include "store/KwMailSendPopup.h"
#include "store/KwMailWindow.h"

namespace {

// n foes with ids 801, 802, ... and nicknames 冤家1, 冤家2, ...
std::string foes(unsigned n)
{
    // Writes the server's answer as JSON text. A comma goes before each foe but the first, so
    // foes(2) lists 801 at level 11 and 802 at level 12, and foes(0) gives an empty array.
    std::string list;
    for (unsigned i = 1; i <= n; ++i) {
        if (i > 1) list += ", ";
        list += "{\"id\": " + std::to_string(800 + i) + ", \"avatar\": 1, \"nickname\": \"冤家" + std::to_string(i) +
                "\", \"level\": " + std::to_string(10 + i) + ", \"att\": 500, \"exploit\": 30}";
    }
    return "{\"enemies\": [" + list + "]}";
}

// Tests queue an answer, open the window and act on its rows through the pictures of their
// buttons. Rows are numbered in the order of the answer, so index 0 is foe 801.
class FoeWindow : public kwtest::FightsTest {
protected:
    // The base set-up comes first because it prepares the logic, the UI manager and the HUD. The
    // numbers set here are put back by its TearDown.
    void SetUp() override
    {
        FightsTest::SetUp();
        // A tap aims at the middle of a node's box, so the buttons need pictures with a size;
        // these get the default 40 by 30.
        frames({"SD_btn_tiaozhan_01.png", "SD_btn_zhuisha.png", "SD_btn_youjian_nor.png", "SD_btn_x.png",
                "SD_btn_youjianliebiao_nor.png", "SD_btn_search_dark.png", "btn_yes_02.png", "btn_no_02.png"});
        frames({"main_bg_dialog.png"}, 300, 180);
        // These three numbers drive the expectations below. Up to 3 wins a revenge is free; after
        // that the price is 10 for each revenge already paid today plus 25, so 25 for none and 45
        // for two.
        setConfig("foe_revenge_limit", 3);
        setConfig("revenge_cost_parameter_a", 10);
        setConfig("revenge_cost_parameter_b", 25);
    }
    // Opens the window with the foe list the server answers and waits for it.
    KwFoeWindow* open(unsigned n)
    {
        // The answer must be queued before the window is pushed, since entering is what sends the
        // request.
        server->queueResult("getEnemyList", foes(n));
        // Waiting for one answer more than before keeps the helper right in a test where the list
        // was already asked for.
        std::size_t before = server->count("getEnemyList");
        KwFoeWindow* window = KwFoeWindow::create();
        ui()->pushWindow(window);
        // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(answered("getEnemyList", before + 1));
        return window;
    }
    // Gives the player a revenge record for one foe. It must run before the window is opened, or
    // the rows are drawn without it.
    void record(unsigned foe, unsigned wins, unsigned paid)
    {
        KwEnemyFightInfo* info = new KwEnemyFightInfo();
        info->winTimes = wins;
        info->goldTimes = paid;
        // For a foe without a record the map lookup inserts a null pointer, and deleting null does
        // nothing. An earlier record is freed before its pointer is overwritten.
        delete player()->enemiesRevengeInfo[foe];
        player()->enemiesRevengeInfo[foe] = info;
    }
    // Collects the rows afresh at each call. An empty list has no scroll layer and gives an empty
    // vector, so at() on it throws instead of reading out of range.
    std::vector<engine::Node*> cells(KwFoeWindow* window)
    {
        std::vector<engine::Node*> out;
        if (window->getScrollLayer())
            for (engine::Node* child : window->getScrollLayer()->_internalNode->getChildren()) out.push_back(child);
        return out;
    }
    // Needs a window with at least one foe, as there is no scroll layer otherwise.
    engine::Node* content(KwFoeWindow* window) { return window->getScrollLayer()->_internalNode; }
};

TEST_F(FoeWindow, AnEmptyListShowsNoRowsAndTheHeaderStillWorks)
{
    KwFoeWindow* window = open(0);
    EXPECT_EQ(nullptr, window->getScrollLayer());
    EXPECT_NE(nullptr, window->getContentNode());
    EXPECT_TRUE(showsText(window, "冤家上限"));
    tap(layerShowing(window, "SD_btn_search_dark.png"));
    EXPECT_EQ(std::vector<std::string>{"搜索功能暂未开放"}, hudNotices());
    tap(layerShowing(window, "SD_btn_youjianliebiao_nor.png"));
    EXPECT_NE(nullptr, findWindow<KwMailWindow>());
}

TEST_F(FoeWindow, TheLastFoeOfTheListStandsOnTop)
{
    KwFoeWindow* window = open(3);
    std::vector<engine::Node*> rows = cells(window);
    ASSERT_EQ(3u, rows.size());
    // Rows stand 90 apart from 10 upwards, in the order of the answer, which puts the last foe
    // highest.
    EXPECT_FLOAT_EQ(10, rows[0]->getPositionY());
    EXPECT_FLOAT_EQ(100, rows[1]->getPositionY());
    EXPECT_FLOAT_EQ(190, rows[2]->getPositionY());
    EXPECT_NE(nullptr, ttfLabel(rows[2], "冤家3"));
    // Level 13 is 10 plus the foe's place in the list, 3.
    EXPECT_NE(nullptr, bmLabel(rows[2], "13"));
    // Three rows of 90 and a margin of 25 make 295; one row makes 115 by the same sum.
    EXPECT_FLOAT_EQ(295, content(window)->getContentSize().height);
    EXPECT_FLOAT_EQ(450, content(window)->getContentSize().width);
}

struct RevengeCase {
    const char* name;
    unsigned limit;
    bool hasRecord;
    unsigned wins;
    bool free;
};
void PrintTo(const RevengeCase& c, std::ostream* os) { *os << c.name; }

class FoeRevengeButton : public FoeWindow, public ::testing::WithParamInterface<RevengeCase> {};

TEST_P(FoeRevengeButton, IsFreeOnlyWhileTheWinsStayBelowTheLimit)
{
    const RevengeCase& c = GetParam();
    // The limit and the record are in place before the window opens, because the button is chosen
    // when the row is built.
    setConfig("foe_revenge_limit", c.limit);
    if (c.hasRecord) record(801, c.wins, 0);
    KwFoeWindow* window = open(1);
    engine::Node* row = cells(window).at(0);
    // Both pictures are checked, so a row that shows the two buttons together, or neither, fails.
    EXPECT_EQ(c.free, layerShowing(row, "SD_btn_tiaozhan_01.png") != nullptr);
    EXPECT_EQ(!c.free, layerShowing(row, "SD_btn_zhuisha.png") != nullptr);
}

// The comparison is strict: 2 wins of 3 are free and 3 of 3 are not. A missing record counts as 0
// wins, which is free under a limit of 3 but not under a limit of 0, where 0 is not below 0.
INSTANTIATE_TEST_SUITE_P(Foes, FoeRevengeButton,
                         ::testing::Values(RevengeCase{"OneBelow", 3, true, 2, true},
                                           RevengeCase{"AtTheLimit", 3, true, 3, false},
                                           RevengeCase{"NoRecord", 3, false, 0, true},
                                           RevengeCase{"LimitZero", 0, false, 0, false}),
                         [](const ::testing::TestParamInfo<RevengeCase>& info) { return info.param.name; });

TEST_F(FoeWindow, AFreeRevengeSendsForTheFoeOfItsRow)
{
    KwFoeWindow* window = open(2);
    // The second row is foe 802, so a button that sent the first foe's id would be noticed.
    tap(layerShowing(cells(window).at(1), "SD_btn_tiaozhan_01.png"));
    ASSERT_TRUE(server->waitForCalls(1, kwtest::kPatienceMs, "freeRevenge"));
    VxData* params = onlyParams("freeRevenge");
    ASSERT_NE(nullptr, params);
    EXPECT_EQ(802, params->objectForKey("enemyID")->integer);
    EXPECT_EQ(nullptr, headDialog());
}

TEST_F(FoeWindow, APaidRevengeWithoutRecordCostsTheBaseAndSendsOnYes)
{
    // A limit of 0 makes even the first revenge a paid one, so no record is needed. The price is
    // then 10 times 0 plus 25.
    setConfig("foe_revenge_limit", 0);
    KwFoeWindow* window = open(1);
    tap(layerShowing(cells(window).at(0), "SD_btn_zhuisha.png"));
    EXPECT_EQ("复仇需要花费25元宝（今日已付费复仇0次），确定吗？", dialogText());
    // Nothing may reach the server while the question is open.
    EXPECT_EQ(0u, server->count("goldRevenge"));
    yes();
    ASSERT_TRUE(server->waitForCalls(1, kwtest::kPatienceMs, "goldRevenge"));
    EXPECT_EQ(801, onlyParams("goldRevenge")->objectForKey("enemyID")->integer);
}

TEST_F(FoeWindow, ThePaidPriceGrowsWithThePaidRevenges)
{
    // Three wins use up the free limit of 3, and two paid revenges make the price 10 times 2 plus
    // 25, which is 45.
    record(801, 3, 2);
    KwFoeWindow* window = open(1);
    tap(layerShowing(cells(window).at(0), "SD_btn_zhuisha.png"));
    EXPECT_EQ("复仇需要花费45元宝（今日已付费复仇2次），确定吗？", dialogText());
}

struct ProtectionCase {
    const char* name;
    unsigned remainSec;
    bool asks;
};
void PrintTo(const ProtectionCase& c, std::ostream* os) { *os << c.name; }

class FoeProtection : public FoeWindow, public ::testing::WithParamInterface<ProtectionCase> {};

TEST_P(FoeProtection, AsksOnlyWhileItsSecondsRun)
{
    KwBuff* protection = new KwBuff();
    protection->remainSec = GetParam().remainSec;
    // The protection is set before the tap, because that is when the question is decided. The buff
    // is handed to the player and not deleted here.
    player()->protectExploitBuff = protection;
    KwFoeWindow* window = open(1);
    tap(layerShowing(cells(window).at(0), "SD_btn_tiaozhan_01.png"));
    if (GetParam().asks) {
        EXPECT_EQ("主公正处于保护状态，出战将失去保护，确定吗？", dialogText());
        // The wait gives a request sent too early time to arrive, so that the zero below means
        // something.
        ASSERT_TRUE(settle());
        EXPECT_EQ(0u, server->count("freeRevenge"));
        yes();
    } else {
        EXPECT_EQ(nullptr, headDialog());
    }
    // Both cases end in the same request: after the yes when the question was asked, straight from
    // the tap when it was not.
    EXPECT_TRUE(server->waitForCalls(1, kwtest::kPatienceMs, "freeRevenge"));
}

// The second case still has a buff, with 0 seconds left, so the buff's mere presence must not
// raise the question.
INSTANTIATE_TEST_SUITE_P(Foes, FoeProtection,
                         ::testing::Values(ProtectionCase{"Running", 100, true}, ProtectionCase{"RunOut", 0, false}),
                         [](const ::testing::TestParamInfo<ProtectionCase>& info) { return info.param.name; });

TEST_F(FoeWindow, RemovingAsksThenSendsAndTheAnswerRebuilds)
{
    KwFoeWindow* window = open(2);
    tap(layerShowing(cells(window).at(0), "SD_btn_x.png"));
    EXPECT_EQ("确定将其移出冤家列表吗？", dialogText());
    yes();
    ASSERT_TRUE(answered("deleteEnemy"));
    EXPECT_EQ(801, onlyParams("deleteEnemy")->objectForKey("enemyID")->integer);
    EXPECT_EQ(1, bus->count(MESSAGE_REMOVE_ENEMY_SUCCESS));
}

TEST_F(FoeWindow, AMailGoesToTheFoeOfTheRow)
{
    KwFoeWindow* window = open(2);
    tap(layerShowing(cells(window).at(1), "SD_btn_youjian_nor.png"));
    KwMailSendPopup* mail = findPopup<KwMailSendPopup>();
    ASSERT_NE(nullptr, mail);
    EXPECT_EQ("冤家2", mail->getReceiver());
    EXPECT_EQ("", mail->getSubject());
}

TEST_F(FoeWindow, ARevengeWonShowsTheReplayInFrontOfTheResultAndKeepsTheScroll)
{
    KwFoeWindow* window = open(3);
    // For three rows the offset runs from 224, with the top row at the top of the view, to 295,
    // with the lowest row at the bottom. 260 lies between them, so a list rebuilt at either end
    // would be noticed.
    content(window)->setPositionY(260);
    tap(layerShowing(cells(window).at(1), "SD_btn_tiaozhan_01.png"));
    ASSERT_TRUE(answered("freeRevenge"));
    // Index 0 is the front, so the replay covers the result until it closes.
    EXPECT_NE(nullptr, dynamic_cast<KwVSPopup*>(popupAt(0)));
    KwFightResultPopup* result = dynamic_cast<KwFightResultPopup*>(popupAt(1));
    ASSERT_NE(nullptr, result);
    EXPECT_FLOAT_EQ(260, window->getSavedScrollOffset());
    EXPECT_FLOAT_EQ(260, content(window)->getPositionY());
}

TEST_F(FoeWindow, AKeptScrollStaysWithinAListThatShrank)
{
    KwFoeWindow* window = open(3);
    // 295 is the full height of three rows, the far end of the scroll.
    content(window)->setPositionY(295);
    // This message redraws the rows from the same three foes, so the offset must come through
    // unchanged.
    KwMessageManager::shared()->postMessage(MESSAGE_RESET_ENEMY_FIGHT_TIMES, nullptr);
    EXPECT_FLOAT_EQ(295, content(window)->getPositionY());
    server->queueResult("getEnemyList", foes(1));
    logic->getEnemyListStart();
    // The second answer is awaited, since opening the window used the first.
    ASSERT_TRUE(answered("getEnemyList", 2));
    ASSERT_EQ(1u, cells(window).size());
    // One row of 115 in a view 224 high: the top row at the top is the only place left.
    EXPECT_FLOAT_EQ(224, content(window)->getPositionY());
}

TEST_F(FoeWindow, TheDailyResetRedrawsTheButtons)
{
    record(801, 3, 0);
    KwFoeWindow* window = open(1);
    ASSERT_NE(nullptr, layerShowing(cells(window).at(0), "SD_btn_zhuisha.png"));
    // The map holds plain pointers, so the records are freed before it is cleared. With no record
    // left the foe counts 0 wins, below the limit of 3.
    for (auto& entry : player()->enemiesRevengeInfo) delete entry.second;
    player()->enemiesRevengeInfo.clear();
    KwMessageManager::shared()->postMessage(MESSAGE_RESET_ENEMY_FIGHT_TIMES, nullptr);
    // The rows are fetched again, because the redraw may have replaced those seen before the
    // message.
    EXPECT_NE(nullptr, layerShowing(cells(window).at(0), "SD_btn_tiaozhan_01.png"));
}

TEST_F(FoeWindow, TheMailBadgeShowsTheUnreadCount)
{
    KwFoeWindow* window = open(0);
    EXPECT_FALSE(window->getMailBadge()->isVisible());
    EXPECT_EQ("", window->getMailCountLabel()->getString());
    // New mails count as unread. The badge changes on the message below, not on the change to the
    // inbox.
    for (int i = 0; i < 12; ++i) player()->inbox.push_back(new KwMail());
    KwMessageManager::shared()->postMessage(MESSAGE_MAILS_RECEIVED, nullptr);
    EXPECT_TRUE(window->getMailBadge()->isVisible());
    EXPECT_EQ("12", window->getMailCountLabel()->getString());
}

TEST_F(FoeWindow, TheRevengeLimitIsANotice)
{
    open(0);
    KwMessageManager::shared()->postMessage(MESSAGE_REVENGE_LIMIT, nullptr);
    // The 3 in the text is the limit configured in the set-up.
    EXPECT_EQ(std::vector<std::string>{"今日复仇次数已达3次"}, hudNotices());
}

TEST_F(FoeWindow, AVisitThatBeginsClosesTheWindowAndRemembersWhereItStarted)
{
    open(0);
    KwMessageManager::shared()->postMessage(MESSAGE_REFRESH_CITY_INFO_SUCCESS, KwMessageObjectFromInt(5));
    EXPECT_EQ(nullptr, findWindow<KwFoeWindow>());
    EXPECT_EQ(KwMainUI::ORIGIN_FOE, KwMainUI::shared()->getVisitOrigin());
}

TEST_F(FoeWindow, ButtonsOfRowsTheListClipsAwayTakeNoTouch)
{
    // No foe has a record, so under this limit each row shows the free button that is tapped
    // below.
    setConfig("foe_revenge_limit", 3);
    KwFoeWindow* window = open(3);
    // The lowest row hangs below the list: its buttons lie under the rectangle's bottom edge.
    content(window)->setPositionY(200);
    // With the content's top at 200 and its height 295, its bottom lies at -95. The lowest row, at
    // 10, therefore starts at -85, while the top row, at 190, starts at 95 inside the view.
    engine::Node* row = cells(window).at(0);
    tap(layerShowing(row, "SD_btn_tiaozhan_01.png"));
    tap(layerShowing(row, "SD_btn_youjian_nor.png"));
    tap(layerShowing(row, "SD_btn_x.png"));
    // Waiting first makes sure that a request from a clipped button would have been counted.
    ASSERT_TRUE(settle());
    EXPECT_EQ(0u, server->count("freeRevenge"));
    EXPECT_EQ(nullptr, findPopup<KwMailSendPopup>());
    EXPECT_EQ(nullptr, headDialog());
    // The same buttons of a row inside the list answer.
    engine::Node* top = cells(window).at(2);
    tap(layerShowing(top, "SD_btn_x.png"));
    EXPECT_NE(nullptr, headDialog());
}

TEST_F(FoeWindow, BothFightListsHideTheBottomMenuWhileOpenAndHearNothingOnceClosed)
{
    struct Case {
        const char* name;
        KwWindow* (*make)();
        const char* request; // sent on entering
        int message;         // one of the window's observers
    };
    // The casts give each lambda the return type KwWindow*, without which it would not convert to
    // the plain function pointer in the struct.
    const Case cases[] = {
        {"foes", [] { return static_cast<KwWindow*>(KwFoeWindow::create()); }, "getEnemyList",
         MESSAGE_GET_ENEMY_LIST_SUCCESS},
        {"reports", [] { return static_cast<KwWindow*>(KwMessageWindow::create()); }, "readAllMessages",
         MESSAGE_PROVOKE_SUCCESS},
    };
    engine::Node* bottom = KwMainUI::shared()->getBottomNode();
    for (const Case& c : cases) {
        server->queueResult("getEnemyList", foes(2));
        std::size_t before = server->count(c.request);
        ui()->pushWindow(c.make());
        ASSERT_TRUE(answered(c.request, before + 1)) << c.name;
        EXPECT_FALSE(bottom->isVisible()) << c.name;
        ui()->popWindow();
        // The popped window gets two frames to go away before the test checks that it is gone and
        // posts to its former observer.
        step.frames(2);
        EXPECT_EQ(nullptr, findWindow<KwWindow>()) << c.name;
        EXPECT_TRUE(bottom->isVisible()) << c.name;
        // The window is gone: its handler must not run (the address sanitizer sees a freed one).
        KwMessageManager::shared()->postMessage(c.message, nullptr);
        step.frames(2);
    }
}

} // namespace
