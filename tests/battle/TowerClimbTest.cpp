// The tower climb window: the stack of floors from the current one (the ground floor, near the
// roof, a short tower), the header's bonus, the awards and opponents of a floor, the clouds,
// the climb by one floor, the tutorial, and the fight answer.
#include <gtest/gtest.h>

#include "FoeFixture.h"
#include "Random.h"
#include "VxScrollLayer.h"
#include "battle/KwFightResultPopup.h"
#include "battle/KwFightTowerWindow.h"
#include "battle/KwVSPopup.h"
#include "data/KwLootResult.h"
#include "data/KwMessageManager.h"
#include "data/KwTowerEnemy.h"
#include "progression/KwTutorialManager.h"

namespace {

// Sets the lord's floor, opponents and awards, opens the tower window and checks the positions and
// contents of its nodes. The data must be in place before open(), which builds the stack from it,
// with the current floor first and the higher ones after it. Cases that tap set tapsAfterOpening
// before opening, and timed cases let seconds pass and then read the nodes again. TearDown puts
// back the floor records and the tutorial state, which are shared beyond one test.
class TowerClimb : public kwtest::FightsTest {
protected:
    void SetUp() override
    {
        FightsTest::SetUp();
        frames({"TOWER_btn_kaishizhandou_normal.png", "TOWER_btn_fangyu_normal.png"});
    }
    void TearDown() override
    {
        // The floor records belong to the shared static info, so a value left behind would change
        // the bonus seen by later tests.
        for (auto& kept : _extras) kept.first->extra = kept.second;
        // Undoes the invokeTutorial(1u) of the tutorial case, whose state lives in a shared
        // manager.
        KwTutorialManager::shared()->invokeTutorial(0u);
        FightsTest::TearDown();
    }
    KwFightTowerWindow* open(TOWER_TYPE type, unsigned current, bool climb = false)
    {
        (type == TOWER_TYPE_ATTACK ? player()->atkCurrentFloor : player()->defCurrentFloor) = current;
        // Counted before the push, so that opening again waits for the new request's answer and
        // not for an earlier one.
        std::size_t before = server->count("getTowerEnemyInfo");
        KwFightTowerWindow* window = KwFightTowerWindow::windowWithType(type, climb);
        ui()->pushWindow(window);
        // The busy overlay of the opponents' request takes every touch until its answer.
        if (tapsAfterOpening) {
            EXPECT_TRUE(answered("getTowerEnemyInfo", before + 1));
        }
        return window;
    }
    // The floors from the current one upwards, so index 0 is the current floor. The floor drawn
    // below it is a child of the same node and is left out, or every index would shift. The window
    // must have a tower view.
    std::vector<engine::Node*> floors(KwFightTowerWindow* window)
    {
        std::vector<engine::Node*> out;
        for (engine::Node* child : window->getTowerView()->_internalNode->getChildren())
            if (child != window->getFloorBelow()) out.push_back(child);
        return out;
    }
    float contentHeight(KwFightTowerWindow* window)
    {
        return window->getTowerView()->_internalNode->getContentSize().height;
    }
    // Gives the floor record an extra for this test only.
    void setExtra(unsigned id, float extra)
    {
        // at() throws for an id without a record instead of adding an empty one.
        KwTowerFloorMeta* meta = KwStaticInfo::shared()->towerFloors().at(id);
        // Saves the old value before the change. Use it once per record in a test: a second call
        // would save the changed value, and that one would be restored last.
        _extras.push_back({meta, meta->extra});
        meta->extra = extra;
    }
    // Returns a raw pointer that the caller puts into the lord's opponents for a floor.
    KwTowerEnemy* enemy(const char* name, unsigned level)
    {
        KwTowerEnemy* e = new KwTowerEnemy();
        e->nickname = name;
        e->level = level;
        return e;
    }

