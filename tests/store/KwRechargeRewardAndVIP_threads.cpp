// The recharge-activity rewards popup and the VIP popup against the scripted game server.
#include <gtest/gtest.h>

#include <algorithm>

#include "StoreFixture.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayerRecords.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "shell/KwUIFactory.h"
#include "shell/KwDialog.h"
#include "store/KwGoldPopup.h"
#include "store/KwRechargeRewardPopup.h"
#include "store/KwVIPPopup.h"

namespace {

// Drives the recharge rewards popup and the VIP popup with taps, direct handler calls and posted
// messages, against answers queued for the scripted server. Each test fills the player record and
// the award tiers before it calls popup(), then reads the drawn nodes back by row, frame name, tag
// or text. The claim and purchase tests also check the request parameters and what the popup does
// after the answer. The VIP tests reuse the same setup and add an offer kept in the shared
// KwStaticInfo, which has to be taken out again after each test.
class RewardPopup : public kwtest::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // Declared before a popup is built, because the tests tell the buttons apart by these
        // frame names.
        for (const char* f : {"CZHD_btn_chongzhi.png", "CZHD_btn_lingqu.png", "btn_yes_02.png", "btn_no_02.png"})
            frame(f, 60, 30);
        frame("main_bg_dialog.png", 300, 180);
        // The claim test expects this same number back as activityID.
        player()->rechargeActivityID = 77;
        // Start and end lie in different years, so the date line has to print both years. Month
        // and day are expected without leading zeros.
        player()->rechargeActivityStart->year = 2026;
        player()->rechargeActivityStart->month = 12;
        player()->rechargeActivityStart->day = 1;
        player()->rechargeActivityEnd->year = 2027;
        player()->rechargeActivityEnd->month = 1;
        player()->rechargeActivityEnd->day = 3;
    }
    // Adds one award tier to the player. Call it before popup(), since rows follow the order of
    // these calls. The returned pointer lets a test add cards to the tier before the popup is
    // built.
    KwRechargeAward* tier(unsigned id, unsigned condition, unsigned gold = 0, unsigned silver = 0, bool taken = false)
    {
        KwRechargeAward* a = new KwRechargeAward();
        a->id = id;
        a->rechargeCondition = condition;
        a->awardGold = gold;
        a->awardSilver = silver;
        a->received = taken;
        player()->rechargeAwards.push_back(a); // the player frees them
        return a;
    }
    // Returns the row nodes in child order, which here is top row first. Fetch them again after a
    // redraw instead of keeping the old pointers.
    std::vector<engine::Node*> rows(KwRechargeRewardPopup* popup)
    {
        std::vector<engine::Node*> out;
        for (engine::Node* n : popup->getScrollLayer()->_internalNode->getChildren()) out.push_back(n);
        return out;
    }
    // Looks at direct children only and returns the first button, or null for a row without one,
    // as with a tier already taken.
    static VxButton* button(engine::Node* row)
    {
        for (engine::Node* child : row->getChildren())
            if (VxButton* b = dynamic_cast<VxButton*>(child)) return b;
        return nullptr;
    }
    // A missing button and a button without an image both give an empty string, which is what
    // LineCase uses for "no button".
    static std::string frameOf(VxButton* b) { return b && b->getButtonImage() ? b->getButtonImage()->getFrameName() : ""; }
};

TEST_F(RewardPopup, TiersHang136ApartFromTheTopOfAListAtLeastTheViewHigh)
{
    tier(1, 100);
    KwRechargeRewardPopup* one = KwRechargeRewardPopup::popup();
    // One tier needs only 136, less than the view, so the list is stretched to 184 and the row
    // still starts at the top.
    EXPECT_FLOAT_EQ(184, one->getScrollLayer()->_internalNode->getContentSize().height);
    ASSERT_EQ(1u, rows(one).size());
    EXPECT_FLOAT_EQ(184, rows(one)[0]->getPositionY());
    tier(2, 300);
    // A new popup is built because the second tier was added after the first popup had been made.
    KwRechargeRewardPopup* two = KwRechargeRewardPopup::popup();
    // Two tiers need 2 * 136 = 272, more than 184, so the content sets the height. The second row
    // then hangs at 272 - 136 = 136.
    EXPECT_FLOAT_EQ(272, two->getScrollLayer()->_internalNode->getContentSize().height);
    ASSERT_EQ(2u, rows(two).size());
    EXPECT_FLOAT_EQ(272, rows(two)[0]->getPositionY());
    EXPECT_FLOAT_EQ(136, rows(two)[1]->getPositionY());
    EXPECT_TRUE(showsText(two, "活动时间：2026年12月1日至2027年1月3日"));
}

