// The sacrifice and decomposition window and the decomposition result popup: eligibility,
// paging and selection, the checks and dialogs of the main button, the busy time after a
// success and what it leads to.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "UpgradeSupport.h"
#include "VxScrollLayer.h"
#include "VxText.h"
#include "VxTouchableSpriteSimple.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "data/KwMessageManager.h"
#include "data/KwResolveGeneralResult.h"
#include "data/KwUpgradeGeneralResult.h"
#include "generals/KwGeneralDegradationPopup.h"
#include "generals/KwGeneralUpgradeResultPopup.h"
#include "generals/KwResloveGeneralResultPopup.h"
#include "logic/KwAnswerPattern.h"
#include "shell/KwDialog.h"

namespace {

// The helpers below find what the window has drawn through node tags and frame names, so the tests
// can call the window's handlers directly with the object a touch would have hit.
class SacrificeWindowTest : public kwtest::RaisingTest {
public:
    // Pushes the window and then looks it up by type. Tests that open a second window remove the
    // first one beforehand, so the lookup cannot meet two. Decomposition passes 0 as the target,
    // since no general is being upgraded.
    KwGeneralDegradationPopup* open(unsigned target, DEGRADATION_POPUP_TYPE type)
    {
        ui()->pushWindow(KwGeneralDegradationPopup::popupWithoutSelectedGeneral(target, type));
        return findWindow<KwGeneralDegradationPopup>();
    }
    // The tap target of a drawn card.
    engine::Object* tapOf(KwGeneralDegradationPopup* window, unsigned id)
    {
        // A card carries its general's id as its tag. An id without a drawn card gives null.
        engine::Node* card = window->getCardList()->_internalNode->getChildByTag(static_cast<int>(id));
        if (!card) return nullptr;
        for (engine::Node* child : card->getChildren())
            if (dynamic_cast<VxTouchableSpriteSimple*>(child)) return child;
        return nullptr;
    }
    // Recognises page buttons by the image they show: btn_xiayiye leads to the next page,
    // btn_shangyiye to the previous one. An empty result means that the page draws no such button.
    std::vector<engine::Node*> pageButtons(KwGeneralDegradationPopup* window, const char* frame)
    {
        std::vector<engine::Node*> found;
        for (engine::Node* child : window->getCardList()->_internalNode->getChildren())
            if (auto* b = dynamic_cast<VxButton*>(child))
                if (frameOf(b->getButtonImage()) == frame) found.push_back(b);
        return found;
    }
    // The switch of a star group is tagged with the star number. Cards hang on the same parent and
    // are tagged with general ids, so the type has to be checked too: general 3 and the switch of
    // star 3 share the tag 3.
    VxTouchableSpriteWithSwitch* selectAll(KwGeneralDegradationPopup* window, unsigned star)
    {
        for (engine::Node* child : window->getCardList()->_internalNode->getChildren())
            if (auto* s = dynamic_cast<VxTouchableSpriteWithSwitch*>(child))
                if (s->getTag() == static_cast<int>(star)) return s;
        return nullptr;
    }
    // Works on a copy. Tests use it where the content of a page matters but the order of its cards
    // does not.
    std::vector<unsigned> sorted(std::vector<unsigned> ids)
    {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Returns an empty string both without a dialog and for a dialog without text. Tests that
    // expect no dialog therefore check the dialog count instead.
    std::string dialogText()
    {
        if (ui()->getDialogs()->count() == 0) return "";
        // The message is taken to be the first node with text that findAll() returns. A label that
        // came before it would break the comparisons.
        std::vector<engine::Node*> labels = findAll(static_cast<engine::Node*>(ui()->getDialogs()->objectAtIndex(0)),
                                                    [](engine::Node* n) { return !textOf(n).empty(); });
        return labels.empty() ? "" : textOf(labels.front());
    }
};

// With a star 3 target, general 2 is the one candidate: 3 and 4 have other stars, 5 and 6 are
// grouped. Decomposition mixes stars 3 and 4 but still leaves out general 4 with star 1.
TEST_F(SacrificeWindowTest, EachModeListsOnlyItsGeneralsAndNeverTheTargetOrAGroupedOne)
{
    addGeneral(1, 190101); // star 3: the target
    addGeneral(2, 190101); // star 3
    addGeneral(3, 190102); // star 4
    addGeneral(4, 190104); // star 1
    addGeneral(5, 190103); // star 5, in a group
    addGeneral(6, 190101); // star 3, in a group
    // General 6 has the same type as 1 and 2, so nothing but its group can keep it out of either
    // list.
    player()->groupedGenerals = {5, 6};
    EXPECT_EQ(std::vector<unsigned>{2}, sorted(open(1, DEGRADATION_POPUP_TYPE_UPGRADE_STAR)->getPageCards()));
    findWindow<KwGeneralDegradationPopup>()->closeWindow();
    // Without a target general 1 is an ordinary candidate and appears again.
    EXPECT_EQ((std::vector<unsigned>{1, 2, 3}), sorted(open(0, DEGRADATION_POPUP_TYPE_DECOMPOSE)->getPageCards()));
}

// A page holds 24 cards, so 24 generals need no page buttons, while 25 split into 24 and 1.
TEST_F(SacrificeWindowTest, TwentyFourFillAPageAndTheTwentyFifthOpensASecondKeepingSelections)
{
    for (unsigned id = 1; id <= 24; ++id) addGeneral(id, 190101);
    KwGeneralDegradationPopup* window = open(0, DEGRADATION_POPUP_TYPE_DECOMPOSE);
    EXPECT_EQ(24u, window->getPageCards().size());
    EXPECT_TRUE(pageButtons(window, "btn_xiayiye_01.png").empty());
    window->closeWindow();

    addGeneral(25, 190102);
    window = open(0, DEGRADATION_POPUP_TYPE_DECOMPOSE);
    EXPECT_EQ(1u, pageButtons(window, "btn_xiayiye_01.png").size());
    EXPECT_TRUE(pageButtons(window, "btn_shangyiye_01.png").empty());
    // Which general leads the page is not assumed here. The id is read from the page, because it
    // is needed again after paging there and back.
    unsigned first = window->getPageCards().front();
    window->_onGeneralClick(tapOf(window, first));
    window->_onClickPageDown(nullptr);
    EXPECT_EQ(1u, window->getPageCards().size());
    EXPECT_TRUE(pageButtons(window, "btn_xiayiye_01.png").empty());
    EXPECT_EQ(1u, pageButtons(window, "btn_shangyiye_01.png").size());
    // One selection per page makes two in total, the number expected in the tip below.
    window->_onGeneralClick(tapOf(window, window->getPageCards().front()));
    window->_onClickPageUp(nullptr);
    EXPECT_TRUE(window->isSelected(first));
    // isSelected() covers the stored state, this covers the drawing: the selection mark is a child
    // of the card tagged with the negated id, so card 7 would hold a mark tagged -7. It must be
    // there again after the page was redrawn.
    EXPECT_NE(nullptr, window->getCardList()->_internalNode->getChildByTag(static_cast<int>(first))
                           ->getChildByTag(-static_cast<int>(first)));
    // The second placeholder is left unfilled, so the comparison stops where "@2" begins: the
    // label's opening characters must equal the text before it, with the count 2 already inserted.
    std::string tips = text(10015113);
    VxStringReplace(tips, "@1", "2");
    EXPECT_EQ(0u, tips.find(window->getTipsLabel()->getString().substr(0, tips.find("@2"))));
}

// The target needs one general, so selecting 2 fills the quota and 3 is turned away with a notice.
// The refused tap must leave the selection as it was.
TEST_F(SacrificeWindowTest, AFullSelectionRefusesOneMoreUntilOneIsLetGo)
{
    addGeneral(1, 190101); // needs one general of star 3
    addGeneral(2, 190101);
    addGeneral(3, 190101);
    KwGeneralDegradationPopup* window = open(1, DEGRADATION_POPUP_TYPE_UPGRADE_STAR);
    window->_onGeneralClick(tapOf(window, 2));
    window->_onGeneralClick(tapOf(window, 3));
    EXPECT_TRUE(hasText(hud(), text(10015104)));
    EXPECT_FALSE(window->isSelected(3));
    // A tap on a selected card lets it go, which frees the place that general 3 then takes.
    window->_onGeneralClick(tapOf(window, 2));
    window->_onGeneralClick(tapOf(window, 3));
    EXPECT_TRUE(window->isSelected(3));
    // Here the whole tip is compared, so the three placeholders must be filled: 1, the star 3, and
    // 1.
    std::string tips = text(10015105);
    VxStringReplace(tips, "@1", "1");
    VxStringReplace(tips, "@2", "3");
    VxStringReplace(tips, "@3", "1");
    EXPECT_EQ(tips, window->getTipsLabel()->getString());
}

// The switch of star 3 takes generals 1 and 2 and leaves out 3, which has star 4. A second tap on
// the same switch undoes this.
TEST_F(SacrificeWindowTest, SelectAllTakesTheGroupsCardsOnThisPageAndTakesThemBack)
{
    addGeneral(1, 190101);
    addGeneral(2, 190101);
    addGeneral(3, 190102);
    KwGeneralDegradationPopup* window = open(0, DEGRADATION_POPUP_TYPE_DECOMPOSE);
    VxTouchableSpriteWithSwitch* three = selectAll(window, 3);
    // Fatal on purpose, because the switch is handed to the handler and read afterwards.
    ASSERT_NE(nullptr, three);
    window->_onSelectAllClick(three);
    EXPECT_TRUE(window->isSelected(1));
    EXPECT_TRUE(window->isSelected(2));
    EXPECT_FALSE(window->isSelected(3));
    // The switch has to show the state of its group, so it is checked together with the selection
    // in both directions.
    EXPECT_TRUE(three->isOn());
    window->_onSelectAllClick(three);
    EXPECT_FALSE(window->isSelected(1));
    EXPECT_FALSE(three->isOn());
}

// One row of the dialog test. The name also becomes part of the generated test name, so it must be
// unique and consist of letters, digits or underscores.
struct AskCase {
    const char* name;
    std::vector<std::pair<unsigned, unsigned>> generals; // type, level
    unsigned asked;                                       // 0: sent at once
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AskCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const AskCase& c, std::ostream* os) { *os << c.name; }

class SacrificeDialogs : public SacrificeWindowTest, public ::testing::WithParamInterface<AskCase> {};

// Selects what the row lists, presses the main button and compares the first dialog that comes up,
// or expects none.
TEST_P(SacrificeDialogs, ADecompositionAsksFirstForASpecialThenForAValuableGeneral)
{
    const AskCase& c = GetParam();
    unsigned id = 1;
    for (const auto& g : c.generals) addGeneral(id++, g.first, g.second);
    KwGeneralDegradationPopup* window = open(0, DEGRADATION_POPUP_TYPE_DECOMPOSE);
    // The rows have at most two generals, well below the 24 of a page, so going through the page's
    // cards selects the whole row.
    for (unsigned each : window->getPageCards()) window->_onGeneralClick(tapOf(window, each));
    window->_onDieGeneralBtnClick(nullptr);
    if (c.asked) {
        EXPECT_EQ(text(c.asked), dialogText());
    } else {
        EXPECT_EQ(0u, ui()->getDialogs()->count());
    }
}

// The first two rows mark the level boundary for star 3: level 59 asks nothing, level 60 asks with
// 10015136. Star 4 asks the same already at level 1. The last row would qualify for both questions
// and must show 10053101, which fixes their order.
INSTANTIATE_TEST_SUITE_P(
    Selections, SacrificeDialogs,
    ::testing::Values(AskCase{"ThreeStars", {{190101, 10}, {190101, 59}}, 0},
                      AskCase{"AtTheMaxLevel", {{190101, 60}}, 10015136},
                      AskCase{"FourStars", {{190102, 1}}, 10015136},
                      AskCase{"CampFive", {{190106, 1}}, 10053101},
                      AskCase{"CampFiveBesideAValuableOne", {{190102, 1}, {190106, 1}}, 10053101}),
    [](const ::testing::TestParamInfo<AskCase>& info) { return std::string(info.param.name); });

// Quality and random skill are set on the target, while the sacrificed general keeps the defaults.
// The question therefore depends on what the target has.
TEST_F(SacrificeWindowTest, AStarSacrificeAsksFirstOnlyForARandomSkillAtQualityThree)
{
    // The second and third rows each change one value of the asking row: quality 3 to 2, or skill
    // 420001 to 0. Either change is enough to drop the question.
    const struct {
        unsigned quality;
        unsigned randomSkill;
        bool asks;
    } cases[] = {{3, 420001, true}, {2, 420001, false}, {3, 0, false}};
    unsigned id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "quality " << c.quality << ", random skill " << c.randomSkill);
        // Clears the windows and dialogs of the previous row, so that the dialog count starts at
        // zero. The generals stay, which is why the ids run on: 1 and 2, then 3 and 4, then 5 and
        // 6.
        ui()->removeAllUI();
        const unsigned target = id++, fodder = id++;
        addGeneral(target, 190101, 1, c.quality, c.randomSkill);
        addGeneral(fodder, 190101);
        KwGeneralDegradationPopup* window = open(target, DEGRADATION_POPUP_TYPE_UPGRADE_STAR);
        window->_onGeneralClick(tapOf(window, fodder));
        // Capturing starts right before the button is pressed, so lines logged during the setup do
        // not count.
        kwtest::LogCapture log;
        window->_onDieGeneralBtnClick(nullptr);
        // No server answers in this test. That the request was sent is seen from the log line
        // about its missing endpoint.
        const std::string sent = "no endpoint for \"upgradeStarByGeneral\"";
        if (c.asks) {
            ASSERT_EQ(1u, ui()->getDialogs()->count());
            EXPECT_EQ(text(10015124), dialogText());
            // While the question is open nothing may have been sent yet.
            EXPECT_EQ(0u, log.count(sent));
            // Closing the dialog with its first button is the confirmation, and it triggers the
            // request.
            KwDialog* dialog = static_cast<KwDialog*>(ui()->getDialogs()->objectAtIndex(0));
            dialog->closeDialog(dialog->getFirstButton());
        } else {
            EXPECT_EQ(0u, ui()->getDialogs()->count());
        }
        // Both paths meet here: the request goes out exactly once, either at once or after the
        // confirmation.
        EXPECT_EQ(1u, log.count(sent));
    }
}

