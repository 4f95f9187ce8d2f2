// The general selection popup: its filters per mode, paging, the level marker of star
// upgrades, the change preview of the arm mode and where a pick leads.
#include <gtest/gtest.h>

#include "AudioEngine.h"
#include "BusRecorder.h"
#include "UpgradeSupport.h"
#include "VxScrollLayer.h"
#include "VxText.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "data/KwMessageManager.h"
#include "generals/KwSelectWuJiangPopup.h"
#include "generals/KwUpgradeCandidatePopup.h"
#include "generals/KwWuJiangInfoWindow.h"

namespace {

using kwtest::BusRecorder;

// As the cards and page buttons share one parent node, the helpers tell them apart by type, tag
// and frame name.
class SelectGeneralTest : public kwtest::RaisingTest {
public:
    // Takes a popup from either factory function and returns the one found after the push. Tests
    // that open several make sure the previous one is closed first.
    KwSelectWuJiangPopup* open(KwSelectWuJiangPopup* popup)
    {
        ui()->pushPopupAtFront(popup);
        return findPopup<KwSelectWuJiangPopup>();
    }
    // The cards drawn on the page (their tags are the general ids).
    std::vector<unsigned> cards(KwSelectWuJiangPopup* popup)
    {
        std::vector<unsigned> ids;
        // Whatever is not a button counts as a card, so another kind of node added to this list
        // would show up here as a false id.
        for (engine::Node* child : popup->getCardList()->_internalNode->getChildren())
            if (!dynamic_cast<VxButton*>(child)) ids.push_back(static_cast<unsigned>(child->getTag()));
        return ids;
    }
    // Keeps the order of the child nodes. The test of the middle page relies on it: index 0 is the
    // lower button, index 1 the upper one.
    std::vector<engine::Node*> pageButtons(KwSelectWuJiangPopup* popup, const char* frame)
    {
        std::vector<engine::Node*> found;
        for (engine::Node* child : popup->getCardList()->_internalNode->getChildren())
            if (auto* b = dynamic_cast<VxButton*>(child))
                if (frameOf(b->getButtonImage()) == frame) found.push_back(b);
        return found;
    }
    // The area a card is picked with.
    engine::Object* areaOf(KwSelectWuJiangPopup* popup, unsigned id)
    {
        // The result is the touch area inside the card. Its parent is the card itself, which tests
        // use to look for marks on it.
        for (engine::Node* child : popup->getCardList()->_internalNode->getChildren())
            if (static_cast<unsigned>(child->getTag()) == id)
                for (engine::Node* inner : child->getChildren())
                    if (dynamic_cast<VxTouchableSpriteSimple*>(inner)) return inner;
        return nullptr;
    }
    // The count is the first non-empty text among the switch's children. A switch without text
    // gives an empty string.
    std::string countOn(KwSelectWuJiangPopup* popup, unsigned nation)
    {
        for (engine::Node* child : popup->getSwitch(nation)->getChildren())
            if (!textOf(child).empty()) return textOf(child);
        return "";
    }
};

// Camp 2 holds generals 1, 2 and 3. Arming drops the armed general 1 from list and count. The star
// mode hides the excluded general 2 but counts it, giving 3. The quality mode drops 2 for its best
// quality and hides 3, which still counts, giving 2.
TEST_F(SelectGeneralTest, EachModeListsItsGeneralsLeavingOutTheExcludedOneWhichTheCountsStillInclude)
{
    // General 1 stands in slot 0, and slot 1 is empty.
    player()->armedGenerals = {1, 0};
    addGeneral(1, 190101, 40, 1);  // star 3, armed
    addGeneral(2, 190102, 40, 4);  // star 4, best quality
    addGeneral(3, 190103, 40, 2);  // star 5
    addGeneral(4, 190104, 40, 1);  // camp 3, star 1
    struct Case {
        // A function pointer rather than a finished popup, so that each popup is created when its
        // turn comes, after the previous one was closed.
        KwSelectWuJiangPopup* (*make)();
        std::vector<unsigned> wei;
        std::string weiCount;
    } cases[] = {
        {[] { return KwSelectWuJiangPopup::popupWithGeneralSlot(1); }, {3, 2}, "2"},
        {[] { return KwSelectWuJiangPopup::popupWithType(SELECT_GENERAL_POPUP_TYPE_UPGRADE_STAR, 2); }, {3, 1}, "3"},
        {[] { return KwSelectWuJiangPopup::popupWithType(SELECT_GENERAL_POPUP_TYPE_UPGRADE_QUALITY, 3); }, {1}, "2"},
    };
    for (const Case& c : cases) {
        KwSelectWuJiangPopup* popup = open(c.make());
        std::vector<unsigned> listed = cards(popup);
        // Sorted on both sides, because this test is about which generals are listed and not about
        // their order.
        std::sort(listed.begin(), listed.end());
        std::vector<unsigned> expected = c.wei;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, listed) << popup->getType();
        EXPECT_EQ(c.weiCount, countOn(popup, 2)) << popup->getType();
        ui()->closeAllPopup();
    }
}

