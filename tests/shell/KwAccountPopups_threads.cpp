// The account popups: the field filters, the e-mail rule, the check order, and the login form
// against a loopback account server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "LoopbackServer.h"
#include "ScriptedJavaSide.h"
#include "TextField.h"
#include "VxAsync.h"
#include "VxNetwork.h"
#include "data/KwStaticInfo.h"
#include "TouchInjector.h"
#include "city/KwMainUI.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwAboutUsPopup.h"
#include "shell/KwAccountBindPopup.h"
#include "shell/KwUIManager.h"
#include "shell/KwAccountForm.h"
#include "shell/KwChangePasswordPopup.h"
#include "shell/KwLoginSelectPopup.h"
#include "shell/KwLoginManager.h"
#include "shell/KwLoginPopup.h"
#include "shell/KwNoticeLayer.h"
#include "shell/KwRegisterPopup.h"

namespace {

struct EmailCase {
    const char* address;
    bool valid;
};
void PrintTo(const EmailCase& c, std::ostream* os) { *os << (c.address[0] ? c.address : "(empty)"); }

class EmailRuleTest : public ::testing::TestWithParam<EmailCase> {};

TEST_P(EmailRuleTest, FollowsTheRule)
{
    EXPECT_EQ(GetParam().valid, KwAccountForm::isValidEmail(GetParam().address)) << GetParam().address;
}

const EmailCase kEmails[] = {
    {"a@b.c", true},        {"lord_01@mail.example.cn", true}, {"a@b.c.d.e", true},  {"a@b.c.d.e.f", false},
    {"a@.bc", false},       {"ab.@c.d", false},                {"a@b@c.d", false},   {"a@b.cd.", false},
    {"a@bcd", false},       {"_a@b.c", false},                 {"a b@c.d", false},   {"a@b.", false},
    {"abcd", false},        {"", false},
};

INSTANTIATE_TEST_SUITE_P(Accounts, EmailRuleTest, ::testing::ValuesIn(kEmails));

class AccountPopupTest : public kwtest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        logs.reset(new kwtest::LogCapture());
        engine::Director::shared()->setNotificationNode(VxAsync::shared());
        VxNetwork::shared()->start();
        java.reset(new kwtest::ScriptedJavaSide());
        scene = runScene();
        KwLoginManager::destroyShared();
        ASSERT_TRUE(KwLoginManager::shared()->setLoginServer(server.url("/account/")));
    }
    void TearDown() override
    {
        if (engine::TextField::keyboardOwner()) engine::TextField::keyboardOwner()->detachWithIME();
        KwLoginManager::destroyShared();
        java.reset();
        EngineTest::TearDown();
        logs.reset();
    }
    // Types into a field as the keyboard would.
    static void type(engine::TextField* field, const std::string& text)
    {
        field->attachWithIME();
        engine::TextField::typeText(text);
    }
    std::string text(unsigned id) { return KwStaticInfo::shared()->getTextByID(id); }
    // Steps frames (1 ms apart) until the condition holds; false after five seconds.
    bool framesUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 5000 && !done(); ++i) {
            step.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    kwtest::LoopbackServer server;
    std::unique_ptr<kwtest::LogCapture> logs;
    std::unique_ptr<kwtest::ScriptedJavaSide> java;
    engine::Scene* scene = nullptr;
};

TEST_F(AccountPopupTest, AnAccountTakesTwelveCharactersAndAPasswordSixteenShownAsStars)
{
    KwLoginPopup* popup = KwLoginPopup::create();
    scene->addChild(popup);
    engine::TextField* account = popup->accountRow().field;
    for (int i = 0; i < 13; ++i) type(account, "a");
    EXPECT_EQ(std::string(12, 'a'), account->getString());

    engine::TextField* password = popup->passwordRow().field;
    for (int i = 0; i < 17; ++i) type(password, std::string(1, static_cast<char>('a' + i)));
    EXPECT_EQ(std::string(16, '*'), password->getString());
    EXPECT_EQ("abcdefghijklmnop", popup->typedPassword());
    engine::TextField::typeDelete();
    EXPECT_EQ(std::string(15, '*'), password->getString());
    EXPECT_EQ("abcdefghijklmno", popup->typedPassword());
    // The last place left takes no half of a character of several bytes.
    type(password, "好");
    EXPECT_EQ("abcdefghijklmno", popup->typedPassword());
    EXPECT_EQ(std::string(15, '*'), password->getString());
    popup->removeFromParentAndCleanup(true);
}

