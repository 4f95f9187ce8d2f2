// The city's methods of the sample game server: building on a foundation, clearing ruins,
// removing, upgrading (and finishing an upgrade for gold), buying bricks and collecting income.
#include "KwGameServer.h"

#include <algorithm>

#include "KwServerValues.h"

namespace {

// The building entry on the slot, or null.
VxData* slotAt(VxData& state, int position)
{
    // The result points into the state's own list, so what a caller writes through it changes the
    // lord. Null covers both a missing list and an unknown position, which the callers refuse
    // before they touch anything.
    VxData* buildings = kwChild(state, "buildings", VX_ARRAY);
    for (std::size_t i = 0; buildings && i < buildings->count(); ++i) {
        VxData* b = buildings->objectAtIndex(i);
        if (kwIntOf(b, "position", -1) == position) return b;
    }
    return nullptr;
}

// Takes the price in the currency (1 silver, 2 gold); the refusal code when it is short.
int pay(VxData& state, int currency, int price, VxData& result)
{
    // Any currency other than 2 is taken as silver.
    const char* key = currency == 2 ? "gold" : "silver";
    int have = kwIntOf(&state, key);
    // A negative price is refused like a short balance, so a bad table value cannot add money. A
    // price of 0 passes even with nothing held.
    if (price < 0 || have < price) return currency == 2 ? KW_GAME_LACK_GOLD : KW_GAME_LACK_SILVER;
    kwSet(state, key, have - price);
    // The answer carries the new balance, not the amount spent: with 120 held and a price of 50,
    // both state and result get 70.
    kwSet(result, key, have - price);
    return 0;
}

int bricksOf(VxData& state)
{
    return kwIntOf(state.objectForKey("cards"), "515001");
}

// The amount is the new total, not a difference. The state keeps it under the item's id as text,
// while the answer wraps it as a "cardBag" with a one-entry "cards" list naming BRICK_ITEM, so the
// two ids must stay the same item.
void setBricks(VxData& state, int amount, VxData& result)
{
    VxData* cards = kwMadeChild(state, "cards", VX_DICT);
    kwSet(*cards, "515001", amount);
    VxDict* bag = new VxDict();
    VxArray* list = new VxArray();
    VxDict* card = new VxDict();
    kwSet(*card, "typeID", KwServerTables::BRICK_ITEM);
    kwSet(*card, "amount", amount);
    kwAppend(*list, card);
    kwAdopt(*bag, "cards", list);
    kwAdopt(result, "cardBag", bag);
}

// True also for an id the tables do not know, so _removeBuilding can clear such a slot too.
bool isRealBuilding(int typeID) { return typeID != KwServerTables::EMPTY_FOUNDATION && typeID != KwServerTables::RUIN; }

} // namespace

KwRpcReply KwGameServer::_build(const KwRpcCall& call)
{
    int typeID = 0;
    int position = 0;
    if (!call.intParam("buildingTypeID", &typeID) || !call.intParam("position", &position)) {
        return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "buildingTypeID, position");
    }
    return _change(call, [&](VxData& state, VxData& result) {
        VxData* slot = slotAt(state, position);
        const KwServerBuilding* record = _tables.building(typeID);
        // Only a level 1 record can be built directly; higher levels are reached through the
        // upgrade chain. A ruin must first become an empty foundation by _cleanRuin.
        if (!slot || kwIntOf(slot, "typeID") != KwServerTables::EMPTY_FOUNDATION || !record || record->buildingLevel != 1) {
            return static_cast<int>(KW_GAME_REFUSED);
        }
        // Below the unlock level a building is bought for gold.
        int code = kwIntOf(&state, "level", 1) < record->unlockLevel ? pay(state, 2, record->directBuildCost, result)
                                                                      : pay(state, record->costType, record->buildCost, result);
        // The slot is written only once the price is paid.
        if (code != 0) return code;
        kwSet(*slot, "typeID", typeID);
        // The first income is due one full period after building: built at 1000 with a profitCD of
        // 600, it can be collected from 1600 on.
        kwSet(*slot, "_profitAt", static_cast<double>(_now() + record->profitCD));
        // An end time still in the future would count as a running upgrade and block
        // _upgradeBuilding for the whole city.
        kwSet(*slot, "_upgradeEndsAt", 0);
        _snapshotBuildings(state, result, position);
        return 0;
    });
}

