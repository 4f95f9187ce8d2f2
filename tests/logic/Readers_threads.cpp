// The readers of answers beyond the snapshot: the single award, the shop's goods, the fight
// result (and the life of the opponent it holds), and the loop broadcasts' clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogicFixture.h"
#include "VxJson.h"
#include "data/KwAward.h"
#include "data/KwBroadcast.h"
#include "data/KwEquipmentAttributes.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwLootResult.h"
#include "data/KwMessageEnum.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"
#include "store/KwShop.h"

namespace {

// A parsed JSON text, released at the end of the scope.
struct Json {
    // Parses at construction and owns the tree, so a temporary text is fine, but references
    // obtained through this object die with it.
    explicit Json(const std::string& text) : value(vx_json_load(text.c_str())) {}
    ~Json()
    {
        if (value) value->release();
    }
    // There is no null check here, so dereference only a text known to parse. Tests that pass a
    // pointer on use `value` directly.
    const VxData& operator*() const { return *value; }
    VxData* value;
};

// The "result" of a fight answer among the fixtures.
struct FightAnswer {
    // The name is a bare file stem: "raid" loads game/fights/raid.json below the fixtures
    // directory.
    explicit FightAnswer(const char* name)
        : whole(vx_json_load_from_file(kwtest::fixturesDir() + "game/fights/" + name + ".json"))
    {
    }
    ~FightAnswer()
    {
        if (whole) whole->release();
    }
    // Borrows from `whole`, so the FightAnswer must stay in scope while the reference is used. It
    // needs a loaded file with a "result" key.
    const VxData& result() const { return *whole->objectForKey("result"); }
    VxData* whole;
};

class ReadersTest : public kwtest::LogicTest {};

// ---- the single award ----

struct AwardCase {
    const char* name;
    const char* result;
    // When false, no message may be sent and the four expected values after it are not compared.
    bool posted;
    unsigned cardType;
    int id;
    unsigned typeID;
    int amount;
};
// GoogleTest finds this overload by argument lookup and prints the case name in failure messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const AwardCase& c, std::ostream* os) { *os << c.name; }

class AwardTest : public ReadersTest, public ::testing::WithParamInterface<AwardCase> {};

// Feeds one "result" object to the award reader and checks what the bus carried. A rejected award
// is recognised by the missing message alone, since the reader's call gives the test nothing else
// to look at.
TEST_P(AwardTest, AnAwardIsAnnouncedWithItsDefaultsOrNotAtAll)
{
    const AwardCase& c = GetParam();
    KwAward seen;
    bus->inspect(MESSAGE_AWARD_RECEIVED, [&seen](void* object) {
        // Copies the award during delivery, so the checks below do not depend on the sender's
        // object still being alive after the call.
        seen = *static_cast<KwAward*>(object);
        return std::string();
    });
    Json result(c.result);
    logic->_updateAward(*result);
    ASSERT_EQ(c.posted ? 1 : 0, bus->count(MESSAGE_AWARD_RECEIVED));
    if (!c.posted) return;
    EXPECT_EQ(c.cardType, seen.cardType);
    EXPECT_EQ(c.id, seen.id);
    EXPECT_EQ(c.typeID, seen.typeID);
    EXPECT_EQ(c.amount, seen.amount);
    EXPECT_TRUE(seen.seen);
}

// In the first row type 0 is a real value, so the reader has to tell a missing key from a zero.
// That row also fixes the defaults: id 0 and amount 1. A "type" given as the text "3" is rejected,
// not converted.
const AwardCase kAwardCases[] = {
    {"TypeAndTypeIdOnly", R"({"award":{"type":0,"typeID":200014}})", true, 0, 0, 200014, 1},
    {"Whole", R"({"award":{"type":3,"id":12,"typeID":515001,"amount":5}})", true, 3, 12, 515001, 5},
    {"NoAward", R"({"gold":5})", false, 0, 0, 0, 0},
    {"NoTypeId", R"({"award":{"type":3}})", false, 0, 0, 0, 0},
    {"NoType", R"({"award":{"typeID":515001}})", false, 0, 0, 0, 0},
    {"TypeOfAnotherKind", R"({"award":{"type":"3","typeID":515001}})", false, 0, 0, 0, 0},
    {"NotADictionary", R"({"award":[1,2]})", false, 0, 0, 0, 0},
};

// The case name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores and requires uniqueness. New rows need names without spaces.
INSTANTIATE_TEST_SUITE_P(Readers, AwardTest, ::testing::ValuesIn(kAwardCases),
                         [](const ::testing::TestParamInfo<AwardCase>& info) { return std::string(info.param.name); });

// ---- the shop ----

TEST_F(ReadersTest, TheShopHoldsTheGoodsByAscendingIdAndALaterDuplicateTakesThePlace)
{
    // The ids arrive as 5, 2, 9, 9, 11, so the ascending order checked below cannot come from the
    // input order. Entry 11 has only an id, an itemID and a name.
    Json answer(R"({"result":[
        {"id":5,"itemID":515001,"itemAmount":1,"orderID":3,"tag":1,"tab":2,"currency":2,"price":5,"hotTab":1,
         "name":"砖块","desc":"盖楼用","discountPrice":4.5},
        {"id":2,"itemID":509001,"itemAmount":10,"orderID":1,"tag":0,"tab":2,"currency":1,"price":1200.5,
         "hotTab":0,"name":"丹药","desc":"十颗"},
        {"id":9,"itemID":200014,"itemAmount":1,"orderID":2,"tag":2,"tab":1,"currency":2,"price":88,"hotTab":1,
         "name":"武将","desc":"一张"},
        {"id":9,"itemID":200023,"itemAmount":1,"orderID":2,"tag":2,"tab":1,"currency":2,"price":99,"hotTab":1,
         "name":"武将二","desc":"后到者"},
        {"id":11,"itemID":1,"name":"缺价"}]})");
    // The reader takes the array under "result", not the whole answer.
    logic->_updateShop((*answer).objectForKey("result"));
    const auto& goods = KwShop::shared()->merchandises();
    std::vector<unsigned> ids;
    for (const auto& entry : goods) ids.push_back(entry.first);
    EXPECT_EQ((std::vector<unsigned>{2, 5, 9}), ids) << "the entry without its keys is left out";
    // Both entries with id 9 are complete. The first brought item 200014, so finding 200023 shows
    // that the later one replaced it.
    EXPECT_EQ(200023u, goods.at(9)->itemID);
    EXPECT_EQ("武将二", goods.at(9)->name);
    EXPECT_DOUBLE_EQ(4.5, goods.at(5)->discountPrice);
    EXPECT_DOUBLE_EQ(0.0, goods.at(2)->discountPrice) << "no discount price reads 0";
    EXPECT_DOUBLE_EQ(1200.5, goods.at(2)->price);
    EXPECT_TRUE(goods.at(5)->hotTab);
    EXPECT_FALSE(goods.at(2)->hotTab);
    EXPECT_TRUE(KwShop::shared()->isLoaded());
    EXPECT_EQ(1, bus->count(MESSAGE_GET_MERCHANDISE_SUCCESS));
}