// General 2 has reached the highest star and is missing from the count as well. That differs from
// an excluded general, which is hidden but still counted.
TEST_F(SelectGeneralTest, AStarUpgradeNeverListsAGeneralAtTheHighestStar)
{
    addGeneral(1, 200085, 60); // camp 4, star 5
    addGeneral(2, 200086, 60); // camp 4, star 6: "max_star_number"
    // Guards the test data: if the configured maximum changed, general 2 would no longer be the
    // limiting case, and the test stops here with a clear cause.
    ASSERT_EQ(6u, KwStaticInfo::shared()->getConfig("max_star_number"));
    KwSelectWuJiangPopup* star = open(KwSelectWuJiangPopup::popupWithType(SELECT_GENERAL_POPUP_TYPE_UPGRADE_STAR, 0));
    // Both generals belong to camp 4, so that camp has to be chosen before the cards are read.
    star->setNationSwitch(star->getSwitch(4));
    EXPECT_EQ(std::vector<unsigned>{1}, cards(star));
    EXPECT_EQ("1", countOn(star, 4));
    ui()->closeAllPopup();

    // A quality upgrade still takes it.
    KwSelectWuJiangPopup* quality = open(KwSelectWuJiangPopup::popupWithType(SELECT_GENERAL_POPUP_TYPE_UPGRADE_QUALITY, 0));
    quality->setNationSwitch(quality->getSwitch(4));
    std::vector<unsigned> listed = cards(quality);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ((std::vector<unsigned>{1, 2}), listed);
}

// With 40 cards there is neither a page label nor a button. Card 41 brings both.
TEST_F(SelectGeneralTest, FortyCardsFillOnePageAndTheFortyFirstOpensASecond)
{
    for (unsigned id = 1; id <= 40; ++id) addGeneral(id, 190101);
    KwSelectWuJiangPopup* popup = open(KwSelectWuJiangPopup::popupWithGeneralSlot(0));
    EXPECT_EQ(40u, cards(popup).size());
    EXPECT_EQ(nullptr, popup->getPageLabel());
    EXPECT_TRUE(pageButtons(popup, "btn_xiayiye_01.png").empty());
    ui()->closeAllPopup();

    addGeneral(41, 190101);
    popup = open(KwSelectWuJiangPopup::popupWithGeneralSlot(0));
    ASSERT_NE(nullptr, popup->getPageLabel());
    EXPECT_EQ("1/2", popup->getPageLabel()->getString());
    // Page buttons come in pairs, hence two. The first page has just the next pair, the last page
    // just the previous pair.
    EXPECT_EQ(2u, pageButtons(popup, "btn_xiayiye_01.png").size());
    EXPECT_TRUE(pageButtons(popup, "btn_shangyiye_01.png").empty());
    // Turning the page changes which buttons are drawn, so they are looked up again below instead
    // of being reused.
    popup->clickPageDownBtn(pageButtons(popup, "btn_xiayiye_01.png").front());
    EXPECT_EQ(1u, cards(popup).size());
    EXPECT_EQ("2/2", popup->getPageLabel()->getString());
    EXPECT_TRUE(pageButtons(popup, "btn_xiayiye_01.png").empty());
    EXPECT_EQ(2u, pageButtons(popup, "btn_shangyiye_01.png").size());
}

// 81 cards make pages of 40, 40 and 1, so page 2 has a neighbour on both sides and must draw four
// buttons.
TEST_F(SelectGeneralTest, AMiddlePageDrawsBothPairsTheLowerNextFiveAboveTheLowerPrevious)
{
    for (unsigned id = 1; id <= 81; ++id) addGeneral(id, 190101);
    KwSelectWuJiangPopup* popup = open(KwSelectWuJiangPopup::popupWithGeneralSlot(0));
    popup->clickPageDownBtn(pageButtons(popup, "btn_xiayiye_01.png").front());
    EXPECT_EQ(2u, popup->getPage());
    float height = popup->getCardList()->_internalNode->getContentSize().height;
    // A full page with buttons is 1060 + 20 + 64 = 1144 high. The upper next button is then
    // expected at 1144 - 21 = 1123.
    EXPECT_FLOAT_EQ(10 * 106 + 20 + 64, height);
    std::vector<engine::Node*> next = pageButtons(popup, "btn_xiayiye_01.png");
    std::vector<engine::Node*> previous = pageButtons(popup, "btn_shangyiye_01.png");
    ASSERT_EQ(2u, next.size());
    ASSERT_EQ(2u, previous.size());
    // The lower next button sits at y 16 and the lower previous one at 11, so the two differ in
    // height as well as in x.
    EXPECT_FLOAT_EQ(258, next[0]->getPositionX());
    EXPECT_FLOAT_EQ(16, next[0]->getPositionY());
    EXPECT_FLOAT_EQ(168, previous[0]->getPositionX());
    EXPECT_FLOAT_EQ(11, previous[0]->getPositionY());
    EXPECT_FLOAT_EQ(height - 21, next[1]->getPositionY());
}

