// The main menu: its fifteen buttons and where they stand, the unread badges, the tint and
// notice of a locked system, which screen each button opens and whether the menu closes
// first, the analytics labels, the feedback road and the statistics answer.
#include <gtest/gtest.h>

#include <functional>

#include "ScreenTest.h"
#include "LabelBMFont.h"
#include "ScriptedJavaSide.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxTouchableSpriteSimple.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "bag/KwBagWindow.h"
#include "battle/KwFoeWindow.h"
#include "battle/KwMessageWindow.h"
#include "battle/KwWarWindow.h"
#include "city/KwBuildListPopup.h"
#include "city/KwLeadWindow.h"
#include "city/KwMainMenuPopup.h"
#include "data/KwMail.h"
#include "data/KwMessage.h"
#include "data/KwMessageManager.h"
#include "generals/KwGeneralHuntWindow.h"
#include "progression/KwAchievementWindow.h"
#include "progression/KwExploitRankListPopup.h"
#include "shell/KwAboutUsPopup.h"
#include "shell/KwDisplayHelper.h"
#include "store/KwGoldPopup.h"
#include "store/KwShopWindow.h"

namespace {

// Fixture for the menu. It works through the real UI manager and HUD, so a test can ask which
// screens are listed and which notices were shown.
class MainMenu : public kwtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Above the highest unlock level used here, 18, so nothing is locked unless a test lowers
        // the level before it opens the menu.
        player()->level = 20;
        hud();
    }
    // Puts a new menu in front and lets one frame pass. Badges and tints are settled while the
    // menu is built, so the player's level, mails and messages must be set before this call.
    KwMainMenuPopup* open()
    {
        KwMainMenuPopup* menu = KwMainMenuPopup::popup();
        ui()->pushPopupAtFront(menu);
        step.frames(1);
        return menu;
    }
    // Asks the UI for the menu instead of using the pointer from open(), which should not be
    // touched once the menu has closed.
    bool menuOpen() const { return findPopup<KwMainMenuPopup>() != nullptr; }
    // Also false for a button of another class or one without an image. A test that relies on the
    // answer therefore adds the button's frame before it builds the menu.
    static bool tinted(engine::Node* button)
    {
        auto* touch = dynamic_cast<VxTouchableSpriteSimple*>(button);
        return touch && touch->getImage() && touch->getImage()->getColor() == KwMainMenuPopup::LOCKED_TINT;
    }
};

TEST_F(MainMenu, FifteenButtonsStandWhereTheMenuPutsThem)
{
    // Gives the about icon a known width: the link button is expected at w - 29 - 30, one such
    // width to the left of the about button.
    addFrames({"CD_icon_about.png"}, 30, 30);
    KwMainMenuPopup* menu = open();
    // The buttons on the right are expected at offsets from this x, so the table does not have to
    // fix the screen's width.
    const float w = KwDisplayHelper::shared()->makePositionX(1, 0);
    // The two rows are spaced 66 apart. The upper one runs from 108 to 108 + 4 * 66 = 372, the
    // lower one from 75 to 75 + 5 * 66 = 405, so the upper buttons stand half a step, 33, to the
    // right of those below.
    const struct {
        int tag;
        float x, y;
        int z;
    } cases[] = {
        {KwMainMenuPopup::SHOP, 108, 160, 5},     {KwMainMenuPopup::BAG, 174, 160, 5},
        {KwMainMenuPopup::REPORTS, 240, 160, 5},  {KwMainMenuPopup::FOES, 306, 160, 5},
        {KwMainMenuPopup::EXPLOIT, 372, 160, 5},  {KwMainMenuPopup::SETTINGS, 75, 80, 5},
        {KwMainMenuPopup::CRUSADE, 141, 80, 5},   {KwMainMenuPopup::RANKING, 207, 80, 5},
        {KwMainMenuPopup::HIRING, 273, 80, 5},    {KwMainMenuPopup::PURCHASE, 339, 80, 5},
        {KwMainMenuPopup::CATALOGUE, 405, 80, 5}, {KwMainMenuPopup::ABOUT, w - 29, 22, 5},
        {KwMainMenuPopup::LINK, w - 29 - 30, 22, 5}, {KwMainMenuPopup::CLOSE, w - 34, 240, 8},
        {KwMainMenuPopup::FEEDBACK, w - 30, 60, 8},
    };
    for (const auto& c : cases) {
        engine::Node* button = menu->getButton(c.tag);
        ASSERT_NE(nullptr, button) << c.tag;
        // Positions are relative to the parent, so the numbers can be compared only if each button
        // hangs directly on the menu.
        EXPECT_EQ(menu, button->getParent()) << c.tag;
        EXPECT_FLOAT_EQ(c.x, button->getPosition().x) << c.tag;
        EXPECT_FLOAT_EQ(c.y, button->getPosition().y) << c.tag;
        EXPECT_EQ(c.z, button->getZOrder()) << c.tag;
    }
    // A tag that no button bears gives null.
    EXPECT_EQ(nullptr, menu->getButton(16));
    // Counts on the tags from SHOP to CATALOGUE being consecutive, each with a button. The anchor
    // is the middle of the bottom edge, so the row heights above are those of the buttons' feet.
    for (int tag = KwMainMenuPopup::SHOP; tag <= KwMainMenuPopup::CATALOGUE; ++tag) {
        EXPECT_FLOAT_EQ(0.5f, menu->getButton(tag)->getAnchorPoint().x);
        EXPECT_FLOAT_EQ(0, menu->getButton(tag)->getAnchorPoint().y);
    }
    EXPECT_NE(nullptr, dynamic_cast<VxButton*>(menu->getButton(KwMainMenuPopup::FEEDBACK)));
    EXPECT_NE(nullptr, dynamic_cast<VxTouchableSpriteWithAnimation*>(menu->getButton(KwMainMenuPopup::CLOSE)));
}