TEST_F(ReadersTest, AnEmptyOrMissingGoodsListEmptiesTheShopSetsItLoadedAndAnnouncesIt)
{
    // The second text is a dictionary, not a list, and must have the same effect as an empty list.
    for (const char* text : {R"([])", R"({})"}) {
        // Each round first stocks one item, otherwise an empty shop afterwards would not prove
        // that anything was cleared.
        Json goods(R"([{"id":5,"itemID":1,"itemAmount":1,"orderID":1,"tag":0,"tab":1,"currency":1,"price":1,
                       "hotTab":0,"name":"a","desc":"b"}])");
        logic->_updateShop(goods.value);
        ASSERT_EQ(1u, KwShop::shared()->merchandises().size());
        // The stocking call has already set the flag. Resetting it makes the later check depend on
        // the empty answer alone.
        KwShop::shared()->setLoaded(false);
        Json empty(text);
        logic->_updateShop(empty.value);
        EXPECT_TRUE(KwShop::shared()->merchandises().empty()) << text;
        EXPECT_TRUE(KwShop::shared()->isLoaded()) << text;
    }
    logic->_updateShop(nullptr);
    EXPECT_TRUE(KwShop::shared()->isLoaded());
    // Two rounds with two updates each, plus the null call, make 5 announcements. The stocking
    // updates count as well.
    EXPECT_EQ(5, bus->count(MESSAGE_GET_MERCHANDISE_SUCCESS));
}

