// The general information window: the opening tab, the left column's bonus and buttons, the
// details tab's skills, the answers it redraws or closes on, and a general no longer owned.
#include <gtest/gtest.h>

#include "BusRecorder.h"
#include "InfoFixture.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "generals/KwRandomSkillResetPopup.h"
#include "generals/KwSelectWuJiangPopup.h"
#include "generals/KwWuJiangInfoWindow.h"
#include "shell/KwUIFactory.h"

namespace {

using kwtest::countFrame;
using kwtest::labelWithText;

// Opens the information window on generals made by hand and checks what it draws, which tab is up
// (0 for details, 1 for upgrade) and how it reacts to messages. The fixture turns the skill strip
// into labels or names, so that expected skills can be given by id. Generals, slots and line-up
// are normally set before open(), because the window reads them as it draws. Server answers are
// played by posting on the message manager; a test that looks at a window after its closing
// retains it first and releases it at the end.
const unsigned kShownType = 200014; // star 4, lead skill 400001, skill list 400001 and 410002

class InfoWindowTest : public kwtest::GeneralsScreenTest {
protected:
    // A slot of 0 or more opens the window for that place in the line-up and brings the deploy or
    // replace button; -1 opens it without one.
    KwWuJiangInfoWindow* open(unsigned id, int slot, bool forDetail)
    {
        KwWuJiangInfoWindow* window = KwWuJiangInfoWindow::windowWithGeneralID(id, slot, forDetail);
        ui()->pushWindow(window);
        settle();
        return window;
    }
    // Names come from the static tables, so no text is repeated in the tests. at() throws for an
    // id the table lacks, which fails the test.
    std::string skillName(unsigned skillID) const
    {
        KwStaticInfo* info = KwStaticInfo::shared();
        return info->getTextByID(info->skills().at(skillID)->name);
    }
    // The skill-name labels of the details tab's strip, left to right (null for a bar without).
    std::vector<engine::LabelTTF*> stripLabels(KwWuJiangInfoWindow* window) const
    {
        std::vector<engine::LabelTTF*> names;
        VxScrollLayer* strip = window->getSkillStrip();
        // No strip gives an empty list, which is not the same as a strip with unnamed bars.
        if (!strip) return names;
        for (engine::Node* bar : strip->_internalNode->getChildren()) {
            std::vector<engine::LabelTTF*> labels;
            // The bold font picks the skill name out of a bar's labels.
            kwtest::collectNodes<engine::LabelTTF>(bar, [](engine::LabelTTF* l) { return l->getFontName() == "Arial-BoldMT"; },
                                                   labels);
            // The null holds the place of a bar without a name, so entry i stays bar i of the
            // strip.
            names.push_back(labels.empty() ? nullptr : labels.front());
        }
        return names;
    }
    // The skill names of the details tab's strip, left to right.
    std::vector<std::string> stripNames(KwWuJiangInfoWindow* window) const
    {
        std::vector<std::string> names;
        // An unnamed bar becomes an empty string, so it shows as a mismatch in a compared list and
        // is not passed over.
        for (engine::LabelTTF* label : stripLabels(window)) names.push_back(label ? label->getString() : std::string());
        return names;
    }
};

// Below the cap the flag alone chooses the tab: true for details, false for upgrade. At level 60 a
// false flag leads to the details tab as well, and the upgrade switch carries another picture;
// levels 59 and 60 stand on the two sides of that boundary.
struct OpeningCase {
    const char* name;
    bool forDetail;
    unsigned level;
    int tab;
    const char* upgradeSwitchFrame;
};
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

class InfoOpeningTab : public InfoWindowTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(InfoOpeningTab, OpensOnTheTabTheFlagAndTheLevelCapChoose)
{
    const OpeningCase& c = GetParam();
    addGeneral(5, kShownType, c.level);
    // The recorder has to exist before open(), since the message is posted while the window comes
    // up.
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_GENERAL_INFO_OPENED});
    KwWuJiangInfoWindow* window = open(5, -1, c.forDetail);
    EXPECT_EQ(c.tab, window->getShownTab());
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_GENERAL_INFO_OPENED));
    EXPECT_EQ(c.upgradeSwitchFrame, window->getUpgradeSwitch()->getOffSprite()->getFrameName());
    // The switches have to agree with the shown tab: one is on and the other off.
    EXPECT_EQ(c.tab == 0, window->getDetailsSwitch()->isOn());
    EXPECT_EQ(c.tab == 1, window->getUpgradeSwitch()->isOn());
}

