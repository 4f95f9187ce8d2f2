// The recruiting window headless: its fresh state, the trader row, the checks before a hunt,
// the result animations and the reveal popup, and the buttons leading on.
#include <gtest/gtest.h>

#include "Animation.h"
#include "BusRecorder.h"
#include "InfoFixture.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "generals/KwCardAnimationPopup.h"
#include "generals/KwGeneralHuntWindow.h"
#include "generals/KwWuJiangInfoWindow.h"
#include "generals/KwWuJiangYingWindow.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwRaiseTextTipsLayer.h"
#include "store/KwMoneyPopup.h"

namespace {

using kwtest::countFrame;
using kwtest::labelWithText;

// There is no game server here. Tests call the window's handlers directly and stand in for hunt
// results by posting the success or rubbish messages themselves, then step time to follow the
// animations.
class HuntWindowTest : public kwtest::GeneralsScreenTest {
protected:
    void SetUp() override
    {
        GeneralsScreenTest::SetUp();
        // Unlocks three of the five traders, with 900030 as the best. The hunt count is above zero
        // because a first hunt skips the silver check, which most tests do not want.
        player()->huntIDs = {900010, 900020, 900030};
        player()->silver = 100000;
        player()->huntCnt = 3;
    }
    // settle() lets the push finish, so the window is fully up before a test reads its nodes.
    KwGeneralHuntWindow* open()
    {
        KwGeneralHuntWindow* window = KwGeneralHuntWindow::create();
        ui()->pushWindow(window);
        settle();
        return window;
    }
    // The row tags each trader's node with the trader's id, so this gives null for an id that has
    // no node.
    engine::Node* trader(KwGeneralHuntWindow* window, unsigned id)
    {
        return window->getHuntNode()->getChildByTag(static_cast<int>(id));
    }
    // Gives one string for each notice on the HUD. A notice can be split over several labels, so
    // their texts are joined before anything is compared.
    std::vector<std::string> notices()
    {
        std::vector<std::string> texts;
        for (engine::Node* child : hud()->getChildren()) {
            if (child->getTag() != KwMainUI::NOTICE_TAG) continue;
            std::vector<engine::LabelTTF*> labels;
            kwtest::collectNodes<engine::LabelTTF>(child, [](engine::LabelTTF*) { return true; }, labels);
            std::string text;
            for (engine::LabelTTF* l : labels) text += l->getString();
            texts.push_back(text);
        }
        return texts;
    }
    // Looks for a part of a notice, so a test need not give its full text.
    bool noticeShows(const std::string& text)
    {
        for (const std::string& n : notices())
            if (n.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(HuntWindowTest, AFreshWindowOffersTheTradersButNoStripCampOrRun)
{
    // Created before open(), because the message goes out during the opening.
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_GENERAL_HUNT_OPENED});
    KwGeneralHuntWindow* window = open();
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_GENERAL_HUNT_OPENED));
    EXPECT_EQ(nullptr, window->getResultStrip());
    EXPECT_FALSE(window->getCampButton()->isVisible());
    EXPECT_FALSE(window->getCampButton()->isTouchEnabled());
    EXPECT_FALSE(window->getAutoHuntButton()->isVisible());
    EXPECT_FALSE(window->getTitleSprite()->isVisible());
    EXPECT_FALSE(window->getBackgroundSprite()->isVisible());
    EXPECT_TRUE(window->getEmptySprite()->isVisible());
    // Locked traders have their place in the row too, so there are five nodes although three are
    // unlocked.
    EXPECT_EQ(5u, window->getHuntNode()->getChildrenCount());

    // The first general makes all three appear.
    addGeneral(40, 200072);
    // The message carries just the id, so general 40 must already belong to the player when the
    // window handles it.
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_HUNT_SUCCESS, KwMessageObjectFromInt(40));
    ASSERT_NE(nullptr, window->getResultStrip());
    EXPECT_TRUE(window->getCampButton()->isVisible());
    EXPECT_TRUE(window->getAutoHuntButton()->isVisible());
    EXPECT_TRUE(window->getTitleSprite()->isVisible());
    EXPECT_FALSE(window->getEmptySprite()->isVisible());
}

