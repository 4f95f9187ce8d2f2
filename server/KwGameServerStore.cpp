// Sample game server: the methods of the store and mail: buying offers of the shop, gold orders
// of the platform store (the stand-in store pays every order: the gold is credited with the
// order and reaches the game with the next snapshot), the recharge activity and its award
// tiers, the use of energy, stamina and silver items, and the mail boxes: reading, deleting,
// taking a system mail's attachments and sending a mail from one lord to another.
#include "KwGameServer.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "Dictionary.h"
#include "KwServerScenario.h"
#include "KwServerValues.h"

namespace {

// The lambdas handed to _change below return one of these codes to refuse, and 0 once the change
// is made.
constexpr int KW_GAME_LACK_PVP_TIMES = -10008;
constexpr int KW_GAME_LACK_PVE_TIMES = -10009;
constexpr int KW_GAME_ONLY_ONCE = -150002;
constexpr int KW_GAME_ACTIVITY_ENDED = -190003;

// The offer of single bricks a lord's scenario may add to the shop, at the brick's own price.
constexpr int kSingleBrickOffer = 1001;
constexpr int kBrick = 515001;
constexpr int kBrickPrice = 5;

// The recharge activity: it opens with the lord and lasts this long.
constexpr long long ACTIVITY_SECONDS = 30LL * 24 * 3600;
// How long after the lord an activity that is still to come opens.
constexpr long long ACTIVITY_DELAY = 2LL * 24 * 3600;
constexpr int ACTIVITY_ID = 1;

// cardValue is read in two ways when the award is given. For a card with type id 300000 or above
// it is the amount, so 503001 with 2 gives two cards. For a general it is not a count: 200014 with
// 3 still gives one general.
struct Tier {
    int id;
    int condition;
    int gold;
    int silver;
    int cardTypeID; // 0: none
    int cardValue;
};
// The condition is compared with the lord's summed gold orders, not with a single order: one order
// of 60 gold and one of 300 make 360, which meets the conditions of tiers 1 and 2.
const Tier kTiers[] = {
    {1, 60, 10, 1000, 503001, 2},
    {2, 300, 60, 0, 200014, 3},
    {3, 2000, 0, 100000, 0, 0},
};

// Item kinds the use of which this server plays.
constexpr int ITEM_ENERGY = 4;
constexpr int ITEM_STAMINA = 5;
constexpr int ITEM_SILVER_BAG = 9; // its value is the silver it gives

// The dictionary is made when the lord has none yet, so the reference can be used without a null
// test. This is also why heldOf needs a state it may change, although it only looks up an amount.
VxData& cardsOf(VxData& state)
{
    VxData* cards = kwMadeChild(state, "cards", VX_DICT);
    return *cards;
}

int heldOf(VxData& state, int typeID) { return kwIntOf(&cardsOf(state), std::to_string(typeID).c_str()); }

// Sets the bag amount of the item and writes the change into the result's bag part.
void setHeld(VxData& state, int typeID, int amount, VxData& result)
{
    // The amount is the new total, not a difference, so callers add or subtract before they call.
    // Bag keys are the type id in decimal text, the same form heldOf looks up.
    VxData& cards = cardsOf(state);
    std::string key = std::to_string(typeID);
    VxData* bag = kwChild(result, "cardBag", VX_DICT);
    // One call can change several items, such as a mail with three attachments. The bag part is
    // built on the first change and later ones append to it. A type changed twice appears twice,
    // and its last entry holds the final amount.
    if (!bag) {
        VxDict* fresh = new VxDict();
        kwAdopt(*fresh, "cards", new VxArray());
        kwAdopt(*fresh, "cardsRemoved", new VxArray());
        kwAdopt(result, "cardBag", fresh);
        bag = kwChild(result, "cardBag", VX_DICT);
    }
    // An amount of zero or less is never stored: the key leaves the bag and the bare type id goes
    // to "cardsRemoved". Using the last of an item therefore reports a removal, not a card with
    // amount 0.
    if (amount > 0) {
        kwSet(cards, key.c_str(), amount);
        VxDict* card = new VxDict();
        kwSet(*card, "typeID", typeID);
        kwSet(*card, "amount", amount);
        kwAppend(*kwChild(*bag, "cards", VX_ARRAY), card);
    } else {
        if (cards.dictionary) cards.dictionary->removeObjectForKey(key);
        kwAppend(*kwChild(*bag, "cardsRemoved", VX_ARRAY), new VxData(typeID));
    }
}

// Adds a general of the type to the camp; the whole camp goes into the result.
void addGeneral(const KwServerTables& tables, VxData& state, int typeID, VxData& result)
{
    VxData* camp = kwMadeChild(state, "generalCamp", VX_DICT);
    VxData* generals = kwMadeChild(*camp, "generals", VX_ARRAY);
    // The new id is worked out from the list as it stands before the append, so when several
    // generals are given they must be added one after another, as giveCards does.
    kwAppend(*generals, kwNewGeneral(kwNextID(generals), typeID, tables));
    result.setObject(camp, "generalCamp");
}

// Gives cards of a type: generals (type ids below 300000) join the camp, the rest the bag.
void giveCards(const KwServerTables& tables, VxData& state, int typeID, int amount, VxData& result)
{
    if (typeID < 300000) {
        // Each turn adds a separate general with its own id, and an amount of zero or less adds
        // none.
        for (int i = 0; i < amount; ++i) addGeneral(tables, state, typeID, result);
        return;
    }
    setHeld(state, typeID, kwPlus(heldOf(state, typeID), amount), result);
}

// The amount may be negative, which is how _useItem takes off one of the daily times. The result
// receives the new total, not the step: 100 gold plus 10 is reported as 110.
void addTo(VxData& state, const char* key, int amount, VxData& result)
{
    int value = kwPlus(kwIntOf(&state, key), amount);
    kwSet(state, key, value);
    kwSet(result, key, value);
}

bool inList(const VxData* list, int id)
{
    // A null list counts as empty, so callers can pass the outcome of kwChild for a list that was
    // not made yet. Entries that are not numbers are passed over.
    for (std::size_t i = 0; list && i < list->count(); ++i)
        if (list->objectAtIndex(i)->isNumber() && list->objectAtIndex(i)->integer == id) return true;
    return false;
}

} // namespace