struct CheckCase {
    const char* name;
    KwRegisterPopupType type;
    const char* account;
    const char* password;
    const char* confirm;
    const char* fourth; // e-mail, or the old password when changing it
    int row;            // the row whose tip shows the text, -1 when every check passes
    unsigned text;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class RegisterCheckTest : public AccountPopupTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(RegisterCheckTest, TheFirstFailedCheckShowsItsTextOnItsRow)
{
    const CheckCase& c = GetParam();
    KwRegisterPopup* popup = KwRegisterPopup::createWithType(c.type);
    scene->addChild(popup);
    popup->row(0).field->setString(c.account);
    popup->setTyped(c.password, c.confirm, c.fourth);
    EXPECT_EQ(c.row < 0, popup->_checkInput());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(i == c.row ? text(c.text) : std::string(), KwAccountPopup::tipText(popup->row(i))) << "row " << i;
    }
    popup->removeFromParentAndCleanup(true);
}

const CheckCase kChecks[] = {
    {"AccountEmpty", KW_REGISTER_POPUP_REGISTER, "", "", "", "", 0, 10054118},
    {"AccountTooShort", KW_REGISTER_POPUP_REGISTER, "abc", "abcdef", "abcdef", "a@b.c", 0, 10054117},
    {"AccountNotAlphanumeric", KW_REGISTER_POPUP_REGISTER, "ab_cd", "abcdef", "abcdef", "a@b.c", 0, 10054119},
    {"EmailBeforePassword", KW_REGISTER_POPUP_REGISTER, "abcd", "", "", "a@.b", 3, 10054120},
    {"OldPasswordEmpty", KW_REGISTER_POPUP_CHANGE_PASSWORD, "abcd", "", "", "", 3, 10054122},
    {"PasswordEmpty", KW_REGISTER_POPUP_BIND, "abcd", "", "", "a@b.c", 1, 10054122},
    {"PasswordNotAlphanumeric", KW_REGISTER_POPUP_REGISTER, "abcd", "abc-def", "abc-def", "a@b.c", 1, 10054121},
    {"PasswordTooShort", KW_REGISTER_POPUP_REGISTER, "abcd", "abc12", "abc12", "a@b.c", 1, 10054123},
    {"ConfirmEmpty", KW_REGISTER_POPUP_REGISTER, "abcd", "abc123", "", "a@b.c", 2, 10054125},
    {"ConfirmDiffers", KW_REGISTER_POPUP_REGISTER, "abcd", "abc123", "abc124", "a@b.c", 2, 10054124},
    {"AllPass", KW_REGISTER_POPUP_REGISTER, "lord01", "abc123", "abc123", "a@b.c", -1, 0},
    {"ChangeAllPass", KW_REGISTER_POPUP_CHANGE_PASSWORD, "lord01", "abc123", "abc123", "old", -1, 0},
};