TEST_F(HuntWindowTest, TheTraderRowShowsLockedAndUnlockedTradersWithTheirPricesAndStars)
{
    KwGeneralHuntWindow* window = open();
    // The spacing goes through the same scaling as the layout, so the positions hold for any
    // screen size: the third trader stands at 2 * step95 + 5.
    float step95 = KwDisplayHelper::shared()->makeDIstance(95);
    for (unsigned i = 0; i < 5; ++i) {
        unsigned id = KwGeneralHuntWindow::GeneralHuntList[i];
        engine::Node* node = trader(window, id);
        ASSERT_NE(nullptr, node) << id;
        EXPECT_FLOAT_EQ(step95 * static_cast<float>(i) + 5, node->getPositionX());
        const KwGeneralHunt* hunt = KwStaticInfo::shared()->generalHunts().at(id);
        // Matches the ids set in SetUp, which are the first three entries of GeneralHuntList.
        bool unlocked = i < 3;
        EXPECT_EQ(1u, countFrame(node, (unlocked ? hunt->figure : hunt->unlockFigure) + ".png")) << id;
        engine::Node* name = labelWithText(node, KwStaticInfo::shared()->getTextByID(hunt->name));
        ASSERT_NE(nullptr, name);
        // An unlocked trader's name is yellow and a locked one's grey; the figure above changes
        // with the same condition.
        EXPECT_EQ(unlocked ? engine::Color3B(255, 255, 0) : engine::Color3B(90, 90, 90), name->getColor()) << id;
        EXPECT_NE(nullptr, labelWithText(node, std::to_string(hunt->price)));
        EXPECT_NE(nullptr, labelWithText(node, std::to_string(hunt->lowestStar) + "~" + std::to_string(hunt->highestStar)));
        // A fresh window has the first trader selected, and this frame marks the selection.
        EXPECT_EQ(i == 0 ? 1u : 0u, countFrame(node, "LWJ_bg4.png")) << id;
        // The call bubble marks the best unlocked trader.
        EXPECT_EQ(id == 900030 ? 1u : 0u, countFrame(node, "LWJ_call_bg.png")) << id;
    }
}

TEST_F(HuntWindowTest, OnATieTheLaterTraderOfTheListCarriesTheBubble)
{
    KwGeneralHunt* second = KwStaticInfo::shared()->generalHunts().at(900020);
    unsigned saved = second->highestStar;
    // Raises 900020 to a tie with 900030. As 900020 stands last in huntIDs below, it takes the
    // bubble, although 900030 wins with the normal data.
    second->highestStar = 3;
    player()->huntIDs = {900030, 900020};
    KwGeneralHuntWindow* window = open();
    // The counts are kept in locals so that the shared static entry is restored before the checks.
    unsigned on900020 = countFrame(trader(window, 900020), "LWJ_call_bg.png");
    unsigned on900030 = countFrame(trader(window, 900030), "LWJ_call_bg.png");
    second->highestStar = saved;
    EXPECT_EQ(1u, on900020);
    EXPECT_EQ(0u, on900030);
}

TEST_F(HuntWindowTest, WithNoUnlockedTraderThereIsNoBubbleAndNoRun)
{
    player()->huntIDs.clear();
    // High enough for a run, which needs level 15, so the missing trader is the only thing that
    // stops it.
    player()->level = 20;
    KwGeneralHuntWindow* window = open();
    for (unsigned id : KwGeneralHuntWindow::GeneralHuntList) EXPECT_EQ(0u, countFrame(trader(window, id), "LWJ_call_bg.png"));
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_GENERAL_HUNT_STARTED});
    window->_onAutoGeneralHuntBtnClick(nullptr);
    EXPECT_FALSE(window->isAutoHunting());
    EXPECT_EQ(0, bus.count(MESSAGE_TUTORIAL_GENERAL_HUNT_STARTED));
}

// The first fields set up the player and the trader; from sent on, they are the outcome expected
// of one manual hunt.
struct HuntCheckCase {
    const char* name;
    unsigned trader;
    unsigned silver;
    unsigned huntCount;
    // Zero makes this the player's first hunt, which is sent even when the silver is short.
    bool tutorial;
    bool bagFull;
    bool sent;
    const char* notice;     // a notice shown, or null
    bool moneyPopup;
    bool bagMessage;
};
void PrintTo(const HuntCheckCase& c, std::ostream* os) { *os << c.name; }

class HuntChecks : public HuntWindowTest, public ::testing::WithParamInterface<HuntCheckCase> {};

