/*
 * Serves the game's RPC methods for the one lord kept per device. Most handlers pass a lambda to
 * _read or _change, which check the device, fetch its state from the store and turn the returned
 * code into a result (0) or an error; _change also applies finished upgrades first. The state
 * keeps points in time as absolute seconds, while building snapshots send the seconds that remain.
 * A lord comes from _init or seedLord, and both finish it through _furnishNewLord. loadContent has
 * to run before requests, as the handlers parse the texts it keeps.
 */
#include "KwGameServer.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>

#include "KwServerScenario.h"
#include "KwServerValues.h"
#include "Log.h"

namespace {

const char* messageFor(int code)
{
    // A code without a case gets an empty message; the number itself still goes out in the error.
    switch (code) {
    case KW_GAME_REFUSED: return "refused";
    case KW_GAME_LACK_SILVER: return "not enough silver";
    case KW_GAME_LACK_GOLD: return "not enough gold";
    case KW_GAME_NO_PLAYER: return "no lord on this server";
    case KW_GAME_PLAYER_EXISTS: return "the lord exists already";
    case KW_GAME_NAME_INVALID: return "invalid nickname";
    case KW_GAME_NAME_EXISTS: return "nickname taken";
    case KW_RPC_INVALID_PARAMS: return "invalid params";
    default: return "";
    }
}

// The file's text when it holds JSON of the wanted kind, else "" (and a log line).
std::string readJsonFile(const std::string& path, int kind)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    VxData* value = in ? KwRpcCore::parseJson(text.str()) : nullptr;
    std::string out;
    // The text kept is written from the parsed value, so the handlers that parse it later start
    // from text known to be JSON. An empty array still gives non-empty text and is not taken for a
    // failure.
    if (value && value->kind == kind) out = KwRpcCore::toJson(value);
    if (value) value->release();
    if (out.empty()) engine::log("server: cannot read the data file %s", path.c_str());
    return out;
}

// Scalar snapshot keys the state keeps under the same names.
const char* const SCALAR_KEYS[] = {
    "id", "avatar", "nickname", "gold", "silver", "pvpPoint", "pvePoint", "pveRemainSec", "pvpRemainSec",
    "extraPVPPoint", "extraPVEPoint", "pvpTimes", "pveTimes", "exp", "exploit", "atkLevel", "atkExp", "defLevel",
    "defExp", "taskRefreshRemainSec", "needTutorial", "signTimes", "signRemainSec", "isSigned", "huntCnt",
    "rechargeCnt", "buildQuickTimes", "taskTimes", "isShowChest", "isShowVIP", "invitationCode",
    "invitedPlayersAmount", "usedInvitationCode", "level", "created",
};

// Characters of UTF-8 text, or -1 when it is not valid UTF-8 or holds a control character.
int utf8Characters(const std::string& text)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: 0xE4 >> 4 is 14, so three bytes. A continuation byte
        // such as 0x80 fits no pattern and gives 0, which is refused below.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The length test also keeps the loop below inside the text when a character is cut off at
        // the end.
        if (length == 0 || i + length > text.size()) return -1;
        if (length == 1 && (c < 0x20 || c == 0x7f)) return -1;
        for (std::size_t k = 1; k < length; ++k) {
            // Continuation bytes start with the bits 10, which leaves 2 after the shift.
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return -1;
        }
        i += length;
        ++count;
    }
    return count;
}

// The code of a nickname the server refuses to store, or 0.
int nicknameProblem(const std::string& nickname)
{
    int characters = utf8Characters(nickname);
    // The limit counts characters, not bytes: twelve three-byte characters take 36 bytes and pass.
    // An empty name gives 0 and malformed text -1, so one test covers both.
    if (characters <= 0 || characters > 12) return KW_GAME_NAME_INVALID;
    if (nickname.find_first_not_of(' ') == std::string::npos) return KW_GAME_NAME_INVALID;
    return 0;
}

} // namespace

KwGameServer::KwGameServer(const KwServerTables& tables, KwPlayerStore& store) : _tables(tables), _store(store) {}

KwGameServer::~KwGameServer() = default;

