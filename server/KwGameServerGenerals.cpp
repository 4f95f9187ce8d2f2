// Sample game server: the methods of generals: recruiting ("huntGeneral") and feeding other
// generals to one for experience ("upgradeGeneral"). The general, trader and card level tables
// are read once per table folder from the same folder as the other tables.
//
// Recruiting pays the trader's price (the very first hunt of a lord is free) and counts the
// hunt; every fourth hunt gives a rubbish card worth half the price in silver, the others a
// new general whose star runs through the trader's range and whose type runs through the
// types of that star (camp 5 left out). Feeding checks that every card is owned, is not the
// fed general and stands in no slot or formation group, takes the silver the client shows and
// adds the experience the client shows, raising the level by the card level table.
#include "KwGameServer.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

#include "KwServerValues.h"
#include "Log.h"

namespace {

const int kGodCamp = 5;
const int kRejected = -30004;

struct ServerGeneralType {
    int star = 0;
    int camp = 0;
    int exp = 0;
};

struct ServerHunt {
    int price = 0;
    int lowestStar = 1;
    int highestStar = 1;
};

// The tables of one folder.
struct GeneralTables {
    std::map<int, ServerGeneralType> generals;
    std::map<int, std::vector<int>> typesByStar; // camp 5 left out, ascending ids
    std::map<int, ServerHunt> hunts;
    std::vector<int> cardLevelExps;
};

VxData* readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    VxData* value = in ? KwRpcCore::parseJson(text.str()) : nullptr;
    if (!value || !value->isDict()) {
        engine::log("server: cannot read the table %s", path.c_str());
        if (value) value->release();
        return nullptr;
    }
    return value;
}

