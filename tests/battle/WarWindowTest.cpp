// The battlefield window headless: the row of targets, the default choice, the chest bar, the
// refresh branches, the raid's guards and the answers it reacts to, through the real UI
// manager, player model and bus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BusRecorder.h"
#include "LabelTTF.h"
#include "ScreenTest.h"
#include "Sprite.h"
#include "VxButton.h"
#include "battle/KwRefreshEnemyDialog.h"
#include "battle/KwWarWindow.h"
#include "data/KwBuff.h"
#include "data/KwMessageManager.h"
#include "shell/KwDialog.h"

namespace {

// Whether a sprite of the frame is in the subtree.
bool hasFrame(const engine::Node* node, const std::string& frame)
{
    // Tests the node itself and then goes down its children, so the root counts too. The name must
    // match exactly.
    if (auto* s = dynamic_cast<const engine::Sprite*>(node); s && s->getFrameName() == frame) return true;
    for (const engine::Node* child : node->getChildren())
        if (hasFrame(child, frame)) return true;
    return false;
}

bool hasText(const engine::Node* node, const std::string& text)
{
    // Looks at LabelTTF nodes only, so a text drawn by another kind of label is not found, and the
    // whole string must be equal.
    if (auto* l = dynamic_cast<const engine::LabelTTF*>(node); l && l->getString() == text) return true;
    for (const engine::Node* child : node->getChildren())
        if (hasText(child, text)) return true;
    return false;
}

// Fills the player's target list, opens the real window over it and reads the result from the row,
// the dialogs and the bus. listEnemies() comes before open() where a test needs targets, because
// the row is drawn from the list. After that, tests tap buttons, call the handlers directly, or
// change the player and post the answer that makes the window redraw.
class WarWindowTest : public kwtest::ScreenTest {
protected:
    // Lists enemies 1..n with the given times defeated.
    void listEnemies(const std::vector<unsigned>& defeats)
    {
        // Ids start again at 1 on each call. A list made after clearing the old one therefore
        // reuses the low ids, and a shorter one lacks the high ones.
        unsigned id = 1;
        for (unsigned defeat : defeats) {
            KwPlayer* enemy = KwPlayer::create();
            enemy->id = id++;
            enemy->nickname = "enemy" + std::to_string(enemy->id);
            enemy->level = 7;
            enemy->defeat = defeat;
            player()->taoFaEnemies.push_back(enemy);
        }
    }
    KwWarWindow* open()
    {
        hud();
        // The list is fresh: opening posts 229 instead of asking the server.
        player()->enemyListFetched = true;
        player()->lastGetEnemyTime = 0;
        KwWarWindow* w = KwWarWindow::create();
        ui()->pushWindow(w);
        // Gives the opened window two frames before a test reads it.
        step.frames(2);
        return w;
    }
    KwDialog* frontDialog()
    {
        const engine::Array* dialogs = ui()->getDialogs();
        // The dialog at index 0 is taken as the front one. The result is null when there is none
        // or when it is of another class.
        return dialogs->count() ? dynamic_cast<KwDialog*>(dialogs->objectAtIndex(0)) : nullptr;
    }
};

// One list of defeats with the slots, the chosen enemy and the marks it must give; selected 0
// means no choice.
struct RowCase {
    const char* name;
    std::vector<unsigned> defeats;
    std::size_t slots;
    unsigned selected;
    std::size_t defeatedMarks;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class WarWindowRow : public WarWindowTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(WarWindowRow, DrawsOneSlotPerTargetAndChoosesTheFirstUnbeaten)
{
    const RowCase& c = GetParam();
    listEnemies(c.defeats);
    KwWarWindow* w = open();
    engine::Node* row = w->getEnemyListNode();
    // Stops here on a wrong count, since the loop and the checks after it rest on it.
    ASSERT_EQ(c.slots, row->getChildrenCount());
    std::size_t marks = 0;
    for (std::size_t i = 0; i < row->getChildrenCount(); ++i) {
        engine::Node* slot = row->getChildren()[i];
        // Tags count the slots from 1. Because listEnemies() numbers the enemies the same way, a
        // tag can be compared with the chosen enemy's id below.
        EXPECT_EQ(static_cast<int>(i + 1), slot->getTag());
        // Slot centres lie 96 apart from 48 on, so the third is at 48 + 2 * 96 = 240.
        EXPECT_FLOAT_EQ(48 + 96 * static_cast<float>(i), slot->getPositionX());
        EXPECT_EQ(KwWarWindow::SLOT_Z, slot->getZOrder());
        if (hasFrame(slot, "ZT_defeated.png")) ++marks;
        // Checked in both directions: the chosen slot has the highlight and the others must not
        // have it.
        EXPECT_EQ(static_cast<unsigned>(slot->getTag()) == c.selected,
                  slot->getChildByTag(KwWarWindow::HIGHLIGHT_TAG) != nullptr);
    }
    EXPECT_EQ(c.defeatedMarks, marks);
    EXPECT_EQ(c.selected, w->getSelectedEnemy());
    bool any = c.slots > 0;
    EXPECT_EQ(any, w->getDetectButton()->isVisible());
    // The raid shows either as its button or as the dark sprite, depending on how often the target
    // was beaten, so either one counts as shown.
    EXPECT_EQ(any, w->getRobButton()->isVisible() || w->getDarkRobSprite()->isVisible());
}

// The first unbeaten target is chosen, and the first of all when there is none. In the last row
// enemies 6 and 7 are unbeaten but not shown, so the choice falls back to 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, WarWindowRow,
    ::testing::Values(RowCase{"FiveFresh", {0, 0, 0, 0, 0}, 5, 1, 0}, RowCase{"ThreeFirstBeaten", {1, 0, 2}, 3, 2, 2},
                      RowCase{"AllBeatenTakesTheFirst", {1, 3, 2, 1, 1}, 5, 1, 5}, RowCase{"Empty", {}, 0, 0, 0},
                      RowCase{"SevenShowFive", {1, 1, 1, 1, 1, 0, 0}, 5, 1, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// One list of defeats with the chest bar it must give and the question that the refresh button
// must ask.
struct ChestCase {
    const char* name;
    std::vector<unsigned> defeats;
    const char* progress; // null: none
    bool glow;
    unsigned refreshText; // 0: refreshes at once
};
void PrintTo(const ChestCase& c, std::ostream* os) { *os << c.name; }

class WarWindowChest : public WarWindowTest, public ::testing::WithParamInterface<ChestCase> {};

TEST_P(WarWindowChest, CountFillsTheBarAndChoosesTheRefreshQuestion)
{
    const ChestCase& c = GetParam();
    listEnemies(c.defeats);
    KwWarWindow* w = open();
    engine::Node* reward = w->getRewardNode();
    const char* frames[] = {"ZT_bar_baoxiangjindu_01.png", "ZT_bar_baoxiangjindu_02.png", "ZT_bar_baoxiangjindu_03.png",
                            "ZT_bar_baoxiangjindu_04.png", "ZT_bar_baoxiangjindutiao.png"};
    // Goes through all five bars, so the expected one must be there and the others must not. A
    // null progress is tested before a string is made from it, and then no bar may show.
    for (const char* frame : frames) EXPECT_EQ(c.progress && std::string(c.progress) == frame, hasFrame(reward, frame)) << frame;
    EXPECT_EQ(c.glow, hasFrame(reward, "ZT_light.png"));

    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_BOX_CLICKED});
    tap(w->getBoxButton());
    // The click is announced whether or not the chest is ready; the row with nothing beaten
    // expects it too.
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_BOX_CLICKED));

