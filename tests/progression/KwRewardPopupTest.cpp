// The reward card popup through the real UI manager and HUD: which second button a reward
// gets, the amount badge, the award sound, and where each button leads.
#include <gtest/gtest.h>

#include <string>

#include "BusRecorder.h"
#include "Engine.h"
#include "ScreenTest.h"
#include "VxButton.h"
#include "bag/KwBagWindow.h"
#include "bag/KwChestWindow.h"
#include "data/KwAward.h"
#include "generals/KwUpgradeCandidatePopup.h"
#include "generals/KwWuJiangYingWindow.h"
#include "progression/KwRewardPopup.h"
#include "store/KwShopWindow.h"

namespace {

// Checks the reward card popup from the choice of its second button to the place each button leads
// to. The button depends on the new-card flag for generals, weapons and armour, and on the item
// type for items, so the four item IDs here stand for one type each and for a missing row. Tests
// that press a button call its handler directly, let time run and then look at the popups and
// windows that remain. The case tables hold function pointers, so a reward is made only when its
// case runs.
constexpr unsigned kChestItem = 590901;   // item type 20
constexpr unsigned kPromoteItem = 590902; // item type 22
constexpr unsigned kPlainItem = 503001;   // item type 3 in the fixture table
constexpr unsigned kMissingItem = 599999; // not in the table

class RewardPopupTest : public kwtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The chest and promote items are put into the table with the types the popup looks for.
        // The missing item is deliberately not added, to try the fallback.
        addItem(kChestItem, KwRewardPopup::ITEM_TYPE_CHEST);
        addItem(kPromoteItem, KwRewardPopup::ITEM_TYPE_PROMOTE);
    }
    // A plain popup beneath the reward, and the reward in front of it.
    KwRewardPopup* rewardOverAnotherPopup(KwRewardPopup* reward)
    {
        KwPopup* beneath = new KwPopup();
        beneath->init(ui()->allocateTouchPriority());
        // After autorelease this function owns the popup no longer, so it has to be pushed before
        // the pool is drained. The list then keeps it.
        beneath->autorelease();
        ui()->pushPopupAtFront(beneath);
        ui()->pushPopupAtFront(reward);
        step.seconds(1.0f);
        return reward;
    }
    KwPopup* frontPopup()
    {
        const engine::Array* popups = ui()->getPopups();
        // Index 0 is the front. The empty list is handled first, as there is no object to ask for
        // then.
        return popups->count() ? static_cast<KwPopup*>(popups->objectAtIndex(0)) : nullptr;
    }
};

} // namespace

