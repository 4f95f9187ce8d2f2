// The store's methods of the sample game server: shop purchases, gold orders, the recharge
// activity and the use of energy, stamina and silver items, each against a lord's state.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "KwServerValues.h"
#include "SampleServerFixture.h"

namespace {

using kwtest::fileText;
using kwtest::ServerAnswer;

// Each test starts with one new lord on device d1. The setters write his stored state directly to
// reach a situation, and the calls then go through the server.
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
    // A type that the answer does not list counts as 0, so a refused call also reads as 0; the
    // tests that need the difference check result() first.
    int held(const ServerAnswer& answer, int typeID)
    {
        const VxData* bag = answer.result() ? answer.result()->objectForKey("cardBag") : nullptr;
        const VxData* cards = bag ? bag->objectForKey("cards") : nullptr;
        for (std::size_t i = 0; cards && i < cards->count(); ++i)
            if (kwIntOf(cards->objectAtIndex(i), "typeID") == typeID) return kwIntOf(cards->objectAtIndex(i), "amount");
        return 0;
    }
    // cardsRemoved holds plain type ids, unlike the entries with typeID and amount under cards.
    bool removed(const ServerAnswer& answer, int typeID)
    {
        const VxData* bag = answer.result() ? answer.result()->objectForKey("cardBag") : nullptr;
        const VxData* list = bag ? bag->objectForKey("cardsRemoved") : nullptr;
        for (std::size_t i = 0; list && i < list->count(); ++i)
            if (list->objectAtIndex(i)->integer == typeID) return true;
        return false;
    }
    // The value overwrites what the lord has and is not added to it.
    void setNumber(const char* key, int value)
    {
        edit("d1", [&](VxData& state) { kwSet(state, key, value); });
    }
    void setHeld(int typeID, int amount)
    {
        // Amounts are kept under the type id as text, so the number is turned into a string for
        // the key.
        edit("d1", [&](VxData& state) { kwSet(*kwChild(state, "cards", VX_DICT), std::to_string(typeID).c_str(), amount); });
    }
};

TEST_F(StoreServer, APurchaseTakesTheShownPriceAndAddsTheCards)
{
    setNumber("gold", 100);
    ServerAnswer bricks = buy(1); // ten bricks for 45, discounted to 40 gold
    ASSERT_NE(nullptr, bricks.result()) << bricks.body;
    // The discounted price is the one charged: 100 - 40 leaves 60, where the full 45 would leave
    // 55.
    EXPECT_EQ(60, bricks.resultInt("gold"));
    EXPECT_EQ(20, held(bricks, 515001)); // the starting ten and the bought ten
    ServerAnswer silverOffer = buy(2);
    EXPECT_EQ(18000, silverOffer.resultInt("silver"));
    EXPECT_EQ(3, held(silverOffer, 503001));
    // A general joins the camp.
    setNumber("gold", 1000);
    ServerAnswer general = buy(4);
    const VxData* generals = general.at({"generalCamp", "generals"});
    ASSERT_NE(nullptr, generals) << general.body;
    // The camp holds the general the lord began with and the one bought for 300 gold, so 1000
    // falls to 700.
    EXPECT_EQ(2u, generals->count());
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
    // Each row is short of one thing only, so the code can have just one cause: the first has
    // plenty of gold for an offer priced in silver, the second plenty of silver for one priced in
    // gold.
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
        // The purse is read back with a separate info call, which shows that the refusal took
        // nothing from the stored state.
        EXPECT_EQ(c.gold, kwIntOf(info().result(), "gold"));
        EXPECT_EQ(c.silver, kwIntOf(info().result(), "silver"));
    }
    setNumber("gold", 1000);
    ASSERT_NE(nullptr, buy(11).result());
    EXPECT_EQ(-150002, buy(11).errorCode());
    // Offer 11 costs 50 gold. The balance is 950 and not 900, so the refused second purchase was
    // not charged.
    EXPECT_EQ(950, kwIntOf(info().result(), "gold"));
}

