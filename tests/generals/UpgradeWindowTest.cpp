// The choice popup, the upgrade window and the upgrade result popup, headless through the real
// UI manager and player model.
#include <gtest/gtest.h>

#include "BusRecorder.h"
#include "VxText.h"
#include "UpgradeSupport.h"
#include "data/KwMessageManager.h"
#include "data/KwUpgradeGeneralResult.h"
#include "generals/KwGeneralDegradationPopup.h"
#include "generals/KwGeneralUpgradeResultPopup.h"
#include "generals/KwSelectWuJiangPopup.h"
#include "generals/KwUpgradeCandidatePopup.h"
#include "generals/KwUpgradeSelectPopup.h"
#include "shell/KwDialog.h"

namespace {

using kwtest::BusRecorder;
using kwtest::RaisingTest;

// Delivery happens inside the call: the tests look at the screens right after it without running a
// frame. Messages that carry nothing use the null default.
void post(int id, void* object = nullptr) { KwMessageManager::shared()->postMessage(id, object); }

// A result as the logic posts it: autoreleased, alive through the delivery.
KwUpgradeGeneralResult* makeResult(unsigned generalID, bool randomSkill, bool needsQuality,
                                   const KwGeneralAttributes* before)
{
    // The flags are set by hand and need not agree with the general's own record, which lets a
    // test combine them freely. Without a general before, the result keeps none, and the popup
    // then offers no restore.
    auto* result = new KwUpgradeGeneralResult();
    // From here the autorelease pool owns the result. A screen that shows it longer than the
    // current frame has to retain it.
    result->autorelease();
    result->generalID = generalID;
    result->hasRandomSkill = randomSkill;
    result->needsQualityUpgrade = needsQuality;
    if (before) result->setGeneralBefore(before);
    return result;
}

class UpgradeChoiceTest : public RaisingTest {};

// Both buttons close the choice popup and open the upgrade window in its rules mode. The whole
// list of recorded ids is compared, so the quality path must post its click once and no close of
// an upgrade window.
TEST_F(UpgradeChoiceTest, StarOpensTheStarRulesAndQualityPostsItsClickBeforeTheQualityRules)
{
    ui()->pushPopupAtFront(KwUpgradeSelectPopup::popup());
    findPopup<KwUpgradeSelectPopup>()->_onUpgradeStarClick(nullptr);
    EXPECT_EQ(nullptr, findPopup<KwUpgradeSelectPopup>());
    ASSERT_NE(nullptr, findWindow<KwUpgradeCandidatePopup>());
    EXPECT_EQ(UPGRADE_POPUP_TYPE_STAR_RULES, findWindow<KwUpgradeCandidatePopup>()->getType());
    // The star window goes before the recorder starts; otherwise its close message would be
    // recorded in the second half, and findWindow could return it in place of the quality window.
    findWindow<KwUpgradeCandidatePopup>()->closeWindow();

    BusRecorder bus({MESSAGE_TUTORIAL_UPGRADE_QUALITY_CLICKED, MESSAGE_TUTORIAL_UPGRADE_CANDIDATE_CLOSED});
    ui()->pushPopupAtFront(KwUpgradeSelectPopup::popup());
    findPopup<KwUpgradeSelectPopup>()->_onUpgradeQualityClick(nullptr);
    EXPECT_EQ(nullptr, findPopup<KwUpgradeSelectPopup>());
    ASSERT_NE(nullptr, findWindow<KwUpgradeCandidatePopup>());
    EXPECT_EQ(UPGRADE_POPUP_TYPE_QUALITY_RULES, findWindow<KwUpgradeCandidatePopup>()->getType());
    EXPECT_EQ(std::vector<int>{MESSAGE_TUTORIAL_UPGRADE_QUALITY_CLICKED}, bus.ids());
}

TEST_F(UpgradeChoiceTest, TheTutorialGeneralOpensItsStarWindowThenPostsThatTheCardCame)
{
    // The general must be owned before the message arrives, because the message brings just its
    // id, 31.
    addGeneral(31, 190101);
    ui()->pushPopupAtFront(KwUpgradeSelectPopup::popup());
    BusRecorder bus({MESSAGE_TUTORIAL_CARD_RECEIVED, MESSAGE_UPGRADE_CANDIDATE_CLOSE});
    post(MESSAGE_GET_CARD_FOR_TUTORIAL_SUCCESS, KwMessageObjectFromInt(31));
    EXPECT_EQ(nullptr, findPopup<KwUpgradeSelectPopup>());
    auto* window = findWindow<KwUpgradeCandidatePopup>();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(UPGRADE_POPUP_TYPE_STAR, window->getType());
    EXPECT_EQ(31u, window->getGeneralID());
    // The recorder keeps the order of arrival: the close of any upgrade window is asked for first,
    // and the card is announced after it. Swapping the two posts would fail here even though both
    // are sent.
    EXPECT_EQ((std::vector<int>{MESSAGE_UPGRADE_CANDIDATE_CLOSE, MESSAGE_TUTORIAL_CARD_RECEIVED}), bus.ids());
}

TEST_F(UpgradeChoiceTest, InATutorialTheStarButtonOpensNothingAndLeavesThePopupOpen)
{
    KwTutorialManager::shared()->invokeTutorial(1u);
    // If the tutorial did not start, the star button would act as usual and the checks below would
    // fail for the wrong reason, so the test stops here.
    ASSERT_TRUE(KwTutorialManager::shared()->isInTutorial());
    ui()->pushPopupAtFront(KwUpgradeSelectPopup::popup());
    findPopup<KwUpgradeSelectPopup>()->_onUpgradeStarClick(nullptr);
    EXPECT_NE(nullptr, findPopup<KwUpgradeSelectPopup>());
    EXPECT_EQ(nullptr, findWindow<KwUpgradeCandidatePopup>());
}

class UpgradeWindowTest : public RaisingTest {};

// Opening a window of the same kind replaces the one already there. Later tests rely on this when
// they push a second window and expect findWindow to return the new one.
TEST_F(UpgradeWindowTest, ASecondWindowClosesTheFirstPostingItsCloseOnce)
{
    addGeneral(5, 190101);
    ui()->pushWindow(KwUpgradeCandidatePopup::popupWithType(UPGRADE_POPUP_TYPE_STAR_RULES));
    // The recorder starts between the two pushes, so what it counts is the close caused by the
    // second.
    BusRecorder bus({MESSAGE_TUTORIAL_UPGRADE_CANDIDATE_CLOSED});
    ui()->pushWindow(KwUpgradeCandidatePopup::popupWithTypeAndGeneralID(UPGRADE_POPUP_TYPE_STAR, 5));
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_UPGRADE_CANDIDATE_CLOSED));
    ASSERT_EQ(1u, ui()->getWindows()->count());
    EXPECT_EQ(UPGRADE_POPUP_TYPE_STAR, findWindow<KwUpgradeCandidatePopup>()->getType());
}

