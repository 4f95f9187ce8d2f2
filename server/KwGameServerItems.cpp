// Sample game server: the methods of equipment and the bag. The lord's equipment lives in the
// state's "equipmentColumn"."equipments" ({"id", "typeID", "level", "exp"}), who wears what in
// the generals' "weapon" and "armor" and in the "weaponID" and "armorID" of their entries in
// the formation group in use ("battles", "battleIndex"), items in "cards" (type id to amount)
// and chests in "chests" (type id to amount). Each answer carries the parts it changed.
#include "KwGameServer.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "KwServerScenario.h"
#include "KwServerValues.h"
#include <cjson/cJSON.h>

namespace {

// The lambdas given to _change state no return type, so all returns in one lambda must have the
// same type. These codes are plain int, like the closing return 0, while codes from elsewhere are
// cast to int at each return.
constexpr int KW_GAME_QIANGHUA_REFUSED = -30004;
constexpr int KW_GAME_NO_CHEST = -170001;
constexpr int KW_GAME_CHEST_LOCKED = -20006;

VxData* arrayChild(VxData& dict, const char* key) { return kwMadeChild(dict, key, VX_ARRAY); }

VxData* dictChild(VxData& dict, const char* key) { return kwMadeChild(dict, key, VX_DICT); }

// A new owned equipment entry.
VxData* equipment(int id, int typeID) { return kwNewEquipment(id, typeID); }

// Callers use this list without a null test, so it goes through the made children at both steps. A
// lookup that can come back null would not fit here.
VxData* equipments(VxData& state) { return arrayChild(*dictChild(state, "equipmentColumn"), "equipments"); }
VxData* generals(VxData& state) { return arrayChild(*dictChild(state, "generalCamp"), "generals"); }

// Gives the entry itself, not a copy, so setting a field on it changes the state. An entry without
// an "id" reads as -1 and so can't match a real id. A null list or an unknown id gives null, which
// callers must test.
VxData* findByID(VxData* list, int id)
{
    for (std::size_t i = 0; list && i < list->count(); ++i)
        if (kwIntOf(list->objectAtIndex(i), "id", -1) == id) return list->objectAtIndex(i);
    return nullptr;
}

// A copy of the entry for an answer.
VxData* copyOf(const VxData* entry)
{
    // The round trip through JSON makes a deep copy that shares nothing with the state's entry, so
    // later changes to the state don't alter the answer. The JSON tree is only a step on the way
    // and has to be deleted here; the returned copy belongs to the caller.
    cJSON* json = entry->toJSON();
    VxData* copy = VxData::fromJSON(json);
    cJSON_Delete(json);
    return copy;
}

// The answer's generals list, one entry per changed general.
void answerGenerals(VxData& result, const std::vector<VxData*>& changed)
{
    // The list is fetched from the answer each time, so repeated calls within one request add to
    // the same list. An award of three generals calls this three times and the answer lists all
    // three.
    VxData* list = arrayChild(*dictChild(result, "generalCamp"), "generals");
    for (VxData* general : changed) kwAppend(*list, copyOf(general));
}

// The entries of the formation group in use follow what their generals now wear; the answer
// carries the groups when an entry changed. Other groups keep what their generals wore there.
void followInGroupInUse(VxData& state, VxData& result, const std::vector<VxData*>& changed)
{
    // Groups are keyed by their index written as text, so battleIndex 2 looks up "2". This lookup
    // is allowed to find nothing: without groups, or without a group at that index, nothing moves
    // and the answer stays as it is.
    VxData* groups = kwChild(state, "battles", VX_DICT);
    const std::string inUse = std::to_string(kwIntOf(&state, "battleIndex"));
    VxData* members = groups ? kwChild(*groups, inUse.c_str(), VX_ARRAY) : nullptr;
    bool moved = false;
    for (std::size_t i = 0; members && i < members->count(); ++i) {
        VxData* entry = members->objectAtIndex(i);
        for (VxData* general : changed) {
            if (kwIntOf(entry, "genID", -1) != kwIntOf(general, "id")) continue;
            // Both ids are written whichever slot changed, so the entry ends up equal to its
            // general. The generals' own slots must therefore be set before this method is called.
            kwSet(*entry, "weaponID", kwIntOf(general, "weapon"));
            kwSet(*entry, "armorID", kwIntOf(general, "armor"));
            moved = true;
        }
    }
    if (!moved) return;
    // The answer gets the whole "battles" dictionary, including groups that did not change,
    // together with the index in use. The copy is taken after the loop so that it shows the new
    // ids.
    kwAdopt(result, "battles", copyOf(groups));
    kwSet(result, "battleIndex", kwIntOf(&state, "battleIndex"));
}

int countOf(VxData& state, const char* bagKey, int typeID)
{
    return kwIntOf(state.objectForKey(bagKey), std::to_string(typeID).c_str());
}

// Sets the amount in the state's bag and writes the bag's change into the answer.
void setCount(VxData& state, VxData& result, const char* bagKey, const char* answerKey, const char* listKey,
              int typeID, int amount)
{
    // The amount is the new total, not a difference: to add 2 to 5 held items the caller passes 7.
    // The answer also carries the total.
    VxData* bag = dictChild(state, bagKey);
    const std::string key = std::to_string(typeID);
    VxData* answer = dictChild(result, answerKey);
    if (amount > 0) {
        kwSet(*bag, key.c_str(), amount);
        VxDict* entry = new VxDict();
        kwSet(*entry, "typeID", typeID);
        kwSet(*entry, "amount", amount);
        kwAppend(*arrayChild(*answer, listKey), entry);
        return;
    }
    // The bag has no removal: it is rebuilt without the entry.
    VxDict* kept = new VxDict();
    // The remaining entries are read from the old bag, so this loop has to finish before the new
    // one takes its place in the state. After that, bag must not be used any more.
    for (const std::string& other : bag->allKeys())
        if (other != key) kwSet(*kept, other.c_str(), kwIntOf(bag, other.c_str()));
    kwAdopt(state, bagKey, kept);
    // A used-up type is reported by its bare id in a second list named after the first, so "cards"
    // gives "cardsRemoved".
    kwAppend(*arrayChild(*answer, (std::string(listKey) + "Removed").c_str()), new VxData(typeID));
}

// A zero amount leaves both the state and the answer untouched, so the answer names only the money
// that changed. It carries the new total: 500 silver and a gain of 200 are answered as 700.
void addSilverGold(VxData& state, VxData& result, int silver, int gold)
{
    if (silver) {
        kwSet(state, "silver", kwPlus(kwIntOf(&state, "silver"), silver));
        kwSet(result, "silver", kwIntOf(&state, "silver"));
    }
    if (gold) {
        kwSet(state, "gold", kwPlus(kwIntOf(&state, "gold"), gold));
        kwSet(result, "gold", kwIntOf(&state, "gold"));
    }
}

// The id is worked out from the entries now in the list. A new item must be in the list before the
// next id is asked for, or two items made in one request could get the same id.
int nextEquipmentID(VxData& state) { return kwNextID(equipments(state)); }

int nextGeneralID(VxData& state) { return kwNextID(generals(state)); }

// Gives the lord a card of any kind as an award hands it out, and writes the change into the
// answer: generals join the camp, equipment the column, items and chests their bags.
void giveAward(const KwServerTables& tables, VxData& state, VxData& result, int type, int typeID, int amount)
{
    // Cards of types 0, 1 and 2 are single entries with their own ids, so the amount is worked off
    // one by one. The types below are counters and are raised in one step. A type that none of the
    // tests names changes nothing.
    for (int n = 0; n < amount && (type == 0 || type == 1 || type == 2); ++n) {
        if (type == 0) {
            VxData* general = kwNewGeneral(nextGeneralID(state), typeID, tables);
            // The copy for the answer is made while the general is still held here; then the
            // state's list takes it over. That append also comes before the next round asks for an
            // id.
            answerGenerals(result, {general});
            kwAppend(*generals(state), general);
        } else {
            VxData* owned = equipment(nextEquipmentID(state), typeID);
            kwAppend(*arrayChild(*dictChild(result, "equipmentColumn"), "equipments"), copyOf(owned));
            kwAppend(*equipments(state), owned);
        }
    }
    if (type == 3) setCount(state, result, "cards", "cardBag", "cards", typeID, kwPlus(countOf(state, "cards", typeID), amount));
    if (type == 9) setCount(state, result, "chests", "chestBag", "chests", typeID, kwPlus(countOf(state, "chests", typeID), amount));
    if (type == 997) addSilverGold(state, result, 0, amount);
    if (type == 998) addSilverGold(state, result, amount, 0);
}

} // namespace

