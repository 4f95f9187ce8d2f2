// The battle-reports window: the cells built from the lord's reports (order, kinds, ages,
// amounts and their signs, bubbles, buttons), the reports marked read on enter, the
// counter-attacks free and paid against the scripted game server, and the despise reply.
#include <gtest/gtest.h>

#include "FoeFixture.h"
#include "VxScrollLayer.h"
#include "VxTouchableSpriteSimple.h"
#include "battle/KwFightResultPopup.h"
#include "battle/KwMessageWindow.h"
#include "battle/KwVSPopup.h"
#include "data/KwMessage.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayerRecords.h"
#include "store/KwFlauntPopup.h"

namespace {

// Puts reports straight into the lord's message list, opens the window over the scripted server
// and reads the drawn nodes back by frame name or label text. A test fills the list with report()
// before it calls open(), since a window shows later changes only when it is built again. That
// happens on a new open(), a provoke message or the answer to a counter-attack. The derived
// parameterised fixtures run the same steps over tables of cases.
class ReportWindow : public kwtest::FightsTest {
protected:
    void SetUp() override
    {
        FightsTest::SetUp();
        frames({"ZB_btn_fuchou.png", "ZB_btn_zhuisha.png", "ZB_btn_bishi.png", "ZB_btn_bishi_no.png",
                "ZB_btn_chengweiyuanjia_nor.png", "btn_yes_02.png", "btn_no_02.png"});
        frames({"main_bg_dialog.png"}, 300, 180);
        // The revenge case reaches this limit with winTimes = 3, so the two numbers must change
        // together.
        setConfig("foe_revenge_limit", 3);
        // The dialogs pin the price as b + a * goldTimes: 25 when no paid revenge was made today,
        // 25 + 10 = 35 after one.
        setConfig("revenge_cost_parameter_a", 10);
        setConfig("revenge_cost_parameter_b", 25);
    }
    // A report held by the lord, the list kept highest id first.
    KwMessage* report(unsigned id, int kind, int silver = 500, int exploit = 7)
    {
        // The list holds raw pointers, so a test that takes a report out deletes it itself.
        KwMessage* m = new KwMessage();
        m->id = id;
        m->type = kind;
        m->data1 = silver;
        m->data2 = exploit;
        // Gives each report its own opponent id: report 4 comes from player 604, the number the
        // make-foe case expects to be sent.
        m->playerID = 600 + id;
        m->opponent = KwPlayer::create();
        m->opponent->id = m->playerID;
        m->opponent->nickname = "袁绍";
        m->opponent->level = 9;
        std::vector<KwMessage*>& list = player()->messages;
        // Walks past the larger ids, so adding 10, 30 and 20 leaves 30, 20, 10. Tests may
        // therefore add reports in any order, and messages[0] is the one with the highest id.
        auto at = list.begin();
        while (at != list.end() && (*at)->id > id) ++at;
        list.insert(at, m);
        return m;
    }
    // Returns once the read request has been answered, so the caller can tap at once. A missing
    // answer is only an EXPECT failure, because ASSERT cannot be used in a function that returns a
    // value.
    KwMessageWindow* open()
    {
        KwMessageWindow* window = KwMessageWindow::create();
        // Counted before the push, so a second open() in the same test waits for its own answer
        // and not for the first one's.
        std::size_t before = server->count("readAllMessages");
        ui()->pushWindow(window);
        // The busy overlay of the request takes every touch until the answer.
        EXPECT_TRUE(answered("readAllMessages", before + 1));
        return window;
    }
    // Lists the rows from the bottom up, so the newest report is last. The pointers are borrowed
    // from the tree: after anything that rebuilds the list, the rows have to be fetched again.
    std::vector<engine::Node*> cells(KwMessageWindow* window)
    {
        std::vector<engine::Node*> out;
        for (engine::Node* child : window->getScrollLayer()->_internalNode->getChildren()) out.push_back(child);
        return out;
    }
    // Gives nullptr when there is no row, and the first row plus a failed expectation when there
    // are several. Tests that go on to use the cell assert on it first.
    engine::Node* onlyCell(KwMessageWindow* window)
    {
        std::vector<engine::Node*> all = cells(window);
        EXPECT_EQ(1u, all.size());
        return all.empty() ? nullptr : all.front();
    }
};

// Without reports the scroll layer must still exist, only without children.
TEST_F(ReportWindow, AnEmptyListShowsTheEmptyScrollLayer)
{
    KwMessageWindow* window = open();
    ASSERT_NE(nullptr, window->getScrollLayer());
    EXPECT_TRUE(cells(window).empty());
}

TEST_F(ReportWindow, TheHighestIdStandsOnTop)
{
    // Added out of order on purpose, so that the result does not hang on the order of insertion.
    report(10, 1);
    report(30, 1);
    report(20, 1);
    KwMessageWindow* window = open();
    std::vector<engine::Node*> rows = cells(window);
    ASSERT_EQ(3u, rows.size());
    // Rows are 105 high and y grows upwards: id 10 stands at 0, id 20 at 105 and id 30 at 210,
    // which makes the content 3 * 105 = 315 high.
    EXPECT_FLOAT_EQ(0, rows[0]->getPositionY());
    EXPECT_FLOAT_EQ(105, rows[1]->getPositionY());
    EXPECT_FLOAT_EQ(210, rows[2]->getPositionY());
    // The button's tag carries the report's id, which shows which report a row was built from.
    EXPECT_EQ(30, layerShowing(rows[2], "ZB_btn_fuchou.png")->getTag());
    EXPECT_EQ(10, layerShowing(rows[0], "ZB_btn_fuchou.png")->getTag());
    EXPECT_FLOAT_EQ(315, window->getScrollLayer()->_internalNode->getContentSize().height);
}

// One row of expectations for a report kind. "Nothing shown" is an empty string and never a null
// pointer, because the test dereferences the texts and builds std::string from them.
struct KindCase {
    int kind;
    const char* label;       // "" none
    const char* description; // "" none
    const char* silver;      // "" none
    const char* silverFont;
    const char* exploit;     // "" none
    bool bubble;
    const char* action;      // "" none
};
// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << "kind " << c.kind; }

class ReportKind : public ReportWindow, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ReportKind, DrawsItsLabelAmountsBubbleAndButton)
{
    const KindCase& c = GetParam();
    KwMessage* m = report(1, c.kind, 500, 7);
    // Set for every kind, so a kind without a bubble is shown to leave the words out even when the
    // report has some.
    m->text = "来战";
    engine::Node* cell = onlyCell(open());
    ASSERT_NE(nullptr, cell);
    // Goes through all three labels, so the wrong ones are checked to be absent as well as the
    // right one present.
    for (const char* frame : {"ZB_lbl_taofa.png", "ZB_lbl_luecheng.png", "ZB_lbl_bishi.png"})
        EXPECT_EQ(std::string(c.label) == frame, sprite(cell, frame) != nullptr) << frame;
    if (*c.description) {
        // Every description names the other player where its text holds the placeholder.
        EXPECT_NE(nullptr, ttfLabel(cell, c.description));
    }
    // Tests the first character: an empty text means that the coin must not be drawn either.
    EXPECT_EQ(*c.silver != 0, sprite(cell, "main_silver_coin.png") != nullptr);
    if (*c.silver) {
        engine::LabelBMFont* silver = bmLabel(cell, c.silver);
        ASSERT_NE(nullptr, silver);
        EXPECT_EQ(c.silverFont, silver->getFntFile());
    }
    EXPECT_EQ(*c.exploit != 0, sprite(cell, "main_icon_zhangong.png") != nullptr);
    if (*c.exploit) {
        EXPECT_NE(nullptr, bmLabel(cell, c.exploit));
    }
    EXPECT_EQ(c.bubble, sprite(cell, "ZB_duihuakuang.png") != nullptr);
    EXPECT_EQ(c.bubble, ttfLabel(cell, "来战") != nullptr);
    // At most one of the two buttons may show; for kind 5 the action is empty, so both must be
    // missing.
    for (const char* frame : {"ZB_btn_fuchou.png", "ZB_btn_bishi.png"})
        EXPECT_EQ(std::string(c.action) == frame, layerShowing(cell, frame) != nullptr) << frame;
    // Every kind, known or not, shows the other player, the age and the make-foe button.
    EXPECT_NE(nullptr, ttfLabel(cell, "袁绍"));
    EXPECT_NE(nullptr, bmLabel(cell, "少于1分钟前"));
    EXPECT_NE(nullptr, layerShowing(cell, "ZB_btn_chengweiyuanjia_nor.png"));
}

