// The equipment window on the real UI manager and player model: the left side by who wears the
// item, both tabs, the fodder grid with its pages and star groups, the cost line, and the
// reinforcement from the button to the redraw after its effects.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ActionInterval.h"
#include "BusRecorder.h"
#include "LabelBMFont.h"
#include "ParticleSystem.h"
#include "ScreenTest.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "bag/KwEquipmentInfoWindow.h"
#include "bag/KwSelectEquipmentPopup.h"
#include "shell/KwPopupWindow.h"
#include "battle/KwWarWindow.h"
#include "data/KwEquipmentAttributes.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayerRecords.h"
#include "data/KwStaticRecords.h"

namespace {

// Fills the player model with weapons, armour and generals, opens the equipment window on it and
// checks what the window draws, selects and sends. The model is set up before open(), because
// drawing a tab reads it; a later change shows after the next _drawSwitches. Most tests call the
// window's click handlers directly, while the last one goes through a touch. Outgoing requests are
// counted by a recorder on the message bus, and server results are imitated by posting the success
// message. ReinforceTest adds a fixed set of fodder and follows one reinforcement from selection
// to redraw.
constexpr unsigned kWeapon1 = 300101; // star 1, exp 20
constexpr unsigned kWeapon2 = 300201; // star 2, exp 40
constexpr unsigned kWeapon3 = 300301; // star 3
constexpr unsigned kWeapon4 = 300401; // star 4
constexpr unsigned kArmor1 = 310101;
constexpr unsigned kShown = 1000;     // the item the window shows

class EquipmentWindowTest : public kwtest::ScreenTest {
protected:
    // The silver is far above the costs that arise here, so price is not what stops a request.
    // Four groups must exist because wornInGroup indexes up to group 3, and the limit of 50 is the
    // level the maximum test gives its item.
    void SetUp() override
    {
        ScreenTest::SetUp();
        hud();
        player()->silver = 1000000;
        if (player()->groups.size() < 4) player()->groups.resize(4);
        setConfig("equipment_max_level", 50);
    }
    // The UI goes first, so no window is left while the records beneath it change. The affected
    // lists live in the shared static tables, which outlast a test, so without the restore a
    // changed list would reach the next one.
    void TearDown() override
    {
        ui()->removeAllUI();
        for (auto& saved : _savedAffected)
            const_cast<KwEquipment*>(KwStaticInfo::shared()->equipments().at(saved.first))->affectedGenerals =
                saved.second;
        ScreenTest::TearDown();
    }
    // Files the item under the kind it reports after construction, so a caller passes only a type
    // ID: 310101 lands in armors, the 3001xx to 3004xx types in weapons. The map holds the raw
    // pointer that is also returned.
    KwEquipmentAttributes* own(unsigned id, unsigned typeID, unsigned level = 1)
    {
        auto* item = new KwEquipmentAttributes(id, typeID, level, 0);
        (item->kind == EQUIPMENT_TYPE_WEAPON ? player()->weapons : player()->armors)[id] = item;
        return item;
    }
    // Here weaponID goes only into the general's own record, which decides between replacing and
    // equipping. It adds no group entry; the tests that need an item kept out of the fodder use
    // wornInGroup for that.
    KwGeneralAttributes* general(unsigned id, unsigned typeID, bool armed, unsigned weaponID = 0)
    {
        auto* g = new KwGeneralAttributes(id, typeID, 1, 0, 1, 0, 0, weaponID, 0, 0, 0);
        player()->generals[id] = g;
        if (armed) player()->armedGenerals.push_back(id);
        return g;
    }
    // A general of group index wearing the weapon.
    void wornInGroup(unsigned group, unsigned weaponID)
    {
        // Only the weapon is filled in, as that is what the fodder filter is tested on. The group
        // index must be below the size SetUp guarantees, since operator[] does not grow the
        // vector.
        auto* entry = new _GroupJiangItem();
        entry->weaponID = weaponID;
        player()->groups[group].push_back(entry);
    }
    // Saves the list only on the first change of a type. The details test calls this twice, with
    // three generals and then with none; the second call finds a saved entry, so TearDown still
    // puts back the list from before the test.
    void setAffected(unsigned equipmentType, std::vector<unsigned> generals)
    {
        auto* equipment = const_cast<KwEquipment*>(KwStaticInfo::shared()->equipments().at(equipmentType));
        if (!_savedAffected.count(equipmentType)) _savedAffected[equipmentType] = equipment->affectedGenerals;
        equipment->affectedGenerals = generals;
    }
    // With generalID 0 the window is opened for no general and shows no button on the left. The id
    // need not be owned: the test of a missing item relies on that.
    KwEquipmentInfoWindow* open(unsigned generalID = 0, unsigned id = kShown, EQUIPMENT_TYPE kind = EQUIPMENT_TYPE_WEAPON)
    {
        KwEquipmentInfoWindow* window = KwEquipmentInfoWindow::windowWithEquipmentId(id, kind, generalID);
        ui()->pushWindow(window);
        return window;
    }
    // A fodder card has a positive tag and a child with the same tag, its touch area. The tag
    // alone is not enough, because the select-all switches in the same content node are tagged
    // with their star count. Without a grid the result is empty, so callers may ask on either tab.
    static std::vector<engine::Node*> fodderCards(KwEquipmentInfoWindow* w)
    {
        std::vector<engine::Node*> cards;
        if (!w->getFodderScrollLayer()) return cards;
        for (engine::Node* child : w->getFodderScrollLayer()->_internalNode->getChildren())
            if (child->getTag() > 0 && child->getChildByTag(child->getTag())) cards.push_back(child);
        return cards;
    }
    // Returns the switches in child order, lowest star first, each tagged with its group's star.
    // The grid must be on show, as the scroll layer is used without a check.
    static std::vector<VxTouchableSpriteWithSwitch*> selectAlls(KwEquipmentInfoWindow* w)
    {
        std::vector<VxTouchableSpriteWithSwitch*> found;
        for (engine::Node* child : w->getFodderScrollLayer()->_internalNode->getChildren())
            if (auto* s = dynamic_cast<VxTouchableSpriteWithSwitch*>(child)) found.push_back(s);
        return found;
    }
    // Walks the whole subtree, the node itself included. The result is a set, so a frame drawn
    // several times counts once and count() answers 0 or 1.
    static std::set<std::string> framesUnder(engine::Node* node)
    {
        std::set<std::string> frames;
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
            if (!sprite->getFrameName().empty()) frames.insert(sprite->getFrameName());
        for (engine::Node* child : node->getChildren())
            for (const std::string& frame : framesUnder(child)) frames.insert(frame);
        return frames;
    }
    // Looks only at direct children of the left side and returns the first button, or null when
    // there is none, which is the expected answer for a window without a general.
    static VxButton* leftButton(KwEquipmentInfoWindow* w)
    {
        for (engine::Node* child : w->getLeftNode()->getChildren())
            if (auto* button = dynamic_cast<VxButton*>(child)) return button;
        return nullptr;
    }
    // The handler expects the touch area inside the card, not the card itself; both carry the item
    // id as tag. Each call toggles the selection, so a second tap on the same card takes it back.
    static void tapCard(KwEquipmentInfoWindow* w, engine::Node* card)
    {
        w->_onEquipmentClick(card->getChildByTag(card->getTag()));
    }
    // A started loading display is taken as the sign of one request, so a test can tell a request
    // sent from one held back by a notice or a dialog.
    int sent() const { return requests.count(MESSAGE_LOADING_START); }

