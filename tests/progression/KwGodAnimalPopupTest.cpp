// The sacred beasts' blessings popup through the real UI manager and HUD: what the answer
// builds, the looks by status, which taps send, and the blessing's play on the frame clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LogCapture.h"
#include "ScreenTest.h"
#include "VxData.h"
#include "VxJson.h"
#include "data/KwMessageManager.h"
#include "progression/KwGodAnimalData.h"
#include "progression/KwGodAnimalPopup.h"

namespace {

// Builds the blessings popup from hand-written JSON answers and checks what it shows, sends and
// plays. A test makes an answer with answer(), often from the list of four(), and gives it to
// open(), which shows the popup and steps one frame. No server is there, so requests are counted
// in the log, and the end of a request and the granted blessing are posted on the bus by hand.
// Since the popup plays on the frame clock, the tests step game time to reach each stage.
class GodAnimalTest : public kwtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        hud();
        for (const char* frame : {"baihu_01.png", "qinglong_01.png", "xuanwu_01.png", "zhuque_01.png"})
            addFrame(frame, 100, 100);
    }
    // The fixture owns the parsed answers and releases them only here, so an answer stays valid
    // for as long as a test uses its popup.
    void TearDown() override
    {
        for (VxData* answer : _answers) answer->release();
        ScreenTest::TearDown();
    }
    VxData* answer(const std::string& buffs)
    {
        // Wraps the list in the shape of a server answer, so the tests write only the array of
        // blessings.
        VxData* parsed = vx_json_load(("{\"result\": {\"beatificBuffs\": " + buffs + "}}").c_str());
        _answers.push_back(parsed);
        return parsed;
    }
    KwGodAnimalPopup* open(VxData* data)
    {
        KwGodAnimalPopup* popup = new KwGodAnimalPopup();
        popup->autorelease();
        // Checks init() here, so an answer the popup refuses is reported at its cause and not by a
        // later missing button.
        EXPECT_TRUE(popup->init(data));
        ui()->pushPopupAtFront(popup);
        step.frames(1);
        return popup;
    }
    // Gives all four beasts, 519005 to 519008, the same status, so that a test can pick any of
    // them and find the same behaviour.
    static std::string four(int status)
    {
        std::string list = "[";
        for (int id = 519005; id <= 519008; ++id) {
            if (id > 519005) list += ",";
            list += "{\"typeID\": " + std::to_string(id) + ", \"effectValue\": 1.5, \"description\": \"加攻\", \"type\": " +
                    std::to_string(status) + "}";
        }
        return list + "]";
    }
    static std::size_t sends(const kwtest::LogCapture& log)
    {
        return log.count("no endpoint for \"useBeatificBuff\"");
    }
    std::vector<VxData*> _answers;
};

} // namespace

TEST_F(GodAnimalTest, TheAnswerBuildsOnlyItsBeastsAndTheLaterOfTwoEqualIdsWins)
{
    kwtest::LogCapture log;
    // Four records make three beasts, because 519006 comes twice and the later one replaces
    // description, value and status. Its 7.9 is cut to 7, not rounded. The dragon's description is
    // a number, which gives an empty text and a log line. Fields left out read as 0, as the
    // missing status of the bird does.
    KwGodAnimalPopup* popup = open(answer(
        "[{\"typeID\": 519006, \"description\": \"旧\", \"type\": 2}, {\"typeID\": 519006, \"effectValue\": 7.9, "
        "\"description\": \"新\", \"type\": 3}, {\"typeID\": 519005, \"description\": 12}, {\"typeID\": 519007}]"));
    ASSERT_EQ(3u, popup->getAnimals().size());
    const KwGodAnimalData* tiger = popup->getAnimals().at(KwGodAnimalPopup::TIGER);
    EXPECT_EQ("新", tiger->getDescription());
    EXPECT_EQ(7, tiger->getEffectValue());
    EXPECT_EQ(3, tiger->getStatus());
    const KwGodAnimalData* dragon = popup->getAnimals().at(KwGodAnimalPopup::DRAGON);
    EXPECT_EQ("", dragon->getDescription());
    EXPECT_EQ(0, dragon->getStatus());
    EXPECT_TRUE(log.contains("this is VxData.asString():"));
    EXPECT_EQ(0, popup->getAnimals().at(KwGodAnimalPopup::BIRD)->getStatus());
    EXPECT_NE(nullptr, popup->getChildByTag(KwGodAnimalPopup::TIGER));
    EXPECT_EQ(nullptr, popup->getChildByTag(KwGodAnimalPopup::TORTOISE)) << "a beast missing from the answer";

    // Without an answer init() fails. This popup was never autoreleased or shown, so the test
    // releases it itself.
    KwGodAnimalPopup* refused = new KwGodAnimalPopup();
    EXPECT_FALSE(refused->init(nullptr));
    refused->release();
}

