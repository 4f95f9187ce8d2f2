// The generals' camp: the slot strip and status by the lord's level, the lord's values, taps on
// the lord and the slots, the screens it opens, the messages it redraws on and its life cycle.
#include <gtest/gtest.h>

#include "BusRecorder.h"
#include "InfoFixture.h"
#include "VxButton.h"
#include "VxResourceUse.h"
#include "VxScrollLayer.h"
#include "VxTouchableSpriteSimple.h"
#include "bag/KwEquipmentInfoWindow.h"
#include "bag/KwSelectEquipmentPopup.h"
#include "city/KwLeadWindow.h"
#include "city/KwUIAttributesBar.h"
#include "generals/KwGroupJiangPopup.h"
#include "generals/KwRandomSkillResetPopup.h"
#include "generals/KwSelectWuJiangPopup.h"
#include "generals/KwWuJiangInfoWindow.h"
#include "generals/KwWuJiangYingWindow.h"

namespace {

using kwtest::countFrame;
using kwtest::labelWithText;

// Opens the camp window for a lord whose level, slots and generals the test has set up, and reads
// the result back through slot areas, node tags and frame names. The lord is arranged before
// open(); a test that wants a later change shown posts the matching message, which makes the
// window redraw.
class CampWindowTest : public kwtest::GeneralsScreenTest {
protected:
    void SetUp() override
    {
        GeneralsScreenTest::SetUp();
        player()->level = 5; // three open slots, the fourth at level 10
        // One entry per open slot, with 0 for an empty one. Tests that change the level assign
        // this list again so that its size fits the new number of slots.
        player()->armedGenerals.assign(3, 0);
    }
    // The default of -1 selects no slot and gives the lord's view. The result is not retained for
    // the caller, so a test that closes the window and still reads it must retain it first.
    KwWuJiangYingWindow* open(int slot = -1)
    {
        KwWuJiangYingWindow* camp = KwWuJiangYingWindow::windowWithGeneralSlot(slot);
        ui()->pushWindow(camp);
        settle();
        return camp;
    }
    // The node that moves inside the scroll layer: its x is the scroll offset and its content
    // width is the length of the whole strip.
    engine::Node* strip(KwWuJiangYingWindow* camp) { return camp->getSlotStrip()->_internalNode; }
    // The mark is a child of the slot area that is shown or hidden, not added or removed. A slot
    // without an area also counts as not highlighted.
    bool highlighted(KwWuJiangYingWindow* camp, int slot)
    {
        engine::Node* area = camp->getSlotArea(slot);
        return area && area->getChildByTag(KwWuJiangYingWindow::HIGHLIGHT_TAG)->isVisible();
    }
    // Unlike the highlight, the two buttons exist only while they are offered, so their presence
    // is tested and not their visibility.
    bool hasSlotButtons(KwWuJiangYingWindow* camp, int slot)
    {
        engine::Node* area = camp->getSlotArea(slot);
        return area && area->getChildByTag(KwWuJiangYingWindow::REPLACE_TAG) &&
               area->getChildByTag(KwWuJiangYingWindow::UPGRADE_TAG);
    }
    // This frame appears once in the lord's view and not in a general's, which makes it the marker
    // that tells the two apart.
    bool lordView(KwWuJiangYingWindow* camp) { return countFrame(camp->getInfoPanel(), "WJY_tishi.png") == 1; }
    // A node of the panel carrying the tag (weapon area, armour area, picture, reset button).
    std::vector<engine::Node*> tagged(KwWuJiangYingWindow* camp, int tag)
    {
        // The panel's nodes for a general carry the general's id as their tag, so several nodes
        // share one tag. Only direct children are searched, in the panel's own order.
        std::vector<engine::Node*> out;
        for (engine::Node* child : camp->getInfoPanel()->getChildren())
            if (child->getTag() == tag) out.push_back(child);
        return out;
    }
};

TEST_F(CampWindowTest, OpensOnTheLordViewWithTheStripAtItsLeftEnd)
{
    // Created before the window, because the message is posted while the camp opens.
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_GENERAL_CAMP_OPENED});
    addGeneral(5, 200014);
    arm(0, 5);
    KwWuJiangYingWindow* camp = open();
    EXPECT_EQ(-1, camp->getSelectedSlot());
    EXPECT_TRUE(lordView(camp));
    EXPECT_FALSE(highlighted(camp, 0));
    EXPECT_EQ(0.0f, strip(camp)->getPositionX());
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_GENERAL_CAMP_OPENED));
}

