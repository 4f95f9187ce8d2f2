// The UI manager: touch priorities, the window stack, the popup list with its waiting queue,
// the dialog queue, the after-close check, the back key and the restart.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include <cstdlib>

#include "BusRecorder.h"
#include "LogCapture.h"
#include "TouchInjector.h"
#include "VxButton.h"
#include "ShellTestSupport.h"
#include "data/KwMessageEnum.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "progression/KwUnlockManager.h"
#include "shell/KwLoadingLayer.h"

namespace {

using kwtest::TestPopup;
using kwtest::TestWindow;

// Cuts the text at the separator, trims spaces from both ends of each part and drops blank parts.
// "front A; pop;" cut at ';' gives "front A" and "pop", so a trailing separator adds no step. The
// same function cuts steps, words and the "A:2" popup notation.
std::vector<std::string> split(const std::string& text, char by)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, by)) {
        std::size_t b = part.find_first_not_of(' ');
        std::size_t e = part.find_last_not_of(' ');
        if (b != std::string::npos) parts.push_back(part.substr(b, e - b + 1));
    }
    return parts;
}

// Drives the manager with short text scripts and reads its lists back as text. The fixture keeps a
// reference of its own to each popup and window it makes by name, so a test can still ask a closed
// element for its parent or its counters.
class UIManager : public kwtest::ShellTest {
protected:
    void TearDown() override
    {
        // Gives back the references taken in popup() and window(). The maps are emptied as well,
        // so no stale pointer is left when the base class takes the shell down.
        for (auto& entry : popups) entry.second->release();
        for (auto& entry : windows) entry.second->release();
        popups.clear();
        windows.clear();
        kwtest::ShellTest::TearDown();
    }

    // "A" or "A:2" (type 2); made once per name.
    TestPopup* popup(const std::string& nameAndType)
    {
        std::vector<std::string> parts = split(nameAndType, ':');
        // The slot is a reference into the map, so assigning to it stores the new popup. The key
        // is the name without its type, which means that the type counts only at the first
        // mention: after "front A:1", a later "A" or "A:2" is the same popup of type 1.
        TestPopup*& slot = popups[parts[0]];
        if (!slot) {
            slot = TestPopup::make(parts[0], parts.size() > 1 ? std::stoi(parts[1]) : 0);
            slot->retain();
        }
        return slot;
    }
    TestWindow* window(const std::string& name)
    {
        // A window that a test has already put into the map under this name is returned as it is;
        // BackKeyChoice uses this to supply one with a chosen priority.
        TestWindow*& slot = windows[name];
        if (!slot) {
            slot = TestWindow::make(name);
            slot->retain();
        }
        return slot;
    }

    // Runs "op arg; op arg; ..." on the manager.
    void run(const std::string& script)
    {
        // Elements are made when a step first names them, so they come into being in script order.
        // split() drops blank steps, which is why the first word can be read without a check.
        for (const std::string& step : split(script, ';')) {
            std::vector<std::string> words = split(step, ' ');
            // A word that matches no operation records a failure at the end of the chain, and the
            // steps after it still run.
            const std::string& op = words[0];
            std::string arg = words.size() > 1 ? words[1] : "";
            if (op == "front") ui()->pushPopupAtFront(popup(arg));
            else if (op == "back") ui()->pushPopupAtBack(popup(arg));
            else if (op == "ufront") ui()->uniqPushPopupAtFront(popup(arg));
            else if (op == "uback") ui()->uniqPushPopupAtBack(popup(arg));
            else if (op == "pop") ui()->popPopup();
            else if (op == "close") ui()->closePopup(popup(arg));
            else if (op == "anim") popup(arg)->startAnimating();
            else if (op == "stop") popup(arg)->stopAnimating();
            else if (op == "all") ui()->closeAllPopup();
            else if (op == "replace") ui()->replacePopup(popup(arg));
            else if (op == "push") ui()->pushWindow(window(arg));
            else if (op == "wreplace") ui()->replaceWindow(window(arg));
            else if (op == "wpop") ui()->popWindow();
            else if (op == "wclose") ui()->closeWindow(window(arg));
            else ADD_FAILURE() << "unknown step " << step;
        }
    }

