// The tower notices and the tower-cleared popup: the frame of each kind, the bonus sums, the
// free and paid resets, the continue button on a roof to be reset, what continuing opens.
#include <gtest/gtest.h>

#include "FoeFixture.h"
#include "VxButton.h"
#include "battle/KwFightTowerWindow.h"
#include "battle/KwTowerFinishPopup.h"
#include "battle/KwTowerNoticePopup.h"
#include "battle/KwTowerSelectWindow.h"
#include "data/KwMessageManager.h"
#include "shell/KwUIFactory.h"

namespace {

// Sets the player's floors, yesterday's bests and used resets by hand, builds a popup from them,
// and checks its labels, its buttons and what a tap leads to. The tests that only look at a popup
// create it without pushing it, while those that tap it or post a message push it first through
// open(). Player fields come before the popup, because it is built from them. Floor bonuses live
// in the shared static data, so setExtra() notes the old value and TearDown() puts it back. Reset
// taps end in a request whose tower type is checked or whose calls are counted.
class TowerNotice : public kwtest::FightsTest {
protected:
    void SetUp() override
    {
        FightsTest::SetUp();
        frames({"PTTS_btn_jixupata.png", "PTTS_btn_chongxinpata.png", "PTTS_btn_chongxinpata_02.png", "btn_yes_02.png",
                "btn_no_02.png"});
        frames({"main_bg_dialog.png"}, 300, 180);
        // Three resets a day are free for each tower. A reset beyond them costs b, here 50, plus
        // a, here 20, for each one already used above the three.
        setConfig("attack_tower_limit", 3);
        setConfig("defence_tower_limit", 3);
        setConfig("tower_cost_calculate_a", 20);
        setConfig("tower_cost_calculate_b", 50);
        // Defence floors have ids of their own from 101 up, so the tests write the third defence
        // floor as 103.
        player()->atkCurrentFloor = 4;
        player()->defCurrentFloor = 101;
    }
    void TearDown() override
    {
        // The metas are shared by the whole run, so a bonus left changed here would alter the sums
        // of later tests. Values go back in the order they were noted, so a test should set one
        // floor at most once.
        for (auto& kept : _extras) kept.first->extra = kept.second;
        FightsTest::TearDown();
    }
    KwTowerNoticePopup* open(TOWER_NOTICE_POPUP_TYPE type)
    {
        KwTowerNoticePopup* popup = KwTowerNoticePopup::createWithType(type);
        ui()->pushPopupAtFront(popup);
        return popup;
    }
    void setExtra(unsigned id, float extra)
    {
        KwTowerFloorMeta* meta = KwStaticInfo::shared()->towerFloors().at(id);
        _extras.push_back({meta, meta->extra});
        meta->extra = extra;
    }

private:
    std::vector<std::pair<KwTowerFloorMeta*, float>> _extras;
};

TEST_F(TowerNotice, EachKindHasItsFrameAndCloseButton)
{
    struct Case {
        TOWER_NOTICE_POPUP_TYPE type;
        const char* background;
        float closeX;
        const char* text;  // "" none to check
    };
    const Case cases[] = {
        {TOWER_NOTICE_POPUP_TYPE_ATTACK_BONUS, "PTTS_bg_01.png", 391, "昨日最高"},
        {TOWER_NOTICE_POPUP_TYPE_DEFENCE_BONUS, "PTTS_bg_01.png", 391, "昨日最高"},
        {TOWER_NOTICE_POPUP_TYPE_ATTACK_START, "main_bg_popup2.png", 360, "当前层数"},
        {TOWER_NOTICE_POPUP_TYPE_DEFENCE_START, "main_bg_popup2.png", 360, "当前层数"},
        {TOWER_NOTICE_POPUP_TYPE_DEFENCE_UNLOCKED, "main_bg_popup2.png", 360, "恭喜主公通关防御塔！"},
    };
    // These popups are only created, not pushed, so what is checked must already be there after
    // createWithType().
    for (const Case& c : cases) {
        KwTowerNoticePopup* popup = KwTowerNoticePopup::createWithType(c.type);
        EXPECT_NE(nullptr, sprite(popup, c.background)) << c.type;
        VxLayer* close = layerShowing(popup, "main_btn_close.png");
        // An assert and not an expect, because the next line reads the position through this
        // pointer.
        ASSERT_NE(nullptr, close) << c.type;
        EXPECT_FLOAT_EQ(c.closeX, close->getPositionX()) << c.type;
        EXPECT_TRUE(showsText(popup, c.text)) << c.type;
    }
}

TEST_F(TowerNotice, TheBonusRaisesTheLineUpByYesterdaysFloor)
{
    // 0.5 is exact in binary, so the label's one decimal comes out as 50.0 with no rounding in
    // doubt.
    setExtra(3, 0.5f);
    player()->atkYesterdayBestFloor = 3;
    int atk = 0;
    int def = 0;
    // The plain total is read from the player, so the expected sums follow the fixture's player
    // and not a fixed number.
    player()->getTotalAttackAndDefense(atk, def);
    KwTowerNoticePopup* popup = open(TOWER_NOTICE_POPUP_TYPE_ATTACK_BONUS);
    EXPECT_NE(nullptr, bmLabel(popup, "攻击+50.0%"));
    EXPECT_NE(nullptr, bmLabel(popup, "第3层"));
    std::vector<std::string> before = texts(KwUIFactory::makeTotalAtkByValue(atk, 0));
    // The raised total is cut to a whole number and not rounded: a total of 101 would give 151.5
    // and show as 151.
    std::vector<std::string> after = texts(KwUIFactory::makeTotalAtkByValue(static_cast<int>(atk * 1.5f), 0));
    // Guards the front() calls below. Only the first text of the line-up is compared, once for the
    // plain total and once for the raised one.
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(showsText(popup, before.front()));
    EXPECT_TRUE(showsText(popup, after.front()));
}

TEST_F(TowerNotice, TheBonusOfTheDefenceTowerShowsTheDefence)
{
    // An eighth needs the decimal place: 0.125 must show as 12.5% and not as 12% or 13%.
    setExtra(103, 0.125f);
    player()->defYesterdayBestFloor = 103;
    EXPECT_NE(nullptr, bmLabel(open(TOWER_NOTICE_POPUP_TYPE_DEFENCE_BONUS), "防御+12.5%"));
}

TEST_F(TowerNotice, AFreeResetGoesAtOnceAndAPaidOneAsksFirst)
{
    // One of the three free resets is used, so the label must say 3 - 1 = 2.
    player()->atkTowerRefreshTimes = 1;
    KwTowerNoticePopup* popup = open(TOWER_NOTICE_POPUP_TYPE_ATTACK_START);
    EXPECT_EQ("今日还可免费重置2次", popup->getResetTimesLabel()->getString());
    ASSERT_NE(nullptr, layerShowing(popup, "PTTS_btn_chongxinpata.png"));
    // A free reset closes the popup on the tap itself, so the pointer is not used again until it
    // is set anew below.
    tap(popup->getResetButton());
    EXPECT_EQ(nullptr, headDialog());
    EXPECT_EQ(nullptr, findPopup<KwTowerNoticePopup>());
    ASSERT_TRUE(answered("resetTower"));
    // Tower type 1 in the request is the attack tower. This is checked while there is a single
    // reset request, before the paid one is sent.
    EXPECT_EQ(1, onlyParams("resetTower")->objectForKey("towerType")->integer);

    // Three of three used leaves 0 free. None lies above the allowance yet, so the question names
    // the bare base price of 50.
    player()->defTowerRefreshTimes = 3;
    popup = open(TOWER_NOTICE_POPUP_TYPE_DEFENCE_START);
    EXPECT_EQ("今日还可免费重置0次", popup->getResetTimesLabel()->getString());
    ASSERT_NE(nullptr, layerShowing(popup, "PTTS_btn_chongxinpata_02.png"));
    tap(popup->getResetButton());
    EXPECT_EQ("重置防御塔需要花费50元宝，确定吗？", dialogText());
    // The question keeps the popup it targets: yes closes it and resets.
    yes();
    EXPECT_EQ(nullptr, findPopup<KwTowerNoticePopup>());
    // The count includes the free reset from the first half, so two means that the confirmed one
    // was sent as well.
    ASSERT_TRUE(answered("resetTower", 2));
}

TEST_F(TowerNotice, TheResetAnswerRedrawsTheFreeResetsLeft)
{
    KwTowerNoticePopup* popup = open(TOWER_NOTICE_POPUP_TYPE_ATTACK_START);
    EXPECT_EQ("今日还可免费重置3次", popup->getResetTimesLabel()->getString());
    // The model changes first and the message follows, because the label is redrawn from the
    // player when the answer arrives: 3 - 2 = 1.
    player()->atkTowerRefreshTimes = 2;
    KwMessageManager::shared()->postMessage(MESSAGE_RESET_TOWER_SUCCESS, KwMessageObjectFromInt(1));
    EXPECT_EQ("今日还可免费重置1次", popup->getResetTimesLabel()->getString());
}

TEST_F(TowerNotice, OnTheRoofToBeResetThereIsNothingToContinue)
{
    // Floor 10 together with the reset flag makes the roof case. The end of the test keeps the
    // floor and clears the flag, which shows that the flag is what greys the button.
    player()->atkCurrentFloor = 10;
    player()->isResetAtkTower = true;
    KwTowerNoticePopup* popup = open(TOWER_NOTICE_POPUP_TYPE_ATTACK_START);
    EXPECT_TRUE(popup->getContinueButton()->isGreyScale());
    tap(popup->getContinueButton());
    // A tap on the grey button must do nothing at all: the same popup stays in front and no climb
    // opens.
    EXPECT_EQ(popup, findPopup<KwTowerNoticePopup>());
    EXPECT_EQ(nullptr, findWindow<KwFightTowerWindow>());
    // Resetting stays possible from here, and with no reset used it goes out without a question.
    tap(popup->getResetButton());
    EXPECT_TRUE(server->waitForCalls(1, kwtest::kPatienceMs, "resetTower"));

    player()->isResetAtkTower = false;
    EXPECT_FALSE(KwTowerNoticePopup::createWithType(TOWER_NOTICE_POPUP_TYPE_ATTACK_START)->getContinueButton()->isGreyScale());
}

TEST_F(TowerNotice, ContinuingPutsTheClimbInPlaceOfTheSelectionAndShowsTheBonus)
{
    // The selection lies under the popup so that the test can see it go when the climb takes its
    // place.
    ui()->pushWindow(KwTowerSelectWindow::create());
    // A floor reached yesterday is what brings up the bonus popup after the climb has opened.
    player()->atkYesterdayBestFloor = 2;
    KwTowerNoticePopup* popup = open(TOWER_NOTICE_POPUP_TYPE_ATTACK_START);
    tap(popup->getContinueButton());
    EXPECT_EQ(1, bus->count(MESSAGE_TUTORIAL_TOWER_FIGHT_START));
    EXPECT_EQ(nullptr, findWindow<KwTowerSelectWindow>());
    KwFightTowerWindow* climb = findWindow<KwFightTowerWindow>();
    ASSERT_NE(nullptr, climb);
    // The climb starts on the current floor given in SetUp(), which is 4, and not on yesterday's
    // floor 2.
    EXPECT_EQ(4u, climb->getCurrentFloor()->floor);
    KwTowerNoticePopup* bonus = findPopup<KwTowerNoticePopup>();
    ASSERT_NE(nullptr, bonus);
    // The start notice and the bonus are popups of one class, so the kind has to be compared to
    // know that the first gave way to the second.
    EXPECT_EQ(TOWER_NOTICE_POPUP_TYPE_ATTACK_BONUS, bonus->getNoticeType());
}

TEST_F(TowerNotice, TheClearedPopupNamesItsTower)
{
    EXPECT_NE(nullptr, sprite(KwTowerFinishPopup::popup(TOWER_TYPE_ATTACK), "PTTS_qianggong.png"));
    KwTowerFinishPopup* defence = KwTowerFinishPopup::popup(TOWER_TYPE_DEFENCE);
    EXPECT_NE(nullptr, sprite(defence, "PTTS_sishou.png"));
    // Looking for the other tower's picture as well catches a popup that shows both.
    EXPECT_EQ(nullptr, sprite(defence, "PTTS_qianggong.png"));
}

} // namespace
