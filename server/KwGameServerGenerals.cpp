// Sample game server: the methods of generals: recruiting ("huntGeneral") and feeding other
// generals to one for experience ("upgradeGeneral"), by the general, trader and card level
// tables of the server's table folder.
//
// Recruiting pays the trader's price (the very first hunt of a lord is free) and counts the
// hunt; every fourth hunt gives a rubbish card worth half the price in silver, the others a
// new general whose star runs through the trader's range and whose type runs through the
// types of that star (camp 5 left out). Feeding checks that every card is owned, is not the
// fed general and stands in no slot or formation group, takes the silver the client shows and
// adds the experience the client shows, raising the level by the card level table.
#include "KwGameServer.h"

#include <algorithm>
#include <map>
#include <vector>

#include "KwServerValues.h"

namespace {

const int kGodCamp = 5;
const int kRejected = -30004;

// The general types a trader can bring at the star, ascending ids, camp 5 left out; the
// lowest star that has any when the star has none.
std::vector<int> huntableTypes(const KwServerTables& tables, int star)
{
    std::map<int, std::vector<int>> byStar;
    for (const auto& entry : tables.generals()) {
        if (entry.second.camp != kGodCamp) byStar[entry.second.star].push_back(entry.first);
    }
    auto found = byStar.find(star);
    if (found == byStar.end() || found->second.empty()) found = byStar.begin();
    return found == byStar.end() ? std::vector<int>() : found->second;
}

VxData* ownedGeneral(VxData& state, int id)
{
    VxData* camp = kwChild(state, "generalCamp", VX_DICT);
    VxData* generals = camp ? kwChild(*camp, "generals", VX_ARRAY) : nullptr;
    for (std::size_t i = 0; generals && i < generals->count(); ++i) {
        VxData* g = generals->objectAtIndex(i);
        if (kwIntOf(g, "id") == id) return g;
    }
    return nullptr;
}

// Whether a formation group of the state lists the general.
bool inAGroup(const VxData& state, int id)
{
    const VxData* groups = state.objectForKey("battles");
    if (!groups || !groups->isDict()) return false;
    for (const std::string& key : groups->allKeys()) {
        const VxData* group = groups->objectForKey(key);
        for (std::size_t i = 0; group && group->isArray() && i < group->count(); ++i) {
            if (kwIntOf(group->objectAtIndex(i), "genID") == id) return true;
        }
    }
    return false;
}

// A configuration number by star, the star kept within 1 to top.
int byStar(const KwServerTables& tables, const char* prefix, int star, int top)
{
    int s = star >= 1 && star <= top ? star : top;
    return tables.config(prefix + std::to_string(s), 0);
}

VxDict* copyOf(const VxData* general)
{
    VxDict* copy = new VxDict();
    for (const std::string& key : general->allKeys()) copy->setObject(general->objectForKey(key), key);
    return copy;
}

} // namespace

void KwGameServer::_attachGenerals(KwRpcCore& core, const std::string& path)
{
    core.rpc(path, "huntGeneral", [this](const KwRpcCall& call) { return _huntGeneral(call); });
    core.rpc(path, "upgradeGeneral", [this](const KwRpcCall& call) { return _upgradeGeneral(call); });
}

KwRpcReply KwGameServer::_huntGeneral(const KwRpcCall& call)
{
    int traderID = 0;
    if (!call.intParam("traderID", &traderID)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "traderID");
    return _change(call, [&](VxData& state, VxData& result) {
        const KwServerHunt* hunt = _tables.hunt(traderID);
        if (!hunt) return static_cast<int>(KW_GAME_REFUSED);
        // A lord without a list has the first trader.
        const VxData* unlocked = state.objectForKey("huntIDs");
        bool open = !unlocked ? hunt == _tables.firstHunt() : false;
        for (std::size_t i = 0; unlocked && i < unlocked->count(); ++i)
            if (unlocked->objectAtIndex(i)->integer == traderID) open = true;
        if (!open) return static_cast<int>(KW_GAME_REFUSED);
        int count = kwIntOf(&state, "huntCnt");
        int silver = kwIntOf(&state, "silver");
        int price = count == 0 ? 0 : hunt->price;
        if (silver < price) return static_cast<int>(KW_GAME_LACK_SILVER);
        silver -= price;
        int n = count + 1;
        kwSet(state, "huntCnt", n);
        kwSet(result, "huntCnt", n);
        if (n % 4 == 0) {
            int silverAdd = std::max(1, hunt->price / 2);
            silver += silverAdd;
            kwSet(result, "silverAdd", silverAdd);
        } else {
            int range = hunt->highestStar - hunt->lowestStar + 1;
            int star = hunt->lowestStar + n % range;
            const std::vector<int> types = huntableTypes(_tables, star);
            if (types.empty()) return static_cast<int>(KW_GAME_REFUSED);
            int typeID = types[static_cast<std::size_t>(n) % types.size()];
            VxData* camp = kwMadeChild(state, "generalCamp", VX_DICT);
            VxData* generals = kwMadeChild(*camp, "generals", VX_ARRAY);
            VxData* general = kwNewGeneral(kwNextID(generals), typeID, _tables);
            VxDict* answerCamp = new VxDict();
            VxArray* gained = new VxArray();
            kwAppend(*gained, copyOf(general));
            kwAdopt(*answerCamp, "generals", gained);
            kwAppend(*generals, general);
            kwAdopt(result, "generalCamp", answerCamp);
            kwSet(result, "silverAdd", 0);
        }
        kwSet(state, "silver", silver);
        kwSet(result, "silver", silver);
        return 0;
    });
}

