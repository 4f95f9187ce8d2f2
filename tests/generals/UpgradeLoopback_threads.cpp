// The raising screens against the sample game server on loopback: a star raised by pill from
// the HUD's upgrade button, a decomposition with its result popup and a random-skill reset,
// each through the screens' own requests.
#include <gtest/gtest.h>

#include <atomic>

#include "KwSampleServer.h"
#include "LogicFixture.h"
#include "NodeSearch.h"
#include "TempDir.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxTouchableSpriteSimple.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "data/KwResolveGeneralResult.h"
#include "data/KwUpgradeGeneralResult.h"
#include "generals/KwGeneralDegradationPopup.h"
#include "generals/KwGeneralUpgradeResultPopup.h"
#include "generals/KwRandomSkillResetPopup.h"
#include "generals/KwResloveGeneralResultPopup.h"
#include "generals/KwSelectWuJiangPopup.h"
#include "generals/KwUpgradeCandidatePopup.h"
#include "generals/KwUpgradeSelectPopup.h"
#include "generals/KwWuJiangInfoWindow.h"
#include "logic/KwLogic.h"
#include "shell/KwDialog.h"
#include "shell/KwServerItem.h"
#include "shell/KwServerManager.h"
#include "shell/KwUIManager.h"

namespace {

// In the lord of the raising tour: a 3-star general of level 30 (wei) with a random skill, two
// unarmed 3-star generals, five star pills and a talisman.
constexpr unsigned kRaised = 3;
// The general of the first slot, with a random skill of its own.
constexpr unsigned kArmed = 1;

class UpgradeLoopback : public kwtest::LogicTest {
protected:
    void SetUp() override
    {
        LogicTest::SetUp();
        KwSampleServerOptions options;
        options.stateDir = state.path() + "state";
        ASSERT_TRUE(sample.start(options));
        sample.gameServer("1")->setClock([this] { return now.load(); });
        ASSERT_TRUE(sample.seedLord("1", userID, std::string(KW_FIXTURES_DIR) + "/../../host/tours/raising-lord.json"));
        // The game enters through the sample server in place of the scripted one.
        KwServerManager::shared()->getSelectedServer()->address = sample.gameAddress("1");
        enterGame();
    }
    void TearDown() override
    {
        KwUIManager::shared()->removeAllUI();
        LogicTest::TearDown();
        sample.stop();
    }
    template <typename T>
    T* front() const
    {
        for (engine::Object* o : *KwUIManager::shared()->getPopups())
            if (T* p = dynamic_cast<T*>(o)) return p;
        return nullptr;
    }
    template <typename T>
    T* window() const
    {
        for (engine::Object* o : *KwUIManager::shared()->getWindows())
            if (T* w = dynamic_cast<T*>(o)) return w;
        return nullptr;
    }
    static engine::Object* areaIn(engine::Node* list, unsigned id)
    {
        for (engine::Node* card : list->getChildren())
            if (static_cast<unsigned>(card->getTag()) == id)
                for (engine::Node* inner : card->getChildren())
                    if (dynamic_cast<VxTouchableSpriteSimple*>(inner)) return inner;
        return nullptr;
    }