// One row of the strip table: the lord's level, the slots it opens and the two texts expected in
// the status.
struct StripCase {
    const char* name;
    unsigned level;
    unsigned openSlots;
    const char* status;
    const char* nextLevel;
};
// GoogleTest calls this to print a parameter; without it a failure would show the struct's raw
// bytes.
void PrintTo(const StripCase& c, std::ostream* os) { *os << c.name; }

class CampStrip : public CampWindowTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(CampStrip, TheLevelRowOpensTheSlotsAndTheStatusTellsTheNextOne)
{
    const StripCase& c = GetParam();
    player()->level = c.level;
    addGeneral(5, 200014);
    addGeneral(6, 200023);
    player()->armedGenerals.assign(c.openSlots, 0);
    // Rows without slots have nowhere to arm anyone and expect "0/0"; the others get two generals,
    // which is the 2 in "2/3".
    if (c.openSlots >= 2) {
        arm(0, 5);
        arm(1, 6);
    }
    KwWuJiangYingWindow* camp = open();
    for (unsigned i = 0; i < c.openSlots; ++i) {
        ASSERT_NE(nullptr, camp->getSlotArea(static_cast<int>(i)));
        // Slot areas stand 100 apart from 72: with three open slots they are at 72, 172 and 272.
        EXPECT_EQ(72.0f + 100.0f * static_cast<float>(i), camp->getSlotArea(static_cast<int>(i))->getPositionX());
    }
    // Only open slots have an area; the place after the last one holds the lock instead.
    EXPECT_EQ(nullptr, camp->getSlotArea(static_cast<int>(c.openSlots)));
    std::vector<engine::Sprite*> locks = kwtest::spritesOf(strip(camp), "KP_icon_wujiangka_lock.png");
    // One lock closes the strip, however many slots are still to come. With three open slots it
    // stands at 87 + 300 = 387 and the strip is 172 + 300 = 472 wide; with none, at 87 in a strip
    // of 172.
    ASSERT_EQ(1u, locks.size());
    EXPECT_EQ(87.0f + 100.0f * static_cast<float>(c.openSlots), locks[0]->getPositionX());
    EXPECT_EQ(172.0f + 100.0f * static_cast<float>(c.openSlots), strip(camp)->getContentSize().width);
    EXPECT_NE(nullptr, labelWithText(camp->getSlotStatus(), c.status));
    EXPECT_NE(nullptr, labelWithText(camp->getSlotStatus(), c.nextLevel));
}

// Level 12 lies between two unlock levels, 45 has every later unlock behind it, and 0 and 99 have
// no row, so they open no slot and name no next level. The case names become parts of the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Camp, CampStrip,
                         ::testing::Values(StripCase{"ThreeOpen", 5, 3, "2/3", "Lv:10"},
                                           StripCase{"FourOpen", 12, 4, "2/4", "Lv:20"},
                                           StripCase{"NoLaterUnlock", 45, 6, "2/6", "Lv:???"},
                                           StripCase{"LevelWithoutARow", 0, 0, "0/0", "Lv:???"},
                                           StripCase{"LevelBeyondTheTable", 99, 0, "0/0", "Lv:???"}),
                         [](const ::testing::TestParamInfo<StripCase>& info) { return std::string(info.param.name); });

