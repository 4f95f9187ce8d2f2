// The formation groups window: which groups are open, what a row shows, where its button leads
// and how a row that asked to open its group refreshes on the answer.
#include <gtest/gtest.h>

#include "BusRecorder.h"
#include "UpgradeSupport.h"
#include "VxScrollLayer.h"
#include "VxText.h"
#include "city/KwUIAttributesBar.h"
#include "data/KwMessageManager.h"
#include "generals/KwGroupJiangItem.h"
#include "generals/KwGroupJiangPopup.h"
#include "shell/KwDialog.h"

namespace {

// Rows are read through the window's list and the player's group data is edited in place. State
// meant for the first drawing is set before open(); a later change reaches the rows when
// MESSAGE_GROUP_JIANG_REFRESH is posted.
class GroupJiangTest : public kwtest::RaisingTest {
public:
    // Returns the window found after the push rather than the pointer from create(), so a test
    // works on the window that really is open.
    KwGroupJiangPopup* open()
    {
        ui()->pushWindow(KwGroupJiangPopup::create());
        return findWindow<KwGroupJiangPopup>();
    }
    // Rows are found by group number, counted from 1. The cast skips list children of another
    // type, and the result is null when no row has that number.
    KwGroupJiangItem* row(KwGroupJiangPopup* window, int group)
    {
        for (engine::Node* child : window->getList()->_internalNode->getChildren())
            if (auto* item = dynamic_cast<KwGroupJiangItem*>(child))
                if (item->getGroup() == group) return item;
        return nullptr;
    }
    // Groups count from 1 but the lists from 0, so a member of group 2 goes into groups[1]. The
    // player must already have a list for the group, as the index is not checked.
    void member(int group, unsigned generalID)
    {
        auto& groups = const_cast<std::vector<KwPlayer::GroupJiangList>&>(player()->getAllGroupJiang());
        auto* item = new _GroupJiangItem();
        item->genID = generalID;
        groups[static_cast<std::size_t>(group - 1)].push_back(item);
    }
    // Replaces all flags at once. Group n reads flag n - 1: with {true, true, false, false} group
    // 2 opens and group 3 stays closed.
    void setSwitch(std::vector<bool> flags) { const_cast<std::vector<bool>&>(player()->getGroupSwitch()) = flags; }
    // Finds a grade's count by its position: grade 4 is the fourth child that has text. An empty
    // result means there are too few labels, which differs from the "0" of a grade without
    // generals.
    std::string countText(KwGroupJiangItem* item, int grade)
    {
        int seen = 0;
        for (engine::Node* child : item->getQualityNode()->getChildren()) {
            // Children without text must not advance the counter, or every later grade would be
            // read one place off.
            if (textOf(child).empty()) continue;
            if (++seen == grade) return textOf(child);
        }
        return "";
    }
};

struct OpenCase {
    int group;
    unsigned level;
    std::vector<bool> flags;
    bool open;
};
// GoogleTest finds this by the type of its argument and prints the sentence for a failed case
// instead of raw bytes.
void PrintTo(const OpenCase& c, std::ostream* os)
{
    *os << "group " << c.group << " at level " << c.level << ", " << c.flags.size() << " flags";
}

class GroupOpenRules : public GroupJiangTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(GroupOpenRules, AGroupIsOpenByItsFlagOrByTheLordsLevel)
{
    const OpenCase& c = GetParam();
    player()->level = c.level;
    setSwitch(c.flags);
    // The row is built alone, with no window behind it, because IsOpen() needs just the group
    // number and the player's state.
    KwGroupJiangItem item(c.group, nullptr);
    EXPECT_EQ(c.open, item.IsOpen());
}

// Either condition is enough. Group 2 is closed at level 9 and open at 10, yet a true flag opens
// it at 9; group 4 opens at 30 even though its flag is false. An empty flag list leaves the
// decision to the level.
INSTANTIATE_TEST_SUITE_P(Rules, GroupOpenRules,
                         ::testing::Values(OpenCase{1, 1, {}, true}, OpenCase{2, 9, {}, false},
                                           OpenCase{2, 10, {}, true}, OpenCase{2, 9, {true, true}, true},
                                           OpenCase{3, 29, {}, true}, OpenCase{4, 29, {}, false},
                                           OpenCase{4, 30, {false, false, false, false}, true}));

TEST_F(GroupJiangTest, AClosedGroupShowsLocksAGreyButtonAndNothingOnItsBars)
{
    // One level short of the 10 that opens group 2, so row 2 is closed while row 1 is open in the
    // same window.
    player()->level = 9;
    KwGroupJiangPopup* window = open();
    KwGroupJiangItem* two = row(window, 2);
    ASSERT_NE(nullptr, two);
    ASSERT_NE(nullptr, two->getStrip());
    EXPECT_EQ(5u, withFrame(two->getStrip(), "lock.png").size());
    EXPECT_TRUE(two->getButton()->isGreyScale());
    EXPECT_EQ(KwUIAttributesBar::GROUP_NONE, two->getAttackBar()->getWhichGroup());
    EXPECT_EQ(KwUIAttributesBar::GROUP_NONE, two->getDefenceBar()->getWhichGroup());
    KwGroupJiangItem* one = row(window, 1);
    EXPECT_FALSE(one->getButton()->isGreyScale());
    EXPECT_EQ(nullptr, one->getStrip()); // open and empty
    // The bars count groups from 0, so group 1 is shown as 0; a closed row has GROUP_NONE instead.
    EXPECT_EQ(0, one->getAttackBar()->getWhichGroup());
    // Just the used count before the slash is checked, which leaves the number of slots free to
    // change.
    EXPECT_NE(std::string::npos, one->getSlotLabel()->getString().find(" 0/"));
    ASSERT_NE(nullptr, row(window, 4)->getStrip());
    EXPECT_EQ(KwGroupJiangItem::LAST_STRIP_TAG, row(window, 4)->getStrip()->getTag());
}

TEST_F(GroupJiangTest, TheGroupInUseHasItsOwnFrameAndQualitiesAreCountedPerGrade)
{
    player()->level = 30;
    // usingGroup counts from 0: the value 1 makes row 2 the group in use, while row 1 gets the
    // ordinary button picture.
    player()->usingGroup = 1;
    // The last argument is the quality being counted: two of grade 1, one each of 4, 5 and 0.
    // Grades 2 and 3 stay empty to show that they print "0".
    addGeneral(1, 190101, 1, 1);
    addGeneral(2, 190101, 1, 1);
    addGeneral(3, 190101, 1, 4);
    addGeneral(4, 190101, 1, 5);
    addGeneral(5, 190101, 1, 0);
    for (unsigned id = 1; id <= 5; ++id) member(2, id);
    KwGroupJiangPopup* window = open();
    KwGroupJiangItem* two = row(window, 2);
    EXPECT_EQ("K_btn_dangqian.png", frameOf(two->getButton()->getButtonImage()));
    EXPECT_EQ("K_btn_d1.png", frameOf(row(window, 1)->getButton()->getButtonImage()));
    EXPECT_EQ("2", countText(two, 1));
    EXPECT_EQ("0", countText(two, 2));
    EXPECT_EQ("0", countText(two, 3));
    EXPECT_EQ("1", countText(two, 4));
    ASSERT_NE(nullptr, two->getStrip());
    // All five members get a place in the strip, whatever their quality.
    EXPECT_EQ(5u, two->getStrip()->_internalNode->getChildrenCount());
}

TEST_F(GroupJiangTest, AnOpenGroupsButtonClosesTheWindowEvenForTheGroupInUse)
{
    player()->level = 30;
    KwGroupJiangPopup* window = open();
    row(window, 1)->OnButton(nullptr);
    EXPECT_EQ(nullptr, findWindow<KwGroupJiangPopup>());
    // The window must close directly, without a dialog asking first.
    EXPECT_EQ(0u, ui()->getDialogs()->count());
}

TEST_F(GroupJiangTest, AClosedGroupsButtonOffersToOpenItForItsGold)
{
    player()->level = 1;
    KwGroupJiangPopup* window = open();
    row(window, 3)->OnButton(nullptr);
    EXPECT_NE(nullptr, findWindow<KwGroupJiangPopup>());
    ASSERT_EQ(1u, ui()->getDialogs()->count());
    // The expected question is built from the same text entry with its three marks filled in, so
    // new wording does not break the test but a wrong number does.
    std::string asked = text(10052101);
    VxStringReplace(asked, "@1", "20");
    VxStringReplace(asked, "@2", "3");
    VxStringReplace(asked, "@3", "200");
    EXPECT_TRUE(hasText(static_cast<engine::Node*>(ui()->getDialogs()->objectAtIndex(0)), asked));
}

TEST_F(GroupJiangTest, TheAnswerRefreshesTheRowsThatAskedAndNoRowListensAfterTheWindowCloses)
{
    player()->level = 1;
    player()->gold = 0; // the sender goes out regardless; no server answers in this test
    KwGroupJiangPopup* window = open();
    KwGroupJiangItem* two = row(window, 2);
    KwGroupJiangItem* three = row(window, 3);
    // Asking marks this row alone as waiting; row 3 must stay unmarked so that the answer can be
    // told apart per row.
    two->onChongZhi(nullptr);
    EXPECT_TRUE(two->isWaitingForOpening());
    EXPECT_FALSE(three->isWaitingForOpening());
    // Stands in for the server's answer. At level 1 group 2 can be open only through its flag,
    // flags[1]; flags[2] keeps group 3 closed.
    setSwitch({true, true, false, false});
    KwMessageManager::shared()->postMessage(MESSAGE_GROUP_JIANG_REFRESH, nullptr);
    EXPECT_FALSE(two->getButton()->isGreyScale());
    EXPECT_TRUE(withFrame(two->getStrip(), "lock.png").empty());
    EXPECT_EQ(1, two->getAttackBar()->getWhichGroup());
    EXPECT_FALSE(two->isWaitingForOpening());
    EXPECT_TRUE(three->getButton()->isGreyScale());

    three->onChongZhi(nullptr);
    // Closing may drop the last reference to the row, and the row is read afterwards, so the guard
    // keeps it alive until the test ends.
    engine::RetainGuard keep(three);
    window->closeWindow();
    EXPECT_FALSE(three->isWaitingForOpening());
    // Nothing is checked after this post: it has to run through with the window closed and no row
    // listening.
    KwMessageManager::shared()->postMessage(MESSAGE_GROUP_JIANG_REFRESH, nullptr);
}

TEST_F(GroupJiangTest, TheWindowPostsItsOpeningForTheTutorial)
{
    // The recorder must exist before open(), since the message is posted while the window opens.
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_GROUP_JIANG_OPENED});
    open();
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_GROUP_JIANG_OPENED));
}

} // namespace
