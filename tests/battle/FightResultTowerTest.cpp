// The fight-result popup after a tower fight: where closing leads (the cleared popup, the
// climb window), the defence-tower reminder and fight again with its music hand-over.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BusRecorder.h"
#include "LabelBMFont.h"
#include "Sprite.h"
#include "VxButton.h"
#include "ScreenTest.h"
#include "battle/KwFightResultPopup.h"
#include "battle/KwFightTowerWindow.h"
#include "battle/KwTowerFinishPopup.h"
#include "battle/KwTowerNoticePopup.h"
#include "battle/KwVSPopup.h"
#include "data/KwLootResult.h"
#include "generals/KwWuJiangYingWindow.h"
#include "data/KwMessageManager.h"

namespace {

constexpr unsigned kRoof = 10;       // the attack tower's tenth and last floor
constexpr unsigned kUnlockFloor = 5; // "defence_tower_unlock_ID"

// The tests reach the popup through the helper below, while each expectation looks through the UI
// manager for what is open. Popups are therefore found by type, and a popup left over from an
// earlier round of a loop can satisfy or spoil a later check.
class FightResultTowerTest : public kwtest::ScreenTest {
protected:
    // Builds a loot result by hand and sends it through the popup's own factory, so no fight has
    // to run. The result is not deleted here, and the defaults give an attack-tower fight without
    // the reminder.
    KwFightResultPopup* show(unsigned floor, bool won, bool remind = false, FIGHT_TYPE type = FIGHT_TYPE_ATTACK_TOWER)
    {
        hud();
        auto* r = new KwLootResult(nullptr);
        r->floorID = floor;
        r->won = won;
        r->remindDefenseUnlock = remind;
        // The opponent is taken from the result itself, which was built without a player, so the
        // popup and its result speak of the same one.
        KwFightResultPopup* popup = KwFightResultPopup::popupWithResult(player(), r->opponent, r, type);
        ui()->pushPopupAtFront(popup);
        // A frame passes before the popup is handed back, so a test acts on one that has already
        // been through the loop.
        step.frames(1);
        return popup;
    }
};

struct CloseCase {
    const char* name;
    unsigned floor;
    bool won;
    bool cleared; // the tower-cleared popup replaces the result, else the climb window opens
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class FightResultTowerClose : public FightResultTowerTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(FightResultTowerClose, LeadsToTheClearedPopupOrBackToTheClimb)
{
    const CloseCase& c = GetParam();
    // The recorder listens before the popup exists, so the single message expected at the end also
    // rules out one posted on opening.
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_FIGHT_RESULT_CLOSED});
    KwFightResultPopup* popup = show(c.floor, c.won);
    // The test closes by the back key, which means something here only if the popup takes that
    // key, hence the assertion that stops the test.
    ASSERT_TRUE(popup->isConsumeKeyBack());
    ui()->keyBackClicked();
    step.frames(2);
    EXPECT_EQ(nullptr, findPopup<KwFightResultPopup>());
    // Exactly one of the two destinations is expected: a case with cleared true wants the finish
    // popup and no climb window, and the others want the reverse.
    EXPECT_EQ(c.cleared, findPopup<KwTowerFinishPopup>() != nullptr);
    EXPECT_EQ(!c.cleared, findWindow<KwFightTowerWindow>() != nullptr);
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_FIGHT_RESULT_CLOSED));
}

