// The answers of collections, activities and lists through the scripted game server: exact
// bus sequences on success, error, failure and answers that lack what a handler reads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LogicFixture.h"
#include "data/KwMail.h"
#include "data/KwMessageEnum.h"
#include "data/KwPlayer.h"
#include "data/KwPlayerRecords.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwLogic.h"
#include "store/KwShop.h"

namespace {

// Runs a table of requests against the scripted game server and compares the messages on the bus
// with an exact expected sequence, then inspects the player, the shop or the static tables where a
// row asks for it. The fixture first seeds the player with known mails and foes, so that a row can
// tell replaced or removed data from data left alone. Within a row, the script is applied before
// the request is sent, and the sequence is read only once the answer has been worked off. The last
// test uses the same fixture without the table, to look at the numbers carried by two messages.
KwMail* mail(unsigned id)
{
    KwMail* m = new KwMail();
    m->id = id;
    return m;
}

struct ListCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and hold only
    // letters, digits and underscores, as googletest demands.
    const char* name;
    // Has to match the method name the request really uses, because the test waits until the
    // server has counted a call under it.
    const char* method;
    std::function<void(KwLogic*)> send;
    std::function<void(kwtest::GameServer&)> script; // null: the "lists" fixture answers
    std::vector<int> posted;                         // every message after the request, in order
    // May be null, in which case the message sequence alone decides the row.
    std::function<void()> check;                     // what the model holds afterwards
};
// Googletest finds this through the argument's namespace and prints the row's name in its output
// instead of a dump of the struct's bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ListAnswerTest : public kwtest::LogicTest, public ::testing::WithParamInterface<ListCase> {
protected:
    ListAnswerTest() : LogicTest({"lists"}) {}
    void SetUp() override
    {
        LogicTest::SetUp();
        KwPlayer* player = KwPlayer::shared();
        player->deviceHash = userID;
        // Mail 3 lies in the inbox and mail 12 in the outbox. The removal rows rely on these ids,
        // and on 55 being in neither box.
        player->inbox.push_back(mail(3));
        player->outbox.push_back(mail(12));
        // One seeded foe makes both outcomes visible: rows where the list must survive expect a
        // size of 1, while an applied empty list gives 0.
        player->enemies.push_back(KwPlayer::create());
        player->enemies.back()->id = 700;
        // The visit rows ask for city 901, which is this target. Its defeat value of 1 is what the
        // first visit row expects to find on the visited city.
        KwPlayer* target = KwPlayer::create();
        target->id = 901;
        target->defeat = 1;
        player->taoFaEnemies.push_back(target);
        logic->setServerAddr(server->address().c_str());
        logic->setRequestTimeout(1);
    }
};

TEST_P(ListAnswerTest, PostsItsExactSequenceAndAppliesWhatItShould)
{
    const ListCase& c = GetParam();
    // Scripted answers must be queued before the request leaves, or the server could reply from
    // the fixture instead.
    if (c.script) c.script(*server);
    c.send(logic);
    // Waits until the server has counted the request, so that the steps below judge its answer and
    // not the quiet before it.
    ASSERT_TRUE(framesUntil([&] { return server->count(c.method) > 0; }));
    ASSERT_TRUE(settle(kwtest::kPatienceMs));
    // Goes on when either a status line has been logged or no answer is left waiting in the
    // network object, which covers failed requests as well as answered ones.
    ASSERT_TRUE(framesUntil([&] { return logs->contains("status:") || VxNetwork::shared()->answerCount() == 0; }));
    // A few extra frames give a surplus message the chance to appear, since the comparison below
    // must fail on one message too many.
    step.frames(3);
    std::vector<int> ids = bus->ids();
    // Drops a single busy start, and only from the front: start, end, success becomes end,
    // success. A start at any later place stays in the list and fails the comparison. The empty
    // check comes first because front() on an empty vector is undefined.
    if (!ids.empty() && (ids.front() == MESSAGE_LOADING_START)) ids.erase(ids.begin());
    EXPECT_EQ(c.posted, ids);
    if (c.check) c.check();
}

const int END = MESSAGE_LOADING_END;