// What one mode of the upgrade window must draw, given by frame names. The absent list matters as
// much as the shown one, as it catches elements of another mode that are drawn by mistake.
struct ModeCase {
    UPGRADE_POPUP_TYPE mode;
    const char* title;
    std::vector<const char*> shown;
    std::vector<const char*> absent;
};
// Names the mode in a failure's output; GoogleTest looks it up through the type's namespace, so it
// belongs beside ModeCase.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << "mode " << int(c.mode); }

class UpgradeWindowModes : public RaisingTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(UpgradeWindowModes, EachModeDrawsItsOwnElements)
{
    const ModeCase& c = GetParam();
    addGeneral(7, 190101, 10, 1, 0); // star 3, a cost entry for quality 1
    // The rules modes get the general's id as well, which shows that they draw their own elements
    // even when a general is named.
    ui()->pushWindow(KwUpgradeCandidatePopup::popupWithTypeAndGeneralID(c.mode, 7));
    auto* window = findWindow<KwUpgradeCandidatePopup>();
    ASSERT_NE(nullptr, window);
    EXPECT_NE(nullptr, firstWithFrame(window, c.title));
    // The frame's name is added to the failure, because the loop's line number alone would not say
    // which picture is missing.
    for (const char* frame : c.shown) EXPECT_NE(nullptr, firstWithFrame(window, frame)) << frame;
    for (const char* frame : c.absent) EXPECT_EQ(nullptr, firstWithFrame(window, frame)) << frame;
    // The soul bar belongs to the two quality modes; for the star modes the getter has to return
    // null.
    bool souls = c.mode == UPGRADE_POPUP_TYPE_QUALITY_RULES || c.mode == UPGRADE_POPUP_TYPE_QUALITY;
    EXPECT_EQ(souls, window->getSoulBar() != nullptr);
    // The button behind getCloseButton stays hidden in all four modes, even in the star rules,
    // where a btn_close.png picture is drawn.
    EXPECT_FALSE(window->getCloseButton()->isVisible());
}