TEST_F(CampWindowTest, TheLordsLabelsSplitBaseAndTrainingEffect)
{
    // Both levels are set before the values are read and before the window opens, so the expected
    // numbers and the labels come from the same state.
    player()->atkLevel = 2; // effect 10
    player()->defLevel = 99; // no record: no effect
    int atk = 0, def = 0;
    player()->getAttackAndDefenseWithoutGenerals(atk, def);
    KwWuJiangYingWindow* camp = open();
    engine::Node* lord = camp->getLordArea();
    // The attack read above includes the training effect, while the labels show the two parts: a
    // total of 110 would read 100 and 10. Defence has no effect here, so its label is the whole
    // value.
    EXPECT_NE(nullptr, labelWithText(lord, std::to_string(atk - 10)));
    EXPECT_NE(nullptr, labelWithText(lord, "10"));
    EXPECT_NE(nullptr, labelWithText(lord, std::to_string(def)));
    // Without a training effect the defence label has no bonus arrow.
    EXPECT_EQ(0u, countFrame(lord, "main_icon_jiafangyu_01.png"));
    EXPECT_EQ(1u, countFrame(lord, "main_icon_jiagongji_01.png"));
}

TEST_F(CampWindowTest, TappingTheLordShowsTheLordViewAndPostsNothing)
{
    addGeneral(5, 200014);
    arm(0, 5);
    KwWuJiangYingWindow* camp = open();
    // Selects a slot first, so that going back to the lord is a real change with a highlight and
    // buttons to remove.
    camp->_selectGeneral(camp->getSlotArea(0));
    // Created after the tap on the slot, whose own message would otherwise be counted.
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_GENERAL_CLICKED});
    camp->_selectGeneral(camp->getLordArea());
    EXPECT_EQ(-1, camp->getSelectedSlot());
    EXPECT_TRUE(lordView(camp));
    EXPECT_FALSE(highlighted(camp, 0));
    EXPECT_FALSE(hasSlotButtons(camp, 0));
    EXPECT_EQ(0, bus.count(MESSAGE_TUTORIAL_GENERAL_CLICKED));
}

TEST_F(CampWindowTest, AnArmedSlotIsSelectedWithItsButtonsAndTheVoiceOnlyWhenNew)
{
    addGeneral(5, 200014);
    arm(0, 5);
    KwWuJiangYingWindow* camp = open();
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_GENERAL_CLICKED});
    // Drops the sounds played so far, so the counts below cover only the taps.
    engine::AudioEngine::shared()->clearEvents();
    camp->_selectGeneral(camp->getSlotArea(0));
    EXPECT_EQ(0, camp->getSelectedSlot());
    EXPECT_TRUE(highlighted(camp, 0));
    EXPECT_TRUE(hasSlotButtons(camp, 0));
    EXPECT_FALSE(lordView(camp));
    EXPECT_EQ(1u, engine::AudioEngine::shared()->effectCount("Music/voice_guanyu.mp3"));
    // Again: still selected, buttons rebuilt, no second voice, 243 again.
    camp->_selectGeneral(camp->getSlotArea(0));
    EXPECT_EQ(0, camp->getSelectedSlot());
    EXPECT_TRUE(highlighted(camp, 0));
    EXPECT_TRUE(hasSlotButtons(camp, 0));
    EXPECT_EQ(1u, engine::AudioEngine::shared()->effectCount("Music/voice_guanyu.mp3"));
    // The message goes out on each tap on an armed slot, even when the selection stays the same
    // and the voice is skipped.
    EXPECT_EQ(2, bus.count(MESSAGE_TUTORIAL_GENERAL_CLICKED));
}