// Camp 2 has 41 generals and so two pages, camp 3 has a single one.
TEST_F(SelectGeneralTest, SwitchingCampResetsThePageAndTappingTheCurrentCampKeepsIt)
{
    for (unsigned id = 1; id <= 41; ++id) addGeneral(id, 190101);
    addGeneral(50, 190104); // camp 3
    KwSelectWuJiangPopup* popup = open(KwSelectWuJiangPopup::popupWithGeneralSlot(0));
    popup->clickPageDownBtn(pageButtons(popup, "btn_xiayiye_01.png").front());
    // Camp 2 is already current, so this tap must not throw the player back to page 1.
    popup->setNationSwitch(popup->getSwitch(2));
    EXPECT_EQ(2u, popup->getPage());
    EXPECT_EQ(1u, cards(popup).size());
    // Camp 3 has one page. If page 2 were kept, there would be no card to show.
    popup->setNationSwitch(popup->getSwitch(3));
    EXPECT_EQ(1u, popup->getPage());
    EXPECT_EQ(3u, popup->getNation());
    EXPECT_TRUE(popup->getSwitch(3)->isOn());
    EXPECT_FALSE(popup->getSwitch(2)->isOn());
    EXPECT_EQ(std::vector<unsigned>{50}, cards(popup));
}

// Star 3 needs level 30. Level 5 gets the mark, while exactly 30 is enough and gets none.
TEST_F(SelectGeneralTest, AStarUpgradeMarksALevelTooLowAndItsTapOnlyShowsTheNotice)
{
    addGeneral(1, 190101, 5);   // star 3 needs level 30
    addGeneral(2, 190101, 30);
    KwSelectWuJiangPopup* popup = open(KwSelectWuJiangPopup::popupWithType(SELECT_GENERAL_POPUP_TYPE_UPGRADE_STAR, 0));
    engine::Node* low = static_cast<engine::Node*>(areaOf(popup, 1))->getParent();
    engine::Node* enough = static_cast<engine::Node*>(areaOf(popup, 2))->getParent();
    EXPECT_NE(nullptr, firstWithFrame(low, "WJY_icon_dengjibugou.png"));
    // The mark names the level that is needed, 30, not the level 5 the general has.
    std::string mark = text(10053103);
    VxStringReplace(mark, "@1", "30");
    EXPECT_TRUE(hasText(low, mark));
    EXPECT_EQ(nullptr, firstWithFrame(enough, "WJY_icon_dengjibugou.png"));

    addFrames({"WJY_icon_dengjibugou.png"});
    step.frames(1);
    // This goes through tap() and not through a direct call of clickGeneralCard() as in the other
    // tests. The notice must appear, the selection must stay open and no upgrade window may
    // follow.
    tap(static_cast<engine::Node*>(areaOf(popup, 1)));
    EXPECT_TRUE(hasText(hud(), text(10015101)));
    EXPECT_NE(nullptr, findPopup<KwSelectWuJiangPopup>());
    EXPECT_EQ(nullptr, findWindow<KwUpgradeCandidatePopup>());
}

// General 1 has level 40, above the 30 that star 3 needs, so the star case is not stopped by the
// level notice.
TEST_F(SelectGeneralTest, APickInTheUpgradeModesOpensTheUpgradeWindowForIt)
{
    addGeneral(1, 190101, 40);
    struct Case {
        SELECT_GENERAL_POPUP_TYPE type;
        UPGRADE_POPUP_TYPE mode;
    } cases[] = {{SELECT_GENERAL_POPUP_TYPE_UPGRADE_STAR, UPGRADE_POPUP_TYPE_STAR},
                 {SELECT_GENERAL_POPUP_TYPE_UPGRADE_QUALITY, UPGRADE_POPUP_TYPE_QUALITY}};
    for (const Case& c : cases) {
        // Created anew inside the loop and before the click, so the count of 1 belongs to this
        // case alone.
        BusRecorder bus({MESSAGE_TUTORIAL_GENERAL_CLICKED});
        KwSelectWuJiangPopup* popup = open(KwSelectWuJiangPopup::popupWithType(c.type, 0));
        // The pick closes the popup, so the pointer to it must not be used afterwards.
        popup->clickGeneralCard(areaOf(popup, 1));
        EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_GENERAL_CLICKED));
        EXPECT_EQ(nullptr, findPopup<KwSelectWuJiangPopup>());
        auto* window = findWindow<KwUpgradeCandidatePopup>();
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(c.mode, window->getType());
        EXPECT_EQ(1u, window->getGeneralID());
        // Closed so that the next case finds its own window and not this one.
        window->closeWindow();
    }
}