// The sign follows who lost the silver: the same 500 is "-500" in white when the lord was raided
// (kind 1) and "+500" in yellow when he raided (kind 2). Kind 9 is drawn like kind 3, and kind 5
// stands for a kind the window has no drawing for.
INSTANTIATE_TEST_SUITE_P(
    Reports, ReportKind,
    ::testing::Values(
        KindCase{1, "ZB_lbl_taofa.png", "袁绍讨伐了主公", "-500", "Font/white_24.fnt", "", false, "ZB_btn_fuchou.png"},
        KindCase{2, "ZB_lbl_taofa.png", "主公讨伐了袁绍", "+500", "Font/yellow_24.fnt", "+7", false, "ZB_btn_bishi.png"},
        KindCase{3, "ZB_lbl_luecheng.png", "袁绍掠夺了主公的城池", "-500", "Font/white_24.fnt", "-7", true,
                 "ZB_btn_fuchou.png"},
        KindCase{8, "ZB_lbl_bishi.png", "袁绍鄙视了主公", "", "", "", true, "ZB_btn_fuchou.png"},
        KindCase{9, "ZB_lbl_luecheng.png", "袁绍掠夺了主公的城池", "-500", "Font/white_24.fnt", "-7", true,
                 "ZB_btn_fuchou.png"},
        KindCase{5, "", "", "", "", "", false, ""}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return "Kind" + std::to_string(info.param.kind); });