TEST_F(CampWindowTest, AnEmptySlotOpensTheSelectionAndKeepsTheSelectedSlot)
{
    addGeneral(5, 200014);
    addGeneral(6, 200023);
    arm(0, 5);
    arm(1, 6);
    KwWuJiangYingWindow* camp = open();
    // Gives the window a selection to keep: the tap on the empty slot must leave it at 1, not move
    // it to 2 or reset it to -1.
    camp->_selectGeneral(camp->getSlotArea(1));
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_GENERAL_CLICKED});
    camp->_selectGeneral(camp->getSlotArea(2));
    EXPECT_EQ(1, camp->getSelectedSlot());
    // The highlight and the buttons go although the slot stays selected, so getSelectedSlot()
    // alone does not tell what the strip shows.
    EXPECT_FALSE(highlighted(camp, 1));
    EXPECT_FALSE(hasSlotButtons(camp, 1));
    EXPECT_EQ(0, bus.count(MESSAGE_TUTORIAL_GENERAL_CLICKED));
    // A popup may still be waiting or already be shown, so both lists are counted.
    ASSERT_EQ(1u, ui()->getWaitingPopups()->count() + ui()->getPopups()->count());
    EXPECT_NE(nullptr, findPopup<KwSelectWuJiangPopup>());
    EXPECT_EQ(1u, tagged(camp, 6).size() >= 1 ? 1u : 0u); // slot 1's general stays in the panel
}

TEST_F(CampWindowTest, ArmingSelectsTheNewGeneralAndPutsTheStripBackOnce)
{
    player()->level = 30; // six slots: the strip can scroll
    player()->armedGenerals.assign(6, 0);
    addGeneral(5, 200014);
    arm(0, 5);
    KwWuJiangYingWindow* camp = open();
    // Any offset other than 0 will do, since a redraw without a saved offset puts the strip at 0.
    strip(camp)->setPositionX(-120);
    camp->_selectGeneral(camp->getSlotArea(4)); // empty: the selection popup, strip x saved
    // The lord's data changes first and the message follows, because the window reads the lord
    // when it handles the message.
    addGeneral(7, 200023);
    arm(4, 7);
    // The message carries the general's id, not the slot; the window finds slot 4 by looking the
    // id up among the armed generals.
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_SHANGZHEN_SUCCESS, KwMessageObjectFromInt(7));
    EXPECT_EQ(-120.0f, strip(camp)->getPositionX());
    EXPECT_EQ(4, camp->getSelectedSlot());
    // The redraw builds the strip without a highlight, even for the slot it has just selected.
    EXPECT_FALSE(highlighted(camp, 4));
    EXPECT_EQ(1u, tagged(camp, 7).size() >= 1 ? 1u : 0u);
    EXPECT_FALSE(lordView(camp));
    // A later redraw starts at the left end.
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_QIANGHUA_SUCCESS, nullptr);
    EXPECT_EQ(0.0f, strip(camp)->getPositionX());
}

TEST_F(CampWindowTest, ASlotLeftEmptyOrAGeneralOutsideTheListGivesTheLordView)
{
    addGeneral(5, 200014);
    // Owned but never armed, so looking for its slot finds none.
    addGeneral(8, 200023);
    arm(0, 5);
    KwWuJiangYingWindow* camp = open();
    camp->_selectGeneral(camp->getSlotArea(0));
    // 141 for a general in no slot: its position is the list's size.
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_SHANGZHEN_SUCCESS, KwMessageObjectFromInt(8));
    EXPECT_EQ(-1, camp->getSelectedSlot());
    EXPECT_TRUE(lordView(camp));

    // Selects slot 0 again, because the first half ended at -1 and the second would otherwise
    // begin in the state it expects to reach.
    camp->_selectGeneral(camp->getSlotArea(0));
    player()->armedGenerals.assign(3, 0); // the new group leaves slot 0 empty
    // The selected slot number is still valid, but nobody stands in it any more, so the redraw
    // falls back to the lord.
    KwMessageManager::shared()->postMessage(MESSAGE_GROUP_JIANG_CHANGED, nullptr);
    EXPECT_EQ(-1, camp->getSelectedSlot());
    EXPECT_TRUE(lordView(camp));
    EXPECT_FALSE(hasSlotButtons(camp, 0));
}