TEST_P(HuntChecks, AManualHuntIsSentOnlyWhenItsChecksPass)
{
    const HuntCheckCase& c = GetParam();
    player()->silver = c.silver;
    player()->huntCnt = c.huntCount;
    // The bag is full as soon as the generals reach the limit: two generals with a limit of 2.
    if (c.bagFull) {
        setConfig("general_bag_limit", 2);
        addGeneral(1, 200071);
        addGeneral(2, 200071);
    }
    // The tutorial has to be running before the hunt, since it lifts the silver check.
    if (c.tutorial) KwTutorialManager::shared()->invokeTutorial(2u);
    KwGeneralHuntWindow* window = open();
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_GENERAL_HUNT_STARTED, MESSAGE_LOADING_START,
                             MESSAGE_GENERAL_EXCEEDS_BAG_LIMIT});
    // The handler gets the trader's node, as a tap would pass it, and takes the trader from it.
    window->_onGeneralHunt(trader(window, c.trader));
    // The trader becomes selected even when the hunt is refused, as in the Locked case.
    EXPECT_EQ(c.trader, window->getSelectedTrader());
    EXPECT_EQ(c.sent ? 1 : 0, bus.count(MESSAGE_TUTORIAL_GENERAL_HUNT_STARTED));
    EXPECT_EQ(c.sent ? 1 : 0, bus.count(MESSAGE_LOADING_START));
    EXPECT_EQ(c.bagMessage ? 1 : 0, bus.count(MESSAGE_GENERAL_EXCEEDS_BAG_LIMIT));
    EXPECT_EQ(c.moneyPopup, findPopup<KwMoneyPopup>() != nullptr);
    // Only a case that expects a notice checks for one; null makes no claim that the HUD has none.
    if (c.notice) {
        EXPECT_TRUE(noticeShows(c.notice));
    }
    if (c.moneyPopup) {
        EXPECT_EQ(1u, findPopup<KwMoneyPopup>()->getMoneyPopupType());
    }
}

// Each refusal breaks one condition and keeps the others good. With 10 silver trader 900010 is too
// dear, so the money popup opens; the same 10 silver is enough on a first hunt or in a tutorial.
// The lambda names the tests after their cases, so the names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Hunt, HuntChecks,
    ::testing::Values(HuntCheckCase{"Unlocked", 900010, 100000, 3, false, false, true, nullptr, false, false},
                      HuntCheckCase{"Locked", 900050, 100000, 3, false, false, false, "该商人尚未开启", false, false},
                      HuntCheckCase{"SilverShort", 900010, 10, 3, false, false, false, nullptr, true, false},
                      HuntCheckCase{"SilverShortFirstHunt", 900010, 10, 0, false, false, true, nullptr, false, false},
                      HuntCheckCase{"SilverShortInATutorial", 900010, 10, 3, true, false, true, nullptr, false, false},
                      HuntCheckCase{"BagFull", 900010, 100000, 3, false, true, false, nullptr, false, true}),
    [](const ::testing::TestParamInfo<HuntCheckCase>& info) { return std::string(info.param.name); });

TEST_F(HuntWindowTest, TheRunWaitsForItsLevelAndChecksSilverAndTheBag)
{
    // One level below the limit, so this press ends at the level notice.
    player()->level = 14;
    KwGeneralHuntWindow* window = open();
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_GENERAL_HUNT_STARTED, MESSAGE_GENERAL_EXCEEDS_BAG_LIMIT});
    window->_onAutoGeneralHuntBtnClick(nullptr);
    EXPECT_TRUE(noticeShows("主公达到15级才能一键猎将"));
    EXPECT_FALSE(window->isAutoHunting());

    player()->level = 15;
    player()->silver = 7999; // the best trader asks 8000
    window->_onAutoGeneralHuntBtnClick(nullptr);
    EXPECT_NE(nullptr, findPopup<KwMoneyPopup>());

    // Exactly the price passes the silver check, so this press gets as far as the bag, which one
    // general fills at a limit of 1.
    player()->silver = 8000;
    setConfig("general_bag_limit", 1);
    addGeneral(1, 200071);
    window->_onAutoGeneralHuntBtnClick(nullptr);
    // A count of one after three presses shows that the level and silver refusals never got to the
    // bag check.
    EXPECT_EQ(1, bus.count(MESSAGE_GENERAL_EXCEEDS_BAG_LIMIT));
    EXPECT_EQ(0, bus.count(MESSAGE_TUTORIAL_GENERAL_HUNT_STARTED));
    EXPECT_FALSE(window->isAutoHunting());
}