    // Off by default, since cases that only look at nodes need no answer. Set it before open(), or
    // a tap may land on the busy overlay.
    bool tapsAfterOpening = false;

private:
    std::vector<std::pair<KwTowerFloorMeta*, float>> _extras;
};

TEST_F(TowerClimb, TheGroundFloorShowsFiveFloorsAndNothingBelow)
{
    KwFightTowerWindow* window = open(TOWER_TYPE_ATTACK, 1);
    std::vector<engine::Node*> stack = floors(window);
    ASSERT_EQ(5u, stack.size());
    // The ground floor stands at x 250 and the floor above it at 256.
    EXPECT_FLOAT_EQ(250, stack[0]->getPositionX());
    EXPECT_FLOAT_EQ(0, stack[0]->getPositionY());
    EXPECT_FLOAT_EQ(256, stack[1]->getPositionX());
    EXPECT_FLOAT_EQ(117.5f, stack[1]->getPositionY());
    EXPECT_FLOAT_EQ(117.5f + 81, stack[2]->getPositionY());
    EXPECT_EQ(nullptr, window->getFloorBelow());
    // The ground floor is 117.5 high and each step above it 81; with 20 on top the five floors
    // make 461.5.
    EXPECT_FLOAT_EQ(117.5f + 4 * 81 + 20, contentHeight(window));
    EXPECT_NE(nullptr, layerShowing(stack[0], "TOWER_btn_kaishizhandou_normal.png"));
    // Only the current floor has the fight button.
    EXPECT_EQ(nullptr, layerShowing(stack[1], "TOWER_btn_kaishizhandou_normal.png"));
}

TEST_F(TowerClimb, NearTheRoofOnlyTheFloorsUpToItAreDrawn)
{
    KwFightTowerWindow* window = open(TOWER_TYPE_ATTACK, 7);
    std::vector<engine::Node*> stack = floors(window);
    ASSERT_EQ(4u, stack.size());
    // Three floors lead to the roof: two of 81 put the third at 162, and its own 86.5 puts the
    // roof at 248.5.
    EXPECT_FLOAT_EQ(81 + 81, stack[2]->getPositionY());
    EXPECT_FLOAT_EQ(81 + 81 + 86.5f, stack[3]->getPositionY());
    EXPECT_EQ("TOWER_scene_dinglou.png", static_cast<engine::Sprite*>(stack[3])->getFrameName());
    // The roof adds 81 + 88, which makes 417.5 in all.
    EXPECT_FLOAT_EQ(81 + 81 + 86.5f + 81 + 88, contentHeight(window));
    ASSERT_NE(nullptr, window->getFloorBelow());
    EXPECT_EQ("TOWER_scene_xlou.png", window->getFloorBelow()->getFrameName());
    // It hangs below the origin by its own height of 81, so its top meets the foot of the current
    // floor.
    EXPECT_FLOAT_EQ(-81, window->getFloorBelow()->getPositionY());
}

TEST_F(TowerClimb, OnTheRoofTheContentIsStillAViewHigh)
{
    KwFightTowerWindow* window = open(TOWER_TYPE_DEFENCE, 110);
    ASSERT_EQ(1u, floors(window).size());
    // By the sums of the case near the roof, a lone roof would need only 81 + 88 = 169, so 250 is
    // the least height the content may have.
    EXPECT_FLOAT_EQ(250, contentHeight(window));
    EXPECT_NE(nullptr, layerShowing(floors(window)[0], "TOWER_btn_fangyu_normal.png"));
}

TEST_F(TowerClimb, TheSecondFloorHasTheGroundFloorBelowIt)
{
    KwFightTowerWindow* window = open(TOWER_TYPE_ATTACK, 2);
    ASSERT_NE(nullptr, window->getFloorBelow());
    EXPECT_EQ("TOWER_scene_yilou.png", window->getFloorBelow()->getFrameName());
    // The ground floor is taller than the others, so it hangs at -117.5 and not at -81.
    EXPECT_FLOAT_EQ(-117.5f, window->getFloorBelow()->getPositionY());
}

TEST_F(TowerClimb, TheHeaderShowsYesterdaysBonus)
{
    KwFightTowerWindow* window = open(TOWER_TYPE_ATTACK, 1);
    // No best floor has been set yet, so the header falls back to a zero bonus.
    EXPECT_NE(nullptr, bmLabel(window->getHeader(), "+0%"));
    // The window is opened anew because the header has to be built from the changed values.
    ui()->popWindow();
    // The extra is a fraction: 0.125 reads as 12.5%, so the decimal must not be rounded away.
    setExtra(3, 0.125f);
    player()->atkYesterdayBestFloor = 3;
    window = open(TOWER_TYPE_ATTACK, 1);
    EXPECT_NE(nullptr, bmLabel(window->getHeader(), "+12.5%"));
    EXPECT_NE(nullptr, bmLabel(window->getHeader(), "第3层"));
}

TEST_F(TowerClimb, AwardsAreGreyOffTheCurrentFloorAndCoinsAreLeftOut)
{
    // Event 3: 1500 silver, which has no card, and one item 503001.
    const KwTowerEvent* event = KwStaticInfo::shared()->towerEvents().at(3);
    player()->atkTowerEvents[1] = event;
    // The same event on floors 1 and 2 leaves the distance from the current floor as the only
    // difference; floor 3 has no event and shows no heading.
    player()->atkTowerEvents[2] = event;
    KwFightTowerWindow* window = open(TOWER_TYPE_ATTACK, 1);
    std::vector<engine::Node*> stack = floors(window);
    for (int i : {0, 1}) {
        EXPECT_NE(nullptr, bmLabel(stack[i], "可能获得:")) << i;
        EXPECT_EQ(nullptr, bmLabel(stack[i], "1500")) << i;
        ASSERT_NE(nullptr, bmLabel(stack[i], "1")) << i;
    }
    EXPECT_EQ(nullptr, bmLabel(stack[2], "可能获得:"));
    // The current floor's card keeps full colour (255), the next one's is dimmed to 128.
    EXPECT_EQ(255, bmLabel(stack[0], "1")->getColor().r);
    EXPECT_EQ(128, bmLabel(stack[1], "1")->getColor().r);
    // One card shown: the row stands centred on 152.
    EXPECT_FLOAT_EQ(152, bmLabel(stack[1], "1")->getParent()->getParent()->getPositionX());
}

TEST_F(TowerClimb, TheBubbleShowsNoOneOneStillOrAllInTurn)
{
    // operator[] adds an empty list for floor 2, which differs from floor 1 with no entry: the
    // empty list still gets a bubble without names, the missing one gets no bubble.
    player()->atkTowerEnemies[2];  // an entry without opponents
    player()->atkTowerEnemies[3].push_back(enemy("张辽", 30));
    for (const char* name : {"甲", "乙", "丙"}) player()->atkTowerEnemies[4].push_back(enemy(name, 12));
    KwFightTowerWindow* window = open(TOWER_TYPE_ATTACK, 1);
    std::vector<engine::Node*> stack = floors(window);
    EXPECT_EQ(nullptr, sprite(stack[0], "TOWER_bg_dialog.png"));
    ASSERT_NE(nullptr, sprite(stack[1], "TOWER_bg_dialog.png"));
    EXPECT_TRUE(texts(sprite(stack[1], "TOWER_bg_dialog.png")).empty());
    engine::LabelTTF* still = ttfLabel(stack[2], "张辽");
    ASSERT_NE(nullptr, still);
    // A single name stands still at its place; only several names take turns.
    EXPECT_FLOAT_EQ(12, still->getParent()->getPositionY());

    engine::Node* first = ttfLabel(stack[3], "甲")->getParent();
    engine::Node* second = ttfLabel(stack[3], "乙")->getParent();
    engine::Node* third = ttfLabel(stack[3], "丙")->getParent();
    float start = first->getPositionY();
    // The lines stand 15 apart, one above the other, so each drop of 15 brings the next name in.
    EXPECT_FLOAT_EQ(start + 15, second->getPositionY());
    EXPECT_FLOAT_EQ(start + 30, third->getPositionY());
    // The name's bottom and top inside the ticker's window.
    auto name = [](engine::Node* line, float& bottom, float& top) {
        engine::Node* label = nullptr;
        for (engine::Node* child : line->getChildren())
            if (dynamic_cast<engine::LabelTTF*>(child)) label = child;
        // The lambda hands its results back by reference because ASSERT needs a function that
        // returns void.
        ASSERT_NE(nullptr, label);
        bottom = line->getPositionY() + label->getPositionY() - label->getAnchorPoint().y * label->getContentSize().height;
        top = bottom + label->getContentSize().height;
    };
    float height = first->getParent()->getContentSize().height, bottom = 0, top = 0, nextBottom = 0, nextTop = 0;
    name(first, bottom, top);
    EXPECT_GE(bottom, height - 1);  // waiting above the window
    // One drop takes 0.36 s, so 0.4 s ends just inside the first still phase.
    seconds(0.4f);
    // The first name has come in: whole inside the window, the next one still above it.
    name(first, bottom, top);
    name(second, nextBottom, nextTop);
    EXPECT_GE(bottom, 0);
    EXPECT_LE(top, height);
    // The next name's bottom is not below the first one's top, so the two never overlap.
    EXPECT_GE(nextBottom, top);
    // A whole turn: three times (0.36 s down, 2.1 s still), once more down, then back.
    seconds(3 * 2.46f + 0.36f - 0.4f - 0.05f);
    // 7.69 s have passed, 0.05 s before the fourth drop ends at 7.74 s. At a steady pace the line
    // is about 2 short of its 4 * 15 = 60, which the tolerance of 3 allows for.
    EXPECT_NEAR(start - 4 * 15, first->getPositionY(), 3.0f);
    // Then the line goes back to its place and the turn starts again.
    seconds(0.1f);
    // Now about 0.05 s into the new turn, the line is some 2 below its start, well within the 6
    // allowed.
    EXPECT_GT(first->getPositionY(), start - 6);
}

TEST_F(TowerClimb, CloudsFollowTheSeededDraws)
{
    // Seeded before the window opens, because the clouds are drawn by lot while the floors are
    // built.
    engine::Random::shared()->seed(11);
    KwFightTowerWindow* window = open(TOWER_TYPE_ATTACK, 1);
    for (engine::Node* floor : floors(window)) {
        // Takes n from the floor's first bitmap label, whose text must begin with a number or stoi
        // throws.
        unsigned n = static_cast<unsigned>(std::stoi(all<engine::LabelBMFont>(floor).front()->getString()));
        std::vector<engine::Sprite*> clouds;
        for (const char* frame : {"TOWER_icon_yun01.png", "TOWER_icon_yun02.png", "TOWER_icon_yun03.png"})
            for (engine::Sprite* s : sprites(floor, frame)) clouds.push_back(s);
        ASSERT_GE(clouds.size(), 1u);
        ASSERT_LE(clouds.size(), 2u);
        for (engine::Sprite* cloud : clouds) {
            // Works the cloud's index back from its height: y 50 gives n, y 80 gives n + 1. With n
            // = 1 and y = 80, e is 2: the third frame, not flipped, and an x from 251 to 450.
            unsigned e = n + static_cast<unsigned>((cloud->getPositionY() - 50) / 30);
            const char* frames[] = {"TOWER_icon_yun01.png", "TOWER_icon_yun02.png", "TOWER_icon_yun03.png"};
            EXPECT_EQ(frames[e % 3], cloud->getFrameName());
            EXPECT_EQ(e % 2 == 1, cloud->isFlipX());
            float base = e % 2 == 1 ? 150 : 450;
            EXPECT_LE(cloud->getPositionX(), base);
            // The random shift only goes left, by 0 to 199.
            EXPECT_GE(cloud->getPositionX(), base - 199);
        }
    }
}

TEST_F(TowerClimb, TheClimbStartsOneFloorLowerAndEndsOnTheCurrentOne)
{
    KwFightTowerWindow* window = open(TOWER_TYPE_ATTACK, 3, true);
    ASSERT_NE(nullptr, window->getCurrentFloor());
    // The climb begins on floor 2 although the lord already stands on 3, so the move ends where
    // the data is.
    EXPECT_EQ(2u, window->getCurrentFloor()->floor);
    EXPECT_EQ(0, bus->count(MESSAGE_TUTORIAL_TOWER_MOVING_END));
    // No clouds are drawn while the tower moves.
    EXPECT_TRUE(sprites(window, "TOWER_icon_yun01.png").empty() && sprites(window, "TOWER_icon_yun02.png").empty() &&
                sprites(window, "TOWER_icon_yun03.png").empty());
    seconds(0.5f);
    // Halfway through a steady one-second move the stack has sunk by half a floor, 81 / 2 = 40.5.
    EXPECT_FLOAT_EQ(-40.5f, floors(window)[0]->getPositionY());
    // Brings the total to 1.1 s, just past the end of the move.
    seconds(0.6f);
    EXPECT_EQ(1, bus->count(MESSAGE_TUTORIAL_TOWER_MOVING_END));
    EXPECT_EQ(3u, window->getCurrentFloor()->floor);
    // The floors are read again after the move: the first is now floor 3, back at the origin.
    EXPECT_FLOAT_EQ(0, floors(window)[0]->getPositionY());
}

TEST_F(TowerClimb, AClimbOnTheGroundFloorHasNothingToClimbFrom)
{
    KwFightTowerWindow* window = open(TOWER_TYPE_ATTACK, 1, true);
    // The end message comes at once, although nothing moves, so a listener waiting for it is not
    // left hanging.
    EXPECT_EQ(1, bus->count(MESSAGE_TUTORIAL_TOWER_MOVING_END));
    EXPECT_EQ(1u, window->getCurrentFloor()->floor);
    EXPECT_EQ(5u, floors(window).size());
}

TEST_F(TowerClimb, AnUnknownCurrentFloorShowsOnlyTheHeader)
{
    for (unsigned id : {0u, 999u}) {
        KwFightTowerWindow* window = open(TOWER_TYPE_ATTACK, id);
        // There is no tower view here, so floors() and contentHeight() must not be called on this
        // window.
        EXPECT_EQ(nullptr, window->getTowerView()) << id;
        EXPECT_NE(nullptr, window->getHeader());
        ui()->popWindow();
    }
}

TEST_F(TowerClimb, DuringTheTutorialTheViewStandsStillAndTheFightIsFlagged)
{
    // Invoked before opening, because the window must already stand still when it appears.
    KwTutorialManager::shared()->invokeTutorial(1u);
    ASSERT_TRUE(KwTutorialManager::shared()->isInTutorial());
    KwFightTowerWindow* window = open(TOWER_TYPE_ATTACK, 1);
    EXPECT_FALSE(window->getTowerView()->isTouchEnabled());
    // Calls the handler directly instead of tapping, so the busy overlay does not matter and
    // open() need not wait.
    window->_onFightStartBtnClick(nullptr);
    ASSERT_TRUE(server->waitForCalls(1, kwtest::kPatienceMs, "fightInTower"));
    VxData* params = onlyParams("fightInTower");
    // The type counts as well as the value: the flag must be sent as a bool and not as a number.
    EXPECT_TRUE(params->objectForKey("isNeedSpecialDeal")->isBool() && params->objectForKey("isNeedSpecialDeal")->integer);
}

TEST_F(TowerClimb, AFightWonClosesTheWindowAndShowsTheReplayInFront)
{
    tapsAfterOpening = true;
    for (TOWER_TYPE type : {TOWER_TYPE_ATTACK, TOWER_TYPE_DEFENCE}) {
        // The attack tower's floors start at 1 and the defence tower's at 101.
        KwFightTowerWindow* window = open(type, type == TOWER_TYPE_ATTACK ? 1 : 101);
        // The second round adds to the first one's calls, so the answer is awaited relative to
        // this count.
        std::size_t before = server->count("fightInTower");
        tap(layerShowing(window, type == TOWER_TYPE_ATTACK ? "TOWER_btn_kaishizhandou_normal.png" : "TOWER_btn_fangyu_normal.png"));
        ASSERT_TRUE(answered("fightInTower", before + 1));
        EXPECT_EQ(nullptr, findWindow<KwFightTowerWindow>());
        EXPECT_NE(nullptr, dynamic_cast<KwVSPopup*>(popupAt(0)));
        KwFightResultPopup* result = dynamic_cast<KwFightResultPopup*>(popupAt(1));
        ASSERT_NE(nullptr, result);
        EXPECT_EQ(type == TOWER_TYPE_ATTACK ? FIGHT_TYPE_ATTACK_TOWER : FIGHT_TYPE_DEFENCE_TOWER, result->getFightType());
        // The defence tower is fought from the other side: its opponent attacks the lord.
        ASSERT_NE(nullptr, result->getResult()->opponent);
        std::string foe = result->getResult()->opponent->nickname;
        // If both had the same name, the boards could not show which side is which.
        ASSERT_NE(player()->nickname, foe);
        auto names = [this](engine::Node* board) {
            std::vector<std::string> out;
            for (engine::LabelTTF* label : all<engine::LabelTTF>(board)) out.push_back(label->getString());
            return out;
        };
        auto* vs = dynamic_cast<KwVSPopup*>(popupAt(0));
        bool defence = type == TOWER_TYPE_DEFENCE;
        EXPECT_EQ(std::vector<std::string>{defence ? foe : player()->nickname}, names(vs->getAttackerBoard())) << type;
        EXPECT_EQ(std::vector<std::string>{defence ? player()->nickname : foe}, names(vs->getDefenderBoard())) << type;
        while (ui()->getPopups()->count()) ui()->popPopup();
    }
}

TEST_F(TowerClimb, FightAgainAfterALostTowerFightClimbsTheSameTower)
{
    const struct {
        FIGHT_TYPE type;
        int tower;
    } cases[] = {{FIGHT_TYPE_ATTACK_TOWER, 1}, {FIGHT_TYPE_DEFENCE_TOWER, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Drops the first round's calls; otherwise the wait would be met at once and onlyParams
        // would see two requests.
        server->clearCalls();
        auto* r = new KwLootResult(nullptr);
        // The floor id belongs to the fought tower: 3 for attack, 103 for defence.
        r->floorID = c.type == FIGHT_TYPE_ATTACK_TOWER ? 3 : 103;
        r->won = false;
        ui()->pushPopupAtFront(KwFightResultPopup::popupWithResult(player(), r->opponent, r, c.type));
        step.frames(1);
        auto* popup = dynamic_cast<KwFightResultPopup*>(popupAt(0));
        ASSERT_NE(nullptr, popup);
        ASSERT_NE(nullptr, popup->getFightAgainButton());
        tap(popup->getFightAgainButton());
        ASSERT_TRUE(server->waitForCalls(1, kwtest::kPatienceMs, "fightInTower"));
        VxData* params = onlyParams("fightInTower");
        ASSERT_NE(nullptr, params);
        // The request must name the tower of the lost fight, 1 for attack and 2 for defence.
        EXPECT_EQ(c.tower, params->objectForKey("towerType")->integer);
        // Lets the answer come in before the popups are emptied, so that nothing it opens turns up
        // in the next round.
        settle();
        while (ui()->getPopups()->count()) ui()->popPopup();
    }
}

} // namespace