TEST_F(StoreServer, AGoldOrderIsPaidAndTheNextSnapshotCarriesTheGold)
{
    // The gold is read first, so the test does not depend on how much a new lord is given.
    const int before = kwIntOf(info().result(), "gold");
    ServerAnswer order = call("getCooOrderSerial",
                              R"({"device_hash":"d1","goldID":"24888元宝","goldPrice":2000,"rechargeWay":"JT"})");
    ASSERT_NE(nullptr, order.result()) << order.body;
    EXPECT_FALSE(kwTextOf(order.result(), "cooOrderSerial").empty());
    ServerAnswer after = info();
    // The amount comes from the digits that lead the goldID: 24888元宝 adds 24888 gold, and the next
    // info call already shows it.
    EXPECT_EQ(before + 24888, kwIntOf(after.result(), "gold"));
    EXPECT_EQ(1, kwIntOf(after.result(), "rechargeCnt"));
    ServerAnswer second = call("getCooOrderSerial",
                               R"({"device_hash":"d1","goldID":"60元宝","goldPrice":6,"rechargeWay":"JT"})");
    EXPECT_NE(kwTextOf(order.result(), "cooOrderSerial"), kwTextOf(second.result(), "cooOrderSerial"));
    // A goldID with no digits names no amount and is refused. The next request lacks the price and
    // the recharge way and fails as bad parameters instead.
    EXPECT_EQ(-10001, call("getCooOrderSerial", R"({"device_hash":"d1","goldID":"元宝","goldPrice":6,"rechargeWay":"JT"})")
                          .errorCode());
    EXPECT_EQ(-32602, call("getCooOrderSerial", R"({"device_hash":"d1","goldID":"60元宝"})").errorCode());
}

TEST_F(StoreServer, AGoldOrderThatALordsCountersCannotHoldIsRefusedAndChangesNothing)
{
    struct Case {
        const char* name;
        int gold;         // the lord's gold before the order
        const char* goldID;
        int code;         // 0: paid
    };
    // The limit is 2147483647, the top of a 32-bit int. From 2147483000 an order of 647 lands
    // exactly on it and is paid, while 1000 would give 2147484000 and is refused. An amount that
    // does not fit by itself gets the parameter error instead.
    const Case cases[] = {
        {"TheMostGoldALordCanHold", 0, "2147483647元宝", 0},
        {"MoreThanAnIntHolds", 0, "2147483648元宝", -32602},
        {"ElevenDigits", 0, "99999999999", -32602},
        {"ManyMoreDigits", 0, "99999999999999999999999999元宝", -32602},
        {"TheSumAboveTheTop", 2147483000, "1000元宝", -10001},
        {"TheSumAtTheTop", 2147483000, "647元宝", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setNumber("gold", c.gold);
        // The recharge total grows with each paid order. Left alone, the first case would fill it
        // to the top and the last case would be refused for that reason and not for its gold.
        setNumber("_rechargeAmount", 0);
        // The order count is not reset between the cases, so each one compares with the count it
        // started from.
        const int orders = kwIntOf(info().result(), "rechargeCnt");
        ServerAnswer order = call("getCooOrderSerial", std::string(R"({"device_hash":"d1","goldID":")") + c.goldID +
                                                           R"(","goldPrice":6,"rechargeWay":"JT"})");
        EXPECT_EQ(c.code, order.errorCode()) << order.body;
        ServerAnswer after = info();
        // atoll stops at the first character that is no digit, so 647元宝 reads as 647. The 64-bit
        // type keeps the sum with c.gold from overflowing in the check itself.
        const long long paid = c.code == 0 ? std::atoll(c.goldID) : 0;
        EXPECT_EQ(c.gold + paid, kwIntOf(after.result(), "gold"));
        EXPECT_EQ(orders + (c.code == 0 ? 1 : 0), kwIntOf(after.result(), "rechargeCnt"));
    }
    // A recharge total at the top refuses the order too, whatever gold the lord has.
    setNumber("gold", 0);
    // The recharge total has a limit of its own: the lord has no gold here, and even 60 more would
    // push the total past the top.
    setNumber("_rechargeAmount", 2147483647);
    EXPECT_EQ(-10001, call("getCooOrderSerial", R"({"device_hash":"d1","goldID":"60元宝","goldPrice":6,"rechargeWay":"JT"})")
                          .errorCode());
    EXPECT_EQ(0, kwIntOf(info().result(), "gold"));
}