// One row for the exploit line; d2 goes into the report's data2 with its sign.
struct ExploitCase {
    const char* name;
    int kind;
    int d2;
    unsigned level;      // 20 has the exploit system, 10 not yet
    const char* shown;   // "" no exploit line
    const char* font;
    bool tinted;
};
void PrintTo(const ExploitCase& c, std::ostream* os) { *os << c.name; }

class ReportExploit : public ReportWindow, public ::testing::WithParamInterface<ExploitCase> {};

TEST_P(ReportExploit, KeepsTheSignOfTheSecondAmount)
{
    const ExploitCase& c = GetParam();
    // Set before the window opens, because the level decides whether the exploit line is built at
    // all.
    player()->level = c.level;
    report(1, c.kind, 100, c.d2);
    engine::Node* cell = onlyCell(open());
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ(*c.shown != 0, sprite(cell, "main_icon_zhangong.png") != nullptr);
    // With no line expected there is no label whose font or tint could be read.
    if (!*c.shown) return;
    engine::LabelBMFont* label = bmLabel(cell, c.shown);
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(c.font, label->getFntFile());
    // Losses are tinted 190, 30, 36 and gains are not, so the tint has to agree with the sign.
    engine::Color3B tint = label->getColor();
    EXPECT_EQ(c.tinted, tint.r == 190 && tint.g == 30 && tint.b == 36);
}

// For kind 2 data2 is a signed change: -5 shows "-5" and 7 shows "+7". For kind 3 it is the amount
// taken, so 4 shows "-4", while a negative amount shows nothing. Zero shows nothing in either
// kind.
INSTANTIATE_TEST_SUITE_P(Reports, ReportExploit,
                         ::testing::Values(ExploitCase{"RaidWonLost5", 2, -5, 20, "-5", "Font/white_24.fnt", true},
                                           ExploitCase{"RaidWonGained7", 2, 7, 20, "+7", "Font/yellow_24.fnt", false},
                                           ExploitCase{"RaidWonNothing", 2, 0, 20, "", "", false},
                                           ExploitCase{"RaidWonLocked", 2, 7, 10, "", "", false},
                                           ExploitCase{"PlunderTook4", 3, 4, 20, "-4", "Font/white_24.fnt", true},
                                           ExploitCase{"PlunderNegative", 3, -4, 20, "", "", false},
                                           ExploitCase{"PlunderZero", 3, 0, 20, "", "", false}),
                         [](const ::testing::TestParamInfo<ExploitCase>& info) { return info.param.name; });

