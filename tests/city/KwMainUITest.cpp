// The HUD layer: its node tree, the home and visiting switch, the busy overlay, notices and
// blocker, the buttons' screens, going home, and the screens it opens for the bus's messages.
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "BusRecorder.h"
#include "ScreenTest.h"
#include "LabelTTF.h"
#include "LayerColor.h"
#include "LogCapture.h"
#include "ScriptedJavaSide.h"
#include "VxButton.h"
#include "VxClippingNode.h"
#include "VxData.h"
#include "VxTouchableSpriteSimple.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "bag/KwExceedsBagLimitPopup.h"
#include "battle/KwFoeWindow.h"
#include "battle/KwInvadeForcePopup.h"
#include "battle/KwMessageWindow.h"
#include "battle/KwTowerSelectWindow.h"
#include "battle/KwWarWindow.h"
#include "city/KwMainCityScene.h"
#include "city/KwUIBuffBar.h"
#include "city/KwUICoinBar.h"
#include "city/KwUIEnergyBar.h"
#include "city/KwUIExploitBar.h"
#include "city/KwUILeadBar.h"
#include "data/KwAward.h"
#include "data/KwMessageManager.h"
#include "data/KwNotice.h"
#include "data/KwPracticeResult.h"
#include "generals/KwWuJiangYingWindow.h"
#include "progression/KwActivityPopup.h"
#include "progression/KwGodAnimalPopup.h"
#include "progression/KwPracticeResultPopup.h"
#include "progression/KwRewardPopup.h"
#include "progression/KwTasksPopup.h"
#include "shell/KwDialog.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwLoadingLayer.h"
#include "shell/KwNoticeLayer.h"
#include "store/KwBillboardPopup.h"
#include "store/KwEnergyPopup.h"
#include "store/KwGiftPackDialogPopup.h"
#include "store/KwGiftPacksTipsLayer.h"
#include "store/KwGoldPopup.h"
#include "store/KwInvitePopup.h"
#include "store/KwMailSendPopup.h"
#include "store/KwMailWindow.h"
#include "store/KwMoneyPopup.h"
#include "store/KwRechargeRewardPopup.h"
#include "store/KwShopWindow.h"

namespace {

using engine::Point;

// The base for the HUD tests. A test that calls goWide changes the design size shared by the whole
// process, and the flag tells TearDown to restore it.
class MainUI : public kwtest::ScreenTest {
protected:
    void TearDown() override
    {
        // The 480-point size is put back before the base class tears down. The display helper is
        // initialised again after the resolution changes, in both directions, so that its
        // conversions follow the current size.
        if (_wide) {
            engine::Director::shared()->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::EXACT_FIT);
            KwDisplayHelper::shared()->init();
        }
        kwtest::ScreenTest::TearDown();
    }
    // A 568-wide design, as on a long phone: right - d lies 88 points further right.
    void goWide()
    {
        // Set before anything is changed, so the restore happens even when an assertion ends the
        // test early.
        _wide = true;
        engine::Director::shared()->setDesignResolutionSize(568, 320, engine::ResolutionPolicy::EXACT_FIT);
        KwDisplayHelper::shared()->init();
    }
    // Expected texts are read from the game's own table by id, which keeps a test valid when the
    // wording changes.
    static const char* text(unsigned id) { return KwStaticInfo::shared()->getTextByID(id); }

    bool _wide = false;
};

TEST_F(MainUI, NodeTreeAfterInit)
{
    // The wide design and the chest flag have to be in place before the first call of shared(),
    // which builds the nodes. Later changes would not add the chest button.
    goWide();
    player()->isShowChest = true;
    KwMainUI* hud = KwMainUI::shared();
    // Positions written as right - d hold their distance from the right edge: the shop at right -
    // 30 lies at 538 here and would lie at 450 on a 480-point screen. The others are fixed from
    // the left.
    const float right = 568;
    EXPECT_EQ(2147483638, hud->getTouchPriority());
    EXPECT_EQ(Point(0, 0), hud->getAnchorPoint());

    // One row per node: its parent, z order and place. The marquee is the only one raised, to z 6,
    // which puts it in front of its siblings at 0.
    const struct {
        const char* name;
        engine::Node* node;
        engine::Node* parent;
        int z;
        Point position;
    } nodes[] = {
        {"bottom", hud->getBottomNode(), hud, 0, Point(0, 0)},
        {"status", hud->getStatusNode(), hud, 0, Point(0, 0)},
        {"marquee", hud->getMarqueeNode(), hud, 6, Point(0, 0)},
        {"battle", hud->getBattleBtn(), hud->getBottomNode(), 0, Point(2, 0)},
        {"practice", hud->getPracticeBtn(), hud->getBottomNode(), 0, Point(72, 0)},
        {"camp", hud->getCampBtn(), hud->getBottomNode(), 0, Point(144, 0)},
        {"tower", hud->getTowerBtn(), hud->getBottomNode(), 0, Point(211, 0)},
        {"rebirth", hud->getUpgradeBtn(), hud->getBottomNode(), 0, Point(279, 0)},
        {"activity", hud->getActivityBtn(), hud->getBottomNode(), 0, Point(2, 167)},
        {"go home", hud->getGoHomeBtn(), hud->getBottomNode(), 0, Point(48, 35)},
        {"main menu", hud->getMainMenuBtn(), hud->getBottomNode(), 0, Point(right - 70, 0)},
        {"leave words", hud->getLeaveWordsBtn(), hud, 0, Point(30, 165)},
        {"chest", hud->getChestBtn(), hud, 0, Point(right - 30, 220)},
        {"invitation", hud->getInviteBtn(), hud, 0, Point(right - 30, 180)},
        {"shop", hud->getShopBtn(), hud, 0, Point(right - 30, 270)},
        {"buff bar", hud->getBuffBar(), hud, 0, Point(right - 125, 260)},
        {"badges", hud->getBadgeNode(), hud, 0, Point(0, 0)},
        {"lead", hud->getLeadBar(), hud->getStatusNode(), 0, Point(0, 264)},
        {"silver", hud->getSilverBar(), hud->getStatusNode(), 0, Point(2, 245)},
        {"gold", hud->getGoldBar(), hud->getStatusNode(), 0, Point(88, 245)},
        {"pve", hud->getPveBar(), hud->getStatusNode(), 0, Point(125, 264)},
        {"pvp", hud->getPvpBar(), hud->getStatusNode(), 0, Point(212, 264)},
        {"exploit", hud->getExploitBar(), hud->getStatusNode(), 0, Point(210, 254)},
    };
    for (const auto& n : nodes) {
        SCOPED_TRACE(n.name);
        ASSERT_NE(nullptr, n.node);
        EXPECT_EQ(n.parent, n.node->getParent());
        EXPECT_EQ(n.z, n.node->getZOrder());
        EXPECT_FLOAT_EQ(n.position.x, n.node->getPosition().x);
        EXPECT_FLOAT_EQ(n.position.y, n.node->getPosition().y);
    }
    EXPECT_EQ(KwUICoinBar::COIN_SILVER, hud->getSilverBar()->getCoinType());
    EXPECT_EQ(KwUICoinBar::COIN_GOLD, hud->getGoldBar()->getCoinType());
    EXPECT_EQ(KwUIEnergyBar::ENERGY_PVE, hud->getPveBar()->getEnergyType());
    EXPECT_EQ(KwUIEnergyBar::ENERGY_PVP, hud->getPvpBar()->getEnergyType());
    EXPECT_EQ(Point(1, 0), hud->getMainMenuBtn()->getAnchorPoint());
    // The marquee: back, clip, front; the clip as wide as the screen allows.
    const std::vector<engine::Node*>& marquee = hud->getMarqueeNode()->getChildren();
    ASSERT_EQ(3u, marquee.size());
    EXPECT_EQ(hud->getMarqueeClip(), marquee[1]);
    // 460 points on the 480-point design plus the 88 extra points make 548, so the clip grows with
    // the screen and keeps its margins.
    EXPECT_FLOAT_EQ(568 - 480 + 460, hud->getMarqueeClip()->getContentSize().width);
    EXPECT_EQ(Point(24, 317), hud->getMarqueeClip()->getPosition());
    EXPECT_TRUE(hud->isInMyHome());
}

