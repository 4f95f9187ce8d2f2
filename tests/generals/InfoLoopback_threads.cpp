// A general's window and recruiting against the sample game server on loopback: a new lord
// recruits until two generals have come, opens the first from the result strip and feeds it the
// second, and sees its level rise and the grid drawn again without the fed card.
#include <gtest/gtest.h>

#include <algorithm>

#include "SampleServerFixture.h"
#include "VxScrollLayer.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "generals/KwGeneralHuntWindow.h"
#include "generals/KwWuJiangInfoWindow.h"
#include "logic/KwLogic.h"
#include "shell/KwUIManager.h"

namespace {

class InfoLoopback : public kwtest::SampleServerTest {};

TEST_F(InfoLoopback, RecruitsOpensTheResultAndFeedsItACard)
{
    logic->createPlayerStart(1, "曹操");
    ASSERT_TRUE(framesUntil([this] { return bus->count(MESSAGE_CREATE_USER_SUCCESS) > 0; }));
    logic->setInGame(true);
    showHud();
    KwPlayer* lord = KwPlayer::shared();
    // A new lord has the first trader.
    lord->huntIDs = {KwGeneralHuntWindow::GeneralHuntList[0]};
    KwGeneralHuntWindow* hunt = KwGeneralHuntWindow::create();
    KwUIManager::shared()->pushWindow(hunt);
    seconds(0.2f);

    for (std::size_t wanted = 1; wanted <= 2; ++wanted) {
        engine::Node* trader = hunt->getHuntNode()->getChildByTag(static_cast<int>(KwGeneralHuntWindow::GeneralHuntList[0]));
        ASSERT_NE(nullptr, trader);
        hunt->_onGeneralHunt(trader);
        ASSERT_TRUE(framesUntil([&] { return hunt->getResults().size() >= wanted; })) << wanted;
        seconds(1);
    }
    unsigned first = hunt->getResults()[0];
    unsigned second = hunt->getResults()[1];
    ASSERT_NE(nullptr, lord->getGeneralAttribute(first));
    unsigned levelBefore = lord->getGeneralLevel(first);

    hunt->_onGeneralViewInfo(hunt->getResultStrip()->_internalNode->getChildByTag(static_cast<int>(first)));
    KwWuJiangInfoWindow* info = nullptr;
    for (engine::Object* object : *KwUIManager::shared()->getWindows())
        if (auto* w = dynamic_cast<KwWuJiangInfoWindow*>(object)) info = w;
    ASSERT_NE(nullptr, info);
    seconds(0.2f);
    info->_onSwitch(info->getUpgradeSwitch());
    ASSERT_NE(nullptr, info->getGrid());
    const std::vector<unsigned>& before = info->getPageIDs();
    ASSERT_NE(before.end(), std::find(before.begin(), before.end(), second));
    std::size_t cardsBefore = before.size();
    engine::Node* card = info->getGrid()->_internalNode->getChildByTag(static_cast<int>(second));
    ASSERT_NE(nullptr, card);
    info->_onGeneralClick(card->getChildByTag(static_cast<int>(second)));
    info->_onReinforceClick(nullptr);
    ASSERT_TRUE(framesUntil([this] { return bus->count(MESSAGE_GENERAL_QIANGHUA_SUCCESS) > 0; }));
    EXPECT_GT(lord->getGeneralLevel(first), levelBefore);
    EXPECT_EQ(nullptr, lord->getGeneralAttribute(second));
    seconds(1.6f);
    EXPECT_FALSE(info->isBusy());
    // The grid is drawn again without the fed card.
    const std::vector<unsigned>& after = info->getPageIDs();
    EXPECT_EQ(after.end(), std::find(after.begin(), after.end(), second));
    EXPECT_EQ(cardsBefore - 1, after.size());
    EXPECT_EQ(1, bus->count(MESSAGE_TUTORIAL_CARD_REINFORCE_EFFECT_END));
}

} // namespace
