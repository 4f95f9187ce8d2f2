// The maintenance board: its own copy of the notice, the slide into place, the restart button.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "VxAsync.h"
#include "VxButton.h"
#include "VxComplexLabel.h"
#include "shell/KwMaintainNoticePopup.h"

namespace {

// Adds nothing to the shell fixture; it gives these tests their own suite name.
class MaintainNoticePopup : public kwtest::ShellTest {};

TEST_F(MaintainNoticePopup, KeepsItsOwnCopyOfTheNotice)
{
    // Made with new so that it can be deleted before the popup is read. A popup that kept the
    // pointer would then read freed memory. The braces in the text must come through unchanged.
    KwMaintainNotice* notice = new KwMaintainNotice{"Maintenance", "Back at {noon}"};
    KwMaintainNoticePopup* popup = KwMaintainNoticePopup::popupWithNotice(notice);
    delete notice; // the message that carried it is over
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ("Maintenance", popup->getNotice().title);
    EXPECT_EQ("Back at {noon}", popup->getNotice().text);
    // The title and the text are each a complex label, so exactly two are expected, both at order
    // 15.
    std::size_t labels = 0;
    for (engine::Node* child : popup->getContent()->getChildren())
        if (dynamic_cast<VxComplexLabel*>(child)) {
            ++labels;
            EXPECT_EQ(15, child->getZOrder());
        }
    EXPECT_EQ(2u, labels);
}

TEST_F(MaintainNoticePopup, BoardWaitsThenSlidesDownIntoPlace)
{
    KwMaintainNotice notice{"t", "b"};
    KwMaintainNoticePopup* popup = KwMaintainNoticePopup::popupWithNotice(&notice);
    // The board is already at its raised position before it is pushed, so it cannot flash in its
    // final place first.
    EXPECT_FLOAT_EQ(320, popup->getContent()->getPositionY());
    ui()->pushPopupAtFront(popup);
    step.seconds(0.2f);
    EXPECT_FLOAT_EQ(320, popup->getContent()->getPositionY());
    step.seconds(0.25f); // 0.45 s: under way
    float y = popup->getContent()->getPositionY();
    EXPECT_GT(y, 0);
    EXPECT_LT(y, 320);
    // 0.2 + 0.25 + 0.3 makes 0.75 s, beyond the end of the slide.
    step.seconds(0.3f); // past 0.64 s
    EXPECT_FLOAT_EQ(0, popup->getContent()->getPositionY());
}

// Covering the board and uncovering it makes it enter the stage again, which must not start the
// slide anew.
TEST_F(MaintainNoticePopup, BoardBroughtBackAfterAnotherPopupStaysInPlace)
{
    KwMaintainNotice notice{"t", "b"};
    KwMaintainNoticePopup* popup = KwMaintainNoticePopup::popupWithNotice(&notice);
    ui()->pushPopupAtFront(popup);
    step.seconds(1.0f);
    ui()->pushPopupAtFront(kwtest::TestPopup::make("other"));
    ui()->popPopup();
    // A full second, long enough for a repeated slide to have moved the board away from 0.
    step.seconds(1.0f);
    EXPECT_FLOAT_EQ(0, popup->getContent()->getPositionY());
    EXPECT_EQ(hud(), popup->getParent());
}

TEST_F(MaintainNoticePopup, RestartButtonEndsTheSession)
{
    KwMaintainNotice notice{"t", "b"};
    KwMaintainNoticePopup* popup = KwMaintainNoticePopup::popupWithNotice(&notice);
    ui()->pushPopupAtFront(popup);
    VxButton* restart = nullptr;
    // Keeps the last VxButton among the children, so a second button added to the board could
    // change which one is tested.
    for (engine::Node* child : popup->getContent()->getChildren())
        if (auto* button = dynamic_cast<VxButton*>(child)) restart = button;
    ASSERT_NE(nullptr, restart);
    // The button has to share its popup's priority, or touches could be handed out in a different
    // order for the two.
    EXPECT_EQ(popup->getTouchPriority(), restart->getTouchPriority());
    popup->_onRestartClick(restart);
    EXPECT_FALSE(KwLogic::shared()->isInGame());
}

} // namespace