TEST_F(MainUI, ChestButtonIsDecidedOnceWhenTheHudIsBuilt)
{
    player()->isShowChest = false;
    // The local variable has the same name as the fixture's function, so the call needs this->;
    // without it the name would refer to the variable being declared.
    KwMainUI* hud = this->hud();
    EXPECT_EQ(nullptr, hud->getChestBtn());
    player()->isShowChest = true;
    // Two messages that redraw the chest's count and a switch to home, with the flag now true.
    // None of them may create the button, since the choice was made when the HUD was built.
    postOnBus(MESSAGE_UPDATE_CHEST);
    postOnBus(MESSAGE_MAILS_RECEIVED);
    hud->setFunctionBtnVisible(false, 0);
    EXPECT_EQ(nullptr, hud->getChestBtn()) << "only a new game's HUD asks again";
    KwMainUI::destroyShared();
    EXPECT_NE(nullptr, this->hud()->getChestBtn());
}

TEST_F(MainUI, InvitationButtonShowsAtHomeOnlyWhenTheConfigurationSaysOne)
{
    // Only the value 1 shows the button, and only at home; 0 and 2 hide it. The level does not
    // hide it: at 7, one short of the 8 it opens at, it is shown and touchable but grey.
    const struct {
        unsigned config;
        unsigned level;
        bool home;
        bool shown;
        bool grey;
    } cases[] = {
        {1, 10, true, true, false}, {1, 10, false, false, false}, {1, 7, true, true, true},
        {0, 10, true, false, false}, {2, 10, true, false, false}, {0, 10, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.config << " level " << c.level << (c.home ? " home" : " away"));
        setConfig("hide_the_invitation", c.config);
        player()->level = c.level;
        KwMainUI::destroyShared();
        KwMainUI* hud = this->hud();
        // The first argument means visiting, hence the negation. The origin is 0 at home and 1, a
        // battle visit, when away.
        hud->setFunctionBtnVisible(!c.home, c.home ? 0 : 1);
        EXPECT_EQ(c.shown, hud->getInviteBtn()->isVisible());
        EXPECT_EQ(c.shown, hud->getInviteBtn()->isTouchEnabled());
        EXPECT_EQ(c.grey, hud->getInviteBtn()->isGreyScale());
    }
}

TEST_F(MainUI, FunctionButtonsFollowTheCityShown)
{
    player()->isShowChest = true;
    player()->level = 20; // tower (12) and rebirth (15) open
    KwMainUI* hud = this->hud();
    struct Shown {
        const char* name;
        engine::Node* node;
        bool atHome;
    };
    const Shown shown[] = {
        {"go home", hud->getGoHomeBtn(), false}, {"leave words", hud->getLeaveWordsBtn(), false},
        {"practice", hud->getPracticeBtn(), true}, {"battle", hud->getBattleBtn(), true},
        {"main menu", hud->getMainMenuBtn(), true}, {"camp", hud->getCampBtn(), true},
        {"activity", hud->getActivityBtn(), true}, {"shop", hud->getShopBtn(), true},
        {"tower", hud->getTowerBtn(), true}, {"rebirth", hud->getUpgradeBtn(), true},
        {"chest", hud->getChestBtn(), true}, {"buff bar", hud->getBuffBar(), true},
    };
    // Away, home and away again, so both directions of the switch are tested and the second visit
    // starts from what the return home left behind.
    for (bool visiting : {true, false, true}) {
        hud->setFunctionBtnVisible(visiting, visiting ? 2 : 0);
        EXPECT_EQ(!visiting, hud->isInMyHome());
        EXPECT_EQ(visiting ? 2 : 0, hud->getVisitOrigin());
        for (const Shown& s : shown) {
            SCOPED_TRACE(::testing::Message() << s.name << (visiting ? " visiting" : " at home"));
            EXPECT_EQ(s.atHome != visiting, s.node->isVisible());
            // Visibility alone is not enough, as an unseen button could still take taps. The touch
            // state is compared for nodes that are layers; the buff bar is left out of that
            // comparison.
            if (auto* layer = dynamic_cast<engine::Layer*>(s.node); layer && layer != hud->getBuffBar()) {
                EXPECT_EQ(s.atHome != visiting, layer->isTouchEnabled());
            }
        }
        // At level 20 both systems are open, so the grey seen here comes from the visit and has to
        // disappear at home.
        EXPECT_EQ(visiting, hud->getTowerBtn()->isGreyScale());
        EXPECT_EQ(visiting, hud->getUpgradeBtn()->isGreyScale());
    }

    KwMainUI::destroyShared();
    player()->level = 13; // the tower open, not yet the rebirth
    hud = this->hud();
    hud->setFunctionBtnVisible(false, 0);
    EXPECT_FALSE(hud->getTowerBtn()->isGreyScale());
    EXPECT_TRUE(hud->getUpgradeBtn()->isGreyScale());
}