void KwGameServer::_attachItems(KwRpcCore& core, const std::string& path)
{
    core.rpc(path, "armEquipment", [this](const KwRpcCall& call) { return _armEquipment(call); });
    core.rpc(path, "awaitEquipment", [this](const KwRpcCall& call) { return _awaitEquipment(call); });
    core.rpc(path, "upgradeEquipment", [this](const KwRpcCall& call) { return _upgradeEquipment(call); });
    core.rpc(path, "useChest", [this](const KwRpcCall& call) { return _useChest(call); });
    // Throws away every item of the type the bag holds.
    core.rpc(path, "dropItem", [this](const KwRpcCall& call) {
        int typeID = 0;
        if (!call.intParam("itemTypeID", &typeID)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "itemTypeID");
        return _change(call, [&](VxData& state, VxData& result) {
            if (countOf(state, "cards", typeID) <= 0) return static_cast<int>(KW_GAME_REFUSED);
            // Amount 0 takes the removal branch of setCount, so the answer lists the type under
            // "cardsRemoved".
            setCount(state, result, "cards", "cardBag", "cards", typeID, 0);
            return 0;
        });
    });
}

KwRpcReply KwGameServer::_armEquipment(const KwRpcCall& call)
{
    int equipmentID = 0, generalID = 0;
    if (!call.intParam("equipmentID", &equipmentID) || !call.intParam("generalID", &generalID))
        return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "equipmentID, generalID");
    return _change(call, [&](VxData& state, VxData& result) {
        VxData* item = findByID(equipments(state), equipmentID);
        VxData* general = findByID(generals(state), generalID);
        const KwServerEquipmentRecord* record = item ? _tables.equipment(kwIntOf(item, "typeID")) : nullptr;
        if (!item || !general || !record) return static_cast<int>(KW_GAME_REFUSED);
        // Kind 1 goes to the weapon slot and every other kind to the armor slot.
        const char* slot = record->kind == 1 ? "weapon" : "armor";
        std::vector<VxData*> changed;
        // An item is worn by one general at a time.
        VxData* list = generals(state);
        // Who wears an item is stored only on the generals, so the former wearer has to be found
        // by a search. If general 1 wears item 7 and general 2 is to get it, general 1's slot
        // becomes 0 and the answer lists both.
        for (std::size_t i = 0; i < list->count(); ++i) {
            VxData* other = list->objectAtIndex(i);
            if (other != general && kwIntOf(other, slot) == equipmentID) {
                kwSet(*other, slot, 0);
                changed.push_back(other);
            }
        }
        // Overwriting the slot is all it takes to free the item worn there before, since the
        // equipment entry holds no mark of its wearer.
        kwSet(*general, slot, equipmentID);
        changed.push_back(general);
        answerGenerals(result, changed);
        // Runs last because it copies the slots from the generals into the group's entries.
        followInGroupInUse(state, result, changed);
        return 0;
    });
}

