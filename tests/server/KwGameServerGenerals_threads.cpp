// The sample server's recruiting and feeding of generals, spoken to over loopback: the traders'
// locks and prices, generals and rubbish cards, and the experience, levels, silver and removed
// cards of a feeding, with its refusals.
#include "KwServerValues.h"
#include "SampleServerFixture.h"

namespace {

using kwtest::ServerAnswer;
using GeneralsServerTest = kwtest::SampleServerTest;

// The lord's device hash: createLord and edit take it directly, hunt and feed paste it into their
// JSON. It goes in unescaped, so it must hold no quote or backslash.
const char* const kLord = "generals-lord-1";

std::string hunt(int trader)
{
    return std::string("{\"device_hash\":\"") + kLord + "\",\"traderID\":" + std::to_string(trader) + "}";
}

// The costs are pasted in as raw JSON, not as a quoted string, so callers pass a whole array text:
// feed(1, "[2,3]") ends in "costGeneralIDs":[2,3]}, and "[]" sends an empty array.
std::string feed(int general, const std::string& costs)
{
    return std::string("{\"device_hash\":\"") + kLord + "\",\"generalID\":" + std::to_string(general) +
           ",\"costGeneralIDs\":" + costs + "}";
}

// Puts generals of the types into the lord's camp: ids from 1, level 1, none armed.
void giveGeneralsTo(VxData& state, const std::vector<std::pair<int, int>>& idAndType)
{
    // Nothing made here with new is deleted here: entries go to kwAppend, the list and the camp to
    // kwAdopt. An empty idAndType still sets an empty list, which the hunting tests use so that
    // the first hunted general gets id 1.
    VxDict* camp = new VxDict();
    VxArray* list = new VxArray();
    for (const auto& entry : idAndType) {
        VxDict* g = new VxDict();
        kwSet(*g, "id", entry.first);
        kwSet(*g, "typeID", entry.second);
        kwSet(*g, "level", 1);
        kwSet(*g, "exp", 0);
        kwSet(*g, "quality", 1);
        // -1 stands for no slot. Zero would not do, since 0 is the first slot, as the armed
        // general of the feeding refusals shows.
        kwSet(*g, "armedIndex", -1);
        kwAppend(*list, g);
    }
    kwAdopt(*camp, "generals", list);
    kwAdopt(state, "generalCamp", camp);
}

// Gives null for a refused call, for an answer with no camp or list, and for an empty list. The
// rubbish card check relies on this, and the other callers test for null before reading fields.
const VxData* firstGeneral(const ServerAnswer& answer)
{
    const VxData* camp = answer.result() ? answer.result()->objectForKey("generalCamp") : nullptr;
    const VxData* list = camp ? camp->objectForKey("generals") : nullptr;
    return list && list->count() ? list->objectAtIndex(0) : nullptr;
}

TEST_F(GeneralsServerTest, HuntsPayTheTraderAndGiveGeneralsOfItsStarsOrSilver)
{
    createLord(kLord);
    edit(kLord, [](VxData& state) {
        kwSet(state, "silver", 100000);
        VxArray* ids = new VxArray();
        // Only these two traders are open to the lord. 900020 is left out on purpose, so that the
        // refusal below comes from the closed trader.
        for (int id : {900010, 900040}) kwAppend(*ids, new VxData(id));
        kwAdopt(state, "huntIDs", ids);
        giveGeneralsTo(state, {});
    });
    EXPECT_EQ(KW_GAME_REFUSED, call("huntGeneral", hunt(900020)).errorCode());
    EXPECT_EQ(KW_GAME_REFUSED, call("huntGeneral", hunt(12345)).errorCode());

    // The first hunt is free.
    ServerAnswer first = call("huntGeneral", hunt(900040));
    ASSERT_NE(nullptr, first.result()) << first.body;
    EXPECT_EQ(100000, first.resultInt("silver"));
    // The free hunt still counts. A count of 1 here also shows that the two refused calls above
    // did not raise it.
    EXPECT_EQ(1, first.resultInt("huntCnt"));
    EXPECT_EQ(0, first.resultInt("silverAdd"));
    const VxData* general = firstGeneral(first);
    ASSERT_NE(nullptr, general);
    EXPECT_EQ(1, kwIntOf(general, "id"));
    EXPECT_EQ(-1, kwIntOf(general, "armedIndex", 0));
    // Ids run on without gaps: hunts 2 and 3 must bring ids 2 and 3. The counter is raised only in
    // the branch that expects a general, because the rubbish card of hunt 4 takes no id.
    int seenIds = 1;
    for (int n = 2; n <= 4; ++n) {
        ServerAnswer next = call("huntGeneral", hunt(900040));
        ASSERT_NE(nullptr, next.result()) << next.body;
        if (n == 4) {
            // Every fourth hunt is a rubbish card worth half the price.
            EXPECT_EQ(10000, next.resultInt("silverAdd"));
            EXPECT_EQ(nullptr, firstGeneral(next));
            // Hunts 2 to 4 cost 20000 each, the rubbish one included: 100000 - 60000 + 10000 =
            // 50000.
            EXPECT_EQ(100000 - 3 * 20000 + 10000, next.resultInt("silver"));
        } else {
            ASSERT_NE(nullptr, firstGeneral(next));
            EXPECT_EQ(++seenIds, kwIntOf(firstGeneral(next), "id"));
        }
    }
    // The lord's snapshot holds the generals and the traders.
    ServerAnswer info = call("info", std::string("{\"device_hash\":\"") + kLord + "\"}");
    EXPECT_EQ(3u, info.countAt({"generalCamp", "generals"}));
    ASSERT_NE(nullptr, info.at({"huntIDs"}));
    EXPECT_EQ(2u, info.countAt({"huntIDs"}));
}

TEST_F(GeneralsServerTest, AHuntWithoutTheSilverIsRefusedAndChangesNothing)
{
    createLord(kLord);
    edit(kLord, [](VxData& state) {
        kwSet(state, "silver", 10);
        // With a count of 3 the free first hunt is over. At 0 the hunt would cost nothing and 10
        // silver would be enough. The count must still be 3 afterwards, or a refused hunt would
        // bring the next rubbish card nearer.
        kwSet(state, "huntCnt", 3);
        giveGeneralsTo(state, {});
    });
    EXPECT_EQ(KW_GAME_LACK_SILVER, call("huntGeneral", hunt(900010)).errorCode());
    ServerAnswer info = call("info", std::string("{\"device_hash\":\"") + kLord + "\"}");
    EXPECT_EQ(3, info.resultInt("huntCnt"));
    EXPECT_EQ(10, info.resultInt("silver"));
}

TEST_F(GeneralsServerTest, FeedingAddsTheCardsExperienceRaisesTheLevelAndRemovesThem)
{
    createLord(kLord);
    edit(kLord, [](VxData& state) {
        kwSet(state, "silver", 100000);
        // 200014: star 4; 200071 star 1 (exp 50), 200024 star 4 (exp 200).
        giveGeneralsTo(state, {{1, 200014}, {2, 200071}, {3, 200024}, {4, 200071}});
    });
    ServerAnswer fed = call("upgradeGeneral", feed(1, "[2,3]"));
    ASSERT_NE(nullptr, fed.result()) << fed.body;
    const VxData* general = firstGeneral(fed);
    ASSERT_NE(nullptr, general);
    // 250 experience: level 1 needs 50, level 2 needs 200.
    EXPECT_EQ(3, kwIntOf(general, "level"));
    // 250 - 50 leaves 200 at level 2, and 200 - 200 leaves 0 at level 3, so experience that
    // exactly meets the need already raises the level.
    EXPECT_EQ(0, kwIntOf(general, "exp"));
    const VxData* removed = fed.at({"generalCamp", "generalsRemoved"});
    ASSERT_NE(nullptr, removed);
    EXPECT_EQ(2u, removed->count());
    // Checks just that some silver was taken; the exact price is left open, so a change of the
    // feeding price does not break this test.
    EXPECT_GT(100000, fed.resultInt("silver"));
    // The consumed cards are gone: feeding them again is refused.
    EXPECT_EQ(-30004, call("upgradeGeneral", feed(1, "[2]")).errorCode());
}

// One row of the refusal table. The silver is both what the lord is given and what must be left
// afterwards, and costs is the JSON array text handed to feed.
struct FeedRefusal {
    const char* name;
    const char* costs;
    int silver;
    int code;
};
// GoogleTest finds this by the argument's namespace, so it must stay beside the struct. Without it
// a failing case would be printed as the raw bytes of the struct.
void PrintTo(const FeedRefusal& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface instead of TestWithParam because the fixture already brings its own test
// base; TestWithParam would add a second one.
class FeedRefusals : public GeneralsServerTest, public ::testing::WithParamInterface<FeedRefusal> {};

TEST_P(FeedRefusals, RefusedFeedingsChangeNothing)
{
    const FeedRefusal& c = GetParam();
    createLord(kLord);
    edit(kLord, [&](VxData& state) {
        kwSet(state, "silver", c.silver);
        giveGeneralsTo(state, {{1, 200014}, {2, 200071}, {3, 200071}});
        // General 3 stands in slot 0.
        VxData* list = state.objectForKey("generalCamp")->objectForKey("generals");
        // The list is looked up again in the state after giveGeneralsTo has attached it, and index
        // 2 is general 3, the third pair given.
        kwSet(*list->objectAtIndex(2), "armedIndex", 0);
    });
    EXPECT_EQ(c.code, call("upgradeGeneral", feed(1, c.costs)).errorCode());
    ServerAnswer info = call("info", std::string("{\"device_hash\":\"") + kLord + "\"}");
    EXPECT_EQ(3u, info.countAt({"generalCamp", "generals"}));
    EXPECT_EQ(c.silver, info.resultInt("silver"));
}

// Each row has one reason to fail: NoSilver, for instance, feeds card 2, which is free and owned,
// so only the silver can refuse it. The names become part of the test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Generals, FeedRefusals,
                         ::testing::Values(FeedRefusal{"Itself", "[1]", 100000, -30004},
                                           FeedRefusal{"NotOwned", "[9]", 100000, -30004},
                                           FeedRefusal{"Armed", "[3]", 100000, -30004},
                                           FeedRefusal{"NoSilver", "[2]", 0, KW_GAME_LACK_SILVER},
                                           FeedRefusal{"NoCards", "[]", 100000, KW_RPC_INVALID_PARAMS}),
                         [](const ::testing::TestParamInfo<FeedRefusal>& info) { return std::string(info.param.name); });

} // namespace