TEST_F(MainMenu, UnreadReportsAndMailsShowTheirCountsAsTheyStoodAtOpening)
{
    // First a menu with nothing unread, which must have no badge node at all, not just a hidden
    // one or a zero. It is closed before the second menu is built.
    KwMainMenuPopup* quiet = open();
    for (int tag : {KwMainMenuPopup::REPORTS, KwMainMenuPopup::FOES})
        EXPECT_EQ(nullptr, quiet->getButton(tag)->getChildByTag(KwMainMenuPopup::BADGE_TAG));
    ui()->closePopup(quiet);

    for (int i = 0; i < 3; ++i) player()->inbox.push_back(new KwMail());
    player()->messages.push_back(new KwMessage());
    // What counts as unread is left to the model, so the expected numbers are taken from it before
    // the menu opens.
    const unsigned mails = player()->getUnreadMailCnt();
    const unsigned reports = player()->getUnreadMessageCnt();
    KwMainMenuPopup* menu = open();
    // Gives the badge's number, or an empty text if the button has no count label.
    auto count = [&](int tag) {
        auto* label =
            dynamic_cast<engine::LabelBMFont*>(menu->getButton(tag)->getChildByTag(KwMainMenuPopup::BADGE_COUNT_TAG));
        return label ? label->getString() : std::string();
    };
    EXPECT_EQ(std::to_string(mails), count(KwMainMenuPopup::FOES));
    // A new message need not count as unread. With no unread reports the label must be missing,
    // which count() returns as an empty text.
    EXPECT_EQ(reports ? std::to_string(reports) : std::string(), count(KwMainMenuPopup::REPORTS));
    EXPECT_NE(nullptr, menu->getButton(KwMainMenuPopup::FOES)->getChildByTag(KwMainMenuPopup::BADGE_TAG));
}

