// The energy, silver and buff popups against the scripted game server: which item is chosen
// first, which button the information shows and what it sends, the count-down, the redraws
// after a use or a purchase, and the buff preview and override question.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "VxButton.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "data/KwBuff.h"
#include "data/KwMessageManager.h"
#include "shell/KwDialog.h"
#include "store/KwBuffPopup.h"
#include "store/KwEnergyPopup.h"
#include "store/KwMoneyPopup.h"

namespace {

// Common ground of the popup tests: an empty bag, tappable button pictures and helpers that read a
// popup's action button and the open dialog.
class UseOrBuy : public kwtest::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // tap() aims at the middle of a node's content box, so the button pictures need a real
        // size; 60 by 30 puts the touch at 30, 15 inside the button.
        for (const char* f : {"btn_shiyong.png", "main_btn_goumai.png", "btn_yes_02.png", "btn_no_02.png"}) frame(f, 60, 30);
        frame("main_bg_dialog.png", 300, 180);
        // The first selection and the kind of button depend on the bag, so each test starts from
        // none and adds the items it needs.
        player()->cardBag.clear();
    }
    // Hands the same popup back with its own type, so a test can create, show and keep it in one
    // line. Popups shown earlier are not removed.
    template <typename P>
    P* show(P* popup)
    {
        ui()->pushPopupAtFront(popup);
        return popup;
    }
    // Gives null when the action button is missing or is no VxButton. frameOf() then answers an
    // empty name and grey() false, while tap() fails the test.
    static VxButton* button(KwItemShortagePopup* popup) { return dynamic_cast<VxButton*>(popup->getActionButton()); }
    static std::string frameOf(VxButton* b) { return b && b->getButtonImage() ? b->getButtonImage()->getFrameName() : ""; }
    // Reads only the red channel, with 128 as the mark of a greyed picture. A missing button also
    // counts as not grey, so a false answer says more next to a check of frameOf().
    static bool grey(VxButton* b) { return b && b->getButtonImage() && b->getButtonImage()->getColor().r == 128; }
    // The first dialog in the manager's list, or null when none is open. The cast is unchecked, so
    // it relies on that list holding KwDialog objects.
    KwDialog* dialog()
    {
        return ui()->getDialogs()->count() ? static_cast<KwDialog*>(ui()->getDialogs()->objectAtIndex(0)) : nullptr;
    }
    // Looks for the name among the recorded arguments of MobClickLog; the whole argument must
    // match, not a part of it.
    bool loggedEvent(const std::string& name)
    {
        for (const std::string& a : java->arguments("MobClickLog"))
            if (a == name) return true;
        return false;
    }
};

struct FirstCase {
    const char* name;
    bool silver;
    // Pairs of item type ID and amount, written to the bag before the popup is created.
    std::vector<std::pair<unsigned, unsigned>> bag;
    unsigned expected;
};
// Lets the test framework print a failing case by its name instead of its raw bytes.
void PrintTo(const FirstCase& c, std::ostream* os) { *os << c.name; }

class FirstSelection : public UseOrBuy, public testing::WithParamInterface<FirstCase> {};

TEST_P(FirstSelection, IsTheLastItemTheBagHoldsElseTheLastOfTheTable)
{
    const FirstCase& c = GetParam();
    // The bag must be filled before the popup is created, because the selection under test is the
    // one it opens with.
    for (const auto& entry : c.bag) player()->cardBag[entry.first] = entry.second;
    // Both arms of the conditional need one pointer type, hence the cast of the silver popup to
    // the shared base.
    KwItemShortagePopup* popup = c.silver ? static_cast<KwItemShortagePopup*>(show(KwMoneyPopup::createWithType(0)))
                                          : show(KwEnergyPopup::createWithType(0, 1));
    EXPECT_EQ(c.expected, popup->getSelectedItem());
    // The cards in the item list carry the item type ID as their tag, which is how the switch of
    // the expected item is found.
    auto* sw = dynamic_cast<VxTouchableSpriteWithSwitch*>(popup->getItemListNode()->getChildByTag(int(c.expected)));
    ASSERT_NE(nullptr, sw);
    EXPECT_TRUE(sw->isOn());
}