// On equal totals the two values take different arrows: attack shows the falling icon and defence
// the rising one, both with 0. A change to the comparison in either branch shows up here.
TEST_F(SelectGeneralTest, ArmingPreviewShowsTheChangeAndEqualTotalsGiveDownZeroAndUpZero)
{
    player()->level = 10;
    player()->armedGenerals = {1, 0};
    addGeneral(1, 190102, 1); // 100 / 100 in slot 0
    addGeneral(2, 190102, 1); // the same numbers: equal totals
    addGeneral(3, 190101, 1); // 80 / 50
    KwSelectWuJiangPopup* popup = open(KwSelectWuJiangPopup::popupWithGeneralSlot(0));
    // General 2 would replace 1 in slot 0 with the same numbers, so both differences are zero.
    popup->clickGeneralCard(areaOf(popup, 2));
    EXPECT_EQ("main_icon_xiajiang_01.png", frameOf(popup->getAttackChangeIcon()));
    EXPECT_EQ("0", popup->getAttackChangeLabel()->getString());
    EXPECT_EQ("main_icon_jiafangyu_01.png", frameOf(popup->getDefenceChangeIcon()));
    EXPECT_EQ("0", popup->getDefenceChangeLabel()->getString());
    ASSERT_NE(nullptr, popup->getCardButtons());
    EXPECT_NE(nullptr, firstWithFrame(popup->getCardButtons(), "WJY_btn_shangzhen.png"));

    // A second pick must replace the preview of the first instead of adding to it.
    popup->clickGeneralCard(areaOf(popup, 3));
    int atk = 0, def = 0, newAtk = 0, newDef = 0;
    // The expected differences come from the player's own calculation, so the test does not depend
    // on literal totals.
    player()->getTotalAttackAndDefense(atk, def);
    player()->getAffectedAttackAndDefenseByChangingGeneral(0, 3, newAtk, newDef);
    // Fatal, because the falling icons and the positive differences below are right only if both
    // totals really drop.
    ASSERT_LT(newAtk, atk);
    ASSERT_LT(newDef, def);
    EXPECT_EQ("main_icon_xiajiang_01.png", frameOf(popup->getAttackChangeIcon()));
    EXPECT_EQ(VxStringFromInteger(atk - newAtk), popup->getAttackChangeLabel()->getString());
    EXPECT_EQ("main_icon_xiajiang_01.png", frameOf(popup->getDefenceChangeIcon()));
    EXPECT_EQ(VxStringFromInteger(def - newDef), popup->getDefenceChangeLabel()->getString());
    // The buttons have moved along and now hang on the card of general 3.
    EXPECT_EQ(static_cast<engine::Node*>(areaOf(popup, 3))->getParent(), popup->getCardButtons()->getParent());
}

// Covers the two ways out of the arm mode: a success message that closes the popup with a voice,
// and the details button that opens the information window.
TEST_F(SelectGeneralTest, ArmedPlaysTheVoiceAndClosesWhileDetailsOpenTheInformationWindow)
{
    addGeneral(2, 190101);
    KwSelectWuJiangPopup* popup = open(KwSelectWuJiangPopup::popupWithGeneralSlot(1));
    popup->clickGeneralCard(areaOf(popup, 2));
    // Empties the recorded sounds, so that a sound from opening or picking cannot pass for the
    // voice.
    engine::AudioEngine::shared()->reset();
    // The test posts the success itself, with general 2 as its content, instead of sending a
    // request.
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_SHANGZHEN_SUCCESS, KwMessageObjectFromInt(2));
    EXPECT_EQ(nullptr, findPopup<KwSelectWuJiangPopup>());
    bool voice = false;
    // Other sounds may be played as well. It is enough that the voice file is among the recorded
    // effects.
    for (const auto& event : engine::AudioEngine::shared()->events())
        voice = voice || (event.what == "effect" && event.file == "Music/test_a.mp3");
    EXPECT_TRUE(voice);

    popup = open(KwSelectWuJiangPopup::popupWithGeneralSlot(1));
    // The details belong to the picked card, so a card must be chosen before the button is
    // clicked.
    popup->clickGeneralCard(areaOf(popup, 2));
    popup->clickXiangQingBtn(nullptr);
    EXPECT_EQ(nullptr, findPopup<KwSelectWuJiangPopup>());
    auto* info = findWindow<KwWuJiangInfoWindow>();
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(2u, info->getGeneralID());
    // The slot the popup was opened for is passed on to the information window together with the
    // general.
    EXPECT_EQ(1, info->getArmedSlot());
}

} // namespace
