// Sample game server: the methods of raising generals: arming, star upgrades by pill or by
// sacrifice, quality upgrades and their purchase back, decomposition into souls, random-skill
// resets, formation groups and the tutorial's free general.
//
// The generals live in the state's "generalCamp" "generals" list, bag items in "cards", the
// formation groups in "battles" (a dictionary "0" to "3" of lists of {"genID", "weaponID",
// "armorID", "armedIndex"}) with the group in use in "battleIndex" and the groups opened for
// gold in "battleUnlockInfo" (four flags). An answer carries
// the changed generals first in "generalCamp" "generals" (the upgraded one at the head), the
// ids given up in "generalCamp" "generalsRemoved", and the changed items in "cardBag".
#include "KwGameServer.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "KwServerValues.h"

namespace {

// Each handler follows one path: read the parameters, then hand _change a lambda that finds the
// general or group in the state, refuses with a non-zero code or goes on to pay, changes the state
// and fills the answer, and returns 0. The helpers write a balance or bag count to state and
// answer together, so the two show the same totals. Prices and needs come from _tables. The camp's
// "armedIndex" values and the group in use describe the same line-up, so code that changes one
// must also change the other. Generals are passed as pointers into the camp list, which matters
// whenever that list is rebuilt.
constexpr int STAR_PILL = 521001;
constexpr int WAKE_COIN = 514001;
// _decomposeGeneral picks among the three soul items by star: five and above give SOUL_HIGH, four
// SOUL_MIDDLE, three SOUL_LOW.
constexpr int SOUL_HIGH = 522003;
constexpr int SOUL_MIDDLE = 522002;
constexpr int SOUL_LOW = 522001;
// Refusals the game maps to their own messages.
constexpr int LACK_STAR_PILL = -170001;
constexpr int LACK_SOUL = -30016;
// Group keys run from "0" to "3". The cost table and the flag list of _unlockBattleByGold have
// this same length, so a change here needs a matching cost entry.
constexpr int GROUPS = 4;

VxData* generalList(VxData& state)
{
    VxData* camp = kwMadeChild(state, "generalCamp", VX_DICT);
    VxData* list = kwMadeChild(*camp, "generals", VX_ARRAY);
    return list;
}

// Returns the first general with the id, or null. The pointer is borrowed from the camp list: it
// is not retained here, so a caller that replaces the list must hold its own reference first.
VxData* findGeneral(VxData& state, int id)
{
    VxData* list = generalList(state);
    for (std::size_t i = 0; i < list->count(); ++i) {
        if (kwIntOf(list->objectAtIndex(i), "id") == id) return list->objectAtIndex(i);
    }
    return nullptr;
}

// Unlike setCard this leaves the state untouched; an item the bag has no entry for counts as 0.
int cardCount(const VxData& state, int typeID)
{
    return kwIntOf(state.objectForKey("cards"), std::to_string(typeID).c_str());
}

// Sets the bag count and lists the item in the answer's "cardBag".
void setCard(VxData& state, int typeID, int amount, VxData& result)
{
    // The amount is the new total, not the change. With 5 pills and a need of 3 the caller passes
    // 2, and both the state and the answer then say 2.
    VxData* cards = kwMadeChild(state, "cards", VX_DICT);
    kwSet(*cards, std::to_string(typeID).c_str(), amount);
    VxData* bag = kwChild(result, "cardBag", VX_DICT);
    // Only the first item of an answer creates the bag. Later calls append to it, so a
    // decomposition that yields two kinds of souls lists both.
    if (!bag) {
        kwAdopt(result, "cardBag", new VxDict());
        bag = kwChild(result, "cardBag", VX_DICT);
        kwAdopt(*bag, "cards", new VxArray());
    }
    VxDict* card = new VxDict();
    kwSet(*card, "typeID", typeID);
    kwSet(*card, "amount", amount);
    kwAppend(*kwChild(*bag, "cards", VX_ARRAY), card);
}

// Returns 0 when paid, so callers can write "if (int code = payGold(...)) return code;". Gold
// equal to the price is enough: 20 gold at a price of 20 leaves 0.
int payGold(VxData& state, int price, VxData& result)
{
    int gold = kwIntOf(&state, "gold");
    // A negative price is refused too, since subtracting it would raise the lord's gold.
    if (price < 0 || gold < price) return KW_GAME_LACK_GOLD;
    kwSet(state, "gold", gold - price);
    kwSet(result, "gold", gold - price);
    return 0;
}

// The answer's camp part: the changed generals (first the one the request is about) and the
// removed ids.
void answerGenerals(VxData& result, const std::vector<VxData*>& changed, const std::vector<int>& removed)
{
    VxDict* camp = new VxDict();
    VxArray* list = new VxArray();
    for (VxData* general : changed) list->addObject(general);
    kwAdopt(*camp, "generals", list);
    // "generalsRemoved" appears only when ids were given up, while "generals" is present even when
    // empty, as after a decomposition.
    if (!removed.empty()) {
        VxArray* gone = new VxArray();
        for (int id : removed) kwAppend(*gone, new VxData(id));
        kwAdopt(*camp, "generalsRemoved", gone);
    }
    kwAdopt(result, "generalCamp", camp);
}

// The ids of an array param; false when it is missing or holds anything but whole numbers.
bool idsParam(const KwRpcCall& call, const char* key, std::vector<int>* out)
{
    const VxData* list = call.param(key);
    // An empty array passes and leaves the output empty, so callers must check the count
    // themselves: _decomposeGeneral refuses an empty list, and _upgradeStarByGeneral compares the
    // size with the number needed.
    if (!list || !list->isArray()) return false;
    for (std::size_t i = 0; i < list->count(); ++i) {
        const VxData* id = list->objectAtIndex(i);
        // The value must equal its own integer form: 7 passes, 7.5 does not. On failure the output
        // may already hold the earlier ids, so it must not be used then.
        if (!id->isNumber() || id->number != static_cast<double>(id->integer)) return false;
        out->push_back(id->integer);
    }
    return true;
}

// Looks through all four groups, not just the one in use. A general can sit in an idle group while
// its "armedIndex" is -1, and giving it up would leave that group pointing at a missing id.
bool usedInGroup(const VxData& state, int id)
{
    const VxData* groups = state.objectForKey("battles");
    for (int g = 0; groups && groups->isDict() && g < GROUPS; ++g) {
        const VxData* members = groups->objectForKey(std::to_string(g));
        for (std::size_t i = 0; members && members->isArray() && i < members->count(); ++i) {
            if (kwIntOf(members->objectAtIndex(i), "genID") == id) return true;
        }
    }
    return false;
}

// Takes the generals out of the camp list.
void removeGenerals(VxData& state, const std::vector<int>& ids)
{
    VxData* list = generalList(state);
    VxArray* kept = new VxArray();
    for (std::size_t i = 0; i < list->count(); ++i) {
        VxData* general = list->objectAtIndex(i);
        // The remaining generals keep their order, and ids that match no general are ignored.
        if (std::find(ids.begin(), ids.end(), kwIntOf(general, "id")) == ids.end()) kept->addObject(general);
    }
    // The new list already holds the kept generals when it replaces the old one. Pointers to the
    // generals left out must not be used after this unless they were retained.
    kwAdopt(*kwChild(state, "generalCamp", VX_DICT), "generals", kept);
}

// The groups' answer part: all four groups, the one in use and the open flags.
void answerGroups(VxData& state, VxData& result)
{
    // A state without groups or flags simply leaves these keys out of the answer.
    if (VxData* groups = state.objectForKey("battles")) result.setObject(groups, "battles");
    kwSet(result, "battleIndex", kwIntOf(&state, "battleIndex"));
    if (VxData* open = state.objectForKey("battleUnlockInfo")) result.setObject(open, "battleUnlockInfo");
}

// Fills in only the missing groups and keeps those that exist, so it can be called on any request
// before a group is read or replaced.
VxData* groupsOf(VxData& state)
{
    VxData* groups = kwMadeChild(state, "battles", VX_DICT);
    for (int g = 0; g < GROUPS; ++g) {
        if (!kwChild(*groups, std::to_string(g).c_str(), VX_ARRAY)) kwAdopt(*groups, std::to_string(g).c_str(), new VxArray());
    }
    return groups;
}

// The formation group in use, 0 when the state names none or one out of range.
int groupInUse(const VxData& state)
{
    int index = kwIntOf(&state, "battleIndex");
    return index >= 0 && index < GROUPS ? index : 0;
}

} // namespace