TEST_F(CampWindowTest, TheGeneralsPictureAndUpgradeButtonOpenItsWindowOnEachTab)
{
    player()->level = 30;
    player()->armedGenerals.assign(6, 0);
    addGeneral(5, 200014);
    arm(2, 5);
    KwWuJiangYingWindow* camp = open();
    camp->_selectGeneral(camp->getSlotArea(2));
    // Scrolled away from 0, so that a restored offset can be told from a fresh strip.
    strip(camp)->setPositionX(-50);
    // The sender is null: the general and the slot come from the current selection.
    camp->_openGeneralInfoWindowForUpgrade(nullptr);
    KwWuJiangInfoWindow* upgrade = findWindow<KwWuJiangInfoWindow>();
    ASSERT_NE(nullptr, upgrade);
    EXPECT_EQ(5u, upgrade->getGeneralID());
    EXPECT_EQ(2, upgrade->getArmedSlot());
    EXPECT_FALSE(upgrade->isForDetail());
    // Closed before the details are opened, so that the next search finds the new window and not
    // this one.
    upgrade->closeWindow();
    // The tag on the sender names the general whose details are opened.
    std::vector<engine::Node*> picture = tagged(camp, 5);
    ASSERT_FALSE(picture.empty());
    camp->_openGeneralInfoWindowForDetail(picture.front());
    KwWuJiangInfoWindow* details = findWindow<KwWuJiangInfoWindow>();
    ASSERT_NE(nullptr, details);
    EXPECT_TRUE(details->isForDetail());
    // Saved before each: the next strip redraw puts it back.
    KwMessageManager::shared()->postMessage(MESSAGE_EQUIPMENT_SHANGZHEN_SUCCESS, nullptr);
    EXPECT_EQ(-50.0f, strip(camp)->getPositionX());
}

TEST_F(CampWindowTest, TheEquipmentAreasOpenTheChoiceWithoutEquipmentAndTheWindowWithIt)
{
    KwGeneralAttributes* general = addGeneral(5, 200014);
    arm(0, 5);
    // The weapon is stored under its own id, 70, and the general refers to it by that id; both are
    // needed for the area to count as filled. The armour is left out on purpose.
    player()->weapons[70] = new KwEquipmentAttributes(70, 300501, 1, 0);
    general->weaponID = 70;
    KwWuJiangYingWindow* camp = open();
    camp->_selectGeneral(camp->getSlotArea(0));
    std::vector<engine::Node*> areas;
    for (engine::Node* node : tagged(camp, 5))
        if (node->getContentSize().width == 60) areas.push_back(node);
    ASSERT_EQ(2u, areas.size());
    camp->_openWeaponEquipmentInfoWindow(areas[0]);
    KwEquipmentInfoWindow* window = findWindow<KwEquipmentInfoWindow>();
    EXPECT_NE(nullptr, window);
    // Checked before the armour area is tapped, since that tap opens exactly this kind of popup.
    EXPECT_EQ(nullptr, findPopup<KwSelectEquipmentPopup>());
    camp->_openArmorEquipmentInfoWindow(areas[1]);
    KwSelectEquipmentPopup* choice = findPopup<KwSelectEquipmentPopup>();
    ASSERT_NE(nullptr, choice);
    EXPECT_EQ(EQUIPMENT_TYPE_ARMOR, choice->getEquipmentKind());
    EXPECT_EQ(5u, choice->getGeneralID());
    // Only the filled area shows its icon: the weapon's is there and the armour's is not.
    EXPECT_EQ(1u, countFrame(camp->getInfoPanel(), "icon_wujianggongji_nor.png"));
    EXPECT_EQ(0u, countFrame(camp->getInfoPanel(), "icon_wujiangfangyu_nor.png"));
}

TEST_F(CampWindowTest, TheAreasOfAGeneralThatLeftOpenNothing)
{
    addGeneral(5, 200014, 1, 1, 990202);
    arm(0, 5);
    KwWuJiangYingWindow* camp = open();
    camp->_selectGeneral(camp->getSlotArea(0));
    std::vector<engine::Node*> nodes = tagged(camp, 5);
    // Keeps the nodes alive through the handler calls, whatever the window does with its panel
    // meanwhile.
    for (engine::Node* n : nodes) n->retain();
    // The map holds plain pointers, so the object is deleted before its entry goes. Slot 0 and the
    // node tags still name id 5, which now leads to no general.
    delete player()->generals[5];
    player()->generals.erase(5);
    // Taken after the removal; each of the three handlers runs on each node, and together they
    // must not add a window or popup.
    std::size_t before = listedUI();
    for (engine::Node* n : nodes) {
        camp->_openWeaponEquipmentInfoWindow(n);
        camp->_openArmorEquipmentInfoWindow(n);
        camp->_onResetRandomSkillClick(n);
    }
    EXPECT_EQ(before, listedUI());
    for (engine::Node* n : nodes) n->release();
}