// One claim state of a tier that costs 600: the amount recharged so far, whether it was taken, and
// the text and button expected.
struct LineCase {
    const char* name;
    unsigned amount;
    bool taken;
    const char* line;
    const char* button; // "" for none
};
// GoogleTest finds this overload by argument type and prints the case name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// RewardPopup already brings the GoogleTest base class, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class RewardLine : public RewardPopup, public testing::WithParamInterface<LineCase> {};

TEST_P(RewardLine, SaysWhatIsMissingAndOffersTheMatchingButton)
{
    const LineCase& c = GetParam();
    player()->rechargeAmount = c.amount;
    tier(5, 600, 0, 0, c.taken);
    KwRechargeRewardPopup* popup = KwRechargeRewardPopup::popup();
    engine::Node* row = rows(popup)[0];
    EXPECT_NE(nullptr, bmLabel(row, c.line)) << c.line;
    EXPECT_EQ(c.button, frameOf(button(row)));
    if (button(row)) {
        // The tag carries the tier id, and the claim request sends the same id as awardID.
        EXPECT_EQ(5, button(row)->getTag());
    }
}

// Below the condition the line names the gap, 600 - 450 = 150. At 600 and at 900 it names no gap,
// so going past the condition reads the same as meeting it. A taken tier keeps that line but loses
// its button.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardLine,
    testing::Values(LineCase{"Below", 450, false, "累计充值达到600元宝可领取，还差150元宝", "CZHD_btn_chongzhi.png"},
                    LineCase{"Equal", 600, false, "累计充值已达600元宝，可领取奖励", "CZHD_btn_lingqu.png"},
                    LineCase{"PastItTheMissingPartStaysAtZero", 900, false, "累计充值已达600元宝，可领取奖励", "CZHD_btn_lingqu.png"},
                    LineCase{"Taken", 900, true, "累计充值已达600元宝，可领取奖励", ""}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST_F(RewardPopup, ATakenTierMarksEveryCardAndAGoldOnlyTierStartsAt52)
{
    // Gold, silver and the item added on the next line make three cards, so three "taken" marks
    // are expected in this row.
    KwRechargeAward* taken = tier(1, 10, 100, 500, true);
    taken->awardCard[509001] = 3;
    tier(2, 20, 100, 0, false);
    KwRechargeRewardPopup* popup = KwRechargeRewardPopup::popup();
    std::vector<engine::Node*> r = rows(popup);
    EXPECT_EQ(3u, sprites(r[0], "CZHD_icon_yihuode.png").size()); // the item, the gold and the silver card
    EXPECT_NE(nullptr, bmLabel(r[0], "3"));
    EXPECT_TRUE(showsText(r[1], "100元宝"));
    EXPECT_EQ(0u, sprites(r[1], "CZHD_icon_yihuode.png").size());
    // The gold card alone takes the first slot.
    std::vector<engine::LabelBMFont*> caption =
        all<engine::LabelBMFont>(r[1], [](engine::LabelBMFont* l) { return l->getString() == "100元宝"; });
    ASSERT_EQ(1u, caption.size());
    // The caption sits inside its card, so the card's own position is read through the parent.
    // With no item before it, the gold card has to stand in the first slot at x = 52.
    EXPECT_FLOAT_EQ(52, caption[0]->getParent()->getPositionX());
    EXPECT_FLOAT_EQ(-80, caption[0]->getParent()->getPositionY());
}

TEST_F(RewardPopup, AGeneralShowsItsQualityIconBesideItsNameAndAnUnknownQualityTheNameAlone)
{
    frame("icon_jing_02.png", 20, 14);
    KwRechargeAward* a = tier(1, 10);
    // For this id the value picks a quality icon: 3 gives icon_jing_02.png. For item 509001 in the
    // test above, the value was drawn as an amount.
    a->awardCard[200014] = 3;
    KwRechargeAward* b = tier(2, 20);
    // 7 matches none of the four quality icons checked below, so the row must show none of them.
    b->awardCard[200014] = 7;
    KwRechargeRewardPopup* popup = KwRechargeRewardPopup::popup();
    std::vector<engine::Node*> r = rows(popup);
    engine::Sprite* icon = sprite(r[0], "icon_jing_02.png");
    ASSERT_NE(nullptr, icon);
    EXPECT_FLOAT_EQ(-48, icon->getPositionY());
    engine::Node* name = icon->getParent()->getChildByTag(KwUIFactory::TAG_NAME);
    ASSERT_NE(nullptr, name);
    EXPECT_FLOAT_EQ(icon->getPositionX() + 20, name->getPositionX());
    EXPECT_FLOAT_EQ(-50, name->getPositionY());
    for (const char* f : {"icon_fan_02.png", "icon_liang_02.png", "icon_jing_02.png", "icon_sheng_02.png"})
        EXPECT_EQ(nullptr, sprite(r[1], f)) << f;
}

TEST_F(RewardPopup, ClaimingSendsTheTierAndActivityThenNotesAndRedrawsAndAnEndedActivityOnlyNotes)
{
    // The amount equals the condition, so the row offers the claim button rather than the recharge
    // one.
    player()->rechargeAmount = 100;
    tier(5, 100);
    KwRechargeRewardPopup* popup = KwRechargeRewardPopup::popup();
    ui()->pushPopupAtFront(popup);
    // Queued before the tap, so the answer is ready when the request arrives. It lists tier 5 as
    // taken, which is why the redrawn row has no button.
    server->queueResult("getRechargeActivityAward", R"({"rechargeActivityAwards": [5]})");
    tap(button(rows(popup)[0]));
    ASSERT_TRUE(answered("getRechargeActivityAward", 1));
    const std::string params = server->calls("getRechargeActivityAward")[0].params;
    EXPECT_NE(std::string::npos, params.find("\"awardID\":5"));
    EXPECT_NE(std::string::npos, params.find("\"activityID\":77"));
    EXPECT_EQ(std::vector<std::string>{"领取成功"}, hudNotices());
    // The rows are read again here because the answer makes the popup redraw them.
    EXPECT_EQ(nullptr, button(rows(popup)[0]));

    KwMessageManager::shared()->postMessage(MESSAGE_RECHARGE_AWARD_NOT_ACTIVE, nullptr);
    // The earlier success notice may still be listed, so only the presence of the new one is
    // checked.
    std::vector<std::string> notices = hudNotices();
    EXPECT_NE(notices.end(), std::find(notices.begin(), notices.end(), "活动尚未开启"));
}

TEST_F(RewardPopup, TheRechargeButtonClosesThisPopupEvenBehindAnotherAndOpensTheGoldPopup)
{
    tier(5, 100);
    KwRechargeRewardPopup* popup = KwRechargeRewardPopup::popup();
    ui()->pushPopupAtFront(popup);
    KwPopup* other = new KwPopup();
    other->init(ui()->allocateTouchPriority());
    other->autorelease();
    ui()->pushPopupAtFront(other);
    // The handler is called directly because another popup lies in front of this one.
    popup->_onRechargeBtnClick(button(rows(popup)[0]));
    EXPECT_EQ(nullptr, findPopup<KwRechargeRewardPopup>());
    bool otherStays = false;
    // Only pointers are compared, which shows that the popup in front was not the one closed.
    for (engine::Object* listed : *ui()->getPopups()) otherStays = otherStays || listed == other;
    EXPECT_TRUE(otherStays);
    KwGoldPopup* gold = findPopup<KwGoldPopup>();
    ASSERT_NE(nullptr, gold);
    EXPECT_EQ("充值活动主动充值", gold->getCaption());
}

class VIPPopup : public RewardPopup {
protected:
    // Publishes an offer with four different numbers, so a label showing the wrong field would not
    // match.
    void giveOffer()
    {
        KwVIPPrice* price = new KwVIPPrice();
        price->VIPCost = 30;
        price->gold = 300;
        price->remainDays = 7;
        price->VIPGoldReward = 20;
        KwStaticInfo::shared()->setVIPPrice(price);
    }
    void TearDown() override
    {
        // The offer lives in an object shared by all tests, so it is cleared here to keep it out
        // of the next one.
        KwStaticInfo::shared()->setVIPPrice(nullptr);
        RewardPopup::TearDown();
    }
};

TEST_F(VIPPopup, TheViewFollowsTheDaysLeftOnlyAndNoOfferMeansNoNumbersAndNoButton)
{
    KwStaticInfo::shared()->setVIPPrice(nullptr);
    // The VIP flag is set while no days are left. The offer view must still appear, so the flag
    // alone does not decide the view.
    player()->isVIP = true;
    player()->VIPRemainDay = 0;
    KwVIPPopup* bare = KwVIPPopup::popup();
    EXPECT_TRUE(bare->isOfferView());
    EXPECT_TRUE(all<VxTouchableSpriteWithAnimation>(bare->getView()).empty());
    EXPECT_TRUE(all<engine::LabelBMFont>(bare->getView()).empty());

    giveOffer();
    KwVIPPopup* offer = KwVIPPopup::popup();
    EXPECT_TRUE(offer->isOfferView());
    EXPECT_NE(nullptr, bmLabel(offer->getView(), "30"));
    EXPECT_NE(nullptr, bmLabel(offer->getView(), "300"));
    EXPECT_EQ(1u, all<VxTouchableSpriteWithAnimation>(offer->getView()).size());

    player()->VIPRemainDay = 12;
    // 25 differs from the 20 in the offer, so the label found below has to come from the player
    // record.
    player()->VIPGoldReward = 25;
    KwVIPPopup* vip = KwVIPPopup::popup();
    EXPECT_FALSE(vip->isOfferView());
    EXPECT_NE(nullptr, bmLabel(vip->getView(), "12"));
    EXPECT_NE(nullptr, bmLabel(vip->getView(), "25"));
    EXPECT_NE(nullptr, sprite(vip->getView(), "VIP_btn_yilingqu.png"));

    player()->VIPRemainDay = 1; // the last day is still a VIP day
    KwVIPPopup* lastDay = KwVIPPopup::popup();
    EXPECT_FALSE(lastDay->isOfferView());
    EXPECT_NE(nullptr, bmLabel(lastDay->getView(), "1"));
    // An offer is still set here, yet the VIP view shows no buy button.
    EXPECT_TRUE(all<VxTouchableSpriteWithAnimation>(lastDay->getView()).empty());
}

TEST_F(VIPPopup, BuyingAsksWithTheCostThenRefreshesOnPaymentAndClosesOnTheNewState)
{
    giveOffer();
    player()->VIPRemainDay = 0;
    KwVIPPopup* popup = KwVIPPopup::popup();
    ui()->pushPopupAtFront(popup);
    popup->_onKaiTongClick(nullptr);
    ASSERT_EQ(1u, ui()->getDialogs()->count());
    KwDialog* dialog = static_cast<KwDialog*>(ui()->getDialogs()->objectAtIndex(0));
    EXPECT_TRUE(showsText(dialog, "开通VIP需要30元宝，确定吗？"));
    // The second button declines. Only after everything has settled does a count of zero prove
    // that no order was sent.
    dialog->closeDialog(dialog->getSecondButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(0u, server->count("getCooOrderSerial"));

    popup->_onKaiTongClick(nullptr);
    dialog = static_cast<KwDialog*>(ui()->getDialogs()->objectAtIndex(0));
    // The order is made to fail, so no payment follows from it. The test posts the payment
    // messages itself further down.
    server->queueError("getCooOrderSerial", -1);
    dialog->closeDialog(dialog->getFirstButton());
    ASSERT_TRUE(answered("getCooOrderSerial", 1));
    const std::string params = server->calls("getCooOrderSerial")[0].params;
    EXPECT_NE(std::string::npos, params.find("\"goldID\":\"vip元宝\""));
    EXPECT_NE(std::string::npos, params.find("\"goldPrice\":30"));
    EXPECT_NE(std::string::npos, params.find("\"rechargeWay\":\"ZPstore\""));

    server->queueResult("updateInfoAtZeroHour", "{}");
    KwMessageManager::shared()->postMessage(MESSAGE_RECHARGE_SUCCESS, nullptr);
    ASSERT_TRUE(answered("updateInfoAtZeroHour", 1));
    // A successful payment only refreshes the player and leaves the popup open. The VIP message
    // below refreshes a second time and then closes it.
    EXPECT_EQ(popup, findPopup<KwVIPPopup>());
    server->queueResult("updateInfoAtZeroHour", "{}");
    KwMessageManager::shared()->postMessage(MESSAGE_BUY_VIP_SUCCESS, nullptr);
    ASSERT_TRUE(answered("updateInfoAtZeroHour", 2));
    EXPECT_EQ(nullptr, findPopup<KwVIPPopup>());
}

} // namespace