bool KwGameServer::loadContent(const std::string& dataDir)
{
    // The four files are read before the results are tested, so one start logs every file that is
    // unreadable or of the wrong kind, not just the first.
    _startingPlayer = readJsonFile(dataDir + "/player.json", VX_DICT);
    _merchandises = readJsonFile(dataDir + "/merchandises.json", VX_ARRAY);
    _notices = readJsonFile(dataDir + "/notices.json", VX_ARRAY);
    _broadcasts = readJsonFile(dataDir + "/broadcasts.json", VX_ARRAY);
    return !_startingPlayer.empty() && !_merchandises.empty() && !_notices.empty() && !_broadcasts.empty();
}

void KwGameServer::attach(KwRpcCore& core, const std::string& path)
{
    using Member = KwRpcReply (KwGameServer::*)(const KwRpcCall&);
    // Methods with the plain call signature go in this table. getProfit and getQuickProfit share
    // one method with an extra flag and are registered separately below.
    const std::pair<const char*, Member> table[] = {
        {"info", &KwGameServer::_info},
        {"init", &KwGameServer::_init},
        {"setNickname", &KwGameServer::_setNickname},
        {"basicInfo", &KwGameServer::_basicInfo},
        {"getSystemNotice", &KwGameServer::_getSystemNotice},
        {"getMerchandises", &KwGameServer::_getMerchandises},
        {"getExploitRank", &KwGameServer::_getExploitRank},
        {"getBroadcast", &KwGameServer::_getBroadcast},
        {"messages", &KwGameServer::_messages},
        {"getMails", &KwGameServer::_getMails},
        {"updateInfoAtZeroHour", &KwGameServer::_updateInfoAtZeroHour},
        {"saveTutorial", &KwGameServer::_saveTutorial},
        {"build", &KwGameServer::_build},
        {"cleanRuin", &KwGameServer::_cleanRuin},
        {"removeBuilding", &KwGameServer::_removeBuilding},
        {"upgradeBuilding", &KwGameServer::_upgradeBuilding},
        {"quickUpgrade", &KwGameServer::_quickUpgrade},
        {"addBrick", &KwGameServer::_addBrick},
    };
    for (const auto& entry : table) {
        // Copied so that the lambda holds its own member pointer; the table is gone once attach
        // returns.
        Member member = entry.second;
        core.rpc(path, entry.first, [this, member](const KwRpcCall& call) { return (this->*member)(call); });
    }
    core.rpc(path, "getProfit", [this](const KwRpcCall& call) { return _getProfit(call, false); });
    core.rpc(path, "getQuickProfit", [this](const KwRpcCall& call) { return _getProfit(call, true); });
    _attachRaid(core, path);
    _attachFights(core, path);
    _attachGenerals(core, path);
    _attachRaising(core, path);
    _attachItems(core, path);
    _attachStore(core, path);
    _attachProgress(core, path);
    _attachHud(core, path);
    // The fights of the PVP address are not played by this server; the address answers, so
    // that its methods are refused as unknown rather than the path as missing.
    core.rpcFallback(path + "/pvp", [](const KwRpcCall&) {
        return KwRpcReply::error(KW_RPC_METHOD_NOT_FOUND, "method not found");
    });
}

void KwGameServer::setClock(std::function<long long()> now)
{
    std::lock_guard<std::mutex> lock(_clockMutex);
    // An empty function brings the system time back, since _now tests for one.
    _clock = std::move(now);
}

long long KwGameServer::_now() const
{
    std::lock_guard<std::mutex> lock(_clockMutex);
    // The clock runs while _clockMutex is held, so it must not call setClock or _now itself. Its
    // result is in seconds, like std::time.
    return _clock ? _clock() : static_cast<long long>(std::time(nullptr));
}

// ---------------------------------------------------------------- the player's lock

KwRpcReply KwGameServer::_read(const KwRpcCall& call, const Reader& reader)
{
    std::string device;
    if (!call.stringParam("device_hash", &device) || !KwPlayerStore::isValidDevice(device)) {
        return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "device_hash");
    }
    KwRpcReply reply;
    _store.read(device, [&](const VxData* state) {
        if (!state) {
            engine::log("server: %s for a device without a lord", call.method.c_str());
            reply = KwRpcReply::error(KW_GAME_NO_PLAYER, messageFor(KW_GAME_NO_PLAYER));
            return;
        }
        // Built and written out under the player's lock: the result shares values with the state.
        VxDict* result = new VxDict();
        // The reader fills the result and returns 0, or returns a code; with a code, whatever it
        // had already put in the result is dropped.
        int code = reader(*state, *result);
        reply = code == 0 ? KwRpcReply::result(result) : KwRpcReply::error(code, messageFor(code));
        result->release();
    });
    return reply;
}