TEST_F(HuntWindowTest, ARunWhoseHuntFailsOnTheNetworkEndsAndLiftsTheBlock)
{
    player()->level = 20;
    KwGeneralHuntWindow* window = open();
    // No game server here: the hunt fails at once and posts 201.
    kwtest::BusRecorder bus({MESSAGE_AUTO_GENERAL_HUNT_NETWORK_FAILURE, MESSAGE_GENERAL_HUNT_LOADING_START});
    window->_onAutoGeneralHuntBtnClick(nullptr);
    // Nothing is stepped after the click, so the start, the failure and the clean-up all have to
    // happen inside that one call.
    EXPECT_EQ(1, bus.count(MESSAGE_GENERAL_HUNT_LOADING_START));
    EXPECT_EQ(1, bus.count(MESSAGE_AUTO_GENERAL_HUNT_NETWORK_FAILURE));
    EXPECT_FALSE(window->isAutoHunting());
    EXPECT_TRUE(window->isConsumeKeyBack());
    // The run leaves the id of the trader it used as the button's tag; here that is the best one.
    EXPECT_EQ(900030, window->getAutoHuntButton()->getTag());
    engine::Node* blocker = hud()->getTouchBlocker();
    // Lifted means either that no blocker was ever made or that it is no longer attached to a
    // parent.
    EXPECT_TRUE(blocker == nullptr || blocker->getParent() == nullptr);
}

TEST_F(HuntWindowTest, ALowStarGeneralFliesIntoTheStripAndItsCardShowsWhenItLands)
{
    KwGeneralHuntWindow* window = open();
    addGeneral(40, 200072); // two stars
    addGeneral(41, 200071);
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_HUNT_SUCCESS, KwMessageObjectFromInt(40));
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_HUNT_SUCCESS, KwMessageObjectFromInt(41));
    // The strip tags its cards with the generals' ids. The flying copy has the same tag but is a
    // child of the window, so the two are looked up in different parents.
    engine::Node* strip = window->getResultStrip()->_internalNode;
    engine::Node* newest = strip->getChildByTag(41);
    ASSERT_NE(nullptr, newest);
    // The new card already holds its place at the front but stays hidden until the flying copy
    // lands, or the general would be seen twice.
    EXPECT_FALSE(newest->isVisible());
    EXPECT_EQ(0.0f, newest->getPositionX());
    // The newest card takes position 0 and pushes the older one to 50.
    EXPECT_EQ(50.0f, strip->getChildByTag(40)->getPositionX());
    EXPECT_NE(nullptr, window->getChildByTag(41)); // the flying card
    EXPECT_EQ(nullptr, findPopup<KwCardAnimationPopup>());
    // The landing comes within half a second and reveals the strip card; the flying copy is gone
    // by 0.8 s.
    step.seconds(0.5f);
    EXPECT_TRUE(newest->isVisible());
    step.seconds(0.3f);
    EXPECT_EQ(nullptr, window->getChildByTag(41));
}

TEST_F(HuntWindowTest, AFourStarGeneralIsRevealedAndItsStripCardShowsAtOnce)
{
    KwGeneralHuntWindow* window = open();
    addGeneral(40, 200014); // four stars
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_HUNT_SUCCESS, KwMessageObjectFromInt(40));
    // No card flies for a revealed general, so nothing would show the strip card later; it has to
    // be visible from the start.
    EXPECT_TRUE(window->getResultStrip()->_internalNode->getChildByTag(40)->isVisible());
    KwCardAnimationPopup* popup = findPopup<KwCardAnimationPopup>();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(window, popup->getWindow());
    engine::Node* back = popup->getCard()->getChildByTag(KwCardAnimationPopup::BACK_TAG);
    ASSERT_NE(nullptr, back);
    // The back side starts mirrored and hidden, and it appears once the card has made its first
    // half turn.
    EXPECT_EQ(-1.0f, back->getScaleX());
    EXPECT_FALSE(back->isVisible());
    step.seconds(0.3f);
    EXPECT_TRUE(back->isVisible()); // after the first half turn
    // After 3.3 s in all, the popup has closed itself without any tap.
    step.seconds(3);
    EXPECT_EQ(nullptr, findPopup<KwCardAnimationPopup>());
}

