// Buying gold, end to end against the scripted game server and Java side: the order serial,
// the platform's purchase with its fields, the GASH channel's split argument, the five
// payment verifications with the notices on the drawn HUD and the store confirmation, and
// the recharge activity's award list and collecting an award.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnswerSupport.h"
#include "VxJavaBridge.h"
#include "VxJson.h"
#include "VxPlatform.h"
#include "city/KwMainUI.h"
#include "data/KwPlayerRecords.h"

namespace {

const char* const kRetry = "充值失败, 請重啟遊戲進行重試";
const char* const kRefused = "充值失败, 如果您已付款，請聯繫客服";
const char* const kPaid = "充值成功，元寶將於1分鐘內到賬，如未到賬請聯繫客服";

class PurchaseTest : public kwtest::AnswerTest {
protected:
    void SetUp() override
    {
        AnswerTest::SetUp();
        KwLogic::setPaymentVerificationBase(server->paymentAddress().c_str());
        VxPlatform::selectBuyWay = 0;
        KwPlayer::shared()->gold = 100;
    }
    void TearDown() override
    {
        VxPlatform::selectBuyWay = 0;
        AnswerTest::TearDown();
    }

    // Takes the floating notices off the HUD, for the next case to show its own.
    void clearHudNotices()
    {
        std::vector<engine::Node*> notices;
        for (engine::Node* child : KwMainUI::shared()->getChildren())
            if (child->getTag() == KwMainUI::NOTICE_TAG) notices.push_back(child);
        for (engine::Node* notice : notices) notice->removeFromParentAndCleanup(true);
    }

    // Steps until the order's answer has been handled (the purchase either reached the
    // platform or failed).
    bool orderHandled()
    {
        return answered("getCooOrderSerial") &&
               framesUntil([&] { return bus->count(MESSAGE_RECHARGE_MAKE_PAYMENT) + bus->count(MESSAGE_RECHARGE_FAIL) > 0; });
    }
};

TEST_F(PurchaseTest, APurchaseAsksForAnOrderAndHandsItToThePlatformWithItsFields)
{
    showHud();
    logic->rechargeGoldStart("gold_60", 60, "60元宝", "alipay");
    ASSERT_TRUE(orderHandled());
    settle();

    VxData* params = onlyParams("getCooOrderSerial");
    ASSERT_NE(nullptr, params);
    EXPECT_EQ((std::vector<std::string>{"device_hash", "goldID", "goldPrice", "rechargeWay"}), server->calls().back().paramKeys);
    EXPECT_STREQ("gold_60", params->objectForKey("goldID")->text);
    EXPECT_TRUE(params->objectForKey("goldPrice")->isNumber());
    EXPECT_EQ(60.0, params->objectForKey("goldPrice")->number);
    EXPECT_STREQ("alipay", params->objectForKey("rechargeWay")->text);

    // The progress layer follows the order; the busy overlay is not raised.
    EXPECT_EQ((std::vector<int>{MESSAGE_RECHARGE_FETCH_ORDER, MESSAGE_RECHARGE_MAKE_PAYMENT}), bus->ids());
    EXPECT_EQ(std::vector<std::string>{"event_recharge###60元宝"}, java->arguments("MobClickLog"));
    // Goods, order serial, price, way, server id, the lord's device hash, the chosen channel.
    EXPECT_EQ(VxJavaFields({"gold_60", "S1", "60", "alipay", "1", userID, "0"}), java->onlyArgument("PurchaseGoods"));
    // The gold comes with a later snapshot, not with the order.
    EXPECT_EQ(100u, KwPlayer::shared()->gold);
}

TEST_F(PurchaseTest, AnOrderThatCannotBeHadFailsThePurchaseWithoutAskingThePlatform)
{
    const struct {
        const char* name;
        std::function<void(kwtest::GameServer&)> script;
        bool networkNotice;
    } cases[] = {
        {"coded error", [](kwtest::GameServer& s) { s.queueError("getCooOrderSerial", -10001); }, false},
        {"error without code", [](kwtest::GameServer& s) { s.queueErrorWithoutCode("getCooOrderSerial"); }, false},
        {"no result", [](kwtest::GameServer& s) { s.queueAnswer("getCooOrderSerial", R"({"jsonrpc":"2.0","id":1})"); }, false},
        {"no serial", [](kwtest::GameServer& s) { s.queueResult("getCooOrderSerial", R"({"other":"S1"})"); }, false},
        {"serial of another kind", [](kwtest::GameServer& s) { s.queueResult("getCooOrderSerial", R"({"cooOrderSerial":17})"); }, false},
        {"failed status", [](kwtest::GameServer& s) { s.queueStatus("getCooOrderSerial", 500); }, true},
        {"time-out", [](kwtest::GameServer& s) { s.queueDelay("getCooOrderSerial", 1600); }, true},
    };
    showHud();
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bus->clear();
        java->clear();
        c.script(*server);
        logic->rechargeGoldFetchOrderNumberStart("gold_60", 60, "alipay");
        ASSERT_TRUE(answered("getCooOrderSerial", ++sent));
        ASSERT_TRUE(framesUntil([&] { return bus->count(MESSAGE_RECHARGE_FAIL) > 0; }));
        settle();
        EXPECT_EQ((std::vector<int>{MESSAGE_RECHARGE_FETCH_ORDER, MESSAGE_RECHARGE_FAIL}), bus->ids());
        EXPECT_TRUE(java->arguments("PurchaseGoods").empty());
        EXPECT_EQ(c.networkNotice, !hudNotices().empty());
        clearHudNotices();
    }
}

