// The brag and provoke popup against the scripted game server: the presets, what each choice
// sends, the rising bars and the free-text limit, and the confirmation that closes it.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "TextField.h"
#include "VxText.h"
#include "VxButton.h"
#include "data/KwMessage.h"
#include "data/KwMessageManager.h"
#include "data/KwStaticInfo.h"
#include "shell/KwDialog.h"
#include "store/KwFlauntPopup.h"

namespace {

// Builds the popup for either origin and drives it by calling its handlers directly. An invade
// result sends "flaunt" to the victim set up here, and a battle report sends "provoke" about a
// message id.
class Flaunt : public kwtest::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        for (const char* f : {"YWYW_bar_nor.png", "YWYW_bar02_nor.png", "btn_yes_02.png", "btn_no_02.png"}) frame(f, 200, 40);
        frame("main_bg_dialog.png", 300, 180);
        KwPlayer* victim = KwPlayer::create();
        // The id that a "flaunt" request must carry as its victimID.
        victim->id = 4242;
        player()->cityPlayer = victim; // the player frees it
    }
    // The keyboard's owner is shared by all text fields, so a field still attached would carry
    // over into the next test. It is detached while the screen still exists.
    void TearDown() override
    {
        if (engine::TextField::keyboardOwner()) engine::TextField::keyboardOwner()->detachWithIME();
        StoreTest::TearDown();
    }
    // Makes the popup and pushes it to the front. The message id ends up in the request, so tests
    // that check it either pass their own or expect 77.
    KwFlauntPopup* show(FLAUNT_FROM_UI from, unsigned msgID = 77)
    {
        KwFlauntPopup* popup = KwFlauntPopup::popupWithMsgID(msgID, from);
        ui()->pushPopupAtFront(popup);
        return popup;
    }
};

TEST_F(Flaunt, ThePresetsAreTwoDifferentTextsOfTheOriginsRange)
{
    struct Range {
        FLAUNT_FROM_UI from;
        int low;
        int high;
    };
    // Both ends belong to the range, so each origin has ten texts to draw its two from.
    for (const Range& r : {Range{FLAUNT_FROM_UI_INVADE_RESULT, 10020101, 10020110}, Range{FLAUNT_FROM_UI_BATTLE_REPORT, 10020201, 10020210}}) {
        // The pair can differ from popup to popup, so ten are built for each origin; a single one
        // might miss an equal pair or an id outside the range.
        for (int round = 0; round < 10; ++round) {
            KwFlauntPopup* popup = KwFlauntPopup::popupWithMsgID(1, r.from);
            const int first = popup->getPresetBar(0)->getTag();
            const int second = popup->getPresetBar(1)->getTag();
            EXPECT_NE(first, second);
            for (int id : {first, second}) {
                EXPECT_GE(id, r.low);
                EXPECT_LE(id, r.high);
            }
            // The tag doubles as the textTypeID that is sent, and 0 stands for free text.
            EXPECT_EQ(0, popup->getFreeTextBar()->getTag());
        }
    }
}

TEST_F(Flaunt, ThePresetsNameTheOtherLordTheReportsOpponentOrTheInvadedLord)
{
    // Both lords are given names, so a popup that asked the wrong source would show the other name
    // instead of an empty one.
    player()->cityPlayer->nickname = "孙权";
    KwMessage* report = new KwMessage();
    // Must equal the message id passed to popupWithMsgID() below, by which the popup finds the
    // report and its opponent.
    report->id = 77;
    report->opponent = KwPlayer::create();
    report->opponent->nickname = "袁绍";
    player()->messages.push_back(report); // the player frees it
    struct Origin {
        FLAUNT_FROM_UI from;
        const char* named;
    };
    for (const Origin& o : {Origin{FLAUNT_FROM_UI_INVADE_RESULT, "孙权"}, Origin{FLAUNT_FROM_UI_BATTLE_REPORT, "袁绍"}}) {
        SCOPED_TRACE(o.named);
        unsigned naming = 0;
        for (int round = 0; round < 10; ++round) {
            KwFlauntPopup* popup = KwFlauntPopup::popupWithMsgID(77, o.from);
            for (int bar = 0; bar < 2; ++bar) {
                const unsigned id = static_cast<unsigned>(popup->getPresetBar(bar)->getTag());
                std::string expected = KwStaticInfo::shared()->getTextByID(id);
                // Presets without "@1" are compared unchanged. The count makes sure that some did
                // have it, or the test could pass without seeing a name.
                if (VxStringReplace(expected, "@1", o.named)) ++naming;
                EXPECT_EQ(std::vector<std::string>{expected}, kwtest::NodeSearch::texts(popup->getPresetBar(bar)));
            }
        }
        EXPECT_GT(naming, 0u); // the rounds met presets that name the lord
    }
}

TEST_F(Flaunt, DoneWithoutABarSendsTheFreeTextOrAsksForOne)
{
    KwFlauntPopup* popup = show(FLAUNT_FROM_UI_BATTLE_REPORT);
    // No bar is chosen and nothing is typed, so the click ends in a notice on the HUD.
    popup->_onDoneBtnClick(nullptr);
    EXPECT_EQ(std::vector<std::string>{"不能发送空文本,请您说点什么"}, hudNotices());
    // typeText() goes to whichever field owns the keyboard. Attaching the field directly, not
    // through _selectText(), leaves the popup without a chosen bar.
    ASSERT_TRUE(popup->getTextField()->attachWithIME());
    engine::TextField::typeText("来战");
    // The answer is queued before the click, so that it is ready when the request arrives.
    server->queueResult("provoke", "{}");
    popup->_onDoneBtnClick(nullptr);
    ASSERT_TRUE(answered("provoke", 1));
    const std::string params = server->calls("provoke")[0].params;
    EXPECT_NE(std::string::npos, params.find("\"msgID\":77"));
    EXPECT_NE(std::string::npos, params.find("\"text\":\"来战\""));
    EXPECT_NE(std::string::npos, params.find("\"textTypeID\":0"));
}