// The two modes refuse with different notices: 10015135 for an empty decomposition, 10015106 for a
// star upgrade that has zero of the one general it needs.
TEST_F(SacrificeWindowTest, NothingSelectedAndTooFewSelectedNeverReachTheServer)
{
    addGeneral(1, 190101);
    addGeneral(2, 190101);
    KwGeneralDegradationPopup* decompose = open(0, DEGRADATION_POPUP_TYPE_DECOMPOSE);
    decompose->_onDieGeneralBtnClick(nullptr);
    EXPECT_TRUE(hasText(hud(), text(10015135)));
    decompose->closeWindow();
    KwGeneralDegradationPopup* star = open(1, DEGRADATION_POPUP_TYPE_UPGRADE_STAR);
    star->_onDieGeneralBtnClick(nullptr);
    EXPECT_TRUE(hasText(hud(), text(10015106)));
}

// The window must react to the success message of its own mode alone. Otherwise it would turn busy
// for an operation it did not start.
TEST_F(SacrificeWindowTest, ASuccessOfTheOtherModeIsIgnored)
{
    addGeneral(1, 190101);
    addGeneral(2, 190101);
    KwGeneralDegradationPopup* star = open(1, DEGRADATION_POPUP_TYPE_UPGRADE_STAR);
    KwAnswerPattern::postRecord(MESSAGE_DIE_GENERAL_SUCCESS, new KwResolveGeneralResult());
    EXPECT_FALSE(star->isBusy());
    star->closeWindow();

    KwGeneralDegradationPopup* decompose = open(0, DEGRADATION_POPUP_TYPE_DECOMPOSE);
    auto* upgrade = new KwUpgradeGeneralResult();
    upgrade->autorelease();
    KwMessageManager::shared()->postMessage(MESSAGE_UPGRADE_STAR_BY_GENERAL_SUCCESS, upgrade);
    EXPECT_FALSE(decompose->isBusy());
    // The one reference left is that of the autorelease pool. A window that had kept the result
    // would raise the count to two.
    EXPECT_EQ(1u, upgrade->retainCount());
}