TEST_F(MainMenu, LockedSystemsAreTintedAndTheirButtonsTellTheLevelAndLeaveTheMenuOpen)
{
    // "jianzhu" opens at 3, "liejiang" at 5, "zhangong" at 18.
    addFrames({"CD_btn_zhangong.png", "CD_btn_paihangbang.png", "CD_btn_zhaoxian.png", "CD_btn_tujian.png",
               "CD_btn_shezhi.png"});
    // Below the lowest of the three levels, so each of these systems is locked. It is set before
    // the menu is built because the tint is chosen then.
    player()->level = 2;
    KwMainMenuPopup* menu = open();
    for (int tag : {KwMainMenuPopup::EXPLOIT, KwMainMenuPopup::RANKING, KwMainMenuPopup::HIRING,
                    KwMainMenuPopup::CATALOGUE})
        EXPECT_TRUE(tinted(menu->getButton(tag))) << tag;
    // The settings have no lock. Their frame was added too, so this answer comes from the colour
    // and not from a missing image.
    EXPECT_FALSE(tinted(menu->getButton(KwMainMenuPopup::SETTINGS)));
    const struct {
        int tag;
        const char* notice;
    } cases[] = {{KwMainMenuPopup::EXPLOIT, "主公达到18级开启此功能"},
                 {KwMainMenuPopup::RANKING, "主公达到18级开启此功能"},
                 {KwMainMenuPopup::HIRING, "主公达到5级开启此功能"},
                 {KwMainMenuPopup::CATALOGUE, "主公达到3级开启此功能"}};
    for (const auto& c : cases) {
        // Clears the notice of the round before, so the single one found after the tap belongs to
        // this button.
        KwMainUI::shared()->cleanAllNotices();
        tap(menu->getButton(c.tag));
        ASSERT_EQ(1u, hudNotices().size()) << c.tag;
        EXPECT_EQ(c.notice, hudNotices()[0]);
        EXPECT_TRUE(menuOpen());
        // Only the menu itself is listed: the locked button opened nothing over it.
        EXPECT_EQ(1u, listedUI());
    }
    player()->level = 20;
    // A second menu, built at the higher level and only looked at, never shown: the tint is there
    // as soon as popup() returns.
    KwMainMenuPopup* open20 = KwMainMenuPopup::popup();
    for (int tag : {KwMainMenuPopup::EXPLOIT, KwMainMenuPopup::HIRING, KwMainMenuPopup::CATALOGUE})
        EXPECT_FALSE(tinted(open20->getButton(tag))) << tag;
}