// ---- the fight result ----

class LootTest : public ReadersTest {
protected:
    void SetUp() override
    {
        ReadersTest::SetUp();
        KwPlayer* self = KwPlayer::shared();
        // General 501 is the player's own general whose fight values the tests look up. Its
        // fightAtk remains 0 unless a line-up is read.
        self->generals[501] = new KwGeneralAttributes(501, 200014, 10, 0, 1, 0, 0, 0, 0, 0, 0);
        opponent = KwPlayer::create();
        opponent->id = 88;
        opponent->nickname = "袁术";
        // These ids are a marker: a fight that reads the line-ups replaces them with {7, 3}, and
        // an invasion must leave them as they are.
        opponent->armedGenerals = {5, 6};
    }
    void TearDown() override
    {
        // The fixture keeps ownership of this opponent, so a test must not pass it to a tower
        // fight, where the result takes over the pointer and it would be deleted twice.
        delete opponent;
        ReadersTest::TearDown();
    }
    KwPlayer* opponent = nullptr;
};

struct LootCase {
    const char* name;
    const char* fixture;
    FIGHT_TYPE type;
    bool won;
    // The rows below fill these by position, so inserting or reordering a member shifts the
    // expected values of each row without a compile error.
    unsigned lootTimes, silver, exp, exploit, reportID, totalAttack, totalDefense, attackerBuff, defenderBuff;
    unsigned qingLong, zhuQue, pointCost;
    std::size_t awards;
    bool generalsRead; // the line-ups of both sides were read
};
void PrintTo(const LootCase& c, std::ostream* os) { *os << c.name; }

class LootTypeTest : public LootTest, public ::testing::WithParamInterface<LootCase> {};