    tap(w->getRefreshButton());
    KwDialog* dialog = frontDialog();
    // With nothing beaten a refresh loses nothing, so no question may be asked.
    if (c.refreshText == 0) {
        EXPECT_EQ(nullptr, dialog);
    } else {
        ASSERT_NE(nullptr, dialog);
        EXPECT_TRUE(hasText(dialog, KwStaticInfo::shared()->getTextByID(c.refreshText)));
    }
}

// Places missing from a row of five count as beaten: three listed with one beaten give 2 + 1 = 3.
// A target counts once however often it was beaten, so 1, 2, 0, 1, 1 gives 4 and not 5. A full bar
// asks the question 10012721, a part-filled one 10012722.
INSTANTIATE_TEST_SUITE_P(Chests, WarWindowChest,
                         ::testing::Values(ChestCase{"Zero", {0, 0, 0, 0, 0}, nullptr, false, 0},
                                           ChestCase{"ThreeOfThreeListed", {1, 0, 0}, "ZT_bar_baoxiangjindu_03.png", false, 10012722},
                                           ChestCase{"FourOfFive", {1, 2, 0, 1, 1}, "ZT_bar_baoxiangjindu_04.png", false, 10012722},
                                           ChestCase{"Five", {1, 1, 2, 1, 1}, "ZT_bar_baoxiangjindutiao.png", true, 10012721},
                                           // More than five beaten still make one ready chest,
                                           // which a refresh would lose: the warning is asked.
                                           ChestCase{"SixOfSeven", {1, 1, 1, 1, 1, 1, 0}, "ZT_bar_baoxiangjindutiao.png",
                                                     true, 10012721}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WarWindowTest, RefreshDuringTheCooldownCountsDownAndClosesItself)
{
    // All five are beaten, so without the cool-down the tap would bring the question about the
    // ready chest. The countdown dialog must come before it.
    listEnemies({1, 1, 1, 1, 1});
    KwWarWindow* w = open();
    // Set by hand after opening and read when the button is tapped.
    player()->refreshEnemyRemainSec = 75;
    tap(w->getRefreshButton());
    step.frames(2);
    auto* dialog = dynamic_cast<KwRefreshEnemyDialog*>(frontDialog());
    ASSERT_NE(nullptr, dialog);
    engine::RetainGuard keepDialog(dialog); // read and compared after it may have closed itself
    EXPECT_EQ("75s", dialog->getCountDownLabel()->getString());
    player()->refreshEnemyRemainSec = 1;
    // The dialog follows the player's remaining seconds on each tick, so the test lowers the value
    // first and then posts the tick itself.
    KwMessageManager::shared()->postMessage(MESSAGE_COUNTDOWN_TICK, nullptr);
    step.frames(2);
    ASSERT_EQ(dialog, frontDialog()) << "open until the cooldown is over";
    EXPECT_EQ("1s", dialog->getCountDownLabel()->getString());
    // One second left still keeps it open, as checked above; it closes on the tick that finds
    // zero.
    player()->refreshEnemyRemainSec = 0;
    KwMessageManager::shared()->postMessage(MESSAGE_COUNTDOWN_TICK, nullptr);
    step.frames(2);
    EXPECT_EQ(0u, ui()->getDialogs()->count());
}

TEST_F(WarWindowTest, RaidAsksFirstUnderTheProtectionBuffAndNeverForAThriceBeatenTarget)
{
    // Three defeats bar a raid, so the default choice skips the first target and the dark sprite
    // replaces the button once it is clicked.
    listEnemies({3, 0});
    KwBuff protect;
    protect.remainSec = 30;
    // A heap copy, because the player keeps a pointer and the local buff ends with the test body.
    player()->protectExploitBuff = new KwBuff(protect);
    KwWarWindow* w = open();
    ASSERT_EQ(2u, w->getSelectedEnemy()); // the first has been beaten thrice, the second not
    w->_onEnemyClick(w->getEnemyListNode()->getChildByTag(1)->getChildren().back());
    EXPECT_TRUE(w->getDarkRobSprite()->isVisible());
    EXPECT_FALSE(w->getRobButton()->isVisible());
    // The button is hidden for this target, so the handler is called directly. It has to refuse by
    // itself, even before the question about the buff.
    w->_onRobClick(nullptr);
    EXPECT_EQ(nullptr, frontDialog());

    w->_onEnemyClick(w->getEnemyListNode()->getChildByTag(2)->getChildren().back());
    EXPECT_TRUE(w->getRobButton()->isVisible());
    tap(w->getRobButton());
    KwDialog* dialog = frontDialog();
    ASSERT_NE(nullptr, dialog);
    // For a target that may be raided, the running protection turns the tap into this question.
    EXPECT_TRUE(hasText(dialog, KwStaticInfo::shared()->getTextByID(10050112)));
}

TEST_F(WarWindowTest, RaidAndReconWithNoTargetDoNothing)
{
    KwWarWindow* w = open();
    kwtest::BusRecorder bus;
    // With an empty list the buttons are hidden, so the handlers are called directly to show that
    // they guard against having no target themselves.
    w->_onRobClick(nullptr);
    w->_onDetectClick(nullptr);
    w->_taofa(nullptr);
    EXPECT_EQ(nullptr, frontDialog());
    // No loading start means that no request went out.
    EXPECT_EQ(0, bus.count(MESSAGE_LOADING_START));
}

TEST_F(WarWindowTest, AnswersRedrawTheRowAndKeepOrDropTheChoice)
{
    listEnemies({0, 0, 0});
    KwWarWindow* w = open();
    // Picks the third by hand, because the default would be the first and a lost choice could not
    // be told from a kept one.
    w->_onEnemyClick(w->getEnemyListNode()->getChildByTag(3)->getChildren().back());
    ASSERT_EQ(3u, w->getSelectedEnemy());

    // A raid on it: the row is redrawn with the mark, the choice stays.
    player()->taoFaEnemies[2]->defeat = 1;
    KwMessageManager::shared()->postMessage(MESSAGE_TAOFA_SUCCESS, nullptr);
    // The first two are still unbeaten, so the default rule would give 1 here. Staying on 3 shows
    // that the choice was kept though its target is now beaten.
    EXPECT_EQ(3u, w->getSelectedEnemy());
    EXPECT_TRUE(hasFrame(w->getEnemyListNode()->getChildByTag(3), "ZT_defeated.png"));
    EXPECT_NE(nullptr, w->getEnemyListNode()->getChildByTag(3)->getChildByTag(KwWarWindow::HIGHLIGHT_TAG));

    // A new list without it: the kept choice is dropped and the default rule chooses again.
    VxFreeVector(&player()->taoFaEnemies);
    // The new list holds ids 1 and 2 only, so the chosen 3 is gone. The first is beaten, and the
    // rule therefore lands on 2.
    listEnemies({1, 0});
    KwMessageManager::shared()->postMessage(MESSAGE_PLAYER_ATTRIBUTES_CHANGED, nullptr);
    KwMessageManager::shared()->postMessage(MESSAGE_TAOFA_SUCCESS, nullptr);
    EXPECT_EQ(2u, w->getSelectedEnemy());

    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_ENEMY_LIST_SHOWN});
    w->_onEnemyClick(w->getEnemyListNode()->getChildByTag(1)->getChildren().back());
    // A refreshed list drops the choice even when the enemy is still in it: 1 was clicked and is
    // listed, yet the default 2 comes back.
    KwMessageManager::shared()->postMessage(MESSAGE_REFRESH_ENEMY_SUCCESS, nullptr);
    EXPECT_EQ(2u, w->getSelectedEnemy());
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_ENEMY_LIST_SHOWN));
}