void KwGameServer::_attachRaising(KwRpcCore& core, const std::string& path)
{
    const std::pair<const char*, KwRpcReply (KwGameServer::*)(const KwRpcCall&)> methods[] = {
        {"armGeneral", &KwGameServer::_armGeneral},
        {"upgradeStarByItem", &KwGameServer::_upgradeStarByItem},
        {"upgradeStarByGeneral", &KwGameServer::_upgradeStarByGeneral},
        {"upgradeQuality", &KwGameServer::_upgradeQuality},
        {"upgradeQualityByGold", &KwGameServer::_upgradeQualityByGold},
        {"decomposeGeneral", &KwGameServer::_decomposeGeneral},
        {"newRandomSkill", &KwGameServer::_newRandomSkill},
        {"exchangeBattle", &KwGameServer::_exchangeBattle},
        {"unlockBattleByGold", &KwGameServer::_unlockBattleByGold},
        {"provideCardForTutorial", &KwGameServer::_provideCardForTutorial},
    };
    for (const auto& entry : methods) {
        // The member pointer is copied into the lambda because the methods table is local and gone
        // once this function returns. The lambda also keeps this, so the server must outlive the
        // handlers.
        auto member = entry.second;
        core.rpc(path, entry.first, [this, member](const KwRpcCall& call) { return (this->*member)(call); });
    }
}