KwRpcReply KwGameServer::_change(const KwRpcCall& call, const Changer& changer)
{
    std::string device;
    if (!call.stringParam("device_hash", &device) || !KwPlayerStore::isValidDevice(device)) {
        return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "device_hash");
    }
    KwRpcReply reply;
    bool succeeded = false;
    bool stored = _store.update(device, [&](VxData*& state) {
        if (!state) {
            engine::log("server: %s for a device without a lord", call.method.c_str());
            reply = KwRpcReply::error(KW_GAME_NO_PLAYER, messageFor(KW_GAME_NO_PLAYER));
            return false;
        }
        // Done before the changer runs, so that it sees buildings whose upgrade time has passed
        // under their new type.
        _settle(*state);
        VxDict* result = new VxDict();
        // The flag outlives a call, so one left set by earlier work would refuse this change. It
        // is read again right after the changer.
        kwOverflowed() = false;
        int code = changer(*state, *result);
        // A counter that would have left its range refuses the whole change.
        if (code == 0 && kwOverflowed()) code = KW_GAME_REFUSED;
        reply = code == 0 ? KwRpcReply::result(result) : KwRpcReply::error(code, messageFor(code));
        result->release();
        // The same value goes to the store as the callback's answer: false for a missing lord, a
        // refusal or an overflow.
        succeeded = code == 0;
        return succeeded;
    });
    // Replaces the success reply built inside the callback, as the client must not be told of a
    // change that was not saved. Testing succeeded as well lets a refusal keep its own code.
    if (succeeded && !stored) return KwRpcReply::error(KW_RPC_INTERNAL_ERROR, "the state could not be saved");
    return reply;
}

// ---------------------------------------------------------------- snapshots

void KwGameServer::_snapshotScalars(const VxData& state, VxData& result) const
{
    for (const char* key : SCALAR_KEYS) {
        VxData* value = state.objectForKey(key);
        // A key that the state lacks is left out of the result rather than sent as zero.
        if (value) result.setObject(value, key);
    }
}

void KwGameServer::_snapshotBuildings(const VxData& state, VxData& result, int onlyPosition) const
{
    // Read once, so that all entries of one snapshot are measured against the same moment.
    long long now = _now();
    VxArray* list = new VxArray();
    const VxData* buildings = state.objectForKey("buildings");
    for (std::size_t i = 0; buildings && i < buildings->count(); ++i) {
        const VxData* b = buildings->objectAtIndex(i);
        int position = kwIntOf(b, "position");
        // A negative onlyPosition, as _snapshotFull passes, takes every building; 0 is a real
        // position and selects.
        if (onlyPosition >= 0 && position != onlyPosition) continue;
        VxDict* entry = new VxDict();
        kwSet(*entry, "typeID", kwIntOf(b, "typeID"));
        kwSet(*entry, "position", position);
        long long profitAt = static_cast<long long>(kwNumberOf(b, "_profitAt"));
        long long upgradeEndsAt = static_cast<long long>(kwNumberOf(b, "_upgradeEndsAt"));
        // With _profitAt at 1060 and now at 1000 the client gets 60. A time already reached gives
        // 0, never a negative number.
        kwSet(*entry, "nextProfitRemainTime", static_cast<int>(profitAt > now ? profitAt - now : 0));
        kwSet(*entry, "upgradeRemainTime", static_cast<int>(upgradeEndsAt > now ? upgradeEndsAt - now : 0));
        kwSet(*entry, "robTimes", kwIntOf(b, "robTimes"));
        kwSet(*entry, "invadeValue", kwIntOf(b, "invadeValue"));
        kwAppend(*list, entry);
    }
    kwAdopt(result, "buildings", list);
}