KwRpcReply KwGameServer::_awaitEquipment(const KwRpcCall& call)
{
    int equipmentID = 0;
    if (!call.intParam("equipmentID", &equipmentID)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "equipmentID");
    return _change(call, [&](VxData& state, VxData& result) {
        std::vector<VxData*> changed;
        VxData* list = generals(state);
        for (std::size_t i = 0; i < list->count(); ++i) {
            VxData* general = list->objectAtIndex(i);
            for (const char* slot : {"weapon", "armor"}) {
                if (kwIntOf(general, slot) != equipmentID) continue;
                kwSet(*general, slot, 0);
                changed.push_back(general);
            }
        }
        // An item that nobody wears can't be taken off, so the request is refused rather than
        // answered with an empty list.
        if (changed.empty()) return static_cast<int>(KW_GAME_REFUSED);
        answerGenerals(result, changed);
        followInGroupInUse(state, result, changed);
        return 0;
    });
}

KwRpcReply KwGameServer::_upgradeEquipment(const KwRpcCall& call)
{
    int equipmentID = 0;
    const VxData* fodderParam = call.param("costEquipmentIDs");
    if (!call.intParam("equipmentID", &equipmentID) || !fodderParam || !fodderParam->isArray() || fodderParam->count() == 0)
        return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "equipmentID, costEquipmentIDs");
    // The ids are read before the state is opened, so a malformed list ends as a parameter error.
    // Repeated ids are kept here and make the upgrade fail later, when the second one can't be
    // inserted into fed.
    std::vector<int> fodderIDs;
    for (std::size_t i = 0; i < fodderParam->count(); ++i) {
        const VxData* id = fodderParam->objectAtIndex(i);
        if (!id || !id->isNumber()) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "costEquipmentIDs");
        fodderIDs.push_back(id->integer);
    }
    return _change(call, [&](VxData& state, VxData& result) {
        VxData* list = equipments(state);
        VxData* target = findByID(list, equipmentID);
        const KwServerEquipmentRecord* record = target ? _tables.equipment(kwIntOf(target, "typeID")) : nullptr;
        if (!record) return KW_GAME_QIANGHUA_REFUSED;
        const int maxLevel = _tables.config("equipment_max_level", 50);
        int level = kwIntOf(target, "level", 1);
        if (level >= maxLevel) return KW_GAME_QIANGHUA_REFUSED;
        // Only the fodder is tested against the worn items. The target may be worn while it is
        // upgraded, and as its id stays the same, its wearer's slot remains valid.
        std::set<int> worn;
        VxData* camp = generals(state);
        for (std::size_t i = 0; i < camp->count(); ++i)
            for (const char* slot : {"weapon", "armor"}) worn.insert(kwIntOf(camp->objectAtIndex(i), slot));
        std::set<int> fed;
        int silver = 0, gained = 0;
        const int upgradeStar = record->star >= 1 && record->star <= 5 ? record->star : 5;
        // This loop only checks and adds up; nothing is written until all the fodder has passed
        // and the silver is known to suffice. The type test stands first in the condition because
        // the later tests read through that pointer.
        for (int id : fodderIDs) {
            VxData* fodder = findByID(list, id);
            const KwServerEquipmentRecord* type = fodder ? _tables.equipment(kwIntOf(fodder, "typeID")) : nullptr;
            // Only free items of the same kind, each once, feed an item.
            if (!type || id == equipmentID || type->kind != record->kind || worn.count(id) || !fed.insert(id).second)
                return KW_GAME_QIANGHUA_REFUSED;
            // A star outside the table's range is charged at the top rate. The target's star is
            // limited to 5 and the fodder's to 6, so a target of star 6 pays "upgrade_cost_5".
            const int cardStar = type->star >= 1 && type->star <= 6 ? type->star : 6;
            silver += _tables.config("upgrade_cost_" + std::to_string(upgradeStar), 0) +
                      _tables.config("card_cost_" + std::to_string(cardStar), 0);
            int below = 0;
            // Sums the experience spent on the levels already climbed: fodder at level 3 counts
            // the needs of levels 1 and 2, and level 1 counts none.
            for (int l = 1; l < kwIntOf(fodder, "level", 1); ++l) below += _tables.cardLevelExp(l);
            const int keep = _tables.config("upgrade_decrease_rate_" + std::to_string(type->star), 0);
            // The type's own experience counts in full, the earned part by the keep percentage,
            // rounded down. With 50 from the type, 200 below, 20 on top and a rate of 80, the gain
            // is 50 + 220 * 80 / 100 = 226.
            gained += type->exp + (below + kwIntOf(fodder, "exp")) * keep / 100;
        }
        if (kwIntOf(&state, "silver") < silver) return static_cast<int>(KW_GAME_LACK_SILVER);
        kwSet(state, "silver", kwIntOf(&state, "silver") - silver);
        kwSet(result, "silver", kwIntOf(&state, "silver"));
        int exp = kwPlus(kwIntOf(target, "exp"), gained);
        // One feeding can raise several levels. If levels 1 and 2 need 100 and 150, then 270
        // experience at level 1 ends at level 3 with 20 left. The test for a positive need stops
        // the climb at a level without one, which would otherwise be passed for free.
        while (level < maxLevel && _tables.cardLevelExp(level) > 0 && exp >= _tables.cardLevelExp(level)) {
            exp -= _tables.cardLevelExp(level);
            ++level;
        }
        // At the top level there is nothing left to climb to, so the surplus is dropped.
        if (level >= maxLevel) exp = 0;
        kwSet(*target, "level", level);
        kwSet(*target, "exp", exp);
        // The list has no removal: it is rebuilt without the fodder.
        VxArray* kept = new VxArray();
        for (std::size_t i = 0; i < list->count(); ++i)
            if (!fed.count(kwIntOf(list->objectAtIndex(i), "id"))) kept->addObject(list->objectAtIndex(i));
        // Copied after the new level and experience are set and before the old list is replaced.
        // From the next line on, list is no longer the state's list.
        VxData* entry = copyOf(target);
        kwAdopt(*dictChild(state, "equipmentColumn"), "equipments", kept);
        VxData* column = dictChild(result, "equipmentColumn");
        kwAppend(*arrayChild(*column, "equipments"), entry);
        VxData* removed = arrayChild(*column, "equipmentsRemoved");
        for (int id : fed) kwAppend(*removed, new VxData(id));
        return 0;
    });
}