// Floor 10 won is the one cleared case. Floor 10 lost shows that the floor alone is not enough,
// and 9999 won shows that the roof must be matched exactly, since a test for "10 or higher" would
// pass it as cleared.
INSTANTIATE_TEST_SUITE_P(Towers, FightResultTowerClose,
                         ::testing::Values(CloseCase{"RoofWon", kRoof, true, true}, CloseCase{"RoofLost", kRoof, false, false},
                                           CloseCase{"LowerFloorWon", 3, true, false},
                                           CloseCase{"UnknownFloorIsNotCleared", 9999, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FightResultTowerTest, TheComparisonShowsTheTowersLordValueOnTheTowersSide)
{
    int atk = 0, def = 0;
    player()->getAttackAndDefenseWithoutGenerals(atk, def);
    // With equal values the popup could show the wrong one of the two and still pass, so the test
    // stops here.
    ASSERT_NE(atk, def);
    const struct {
        FIGHT_TYPE type;
        bool lordOnLeft; // the lord attacks from the left, or defends on the right
        unsigned left, right;
    } cases[] = {{FIGHT_TYPE_ATTACK_TOWER, true, static_cast<unsigned>(atk), 4321},
                 {FIGHT_TYPE_DEFENCE_TOWER, false, 4321, static_cast<unsigned>(def)}};
    hud();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Each round begins without the popup of the round before.
        ui()->removeAllUI();
        KwPlayer* tower = KwPlayer::create();
        tower->level = 30; // values of its own, which the tower's side must not show
        auto* r = new KwLootResult(tower);
        r->floorID = 3;
        // This figure is expected on the tower's side in both rounds: on the right when the lord
        // attacks, on the left when he defends.
        r->lordValue = 4321;
        KwPlayer* left = c.lordOnLeft ? player() : tower;
        KwPlayer* right = c.lordOnLeft ? tower : player();
        KwFightResultPopup* popup = KwFightResultPopup::popupWithResult(left, right, r, c.type);
        ui()->pushPopupAtFront(popup);
        step.frames(1);
        // The value beside each caption of the lord line.
        auto valueBeside = [&](const char* caption) -> std::string {
            // The tree is flattened first, each parent before its children, because the caption
            // and its value are then looked up in two separate passes.
            std::vector<engine::Node*> all;
            // A std::function is needed because the lambda calls itself by name.
            std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
                for (engine::Node* child : n->getChildren()) {
                    all.push_back(child);
                    walk(child);
                }
            };
            walk(popup->getGeneralsNode());
            engine::Node* label = nullptr;
            // The loop does not stop at a match, so of several sprites with this frame the last in
            // tree order would count.
            for (engine::Node* n : all)
                if (auto* sprite = dynamic_cast<engine::Sprite*>(n))
                    if (sprite->getFrameName() == caption) label = sprite;
            if (!label) return "(no caption)";
            // The value is recognised by its place: same parent, same height and exactly 68 to the
            // right of the caption. Positions can be compared only under one parent, and moving
            // either node in the popup's layout makes this return "(no value)".
            for (engine::Node* n : all)
                if (auto* value = dynamic_cast<engine::LabelBMFont*>(n))
                    if (value->getParent() == label->getParent() && value->getPositionY() == label->getPositionY() &&
                        value->getPositionX() == label->getPositionX() + 68)
                        return value->getString();
            return "(no value)";
        };
        // The attack round expects the lord's attack here and 4321 below; the defence round
        // expects 4321 here and the lord's defence below.
        EXPECT_EQ(std::to_string(c.left), valueBeside("label_zhugonggongji.png"));
        EXPECT_EQ(std::to_string(c.right), valueBeside("label_zhugongfangyu.png"));
    }
}

TEST_F(FightResultTowerTest, AdjustingTheLineUpAfterATowerDefeatOpensTheCampInFront)
{
    for (FIGHT_TYPE type : {FIGHT_TYPE_ATTACK_TOWER, FIGHT_TYPE_DEFENCE_TOWER}) {
        SCOPED_TRACE(type);
        ui()->removeAllUI();
        KwFightResultPopup* popup = show(3, false, false, type);
        ASSERT_NE(nullptr, popup->getEmbattleButton());
        tap(popup->getEmbattleButton());
        step.frames(2);
        EXPECT_EQ(nullptr, findPopup<KwFightResultPopup>());
        const engine::Array* windows = ui()->getWindows();
        // Checked first because the index below is count() - 1, which is no valid index for an
        // empty list.
        ASSERT_GT(windows->count(), 0u);
        auto* camp = dynamic_cast<KwWuJiangYingWindow*>(windows->objectAtIndex(windows->count() - 1));
        ASSERT_NE(nullptr, camp) << "the camp is the window in front";
        EXPECT_EQ(-1, camp->getGeneralSlot());
    }
}

