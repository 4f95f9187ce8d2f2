// The general window's upgrade tab: paging of the candidates, star headers, exclusions,
// ticking and select-all, the consume line, the upgrade request and its confirmations, and the
// success effect with its timing.
#include <gtest/gtest.h>

#include "BusRecorder.h"
#include "InfoFixture.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "generals/KwGeneralHuntWindow.h"
#include "generals/KwWuJiangInfoWindow.h"
#include "shell/KwDialog.h"

namespace {

using kwtest::countFrame;
using kwtest::labelWithText;

// Drives the upgrade tab against a player filled by hand: a test adds candidate generals, opens
// the window, calls its handlers directly and reads back its lists, labels and drawn nodes. Cards
// and star switches are found by node tag, so general ids double as tags. A server answer is
// played by changing the player's generals first and posting the success message second, because
// the window reads the player when it handles the message. MESSAGE_LOADING_START on the bus tells
// whether a request went out. Two parameterized suites cover the page arithmetic and the choice of
// confirmation dialog.
const unsigned kShown = 1;
const unsigned kShownType = 200014; // star 4
// The digit in the name is the type's star, by which the grid groups its cards.
const unsigned kStar1 = 200071;
const unsigned kStar2 = 200072;
const unsigned kStar3 = 200063;
const unsigned kStar4 = 200064;
const unsigned kStar6 = 200086;
const unsigned kGod = 200991; // camp 5, star 1

// A test starts with a single owned general, the shown one, which is no candidate for its own
// upgrade, so the tab stays empty until cards are added. A redraw builds new nodes, so they are
// looked up again through the helpers afterwards.
class InfoUpgradeTabTest : public kwtest::GeneralsScreenTest {
protected:
    void SetUp() override
    {
        GeneralsScreenTest::SetUp();
        // Level 5 is below the cap of 60, so the window opens on the upgrade tab and the level
        // still has room to rise.
        addGeneral(kShown, kShownType, 5);
        player()->silver = 1000000;
    }
    // Candidates 100, 101, ... of the type.
    void addCandidates(unsigned count, unsigned typeID, unsigned firstID = 100)
    {
        // Groups need id ranges that do not overlap, since addGeneral replaces a general whose id
        // is taken: 54 cards from 100 end at 153, so the next group can start at 200. Ids also
        // stay above the star numbers, which are tags in the same node.
        for (unsigned i = 0; i < count; ++i) addGeneral(firstID + i, typeID);
    }
    KwWuJiangInfoWindow* open()
    {
        // Slot -1 opens the window without a place in the line-up, and false asks for the upgrade
        // tab.
        KwWuJiangInfoWindow* window = KwWuJiangInfoWindow::windowWithGeneralID(kShown, -1, false);
        ui()->pushWindow(window);
        settle();
        return window;
    }
    // The grid's content; a tab without its grid fails the test and stands in as an empty node.
    engine::Node* content(KwWuJiangInfoWindow* window)
    {
        VxScrollLayer* grid = window->getGrid();
        if (grid && grid->_internalNode) return grid->_internalNode;
        // The empty node spares the callers a null check: they find no child in it, and the
        // recorded failure still fails the test.
        ADD_FAILURE() << "the upgrade tab shows no grid";
        return engine::Node::create();
    }
    // The switch is a direct child of the content, tagged with its star; null when the page has no
    // switch for that star.
    VxTouchableSpriteWithSwitch* selectAll(KwWuJiangInfoWindow* window, unsigned star)
    {
        return dynamic_cast<VxTouchableSpriteWithSwitch*>(content(window)->getChildByTag(static_cast<int>(star)));
    }
    // The tap area of a drawn card.
    engine::Node* area(KwWuJiangInfoWindow* window, unsigned id)
    {
        // The id is a tag twice, on the card and on the tap area inside it, and _onGeneralClick is
        // given the inner node. Null when the card is not on the drawn page.
        engine::Node* card = content(window)->getChildByTag(static_cast<int>(id));
        return card ? card->getChildByTag(static_cast<int>(id)) : nullptr;
    }
    // Looks for the drawn tick, a child of the card tagged with the negated id (-100 for card
    // 100). isCandidateSelected asks the window instead, so the two can be checked separately.
    bool ticked(KwWuJiangInfoWindow* window, unsigned id)
    {
        engine::Node* card = content(window)->getChildByTag(static_cast<int>(id));
        return card && card->getChildByTag(-static_cast<int>(id));
    }
    // Joins the labels in tree order, so a text split over several labels compares as one string.
    // Empty when the HUD shows no notice.
    std::string noticeText()
    {
        engine::Node* notice = hud()->getChildByTag(KwMainUI::NOTICE_TAG);
        if (!notice) return "";
        std::vector<engine::LabelTTF*> labels;
        kwtest::collectNodes<engine::LabelTTF>(notice, [](engine::LabelTTF*) { return true; }, labels);
        std::string text;
        for (engine::LabelTTF* l : labels) text += l->getString();
        return text;
    }
    // Null when no dialog is open, and also when the first one is of another class.
    KwDialog* dialog()
    {
        const engine::Array* dialogs = ui()->getDialogs();
        return dialogs->count() ? dynamic_cast<KwDialog*>(dialogs->objectAtIndex(0)) : nullptr;
    }
};

// Expected split of the candidates into pages of 55: 120 give 55, 55 and 10, so page 3 holds 10
// cards and reads 3/3. A direction with a page to go to has two buttons, the other has none.
struct PagingCase {
    const char* name;
    unsigned candidates;
    unsigned page;           // the page shown (reached with the page-down handler)
    unsigned cardsOnPage;
    std::size_t nextButtons; // top and bottom
    std::size_t previousButtons;
    const char* pageText;
};
// googletest prints parameters through this, so a failing case is reported by its name.
void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }

class InfoUpgradePaging : public InfoUpgradeTabTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(InfoUpgradePaging, PagesOf55WithTheirButtonsTopAndBottom)
{
    const PagingCase& c = GetParam();
    addCandidates(c.candidates, kStar1);
    KwWuJiangInfoWindow* window = open();
    // The window opens on page 1, so page - 1 calls reach the wanted page.
    for (unsigned p = 1; p < c.page; ++p) window->_onClickPageDown(nullptr);
    EXPECT_EQ(c.page, window->getCurrentPage());
    EXPECT_EQ(c.cardsOnPage, window->getPageIDs().size());
    EXPECT_EQ(c.nextButtons, countFrame(content(window), "btn_xiayiye_01.png"));
    EXPECT_EQ(c.previousButtons, countFrame(content(window), "btn_shangyiye_01.png"));
    EXPECT_EQ(c.pageText, window->getPageLabel()->getString());
}

// 55 cards must fill one page without opening an empty second one, while 56 leave one card for
// page 2. The row names become test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Info, InfoUpgradePaging,
                         ::testing::Values(PagingCase{"FiftyFiveOnOnePage", 55, 1, 55, 0, 0, "1/1"},
                                           PagingCase{"FiftySixFirstPage", 56, 1, 55, 2, 0, "1/2"},
                                           PagingCase{"FiftySixLastPageHoldsOne", 56, 2, 1, 0, 2, "2/2"},
                                           PagingCase{"MiddlePageHasBoth", 120, 2, 55, 2, 2, "2/3"},
                                           PagingCase{"ThirdOfThree", 120, 3, 10, 0, 2, "3/3"}),
                         [](const ::testing::TestParamInfo<PagingCase>& info) { return std::string(info.param.name); });