TEST_F(GodAnimalTest, TheLookFollowsTheStatus)
{
    // Status 2 makes the picture pulse and 3 turns it grey, while 1 does neither. Both effects
    // belong to the picture alone: the name and the separator keep their colours in each case.
    struct Case {
        int status;
        bool pulses, grey;
    } cases[] = {{1, false, false}, {2, true, false}, {3, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        ui()->removeAllUI();
        KwGodAnimalPopup* popup = open(answer(four(c.status)));
        engine::Node* button = popup->getChildByTag(KwGodAnimalPopup::DRAGON);
        ASSERT_NE(nullptr, button);
        engine::Node* picture = button->getChildByTag(KwGodAnimalPopup::PICTURE_TAG);
        EXPECT_EQ(c.pulses, picture->numberOfRunningActions() > 0);
        EXPECT_EQ(c.grey, picture->isGreyScale());
        EXPECT_FALSE(button->getChildByTag(KwGodAnimalPopup::NAME_TAG)->isGreyScale());
        EXPECT_FALSE(button->getChildByTag(KwGodAnimalPopup::SEPARATOR_TAG)->isGreyScale());
        // The 100 is the width of the frame registered in SetUp, so this place changes with that
        // size as well as with BUTTON_SCALE.
        EXPECT_FLOAT_EQ(240 - 1.5f * 100 * KwGodAnimalPopup::BUTTON_SCALE + 5, button->getPositionX());
    }
}

TEST_F(GodAnimalTest, StatusOneOnlyTellsAndATapWhileARequestIsOutSendsNothing)
{
    kwtest::LogCapture log;
    // Status 1 is answered on the spot with a notice, and no request goes out.
    KwGodAnimalPopup* closed = open(answer(four(1)));
    closed->onButtonClick(closed->getChildByTag(KwGodAnimalPopup::TIGER));
    EXPECT_EQ(0u, sends(log));
    const std::vector<std::string> shown = notices();
    EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), KwStaticInfo::shared()->getTextByID(10019107)));

    ui()->removeAllUI();
    KwGodAnimalPopup* popup = open(answer(four(3)));
    // A tap on another beast while the first request is out (here: while its busy start is
    // announced, before its end) sends nothing and keeps the first choice.
    struct Tapper : engine::Object {
        KwGodAnimalPopup* popup = nullptr;
        void onStart(void*) { popup->onButtonClick(popup->getChildByTag(KwGodAnimalPopup::DRAGON)); }
    };
    Tapper* tapper = new Tapper();
    tapper->popup = popup;
    // Observing only during the first tap puts the second one inside the running request. It is
    // removed before the later tap, whose own start would call it again.
    KwMessageManager::shared()->registerObserver(MESSAGE_LOADING_START, tapper, KW_MESSAGE_SELECTOR(Tapper::onStart));
    popup->onButtonClick(popup->getChildByTag(KwGodAnimalPopup::TIGER));
    KwMessageManager::shared()->unregisterObserver(MESSAGE_LOADING_START, tapper, KW_MESSAGE_SELECTOR(Tapper::onStart));
    tapper->release();
    EXPECT_EQ(1u, sends(log));
    // The choice must not change while a request is out, because the granted blessing plays on the
    // chosen beast: a dragon chosen here would burst for the tiger's request.
    EXPECT_EQ(KwGodAnimalPopup::TIGER, popup->getChosenTypeId());
    // Its end lets the next tap through: the grey beast still sends.
    postOnBus(MESSAGE_LOADING_END);
    popup->onButtonClick(popup->getChildByTag(KwGodAnimalPopup::DRAGON));
    EXPECT_EQ(2u, sends(log));
    EXPECT_EQ(KwGodAnimalPopup::DRAGON, popup->getChosenTypeId());
}