TEST_F(MainUI, ObservesItsMessagesOnlyWhileOnTheStage)
{
    // Compared as a vector, so the order of the ids counts as well as their presence. Adding a
    // message to the HUD means changing this list and the count constant with it.
    const std::vector<int> expected = {
        101, 103, 102, 151, 152, 153, 154, 130, 131, 165, 193, 183, 218, 164, 168, 176, 317, 318, 178, 174, 214,
        209, 210, 220, 267, 290, 268, 133, 132, 204, 271, 280, 282, 281, 299, 298, 297, 295, 296, 135, 136, 285};
    EXPECT_EQ(expected, KwMainUI::observedMessages());
    EXPECT_EQ(KwMainUI::OBSERVED_MESSAGE_COUNT, expected.size());

    // A HUD that is built but has no parent must not react: the first gold message opens nothing,
    // and the same message opens a popup once the layer is on the stage.
    KwMainUI* hud = KwMainUI::shared(); // built, not yet on the stage
    postOnBus(MESSAGE_LACK_MONEY_GOLD);
    EXPECT_EQ(0u, listedUI());
    this->hud();
    postOnBus(MESSAGE_LACK_MONEY_GOLD);
    EXPECT_EQ(1u, listedUI());
    // Kept alive by hand while it is off the stage. The gold popup from before stays listed, so
    // the count must remain at 1 through the sweep and reach 2 only with the silver popup after
    // the HUD returns.
    hud->retain();
    hud->removeFromParentAndCleanup(false);
    // Sends the observed ids without an object to a HUD that should no longer listen. Three of
    // them are left out, so this loop says nothing about those.
    for (int id : expected)
        if (id != MESSAGE_DAILY_TASK_COMPLETED && id != MESSAGE_PRACTICE_SUCCESS && id != MESSAGE_MAINTAIN_NOTICE)
            postOnBus(id);
    EXPECT_EQ(1u, listedUI()) << "no observer is left once the HUD is off the stage";
    EXPECT_EQ(nullptr, hud->getLoadingLayer());
    EXPECT_TRUE(notices().empty());
    scene->addChild(hud, 1024);
    hud->release();
    postOnBus(MESSAGE_LACK_MONEY_SILVER);
    EXPECT_EQ(2u, listedUI()) << "registered again on the next entry";
}

TEST_F(MainUI, BusyOverlayIsOneShowAndOneHide)
{
    KwMainUI* hud = this->hud();
    kwtest::LogCapture log;
    // An overlay's type shows in its mask: its height and its opacity.
    auto look = [](KwLoadingLayer* layer) {
        return std::make_pair(layer->getMask()->getContentSize().height, static_cast<int>(layer->getMask()->getOpacity()));
    };
    // Builds a fresh overlay of a known type as the reference, so the expected heights and
    // opacities need not be written down here.
    auto lookOf = [&](int type) { return look(KwLoadingLayer::createWithType(type)); };
    // Counts overlays by class among the children. The getter knows of one layer only and would
    // not show a second one left on the screen.
    auto overlays = [&] {
        std::size_t n = 0;
        for (engine::Node* child : hud->getChildren())
            if (dynamic_cast<KwLoadingLayer*>(child)) ++n;
        return n;
    };
    postOnBus(MESSAGE_LOADING_START);
    ASSERT_NE(nullptr, hud->getLoadingLayer());
    EXPECT_EQ(KwMainUI::LOADING_Z_ORDER, hud->getLoadingLayer()->getZOrder());
    EXPECT_EQ(lookOf(1), look(hud->getLoadingLayer()));
    postOnBus(MESSAGE_LOADING_START);
    // Neither kind of start may stack on an overlay that is up. The two refused starts log one
    // line apiece, which gives the count of 2.
    postOnBus(MESSAGE_GENERAL_HUNT_LOADING_START);
    EXPECT_EQ(1u, overlays());
    EXPECT_EQ(2, log.count("there's already loading layer."));
    postOnBus(MESSAGE_LOADING_END);
    EXPECT_EQ(nullptr, hud->getLoadingLayer());
    EXPECT_EQ(0u, overlays());
    postOnBus(MESSAGE_LOADING_END); // an end with nothing up changes nothing
    EXPECT_EQ(0u, overlays());

    postOnBus(MESSAGE_SHOW_LOADING_LAYER_WITH_TYPE); // no object: type 0
    ASSERT_NE(nullptr, hud->getLoadingLayer());
    EXPECT_EQ(lookOf(0), look(hud->getLoadingLayer()));
    // Guards the comparisons by look: if type 0 and type 1 looked alike, matching the look would
    // not prove the type.
    EXPECT_NE(lookOf(0), lookOf(1));
    // The end of a login takes the overlay down just as the general end message does, whichever
    // start put it up.
    postOnBus(MESSAGE_LOGIN_LOADING_END);
    EXPECT_EQ(nullptr, hud->getLoadingLayer());
    postOnBus(MESSAGE_GENERAL_HUNT_LOADING_START);
    ASSERT_NE(nullptr, hud->getLoadingLayer());
    EXPECT_EQ(lookOf(2), look(hud->getLoadingLayer()));
    EXPECT_NE(lookOf(1), lookOf(2));
}

TEST_F(MainUI, CleanAllNoticesRemovesEveryNotice)
{
    KwMainUI* hud = this->hud();
    // One notice from a text, one from a text id and one from the network failure, with different
    // flags, so the cleaning is tried on notices made in different ways.
    hud->showNotice("one", true, false);
    hud->showNotice(10012909u, false, true);
    hud->showNetworkFailure();
    ASSERT_EQ(3u, notices().size());
    hud->cleanAllNotices();
    EXPECT_TRUE(notices().empty());
    EXPECT_NE(nullptr, hud->getStatusNode()->getParent()) << "only the notices go";
}