TEST_F(CampWindowTest, TheResetLordAndGroupOpenersDoNotSaveTheStrip)
{
    player()->level = 30;
    player()->armedGenerals.assign(6, 0);
    addGeneral(5, 200014, 1, 1, 990202);
    arm(0, 5);
    KwWuJiangYingWindow* camp = open();
    camp->_selectGeneral(camp->getSlotArea(0));
    // An offset that is meant to be lost: if one of the three openers below saved it, the redraw
    // at the end would bring back -80 and not 0.
    strip(camp)->setPositionX(-80);
    std::vector<engine::Sprite*> reset = kwtest::spritesOf(camp->getInfoPanel(), "WJY_btn_genghuan.png");
    ASSERT_EQ(1u, reset.size());
    // The sprite is only the picture of the button; its parent is the node passed as the sender.
    camp->_onResetRandomSkillClick(reset[0]->getParent());
    EXPECT_NE(nullptr, findPopup<KwRandomSkillResetPopup>());
    camp->changeJiangGroup(camp->getGroupButton());
    EXPECT_NE(nullptr, findWindow<KwGroupJiangPopup>());
    camp->_openLeadWindow(nullptr);
    EXPECT_NE(nullptr, findWindow<KwLeadWindow>());
    // Posted just to make the strip redraw, which shows whether an offset had been saved.
    KwMessageManager::shared()->postMessage(MESSAGE_EQUIPMENT_QIANGHUA_SUCCESS, nullptr);
    EXPECT_EQ(0.0f, strip(camp)->getPositionX());
}

TEST_F(CampWindowTest, TheSkillsOfTheGeneralView)
{
    addGeneral(5, 200052);          // no lead skill, a skill list, no random skill
    addGeneral(6, 190105);          // neither lead skill nor list
    arm(0, 5);
    arm(1, 6);
    KwWuJiangYingWindow* camp = open();
    // The two hint frames exclude each other here: the general with a skill list shows 05, the one
    // with neither lead skill nor list shows 04.
    camp->_selectGeneral(camp->getSlotArea(0));
    EXPECT_EQ(1u, countFrame(camp->getInfoPanel(), "WJY_tishi05.png"));
    EXPECT_EQ(0u, countFrame(camp->getInfoPanel(), "WJY_btn_genghuan.png"));
    EXPECT_EQ(0u, countFrame(camp->getInfoPanel(), "WJY_tishi04.png"));
    camp->_selectGeneral(camp->getSlotArea(1));
    EXPECT_EQ(1u, countFrame(camp->getInfoPanel(), "WJY_tishi04.png"));
    EXPECT_EQ(0u, countFrame(camp->getInfoPanel(), "WJY_tishi05.png"));
}

TEST_F(CampWindowTest, TheLeadSkillListedAmongTheNormalSkillsHasOneBar)
{
    addGeneral(5, 200014); // lead skill 400001, skill list 400001 and 410002
    arm(0, 5);
    KwWuJiangYingWindow* camp = open();
    camp->_selectGeneral(camp->getSlotArea(0));
    // Two bars (lead, then the one other skill), 35 apart from x0 + 35.
    std::vector<engine::Sprite*> badges = kwtest::spritesOf(camp->getInfoPanel(), "WJY_jineng.png");
    // Skill 400001 is both the lead skill and an entry of the list. It is drawn once as the lead
    // and passed over in the list, so there are two bars and not three.
    ASSERT_EQ(2u, badges.size());
    // Each badge's parent is its bar, so the bars stand at 315 and 350.
    EXPECT_EQ(280.0f + 35, badges[0]->getParent()->getPositionX());
    EXPECT_EQ(280.0f + 70, badges[1]->getParent()->getPositionX());
}