TEST_F(PurchaseTest, TheGashChannelSplitsItsArgumentAndIgnoresAShortOne)
{
    VxJavaInbox::shared()->post("rechargeGoldGash", "TW###150###150點");
    ASSERT_TRUE(orderHandled());
    settle();
    VxData* params = onlyParams("getCooOrderSerial");
    ASSERT_NE(nullptr, params);
    EXPECT_STREQ("TW150", params->objectForKey("goldID")->text);
    EXPECT_EQ(150.0, params->objectForKey("goldPrice")->number);
    EXPECT_STREQ("GASH", params->objectForKey("rechargeWay")->text);
    EXPECT_EQ(VxJavaFields({"TW150", "S1", "150", "GASH", "1", userID, "11"}), java->onlyArgument("PurchaseGoods"));

    server->clearCalls();
    java->clear();
    logs->clear();
    VxJavaInbox::shared()->post("rechargeGoldGash", "TW###150");
    step.frames(5);
    settle();
    EXPECT_EQ(0u, server->count("getCooOrderSerial"));
    EXPECT_TRUE(java->arguments("PurchaseGoods").empty());
    EXPECT_TRUE(logs->contains("rechargeGoldGash: 2 fields, 3 needed; ignored"));
}

// One verification answer: how "payStatus" and "trans_id" come, and what the player sees.
struct PaymentCase {
    const char* name;
    const char* answer; // the whole answer; null: a failed HTTP status
    const char* notice;
    bool applied;       // the answer's gold reached the player
    bool confirmed;     // the channel's store was told to deliver ("SendBilling")
};

const PaymentCase kPaymentCases[] = {
    {"verified", R"({"jsonrpc":"2.0","id":5,"payStatus":0,"trans_id":"T-88","gold":777})", kPaid, true, true},
    {"refused", R"({"jsonrpc":"2.0","id":5,"payStatus":1,"trans_id":"T-88","gold":777})", kRefused, false, false},
    {"no status", R"({"jsonrpc":"2.0","id":5,"trans_id":"T-88","gold":777})", kRefused, false, false},
    {"status as text", R"({"jsonrpc":"2.0","id":5,"payStatus":"0","trans_id":"T-88","gold":777})", kRefused, false, false},
    {"error envelope", R"({"jsonrpc":"2.0","id":5,"error":{"code":-1,"message":"no"}})", kRefused, false, false},
    {"transaction not a text", R"({"jsonrpc":"2.0","id":5,"payStatus":0,"trans_id":88,"gold":777})", kPaid, true, false},
    {"failed status", nullptr, kRetry, false, false},
};

struct Channel {
    const char* method;
    std::function<void(KwLogic*)> send;
    bool confirms;
};

const Channel kChannels[] = {
    {"taiGeDa_pay", [](KwLogic* l) { l->verifyDaGeDaPayStart("O1", "T-88", "u1"); }, true},
    {"app01_pay", [](KwLogic* l) { l->verifyApp01PayStart("O1", "", "u1"); }, false},
    {"Hami", [](KwLogic* l) { l->verifyHamiPayStart("O1", "R", "I"); }, false},
    {"Zelt", [](KwLogic* l) { l->verifyQmZeltPayStart("O1", "R", "I"); }, false},
    {"google_pay", [](KwLogic* l) { l->verifyGoogleplayPayStart("O1", "{}", "u1"); }, false},
};