TEST_F(MainUI, TouchBlockerCoversAWideScreenAndIsReplaced)
{
    goWide();
    KwMainUI* hud = this->hud();
    hud->setFullScreeenTouchUnable(true);
    VxTouchableSpriteSimple* first = hud->getTouchBlocker();
    engine::RetainGuard keepFirst(first); // its address cannot go to the next blocker
    ASSERT_NE(nullptr, first);
    EXPECT_FLOAT_EQ(568, first->getContentSize().width);
    EXPECT_FLOAT_EQ(320, first->getContentSize().height);
    // With true the blocker carries one child as wide as the screen; with false, checked below, it
    // has none.
    ASSERT_EQ(1u, first->getChildrenCount());
    EXPECT_FLOAT_EQ(568, first->getChildren()[0]->getContentSize().width);

    // A tap far right, beyond the 480 points of the design, is swallowed too.
    player()->gold = 1;
    // The same tap opens one screen at the end of the test, when no blocker is up. That is what
    // makes the zero here meaningful.
    finger.tap(Point(540, 10)); // over the main menu
    EXPECT_EQ(0u, listedUI());

    // Asked for again while the first is still up: the HUD has to put a new blocker in its place
    // instead of keeping the old one or adding to it.
    hud->setFullScreeenTouchUnable(false);
    EXPECT_NE(first, hud->getTouchBlocker());
    EXPECT_EQ(0u, hud->getTouchBlocker()->getChildrenCount());
    hud->setFullScreeenTouchEnable();
    EXPECT_EQ(nullptr, hud->getTouchBlocker());
    finger.tap(Point(540, 10));
    EXPECT_EQ(1u, listedUI()) << "the main menu opens once the blocker is gone";
}

TEST_F(MainUI, ShopButtonKeepsItsPlaceFromTheRightEdge)
{
    goWide();
    KwMainUI* hud = this->hud();
    // The shop is put away by moving it to y 1000, above the screen, not by its visible flag.
    // Bringing it back must compute x from the real right edge: 568 - 30 = 538, where a fixed 450
    // would be wrong.
    hud->setShopBtnVisible(false);
    EXPECT_FLOAT_EQ(1000, hud->getShopBtn()->getPosition().y);
    hud->setShopBtnVisible(true);
    EXPECT_EQ(Point(568 - 30, 270), hud->getShopBtn()->getPosition());
    hud->setNotificationVisible(false);
    // The badges are parked outside the screen in the same way. Moving their common parent takes
    // them along without touching the state of the single badges.
    EXPECT_EQ(Point(1000, 1000), hud->getBadgeNode()->getPosition());
    hud->setNotificationVisible(true);
    EXPECT_EQ(Point(0, 0), hud->getBadgeNode()->getPosition());
}

TEST_F(MainUI, LockedTowerAndRebirthShowTheirUnlockLevel)
{
    KwMainUI* hud = this->hud();
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_TOWER_OPENED, MESSAGE_TUTORIAL_UPGRADE_SELECT_OPENED});
    // 11 is below both unlock levels, 12 for the tower and 15 for the rebirth, so both calls are
    // refused and each notice names its own level.
    player()->level = 11;
    hud->_openTower();
    hud->_openUpgradeSelectPopup();
    EXPECT_EQ((std::vector<std::string>{"主公达到12级开启通天塔", "主公达到15级开启转生"}), notices());
    // A refused opening must not tell the tutorial that the screen was opened, or the tutorial
    // would move on without it.
    EXPECT_TRUE(bus.entries().empty());
    EXPECT_EQ(0u, listedUI());

    // Exactly the level of the rebirth: reaching the number is enough, it need not be passed.
    player()->level = 15;
    hud->_openTower();
    hud->_openUpgradeSelectPopup();
    EXPECT_EQ((std::vector<int>{MESSAGE_TUTORIAL_TOWER_OPENED, MESSAGE_TUTORIAL_UPGRADE_SELECT_OPENED}), bus.ids());
    EXPECT_NE(nullptr, findWindow<KwTowerSelectWindow>());
}

TEST_F(MainUI, FunctionButtonsOpenTheirScreens)
{
    KwMainUI* hud = this->hud();
    hud->_openWJY();
    KwWuJiangYingWindow* camp = findWindow<KwWuJiangYingWindow>();
    ASSERT_NE(nullptr, camp);
    EXPECT_EQ(-1, camp->getGeneralSlot());
    hud->_openCangBaoGe();
    KwShopWindow* shop = findWindow<KwShopWindow>();
    ASSERT_NE(nullptr, shop);
    EXPECT_EQ(3u, shop->getMerchandiseListType());
    EXPECT_EQ(nullptr, findWindow<KwWuJiangYingWindow>()) << "the shop replaces the bottom window";

    KwPlayer* visited = KwPlayer::create();
    visited->nickname = "孙权";
    // The mail takes its receiver from the player whose city is loaded, so this has to be set
    // before the button is pressed.
    player()->cityPlayer = visited;
    hud->_clickLeaveWordsBtn();
    KwMailSendPopup* mail = findPopup<KwMailSendPopup>();
    ASSERT_NE(nullptr, mail);
    EXPECT_EQ("孙权", mail->getReceiver());
    EXPECT_EQ("", mail->getSubject());
}

TEST_F(MainUI, GoingHomeFromTheBattleWindowAsksWhileTheInvasionIsOpen)
{
    KwMainUI* hud = this->hud();
    hud->setFunctionBtnVisible(true, KwMainUI::ORIGIN_WAR);
    // A visit begins with its invasion open, which is the condition for the question on the way
    // home.
    ASSERT_TRUE(hud->isInvasionOpen());
    hud->_onGoHomeCityDialog();
    KwDialog* dialog = frontDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(text(10012723), dialogText(dialog));
    // Asking alone must not change the scene. The change is queued only after the first button,
    // yes, has been chosen.
    EXPECT_EQ(nullptr, engine::Director::shared()->getNextScene());
    dialog->closeDialog(dialog->getFirstButton()); // yes
    ASSERT_NE(nullptr, engine::Director::shared()->getNextScene());
    EXPECT_NE(nullptr, findWindow<KwWarWindow>()) << "back home, the battle window opens again";

    // After a successful invasion the way home is open at once.
    step.frames(1);
    hud->setFunctionBtnVisible(true, KwMainUI::ORIGIN_WAR);
    // Posted after the visit has begun, because beginning one opens the invasion; sent earlier,
    // the message would not count for this visit.
    postOnBus(MESSAGE_INVADE_SUCCESS);
    EXPECT_FALSE(hud->isInvasionOpen());
    // Compared with the number before the call and not with zero, so a dialog still listed from
    // the first half does not disturb the check.
    const std::size_t dialogs = ui()->getDialogs()->count();
    hud->_onGoHomeCityDialog();
    EXPECT_EQ(dialogs, ui()->getDialogs()->count());
    EXPECT_NE(nullptr, engine::Director::shared()->getNextScene());
}