TEST_F(CampWindowTest, ARandomSkillResetRunsBothObserversAndAGroupChangeRebuildsTheButton)
{
    addGeneral(5, 200014);
    arm(0, 5);
    KwWuJiangYingWindow* camp = open();
    camp->_selectGeneral(camp->getSlotArea(0));
    EXPECT_TRUE(highlighted(camp, 0));
    // One message, two effects: the strip is built again, which drops the highlight, and the panel
    // is drawn again for the slot still selected.
    KwMessageManager::shared()->postMessage(MESSAGE_RANDOM_SKILL_RESET_SUCCESS, KwMessageObjectFromInt(5));
    // The strip was redrawn (no highlight) and the panel still shows slot 0.
    EXPECT_FALSE(highlighted(camp, 0));
    EXPECT_EQ(0, camp->getSelectedSlot());
    EXPECT_FALSE(lordView(camp));

    VxButton* before = camp->getGroupButton();
    // The group change removes this button from the window. The guard keeps it alive, so its
    // parent can still be read and its address cannot be reused by the new button.
    engine::RetainGuard keep(before);
    // Position and anchor are copied before the change, as the new button must take over both.
    engine::Point position = before->getPosition();
    engine::Point anchor = before->getAnchorPoint();
    EXPECT_EQ("K_btn_d1.png", before->getButtonImage()->getFrameName());
    // Groups count from 0 while the button pictures count from 1, so group 2 expects the frame
    // ending in d3.
    player()->usingGroup = 2;
    KwMessageManager::shared()->postMessage(MESSAGE_GROUP_JIANG_CHANGED, nullptr);
    VxButton* after = camp->getGroupButton();
    EXPECT_NE(before, after);
    EXPECT_EQ(nullptr, before->getParent());
    EXPECT_EQ("K_btn_d3.png", after->getButtonImage()->getFrameName());
    EXPECT_EQ(position.x, after->getPositionX());
    EXPECT_EQ(position.y, after->getPositionY());
    EXPECT_EQ(anchor.x, after->getAnchorPoint().x);
    // The scale belongs to the button and not to its place, so a rebuilt button has to be given it
    // again.
    EXPECT_EQ(0.8f, after->getScale());
}

TEST_F(CampWindowTest, TheLifeCycleBalancesTheBusTheMusicAndTheSheet)
{
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_GENERAL_CAMP_CLOSED});
    engine::AudioEngine::shared()->clearEvents();
    KwWuJiangYingWindow* camp = open();
    // Holds the window past its closing, because the panel is read afterwards.
    camp->retain();
    // Read while the camp is open, so the depth includes the camp's own music entry and is at
    // least 1; closing must take away exactly one.
    std::size_t depth = VxSound::shared()->musicDepth();
    EXPECT_LE(1u, depth);
    int uses = VxResourceUse::shared()->useCount(KwWuJiangYingWindow::RESOURCE_SHEET);
    EXPECT_LE(1, uses);
    camp->closeWindow();
    settle();
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_GENERAL_CAMP_CLOSED));
    EXPECT_EQ(depth - 1, VxSound::shared()->musicDepth());
    // Gone from the stage, it redraws nothing.
    engine::Node* panel = camp->getInfoPanel();
    KwMessageManager::shared()->postMessage(MESSAGE_GROUP_JIANG_CHANGED, nullptr);
    // The same panel pointer after the message shows that the closed window did not build a new
    // one.
    EXPECT_EQ(panel, camp->getInfoPanel());
    // Gives up the test's reference before the sheet is counted, so that a use held until the
    // window is destroyed has been given back too.
    camp->release();
    settle();
    EXPECT_EQ(uses - 1, VxResourceUse::shared()->useCount(KwWuJiangYingWindow::RESOURCE_SHEET));
}

} // namespace