// Runs one fixture through the fight reader and compares the plain numbers first, then the
// line-ups if the type carries them, and finally who owns the opponent.
TEST_P(LootTypeTest, EachFightTypeReadsItsOwnKeys)
{
    const LootCase& c = GetParam();
    FightAnswer answer(c.fixture);
    ASSERT_NE(nullptr, answer.whole);
    bool tower = c.type == FIGHT_TYPE_ATTACK_TOWER || c.type == FIGHT_TYPE_DEFENCE_TOWER;
    // A tower fight gets a fresh player because the result keeps that very object. The other types
    // get the fixture's opponent, which is copied.
    KwPlayer* fought = tower ? KwPlayer::create() : opponent;
    KwLootResult* loot = logic->_loadLootResult(answer.result(), c.type, fought);
    ASSERT_NE(nullptr, loot);
    EXPECT_EQ(c.won, loot->won);
    EXPECT_EQ(c.lootTimes, loot->lootTimes);
    EXPECT_EQ(c.silver, loot->silver);
    EXPECT_EQ(c.exp, loot->exp);
    EXPECT_EQ(c.exploit, loot->exploit);
    EXPECT_EQ(c.reportID, loot->reportID);
    EXPECT_EQ(c.totalAttack, loot->totalAttack);
    EXPECT_EQ(c.totalDefense, loot->totalDefense);
    EXPECT_EQ(c.attackerBuff, loot->attackerBuff);
    EXPECT_EQ(c.defenderBuff, loot->defenderBuff);
    EXPECT_EQ(c.qingLong, loot->qingLongBuff);
    EXPECT_EQ(c.zhuQue, loot->zhuQueBuff);
    EXPECT_EQ(c.pointCost, loot->pointCost);
    // This must stop the test on a mismatch, because the block below indexes awards 0 to 2
    // directly.
    ASSERT_EQ(c.awards, loot->awards.size());
    // Looked up after the fight was read. The reader writes the player's own fight values into
    // this shared record, not into the result.
    KwGeneralAttributes* own = KwPlayer::shared()->getGeneralAttribute(501);
    if (c.generalsRead) {
        // "awards" in order, then "otherCards" with instance id 0 and amount 1.
        EXPECT_EQ(61, loot->awards[0]->id);
        EXPECT_EQ(2, loot->awards[0]->amount);
        EXPECT_EQ(1, loot->awards[1]->amount) << "an award without amount is one";
        EXPECT_EQ(300101u, loot->awards[2]->typeID);
        EXPECT_EQ(0, loot->awards[2]->id);
        EXPECT_EQ(300u, own->fightAtk);
        EXPECT_TRUE(own->randomSkillFired);
        KwPlayer* shown = loot->opponent;
        // The armed list in the server's order; the unknown general type is left out.
        EXPECT_EQ((std::vector<unsigned>{7, 3}), shown->armedGenerals);
        EXPECT_EQ(402u, shown->getGeneralAttribute(7)->randomSkillTypeID);
        // General 7 fired its skill and general 3 did not, so the flag has to be read for each
        // general separately.
        EXPECT_TRUE(shown->getGeneralAttribute(7)->randomSkillFired);
        EXPECT_FALSE(shown->getGeneralAttribute(3)->randomSkillFired);
        EXPECT_EQ(150u, shown->getGeneralAttribute(7)->fightAtk);
        // Instance 71 must land among the weapons and 72 among the armors. The combined size of 2
        // below then rules out further entries in either map.
        EXPECT_EQ(1u, shown->weapons.count(71));
        EXPECT_EQ(1u, shown->armors.count(72));
        EXPECT_EQ(2u, shown->weapons.size() + shown->armors.size()) << "the unknown equipment type is skipped";
    } else {
        EXPECT_EQ(0u, own->fightAtk) << "an invasion reads none of the line-ups";
        EXPECT_EQ((std::vector<unsigned>{5, 6}), opponent->armedGenerals);
    }
    if (!tower && c.generalsRead) {
        // The caller's opponent carries what the fight revealed; the result holds its own copy.
        EXPECT_NE(opponent, loot->opponent);
        // The caller's object changed from {5, 6} to {7, 3} even though the result holds another
        // object, so the line-up is written to both.
        EXPECT_EQ((std::vector<unsigned>{7, 3}), opponent->armedGenerals);
        EXPECT_EQ("袁术", loot->opponent->nickname);
    }
    if (tower) {
        EXPECT_EQ(fought, loot->opponent) << "a tower opponent is handed over, not copied";
    }
    // Frees the result together with the opponent it holds. In a tower case that is `fought`,
    // which is why nothing else deletes it.
    delete loot;
}

// Reading the Raid row: lost, 2 loot times, silver 1500, exp 30, exploit 4, no report, attack 900,
// defense 700, buffs 10 and 5, qingLong 3, zhuQue 0, point cost 1, 3 awards, line-ups read. Only
// the invasion row expects a report id, 44, and no awards.
const LootCase kLootCases[] = {
    {"Raid", "raid", FIGHT_TYPE_RAID, false, 2, 1500, 30, 4, 0, 900, 700, 10, 5, 3, 0, 1, 3, true},
    {"Invasion", "invade", FIGHT_TYPE_INVADE, true, 0, 800, 0, 6, 44, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"CounterAttack", "counterattack", FIGHT_TYPE_COUNTERATTACK, true, 3, 700, 20, 2, 0, 500, 400, 0, 0, 0, 0, 1, 3,
     true},
    {"RevengeHasNoLootTimes", "revenge", FIGHT_TYPE_REVENGE, true, 0, 300, 10, 1, 0, 400, 300, 0, 0, 0, 7, 1, 3, true},
    {"AttackTower", "tower", FIGHT_TYPE_ATTACK_TOWER, true, 0, 0, 0, 0, 0, 2000, 1800, 12, 0, 0, 0, 0, 3, true},
};

INSTANTIATE_TEST_SUITE_P(Readers, LootTypeTest, ::testing::ValuesIn(kLootCases),
                         [](const ::testing::TestParamInfo<LootCase>& info) { return std::string(info.param.name); });