// The rules modes offer the choice of a general, the other two offer its replacement and the
// upgrade itself. The star case lists the card button as absent because general 7 has three stars,
// and that button appears from a higher star.
INSTANTIATE_TEST_SUITE_P(
    Modes, UpgradeWindowModes,
    ::testing::Values(
        ModeCase{UPGRADE_POPUP_TYPE_STAR_RULES, "ZSHX_icon_shengxing_01.png",
                 {"ZSHX_btn_xuanzewujiang.png", "ZSHX_bg_star_rule.png", "btn_close.png"},
                 {"btn_tihuan.png", "ZSHX_btn_huodejianghun.png", "ZSHX_btn_danyaoshengxing.png"}},
        ModeCase{UPGRADE_POPUP_TYPE_QUALITY_RULES, "ZSHX_icon_shengpin_01.png",
                 {"ZSHX_btn_xuanzewujiang_shengpin.png", "ZSHX_bg_quality_rule.png", "ZSHX_bg_yongyoujianghun.png",
                  "ZSHX_btn_huodejianghun.png"},
                 {"btn_tihuan.png", "ZSHX_btn_kapianshengpin.png"}},
        ModeCase{UPGRADE_POPUP_TYPE_STAR, "ZSHX_icon_shengxing_01.png",
                 {"btn_tihuan.png", "ZSHX_btn_danyaoshengxing.png"},
                 {"ZSHX_btn_xuanzewujiang.png", "ZSHX_btn_huodejianghun.png", "ZSHX_btn_kapaishengxing.png"}},
        ModeCase{UPGRADE_POPUP_TYPE_QUALITY, "ZSHX_icon_shengpin_01.png",
                 {"btn_tihuan.png", "ZSHX_btn_huodejianghun.png", "ZSHX_btn_kapianshengpin.png",
                  "icon_gaojihun.png"},
                 {"ZSHX_btn_danyaoshengxing.png", "ZSHX_btn_xuanzewujiang_shengpin.png"}}));

// Compares two types in the same mode: 190101 has three stars and shows a text in place of the
// card button, 190102 has four and shows the button.
TEST_F(UpgradeWindowTest, AThreeStarGeneralHasNoCardButtonButOthersShowTheirNeed)
{
    addGeneral(7, 190101);  // star 3
    addGeneral(8, 190102);  // star 4, needs 0 generals and 0 pills
    // Two pills are put in the bag to show that the window prints the number held and does not
    // hide it when it falls short.
    setItem(KwUpgradeCandidatePopup::STAR_PILL_ITEM, 2);
    ui()->pushWindow(KwUpgradeCandidatePopup::popupWithTypeAndGeneralID(UPGRADE_POPUP_TYPE_STAR, 7));
    auto* three = findWindow<KwUpgradeCandidatePopup>();
    EXPECT_TRUE(hasText(three, text(10015109)));
    EXPECT_EQ(nullptr, firstWithFrame(three, "ZSHX_btn_kapaishengxing.png"));
    EXPECT_TRUE(hasText(three, text(10015103)));
    EXPECT_TRUE(hasText(three, "2")); // the pills held, even below the need

    // This push closes the first window, so the pointer to it must not be used from here on.
    ui()->pushWindow(KwUpgradeCandidatePopup::popupWithTypeAndGeneralID(UPGRADE_POPUP_TYPE_STAR, 8));
    auto* four = findWindow<KwUpgradeCandidatePopup>();
    EXPECT_TRUE(hasText(four, text(10015102)));
    EXPECT_NE(nullptr, firstWithFrame(four, "ZSHX_btn_kapaishengxing.png"));
    EXPECT_TRUE(hasText(four, "4")); // the static star
}