// The handlers capture this, so the server object must still exist whenever the core runs one of
// them. "flaunt" and "provoke" share one method and differ by its flag.
void KwGameServer::_attachStore(KwRpcCore& core, const std::string& path)
{
    core.rpc(path, "buyMerchandise", [this](const KwRpcCall& call) { return _buyMerchandise(call); });
    core.rpc(path, "getCooOrderSerial", [this](const KwRpcCall& call) { return _getCooOrderSerial(call); });
    core.rpc(path, "getRechargeActivityAwardInfo", [this](const KwRpcCall& call) { return _rechargeActivityInfo(call); });
    core.rpc(path, "getRechargeActivityAward", [this](const KwRpcCall& call) { return _rechargeActivityAward(call); });
    core.rpc(path, "useItem", [this](const KwRpcCall& call) { return _useItem(call); });
    core.rpc(path, "readMail", [this](const KwRpcCall& call) { return _readMail(call); });
    core.rpc(path, "deleteMail", [this](const KwRpcCall& call) { return _deleteMail(call); });
    core.rpc(path, "getItems", [this](const KwRpcCall& call) { return _getItems(call); });
    core.rpc(path, "sendNormalMail", [this](const KwRpcCall& call) { return _sendNormalMail(call); });
    core.rpc(path, "flaunt", [this](const KwRpcCall& call) { return _taunt(call, true); });
    core.rpc(path, "provoke", [this](const KwRpcCall& call) { return _taunt(call, false); });
    core.rpc(path, "getInviteInfo", [this](const KwRpcCall& call) { return _getInviteInfo(call); });
    core.rpc(path, "useInvitationCode", [this](const KwRpcCall& call) { return _useInvitationCode(call); });
}

// The list is parsed anew for each call and belongs to the caller, who must release it. That also
// lets the brick offer be appended for one lord without showing up for others.
VxData* KwGameServer::_goodsOf(const VxData& state) const
{
    VxData* goods = KwRpcCore::parseJson(_merchandises);
    // Text that does not parse, or parses to something other than an array, becomes an empty shop,
    // so the loops over the offers need no further test.
    if (!goods || !goods->isArray()) {
        if (goods) goods->release();
        goods = new VxArray();
    }
    if (KwServerScenario::singleBricks(state)) {
        VxDict* brick = new VxDict();
        kwSet(*brick, "id", kSingleBrickOffer);
        kwSet(*brick, "itemID", kBrick);
        kwSet(*brick, "itemAmount", 1);
        kwSet(*brick, "orderID", kSingleBrickOffer);
        kwSet(*brick, "tag", 0);
        kwSet(*brick, "tab", 2);
        // A currency other than 1 is paid in gold, so a brick costs 5 gold. The offer has no
        // "onlyOnce" entry and can be bought again and again.
        kwSet(*brick, "currency", 2);
        kwSet(*brick, "price", kBrickPrice);
        kwSet(*brick, "hotTab", 0);
        kwSet(*brick, "name", std::string("砖块"));
        kwSet(*brick, "desc", std::string("升级建筑所需的砖块"));
        kwAppend(*goods, brick);
    }
    return goods;
}