TEST_F(LootTest, ATowerOpponentTakesItsLevelAvatarAndNameFromTheTextTable)
{
    FightAnswer answer("tower");
    // The new player is passed without keeping a pointer, which works because the tower result
    // takes it over and frees it.
    KwLootResult* loot = logic->_loadLootResult(answer.result(), FIGHT_TYPE_DEFENCE_TOWER, KwPlayer::create());
    EXPECT_EQ(15u, loot->opponent->level);
    EXPECT_EQ(3u, loot->opponent->avatar);
    EXPECT_EQ("网络连接失败，请稍后再试", loot->opponent->nickname);
    EXPECT_EQ(77u, loot->lordValue);
    EXPECT_EQ(1005u, loot->floorID);
    EXPECT_EQ(nullptr, loot->award) << "the tower answer carries no single award";
    delete loot;

    FightAnswer unknown("tower_unknown_name");
    loot = logic->_loadLootResult(unknown.result(), FIGHT_TYPE_ATTACK_TOWER, KwPlayer::create());
    // A name that the text table lacks turns into this placeholder, not an empty name, and the
    // rest of the result is still read.
    EXPECT_EQ("**文字缺失**", loot->opponent->nickname);
    EXPECT_EQ(0u, loot->silver) << "no \"lootMoney\": silver stays 0";
    EXPECT_FALSE(loot->won);
    delete loot;
}

TEST_F(LootTest, ASingleAwardWithoutIdOrTypeIdReadsZeroesAndOne)
{
    FightAnswer answer("raid");
    KwLootResult* loot = logic->_loadLootResult(answer.result(), FIGHT_TYPE_RAID, opponent);
    ASSERT_NE(nullptr, loot->award);
    EXPECT_EQ(998u, loot->award->cardType);
    EXPECT_EQ(0, loot->award->id);
    EXPECT_EQ(0u, loot->award->typeID);
    EXPECT_EQ(1, loot->award->amount);
    delete loot;
}

// With null for the opponent, the reader still needs somewhere to put the line-up. The result
// therefore gets a player of its own, filled with the same {7, 3} as in the other raid tests.
TEST_F(LootTest, AMissingOpponentGivesAnEmptyOneOfTheResultsOwn)
{
    FightAnswer answer("raid");
    KwLootResult* loot = logic->_loadLootResult(answer.result(), FIGHT_TYPE_RAID, nullptr);
    ASSERT_NE(nullptr, loot->opponent);
    EXPECT_EQ((std::vector<unsigned>{7, 3}), loot->opponent->armedGenerals);
    delete loot;
}

// The opponent's life: whatever replaces the lists the opponent came from while the result is
// held, the result's opponent stays readable (the leak checker sees the frees).
struct OpponentLifeCase {
    const char* name;
    std::function<KwPlayer*(KwPlayer*)> place; // puts an opponent where the game keeps it
    std::function<void(KwLogic*)> replace;     // frees what held it
};
void PrintTo(const OpponentLifeCase& c, std::ostream* os) { *os << c.name; }

class OpponentLifeTest : public LootTest, public ::testing::WithParamInterface<OpponentLifeCase> {};

// Places an opponent in a container, reads a fight against it, then destroys the container's
// content and reads the opponent through the result. A result that merely kept the pointer would
// read freed memory here.
TEST_P(OpponentLifeTest, TheResultsOpponentOutlivesTheListItCameFrom)
{
    const OpponentLifeCase& c = GetParam();
    KwPlayer* listed = c.place(KwPlayer::shared());
    listed->id = 77;
    listed->nickname = "张角";
    FightAnswer answer("raid");
    KwLootResult* loot = logic->_loadLootResult(answer.result(), FIGHT_TYPE_RAID, listed);
    // From here on `listed` may point to freed memory, so the checks go through `loot` only.
    c.replace(logic);
    EXPECT_EQ("张角", loot->opponent->nickname);
    EXPECT_EQ((std::vector<unsigned>{7, 3}), loot->opponent->armedGenerals);
    EXPECT_NE(nullptr, loot->opponent->getGeneralAttribute(7));
    delete loot;
}

