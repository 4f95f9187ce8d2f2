// The sample server's methods of equipment and the bag, spoken to over loopback: arming and
// taking off, reinforcement, using items and opening chests.
#include "KwServerValues.h"
#include "SampleServerFixture.h"

namespace {

using kwtest::ServerAnswer;
using ItemsServerTest = kwtest::SampleServerTest;

const char* const kLord = "items-lord-1";

// The members are pasted in right after the hash, so they must be empty or begin with a comma:
// params(",\"equipmentID\":1") gives {"device_hash":"items-lord-1","equipmentID":1}. The hash is
// spelled out here and must stay equal to kLord.
std::string params(const std::string& members) { return "{\"device_hash\":\"items-lord-1\"" + members + "}"; }

// Makes an entry with new and leaves it to the caller, who hands it to kwAppend. The defaults
// describe a fresh item; only item 5 asks for another level.
VxData* equipment(int id, int typeID, int level = 1, int exp = 0)
{
    VxDict* entry = new VxDict();
    kwSet(*entry, "id", id);
    kwSet(*entry, "typeID", typeID);
    kwSet(*entry, "level", level);
    kwSet(*entry, "exp", exp);
    return entry;
}

// The lord's equipment, its first general wearing item 1, a bag and chests.
void furnish(VxData& state)
{
    VxDict* column = new VxDict();
    VxArray* list = new VxArray();
    kwAppend(*list, equipment(1, 300301));  // star 3 weapon, worn
    kwAppend(*list, equipment(2, 300101));  // star 1, exp 20
    kwAppend(*list, equipment(3, 300201));  // star 2, exp 40
    kwAppend(*list, equipment(4, 310101));  // armour
    kwAppend(*list, equipment(5, 300401, 60)); // at the maximum ("equipment_max_level")
    kwAdopt(*column, "equipments", list);
    kwAdopt(state, "equipmentColumn", column);
    // Adds to the camp the lord already has, unlike the column, cards and chests, which are set as
    // new objects. The camp must exist and hold a general, since neither lookup is checked, so
    // this has to run after createLord.
    VxData* generals = state.objectForKey("generalCamp")->objectForKey("generals");
    // Wearing is recorded on the general, as the id of the item, and not on the item. 0 means no
    // weapon, so item ids have to start above 0.
    kwSet(*generals->objectAtIndex(0), "weapon", 1);
    VxDict* second = new VxDict();
    for (const char* key : {"exp", "extraAtk", "extraDef", "weapon", "armor", "eatPillAmount", "randomSkillTypeID"})
        kwSet(*second, key, 0);
    // The fixed id 77 lets the group test name this general directly. The first general comes from
    // createLord, and its id is read from the state or the answer.
    kwSet(*second, "id", 77);
    kwSet(*second, "typeID", 200015);
    kwSet(*second, "level", 1);
    kwSet(*second, "quality", 1);
    kwSet(*second, "armedIndex", -1);
    kwAdopt(*second, "skills", new VxArray());
    kwAppend(*generals, second);
    VxDict* cards = new VxDict();
    // Cards and chests are kept as amounts under the type id written as text, while the answers
    // list them as entries with typeID and amount.
    kwSet(*cards, "530001", 1);   // a gift pack: 503001 x2, 515001 x5, silver 500
    kwSet(*cards, "501001", 2);   // a defence buff item
    kwSet(*cards, "518001", 3);   // keys of chest 601001
    kwAdopt(state, "cards", cards);
    VxDict* chests = new VxDict();
    kwSet(*chests, "601001", 2);
    kwSet(*chests, "601002", 1);
    kwSet(*chests, "601003", 1);
    kwAdopt(state, "chests", chests);
    // Later checks calculate from these sums, such as 10000 + 500 = 10500 after the gift pack, so
    // a change here changes their expected values.
    kwSet(state, "silver", 10000);
    kwSet(state, "gold", 100);
    kwSet(state, "level", 20);
}

// The entries of a list of the answer's part.
const VxData* listOf(const ServerAnswer& answer, const char* part, const char* list)
{
    // Gives null for a refused call as well as for an absent part or list, so that a test can
    // check one pointer and print the body.
    const VxData* holder = answer.result() ? answer.result()->objectForKey(part) : nullptr;
    return holder ? holder->objectForKey(list) : nullptr;
}

int amountIn(const ServerAnswer& answer, const char* part, const char* list, int typeID)
{
    // Returns the amount of the first entry of the type, or -1 when there is none. The -1 keeps a
    // type that has left the list apart from an entry with amount 0.
    const VxData* entries = listOf(answer, part, list);
    for (std::size_t i = 0; entries && i < entries->count(); ++i)
        if (kwIntOf(entries->objectAtIndex(i), "typeID") == typeID) return kwIntOf(entries->objectAtIndex(i), "amount");
    return -1;
}

class ItemsServer : public ItemsServerTest {
protected:
    void SetUp() override
    {
        // The base must be set up first, as createLord and edit come from it, and furnish needs
        // the lord that createLord makes.
        ItemsServerTest::SetUp();
        createLord(kLord);
        edit(kLord, furnish);
    }
};

TEST_F(ItemsServer, ArmingMovesTheItemToTheGeneralAndTakingOffFreesIt)
{
    ServerAnswer lord = call("info", params(""));
    const VxData* generals = lord.at({"generalCamp", "generals"});
    ASSERT_NE(nullptr, generals) << lord.body;
    ASSERT_GE(generals->count(), 2u);
    const int second = kwIntOf(generals->objectAtIndex(1), "id");
    ServerAnswer armed = call("armEquipment", params(",\"equipmentID\":1,\"generalID\":" + std::to_string(second)));
    const VxData* changed = listOf(armed, "generalCamp", "generals");
    ASSERT_NE(nullptr, changed) << armed.body;
    // Item 1 is already on the first general, so one call changes two generals. Both must be in
    // the answer, the old wearer with weapon 0 and the new one with weapon 1.
    ASSERT_EQ(2u, changed->count()) << "the first wearer gives it up";
    EXPECT_EQ(0, kwIntOf(changed->objectAtIndex(0), "weapon", -1));
    EXPECT_EQ(1, kwIntOf(changed->objectAtIndex(1), "weapon", -1));

    ServerAnswer off = call("awaitEquipment", params(",\"equipmentID\":1"));
    ASSERT_NE(nullptr, listOf(off, "generalCamp", "generals")) << off.body;
    EXPECT_EQ(0, kwIntOf(listOf(off, "generalCamp", "generals")->objectAtIndex(0), "weapon", -1));
    EXPECT_EQ(KW_GAME_REFUSED, call("awaitEquipment", params(",\"equipmentID\":1")).errorCode()) << "nobody wears it";
    // Furnish hands out items 1 to 5, so 99 is an item the lord does not own.
    EXPECT_EQ(KW_GAME_REFUSED, call("armEquipment", params(",\"equipmentID\":99,\"generalID\":1")).errorCode());
}

// The weapon of a group entry of the answer's groups, -1 when the entry is missing.
int groupWeapon(const ServerAnswer& answer, const char* group, int generalID)
{
    // The groups sit in a dictionary keyed by the group number as text, and each holds a list of
    // entries naming a general and its weapon.
    const VxData* groups = answer.result() ? answer.result()->objectForKey("battles") : nullptr;
    const VxData* members = groups ? groups->objectForKey(group) : nullptr;
    for (std::size_t i = 0; members && i < members->count(); ++i)
        if (kwIntOf(members->objectAtIndex(i), "genID") == generalID) return kwIntOf(members->objectAtIndex(i), "weaponID");
    return -1;
}

TEST_F(ItemsServer, TheGroupInUseFollowsArmingAndTakingOffWhileAnotherGroupKeepsItsOwn)
{
    // Filled inside the edit, because the id of the first general is known only from the state;
    // the checks after the calls need it again.
    int first = 0;
    edit(kLord, [&first](VxData& state) {
        first = kwIntOf(state.objectForKey("generalCamp")->objectForKey("generals")->objectAtIndex(0), "id");
        auto entry = [](int general, int weapon, int index) {
            VxDict* e = new VxDict();
            kwSet(*e, "genID", general);
            kwSet(*e, "weaponID", weapon);
            kwSet(*e, "armorID", 0);
            kwSet(*e, "armedIndex", index);
            return e;
        };
        VxDict* groups = new VxDict();
        VxArray* inUse = new VxArray();
        // Group 0 repeats what the generals wear: the first has item 1 and general 77 has nothing.
        // The weapon is thus held in two places, and arming must change both.
        kwAppend(*inUse, entry(first, 1, 0));
        kwAppend(*inUse, entry(77, 0, 1));
        kwAdopt(*groups, "0", inUse);
        VxArray* other = new VxArray();
        // The same general 77 carries item 3 in group 1. As battleIndex selects group 0, this
        // entry must stay at 3 when item 1 is armed.
        kwAppend(*other, entry(77, 3, 0));
        kwAdopt(*groups, "1", other);
        kwAdopt(state, "battles", groups);
        kwSet(state, "battleIndex", 0);
    });
    ServerAnswer armed = call("armEquipment", params(",\"equipmentID\":1,\"generalID\":77"));
    ASSERT_NE(nullptr, armed.result()) << armed.body;
    EXPECT_EQ(0, groupWeapon(armed, "0", first)) << "the first wearer's entry gives it up";
    EXPECT_EQ(1, groupWeapon(armed, "0", 77));
    EXPECT_EQ(3, groupWeapon(armed, "1", 77)) << "a group not in use keeps its own";

    ServerAnswer off = call("awaitEquipment", params(",\"equipmentID\":1"));
    EXPECT_EQ(0, groupWeapon(off, "0", 77)) << off.body;
    // Asks again through a full snapshot, because the answer to the taking off could be right
    // without the change having been kept.
    ServerAnswer lord = call("info", params(""));
    EXPECT_EQ(0, groupWeapon(lord, "0", 77)) << "kept in the lord's state";
    EXPECT_EQ(0, groupWeapon(lord, "0", first));
}

TEST_F(ItemsServer, AReinforcementSpendsTheFodderAndTheSilverAndRaisesTheLevel)
{
    // Two free weapons of stars 1 and 2 fed to the star-3 weapon 1.
    ServerAnswer fed = call("upgradeEquipment", params(",\"equipmentID\":1,\"costEquipmentIDs\":[2,3]"));
    ASSERT_NE(nullptr, fed.result()) << fed.body;
    const VxData* removed = listOf(fed, "equipmentColumn", "equipmentsRemoved");
    ASSERT_NE(nullptr, removed);
    EXPECT_EQ(2u, removed->count());
    // The item that was fed is expected as the first of the changed ones, and the id check below
    // makes sure of it.
    const VxData* target = listOf(fed, "equipmentColumn", "equipments")->objectAtIndex(0);
    EXPECT_EQ(1, kwIntOf(target, "id"));
    // 60 experience against 50 to leave level 1.
    EXPECT_EQ(2, kwIntOf(target, "level"));
    // Items 2 and 3 bring 20 + 40 = 60. Leaving level 1 uses 50 of it, and the remaining 10 carry
    // over to level 2.
    EXPECT_EQ(10, kwIntOf(target, "exp"));
    EXPECT_LT(fed.resultInt("silver"), 10000);
    EXPECT_EQ(-30004, call("upgradeEquipment", params(",\"equipmentID\":1,\"costEquipmentIDs\":[2]")).errorCode())
        << "fodder spent already";
}

TEST_F(ItemsServer, AReinforcementIsRefusedForWornOrOtherKindFodderAtTheMaximumAndWhenSilverIsShort)
{
    // All rows run against the same lord, so each refusal must leave the equipment as it was for
    // the next row to be refused for its own reason.
    const struct {
        const char* request;
        int code;
    } cases[] = {
        {",\"equipmentID\":2,\"costEquipmentIDs\":[1]", -30004},  // worn
        {",\"equipmentID\":2,\"costEquipmentIDs\":[4]", -30004},  // armour to a weapon
        {",\"equipmentID\":5,\"costEquipmentIDs\":[2]", -30004},  // at the maximum
        {",\"equipmentID\":2,\"costEquipmentIDs\":[2]", -30004},  // itself
    };
    for (const auto& c : cases) EXPECT_EQ(c.code, call("upgradeEquipment", params(c.request)).errorCode()) << c.request;
    // Set to 0 only after the loop, so that none of the rows above can be refused for lack of
    // silver. Feeding item 2 to item 1 is otherwise allowed, which leaves the silver as the
    // reason.
    edit(kLord, [](VxData& state) { kwSet(state, "silver", 0); });
    EXPECT_EQ(KW_GAME_LACK_SILVER, call("upgradeEquipment", params(",\"equipmentID\":1,\"costEquipmentIDs\":[2]")).errorCode());
}

TEST_F(ItemsServer, AGiftPackHandsOutItsContentsAndABuffItemRenewsItsBuff)
{
    ServerAnswer pack = call("useItem", params(",\"itemTypeID\":530001"));
    ASSERT_NE(nullptr, pack.result()) << pack.body;
    EXPECT_EQ(10500, pack.resultInt("silver"));
    EXPECT_EQ(2, amountIn(pack, "cardBag", "cards", 503001));
    const VxData* gone = listOf(pack, "cardBag", "cardsRemoved");
    ASSERT_NE(nullptr, gone);
    // The removed list holds bare type ids, not entries with an amount. The bag had one pack, so
    // using it removes the type altogether.
    EXPECT_EQ(530001, gone->objectAtIndex(0)->integer);
    EXPECT_EQ(KW_GAME_REFUSED, call("useItem", params(",\"itemTypeID\":530001")).errorCode()) << "none left";

    ServerAnswer buff = call("useItem", params(",\"itemTypeID\":501001"));
    const VxData* record = buff.result() ? buff.result()->objectForKey("defBuff") : nullptr;
    ASSERT_NE(nullptr, record) << buff.body;
    EXPECT_EQ(501001, kwIntOf(record, "typeID"));
    EXPECT_GT(kwIntOf(record, "remainSec"), 0);
    // Two were held and one was used. A stack that is not used up is answered with its new amount
    // among the cards and not among the removed ones.
    EXPECT_EQ(1, amountIn(buff, "cardBag", "cards", 501001));
}

TEST_F(ItemsServer, AChestTakesItsKeysOrItsMoneyAndRefusesWhatCannotBeOpened)
{
    ServerAnswer keyed = call("useChest", params(",\"chestID\":601001"));
    ASSERT_NE(nullptr, keyed.result()) << keyed.body;
    EXPECT_EQ(1, amountIn(keyed, "chestBag", "chests", 601001));
    // The number of keys per chest is left open. If all three were used, the entry would be gone
    // and amountIn would give -1, which also passes.
    EXPECT_LT(amountIn(keyed, "cardBag", "cards", 518001), 3) << "keys taken";

    // Takes away keys, gold and silver together, so that each refusal below can be brought about
    // by changing one value at a time.
    edit(kLord, [](VxData& state) {
        kwAdopt(state, "cards", new VxDict());
        kwSet(state, "gold", 0);
        kwSet(state, "silver", 0);
    });
    EXPECT_EQ(-170001, call("useChest", params(",\"chestID\":999999")).errorCode());
    // At level 1 chest 601003 is refused for the level. The lord has no money either, and the
    // level's code is still the one expected.
    edit(kLord, [](VxData& state) { kwSet(state, "level", 1); });
    EXPECT_EQ(-20006, call("useChest", params(",\"chestID\":601003")).errorCode());
    // Raises the level again so that it cannot be the reason for the next two refusals, which are
    // about money.
    edit(kLord, [](VxData& state) { kwSet(state, "level", 30); });
    // 601002 is paid in gold, 601001 in silver when keys are lacking.
    EXPECT_EQ(KW_GAME_LACK_GOLD, call("useChest", params(",\"chestID\":601002")).errorCode());
    EXPECT_EQ(KW_GAME_LACK_SILVER, call("useChest", params(",\"chestID\":601001")).errorCode());
    edit(kLord, [](VxData& state) { kwSet(state, "gold", 100); });
    ServerAnswer paid = call("useChest", params(",\"chestID\":601002"));
    ASSERT_NE(nullptr, paid.result()) << paid.body;
    EXPECT_LT(paid.resultInt("gold"), 100);
}

TEST_F(ItemsServer, DroppingAnItemThrowsAwayTheWholeStackAndRefusesOneNotHeld)
{
    // Adds the item to the cards from furnish without replacing them. All three pieces must go
    // with one call, as the request names no amount.
    edit(kLord, [](VxData& state) { kwSet(*kwMadeChild(state, "cards", VX_DICT), "509002", 3); });
    ServerAnswer dropped = call("dropItem", params(",\"itemTypeID\":509002"));
    ASSERT_NE(nullptr, dropped.result()) << dropped.body;
    const VxData* removed = listOf(dropped, "cardBag", "cardsRemoved");
    ASSERT_NE(nullptr, removed);
    ASSERT_EQ(1u, removed->count());
    EXPECT_EQ(509002, removed->objectAtIndex(0)->integer);
    EXPECT_EQ(-1, amountIn(call("info", params("")), "cardBag", "cards", 509002));
    EXPECT_EQ(KW_GAME_REFUSED, call("dropItem", params(",\"itemTypeID\":509002")).errorCode());
    // A request without the item is an error of its parameters, -32602 in JSON-RPC, and is kept
    // apart from the refusal of an item that is not held.
    EXPECT_EQ(-32602, call("dropItem", params("")).errorCode());
}

} // namespace