KwRpcReply KwGameServer::_buyMerchandise(const KwRpcCall& call)
{
    int id = 0;
    if (!call.intParam("merchandiseID", &id)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "merchandiseID");
    // Declared outside the lambda because the offer points into this list, which has to live until
    // the purchase is done. It stays null if the lambda does not run, hence the test before the
    // release.
    VxData* goods = nullptr;
    KwRpcReply reply = _change(call, [&](VxData& state, VxData& result) {
        goods = _goodsOf(state);
        const VxData* offer = nullptr;
        // The loop does not stop at a match, so the last offer with the id wins. The brick offer
        // is appended at the end and would win over a listed offer with its id.
        for (std::size_t i = 0; i < goods->count(); ++i)
            if (kwIntOf(goods->objectAtIndex(i), "id") == id) offer = goods->objectAtIndex(i);
        // The lambda declares no return type, so its returns must all have the same one; the cast
        // makes this an int like the others.
        if (!offer) return static_cast<int>(KW_GAME_REFUSED);
        VxData* bought = kwChild(state, "_boughtOnce", VX_ARRAY);
        const bool once = kwIntOf(offer, "onlyOnce") != 0;
        if (once && inList(bought, id)) return KW_GAME_ONLY_ONCE;
        // A discount price above zero replaces the normal price, and a fraction is cut off. With
        // price 10 and discount 8 the lord pays 8; with discount 0 he pays 10.
        const double discount = kwNumberOf(offer, "discountPrice");
        const int price = static_cast<int>(discount > 0 ? discount : kwNumberOf(offer, "price"));
        const char* purse = kwIntOf(offer, "currency") == 1 ? "silver" : "gold";
        const int have = kwIntOf(&state, purse);
        // With the price between 0 and what the lord has, the subtraction below can neither
        // overflow nor leave a negative purse. This is the last refusal, and nothing has been
        // written to the state before it.
        if (price < 0 || have < price) return static_cast<int>(purse[0] == 's' ? KW_GAME_LACK_SILVER : KW_GAME_LACK_GOLD);
        kwSet(state, purse, have - price);
        kwSet(result, purse, have - price);
        // An item amount that is absent, zero or negative still gives one, so a paid offer does
        // not come out empty.
        giveCards(_tables, state, kwIntOf(offer, "itemID"), std::max(1, kwIntOf(offer, "itemAmount", 1)), result);
        if (once) {
            kwAppend(*kwMadeChild(state, "_boughtOnce", VX_ARRAY), new VxData(id));
        }
        return 0;
    });
    if (goods) goods->release();
    return reply;
}

// The price must be above zero and the way of payment must be present, but neither affects the
// gold credited: that comes from the digits at the start of goldID alone.
KwRpcReply KwGameServer::_getCooOrderSerial(const KwRpcCall& call)
{
    std::string goldID;
    int price = 0;
    std::string way;
    if (!call.stringParam("goldID", &goldID) || !call.intParam("goldPrice", &price) ||
        !call.stringParam("rechargeWay", &way)) {
        return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "goldID, goldPrice, rechargeWay");
    }
    // The package names its gold: "660元宝", its digits a whole number of the int range.
    long long gold = 0;
    std::size_t digits = 0;
    // "660元宝" goes 6, 66, 660 and stops at the first byte that is not a digit. The loop also ends
    // as soon as the value passes INT_MAX, so a long row of digits cannot overflow the long long.
    // Text without leading digits leaves 0, which is refused below.
    while (digits < goldID.size() && goldID[digits] >= '0' && goldID[digits] <= '9' && gold <= INT_MAX)
        gold = gold * 10 + (goldID[digits++] - '0');
    if (gold > INT_MAX) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "goldID: more gold than a lord can hold");
    return _change(call, [&](VxData& state, VxData& result) {
        if (gold <= 0 || price <= 0) return static_cast<int>(KW_GAME_REFUSED);
        int serial = kwPlus(kwIntOf(&state, "_orders"), 1);
        kwSet(state, "_orders", serial);
        kwSet(state, "gold", kwPlus(kwIntOf(&state, "gold"), gold));
        // "rechargeCnt" counts orders, while "_rechargeAmount" sums their gold and decides the
        // award tiers. The sum grows with each order whether or not the activity is open at that
        // moment.
        kwSet(state, "rechargeCnt", kwPlus(kwIntOf(&state, "rechargeCnt"), 1));
        kwSet(state, "_rechargeAmount", kwPlus(kwIntOf(&state, "_rechargeAmount"), gold));
        // The serial counts this lord's own orders, and the lord's id in front tells the orders of
        // different lords apart: the third order of lord 12 is "KW12-3".
        kwSet(result, "cooOrderSerial", "KW" + std::to_string(kwIntOf(&state, "id")) + "-" + std::to_string(serial));
        return 0;
    });
}

