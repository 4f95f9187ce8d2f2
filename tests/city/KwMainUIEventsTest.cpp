// The HUD's running parts: the marquee's steps, timing and ownership of its lines, the report,
// mail and chest badges, the raid button and name plate of a visited city, the level rise
// with its popups and invitation animation, and the road from a snapshot that raises the
// level to the unlock announcement and its tutorial.
#include <gtest/gtest.h>

#include "BusRecorder.h"
#include "ScreenTest.h"
#include "Action.h"
#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "ScriptedJavaSide.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxClippingNode.h"
#include "VxData.h"
#include "VxJson.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "battle/KwFightResultPopup.h"
#include "battle/KwVSPopup.h"
#include "data/KwBroadcast.h"
#include "data/KwLootResult.h"
#include "data/KwMail.h"
#include "data/KwMessage.h"
#include "data/KwMessageManager.h"
#include "data/KwNotice.h"
#include "logic/KwAnswerPattern.h"
#include "progression/KwPlayerLevelUpAnimationPopup.h"
#include "progression/KwPlayerLevelUpPopup.h"
#include "progression/KwSystemUnlockAnimaPopup.h"
#include "progression/KwUnlockManager.h"
#include "shell/KwDisplayHelper.h"
#include "store/KwBillboardPopup.h"

