// The mail composing popup against the scripted game server: the insertion limits, the checks
// before sending, the answers, and the keyboard moving between the three fields.
#include <gtest/gtest.h>

#include <algorithm>

#include "StoreFixture.h"
#include "TextField.h"
#include "VxSound.h"
#include "AudioEngine.h"
#include "data/KwMessageManager.h"
#include "data/KwStaticInfo.h"
#include "store/KwMailSendPopup.h"

namespace {

// Fills the mail composing popup's three fields, types into them and presses send, against a
// scripted server. Text arrives in two ways: setString writes straight into a field, past the
// insertion limits, while typeText goes through them to the field holding the keyboard. Sending
// runs its checks first, and a failing one leaves a notice and sends no request. The keyboard
// owner is global, so it is released after each test.
std::string repeat(const std::string& piece, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

class MailSend : public kwtest::StoreTest {
protected:
    // Released before the base fixture is torn down, so no field of a closing popup stays the
    // keyboard owner.
    void TearDown() override
    {
        if (engine::TextField::keyboardOwner()) engine::TextField::keyboardOwner()->detachWithIME();
        StoreTest::TearDown();
    }
    KwMailSendPopup* show(const char* receiver = "", const char* subject = "")
    {
        KwMailSendPopup* popup = KwMailSendPopup::popupWithReceiverAndSubject(receiver, subject);
        ui()->pushPopupAtFront(popup);
        return popup;
    }
};

struct InsertCase {
    const char* name;
    bool body;      // else the subject
    int before;     // characters already in the field
    std::string typed;
    int after;      // characters afterwards
    bool attached;  // the field still holds the keyboard
};
// Makes failure messages show the case's name instead of the struct's bytes.
void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

class MailInsert : public MailSend, public testing::WithParamInterface<InsertCase> {};

// The limits are 15 characters for the subject and 250 for the body, compared with the length
// before the insertion. At 10 the subject is below 15, so eight more go in together and it ends at
// 18. Characters count, not bytes: 15 times "字" is 45 bytes in UTF-8.
TEST_P(MailInsert, CountsCharactersBeforeEachInsertion)
{
    const InsertCase& c = GetParam();
    KwMailSendPopup* popup = show();
    engine::TextField* field = c.body ? popup->getBodyField() : popup->getSubjectField();
    field->setString(repeat("字", c.before));
    // Attaches the chosen field, so that the typed text goes there.
    if (c.body) popup->_onBodyInput(nullptr);
    else popup->_onSubjectInput(nullptr);
    // Forgets sounds played while the popup opened and the field was chosen; they would be
    // mistaken for the refusal's sound.
    engine::AudioEngine::shared()->reset();
    engine::TextField::typeText(c.typed);
    EXPECT_EQ(c.after, field->getCharCount());
    EXPECT_EQ(c.attached, field->isAttachedWithIME());
    // A line feed leaves the count unchanged as well, but it ends the input and is no refusal.
    const bool refused = c.after == c.before && c.typed != "\n";
    bool closeSound = false;
    for (const engine::AudioEngine::Event& e : engine::AudioEngine::shared()->events())
        closeSound = closeSound || e.file == "Music/sound_ui_close.mp3";
    // Checked both ways: a refused insertion plays the sound, and an accepted one or a line feed
    // must not.
    EXPECT_EQ(refused, closeSound);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MailInsert,
    testing::Values(InsertCase{"SubjectAt14TakesOne", false, 14, "字", 15, true},
                    InsertCase{"SubjectAt15RefusesOne", false, 15, "字", 15, true},
                    InsertCase{"BodyAt249TakesOne", true, 249, "a", 250, true},
                    InsertCase{"BodyAt250RefusesOne", true, 250, "a", 250, true},
                    InsertCase{"ALongInsertionBelowTheLimitGoesInWhole", false, 10, "一二三四五六七八", 18, true},
                    InsertCase{"ALineFeedEndsTheInput", true, 250, "\n", 250, false}),
    [](const testing::TestParamInfo<InsertCase>& info) { return std::string(info.param.name); });

TEST_F(MailSend, TheChecksBeforeSendingGoInOrderAndTheFirstFailingOneSpeaks)
{
    struct Case {
        const char* receiver;
        const char* subject;
        std::string body;
        std::string notice;
    };
    KwStaticInfo* info = KwStaticInfo::shared();
    // Each of the first three rows fills one more field, so the check before it passes and the
    // next one speaks. The last body has 251 characters, one over the limit, which setString can
    // put there although typing one by one could not.
    const Case cases[] = {
        {"", "", "", info->getTextByID(10012301)},
        {"孙权", "", "", info->getTextByID(10012302)},
        {"孙权", "问候", "", info->getTextByID(10012303)},
        {"曹操", "问候", "你好", info->getTextByID(10012304)}, // the lord's own nickname
        {"孙权", "问候", repeat("字", 251), "字数好像有点太多了哦"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        KwMailSendPopup* popup = show(c.receiver, c.subject);
        popup->getBodyField()->setString(c.body);
        popup->_onSendBtnClick(nullptr);
        std::vector<std::string> notices = hudNotices();
        ASSERT_FALSE(notices.empty());
        EXPECT_EQ(c.notice, notices.back());
        popup->_onClosePopup(nullptr);
    }
    // Lets anything still pending reach the server, so that the zero counts.
    ASSERT_TRUE(settle());
    EXPECT_EQ(0u, server->count("sendNormalMail"));
}

TEST_F(MailSend, TwoHundredFiftyChineseCharactersAreSentAndTheAcceptanceClosesThePopup)
{
    KwMailSendPopup* popup = show("孙权", "问候");
    popup->getBodyField()->setString(repeat("字", 250));
    // The body takes the keyboard on purpose: the last check wants it free again once the popup
    // has closed.
    popup->_onBodyInput(nullptr);
    server->queueResult("sendNormalMail", "{}");
    popup->_onSendBtnClick(nullptr);
    ASSERT_TRUE(answered("sendNormalMail", 1));
    const std::string params = server->calls("sendNormalMail")[0].params;
    EXPECT_NE(std::string::npos, params.find("\"receiverName\":\"孙权\""));
    EXPECT_NE(std::string::npos, params.find("\"title\":\"问候\""));
    EXPECT_NE(std::string::npos, params.find(repeat("字", 250)));
    // The popup has removed itself by now, so its pointer is not used after the answer.
    EXPECT_EQ(nullptr, findPopup<KwMailSendPopup>());
    EXPECT_EQ(nullptr, engine::TextField::keyboardOwner());
}

TEST_F(MailSend, AnUnknownReceiverIsNamedAndTheInputStays)
{
    KwMailSendPopup* popup = show("张飞", "问候");
    popup->getBodyField()->setString("你好");
    server->queueError("sendNormalMail", -120004);
    popup->_onSendBtnClick(nullptr);
    ASSERT_TRUE(answered("sendNormalMail", 1));
    std::vector<std::string> notices = hudNotices();
    // Searched in the whole list, so the notice need not be the last one shown.
    EXPECT_NE(notices.end(), std::find(notices.begin(), notices.end(), KwStaticInfo::shared()->getTextByID(10012305)));
    // Unlike an accepted mail, a refused one keeps the popup and what was typed, so the name can
    // be corrected.
    EXPECT_EQ(popup, findPopup<KwMailSendPopup>());
    EXPECT_EQ("张飞", popup->getReceiver());
    EXPECT_EQ("你好", popup->getBody());
}

TEST_F(MailSend, EachAreaTakesTheKeyboardForItsOwnField)
{
    KwMailSendPopup* popup = show();
    popup->_onReceiverInput(nullptr);
    EXPECT_EQ(popup->getReceiverField(), engine::TextField::keyboardOwner());
    // No detach in between: the new field has to take the keyboard over from the one before.
    popup->_onSubjectInput(nullptr);
    EXPECT_EQ(popup->getSubjectField(), engine::TextField::keyboardOwner());
    popup->_onBodyInput(nullptr);
    EXPECT_EQ(popup->getBodyField(), engine::TextField::keyboardOwner());
    // The receiver has no limit.
    popup->_onReceiverInput(nullptr);
    engine::TextField::typeText(repeat("名", 40));
    EXPECT_EQ(40, popup->getReceiverField()->getCharCount());
}

} // namespace