// The 58 cards break inside the star-2 group, so that group needs a header on both pages.
TEST_F(InfoUpgradeTabTest, HeadersOnlyForStarGroupsOnThePageAndTheMoonForStarSix)
{
    addCandidates(54, kStar1, 100);
    addCandidates(3, kStar2, 200);
    addCandidates(1, kStar6, 300);
    KwWuJiangInfoWindow* window = open();
    // Page 1: 54 of star 1 and one of star 2; page 2: two of star 2 and the star-6 card.
    EXPECT_EQ(2u, countFrame(content(window), "WJY_bar_xingjixuanze.png"));
    EXPECT_NE(nullptr, selectAll(window, 1));
    EXPECT_NE(nullptr, selectAll(window, 2));
    // The star-6 card exists but lies on page 2, so page 1 has no switch for it.
    EXPECT_EQ(nullptr, selectAll(window, 6));
    // A header draws as many stars as its group has, which gives 1 + 2 = 3. The 55 cards on the
    // page add none of these sprites.
    EXPECT_EQ(1u + 2u, countFrame(content(window), "main_star.png"));
    window->_onClickPageDown(nullptr);
    EXPECT_EQ(2u, countFrame(content(window), "WJY_bar_xingjixuanze.png"));
    EXPECT_EQ(nullptr, selectAll(window, 1));
    // Both stars belong to the star-2 header; the star-6 header draws one moon in place of six
    // stars.
    EXPECT_EQ(2u, countFrame(content(window), "main_star.png"));
    EXPECT_EQ(1u, countFrame(content(window), "main_yueliang.png"));
}

// arm() puts 101 into a slot and into groupedGenerals, while 102 is only in the latter, so being
// grouped is enough to be left out. Of the four owned generals just 100 remains.
TEST_F(InfoUpgradeTabTest, TheGridLeavesOutTheShownGeneralAndEveryGroupedOne)
{
    addCandidates(3, kStar1, 100);
    arm(0, 101);                                  // armed in the group in use
    player()->groupedGenerals.push_back(102);     // in another formation group
    KwWuJiangInfoWindow* window = open();
    EXPECT_EQ((std::vector<unsigned>{100}), window->getPageIDs());
    EXPECT_EQ("1/1", window->getPageLabel()->getString());
}

// Within star 1 the higher type id comes first, then the lower level (102 at 3 before 101 at 9),
// then the lower quality (104 before 103). The camp-5 card goes last although its type id is the
// highest.
TEST_F(InfoUpgradeTabTest, CandidatesAreOrderedWithTheWeakestFirstAndCampFiveLast)
{
    addGeneral(100, kGod);
    addGeneral(101, 200091, 9);  // star 1, camp 4
    addGeneral(102, 200091, 3);
    addGeneral(103, kStar1, 1, 2); // star 1, camp 1, a lower type id than 200091
    addGeneral(104, kStar1, 1, 1);
    KwWuJiangInfoWindow* window = open();
    EXPECT_EQ((std::vector<unsigned>{102, 101, 104, 103, 100}), window->getPageIDs());
}

TEST_F(InfoUpgradeTabTest, PagingDownTwiceClearsTheTicksAndTheSavedOffset)
{
    addCandidates(120, kStar1);
    KwWuJiangInfoWindow* window = open();
    window->_onClickPageDown(nullptr);
    // Read from the page, so the test does not depend on how equal cards are ordered.
    unsigned onSecond = window->getPageIDs().front();
    window->_onGeneralClick(area(window, onSecond));
    EXPECT_TRUE(window->isCandidateSelected(onSecond));
    window->_onClickPageDown(nullptr);
    EXPECT_EQ(3u, window->getCurrentPage());
    EXPECT_FALSE(window->isCandidateSelected(onSecond));
    EXPECT_EQ(10u, window->getPageIDs().size());
}