INSTANTIATE_TEST_SUITE_P(
    Info, InfoOpeningTab,
    ::testing::Values(OpeningCase{"UpgradeEntry", false, 1, 1, "WJY_btn_shengjikapai_nor.png"},
                      OpeningCase{"DetailsEntry", true, 1, 0, "WJY_btn_shengjikapai_nor.png"},
                      OpeningCase{"UpgradeEntryAtTheCap", false, 60, 0, "WJY_btn_yimanji.png"},
                      OpeningCase{"BagAtTheCap", false, 60, 0, "WJY_btn_yimanji.png"},
                      OpeningCase{"JustBelowTheCap", false, 59, 1, "WJY_btn_shengjikapai_nor.png"}),
    [](const ::testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.name); });

TEST_F(InfoWindowTest, TheCapSwitchIsInertAndSilent)
{
    addGeneral(5, kShownType, 60);
    KwWuJiangInfoWindow* window = open(5, -1, false);
    // Drops the sounds of the opening, so the counts below belong to the switches alone.
    engine::AudioEngine::shared()->clearEvents();
    tap(window->getUpgradeSwitch());
    EXPECT_EQ(0, window->getShownTab());
    EXPECT_EQ(0u, engine::AudioEngine::shared()->effectCount("Music/sound_ui_open.mp3"));

    // The details switch still plays and redraws the details tab.
    engine::Node* before = window->getTabNode();
    // Holding the old node keeps its memory in use, so the new tab cannot land at the same address
    // and make the comparison below fail by chance.
    engine::RetainGuard keepBefore(before);
    window->_onSwitch(window->getDetailsSwitch());
    EXPECT_EQ(1u, engine::AudioEngine::shared()->effectCount("Music/sound_ui_open.mp3"));
    EXPECT_NE(before, window->getTabNode());
    EXPECT_EQ(0, window->getShownTab());
}