void KwGameServer::_snapshotFull(const VxData& state, VxData& result) const
{
    _snapshotScalars(state, result);
    _snapshotBuildings(state, result, -1);
    VxDict* bag = new VxDict();
    VxArray* cards = new VxArray();
    const VxData* owned = state.objectForKey("cards");
    // The state maps type ids, as text, to amounts: {"7": 3} becomes {"typeID": 7, "amount": 3}.
    // Without any cards the empty vector stands in, and the bag still goes out with an empty list.
    for (const std::string& key : owned ? owned->allKeys() : std::vector<std::string>()) {
        VxDict* card = new VxDict();
        kwSet(*card, "typeID", std::atoi(key.c_str()));
        kwSet(*card, "amount", kwIntOf(owned, key.c_str()));
        kwAppend(*cards, card);
    }
    kwAdopt(*bag, "cards", cards);
    kwAdopt(result, "cardBag", bag);
    // The chests are kept like the cards: type id to amount.
    if (const VxData* chests = state.objectForKey("chests")) {
        // Unlike the card bag, this one is left out of the result when the state has no "chests"
        // key.
        VxDict* chestBag = new VxDict();
        VxArray* list = new VxArray();
        for (const std::string& key : chests->allKeys()) {
            VxDict* chest = new VxDict();
            kwSet(*chest, "typeID", std::atoi(key.c_str()));
            kwSet(*chest, "amount", kwIntOf(chests, key.c_str()));
            kwAppend(*list, chest);
        }
        kwAdopt(*chestBag, "chests", list);
        kwAdopt(result, "chestBag", chestBag);
    }
    for (const char* key : {"generalCamp", "mails", "huntIDs", "battles", "battleIndex", "battleUnlockInfo", "equipmentColumn"}) {
        VxData* value = state.objectForKey(key);
        // These parts are shared with the state as they stand, not rebuilt, so a change made to
        // them through the result would reach the lord's own data.
        if (value) result.setObject(value, key);
    }
    _snapshotPractices(state, result);
}

// No timer finishes upgrades; they are caught up here when the next _change comes in. _read does
// not settle, as its state is const.
void KwGameServer::_settle(VxData& state) const
{
    long long now = _now();
    VxData* buildings = kwChild(state, "buildings", VX_ARRAY);
    for (std::size_t i = 0; buildings && i < buildings->count(); ++i) {
        VxData& b = *buildings->objectAtIndex(i);
        long long endsAt = static_cast<long long>(kwNumberOf(&b, "_upgradeEndsAt"));
        // 0 means that no upgrade is running. An end equal to now counts as finished.
        if (endsAt <= 0 || endsAt > now) continue;
        const KwServerBuilding* current = _tables.building(kwIntOf(&b, "typeID"));
        // A type that is unknown or has no successor keeps its typeID, but its end time is cleared
        // all the same.
        if (current && current->upgradedBuilding != 0) kwSet(b, "typeID", current->upgradedBuilding);
        // Without this the next call would find the same past end time and raise the building a
        // second time.
        kwSet(b, "_upgradeEndsAt", 0);
    }
}

void KwGameServer::_addExp(VxData& state, int exp) const
{
    // exp is a running total and is not reduced on a level-up, so levelExp(level) is compared with
    // the whole sum. With levelExp(1) = 100, levelExp(2) = 250 and levelExp(3) = 500, a total of
    // 260 takes level 1 to 3 in one call. The loop also stops at the highest level and at a level
    // whose threshold is not positive.
    int total = kwPlus(kwIntOf(&state, "exp"), exp);
    int level = kwIntOf(&state, "level", 1);
    while (level < _tables.maxLevel() && _tables.levelExp(level) > 0 && total >= _tables.levelExp(level)) ++level;
    kwSet(state, "exp", total);
    kwSet(state, "level", level);
}

// ---------------------------------------------------------------- session and polls

KwRpcReply KwGameServer::_info(const KwRpcCall& call)
{
    return _read(call, [this](const VxData& state, VxData& result) {
        _snapshotFull(state, result);
        return 0;
    });
}