TEST_F(StoreServer, TheActivityListsItsTiersAndATierIsClaimedOnceWhileItRuns)
{
    ServerAnswer activity = call("getRechargeActivityAwardInfo", "{\"device_hash\":\"d1\"}");
    ASSERT_NE(nullptr, activity.result()) << activity.body;
    EXPECT_EQ(1, activity.resultInt("isActive"));
    EXPECT_EQ(0, activity.resultInt("rechargeAmount"));
    const VxData* tiers = activity.at({"rechargeAwards"});
    ASSERT_NE(nullptr, tiers) << activity.body;
    ASSERT_EQ(3u, tiers->count());
    // A claim has to name the activity, so the id is taken from the answer and not written into
    // the test.
    const int activityID = activity.resultInt("rechargeActivityID");
    const std::string claim =
        "{\"device_hash\":\"d1\",\"awardID\":1,\"activityID\":" + std::to_string(activityID) + "}";
    EXPECT_EQ(-10001, call("getRechargeActivityAward", claim).errorCode()); // not reached yet

    // An order for 60 raises the recharge total from 0 to 60, which reaches the first tier.
    call("getCooOrderSerial", R"({"device_hash":"d1","goldID":"60元宝","goldPrice":6,"rechargeWay":"JT"})");
    // The gold is read after the order and before the claim, so the difference below is the tier's
    // 10 gold alone.
    const int gold = kwIntOf(info().result(), "gold");
    ServerAnswer claimed = call("getRechargeActivityAward", claim);
    ASSERT_NE(nullptr, claimed.result()) << claimed.body;
    EXPECT_EQ(gold + 10, claimed.resultInt("gold"));
    EXPECT_EQ(4, held(claimed, 503001));
    const VxData* taken = claimed.at({"rechargeActivityAwards"});
    ASSERT_NE(nullptr, taken) << claimed.body;
    ASSERT_EQ(1u, taken->count());
    // Claimed tiers are listed as plain ids, and this list is what keeps tier 1 from being paid
    // again.
    EXPECT_EQ(1, taken->objectAtIndex(0)->integer);
    EXPECT_EQ(-10001, call("getRechargeActivityAward", claim).errorCode()); // taken already
    // The total stays at 60 and does not become 70: gold given by a tier does not count as
    // recharged.
    EXPECT_EQ(60, call("getRechargeActivityAwardInfo", "{\"device_hash\":\"d1\"}").resultInt("rechargeAmount"));

    // The test moves the fixture's clock 31 days on, past the end of the activity, without
    // waiting. The LL suffix makes the product of seconds a 64-bit one.
    now += 31LL * 24 * 3600;
    EXPECT_EQ(0, call("getRechargeActivityAwardInfo", "{\"device_hash\":\"d1\"}").resultInt("isActive"));
    const std::string later = "{\"device_hash\":\"d1\",\"awardID\":2,\"activityID\":" + std::to_string(activityID) + "}";
    // A claim after the end has its own code, so it can be told from a tier that is not reached or
    // already taken.
    EXPECT_EQ(-190003, call("getRechargeActivityAward", later).errorCode());
}