TEST_F(UpgradeWindowTest, AQualityWithoutACostEntryShowsTheHighSoulWithNothing)
{
    addGeneral(9, 190101, 1, 4); // no step from quality 4
    ui()->pushWindow(KwUpgradeCandidatePopup::popupWithTypeAndGeneralID(UPGRADE_POPUP_TYPE_QUALITY, 9));
    auto* window = findWindow<KwUpgradeCandidatePopup>();
    // The icon is searched among the window's direct children, so its x can be compared in the
    // window's own coordinates. If several matched, the last would be kept.
    engine::Node* cost = nullptr;
    for (engine::Node* child : window->getChildren())
        if (frameOf(child) == "icon_gaojihun.png") cost = child;
    ASSERT_NE(nullptr, cost);
    EXPECT_FLOAT_EQ(290, cost->getPositionX());
    // The amount is drawn inside the icon's node, so the search starts there; a zero elsewhere in
    // the window does not count.
    EXPECT_TRUE(hasText(cost, "0"));
}

// No general has the id 404. Both modes must cope with that: they show the empty card and still
// offer the replacement, but nothing that would need a general.
TEST_F(UpgradeWindowTest, AGeneralNotHeldShowsTheEmptyCardAndNoCostOrAction)
{
    for (UPGRADE_POPUP_TYPE mode : {UPGRADE_POPUP_TYPE_STAR, UPGRADE_POPUP_TYPE_QUALITY}) {
        ui()->pushWindow(KwUpgradeCandidatePopup::popupWithTypeAndGeneralID(mode, 404));
        auto* window = findWindow<KwUpgradeCandidatePopup>();
        EXPECT_NE(nullptr, firstWithFrame(window, "KP_icon_wujiangka_empty.png"));
        EXPECT_EQ(nullptr, firstWithFrame(window, "ZSHX_btn_danyaoshengxing.png"));
        EXPECT_EQ(nullptr, firstWithFrame(window, "ZSHX_btn_kapianshengpin.png"));
        EXPECT_NE(nullptr, firstWithFrame(window, "btn_tihuan.png"));
        // The handler is called although its button is not drawn, to show that it opens no dialog
        // when there is no general behind the window.
        window->_onUpgradeStarByPillBtnClick(nullptr);
        EXPECT_EQ(0u, ui()->getDialogs()->count());
    }
}

TEST_F(UpgradeWindowTest, ThePillAsksFirstOnlyForAGeneralWithARandomSkill)
{
    // The two generals differ just in the last argument, the random skill: none for 7, one for 8.
    // Any difference in what the pill button does comes from that.
    addGeneral(7, 190101, 1, 1, 0);
    addGeneral(8, 190101, 1, 1, 420001);
    ui()->pushWindow(KwUpgradeCandidatePopup::popupWithTypeAndGeneralID(UPGRADE_POPUP_TYPE_STAR, 8));
    findWindow<KwUpgradeCandidatePopup>()->_onUpgradeStarByPillBtnClick(nullptr);
    ASSERT_EQ(1u, ui()->getDialogs()->count());
    EXPECT_TRUE(hasText(static_cast<engine::Node*>(ui()->getDialogs()->objectAtIndex(0)), text(10015124)));
    // The dialog is taken away before the second half; otherwise the count of 0 below could not
    // hold.
    ui()->popDialog();

    // Replaces the window of general 8, so the next click is made for general 7.
    ui()->pushWindow(KwUpgradeCandidatePopup::popupWithTypeAndGeneralID(UPGRADE_POPUP_TYPE_STAR, 7));
    findWindow<KwUpgradeCandidatePopup>()->_onUpgradeStarByPillBtnClick(nullptr);
    EXPECT_EQ(0u, ui()->getDialogs()->count());
}

