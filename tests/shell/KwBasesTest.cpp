// The popup, popup-window, window and dialog bases: frames, close buttons, the wide-screen
// correction, the mask, the open sound and the dialog's button handlers.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "LayerColor.h"
#include "TouchInjector.h"
#include "VxButton.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwPopupWindow.h"
#include "shell/KwUIFactory.h"

namespace {

using kwtest::TestPopup;

// Fixture for tests that depend on the design width. The director and KwDisplayHelper are shared
// objects that outlast a test, so a width set here has to be undone in TearDown. On a 568-wide
// design the helper moves x by 568 / 2 - 240 = 44, which gives many of the expected positions
// below: 460 becomes 504 and 100 becomes 144.
class Bases : public kwtest::ShellTest {
protected:
    // A design width other than 480, with the helper made for it.
    void wideDesign(float width)
    {
        // The size comes first because init works the helper's ratio out from it; in the other
        // order the helper would keep the ratio of the previous width.
        engine::Director::shared()->setDesignResolutionSize(width, 320, engine::ResolutionPolicy::EXACT_FIT);
        KwDisplayHelper::shared()->init();
    }
    void TearDown() override
    {
        // Restores the usual size and remakes the helper, so that the next test does not inherit a
        // shift of 44 points.
        engine::Director::shared()->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::EXACT_FIT);
        KwDisplayHelper::shared()->init();
        kwtest::ShellTest::TearDown();
    }
};

// One row of the close button table. The position is the final one, after the correction, so rows
// for 568 hold x values that are already shifted.
struct CloseButtonCase {
    PopupWindowStyle style;
    float designWidth;
    engine::Point position;
    const char* frame; // "" for none
};
// GoogleTest finds this by argument-dependent lookup and prints a failing row through it instead
// of the struct's bytes, so it has to stay in the namespace of CloseButtonCase.
void PrintTo(const CloseButtonCase& c, std::ostream* os)
{
    *os << "style " << int(c.style) << ", width " << c.designWidth;
}

// The parameter comes through WithParamInterface because Bases already derives from testing::Test;
// TestWithParam would bring in a second Test base.
class PopupWindowCloseButton : public Bases, public ::testing::WithParamInterface<CloseButtonCase> {};

TEST_P(PopupWindowCloseButton, SitsByStyleAndIsCorrectedOnce)
{
    const CloseButtonCase& c = GetParam();
    wideDesign(c.designWidth);
    KwPopupWindow* popup = KwPopupWindow::createWithStyle(c.style, 77);
    ASSERT_NE(nullptr, popup);
    VxButton* close = popup->getCloseButton();
    ASSERT_NE(nullptr, close);
    // For the plain style on 568 this expects 410 + 44 = 454. A missed correction would give 410
    // and a double one 498.
    EXPECT_FLOAT_EQ(c.position.x, close->getPositionX());
    EXPECT_FLOAT_EQ(c.position.y, close->getPositionY());
    EXPECT_EQ(9, close->getZOrder());
    EXPECT_TRUE(close->isMute());
    EXPECT_EQ(77, close->getTouchPriority());

    int frames = 0;
    // Matching on the shared prefix counts the frame of any style, so a wrong or an additional
    // frame fails the test as well as a missing one.
    for (engine::Node* child : popup->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
            if (sprite->getFrameName().rfind("main_bg_popup", 0) == 0) {
                ++frames;
                EXPECT_EQ(c.frame, sprite->getFrameName());
                EXPECT_FLOAT_EQ(KwDisplayHelper::shared()->convertPositionX(240, 240), sprite->getPositionX());
            }
    EXPECT_EQ(std::string(c.frame).empty() ? 0 : 1, frames);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, PopupWindowCloseButton,
    ::testing::Values(CloseButtonCase{POPUP_WINDOW_STYLE_NO_FRAME, 480, {460, 270}, ""},
                      CloseButtonCase{POPUP_WINDOW_STYLE_PLAIN, 480, {410, 270}, "main_bg_popup.png"},
                      CloseButtonCase{POPUP_WINDOW_STYLE_WOOD, 480, {460, 281}, "main_bg_popup_wood.png"},
                      CloseButtonCase{POPUP_WINDOW_STYLE_NO_FRAME, 568, {504, 270}, ""},
                      CloseButtonCase{POPUP_WINDOW_STYLE_PLAIN, 568, {454, 270}, "main_bg_popup.png"}));

TEST_F(Bases, PopupCorrectsEveryChildButAColourLayerOnce)
{
    wideDesign(568);
    TestPopup* popup = TestPopup::make("P");
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setPosition(100, 5);
    engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), 10, 10);
    // The layer starts at the same point as the sprite, so the different results come from
    // addChild treating the two types differently.
    shade->setPosition(100, 5);
    popup->addChild(sprite);
    popup->addChild(shade, 3);
    EXPECT_FLOAT_EQ(144, sprite->getPositionX());
    EXPECT_FLOAT_EQ(100, shade->getPositionX());
    // The mask was centred through the same correction.
    EXPECT_FLOAT_EQ(284, popup->getMask()->getPositionX());

    // With the correction off, addChild leaves x alone and the caller applies adjust itself. The
    // result is again 100 + 44 = 144; if both corrected, it would be 188.
    popup->setIsAutoAdjustWideScreen(false);
    engine::Sprite* later = engine::Sprite::create();
    later->setPosition(popup->adjust(100), 0);
    popup->addChild(later, 1, 5);
    EXPECT_FLOAT_EQ(144, later->getPositionX());
    EXPECT_EQ(5, later->getTag());
}