TEST_F(HuntWindowTest, BelowFourStarsASeenGeneralFliesInAndFromFourOnItIsRevealed)
{
    // Three stars is the highest that still flies in. Five and six are revealed, like the four
    // stars of the test above.
    const struct {
        unsigned typeID, star;
        bool flies;
    } cases[] = {{200023, 3, true}, {200015, 5, false}, {200086, 6, false}};
    unsigned id = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.star);
        // Each case starts from an empty UI, so a window or popup of the previous case cannot be
        // found by mistake.
        ui()->removeAllUI();
        KwGeneralHuntWindow* window = open();
        // Guards the table itself: if the static data gave the type another star, the case would
        // test the wrong branch.
        ASSERT_EQ(c.star, addGeneral(++id, c.typeID)->getStar());
        KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_HUNT_SUCCESS, KwMessageObjectFromInt(id));
        EXPECT_EQ(c.flies, window->getChildByTag(static_cast<int>(id)) != nullptr); // the flying card
        EXPECT_EQ(!c.flies, findPopup<KwCardAnimationPopup>() != nullptr);
        ASSERT_NE(nullptr, window->getResultStrip());
        engine::Node* card = window->getResultStrip()->_internalNode->getChildByTag(static_cast<int>(id));
        ASSERT_NE(nullptr, card);
        // A card that flies in is still hidden in the strip, while a revealed one shows at once.
        EXPECT_EQ(!c.flies, card->isVisible());
        // Long enough for either animation to finish before the next case clears the UI.
        step.seconds(4);
    }
}

TEST_F(HuntWindowTest, ARubbishCardTurnsIntoSilverWithARisingText)
{
    KwGeneralHuntWindow* window = open();
    // For this message the number is the silver gained, not a general's id, and it appears in the
    // rising text.
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_HUNT_RUBBISH_CARD, KwMessageObjectFromInt(1500));
    std::vector<KwRaiseTextTipsLayer*> tips;
    kwtest::collectNodes<KwRaiseTextTipsLayer>(hud(), [](KwRaiseTextTipsLayer*) { return true; }, tips);
    ASSERT_EQ(1u, tips.size());
    EXPECT_NE(nullptr, labelWithText(tips[0], "获得1500银币"));
    EXPECT_EQ(1u, countFrame(window, "LWJ_feika.png"));
    // A rubbish card is no result, so it does not create the strip.
    EXPECT_EQ(nullptr, window->getResultStrip());
    step.seconds(0.8f);
    EXPECT_EQ(0u, countFrame(window, "LWJ_feika.png"));
}

TEST_F(HuntWindowTest, ARubbishCardsTipLeavesTheHudOnceItHasRisenAlsoAfterSeveralInARow)
{
    open();
    // Counts the tip layers anywhere below the HUD; the predicate accepts every one.
    const auto tipsOnHud = [this] {
        std::vector<KwRaiseTextTipsLayer*> tips;
        kwtest::collectNodes<KwRaiseTextTipsLayer>(hud(), [](KwRaiseTextTipsLayer*) { return true; }, tips);
        return tips.size();
    };
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_HUNT_RUBBISH_CARD, KwMessageObjectFromInt(500));
    step.seconds(2.0f); // the line shows at 0.3 s and rises until 2.05 s
    EXPECT_EQ(1u, tipsOnHud());
    // At 2.1 s the rise is over, just past its end at 2.05 s, and the layer must be gone.
    step.seconds(0.1f);
    EXPECT_EQ(0u, tipsOnHud());

    // The cards come 0.5 s apart, so after the loop the tips are 1.5, 1.0 and 0.5 s old and all
    // three are still up. Two seconds later even the youngest is 2.5 s old.
    for (int card = 0; card < 3; ++card) {
        KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_HUNT_RUBBISH_CARD, KwMessageObjectFromInt(500));
        step.seconds(0.5f);
    }
    EXPECT_EQ(3u, tipsOnHud());
    step.seconds(2.0f);
    EXPECT_EQ(0u, tipsOnHud());
}

