// The random-skill reset popup and the list of random skills: the price line, the reel's
// timing and where it stops, the rolling flag, and the marked row of the list.
#include <gtest/gtest.h>

#include <algorithm>

#include "BusRecorder.h"
#include "UpgradeSupport.h"
#include "VxComplexLabel.h"
#include "VxScrollLayer.h"
#include "VxText.h"
#include "VxTouchableSpriteSimple.h"
#include "data/KwDataTypes.h"
#include "data/KwMessageManager.h"
#include "generals/KwRandomSkillListPopup.h"
#include "generals/KwRandomSkillResetPopup.h"
#include "generals/KwUpgradeSelectPopup.h"
#include "shell/KwDialog.h"

namespace {

// No server answers these tests: resetTo plays its part by writing the new skill into the general
// and posting the success message. The popup is then judged from outside, by its rolling flag, its
// reel's position and the names visibleCells reads from the tree.
class SkillResetTest : public kwtest::RaisingTest {
public:
    KwRandomSkillResetPopup* open(unsigned generalID)
    {
        ui()->pushPopupAtFront(KwRandomSkillResetPopup::popupWithGeneralID(generalID));
        return findPopup<KwRandomSkillResetPopup>();
    }
    const std::vector<unsigned>& table() const { return KwStaticInfo::shared()->randomSkillIDs(); }
    // The general's skill changes as the answer's snapshot would change it, then 143 comes.
    void resetTo(KwGeneralAttributes* general, unsigned skill)
    {
        // The message carries just the general's id, so the new skill has to be in the model
        // before the post; in the other order the observers would run while the old skill is still
        // there.
        general->randomSkillTypeID = skill;
        KwMessageManager::shared()->postMessage(MESSAGE_RANDOM_SKILL_RESET_SUCCESS, KwMessageObjectFromInt(general->id));
    }
    std::string skillName(unsigned id) const
    {
        return KwStaticInfo::shared()->getTextByID(KwStaticInfo::shared()->skills().at(id)->name);
    }
    // The names of the reel cells whose middle is inside the 40-high window now.
    std::vector<std::string> visibleCells(KwRandomSkillResetPopup* popup)
    {
        std::vector<std::string> names;
        engine::Node* reel = popup->getReelNode();
        for (engine::Node* strip : reel->getChildren()) {
            for (engine::Node* cell : strip->getChildren()) {
                // A cell's height in the popup is the sum of three offsets: reel, strip and cell.
                // With the reel at -1320, a cell standing 1340 up its strips comes out at 20, the
                // middle of the 40-high window. A middle exactly on 0 or on 40 does not count as
                // visible.
                float y = reel->getPositionY() + strip->getPositionY() + cell->getPositionY();
                if (y > 0 && y < KwRandomSkillResetPopup::CELL_HEIGHT) names.push_back(textOf(cell->getChildren().at(0)));
            }
        }
        return names;
    }
};

TEST_F(SkillResetTest, ATalismanResetsAtOnceWhileGoldAsksFirstAndThePriceLineSaysWhich)
{
    // The general stays the same for both cases; the talisman count alone decides between the two
    // price lines.
    addGeneral(1, 190101, 1, 1, table()[0]);
    struct Case {
        unsigned talismans;
        const char* icon;
        std::string price;
        engine::Color3B colour;
        std::size_t dialogs;
    } cases[] = {{1, "item_juexingfu.png", "1", engine::Color3B(0, 0, 255), 0},
                 {0, "main_gold.png", "20", engine::Color3B(255, 255, 0), 1}};
    for (const Case& c : cases) {
        // The count is set before the popup opens, so the price line is checked as it is first
        // drawn.
        setItem(ITEM_WAKE_COIN, c.talismans);
        player()->gold = 0; // the sender refuses at once, so nothing waits on a server
        KwRandomSkillResetPopup* popup = open(1);
        EXPECT_EQ(c.icon, frameOf(popup->getCostIcon()));
        EXPECT_EQ(c.price, popup->getCostLabel()->getString());
        // Red and blue are enough to tell the two colours apart: blue text has 0 and 255, yellow
        // text 255 and 0.
        EXPECT_EQ(c.colour.r, popup->getCostLabel()->getColor().r);
        EXPECT_EQ(c.colour.b, popup->getCostLabel()->getColor().b);
        EXPECT_EQ(VxStringFromInteger(static_cast<int>(c.talismans)), popup->getTalismanLabel()->getString());
        popup->_onResetClick(nullptr);
        EXPECT_EQ(c.dialogs, ui()->getDialogs()->count());
        if (c.dialogs) {
            // The dialog's text is a template whose @1 takes the price, so the expected string is
            // built the same way and compared whole.
            std::string asked = text(10012206);
            VxStringReplace(asked, "@1", "20");
            EXPECT_TRUE(hasText(static_cast<engine::Node*>(ui()->getDialogs()->objectAtIndex(0)), asked));
            ui()->popDialog();
        }
        // Without this the next case's findPopup could return the popup drawn for the previous
        // talisman count.
        ui()->closeAllPopup();
    }
}

// One roll, given by places in the table rather than by skill ids, so the cases hold whatever ids
// the table lists. Both indexes must be below the table's size.
struct ReelCase {
    unsigned from; // indexes into the table
    unsigned to;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReelCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const ReelCase& c, std::ostream* os) { *os << c.from << " to " << c.to; }

class SkillReelTimes : public SkillResetTest, public ::testing::WithParamInterface<ReelCase> {};

TEST_P(SkillReelTimes, TheReelMovesByItsFourStepsAndStopsOnTheNewSkill)
{
    const ReelCase& c = GetParam();
    unsigned from = table()[c.from];
    unsigned to = table()[c.to];
    KwGeneralAttributes* general = addGeneral(1, 190101, 1, 1, from);
    KwRandomSkillResetPopup* popup = open(1);
    step.frames(1);
    resetTo(general, to);
    ASSERT_TRUE(popup->isRolling());
    const int n = static_cast<int>(table().size());
    // The target's place among the cells after the old one (0 when they are the same).
    int k = 0;
    // The old skill is skipped and the others are numbered from 1 in table order. From 0 to 3 the
    // places 1, 2 and 3 go to the entries 1, 2 and 3, so k is 3. From 4 to 4 the target is the
    // skipped entry itself and k stays 0.
    for (int i = 0, place = 1; i < n; ++i) {
        if (table()[i] == from) continue;
        if (table()[i] == to) k = place;
        ++place;
    }
    const float cell = KwRandomSkillResetPopup::CELL_HEIGHT;
    // The division is done in integers before the cast, so an odd table rounds down: 7 skills give
    // a half of 3, not 3.5.
    const float half = static_cast<float>(n / 2);
    // The first step takes three seconds for one whole table of cells, the second takes one second
    // for another. With 10 skills the reel stands at -400 and then at -800.
    step.seconds(3);
    EXPECT_NEAR(-cell * n, popup->getReelNode()->getPositionY(), 1);
    step.seconds(1);
    EXPECT_NEAR(-2 * cell * n, popup->getReelNode()->getPositionY(), 1);
    // The third step keeps the second's pace of n cells a second over half + k cells. With 10
    // skills and k of 3 that is 8 cells in 0.8 seconds, ending at -800 - 320 = -1120. With k of 0
    // it is one full table in three seconds.
    float third = k ? (k + half) / n : 3;
    step.seconds(third);
    // Within a frame of the next, fast-starting move.
    EXPECT_NEAR(-2 * cell * n - (k ? cell * (half + k) : cell * n), popup->getReelNode()->getPositionY(), 8);
    EXPECT_TRUE(popup->isRolling());
    // The last step takes two seconds for the remaining n - half cells: in the same example 5
    // cells, from -1120 to -1320. When k is 0 the third step has already reached the final place,
    // so a short margin is enough.
    step.seconds(k ? 2.05f : 0.05f);
    EXPECT_NEAR(-(120 * n + 40 * k), popup->getReelNode()->getPositionY(), 1);
    // Comparing the whole list also proves that no neighbouring cell has its middle in the window
    // at the stop.
    EXPECT_EQ(std::vector<std::string>{skillName(to)}, visibleCells(popup));
    step.seconds(1.2f);
    EXPECT_FALSE(popup->isRolling());
    EXPECT_EQ(to, popup->getShownSkill());
}

// The first two rolls stop at different places after the old skill; the third draws the same skill
// again and so takes the k of 0 branch of the timing.
INSTANTIATE_TEST_SUITE_P(Rolls, SkillReelTimes, ::testing::Values(ReelCase{0, 3}, ReelCase{0, 2}, ReelCase{4, 4}));

TEST_F(SkillResetTest, WhileRollingTapsDoNothingAndAFrontPopupWaitsUntilTheNewDescriptionIsIn)
{
    // With no talisman, a reset tap that got through would open the gold dialog, so the empty
    // dialog list below shows that the tap was ignored.
    setItem(ITEM_WAKE_COIN, 0);
    KwGeneralAttributes* general = addGeneral(1, 190101, 1, 1, table()[0]);
    KwRandomSkillResetPopup* popup = open(1);
    VxComplexLabel* before = popup->getDescriptionLabel();
    engine::RetainGuard keepBefore(before); // its address cannot go to the new description
    resetTo(general, table()[1]);
    popup->_onResetClick(nullptr);
    popup->_onVisitAllClick(nullptr);
    EXPECT_EQ(0u, ui()->getDialogs()->count());
    EXPECT_EQ(nullptr, findPopup<KwRandomSkillListPopup>());
    EXPECT_TRUE(popup->getVisitAllButton()->isGreyScale());
    ui()->pushPopupAtFront(KwUpgradeSelectPopup::popup());
    // Index 0 is the front of the popup list. The pushed popup is held back during the roll and
    // must take this place once the roll has ended.
    EXPECT_EQ(popup, ui()->getPopups()->objectAtIndex(0));

    // Long enough for a move to the next skill: with 10 skills the reel's steps take 3 + 1 + 0.6 +
    // 2 = 6.6 seconds, and the change of description follows.
    step.seconds(8);
    EXPECT_FALSE(popup->isRolling());
    EXPECT_FALSE(popup->getVisitAllButton()->isGreyScale());
    EXPECT_NE(before, popup->getDescriptionLabel());
    EXPECT_EQ(255, popup->getDescriptionLabel()->getOpacity());
    EXPECT_NE(nullptr, dynamic_cast<KwUpgradeSelectPopup*>(ui()->getPopups()->objectAtIndex(0)));
}

TEST_F(SkillResetTest, AGeneralThatIsGoneShowsNoDescriptionAndNeverRolls)
{
    KwRandomSkillResetPopup* popup = open(77);
    ASSERT_NE(nullptr, popup->getDescriptionLabel());
    // The label exists even for a general the player does not own; it is merely empty, so callers
    // of the getter get no null here.
    EXPECT_EQ(0u, popup->getDescriptionLabel()->getChildrenCount());
    KwMessageManager::shared()->postMessage(MESSAGE_RANDOM_SKILL_RESET_SUCCESS, KwMessageObjectFromInt(77));
    EXPECT_FALSE(popup->isRolling());

    // A skill outside the table: the new description at once, no roll.
    KwGeneralAttributes* general = addGeneral(1, 190101, 1, 1, table()[0]);
    // The popup of the missing general has to go first, or open could hand back that one instead
    // of the new one.
    ui()->closeAllPopup();
    popup = open(1);
    resetTo(general, 410001);
    EXPECT_FALSE(popup->isRolling());
    EXPECT_EQ(410001u, popup->getShownSkill());
}

TEST_F(SkillResetTest, ClosingPostsItsMessage)
{
    // The popup opens before the recorder starts, so the single message counted belongs to the
    // close.
    open(1);
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_RANDOM_SKILL_RESET_CLOSED});
    findPopup<KwRandomSkillResetPopup>()->closePopup();
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_RANDOM_SKILL_RESET_CLOSED));
    EXPECT_EQ(nullptr, findPopup<KwRandomSkillResetPopup>());
}