    kwtest::TempDir state;
    KwSampleServer sample;
    std::atomic<long long> now{1000000};
};

TEST_F(UpgradeLoopback, TheHudsUpgradeButtonLeadsToAStarRaisedByPill)
{
    KwPlayer* lord = KwPlayer::shared();
    ASSERT_NE(nullptr, lord->getGeneralAttribute(kRaised));
    const unsigned typeBefore = lord->getGeneralAttribute(kRaised)->typeID;
    KwMainUI::shared()->_openUpgradeSelectPopup();
    ASSERT_NE(nullptr, front<KwUpgradeSelectPopup>());
    front<KwUpgradeSelectPopup>()->_onUpgradeStarClick(nullptr);
    ASSERT_NE(nullptr, window<KwUpgradeCandidatePopup>());
    window<KwUpgradeCandidatePopup>()->_openSelectCardPopup(nullptr);
    KwSelectWuJiangPopup* select = front<KwSelectWuJiangPopup>();
    ASSERT_NE(nullptr, select);
    select->clickGeneralCard(areaIn(select->getCardList()->_internalNode, kRaised));
    KwUpgradeCandidatePopup* upgrade = window<KwUpgradeCandidatePopup>();
    ASSERT_NE(nullptr, upgrade);
    ASSERT_EQ(UPGRADE_POPUP_TYPE_STAR, upgrade->getType());
    upgrade->_onUpgradeStarByPill(nullptr); // the dialog's yes (the general has a random skill)
    ASSERT_TRUE(framesUntil([this] { return front<KwGeneralUpgradeResultPopup>() != nullptr; }));
    EXPECT_EQ(kRaised, front<KwGeneralUpgradeResultPopup>()->getResult()->generalID);
    EXPECT_NE(typeBefore, lord->getGeneralAttribute(kRaised)->typeID);
    EXPECT_EQ(2u, lord->getItemCountInBag(KwUpgradeCandidatePopup::STAR_PILL_ITEM));
    EXPECT_NE(nullptr, window<KwUpgradeCandidatePopup>()); // kept under the result
}

TEST_F(UpgradeLoopback, ADecompositionShowsItsSoulsAndTheGeneralsAreGone)
{
    KwPlayer* lord = KwPlayer::shared();
    KwUIManager::shared()->pushWindow(KwGeneralDegradationPopup::popup(DEGRADATION_POPUP_TYPE_DECOMPOSE));
    KwGeneralDegradationPopup* decompose = window<KwGeneralDegradationPopup>();
    ASSERT_NE(nullptr, decompose);
    for (unsigned id : {4u, 5u}) decompose->_onGeneralClick(areaIn(decompose->getCardList()->_internalNode, id));
    const unsigned lowBefore = lord->getSoulAmountWithSoulType(SOUL_TYPE_LOW);
    decompose->_onDieGeneralBtnClick(nullptr);
    ASSERT_TRUE(framesUntil([this] { return front<KwResloveGeneralResultPopup>() != nullptr; }));
    EXPECT_EQ(nullptr, lord->getGeneralAttribute(4));
    EXPECT_EQ(nullptr, lord->getGeneralAttribute(5));
    EXPECT_GT(lord->getSoulAmountWithSoulType(SOUL_TYPE_LOW), lowBefore);
    EXPECT_EQ(1u, front<KwResloveGeneralResultPopup>()->getResult()->souls.size());
    EXPECT_NE(nullptr, window<KwGeneralDegradationPopup>());
}

TEST_F(UpgradeLoopback, ARandomSkillResetSpendsTheTalismanAndRollsToTheNewSkill)
{
    KwPlayer* lord = KwPlayer::shared();
    KwUIManager::shared()->pushPopupAtFront(KwRandomSkillResetPopup::popupWithGeneralID(kRaised));
    KwRandomSkillResetPopup* reset = front<KwRandomSkillResetPopup>();
    ASSERT_NE(nullptr, reset);
    reset->_onResetClick(nullptr);
    ASSERT_TRUE(framesUntil([this] { return bus->count(MESSAGE_RANDOM_SKILL_RESET_SUCCESS) > 0; }));
    EXPECT_EQ(0u, lord->getWakeCoinCount());
    seconds(9);
    EXPECT_FALSE(reset->isRolling());
    EXPECT_EQ(lord->getGeneralAttribute(kRaised)->randomSkillTypeID, reset->getShownSkill());
    EXPECT_EQ("main_gold.png", static_cast<engine::Sprite*>(reset->getCostIcon())->getFrameName());
}

TEST_F(UpgradeLoopback, FromTheGeneralWindowTheTalismanPaysOnceThenGoldAfterADialogAndTheWindowShowsTheNewSkill)
{
    KwPlayer* lord = KwPlayer::shared();
    const unsigned goldBefore = lord->gold;
    const unsigned price = KwStaticInfo::shared()->getConfig("randomskill_cost");
    KwUIManager* ui = KwUIManager::shared();
    ui->pushWindow(KwWuJiangInfoWindow::windowWithGeneralID(kArmed, 0, true));
    KwWuJiangInfoWindow* info = window<KwWuJiangInfoWindow>();
    ASSERT_NE(nullptr, info);
    info->_onRandomSkillClick(nullptr);
    KwRandomSkillResetPopup* reset = front<KwRandomSkillResetPopup>();
    ASSERT_NE(nullptr, reset);

    reset->_onResetClick(nullptr);
    EXPECT_EQ(0u, ui->getDialogs()->count()); // the talisman pays without asking
    ASSERT_TRUE(framesUntil([this] { return bus->count(MESSAGE_RANDOM_SKILL_RESET_SUCCESS) == 1; }));
    EXPECT_EQ(0u, lord->getWakeCoinCount());
    EXPECT_EQ(goldBefore, lord->gold);
    seconds(9);
    ASSERT_FALSE(reset->isRolling());

    reset->_onResetClick(nullptr);
    ASSERT_EQ(1u, ui->getDialogs()->count());
    KwDialog* ask = static_cast<KwDialog*>(ui->getDialogs()->objectAtIndex(0));
    ask->closeDialog(ask->getFirstButton());
    ASSERT_TRUE(framesUntil([this] { return bus->count(MESSAGE_RANDOM_SKILL_RESET_SUCCESS) == 2; }));
    EXPECT_EQ(goldBefore - price, lord->gold);
    seconds(9);
    EXPECT_FALSE(reset->isRolling());
    const unsigned rolled = lord->getGeneralAttribute(kArmed)->randomSkillTypeID;
    EXPECT_EQ(rolled, reset->getShownSkill());

    // The general's window under the popup drew its details again with the skill now held.
    KwStaticInfo* tables = KwStaticInfo::shared();
    auto skill = tables->skills().find(rolled);
    ASSERT_NE(tables->skills().end(), skill);
    EXPECT_NE(nullptr, kwtest::NodeSearch::ttfLabel(info->getTabNode(), tables->getTextByID(skill->second->name)));
}

} // namespace