// The place of the busy end differs by handler and is part of what is tested: the foe list posts
// it before its success message, the shop after. A row expecting the end alone shows that the busy
// state is closed without success being announced.
const ListCase kListCases[] = {
    // Foes.
    {"FoeList", "getEnemyList", [](KwLogic* l) { l->getEnemyListStart(); }, nullptr,
     {END, MESSAGE_GET_ENEMY_LIST_SUCCESS},
     [] {
         const auto& foes = KwPlayer::shared()->enemies;
         ASSERT_EQ(2u, foes.size()) << "the entry without its keys is left out";
         // The first foe is 801 and not the seeded 700, so the answer replaces the old list
         // instead of adding to it.
         EXPECT_EQ(801u, foes[0]->id);
         EXPECT_EQ("刘表", foes[1]->nickname);
     }},
    {"EmptyFoeList", "getEnemyList", [](KwLogic* l) { l->getEnemyListStart(); },
     [](kwtest::GameServer& s) { s.queueResult("getEnemyList", R"({"enemies":[]})"); },
     {END, MESSAGE_GET_ENEMY_LIST_SUCCESS}, [] { EXPECT_TRUE(KwPlayer::shared()->enemies.empty()); }},
    {"FoeListWithoutEnemiesKeepsTheFoes", "getEnemyList", [](KwLogic* l) { l->getEnemyListStart(); },
     [](kwtest::GameServer& s) { s.queueResult("getEnemyList", R"({"enemies":{}})"); }, {END},
     [] { EXPECT_EQ(1u, KwPlayer::shared()->enemies.size()); }},
    {"FoeListError", "getEnemyList", [](KwLogic* l) { l->getEnemyListStart(); },
     [](kwtest::GameServer& s) { s.queueError("getEnemyList", -1); }, {END},
     [] { EXPECT_EQ(1u, KwPlayer::shared()->enemies.size()); }},
    {"FoeListFailure", "getEnemyList", [](KwLogic* l) { l->getEnemyListStart(); },
     [](kwtest::GameServer& s) { s.queueStatus("getEnemyList", 500); }, {END},
     [] { EXPECT_EQ(1u, KwPlayer::shared()->enemies.size()); }},
    // A visited city.
    {"VisitedBeatenTargetKeepsItsMark", "refreshEnemyBuilding",
     [](KwLogic* l) { l->battleFieldRefreshCityInformationStart(901, 4); }, nullptr,
     {END, MESSAGE_REFRESH_CITY_INFO_SUCCESS},
     [] {
         KwPlayer* city = KwPlayer::shared()->cityPlayer;
         // Stops the check here when no city was set, as the next lines read through the pointer.
         ASSERT_NE(nullptr, city);
         EXPECT_EQ(901u, city->id);
         EXPECT_EQ(1u, city->defeat);
     }},
    {"VisitWithoutResultKeepsTheCity", "refreshEnemyBuilding",
     [](KwLogic* l) { l->battleFieldRefreshCityInformationStart(901, 1); },
     [](kwtest::GameServer& s) { s.queueAnswer("refreshEnemyBuilding", R"({"jsonrpc":"2.0","id":1})"); }, {END},
     [] { EXPECT_EQ(nullptr, KwPlayer::shared()->cityPlayer); }},
    {"VisitError", "refreshEnemyBuilding", [](KwLogic* l) { l->battleFieldRefreshCityInformationStart(901, 1); },
     [](kwtest::GameServer& s) { s.queueError("refreshEnemyBuilding", -5); }, {END}, nullptr},
    // The shop.
    {"Goods", "getMerchandises", [](KwLogic* l) { l->getMerchandisesStart(); }, nullptr,
     {MESSAGE_GET_MERCHANDISE_SUCCESS, END},
     [] {
         EXPECT_EQ(3u, KwShop::shared()->merchandises().size());
         EXPECT_TRUE(KwShop::shared()->isLoaded());
     }},
    {"GoodsWithoutResultKeepTheShop", "getMerchandises", [](KwLogic* l) { l->getMerchandisesStart(); },
     [](kwtest::GameServer& s) { s.queueAnswer("getMerchandises", R"({"jsonrpc":"2.0","id":1})"); }, {END},
     nullptr},
    // Mail removal.
    {"RemoveFromTheOutbox", "deleteMail", [](KwLogic* l) { l->removeMailStart(12); }, nullptr,
     {MESSAGE_REMOVE_MAIL_SUCCEED, END},
     [] {
         EXPECT_TRUE(KwPlayer::shared()->outbox.empty());
         // Mail 3 is still there, so removing mail 12 touched the outbox only.
         EXPECT_EQ(1u, KwPlayer::shared()->inbox.size());
     }},
    {"RemoveFromTheInboxFirst", "deleteMail", [](KwLogic* l) { l->removeMailStart(3); }, nullptr,
     {MESSAGE_REMOVE_MAIL_SUCCEED, END}, [] { EXPECT_TRUE(KwPlayer::shared()->inbox.empty()); }},
    {"NothingRemovedKeepsTheMail", "deleteMail", [](KwLogic* l) { l->removeMailStart(12); },
     [](kwtest::GameServer& s) { s.queueResult("deleteMail", R"({"mailsRemoved":[]})"); }, {END},
     [] { EXPECT_EQ(1u, KwPlayer::shared()->outbox.size()); }},
    {"RemoveAnUnknownMail", "deleteMail", [](KwLogic* l) { l->removeMailStart(55); }, nullptr, {END}, nullptr},
    // Collections: silent, no busy end on any path.
    {"GeneralCollection", "getGeneralCollection", [](KwLogic* l) { l->fetchGeneralCollectionStart(); }, nullptr,
     {MESSAGE_GENERAL_COLLECTION_FETCHED},
     [] { EXPECT_EQ((std::vector<unsigned>{200014, 200023}), *KwPlayer::shared()->generalCollection); }},
    {"EmptyBuildingCollection", "getBuildingCollection", [](KwLogic* l) { l->fetchBuildingCollectionStart(); }, nullptr,
     {MESSAGE_BUILDING_COLLECTION_FETCHED},
     [] {
         // An empty collection in the answer must still give the player a collection object, which
         // differs from having none at all.
         ASSERT_NE(nullptr, KwPlayer::shared()->buildingCollection);
         EXPECT_TRUE(KwPlayer::shared()->buildingCollection->empty());
     }},
    {"NullCollectionPostsNothing", "getEquipmentCollection", [](KwLogic* l) { l->fetchEquipmentCollectionStart(); },
     [](kwtest::GameServer& s) { s.queueResult("getEquipmentCollection", R"({"equipmentCollection":null})"); }, {},
     nullptr},
    {"CollectionErrorPostsNothing", "getEquipmentCollection", [](KwLogic* l) { l->fetchEquipmentCollectionStart(); },
     [](kwtest::GameServer& s) { s.queueError("getEquipmentCollection", -3); }, {}, nullptr},
    // Activities.
    {"Activities", "getActivityInfos", [](KwLogic* l) { l->getActivityInfosStart(); }, nullptr,
     {END, MESSAGE_GET_ACTIVITY_SUCCESS},
     [] {
         const auto* list = KwPlayer::shared()->activityInfos;
         ASSERT_NE(nullptr, list);
         // Has to be an assertion that stops the check, since the lines below index the second
         // entry.
         ASSERT_EQ(2u, list->size()) << "the activity whose tips are no text is left out";
         EXPECT_EQ("神兽", (*list)[1]->tips);
         EXPECT_FALSE((*list)[1]->isNeedShow);
     }},
    {"FailedActivitiesEndTheBusyStateOnce", "getActivityInfos", [](KwLogic* l) { l->getActivityInfosStart(); },
     [](kwtest::GameServer& s) { s.queueStatus("getActivityInfos", 500); }, {END, MESSAGE_GET_ACTIVITY_FAIL},
     [] { EXPECT_TRUE(KwPlayer::shared()->activityInfos->empty()); }},
    {"ActivitiesThatAreNoList", "getActivityInfos", [](KwLogic* l) { l->getActivityInfosStart(); },
     [](kwtest::GameServer& s) { s.queueResult("getActivityInfos", R"({"activities":"none"})"); },
     {END, MESSAGE_GET_ACTIVITY_SUCCESS}, [] { EXPECT_TRUE(KwPlayer::shared()->activityInfos->empty()); }},
    {"ActivityCode", "authenticateActivity", [](KwLogic* l) { l->authenticateActivityStart(5); }, nullptr,
     {END, MESSAGE_VERIFY_ACTIVITY_END}, nullptr},
    {"ActivityCodeWithoutStatus", "authenticateActivity", [](KwLogic* l) { l->authenticateActivityStart(5); },
     [](kwtest::GameServer& s) { s.queueResult("authenticateActivity", R"({})"); },
     {END, MESSAGE_VERIFY_ACTIVITY_FAIL}, nullptr},
    {"ActivityCodeError", "authenticateActivity", [](KwLogic* l) { l->authenticateActivityStart(5); },
     [](kwtest::GameServer& s) { s.queueError("authenticateActivity", -8); }, {END}, nullptr},
    {"FailedActivityCode", "authenticateActivity", [](KwLogic* l) { l->authenticateActivityStart(5); },
     [](kwtest::GameServer& s) { s.queueBody("authenticateActivity", "oops"); }, {END, MESSAGE_VERIFY_ACTIVITY_FAIL},
     nullptr},
    // VIP prices.
    {"VipPrices", "getVIPStaticInfo", [](KwLogic* l) { l->getVIPStaticInfoStart(); }, nullptr,
     {MESSAGE_GET_VIP_STATIC_INFO_SUCCESS, END},
     [] {
         const KwVIPPrice* price = KwStaticInfo::shared()->getVIPPrice();
         ASSERT_NE(nullptr, price);
         EXPECT_EQ(30u, price->VIPCost);
         EXPECT_EQ(7u, price->remainDays);
     }},
    {"VipPricesMissingOneKeepTheRecord", "getVIPStaticInfo", [](KwLogic* l) { l->getVIPStaticInfoStart(); },
     [](kwtest::GameServer& s) {
         // Three values arrive but nothing for the remaining days, and the row then expects no
         // success message, only the busy end.
         s.queueResult("getVIPStaticInfo", R"({"gold":1,"VIPGoldReward":2,"VIPCost":3})");
     },
     {END}, nullptr},
    // Reports and bragging.
    {"ReadAllEvenAfterAnError", "readAllMessages", [](KwLogic* l) { l->messageReadAllMessagesStart(); },
     [](kwtest::GameServer& s) { s.queueError("readAllMessages", -2); }, {END}, nullptr},
    {"Flaunt", "flaunt", [](KwLogic* l) { l->battleFieldFlauntStart(8, 7, 3, "ha"); }, nullptr,
     {END, MESSAGE_FLAUNT_SUCCESS}, nullptr},
    {"FailedFlaunt", "flaunt", [](KwLogic* l) { l->battleFieldFlauntStart(8, 7, 3, "ha"); },
     [](kwtest::GameServer& s) { s.queueStatus("flaunt", 502); }, {END}, nullptr},
};

// The lambda turns a row's name into the test's suffix, so a failure shows up as FoeList or
// VipPrices rather than as an index.
INSTANTIATE_TEST_SUITE_P(Lists, ListAnswerTest, ::testing::ValuesIn(kListCases),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// Runs once and outside the table, so it must not call GetParam(), which is valid only in a
// parameterized test. Neither request is scripted here, so both are answered from the "lists"
// fixture.
TEST_F(ListAnswerTest, TheActivityCodeCarriesTheStatusAndTheVisitCarriesItsOrigin)
{
    logic->authenticateActivityStart(5);
    ASSERT_TRUE(answered("authenticateActivity"));
    // The 2 comes from the answer, not from the 5 that was sent.
    EXPECT_EQ(2u, bus->intObject(MESSAGE_VERIFY_ACTIVITY_END));
    logic->battleFieldRefreshCityInformationStart(901, 4);
    ASSERT_TRUE(answered("refreshEnemyBuilding"));
    // The 4 is the second argument of the visit request, handed on with the success message.
    EXPECT_EQ(4u, bus->intObject(MESSAGE_REFRESH_CITY_INFO_SUCCESS));
}

} // namespace