    // Joins the names in list order with commas and gives "" for an empty list. The cast is
    // unchecked, so T has to be the type, or a base, of each object in the list; the tests that
    // call this put only test popups and test windows there.
    template <typename T>
    static std::string names(const engine::Array* list)
    {
        std::string out;
        for (engine::Object* object : *list) {
            if (!out.empty()) out += ",";
            out += static_cast<T*>(object)->name;
        }
        return out;
    }
    // The popups and windows on the HUD, in the HUD's child order.
    std::string attached(int zOrder)
    {
        std::string out;
        for (engine::Node* child : hud()->getChildren()) {
            // The order separates popups from windows, which are children of the same HUD.
            // Children that are neither kind of test element are passed over, so the HUD's own
            // parts do not show up in the result.
            if (child->getZOrder() != zOrder) continue;
            std::string name;
            if (auto* p = dynamic_cast<TestPopup*>(child)) name = p->name;
            if (auto* w = dynamic_cast<TestWindow*>(child)) name = w->name;
            if (name.empty()) continue;
            if (!out.empty()) out += ",";
            out += name;
        }
        return out;
    }

    // Each entry holds one retained reference until TearDown; code that fills a map directly has
    // to retain as well.
    std::map<std::string, TestPopup*> popups;
    std::map<std::string, TestWindow*> windows;
};

TEST_F(UIManager, TouchPrioritiesOfNewElementsComeBeforeOlderOnesInsideTheReservedBands)
{
    // Each call hands out a number one lower than the last, and the lower number takes touches
    // first, so a new element comes before the older ones. The exact values depend on how many
    // were handed out before this line: another allocation in the set-up would shift both.
    EXPECT_EQ(2147483626, ui()->allocateTouchPriority());
    EXPECT_EQ(2147483625, ui()->allocateTouchPriority());
    // The reserved high numbers lie far below the allocated ones and the reserved low numbers just
    // above them: 2147483626 sits between 3 and 2147483638. Allocated elements therefore stay
    // behind the first band and in front of the second.
    EXPECT_EQ(1, KwUIManager::getReservedTouchPriorityHigh(1));
    EXPECT_EQ(3, KwUIManager::getReservedTouchPriorityHigh(3));
    EXPECT_EQ(2147483638, KwUIManager::getReservedTouchPriorityLow(1));
    EXPECT_EQ(2147483639, KwUIManager::getReservedTouchPriorityLow(2));
}

// One script and the state expected after it. Windows and popups share the type; WindowStack does
// not read the waiting field.
struct ListCase {
    const char* name;
    const char* script;
    const char* listed;   // popups front first, or windows bottom first
    const char* attached; // on the HUD
    const char* waiting;
};
// GoogleTest finds this by argument type, so it stays in the namespace of the struct. Without it a
// failing case would be printed as raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

// Each case is a test of its own with a new fixture, so no script sees elements of another.
class WindowStack : public UIManager, public ::testing::WithParamInterface<ListCase> {};

TEST_P(WindowStack, KeepsTheStackAndTheScreenInStep)
{
    const ListCase& c = GetParam();
    run(c.script);
    EXPECT_EQ(c.listed, names<TestWindow>(ui()->getWindows()));
    EXPECT_EQ(c.attached, attached(KwUIManager::WINDOW_Z_ORDER));
}

// The list and the HUD can differ in order. After "push A; push B; wreplace C" the new window
// takes the place of A at the bottom, giving "C,B", but it is attached last, so the HUD's children
// read "B,C".
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowStack,
    ::testing::Values(ListCase{"PushStacks", "push A; push B", "A,B", "A,B", ""},
                      ListCase{"ReplaceTakesTheBottomPlace", "push A; push B; wreplace C", "C,B", "B,C", ""},
                      ListCase{"ReplaceOnEmptyPushes", "wreplace C", "C", "C", ""},
                      ListCase{"PopTakesTheTop", "push A; push B; wpop", "A", "A", ""},
                      ListCase{"PopOnEmptyIsHarmless", "wpop; push A", "A", "A", ""},
                      ListCase{"CloseFromTheMiddle", "push A; push B; push C; wclose B", "A,C", "A,C", ""}),
    [](const auto& info) { return std::string(info.param.name); });