// Applies what an item yields to the state and the answer, but does not take the item itself out
// of the bag. The buff, the pack and the single general or equipment are tested separately, so one
// item can yield more than one of them.
void KwGameServer::_giveItemContents(VxData& state, VxData& result, const KwServerItemRecord& itemRecord)
{
    const KwServerItemRecord* item = &itemRecord;
    const int typeID = item->id;
    // Buff items renew their buff.
    const char* buff = item->type == 1 ? "atkBuff" : item->type == 2 ? "defBuff" : item->type == 24 ? "protectExploitBuff" : nullptr;
    if (buff) {
        VxDict* record = new VxDict();
        kwSet(*record, "typeID", typeID);
        // A time limit of zero or less falls back to 3600 seconds, one hour.
        kwSet(*record, "remainSec", item->timeLimit > 0 ? item->timeLimit : 3600);
        kwSet(*record, "effect", item->value);
        // The copy for the answer is made before the state takes the record over. A buff that is
        // still running is replaced, and its remaining time is not added.
        VxData* copy = copyOf(record);
        kwAdopt(state, buff, record);
        kwAdopt(result, buff, copy);
    }
    // Packs hand out their silver, gold and contents.
    if (item->type == 17 || item->type == 18) {
        addSilverGold(state, result, item->silver, item->gold);
        // Each id is looked up among the items first and among the equipment second; an id found
        // in neither table is skipped. Items raise a counter, while equipment gets one entry with
        // its own id per piece.
        for (const auto& entry : item->contents) {
            if (_tables.item(entry.first)) {
                setCount(state, result, "cards", "cardBag", "cards", entry.first,
                         kwPlus(countOf(state, "cards", entry.first), entry.second));
            } else if (const KwServerEquipmentRecord* e = _tables.equipment(entry.first)) {
                for (int n = 0; n < entry.second; ++n) {
                    VxData* owned = equipment(nextEquipmentID(state), e->id);
                    kwAppend(*arrayChild(*dictChild(result, "equipmentColumn"), "equipments"), copyOf(owned));
                    kwAppend(*equipments(state), owned);
                }
            }
        }
    }
    // A general- or equipment-yielding item adds one.
    if (item->openCondition == 0 && _tables.firstGeneralType() != 0) {
        VxData* general = kwNewGeneral(nextGeneralID(state), _tables.firstGeneralType(), _tables);
        answerGenerals(result, {general});
        kwAppend(*generals(state), general);
    } else if (item->openCondition == 1 && _tables.equipment(300101)) {
        VxData* owned = equipment(nextEquipmentID(state), 300101);
        kwAppend(*arrayChild(*dictChild(result, "equipmentColumn"), "equipments"), copyOf(owned));
        kwAppend(*equipments(state), owned);
    }
}