TEST_F(HuntWindowTest, TheSelectionMarkMovesWithTheNextRedrawOfTheRow)
{
    KwGeneralHuntWindow* window = open();
    // The selection changes at once but the row is not redrawn, so the mark still stands on
    // 900010.
    window->_onGeneralHunt(trader(window, 900050)); // locked, still selected
    EXPECT_EQ(1u, countFrame(trader(window, 900010), "LWJ_bg4.png"));
    // A rubbish card redraws the row, and only then does the mark move to 900050.
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_HUNT_RUBBISH_CARD, KwMessageObjectFromInt(10));
    EXPECT_EQ(0u, countFrame(trader(window, 900010), "LWJ_bg4.png"));
    EXPECT_EQ(1u, countFrame(trader(window, 900050), "LWJ_bg4.png"));
}

TEST_F(HuntWindowTest, AResultCardOpensItsGeneralUnlessItLeftThePlayer)
{
    KwGeneralHuntWindow* window = open();
    addGeneral(40, 200072);
    addGeneral(41, 200071);
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_HUNT_SUCCESS, KwMessageObjectFromInt(40));
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_HUNT_SUCCESS, KwMessageObjectFromInt(41));
    engine::Node* strip = window->getResultStrip()->_internalNode;
    engine::Node* card40 = strip->getChildByTag(40);
    // The card is handed to the handler further down, so the guard keeps it valid even if the
    // strip is rebuilt before then.
    engine::RetainGuard keep(card40);
    // The map holds plain pointers, so the general is deleted before its entry goes; erasing first
    // would lose the pointer.
    delete player()->generals[41];
    player()->generals.erase(41);
    // Card 41 is still in the strip although its general is gone. The handler has to notice this
    // and open nothing.
    window->_onGeneralViewInfo(strip->getChildByTag(41));
    EXPECT_EQ(nullptr, findWindow<KwWuJiangInfoWindow>());
    window->_onGeneralViewInfo(card40);
    KwWuJiangInfoWindow* info = findWindow<KwWuJiangInfoWindow>();
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(40u, info->getGeneralID());
    // The info window opens for viewing only: no armed slot is chosen and the detail flag is set.
    EXPECT_EQ(-1, info->getArmedSlot());
    EXPECT_TRUE(info->isForDetail());
    // The next redraw drops the lost result.
    KwMessageManager::shared()->postMessage(MESSAGE_PLAYER_LEVEL_UP, KwMessageObjectFromInt(9));
    // The lost general's id stayed among the results until this redraw, which keeps only those the
    // player still has.
    EXPECT_EQ((std::vector<unsigned>{40}), window->getResults());
}

TEST_F(HuntWindowTest, TheCampButtonOpensTheCampOnTheLordView)
{
    KwGeneralHuntWindow* window = open();
    window->_onOpenWJY(nullptr);
    KwWuJiangYingWindow* camp = findWindow<KwWuJiangYingWindow>();
    ASSERT_NE(nullptr, camp);
    // Slot -1 stands for the lord's view, as no general's slot is selected.
    EXPECT_EQ(-1, camp->getGeneralSlot());
}

TEST_F(HuntWindowTest, ClosingPostsItsMessageAndDropsTheCachedAnimation)
{
    KwGeneralHuntWindow* window = open();
    // Shows that the animation is cached while the window is open, so the null after closing is
    // the work of the close.
    EXPECT_NE(nullptr, engine::AnimationCache::shared()->animationByName(KwGeneralHuntWindow::HUNT_ANIMATION));
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_GENERAL_HUNT_CLOSED});
    window->closeWindow();
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_GENERAL_HUNT_CLOSED));
    EXPECT_EQ(nullptr, engine::AnimationCache::shared()->animationByName(KwGeneralHuntWindow::HUNT_ANIMATION));
}

TEST_F(HuntWindowTest, ARevealThatEndsAfterTheWindowLeftCallsNothing)
{
    KwGeneralHuntWindow* window = open();
    addGeneral(40, 200014);
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_HUNT_SUCCESS, KwMessageObjectFromInt(40));
    ASSERT_NE(nullptr, findPopup<KwCardAnimationPopup>());
    // The reveal is still playing and was opened with this window as its owner, so it now outlasts
    // the window it would report to.
    window->closeWindow();
    settle();
    // The popup closes at the end of its animation without touching the window.
    step.seconds(3.2f);
    // The popup has to reach its own end and close although its window has gone.
    EXPECT_EQ(nullptr, findPopup<KwCardAnimationPopup>());
}

} // namespace