// The position in the table decides, not the amount: with 505001 and 505003 held the later 505003
// is chosen. With an empty bag the choice falls on the last entry, 505004 for energy and 509003
// for silver.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstSelection,
    testing::Values(FirstCase{"EnergyHoldingTheThird", false, {{505003, 2}}, 505003},
                    FirstCase{"EnergyHoldingTheFirstAndThird", false, {{505001, 1}, {505003, 2}}, 505003},
                    FirstCase{"EnergyHoldingNone", false, {}, 505004},
                    FirstCase{"SilverHoldingTheFirstTwo", true, {{509001, 1}, {509002, 3}}, 509002},
                    FirstCase{"SilverHoldingNone", true, {}, 509003}),
    [](const testing::TestParamInfo<FirstCase>& info) { return std::string(info.param.name); });

struct ButtonCase {
    const char* name;
    // Units of 505004 in the bag; 0 leaves the item out of the bag altogether.
    unsigned held;
    unsigned pveTimes;
    // Whether the shop sells the item while the popup is drawn.
    bool offer;
    const char* frame;
    bool grey;
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class EnergyButton : public UseOrBuy, public testing::WithParamInterface<ButtonCase> {};

TEST_P(EnergyButton, FollowsWhatTheBagHoldsAndTheUsesLeft)
{
    const ButtonCase& c = GetParam();
    if (c.held) player()->cardBag[505004] = c.held;
    player()->pveTimes = c.pveTimes;
    if (c.offer) offer(31, 505004, 2, 30, 25);
    KwEnergyPopup* popup = show(KwEnergyPopup::createWithType(1, 1));
    // 505004 ends the energy table, so it is chosen both when it is held and when the bag is
    // empty, and all the cases look at the same item.
    ASSERT_EQ(505004u, popup->getSelectedItem());
    VxButton* b = button(popup);
    EXPECT_EQ(c.frame, frameOf(b));
    EXPECT_EQ(c.grey, grey(b));
}

// Holding the item outranks the offer: the use button shows even while the item is on sale, and
// with no uses left it turns grey instead of giving way to the buy button. The buy button is grey
// only without an offer.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnergyButton,
    testing::Values(ButtonCase{"HeldWithUsesLeft", 2, 3, true, "btn_shiyong.png", false},
                    ButtonCase{"HeldWithoutUsesLeft", 2, 0, true, "btn_shiyong.png", true},
                    ButtonCase{"NotHeldOnSale", 0, 3, true, "main_btn_goumai.png", false},
                    ButtonCase{"NotHeldNotOnSale", 0, 3, false, "main_btn_goumai.png", true}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(UseOrBuy, UsingSendsTheItemThenTheEventAndTheGreyButtonOnlyPostsTheRefusal)
{
    player()->cardBag[505003] = 2;
    player()->pveTimes = 1;
    KwEnergyPopup* popup = show(KwEnergyPopup::createWithType(1, 1));
    // The answer is queued before the tap, since the tap sends the request. It carries only
    // pvePoint, so the uses left are set by hand further down.
    server->queueResult("useItem", R"({"pvePoint": 30})");
    tap(button(popup));
    ASSERT_TRUE(answered("useItem", 1));
    EXPECT_NE(std::string::npos, server->calls("useItem")[0].params.find("\"itemTypeID\":505003"));
    EXPECT_TRUE(loggedEvent("ui_lack_pve_use"));

    player()->pveTimes = 0;
    // Writing the field alone redraws nothing, so the information is drawn again, and the button
    // is then looked up afresh instead of being kept across the redraw.
    popup->drawItemInfo();
    tap(button(popup));
    ASSERT_TRUE(settle());
    EXPECT_EQ(1, bus->count(MESSAGE_LACK_PVE_TIMES));
    // Still the one request from the first tap: the grey button posted its message but sent
    // nothing.
    EXPECT_EQ(1u, server->count("useItem"));

    // Stamina items count the PVP uses and refuse with the PVP message.
    player()->cardBag[507004] = 1;
    player()->pvpTimes = 0;
    // The second argument picks the kind of item: 1 opens the energy items bound to pveTimes, 0
    // the stamina items bound to pvpTimes.
    KwEnergyPopup* stamina = show(KwEnergyPopup::createWithType(0, 0));
    EXPECT_TRUE(grey(button(stamina)));
    tap(button(stamina));
    EXPECT_EQ(1, bus->count(MESSAGE_LACK_PVP_TIMES));
    // The PVE refusal stays at one, which shows that the stamina button did not post both
    // messages.
    EXPECT_EQ(1, bus->count(MESSAGE_LACK_PVE_TIMES));
}

struct QuestionCase {
    const char* name;
    bool silverPopup;
    // In these cases 2 makes the question speak of 元宝 and 1 of 银币.
    int currency;
    double price;
    // 0 stands for no discount, and the question then quotes the list price.
    double discount;
    const char* question;
};
void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }

class BuyQuestion : public UseOrBuy, public testing::WithParamInterface<QuestionCase> {};

TEST_P(BuyQuestion, QuotesTheShownPriceInTheOffersCurrencyAndYesBuysIt)
{
    const QuestionCase& c = GetParam();
    // The last item of each popup's table, which is the one chosen because the bag is empty. Not
    // being held, it also gets the buy button that the tap needs.
    const unsigned item = c.silverPopup ? 509003 : 505004;
    offer(41, item, c.currency, c.price, c.discount);
    KwItemShortagePopup* popup = c.silverPopup ? static_cast<KwItemShortagePopup*>(show(KwMoneyPopup::createWithType(1)))
                                               : show(KwEnergyPopup::createWithType(1, 1));
    tap(button(popup));
    ASSERT_NE(nullptr, dialog());
    EXPECT_TRUE(showsText(dialog(), c.question)) << c.question;
    server->queueResult("buyMerchandise", R"({"gold": 1})");
    // Closing with the first button answers yes, and only then does the request go out, so
    // queueing the answer after the question is early enough.
    dialog()->closeDialog(dialog()->getFirstButton());
    ASSERT_TRUE(answered("buyMerchandise", 1));
    // The request names the offer, 41, and not the item it contains.
    EXPECT_NE(std::string::npos, server->calls("buyMerchandise")[0].params.find("\"merchandiseID\":41"));
    EXPECT_TRUE(loggedEvent(c.silverPopup ? "ui_lack_silver_buy" : "ui_lack_pve_buy"));
}

// A discount of 25.5 is quoted as 25, so the fraction is cut off and not rounded to 26. The silver
// popup has its own wording, with 个 before the currency and a half-width question mark, so the two
// sets of texts are not interchangeable.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuyQuestion,
    testing::Values(QuestionCase{"EnergyGoldDiscount", false, 2, 30, 25.5, "主公，您确定要用25元宝购买这个道具么？"},
                    QuestionCase{"EnergyGoldListPrice", false, 2, 30, 0, "主公，您确定要用30元宝购买这个道具么？"},
                    QuestionCase{"EnergySilver", false, 1, 3000, 0, "主公，您确定要用3000银币购买这个道具么？"},
                    QuestionCase{"SilverPopupGold", true, 2, 12, 0, "主公，您确定要用12个元宝购买这个道具么?"},
                    QuestionCase{"SilverPopupSilver", true, 1, 800, 600, "主公，您确定要用600个银币购买这个道具么?"}),
    [](const testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

TEST_F(UseOrBuy, AnOfferGoneWhileTheQuestionIsUpSendsNothingAndNoOfferSendsNothing)
{
    offer(41, 505004, 2, 30);
    KwEnergyPopup* popup = show(KwEnergyPopup::createWithType(1, 1));
    tap(button(popup));
    ASSERT_NE(nullptr, dialog());
    // The offer vanishes between the question and the answer, so the yes that follows has nothing
    // left to buy.
    KwShop::shared()->clearMerchandises();
    dialog()->closeDialog(dialog()->getFirstButton());
    // The count is read only after things have settled; read at once, it could miss a request
    // still on its way.
    ASSERT_TRUE(settle());
    EXPECT_EQ(0u, server->count("buyMerchandise"));
    // The grey buy button of an item not on sale neither asks nor sends.
    popup->drawItemInfo();
    ASSERT_TRUE(grey(button(popup)));
    tap(button(popup));
    ASSERT_TRUE(settle());
    EXPECT_EQ(nullptr, dialog());
    EXPECT_EQ(0u, server->count("buyMerchandise"));
}

TEST_F(UseOrBuy, TheCountDownHidesAtTheMaximumAndShowsTheTimesBelowIt)
{
    player()->level = 20;
    const unsigned maximum = player()->getMaxPVEPoints();
    // Guards the subtraction below: the values are unsigned, so a maximum of 0 would wrap round
    // instead of leaving one point missing.
    ASSERT_GT(maximum, 1u);
    KwEnergyPopup* popup = show(KwEnergyPopup::createWithType(0, 1));
    EXPECT_EQ("", popup->getCountDownLabel()->getString()); // empty until the first tick
    player()->pvePoint = maximum;
    // The label is refreshed by the tick message, so the test posts it after each change of the
    // player's points.
    KwMessageManager::shared()->postMessage(MESSAGE_COUNTDOWN_TICK, nullptr);
    EXPECT_FALSE(popup->getCountDownLabel()->isVisible());
    player()->pvePoint = maximum - 1;
    player()->pveRemainSec = 75;
    KwMessageManager::shared()->postMessage(MESSAGE_COUNTDOWN_TICK, nullptr);
    EXPECT_TRUE(popup->getCountDownLabel()->isVisible());
    // One point is missing, so the next point also fills the bar and both times are the same: 75
    // seconds read as 01:15.
    EXPECT_EQ("01:15后恢复1点, 01:15后回满", popup->getCountDownLabel()->getString());
}

TEST_F(UseOrBuy, AfterTheLastUnitTheCardIsDimmedAndTheBuyButtonShows)
{
    player()->cardBag[505002] = 1;
    player()->pveTimes = 4;
    offer(42, 505002, 2, 10);
    KwEnergyPopup* popup = show(KwEnergyPopup::createWithType(0, 1));
    ASSERT_EQ(505002u, popup->getSelectedItem());
    EXPECT_EQ("今日剩余次数：4", popup->getRemainTimesLabel()->getString());
    engine::Node* sw = popup->getItemListNode()->getChildByTag(505002);
    EXPECT_NE(nullptr, sprite(sw, "main_number_small_bg.png"));
    // The answer lowers the uses from 4 to 3 and lists the item as removed, which takes its amount
    // from 1 to 0.
    server->queueResult("useItem", R"({"pvePoint": 30, "pveTimes": 3, "cardBag": {"cards": [], "cardsRemoved": [505002]}})");
    tap(button(popup));
    // Waits for the success message and not just for the recorded call, since the server records a
    // call before the client has applied the answer.
    ASSERT_TRUE(framesUntil([&] { return bus->count(MESSAGE_USE_ITEM_SUCCESS) == 1; }));
    ASSERT_EQ(0u, player()->getItemCountInBag(505002));
    // Looked up again because the use may have replaced the card fetched before it.
    sw = popup->getItemListNode()->getChildByTag(505002);
    EXPECT_EQ(nullptr, sprite(sw, "main_number_small_bg.png"));
    engine::Sprite* mask = sprite(sw, "main_mask_02.png");
    ASSERT_NE(nullptr, mask);
    EXPECT_EQ(150, mask->getOpacity());
    // The selection survives the redraw. A popup newly opened on this empty bag would choose
    // 505004 instead.
    EXPECT_EQ(505002u, popup->getSelectedItem());
    EXPECT_TRUE(dynamic_cast<VxTouchableSpriteWithSwitch*>(sw)->isOn());
    EXPECT_EQ("main_btn_goumai.png", frameOf(button(popup)));
    EXPECT_EQ("今日剩余次数：3", popup->getRemainTimesLabel()->getString());
}

TEST_F(UseOrBuy, TheSilverPopupNamesItsModeAndBlinksOnlyOnAShortage)
{
    KwMoneyPopup* bar = show(KwMoneyPopup::createWithType(0));
    EXPECT_NE(nullptr, bmLabel(bar, "使用银币袋可立即获得银币"));
    // The hint line belongs to type 0 only; type 1, opened for a shortage, must not show it.
    KwMoneyPopup* lack = show(KwMoneyPopup::createWithType(1));
    EXPECT_EQ(nullptr, bmLabel(lack, "使用银币袋可立即获得银币"));
    // Three bags 100 apart, with the silver icon by their value.
    engine::Node* list = lack->getItemListNode();
    EXPECT_EQ(3u, list->getChildrenCount());
    EXPECT_FLOAT_EQ(240, list->getChildByTag(509002)->getPositionX());
    EXPECT_NE(nullptr, sprite(list->getChildByTag(509001), "main_silver_coin.png"));
    // Held bags are used whatever the day's counters say.
    player()->cardBag[509001] = 1;
    player()->pveTimes = 0;
    player()->pvpTimes = 0;
    lack->drawItemInfo();
    // The first popup of this type was opened with an empty bag, so a new one is needed to see the
    // held bag 509001 chosen on opening.
    KwMoneyPopup* fresh = show(KwMoneyPopup::createWithType(1));
    EXPECT_EQ(509001u, fresh->getSelectedItem());
    // Counters of 0 would grey the use button of an energy or stamina item; silver bags are not
    // bound to them.
    EXPECT_FALSE(grey(button(fresh)));
    EXPECT_EQ("btn_shiyong.png", frameOf(button(fresh)));
}

class BuffPopup : public UseOrBuy {
protected:
    void SetUp() override
    {
        UseOrBuy::SetUp();
        frame("main_bg_dialog.png", 300, 180);
    }
    // Chooses an item by passing the card's button straight to selectItem(), without a touch. The
    // card is found by its tag anywhere below the content node, and the last match is taken. A
    // failed assertion here leaves only this helper, so the calling test runs on.
    void select(KwBuffPopup* popup, unsigned item)
    {
        engine::Node* card = nullptr;
        for (engine::Node* n : all<engine::Node>(popup->getContentNode(), [&](engine::Node* n) { return n->getTag() == int(item); }))
            card = n;
        ASSERT_NE(nullptr, card);
        for (engine::Node* child : card->getChildren())
            if (VxButton* b = dynamic_cast<VxButton*>(child)) popup->selectItem(b);
    }
};

TEST_F(BuffPopup, UsingAsksBeforeOverridingARunningBuffOfTheSameKind)
{
    player()->cardBag[501002] = 1;
    player()->atkBuff = new KwBuff(); // the player frees it
    player()->atkBuff->typeID = 501002;
    // A buff object with no seconds left does not count as running, so the first use goes out
    // without a question.
    player()->atkBuff->remainSec = 0;
    KwBuffPopup* popup = show(KwBuffPopup::create());
    select(popup, 501002);
    EXPECT_TRUE(popup->getUseButton()->isVisible());
    EXPECT_FALSE(popup->getBuyButton()->isVisible());
    // The empty result changes nothing in the bag, so the item is still held for the second use.
    server->queueResult("useItem", "{}");
    popup->onUseBtnClick(nullptr);
    ASSERT_TRUE(answered("useItem", 1));
    EXPECT_EQ(nullptr, dialog());
    EXPECT_TRUE(loggedEvent("ui_fightresult_buff_use"));

    player()->atkBuff->remainSec = 300;
    popup->onUseBtnClick(nullptr);
    ASSERT_NE(nullptr, dialog());
    EXPECT_TRUE(showsText(dialog(), " 主公你使用的攻击令还在生效,确定要使用攻击令覆盖当前效果吗?"));
    dialog()->closeDialog(dialog()->getSecondButton());
    ASSERT_TRUE(settle());
    // No sends nothing, so the count stays at the one use made before the question.
    EXPECT_EQ(1u, server->count("useItem"));
}

TEST_F(BuffPopup, ThePreviewRaisesOnlyTheTotalOfTheChosenBuffsKind)
{
    player()->cardBag[501002] = 1;
    player()->cardBag[502002] = 1;
    KwBuffPopup* popup = show(KwBuffPopup::create());
    int attack = 0, defence = 0;
    player()->getTotalAttackAndDefense(attack, defence);
    // Finds the preview by its tag on each call, because a selection may redraw it. A missing
    // preview gives an empty list.
    auto changeShown = [&](int tag) {
        engine::Node* label = popup->getContentNode()->getChildByTag(tag);
        return label ? texts(label) : std::vector<std::string>();
    };
    select(popup, 502002); // defence, +20 %
    std::vector<std::string> attackTexts = changeShown(KwBuffPopup::ATTACK_PREVIEW_TAG);
    std::vector<std::string> defenceTexts = changeShown(KwBuffPopup::DEFENCE_PREVIEW_TAG);
    ASSERT_FALSE(defenceTexts.empty());
    select(popup, 501002); // attack, +20 %
    // Moving from the defence item to the attack item must change both previews: attack gains its
    // raise and defence loses the one it showed.
    EXPECT_NE(attackTexts, changeShown(KwBuffPopup::ATTACK_PREVIEW_TAG));
    EXPECT_NE(defenceTexts, changeShown(KwBuffPopup::DEFENCE_PREVIEW_TAG));
    EXPECT_EQ(501002u, popup->getSelectedItem());
    EXPECT_NE(nullptr, bmLabel(popup->getContentNode()->getChildByTag(KwBuffPopup::DESCRIPTION_TAG), "20%"));
}

TEST_F(BuffPopup, WhileABuffOfItsKindRunsThePreviewCountsFromTheTotalWithoutBuffs)
{
    player()->cardBag[501002] = 1;
    player()->atkBuff = new KwBuff(); // the player frees it
    player()->atkBuff->typeID = 501002;
    player()->atkBuff->remainSec = 300;
    int attack = 0, defence = 0, baseAttack = 0, baseDefence = 0;
    player()->getTotalAttackAndDefense(attack, defence);
    // The total without buffs is what the preview should start from. With a base of 100 the
    // running buff gives 120; replacing it gives 120 again, while stacking on the total would give
    // 144.
    player()->getTotalAttackAndDefenseIgnoreBuff(baseAttack, baseDefence);
    ASSERT_GT(attack, baseAttack) << "the running buff raises the total";
    KwBuffPopup* popup = show(KwBuffPopup::create());
    select(popup, 501002);
    // The same +20 % again would replace the running one: the total shows no change.
    engine::Node* preview = popup->getContentNode()->getChildByTag(KwBuffPopup::ATTACK_PREVIEW_TAG);
    ASSERT_NE(nullptr, preview);
    EXPECT_EQ(std::vector<std::string>{std::to_string(attack)}, texts(preview));
}

TEST_F(BuffPopup, NoToThePurchaseRedrawsWithTheSameSelectionAndYesBuysOneUnit)
{
    offer(51, 502001, 1, 800, 500); // the question quotes the discount price
    KwBuffPopup* popup = show(KwBuffPopup::create());
    select(popup, 502001);
    ASSERT_TRUE(popup->getBuyButton()->isVisible());
    popup->onBuyBuffDialog(nullptr);
    ASSERT_NE(nullptr, dialog());
    EXPECT_TRUE(showsText(dialog(), "主公，咱们真的要花费500银币购买这个道具么？"));
    engine::Node* before = popup->getContentNode();
    engine::RetainGuard keepBefore(before); // its address cannot go to the redrawn content
    dialog()->closeDialog(dialog()->getSecondButton());
    // A different node shows that the content was really rebuilt, while the chosen item is carried
    // over.
    EXPECT_NE(before, popup->getContentNode());
    EXPECT_EQ(502001u, popup->getSelectedItem());
    popup->onBuyBuffDialog(nullptr);
    // The answer puts one unit of 502001 into the bag, which is what later swaps the buy button
    // for the use button.
    server->queueResult("buyMerchandise", R"({"silver": 1, "cardBag": {"cards": [{"typeID": 502001, "amount": 1}]}})");
    dialog()->closeDialog(dialog()->getFirstButton());
    ASSERT_TRUE(framesUntil([&] { return bus->count(MESSAGE_BUY_MERCHANDISE_SUCCESS) == 1; }));
    EXPECT_TRUE(loggedEvent("ui_fightresult_buff_buy"));
    // The bought item stays chosen and its use button replaces the buy button.
    EXPECT_EQ(502001u, popup->getSelectedItem());
    EXPECT_TRUE(popup->getUseButton()->isVisible());
    EXPECT_FALSE(popup->getBuyButton()->isVisible());
}

} // namespace