// Slot and armed state decide together: without a slot there is no button, with one an armed
// general gets replace and an unarmed one deploy.
struct ButtonCase {
    const char* name;
    int slot;
    bool armed;
    const char* frame; // null: neither button
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class InfoLeftButton : public InfoWindowTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(InfoLeftButton, DeployOrReplaceBySlotAndArmedState)
{
    const ButtonCase& c = GetParam();
    addGeneral(5, kShownType);
    if (c.armed) arm(0, 5);
    KwWuJiangInfoWindow* window = open(5, c.slot, true);
    engine::Node* left = window->getLeftNode();
    // A null frame expects neither picture. The pointer is tested first because a std::string must
    // not be built from null.
    EXPECT_EQ(c.frame && std::string(c.frame) == "WJY_btn_battle.png" ? 1u : 0u, countFrame(left, "WJY_btn_battle.png"));
    EXPECT_EQ(c.frame && std::string(c.frame) == "btn_tihuan.png" ? 1u : 0u, countFrame(left, "btn_tihuan.png"));
}

INSTANTIATE_TEST_SUITE_P(Info, InfoLeftButton,
                         ::testing::Values(ButtonCase{"NoSlotNotArmed", -1, false, nullptr},
                                           ButtonCase{"NoSlotArmed", -1, true, nullptr},
                                           ButtonCase{"SlotNotArmed", 0, false, "WJY_btn_battle.png"},
                                           ButtonCase{"SlotArmed", 0, true, "btn_tihuan.png"}),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(InfoWindowTest, TheBonusIsTruncatedAndZeroOutsideTheLineUp)
{
    // 190101's skill 990101 is active while a 190101 is armed.
    KwGeneralAttributes* general = addGeneral(5, 190101);
    // 0.257 has to read 25%; rounding would give 26%.
    general->skillAttackRatios[990101] = 0.257f;
    general->skillDefenseRatios[990101] = 0.5f;
    arm(0, 5);
    KwWuJiangInfoWindow* window = open(5, -1, true);
    EXPECT_NE(nullptr, labelWithText(window->getLeftNode(), "25%"));
    EXPECT_NE(nullptr, labelWithText(window->getLeftNode(), "50%"));

    // The spare has the same type and the same attack ratio, and general 5 is still armed, so it
    // is the spare's own absence from the line-up that brings its bonus to 0%.
    KwGeneralAttributes* spare = addGeneral(6, 190101);
    spare->skillAttackRatios[990101] = 0.257f;
    KwWuJiangInfoWindow* other = open(6, -1, true);
    engine::Node* left = other->getLeftNode();
    EXPECT_EQ(nullptr, labelWithText(left, "25%"));
    std::vector<engine::LabelTTF*> zeros;
    kwtest::collectNodes<engine::LabelTTF>(left, [](engine::LabelTTF* l) { return l->getString() == "0%"; }, zeros);
    // One label for attack and one for defence.
    EXPECT_EQ(2u, zeros.size());
}

TEST_F(InfoWindowTest, TheSkillStripStartsWithTheLeadSkillAndSkipsZeroIds)
{
    addGeneral(5, kShownType);
    KwWuJiangInfoWindow* window = open(5, -1, true);
    // The lead skill, which the type's list carries too, has one bar: its own.
    EXPECT_EQ((std::vector<std::string>{skillName(400001), skillName(410002)}), stripNames(window));
    // Two bars of 85 make 170; a second bar for the lead skill would make it 255.
    EXPECT_EQ(85.0f * 2, window->getSkillStrip()->_internalNode->getContentSize().width);

    // A type without a lead skill and with zero ids in its list.
    KwGeneral* type = KwStaticInfo::shared()->generals().at(200052);
    // The type record is shared with the other tests of the process, so its list is put back as
    // soon as the names are read, before any check that could end this test early.
    std::vector<unsigned> saved = type->skills;
    type->skills = {0, 410001, 0, 410002};
    addGeneral(6, 200052);
    KwWuJiangInfoWindow* plain = open(6, -1, true);
    std::vector<std::string> names = stripNames(plain);
    type->skills = saved;
    EXPECT_EQ((std::vector<std::string>{skillName(410001), skillName(410002)}), names);
    ASSERT_EQ(2u, plain->getSkillStrip()->_internalNode->getChildrenCount());
    // Bars are placed by the number drawn, not by their position in the list. 410002 is fourth in
    // the list but second in the strip, so it stands at 15 + 85 = 100; counting the zeros would
    // put it at 15 + 3 * 85 = 270.
    EXPECT_EQ(15.0f + 85.0f, plain->getSkillStrip()->_internalNode->getChildren()[1]->getPositionX());
}

TEST_F(InfoWindowTest, EachNormalSkillBarShowsWhetherItsConditionHolds)
{
    // Armed, 190101 meets its first skill (a 190101 in the line-up) but not the two that ask
    // for a weapon it does not wear; the lead skill comes first in its own colour.
    addGeneral(5, 190101);
    arm(0, 5);
    KwWuJiangInfoWindow* window = open(5, -1, true);
    // A mismatch has to stop the test here: with four bars confirmed, the index in the loop below
    // stays inside the four expected states.
    ASSERT_EQ((std::vector<std::string>{skillName(990201), skillName(990101), skillName(990102), skillName(990103)}),
              stripNames(window));
    const GENERAL_SKILL_BAR_STATUS expected[] = {GENERAL_SKILL_BAR_STATUS_LEAD, GENERAL_SKILL_BAR_STATUS_NORMAL,
                                                 GENERAL_SKILL_BAR_STATUS_INACTIVE, GENERAL_SKILL_BAR_STATUS_INACTIVE};
    std::vector<engine::LabelTTF*> labels = stripLabels(window);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Adds the bar's index to a failure, which the comparison of colours alone would not tell.
        SCOPED_TRACE(i);
        EXPECT_TRUE(KwUIFactory::getSkillColor(expected[i]) == labels[i]->getColor());
    }
}

TEST_F(InfoWindowTest, TheRandomSkillShowsItsBarAndChangeButtonOrTheHint)
{
    // Both generals have the same type and level, so the random skill id makes the difference: 0
    // brings the hint picture, another id the change button.
    addGeneral(5, kShownType, 1, 1, 0);
    addGeneral(6, kShownType, 1, 1, 990202);
    KwWuJiangInfoWindow* none = open(5, -1, true);
    EXPECT_EQ(1u, countFrame(none->getTabNode(), "WJY_tishi05.png"));
    EXPECT_EQ(0u, countFrame(none->getTabNode(), "WJY_btn_genggai.png"));
    KwWuJiangInfoWindow* some = open(6, -1, true);
    EXPECT_EQ(0u, countFrame(some->getTabNode(), "WJY_tishi05.png"));
    EXPECT_EQ(1u, countFrame(some->getTabNode(), "WJY_btn_genggai.png"));
    some->_onRandomSkillClick(nullptr);
    EXPECT_NE(nullptr, findPopup<KwRandomSkillResetPopup>());
}

TEST_F(InfoWindowTest, ArmedForItsOwnGeneralPlaysTheVoiceRedrawsAndCloses)
{
    addGeneral(5, kShownType);
    KwWuJiangInfoWindow* window = open(5, 0, true);
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_GENERAL_INFO_CLOSED});
    engine::AudioEngine::shared()->clearEvents();
    // The line-up is changed before the message is posted, so the window finds general 5 armed
    // when it handles the answer.
    arm(0, 5);
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_SHANGZHEN_SUCCESS, KwMessageObjectFromInt(5));
    EXPECT_EQ(1u, engine::AudioEngine::shared()->effectCount("Music/voice_guanyu.mp3"));
    // The window closes within the post itself, with no frames run in between, so its pointer is
    // not used from here on.
    EXPECT_EQ(nullptr, findWindow<KwWuJiangInfoWindow>());
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_GENERAL_INFO_CLOSED));
    (void)window;
}