INSTANTIATE_TEST_SUITE_P(Accounts, RegisterCheckTest, ::testing::ValuesIn(kChecks),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(AccountPopupTest, ALoginWithoutPasswordShowsItsTipAndSendsNothing)
{
    KwLoginPopup* popup = KwLoginPopup::create();
    scene->addChild(popup);
    popup->accountRow().field->setString("lord01");
    popup->_onLoginBtnClick(nullptr);
    EXPECT_EQ(text(10054109), KwAccountPopup::tipText(popup->passwordRow()));
    step.frames(5);
    EXPECT_EQ(0u, server.requestCount());
    popup->removeFromParentAndCleanup(true);
}

TEST_F(AccountPopupTest, AFailedLoginShowsTheNoticeOverThePopupAndLeavesItOpen)
{
    server.answer("/account/login", 200, R"({"error":{"code":62}})");
    KwLoginPopup* popup = KwLoginPopup::create();
    scene->addChild(popup, 2);
    popup->accountRow().field->setString("lord01");
    type(popup->passwordRow().field, "pw123456");
    popup->_onLoginBtnClick(nullptr);
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(framesUntil([this] { return scene->getChildByTag(-98765) != nullptr; }));
    engine::Node* notice = scene->getChildByTag(-98765);
    ASSERT_NE(nullptr, notice);
    EXPECT_EQ(3, notice->getZOrder());
    EXPECT_EQ(scene, popup->getParent()) << "the popup stays open";
    EXPECT_FALSE(logs->contains("pw123456"));
    popup->removeFromParentAndCleanup(true);
}

TEST_F(AccountPopupTest, ASuccessfulLoginClosesThePopup)
{
    server.answer("/account/login", 200, R"({"token":"t","id":"u"})");
    KwLoginPopup* popup = KwLoginPopup::create();
    popup->retain();
    scene->addChild(popup);
    popup->accountRow().field->setString("lord01");
    type(popup->passwordRow().field, "pw123456");
    popup->_onLoginBtnClick(nullptr);
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(framesUntil([popup] { return popup->getParent() == nullptr; }));
    EXPECT_EQ(nullptr, popup->getParent());
    popup->release();
}

TEST_F(AccountPopupTest, EachPopupOpensTheNextInItsOwnPlace)
{
    struct Row {
        const char* name;
        std::function<KwAccountPopup*()> make;
        std::function<void(KwAccountPopup*)> press;
        std::function<bool(engine::Node*)> isNext;
    } rows[] = {
        {"ChoiceToLogin", [] { return KwLoginSelectPopup::create(); },
         [](KwAccountPopup* p) { static_cast<KwLoginSelectPopup*>(p)->_onLoginBtnClick(nullptr); },
         [](engine::Node* n) { return dynamic_cast<KwLoginPopup*>(n) != nullptr; }},
        {"ChoiceToRegister", [] { return KwLoginSelectPopup::create(); },
         [](KwAccountPopup* p) { static_cast<KwLoginSelectPopup*>(p)->_onRegisterBtnClick(nullptr); },
         [](engine::Node* n) {
             auto* r = dynamic_cast<KwRegisterPopup*>(n);
             return r && r->getType() == KW_REGISTER_POPUP_REGISTER;
         }},
        {"BindToRegister", [] { return KwAccountBindPopup::create(); },
         [](KwAccountPopup* p) { static_cast<KwAccountBindPopup*>(p)->_onBindBtnClick(nullptr); },
         [](engine::Node* n) {
             auto* r = dynamic_cast<KwRegisterPopup*>(n);
             return r && r->getType() == KW_REGISTER_POPUP_BIND;
         }},
        {"LoginToChangePassword", [] { return KwLoginPopup::create(); },
         [](KwAccountPopup* p) { static_cast<KwLoginPopup*>(p)->_onChangePasswordBtnClick(nullptr); },
         [](engine::Node* n) {
             auto* r = dynamic_cast<KwRegisterPopup*>(n);
             return r && r->getType() == KW_REGISTER_POPUP_CHANGE_PASSWORD;
         }},
    };
    for (const Row& row : rows) {
        KwAccountPopup* popup = row.make();
        ASSERT_NE(nullptr, popup) << row.name;
        scene->addChild(popup, 7);
        row.press(popup);
        engine::Node* next = nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (row.isNext(child)) next = child;
        }
        ASSERT_NE(nullptr, next) << row.name;
        EXPECT_EQ(7, next->getZOrder()) << row.name;
        EXPECT_EQ(nullptr, popup->getParent()) << row.name << ": the popup left";
        next->removeFromParentAndCleanup(true);
    }
}

TEST_F(AccountPopupTest, TheChangePasswordFormChecksAndSendsNothing)
{
    KwChangePasswordPopup* popup = KwChangePasswordPopup::create();
    scene->addChild(popup);
    popup->_onChangeBtnClick(nullptr);
    EXPECT_EQ(text(10054116), KwAccountPopup::tipText(popup->row(0)));
    step.frames(5);
    EXPECT_EQ(0u, server.requestCount());
    popup->removeFromParentAndCleanup(true);
}

TEST_F(AccountPopupTest, BackClosesTheAboutUsPopupLikeAnyPopup)
{
    // A fresh HUD with nothing open, no tutorial step and no busy overlay: the back key's own
    // case.
    KwUIManager::shared()->removeAllUI();
    KwMainUI::destroyShared();
    KwTutorialManager::shared()->invokeTutorial(0u);
    scene->addChild(KwMainUI::shared());
    KwLogic::shared()->setInGame(true); // out of game the back key asks to quit instead
    ASSERT_EQ(nullptr, KwMainUI::shared()->getLoadingLayer());
    KwAboutUsPopup* about = KwAboutUsPopup::popup();
    ASSERT_NE(nullptr, about);
    KwUIManager::shared()->pushPopupAtFront(about);
    ASSERT_EQ(1u, KwUIManager::shared()->getPopups()->count());
    // The UI manager answers the back key (a manager made by an earlier test is no longer the
    // key dispatcher's delegate after the engine's reset, so it is asked directly).
    KwUIManager::shared()->keyBackClicked();
    step.frames(2);
    EXPECT_EQ(0u, KwUIManager::shared()->getPopups()->count());
    KwUIManager::shared()->removeAllUI();
    KwMainUI::destroyShared();
    KwLogic::destroyShared();
}

} // namespace