namespace {

// The length counts bytes of 'a', so line(0, 121) holds a text of exactly 121 bytes. The caller
// gets a plain heap object: the step-count test deletes its own, while the other tests hand theirs
// to the player's broadcasts and never delete them.
KwBroadcast* line(int type, std::size_t length, const char* sender = "刘备")
{
    KwBroadcast* b = new KwBroadcast();
    b->type = type;
    b->text = std::string(length, 'a');
    b->sender = sender;
    b->cardType = 0;
    b->cardTypeID = 200015;
    return b;
}

class HudEvents : public kwtest::ScreenTest {
protected:
    // Sends the JSON through the same player update the game logic uses, then drops the loader's
    // reference. ASSERT_NE returns only from this helper, so with text that does not parse the
    // player stays as it was and the calling test carries on.
    void apply(const std::string& snapshot)
    {
        VxData* value = vx_json_load(snapshot.c_str());
        ASSERT_NE(nullptr, value);
        KwLogic::shared()->_updatePlayer(value, false);
        value->release();
    }
    // The time a line of that many steps stays up: one start delay, then a climb and a stay per
    // step. Two steps give delay + 2 * (step + stay). The tests look 0.1 s before this moment and
    // 0.1 s after it, so a change in the timing shows on one side or the other.
    static float lineSeconds(unsigned steps)
    {
        return KwMainUI::MARQUEE_START_DELAY +
               steps * (KwMainUI::MARQUEE_STEP_SECONDS + KwMainUI::MARQUEE_STAY_SECONDS);
    }
    // An absent badge, a badge without the tagged child and a child of another label class all
    // give the empty string. Callers that need to know the badge is there check the pointer
    // themselves.
    static std::string countOf(engine::Node* badge)
    {
        auto* label = badge ? dynamic_cast<engine::LabelBMFont*>(badge->getChildByTag(KwMainUI::BADGE_COUNT_TAG))
                            : nullptr;
        return label ? label->getString() : "";
    }
    // A visited city shown, as the city scene sets it up when it enters.
    void visit(int origin, bool invasionOpen)
    {
        KwMainUI* h = hud();
        h->setFunctionBtnVisible(true, origin);
        // The success message closes the invasion that the visit opened. It has to come after
        // setFunctionBtnVisible and before setTaoFaBtn, so that the raid button is built with the
        // invasion already closed.
        if (!invasionOpen) KwMessageManager::shared()->postMessage(MESSAGE_INVADE_SUCCESS, nullptr);
        h->setTaoFaBtn(origin);
    }
};

TEST(MarqueeSteps, AGameLineLongerThan120BytesTakesAStepPer120AndOtherLinesTwo)
{
    // For type 0, a text longer than 120 bytes takes 2 + length / 120 steps in whole numbers: 121
    // gives 3, 240 gives 4, 360 gives 5. Exactly 120 stays at 2, although the division alone would
    // add one. Types 1, 3 and 100 keep 2 whatever their length.
    const struct {
        int type;
        std::size_t length;
        unsigned steps;
    } cases[] = {{0, 0, 2}, {0, 120, 2}, {0, 121, 3}, {0, 240, 4}, {0, 360, 5}, {1, 500, 2}, {100, 0, 2}, {3, 241, 2}};
    for (const auto& c : cases) {
        KwBroadcast* b = line(c.type, c.length);
        EXPECT_EQ(c.steps, KwMainUI::marqueeSteps(b)) << c.type << " " << c.length;
        delete b;
    }
    EXPECT_EQ(2u, KwMainUI::marqueeSteps(nullptr));
}

TEST_F(HudEvents, AnEmptyListShowsTheFillerForItsTwoStepsThenAsksTheListAgain)
{
    KwMainUI* h = hud();
    // The HUD has a record even when the player's list holds nothing. Type 100 marks the filler,
    // and the checks further down use it to tell the filler from a real line.
    ASSERT_NE(nullptr, h->getMarqueeRecord());
    EXPECT_EQ(100, h->getMarqueeRecord()->type);
    EXPECT_EQ(3u, h->getMarqueeRecord()->cardType);
    EXPECT_EQ(100u, h->getMarqueeRecord()->priority);
    EXPECT_EQ(h->getMarqueeClip(), h->getMarqueeLabel()->getParent());
    KwBroadcast* next = line(0, 10);
    player()->broadcasts.push_back(next);
    // The new line was queued after the filler had started, so it must wait for the filler's two
    // full steps. At 0.1 s before the end nothing may have changed yet.
    step.seconds(lineSeconds(2) - 0.1f);
    EXPECT_EQ(100, h->getMarqueeRecord()->type);
    // The line climbed two 15-point steps.
    EXPECT_FLOAT_EQ(30, h->getMarqueeLabel()->getPosition().y);
    step.seconds(0.2f);
    EXPECT_EQ(next, h->getMarqueeRecord());
    EXPECT_TRUE(player()->broadcasts.empty());
    // The next line starts again under the band.
    EXPECT_LT(h->getMarqueeLabel()->getPosition().y, 15);
}

TEST_F(HudEvents, ALongGameLineStaysForItsExtraStepsAndIsTakenOutOfTheListWhileShown)
{
    // 240 bytes make four steps, twice the usual stay. Both lines are queued before hud() puts the
    // layer on the stage, because the HUD takes the front entry at that moment.
    KwBroadcast* longLine = line(0, 240);
    KwBroadcast* after = line(0, 5);
    player()->broadcasts = {longLine, after};
    KwMainUI* h = hud();
    EXPECT_EQ(longLine, h->getMarqueeRecord());
    // Only the line that follows is left: a line leaves the list when it is shown, not when it has
    // finished.
    ASSERT_EQ(1u, player()->broadcasts.size());
    EXPECT_EQ(after, player()->broadcasts[0]);
    step.seconds(lineSeconds(4) - 0.1f);
    EXPECT_EQ(longLine, h->getMarqueeRecord());
    step.seconds(0.2f);
    EXPECT_EQ(after, h->getMarqueeRecord());
    EXPECT_TRUE(player()->broadcasts.empty());
}

TEST_F(HudEvents, APollWhileALineIsShownLeavesThatLineAlone)
{
    KwBroadcast* shown = line(0, 5, "关羽");
    player()->broadcasts = {shown};
    KwMainUI* h = hud();
    ASSERT_EQ(shown, h->getMarqueeRecord());
    std::string events;
    // The comma goes in front of the entries from the second on, which keeps the array valid JSON.
    // The times run from 1000 to 1015, so no two events are the same.
    for (int i = 0; i < 16; ++i) {
        if (i) events += ",";
        events += "{\"type\": 3, \"cardTypeID\": 200015, \"cardType\": 0, \"nickname\": \"张飞\", \"time\": " +
                  std::to_string(1000 + i) + ", \"priority\": 9, \"data\": 0}";
    }
    apply("{\"broadcast\": {\"broadcasts\": [" + events + "]}}");
    EXPECT_EQ(shown, h->getMarqueeRecord());
    // Reading the sender after the update tests the record itself and not just that the pointer is
    // unchanged. The update may refill the player's list, but the shown line must survive it.
    EXPECT_EQ("关羽", h->getMarqueeRecord()->sender);
    // The five-byte line has two steps. Once they are over, the next line has to come from the
    // polled events, which the other sender proves.
    step.seconds(lineSeconds(2) + 0.1f);
    EXPECT_NE(nullptr, h->getMarqueeRecord());
    EXPECT_EQ("张飞", h->getMarqueeRecord()->sender);
}

TEST_F(HudEvents, EnteringAgainDropsTheLineShownAndTakesTheNext)
{
    KwBroadcast* first = line(0, 5);
    KwBroadcast* second = line(0, 6);
    player()->broadcasts = {first, second};
    KwMainUI* h = hud();
    EXPECT_EQ(first, h->getMarqueeRecord());
    // The extra reference keeps the HUD alive while it has no parent; it is given back only after
    // the scene holds the layer again.
    h->retain();
    h->removeFromParentAndCleanup(false);
    scene->addChild(h, 1024);
    h->release();
    EXPECT_EQ(second, h->getMarqueeRecord());
    // One child means the label of the dropped line left the clip with its record. Two would show
    // the old line underneath the new one.
    EXPECT_EQ(1u, h->getMarqueeClip()->getChildrenCount());
}

TEST_F(HudEvents, TheReportBadgeCountsUnreadReportsAndGoesWhenTapped)
{
    KwMainUI* h = hud();
    for (int i = 0; i < 3; ++i) player()->messages.push_back(new KwMessage());
    KwMessageManager::shared()->postMessage(MESSAGE_MESSAGES_RECEIVED, nullptr);
    VxButton* badge = h->getReportBadge();
    ASSERT_NE(nullptr, badge);
    // The expected number comes from the player's own unread count, so the test does not depend on
    // whether a fresh report counts as unread.
    EXPECT_EQ(std::to_string(player()->getUnreadMessageCnt()), countOf(badge));
    EXPECT_EQ(h->getBadgeNode(), badge->getParent());
    EXPECT_FLOAT_EQ(25, badge->getPosition().x);
    EXPECT_FLOAT_EQ(53, badge->getPosition().y);
    EXPECT_TRUE(badge->isVisible());
    // Opening the reports takes the badge away altogether; hiding it would leave the getter with a
    // pointer.
    h->_openMessage();
    EXPECT_EQ(nullptr, h->getReportBadge());
}

TEST_F(HudEvents, BadgesOfAVisitedCityAreHiddenAndUntouchable)
{
    KwMainUI* h = hud();
    player()->inbox.push_back(new KwMail());
    // The visit starts before the messages arrive, so both badges are created while the player is
    // away. They must exist, yet be neither visible nor touchable.
    h->setFunctionBtnVisible(true, KwMainUI::ORIGIN_WAR);
    KwMessageManager::shared()->postMessage(MESSAGE_MESSAGES_RECEIVED, nullptr);
    KwMessageManager::shared()->postMessage(MESSAGE_MAILS_RECEIVED, nullptr);
    for (VxButton* badge : {h->getReportBadge(), h->getMailBadge()}) {
        ASSERT_NE(nullptr, badge);
        EXPECT_FALSE(badge->isVisible());
        EXPECT_FALSE(badge->isTouchEnabled());
    }
}

TEST_F(HudEvents, TheMailBadgeShowsOnlyWithUnreadMailAndTheChestCountIsRedrawnEitherWay)
{
    player()->isShowChest = true;
    player()->chestBag[1] = 4;
    KwMainUI* h = hud();
    KwMail* mail = new KwMail();
    player()->inbox.push_back(mail);
    const unsigned unread = player()->getUnreadMailCnt();
    // Without unread mail the badge checks below would test nothing, so the test stops here if a
    // new mail does not count as unread.
    ASSERT_GT(unread, 0u);
    KwMessageManager::shared()->postMessage(MESSAGE_MAILS_RECEIVED, nullptr);
    ASSERT_NE(nullptr, h->getMailBadge());
    EXPECT_EQ(std::to_string(unread), countOf(h->getMailBadge()));
    EXPECT_FLOAT_EQ(102, h->getMailBadge()->getPosition().y);

    // The inbox holds plain pointers, so the mails are deleted before the list is cleared.
    for (KwMail* m : player()->inbox) delete m;
    player()->inbox.clear();
    // The chest goes from 4 to 12 without a chest message. The 12 on the badge can therefore only
    // come from the mail message, which must redraw the chest even though it finds no unread mail.
    player()->chestBag[1] = 12;
    KwMessageManager::shared()->postMessage(MESSAGE_MAILS_RECEIVED, nullptr);
    EXPECT_EQ(nullptr, h->getMailBadge());
    EXPECT_EQ("12", countOf(h->getChestBtn()->getChildByTag(KwMainUI::CHEST_BADGE_TAG)));
}

TEST_F(HudEvents, TheChestBadgeCountsUpTo99OnTwoBackgrounds)
{
    player()->isShowChest = true;
    KwMainUI* h = hud();
    // One digit uses the first background and two or more the second: 9 is on bg01, 10 on bg02. 99
    // is the last count written out, and 100 becomes "99+". A count of zero has no badge at all.
    const struct {
        unsigned count;
        const char* text;
        const char* back;
    } cases[] = {{0, "", ""},
                 {9, "9", "main_chest_bg01.png"},
                 {10, "10", "main_chest_bg02.png"},
                 {99, "99", "main_chest_bg02.png"},
                 {100, "99+", "main_chest_bg02.png"}};
    addFrames({"main_chest_bg01.png", "main_chest_bg02.png"});
    for (const auto& c : cases) {
        player()->chestBag.clear();
        if (c.count) player()->chestBag[7] = c.count;
        KwMessageManager::shared()->postMessage(MESSAGE_UPDATE_CHEST, nullptr);
        auto* back = static_cast<engine::Sprite*>(h->getChestBtn()->getChildByTag(KwMainUI::CHEST_BADGE_TAG));
        if (!c.count) {
            EXPECT_EQ(nullptr, back);
            continue;
        }
        ASSERT_NE(nullptr, back) << c.count;
        EXPECT_EQ(c.text, countOf(back));
        EXPECT_EQ(c.back, back->getFrameName());
        EXPECT_FLOAT_EQ(40, back->getPosition().x);
        // Exactly one badge on the button.
        int badges = 0;
        // Counting the children with the badge's tag shows whether a redraw replaced the previous
        // badge or put a second one on top; getChildByTag alone would return one of them in both
        // cases.
        for (engine::Node* child : h->getChestBtn()->getChildren()) badges += child->getTag() == KwMainUI::CHEST_BADGE_TAG;
        EXPECT_EQ(1, badges);
    }
}

// The origin and the invasion decide together. While it is open, the battle window and the reports
// give a blinking button that sends the raid; mail and TAOFA keep a grey one with the harvest
// notice. In the two closed cases the button is grey and says that no opponent was found.
TEST_F(HudEvents, TheRaidButtonsFaceAndTapFollowTheOriginAndTheOpenInvasion)
{
    addFrames({"main_btn_shougua_01.png", "main_btn_shougua_02.png"});
    KwPlayer* visited = KwPlayer::create();
    visited->id = 4242;
    visited->nickname = "董卓";
    player()->cityPlayer = visited;
    const struct {
        int origin;
        bool open;
        bool blinking;
        const char* notice; // "" when the tap sends the invasion
    } cases[] = {
        {KwMainUI::ORIGIN_WAR, true, true, ""},
        {KwMainUI::ORIGIN_MESSAGE, true, true, ""},
        {KwMainUI::ORIGIN_FOE, false, false, "没有找到可以讨伐的对手"},
        {KwMainUI::ORIGIN_WAR, false, false, "没有找到可以讨伐的对手"},
        {KwMainUI::ORIGIN_MAIL, true, false, "主公，这座建筑可以收获了！"},
        {KwMainUI::ORIGIN_TAOFA, true, false, "主公，这座建筑可以收获了！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.origin) + (c.open ? " open" : " closed"));
        // A new HUD per case, so that notices, running actions and the state of the previous visit
        // do not carry over.
        KwMainUI::destroyShared();
        visit(c.origin, c.open);
        KwMainUI* h = KwMainUI::shared();
        VxButton* raid = h->getTaoFaBtn();
        ASSERT_NE(nullptr, raid);
        EXPECT_FLOAT_EQ(27, raid->getPosition().x);
        EXPECT_FLOAT_EQ(218, raid->getPosition().y);
        auto* face = static_cast<engine::Sprite*>(raid->getChildren().back());
        EXPECT_EQ(c.blinking ? "main_btn_shougua_02.png" : "main_btn_shougua_01.png", face->getFrameName());
        EXPECT_EQ(c.blinking, face->numberOfRunningActions() > 0);
        EXPECT_EQ(c.blinking ? engine::Color3B(255, 255, 255) : engine::Color3B(120, 120, 120), face->getColor());
        // The recorder starts after the visit is set up and listens for the loading message only,
        // so what it counts comes from the tap.
        kwtest::BusRecorder bus({MESSAGE_LOADING_START});
        h->_clickTaofaBtn();
        if (*c.notice) {
            ASSERT_EQ(1u, hudNotices().size());
            EXPECT_EQ(c.notice, hudNotices()[0]);
            EXPECT_EQ(0, bus.count(MESSAGE_LOADING_START));
        } else {
            // Sent (here to no server: the failure notice follows).
            EXPECT_EQ(1, bus.count(MESSAGE_LOADING_START));
            for (const std::string& text : hudNotices()) {
                EXPECT_NE("没有找到可以讨伐的对手", text);
                EXPECT_NE("主公，这座建筑可以收获了！", text);
            }
        }
    }
    // The player's pointer is cleared before the object goes, so that nothing reached through the
    // player points at freed memory.
    player()->cityPlayer = nullptr;
    delete visited;
}

TEST_F(HudEvents, NoRaidButtonOrNamePlateAtHome)
{
    KwMainUI* h = hud();
    // The argument names a visit, but the HUD was never switched to one. Its own state decides, so
    // neither the button nor the plate appears. Further down the reverse holds: switched to
    // visiting but with the home origin, there is still no button.
    h->setTaoFaBtn(KwMainUI::ORIGIN_WAR);
    h->setCityName(KwMainUI::ORIGIN_WAR);
    EXPECT_EQ(nullptr, h->getTaoFaBtn());
    EXPECT_EQ(nullptr, h->getCityNameNode());
    h->setFunctionBtnVisible(true, KwMainUI::ORIGIN_HOME);
    h->setTaoFaBtn(KwMainUI::ORIGIN_HOME);
    EXPECT_EQ(nullptr, h->getTaoFaBtn());
}

TEST_F(HudEvents, TheNamePlateHoldsALongNicknameWholeAndSlidesInFromTheRight)
{
    KwPlayer* visited = KwPlayer::create();
    // Over 600 bytes, with the telling characters at the end. A limit anywhere in the building of
    // the text would cut them or the suffix, and the comparison below would fail.
    visited->nickname = std::string(600, 'x') + "吕布";
    player()->cityPlayer = visited;
    KwMainUI* h = hud();
    h->setFunctionBtnVisible(true, KwMainUI::ORIGIN_FOE);
    h->setCityName(KwMainUI::ORIGIN_FOE);
    engine::Node* plate = h->getCityNameNode();
    ASSERT_NE(nullptr, plate);
    // The resting place is design x 480 converted for the current screen. The plate starts 130
    // points to the right of it and has arrived 0.7 s later.
    const float right = KwDisplayHelper::shared()->convertPositionX(480, 480);
    EXPECT_FLOAT_EQ(right + 130, plate->getPosition().x);
    EXPECT_FLOAT_EQ(272, plate->getPosition().y);
    EXPECT_EQ(visited->nickname + "的老巢", firstText(plate));
    step.seconds(0.7f);
    EXPECT_FLOAT_EQ(right, plate->getPosition().x);
    player()->cityPlayer = nullptr;
    delete visited;
}

TEST_F(HudEvents, ARaidResultShowsTheReplayInFrontOfTheResultWhichOwnsIt)
{
    KwPlayer* opponent = KwPlayer::create();
    opponent->nickname = "袁绍";
    // The HUD reacts to the bus only while it is on the stage, so it has to be there before the
    // result is posted.
    hud();
    KwLootResult* result = new KwLootResult(opponent);
    KwAnswerPattern::postRecord(MESSAGE_TAOFA_SUCCESS, result);
    ASSERT_EQ(2u, ui()->getPopups()->count() + ui()->getWaitingPopups()->count());
    KwFightResultPopup* fight = findPopup<KwFightResultPopup>();
    ASSERT_NE(nullptr, fight);
    // The popup holds the very object that was posted, which is why the test does not delete the
    // result.
    EXPECT_EQ(result, fight->getResult());
    ASSERT_NE(nullptr, findPopup<KwVSPopup>());
    EXPECT_NE(nullptr, dynamic_cast<KwVSPopup*>(ui()->getPopups()->objectAtIndex(0)));
}

TEST_F(HudEvents, TheTowerLosesItsGreyOnlyOnTheRiseFrom20To21)
{
    // The grey goes when a rise starts below 21 and ends at 21 or above: 20 to 21 and 18 to 25
    // qualify. 19 to 20 stops short of it, and 21 to 22 starts past it.
    const struct {
        unsigned from, to;
        bool grey;
    } cases[] = {{20, 21, false}, {21, 22, true}, {19, 20, true}, {18, 25, false}};
    for (const auto& c : cases) {
        KwMainUI::destroyShared();
        KwUIManager::purge();
        KwMainUI* h = hud();
        // Forced grey first, so that a coloured tower afterwards can only be the work of the level
        // rise.
        h->getTowerBtn()->setGreyScale(true, true);
        // The message object carries the old level only. The new one is read from the player, so
        // it has to be set before the call.
        player()->level = c.to;
        h->_onLevelUp(KwMessageObjectFromInt(c.from));
        EXPECT_EQ(c.grey, h->getTowerBtn()->isGreyScale()) << c.from << "->" << c.to;
    }
}

TEST_F(HudEvents, ALevelRisePutsTheCelebrationInFrontOfTheComparisonReplacingOlderOnes)
{
    KwMainUI* h = hud();
    player()->level = 12;
    h->_onLevelUp(KwMessageObjectFromInt(10));
    player()->level = 13;
    h->_onLevelUp(KwMessageObjectFromInt(12));
    int comparisons = 0, celebrations = 0;
    // A popup can be on display or still waiting, so both lists are searched. Two rises in a row
    // must leave one popup of either class.
    for (const engine::Array* list : {ui()->getPopups(), ui()->getWaitingPopups()})
        for (engine::Object* o : *list) {
            comparisons += dynamic_cast<KwPlayerLevelUpPopup*>(o) != nullptr;
            celebrations += dynamic_cast<KwPlayerLevelUpAnimationPopup*>(o) != nullptr;
        }
    EXPECT_EQ(1, comparisons);
    EXPECT_EQ(1, celebrations);
    EXPECT_NE(nullptr, dynamic_cast<KwPlayerLevelUpAnimationPopup*>(ui()->getPopups()->objectAtIndex(0)));
}

TEST_F(HudEvents, TheInvitationAnimationPlaysOnlyWhenShownAndTheRiseCrossesItsLevel)
{
    // "yaoqinghaoyou" opens at level 8.
    const struct {
        // The configured value. 0 keeps the animation away, while 1 and 2 let it play. The rise
        // must also start below 8 and reach it: 7 to 8 and 5 to 9 do, 8 to 9 does not.
        unsigned hide;
        unsigned from, to;
        bool plays;
    } cases[] = {{1, 7, 8, true}, {1, 5, 9, true}, {1, 8, 9, false}, {0, 7, 8, false}, {2, 7, 8, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hide) + ": " + std::to_string(c.from) + "->" + std::to_string(c.to));
        KwMainUI::destroyShared();
        KwUIManager::purge();
        setConfig("hide_the_invitation", c.hide);
        player()->level = c.from;
        KwMainUI* h = hud();
        h->getInviteBtn()->setGreyScale(true, true);
        player()->level = c.to;
        h->_onLevelUp(KwMessageObjectFromInt(c.from));
        KwSystemUnlockAnimaPopup* anima = findPopup<KwSystemUnlockAnimaPopup>();
        EXPECT_EQ(c.plays, anima != nullptr);
        // The grey goes together with the animation: where it plays the button gets its colour
        // back, and where it does not the button stays grey.
        EXPECT_EQ(!c.plays, h->getInviteBtn()->isGreyScale());
    }
}

TEST_F(HudEvents, ASnapshotRaisingTheLevelLeadsToTheUnlockAnnouncementAndItsTutorialOnceThePopupsClose)
{
    // "tongtianta" opens at level 12 with the tutorial step 12.
    player()->level = 11;
    KwMainUI* h = hud();
    kwtest::BusRecorder bus({MESSAGE_PLAYER_LEVEL_UP, MESSAGE_SYSTEM_UNLOCKED});
    std::string announced;
    bool towerGreyOnAnnounce = false;
    // The text and the tower's look are taken during delivery. The message carries a bare pointer,
    // so the name is copied into a string, and a later look at the button could show a different
    // state.
    bus.inspect(MESSAGE_SYSTEM_UNLOCKED, [&](void* object) {
        announced = static_cast<const char*>(object);
        towerGreyOnAnnounce = h->getTowerBtn()->isGreyScale();
        return announced;
    });
    // Made active before the snapshot, so that a grey tower at the announcement is not simply the
    // look it had while locked at level 11.
    h->setTowerBtnActive(true);
    apply("{\"level\": 12}");
    EXPECT_EQ(11u, bus.intObject(MESSAGE_PLAYER_LEVEL_UP));
    ASSERT_NE(nullptr, findPopup<KwPlayerLevelUpPopup>());
    ASSERT_NE(nullptr, findPopup<KwPlayerLevelUpAnimationPopup>());
    EXPECT_EQ(0, bus.count(MESSAGE_SYSTEM_UNLOCKED));

    // The celebration closes itself; the comparison waits for the lord.
    step.seconds(KwPlayerLevelUpAnimationPopup::SECONDS + 0.2f);
    EXPECT_EQ(nullptr, findPopup<KwPlayerLevelUpAnimationPopup>());
    KwPlayerLevelUpPopup* comparison = findPopup<KwPlayerLevelUpPopup>();
    ASSERT_NE(nullptr, comparison);
    // With the celebration gone, one popup is still open, and that is enough to hold the
    // announcement back.
    EXPECT_EQ(0, bus.count(MESSAGE_SYSTEM_UNLOCKED));
    comparison->onOk(nullptr);
    // The announcement follows the closing of the last popup, so a few frames run before it is
    // counted.
    step.frames(2);

    ASSERT_EQ(1, bus.count(MESSAGE_SYSTEM_UNLOCKED));
    EXPECT_EQ("tongtianta", announced);
    EXPECT_TRUE(towerGreyOnAnnounce);
    EXPECT_EQ(12u, KwTutorialManager::shared()->getCurrentTutorial());
    // Announced once: another close at home announces nothing more.
    KwUnlockManager::shared()->invokeUnlockTutorial();
    EXPECT_EQ(1, bus.count(MESSAGE_SYSTEM_UNLOCKED));
}

TEST_F(HudEvents, TheHostsEventButtonsOpenTheBoardAskForALoginAndCloseTheToolBar)
{
    kwtest::ScriptedJavaSide java;
    KwMainUI* h = hud();
    // The notice board: a notice when there is nothing to read.
    h->_clickBillboardBtn();
    EXPECT_EQ(std::vector<std::string>{"暂无公告"}, hudNotices());
    EXPECT_EQ(nullptr, findPopup<KwBillboardPopup>());
    player()->notices.push_back(new KwNotice());
    h->_clickBillboardBtn();
    EXPECT_NE(nullptr, findPopup<KwBillboardPopup>());

    // Feedback: the nickname with a session, the login question without, nothing away from home.
    java.answer("GetLoginState", "2");
    h->_clickFeedbackBtn();
    EXPECT_EQ(std::vector<std::string>{"曹操"}, java.arguments("MobClickFeedback"));
    // State 2 sent the nickname on; state 0 asks the player to log in instead.
    java.answer("GetLoginState", "0");
    h->_clickFeedbackBtn();
    ASSERT_NE(nullptr, headDialog());
    EXPECT_EQ("请先用您的账户登陆", firstText(headDialog()));
    // The login question is removed here, otherwise the check for no dialog during the visit would
    // find this one.
    ui()->popDialog();
    h->setFunctionBtnVisible(true, KwMainUI::ORIGIN_WAR);
    // Forgets the nickname sent earlier, so that an empty list means the tap during the visit sent
    // nothing.
    java.clear();
    h->_clickFeedbackBtn();
    EXPECT_EQ(nullptr, headDialog());
    EXPECT_TRUE(java.arguments("MobClickFeedback").empty());

    // The tool bar's close button stands over a dimmed blocker and takes both away.
    h->drawCloseKySDKBtn();
    ASSERT_NE(nullptr, h->getCloseKySDKBtn());
    EXPECT_NE(nullptr, h->getTouchBlocker());
    EXPECT_EQ(KwMainUI::GIFT_TIPS_Z_ORDER, h->getCloseKySDKBtn()->getZOrder());
    // Drawn a second time while the first is still up: the old button has to be replaced, as two
    // of them would need two taps to clear.
    h->drawCloseKySDKBtn();
    int buttons = 0;
    for (engine::Node* child : h->getChildren())
        if (dynamic_cast<VxButton*>(child) && child->getZOrder() == KwMainUI::GIFT_TIPS_Z_ORDER) ++buttons;
    EXPECT_EQ(1, buttons);
    h->_onCloseKySDKBtnClick();
    EXPECT_EQ(nullptr, h->getCloseKySDKBtn());
    EXPECT_EQ(nullptr, h->getTouchBlocker());
}

} // namespace