KwRpcReply KwGameServer::_armGeneral(const KwRpcCall& call)
{
    int id = 0;
    int index = 0;
    if (!call.intParam("generalID", &id) || !call.intParam("index", &index)) {
        return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "generalID, index");
    }
    return _change(call, [&](VxData& state, VxData& result) {
        VxData* general = findGeneral(state, id);
        // Slots run from 0 to 8. An index of -1 is refused, so this method cannot disarm a general
        // directly; one loses its slot when another takes it.
        if (!general || index < 0 || index > 8) return static_cast<int>(KW_GAME_REFUSED);
        // The requested general goes first, as answerGenerals expects; a general pushed out of the
        // slot follows it.
        std::vector<VxData*> changed{general};
        VxData* list = generalList(state);
        for (std::size_t i = 0; i < list->count(); ++i) {
            VxData* other = list->objectAtIndex(i);
            // Any other general in the slot is disarmed. If general 7 stands in slot 2 and general
            // 9 is armed there, 7 drops to -1 and the answer lists 9, then 7.
            if (other != general && kwIntOf(other, "armedIndex", -1) == index) {
                kwSet(*other, "armedIndex", -1);
                changed.push_back(other);
            }
        }
        kwSet(*general, "armedIndex", index);
        // The group in use holds the line-up the game shows: the general takes the slot there.
        VxData* groups = groupsOf(state);
        const std::string inUse = std::to_string(groupInUse(state));
        VxData* group = kwChild(*groups, inUse.c_str(), VX_ARRAY);
        VxArray* members = new VxArray();
        for (std::size_t i = 0; group && i < group->count(); ++i) {
            VxData* member = group->objectAtIndex(i);
            // Drops both the general's earlier entry and the entry of the slot's former holder.
            // Without the first test a general that moves from slot 1 to slot 2 would be listed
            // twice; without the second, two generals would share slot 2.
            if (kwIntOf(member, "genID") != id && kwIntOf(member, "armedIndex", -1) != index) members->addObject(member);
        }
        VxDict* member = new VxDict();
        kwSet(*member, "genID", id);
        // The group entry takes its equipment from what the general carries at this moment.
        kwSet(*member, "weaponID", kwIntOf(general, "weapon"));
        kwSet(*member, "armorID", kwIntOf(general, "armor"));
        kwSet(*member, "armedIndex", index);
        kwAppend(*members, member);
        kwAdopt(*groups, inUse.c_str(), members);
        // Must come after the rebuilt group is stored, so that the answer carries the new line-up.
        answerGroups(state, result);
        answerGenerals(result, changed, {});
        return 0;
    });
}