// Follows a decomposition from the success message through the busy time to the result popup. The
// window must still be open afterwards, unlike after a star sacrifice.
TEST_F(SacrificeWindowTest, ADecompositionIsBusyForItsTimeThenShowsItsResultAndStaysOpen)
{
    addGeneral(1, 190101);
    addGeneral(2, 190101);
    KwGeneralDegradationPopup* window = open(0, DEGRADATION_POPUP_TYPE_DECOMPOSE);
    window->_onGeneralClick(tapOf(window, 1));
    auto* result = new KwResolveGeneralResult();
    result->souls[SOUL_TYPE_LOW] = 10;
    KwAnswerPattern::postRecord(MESSAGE_DIE_GENERAL_SUCCESS, result);
    ASSERT_TRUE(window->isBusy());
    EXPECT_FALSE(window->isConsumeKeyBack());
    // A tap during the busy time is dropped, so the selection cannot change under a running
    // operation.
    window->_onGeneralClick(tapOf(window, 2));
    EXPECT_FALSE(window->isSelected(2));
    window->_onDieGeneralBtnClick(nullptr);
    EXPECT_EQ(0u, ui()->getDialogs()->count());

    // Runs a little past the busy time, so that its end is reached whatever the rounding to
    // frames.
    step.seconds(KwGeneralDegradationPopup::BUSY_TIME + 0.1f);
    EXPECT_FALSE(window->isBusy());
    EXPECT_NE(nullptr, findWindow<KwGeneralDegradationPopup>());
    auto* shown = findPopup<KwResloveGeneralResultPopup>();
    ASSERT_NE(nullptr, shown);
    // The popup must show the very object that was posted, not another with equal values.
    EXPECT_EQ(result, shown->getResult());
    EXPECT_FALSE(shown->isConsumeKeyBack());
}