TEST_F(MainUI, GoingHomeReopensTheWindowTheVisitStartedFrom)
{
    // The origin of the visit selects the window: 3 reports, 4 mail, 5 foes, and both 1 and 2 the
    // battle window. With 0, home, no window opens at all.
    const struct {
        int origin;
        const char* window;
    } cases[] = {{3, "reports"}, {4, "mail"}, {5, "foes"}, {1, "battle"}, {2, "battle"}, {0, "none"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.origin);
        KwMainUI* hud = this->hud();
        ui()->removeAllUI();
        hud->setFunctionBtnVisible(true, c.origin);
        // Closes the invasion, otherwise origins that ask first would wait for an answer and the
        // scene would not change.
        postOnBus(MESSAGE_INVADE_SUCCESS); // no dialog on the way
        hud->_onGoHomeCityDialog();
        const std::string window = findWindow<KwMessageWindow>() ? "reports"
                                   : findWindow<KwMailWindow>()  ? "mail"
                                   : findWindow<KwFoeWindow>()   ? "foes"
                                   : findWindow<KwWarWindow>()   ? "battle"
                                                                 : "none";
        EXPECT_EQ(c.window, window);
        EXPECT_EQ(c.origin ? 1u : 0u, ui()->getWindows()->count());
        // The new scene is only queued until now; one frame makes it the running scene, whose
        // children can then be examined.
        step.frames(1);
        engine::Scene* city = engine::Director::shared()->getRunningScene();
        ASSERT_EQ(1u, city->getChildrenCount());
        auto* layer = dynamic_cast<KwMainCityScene*>(city->getChildren()[0]);
        ASSERT_NE(nullptr, layer);
        EXPECT_EQ(player(), layer->getPlayer());
        EXPECT_EQ(c.origin, layer->getOrigin());
        EXPECT_EQ(layer, hud->getParent()) << "the HUD moved to the new city";
        EXPECT_TRUE(hud->isInMyHome());
        // The fixture's scene follows the running one. The next pass works with it, and the scene
        // left behind has been replaced.
        scene = city;
    }
}

TEST_F(MainUI, LoadedCityOfAnotherPlayerReplacesTheScene)
{
    hud();
    kwtest::LogCapture log;
    postOnBus(MESSAGE_REFRESH_CITY_INFO_SUCCESS, KwMessageObjectFromInt(4));
    // The object says which window the visit came from, but without a loaded city there is nobody
    // to show, so the scene stays and the success lines are not logged. That is why their count is
    // 1 after two messages.
    EXPECT_EQ(nullptr, engine::Director::shared()->getNextScene()) << "no city loaded, nothing to show";
    KwPlayer* visited = KwPlayer::create();
    player()->cityPlayer = visited;
    postOnBus(MESSAGE_REFRESH_CITY_INFO_SUCCESS, KwMessageObjectFromInt(4));
    EXPECT_EQ(1, log.count("scene init done"));
    EXPECT_EQ(1, log.count("replace scene done"));
    step.frames(1);
    auto* layer = dynamic_cast<KwMainCityScene*>(engine::Director::shared()->getRunningScene()->getChildren()[0]);
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(visited, layer->getPlayer());
    EXPECT_EQ(4, layer->getOrigin());
    // The new scene has already switched the HUD over: it is away from home, and the way back is
    // offered.
    EXPECT_FALSE(KwMainUI::shared()->isInMyHome());
    EXPECT_TRUE(KwMainUI::shared()->getGoHomeBtn()->isVisible());
}

// --- the bus's refusals and results

class MessagePopups : public MainUI {};