KwRpcReply KwGameServer::_cleanRuin(const KwRpcCall& call)
{
    int position = 0;
    if (!call.intParam("position", &position)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "position");
    return _change(call, [&](VxData& state, VxData& result) {
        VxData* slot = slotAt(state, position);
        if (!slot || kwIntOf(slot, "typeID") != KwServerTables::RUIN) return static_cast<int>(KW_GAME_REFUSED);
        int notRuins = 0;
        // The list needs no null check here, since slotAt has just found an entry in it.
        const VxData* buildings = state.objectForKey("buildings");
        for (std::size_t i = 0; i < buildings->count(); ++i) {
            if (kwIntOf(buildings->objectAtIndex(i), "typeID") != KwServerTables::RUIN) ++notRuins;
        }
        // The price follows the number of slots that are not ruins, empty foundations included.
        // With 12 slots and 4 ruins it is clearRuinCost(8), and clearRuinCost(9) for the next
        // ruin.
        if (int code = pay(state, 1, KwServerTables::clearRuinCost(notRuins), result)) return code;
        kwSet(*slot, "typeID", KwServerTables::EMPTY_FOUNDATION);
        _snapshotBuildings(state, result, position);
        return 0;
    });
}

// Nothing is paid back, and an upgrade under way is dropped with the building, which frees the
// city for another one.
KwRpcReply KwGameServer::_removeBuilding(const KwRpcCall& call)
{
    int position = 0;
    if (!call.intParam("position", &position)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "position");
    return _change(call, [&](VxData& state, VxData& result) {
        VxData* slot = slotAt(state, position);
        if (!slot || !isRealBuilding(kwIntOf(slot, "typeID"))) return static_cast<int>(KW_GAME_REFUSED);
        kwSet(*slot, "typeID", KwServerTables::EMPTY_FOUNDATION);
        kwSet(*slot, "_profitAt", 0);
        kwSet(*slot, "_upgradeEndsAt", 0);
        _snapshotBuildings(state, result, position);
        return 0;
    });
}

// Starting an upgrade takes the price and sets the end time, but leaves the typeID alone: the
// building stays the old one until the upgrade is applied, at its end or by _quickUpgrade.
KwRpcReply KwGameServer::_upgradeBuilding(const KwRpcCall& call)
{
    int position = 0;
    if (!call.intParam("position", &position)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "position");
    return _change(call, [&](VxData& state, VxData& result) {
        VxData* slot = slotAt(state, position);
        const KwServerBuilding* current = slot ? _tables.building(kwIntOf(slot, "typeID")) : nullptr;
        const KwServerBuilding* next = current ? _tables.building(current->upgradedBuilding) : nullptr;
        // The lord's level is checked against the next building, while price, bricks and time
        // below come from the current one. A building with no next record ends here.
        if (!next || kwIntOf(&state, "level", 1) < next->unlockLevel) return static_cast<int>(KW_GAME_REFUSED);
        // One upgrade at a time in a city.
        long long now = _now();
        const VxData* buildings = state.objectForKey("buildings");
        for (std::size_t i = 0; i < buildings->count(); ++i) {
            // The slot itself is among those checked, so it cannot be upgraded twice at once. An
            // end time equal to now no longer counts as running.
            if (kwNumberOf(buildings->objectAtIndex(i), "_upgradeEndsAt") > static_cast<double>(now)) {
                return static_cast<int>(KW_GAME_REFUSED);
            }
        }
        int bricks = bricksOf(state);
        // Bricks are checked before the price, so a lord short of both gets the plain refusal, not
        // the lack of money.
        if (bricks < current->upgradeBrick) return static_cast<int>(KW_GAME_REFUSED);
        if (int code = pay(state, current->upgradeCostType, current->upgradeCost, result)) return code;
        setBricks(state, bricks - current->upgradeBrick, result);
        kwSet(*slot, "_upgradeEndsAt", static_cast<double>(now + current->upgradeTime));
        _snapshotBuildings(state, result, position);
        return 0;
    });
}