KwRpcReply KwGameServer::_init(const KwRpcCall& call)
{
    std::string device;
    std::string nickname;
    int avatar = 0;
    // Everything that can be judged from the parameters alone is refused before the store is asked
    // for the device.
    if (!call.stringParam("device_hash", &device) || !KwPlayerStore::isValidDevice(device) ||
        !call.stringParam("nickname", &nickname) || !call.intParam("avatar", &avatar)) {
        return KwRpcReply::error(KW_RPC_INVALID_PARAMS, messageFor(KW_RPC_INVALID_PARAMS));
    }
    if (!_tables.isAvatar(avatar)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "unknown avatar");
    if (int problem = nicknameProblem(nickname)) return KwRpcReply::error(problem, messageFor(problem));

    KwRpcReply reply;
    bool created = false;
    bool stored = _store.update(device, [&](VxData*& state) {
        // Tested inside the update and not before it, so the check and the creation work on the
        // same state.
        if (state) {
            engine::log("server: init for a device that has a lord already");
            reply = KwRpcReply::error(KW_GAME_PLAYER_EXISTS, messageFor(KW_GAME_PLAYER_EXISTS));
            return false;
        }
        // Parsed anew for each lord, so that no two lords share values of the starting player.
        state = KwRpcCore::parseJson(_startingPlayer);
        if (!state) return false;
        // The starting generals are made here, with the skills of their kinds.
        VxData* camp = kwChild(*state, "generalCamp", VX_DICT);
        VxData* generals = camp ? kwChild(*camp, "generals", VX_ARRAY) : nullptr;
        for (std::size_t i = 0; generals && i < generals->count(); ++i) kwGiveKindSkills(*generals->objectAtIndex(i), _tables);
        kwSet(*state, "nickname", nickname);
        kwSet(*state, "avatar", avatar);
        // Has to come before the snapshot, or the reply would lack the lord's id and the first
        // profit times.
        if (!_furnishNewLord(*state)) {
            reply = KwRpcReply::error(KW_RPC_INTERNAL_ERROR, "no lord id left");
            return false;
        }
        VxDict* result = new VxDict();
        _snapshotFull(*state, *result);
        reply = KwRpcReply::result(result);
        result->release();
        created = true;
        return true;
    });
    // The reply was built before the outcome of the save was known. The refusals above leave
    // created false and so keep their own error.
    if (created && !stored) return KwRpcReply::error(KW_RPC_INTERNAL_ERROR, "the state could not be saved");
    if (created) engine::log("server: a new lord was created (%zu on this server)", _store.playerCount());
    return reply;
}

// Gives a lord what can't come from a file: an id of this server and times counted from now. False
// means that no id was left, and the state is then unchanged.
bool KwGameServer::_furnishNewLord(VxData& state)
{
    // Taken before anything else is set; 0 is the store's sign that it has none to give.
    const int id = _store.nextPlayerId();
    if (id == 0) {
        engine::log("server: every lord id is given out");
        return false;
    }
    long long now = _now();
    kwSet(state, "id", id);
    // A double holds whole seconds exactly far beyond the range of a 32-bit int.
    kwSet(state, "created", static_cast<double>(now));
    VxData* buildings = kwChild(state, "buildings", VX_ARRAY);
    for (std::size_t i = 0; buildings && i < buildings->count(); ++i) {
        VxData& b = *buildings->objectAtIndex(i);
        const KwServerBuilding* record = _tables.building(kwIntOf(&b, "typeID"));
        // The first profit is due one full period after creation: now 1000 and profitCD 60 give
        // 1060. A building of a type the tables don't know gets no time.
        if (record) kwSet(b, "_profitAt", static_cast<double>(now + record->profitCD));
    }
    VxData* mails = kwChild(state, "mails", VX_ARRAY);
    // Overwrites any time the mails brought along, so they date from the lord's creation.
    for (std::size_t i = 0; mails && i < mails->count(); ++i) kwSet(*mails->objectAtIndex(i), "time", static_cast<double>(now));
    return true;
}

namespace {

// The bags a scenario may fill: where the state keeps them, their limit, the plain card they
// are filled with.
struct FilledBag {
    // The name under which the scenario is asked for the space to leave; part and list are the two
    // keys that lead to the array in the state.
    const char* name;
    const char* part;
    const char* list;
    // The key of the limit in the configuration table, looked up together with defaultLimit.
    const char* limit;
    int defaultLimit;
    // A plain function pointer, so a lambda put here can't capture anything; what it needs comes
    // in as arguments.
    VxData* (*make)(int id, int typeID, const KwServerTables& tables);
    int filler;
};
const FilledBag kFilledBags[] = {
    {"generals", "generalCamp", "generals", "general_bag_limit", 50, kwNewGeneral, 200015},
    {"equipment", "equipmentColumn", "equipments", "equipment_bag_limit", 60,
     [](int id, int typeID, const KwServerTables&) { return kwNewEquipment(id, typeID); }, 300101},
};

} // namespace