TEST_F(InfoUpgradeTabTest, SelectAllTicksTheGroupOnThePageAndUnticksIt)
{
    addCandidates(3, kStar1, 100);
    // These share the page with star 1, so a switch that ticked the whole page would be noticed.
    addCandidates(2, kStar2, 200);
    KwWuJiangInfoWindow* window = open();
    VxTouchableSpriteWithSwitch* all = selectAll(window, 1);
    ASSERT_NE(nullptr, all);
    window->_onSelectAllClick(all);
    EXPECT_TRUE(all->isOn());
    for (unsigned id : {100u, 101u, 102u}) EXPECT_TRUE(ticked(window, id)) << id;
    for (unsigned id : {200u, 201u}) EXPECT_FALSE(window->isCandidateSelected(id)) << id;
    // The whole string has to match, so the count and the experience are checked together; the
    // experience comes from the player's own calculation for the same three ids.
    EXPECT_NE(nullptr, labelWithText(window->getTabNode(), "消耗 3 张祭祀卡, 可以提升武将经验:" +
                                                               std::to_string(player()->getGeneralCardsProvideExperience({100, 101, 102}))));
    window->_onSelectAllClick(all);
    EXPECT_FALSE(all->isOn());
    for (unsigned id : {100u, 101u, 102u}) EXPECT_FALSE(ticked(window, id)) << id;
}

TEST_F(InfoUpgradeTabTest, TicksSurviveTheDetailsTabButTheSwitchComesBackOff)
{
    addCandidates(2, kStar1, 100);
    KwWuJiangInfoWindow* window = open();
    window->_onGeneralClick(area(window, 100));
    window->_onGeneralClick(area(window, 101));
    // Leaving the tab and coming back rebuilds the grid: the ticks are drawn again from what the
    // window remembers, while the new switch starts off.
    window->_drawSwitches(0);
    window->_drawSwitches(1);
    EXPECT_TRUE(ticked(window, 100));
    EXPECT_TRUE(ticked(window, 101));
    VxTouchableSpriteWithSwitch* all = selectAll(window, 1);
    ASSERT_NE(nullptr, all);
    EXPECT_FALSE(all->isOn());
    // Pressed now it ticks nothing new and turns on.
    window->_onSelectAllClick(all);
    EXPECT_TRUE(all->isOn());
    // An off switch means tick the group, not flip each card; flipping would have cleared both.
    EXPECT_TRUE(window->isCandidateSelected(100));
    EXPECT_TRUE(window->isCandidateSelected(101));
}

TEST_F(InfoUpgradeTabTest, NothingTickedShowsTheNoticeAndSendsNothing)
{
    addCandidates(2, kStar1, 100);
    KwWuJiangInfoWindow* window = open();
    EXPECT_EQ("0", window->getSilverLabel()->getString());
    EXPECT_EQ("消耗 0 张祭祀卡, 可以提升武将经验:0", window->getInfoLabel()->getString());
    kwtest::BusRecorder bus({MESSAGE_LOADING_START});
    window->_onReinforceClick(nullptr);
    EXPECT_EQ(0, bus.count(MESSAGE_LOADING_START));
    EXPECT_EQ("请您先选择需要消耗的卡牌", noticeText());
    EXPECT_EQ(nullptr, dialog());
}

struct DialogCase {
    const char* name;
    std::vector<std::pair<unsigned, unsigned>> ticked; // (type, level)
    const char* text;                                  // null: sent at once
};
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

class InfoUpgradeDialog : public InfoUpgradeTabTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(InfoUpgradeDialog, GodCardsComeBeforeValuableOnesAndPlainCardsGoAtOnce)
{
    const DialogCase& c = GetParam();
    unsigned id = 100;
    // id ends one past the last card added, so the loop below ticks 100 up to id - 1.
    for (const auto& card : c.ticked) addGeneral(id++, card.first, card.second);
    KwWuJiangInfoWindow* window = open();
    for (unsigned i = 100; i < id; ++i) window->_onGeneralClick(area(window, i));
    kwtest::BusRecorder bus({MESSAGE_LOADING_START});
    window->_onReinforceClick(nullptr);
    if (!c.text) {
        EXPECT_EQ(nullptr, dialog());
        EXPECT_EQ(1, bus.count(MESSAGE_LOADING_START));
        return;
    }
    // Nothing may be sent while the question is open; the request follows the first button.
    EXPECT_EQ(0, bus.count(MESSAGE_LOADING_START));
    KwDialog* shown = dialog();
    ASSERT_NE(nullptr, shown);
    EXPECT_NE(nullptr, labelWithText(shown, c.text));
    // Its first button sends.
    shown->closeDialog(shown->getFirstButton());
    EXPECT_EQ(1, bus.count(MESSAGE_LOADING_START));
}