TEST_F(SkillResetTest, TheListMarksTheGeneralsSkillOnlyAndNoneForASkillOutsideTheTable)
{
    struct Case {
        unsigned skill;
        int marked;
    } cases[] = {{table()[2], 1}, {410001, 0}};
    for (const Case& c : cases) {
        ui()->pushPopupAtFront(KwRandomSkillListPopup::popupWithSkillTypeID(c.skill));
        auto* list = findPopup<KwRandomSkillListPopup>();
        engine::Node* content = list->getList()->_internalNode;
        // The content's height is 52 for every skill in the table, so a missing or doubled row
        // would show here.
        EXPECT_FLOAT_EQ(52 * table().size(), content->getContentSize().height);
        int yellow = 0;
        for (engine::Node* child : content->getChildren()) {
            auto* name = dynamic_cast<engine::LabelTTF*>(child);
            // Yellow is recognised by full red with no blue; a white name has a blue of 255 and is
            // passed over. The names are direct children of the content node, so one level is
            // searched.
            if (name && name->getColor().b == 0 && name->getColor().r == 255) ++yellow;
        }
        EXPECT_EQ(c.marked, yellow);
        EXPECT_TRUE(hasText(list, VxStringFromInteger(static_cast<int>(table().size()))));
        ui()->closeAllPopup();
    }
}

} // namespace