TEST_F(SacrificeWindowTest, AStarSacrificeClosesTheWindowAndShowsTheUpgradeResult)
{
    addGeneral(1, 190101);
    addGeneral(2, 190101);
    KwGeneralDegradationPopup* window = open(1, DEGRADATION_POPUP_TYPE_UPGRADE_STAR);
    window->_onGeneralClick(tapOf(window, 2));
    auto* result = new KwUpgradeGeneralResult();
    // The pool gives up its reference while the window is still busy, so the window has to retain
    // the result until the popup takes over.
    result->autorelease();
    result->generalID = 1;
    KwMessageManager::shared()->postMessage(MESSAGE_UPGRADE_STAR_BY_GENERAL_SUCCESS, result);
    step.frames(1);
    EXPECT_TRUE(window->isBusy());
    step.seconds(KwGeneralDegradationPopup::BUSY_TIME + 0.1f);
    // The window has closed itself by now, so the pointer to it must not be used after this step.
    EXPECT_EQ(nullptr, findWindow<KwGeneralDegradationPopup>());
    auto* shown = findPopup<KwGeneralUpgradeResultPopup>();
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(result, shown->getResult());
    EXPECT_EQ(1u, result->retainCount()); // the popup holds it alone once the pool drained
}

// Closes the window in the middle of the busy time, once per mode. The first half checks that no
// result popup follows, the second that the kept result is released.
TEST_F(SacrificeWindowTest, ClosingDuringTheBusyTimeFreesWhatWasKept)
{
    addGeneral(1, 190101);
    addGeneral(2, 190101);
    KwGeneralDegradationPopup* decompose = open(0, DEGRADATION_POPUP_TYPE_DECOMPOSE);
    decompose->_onGeneralClick(tapOf(decompose, 1));
    KwAnswerPattern::postRecord(MESSAGE_DIE_GENERAL_SUCCESS, new KwResolveGeneralResult());
    ASSERT_TRUE(decompose->isBusy());
    decompose->closeWindow(); // the close control stays alive
    step.seconds(2);
    EXPECT_EQ(nullptr, findPopup<KwResloveGeneralResultPopup>());

    // Nothing is selected in this half: the success message alone starts the busy time.
    KwGeneralDegradationPopup* star = open(1, DEGRADATION_POPUP_TYPE_UPGRADE_STAR);
    auto* upgrade = new KwUpgradeGeneralResult();
    // The test takes a reference of its own, so that the count can still be read at the end. The
    // object starts with 1, this makes it 2, and the pool later takes one away. A window that
    // failed to release would leave 2 instead of 1.
    upgrade->retain();
    upgrade->autorelease();
    KwMessageManager::shared()->postMessage(MESSAGE_UPGRADE_STAR_BY_GENERAL_SUCCESS, upgrade);
    ASSERT_TRUE(star->isBusy());
    star->closeWindow();
    step.seconds(2);
    EXPECT_EQ(1u, upgrade->retainCount()); // given back by the window that closed
    upgrade->release();
}