KwRpcReply KwGameServer::_upgradeStarByItem(const KwRpcCall& call)
{
    int id = 0;
    if (!call.intParam("generalID", &id)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "generalID");
    return _change(call, [&](VxData& state, VxData& result) {
        VxData* general = findGeneral(state, id);
        const KwServerGeneral* type = general ? _tables.general(kwIntOf(general, "typeID")) : nullptr;
        // Zero in afterStarUpgrade means there is no further star. The next kind must also have a
        // table entry, or the general would end with a type that later lookups cannot find.
        if (!type || type->afterStarUpgrade == 0 || !_tables.general(type->afterStarUpgrade)) {
            return static_cast<int>(KW_GAME_REFUSED);
        }
        int pills = cardCount(state, STAR_PILL);
        if (pills < type->starItemNeed) return LACK_STAR_PILL;
        setCard(state, STAR_PILL, pills - type->starItemNeed, result);
        // A star upgrade starts the general's quality over.
        bool lostQuality = kwIntOf(general, "quality", 1) > 1;
        // The type pointer still describes the old kind after this, so the pill need had to be
        // read from it beforehand.
        kwSet(*general, "typeID", type->afterStarUpgrade);
        kwSet(*general, "quality", 1);
        // It is a general of its new kind now, with that kind's skills.
        kwGiveKindSkills(*general, _tables);
        // Set only when there was quality to lose: a general of quality 3 raises the flag, one of
        // quality 1 does not. That is why the old quality is read before the reset to 1.
        if (lostQuality) kwSet(result, "isNeedToUpgradeQuality", 1);
        // Read after kwGiveKindSkills, so the answer names the skill the general has now; the key
        // is left out when that is 0.
        if (int skill = kwIntOf(general, "randomSkillTypeID")) kwSet(result, "randomSkillID", skill);
        answerGenerals(result, {general}, {});
        return 0;
    });
}

KwRpcReply KwGameServer::_upgradeStarByGeneral(const KwRpcCall& call)
{
    int id = 0;
    std::vector<int> costs;
    if (!call.intParam("generalID", &id) || !idsParam(call, "costGeneralIDs", &costs)) {
        return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "generalID, costGeneralIDs");
    }
    return _change(call, [&](VxData& state, VxData& result) {
        VxData* general = findGeneral(state, id);
        const KwServerGeneral* type = general ? _tables.general(kwIntOf(general, "typeID")) : nullptr;
        if (!type || type->afterStarUpgrade == 0 || !_tables.general(type->afterStarUpgrade)) {
            return static_cast<int>(KW_GAME_REFUSED);
        }
        std::set<int> distinct(costs.begin(), costs.end());
        // The set exposes repeated ids: {5, 5} shrinks to one element and is refused, so one
        // general cannot count as two sacrifices. The count must match the need exactly; extra
        // generals are refused as well.
        if (distinct.size() != costs.size() || static_cast<int>(costs.size()) != type->starGeneralNeed) {
            return static_cast<int>(KW_GAME_REFUSED);
        }
        // Every sacrifice is checked before the upgrade begins, so a bad id late in the list does
        // not leave a half-done trade.
        for (int cost : costs) {
            // The general being upgraded cannot pay for itself: its own id becomes null here and
            // fails the next test.
            VxData* given = cost == id ? nullptr : findGeneral(state, cost);
            const KwServerGeneral* givenType = given ? _tables.general(kwIntOf(given, "typeID")) : nullptr;
            // A sacrifice must have the same star as the general, belong to no group and hold no
            // slot.
            if (!givenType || givenType->star != type->star || usedInGroup(state, cost) ||
                kwIntOf(given, "armedIndex", -1) >= 0) {
                return static_cast<int>(KW_GAME_REFUSED);
            }
        }
        bool lostQuality = kwIntOf(general, "quality", 1) > 1;
        kwSet(*general, "typeID", type->afterStarUpgrade);
        kwSet(*general, "quality", 1);
        // It is a general of its new kind now, with that kind's skills.
        kwGiveKindSkills(*general, _tables);
        if (lostQuality) kwSet(result, "isNeedToUpgradeQuality", 1);
        if (int skill = kwIntOf(general, "randomSkillTypeID")) kwSet(result, "randomSkillID", skill);
        general->retain(); // stays alive while the list is rebuilt
        removeGenerals(state, costs);
        answerGenerals(result, {general}, costs);
        // Balances the retain above, after the answer has taken the general.
        general->release();
        return 0;
    });
}