TEST_F(PurchaseTest, AVerificationCountsOnlyAStatusOfTheNumberZero)
{
    showHud();
    for (const Channel& channel : kChannels) {
        std::size_t sent = 0;
        for (const PaymentCase& c : kPaymentCases) {
            SCOPED_TRACE(std::string(channel.method) + ": " + c.name);
            KwPlayer::shared()->gold = 100;
            KwPlayer::shared()->id = 42;
            bus->clear();
            java->clear();
            if (c.answer) server->queueAnswer(channel.method, c.answer);
            else server->queueStatus(channel.method, 500);
            channel.send(logic);
            ASSERT_TRUE(answered(channel.method, ++sent));
            settle();
            EXPECT_EQ(std::vector<std::string>{c.notice}, hudNotices());
            EXPECT_EQ(c.applied ? 777u : 100u, KwPlayer::shared()->gold);
            // The envelope's request number is never taken for the lord's id.
            EXPECT_EQ(42u, KwPlayer::shared()->id);
            EXPECT_EQ(c.confirmed && channel.confirms ? std::vector<std::string>{"T-88"} : std::vector<std::string>{},
                      java->arguments("SendBilling"));
            // Only the busy overlay: the platform reports the success once it has delivered.
            EXPECT_EQ(0, bus->count(MESSAGE_RECHARGE_SUCCESS));
            EXPECT_EQ(1, bus->count(MESSAGE_LOADING_START));
            EXPECT_EQ(1, bus->count(MESSAGE_LOADING_END));
            clearHudNotices();
        }
        EXPECT_EQ("/pay/" + std::string(channel.method == std::string("Hami")   ? "zhonghuadianxin_pay"
                                        : channel.method == std::string("Zelt") ? "qelmora_pay"
                                                                                : channel.method),
                  server->calls().back().path);
    }
}

TEST_F(PurchaseTest, TheRechargeActivityListsItsAwardsByConditionAndMarksTheCollected)
{
    logic->getRechargeAwardInfoStart();
    ASSERT_TRUE(answered("getRechargeActivityAwardInfo"));
    settle();
    KwPlayer* p = KwPlayer::shared();
    ASSERT_EQ(1, bus->count(MESSAGE_GET_RECHARGE_AWARD_INFO_SUCCESS));
    EXPECT_TRUE(p->isRechargeActivityActive);
    EXPECT_EQ(120u, p->rechargeAmount);
    EXPECT_EQ(9u, p->rechargeActivityID);
    ASSERT_NE(nullptr, p->rechargeActivityEnd);
    EXPECT_EQ(2027u, p->rechargeActivityEnd->year);
    std::vector<unsigned> conditions, received;
    for (const KwRechargeAward* award : p->rechargeAwards) {
        conditions.push_back(award->rechargeCondition);
        if (award->received) received.push_back(award->id);
    }
    EXPECT_EQ((std::vector<unsigned>{60, 300, 600}), conditions);
    EXPECT_EQ(std::vector<unsigned>{3}, received);
    // A repeated card type keeps its last amount.
    EXPECT_EQ(4u, p->rechargeAwards[0]->awardCard[515001]);

    // Collecting: the answer lists the collected ids; an id the list does not have is passed over.
    bus->clear();
    server->queueResult("getRechargeActivityAward", R"({"rechargeActivityAwards":[3,2,99]})");
    logic->getRechargeAwardStart(2, 9);
    ASSERT_TRUE(answered("getRechargeActivityAward"));
    settle();
    EXPECT_EQ((std::vector<int>{MESSAGE_LOADING_START, MESSAGE_LOADING_END, MESSAGE_GET_RECHARGE_AWARD_SUCCESS}),
              bus->ids());
    received.clear();
    for (const KwRechargeAward* award : p->rechargeAwards)
        if (award->received) received.push_back(award->id);
    EXPECT_EQ((std::vector<unsigned>{2, 3}), received);
    EXPECT_EQ(3u, p->rechargeAwards.size());
}

TEST_F(PurchaseTest, ARechargeActivityThatIsMissingOrResting)
{
    const struct {
        const char* name;
        const char* result;
        int message;
    } cases[] = {
        // The key alone says there is none, whatever its value.
        {"none", R"({"isExistRechargeActivity":1})", MESSAGE_GET_RECHARGE_AWARD_INFO_FAIL},
        {"none, said with 0", R"({"isExistRechargeActivity":0})", MESSAGE_GET_RECHARGE_AWARD_INFO_FAIL},
        {"resting", R"({"rechargeAmount":5,"rechargeActivityID":9,"isActive":0})", MESSAGE_RECHARGE_AWARD_IS_NOT_ACTIVE},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bus->clear();
        server->queueResult("getRechargeActivityAwardInfo", c.result);
        logic->getRechargeAwardInfoStart();
        ASSERT_TRUE(answered("getRechargeActivityAwardInfo", ++sent));
        settle();
        EXPECT_EQ((std::vector<int>{MESSAGE_LOADING_START, MESSAGE_LOADING_END, c.message}), bus->ids());
        EXPECT_TRUE(KwPlayer::shared()->rechargeAwards.empty());
    }
}

} // namespace
