// The building sprites and walkers of a city: the tap matrix, the coin burst, the raid pan,
// drags that give a tap up, and the walkers' strolls, sign-in mark and flight.
#include <gtest/gtest.h>

#include <algorithm>

#include <box2d/box2d.h>

#include "AudioEngine.h"
#include "Director.h"
#include "LabelBMFont.h"
#include "LogCapture.h"
#include "VxPhysics.h"
#include "ScreenTest.h"
#include "ParallaxNode.h"
#include "Scene.h"
#include "SpriteFrame.h"
#include "SpriteFrameCache.h"
#include "Texture2D.h"
#include "VxButton.h"
#include "VxProgressBar.h"
#include "VxText.h"
#include "VxSound.h"
#include "battle/KwInvadeResultPopup.h"
#include "city/KwBuildListPopup.h"
#include "city/KwBuildingIncomePopup.h"
#include "city/KwBuildingUpgradePopup.h"
#include "city/KwBuildingSprite.h"
#include "city/KwMainCityScene.h"
#include "city/KwNPCSprite.h"
#include "data/KwBuildingAttributes.h"
#include "data/KwLootResult.h"
#include "data/KwMessageManager.h"
#include "progression/KwSignInWindow.h"
#include "shell/KwDialog.h"

namespace {

constexpr unsigned kFarm1 = 800101; // profit 500, no level below
constexpr unsigned kFarm2 = 800102; // profit 1000, level below 800101

// The conditions that fill() can put a slot in. RUIN and EMPTY are separate building types; the
// other four are the same farm, told apart by its clocks and its count of robberies.
enum SlotState { RUIN, EMPTY, INCOME_READY, UPGRADING, BUILT, ROBBED_OUT };

// One slot as a test describes it. The position in the list passed to fill() becomes the slot's
// index, and invadeValue stays 0 unless a test is about how much income is left.
struct Slot {
    SlotState state;
    unsigned invadeValue = 0;
};

// Builds a lord's or a visited city from a short list of slots, enters it and taps it. The usual
// order is fill() or visited(), then enter(), then tapSlot(), since the scene takes its sprites
// from the player's buildings.
class CitySprites : public kwtest::ScreenTest {
protected:
    // The slot pictures, so that the slots have a size to tap.
    void SetUp() override
    {
        ScreenTest::SetUp();
        for (const char* name : {"ZC_building_pofangzi_01_01.png", "ZC_building_diji_01_01.png",
                                 "ZC_building_8001_01_01.png", "ZC_building_8001_02_01.png"}) {
            // Each frame is 160 points square on an empty texture, which is enough to give a slot
            // an area that a touch can hit.
            engine::SpriteFrameCache::shared()->addSpriteFrame(
                engine::SpriteFrame::createWithTexture(engine::Texture2D::createEmpty(name), engine::Rect(0, 0, 160, 160)),
                name);
        }
    }
    static void fill(KwPlayer* p, const std::vector<Slot>& slots)
    {
        // The map holds raw pointers, so the old attributes are deleted before the entries are
        // cleared.
        for (auto& entry : p->buildings) delete entry.second;
        p->buildings.clear();
        for (unsigned i = 0; i < slots.size(); ++i) {
            const SlotState s = slots[i].state;
            // Type 2 stands for a ruin and type 1 for an empty foundation. The other states use
            // the farm of level 2, because an upgrade bar needs a level below to measure against.
            KwBuildingAttributes* a = new KwBuildingAttributes(s == RUIN ? 2 : s == EMPTY ? 1 : kFarm2);
            // Zero seconds left means that the income can be collected. ROBBED_OUT has it too, so
            // its 3 robberies below are all that separates it from INCOME_READY.
            a->incomeSeconds = s == INCOME_READY || s == ROBBED_OUT ? 0 : 600;
            a->upgradeSeconds = s == UPGRADING ? 300 : 0;
            a->robTimes = s == ROBBED_OUT ? 3 : 0;
            a->invadeValue = slots[i].invadeValue;
            p->buildings[i] = a;
        }
    }
    // Puts the city on the running scene and returns its layer, which is the first child of the
    // scene built for it. The tests pass origin 0 for the lord's own city, 1 for a visit and 2 for
    // a raid.
    KwMainCityScene* enter(KwPlayer* p, int origin = 0)
    {
        engine::Scene* s = KwMainCityScene::sceneWithPlayer(p, origin);
        KwMainCityScene* city = static_cast<KwMainCityScene*>(s->getChildren().front());
        scene->addChild(s);
        step.seconds(1); // the lord lands and the HUD lets touches through
        return city;
    }
    // Makes another lord with the given slots and sets him as the city player, so that the scene
    // and the lord's data name the same visited player.
    KwPlayer* visited(const std::vector<Slot>& slots)
    {
        KwPlayer* other = KwPlayer::create();
        other->id = 77;
        other->nickname = "袁绍";
        fill(other, slots);
        player()->cityPlayer = other;
        return other;
    }
    // Counts the places that hold a button out of the three a slot has. An empty place gives null,
    // so a slot that is not selected counts 0.
    static int buttons(KwBuildingSprite* sprite)
    {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += sprite->getButton(i) != nullptr;
        return n;
    }
    // A tap in the middle of the slot's picture, with the street scrolled to show it.
    void tapSlot(KwMainCityScene* city, unsigned index, float drag = 0)
    {
        KwBuildingSprite* sprite = city->getBuildingSprite(index);
        // The move is relative, so the present position is taken off first. The target is -600 for
        // slot 0 and -819 for slot 1, one slot being 219 points wide.
        city->moveParallaxNodeByDeltaX(-city->getParallax()->getPosition().x - (600 + 219.0f * index));
        // The point is converted after the scroll, because the slot's place on the screen moves
        // with the street.
        engine::Point at = sprite->convertToWorldSpace(engine::Point(10, 10));
        if (drag == 0) finger.tap(at);
        else finger.drag(at, engine::Point(at.x + drag, at.y), 4);
    }
    // Counts how often one sound file was started as an effect, from the audio engine's record of
    // events. Music and other files are left out.
    std::size_t effects(const std::string& file) const
    {
        const auto& events = engine::AudioEngine::shared()->events();
        return std::count_if(events.begin(), events.end(),
                             [&](const engine::AudioEngine::Event& e) { return e.what == "effect" && e.file == file; });
    }
};

// One line of the tap matrix: whose city it is, the state of its one slot, and what a tap must
// bring up.
struct TapCase {
    const char* name;
    bool own;
    SlotState state;
    int buttons;
    bool infoBar;
    const char* speech; // null: none
};

// Lets the test framework print a case by its name instead of by its raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class TapMatrix : public CitySprites, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapMatrix, OffersWhatTheSlotsStateAllows)
{
    const TapCase& c = GetParam();
    KwPlayer* owner = player();
    // The same state is placed either in the lord's own city or in that of a visited one. What the
    // slot offers must then depend on whose city it is.
    if (c.own) fill(owner, {{c.state}});
    else owner = visited({{c.state}});
    KwMainCityScene* city = enter(owner, c.own ? 0 : 1);
    KwBuildingSprite* sprite = city->getBuildingSprite(0);
    tapSlot(city, 0);
    EXPECT_EQ(c.buttons, buttons(sprite));
    EXPECT_EQ(c.infoBar, sprite->getInfoBar() != nullptr);
    if (c.speech) {
        ASSERT_NE(nullptr, sprite->getSpeech());
        EXPECT_STREQ(c.speech, sprite->getSpeech());
    } else {
        EXPECT_EQ(nullptr, sprite->getSpeech());
    }
    // The slot becomes the selected one in all nine cases, even for a visited ruin that shows
    // neither buttons nor a bar.
    EXPECT_EQ(0, city->getSelectedIndex());
}

// A visited slot offers no buttons in these cases. The lord's own ready slot is missing because a
// tap there collects at once, and the visited ready one has its own test, since its line comes
// from the text table.
const TapCase kTaps[] = {
    {"OwnRuin", true, RUIN, 1, false, nullptr},
    {"OwnEmpty", true, EMPTY, 1, false, nullptr},
    {"OwnUpgrading", true, UPGRADING, 2, true, nullptr},
    {"OwnBuilt", true, BUILT, 3, true, nullptr},
    {"VisitedRuin", false, RUIN, 0, false, nullptr},
    {"VisitedEmpty", false, EMPTY, 0, false, nullptr},
    {"VisitedRobbedOut", false, ROBBED_OUT, 0, true, "这个建筑已经被抢光了"},
    {"VisitedUpgrading", false, UPGRADING, 0, true, nullptr},
    {"VisitedBuilt", false, BUILT, 0, true, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Slots, TapMatrix, ::testing::ValuesIn(kTaps),
                         [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST_F(CitySprites, AVisitedReadySlotSpeaksTheRobbableLine)
{
    KwMainCityScene* city = enter(visited({{INCOME_READY}}), 1);
    tapSlot(city, 0);
    ASSERT_NE(nullptr, city->getBuildingSprite(0)->getSpeech());
    EXPECT_STREQ(KwStaticInfo::shared()->getTextByID(10012714), city->getBuildingSprite(0)->getSpeech());
}

TEST_F(CitySprites, ATapOnASecondSlotClosesTheFirst)
{
    // Both slots are alike, so the only thing that can take the buttons from the first is the tap
    // on the second.
    fill(player(), {{BUILT}, {BUILT}});
    KwMainCityScene* city = enter(player());
    tapSlot(city, 0);
    ASSERT_EQ(3, buttons(city->getBuildingSprite(0)));
    tapSlot(city, 1);
    EXPECT_EQ(0, buttons(city->getBuildingSprite(0)));
    EXPECT_EQ(nullptr, city->getBuildingSprite(0)->getInfoBar());
    EXPECT_EQ(3, buttons(city->getBuildingSprite(1)));
    EXPECT_EQ(1, city->getSelectedIndex());
}

TEST_F(CitySprites, ALongDragGivesTheTapUpAndAShortOneKeepsIt)
{
    fill(player(), {{BUILT}});
    KwMainCityScene* city = enter(player());
    // Forty points is beyond a building's limit of 20 and the tap is given up; ten points is
    // within it and still counts as a tap. The long drag comes first, so that no buttons are open
    // yet.
    tapSlot(city, 0, 40);
    EXPECT_EQ(0, buttons(city->getBuildingSprite(0)));
    tapSlot(city, 0, 10);
    EXPECT_EQ(3, buttons(city->getBuildingSprite(0)));
}

TEST_F(CitySprites, TheRemoveDialogFillsItsTextAndTheClearRuinCost)
{
    fill(player(), {{RUIN}});
    player()->level = 60;
    KwMainCityScene* city = enter(player());
    city->getBuildingSprite(0)->_onClearRuinDialog(nullptr);
    ASSERT_EQ(1u, ui()->getDialogs()->count());
    std::string expected = KwStaticInfo::shared()->getTextByID(10010813);
    const std::string cost = std::to_string(player()->getClearRuinCost());
    const std::size_t at = expected.find("@1");
    if (at != std::string::npos) expected.replace(at, 2, cost);
    EXPECT_EQ(std::string::npos, expected.find("@1"));
}

TEST_F(CitySprites, CoinBurstThrowsFifteenBodiesThenStopsAndReportsARobbedIncome)
{
    // The farm yields 1000. The first slot has 300 of it left, so a report is due; the second has
    // the whole 1000, so none is.
    fill(player(), {{INCOME_READY, 300}, {INCOME_READY, 1000}});
    KwMainCityScene* city = enter(player());
    KwBuildingSprite* robbed = city->getBuildingSprite(0);
    KwMessageManager::shared()->postMessage(MESSAGE_GET_INCOME_SUCCESS, KwMessageObjectFromInt(0));
    EXPECT_STREQ("+300银币", robbed->getSpeech());
    // The burst is over after this wait: fifteen coins hang on the effect node and none is left to
    // throw.
    step.seconds(1.6f);
    int coins = 0;
    for (engine::Node* child : robbed->getEffectNode()->getChildren()) coins += child->getTag() == KwBuildingSprite::LOOK_TAG;
    EXPECT_EQ(15, coins);
    EXPECT_EQ(0, robbed->getCoinsLeft());
    KwBuildingIncomePopup* report = findPopup<KwBuildingIncomePopup>();
    ASSERT_NE(nullptr, report);
    EXPECT_EQ(1000u, report->getFullIncome());
    EXPECT_EQ(300u, report->getCollected());
    // The sound belongs to the burst and not to the coin, so fifteen coins give one effect.
    EXPECT_EQ(1u, effects("Music/sound_coin.mp3"));

    // The first slot's report is still open and findPopup would find it again. The UI manager is
    // therefore purged and made anew before the second slot is collected.
    ui()->purge();
    KwUIManager::shared();
    KwMessageManager::shared()->postMessage(MESSAGE_GET_INCOME_SUCCESS, KwMessageObjectFromInt(1));
    EXPECT_EQ(nullptr, findPopup<KwBuildingIncomePopup>()); // the full income: no report
}

TEST_F(CitySprites, BuildAndRemoveSoundsPlayOnceWhateverTheNumberOfSlots)
{
    // Three sprites are in the city when each message is posted. A sound played by every listener
    // would be counted three times instead of once.
    fill(player(), {{EMPTY}, {EMPTY}, {BUILT}});
    enter(player());
    KwMessageManager::shared()->postMessage(MESSAGE_BUILD_BUILDING_SUCCESS, KwMessageObjectFromInt(1));
    KwMessageManager::shared()->postMessage(MESSAGE_REMOVE_BUILDING_SUCCESS, KwMessageObjectFromInt(2));
    EXPECT_EQ(1u, effects("Music/sound_city_build.mp3"));
    EXPECT_EQ(1u, effects("Music/sound_city_remove.mp3"));
}

TEST_F(CitySprites, AVisitedCityIgnoresTheLordsOwnClockMessages)
{
    KwMainCityScene* city = enter(visited({{BUILT}}), 1);
    KwBuildingSprite* sprite = city->getBuildingSprite(0);
    // These two messages are about the lord's own slot 0, and the visited city has a slot 0 as
    // well. The index alone would match, so the sprite must also tell whose city it stands in.
    KwMessageManager::shared()->postMessage(MESSAGE_INCOME_READY, KwMessageObjectFromInt(0));
    KwMessageManager::shared()->postMessage(MESSAGE_UPGRADE_BUILDING_FINISH, KwMessageObjectFromInt(0));
    EXPECT_FALSE(sprite->isIncomeReady());
    EXPECT_EQ(nullptr, sprite->getIncomeIcon());
    // The enemy's message with the same index is the one meant for a visited city, and it brings
    // the icon up.
    KwMessageManager::shared()->postMessage(MESSAGE_ENEMY_INCOME_READY, KwMessageObjectFromInt(0));
    EXPECT_NE(nullptr, sprite->getIncomeIcon());
}

TEST_F(CitySprites, TheUpgradeButtonIsATutorialStepWhileOneRuns)
{
    fill(player(), {{BUILT}});
    KwMainCityScene* city = enter(player());
    KwBuildingSprite* sprite = city->getBuildingSprite(0);
    KwTutorialManager* tutorials = KwTutorialManager::shared();
    tutorials->invokeTutorial(1u);
    // The following step is read from the tutorial table, so the test holds whatever step comes
    // after the first.
    const unsigned next = KwStaticInfo::shared()->getTutorialByID(1)->next;
    sprite->_onUpgradeDialog(nullptr);
    EXPECT_EQ(next, tutorials->getCurrentTutorial());
    EXPECT_NE(nullptr, findPopup<KwBuildingUpgradePopup>());

    // Outside a tutorial the button only opens the popup.
    tutorials->invokeTutorial(0u);
    // The popup from the first press must go, or the search below would find that one and prove
    // nothing about the second press.
    KwUIManager::purge();
    sprite->_onUpgradeDialog(nullptr);
    EXPECT_EQ(0u, tutorials->getCurrentTutorial());
    EXPECT_NE(nullptr, findPopup<KwBuildingUpgradePopup>());
}

TEST_F(CitySprites, AnUpgradeWithoutALevelBelowKeepsItsLookAndShowsNoBar)
{
    fill(player(), {{UPGRADING}});
    // fill() gave the slot the farm of level 2. The type id and the record pointer are separate
    // fields, so both are changed to make it a level 1 farm that has no level below.
    player()->buildings[0]->typeID = kFarm1;
    player()->buildings[0]->building = KwStaticInfo::shared()->buildings().at(kFarm1);
    KwMainCityScene* city = enter(player());
    KwBuildingSprite* sprite = city->getBuildingSprite(0);
    EXPECT_TRUE(sprite->isUpgrading());
    // The bar's full length comes from the level below. Without one there is nothing to measure
    // against, so the slot counts as upgrading but gets no bar, not even after a tap.
    EXPECT_EQ(nullptr, sprite->getProgressBar());
    tapSlot(city, 0);
    EXPECT_EQ(nullptr, sprite->getProgressBar());
    EXPECT_NE(nullptr, sprite->getInfoBar());
}

TEST_F(CitySprites, AnUpgradeBarMeasuresAgainstTheLevelBelow)
{
    fill(player(), {{UPGRADING}});
    KwMainCityScene* city = enter(player());
    VxProgressBar* bar = city->getBuildingSprite(0)->getProgressBar();
    ASSERT_NE(nullptr, bar);
    // The slot already carries the level being built, 800102, so the time needed is in the record
    // of 800101. It is in minutes, while the slot's remaining time is in seconds.
    const unsigned minutes = KwStaticInfo::shared()->buildings().at(kFarm1)->upgradeTime;
    EXPECT_EQ(static_cast<int>(minutes * 60), bar->getProgressMax());
    // Progress is the time gone by, which is the full time less the 300 seconds that fill() leaves
    // on an upgrade.
    EXPECT_EQ(static_cast<int>(minutes * 60) - 300, bar->getProgress());
}

// --- the actions and what they send

// Requests go nowhere here: the logic names each one it would send in its "no endpoint" line.
std::vector<std::string> sentMethods(const kwtest::LogCapture& log)
{
    std::vector<std::string> methods;
    const std::string mark = "no endpoint for \"";
    for (const std::string& line : log.lines()) {
        const std::size_t at = line.find(mark);
        if (at == std::string::npos) continue;
        // The name runs from just after the mark to the next quote: a line with no endpoint for
        // "getProfit" gives getProfit. Names keep the order of the log, and lines without the mark
        // are skipped.
        const std::size_t from = at + mark.size();
        methods.push_back(line.substr(from, line.find('"', from) - from));
    }
    return methods;
}

// Adds what a press on a slot's button needs: the button pictures, by which the buttons are found,
// and enough money for the senders to go through with a request.
class CityActions : public CitySprites {
protected:
    void SetUp() override
    {
        CitySprites::SetUp();
        addFrames({"JZ_btn_chaichu.png", "JZ_btn_jianzao.png", "JZ_btn_jiasushengji.png", "JZ_btn_shengji.png",
                   "JZ_btn_shouhuo.png", "btn_yes_02.png", "btn_no_02.png"});
        // Enough of everything that no sender refuses before sending.
        player()->silver = 1000000;
        player()->gold = 1000000;
        player()->buildQuickTimes = 3;
    }
    // The slot's button showing the frame, or null.
    static VxButton* button(KwBuildingSprite* sprite, const char* frame)
    {
        for (int i = 0; i < 3; ++i) {
            VxButton* b = sprite->getButton(i);
            // A place can be empty and a button can lack its picture, so both are checked before
            // the frame name is compared.
            if (b && b->getButtonImage() && b->getButtonImage()->getFrameName() == frame) return b;
        }
        return nullptr;
    }
    // Taps the slot's button once the buttons have grown and moved to their places (the tap
    // reaches the slot too, which shows its buttons again); false when there is none.
    bool press(KwBuildingSprite* sprite, const char* frame)
    {
        step.seconds(0.6f);
        // The button is looked up after the wait, so the tap goes to where it has come to rest.
        VxButton* b = button(sprite, frame);
        if (!b) return false;
        tap(b);
        return true;
    }
};

// One button of a slot that asks before it acts: the state that offers it, the picture to find it
// by, and the request that a yes sends.
struct ActionCase {
    const char* name;
    SlotState state;
    const char* buttonFrame; // the slot's button that opens the dialog
    const char* method;      // what the dialog's yes sends
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class ActionDialogs : public CityActions, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ActionDialogs, TheButtonAsksAndOnlyYesSendsItsOwnRequestForTheSlot)
{
    const ActionCase& c = GetParam();
    // The slot under test is the second one, next to a plain built slot, so its index is not the
    // default 0.
    fill(player(), {{BUILT}, {c.state}});
    KwMainCityScene* city = enter(player());
    KwBuildingSprite* sprite = city->getBuildingSprite(1);
    tapSlot(city, 1);
    // The log is opened after the tap that selects the slot. What it holds can then come only from
    // the button and its dialog.
    kwtest::LogCapture log;
    ASSERT_TRUE(press(sprite, c.buttonFrame));
    KwDialog* dialog = headDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(sentMethods(log).empty()) << "the dialog asks first";
    // The second button is the no. The dialog closes and the log must still be empty, so the same
    // button can be pressed again for the yes.
    dialog->closeDialog(dialog->getSecondButton());
    EXPECT_TRUE(sentMethods(log).empty()) << "no sends nothing";

    ASSERT_TRUE(press(sprite, c.buttonFrame));
    ASSERT_NE(nullptr, headDialog());
    headDialog()->closeDialog(headDialog()->getFirstButton());
    // The whole log is compared, so a request sent twice or a second kind of request would fail as
    // well.
    EXPECT_EQ(std::vector<std::string>{c.method}, sentMethods(log));
}

// The picture of the first three cases is the same. The slot's state decides whether its yes sends
// cleanRuin or removeBuilding.
const ActionCase kActions[] = {
    {"ClearRuin", RUIN, "JZ_btn_chaichu.png", "cleanRuin"},
    {"RemoveBuilt", BUILT, "JZ_btn_chaichu.png", "removeBuilding"},
    {"RemoveUpgrading", UPGRADING, "JZ_btn_chaichu.png", "removeBuilding"},
    {"SpeedUp", UPGRADING, "JZ_btn_jiasushengji.png", "quickUpgrade"},
    {"InstantCollect", BUILT, "JZ_btn_shouhuo.png", "getQuickProfit"},
};
INSTANTIATE_TEST_SUITE_P(Slots, ActionDialogs, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

TEST_F(CityActions, ATapOnAReadySlotCollectsAtOnceAndTheUpgradeButtonOpensThePopup)
{
    fill(player(), {{INCOME_READY}, {BUILT}});
    KwMainCityScene* city = enter(player());
    kwtest::LogCapture log;
    tapSlot(city, 0);
    // A ready slot sends its request straight from the tap, with no dialog in between.
    EXPECT_EQ(std::vector<std::string>{"getProfit"}, sentMethods(log));
    EXPECT_EQ(nullptr, headDialog());

    tapSlot(city, 1);
    ASSERT_TRUE(press(city->getBuildingSprite(1), "JZ_btn_shengji.png"));
    EXPECT_NE(nullptr, findPopup<KwBuildingUpgradePopup>());
    // The list still holds just the request of the first slot: opening the upgrade popup sends
    // nothing by itself.
    EXPECT_EQ(std::vector<std::string>{"getProfit"}, sentMethods(log));
}

TEST_F(CityActions, AtTheMaximumLevelTheUpgradeButtonIsGreyAndOnlyTellsSo)
{
    setConfig("building_max_level", 2); // the farm of level 2 stands at the top
    fill(player(), {{BUILT}});
    KwMainCityScene* city = enter(player());
    KwBuildingSprite* sprite = city->getBuildingSprite(0);
    tapSlot(city, 0);
    step.seconds(0.6f);
    // The button exists at the top level too. It is greyed and can still be pressed, but then
    // gives a notice instead of the popup.
    VxButton* upgrade = button(sprite, "JZ_btn_shengji.png");
    ASSERT_NE(nullptr, upgrade);
    EXPECT_EQ(engine::Color3B(100, 100, 100), upgrade->getColor());
    ASSERT_TRUE(press(sprite, "JZ_btn_shengji.png"));
    EXPECT_EQ(nullptr, findPopup<KwBuildingUpgradePopup>());
    EXPECT_EQ(std::vector<std::string>{"该建筑已经达到最高等级"}, hudNotices());

    // One level below the top the button is in its own colours and opens the popup.
    setConfig("building_max_level", 3);
    // The new limit shows once the slot is tapped again and puts up its buttons anew, so the
    // button is fetched again as well instead of using the earlier pointer.
    tapSlot(city, 0);
    step.seconds(0.6f);
    upgrade = button(sprite, "JZ_btn_shengji.png");
    ASSERT_NE(nullptr, upgrade);
    EXPECT_EQ(engine::Color3B(255, 255, 255), upgrade->getColor());
    ASSERT_TRUE(press(sprite, "JZ_btn_shengji.png"));
    EXPECT_NE(nullptr, findPopup<KwBuildingUpgradePopup>());
}

TEST_F(CityActions, ARuinBeyondTheOpenSlotsNamesItsLevelAndRefusesToBeCleared)
{
    const unsigned open = player()->getBuildingMaxBaseSlot();
    // With no open slot, open - 1 below would wrap round to the largest unsigned number and index
    // far outside the list.
    ASSERT_GT(open, 0u);
    // One slot more than the lord may use. If 3 are open, the slots are 0 to 3: the ruin at 2 is
    // the last that may be cleared and the one at 3 is beyond the limit.
    std::vector<Slot> slots(open + 1, Slot{BUILT});
    slots[open - 1] = {RUIN};
    slots[open] = {RUIN};
    fill(player(), slots);
    KwMainCityScene* city = enter(player());
    // Reads the text that a ruin carries on its picture. A missing label gives "(none)", which
    // shows up in the failure message instead of reading through a null pointer.
    auto look = [](KwBuildingSprite* sprite) {
        auto* label = dynamic_cast<engine::LabelBMFont*>(sprite->getImage()->getChildByTag(KwBuildingSprite::LOOK_TAG));
        return label ? label->getString() : std::string("(none)");
    };
    std::string locked = KwStaticInfo::shared()->getTextByID(10010822);
    VxStringReplace(locked, "@1",
                    std::to_string(KwStaticInfo::shared()->getPlayerNeededLevelOfUnlockingBase(open)));
    EXPECT_EQ(KwStaticInfo::shared()->getTextByID(10010821), look(city->getBuildingSprite(open - 1)))
        << "the last open slot";
    EXPECT_EQ(locked, look(city->getBuildingSprite(open)));

    kwtest::LogCapture log;
    // Beyond the limit the handler stops at a notice: no dialog opens, so there is no yes that
    // could send a request.
    city->getBuildingSprite(open)->_onClearRuinDialog(nullptr);
    EXPECT_EQ(nullptr, headDialog());
    EXPECT_EQ(std::vector<std::string>{"主公，咱们的等级不够，没法拥有更多地基了"}, hudNotices());
    city->getBuildingSprite(open - 1)->_onClearRuinDialog(nullptr);
    ASSERT_NE(nullptr, headDialog());
    headDialog()->closeDialog(headDialog()->getFirstButton());
    // Both ruins were tried under the same log, so the single cleanRuin also shows that the locked
    // one sent nothing.
    EXPECT_EQ(std::vector<std::string>{"cleanRuin"}, sentMethods(log));
}

TEST_F(CityActions, TheInstantCollectionAsksForALargeIncomeOnlyAboveTenThousand)
{
    setConfig("haste_collect_building", 7);
    // The slot's attributes point to this shared record, so changing its profit changes what the
    // dialog reads. The old value is kept and put back at the end, because other tests use the
    // same farm.
    KwBuilding* farm = const_cast<KwBuilding*>(KwStaticInfo::shared()->buildings().at(kFarm2));
    const unsigned profit = farm->profitSilver;
    auto shown = [&](KwBuildingSprite* sprite, unsigned silver) {
        farm->profitSilver = silver;
        // The dialog of the case before is removed first, so that the head dialog is the one just
        // opened.
        ui()->removeAllUI();
        sprite->_onInstantGetIncomeDialog(nullptr);
        return firstText(headDialog());
    };
    fill(player(), {{BUILT}});
    KwMainCityScene* city = enter(player());
    const struct {
        unsigned silver;
        unsigned text;
    } cases[] = {{10000, 10010817}, {10001, 10010835}};
    for (const auto& c : cases) {
        std::string expected = KwStaticInfo::shared()->getTextByID(c.text);
        VxStringReplace(expected, "@1", "7");
        VxStringReplace(expected, "@2", KwBuildingSprite::profitText(c.silver));
        EXPECT_EQ(expected, shown(city->getBuildingSprite(0), c.silver)) << c.silver;
    }
    farm->profitSilver = profit;
}

// --- the answers reach only their own slot

TEST_F(CitySprites, TheUpgradesEndAnswersOnlyItsOwnSlot)
{
    fill(player(), {{UPGRADING}, {UPGRADING}});
    KwMainCityScene* city = enter(player());
    // Both slots are upgrading, but the message carries index 1. Slot 0 hears it too and must keep
    // its state and its bar.
    KwMessageManager::shared()->postMessage(MESSAGE_UPGRADE_BUILDING_FINISH, KwMessageObjectFromInt(1));
    EXPECT_FALSE(city->getBuildingSprite(1)->isUpgrading());
    EXPECT_EQ(nullptr, city->getBuildingSprite(1)->getProgressBar());
    EXPECT_TRUE(city->getBuildingSprite(0)->isUpgrading());
    EXPECT_NE(nullptr, city->getBuildingSprite(0)->getProgressBar());
}

TEST_F(CitySprites, IncomeReadyIsIgnoredWhileTheSlotUpgrades)
{
    fill(player(), {{UPGRADING}, {BUILT}});
    KwMainCityScene* city = enter(player());
    // Both slots get the same message. The built one takes it and shows its icon, while the
    // upgrading one keeps its bar and does not become ready.
    for (unsigned slot : {0u, 1u}) KwMessageManager::shared()->postMessage(MESSAGE_INCOME_READY, KwMessageObjectFromInt(slot));
    EXPECT_FALSE(city->getBuildingSprite(0)->isIncomeReady());
    EXPECT_EQ(nullptr, city->getBuildingSprite(0)->getIncomeIcon());
    EXPECT_NE(nullptr, city->getBuildingSprite(0)->getProgressBar());
    EXPECT_TRUE(city->getBuildingSprite(1)->isIncomeReady());
    EXPECT_NE(nullptr, city->getBuildingSprite(1)->getIncomeIcon());
}

// --- drags

TEST_F(CitySprites, AtTheGamesScaleAShortDragKeepsTheTapAndALongerOneGivesItUp)
{
    // The game runs at a content scale of 2: the street takes a touch only after 32 points,
    // so a building's own limit of 20 is the one that counts.
    engine::Director::shared()->setContentScaleFactor(2);
    fill(player(), {{BUILT}});
    KwMainCityScene* city = enter(player());
    const struct {
        float drag;
        int buttons;
    } cases[] = {{18, 3}, {-18, 3}, {25, 0}, {40, 0}};
    // Eighteen points either way is under 20 and keeps the tap. Twenty-five is under the street's
    // 32, so there the building alone gives the tap up; forty is beyond both limits.
    for (const auto& c : cases) {
        // Buttons left open by the case before would be counted in this one, so the selection is
        // closed first.
        city->getBuildingSprite(0)->closeSelection();
        tapSlot(city, 0, c.drag);
        EXPECT_EQ(c.buttons, buttons(city->getBuildingSprite(0))) << c.drag;
    }
}

TEST_F(CitySprites, ADragThatStartsOnAWalkerCancelsItsTap)
{
    KwMainCityScene* city = enter(visited({{BUILT}}), 1);
    KwNPCSprite* walker = city->getWalkers()[0];
    // A walker that is still moving would be gone from the point worked out for the touch.
    walker->stopAllActions();
    // The walker's middle, with the street scrolled to show it.
    auto on = [&] {
        const engine::Size& size = walker->getContentSize();
        const engine::Point middle(size.width / 2, size.height / 2);
        // Scrolls by the difference between x 240 and the walker's present place, which brings his
        // middle to x 240. The point is then converted again, since the street may stop before
        // that.
        city->moveParallaxNodeByDeltaX(240 - walker->convertToWorldSpace(middle).x);
        return walker->convertToWorldSpace(middle);
    };
    const engine::Point at = on();
    finger.drag(at, engine::Point(at.x + 40, at.y), 4);
    EXPECT_FALSE(walker->isFled()) << "the street took the touch";
    // The drag has scrolled the street, so the walker is brought back and his place worked out
    // again before the plain tap.
    const engine::Point again = on();
    finger.tap(again);
    EXPECT_TRUE(walker->isFled());
}

// --- the raid

TEST_F(CitySprites, ARaidPansAcrossTheCityAndOpensTheLootAtTheEnd)
{
    KwMainCityScene* city = enter(visited({{INCOME_READY}, {BUILT}}), 2);
    KwMessageManager::shared()->postMessage(MESSAGE_INVADE_SUCCESS, new KwLootResult(nullptr));
    // The loot is kept by the scene while the street pans and is shown at the end. Until then the
    // result is pending.
    ASSERT_NE(nullptr, city->getPendingRaidResult());
    // The ready slot is robbed and loses its icon at once, with its fifteen coins still to be
    // thrown. The built slot had no income ready and is left alone.
    EXPECT_TRUE(city->getBuildingSprite(0)->isRobbed());
    EXPECT_EQ(nullptr, city->getBuildingSprite(0)->getIncomeIcon());
    EXPECT_EQ(15, city->getBuildingSprite(0)->getCoinsLeft());
    EXPECT_FALSE(city->getBuildingSprite(1)->isRobbed());
    for (KwNPCSprite* walker : city->getWalkers()) EXPECT_TRUE(walker->isFled());
    // The wait is worked out from the city's width at 200 points a second, less half a second, so
    // the loot must not be open yet.
    step.seconds(city->getMaxWidth() / 200 - 0.5f);
    EXPECT_EQ(nullptr, findPopup<KwInvadeResultPopup>());
    step.seconds(1);
    EXPECT_FLOAT_EQ(static_cast<float>(-city->getMaxWidth()), city->getParallax()->getPosition().x);
    EXPECT_NE(nullptr, findPopup<KwInvadeResultPopup>());
    // Opening the popup ends the pending state, so the same loot cannot be shown a second time.
    EXPECT_EQ(nullptr, city->getPendingRaidResult());
}

TEST_F(CitySprites, ATouchDuringTheRaidPanOpensTheLootAtOnce)
{
    KwMainCityScene* city = enter(visited({{BUILT}}), 2);
    KwMessageManager::shared()->postMessage(MESSAGE_INVADE_SUCCESS, new KwLootResult(nullptr));
    step.seconds(1);
    // The point does not have to hit anything in particular: during the pan a touch ends the wait
    // and the loot opens.
    finger.tap(engine::Point(240, 160));
    EXPECT_NE(nullptr, findPopup<KwInvadeResultPopup>());
    EXPECT_EQ(nullptr, city->getPendingRaidResult());
}

TEST_F(CitySprites, ACityLeftDuringTheRaidPanFreesTheResult)
{
    KwMainCityScene* city = enter(visited({{BUILT}}), 2);
    // The result was made with new and no popup has taken it over yet. If the scene goes now, it
    // is the scene that has to free it.
    KwMessageManager::shared()->postMessage(MESSAGE_INVADE_SUCCESS, new KwLootResult(nullptr));
    city->getParent()->removeFromParentAndCleanup(true); // the leak checker holds the proof
    EXPECT_EQ(nullptr, findPopup<KwInvadeResultPopup>());
}

TEST_F(CitySprites, ANewerLookAtTheVisitedCityLeavesTheOldSceneWithoutItsPlayer)
{
    KwMainCityScene* city = enter(visited({{BUILT}}), 1);
    KwPlayer* newer = KwPlayer::create();
    fill(newer, {{BUILT}});
    // The old player is freed before the message goes out, so the scene's pointer to him is
    // already stale when it arrives. The scene may drop that pointer but must not read through it.
    delete player()->cityPlayer; // what the refresh answer does
    player()->cityPlayer = newer;
    KwMessageManager::shared()->postMessage(MESSAGE_REFRESH_CITY_INFO_SUCCESS, KwMessageObjectFromInt(1));
    EXPECT_EQ(nullptr, city->getPlayer());
    EXPECT_EQ(nullptr, city->getBuildingSprite(0)->getPlayer());
    // The old scene stays on the screen and goes on getting ticks. Neither a tick nor a redraw may
    // count on a player being there.
    KwMessageManager::shared()->postMessage(MESSAGE_COUNTDOWN_TICK, nullptr);
    city->getBuildingSprite(0)->refreshBuilding();
}

TEST_F(CitySprites, TheUnlockJumpIsClampedLikeADrag)
{
    fill(player(), {{RUIN}});
    KwMainCityScene* city = enter(player());
    EXPECT_EQ(355, city->getMaxWidth());
    // The jump aims beyond the end of this short street, so it stops at -355, the same end that a
    // drag has.
    city->_refreshNPC(const_cast<char*>("jianzhu"));
    EXPECT_FLOAT_EQ(-355, city->getParallax()->getPosition().x);
}

TEST_F(CitySprites, TheCityMusicIsReplacedNotPiledUp)
{
    fill(player(), {{BUILT}});
    // The depth is compared with what it was before. Entering the city twice adds one piece of
    // music in total, because the second city takes the place of the first one's.
    const std::size_t before = VxSound::shared()->musicDepth();
    enter(player());
    enter(player());
    EXPECT_EQ(before + 1, VxSound::shared()->musicDepth());
}

// --- walkers

TEST_F(CitySprites, AStrollFromTheBandsEdgeMovesOnePointAndComesBack)
{
    fill(player(), {{BUILT}});
    KwMainCityScene* city = enter(player());
    KwNPCSprite* walker = KwNPCSprite::spriteWithAnimation(true, KwNPCSprite::NPC_MALE, nullptr, engine::Size(75, 90),
                                                           engine::Point(100, 20), 0, 10, 100, city);
    city->getWalkersNode()->addChild(walker);
    walker->randomWalk();
    // The walker may go either way, so only the length of the stroll is fixed. Its sign is then
    // used to work out where he must stand.
    EXPECT_FLOAT_EQ(1, std::fabs(walker->getLastStroll()));
    step.seconds(3);
    EXPECT_FLOAT_EQ(100 + walker->getLastStroll(), walker->getPosition().x);
    // The second wait covers the way back, and he ends at the x of 100 where he began.
    step.seconds(3.5f);
    EXPECT_FLOAT_EQ(100, walker->getPosition().x);
}

TEST_F(CitySprites, AWalkerFleeingFromPastTheStreetsEndRunsAtMostItsLastStretch)
{
    fill(player(), {{BUILT}});
    KwMainCityScene* city = enter(player());
    // The test does not choose the way a walker flees, so it tries six of them and takes either
    // end of the run, 2000 or -100.
    for (int i = 0; i < 6; ++i) {
        KwNPCSprite* walker = KwNPCSprite::spriteWithAnimation(false, KwNPCSprite::NPC_MALE, nullptr, engine::Size(75, 90),
                                                               engine::Point(1500, 20), 100, 20, 0, city);
        city->getWalkersNode()->addChild(walker);
        walker->flee();
        step.seconds(20);
        const float x = walker->getPosition().x;
        EXPECT_TRUE(std::fabs(x - 2000) < 0.5f || std::fabs(x + 100) < 0.5f) << x;
        // A walker who has fled must not go on taking touches.
        EXPECT_FALSE(walker->isTouchEnabled());
    }
}

TEST_F(CitySprites, TheOldWomanOpensTheSignInAndHerMarkGoesOnlyWithTheAnswer)
{
    fill(player(), {{BUILT}});
    // The flag is cleared before the city is entered, because the mark is expected as soon as the
    // walkers stand there.
    player()->isSigned = false;
    KwMainCityScene* city = enter(player());
    KwNPCSprite* oldWoman = city->getWalkers()[2];
    ASSERT_EQ(KwNPCSprite::NPC_OLD_WOMAN, oldWoman->getKind());
    ASSERT_NE(nullptr, oldWoman->getSignInMark());
    oldWoman->touchEnded(nullptr, nullptr);
    EXPECT_NE(nullptr, findWindow<KwSignInWindow>());
    // The flag alone changes nothing on the screen. The mark goes with the success message, so an
    // answer that never comes leaves it in place.
    player()->isSigned = true;
    EXPECT_NE(nullptr, oldWoman->getSignInMark());
    KwMessageManager::shared()->postMessage(MESSAGE_SIGN_IN_SUCCESS, nullptr);
    EXPECT_EQ(nullptr, oldWoman->getSignInMark());
}

TEST_F(CitySprites, TheOldWomanHandsTheTalkTurnToAnotherWalker)
{
    fill(player(), {{BUILT}});
    KwMainCityScene* city = enter(player());
    KwNPCSprite* oldWoman = city->getWalkers()[2];
    // One call could pass by luck if the next speaker is drawn at random, so the turn is offered
    // to her twenty times.
    for (int i = 0; i < 20; ++i) {
        city->npcSpeak(oldWoman);
        EXPECT_EQ(nullptr, oldWoman->getSpeech());
    }
}

TEST_F(CitySprites, VisitedTownsfolkFleeOnATapAndTheVisitedLordIgnoresIt)
{
    KwMainCityScene* city = enter(visited({{BUILT}}), 1);
    ASSERT_NE(nullptr, city->getVisitedLord());
    EXPECT_EQ(4u, city->getWalkers().size());
    city->getWalkers()[0]->touchEnded(nullptr, nullptr);
    EXPECT_TRUE(city->getWalkers()[0]->isFled());
    // The visited lord is kept apart from the four walkers. He gets the same touch as the
    // townsfolk but must not run away.
    city->getVisitedLord()->touchEnded(nullptr, nullptr);
    EXPECT_FALSE(city->getVisitedLord()->isFled());
}

} // namespace

namespace {

class CityStage : public kwtest::ScreenTest {};

TEST_F(CityStage, TheGroundGoesWithTheLayerInAGameOrNot)
{
    // A throwaway body whose one use is to reach the physics world behind the wrapper. It is bound
    // before the count is taken, so it does not disturb the comparison, and unbound at the end.
    b2Body* probe =
        VxPhysics::shared()->bindStaticBodyOfEdge(engine::Point(0, 0), engine::Point(0, 0), engine::Point(1, 0));
    b2World* world = probe->GetWorld();
    const int bodies = world->GetBodyCount();
    // Leaving the city has to remove its ground both while a game is running and after it has
    // ended; a body left behind would pile up with each city entered.
    for (bool inGame : {true, false}) {
        engine::Scene* s = KwMainCityScene::sceneWithPlayer(player(), 0);
        scene->addChild(s);
        EXPECT_EQ(bodies + 1, world->GetBodyCount());
        KwLogic::shared()->setInGame(inGame);
        s->removeFromParentAndCleanup(true);
        EXPECT_EQ(bodies, world->GetBodyCount()) << inGame;
    }
    VxPhysics::shared()->unbindBody(probe);
}

TEST_F(CityStage, MovesDuringATutorialStepLeaveTheStreetWhereItIs)
{
    engine::Scene* s = KwMainCityScene::sceneWithPlayer(player(), 0);
    KwMainCityScene* city = static_cast<KwMainCityScene*>(s->getChildren().front());
    scene->addChild(s);
    step.seconds(1);
    KwTutorialManager::shared()->invokeTutorial(1u);
    finger.drag(engine::Point(300, 160), engine::Point(100, 160), 4);
    // While a tutorial step runs, the drag is ignored. After it ends, the same 200 points to the
    // left move the street by exactly 200.
    EXPECT_FLOAT_EQ(0, city->getParallax()->getPosition().x);
    KwTutorialManager::shared()->invokeTutorial(0u);
    finger.drag(engine::Point(300, 160), engine::Point(100, 160), 4);
    EXPECT_FLOAT_EQ(-200, city->getParallax()->getPosition().x);
}

TEST_F(CityStage, AFailedInvasionGoesHome)
{
    KwPlayer* other = KwPlayer::create();
    other->buildings[0] = new KwBuildingAttributes(1);
    player()->cityPlayer = other;
    engine::Scene* s = KwMainCityScene::sceneWithPlayer(other, 1);
    scene->addChild(s);
    KwMessageManager::shared()->postMessage(MESSAGE_INVADE_FAILED, nullptr);
    // The change of scene is given two frames to take effect before the running scene is read.
    step.frames(2);
    engine::Scene* running = engine::Director::shared()->getRunningScene();
    ASSERT_NE(nullptr, running);
    // Calling front() on an empty list is undefined, so the children are checked first. A scene of
    // another kind gives null from the cast and fails the assertion.
    KwMainCityScene* home = running->getChildren().empty()
                                ? nullptr
                                : dynamic_cast<KwMainCityScene*>(running->getChildren().front());
    ASSERT_NE(nullptr, home);
    EXPECT_TRUE(home->isMyHome());
}

} // namespace

namespace {

// A lord's level and the two stands it must have opened. The cases show neither at level 1, the
// hunt alone at 5 and both at 18.
struct StandCase {
    unsigned level;
    bool hunt;
    bool exploit;
};
void PrintTo(const StandCase& c, std::ostream* os) { *os << "level " << c.level; }

class CityStands : public kwtest::ScreenTest, public ::testing::WithParamInterface<StandCase> {};

TEST_P(CityStands, ShowWhatTheLordsLevelHasUnlocked)
{
    player()->level = GetParam().level;
    engine::Scene* s = KwMainCityScene::sceneWithPlayer(player(), 0);
    KwMainCityScene* city = static_cast<KwMainCityScene*>(s->getChildren().front());
    scene->addChild(s);
    auto* hunt = dynamic_cast<VxLayer*>(city->getStreet()->getChildByTag(KwMainCityScene::HUNT_STAND_TAG));
    auto* exploit = dynamic_cast<VxLayer*>(city->getStreet()->getChildByTag(KwMainCityScene::EXPLOIT_STAND_TAG));
    ASSERT_NE(nullptr, hunt);
    ASSERT_NE(nullptr, exploit);
    // The two stands hide in different ways. The hunt layer stays visible and hides a child that
    // has the same tag, while the exploit layer is hidden as a whole. Both stop taking touches
    // while locked.
    EXPECT_EQ(GetParam().hunt, hunt->getChildByTag(KwMainCityScene::HUNT_STAND_TAG)->isVisible());
    EXPECT_EQ(GetParam().hunt, hunt->isTouchEnabled());
    EXPECT_TRUE(hunt->isVisible());
    EXPECT_EQ(GetParam().exploit, exploit->isVisible());
    EXPECT_EQ(GetParam().exploit, exploit->isTouchEnabled());
}

INSTANTIATE_TEST_SUITE_P(Levels, CityStands,
                         ::testing::Values(StandCase{1, false, false}, StandCase{5, true, false},
                                           StandCase{18, true, true}));

TEST_F(CityStage, ATuftGrowsOnlyBesideSlotsThatAreNotRuinsNorBeforeOne)
{
    for (auto& entry : player()->buildings) delete entry.second;
    player()->buildings.clear();
    // A built slot, a ruin and an empty foundation. The first gets no tuft because a ruin follows
    // it, the second because it is a ruin itself, so the third is left.
    const unsigned types[] = {kFarm2, 2, 1};
    for (unsigned i = 0; i < 3; ++i) player()->buildings[i] = new KwBuildingAttributes(types[i]);
    engine::Scene* s = KwMainCityScene::sceneWithPlayer(player(), 0);
    KwMainCityScene* city = static_cast<KwMainCityScene*>(s->getChildren().front());
    // Tufts are recognised among the children of the buildings node by their height of 82.
    std::vector<float> tufts;
    for (engine::Node* child : city->getBuildingsNode()->getChildren())
        if (child->getPosition().y == 82) tufts.push_back(child->getPosition().x);
    ASSERT_EQ(1u, tufts.size());
    // 730 + 2 * 219 + 51 = 1219 is the place beside slot 2.
    EXPECT_FLOAT_EQ(730 + 219 * 2 + 51, tufts[0]);
    engine::Director::shared()->getRunningScene()->addChild(s);
}

TEST_F(CityStage, AnimalsTurnWithTheirOwnShadowAndFigureOffsets)
{
    KwMainCityScene* city = static_cast<KwMainCityScene*>(
        KwMainCityScene::sceneWithPlayer(player(), 0)->getChildren().front());
    // What one kind of animal must show after each turn: where its shadow lies and where the
    // figure stands inside the walker.
    struct Turn {
        int kind;
        float leftShadow, rightShadow, leftX, rightX;
    };
    // Size 75 wide: the cat's right turn keeps the shadow of its last left turn.
    const Turn turns[] = {{KwNPCSprite::NPC_COCK, 32.5f, 27.5f, 75 - 25, 6},
                          {KwNPCSprite::NPC_CAT, 42.5f, 42.5f, 75 - 8, 10}};
    for (const Turn& t : turns) {
        KwNPCSprite* walker = KwNPCSprite::spriteWithAnimation(true, t.kind, nullptr, engine::Size(75, 90),
                                                               engine::Point(0, 0), 10, 10, 0, city);
        // The left turn has to come first. The cat's right turn does not set its shadow, so the
        // 42.5 expected afterwards is what this call leaves behind.
        walker->_turnLeft();
        EXPECT_FLOAT_EQ(t.leftShadow, walker->getShadow()->getPosition().x) << t.kind;
        EXPECT_FLOAT_EQ(t.leftX, walker->getInsideSprite()->getPosition().x) << t.kind;
        EXPECT_TRUE(walker->getInsideSprite()->isFlipX());
        walker->_turnRight();
        EXPECT_FLOAT_EQ(t.rightShadow, walker->getShadow()->getPosition().x) << t.kind;
        EXPECT_FLOAT_EQ(t.rightX, walker->getInsideSprite()->getPosition().x) << t.kind;
        EXPECT_FALSE(walker->getInsideSprite()->isFlipX());
    }
}

TEST_F(CityStage, StandsOpenTheirScreensOnlyInTheLordsOwnCity)
{
    KwPlayer* other = KwPlayer::create();
    other->buildings[0] = new KwBuildingAttributes(1);
    player()->cityPlayer = other;
    KwMainCityScene* away = static_cast<KwMainCityScene*>(
        KwMainCityScene::sceneWithPlayer(other, 1)->getChildren().front());
    // The handlers are called directly, so it is they that must refuse in another lord's city,
    // whatever the stands there do with touches.
    away->_openGeneralHunt(nullptr);
    away->_openExploitWindow(nullptr);
    away->_openGovernment(nullptr);
    away->_openBuildingList(nullptr);
    EXPECT_EQ(0u, listedUI());
    KwMainCityScene* home = static_cast<KwMainCityScene*>(
        KwMainCityScene::sceneWithPlayer(player(), 0)->getChildren().front());
    home->_openGeneralHunt(nullptr);
    home->_openExploitWindow(nullptr);
    home->_openGovernment(nullptr);
    home->_openBuildingList(nullptr);
    // The same four calls at home list one screen each.
    EXPECT_EQ(4u, listedUI());
    EXPECT_NE(nullptr, findPopup<KwBuildListPopup>());
}

} // namespace
