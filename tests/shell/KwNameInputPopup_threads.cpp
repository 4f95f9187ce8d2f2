// The nickname popup on the real UI manager, against the scripted game server's "setNickname".
#include <gtest/gtest.h>

#include <string>

#include "AudioEngine.h"
#include "Engine.h"
#include "LabelBMFont.h"
#include "LogicFixture.h"
#include "TouchInjector.h"
#include "city/KwMainUI.h"
#include "data/KwMessageEnum.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwNameInputPopup.h"
#include "shell/KwUIManager.h"

namespace {

class NameInputTest : public kwtest::LogicTest {
protected:
    // The base fixture comes first because the server and the logic used below are its members.
    void SetUp() override
    {
        LogicTest::SetUp();
        KwPlayer::shared()->deviceHash = userID;
        logic->setServerAddr(server->address().c_str());
        // Popups live on the HUD, which the city holds on stage.
        engine::Director::shared()->getRunningScene()->addChild(KwMainUI::shared());
        popup = KwNameInputPopup::popup();
        ASSERT_NE(nullptr, popup);
        // The test's own reference. An accepted name closes the popup, yet the tests and TearDown
        // still read it; the matching release is in TearDown.
        popup->retain();
        KwUIManager::shared()->pushPopupAtFront(popup);
        step.frames(1);
    }
    void TearDown() override
    {
        // Detaches the field that still has the keyboard, if there is one, before the popups are
        // removed. Otherwise the owner could outlast the test that set it.
        engine::TextField::keyboardOwner() ? engine::TextField::keyboardOwner()->detachWithIME() : false;
        KwUIManager::shared()->removeAllUI();
        KwMainUI::destroyShared();
        popup->release();
        LogicTest::TearDown();
    }
    // Types into the field as the keyboard would, one piece at a time.
    void type(const std::string& text)
    {
        popup->getTextField()->attachWithIME();
        engine::TextField::typeText(text);
    }
    std::string tip() const { return popup->getTipLabel()->getString(); }
    // Expected tips are looked up by id, so a change of wording in the static data does not break
    // the tests.
    std::string text(unsigned id) const { return KwStaticInfo::shared()->getTextByID(id); }
    // Asks whether the manager still lists the popup, which says nothing about its visible flag.
    bool isShown() const { return KwUIManager::shared()->getPopups()->containsObject(popup); }