    kwtest::BusRecorder requests{MESSAGE_LOADING_START, MESSAGE_LACK_MONEY_SILVER};
    // Original affected lists by equipment type, written by setAffected and put back by TearDown.
    std::map<unsigned, std::vector<unsigned>> _savedAffected;
};

// General 7 wears the item shown and gets the replace image; general 8 wears nothing and is shown
// a second item nobody wears, so the equip image appears. General 0 gets no button even though the
// item is worn.
TEST_F(EquipmentWindowTest, TheLeftButtonDependsOnTheGeneralAndWhetherTheItemIsWorn)
{
    own(kShown, kWeapon3);
    own(kShown + 1, kWeapon2);
    general(7, 200014, true, kShown);
    general(8, 200015, false);
    const struct {
        unsigned generalID;
        unsigned item;
        const char* button;
    } cases[] = {{0, kShown, nullptr}, {7, kShown, "btn_tihuan.png"}, {8, kShown + 1, "WJY_btn_equipment.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.generalID);
        KwEquipmentInfoWindow* w = open(c.generalID, c.item);
        EXPECT_NE(nullptr, w->getLeftNode()->getChildByTag(static_cast<int>(c.item))) << "the big card";
        VxButton* button = leftButton(w);
        if (!c.button) {
            EXPECT_EQ(nullptr, button);
        } else {
            ASSERT_NE(nullptr, button);
            EXPECT_EQ(c.button, button->getButtonImage()->getFrameName());
        }
        // Each case starts from an empty stack, so the next window is not pushed on top of the
        // previous one.
        ui()->removeAllUI();
    }
}

TEST_F(EquipmentWindowTest, ReplaceOpensTheChoiceBehindAnyPopupAndArmingClosesBoth)
{
    own(kShown, kWeapon3);
    general(7, 200014, true, kShown);
    // A popup is already up before the replacement is chosen, so the new one cannot simply be the
    // only popup.
    KwPopup* front = KwPopupWindow::createWithStyle(POPUP_WINDOW_STYLE_PLAIN, ui()->allocateTouchPriority());
    ui()->pushPopupAtFront(front);
    KwEquipmentInfoWindow* w = open(7);
    w->_onReplaceClick(nullptr);
    // Shown and waiting popups are added up, so the check does not depend on where the choice is
    // queued: the plain popup and the choice make 2.
    ASSERT_EQ(2u, ui()->getPopups()->count() + ui()->getWaitingPopups()->count());
    auto* choice = findPopup<KwSelectEquipmentPopup>();
    ASSERT_NE(nullptr, choice);
    EXPECT_EQ(7u, choice->getGeneralID());
    EXPECT_EQ(EQUIPMENT_TYPE_WEAPON, choice->getEquipmentKind());
    KwMessageManager::shared()->postMessage(MESSAGE_EQUIPMENT_SHANGZHEN_SUCCESS, KwMessageObjectFromInt(1234));
    EXPECT_EQ(nullptr, findWindow<KwEquipmentInfoWindow>()) << "any item's arming or taking off closes it";
}

// The general has no weapon, so this is the equip path and not the replacement; one loading start
// proves that the handler sent its request.
TEST_F(EquipmentWindowTest, TheEquipButtonSendsTheArming)
{
    own(kShown, kWeapon3);
    general(8, 200015, false);
    KwEquipmentInfoWindow* w = open(8);
    w->_onEquipClick(nullptr);
    EXPECT_EQ(1, sent());
}

// Nothing is put into the model, so the id cannot be found. The window still opens with its nodes
// in place but empty, and switching the tab must cope with the missing item as well.
TEST_F(EquipmentWindowTest, AnItemNoLongerOwnedShowsNothing)
{
    KwEquipmentInfoWindow* w = open(7);
    EXPECT_TRUE(w->getLeftNode()->getChildren().empty());
    ASSERT_NE(nullptr, w->getTabNode());
    EXPECT_TRUE(w->getTabNode()->getChildren().empty());
    w->_drawSwitches(EQUIPMENT_INFO_TAB_REINFORCE);
    EXPECT_TRUE(w->getTabNode()->getChildren().empty());
    EXPECT_EQ(nullptr, w->getFodderScrollLayer());
}

TEST_F(EquipmentWindowTest, DetailsShowTheActivatedGeneralsArmedOwnedAndMissing)
{
    own(kShown, kWeapon3);
    setAffected(kWeapon3, {200014, 200015, 200023});
    general(7, 200014, true);
    general(8, 200015, false);
    KwEquipmentInfoWindow* w = open();
    // The list is found by its type among the tab's children, because it is the only scroll layer
    // this test expects there.
    VxScrollLayer* list = nullptr;
    for (engine::Node* child : w->getTabNode()->getChildren())
        if (auto* scroll = dynamic_cast<VxScrollLayer*>(child)) list = scroll;
    ASSERT_NE(nullptr, list);
    const auto& cards = list->_internalNode->getChildren();
    ASSERT_EQ(3u, cards.size());
    EXPECT_FLOAT_EQ(300, list->_internalNode->getContentSize().width);
    EXPECT_EQ(1u, framesUnder(cards[0]).count("WJY_icon_shangzhen.png")) << "armed: the badge";
    EXPECT_EQ(0u, framesUnder(cards[1]).count("WJY_icon_shangzhen.png"));
    // Cards of owned generals are tagged with the player's own general id, 7 and 8, not with the
    // static ids 200014 and 200015 that the affected list holds.
    EXPECT_EQ(7, cards[0]->getTag());
    EXPECT_EQ(8, cards[1]->getTag());
    auto* missing = static_cast<engine::Sprite*>(cards[2]);
    EXPECT_EQ(engine::Color3B(166, 166, 166), missing->getColor()) << "not owned: grey";
    EXPECT_EQ(engine::Color3B(255, 255, 255), static_cast<engine::Sprite*>(cards[1])->getColor());

    // The tab keeps what it drew until it is drawn again, hence the explicit redraw. With an empty
    // list a picture takes the place of the cards.
    setAffected(kWeapon3, {});
    w->_drawSwitches(EQUIPMENT_INFO_TAB_DETAILS);
    EXPECT_EQ(1u, framesUnder(w->getTabNode()).count("WJY_tishi06.png"));
}

// Of the weapons 1 to 4, the ones worn in groups 0 and 2 drop out, 5 is armour, and the shown item
// 1000 is never its own fodder. That leaves 2 and 4, lower star first.
TEST_F(EquipmentWindowTest, CandidatesLeaveOutWhatAnyGroupWearsAndTheOtherKind)
{
    own(kShown, kWeapon3);
    own(1, kWeapon1), own(2, kWeapon1), own(3, kWeapon2), own(4, kWeapon2);
    own(5, kArmor1);
    wornInGroup(0, 1);
    wornInGroup(2, 3);
    KwEquipmentInfoWindow* w = open();
    w->_drawSwitches(EQUIPMENT_INFO_TAB_REINFORCE);
    std::vector<int> ids;
    for (engine::Node* card : fodderCards(w)) ids.push_back(card->getTag());
    EXPECT_EQ((std::vector<int>{2, 4}), ids);
    EXPECT_EQ("1/1", w->getPageLabel()->getString());
}

// Checks both sides of the page limit: 55 candidates give 1/1, and 56 give 1/2 with a single card
// left over.
TEST_F(EquipmentWindowTest, FiftyFiveCandidatesFitOnePageAndTheFiftySixthMakesASecond)
{
    own(kShown, kWeapon3);
    for (unsigned id = 1; id <= 55; ++id) own(id, kWeapon1);
    KwEquipmentInfoWindow* w = open();
    w->_drawSwitches(EQUIPMENT_INFO_TAB_REINFORCE);
    EXPECT_EQ(55u, fodderCards(w).size());
    EXPECT_EQ("1/1", w->getPageLabel()->getString());
    // One group of 55 in 5 columns: 15 + 11 x 65 + 40.
    EXPECT_FLOAT_EQ(770, w->getFodderScrollLayer()->_internalNode->getContentSize().height);
    ui()->removeAllUI();

    own(56, kWeapon1);
    // Worn in a group that is not in use: no candidate, and no page of its own either.
    own(57, kWeapon1);
    wornInGroup(3, 57);
    w = open();
    w->_drawSwitches(EQUIPMENT_INFO_TAB_REINFORCE);
    EXPECT_EQ("1/2", w->getPageLabel()->getString());
    w->_onClickPageDown(nullptr);
    EXPECT_EQ("2/2", w->getPageLabel()->getString());
    // The page label would read 2/2 even if the worn item 57 were counted, so it is the single
    // card here that proves it was left out.
    ASSERT_EQ(1u, fodderCards(w).size());
    // The star 1 group runs across the page break, so the second page draws its own switch for the
    // part that falls on it.
    EXPECT_EQ(1u, selectAlls(w).size());
}

TEST_F(EquipmentWindowTest, TheGridHeightAddsEachDrawnGroupAndAGroupOnOtherPagesHasNoHeader)
{
    own(kShown, kWeapon3);
    for (unsigned id = 1; id <= 6; ++id) own(id, kWeapon1);   // 6 of star 1: two rows
    for (unsigned id = 11; id <= 13; ++id) own(id, kWeapon2); // 3 of star 2: one row
    KwEquipmentInfoWindow* w = open();
    w->_drawSwitches(EQUIPMENT_INFO_TAB_REINFORCE);
    // With 5 columns, 6 cards need two rows and 3 cards need one. Each row takes 65, each group
    // adds 40 for itself and 15 is added once: 15 + 130 + 65 + 80 = 290.
    EXPECT_FLOAT_EQ(15 + 2 * 65 + 65 + 2 * 40, w->getFodderScrollLayer()->_internalNode->getContentSize().height);
    ASSERT_EQ(2u, selectAlls(w).size());
    EXPECT_EQ(1, selectAlls(w)[0]->getTag());
    EXPECT_EQ(2, selectAlls(w)[1]->getTag());
    ui()->removeAllUI();

    // 60 of star 1 fill the first page; the star 2 group lies wholly on the second.
    for (unsigned id = 100; id < 154; ++id) own(id, kWeapon1);
    // The 54 new cards bring star 1 to 60, and star 2 sorts behind them. Positions 1 to 55 fill
    // page one; 56 to 60 are the last star 1 cards and 61 to 63 the star 2 cards, which makes 8 on
    // page two.
    w = open();
    w->_drawSwitches(EQUIPMENT_INFO_TAB_REINFORCE);
    ASSERT_EQ(1u, selectAlls(w).size());
    EXPECT_EQ(1, selectAlls(w)[0]->getTag());
    EXPECT_EQ(55u, fodderCards(w).size());
    w->_onClickPageDown(nullptr);
    ASSERT_EQ(2u, selectAlls(w).size()) << "5 of star 1, 3 of star 2";
    EXPECT_EQ(8u, fodderCards(w).size());
}

TEST_F(EquipmentWindowTest, TheCostLineCountsTheSelectionWithTheConfiguredPrices)
{
    // The upgrade price is looked up by the star of the item shown and charged per card; the card
    // price goes by the star of the fodder. Three different values make a mixed-up key visible in
    // the sum.
    setConfig("upgrade_cost_3", 100);
    setConfig("card_cost_1", 7);
    setConfig("card_cost_2", 11);
    own(kShown, kWeapon3);
    own(1, kWeapon1), own(2, kWeapon2);
    KwEquipmentInfoWindow* w = open();
    w->_drawSwitches(EQUIPMENT_INFO_TAB_REINFORCE);
    EXPECT_EQ("0", w->getSilverLabel()->getString());
    EXPECT_EQ("消耗 0 张卡片, 可以提升装备经验:0", w->getConsumeLabel()->getString());
    for (engine::Node* card : fodderCards(w)) tapCard(w, card);
    // Two cards fed to a star-3 item: 2 x 100 + 7 + 11 silver; base experience 20 + 40.
    EXPECT_EQ("218", w->getSilverLabel()->getString());
    EXPECT_EQ("消耗 2 张卡片, 可以提升装备经验:60", w->getConsumeLabel()->getString());
    // The first card is item 1, since star 1 comes before star 2. Taking it back removes its 20
    // experience from the 60 and leaves 40.
    engine::Node* first = fodderCards(w)[0];
    EXPECT_NE(nullptr, KwEquipmentInfoWindow::_checkMarkOf(first, first->getTag())) << "the check mark";
    tapCard(w, first);
    EXPECT_EQ(nullptr, KwEquipmentInfoWindow::_checkMarkOf(first, first->getTag()));
    EXPECT_EQ("消耗 1 张卡片, 可以提升装备经验:40", w->getConsumeLabel()->getString());
}

TEST_F(EquipmentWindowTest, SelectAllFlipsItsGroupOnlyAndASingleTapLeavesTheSwitch)
{
    own(kShown, kWeapon3);
    own(1, kWeapon1), own(2, kWeapon1), own(3, kWeapon2);
    KwEquipmentInfoWindow* w = open();
    w->_drawSwitches(EQUIPMENT_INFO_TAB_REINFORCE);
    VxTouchableSpriteWithSwitch* stars1 = selectAlls(w)[0];
    // One of the two star 1 cards is selected beforehand. Select-all must then set both, not
    // toggle each one, or card 1 would drop out while card 2 came in.
    tapCard(w, fodderCards(w)[0]);
    EXPECT_FALSE(stars1->isOn());
    w->_onSelectAllClick(stars1);
    EXPECT_TRUE(stars1->isOn());
    EXPECT_TRUE(w->isSelected(1) && w->isSelected(2));
    EXPECT_FALSE(w->isSelected(3));
    // The switch is on now, so the same call clears the whole group, including the card that was
    // first chosen by hand.
    w->_onSelectAllClick(stars1);
    EXPECT_FALSE(stars1->isOn());
    EXPECT_FALSE(w->isSelected(1) || w->isSelected(2));
    for (engine::Node* card : fodderCards(w)) EXPECT_EQ(nullptr, KwEquipmentInfoWindow::_checkMarkOf(card, card->getTag()));
}

// The only other weapon is worn in group 1, so the filter leaves no candidate. The page label
// still reads 1/1 rather than a count of zero, while the grid and the cost line are not built at
// all.
TEST_F(EquipmentWindowTest, NothingToFeedShowsTheTextAndTheWayToBattle)
{
    own(kShown, kWeapon3);
    own(1, kWeapon1);
    wornInGroup(1, 1);
    KwEquipmentInfoWindow* w = open();
    w->_drawSwitches(EQUIPMENT_INFO_TAB_REINFORCE);
    EXPECT_EQ(nullptr, w->getFodderScrollLayer());
    EXPECT_EQ(nullptr, w->getConsumeLabel());
    EXPECT_EQ("1/1", w->getPageLabel()->getString());
    VxButton* battle = nullptr;
    bool text = false;
    for (engine::Node* child : w->getTabNode()->getChildren()) {
        if (auto* b = dynamic_cast<VxButton*>(child)) battle = b;
        if (auto* label = dynamic_cast<engine::LabelTTF*>(child))
            text = text || label->getString() == KwStaticInfo::shared()->getTextByID(KwEquipmentInfoWindow::NO_FODDER_TEXT);
    }
    EXPECT_TRUE(text);
    ASSERT_NE(nullptr, battle);
    // Going to battle has to close this window as well as open the other; both halves are checked
    // below.
    w->goWarWindow(battle);
    EXPECT_EQ(nullptr, findWindow<KwEquipmentInfoWindow>());
    EXPECT_NE(nullptr, findWindow<KwWarWindow>());
}

// The item stands exactly at the configured limit of 50. Weapon 1 is free to be fed, so the
// missing grid comes from the level and not from a lack of fodder.
TEST_F(EquipmentWindowTest, AtTheMaximumTheTabShowsThePanelAndTheSwitchCannotBeTapped)
{
    own(kShown, kWeapon3, 50);
    own(1, kWeapon1);
    KwEquipmentInfoWindow* w = open();
    EXPECT_EQ("WJY_btn_yimanji.png", w->getReinforceSwitch()->getOnSprite()->getFrameName());
    w->_drawSwitches(EQUIPMENT_INFO_TAB_REINFORCE);
    EXPECT_EQ(nullptr, w->getFodderScrollLayer());
    bool panel = false;
    for (engine::Node* child : w->getTabNode()->getChildren())
        if (auto* label = dynamic_cast<engine::LabelTTF*>(child))
            panel = panel || label->getString() == KwStaticInfo::shared()->getTextByID(KwEquipmentInfoWindow::MAX_LEVEL_TEXT);
    EXPECT_TRUE(panel);
}

// Adds a window already on the fodder grid, so each test begins with the selection and goes on to
// the request, the dialog or the result.
class ReinforceTest : public EquipmentWindowTest {
protected:
    // Gives two star 1 cards (3 and 4), one of star 2 (5) and one of star 4 (9). The star 4 card
    // is the only one here that triggers the question, and the shown item starts at level 1 so
    // that a rise can be staged.
    KwEquipmentInfoWindow* openOnGrid()
    {
        own(kShown, kWeapon3, 1);
        own(5, kWeapon2), own(3, kWeapon1), own(9, kWeapon4), own(4, kWeapon1);
        KwEquipmentInfoWindow* w = open();
        w->_drawSwitches(EQUIPMENT_INFO_TAB_REINFORCE);
        return w;
    }
    static engine::Node* card(KwEquipmentInfoWindow* w, unsigned id)
    {
        return w->getFodderScrollLayer()->_internalNode->getChildByTag(static_cast<int>(id));
    }
    // Counts direct children only, so an effect placed deeper in the tree is not seen.
    static int particlesIn(engine::Node* node)
    {
        int n = 0;
        for (engine::Node* child : node->getChildren()) n += dynamic_cast<engine::ParticleSystem*>(child) ? 1 : 0;
        return n;
    }
};

TEST_F(ReinforceTest, AnEmptySelectionOnlyTellsToChoose)
{
    KwEquipmentInfoWindow* w = openOnGrid();
    w->_onReinforceClick(nullptr);
    EXPECT_EQ(std::vector<std::string>{"请您先选择需要消耗的卡牌"}, hudNotices());
    EXPECT_EQ(0, sent());
}

TEST_F(ReinforceTest, TheFodderGoesStarsFirstThenIdsAndPreciousFodderAsksFirst)
{
    KwEquipmentInfoWindow* w = openOnGrid();
    // Tapped in the order 5, 4, 3 on purpose: the request lists 3 and 4 of star 1 and then 5 of
    // star 2, so its order cannot come from the taps.
    for (unsigned id : {5u, 4u, 3u}) tapCard(w, card(w, id));
    w->_onReinforceClick(nullptr);
    EXPECT_EQ((std::vector<unsigned>{3, 4, 5}), w->getRequestFodderIDs());
    EXPECT_EQ(1, sent()) << "no star above 3: sent at once";
    EXPECT_EQ(nullptr, headDialog());

    // No result was posted for the first request, so its three cards are still selected and the
    // star 4 card joins them as the fourth and last.
    tapCard(w, card(w, 9));
    w->_onReinforceClick(nullptr);
    EXPECT_EQ((std::vector<unsigned>{3, 4, 5, 9}), w->getRequestFodderIDs());
    KwDialog* dialog = headDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("要牺牲太多神器了!您确定要这么做吗?", firstText(dialog));
    dialog->closeDialog(dialog->getSecondButton());
    EXPECT_EQ(1, sent()) << "no sends nothing";
    // Declining keeps the selection, so a new click brings the same question again, and this time
    // the first button lets the request go.
    w->_onReinforceClick(nullptr);
    headDialog()->closeDialog(headDialog()->getFirstButton());
    EXPECT_EQ(2, sent());
}

// The lower side of the limit: star 3 fodder is sent without a question, while star 4 asks. The
// card is added before the grid is drawn, so it appears among the others.
TEST_F(ReinforceTest, AThreeStarFodderCardIsNotPreciousEnoughToAsk)
{
    own(7, kWeapon3);
    KwEquipmentInfoWindow* w = openOnGrid();
    tapCard(w, card(w, 7));
    w->_onReinforceClick(nullptr);
    EXPECT_EQ(std::vector<unsigned>{7}, w->getRequestFodderIDs());
    EXPECT_EQ(nullptr, headDialog());
    EXPECT_EQ(1, sent());
}

TEST_F(ReinforceTest, AResultPlaysOnTheFedCardsThenRedrawsAfterThePause)
{
    KwEquipmentInfoWindow* w = openOnGrid();
    tapCard(w, card(w, 3));
    tapCard(w, card(w, 5));
    w->_onReinforceClick(nullptr);
    engine::Node* content = w->getFodderScrollLayer()->_internalNode;
    engine::RetainGuard keepContent(content); // its address cannot go to the redrawn tab
    // Fetched before the result arrives, because after the redraw the grid holds other nodes and
    // this card could no longer be reached through the window.
    engine::Node* fed = card(w, 3);
    KwMessageManager::shared()->postMessage(MESSAGE_EQUIPMENT_QIANGHUA_SUCCESS, nullptr);
    EXPECT_TRUE(w->isBusy());
    EXPECT_EQ(2, particlesIn(content));
    EXPECT_EQ(0, particlesIn(w->getLeftNode())) << "no level rose";
    EXPECT_EQ(1u, engine::AudioEngine::shared()->effectCount("Music/sound_card_levelup.mp3"));
    // By 0.85 seconds the fed card has faded but the pause still runs; the further 0.7 seconds
    // make 1.55 in total, by which time the redraw is done.
    step.seconds(0.85f);
    // The child tagged 3 is the touch area and is left out; the other parts of the card must have
    // faded to nothing.
    for (engine::Node* part : fed->getChildren())
        if (part->getTag() != 3) {
            EXPECT_EQ(0, part->getOpacity()) << part->getTag();
        }
    tapCard(w, card(w, 4));
    EXPECT_FALSE(w->isSelected(4)) << "taps wait for the pause";
    step.seconds(0.7f);
    EXPECT_FALSE(w->isBusy());
    EXPECT_NE(content, w->getFodderScrollLayer()->_internalNode) << "the tab was drawn again";
    EXPECT_TRUE(w->getReinforceSwitch()->isOn());
}

TEST_F(ReinforceTest, ALevelRiseFlashesTheBigCard)
{
    KwEquipmentInfoWindow* w = openOnGrid();
    tapCard(w, card(w, 3));
    w->_onReinforceClick(nullptr);
    // The level is raised in the model before the message is posted, because the window learns of
    // the rise from the model and the message carries no data.
    player()->weapons[kShown]->level = 2;
    KwMessageManager::shared()->postMessage(MESSAGE_EQUIPMENT_QIANGHUA_SUCCESS, nullptr);
    EXPECT_EQ(1, particlesIn(w->getLeftNode()));
}

// With the grid gone there are no cards to play effects on, and the result must not reach for
// them. The selection is still cleared and the pause still runs, after which the window returns to
// the reinforcement tab by itself.
TEST_F(ReinforceTest, AResultOnTheDetailsTabSkipsTheEffectsAndStillEndsOnTheReinforcement)
{
    KwEquipmentInfoWindow* w = openOnGrid();
    tapCard(w, card(w, 3));
    w->_onReinforceClick(nullptr);
    w->_drawSwitches(EQUIPMENT_INFO_TAB_DETAILS);
    EXPECT_EQ(nullptr, w->getFodderScrollLayer()) << "the grid went with its tab";
    KwMessageManager::shared()->postMessage(MESSAGE_EQUIPMENT_QIANGHUA_SUCCESS, nullptr);
    EXPECT_TRUE(w->isBusy());
    EXPECT_FALSE(w->isSelected(3));
    step.seconds(1.6f);
    EXPECT_NE(nullptr, w->getFodderScrollLayer());
    EXPECT_TRUE(w->getReinforceSwitch()->isOn());
    EXPECT_FALSE(w->isBusy());
}

} // namespace

namespace {

TEST_F(EquipmentWindowTest, TappedSelectAllAndCardsAnswerTheFinger)
{
    // Registered before the window is drawn, so both states of the switch get a 43 x 17 image and
    // with it an area the tap can hit.
    addFrames({"btn_quanxuan_sel.png", "btn_quanxuan_nor.png"}, 43, 17);
    own(kShown, kWeapon3);
    own(2, kWeapon1), own(3, kWeapon1);
    KwEquipmentInfoWindow* w = open();
    w->_drawSwitches(EQUIPMENT_INFO_TAB_REINFORCE);
    step.frames(1);
    tap(selectAlls(w)[0]);
    step.frames(1);
    EXPECT_TRUE(selectAlls(w)[0]->isOn());
    EXPECT_TRUE(w->isSelected(2) && w->isSelected(3));
}

} // namespace