TEST_F(UpgradeWindowTest, LackOfSoulsShowsTheNotice)
{
    ui()->pushWindow(KwUpgradeCandidatePopup::popupWithType(UPGRADE_POPUP_TYPE_QUALITY_RULES));
    post(MESSAGE_UPGRADE_QUALITY_LACK_SOUL);
    // The notice is looked for under the HUD and not under the window, since that is where it is
    // shown.
    EXPECT_TRUE(hasText(hud(), text(10015111)));
}

TEST_F(UpgradeWindowTest, AStarByPillKeepsTheWindowAndShowsTheResultInFrontOfItsDialog)
{
    addGeneral(7, 190101);
    ui()->pushWindow(KwUpgradeCandidatePopup::popupWithTypeAndGeneralID(UPGRADE_POPUP_TYPE_STAR, 7));
    // This popup stands in for whatever may be in front when the answer comes. It must be gone
    // afterwards, leaving the result to be found.
    ui()->pushPopupAtFront(KwUpgradeSelectPopup::popup()); // some popup in front
    post(MESSAGE_UPGRADE_STAR_BY_PILL_SUCCESS, makeResult(7, false, false, nullptr));
    // A star raised by pill leaves the window open under the result, unlike a quality step, which
    // closes it.
    EXPECT_NE(nullptr, findWindow<KwUpgradeCandidatePopup>());
    EXPECT_EQ(nullptr, findPopup<KwUpgradeSelectPopup>());
    auto* result = findPopup<KwGeneralUpgradeResultPopup>();
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(7u, result->getResult()->generalID);
}

TEST_F(UpgradeWindowTest, AQualitySuccessClosesTheWindowAndKeepsTheResultAlive)
{
    addGeneral(7, 190101);
    ui()->pushWindow(KwUpgradeCandidatePopup::popupWithTypeAndGeneralID(UPGRADE_POPUP_TYPE_QUALITY, 7));
    post(MESSAGE_UPGRADE_QUALITY_SUCCESS, makeResult(7, true, false, nullptr));
    // Running a frame empties the pool that owned the result. If the popup held no reference of
    // its own, the read of generalID below would touch freed memory.
    step.frames(1); // the delivery's autorelease pool drains
    EXPECT_EQ(nullptr, findWindow<KwUpgradeCandidatePopup>());
    auto* result = findPopup<KwGeneralUpgradeResultPopup>();
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(7u, result->getResult()->generalID); // retained past the delivery's pool
}

TEST_F(UpgradeWindowTest, ARestoredQualityOpensAFreshStarWindowInPlaceOfThisOne)
{
    addGeneral(7, 190101);
    ui()->pushWindow(KwUpgradeCandidatePopup::popupWithTypeAndGeneralID(UPGRADE_POPUP_TYPE_STAR, 7));
    post(MESSAGE_RESTORE_QUALITY_SUCCESS);
    ASSERT_EQ(1u, ui()->getWindows()->count());
    // The type tells the new window from the old: the one opened by the test was in the star mode,
    // the one found now shows the star rules.
    EXPECT_EQ(UPGRADE_POPUP_TYPE_STAR_RULES, findWindow<KwUpgradeCandidatePopup>()->getType());
}