TEST_F(StoreServer, UsingAnItemGivesItsEffectCountsTheDaysUsesAndLeavesTheBagWhenSpent)
{
    setHeld(505003, 1);
    // One use of the day is left and the energy stands at 5. The item adds 20, which gives 25, and
    // brings the uses down to 0.
    setNumber("pveTimes", 1);
    setNumber("pvePoint", 5);
    ServerAnswer energy = use(505003);
    ASSERT_NE(nullptr, energy.result()) << energy.body;
    EXPECT_EQ(25, energy.resultInt("pvePoint"));
    EXPECT_EQ(0, energy.resultInt("pveTimes"));
    // The only one held was used, so the type must be reported as removed from the bag.
    EXPECT_TRUE(removed(energy, 505003));
    // Two more go into the bag so that the refusal can only come from the day's uses, which are at
    // 0.
    setHeld(505003, 2);
    EXPECT_EQ(-10009, use(505003).errorCode()); // no use of the day left
    setHeld(507002, 2);
    // Stamina items have their own count of uses and their own code. The same call works as soon
    // as pvpTimes is set to 2.
    EXPECT_EQ(-10008, use(507002).errorCode());
    setNumber("pvpTimes", 2);
    ServerAnswer stamina = use(507002);
    // One of two is left, so the item stays in the bag with its new amount, and the day's uses
    // fall from 2 to 1.
    EXPECT_EQ(1, held(stamina, 507002));
    EXPECT_EQ(1, stamina.resultInt("pvpTimes"));
    const int silver = kwIntOf(info().result(), "silver");
    setHeld(509003, 1);
    EXPECT_EQ(silver + 5000, use(509003).resultInt("silver"));
    EXPECT_EQ(-10001, use(509003).errorCode()); // none left
}

} // namespace