void KwGameServer::_applyScenario(VxData& state)
{
    for (const FilledBag& bag : kFilledBags) {
        const int space = KwServerScenario::bagSpaceLeft(state, bag.name);
        // A negative answer leaves the bag alone; 0 is a real request and fills it to its limit.
        if (space < 0) continue;
        VxData* list = kwMadeChild(*kwMadeChild(state, bag.part, VX_DICT), bag.list, VX_ARRAY);
        // One below the next free id, because the loop raises it before use: if 8 is next, this is
        // 7 and the first new entry gets 8.
        int id = kwNextID(list) - 1;
        // With a limit of 50 and a space of 3 the list is filled to 47: 45 entries gain two, and a
        // list of 47 or more gains none. Entries already there are not removed.
        for (int n = static_cast<int>(list->count()); n < _tables.config(bag.limit, bag.defaultLimit) - space; ++n)
            kwAppend(*list, bag.make(++id, bag.filler, _tables));
    }
    // Added with kwPlus on top of what the lord has; seedLord looks at the overflow flag
    // afterwards.
    if (int recharged = KwServerScenario::rechargedBefore(state))
        kwSet(state, "_rechargeAmount", kwPlus(kwIntOf(&state, "_rechargeAmount"), recharged));
}

std::string KwGameServer::lordProblem(const VxData& lord)
{
    // Tested first, since the scenario check expects an object. An empty text means that no
    // problem was found.
    if (!lord.isDict()) return "no JSON object";
    return KwServerScenario::check(lord);
}

// True when the lord was seeded and saved, and also when the device already had one, so seeding
// the same device again does no harm. False stands for an invalid device, a lord that fails the
// check, no id left, an overflow or a failed save.
bool KwGameServer::seedLord(const std::string& device, const std::string& lordJson)
{
    if (!KwPlayerStore::isValidDevice(device)) return false;
    VxData* lord = KwRpcCore::parseJson(lordJson);
    const std::string problem = lord ? lordProblem(*lord) : std::string("no JSON text");
    if (!problem.empty()) {
        engine::log("server: the lord to seed: %s", problem.c_str());
        if (lord) lord->release();
        return false;
    }
    bool seeded = false;
    bool refused = false;
    bool stored = _store.update(device, [&](VxData*& state) {
        if (state) return false; // the device's own lord stays
        state = lord;
        // The state owns the lord from here on; clearing the pointer keeps the release after the
        // update from letting go of it twice. If the device keeps its own lord, that release frees
        // the unused one.
        lord = nullptr;
        // Cleared before the scenario adds its amounts, so that the test below reports their
        // overflow and not an older one.
        kwOverflowed() = false;
        refused = !_furnishNewLord(*state);
        if (!refused) {
            KwServerScenario::adopt(*state);
            _applyScenario(*state);
            refused = kwOverflowed();
            if (refused) engine::log("server: the lord to seed: its recharged gold leaves the range of a counter");
        }
        seeded = !refused;
        return seeded;
    });
    if (lord) lord->release();
    if (seeded && !stored) engine::log("server: the seeded lord could not be saved");
    // A refusal gives false, a lord already there gives true, and a seeded one depends on the
    // save.
    return !refused && (!seeded || stored);
}

KwRpcReply KwGameServer::_setNickname(const KwRpcCall& call)
{
    std::string nickname;
    if (!call.stringParam("nickname", &nickname)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "nickname");
    std::string device;
    // The result can be ignored: _change checks device_hash again and refuses before the lambda
    // would use the text.
    call.stringParam("device_hash", &device);
    return _change(call, [&](VxData& state, VxData& result) {
        // Comes before the claim, so that a nickname about to be refused is not reserved.
        if (int problem = nicknameProblem(nickname)) return problem;
        // The cast keeps all returns of the lambda int; with an enum among them its return type
        // could not be deduced.
        if (!_store.claimName(nickname, device)) return static_cast<int>(KW_GAME_NAME_EXISTS);
        kwSet(state, "nickname", nickname);
        kwSet(result, "nickname", nickname);
        return 0;
    });
}

KwRpcReply KwGameServer::_basicInfo(const KwRpcCall& call)
{
    return _read(call, [this](const VxData& state, VxData& result) {
        _snapshotScalars(state, result);
        return 0;
    });
}

KwRpcReply KwGameServer::_getSystemNotice(const KwRpcCall& call)
{
    return _read(call, [this](const VxData&, VxData& result) {
        // Parsed per request, so the result owns its own copy and nothing is shared between
        // replies.
        VxData* notices = KwRpcCore::parseJson(_notices);
        kwAdopt(result, "notices", notices ? notices : new VxArray());
        return 0;
    });
}