// Follows three ways out of the window. The selection and the sacrifice take its place, while the
// decomposition opens over it and leaves it there.
TEST_F(UpgradeWindowTest, ButtonsLeadToTheSelectionTheSacrificeAndTheDecomposition)
{
    // A four-star type is used, for which the window offers the upgrade by cards.
    addGeneral(7, 190102);
    ui()->pushWindow(KwUpgradeCandidatePopup::popupWithTypeAndGeneralID(UPGRADE_POPUP_TYPE_STAR, 7));
    findWindow<KwUpgradeCandidatePopup>()->_openSelectCardPopup(nullptr);
    EXPECT_EQ(nullptr, findWindow<KwUpgradeCandidatePopup>());
    auto* select = findPopup<KwSelectWuJiangPopup>();
    ASSERT_NE(nullptr, select);
    EXPECT_EQ(SELECT_GENERAL_POPUP_TYPE_UPGRADE_STAR, select->getType());
    // The general being replaced is left out of the selection, so the popup has to be told its id.
    EXPECT_EQ(7u, select->getExcludedGeneralID());
    ui()->closeAllPopup();

    ui()->pushWindow(KwUpgradeCandidatePopup::popupWithTypeAndGeneralID(UPGRADE_POPUP_TYPE_STAR, 7));
    findWindow<KwUpgradeCandidatePopup>()->_onUpgradeStarByCard(nullptr);
    EXPECT_EQ(nullptr, findWindow<KwUpgradeCandidatePopup>());
    auto* sacrifice = findWindow<KwGeneralDegradationPopup>();
    ASSERT_NE(nullptr, sacrifice);
    EXPECT_EQ(DEGRADATION_POPUP_TYPE_UPGRADE_STAR, sacrifice->getType());
    EXPECT_EQ(7u, sacrifice->getTargetGeneralID());
    // The sacrifice and the decomposition are windows of the same class; this one is closed so
    // that the search further down finds the new one.
    sacrifice->closeWindow();

    ui()->pushWindow(KwUpgradeCandidatePopup::popupWithTypeAndGeneralID(UPGRADE_POPUP_TYPE_QUALITY, 7));
    findWindow<KwUpgradeCandidatePopup>()->_onDieGeneralBtnClick(nullptr);
    EXPECT_NE(nullptr, findWindow<KwUpgradeCandidatePopup>());
    ASSERT_NE(nullptr, findWindow<KwGeneralDegradationPopup>());
    EXPECT_EQ(DEGRADATION_POPUP_TYPE_DECOMPOSE, findWindow<KwGeneralDegradationPopup>()->getType());
}

class UpgradeResultTest : public RaisingTest {};

// One form of the result popup: the kind and the two flags go in, the text, the buttons and their
// places come out.
struct ResultCase {
    UPGRADE_RESULT_POPUP_TYPE kind;
    bool randomSkill;
    bool needsQuality;
    std::vector<unsigned> texts; // after the name's line for a star
    bool restore;
    // The continue button stands at 240 when it is alone. With a restore button at 290 it moves to
    // 190, which keeps the pair centred on 240.
    float continueX;
    const char* continueFrame;
};
void PrintTo(const ResultCase& c, std::ostream* os)
{
    *os << "kind " << int(c.kind) << (c.randomSkill ? ", random skill" : "") << (c.needsQuality ? ", needs quality" : "") << (c.restore ? ", restore" : "");
}

class UpgradeResultLayouts : public RaisingTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(UpgradeResultLayouts, TextAndButtonsFollowTheKindAndTheFlags)
{
    const ResultCase& c = GetParam();
    KwGeneralAttributes* general = addGeneral(7, 190101);
    ui()->pushPopupAtFront(KwGeneralUpgradeResultPopup::popupWithTypeAndResult(
        c.kind, makeResult(7, c.randomSkill, c.needsQuality, general)));
    auto* popup = findPopup<KwGeneralUpgradeResultPopup>();
    std::string expected;
    // A star's text opens with a line in which @1 is replaced by the general's name; a quality's
    // text has no such line and begins with the listed ids.
    if (c.kind == UPGRADE_RESULT_POPUP_TYPE_STAR) {
        expected = text(10015107);
        VxStringReplace(expected, "@1", text(99000001));
    }
    // The parts are joined without a separator, and hasText compares a label's whole string. So
    // the order of the ids is checked along with their presence, and an extra line would fail.
    for (unsigned id : c.texts) expected += text(id);
    EXPECT_TRUE(hasText(popup, expected)) << expected;
    EXPECT_EQ(c.restore, popup->getRestoreButton() != nullptr);
    if (popup->getRestoreButton()) {
        // Read under a condition, since the getter returns null in the cases without a restore.
        EXPECT_FLOAT_EQ(290, popup->getRestoreButton()->getPositionX());
    }
    EXPECT_FLOAT_EQ(c.continueX, popup->getContinueButton()->getPositionX());
    EXPECT_EQ(c.continueFrame, frameOf(popup->getContinueButton()->getButtonImage()));
}