// Two rows free the holder directly, and the other two go through the network end handlers that
// replace it. Those handlers receive the whole answer with its "result" key, unlike the readers
// called elsewhere in these tests.
const OpponentLifeCase kOpponentLifeCases[] = {
    {"RaidListRefreshed",
     [](KwPlayer* p) {
         p->taoFaEnemies.push_back(KwPlayer::create());
         return p->taoFaEnemies.back();
     },
     [](KwLogic*) { VxFreeVector(&KwPlayer::shared()->taoFaEnemies); }},
    {"FoeListReplaced",
     [](KwPlayer* p) {
         p->enemies.push_back(KwPlayer::create());
         return p->enemies.back();
     },
     [](KwLogic* l) {
         Json answer(R"({"result":{"enemies":[]}})");
         l->getEnemyListEnd(VX_NETWORK_SUCCESS, answer.value, nullptr);
     }},
    {"VisitedCityReplaced",
     [](KwPlayer* p) {
         p->cityPlayer = KwPlayer::create();
         return p->cityPlayer;
     },
     [](KwLogic* l) {
         Json answer(R"({"result":{"id":5,"avatar":1,"nickname":"x","level":3,"exploit":0}})");
         l->battleFieldRefreshCityInformationEnd(VX_NETWORK_SUCCESS, answer.value, nullptr);
     }},
    {"PlayerDestroyed", [](KwPlayer* p) {
         p->cityPlayer = KwPlayer::create();
         return p->cityPlayer;
     },
     [](KwLogic*) { KwPlayer::destroyShared(); }},
};