TEST_F(Flaunt, APresetChosenAfterTypingSendsItsIdWithAnEmptyTextToTheVictimReadAtBuild)
{
    KwFlauntPopup* popup = show(FLAUNT_FROM_UI_INVADE_RESULT, 55);
    // Text is typed first so that there is something to drop: choosing the preset takes the
    // keyboard away, and the request carries the preset's id with an empty content.
    popup->_selectText(popup->getFreeTextBar());
    engine::TextField::typeText("哈哈");
    popup->_selectText(popup->getPresetBar(1));
    EXPECT_FALSE(popup->getTextField()->isAttachedWithIME());
    // A later city load replaces the model's other player.
    KwPlayer* later = KwPlayer::create();
    later->id = 9;
    // The old player is deleted here, before the click, so the 4242 expected below must have been
    // read earlier, when the popup was built.
    delete player()->cityPlayer;
    player()->cityPlayer = later;
    server->queueResult("flaunt", "{}");
    popup->_onDoneBtnClick(nullptr);
    ASSERT_TRUE(answered("flaunt", 1));
    const std::string params = server->calls("flaunt")[0].params;
    EXPECT_NE(std::string::npos, params.find("\"victimID\":4242"));
    EXPECT_NE(std::string::npos, params.find("\"msgID\":55"));
    EXPECT_NE(std::string::npos, params.find("\"textTypeID\":" + std::to_string(popup->getPresetBar(1)->getTag())));
    EXPECT_NE(std::string::npos, params.find("\"content\":\"\""));
    // The origin decides the request: an invade result must not send a "provoke" as well.
    EXPECT_EQ(0u, server->count("provoke"));
}

TEST_F(Flaunt, TheBarsRiseOnceForTheKeyboardAndComeDownWhenItLeaves)
{
    KwFlauntPopup* popup = show(FLAUNT_FROM_UI_INVADE_RESULT);
    const float y = popup->getBarNode()->getPositionY();
    popup->_selectText(popup->getFreeTextBar());
    // The flag is set as soon as the move starts, while the bars need up to 0.4 s to arrive 120
    // points higher.
    EXPECT_TRUE(popup->isRaised());
    step.seconds(0.4f);
    EXPECT_FLOAT_EQ(y + 120, popup->getBarNode()->getPositionY());
    EXPECT_NE(nullptr, popup->getSelectionMark());
    // Touching the free-text bar again does not raise them a second time.
    EXPECT_TRUE(popup->onTextFieldAttachWithIME(popup->getTextField()));
    // The bars are already up, so neither the repeated attach nor this choice may add to the move;
    // a second rise would end at y + 240.
    popup->_selectText(popup->getFreeTextBar());
    step.seconds(0.4f);
    EXPECT_FLOAT_EQ(y + 120, popup->getBarNode()->getPositionY());
    popup->_selectText(popup->getPresetBar(0));
    EXPECT_TRUE(popup->isRaised()); // until the move down ends
    step.seconds(0.4f);
    EXPECT_FALSE(popup->isRaised());
    EXPECT_FLOAT_EQ(y, popup->getBarNode()->getPositionY());
}

TEST_F(Flaunt, SixteenCharactersRefuseEveryInsertionTheReturnKeyToo)
{
    // An insertion below the limit is taken whole; from 16 characters on, none is.
    const struct {
        const char* second;
        int held;
    } cases[] = {{"六", 16}, {"六七八", 18}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        ui()->removeAllUI();
        KwFlauntPopup* popup = show(FLAUNT_FROM_UI_INVADE_RESULT);
        popup->_selectText(popup->getFreeTextBar());
        engine::TextField::typeText("一二三四五六七八九十一二三四五"); // 15
        // Characters are counted, not bytes: in UTF-8 these 15 take three bytes each.
        EXPECT_EQ(15, popup->getTextField()->getCharCount());
        engine::TextField::typeText(c.second);
        EXPECT_EQ(c.held, popup->getTextField()->getCharCount());
        engine::TextField::typeText("x");
        // The return key is refused like a letter, so it does not put the keyboard away either.
        engine::TextField::typeText("\n");
        EXPECT_EQ(c.held, popup->getTextField()->getCharCount());
        EXPECT_TRUE(popup->getTextField()->isAttachedWithIME());
        // Gives the keyboard back before the next round removes this popup.
        popup->getTextField()->detachWithIME();
    }
}

TEST_F(Flaunt, EachConfirmationOpensTheDialogWhoseYesClosesThePopup)
{
    // The popup was opened from a battle report both times, yet it answers to either message.
    for (int message : {MESSAGE_FLAUNT_SUCCESS, MESSAGE_PROVOKE_SUCCESS}) {
        SCOPED_TRACE(message);
        show(FLAUNT_FROM_UI_BATTLE_REPORT);
        // Posted by hand, so no request and no server answer are needed to reach the dialog.
        KwMessageManager::shared()->postMessage(message, nullptr);
        ASSERT_EQ(1u, ui()->getDialogs()->count());
        KwDialog* dialog = static_cast<KwDialog*>(ui()->getDialogs()->objectAtIndex(0));
        EXPECT_TRUE(showsText(dialog, "           发送成功!"));
        // The first button is Yes. The popup is looked for without running a frame, so it has to
        // close within this call.
        dialog->closeDialog(dialog->getFirstButton());
        EXPECT_EQ(nullptr, findPopup<KwFlauntPopup>());
    }
}

} // namespace