// Star and level both count: a star-3 card goes at once at level 1 but asks at level 60, while a
// star-4 card asks even at level 1. With a camp-5 card ticked beside it, the camp-5 question is
// shown instead.
INSTANTIATE_TEST_SUITE_P(
    Info, InfoUpgradeDialog,
    ::testing::Values(DialogCase{"PlainCards", {{kStar1, 1}, {kStar3, 1}}, nullptr},
                      DialogCase{"GodCardOverValuable", {{kStar4, 1}, {kGod, 1}}, "选择的武将中有特殊武将，确定分解吗？"},
                      DialogCase{"FourStars", {{kStar4, 1}}, "要牺牲太多名将了!您确定要这么做吗?"},
                      DialogCase{"ThreeStarsAtTheCap", {{kStar3, 60}}, "要牺牲太多名将了!您确定要这么做吗?"}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

TEST_F(InfoUpgradeTabTest, TheSuccessEffectBlocksTapsThenRedrawsAndPostsItsEndOnce)
{
    addCandidates(3, kStar1, 100);
    KwWuJiangInfoWindow* window = open();
    window->_onGeneralClick(area(window, 100));
    window->_onReinforceClick(nullptr);
    ASSERT_EQ((std::vector<unsigned>{100}), window->getSelectedIDs());
    // The answer consumed the card and raised the level.
    delete player()->generals[100];
    // The entry is erased as well as deleted, or the redraw would meet a freed pointer in the map.
    player()->generals.erase(100);
    player()->generals[kShown]->level = 6;
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_CARD_REINFORCE_EFFECT_END});
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_QIANGHUA_SUCCESS, nullptr);
    EXPECT_TRUE(window->isBusy());
    // The old grid is still drawn during the effect, so the taps below reach real nodes and must
    // change nothing.
    EXPECT_EQ(0u, window->candidateCount());
    window->_onGeneralClick(area(window, 101));
    window->_onSelectAllClick(selectAll(window, 1));
    EXPECT_FALSE(window->isCandidateSelected(101));
    // The end falls between 1.4 and 1.6 seconds: no message yet here, one after another 0.2.
    step.seconds(1.4f);
    EXPECT_EQ(0, bus.count(MESSAGE_TUTORIAL_CARD_REINFORCE_EFFECT_END));
    step.seconds(0.2f);
    EXPECT_FALSE(window->isBusy());
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_CARD_REINFORCE_EFFECT_END));
    EXPECT_EQ((std::vector<unsigned>{101, 102}), window->getPageIDs());
    step.seconds(2);
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_CARD_REINFORCE_EFFECT_END));
}

TEST_F(InfoUpgradeTabTest, TheLevelUpEffectOnlyWhenTheLevelRose)
{
    addCandidates(1, kStar1, 100);
    KwWuJiangInfoWindow* window = open();
    window->_onGeneralClick(area(window, 100));
    window->_onReinforceClick(nullptr);
    // The general is still at level 5, so the success message alone must bring no particles.
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_QIANGHUA_SUCCESS, nullptr);
    std::vector<engine::ParticleSystem*> shines;
    kwtest::collectNodes<engine::ParticleSystem>(window->getLeftNode(), [](engine::ParticleSystem*) { return true; },
                                                 shines);
    EXPECT_TRUE(shines.empty());
    // Lets the first effect run out, since taps are ignored while the window is busy.
    step.seconds(2);

    addCandidates(1, kStar1, 101);
    // Card 101 was added after the last draw, so area() finds it only once the tab is drawn again.
    window->_drawTabs(1);
    window->_onGeneralClick(area(window, 101));
    window->_onReinforceClick(nullptr);
    player()->generals[kShown]->level = 7;
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_QIANGHUA_SUCCESS, nullptr);
    kwtest::collectNodes<engine::ParticleSystem>(window->getLeftNode(), [](engine::ParticleSystem*) { return true; },
                                                 shines);
    EXPECT_EQ(1u, shines.size());
}