TEST_F(InfoWindowTest, ArmedForAnotherGeneralOnlyCloses)
{
    addGeneral(5, kShownType);
    addGeneral(6, 200023);
    KwWuJiangInfoWindow* window = open(5, 0, true);
    engine::Node* left = window->getLeftNode();
    engine::AudioEngine::shared()->clearEvents();
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_GENERAL_INFO_CLOSED});
    // Keeps the window alive past its closing, so its left column can still be read below.
    window->retain();
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_SHANGZHEN_SUCCESS, KwMessageObjectFromInt(6));
    // The message names general 6 while the window shows 5, so the column stays the same node and
    // no voice plays; the closing happens all the same.
    EXPECT_EQ(left, window->getLeftNode());
    EXPECT_EQ(0u, engine::AudioEngine::shared()->effectCount("Music/voice_guanyu.mp3"));
    EXPECT_EQ(nullptr, findWindow<KwWuJiangInfoWindow>());
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_GENERAL_INFO_CLOSED));
    window->release();
}

TEST_F(InfoWindowTest, DeployAndReplaceSendOrOpenTheSelection)
{
    addGeneral(5, kShownType);
    KwWuJiangInfoWindow* window = open(5, 2, true);
    std::vector<engine::Sprite*> deploy = kwtest::spritesOf(window->getLeftNode(), "WJY_btn_battle.png");
    ASSERT_EQ(1u, deploy.size());
    // Slot 2 with an unarmed general shows the deploy button, so the replace handler is called
    // directly; it opens the selection popup even so.
    window->_onReplaceClick(nullptr);
    KwSelectWuJiangPopup* popup = findPopup<KwSelectWuJiangPopup>();
    ASSERT_NE(nullptr, popup);
}

