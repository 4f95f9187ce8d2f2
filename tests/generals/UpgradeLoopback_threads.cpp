// The raising screens against the sample game server on loopback: a star raised by pill from
// the HUD's upgrade button, a decomposition with its result popup and a random-skill reset,
// each through the screens' own requests.
#include <gtest/gtest.h>

#include "SampleServerFixture.h"
#include "NodeSearch.h"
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

// In the lord of the raising tour: a 3-star general of level 30 (shu) with a random skill, two
// unarmed 3-star generals, five star pills and a talisman.
constexpr unsigned kRaised = 3;
// The general of the first slot, with a random skill of its own.
constexpr unsigned kArmed = 1;

// Every test starts with the lord of raising-lord.json already entered. Handlers are called
// directly on the screens, framesUntil then runs frames until the server's answer shows its
// effect, and the player model is compared with values read before the request.
class UpgradeLoopback : public kwtest::SampleServerTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since entering as the lord relies on the fixture it
        // prepares.
        SampleServerTest::SetUp();
        enterAsLord("raising-lord.json");
    }
    // Finds what a tap on a general's card would hit. The card carries the general's id as its
    // tag, and the touchable sprite is a direct child of it. The result is null both when no card
    // has the id and when the card has no such child.
    static engine::Object* areaIn(engine::Node* list, unsigned id)
    {
        for (engine::Node* card : list->getChildren())
            if (static_cast<unsigned>(card->getTag()) == id)
                for (engine::Node* inner : card->getChildren())
                    if (dynamic_cast<VxTouchableSpriteSimple*>(inner)) return inner;
        return nullptr;
    }
};

TEST_F(UpgradeLoopback, TheHudsUpgradeButtonLeadsToAStarRaisedByPill)
{
    KwPlayer* lord = KwPlayer::shared();
    ASSERT_NE(nullptr, lord->getGeneralAttribute(kRaised));
    // The type id is copied now because the general's record is expected to hold another one after
    // the star is raised.
    const unsigned typeBefore = lord->getGeneralAttribute(kRaised)->typeID;
    KwMainUI::shared()->_openUpgradeSelectPopup();
    ASSERT_NE(nullptr, findPopup<KwUpgradeSelectPopup>());
    // Every screen is looked up again after a click, since the click may have closed the one
    // before and put another in its place.
    findPopup<KwUpgradeSelectPopup>()->_onUpgradeStarClick(nullptr);
    ASSERT_NE(nullptr, findWindow<KwUpgradeCandidatePopup>());
    findWindow<KwUpgradeCandidatePopup>()->_openSelectCardPopup(nullptr);
    KwSelectWuJiangPopup* select = findPopup<KwSelectWuJiangPopup>();
    ASSERT_NE(nullptr, select);
    // The selection opens on wei; the general is on the page of its own camp.
    select->setSwitchByNation(lord->getGeneralAttribute(kRaised)->general->camps);
    engine::Object* card = areaIn(select->getCardList()->_internalNode, kRaised);
    ASSERT_NE(nullptr, card) << "the general is not on its camp's page";
    // Choosing the card leads back to an upgrade window, this time in the star mode for the chosen
    // general, which the next lines check before a pill is spent.
    select->clickGeneralCard(card);
    KwUpgradeCandidatePopup* upgrade = findWindow<KwUpgradeCandidatePopup>();
    ASSERT_NE(nullptr, upgrade);
    ASSERT_EQ(UPGRADE_POPUP_TYPE_STAR, upgrade->getType());
    upgrade->_onUpgradeStarByPill(nullptr); // the dialog's yes (the general has a random skill)
    // The answer comes over the socket some frames later, so nothing can be checked straight after
    // the call. The assertion stops the test on a timeout, before the popup's pointer is used.
    ASSERT_TRUE(framesUntil([this] { return findPopup<KwGeneralUpgradeResultPopup>() != nullptr; }));
    EXPECT_EQ(kRaised, findPopup<KwGeneralUpgradeResultPopup>()->getResult()->generalID);
    EXPECT_NE(typeBefore, lord->getGeneralAttribute(kRaised)->typeID);
    // Five pills were in the bag and two remain, so this star cost three.
    EXPECT_EQ(2u, lord->getItemCountInBag(KwUpgradeCandidatePopup::STAR_PILL_ITEM));
    EXPECT_NE(nullptr, findWindow<KwUpgradeCandidatePopup>()); // kept under the result
}

TEST_F(UpgradeLoopback, ADecompositionShowsItsSoulsAndTheGeneralsAreGone)
{
    KwPlayer* lord = KwPlayer::shared();
    KwUIManager::shared()->pushWindow(KwGeneralDegradationPopup::popup(DEGRADATION_POPUP_TYPE_DECOMPOSE));
    KwGeneralDegradationPopup* decompose = findWindow<KwGeneralDegradationPopup>();
    ASSERT_NE(nullptr, decompose);
    // Each call picks one general for the decomposition; the card's touch area is passed as the
    // sender, as a real tap would do.
    for (unsigned id : {4u, 5u}) decompose->_onGeneralClick(areaIn(decompose->getCardList()->_internalNode, id));
    // The amount is read before the request, so the check further down needs no knowledge of how
    // many souls a general yields, just that there are more.
    const unsigned lowBefore = lord->getSoulAmountWithSoulType(SOUL_TYPE_LOW);
    decompose->_onDieGeneralBtnClick(nullptr);
    ASSERT_TRUE(framesUntil([this] { return findPopup<KwResloveGeneralResultPopup>() != nullptr; }));
    EXPECT_EQ(nullptr, lord->getGeneralAttribute(4));
    EXPECT_EQ(nullptr, lord->getGeneralAttribute(5));
    EXPECT_GT(lord->getSoulAmountWithSoulType(SOUL_TYPE_LOW), lowBefore);
    // Two generals were given up, yet the result holds a single soul entry.
    EXPECT_EQ(1u, findPopup<KwResloveGeneralResultPopup>()->getResult()->souls.size());
    // The decomposition window stays open under its result.
    EXPECT_NE(nullptr, findWindow<KwGeneralDegradationPopup>());
}