const GeneralTables& tablesOf(const std::string& dir)
{
    static std::mutex mutex;
    static std::map<std::string, GeneralTables> cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto found = cache.find(dir);
    if (found != cache.end()) return found->second;
    GeneralTables& t = cache[dir];
    if (VxData* file = readFile(dir + "/_general.json")) {
        const VxData* list = file->objectForKey("generals");
        for (std::size_t i = 0; list && i < list->count(); ++i) {
            const VxData* r = list->objectAtIndex(i);
            ServerGeneralType g;
            g.star = kwIntOf(r, "star");
            g.camp = kwIntOf(r, "camps");
            g.exp = kwIntOf(r, "exp");
            int id = kwIntOf(r, "id");
            t.generals[id] = g;
            if (g.camp != kGodCamp) t.typesByStar[g.star].push_back(id);
        }
        for (auto& entry : t.typesByStar) std::sort(entry.second.begin(), entry.second.end());
        file->release();
    }
    if (VxData* file = readFile(dir + "/_hunt.json")) {
        // The star range comes from the trader's row, as the game reads it.
        static const int kLowest[] = {1, 1, 1, 2, 3};
        static const int kHighest[] = {1, 2, 3, 4, 5};
        const VxData* list = file->objectForKey("hunts");
        for (std::size_t i = 0; list && i < list->count(); ++i) {
            const VxData* r = list->objectAtIndex(i);
            std::size_t row = std::min<std::size_t>(i, 4);
            ServerHunt h;
            h.price = kwIntOf(r, "price");
            h.lowestStar = kLowest[row];
            h.highestStar = kHighest[row];
            t.hunts[kwIntOf(r, "id")] = h;
        }
        file->release();
    }
    if (VxData* file = readFile(dir + "/_cardLevel.json")) {
        const VxData* list = file->objectForKey("cardLevels");
        for (std::size_t i = 0; list && i < list->count(); ++i) t.cardLevelExps.push_back(kwIntOf(list->objectAtIndex(i), "exp"));
        file->release();
    }
    return t;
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
    const GeneralTables& t = tablesOf(_tables.dir());
    return _change(call, [&](VxData& state, VxData& result) {
        auto hunt = t.hunts.find(traderID);
        if (hunt == t.hunts.end()) return static_cast<int>(KW_GAME_REFUSED);
        // A lord without a list has the first trader.
        const VxData* unlocked = state.objectForKey("huntIDs");
        bool open = !unlocked ? traderID == t.hunts.begin()->first : false;
        for (std::size_t i = 0; unlocked && i < unlocked->count(); ++i)
            if (unlocked->objectAtIndex(i)->integer == traderID) open = true;
        if (!open) return static_cast<int>(KW_GAME_REFUSED);
        int count = kwIntOf(&state, "huntCnt");
        int silver = kwIntOf(&state, "silver");
        int price = count == 0 ? 0 : hunt->second.price;
        if (silver < price) return static_cast<int>(KW_GAME_LACK_SILVER);
        silver -= price;
        int n = count + 1;
        kwSet(state, "huntCnt", n);
        kwSet(result, "huntCnt", n);
        if (n % 4 == 0) {
            int silverAdd = std::max(1, hunt->second.price / 2);
            silver += silverAdd;
            kwSet(result, "silverAdd", silverAdd);
        } else {
            int range = hunt->second.highestStar - hunt->second.lowestStar + 1;
            int star = hunt->second.lowestStar + n % range;
            auto types = t.typesByStar.find(star);
            if (types == t.typesByStar.end() || types->second.empty()) types = t.typesByStar.begin();
            if (types == t.typesByStar.end()) return static_cast<int>(KW_GAME_REFUSED);
            int typeID = types->second[static_cast<std::size_t>(n) % types->second.size()];
            VxData* camp = kwChild(state, "generalCamp", VX_DICT);
            if (!camp) {
                kwAdopt(state, "generalCamp", new VxDict());
                camp = kwChild(state, "generalCamp", VX_DICT);
            }
            VxData* generals = kwChild(*camp, "generals", VX_ARRAY);
            if (!generals) {
                kwAdopt(*camp, "generals", new VxArray());
                generals = kwChild(*camp, "generals", VX_ARRAY);
            }
            int id = 0;
            for (std::size_t i = 0; i < generals->count(); ++i) id = std::max(id, kwIntOf(generals->objectAtIndex(i), "id"));
            ++id;
            VxDict* general = new VxDict();
            kwSet(*general, "id", id);
            kwSet(*general, "typeID", typeID);
            kwSet(*general, "level", 1);
            kwSet(*general, "exp", 0);
            kwSet(*general, "quality", 1);
            for (const char* key : {"extraAtk", "extraDef", "weapon", "armor", "eatPillAmount", "randomSkillTypeID"})
                kwSet(*general, key, 0);
            kwAdopt(*general, "skills", new VxArray());
            kwSet(*general, "armedIndex", -1);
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
    const GeneralTables& t = tablesOf(_tables.dir());
    return _change(call, [&](VxData& state, VxData& result) {
        VxData* fed = ownedGeneral(state, generalID);
        auto fedType = fed ? t.generals.find(kwIntOf(fed, "typeID")) : t.generals.end();
        int maxLevel = _tables.config("general_max_level", 60);
        if (!fed || fedType == t.generals.end() || kwIntOf(fed, "level", 1) >= maxLevel) return kRejected;
        int cost = 0;
        int gained = 0;
        for (int id : ids) {
            VxData* card = ownedGeneral(state, id);
            auto type = card ? t.generals.find(kwIntOf(card, "typeID")) : t.generals.end();
            if (!card || id == generalID || type == t.generals.end() || kwIntOf(card, "armedIndex", -1) >= 0 ||
                inAGroup(state, id)) {
                return kRejected;
            }
            cost += byStar(_tables, "upgrade_cost_", fedType->second.star, 6) + byStar(_tables, "card_cost_", type->second.star, 6);
            int below = 0;
            int level = kwIntOf(card, "level", 1);
            for (int i = 0; i + 1 < level && i < static_cast<int>(t.cardLevelExps.size()); ++i) below += t.cardLevelExps[i];
            int keep = _tables.config("upgrade_decrease_rate_" + std::to_string(type->second.star), 0);
            gained += type->second.exp + keep * (below + kwIntOf(card, "exp")) / 100;
        }
        int silver = kwIntOf(&state, "silver");
        if (silver < cost) return static_cast<int>(KW_GAME_LACK_SILVER);
        kwSet(state, "silver", silver - cost);
        kwSet(result, "silver", silver - cost);

        int level = kwIntOf(fed, "level", 1);
        int exp = kwIntOf(fed, "exp") + gained;
        while (level < maxLevel && level - 1 < static_cast<int>(t.cardLevelExps.size()) &&
               t.cardLevelExps[static_cast<std::size_t>(level - 1)] > 0 &&
               exp >= t.cardLevelExps[static_cast<std::size_t>(level - 1)]) {
            exp -= t.cardLevelExps[static_cast<std::size_t>(level - 1)];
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