namespace {

// Two lords share the server, 刘备 on d1 and 关羽 on d2. Mails are addressed by the lord's name, while
// requests and state files go by device.
class MailServer : public kwtest::SampleServerTest {
protected:
    void SetUp() override
    {
        SampleServerTest::SetUp();
        createLord("d1", "刘备");
        createLord("d2", "关羽");
    }
    ServerAnswer mails(const std::string& device) { return call("getMails", "{\"device_hash\":\"" + device + "\",\"latest\":0}"); }
    // The mails in the lord's box, or -1 without an answer.
    int mailCount(const std::string& device)
    {
        ServerAnswer box = mails(device);
        const VxData* list = box.at({"mails"});
        return list ? static_cast<int>(list->count()) : -1;
    }
    // The mails in a stored state's text.
    static int countOf(const std::string& stateText)
    {
        // The count is taken before the release because the list is part of the parsed state. Text
        // that gives no state or no list counts as -1, the same value mailCount uses.
        VxData* state = KwRpcCore::parseJson(stateText);
        const VxData* list = state ? state->objectForKey("mails") : nullptr;
        const int n = list ? static_cast<int>(list->count()) : -1;
        if (state) state->release();
        return n;
    }
    // The names in the player folder, in order.
    std::vector<std::string> playerFiles()
    {
        std::vector<std::string> names;
        if (DIR* folder = ::opendir(server.playerDir("1").c_str())) {
            while (dirent* item = ::readdir(folder)) {
                // This drops the folder's own entries . and .. but keeps a leftover such as
                // d1.json.tmp, which the tests want to notice.
                if (item->d_name[0] != '.') names.push_back(item->d_name);
            }
            ::closedir(folder);
        }
        // readdir gives no fixed order, and the result is compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    static const VxData* lastMail(const ServerAnswer& answer)
    {
        const VxData* list = answer.result() ? answer.result()->objectForKey("mails") : nullptr;
        // New mails are added at the end, so the last entry is the newest; an empty box gives
        // null.
        return list && list->count() ? list->objectAtIndex(list->count() - 1) : nullptr;
    }
};

TEST_F(MailServer, AMailGoesIntoTheReceiversInboxAndTheSendersOutbox)
{
    ServerAnswer sent = call("sendNormalMail", R"({"device_hash":"d1","receiverName":"关羽","title":"你好","text":"二弟安好"})");
    ASSERT_NE(nullptr, sent.result()) << sent.body;
    const VxData* copy = lastMail(sent);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ("关羽", kwTextOf(copy, "receiverName"));
    EXPECT_EQ(1, kwIntOf(copy, "type"));
    ServerAnswer inbox = mails("d2");
    const VxData* received = lastMail(inbox);
    ASSERT_NE(nullptr, received);
    EXPECT_EQ("刘备", kwTextOf(received, "senderName"));
    EXPECT_EQ("二弟安好", kwTextOf(received, "text"));
    EXPECT_EQ(0, kwIntOf(received, "isRead"));
    // Both copies carry the same id although they lie in two different boxes.
    EXPECT_EQ(kwIntOf(copy, "id"), kwIntOf(received, "id"));

    const std::string id = std::to_string(kwIntOf(received, "id"));
    ServerAnswer read = call("readMail", "{\"device_hash\":\"d2\",\"mailID\":" + id + "}");
    ASSERT_NE(nullptr, read.result()) << read.body;
    // The box is fetched anew, so the mark is checked in the lord's state and not just in the
    // answer to readMail.
    EXPECT_EQ(1, kwIntOf(lastMail(mails("d2")), "isRead"));
    ServerAnswer removed = call("deleteMail", "{\"device_hash\":\"d2\",\"mailID\":" + id + "}");
    ASSERT_NE(nullptr, removed.at({"mailsRemoved"})) << removed.body;
    EXPECT_EQ(-10001, call("deleteMail", "{\"device_hash\":\"d2\",\"mailID\":" + id + "}").errorCode());
    // The sender's copy stays in its outbox.
    EXPECT_EQ("关羽", kwTextOf(lastMail(mails("d1")), "receiverName"));
}

TEST_F(MailServer, AMailThatCannotBeStoredIsInNeitherBoxAndASecondTryDeliversItOnce)
{
    // A folder where a lord's next state would be written makes that write fail, as a full disk does.
    for (const char* failing : {"d2", "d1"}) {
        SCOPED_TRACE(failing);
        // For d2 this is the state file's name with .tmp added. Opening a folder for writing
        // fails, so the server cannot write that lord's next state.
        const std::string blocker = stateFile(failing) + ".tmp";
        ASSERT_EQ(0, ::mkdir(blocker.c_str(), 0755));
        // The inbox is d2's file and the outbox d1's in both rounds, whichever write fails. The
        // contents are kept to compare byte for byte.
        const std::string inbox = fileText(stateFile("d2"));
        const std::string outbox = fileText(stateFile("d1"));
        // The text holds the device whose write fails, so the mails of the two rounds differ.
        const std::string mail = std::string(R"({"device_hash":"d1","receiverName":"关羽","title":"急报","text":")") + failing + "\"}";
        ServerAnswer refused = call("sendNormalMail", mail);
        EXPECT_EQ(-32603, refused.errorCode()) << refused.body;
        EXPECT_EQ("the state could not be saved", kwTextOf(refused.at({"error"}), "message"));
        EXPECT_EQ(inbox, fileText(stateFile("d2")));
        EXPECT_EQ(outbox, fileText(stateFile("d1")));
        // mailCount asks the running server and countOf reads the saved text, so this catches a
        // mail left in memory after its write failed.
        EXPECT_EQ(mailCount("d2"), countOf(inbox));
        ASSERT_EQ(0, ::rmdir(blocker.c_str()));

        ServerAnswer sent = call("sendNormalMail", mail);
        ASSERT_NE(nullptr, sent.result()) << sent.body;
        // One more and not two: the refused try must not turn up later beside the one that
        // succeeded.
        EXPECT_EQ(countOf(inbox) + 1, mailCount("d2"));
        EXPECT_EQ(countOf(outbox) + 1, mailCount("d1"));
    }
}

TEST_F(MailServer, AMailWhoseFileCannotBeReplacedIsInNeitherBoxAlsoAfterARestart)
{
    // The sender's file is replaced first, then the receiver's. A folder in place of a lord's
    // file lets its new state be written beside it but not renamed into place: in the
    // receiver's place it makes the second rename fail, the sender's file already replaced.
    for (const char* failing : {"d2", "d1"}) {
        SCOPED_TRACE(failing);
        const std::string blocked = stateFile(failing);
        const std::string inbox = fileText(stateFile("d2"));
        const std::string outbox = fileText(stateFile("d1"));
        // The file is about to be deleted, so its contents are kept here to be put back after the
        // refusal.
        const std::string own = fileText(blocked);
        // mkdir fails on a name that exists, so the file has to go before the folder can take its
        // place.
        ASSERT_EQ(0, ::unlink(blocked.c_str()));
        ASSERT_EQ(0, ::mkdir(blocked.c_str(), 0755));
        const std::string mail = std::string(R"({"device_hash":"d1","receiverName":"关羽","title":"急报","text":")") + failing + "\"}";
        ServerAnswer refused = call("sendNormalMail", mail);
        EXPECT_EQ(-32603, refused.errorCode()) << refused.body;
        // One of the two files is a folder at this point, so the boxes are checked through the
        // server; the files are compared once the blocked one is restored.
        EXPECT_EQ(countOf(inbox), mailCount("d2"));
        EXPECT_EQ(countOf(outbox), mailCount("d1"));
        // rmdir only removes an empty folder, so this also shows that nothing was moved into it.
        ASSERT_EQ(0, ::rmdir(blocked.c_str()));
        // The temporary stream is closed at the end of the statement, so the contents are written
        // out before the comparisons below read the file.
        std::ofstream(blocked, std::ios::binary) << own;
        EXPECT_EQ(inbox, fileText(stateFile("d2")));
        // In the d2 round the sender's file had been replaced before the receiver's failed, so
        // equal contents here mean that the old file was put back.
        EXPECT_EQ(outbox, fileText(stateFile("d1")));
        // A state written beside its file and never renamed would show up as a third name.
        EXPECT_EQ(std::vector<std::string>({"d1.json", "d2.json"}), playerFiles());

        // After a restart the server has just the files to go by, so a mail taken back in memory
        // but left on disk would come to light here.
        server.stop();
        ASSERT_TRUE(startServer());
        EXPECT_EQ(countOf(inbox), mailCount("d2"));
        EXPECT_EQ(countOf(outbox), mailCount("d1"));
        ServerAnswer sent = call("sendNormalMail", mail);
        ASSERT_NE(nullptr, sent.result()) << sent.body;
        EXPECT_EQ(countOf(inbox) + 1, mailCount("d2"));
        EXPECT_EQ(countOf(outbox) + 1, mailCount("d1"));
    }
}

TEST_F(MailServer, AnUnknownOwnOrEmptyReceiverIsRefused)
{
    // A name no lord bears has its own code. Writing to oneself and an empty text share the
    // general refusal, and missing fields are a parameter error.
    EXPECT_EQ(-120004, call("sendNormalMail", R"({"device_hash":"d1","receiverName":"张飞","title":"t","text":"x"})").errorCode());
    EXPECT_EQ(-10001, call("sendNormalMail", R"({"device_hash":"d1","receiverName":"刘备","title":"t","text":"x"})").errorCode());
    EXPECT_EQ(-10001, call("sendNormalMail", R"({"device_hash":"d1","receiverName":"关羽","title":"t","text":""})").errorCode());
    EXPECT_EQ(-32602, call("sendNormalMail", R"({"device_hash":"d1","receiverName":"关羽"})").errorCode());
}

TEST_F(MailServer, ASystemMailsAttachmentsAreTakenOnce)
{
    ServerAnswer box = mails("d1");
    const VxData* list = box.at({"mails"});
    ASSERT_TRUE(list && list->count() > 0) << box.body;
    // A new lord finds a system mail, type 2, first in the box, so the test has no need to send
    // one.
    const VxData* welcome = list->objectAtIndex(0);
    ASSERT_EQ(2, kwIntOf(welcome, "type"));
    const std::string id = std::to_string(kwIntOf(welcome, "id"));
    ServerAnswer taken = call("getItems", "{\"device_hash\":\"d1\",\"mailID\":" + id + ",\"itemTypeID\":0}");
    ASSERT_NE(nullptr, taken.result()) << taken.body;
    const VxData* cards = taken.at({"cardBag", "cards"});
    ASSERT_NE(nullptr, cards) << taken.body;
    ASSERT_EQ(1u, cards->count());
    EXPECT_EQ(515001, kwIntOf(cards->objectAtIndex(0), "typeID"));
    // The bag part lists the one type that changed, with its new total: the starting ten and five
    // from the mail make 15.
    EXPECT_EQ(15, kwIntOf(cards->objectAtIndex(0), "amount"));
    const VxData* after = taken.at({"mails"});
    ASSERT_TRUE(after && after->count() > 0) << taken.body;
    // The mail stays in the box and is marked as received; a second request for its items is then
    // refused.
    EXPECT_EQ(1, kwIntOf(after->objectAtIndex(0), "isReceiveAttachment"));
    EXPECT_EQ(-10001, call("getItems", "{\"device_hash\":\"d1\",\"mailID\":" + id + ",\"itemTypeID\":0}").errorCode());
}

} // namespace

namespace {

using TauntServer = kwtest::SampleServerTest;

TEST_F(TauntServer, BragAndProvokeTakeAPresetOrAFreeTextAndRefuseNeither)
{
    createLord("d1");
    // A preset is chosen by a textTypeID other than 0, and the text may then be empty. With 0 the
    // text itself has to be there. flaunt calls that field content, provoke calls it text.
    EXPECT_NE(nullptr, call("flaunt", R"({"device_hash":"d1","victimID":7,"msgID":3,"textTypeID":10020101,"content":""})").result());
    EXPECT_NE(nullptr, call("provoke", R"({"device_hash":"d1","msgID":3,"text":"来战","textTypeID":0})").result());
    EXPECT_EQ(-10001, call("provoke", R"({"device_hash":"d1","msgID":3,"text":"","textTypeID":0})").errorCode());
    // flaunt also needs a victimID; leaving it out is a parameter error even though the text is
    // given.
    EXPECT_EQ(-32602, call("flaunt", R"({"device_hash":"d1","msgID":3,"textTypeID":0,"content":"x"})").errorCode());
}

} // namespace

namespace {

using InviteServer = kwtest::SampleServerTest;

TEST_F(InviteServer, ACodeIsUsedOnceByAnotherLordAndCountsForItsOwner)
{
    createLord("d1", "刘备");
    createLord("d2", "关羽");
    ServerAnswer info = call("getInviteInfo", "{\"device_hash\":\"d1\"}");
    const std::string code = kwTextOf(info.result(), "invitationCode");
    ASSERT_EQ(7u, code.size()) << info.body;
    // Asking again must return the same code, since the owner may have passed it on already.
    EXPECT_EQ(code, kwTextOf(call("getInviteInfo", "{\"device_hash\":\"d1\"}").result(), "invitationCode"));
    auto use = [&](const char* device, const std::string& c) {
        return call("useInvitationCode", std::string("{\"device_hash\":\"") + device + "\",\"invitationCode\":\"" + c + "\"}");
    };
    // The made-up code has seven characters like a real one, so it is refused for being unknown
    // and not for its length.
    EXPECT_EQ(-190005, use("d2", "NOSUCH1").errorCode());
    // The owner tries the code before anyone has used it, so the refusal is for using one's own
    // code.
    EXPECT_EQ(-190006, use("d1", code).errorCode());
    ServerAnswer used = use("d2", code);
    ASSERT_NE(nullptr, used.result()) << used.body;
    EXPECT_EQ(code, kwTextOf(used.result(), "usedInvitationCode"));
    EXPECT_EQ(-190007, use("d2", code).errorCode());
    // Three of the four tries were refused, and only d2's first use counts for the owner.
    EXPECT_EQ(1, kwIntOf(call("getInviteInfo", "{\"device_hash\":\"d1\"}").result(), "invitedPlayersAmount"));
}

} // namespace