    KwNameInputPopup* popup = nullptr;
};

TEST_F(NameInputTest, AnEighthCharacterIsRefusedWithTheCloseSoundAndSevenAreSent)
{
    // The limit counts characters, not bytes: the three Chinese ones take three bytes each in
    // UTF-8, so these seven characters are already 13 bytes.
    for (const char* character : {"曹", "孟", "德", "a", "b", "c", "d"}) type(character);
    // Clears the sounds of the setup and the typing, so the single close sound counted below
    // belongs to the refused "e".
    engine::AudioEngine::shared()->clearEvents();
    type("e");
    EXPECT_EQ("曹孟德abcd", popup->getTextField()->getString());
    EXPECT_EQ(1u, engine::AudioEngine::shared()->effectCount(KwPopup::CLOSE_SOUND));
    EXPECT_TRUE(logs->contains("insert, on text count >= 8"));
    popup->_onOkBtnClick(nullptr);
    ASSERT_TRUE(answered("setNickname"));
    VxData* params = onlyParams("setNickname");
    ASSERT_NE(nullptr, params);
    EXPECT_STREQ("曹孟德abcd", params->objectForKey("nickname")->asString());
}

TEST_F(NameInputTest, ANameOfTheWrongLengthShowsItsTipAndSendsNothing)
{
    // Zero and one character are both too short; the two-character name in the tests below is
    // sent. setString puts the name in without going through the keyboard.
    for (const char* name : {"", "曹"}) {
        popup->getTextField()->setString(name);
        popup->_onOkBtnClick(nullptr);
        EXPECT_EQ(text(10010009), tip()) << name;
    }
    // Lets pending work finish before counting, so that a request sent by mistake would be seen.
    ASSERT_TRUE(settle());
    EXPECT_EQ(0u, server->count("setNickname"));
}

TEST_F(NameInputTest, ReturnLowersThePanelAndSendsTheName)
{
    server->queueError("setNickname", -20005); // the popup stays, so its panel can be watched
    popup->_onNameInput(nullptr);
    EXPECT_TRUE(popup->isRaised());
    EXPECT_FALSE(popup->getContainer()->getChildByTag(KwNameInputPopup::OK_BUTTON_TAG)->isVisible());
    EXPECT_TRUE(popup->getHintLabel()->isVisible());
    // Long enough for the panel to finish rising to 60. The same wait after the return brings it
    // back to 0.
    seconds(0.4f);
    EXPECT_FLOAT_EQ(60, popup->getContainer()->getPositionY());
    engine::TextField::typeText("孙仲谋");
    // The return is not added to the name: it lowers the panel, shows the OK button again and
    // sends what was typed, without a click.
    engine::TextField::typeText("\n");
    EXPECT_FALSE(popup->isRaised());
    EXPECT_TRUE(popup->getContainer()->getChildByTag(KwNameInputPopup::OK_BUTTON_TAG)->isVisible());
    ASSERT_TRUE(answered("setNickname"));
    seconds(0.4f);
    EXPECT_FLOAT_EQ(0, popup->getContainer()->getPositionY());
    EXPECT_EQ(nullptr, engine::TextField::keyboardOwner()) << "the return closes the keyboard";
}

struct RefusalCase {
    const char* name;
    int code;
    unsigned tipText;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class NameRefusalTest : public NameInputTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refusal by the server must leave the popup open with the matching tip, so the player can try
// another name.
TEST_P(NameRefusalTest, ARefusedNameShowsItsTipAndThePopupStays)
{
    server->queueError("setNickname", GetParam().code);
    popup->getTextField()->setString("孟德");
    popup->_onOkBtnClick(nullptr);
    ASSERT_TRUE(answered("setNickname"));
    EXPECT_EQ(text(GetParam().tipText), tip());
    EXPECT_TRUE(isShown());
}

// Each server code has its own tip, so swapping the two texts would fail both rows.
const RefusalCase kRefusals[] = {{"Taken", -20005, 10010010}, {"NotAcceptable", -20003, 10010008}};

INSTANTIATE_TEST_SUITE_P(Names, NameRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(NameInputTest, AnAcceptedNameClosesThePopupAndStartsTheStepAfterTheName)
{
    // One error is queued, so the first click is refused and the second, with the same name, is
    // accepted. This also shows that a refusal does not block a new attempt.
    server->queueError("setNickname", -20005);
    popup->getTextField()->setString("孟德");
    popup->_onOkBtnClick(nullptr);
    ASSERT_TRUE(answered("setNickname"));
    EXPECT_TRUE(isShown());
    popup->_onOkBtnClick(nullptr);
    // The 2 is the total of answers, including the refused one.
    ASSERT_TRUE(answered("setNickname", 2));
    step.frames(2);
    EXPECT_FALSE(isShown());
    // Looks the step up by name, so renumbering the tutorial data does not break the test.
    const KwTutorialItem* next = KwStaticInfo::shared()->getTutorialByName("input_username_next");
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(next->id, KwTutorialManager::shared()->getCurrentTutorial());
}

TEST_F(NameInputTest, TheBackKeyNeverClosesIt)
{
    logic->setInGame(true); // out of game the back key asks to quit instead
    // Preconditions for the key press: with a loading layer or a running tutorial the result would
    // not show how the popup itself treats the key.
    ASSERT_EQ(nullptr, KwMainUI::shared()->getLoadingLayer());
    ASSERT_FALSE(KwTutorialManager::shared()->isInTutorial());
    KwUIManager::shared()->keyBackClicked();
    EXPECT_EQ(nullptr, KwUIManager::shared()->getQuitDialog()) << "the key reached the popup, not the quit question";
    step.frames(2);
    EXPECT_TRUE(isShown());
}

} // namespace