// A plain TEST is enough, because ageText is static and needs neither window nor server.
TEST(ReportAge, ReadsInMinutesHoursOrDays)
{
    // The ages are in minutes and each pair sits on the edge of a unit. Parts of a unit are
    // dropped: 1439 is one minute short of 24 hours and reads 23 hours, and 4000 / 1440 = 2.8
    // reads 2 days.
    const std::pair<unsigned, const char*> cases[] = {{0, "少于1分钟前"}, {59, "59分钟前"}, {60, "1小时前"},
                                                      {1439, "23小时前"}, {1440, "1天前"}, {4000, "2天前"}};
    for (const auto& c : cases) EXPECT_EQ(c.second, KwMessageWindow::ageText(c.first)) << c.first;
}

TEST_F(ReportWindow, ABubbleNeedsWordsAndAPresetAlwaysHasThem)
{
    // Kind 3 can have a bubble, but this report has no text, so none may be drawn.
    report(1, 3);
    KwMessageWindow* window = open();
    EXPECT_EQ(nullptr, sprite(onlyCell(window), "ZB_duihuakuang.png"));
    ui()->popWindow();
    // The text stays empty; the preset id alone must supply the words.
    player()->messages[0]->textTypeID = 10013501;
    window = open();
    EXPECT_NE(nullptr, ttfLabel(onlyCell(window), "搜索功能暂未开放"));
}

TEST_F(ReportWindow, NewReportsAreLightOnlyUntilTheFirstRebuild)
{
    report(1, 1)->isNew = true;
    report(2, 1)->isNew = true;
    KwMessageWindow* window = open();
    EXPECT_EQ(2u, sprites(window, "ZB_bg_light.png").size());
    // Opening clears the flags in the data while the cells already drawn stay light.
    EXPECT_FALSE(player()->messages[0]->isNew);
    // A provoke message makes the window build its list again, now from the cleared flags, so both
    // cells turn normal.
    KwMessageManager::shared()->postMessage(MESSAGE_PROVOKE_SUCCESS, nullptr);
    EXPECT_EQ(0u, sprites(window, "ZB_bg_light.png").size());
    EXPECT_EQ(2u, sprites(window, "ZB_bg_nor.png").size());
}

TEST_F(ReportWindow, AWonCounterAttackShowsTheReplayFirstAndOffersOnlyThePaidOneAfter)
{
    report(7, 1);
    KwMessageWindow* window = open();
    tap(layerShowing(onlyCell(window), "ZB_btn_fuchou.png"));
    ASSERT_TRUE(answered("freeCounterattack"));
    EXPECT_EQ(7, onlyParams("freeCounterattack")->objectForKey("msgID")->integer);
    // Index 0 is the front popup: the replay must cover the result, which is already open behind
    // it.
    EXPECT_NE(nullptr, dynamic_cast<KwVSPopup*>(popupAt(0)));
    EXPECT_NE(nullptr, findPopup<KwFightResultPopup>());
    // The cell is fetched again because the answer rebuilt the list.
    EXPECT_NE(nullptr, layerShowing(onlyCell(window), "ZB_btn_zhuisha.png"));
}

TEST_F(ReportWindow, ACounterAttackRebuildsTheListWhereItWasScrolled)
{
    for (unsigned id : {5u, 6u, 7u}) report(id, 1);
    KwMessageWindow* window = open();
    engine::Node* rows = window->getScrollLayer()->_internalNode;
    engine::RetainGuard keepRows(rows); // its address cannot go to the new list
    rows->setPositionY(260);
    // Rows count from the bottom, so at(1) is report 6, the middle one.
    tap(layerShowing(cells(window).at(1), "ZB_btn_fuchou.png"));
    ASSERT_TRUE(answered("freeCounterattack"));
    ASSERT_NE(nullptr, findPopup<KwFightResultPopup>());
    EXPECT_NE(rows, window->getScrollLayer()->_internalNode) << "the list was built again";
    // The new list must take over the offset of 260 instead of jumping back to its start.
    EXPECT_FLOAT_EQ(260, window->getScrollLayer()->_internalNode->getPositionY());
}