KwRpcReply KwGameServer::_upgradeGeneral(const KwRpcCall& call)
{
    int generalID = 0;
    const VxData* costs = call.params ? call.params->objectForKey("costGeneralIDs") : nullptr;
    if (!call.intParam("generalID", &generalID) || !costs || !costs->isArray() || costs->count() == 0) {
        return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "generalID, costGeneralIDs");
    }
    std::vector<int> ids;
    for (std::size_t i = 0; i < costs->count(); ++i) {
        const VxData* id = costs->objectAtIndex(i);
        if (!id->isNumber()) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "costGeneralIDs");
        if (std::find(ids.begin(), ids.end(), id->integer) == ids.end()) ids.push_back(id->integer);
    }
    return _change(call, [&](VxData& state, VxData& result) {
        VxData* fed = ownedGeneral(state, generalID);
        const KwServerGeneral* fedType = fed ? _tables.general(kwIntOf(fed, "typeID")) : nullptr;
        int maxLevel = _tables.config("general_max_level", 60);
        if (!fed || !fedType || kwIntOf(fed, "level", 1) >= maxLevel) return kRejected;
        int cost = 0;
        int gained = 0;
        for (int id : ids) {
            VxData* card = ownedGeneral(state, id);
            const KwServerGeneral* type = card ? _tables.general(kwIntOf(card, "typeID")) : nullptr;
            if (!card || id == generalID || !type || kwIntOf(card, "armedIndex", -1) >= 0 ||
                inAGroup(state, id)) {
                return kRejected;
            }
            cost += byStar(_tables, "upgrade_cost_", fedType->star, 6) + byStar(_tables, "card_cost_", type->star, 6);
            int below = 0;
            for (int l = 1; l < kwIntOf(card, "level", 1); ++l) below += _tables.cardLevelExp(l);
            int keep = _tables.config("upgrade_decrease_rate_" + std::to_string(type->star), 0);
            gained += type->exp + keep * (below + kwIntOf(card, "exp")) / 100;
        }
        int silver = kwIntOf(&state, "silver");
        if (silver < cost) return static_cast<int>(KW_GAME_LACK_SILVER);
        kwSet(state, "silver", silver - cost);
        kwSet(result, "silver", silver - cost);

        int level = kwIntOf(fed, "level", 1);
        int exp = kwPlus(kwIntOf(fed, "exp"), gained);
        while (level < maxLevel && _tables.cardLevelExp(level) > 0 && exp >= _tables.cardLevelExp(level)) {
            exp -= _tables.cardLevelExp(level);
            ++level;
        }
        if (level >= maxLevel) exp = 0;
        kwSet(*fed, "level", level);
        kwSet(*fed, "exp", exp);

        VxDict* answerCamp = new VxDict();
        VxArray* changed = new VxArray();
        kwAppend(*changed, copyOf(fed));
        kwAdopt(*answerCamp, "generals", changed);
        VxArray* removed = new VxArray();
        for (int id : ids) kwAppend(*removed, new VxData(id));
        // The state keeps the generals that were not fed.
        VxData* camp = kwChild(state, "generalCamp", VX_DICT);
        VxData* generals = kwChild(*camp, "generals", VX_ARRAY);
        VxArray* kept = new VxArray();
        for (std::size_t i = 0; generals && i < generals->count(); ++i) {
            VxData* g = generals->objectAtIndex(i);
            if (std::find(ids.begin(), ids.end(), kwIntOf(g, "id")) == ids.end()) kept->addObject(g);
        }
        kwAdopt(*camp, "generals", kept);
        kwAdopt(*answerCamp, "generalsRemoved", removed);
        kwAdopt(result, "generalCamp", answerCamp);
        return 0;
    });
}