TEST_F(RewardPopupTest, TheSecondButtonFollowsTheNewCardFlagForCardsAndTheItemTypeForItems)
{
    struct Case {
        const char* name;
        unsigned kind, id;
        bool isNew;
        const char* frame;
        float width, height;
    } cases[] = {
        {"new general", 0, 77, true, "btn_quwujiangying.png", 72, 32},
        {"seen general", 0, 77, false, "HDJL_btn4.png", 72, 32},
        {"new weapon", 1, 2001, true, "btn_quwujiangying.png", 72, 32},
        {"seen armour", 2, 3001, false, "HDJL_btn4.png", 72, 32},
        {"chest item", 3, kChestItem, true, "HDJL_btn_chest.png", 86, 33},
        {"promote item", 3, kPromoteItem, false, "HDJL_btn_qushengpin.png", 78, 34},
        {"plain item", 3, kPlainItem, true, "HDJL_btn5.png", 72, 32},
        {"item the table lacks", 3, kMissingItem, true, "HDJL_btn5.png", 72, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KwRewardPopup* popup = nullptr;
        switch (c.kind) {
        case 0: popup = KwRewardPopup::rewardPopupWithGeneralID(c.id, c.isNew); break;
        case 1: popup = KwRewardPopup::rewardPopupWithWeaponTypeID(c.id, c.isNew); break;
        case 2: popup = KwRewardPopup::rewardPopupWithArmorTypeID(c.id, c.isNew); break;
        default: popup = KwRewardPopup::rewardPopupWithItemTypeIDAndAmount(c.id, 1, c.isNew); break;
        }
        ASSERT_NE(nullptr, popup->getSecondButton());
        // The frames are C strings, so they are compared by content and not by address.
        EXPECT_STREQ(c.frame, popup->getSecondButtonFrame());
        EXPECT_FLOAT_EQ(c.width, popup->getSecondButton()->getContentSize().width);
        EXPECT_FLOAT_EQ(c.height, popup->getSecondButton()->getContentSize().height);
        // The two places are the same in every case. Only the picture and size of the second
        // button change, such as 86 x 33 for a chest.
        EXPECT_FLOAT_EQ(310, popup->getSecondButton()->getPositionX());
        EXPECT_FLOAT_EQ(170, popup->getReceivedButton()->getPositionX());
        EXPECT_NE(nullptr, popup->getCardFrame());
    }
}

TEST_F(RewardPopupTest, OnlyANonZeroAmountGetsItsBadge)
{
    // An amount of 0 leaves out both the badge and the number. A general, made without any amount,
    // has no badge either, while 12 shows both.
    KwRewardPopup* none = KwRewardPopup::rewardPopupWithItemTypeIDAndAmount(kPlainItem, 0, true);
    EXPECT_EQ(nullptr, none->getCardFrame()->getChildByTag(KwRewardPopup::BADGE_TAG));
    EXPECT_EQ(nullptr, none->getCardFrame()->getChildByTag(KwRewardPopup::AMOUNT_TAG));
    KwRewardPopup* general = KwRewardPopup::rewardPopupWithGeneralID(77, true);
    EXPECT_EQ(nullptr, general->getCardFrame()->getChildByTag(KwRewardPopup::BADGE_TAG));
    KwRewardPopup* twelve = KwRewardPopup::rewardPopupWithItemTypeIDAndAmount(kPlainItem, 12, true);
    EXPECT_NE(nullptr, twelve->getCardFrame()->getChildByTag(KwRewardPopup::BADGE_TAG));
    EXPECT_EQ("12", labelText(twelve->getCardFrame()->getChildByTag(KwRewardPopup::AMOUNT_TAG)));
}

TEST_F(RewardPopupTest, EnteringPlaysTheAwardSoundInsteadOfTheOpeningOne)
{
    hud();
    ui()->pushPopupAtFront(KwRewardPopup::rewardPopupWithGeneralID(77, true));
    step.frames(1);
    EXPECT_EQ(1u, engine::AudioEngine::shared()->effectCount(KwRewardPopup::AWARD_SOUND));
    // The award sound has to replace the usual opening sound, so the count of the latter must stay
    // at 0; checking only the first would miss both playing together.
    EXPECT_EQ(0u, engine::AudioEngine::shared()->effectCount(KwPopup::OPEN_SOUND));
    EXPECT_FALSE(findPopup<KwRewardPopup>()->isConsumeKeyBack());
}

TEST_F(RewardPopupTest, CampAndChestCloseOnlyThisPopupWhileTheBagClosesEveryOne)
{
    struct Case {
        const char* name;
        KwRewardPopup* (*make)();
        void (KwRewardPopup::*press)(engine::Object*);
        // Says whether the plain popup under the reward survives the press. Only the bag button
        // clears it away along with the reward.
        bool beneathStays;
        bool (*opened)(RewardPopupTest*);
    } cases[] = {
        {"camp", [] { return KwRewardPopup::rewardPopupWithGeneralID(77, true); },
         &KwRewardPopup::_onClickWuJiangYingBtn, true,
         [](RewardPopupTest* t) { return t->findWindow<KwWuJiangYingWindow>() != nullptr; }},
        {"reinforce", [] { return KwRewardPopup::rewardPopupWithGeneralID(77, false); },
         &KwRewardPopup::_onClickQianghuaBtn, true,
         [](RewardPopupTest* t) { return t->findWindow<KwWuJiangYingWindow>() != nullptr; }},
        {"chest", [] { return KwRewardPopup::rewardPopupWithItemTypeIDAndAmount(kChestItem, 1, true); },
         &KwRewardPopup::_onClickOpenChestBtn, true,
         [](RewardPopupTest* t) { return t->findWindow<KwChestWindow>() != nullptr; }},
        {"bag", [] { return KwRewardPopup::rewardPopupWithItemTypeIDAndAmount(kPlainItem, 1, true); },
         &KwRewardPopup::_onClickOpenBagBtn, false,
         [](RewardPopupTest* t) { return t->findWindow<KwBagWindow>() != nullptr; }},
        {"received", [] { return KwRewardPopup::rewardPopupWithGeneralID(77, true); },
         &KwRewardPopup::_onClickShoudaoBtn, true, [](RewardPopupTest*) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui()->removeAllUI();
        // The reward is made after removeAllUI, so each case begins with exactly two popups, the
        // plain one and the reward in front of it.
        KwRewardPopup* reward = rewardOverAnotherPopup(c.make());
        (reward->*c.press)(nullptr);
        step.seconds(0.5f);
        EXPECT_EQ(nullptr, findPopup<KwRewardPopup>());
        // Waiting popups count too, because the one beneath may be in either list once the reward
        // has gone.
        EXPECT_EQ(c.beneathStays ? 1u : 0u, ui()->getPopups()->count() + ui()->getWaitingPopups()->count());
        EXPECT_TRUE(c.opened(this));
    }
}

// The window a button leads to takes the place of the one the player is looking at: with
// the shop under the chest window, the shop stays and the chest window goes.
TEST_F(RewardPopupTest, TheNewWindowReplacesTheFrontWindowAndKeepsTheOnesUnderIt)
{
    hud();
    const struct {
        const char* name;
        KwRewardPopup* (*make)();
        void (KwRewardPopup::*press)(engine::Object*);
        bool (*isOpened)(engine::Object*);
    } cases[] = {
        {"camp", [] { return KwRewardPopup::rewardPopupWithGeneralID(77, true); },
         &KwRewardPopup::_onClickWuJiangYingBtn, [](engine::Object* w) { return dynamic_cast<KwWuJiangYingWindow*>(w) != nullptr; }},
        {"reinforce", [] { return KwRewardPopup::rewardPopupWithGeneralID(77, false); },
         &KwRewardPopup::_onClickQianghuaBtn, [](engine::Object* w) { return dynamic_cast<KwWuJiangYingWindow*>(w) != nullptr; }},
        {"chest", [] { return KwRewardPopup::rewardPopupWithItemTypeIDAndAmount(kChestItem, 1, true); },
         &KwRewardPopup::_onClickOpenChestBtn, [](engine::Object* w) { return dynamic_cast<KwChestWindow*>(w) != nullptr; }},
        {"bag", [] { return KwRewardPopup::rewardPopupWithItemTypeIDAndAmount(kPlainItem, 1, true); },
         &KwRewardPopup::_onClickOpenBagBtn, [](engine::Object* w) { return dynamic_cast<KwBagWindow*>(w) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui()->removeAllUI();
        // The order of the pushes matters: the shop comes first and lands at index 0, the chest
        // window over it at index 1. After the press there must still be two windows, with the
        // opened one at index 1.
        ui()->pushWindow(KwShopWindow::windowWithMerchandiseListType(3));
        ui()->pushWindow(KwChestWindow::create());
        KwRewardPopup* reward = c.make();
        ui()->pushPopupAtFront(reward);
        step.seconds(1.0f);
        (reward->*c.press)(nullptr);
        step.seconds(0.5f);
        const engine::Array* windows = ui()->getWindows();
        ASSERT_EQ(2u, windows->count());
        EXPECT_NE(nullptr, dynamic_cast<KwShopWindow*>(windows->objectAtIndex(0)));
        EXPECT_TRUE(c.isOpened(windows->objectAtIndex(1)));

        // Over the city alone the window is simply opened.
        ui()->removeAllUI();
        // A second reward is needed, since the press above closed the first. With no window open
        // beforehand the count goes from 0 to 1 and nothing is replaced.
        reward = c.make();
        ui()->pushPopupAtFront(reward);
        step.seconds(1.0f);
        (reward->*c.press)(nullptr);
        step.seconds(0.5f);
        ASSERT_EQ(1u, ui()->getWindows()->count());
        EXPECT_TRUE(c.isOpened(ui()->getWindows()->objectAtIndex(0)));
    }
}

TEST_F(RewardPopupTest, PromoteBelowTheRebirthLevelOnlyTellsTheLevelAndAtItOpensTheQualityUpgrade)
{
    hud();
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_UPGRADE_QUALITY_CLICKED});
    // Level 14 is one below the limit of 15. The press only shows the notice: the reward stays in
    // front, nothing goes on the bus and no window opens, so the same reward can be pressed again
    // at level 15.
    player()->level = 14;
    KwRewardPopup* reward = rewardOverAnotherPopup(KwRewardPopup::rewardPopupWithItemTypeIDAndAmount(kPromoteItem, 1, true));
    reward->_onClickShengPinBtn(nullptr);
    step.frames(2);
    EXPECT_EQ(std::vector<std::string>{"主公达到15级开启转生"}, notices());
    EXPECT_EQ(reward, frontPopup());
    EXPECT_TRUE(bus.ids().empty());
    EXPECT_EQ(nullptr, findWindow<KwUpgradeCandidatePopup>());

    player()->level = 15;
    reward->_onClickShengPinBtn(nullptr);
    step.seconds(0.5f);
    // At level 15 the press clears every popup, including the plain one under the reward, before
    // the test looks for the upgrade window.
    EXPECT_EQ(0u, ui()->getPopups()->count() + ui()->getWaitingPopups()->count());
    EXPECT_EQ(std::vector<int>{MESSAGE_TUTORIAL_UPGRADE_QUALITY_CLICKED}, bus.ids());
    // Despite its name this class is looked up among the windows, not the popups.
    EXPECT_NE(nullptr, findWindow<KwUpgradeCandidatePopup>());
}

TEST_F(RewardPopupTest, ThreeAwardsGiveThreePopupsAndEachReceivedPressRevealsTheNext)
{
    hud();
    // The awards differ only in their last field, the amount, which serves as a mark to tell the
    // three popups apart.
    KwAward awards[] = {{3, 0, kPlainItem, true, 1}, {3, 0, kPlainItem, true, 2}, {3, 0, kPlainItem, true, 3}};
    for (KwAward& award : awards) postOnBus(MESSAGE_AWARD_RECEIVED, &award);
    step.seconds(1.0f);
    // The last award posted stands in front, so the amounts come up as 3, 2, 1. Each press must
    // bring exactly the next one to the front and onto the stage, and after the third no reward
    // popup is left.
    for (int shown = 3; shown >= 1; --shown) {
        SCOPED_TRACE(shown);
        auto* front = dynamic_cast<KwRewardPopup*>(frontPopup());
        ASSERT_NE(nullptr, front);
        EXPECT_EQ(shown, front->getAmount());
        EXPECT_TRUE(front->getParent() != nullptr);
        front->_onClickShoudaoBtn(nullptr);
        step.seconds(0.5f);
    }
    EXPECT_EQ(nullptr, findPopup<KwRewardPopup>());
}