TEST_F(ReportWindow, ThePaidCounterAttackShowsItsPriceAndSendsOnYes)
{
    KwMessage* m = report(7, 3);
    // One win already makes the cell offer the paid button in place of the free one.
    m->counterattackWins = 1;
    KwEnemyFightInfo* info = new KwEnemyFightInfo();
    info->goldTimes = 1;
    // The info is found by the opponent's id, here 607, and its goldTimes of 1 lifts the price
    // from 25 to 35.
    player()->enemiesRevengeInfo[m->playerID] = info;
    KwMessageWindow* window = open();
    tap(layerShowing(onlyCell(window), "ZB_btn_zhuisha.png"));
    EXPECT_EQ("复仇需要花费35元宝（今日已付费复仇1次），确定吗？", dialogText());
    yes();
    ASSERT_TRUE(server->waitForCalls(1, kwtest::kPatienceMs, "GoldCounterattack"));
    EXPECT_EQ(7, onlyParams("GoldCounterattack")->objectForKey("msgID")->integer);
}

TEST_F(ReportWindow, APaidCounterAttackOnAReportTrimmedMeanwhileDoesNothing)
{
    report(7, 1)->counterattackWins = 1;
    KwMessageWindow* window = open();
    engine::Node* button = layerShowing(onlyCell(window), "ZB_btn_zhuisha.png");
    // Only the data goes; the window keeps its old cell. The button still knows id 7, which the
    // lookup on the tap no longer finds.
    delete player()->messages[0];
    player()->messages.clear();
    tap(button);
    EXPECT_EQ(nullptr, headDialog());
    // Settling first matters: a count taken right after the tap could miss a request still on its
    // way.
    ASSERT_TRUE(settle());
    EXPECT_EQ(0u, server->count("GoldCounterattack"));
}

// Ties the number of wins to the button the cell then offers and the request that button must end
// in.
struct ReportProtectionCase {
    const char* name;
    unsigned counterattackWins;
    const char* button;
    const char* method;
};
void PrintTo(const ReportProtectionCase& c, std::ostream* os) { *os << c.name; }

class ReportProtection : public ReportWindow, public ::testing::WithParamInterface<ReportProtectionCase> {};

TEST_P(ReportProtection, WhileItRunsACounterAttackAsksFirstAndAPaidOneThenItsPrice)
{
    KwBuff* protection = new KwBuff();
    protection->remainSec = 100;
    // The buff has to be in place before the tap, which is what brings up the warning.
    player()->protectExploitBuff = protection;
    report(7, 1)->counterattackWins = GetParam().counterattackWins;
    KwMessageWindow* window = open();
    tap(layerShowing(onlyCell(window), GetParam().button));
    EXPECT_EQ("主公正处于保护状态，出战将失去保护，确定吗？", dialogText());
    // Nothing may be sent while the warning still waits for its answer.
    ASSERT_TRUE(settle());
    EXPECT_EQ(0u, server->count(GetParam().method));
    yes();
    // Gives the first dialog time to go and the price dialog, if there is one, time to take its
    // place.
    step.frames(2);
    if (GetParam().counterattackWins != 0) {
        // The lord has no revenge record for this opponent, so the price is the base of 25 with 0
        // paid revenges.
        EXPECT_EQ("复仇需要花费25元宝（今日已付费复仇0次），确定吗？", dialogText());
        yes();
    } else {
        EXPECT_EQ("", dialogText());
    }
    ASSERT_TRUE(server->waitForCalls(1, kwtest::kPatienceMs, GetParam().method));
    EXPECT_EQ(7, onlyParams(GetParam().method)->objectForKey("msgID")->integer);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ReportProtection,
    ::testing::Values(ReportProtectionCase{"Free", 0, "ZB_btn_fuchou.png", "freeCounterattack"},
                      ReportProtectionCase{"Paid", 1, "ZB_btn_zhuisha.png", "GoldCounterattack"}),
    [](const ::testing::TestParamInfo<ReportProtectionCase>& info) { return info.param.name; });