KwRpcReply KwGameServer::_upgradeQuality(const KwRpcCall& call)
{
    int id = 0;
    if (!call.intParam("generalID", &id)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "generalID");
    return _change(call, [&](VxData& state, VxData& result) {
        VxData* general = findGeneral(state, id);
        const KwServerGeneral* type = general ? _tables.general(kwIntOf(general, "typeID")) : nullptr;
        int quality = kwIntOf(general, "quality", 1);
        // The needs are keyed by the current quality and give the soul item and its amount.
        // Without a type the iterator is only a placeholder, so the test for a null type has to
        // stay first in the condition below.
        auto need = type ? type->qualityNeeds.find(quality) : std::map<int, std::pair<int, int>>::const_iterator();
        // A quality with no entry, or with item 0, cannot be raised any further.
        if (!type || need == type->qualityNeeds.end() || need->second.first == 0) {
            return static_cast<int>(KW_GAME_REFUSED);
        }
        int have = cardCount(state, need->second.first);
        if (have < need->second.second) return LACK_SOUL;
        // With a need of 20 and 25 souls in the bag, 5 remain and the quality goes up by one.
        setCard(state, need->second.first, have - need->second.second, result);
        kwSet(*general, "quality", quality + 1);
        if (int skill = kwIntOf(general, "randomSkillTypeID")) kwSet(result, "randomSkillID", skill);
        answerGenerals(result, {general}, {});
        return 0;
    });
}

KwRpcReply KwGameServer::_upgradeQualityByGold(const KwRpcCall& call)
{
    int id = 0;
    int quality = 0;
    int skill = 0;
    if (!call.intParam("generalID", &id) || !call.intParam("originQuality", &quality) ||
        !call.intParam("originRandomSkill", &skill)) {
        return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "generalID, originQuality, originRandomSkill");
    }
    return _change(call, [&](VxData& state, VxData& result) {
        VxData* general = findGeneral(state, id);
        const KwServerGeneral* type = general ? _tables.general(kwIntOf(general, "typeID")) : nullptr;
        int current = kwIntOf(general, "quality", 1);
        if (!type || quality <= current || quality > 4) return static_cast<int>(KW_GAME_REFUSED);
        // A three-star general of quality 1 looks up "star_3_reborn_qualityup_1_2".
        std::string price = "star_" + std::to_string(type->star) + "_reborn_qualityup_" + std::to_string(current) +
                            "_" + std::to_string(current + 1);
        // Payment comes before the writes below, so a lord short of gold keeps the general as it
        // was.
        if (int code = payGold(state, _tables.config(price, 0), result)) return code;
        kwSet(*general, "quality", quality);
        kwSet(*general, "randomSkillTypeID", skill);
        answerGenerals(result, {general}, {});
        return 0;
    });
}