namespace {

// Splits the time into UTC parts under prefixed keys and drops minutes and seconds. With prefix
// "start", 86400 gives startYear 1970, startMonth 1, startDay 2 and startHour 0; the additions are
// needed because tm counts years from 1900 and months from 0.
void writeDate(VxData& result, const char* prefix, long long seconds)
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    kwSet(result, (std::string(prefix) + "Year").c_str(), parts.tm_year + 1900);
    kwSet(result, (std::string(prefix) + "Month").c_str(), parts.tm_mon + 1);
    kwSet(result, (std::string(prefix) + "Day").c_str(), parts.tm_mday);
    kwSet(result, (std::string(prefix) + "Hour").c_str(), parts.tm_hour);
}

// The recharge activity's start and end for the lord: it opens with the lord, or two days
// later when the lord's scenario has it coming; false when the scenario says there is none.
bool activityWindow(const VxData& state, long long* start, long long* end)
{
    // A scenario text other than "none" and "coming" means open from the start. For a lord created
    // at 1000000, "coming" gives a start of 1172800 and an end of 3764800. When the answer is
    // false, start and end are left untouched.
    const std::string scenario = KwServerScenario::rechargeActivityState(state);
    if (scenario == "none") return false;
    *start = static_cast<long long>(kwNumberOf(&state, "created")) + (scenario == "coming" ? ACTIVITY_DELAY : 0);
    *end = *start + ACTIVITY_SECONDS;
    return true;
}

// The list is written even when nothing was taken, as an empty array, so the key is present in
// both cases.
void writeTaken(const VxData& state, VxData& result)
{
    VxData* taken = state.objectForKey("_rechargeAwardsTaken");
    if (taken) result.setObject(taken, "rechargeActivityAwards");
    else kwAdopt(result, "rechargeActivityAwards", new VxArray());
}

} // namespace

KwRpcReply KwGameServer::_rechargeActivityInfo(const KwRpcCall& call)
{
    return _read(call, [this](const VxData& state, VxData& result) {
        long long start = 0, end = 0;
        if (!activityWindow(state, &start, &end)) {
            // Without an activity this flag is the whole answer; with one, the flag is not written
            // and the fields below are.
            result["isExistRechargeActivity"] = VxData(false);
            return 0;
        }
        kwSet(result, "rechargeAmount", kwIntOf(&state, "_rechargeAmount"));
        kwSet(result, "rechargeActivityID", ACTIVITY_ID);
        writeDate(result, "start", start);
        writeDate(result, "end", end);
        // The start second counts as open and the end second as closed. _rechargeActivityAward
        // tests the same bounds, and the two must stay in step, or an activity shown as active
        // would refuse its awards.
        kwSet(result, "isActive", start <= _now() && _now() < end ? 1 : 0);
        VxArray* tiers = new VxArray();
        for (const Tier& t : kTiers) {
            VxDict* tier = new VxDict();
            kwSet(*tier, "id", t.id);
            kwSet(*tier, "rechargeCondition", t.condition);
            kwSet(*tier, "awardGold", t.gold);
            kwSet(*tier, "awardSilver", t.silver);
            VxArray* cards = new VxArray();
            // A tier without a card, such as tier 3, still gets an "awardCard" array, an empty
            // one.
            if (t.cardTypeID) {
                VxDict* card = new VxDict();
                kwSet(*card, "cardTypeID", t.cardTypeID);
                kwSet(*card, "cardValue", t.cardValue);
                kwAppend(*cards, card);
            }
            kwAdopt(*tier, "awardCard", cards);
            kwAppend(*tiers, tier);
        }
        kwAdopt(result, "rechargeAwards", tiers);
        writeTaken(state, result);
        return 0;
    });
}