INSTANTIATE_TEST_SUITE_P(Readers, OpponentLifeTest, ::testing::ValuesIn(kOpponentLifeCases),
                         [](const ::testing::TestParamInfo<OpponentLifeCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- the loop broadcasts' clock ----

class MarqueeClockTest : public ReadersTest {
protected:
    // Delivers broadcasts the way a player snapshot does. The argument is the inside of the
    // "system" array, so several lines can be joined with commas.
    void snapshot(const std::string& system)
    {
        Json result("{\"system\":[" + system + "]}");
        logic->_updatePlayer(result.value, true);
    }
    // Builds one broadcast entry. Setting either `valid` or `active` to 0 withdraws the line. The
    // text is inserted without escaping, so it must not contain quotes or backslashes.
    static std::string line(unsigned id, unsigned rate, int valid = 1, int active = 1, const char* text = "公告")
    {
        return "{\"id\":" + std::to_string(id) + ",\"rate\":" + std::to_string(rate) + ",\"time\":100,\"priority\":5," +
               "\"valid\":" + std::to_string(valid) + ",\"active\":" + std::to_string(active) + ",\"text\":\"" + text +
               "\"}";
    }
    void ticks(int n)
    {
        // Each call passes one second, so n ticks stand for n seconds and a rate of 60 falls due
        // on the 60th.
        for (int i = 0; i < n; ++i) logic->updateLoopSystemBroadcast(1.0f);
    }
    // Shows only the waiting list. A loop line that is on display or waiting for its next turn
    // does not appear here.
    std::vector<unsigned> listIds() const
    {
        std::vector<unsigned> ids;
        for (const KwBroadcast* b : KwPlayer::shared()->broadcasts) ids.push_back(b->id);
        return ids;
    }
};

TEST_F(MarqueeClockTest, AGivenBackLoopLineComesBackAfterItsRate)
{
    snapshot(line(7, 60));
    EXPECT_EQ(std::vector<unsigned>{7}, listIds());
    // Taking a line removes it from the waiting list, and the taker must give it back through
    // deleteBroadcast.
    KwBroadcast* shown = logic->takeNextBroadcast();
    ASSERT_NE(nullptr, shown);
    logic->deleteBroadcast(shown);
    // One second short of the rate of 60, to catch a line that returns too early. The single tick
    // after it catches one that returns late.
    ticks(59);
    EXPECT_TRUE(listIds().empty());
    ticks(1);
    EXPECT_EQ(std::vector<unsigned>{7}, listIds());
    EXPECT_EQ(shown, KwPlayer::shared()->broadcasts.front()) << "the map's own record comes back";
    ticks(60);
    EXPECT_EQ(std::vector<unsigned>{7}, listIds()) << "while the list holds it, it is refreshed in place";
}

TEST_F(MarqueeClockTest, AGivenBackLoopLineComesBackEveryRateSecondsCycleAfterCycle)
{
    // The rate doubles as the broadcast id. Rate 1 is the edge case: ticks(0) runs no tick, and
    // the line must return on the very next one.
    for (unsigned rate : {1u, 3u, 7u}) {
        SCOPED_TRACE(rate);
        snapshot(line(rate, rate));
        for (int cycle = 1; cycle <= 3; ++cycle) {
            SCOPED_TRACE(cycle);
            // Each cycle starts right after the tick that brought the line back, so a clock that
            // drifted by one second would fail in the second or third cycle.
            KwBroadcast* shown = logic->takeNextBroadcast();
            ASSERT_NE(nullptr, shown);
            logic->deleteBroadcast(shown);
            ticks(static_cast<int>(rate) - 1);
            EXPECT_TRUE(listIds().empty());
            ticks(1);
            EXPECT_EQ(std::vector<unsigned>{rate}, listIds());
        }
        snapshot(line(rate, rate, 0)); // withdrawn: the next rate has the clock to itself
        ASSERT_TRUE(listIds().empty());
    }
}

TEST_F(MarqueeClockTest, ALoopLineStillOnDisplayIsPutBackAndNeverFreedByTheClock)
{
    snapshot(line(7, 2));
    KwBroadcast* shown = logic->takeNextBroadcast();
    // The line was taken but not given back, so after its 2 seconds the same record is both on
    // display and in the list.
    ticks(2);
    ASSERT_EQ(std::vector<unsigned>{7}, listIds());
    EXPECT_EQ(shown, KwPlayer::shared()->broadcasts.front());
    logic->deleteBroadcast(shown); // the marquee gives its copy back: the map still owns it
    EXPECT_EQ(std::vector<unsigned>{7}, listIds());
    // Reading the text proves that the record survived being given back. Had deleteBroadcast freed
    // it, the list would hold a dangling pointer.
    EXPECT_EQ("公告", KwPlayer::shared()->broadcasts.front()->text);
}

TEST_F(MarqueeClockTest, ARateOfZeroShowsOnceAndAWithdrawnLineStopsComingBack)
{
    snapshot(line(8, 0));
    KwBroadcast* once = logic->takeNextBroadcast();
    ASSERT_NE(nullptr, once);
    // A line with rate 0 has no later turn, so `once` must not be used after this call.
    logic->deleteBroadcast(once);
    ticks(100);
    EXPECT_TRUE(listIds().empty());

    snapshot(line(7, 3));
    KwBroadcast* shown = logic->takeNextBroadcast();
    // Here `active` is 0 while `valid` stays 1. The marquee still holds the record, so it has to
    // stay alive until it is given back below.
    snapshot(line(7, 3, 1, 0)); // withdrawn while on display
    // Ten seconds span three turns of a rate of 3, enough to show that the line is gone for good
    // and not just delayed.
    ticks(10);
    EXPECT_TRUE(listIds().empty());
    logic->deleteBroadcast(shown); // freed now (the leak checker sees it)
    snapshot(line(99, 3, 0)); // withdrawing an unknown id does nothing
    EXPECT_TRUE(listIds().empty());
}

TEST_F(MarqueeClockTest, TheTrimLeavesLoopRecordsToTheMapAndTheClockPutsThemBack)
{
    std::string lines = line(7, 5);
    for (unsigned id = 100; id < 120; ++id) {
        lines += ",{\"id\":" + std::to_string(id) +
                 ",\"rate\":0,\"time\":200,\"priority\":9,\"valid\":1,\"active\":1,\"text\":\"t\"}";
    }
    snapshot(lines);
    std::vector<unsigned> ids = listIds();
    ASSERT_EQ(15u, ids.size());
    EXPECT_EQ(ids.end(), std::find(ids.begin(), ids.end(), 7u)) << "the loop line fell out of the list";
    // The marquee shows the 15 lines; the next due tick puts loop line 7 back.
    for (int i = 0; i < 15; ++i) logic->deleteBroadcast(logic->takeNextBroadcast());
    ticks(5);
    EXPECT_EQ(std::vector<unsigned>{7}, listIds());
}

} // namespace