TEST_F(WarWindowTest, CityAnswerClosesTheWindowAsAVisitFromIt)
{
    listEnemies({0});
    VxSound* sound = VxSound::shared();
    // Taken before the window opens, since opening adds one level of music and closing must take
    // that one off again.
    std::size_t depth = sound->musicDepth();
    open();
    EXPECT_EQ(depth + 1, sound->musicDepth());
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_WAR_WINDOW_CLOSED});
    // The answer to a city visit closes the window by itself, with no tap on its close button.
    KwMessageManager::shared()->postMessage(MESSAGE_REFRESH_CITY_INFO_SUCCESS, KwMessageObjectFromInt(1));
    step.frames(2);
    EXPECT_EQ(nullptr, findWindow<KwWarWindow>());
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_WAR_WINDOW_CLOSED));
    // The player now looks at another city, so the HUD must no longer count as being at home.
    EXPECT_FALSE(hud()->isInMyHome());
    EXPECT_EQ(depth, sound->musicDepth());
}

TEST_F(WarWindowTest, ChestAnswersRefreshTheRowAtOnce)
{
    // Five beaten targets and a running cool-down would each make the refresh button open a
    // dialog. The chest answers must pass by both.
    listEnemies({1, 1, 1, 1, 1});
    KwWarWindow* w = open();
    kwtest::BusRecorder bus({MESSAGE_LOADING_START});
    // Each answer asks for a new row without a question or a cool-down check.
    player()->refreshEnemyRemainSec = 60;
    KwMessageManager::shared()->postMessage(MESSAGE_PICK_BOX_SUCCESS, nullptr);
    EXPECT_EQ(1, bus.count(MESSAGE_LOADING_START));
    // A failed pick asks for a new row just as a successful one does, so the count rises to two.
    KwMessageManager::shared()->postMessage(MESSAGE_PICK_BOX_FAIL, nullptr);
    EXPECT_EQ(2, bus.count(MESSAGE_LOADING_START));
    EXPECT_EQ(0u, ui()->getDialogs()->count());
    // The old row stays on screen while the new one is awaited.
    EXPECT_EQ(5u, w->getEnemyListNode()->getChildrenCount());
}

TEST_F(WarWindowTest, RefreshWithNothingBeatenAsksNothingAndSends)
{
    listEnemies({0, 0, 0, 0, 0});
    KwWarWindow* w = open();
    // Made after opening, so a loading start from the opening itself is not counted.
    kwtest::BusRecorder bus({MESSAGE_LOADING_START});
    tap(w->getRefreshButton());
    EXPECT_EQ(1, bus.count(MESSAGE_LOADING_START));
    EXPECT_EQ(nullptr, frontDialog());
}

} // namespace