KwRpcReply KwGameServer::_rechargeActivityAward(const KwRpcCall& call)
{
    int awardID = 0;
    int activityID = 0;
    if (!call.intParam("awardID", &awardID) || !call.intParam("activityID", &activityID)) {
        return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "awardID, activityID");
    }
    return _change(call, [&](VxData& state, VxData& result) {
        long long start = 0, end = 0;
        // An activity that does not exist, has not opened yet or is over gets the same code.
        if (!activityWindow(state, &start, &end) || _now() < start || _now() >= end) return KW_GAME_ACTIVITY_ENDED;
        const Tier* tier = nullptr;
        for (const Tier& t : kTiers)
            if (t.id == awardID) tier = &t;
        VxData* taken = kwChild(state, "_rechargeAwardsTaken", VX_ARRAY);
        // The null test on the tier has to come before its condition is read, since an unknown
        // award id leaves the pointer null. A tier already taken is refused here too.
        if (activityID != ACTIVITY_ID || !tier || kwIntOf(&state, "_rechargeAmount") < tier->condition ||
            inList(taken, awardID)) {
            return static_cast<int>(KW_GAME_REFUSED);
        }
        if (tier->gold) addTo(state, "gold", tier->gold, result);
        if (tier->silver) addTo(state, "silver", tier->silver, result);
        if (tier->cardTypeID) {
            // A general comes once, of the tier's quality; other cards by the amount.
            if (tier->cardTypeID < 300000) giveCards(_tables, state, tier->cardTypeID, 1, result);
            else giveCards(_tables, state, tier->cardTypeID, tier->cardValue, result);
        }
        // The id is noted before the list is written to the result, so the answer includes the
        // award just given: after tier 1, taking tier 2 reports 1 and 2.
        kwAppend(*kwMadeChild(state, "_rechargeAwardsTaken", VX_ARRAY), new VxData(awardID));
        writeTaken(state, result);
        return 0;
    });
}

KwRpcReply KwGameServer::_useItem(const KwRpcCall& call)
{
    int typeID = 0;
    if (!call.intParam("itemTypeID", &typeID)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "itemTypeID");
    // The pointer may be null for an unknown type, so the lambda tests it before it reads the
    // item.
    const KwServerItemRecord* item = _tables.item(typeID);
    return _change(call, [&](VxData& state, VxData& result) {
        const int held = heldOf(state, typeID);
        if (!item || held <= 0) return static_cast<int>(KW_GAME_REFUSED);
        const int value = static_cast<int>(item->value);
        // Energy and stamina need one of the remaining times, which is used up in exchange for the
        // item's value in points. The test comes before the first change, so a refused lord keeps
        // both the item and the times. An item of another kind falls through and is simply used up
        // for its contents.
        if (item->type == ITEM_ENERGY) {
            if (kwIntOf(&state, "pveTimes") <= 0) return KW_GAME_LACK_PVE_TIMES;
            addTo(state, "pveTimes", -1, result);
            addTo(state, "pvePoint", value, result);
        } else if (item->type == ITEM_STAMINA) {
            if (kwIntOf(&state, "pvpTimes") <= 0) return KW_GAME_LACK_PVP_TIMES;
            addTo(state, "pvpTimes", -1, result);
            addTo(state, "pvpPoint", value, result);
        } else if (item->type == ITEM_SILVER_BAG) {
            addTo(state, "silver", value, result);
        }
        // The count was read at the start, so the item must be taken off before the contents are
        // given. In the other order, held - 1 would overwrite cards of the same type that the
        // contents had added.
        setHeld(state, typeID, held - 1, result);
        _giveItemContents(state, result, *item);
        return 0;
    });
}