KwRpcReply KwGameServer::_getMerchandises(const KwRpcCall& call)
{
    std::string goods;
    // The lambda leaves the result dictionary empty and puts the goods into a text while the state
    // is still at hand. _read's reply then serves to tell success from an error, which is passed
    // on unchanged.
    KwRpcReply reply = _read(call, [&](const VxData& state, VxData&) {
        VxData* list = _goodsOf(state);
        goods = KwRpcCore::toJson(list);
        list->release();
        return 0;
    });
    // The goods are the whole result: an array, not a snapshot.
    if (reply.kind == KwRpcReply::RESULT) reply = KwRpcReply::resultText(goods);
    return reply;
}

KwRpcReply KwGameServer::_getExploitRank(const KwRpcCall& call)
{
    std::string device;
    // As in _setNickname, the wrapper refuses a missing or invalid device before this text is
    // used.
    call.stringParam("device_hash", &device);
    return _read(call, [&](const VxData& state, VxData& result) {
        VxArray* rows = new VxArray();
        for (const KwPlayerStore::RankRow& row : _store.ranking(static_cast<std::size_t>(_tables.config("exploit_rank_limit", 100)))) {
            VxDict* entry = new VxDict();
            kwSet(*entry, "nickname", row.nickname);
            kwSet(*entry, "exploit", row.exploit);
            kwAppend(*rows, entry);
        }
        kwAdopt(result, "exploitRankInfo", rows);
        kwSet(result, "selfExploit", kwIntOf(&state, "exploit"));
        kwSet(result, "selfExploitRank", _store.rankOf(device));
        // A fixed hour; the rows above are asked of the store on each call.
        kwSet(result, "exploitRankRefreshRemainSec", 3600);
        return 0;
    });
}

KwRpcReply KwGameServer::_getBroadcast(const KwRpcCall& call)
{
    return _read(call, [this](const VxData&, VxData& result) {
        // Both keys go out in every successful reply: this list is empty, and "system" carries the
        // entries of the broadcasts file.
        kwAdopt(result, "broadcasts", new VxArray());
        VxData* system = KwRpcCore::parseJson(_broadcasts);
        kwAdopt(result, "system", system ? system : new VxArray());
        return 0;
    });
}

KwRpcReply KwGameServer::_messages(const KwRpcCall& call)
{
    // The null target asks just whether the number is present. Its value is not used, and the list
    // goes out whole.
    if (!call.numberParam("latest", nullptr)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "latest");
    return _read(call, [](const VxData& state, VxData& result) {
        // Battle reports come from fights, which this server does not play yet.
        VxData* reports = state.objectForKey("messages");
        // setObject shares a list that the state goes on owning, while kwAdopt hands over the new
        // array, which has no other owner.
        if (reports) result.setObject(reports, "messages");
        else kwAdopt(result, "messages", new VxArray());
        return 0;
    });
}

KwRpcReply KwGameServer::_getMails(const KwRpcCall& call)
{
    if (!call.numberParam("latest", nullptr)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "latest");
    return _read(call, [](const VxData& state, VxData& result) {
        VxData* mails = state.objectForKey("mails");
        // With no mails kept, the client still gets the key, with an empty array.
        if (mails) result.setObject(mails, "mails");
        else kwAdopt(result, "mails", new VxArray());
        return 0;
    });
}

KwRpcReply KwGameServer::_updateInfoAtZeroHour(const KwRpcCall& call)
{
    return _change(call, [this](VxData& state, VxData& result) {
        // The fresh values come from the starting player and not from a fixed zero, so that file
        // also sets what a day begins with.
        VxData* start = KwRpcCore::parseJson(_startingPlayer);
        // The day's counters start again: instant collections, item uses, sign-in, task refreshes.
        for (const char* key : {"buildQuickTimes", "pvpTimes", "pveTimes", "isSigned", "taskTimes"}) {
            kwSet(state, key, kwIntOf(start, key));
            // The reply carries just the counters that were reset, with the values now in the
            // state.
            kwSet(result, key, kwIntOf(start, key));
        }
        if (start) start->release();
        return 0;
    });
}

KwRpcReply KwGameServer::_saveTutorial(const KwRpcCall& call)
{
    std::string record;
    if (!call.stringParam("tutorial", &record)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "tutorial");
    return _change(call, [&](VxData& state, VxData& result) {
        // The text is stored as it came, without being parsed. _info and _basicInfo send it back,
        // since "needTutorial" is among the scalar keys.
        kwSet(state, "needTutorial", record);
        kwSet(result, "needTutorial", record);
        return 0;
    });
}