// The star cases add one flag at a time: neither, the random skill, then both. The quality case
// has both flags set and still expects no restore button, so the flag alone does not bring it; the
// kind must be a star as well.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UpgradeResultLayouts,
    ::testing::Values(ResultCase{UPGRADE_RESULT_POPUP_TYPE_STAR, false, false, {}, false, 240, "btn_jixushengxing.png"},
                      ResultCase{UPGRADE_RESULT_POPUP_TYPE_STAR, true, false, {10015108}, false, 240,
                                 "btn_jixushengxing.png"},
                      ResultCase{UPGRADE_RESULT_POPUP_TYPE_STAR, true, true, {10015108, 10015134}, true, 190,
                                 "btn_jixushengxing.png"},
                      ResultCase{UPGRADE_RESULT_POPUP_TYPE_QUALITY, true, true, {10015116, 10015108}, false, 240,
                                 "btn_jixushengpin.png"}));

TEST_F(UpgradeResultTest, NoRestoreButtonWithoutACopyOfTheGeneralBefore)
{
    addGeneral(7, 190101);
    // The result says that a quality upgrade is needed, but it carries no general before. The
    // restore needs both, so the button is left out and the other stays at 240.
    ui()->pushPopupAtFront(
        KwGeneralUpgradeResultPopup::popupWithTypeAndResult(UPGRADE_RESULT_POPUP_TYPE_STAR, makeResult(7, false, true, nullptr)));
    auto* popup = findPopup<KwGeneralUpgradeResultPopup>();
    EXPECT_EQ(nullptr, popup->getRestoreButton());
    EXPECT_FLOAT_EQ(240, popup->getContinueButton()->getPositionX());
}

TEST_F(UpgradeResultTest, AResultForAGeneralNotHeldShowsTheEmptyCard)
{
    // A general id of 0 belongs to no owned general; the popup must still open and draw the empty
    // card.
    ui()->pushPopupAtFront(
        KwGeneralUpgradeResultPopup::popupWithTypeAndResult(UPGRADE_RESULT_POPUP_TYPE_STAR, makeResult(0, false, false, nullptr)));
    EXPECT_NE(nullptr, firstWithFrame(findPopup<KwGeneralUpgradeResultPopup>(), "KP_icon_wujiangka_empty.png"));
}

TEST_F(UpgradeResultTest, ContinueIsInertForTwoSecondsThenPostsTheStarStepBeforeClosingAndOpensTheWindow)
{
    // The tap is sent to where the button is drawn, so its picture needs a real size, 60 by 40
    // here. The frame has to be in the cache before the popup builds the button.
    addFrames({"btn_jixushengxing.png"});
    addGeneral(7, 190101);
    ui()->pushPopupAtFront(
        KwGeneralUpgradeResultPopup::popupWithTypeAndResult(UPGRADE_RESULT_POPUP_TYPE_STAR, makeResult(7, false, false, nullptr)));
    auto* popup = findPopup<KwGeneralUpgradeResultPopup>();
    BusRecorder bus({MESSAGE_TUTORIAL_UPGRADE_ANIMA_END, MESSAGE_TUTORIAL_UPGRADE_STAR});
    // Inert until the effect's two seconds have passed, right to their end.
    for (float wait : {step.dt(), 1.85f}) {
        step.seconds(wait);
        tap(popup->getContinueButton());
        EXPECT_NE(nullptr, findPopup<KwGeneralUpgradeResultPopup>()) << wait;
        EXPECT_EQ(nullptr, findWindow<KwUpgradeCandidatePopup>()) << wait;
        EXPECT_EQ(0, bus.count(MESSAGE_TUTORIAL_UPGRADE_ANIMA_END)) << wait;
    }

    // This carries the clock past two seconds; the end of the effect is then posted once and the
    // button starts to work.
    step.seconds(0.2f);
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_UPGRADE_ANIMA_END));
    bool openWhenPosted = false;
    // The recorder can tell that a message came but not what the screens looked like at that
    // moment. This observer notes, during the delivery itself, whether a popup was still open.
    struct Probe : engine::Object {
        bool* seen;
        void onStar(void*) { *seen = KwUIManager::shared()->getPopups()->count() > 0; }
    } probe;
    // The pointer is set before the probe is registered, because onStar writes through it without
    // a check.
    probe.seen = &openWhenPosted;
    KwMessageManager::shared()->registerObserver(MESSAGE_TUTORIAL_UPGRADE_STAR, &probe, KW_MESSAGE_SELECTOR(Probe::onStar));
    tap(popup->getContinueButton());
    // The probe lives on the stack, so it has to leave the message manager before the test
    // returns; a later post would otherwise call into a dead object.
    KwMessageManager::shared()->unregisterObserver(MESSAGE_TUTORIAL_UPGRADE_STAR, &probe, KW_MESSAGE_SELECTOR(Probe::onStar));
    EXPECT_TRUE(openWhenPosted);
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_UPGRADE_STAR));
    EXPECT_EQ(nullptr, findPopup<KwGeneralUpgradeResultPopup>());
    ASSERT_NE(nullptr, findWindow<KwUpgradeCandidatePopup>());
    EXPECT_EQ(UPGRADE_POPUP_TYPE_STAR_RULES, findWindow<KwUpgradeCandidatePopup>()->getType());
}