KwRpcReply KwGameServer::_decomposeGeneral(const KwRpcCall& call)
{
    std::vector<int> costs;
    if (!idsParam(call, "costGeneralIDs", &costs) || costs.empty()) {
        return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "costGeneralIDs");
    }
    return _change(call, [&](VxData& state, VxData& result) {
        std::set<int> distinct(costs.begin(), costs.end());
        // A repeated id would be charged and rewarded twice for a single general.
        if (distinct.size() != costs.size()) return static_cast<int>(KW_GAME_REFUSED);
        int silverCost = 0;
        std::map<int, int> souls; // soul item -> amount
        // This loop only checks and adds up. Silver, souls and camp are touched after every
        // general has passed, so one refused general stops the whole request.
        for (int id : costs) {
            VxData* general = findGeneral(state, id);
            const KwServerGeneral* type = general ? _tables.general(kwIntOf(general, "typeID")) : nullptr;
            // Generals below three stars cannot be decomposed, nor can those in a slot or in any
            // group.
            if (!type || type->star < 3 || usedInGroup(state, id) || kwIntOf(general, "armedIndex", -1) >= 0) {
                return static_cast<int>(KW_GAME_REFUSED);
            }
            // Stars above 6 use the six-star cost, so the keys asked for run from
            // "star_3_split_cost" to "star_6_split_cost".
            silverCost += _tables.config("star_" + std::to_string(std::min(type->star, 6)) + "_split_cost", 0);
            // The rarer the general, the finer its souls.
            int soul = type->star >= 5 ? SOUL_HIGH : type->star == 4 ? SOUL_MIDDLE : SOUL_LOW;
            // Ten souls per quality level, summed per item: two four-star generals of quality 1
            // and 3 give 10 + 30 = 40 middle souls.
            souls[soul] += 10 * kwIntOf(general, "quality", 1);
        }
        int silver = kwIntOf(&state, "silver");
        if (silver < silverCost) return static_cast<int>(KW_GAME_LACK_SILVER);
        kwSet(state, "silver", silver - silverCost);
        kwSet(result, "silver", silver - silverCost);
        VxArray* awards = new VxArray();
        for (const auto& soul : souls) {
            // The bag entry shows the new total and the award only the gain: with 5 souls in the
            // bag and 40 won, "cardBag" says 45 and "awards" says 40.
            setCard(state, soul.first, cardCount(state, soul.first) + soul.second, result);
            VxDict* award = new VxDict();
            kwSet(*award, "typeID", soul.first);
            kwSet(*award, "amount", soul.second);
            kwAppend(*awards, award);
        }
        kwAdopt(result, "awards", awards);
        kwSet(result, "silverCost", silverCost);
        kwSet(result, "feikaValue", 0);
        removeGenerals(state, costs);
        // No general is left to show as changed, so the answer carries only the removed ids.
        answerGenerals(result, {}, costs);
        return 0;
    });
}

KwRpcReply KwGameServer::_newRandomSkill(const KwRpcCall& call)
{
    int id = 0;
    if (!call.intParam("generalID", &id)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "generalID");
    return _change(call, [&](VxData& state, VxData& result) {
        VxData* general = findGeneral(state, id);
        const std::vector<int>& skills = _tables.randomSkills();
        // An empty skill list must be refused here, before anything is paid, because the draw
        // below takes a remainder by its size.
        if (!general || skills.empty()) return static_cast<int>(KW_GAME_REFUSED);
        int coins = cardCount(state, WAKE_COIN);
        // A coin is spent first; gold is charged only when the bag has none, at "randomskill_cost"
        // or 20 when that is not configured.
        if (coins > 0) {
            setCard(state, WAKE_COIN, coins - 1, result);
        } else if (int code = payGold(state, _tables.config("randomskill_cost", 20), result)) {
            return code;
        }
        // The draw does not exclude the current skill, so a paid reset can return the same one.
        int skill = skills[static_cast<std::size_t>(std::rand()) % skills.size()];
        kwSet(*general, "randomSkillTypeID", skill);
        answerGenerals(result, {general}, {});
        return 0;
    });
}