TEST_F(GodAnimalTest, TheBlessingCentresTheBeastBurstsItAndClosesOnlyThisPopup)
{
    KwPopup* beneath = new KwPopup();
    beneath->init(ui()->allocateTouchPriority());
    beneath->autorelease();
    ui()->pushPopupAtFront(beneath);
    KwGodAnimalPopup* popup = open(answer(four(2)));
    popup->onButtonClick(popup->getChildByTag(KwGodAnimalPopup::DRAGON));
    postOnBus(MESSAGE_LOADING_END);
    // The success message is what starts the play. The other beasts are hidden at once, before any
    // frame is stepped.
    postOnBus(MESSAGE_USE_ANIMAL_BUFF_SUCCESS);
    engine::Node* dragon = popup->getChildByTag(KwGodAnimalPopup::DRAGON);
    EXPECT_FALSE(popup->getChildByTag(KwGodAnimalPopup::TIGER)->isVisible());
    EXPECT_TRUE(dragon->isVisible());
    // The play has three stages, checked at running totals: the beast is in the middle by 0.75
    // seconds, the burst has begun by 2.85, and the popup has closed by 4.35.
    step.seconds(0.75f);
    EXPECT_FLOAT_EQ(240, dragon->getPositionX());
    step.seconds(2.1f);
    EXPECT_FALSE(dragon->getChildByTag(KwGodAnimalPopup::NAME_TAG)->isVisible()) << "the burst began";
    step.seconds(1.5f);
    EXPECT_EQ(nullptr, findPopup<KwGodAnimalPopup>());
    // One closing sound means that one popup was closed. Together with the count over both lists,
    // it shows that the popup beneath was left alone.
    EXPECT_EQ(1u, engine::AudioEngine::shared()->effectCount(KwPopup::CLOSE_SOUND));
    EXPECT_EQ(1u, ui()->getPopups()->count() + ui()->getWaitingPopups()->count()) << "the popup beneath stays";
}

// Every beast's blessing can be had: a tap on it sends the request for that beast, and the
// granted blessing moves that beast along its own axis to the popup's centre line.
TEST_F(GodAnimalTest, EachBeastsBlessingIsAskedForAndPlayedOnItsOwnAxis)
{
    // Dragon and tiger move sideways to x = 240, bird and tortoise up or down to y = 160.
    const struct {
        const char* name;
        int typeID;
        bool horizontal; // moves along x to the centre, else along y
    } cases[] = {{"dragon", KwGodAnimalPopup::DRAGON, true},
                 {"tiger", KwGodAnimalPopup::TIGER, true},
                 {"bird", KwGodAnimalPopup::BIRD, false},
                 {"tortoise", KwGodAnimalPopup::TORTOISE, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui()->removeAllUI();
        kwtest::LogCapture log;
        KwGodAnimalPopup* popup = open(answer(four(2)));
        engine::Node* beast = popup->getChildByTag(c.typeID);
        ASSERT_NE(nullptr, beast);
        // Taken before the blessing moves the beast, because the coordinate across its axis must
        // be the same afterwards.
        const engine::Point from = beast->getPosition();
        popup->onButtonClick(beast);
        EXPECT_EQ(1u, sends(log));
        EXPECT_EQ(c.typeID, popup->getChosenTypeId());
        postOnBus(MESSAGE_LOADING_END);
        postOnBus(MESSAGE_USE_ANIMAL_BUFF_SUCCESS);
        step.seconds(0.75f);
        // One coordinate reaches the centre and the other stays as it was, so a move on the wrong
        // axis or on both fails one of these two checks.
        EXPECT_FLOAT_EQ(c.horizontal ? 240 : from.x, beast->getPositionX());
        EXPECT_FLOAT_EQ(c.horizontal ? from.y : 160, beast->getPositionY());
        for (int other : {KwGodAnimalPopup::DRAGON, KwGodAnimalPopup::TIGER, KwGodAnimalPopup::BIRD,
                          KwGodAnimalPopup::TORTOISE})
            EXPECT_EQ(other == c.typeID, popup->getChildByTag(other)->isVisible()) << other;
    }
    ui()->removeAllUI();
}

TEST_F(GodAnimalTest, ABlessingGrantedToAnotherPopupPlaysNothingHere)
{
    KwGodAnimalPopup* popup = open(answer(four(2)));
    // The message goes to whoever observes it, and this popup has chosen no beast, so it must
    // ignore it.
    postOnBus(MESSAGE_USE_ANIMAL_BUFF_SUCCESS);
    // Longer than the 4.35 seconds by which a full play has closed its popup, so a play started by
    // mistake would be over and the popup gone.
    step.seconds(4.5f);
    EXPECT_EQ(popup, findPopup<KwGodAnimalPopup>());
    EXPECT_TRUE(popup->getChildByTag(KwGodAnimalPopup::TIGER)->isVisible());
}