TEST_F(InfoWindowTest, ARandomSkillResetShowsTheDetailsTab)
{
    addGeneral(5, kShownType, 1, 1, 990202);
    KwWuJiangInfoWindow* window = open(5, -1, false);
    // The move to the details tab proves something only if the window starts on the upgrade tab.
    ASSERT_EQ(1, window->getShownTab());
    engine::Node* left = window->getLeftNode();
    // Held for the address comparison at the end, so a new column cannot take the old one's place
    // in memory.
    engine::RetainGuard keepLeft(left);
    // The id 99 is not the shown general; the window redraws and changes tab even so.
    KwMessageManager::shared()->postMessage(MESSAGE_RANDOM_SKILL_RESET_SUCCESS, KwMessageObjectFromInt(99));
    EXPECT_EQ(0, window->getShownTab());
    EXPECT_TRUE(window->getDetailsSwitch()->isOn());
    EXPECT_NE(left, window->getLeftNode());
}

TEST_F(InfoWindowTest, LeavingTheStageRemovesTheObservers)
{
    addGeneral(5, kShownType);
    KwWuJiangInfoWindow* window = open(5, -1, false);
    // Without this the closing could free the window, and the calls after it would read freed
    // memory.
    window->retain();
    window->closeWindow();
    // The frames let the closing finish, so the window is off the stage before the messages are
    // posted.
    settle();
    // Nothing is drawn for a window that has left.
    engine::Node* left = window->getLeftNode();
    // On an open window the first message replaces the left column and the second makes it busy,
    // so both checks below would notice an observer left behind.
    KwMessageManager::shared()->postMessage(MESSAGE_RANDOM_SKILL_RESET_SUCCESS, nullptr);
    KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_QIANGHUA_SUCCESS, nullptr);
    EXPECT_EQ(left, window->getLeftNode());
    EXPECT_FALSE(window->isBusy());
    window->release();
}

TEST_F(InfoWindowTest, AGeneralNoLongerOwnedShowsTheEmptyCardAndOffersNothing)
{
    // General 6 is owned and not grouped, so it would be a candidate if the shown general existed;
    // the count of 0 below therefore comes from the missing general 5.
    addGeneral(6, 200023);
    // Slot 0 would bring an owned general one of the two buttons, so their absence is due to the
    // missing general too.
    KwWuJiangInfoWindow* window = KwWuJiangInfoWindow::windowWithGeneralID(5, 0, false);
    ui()->pushWindow(window);
    settle();
    engine::Node* left = window->getLeftNode();
    EXPECT_EQ(0u, countFrame(left, "WJY_btn_battle.png"));
    EXPECT_EQ(0u, countFrame(left, "btn_tihuan.png"));
    std::vector<engine::LabelTTF*> zeros;
    kwtest::collectNodes<engine::LabelTTF>(left, [](engine::LabelTTF* l) { return l->getString() == "0%"; }, zeros);
    EXPECT_EQ(2u, zeros.size());
    // The upgrade tab has no candidates, the details tab no texts or skills.
    EXPECT_EQ(0u, window->candidateCount());
    EXPECT_EQ(nullptr, window->getGrid());
    window->_drawSwitches(0);
    EXPECT_EQ(nullptr, window->getSkillStrip());
    EXPECT_EQ(0u, countFrame(window->getTabNode(), "WJY_btn_genggai.png"));
    // The change button is not drawn, so the handler is called directly; it has to cope with the
    // missing general itself and open nothing.
    window->_onRandomSkillClick(nullptr);
    EXPECT_EQ(nullptr, findPopup<KwRandomSkillResetPopup>());
}

} // namespace