namespace {

constexpr int KW_GAME_UNKNOWN_RECEIVER = -120004;
constexpr int PLAYER_MAIL = 1;
constexpr int SYSTEM_MAIL = 2;
// Characters of a mail's subject and body. The composer types at most 15 into a subject, but
// a reply's subject carries the whole title it answers: four times that is let through.
constexpr int SUBJECT_CHARACTERS = 15;
constexpr int BODY_CHARACTERS = 250;

// Counts UTF-8 characters, not bytes, by skipping continuation bytes, whose top two bits are 10.
// "砖块" takes 6 bytes and counts as 2.
int characters(const std::string& text)
{
    int count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// Returns a pointer into the lord's own list, so a change through it changes the state. The index
// is set only when the mail is found.
VxData* mailOf(VxData& state, int id, std::size_t* index = nullptr)
{
    VxData* mails = kwChild(state, "mails", VX_ARRAY);
    for (std::size_t i = 0; mails && i < mails->count(); ++i) {
        if (kwIntOf(mails->objectAtIndex(i), "id") == id) {
            if (index) *index = i;
            return mails->objectAtIndex(i);
        }
    }
    return nullptr;
}

void writeMails(VxData& state, VxData& result)
{
    VxData* mails = kwChild(state, "mails", VX_ARRAY);
    if (mails) result.setObject(mails, "mails");
    else kwAdopt(result, "mails", new VxArray());
}

void appendMail(VxData& state, VxData* mail)
{
    VxData* mails = kwMadeChild(state, "mails", VX_ARRAY);
    // The caller keeps its own reference and must release it, as _sendNormalMail does. New objects
    // handed to kwAppend in this file are not released afterwards.
    mails->addObject(mail);
}

} // namespace

KwRpcReply KwGameServer::_readMail(const KwRpcCall& call)
{
    int id = 0;
    if (!call.intParam("mailID", &id)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "mailID");
    return _change(call, [&](VxData& state, VxData& result) {
        VxData* mail = mailOf(state, id);
        if (!mail) return static_cast<int>(KW_GAME_REFUSED);
        kwSet(*mail, "isRead", 1);
        writeMails(state, result);
        return 0;
    });
}

KwRpcReply KwGameServer::_deleteMail(const KwRpcCall& call)
{
    int id = 0;
    if (!call.intParam("mailID", &id)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "mailID");
    return _change(call, [&](VxData& state, VxData& result) {
        std::size_t index = 0;
        if (!mailOf(state, id, &index)) return static_cast<int>(KW_GAME_REFUSED);
        VxData* mails = kwChild(state, "mails", VX_ARRAY);
        VxArray* kept = new VxArray();
        // The remaining mails are copied in order to a new list by position, so exactly one entry
        // goes. Deleting 7 from 5, 7, 9 leaves 5, 9, and the answer names just the removed id
        // instead of the whole box.
        for (std::size_t i = 0; i < mails->count(); ++i)
            if (i != index) kept->addObject(mails->objectAtIndex(i));
        // This replaces the list that the mails pointer refers to, so the pointer must not be used
        // after it.
        kwAdopt(state, "mails", kept);
        VxArray* removed = new VxArray();
        kwAppend(*removed, new VxData(id));
        kwAdopt(result, "mailsRemoved", removed);
        return 0;
    });
}

KwRpcReply KwGameServer::_getItems(const KwRpcCall& call)
{
    int id = 0;
    if (!call.intParam("mailID", &id)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "mailID");
    return _change(call, [&](VxData& state, VxData& result) {
        VxData* mail = mailOf(state, id);
        // Only a system mail whose attachments were not taken gives them.
        if (!mail || kwIntOf(mail, "type") != SYSTEM_MAIL || kwIntOf(mail, "isReceiveAttachment") != 0)
            return static_cast<int>(KW_GAME_REFUSED);
        const VxData* ids = mail->objectForKey("itemTypeIDs");
        const VxData* amounts = mail->objectForKey("itemAmounts");
        // Types and amounts are two parallel arrays, and a type without a matching amount counts
        // as 1. Types 997 and 998 stand for gold and silver rather than cards. Types 997, 515001
        // with the single amount 50 give 50 gold and one brick.
        for (std::size_t i = 0; ids && ids->isArray() && i < ids->count(); ++i) {
            const int typeID = ids->objectAtIndex(i)->integer;
            const int amount = amounts && amounts->isArray() && i < amounts->count() ? amounts->objectAtIndex(i)->integer : 1;
            if (typeID == 997) addTo(state, "gold", amount, result);
            else if (typeID == 998) addTo(state, "silver", amount, result);
            else if (amount > 0) giveCards(_tables, state, typeID, amount, result);
        }
        // Set in the same change as the gifts, so a second request meets the test above and gets
        // nothing.
        kwSet(*mail, "isReceiveAttachment", 1);
        kwSet(*mail, "isRead", 1);
        writeMails(state, result);
        return 0;
    });
}

KwRpcReply KwGameServer::_sendNormalMail(const KwRpcCall& call)
{
    std::string device;
    std::string receiverName;
    std::string title;
    std::string text;
    if (!call.stringParam("device_hash", &device) || !KwPlayerStore::isValidDevice(device) ||
        !call.stringParam("receiverName", &receiverName) || !call.stringParam("title", &title) ||
        !call.stringParam("text", &text)) {
        return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "device_hash, receiverName, title, text");
    }
    // A body may have 250 characters and a title 60, both counted by characters() and not by
    // bytes.
    if (receiverName.empty() || title.empty() || text.empty() || characters(text) > BODY_CHARACTERS ||
        characters(title) > SUBJECT_CHARACTERS * 4) {
        return KwRpcReply::error(KW_GAME_REFUSED, "refused");
    }
    const std::string receiverDevice = _store.deviceOfName(receiverName);
    if (receiverDevice.empty()) return KwRpcReply::error(KW_GAME_UNKNOWN_RECEIVER, "no lord of that name");
    // From here on sender and receiver are two different lords, which the two-state update and the
    // two differing copies below rely on.
    if (receiverDevice == device) return KwRpcReply::error(KW_GAME_REFUSED, "refused");