TEST_F(UpgradeLoopback, ARandomSkillResetSpendsTheTalismanAndRollsToTheNewSkill)
{
    KwPlayer* lord = KwPlayer::shared();
    KwUIManager::shared()->pushPopupAtFront(KwRandomSkillResetPopup::popupWithGeneralID(kRaised));
    KwRandomSkillResetPopup* reset = findPopup<KwRandomSkillResetPopup>();
    ASSERT_NE(nullptr, reset);
    reset->_onResetClick(nullptr);
    // Waiting for the message, not for a popup: this reset opens no new screen, and its success is
    // seen on the bus.
    ASSERT_TRUE(framesUntil([this] { return bus->count(MESSAGE_RANDOM_SKILL_RESET_SUCCESS) > 0; }));
    EXPECT_EQ(0u, lord->getWakeCoinCount());
    // Nine seconds cover the longest roll. By the reel's timing the steps take 3 + 1 + (k + half)
    // / n + 2 seconds; the third term stays below 1.5, so the reel stops within 7.5 seconds and
    // the rest is left for the description.
    seconds(9);
    EXPECT_FALSE(reset->isRolling());
    EXPECT_EQ(lord->getGeneralAttribute(kRaised)->randomSkillTypeID, reset->getShownSkill());
    // The one talisman is gone, so the price line of the still open popup must have changed to
    // gold.
    EXPECT_EQ("main_gold.png", static_cast<engine::Sprite*>(reset->getCostIcon())->getFrameName());
}

TEST_F(UpgradeLoopback, FromTheGeneralWindowTheTalismanPaysOnceThenGoldAfterADialogAndTheWindowShowsTheNewSkill)
{
    KwPlayer* lord = KwPlayer::shared();
    // Gold and price are read before the first reset, so both payments are measured from the same
    // starting amount.
    const unsigned goldBefore = lord->gold;
    const unsigned price = KwStaticInfo::shared()->getConfig("randomskill_cost");
    KwUIManager* ui = KwUIManager::shared();
    ui->pushWindow(KwWuJiangInfoWindow::windowWithGeneralID(kArmed, 0, true));
    KwWuJiangInfoWindow* info = findWindow<KwWuJiangInfoWindow>();
    ASSERT_NE(nullptr, info);
    info->_onRandomSkillClick(nullptr);
    KwRandomSkillResetPopup* reset = findPopup<KwRandomSkillResetPopup>();
    ASSERT_NE(nullptr, reset);

    reset->_onResetClick(nullptr);
    EXPECT_EQ(0u, ui->getDialogs()->count()); // the talisman pays without asking
    // The bus keeps counting through the whole test, so the first answer is awaited as a count of
    // 1 and the second as 2.
    ASSERT_TRUE(framesUntil([this] { return bus->count(MESSAGE_RANDOM_SKILL_RESET_SUCCESS) == 1; }));
    EXPECT_EQ(0u, lord->getWakeCoinCount());
    // A reset paid by talisman leaves the gold untouched.
    EXPECT_EQ(goldBefore, lord->gold);
    seconds(9);
    // An assertion and not an expectation: taps during a roll do nothing, so the second reset
    // would never open its dialog if the reel were still moving.
    ASSERT_FALSE(reset->isRolling());

    reset->_onResetClick(nullptr);
    ASSERT_EQ(1u, ui->getDialogs()->count());
    KwDialog* ask = static_cast<KwDialog*>(ui->getDialogs()->objectAtIndex(0));
    // Closing the dialog through its first button is the yes that sends the request for gold.
    ask->closeDialog(ask->getFirstButton());
    ASSERT_TRUE(framesUntil([this] { return bus->count(MESSAGE_RANDOM_SKILL_RESET_SUCCESS) == 2; }));
    // The amounts are unsigned, so the lord's file must hold at least the price in gold, or the
    // expected value would wrap round.
    EXPECT_EQ(goldBefore - price, lord->gold);
    seconds(9);
    EXPECT_FALSE(reset->isRolling());
    // Read from the model after the second answer, because the server chooses the skill and the
    // test cannot know it beforehand.
    const unsigned rolled = lord->getGeneralAttribute(kArmed)->randomSkillTypeID;
    EXPECT_EQ(rolled, reset->getShownSkill());

    // The general's window under the popup drew its details again with the skill now held.
    KwStaticInfo* tables = KwStaticInfo::shared();
    auto skill = tables->skills().find(rolled);
    // The entry is dereferenced on the next line, so a skill missing from the table has to stop
    // the test here.
    ASSERT_NE(tables->skills().end(), skill);
    // The search is limited to the window's own tab node, so the same name shown in the popup
    // above cannot satisfy it.
    EXPECT_NE(nullptr, kwtest::NodeSearch::ttfLabel(info->getTabNode(), tables->getTextByID(skill->second->name)));
}

} // namespace