TEST_F(Bases, PopupMaskCoversTheDesignWidthAndFadesIn)
{
    wideDesign(568);
    TestPopup* popup = TestPopup::make("P");
    EXPECT_EQ(2, popup->getZOrder());
    ui()->pushPopupAtFront(popup);
    engine::Sprite* mask = popup->getMask();
    EXPECT_FLOAT_EQ(568, mask->getTextureRect().size.width);
    EXPECT_FLOAT_EQ(320, mask->getTextureRect().size.height);
    // Read before any step has run, so this is the start of the fade; a quarter of a second later
    // it has to be complete.
    EXPECT_EQ(0, mask->getOpacity());
    step.seconds(0.25f);
    EXPECT_EQ(255, mask->getOpacity());
}

TEST_F(Bases, PopupClaimsEveryTouchBeforeTheHud)
{
    TestPopup* popup = TestPopup::make("P");
    ui()->pushPopupAtFront(popup);
    // Null for both arguments shows that the claim needs neither the touch nor its position.
    EXPECT_TRUE(popup->touchBegan(nullptr, nullptr));
    EXPECT_TRUE(popup->isSwallow);
    EXPECT_LT(popup->getTouchPriority(), hud()->getTouchPriority());
}

TEST_F(Bases, PopupCloseButtonClosesTheFrontPopupWithTheCloseSound)
{
    KwPopupWindow* popup = KwPopupWindow::createWithStyle(POPUP_WINDOW_STYLE_PLAIN, 50);
    ui()->pushPopupAtFront(popup);
    // The handler is called directly, not through a tap, so the single close sound counted below
    // comes from the closing path and not from the button.
    popup->_onCloseClicked(popup->getCloseButton());
    EXPECT_FALSE(ui()->isExistsUI());
    EXPECT_EQ(1u, engine::AudioEngine::shared()->effectCount(KwPopup::CLOSE_SOUND));
}