// The souls are listed in the order expected from left to right, the caption is a text id, and
// coinX and coinY give the expected place of the silver coin.
struct LayoutCase {
    std::vector<SOUL_TYPE> souls;
    unsigned silver;
    unsigned caption;
    float coinX;
    float coinY;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.souls.size() << " souls"; }

// Derives from RaisingTest directly, since the popup is built from a result and needs no sacrifice
// window.
class ResolveResultLayouts : public kwtest::RaisingTest, public ::testing::WithParamInterface<LayoutCase> {};

// Souls start at x 165 and advance by 65, so three stand at 165, 230 and 295.
TEST_P(ResolveResultLayouts, SoulsInARowAndTheSilverAfterThemOrBelowAFullRow)
{
    const LayoutCase& c = GetParam();
    auto* result = new KwResolveGeneralResult();
    for (SOUL_TYPE type : c.souls) result->souls[type] = 5;
    result->feikaValue = c.silver;
    ui()->pushPopupAtFront(KwResloveGeneralResultPopup::popupWithResult(result));
    auto* popup = findPopup<KwResloveGeneralResultPopup>();
    EXPECT_TRUE(hasText(popup, text(c.caption)));
    // Indexed with the soul type minus one, so the order of the icons must follow the enum values,
    // which have to start at 1 for this.
    const char* icons[] = {"icon_gaojihun.png", "icon_zhongjihun.png", "icon_jidihun.png"};
    float x = 165;
    // Positions follow from the number of souls drawn before, not from the type: a middle soul on
    // its own stands at 165, without a gap for the high one.
    for (SOUL_TYPE type : c.souls) {
        engine::Node* soul = firstWithFrame(popup, icons[type - 1]);
        ASSERT_NE(nullptr, soul);
        EXPECT_FLOAT_EQ(x, soul->getPositionX());
        x += 65;
    }
    engine::Node* coin = firstWithFrame(popup, "main_silver_coin.png");
    ASSERT_NE(nullptr, coin);
    EXPECT_FLOAT_EQ(c.coinX, coin->getPositionX());
    EXPECT_FLOAT_EQ(c.coinY, coin->getPositionY());
}

// Without souls the coin takes the first place, 165, and the caption changes to 10015123. After
// one soul it moves to 165 + 65 = 230. Three souls fill the row, so the coin returns to 165 and
// drops from y 170 to 145.
INSTANTIATE_TEST_SUITE_P(Souls, ResolveResultLayouts,
                         ::testing::Values(LayoutCase{{}, 100, 10015123, 165, 170},
                                           LayoutCase{{SOUL_TYPE_MIDDLE}, 100, 10015122, 230, 170},
                                           LayoutCase{{SOUL_TYPE_HIGH, SOUL_TYPE_MIDDLE, SOUL_TYPE_LOW}, 100, 10015122,
                                                      165, 145}));

} // namespace