TEST_F(MainMenu, EachButtonOpensItsScreenClosingTheMenuFirstOrLeavingItUnder)
{
    kwtest::ScriptedJavaSide java;
    using Check = std::function<bool(MainMenu&)>;
    // Each row calls the button's handler directly instead of tapping. The events are the full
    // list in order, so an empty one means that no event may be logged. The gold popup, the
    // catalogue and the about page open over the menu. The ranking is a popup as well, but it
    // closes the menu first.
    const struct {
        const char* name;
        std::function<void(KwMainMenuPopup*)> press;
        Check opened;
        bool menuStays;
        std::vector<std::string> events;
    } cases[] = {
        {"shop", [](KwMainMenuPopup* m) { m->onShopBtnClick(); },
         [](MainMenu& t) { return t.findWindow<KwShopWindow>() != nullptr; }, false, {"ui_mainmenu###珍宝阁"}},
        {"bag", [](KwMainMenuPopup* m) { m->onBagBtnClick(); },
         [](MainMenu& t) { return t.findWindow<KwBagWindow>() != nullptr; }, false, {"ui_mainmenu###包裹"}},
        {"reports", [](KwMainMenuPopup* m) { m->onMessageBtnClick(); },
         [](MainMenu& t) { return t.findWindow<KwMessageWindow>() != nullptr; }, false, {"ui_mainmenu###战报"}},
        {"foes", [](KwMainMenuPopup* m) { m->onFoeBtnClick(); },
         [](MainMenu& t) { return t.findWindow<KwFoeWindow>() != nullptr; }, false, {"ui_mainmenu###冤家"}},
        {"exploit", [](KwMainMenuPopup* m) { m->onExploitBtnClick(); },
         [](MainMenu& t) { return t.findWindow<KwAchievementWindow>() != nullptr; }, false, {"ui_mainmenu###战功"}},
        {"settings", [](KwMainMenuPopup* m) { m->onSettingBtnClick(); },
         [](MainMenu& t) { return t.findWindow<KwLeadWindow>() != nullptr; }, false, {"ui_mainmenu###设置"}},
        {"crusade", [](KwMainMenuPopup* m) { m->onCrusadeBtnClick(); },
         [](MainMenu& t) { return t.findWindow<KwWarWindow>() != nullptr; }, false,
         // The battlefield logs its own arrival as it is built, before the menu's event.
         {"ui_fight_window_arrive", "ui_mainmenu###讨伐"}},
        {"ranking", [](KwMainMenuPopup* m) { m->onRankBtnClick(); },
         [](MainMenu& t) { return t.findPopup<KwExploitRankListPopup>() != nullptr; }, false, {}},
        {"hiring", [](KwMainMenuPopup* m) { m->onHiringBtnClick(); },
         [](MainMenu& t) { return t.findWindow<KwGeneralHuntWindow>() != nullptr; }, false, {"ui_mainmenu###猎将"}},
        {"purchase", [](KwMainMenuPopup* m) { m->onPurchaseBtnClick(); },
         [](MainMenu& t) { return t.findPopup<KwGoldPopup>() != nullptr; }, true, {"ui_mainmenu###充值"}},
        {"catalogue", [](KwMainMenuPopup* m) { m->onTujianBtnClick(); },
         [](MainMenu& t) { return t.findPopup<KwBuildListPopup>() != nullptr; }, true, {}},
        {"about", [](KwMainMenuPopup* m) { m->onInfoBtnClick(); },
         [](MainMenu& t) { return t.findPopup<KwAboutUsPopup>() != nullptr; }, true, {"ui_mainmenu###关于页"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new HUD and UI manager, so a screen left open by the row before cannot
        // pass for the one under test.
        KwMainUI::destroyShared();
        KwUIManager::purge();
        hud();
        KwMainMenuPopup* menu = open();
        // Cleared after the menu has opened, so only calls caused by the press are compared.
        java.clear();
        c.press(menu);
        step.frames(1);
        EXPECT_TRUE(c.opened(*this));
        EXPECT_EQ(c.menuStays, menuOpen());
        EXPECT_EQ(c.events, java.arguments("MobClickLog"));
    }
}

TEST_F(MainMenu, TheGameCentreButtonCallsTheJavaSideAndLeavesTheMenuOpen)
{
    kwtest::ScriptedJavaSide java;
    KwMainMenuPopup* menu = open();
    menu->onLinkClick();
    // The list has exactly one entry, so one press makes one call.
    EXPECT_EQ(std::vector<std::string>{""}, java.arguments("EnterGameCenter"));
    EXPECT_TRUE(menuOpen());
}

TEST_F(MainMenu, FeedbackSendsTheNicknameOnlyWithASessionElseAsksToLogIn)
{
    kwtest::ScriptedJavaSide java;
    // Scripts the login state: "1" stands for a session and "0" further down for none. The same
    // menu serves both presses, so the state has to be asked at the press and not remembered from
    // the opening.
    java.answer("GetLoginState", "1");
    KwMainMenuPopup* menu = open();
    menu->onFeedBackBtnClick();
    EXPECT_EQ(std::vector<std::string>{"曹操"}, java.arguments("MobClickFeedback"));
    EXPECT_EQ(nullptr, headDialog());

    // Forgets the first press, so the check for no feedback call sees only the second one.
    java.clear();
    java.answer("GetLoginState", "0");
    menu->onFeedBackBtnClick();
    EXPECT_TRUE(java.arguments("MobClickFeedback").empty());
    KwDialog* dialog = headDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("请先用您的账户登陆", firstText(dialog));
}

TEST_F(MainMenu, TheStatisticsAnswerReplacesTheBottomWindowWithTheLordWindow)
{
    open();
    // No handler of the menu is called here: posting the message, without an object, must be
    // enough to close the menu and bring up the lord's window.
    KwMessageManager::shared()->postMessage(MESSAGE_STATISTICS_FETCH_SUCCEED, nullptr);
    EXPECT_FALSE(menuOpen());
    // Exactly one window, so the lord's window is at the bottom with nothing stacked over it. The
    // assertion also guards the access to index 0.
    ASSERT_EQ(1u, ui()->getWindows()->count());
    EXPECT_NE(nullptr, dynamic_cast<KwLeadWindow*>(ui()->getWindows()->objectAtIndex(0)));
}

TEST_F(MainMenu, TheCloseButtonClosesTheMenu)
{
    // This test goes through a real tap and not through a handler, so the button's frame is added
    // before the menu is built.
    addFrames({"btn_close.png"});
    KwMainMenuPopup* menu = open();
    tap(menu->getButton(KwMainMenuPopup::CLOSE));
    EXPECT_FALSE(menuOpen());
}

} // namespace