    // Both copies are made under both lords' locks and stored together: the mail is delivered
    // whole, or it is not there at all and a second try sends it once.
    const int mailID = _store.nextPlayerId();
    // Mail ids are drawn from the same counter as player ids, and 0 means it has none left. Both
    // copies carry this one id; each lord still reads and deletes his own.
    if (mailID == 0) return KwRpcReply::error(KW_RPC_INTERNAL_ERROR, "no mail id left");
    KwRpcReply reply;
    // Tells two failures apart: if the lambda refuses, reply already holds the reason, but if it
    // succeeds and the save then fails, reply holds a success that must not be sent.
    bool made = false;
    const bool stored = _store.updateTogether(device, receiverDevice, [&](VxData*& sender, VxData*& receiver) {
        if (!sender) {
            reply = KwRpcReply::error(KW_GAME_NO_PLAYER, "no lord yet");
            return false;
        }
        // The name was found in the index before the locks were taken: the lord may have gone since.
        if (!receiver || kwTextOf(receiver, "nickname") != receiverName) {
            // A lord who changed his name in the meantime is treated like one who is gone, so the
            // mail does not reach someone under a name he no longer has.
            reply = KwRpcReply::error(KW_GAME_UNKNOWN_RECEIVER, "no lord of that name");
            return false;
        }
        _settle(*sender);
        // Each box gets its own object, because the copies differ: the sender's starts as read,
        // the receiver's as unread.
        for (VxData* box : {receiver, sender}) {
            VxDict* mail = new VxDict();
            kwSet(*mail, "id", mailID);
            kwSet(*mail, "type", PLAYER_MAIL);
            kwSet(*mail, "senderID", kwIntOf(sender, "id"));
            kwSet(*mail, "senderName", kwTextOf(sender, "nickname"));
            kwSet(*mail, "receiverID", kwIntOf(receiver, "id"));
            kwSet(*mail, "receiverName", receiverName);
            kwSet(*mail, "title", title);
            kwSet(*mail, "text", text);
            kwAdopt(*mail, "itemTypeIDs", new VxArray());
            kwAdopt(*mail, "itemAmounts", new VxArray());
            kwSet(*mail, "time", static_cast<double>(_now()));
            kwSet(*mail, "isRead", box == sender ? 1 : 0);
            kwSet(*mail, "isReceiveAttachment", 0);
            appendMail(*box, mail);
            mail->release();
        }
        VxDict* result = new VxDict();
        // The answer carries the sender's whole box, so it has to be written after the loop has
        // added his copy.
        writeMails(*sender, *result);
        reply = KwRpcReply::result(result);
        result->release();
        made = true;
        return true;
    });
    if (made && !stored) return KwRpcReply::error(KW_RPC_INTERNAL_ERROR, "the state could not be saved");
    return reply;
}