TEST_F(InfoUpgradeTabTest, TheGridReopensAtTheSavedOffsetAfterAnUpgrade)
{
    addCandidates(40, kStar1, 100);
    KwWuJiangInfoWindow* window = open();
    content(window)->setPosition(0, -300);
    window->_onGeneralClick(area(window, 100));
    window->_onReinforceClick(nullptr);
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_QIANGHUA_SUCCESS, nullptr);
    step.seconds(1.6f);
    // content() is asked again because the upgrade rebuilt the grid.
    EXPECT_EQ(-300.0f, content(window)->getPositionY());
    // A page change drops it.
    window->_onClickPageUp(nullptr);
    // The 40 cards fit on one page, so there is no earlier page to go to, yet the handler still
    // drops the offset.
    EXPECT_NE(-300.0f, content(window)->getPositionY());
}

TEST_F(InfoUpgradeTabTest, CardsThatLeftThePlayerAreNeitherDrawnNorSent)
{
    addCandidates(3, kStar1, 100);
    KwWuJiangInfoWindow* window = open();
    window->_onGeneralClick(area(window, 100));
    window->_onGeneralClick(area(window, 101));
    delete player()->generals[100];
    player()->generals.erase(100);
    // The grid was drawn and ticked while 100 was still owned, so the handler itself has to check
    // the ids against the player.
    window->_onReinforceClick(nullptr);
    EXPECT_EQ((std::vector<unsigned>{101}), window->getSelectedIDs());
    window->_drawTabs(1);
    EXPECT_EQ((std::vector<unsigned>{101, 102}), window->getPageIDs());
}

TEST_F(InfoUpgradeTabTest, NoCandidatesOffersTheRecruitingShortcutOnlyOnceUnlocked)
{
    player()->level = 4; // "liejiang" opens at 5
    KwWuJiangInfoWindow* window = open();
    EXPECT_EQ(nullptr, window->getGrid());
    EXPECT_NE(nullptr, labelWithText(window->getTabNode(), KwStaticInfo::shared()->getTextByID(10012619)));
    std::vector<VxButton*> buttons;
    kwtest::collectNodes<VxButton>(window->getTabNode(), [](VxButton*) { return true; }, buttons);
    ASSERT_EQ(1u, buttons.size());
    EXPECT_FALSE(buttons[0]->isTouchEnabled());
    EXPECT_EQ(engine::Color3B(166, 166, 166), kwtest::spritesOf(buttons[0], "main_btn_qiuxian.png").front()->getColor());

    player()->level = 5;
    window->_drawTabs(1);
    // The redraw replaced the tab's nodes, so the old button pointer is dropped before collecting
    // again.
    buttons.clear();
    kwtest::collectNodes<VxButton>(window->getTabNode(), [](VxButton*) { return true; }, buttons);
    ASSERT_EQ(1u, buttons.size());
    EXPECT_TRUE(buttons[0]->isTouchEnabled());
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_GENERAL_INFO_CLOSED});
    window->_goGeneralHuntWindow(buttons[0]);
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_GENERAL_INFO_CLOSED));
    EXPECT_EQ(nullptr, findWindow<KwWuJiangInfoWindow>());
    EXPECT_NE(nullptr, findWindow<KwGeneralHuntWindow>());
}

TEST_F(InfoUpgradeTabTest, AtTheCapTheTabShowsTheMaskAndNoGrid)
{
    addCandidates(2, kStar1, 100);
    KwWuJiangInfoWindow* window = open();
    // Set after opening, because a window opened at level 60 starts on the details tab. The two
    // candidates ensure that the missing grid is not due to an empty list.
    player()->generals[kShown]->level = 60;
    window->_drawTabs(1);
    EXPECT_EQ(nullptr, window->getGrid());
    EXPECT_NE(nullptr, labelWithText(window->getTabNode(), KwStaticInfo::shared()->getTextByID(10012615)));
}

} // namespace