TEST_F(FightResultTowerTest, TheDefenceTowerReminderNeedsAllFourConditions)
{
    struct Case {
        unsigned floor, best;
        bool won, remind, notice;
    };
    // The first case meets all four conditions and each later one breaks a single condition: floor
    // 4 instead of 5, best floor 4, a lost fight, no reminder flag.
    const Case cases[] = {
        {kUnlockFloor, kUnlockFloor, true, true, true},  {4, kUnlockFloor, true, true, false},
        {kUnlockFloor, 4, true, true, false},            {kUnlockFloor, kUnlockFloor, false, true, false},
        {kUnlockFloor, kUnlockFloor, true, false, false},
    };
    for (const Case& c : cases) {
        // Set before the popup is built, so the case's value holds whether it is read on opening
        // or on closing.
        player()->atkBestFloor = c.best;
        KwFightResultPopup* popup = show(c.floor, c.won, c.remind);
        popup->closePopup();
        step.frames(2);
        EXPECT_EQ(c.notice, findPopup<KwTowerNoticePopup>() != nullptr) << c.floor << " " << c.best;
        // The first case leaves a notice open; without a fresh manager the later cases would find
        // it and fail.
        KwUIManager::purge();
        KwUIManager::shared();
    }
}

TEST_F(FightResultTowerTest, FightAgainReplacesThePopupAndTheMusicComesBackAtTheSecondClose)
{
    // Sound starts audible, so the mute seen below comes from showing the popup.
    VxSound::shared()->setIsMusicMute(false);
    KwFightResultPopup* first = show(3, false);
    // Without this reference the first popup could be freed and the second allocated at the same
    // address, and the comparison of the two pointers would fail by chance.
    engine::RetainGuard keepFirst(first); // compared with the popup that replaces it
    ASSERT_NE(nullptr, first->getFightAgainButton());
    EXPECT_TRUE(VxSound::shared()->isMusicMute());

    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_FIGHT_RESULT_CLOSED});
    auto* next = new KwLootResult(nullptr);
    next->floorID = 3;
    next->won = true;
    KwMessageManager::shared()->postMessage(MESSAGE_FIGHT_TOWER_SUCCESS, next);
    step.frames(2);
    // Replacing the popup does not count as closing it: the count stays 0 here and reaches 1 at
    // the second close.
    EXPECT_EQ(0, bus.count(MESSAGE_TUTORIAL_FIGHT_RESULT_CLOSED));
    EXPECT_EQ(nullptr, findWindow<KwFightTowerWindow>());
    KwFightResultPopup* second = findPopup<KwFightResultPopup>();
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    // The same pointer is expected, so the new popup holds the very object that was posted.
    EXPECT_EQ(next, second->getResult());
    EXPECT_NE(nullptr, findPopup<KwVSPopup>());
    EXPECT_TRUE(VxSound::shared()->isMusicMute());

    step.seconds(8.0f); // the replay closes
    ASSERT_EQ(nullptr, findPopup<KwVSPopup>());
    second->closePopup();
    step.frames(2);
    EXPECT_FALSE(VxSound::shared()->isMusicMute());
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_FIGHT_RESULT_CLOSED));
}

TEST_F(FightResultTowerTest, OnlyTowerPopupsAnswerATowerFight)
{
    auto* r = new KwLootResult(nullptr);
    r->won = false;
    hud();
    KwFightResultPopup* raid = KwFightResultPopup::popupWithResult(player(), r->opponent, r, FIGHT_TYPE_RAID);
    ui()->pushPopupAtFront(raid);
    step.frames(1);
    // This result lives on the stack, so it fits only a message that no receiver keeps, as is
    // expected while a raid popup is open.
    KwLootResult other(nullptr);
    KwMessageManager::shared()->postMessage(MESSAGE_FIGHT_TOWER_SUCCESS, &other);
    step.frames(1);
    EXPECT_EQ(raid, findPopup<KwFightResultPopup>());
    EXPECT_EQ(nullptr, findPopup<KwVSPopup>());
}

} // namespace