TEST_F(MessagePopups, EachRefusalOpensItsPopupWithItsArguments)
{
    // A row's function turns the popup it finds into a short text of its class and arguments, such
    // as "bag 1", or into an empty one when the popup is not there. One comparison then checks
    // both that it opened and how it was set up.
    const struct {
        int message;
        const char* expect;
        std::function<std::string(MessagePopups&)> found;
    } cases[] = {
        {130, "money 1", [](MessagePopups& t) {
             auto* p = t.findPopup<KwMoneyPopup>();
             return p ? "money " + std::to_string(p->getMoneyPopupType()) : "";
         }},
        {131, "gold 0 其他各种元宝不足的提示", [](MessagePopups& t) {
             auto* p = t.findPopup<KwGoldPopup>();
             return p ? "gold " + std::to_string(p->getGoldPopupType()) + " " + p->getCaption() : "";
         }},
        {218, "gold 0 其他各种元宝不足的提示", [](MessagePopups& t) {
             auto* p = t.findPopup<KwGoldPopup>();
             return p ? "gold " + std::to_string(p->getGoldPopupType()) + " " + p->getCaption() : "";
         }},
        {165, "energy 1 0", nullptr},
        {193, "energy 1 0", nullptr},
        {183, "energy 1 1", nullptr},
        {210, "energy 1 1", nullptr},
        {135, "bag 0", [](MessagePopups& t) {
             auto* p = t.findPopup<KwExceedsBagLimitPopup>();
             return p ? "bag " + std::to_string(p->getLimitKind()) : "";
         }},
        {136, "bag 1", [](MessagePopups& t) {
             auto* p = t.findPopup<KwExceedsBagLimitPopup>();
             return p ? "bag " + std::to_string(p->getLimitKind()) : "";
         }},
        {174, "invade force", [](MessagePopups& t) { return t.findPopup<KwInvadeForcePopup>() ? "invade force" : ""; }},
        {285, "invite", [](MessagePopups& t) { return t.findPopup<KwInvitePopup>() ? "invite" : ""; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        this->hud();
        // Empties the lists before a message is posted, so the counts of 1 below mean exactly one
        // popup came from this message.
        ui()->removeAllUI();
        postOnBus(c.message);
        std::string found;
        // Rows without a function expect the energy popup and are described here: popup type
        // first, then energy type. 165 and 193 ask for energy type 0, 183 and 210 for type 1.
        if (c.found) {
            found = c.found(*this);
        } else if (auto* p = findPopup<KwEnergyPopup>()) {
            found = "energy " + std::to_string(p->getEnergyPopupType()) + " " + std::to_string(p->getEnergyType());
        }
        EXPECT_EQ(c.expect, found);
        EXPECT_EQ(1u, listedUI());
        ASSERT_EQ(1u, ui()->getPopups()->count()) << "pushed at the front";
    }
}

TEST_F(MessagePopups, NoticesAndDialogsCarryTheirTexts)
{
    KwCalendarTime* start = new KwCalendarTime();
    start->month = 3;
    start->day = 14;
    start->hour = 9;
    // The old time is deleted before its pointer is overwritten, as nothing else would reach it
    // afterwards; deleting a null pointer does nothing. The new one is left to the player. Month
    // 3, day 14 and hour 9 appear in the dialog for message 281.
    delete player()->rechargeActivityStart;
    player()->rechargeActivityStart = start;
    this->hud();
    const struct {
        int message;
        void* object;
        const char* notice;
        const char* dialog;
    } cases[] = {
        {290, nullptr, "升星丹不足", nullptr},
        {133, nullptr, "今日挑战次数已用完", nullptr},
        {132, nullptr, "今日讨伐次数已用完", nullptr},
        {298, nullptr, "主公还不是VIP", nullptr},
        {297, nullptr, "今日奖励已领取", nullptr},
        {204, nullptr, "网络连接失败，请稍后再试", nullptr},
        {282, nullptr, nullptr, "获取活动信息失败"},
        {281, nullptr, nullptr, "活动将于3月14日9时开启"},
        {299, KwMessageObjectFromInt(120), nullptr, "领取了120元宝"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        KwMainUI::shared()->cleanAllNotices();
        ui()->removeAllUI();
        postOnBus(c.message, c.object);
        // A message answers with a notice or with a dialog. Both are compared in every row, so a
        // message that produced the two together would fail. The object 120 of message 299 has to
        // turn up in its text.
        EXPECT_EQ(c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{}, notices());
        EXPECT_EQ(c.dialog ? c.dialog : "", dialogText(frontDialog()));
    }
    // The network notice of a failed ranking stands on the right.
    KwMainUI::shared()->cleanAllNotices();
    postOnBus(MESSAGE_EXPLOIT_RANK_FAIL);
    auto* notice = dynamic_cast<KwNoticeLayer*>(KwMainUI::shared()->getChildByTag(KwMainUI::NOTICE_TAG));
    ASSERT_NE(nullptr, notice);
    EXPECT_FALSE(notice->isOnLeft());
}

TEST_F(MessagePopups, AwardsOpenTheRewardPopupOfTheirKind)
{
    this->hud();
    // For a general, type 0, the id comes from the second value, 77; for the other kinds it comes
    // from the third, such as 2001. Only an item passes its amount on, 6, while the rest report 0
    // although their award says 1. Type 7 has no popup.
    const struct {
        KwAward award;
        bool opens;
        unsigned kind;
        int id;
        int amount;
    } cases[] = {
        {{0, 77, 5, false, 1}, true, KwRewardPopup::REWARD_GENERAL, 77, 0},
        {{1, 3, 2001, true, 1}, true, KwRewardPopup::REWARD_WEAPON, 2001, 0},
        {{2, 3, 3001, true, 1}, true, KwRewardPopup::REWARD_ARMOR, 3001, 0},
        {{3, 0, 4001, true, 6}, true, KwRewardPopup::REWARD_ITEM, 4001, 6},
        {{7, 0, 4001, true, 6}, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.award.cardType);
        ui()->removeAllUI();
        // The bus takes a pointer to changeable data, and the table is const, so a copy is sent.
        KwAward award = c.award;
        postOnBus(MESSAGE_AWARD_RECEIVED, &award);
        KwRewardPopup* popup = findPopup<KwRewardPopup>();
        ASSERT_EQ(c.opens, popup != nullptr);
        if (!popup) continue;
        EXPECT_EQ(c.kind, popup->getRewardKind());
        EXPECT_EQ(c.id, popup->getRewardID());
        EXPECT_EQ(c.amount, popup->getAmount());
        EXPECT_EQ(!c.award.seen, popup->isNewReward());
    }
    // An award message without an award opens nothing. The list is already empty here, because the
    // last row, type 7, opened no popup either.
    postOnBus(MESSAGE_AWARD_RECEIVED, nullptr);
    EXPECT_EQ(0u, listedUI());
}

TEST_F(MessagePopups, CompletedTasksAndPracticeResultsOutliveTheirMessage)
{
    this->hud();
    std::vector<unsigned>* ids = new std::vector<unsigned>{11, 12};
    postOnBus(MESSAGE_DAILY_TASK_COMPLETED, ids);
    delete ids; // the logic frees the list once the message is delivered
    std::vector<unsigned>* more = new std::vector<unsigned>{13};
    postOnBus(MESSAGE_DAILY_TASK_COMPLETED, more);
    delete more;
    KwTasksPopup* tasks = findPopup<KwTasksPopup>();
    ASSERT_NE(nullptr, tasks);
    // The list was deleted before this read, so the popup must hold its own copy. It shows 13
    // alone: the second message replaces 11 and 12 and does not add to them.
    EXPECT_EQ((std::vector<unsigned>{13}), tasks->getCompletedTasks());
    EXPECT_EQ(1u, listedUI()) << "one task popup: the second push replaced the first";

    ui()->removeAllUI();
    kwtest::LogCapture log;
    KwPracticeResult* result = new KwPracticeResult(1, 2);
    result->expBefore = 33;
    postOnBus(MESSAGE_PRACTICE_SUCCESS, result);
    // Freed as soon as the message has been delivered. The popup is asked for the 33 afterwards,
    // which works only if it copied the result.
    delete result;
    EXPECT_EQ(1, log.count("on practice success"));
    KwPracticeResultPopup* practice = findPopup<KwPracticeResultPopup>();
    ASSERT_NE(nullptr, practice);
    ASSERT_NE(nullptr, practice->getResult());
    EXPECT_EQ(33u, practice->getResult()->expBefore);
}

// The recharge rewards take the place of the popup in front (the activities carousel they were
// asked from), and leave the popups behind it where they were.
TEST_F(MessagePopups, RechargeRewardsReplaceTheCarouselInFront)
{
    this->hud();
    postOnBus(285); // an invitation popup behind
    // Pushed in front of the invitation, so the lists hold two popups and the front one is the
    // carousel that has to go.
    ui()->pushPopupAtFront(KwActivityPopup::popup());
    ASSERT_EQ(2u, ui()->getPopups()->count());
    postOnBus(MESSAGE_GET_RECHARGE_AWARD_INFO_SUCCESS);
    EXPECT_EQ(nullptr, findPopup<KwActivityPopup>());
    // Still two: the rewards took the carousel's place. A plain push would make three, and
    // clearing the lists first would leave one.
    ASSERT_EQ(2u, ui()->getPopups()->count());
    auto* front = dynamic_cast<KwRechargeRewardPopup*>(ui()->getPopups()->objectAtIndex(0));
    ASSERT_NE(nullptr, front);
    EXPECT_EQ(hud(), front->getParent());
    EXPECT_NE(nullptr, dynamic_cast<KwInvitePopup*>(ui()->getPopups()->objectAtIndex(1)));
}

TEST_F(MessagePopups, GodAnimalOpensOnlyWithItsData)
{
    this->hud();
    kwtest::LogCapture log;
    postOnBus(MESSAGE_OPEN_GOD_ANIMAL, nullptr);
    EXPECT_EQ(1, log.count("KwMainUI::_onOpenGodAnimal(): error!!! data is NULL"));
    EXPECT_EQ(0u, listedUI());
    // A bare number is data of the wrong kind. The popup cannot be set up from it, and a popup
    // whose setup failed must not be listed.
    VxData* number = new VxData(3);
    postOnBus(MESSAGE_OPEN_GOD_ANIMAL, number);
    number->release();
    EXPECT_EQ(0u, listedUI()) << "a failed init opens nothing";
    // A dictionary without entries is enough to open the popup. As with the number, the test gives
    // up its own reference once the message has been delivered.
    VxData* answer = new VxDict();
    postOnBus(MESSAGE_OPEN_GOD_ANIMAL, answer);
    answer->release();
    EXPECT_NE(nullptr, findPopup<KwGodAnimalPopup>());
}

TEST_F(MessagePopups, BillboardOpensOutsideTheTutorialWithNoticesAndLowersTheBlocker)
{
    KwMainUI* hud = this->hud();
    // Raised again before the message, to show that the billboard message lowers the blocker even
    // when no board opens. If it stayed up, the player could not touch the HUD.
    hud->setFullScreeenTouchUnable(false);
    postOnBus(MESSAGE_SHOW_BILLBOARD);
    EXPECT_EQ(0u, listedUI()) << "no notice on the board";
    EXPECT_EQ(nullptr, hud->getTouchBlocker());

    player()->notices.push_back(new KwNotice());
    hud->setFullScreeenTouchUnable(false);
    postOnBus(MESSAGE_SHOW_BILLBOARD);
    KwBillboardPopup* board = findPopup<KwBillboardPopup>();
    ASSERT_NE(nullptr, board);
    EXPECT_FALSE(board->isDisposable());
    EXPECT_EQ(nullptr, hud->getTouchBlocker());

    // Puts another popup on the screen, so the second board opens over something and has to be the
    // disposable kind. The first opened over an empty screen and was not.
    postOnBus(MESSAGE_LACK_MONEY_GOLD);
    postOnBus(MESSAGE_SHOW_BILLBOARD);
    board = findPopup<KwBillboardPopup>();
    ASSERT_NE(nullptr, board);
    EXPECT_TRUE(board->isDisposable()) << "over other screens the one-time form";

    ui()->removeAllUI();
    // Notices are still there, so only the running tutorial can be the reason that no board opens
    // now.
    KwTutorialManager::shared()->invokeTutorial(1u);
    postOnBus(MESSAGE_SHOW_BILLBOARD);
    EXPECT_EQ(0u, listedUI());
}

TEST_F(MessagePopups, UnlockedSystemsGreyTheirButtonsAndTheExploitBarFollowsItsUnlock)
{
    player()->level = 20;
    KwMainUI* hud = this->hud();
    EXPECT_TRUE(hud->getExploitBar()->isVisible()) << "exploit opens at 18";
    EXPECT_FALSE(hud->getTowerBtn()->isGreyScale());
    // The object is the system's name as plain text. The bus takes a non-const pointer, hence the
    // cast; the text is a literal and must not be written to.
    postOnBus(MESSAGE_SYSTEM_UNLOCKED, const_cast<char*>("tongtianta"));
    EXPECT_TRUE(hud->getTowerBtn()->isGreyScale());
    // Only the button belonging to the named system turns grey; the other one keeps its colour
    // until its own message arrives.
    EXPECT_FALSE(hud->getUpgradeBtn()->isGreyScale());
    postOnBus(MESSAGE_SYSTEM_UNLOCKED, const_cast<char*>("zhuansheng"));
    EXPECT_TRUE(hud->getUpgradeBtn()->isGreyScale());
    player()->level = 17;
    // Without a name no button is meant, but the exploit bar still checks the level again: 17 is
    // below 18, so it disappears.
    postOnBus(MESSAGE_SYSTEM_UNLOCKED, nullptr);
    EXPECT_FALSE(hud->getExploitBar()->isVisible());
}

} // namespace

namespace {

TEST_F(MainUI, TappedFunctionButtonsOpenTheirScreensAndTellTheTutorial)
{
    player()->level = 20;
    KwMainUI* hud = this->hud();
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_TASK_OPENED, MESSAGE_TUTORIAL_ACTIVITY_OPENED,
                             MESSAGE_TUTORIAL_TOWER_OPENED});
    // The rebirth row expects no message because the recorder above does not listen for the one
    // that button sends.
    const struct {
        const char* name;
        engine::Node* button;
        const char* screen;
        std::vector<int> posted;
    } cases[] = {
        {"battle", hud->getBattleBtn(), "KwWarWindow", {}},
        {"practice", hud->getPracticeBtn(), "KwPracticePopup", {MESSAGE_TUTORIAL_TASK_OPENED}},
        {"camp", hud->getCampBtn(), "KwWuJiangYingWindow", {}},
        {"tower", hud->getTowerBtn(), "KwTowerSelectWindow", {MESSAGE_TUTORIAL_TOWER_OPENED}},
        {"rebirth", hud->getUpgradeBtn(), "KwUpgradeSelectPopup", {}},
        {"activity", hud->getActivityBtn(), "KwActivityPopup", {MESSAGE_TUTORIAL_ACTIVITY_OPENED}},
        {"main menu", hud->getMainMenuBtn(), "KwMainMenuPopup", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui()->removeAllUI();
        bus.clear();
        const engine::Size& size = c.button->getContentSize();
        const engine::Point corner = c.button->convertToWorldSpace(engine::Point(0, 0));
        // A third of the way in from the corner is inside the button whatever its size. The corner
        // is converted to world coordinates because the buttons are children of the bottom row.
        finger.tap(engine::Point(corner.x + size.width / 3, corner.y + size.height / 3));
        step.seconds(1.0f);
        std::string opened;
        // The class names of what is listed are joined into one text and searched for the expected
        // name, as name() may wrap the class name in compiler-specific characters. Waiting popups
        // count as opened.
        for (const engine::Array* list : {ui()->getWindows(), ui()->getPopups(), ui()->getWaitingPopups()})
            for (engine::Object* object : *list) opened += typeid(*object).name();
        EXPECT_NE(std::string::npos, opened.find(c.screen)) << opened;
        EXPECT_EQ(c.posted, bus.ids());
    }
}

TEST_F(MainUI, GiftPackTipsFloatOverTheHudAndTheDialogIsShownOnce)
{
    KwMainUI* hud = this->hud();
    hud->showGiftTipsNotice(nullptr, 3);
    bool tips = false;
    // Found by class, then checked by z order: the tips have to sit on the HUD itself at the tips'
    // level, not merely exist.
    for (engine::Node* child : hud->getChildren())
        if (dynamic_cast<KwGiftPacksTipsLayer*>(child)) tips = child->getZOrder() == KwMainUI::GIFT_TIPS_Z_ORDER;
    EXPECT_TRUE(tips);
    hud->showGiftPacksDialog();
    // The second request must be ignored or replace the first. Both lists are counted, as a
    // duplicate could hide among the waiting popups.
    hud->showGiftPacksDialog();
    std::size_t dialogs = 0;
    for (const engine::Array* list : {ui()->getPopups(), ui()->getWaitingPopups()})
        for (engine::Object* object : *list)
            if (dynamic_cast<KwGiftPackDialogPopup*>(object)) ++dialogs;
    EXPECT_EQ(1u, dialogs);
}

TEST_F(MainUI, InvitationButtonNamesItsLevelUntilItOpens)
{
    // Three levels short of the 8 the invitation opens at, so a tap gives a notice with the level
    // and no popup.
    player()->level = 5;
    KwMainUI* hud = this->hud();
    hud->_clickInviteBtn();
    EXPECT_EQ((std::vector<std::string>{"主公达到8级开启邀请好友"}), notices());
    hud->cleanAllNotices();
    // With the value 0 the invitation is not offered, so a tap says nothing, not even the level.
    // The earlier notice is cleared first to make the empty list count.
    setConfig("hide_the_invitation", 0);
    hud->_clickInviteBtn();
    EXPECT_TRUE(notices().empty());
}

TEST_F(MainUI, BarsAndRowsShowAndHideAsAsked)
{
    KwMainUI* hud = this->hud();
    const struct {
        std::function<void(bool)> set;
        engine::Node* node;
    } cases[] = {
        {[hud](bool on) { hud->setIsStatusBarVisible(on); }, hud->getStatusNode()},
        {[hud](bool on) { hud->setIsBroadcastBarVisible(on); }, hud->getMarqueeNode()},
        {[hud](bool on) { hud->setBottomMenuVisible(on); }, hud->getBottomNode()},
    };
    for (const auto& c : cases) {
        // Hidden first and shown second, so that both settings have to act; a call that ignored
        // its argument would fail one of the checks.
        c.set(false);
        EXPECT_FALSE(c.node->isVisible());
        c.set(true);
        EXPECT_TRUE(c.node->isVisible());
    }
}

} // namespace

namespace {

TEST_F(MainUI, ButtonsAndShortagesReportTheirAnalyticsEvents)
{
    player()->level = 20;
    KwMainUI* hud = this->hud();
    // Leaving words needs a player whose city is loaded, to take the receiver from.
    KwPlayer* visited = KwPlayer::create();
    player()->cityPlayer = visited;
    kwtest::ScriptedJavaSide java;
    // The expected events are compared as a whole, so order and number count, and the empty row
    // for the tower states that it logs nothing. Button events join the page and the button's
    // label with "###". Going home stands last because it changes the scene.
    const struct {
        std::function<void()> act;
        std::vector<std::string> events;
    } cases[] = {
        // The battlefield logs its own arrival as it is built, before the button's event.
        {[hud] { hud->_openTaoFa(); }, {"ui_fight_window_arrive", "ui_mainui###讨伐"}},
        {[hud] { hud->_openTask(); }, {"ui_mainui###修炼"}},
        {[hud] { hud->_openWJY(); }, {"ui_mainui###武将营"}},
        {[hud] { hud->_openMainMenu(); }, {"ui_mainui###主菜单"}},
        {[hud] { hud->_openCangBaoGe(); }, {"ui_mainui###珍宝阁"}},
        {[hud] { hud->_clickLeaveWordsBtn(); }, {"ui_mainui###留言"}},
        {[hud] { hud->_openTower(); }, {}},
        {[] { KwMessageManager::shared()->postMessage(MESSAGE_LACK_MONEY_SILVER, nullptr); }, {"ui_lack_silver_arrive"}},
        {[] { KwMessageManager::shared()->postMessage(MESSAGE_LACK_PVP_POINT, nullptr); }, {"ui_lack_pvp_arrive"}},
        {[] { KwMessageManager::shared()->postMessage(MESSAGE_PRACTICE_LACK_PVE_POINT, nullptr); },
         {"ui_lack_pve_arrive"}},
        {[hud] { hud->_goHomeCity(); }, {"ui_mainui###回家"}},
    };
    for (const auto& c : cases) {
        java.clear();
        c.act();
        EXPECT_EQ(c.events, java.arguments("MobClickLog"));
    }
}

} // namespace
