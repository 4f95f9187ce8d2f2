// The store's methods of the sample game server: shop purchases, gold orders, the recharge
// activity and the use of energy, stamina and silver items, each against a lord's state.
#include <string>

#include "KwServerValues.h"
#include "SampleServerFixture.h"

namespace {

using kwtest::ServerAnswer;

class StoreServer : public kwtest::SampleServerTest {
protected:
    void SetUp() override
    {
        SampleServerTest::SetUp();
        createLord("d1");
    }
    ServerAnswer buy(int id) { return call("buyMerchandise", "{\"device_hash\":\"d1\",\"merchandiseID\":" + std::to_string(id) + "}"); }
    ServerAnswer use(int id) { return call("useItem", "{\"device_hash\":\"d1\",\"itemTypeID\":" + std::to_string(id) + "}"); }
    ServerAnswer info() { return call("info", "{\"device_hash\":\"d1\"}"); }
    int held(const ServerAnswer& answer, int typeID)
    {
        const VxData* bag = answer.result() ? answer.result()->objectForKey("cardBag") : nullptr;
        const VxData* cards = bag ? bag->objectForKey("cards") : nullptr;
        for (std::size_t i = 0; cards && i < cards->count(); ++i)
            if (kwIntOf(cards->objectAtIndex(i), "typeID") == typeID) return kwIntOf(cards->objectAtIndex(i), "amount");
        return 0;
    }
    bool removed(const ServerAnswer& answer, int typeID)
    {
        const VxData* bag = answer.result() ? answer.result()->objectForKey("cardBag") : nullptr;
        const VxData* list = bag ? bag->objectForKey("cardsRemoved") : nullptr;
        for (std::size_t i = 0; list && i < list->count(); ++i)
            if (list->objectAtIndex(i)->integer == typeID) return true;
        return false;
    }
    void setNumber(const char* key, int value)
    {
        edit("d1", [&](VxData& state) { kwSet(state, key, value); });
    }
    void setHeld(int typeID, int amount)
    {
        edit("d1", [&](VxData& state) { kwSet(*kwChild(state, "cards", VX_DICT), std::to_string(typeID).c_str(), amount); });
    }
};

TEST_F(StoreServer, APurchaseTakesTheShownPriceAndAddsTheCards)
{
    setNumber("gold", 100);
    ServerAnswer bricks = buy(1); // ten bricks for 45, discounted to 40 gold
    ASSERT_NE(nullptr, bricks.result()) << bricks.body;
    EXPECT_EQ(60, bricks.resultInt("gold"));
    EXPECT_EQ(20, held(bricks, 515001)); // the starting ten and the bought ten
    ServerAnswer silverOffer = buy(2);
    EXPECT_EQ(18000, silverOffer.resultInt("silver"));
    EXPECT_EQ(3, held(silverOffer, 509001));
    // A general joins the camp.
    setNumber("gold", 1000);
    ServerAnswer general = buy(4);
    const VxData* camp = general.result()->objectForKey("generalCamp");
    ASSERT_NE(nullptr, camp);
    EXPECT_EQ(2u, camp->objectForKey("generals")->count());
    EXPECT_EQ(700, general.resultInt("gold"));
}

TEST_F(StoreServer, RefusalsNameTheMissingCurrencyTheOnlyOnceOfferAndAnUnknownOffer)
{
    struct Case {
        const char* name;
        int gold;
        int silver;
        int offer;
        int code;
    };
    const Case cases[] = {
        {"ShortOfSilver", 1000, 100, 2, -10002},
        {"ShortOfGold", 10, 100000, 4, -10006},
        {"UnknownOffer", 1000, 100000, 99, -10001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setNumber("gold", c.gold);
        setNumber("silver", c.silver);
        ServerAnswer refused = buy(c.offer);
        EXPECT_EQ(c.code, refused.errorCode()) << refused.body;
        EXPECT_EQ(c.gold, kwIntOf(info().result(), "gold"));
        EXPECT_EQ(c.silver, kwIntOf(info().result(), "silver"));
    }
    setNumber("gold", 1000);
    ASSERT_NE(nullptr, buy(11).result());
    EXPECT_EQ(-150002, buy(11).errorCode());
    EXPECT_EQ(950, kwIntOf(info().result(), "gold"));
}

TEST_F(StoreServer, AGoldOrderIsPaidAndTheNextSnapshotCarriesTheGold)
{
    const int before = kwIntOf(info().result(), "gold");
    ServerAnswer order = call("getCooOrderSerial",
                              R"({"device_hash":"d1","goldID":"24888元宝","goldPrice":2000,"rechargeWay":"JT"})");
    ASSERT_NE(nullptr, order.result()) << order.body;
    EXPECT_FALSE(kwTextOf(order.result(), "cooOrderSerial").empty());
    ServerAnswer after = info();
    EXPECT_EQ(before + 24888, kwIntOf(after.result(), "gold"));
    EXPECT_EQ(1, kwIntOf(after.result(), "rechargeCnt"));
    ServerAnswer second = call("getCooOrderSerial",
                               R"({"device_hash":"d1","goldID":"60元宝","goldPrice":6,"rechargeWay":"JT"})");
    EXPECT_NE(kwTextOf(order.result(), "cooOrderSerial"), kwTextOf(second.result(), "cooOrderSerial"));
    EXPECT_EQ(-10001, call("getCooOrderSerial", R"({"device_hash":"d1","goldID":"元宝","goldPrice":6,"rechargeWay":"JT"})")
                          .errorCode());
    EXPECT_EQ(-32602, call("getCooOrderSerial", R"({"device_hash":"d1","goldID":"60元宝"})").errorCode());
}

TEST_F(StoreServer, TheActivityListsItsTiersAndATierIsClaimedOnceWhileItRuns)
{
    ServerAnswer activity = call("getRechargeActivityAwardInfo", "{\"device_hash\":\"d1\"}");
    ASSERT_NE(nullptr, activity.result()) << activity.body;
    EXPECT_EQ(1, activity.resultInt("isActive"));
    EXPECT_EQ(0, activity.resultInt("rechargeAmount"));
    ASSERT_EQ(3u, activity.result()->objectForKey("rechargeAwards")->count());
    const int activityID = activity.resultInt("rechargeActivityID");
    const std::string claim =
        "{\"device_hash\":\"d1\",\"awardID\":1,\"activityID\":" + std::to_string(activityID) + "}";
    EXPECT_EQ(-10001, call("getRechargeActivityAward", claim).errorCode()); // not reached yet

    call("getCooOrderSerial", R"({"device_hash":"d1","goldID":"60元宝","goldPrice":6,"rechargeWay":"JT"})");
    const int gold = kwIntOf(info().result(), "gold");
    ServerAnswer claimed = call("getRechargeActivityAward", claim);
    ASSERT_NE(nullptr, claimed.result()) << claimed.body;
    EXPECT_EQ(gold + 10, claimed.resultInt("gold"));
    EXPECT_EQ(4, held(claimed, 509001));
    const VxData* taken = claimed.result()->objectForKey("rechargeActivityAwards");
    ASSERT_EQ(1u, taken->count());
    EXPECT_EQ(1, taken->objectAtIndex(0)->integer);
    EXPECT_EQ(-10001, call("getRechargeActivityAward", claim).errorCode()); // taken already
    EXPECT_EQ(60, call("getRechargeActivityAwardInfo", "{\"device_hash\":\"d1\"}").resultInt("rechargeAmount"));

    now += 31LL * 24 * 3600;
    EXPECT_EQ(0, call("getRechargeActivityAwardInfo", "{\"device_hash\":\"d1\"}").resultInt("isActive"));
    const std::string later = "{\"device_hash\":\"d1\",\"awardID\":2,\"activityID\":" + std::to_string(activityID) + "}";
    EXPECT_EQ(-190003, call("getRechargeActivityAward", later).errorCode());
}

TEST_F(StoreServer, UsingAnItemGivesItsEffectCountsTheDaysUsesAndLeavesTheBagWhenSpent)
{
    setHeld(505003, 1);
    setNumber("pveTimes", 1);
    setNumber("pvePoint", 5);
    ServerAnswer energy = use(505003);
    ASSERT_NE(nullptr, energy.result()) << energy.body;
    EXPECT_EQ(25, energy.resultInt("pvePoint"));
    EXPECT_EQ(0, energy.resultInt("pveTimes"));
    EXPECT_TRUE(removed(energy, 505003));
    setHeld(505003, 2);
    EXPECT_EQ(-10009, use(505003).errorCode()); // no use of the day left
    setHeld(507002, 2);
    EXPECT_EQ(-10008, use(507002).errorCode());
    setNumber("pvpTimes", 2);
    ServerAnswer stamina = use(507002);
    EXPECT_EQ(1, held(stamina, 507002));
    EXPECT_EQ(1, stamina.resultInt("pvpTimes"));
    const int silver = kwIntOf(info().result(), "silver");
    setHeld(509003, 1);
    EXPECT_EQ(silver + 5000, use(509003).resultInt("silver"));
    EXPECT_EQ(-10001, use(509003).errorCode()); // none left
}

} // namespace