KwRpcReply KwGameServer::_quickUpgrade(const KwRpcCall& call)
{
    int position = 0;
    if (!call.intParam("position", &position)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "position");
    return _change(call, [&](VxData& state, VxData& result) {
        VxData* slot = slotAt(state, position);
        // Seconds still to run; a missing slot gives 0 and is refused below with the finished
        // ones.
        long long left = slot ? static_cast<long long>(kwNumberOf(slot, "_upgradeEndsAt")) - _now() : 0;
        const KwServerBuilding* current = slot ? _tables.building(kwIntOf(slot, "typeID")) : nullptr;
        if (left <= 0 || !current || current->upgradedBuilding == 0) return static_cast<int>(KW_GAME_REFUSED);
        // The price depends on the time left alone: an upgrade ending at 1300 and hurried at 1240
        // costs speedUpCost(60). Bricks and building price were taken at the start.
        if (int code = pay(state, 2, KwServerTables::speedUpCost(static_cast<int>(left)), result)) return code;
        kwSet(*slot, "typeID", current->upgradedBuilding);
        // Left in place, the old end time would block other upgrades until it passed.
        kwSet(*slot, "_upgradeEndsAt", 0);
        _snapshotBuildings(state, result, position);
        return 0;
    });
}

KwRpcReply KwGameServer::_addBrick(const KwRpcCall& call)
{
    int amount = 0;
    // The range check comes before the multiplication by the brick price and bounds its product.
    if (!call.intParam("amount", &amount) || amount <= 0 || amount > 9999) {
        return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "amount");
    }
    return _change(call, [&](VxData& state, VxData& result) {
        if (int code = pay(state, 2, amount * KwServerTables::BRICK_PRICE, result)) return code;
        setBricks(state, kwPlus(bricksOf(state), amount), result);
        return 0;
    });
}

// Collects a building's income. The normal way waits for "_profitAt"; the instant way skips that
// check, but costs gold and one of the lord's "buildQuickTimes".
KwRpcReply KwGameServer::_getProfit(const KwRpcCall& call, bool instant)
{
    int position = 0;
    if (!call.intParam("position", &position)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "position");
    return _change(call, [&](VxData& state, VxData& result) {
        VxData* slot = slotAt(state, position);
        const KwServerBuilding* record = slot ? _tables.building(kwIntOf(slot, "typeID")) : nullptr;
        if (!record) return static_cast<int>(KW_GAME_REFUSED);
        long long now = _now();
        if (instant) {
            int left = kwIntOf(&state, "buildQuickTimes");
            if (left <= 0) return static_cast<int>(KW_GAME_REFUSED);
            if (int code = pay(state, 2, _tables.config("haste_collect_building", 10), result)) return code;
            kwSet(state, "buildQuickTimes", left - 1);
            kwSet(result, "buildQuickTimes", left - 1);
        } else if (kwNumberOf(slot, "_profitAt") > static_cast<double>(now)) {
            return static_cast<int>(KW_GAME_REFUSED);
        }
        // Raiders leave a robbed building only the silver they did not take; the income is
        // whole again from the next period on.
        int held = record->profitSilver;
        // With an income of 500, an "invadeValue" of 320 gives 320, one of 700 gives 500 and a
        // negative one 0. The clamp needs a profitSilver that is not negative.
        if (kwIntOf(slot, "robTimes") > 0) held = std::clamp(kwIntOf(slot, "invadeValue"), 0, held);
        // The raid marks are cleared only after held was worked out from them.
        kwSet(*slot, "robTimes", 0);
        kwSet(*slot, "invadeValue", 0);
        int silver = kwPlus(kwIntOf(&state, "silver"), held);
        kwSet(state, "silver", silver);
        kwSet(result, "silver", silver);
        // Kept before _addExp, which may raise the level; the answer names the level only when it
        // changed.
        int oldLevel = kwIntOf(&state, "level", 1);
        _addExp(state, record->profitExp);
        kwSet(result, "exp", kwIntOf(&state, "exp"));
        if (kwIntOf(&state, "level", 1) != oldLevel) kwSet(result, "level", kwIntOf(&state, "level", 1));
        // The next period runs from the collection, not from when the income was due: due at 1000
        // and collected at 1500 with a profitCD of 600, it is next ready at 2100. Waiting longer
        // gathers nothing more.
        kwSet(*slot, "_profitAt", static_cast<double>(now + record->profitCD));
        _snapshotBuildings(state, result, position);
        // The slot's entry tells the client what it just collected: the silver it held.
        VxData* entries = kwChild(result, "buildings", VX_ARRAY);
        // This must follow the snapshot, which puts the slot's entry into the answer.
        if (entries && entries->count() == 1) kwSet(*entries->objectAtIndex(0), "invadeValue", held);
        // This is the full income of the building even after a raid, so it can differ from the
        // "invadeValue" above: 500 against 320 in the robbed case.
        kwSet(result, "profitSilver", record->profitSilver);
        return 0;
    });
}