KwRpcReply KwGameServer::_useChest(const KwRpcCall& call)
{
    int chestID = 0;
    if (!call.intParam("chestID", &chestID)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "chestID");
    return _change(call, [&](VxData& state, VxData& result) {
        const KwServerChestRecord* chest = _tables.chest(chestID);
        const int held = countOf(state, "chests", chestID);
        if (!chest || held <= 0) return KW_GAME_NO_CHEST;
        if (kwIntOf(&state, "level", 1) < chest->unlockLevel) return KW_GAME_CHEST_LOCKED;
        // Only the first entry of the chest's keys counts. Key 0 stands for a chest without keys,
        // which goes straight to the money branch.
        const int key = chest->keys.empty() ? 0 : chest->keys.begin()->first;
        const int need = chest->keys.empty() ? 0 : chest->keys.begin()->second;
        const int keys = key ? countOf(state, "cards", key) : 0;
        // Keys are used only when there are enough of them. With 3 needed, 5 held leave 2; with
        // only 2 held, none are taken and the full money price is due.
        if (key && keys >= need) {
            setCount(state, result, "cards", "cardBag", "cards", key, keys - need);
        } else {
            // Without keys the chest costs money of its kind.
            const char* money = chest->moneyCostType == 2 ? "gold" : "silver";
            // The price is checked before the first write of this branch, so a lord who can't pay
            // loses neither money nor the chest.
            if (kwIntOf(&state, money) < chest->moneyCostAmount)
                return static_cast<int>(chest->moneyCostType == 2 ? KW_GAME_LACK_GOLD : KW_GAME_LACK_SILVER);
            kwSet(state, money, kwIntOf(&state, money) - chest->moneyCostAmount);
            kwSet(result, money, kwIntOf(&state, money));
        }
        // Has to come before the award, because held was read at the start. If the last chest
        // awards another of its type, the count goes to 0 here and giveAward raises it to 1; in
        // the other order this line would wipe out the award.
        setCount(state, result, "chests", "chestBag", "chests", chestID, held - 1);
        for (const auto& entry : chest->contents) {
            if (entry.first == 998) addSilverGold(state, result, entry.second, 0);
            else if (entry.first == 997) addSilverGold(state, result, 0, entry.second);
            else if (_tables.item(entry.first))
                setCount(state, result, "cards", "cardBag", "cards", entry.first,
                         kwPlus(countOf(state, "cards", entry.first), entry.second));
        }
        // The award the lord's scenario has the chest hand out, shown as the chest's award.
        if (VxData* award = KwServerScenario::takeChestAward(state)) {
            // The fields are read out first because the award is released on the next line and
            // must not be touched after that.
            const int type = kwIntOf(award, "type"), typeID = kwIntOf(award, "typeID"), amount = kwIntOf(award, "amount", 1);
            award->release();
            giveAward(_tables, state, result, type, typeID, amount);
            // giveAward has already put the changed camp, column, bag or money into the answer;
            // this entry only names the award for display.
            VxDict* shown = new VxDict();
            kwSet(*shown, "type", type);
            kwSet(*shown, "id", 0);
            kwSet(*shown, "typeID", typeID);
            kwSet(*shown, "amount", amount);
            kwAdopt(result, "award", shown);
        }
        return 0;
    });
}