TEST_F(UpgradeResultTest, TheRestoreAsksWithTheGoldCostAndItsSuccessLeavesTheOneButtonDialog)
{
    // The cost is put in the configuration before the popup opens. The key's star 3 and first
    // quality 2 match general 7, which is of the type 190101 and of quality 2.
    setConfig("star_3_reborn_qualityup_2_3", 30);
    KwGeneralAttributes* general = addGeneral(7, 190101, 1, 2);
    ui()->pushPopupAtFront(
        KwGeneralUpgradeResultPopup::popupWithTypeAndResult(UPGRADE_RESULT_POPUP_TYPE_STAR, makeResult(7, false, true, general)));
    auto* popup = findPopup<KwGeneralUpgradeResultPopup>();
    popup->_onRestoreQualityDialog(nullptr);
    ASSERT_EQ(1u, ui()->getDialogs()->count());
    std::string expected = text(10015132);
    // The price is taken from the general and not written as a number, so the test checks that the
    // dialog shows the same cost the model gives.
    VxStringReplace(expected, "@1", VxStringFromInteger(static_cast<int>(general->getRestoreQualityCost())));
    EXPECT_TRUE(hasText(static_cast<engine::Node*>(ui()->getDialogs()->objectAtIndex(0)), expected));
    // The question is removed first, so that the single dialog counted after the success is the
    // new one.
    ui()->popDialog();

    post(MESSAGE_RESTORE_QUALITY_SUCCESS);
    EXPECT_EQ(nullptr, findPopup<KwGeneralUpgradeResultPopup>());
    ASSERT_EQ(1u, ui()->getDialogs()->count());
    auto* dialog = static_cast<engine::Node*>(ui()->getDialogs()->objectAtIndex(0));
    EXPECT_TRUE(hasText(dialog, text(10015133)));
    EXPECT_NE(nullptr, firstWithFrame(dialog, "main_btn_queding.png"));
    // The confirming button is there and the refusing one is not, which is how the dialog is seen
    // to have one button.
    EXPECT_EQ(nullptr, firstWithFrame(dialog, "btn_no_02.png"));
}

TEST_F(UpgradeResultTest, ThePopupHoldsOneReferenceOnTheResultAndGivesItBack)
{
    // Unlike makeResult this does not autorelease: the test keeps the first reference itself, so
    // the counts depend on the popup and on no pool.
    auto* result = new KwUpgradeGeneralResult();
    ui()->pushPopupAtFront(KwGeneralUpgradeResultPopup::popupWithTypeAndResult(UPGRADE_RESULT_POPUP_TYPE_QUALITY, result));
    // One reference is the test's and one the popup's. A second retain in the popup would give 3
    // and later leak the result.
    EXPECT_EQ(2u, result->retainCount());
    ui()->popPopup();
    // The popup may be destroyed as late as the end of the frame, so a frame runs before the count
    // is read again.
    step.frames(1);
    EXPECT_EQ(1u, result->retainCount());
    // Gives up the test's own reference, the last one, and with it the result.
    result->release();
}

} // namespace