TEST_F(ReportWindow, ARevengeWinAtTheLimitLeavesOnlyThePaidCounterAttack)
{
    KwMessage* m = report(7, 1);
    KwEnemyFightInfo* info = new KwEnemyFightInfo();
    // The report itself has no win; the three wins over this opponent alone reach the limit and
    // take the free button away.
    info->winTimes = 3;
    player()->enemiesRevengeInfo[m->playerID] = info;
    EXPECT_NE(nullptr, layerShowing(onlyCell(open()), "ZB_btn_zhuisha.png"));
}

TEST_F(ReportWindow, DespiseOpensTheProvokePopupOnceAndThenOnlyANotice)
{
    report(4, 2);
    KwMessageWindow* window = open();
    tap(layerShowing(onlyCell(window), "ZB_btn_bishi.png"));
    KwFlauntPopup* flaunt = findPopup<KwFlauntPopup>();
    ASSERT_NE(nullptr, flaunt);
    EXPECT_EQ(4u, flaunt->getMsgID());
    ui()->popPopup();
    // Set by hand in place of a server answer; the message after it makes the window redraw the
    // cell with the spent button.
    player()->messages[0]->isProvoked = true;
    KwMessageManager::shared()->postMessage(MESSAGE_PROVOKE_SUCCESS, nullptr);
    tap(layerShowing(onlyCell(window), "ZB_btn_bishi_no.png"));
    // Compares the whole list, so a second notice would fail as well.
    EXPECT_EQ(std::vector<std::string>{"主公， 我们已经鄙视过了"}, hudNotices());
}

TEST_F(ReportWindow, MakingAFoeSendsTheOtherPlayer)
{
    report(4, 1);
    tap(layerShowing(onlyCell(open()), "ZB_btn_chengweiyuanjia_nor.png"));
    ASSERT_TRUE(answered("addEnemy"));
    EXPECT_EQ(604, onlyParams("addEnemy")->objectForKey("enemyID")->integer);
}

TEST_F(ReportWindow, ALongNicknameKeepsTheDescriptionWhole)
{
    KwMessage* m = report(1, 9);
    // In UTF-8 the name takes 40 + 20 * 3 = 100 bytes and the ending 8 * 3 = 24, so the text has
    // 124 bytes. The assert on 120 keeps the case meaningful if either string is shortened.
    m->opponent->nickname = std::string(40, 'x') + "诸葛孔明诸葛孔明诸葛孔明诸葛孔明诸葛孔明";
    std::string whole = m->opponent->nickname + "掠夺了主公的城池";
    ASSERT_GT(whole.size(), 120u);
    engine::LabelTTF* description = ttfLabel(onlyCell(open()), whole);
    ASSERT_NE(nullptr, description);
    // The label keeps a fixed width of 150, so a long text does not widen it.
    EXPECT_FLOAT_EQ(150, description->getDimensions().width);
}

TEST_F(ReportWindow, AVisitThatBeginsClosesTheWindow)
{
    open();
    // Posted directly, without a request, to show that the message alone closes the window.
    KwMessageManager::shared()->postMessage(MESSAGE_REFRESH_CITY_INFO_SUCCESS, KwMessageObjectFromInt(3));
    EXPECT_EQ(nullptr, findWindow<KwMessageWindow>());
}

} // namespace

namespace {

TEST_F(ReportWindow, AReportWithoutItsOtherPlayerIsStillDrawn)
{
    KwMessage* m = report(1, 1);
    delete m->opponent;
    // Cleared after the delete and before the window opens, so the cell is built from a report
    // with a null opponent and not a dangling one.
    m->opponent = nullptr;
    engine::Node* cell = onlyCell(open());
    ASSERT_NE(nullptr, cell);
    EXPECT_NE(nullptr, layerShowing(cell, "ZB_btn_fuchou.png"));
}

} // namespace