// The edge close button keeps 34 points from the screen's right edge on a wide design, whether
// the popup or window corrects its children as they are added or not.
TEST_F(Bases, EdgeCloseButtonKeepsItsDistanceFromTheRightEdge)
{
    wideDesign(568);
    struct Case {
        const char* name;
        bool window;
        bool corrected;
    };
    const Case cases[] = {{"corrected popup", false, true}, {"uncorrected popup", false, false},
                          {"corrected window", true, true}, {"uncorrected window", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VxTouchableSpriteWithAnimation* close = nullptr;
        if (c.window) {
            kwtest::TestWindow* window = kwtest::TestWindow::make("W", true, 40);
            // The flag has to be set before the button is added, because the correction happens
            // while a child is being added.
            window->setIsAutoAdjustWideScreen(c.corrected);
            // The arguments return in the checks below: 41 as the touch priority, 10 as the
            // z-order and 30 by 50 as the content size.
            close = KwUIFactory::addRightEdgeCloseButton(window, 41, KW_MENU_SELECTOR(KwWindow::_onCloseClicked), 10,
                                                         engine::Size(30, 50));
        } else {
            TestPopup* popup = TestPopup::make("P");
            popup->setIsAutoAdjustWideScreen(c.corrected);
            close = KwUIFactory::addRightEdgeCloseButton(popup, 41, KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 10,
                                                         engine::Size(30, 50));
        }
        ASSERT_NE(nullptr, close);
        // Both kinds of parent must end at 534. The shift of 44 applied on top of that would put
        // the button at 578, beyond the right edge.
        EXPECT_FLOAT_EQ(568 - 34, close->getPositionX());
        EXPECT_FLOAT_EQ(240, close->getPositionY());
        EXPECT_EQ(10, close->getZOrder());
        EXPECT_EQ(41, close->getTouchPriority());
        EXPECT_FLOAT_EQ(30, close->getContentSize().width);
        EXPECT_FLOAT_EQ(50, close->getContentSize().height);
    }
}

TEST_F(Bases, FramedWindowHasItsBackgroundAndAnUncorrectedCloseButton)
{
    wideDesign(568);
    // The second argument is false for a framed window; the frameless test passes true.
    kwtest::TestWindow* window = kwtest::TestWindow::make("W", false, 40);
    engine::Sprite* background = window->getBackground();
    ASSERT_NE(nullptr, background);
    EXPECT_EQ("main_window_bg.png", background->getFrameName());
    EXPECT_FLOAT_EQ(284, background->getPositionX());
    EXPECT_FLOAT_EQ(0, background->getAnchorPoint().y);

    VxButton* close = window->getCloseButton();
    ASSERT_NE(nullptr, close);
    // The button stays 19 points from the right edge at 549. The usual shift on top of it would
    // give 593, off the screen.
    EXPECT_FLOAT_EQ(568 - 19, close->getPositionX());
    EXPECT_FLOAT_EQ(279, close->getPositionY());
    EXPECT_EQ(1024, close->getZOrder());
    EXPECT_TRUE(close->isMute());

    ui()->pushWindow(window);
    EXPECT_EQ(1u, openSounds());
    window->_onCloseClicked(close);
    EXPECT_FALSE(ui()->isExistsUI());
    EXPECT_EQ(nullptr, window->getParent());
}

TEST_F(Bases, FramelessWindowHasNeitherBackgroundNorCloseButton)
{
    kwtest::TestWindow* window = kwtest::TestWindow::make("W", true);
    EXPECT_EQ(nullptr, window->getBackground());
    EXPECT_EQ(nullptr, window->getCloseButton());
    // Without a background the window still takes and swallows touches, so what lies beneath it
    // stays out of reach.
    EXPECT_TRUE(window->isTouchEnabled());
    EXPECT_TRUE(window->isSwallow);
}

// --- dialogs

class Handlers : public engine::Object {
public:
    // Records the state at the moment of the call, which lets a test check the order of closing
    // and calling after closeDialog has returned.
    void yes(engine::Object* sender)
    {
        yesCalls++;
        yesSender = sender;
        dialogsWhenCalled = KwUIManager::shared()->getDialogs()->count();
        if (watched) parentWhenCalled = watched->getParent();
    }
    void no(engine::Object*) { noCalls++; }

    int yesCalls = 0;
    int noCalls = 0;
    // Starts as a non-null marker that is never dereferenced, so a null found later proves that
    // yes ran and received null. The 99 and the other marker below serve the same purpose.
    engine::Object* yesSender = reinterpret_cast<engine::Object*>(1);
    std::size_t dialogsWhenCalled = 99;
    // Borrowed, not retained: the test must keep the node alive until yes has read its parent.
    engine::Node* watched = nullptr;
    engine::Node* parentWhenCalled = reinterpret_cast<engine::Node*>(1);
};

TEST_F(Bases, DialogButtonsSitByTheirCountAndShrinkOnEntering)
{
    Handlers handlers;
    // A null second handler gives a dialog with one button, centred at 240.
    KwDialog* one = KwDialog::dialogWithText("one", KwDialog::YES_FRAME, &handlers,
                                             KW_MENU_SELECTOR(Handlers::yes), nullptr, nullptr, nullptr);
    ASSERT_EQ(nullptr, one->getSecondButton());
    EXPECT_FLOAT_EQ(240, one->getFirstButton()->getPositionX());
    EXPECT_FLOAT_EQ(130, one->getFirstButton()->getPositionY());

    KwDialog* two = KwDialog::dialogWithText("two", &handlers, KW_MENU_SELECTOR(Handlers::yes), &handlers,
                                             KW_MENU_SELECTOR(Handlers::no));
    EXPECT_FLOAT_EQ(180, two->getFirstButton()->getPositionX());
    EXPECT_FLOAT_EQ(290, two->getSecondButton()->getPositionX());
    EXPECT_EQ(KwUIManager::getReservedTouchPriorityHigh(2), two->getTouchPriority());

    // The scale is checked only after the push because the buttons shrink when the dialog enters.
    // The dialog named one is never pushed, so a single open sound is expected.
    ui()->pushDialog(two);
    EXPECT_FLOAT_EQ(0.8f, two->getFirstButton()->getScale());
    EXPECT_FLOAT_EQ(0.8f, two->getSecondButton()->getScale());
    EXPECT_EQ(1u, openSounds());
}

TEST_F(Bases, DialogHandlerRunsAfterTheDialogLeftTheQueueWithANullSender)
{
    Handlers handlers;
    KwDialog* dialog = KwDialog::dialogWithText("q", &handlers, KW_MENU_SELECTOR(Handlers::yes), &handlers,
                                                KW_MENU_SELECTOR(Handlers::no));
    handlers.watched = dialog;
    ui()->pushDialog(dialog);
    // Closing takes the dialog out of the queue and off its parent before the handler runs, and
    // the handler then reads the dialog through watched. This reference keeps it alive until the
    // release below.
    dialog->retain();
    dialog->closeDialog(dialog->getFirstButton());
    EXPECT_EQ(1, handlers.yesCalls);
    EXPECT_EQ(0, handlers.noCalls);
    // The button given to closeDialog only selects the handler; it is not passed on as the sender.
    EXPECT_EQ(nullptr, handlers.yesSender);
    EXPECT_EQ(0u, handlers.dialogsWhenCalled);
    EXPECT_EQ(nullptr, handlers.parentWhenCalled);
    EXPECT_EQ(1u, engine::AudioEngine::shared()->effectCount(KwPopup::CLOSE_SOUND));
    dialog->release();
}

TEST_F(Bases, DialogOtherSenderClosesWithoutCallingAnyHandler)
{
    Handlers handlers;
    KwDialog* dialog = KwDialog::dialogWithText("q", &handlers, KW_MENU_SELECTOR(Handlers::yes), &handlers,
                                                KW_MENU_SELECTOR(Handlers::no));
    ui()->pushDialog(dialog);
    // Null matches neither button, so the dialog closes with no answer given.
    dialog->closeDialog(nullptr);
    EXPECT_EQ(0, handlers.yesCalls + handlers.noCalls);
    EXPECT_FALSE(ui()->isExistsUI());
}

TEST_F(Bases, DialogOutsideTheGameLeavesItsSceneInsteadOfTheQueue)
{
    KwLogic::shared()->setInGame(false);
    Handlers handlers;
    KwDialog* dialog = KwDialog::dialogWithText("q", &handlers, KW_MENU_SELECTOR(Handlers::yes), nullptr, nullptr);
    // This dialog hangs on the scene and never enters the queue, while a second one is queued.
    // Closing the first must run its handler and detach it without touching the queue's count of
    // 1.
    scene->addChild(dialog, 3);
    KwDialog* queued = KwDialog::dialogWithText("other", nullptr, nullptr, nullptr, nullptr);
    ui()->pushDialog(queued);
    dialog->closeDialog(dialog->getFirstButton());
    EXPECT_EQ(1, handlers.yesCalls);
    EXPECT_EQ(nullptr, dialog->getParent());
    EXPECT_EQ(1u, ui()->getDialogs()->count()); // the queue is left alone
}

TEST_F(Bases, DialogOutsideTheQueueNeverPopsTheQueuedOne)
{
    Handlers handlers;
    KwDialog* onScene = KwDialog::dialogWithText("q", &handlers, KW_MENU_SELECTOR(Handlers::yes), nullptr, nullptr);
    scene->addChild(onScene, 3);
    KwDialog* queued = KwDialog::dialogWithText("other", nullptr, nullptr, nullptr, nullptr);
    ui()->pushDialog(queued);
    // Unlike the test above, the game is running here, so the queue is in use. Closing must still
    // go by the dialog itself: popping whatever is queued would remove the wrong question and
    // leave this one on the scene.
    onScene->closeDialog(onScene->getFirstButton()); // in the game
    EXPECT_EQ(1, handlers.yesCalls);
    EXPECT_EQ(nullptr, onScene->getParent());
    EXPECT_EQ(1u, ui()->getDialogs()->count());
    EXPECT_EQ(hud(), queued->getParent());
}

// A question claims every touch: a tap beside it reaches neither the popup nor the street
// beneath, and reaches them again once the question is answered.
TEST_F(Bases, DialogClaimsEveryTouchSoATapBesideItReachesNothingBeneath)
{
    struct Case {
        const char* name;
        bool onPopup; // the button lies on a popup, else on the street (the HUD itself)
    };
    const Case cases[] = {{"popup beneath", true}, {"street beneath", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handlers handlers;
        engine::Node* beneath = hud();
        if (c.onPopup) {
            TestPopup* popup = TestPopup::make("P");
            ui()->pushPopupAtFront(popup);
            beneath = popup;
        }
        // The button reports to no and the dialog to yes, so noCalls counts the taps that reach
        // the layer beneath and yesCalls counts the answers.
        VxButton* button = VxButton::buttonWithSize(engine::Size(80, 80), ui()->allocateTouchPriority(), &handlers,
                                                    KW_MENU_SELECTOR(Handlers::no), 1.0f);
        button->setPosition(40, 40);
        beneath->addChild(button, 5);
        kwtest::TouchInjector finger;
        finger.tap(engine::Point(40, 40));
        // Without this proof that a tap can arrive, the unchanged count under the dialog would
        // mean nothing.
        ASSERT_EQ(1, handlers.noCalls); // the button takes taps while no question is shown

        KwDialog* dialog = KwDialog::dialogWithText("q", &handlers, KW_MENU_SELECTOR(Handlers::yes), nullptr, nullptr);
        ui()->pushDialog(dialog);
        // One tap hits the covered button and the next an empty spot. Neither is on the dialog's
        // own button, so both counters have to stay as they are.
        finger.tap(engine::Point(40, 40));
        finger.tap(engine::Point(240, 300));
        EXPECT_EQ(1, handlers.noCalls);
        EXPECT_EQ(0, handlers.yesCalls);

        dialog->closeDialog(dialog->getFirstButton());
        EXPECT_EQ(1, handlers.yesCalls);
        finger.tap(engine::Point(40, 40));
        EXPECT_EQ(2, handlers.noCalls);
        // The button targets handlers, a local that ends with this pass, while the HUD lives on.
        // Left there, the button would keep a dangling target.
        button->removeFromParentAndCleanup(true);
        // Clears the popup so that the street case starts with nothing above the HUD.
        if (c.onPopup) ui()->closeAllPopup();
    }
}

TEST_F(Bases, DialogBodiesAndWindowPosition)
{
    wideDesign(568);
    KwDialog* text = KwDialog::dialogWithText("body", nullptr, nullptr, nullptr, nullptr);
    engine::LabelTTF* label = nullptr;
    for (engine::Node* child : text->getChildren())
        if (auto* l = dynamic_cast<engine::LabelTTF*>(child)) label = l;
    ASSERT_NE(nullptr, label);
    EXPECT_EQ("body", label->getString());
    EXPECT_FLOAT_EQ(183, label->getPositionX()); // 139 on the 568-wide design
    EXPECT_FLOAT_EQ(210, label->getPositionY());
    EXPECT_FLOAT_EQ(200, label->getDimensions().width);

    engine::Node* node = engine::Node::create();
    // The x of 10 has to come out as 10 + 44 = 54; a second correction on being added would give
    // 98.
    node->setPosition(10, 20);
    KwDialog* withNode = KwDialog::dialogWithNode(node, KwDialog::YES_FRAME, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr);
    EXPECT_EQ(withNode, node->getParent());
    EXPECT_FLOAT_EQ(54, node->getPositionX()); // corrected once, by the initialiser

    // With a frame of size zero, the window position is the background's centre.
    EXPECT_FLOAT_EQ(284, text->getWindowPos().x);
    // The centre is half of the design size: 568 / 2 = 284 across and 320 / 2 = 160 up.
    EXPECT_FLOAT_EQ(160, text->getWindowPos().y);
}

} // namespace