class PopupList : public UIManager, public ::testing::WithParamInterface<ListCase> {};

// The three views belong together: the list with the front first, the one popup of it that is on
// the HUD, and the popups that still wait and are in neither.
TEST_P(PopupList, ShowsOnlyTheFrontAndKeepsTheRest)
{
    const ListCase& c = GetParam();
    run(c.script);
    EXPECT_EQ(c.listed, names<TestPopup>(ui()->getPopups()));
    EXPECT_EQ(c.attached, attached(KwUIManager::POPUP_Z_ORDER));
    EXPECT_EQ(c.waiting, names<TestPopup>(ui()->getWaitingPopups()));
}

// While the front animates, new popups wait, and they come up one at a time. With A animating, B
// and C wait; "stop A" lets only B in, giving "B,A", and the next pop closes B and puts C in
// front, "C,A". The unique pushes compare types, with 0 as a type like the others: "front A:1;
// front B:2; ufront C:1" drops A and leaves "C,B". Closing all empties the list and leaves the
// waiting popups where they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupList,
    ::testing::Values(
        ListCase{"FrontDetachesTheOldFront", "front A; front B", "B,A", "B", ""},
        ListCase{"PopBringsTheNextBack", "front A; front B; pop", "A", "A", ""},
        ListCase{"BackOntoAListAttachesNothing", "front A; back B", "A,B", "A", ""},
        ListCase{"BackOntoEmptyAttaches", "back B", "B", "B", ""},
        ListCase{"BackComesUpWhenAllBeforeItClosed", "front A; back B; back C; pop; pop", "C", "C", ""},
        ListCase{"UniqueFrontReplacesTheSameKind", "front A:1; front B:2; ufront C:1", "C,B", "C", ""},
        ListCase{"KindZeroMatchesKindZero", "front A; front B:4; ufront C", "C,B", "C", ""},
        ListCase{"UniqueBackRemovesTheSameKind", "front A:3; front B; uback C:3", "B,C", "B", ""},
        ListCase{"UniqueBackRemovingTheFrontShowsTheNext", "front A; front B:3; uback C:3", "A,C", "A", ""},
        ListCase{"UniqueBackRemovingTheOnlyOneShowsItself", "front B:3; uback C:3", "C", "C", ""},
        ListCase{"WaitsWhileTheFrontAnimates", "front A; anim A; front B", "A", "A", "B"},
        ListCase{"WaitingComeUpInArrivalOrder", "front A; anim A; front B; front C; stop A", "B,A", "B", "C"},
        ListCase{"NextWaitingComesAtTheNextClose", "front A; anim A; front B; front C; stop A; pop", "C,A", "C", ""},
        ListCase{"CloseOfTheAnimatingFrontShowsTheWaiting", "front A; front B; anim B; front C; pop", "C,A", "C",
                 ""},
        ListCase{"CloseBehindTheFrontKeepsTheFront", "front A; front B; close A", "B", "B", ""},
        ListCase{"CloseOfAnUnlistedPopupIsIgnored", "front A; close B", "A", "A", ""},
        ListCase{"CloseAllEmptiesTheListButNotTheWaiting", "front A; anim A; front B; all", "", "", "B"},
        ListCase{"ReplaceClosesTheFront", "front A; front B; replace C", "C,A", "C", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIManager, APopupAttachedAgainPlaysItsOpenSoundAgain)
{
    run("front A; front B");
    EXPECT_EQ(2u, openSounds());
    run("pop");
    // A was detached when B came to the front and attached again when B closed, so it enters
    // twice. The third sound belongs to that second entry.
    EXPECT_EQ(2, popup("A")->enters);
    EXPECT_EQ(3u, openSounds());
}

TEST_F(UIManager, ADetachedPopupStopsTakingTouchesUntilItComesBack)
{
    engine::TouchDispatcher* touches = engine::Director::shared()->getTouchDispatcher();
    run("front A");
    EXPECT_TRUE(touches->isRegistered(popup("A")));
    run("front B");
    // A is still in the list but off the HUD, so it must not catch touches meant for B.
    EXPECT_FALSE(touches->isRegistered(popup("A")));
    run("pop");
    EXPECT_TRUE(touches->isRegistered(popup("A")));
}

TEST_F(UIManager, NullElementsAreIgnored)
{
    ui()->pushPopupAtFront(nullptr);
    ui()->pushPopupAtBack(nullptr);
    ui()->uniqPushPopupAtFront(nullptr);
    ui()->uniqPushPopupAtBack(nullptr);
    ui()->pushWindow(nullptr);
    ui()->replaceWindow(nullptr);
    ui()->pushDialog(nullptr);
    ui()->closePopup(nullptr);
    // A null that had been stored in any of the lists would count as an open element here.
    EXPECT_FALSE(ui()->isExistsUI());
}

TEST_F(UIManager, UniqueFrontByClassRemovesTheFirstOfThatClass)
{
    // An empty subclass is enough, because the push under test goes by the C++ class and not by
    // the type number, which is the same for these popups.
    struct LevelUp : TestPopup {};
    auto makeLevelUp = []() {
        LevelUp* p = new LevelUp();
        p->init(KwUIManager::shared()->allocateTouchPriority());
        p->name = "L";
        p->autorelease();
        return p;
    };
    run("front A");
    ui()->pushPopupAtFront(makeLevelUp());
    run("front B");
    LevelUp* second = makeLevelUp();
    second->name = "M";
    ui()->uniqPushPopupAtFrontEx(second);
    // The list was "B,L,A". L is removed although it is not the front, M takes the front, and the
    // plain popups A and B stay because a base class is no match.
    EXPECT_EQ("M,B,A", names<TestPopup>(ui()->getPopups()));
}

TEST_F(UIManager, DialogsQueueAndShowOneAtATime)
{
    KwDialog* first = KwDialog::dialogWithText("one", nullptr, nullptr, nullptr, nullptr);
    KwDialog* second = KwDialog::dialogWithText("two", nullptr, nullptr, nullptr, nullptr);
    ui()->pushDialog(first);
    ui()->pushDialog(second);
    EXPECT_EQ(hud(), first->getParent());
    // The second dialog is in the queue but has no parent until the first one is popped.
    EXPECT_EQ(nullptr, second->getParent());
    EXPECT_EQ(KwUIManager::DIALOG_Z_ORDER, first->getZOrder());

    ui()->popDialog();
    EXPECT_EQ(nullptr, first->getParent());
    EXPECT_EQ(hud(), second->getParent());
    // The dialog on screen is still counted in the queue: the one left here is the second, which
    // is showing.
    EXPECT_EQ(1u, ui()->getDialogs()->count());
    ui()->popDialog();
    ui()->popDialog(); // empty: only the after-close check
    EXPECT_FALSE(ui()->isExistsUI());
}

// Says whether closing an element leads to the after-close check, depending on where the player is
// and what is still open.
struct AfterCloseCase {
    const char* name;
    bool visiting;
    const char* script; // ends by closing something
    bool checks;
};
void PrintTo(const AfterCloseCase& c, std::ostream* os) { *os << c.name; }

class AfterClose : public UIManager, public ::testing::WithParamInterface<AfterCloseCase> {};

TEST_P(AfterClose, RunsTheUnlockTutorialOnlyWhenTheLastElementClosesAtHome)
{
    const AfterCloseCase& c = GetParam();
    // Sets the HUD to the visiting or the home state before the script runs, since the check reads
    // that state when an element closes.
    hud()->setFunctionBtnVisible(c.visiting, c.visiting ? 2 : 0);
    kwtest::LogCapture log;
    run(c.script);
    // The check is seen only through its log line, so a change to that text has to be made here
    // too.
    EXPECT_EQ(c.checks, log.contains("invoke unlock tutorial"));
}

// The check belongs to the single closes, and a pop that finds nothing to close runs it as well.
// Closing all popups does not, even though nothing is left open afterwards. In "push W; front A;
// pop" the window is still there, so the pop stays quiet.
INSTANTIATE_TEST_SUITE_P(
    Cases, AfterClose,
    ::testing::Values(AfterCloseCase{"LastPopupAtHome", false, "front A; pop", true},
                      AfterCloseCase{"LastPopupVisiting", true, "front A; pop", false},
                      AfterCloseCase{"PopupLeftOpen", false, "front A; front B; pop", false},
                      AfterCloseCase{"LastWindowAtHome", false, "push W; wpop", true},
                      AfterCloseCase{"WindowClosedByItself", false, "push W; wclose W", true},
                      AfterCloseCase{"PopOnEmpty", false, "wpop", true},
                      AfterCloseCase{"CloseAllChecksNothing", false, "front A; all", false},
                      AfterCloseCase{"WindowStillOpen", false, "push W; front A; pop", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIManager, ClosingTheLastElementAtHomeAnnouncesAQueuedUnlockAndStartsItsTutorial)
{
    KwStaticInfo::shared();
    KwPlayer* player = KwPlayer::shared();
    // The jump from level 0 to 60 is what gives checkUnlock something to queue.
    player->lastLevel = 0;
    player->level = 60;
    KwUnlockManager::shared()->checkUnlock();
    ASSERT_EQ(1u, KwUnlockManager::shared()->queued().size());
    // Kept now because the queue is empty by the time the tutorial is compared.
    const KwUnlockItem* unlock = KwUnlockManager::shared()->queued()[0];

    kwtest::BusRecorder bus({MESSAGE_SYSTEM_UNLOCKED});
    // The window closes first while the popup is still open, which must not announce anything; the
    // pop that follows closes the last element and does.
    run("front A; push W; wpop");
    EXPECT_EQ(0, bus.count(MESSAGE_SYSTEM_UNLOCKED)); // the popup is still open
    run("pop");
    EXPECT_EQ(1, bus.count(MESSAGE_SYSTEM_UNLOCKED));
    EXPECT_EQ(unlock->tutorial, KwTutorialManager::shared()->getCurrentTutorial());
    EXPECT_TRUE(KwUnlockManager::shared()->queued().empty());
    // The player is a shared object, so it is destroyed here to keep level 60 out of later tests.
    KwPlayer::destroyShared();
}

TEST_F(UIManager, RestartEmptiesEveryListAndTheWaitingPopups)
{
    // Fills each place an element can be in: W in the window stack, A in the popup list, and B in
    // the waiting queue because A is animating. The dialog comes next.
    run("push W; front A; anim A; front B");
    ui()->pushDialog(KwDialog::dialogWithText("q", nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(ui()->isExistsUI());

    // Destroying the main UI is the restart. The HUD read further down is the new one, not the one
    // the script used.
    KwMainUI::destroyShared();
    EXPECT_FALSE(ui()->isExistsUI());
    EXPECT_EQ(0u, ui()->getWaitingPopups()->count());
    // A and W can still be asked for their parent because the fixture holds a reference to each.
    EXPECT_EQ(nullptr, popup("A")->getParent());
    EXPECT_EQ(nullptr, window("W")->getParent());
    // The new game's HUD starts with nothing on it but its own bars, buttons and marquee.
    for (engine::Node* child : hud()->getChildren())
        EXPECT_TRUE(child->getZOrder() == KwMainUI::BUTTONS_Z_ORDER || child->getZOrder() == KwMainUI::MARQUEE_Z_ORDER);
}

// --- the back key

class BackKey : public UIManager {
protected:
    // Counts dialogs that hang directly on the scene. Those in the manager's queue are attached to
    // the HUD and are not counted, which is how the tests tell the two kinds of quit dialog apart.
    std::size_t sceneDialogs()
    {
        std::size_t n = 0;
        for (engine::Node* child : scene->getChildren())
            if (dynamic_cast<KwDialog*>(child)) ++n;
        return n;
    }
};

TEST_F(BackKey, OutsideTheGameAsksOnceWhetherToQuit)
{
    // Outside the game the quit dialog goes straight onto the scene and is remembered by
    // getQuitDialog(). The second press finds it there and adds no other.
    KwLogic::shared()->setInGame(false);
    kwtest::pressBackKey();
    kwtest::pressBackKey();
    ASSERT_EQ(1u, sceneDialogs());
    KwDialog* dialog = ui()->getQuitDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(KwUIManager::DIALOG_Z_ORDER, dialog->getZOrder());
    EXPECT_FALSE(ui()->isExistsUI()); // not queued

    dialog->closeDialog(dialog->getSecondButton()); // "no"
    EXPECT_EQ(0u, sceneDialogs());
    // Closing has to clear the remembered dialog as well, or the next press would take it for open
    // and ask nothing.
    EXPECT_EQ(nullptr, ui()->getQuitDialog());
    kwtest::pressBackKey();
    EXPECT_EQ(1u, sceneDialogs());
}

TEST_F(BackKey, AQuitDialogGoneWithItsSceneIsAskedAgainOnTheNextScene)
{
    KwLogic::shared()->setInGame(false);
    kwtest::pressBackKey();
    ASSERT_EQ(1u, sceneDialogs());
    engine::Scene* next = engine::Scene::create();
    engine::Director::shared()->replaceScene(next);
    // The scene change takes effect with the next frame, so one is stepped before the key is
    // pressed again.
    step.frames(1);
    // The fixture's scene pointer follows the change, because sceneDialogs() counts on that scene.
    scene = next;
    kwtest::pressBackKey();
    EXPECT_EQ(1u, sceneDialogs());
    EXPECT_EQ(next, ui()->getQuitDialog()->getParent());
}

TEST_F(BackKey, TheQuitDialogsYesEndsTheProcess)
{
    KwLogic::shared()->setInGame(false);
    kwtest::pressBackKey();
    KwDialog* dialog = ui()->getQuitDialog();
    ASSERT_NE(nullptr, dialog);
    // The process ends at once with the game's objects still alive: the leak check that the
    // sanitizer build runs at exit would fail the child, so a later exit handler leaves first.
    auto quit = [dialog] {
#ifdef __SANITIZE_ADDRESS__
        // Exit handlers run in reverse order of registration, so this one, registered last, runs
        // first, and _Exit skips all the others.
        std::atexit([] { std::_Exit(0); });
#endif
        dialog->closeDialog(dialog->getFirstButton());
    };
    // The lambda runs in a child process, so the test process survives the exit. The last argument
    // is a pattern that the child's error output has to match.
    EXPECT_EXIT(quit(), ::testing::ExitedWithCode(0), "11111111111111");
}

TEST_F(BackKey, InTheGameWithNothingOpenQueuesTheQuitDialog)
{
    kwtest::pressBackKey();
    ASSERT_EQ(1u, ui()->getDialogs()->count());
    // In the game the question is an ordinary queued dialog, so the pointer for the scene's own
    // dialog stays null.
    EXPECT_EQ(nullptr, ui()->getQuitDialog());
    kwtest::pressBackKey();
    // With a dialog already queued the second press adds nothing.
    EXPECT_EQ(1u, ui()->getDialogs()->count());
    EXPECT_EQ(0u, sceneDialogs());

    auto* dialog = static_cast<KwDialog*>(ui()->getDialogs()->objectAtIndex(0));
    bool found = false;
    // The dialog is recognised by its text: one label has to show the table's text with this id.
    for (engine::Node* child : dialog->getChildren())
        if (auto* label = dynamic_cast<engine::LabelTTF*>(child))
            found = found || label->getString() == KwStaticInfo::shared()->getTextByID(10017101);
    EXPECT_TRUE(found);
}

// Describes what is open, what may block the back key and which element it should close.
struct BackCase {
    const char* name;
    const char* script;
    // priorities: window and popup (0 = allocated as made)
    int windowPriority;
    // A nonzero number replaces the allocated priority; as with touches, the lower one comes
    // first.
    int popupPriority;
    const char* blocker; // "", "dialog", "tutorial", "loading"
    const char* closed;  // name of the element the key closes, "" for none
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class BackKeyChoice : public BackKey, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyChoice, ClosesTheTopmostElementThatAllowsIt)
{
    const BackCase& c = GetParam();
    // The priorities have to be in place before the script runs. The window gets its number when
    // it is made and is stored under "W", where "push W" finds it; the popup is made early and
    // then changed.
    if (c.windowPriority) {
        windows["W"] = TestWindow::make("W", true, c.windowPriority);
        windows["W"]->retain();
    }
    if (c.popupPriority) {
        TestPopup* p = popup("P");
        p->setTouchPriority(c.popupPriority);
    }
    run(c.script);
    std::string blocker = c.blocker;
    // The blocker is added after the script, so it lies on top of the elements that are already
    // open.
    if (blocker == "dialog") ui()->pushDialog(KwDialog::dialogWithText("d", nullptr, nullptr, nullptr, nullptr));
    if (blocker == "tutorial") KwTutorialManager::shared()->invokeTutorial(1u);
    if (blocker == "loading") hud()->showLoadingLayerWithType(0);

    // The bar keeps windows and popups apart, so an element is not mistaken for one of the other
    // list. The same text is taken again after the key press.
    std::string before = names<TestWindow>(ui()->getWindows()) + "|" + names<TestPopup>(ui()->getPopups());
    kwtest::pressBackKey();
    std::string after = names<TestWindow>(ui()->getWindows()) + "|" + names<TestPopup>(ui()->getPopups());

    std::string closed = c.closed;
    if (closed.empty()) {
        EXPECT_EQ(before, after);
    } else if (closed == "W") {
        EXPECT_EQ(nullptr, windows["W"]->getParent());
        // Leaving the screen is not enough: the element must be gone from the manager's list too.
        EXPECT_FALSE(ui()->getWindows()->containsObject(windows["W"]));
    } else {
        EXPECT_EQ(nullptr, popups[closed]->getParent());
        EXPECT_FALSE(ui()->getPopups()->containsObject(popups[closed]));
    }
    // When nothing blocks, the key has closed an element, so it must not have queued the quit
    // question as well.
    if (blocker.empty()) {
        EXPECT_EQ(0u, ui()->getDialogs()->count());
    }
}

// With window 100 and popup 200 the window closes, with 200 and 100 the popup does, and at 150
// each the popup wins. A queued dialog, a running tutorial or the busy overlay makes the key do
// nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackKeyChoice,
    ::testing::Values(BackCase{"WindowOnly", "push W", 0, 0, "", "W"},
                      BackCase{"PopupOnly", "front P", 0, 0, "", "P"},
                      BackCase{"WindowTakesTouchesFirst", "push W; front P", 100, 200, "", "W"},
                      BackCase{"PopupTakesTouchesFirst", "push W; front P", 200, 100, "", "P"},
                      BackCase{"TieGoesToThePopup", "push W; front P", 150, 150, "", "P"},
                      BackCase{"IgnoredWhileADialogIsQueued", "front P", 0, 0, "dialog", ""},
                      BackCase{"IgnoredDuringATutorial", "front P", 0, 0, "tutorial", ""},
                      BackCase{"IgnoredUnderTheBusyOverlay", "front P", 0, 0, "loading", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackKey, APopupThatKeepsTheBackKeyStaysOpen)
{
    // The last argument makes this popup refuse the back key. It is not in the fixture's map, so
    // being open is what keeps it alive for the checks.
    TestPopup* nickname = TestPopup::make("N", 0, false);
    ui()->pushPopupAtFront(nickname);
    kwtest::pressBackKey();
    EXPECT_EQ(hud(), nickname->getParent());
    EXPECT_EQ(1u, ui()->getPopups()->count());
    // The key is used up by the refusal and does not go on to ask about quitting.
    EXPECT_EQ(0u, ui()->getDialogs()->count());
}

TEST_F(BackKey, TheMenuKeyDoesNothing)
{
    // A popup is opened first, so that a menu key handled like the back key would show by closing
    // it.
    run("front P");
    kwtest::pressMenuKey();
    EXPECT_EQ(1u, ui()->getPopups()->count());
    EXPECT_EQ(0u, ui()->getDialogs()->count());
}

} // namespace