KwRpcReply KwGameServer::_exchangeBattle(const KwRpcCall& call)
{
    int index = 0;
    if (!call.intParam("upBattleIndex", &index)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "upBattleIndex");
    return _change(call, [&](VxData& state, VxData& result) {
        if (index < 0 || index >= GROUPS) return static_cast<int>(KW_GAME_REFUSED);
        VxData* groups = groupsOf(state);
        kwSet(state, "battleIndex", index);
        // The generals' slots follow the new group; the answer lists those that moved (the
        // game rebuilds its slots from the group whenever an answer lists generals).
        const VxData* group = groups->objectForKey(std::to_string(index));
        // If the new group puts general 7 in slot 3 and leaves out general 8, which held slot 1,
        // then 7 moves to 3, 8 drops to -1, and both are listed.
        std::vector<VxData*> changed;
        VxData* list = generalList(state);
        for (std::size_t i = 0; i < list->count(); ++i) {
            VxData* general = list->objectAtIndex(i);
            // A general that the new group does not name keeps this -1 and is thereby disarmed.
            int slot = -1;
            for (std::size_t m = 0; group && m < group->count(); ++m) {
                if (kwIntOf(group->objectAtIndex(m), "genID") == kwIntOf(general, "id"))
                    slot = kwIntOf(group->objectAtIndex(m), "armedIndex", -1);
            }
            // Generals whose slot stays the same are neither written nor listed.
            if (kwIntOf(general, "armedIndex", -1) == slot) continue;
            kwSet(*general, "armedIndex", slot);
            changed.push_back(general);
        }
        answerGroups(state, result);
        answerGenerals(result, changed, {});
        return 0;
    });
}

KwRpcReply KwGameServer::_unlockBattleByGold(const KwRpcCall& call)
{
    int index = 0;
    if (!call.intParam("battleIndex", &index)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "battleIndex");
    return _change(call, [&](VxData& state, VxData& result) {
        static const char* const costs[GROUPS] = {nullptr, "second_card_cost", "third_card_cost", "fourth_card_cost"};
        // Group 0 is never for sale, so the null at the head of the cost table is not reached. The
        // others may be opened in any order.
        if (index < 1 || index >= GROUPS) return static_cast<int>(KW_GAME_REFUSED);
        // A missing or short flag list is padded to four entries below, with the first flag 1 and
        // the others 0.
        VxData* open = kwMadeChild(state, "battleUnlockInfo", VX_ARRAY);
        while (open->count() < GROUPS) kwAppend(*open, new VxData(open->count() == 0 ? 1 : 0));
        // A group already open is refused before payment, so it is not charged twice.
        if (open->objectAtIndex(static_cast<std::size_t>(index))->integer != 0) return static_cast<int>(KW_GAME_REFUSED);
        if (int code = payGold(state, _tables.config(costs[index], 0), result)) return code;
        VxArray* flags = new VxArray();
        for (std::size_t i = 0; i < GROUPS; ++i) {
            // Opening group 2 turns {1, 0, 0, 0} into {1, 0, 1, 0}.
            int flag = i == static_cast<std::size_t>(index) ? 1 : open->objectAtIndex(i)->integer;
            kwAppend(*flags, new VxData(flag));
        }
        // The old flag list is replaced here, so the open pointer must not be used after this
        // line.
        kwAdopt(state, "battleUnlockInfo", flags);
        // Ensures that all four group lists exist before the answer shows them.
        groupsOf(state);
        answerGroups(state, result);
        return 0;
    });
}

KwRpcReply KwGameServer::_provideCardForTutorial(const KwRpcCall& call)
{
    int tutorialID = 0;
    if (!call.intParam("tutorialID", &tutorialID)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "tutorialID");
    return _change(call, [&](VxData& state, VxData& result) {
        // Once only: the tutorial's general is a copy of the lord's first general's type.
        if (kwIntOf(&state, "_tutorialCardGiven")) return static_cast<int>(KW_GAME_REFUSED);
        VxData* list = generalList(state);
        // Without a first general there is no type to copy. The given flag is still unset at this
        // point, so the lord can ask again later.
        if (list->count() == 0) return static_cast<int>(KW_GAME_REFUSED);
        VxData* general = kwNewGeneral(kwNextID(list), kwIntOf(list->objectAtIndex(0), "typeID"), _tables);
        list->addObject(general);
        kwSet(state, "_tutorialCardGiven", 1);
        answerGenerals(result, {general}, {});
        // Drops this method's own reference; the camp list keeps the new general alive.
        general->release();
        return 0;
    });
}