KwRpcReply KwGameServer::_taunt(const KwRpcCall& call, bool brag)
{
    // A brag names its victim; both carry a preset id or a free text of at most 16 characters.
    int victimID = 0;
    int msgID = 0;
    int textTypeID = 0;
    std::string text;
    // The flag decides which parameters count: a brag sends its text as "content" and needs a
    // victim, a provocation sends it as "text".
    const bool complete = call.intParam("msgID", &msgID) && call.intParam("textTypeID", &textTypeID) &&
                          call.stringParam(brag ? "content" : "text", &text) &&
                          (!brag || call.intParam("victimID", &victimID));
    if (!complete) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, brag ? "victimID, msgID, textTypeID, content" : "msgID, text, textTypeID");
    // Text type 0 means free text, which must not be empty; with another type the text may be
    // empty. The limit applied here is 64 characters.
    if ((textTypeID == 0 && text.empty()) || characters(text) > 16 * 4)
        return KwRpcReply::error(KW_GAME_REFUSED, "refused");
    // After the checks the call changes nothing and adds nothing to the result.
    return _read(call, [](const VxData&, VxData&) { return 0; });
}

namespace {

constexpr int KW_GAME_UNKNOWN_CODE = -190005;
constexpr int KW_GAME_OWN_CODE = -190006;
constexpr int KW_GAME_CODE_USED_ALREADY = -190007;
// The prize for using another lord's code (the configuration's "invite_prize_item").
constexpr int INVITE_PRIZE_ITEM = 501001;
constexpr int INVITE_PRIZE_AMOUNT = 3;

// A lord's code: seven characters from its id.
std::string codeOf(int id)
{
    static const char digits[] = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    std::string code;
    unsigned n = static_cast<unsigned>(id);
    // Writes the id in base 34, lowest digit first, each put in front, so short numbers are padded
    // with zeros. Id 100 is 2 * 34 + 32 and gives "KW0002Y". Five digits keep the codes distinct
    // for ids below 34^5 = 45435424.
    for (int i = 0; i < 5; ++i) {
        code.insert(code.begin(), digits[n % 34]);
        n /= 34;
    }
    return "KW" + code;
}

} // namespace

KwRpcReply KwGameServer::_getInviteInfo(const KwRpcCall& call)
{
    return _change(call, [this](VxData& state, VxData& result) {
        // The code is made on the first request and then kept, which is why this goes through
        // _change. A lord without a stored code cannot be found as an inviter.
        if (kwTextOf(&state, "invitationCode").empty()) kwSet(state, "invitationCode", codeOf(kwIntOf(&state, "id")));
        _snapshotScalars(state, result);
        return 0;
    });
}

KwRpcReply KwGameServer::_useInvitationCode(const KwRpcCall& call)
{
    std::string code;
    std::string device;
    if (!call.stringParam("invitationCode", &code) || !call.stringParam("device_hash", &device))
        return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "invitationCode");
    // The inviter, found by the codes the lords were given; one lord's lock at a time.
    std::string inviter;
    for (const std::string& other : _store.devices()) {
        _store.read(other, [&](const VxData* state) {
            // The test for an empty code matters: lords without a code read as empty text, and an
            // empty code would match the first of them.
            if (state && !code.empty() && kwTextOf(state, "invitationCode") == code) inviter = other;
        });
        if (!inviter.empty()) break;
    }
    // A code the lord's scenario holds comes from a lord of another server: no inviter here to count it.
    bool pending = false;
    if (inviter.empty()) {
        _store.read(device, [&](const VxData* state) {
            pending = state && !code.empty() && KwServerScenario::pendingInvitation(*state) == code;
        });
    }
    if (inviter.empty() && !pending) return KwRpcReply::error(KW_GAME_UNKNOWN_CODE, "unknown code");
    if (inviter == device) return KwRpcReply::error(KW_GAME_OWN_CODE, "own code");
    KwRpcReply reply = _change(call, [&](VxData& state, VxData& result) {
        // The stored code marks the lord as having used one, so a second code is refused even if
        // it is a different one.
        if (!kwTextOf(&state, "usedInvitationCode").empty()) return KW_GAME_CODE_USED_ALREADY;
        kwSet(state, "usedInvitationCode", code);
        kwSet(result, "usedInvitationCode", code);
        giveCards(_tables, state, INVITE_PRIZE_ITEM, INVITE_PRIZE_AMOUNT, result);
        return 0;
    });
    // The inviter is counted only once the prize was given, so a refused or repeated code does not
    // raise his number. It runs after _change has returned, which keeps the two lords' updates
    // apart.
    if (reply.kind == KwRpcReply::RESULT && !inviter.empty()) {
        _store.update(inviter, [](VxData*& state) {
            // The inviter may have gone since the search, and then there is nothing to count.
            if (!state) return false;
            kwSet(*state, "invitedPlayersAmount", kwPlus(kwIntOf(state, "invitedPlayersAmount"), 1));
            return true;
        });
    }
    return reply;
}
