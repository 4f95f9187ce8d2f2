// The sample game server: the JSON-RPC methods the game sends to its main address and to the
// "/pvp" address below it, played against a small state per device id (KwPlayerStore). Each
// answer's "result" is a player snapshot holding the keys the request changed, plus the
// method's own extras; a request that cannot be honoured answers the error code the game maps
// (not enough silver -10002 or gold -10006, no lord yet -20001, a bad or taken name -20003 and
// -20005) or -10001 for anything else it refuses (an unknown slot or building, an upgrade not
// yet possible, income not ready). Missing or wrong-kind params answer -32602 and leave the
// state as it was, like every refused request; so does an amount beyond what a counter holds
// (a change that would take a counter past the int range is refused whole, -10001). A change
// that cannot be written to the disk answers -32603 "the state could not be saved".
//
// The starting lord, the shop's goods, the system notices and the loop broadcasts come from the
// data folder ("player.json", "merchandises.json", "notices.json", "broadcasts.json"); prices
// and rules from the static tables (KwServerTables). A lord given from a lord file (seedLord)
// may carry scenario controls, which bring about what a live server would in its own time
// (KwServerScenario). The clock can be replaced for tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "KwPlayerStore.h"
#include "KwRpcCore.h"
#include "KwServerTables.h"

// Error codes of the game server.
enum KW_GAME_ERROR {
    KW_GAME_REFUSED = -10001,
    KW_GAME_LACK_SILVER = -10002,
    KW_GAME_LACK_GOLD = -10006,
    KW_GAME_NO_PLAYER = -20001,
    KW_GAME_PLAYER_EXISTS = -20002,
    KW_GAME_NAME_INVALID = -20003,
    KW_GAME_NAME_EXISTS = -20005,
};

class KwGameServer {
public:
    // Keeps references to the tables and the store, which must outlive it.
    KwGameServer(const KwServerTables& tables, KwPlayerStore& store);
    ~KwGameServer();
    KwGameServer(const KwGameServer&) = delete;
    KwGameServer& operator=(const KwGameServer&) = delete;

    // Reads the data files of the folder; false (and a log line) when one is missing or broken.
    bool loadContent(const std::string& dataDir);
    // Gives the device the lord of the JSON text as if it had been created now, unless the
    // device has one already; false (and a log line) when the text is no lord, its scenario
    // controls are not all known and of the right kind (KwServerScenario), or the store fails.
    bool seedLord(const std::string& device, const std::string& lordJson);
    // "" when the value can be a seeded lord, else what is wrong with it (naming the key).
    static std::string lordProblem(const VxData& lord);
    // Registers every method at the path (for instance "/s1") and the PVP path below it.
    void attach(KwRpcCore& core, const std::string& path);
    // Seconds of the server's clock (the wall clock unless replaced).
    void setClock(std::function<long long()> now);

private:
    using Reader = std::function<int(const VxData& state, VxData& result)>;
    using Changer = std::function<int(VxData& state, VxData& result)>;

    KwRpcReply _read(const KwRpcCall& call, const Reader& reader);
    KwRpcReply _change(const KwRpcCall& call, const Changer& changer);
    long long _now() const;

    // Session, polls and lists.
    KwRpcReply _info(const KwRpcCall& call);
    KwRpcReply _init(const KwRpcCall& call);
    KwRpcReply _setNickname(const KwRpcCall& call);
    KwRpcReply _basicInfo(const KwRpcCall& call);
    KwRpcReply _getSystemNotice(const KwRpcCall& call);
    KwRpcReply _getMerchandises(const KwRpcCall& call);
    KwRpcReply _getExploitRank(const KwRpcCall& call);
    KwRpcReply _getBroadcast(const KwRpcCall& call);
    KwRpcReply _messages(const KwRpcCall& call);
    KwRpcReply _getMails(const KwRpcCall& call);
    KwRpcReply _updateInfoAtZeroHour(const KwRpcCall& call);
    KwRpcReply _saveTutorial(const KwRpcCall& call);

    // The city (KwGameServerCity.cpp).
    KwRpcReply _build(const KwRpcCall& call);
    KwRpcReply _cleanRuin(const KwRpcCall& call);
    KwRpcReply _removeBuilding(const KwRpcCall& call);
    KwRpcReply _upgradeBuilding(const KwRpcCall& call);
    KwRpcReply _quickUpgrade(const KwRpcCall& call);
    KwRpcReply _addBrick(const KwRpcCall& call);
    KwRpcReply _getProfit(const KwRpcCall& call, bool instant);

    // Methods of the raid road: battlefield, refresh and fights of its targets (KwGameServerRaid.cpp).
    void _attachRaid(KwRpcCore& core, const std::string& path);
    // The city of the lord of this server with the id, as a visited city's answer (JSON text of
    // the lord's entry and buildings), or "" when no lord but the visitor's has that id.
    std::string _cityOfLord(int id, const std::string& visitor);
    // One raid on a target of the day's list: its stamina, the fight and what it gives.
    int _loot(VxData& state, VxData& result, int enemyID);

    // Methods of the other fights: foes, reports, towers, invasions (KwGameServerFights.cpp).
    void _attachFights(KwRpcCore& core, const std::string& path);
    void _attachFoes(KwRpcCore& core, const std::string& path);
    void _attachReports(KwRpcCore& core, const std::string& path);
    void _attachInvasions(KwRpcCore& core, const std::string& path);
    // An invasion of the visited city, normal or forced (which pays an item or gold).
    KwRpcReply _invade(const KwRpcCall& call, bool forced);
    void _attachTowers(KwRpcCore& core, const std::string& path);
    // A method at the path that changes the lord's state and takes one whole-number param
    // under the key (a tower method's "towerType" must be 1 or 2; -32602 otherwise).
    using NumberChanger = std::function<int(VxData& state, VxData& result, int number)>;
    void _rpcWithNumber(KwRpcCore& core, const std::string& at, const char* method, const char* key,
                        const NumberChanger& body);

    // Methods of generals: their window, recruiting, the camp (KwGameServerGenerals.cpp).
    void _attachGenerals(KwRpcCore& core, const std::string& path);
    KwRpcReply _huntGeneral(const KwRpcCall& call);
    KwRpcReply _upgradeGeneral(const KwRpcCall& call);

    // Methods of raising generals: upgrades, sacrifice, random skills, groups (KwGameServerRaising.cpp).
    void _attachRaising(KwRpcCore& core, const std::string& path);
    // (members of this area go here)
    KwRpcReply _armGeneral(const KwRpcCall& call);
    KwRpcReply _upgradeStarByItem(const KwRpcCall& call);
    KwRpcReply _upgradeStarByGeneral(const KwRpcCall& call);
    KwRpcReply _upgradeQuality(const KwRpcCall& call);
    KwRpcReply _upgradeQualityByGold(const KwRpcCall& call);
    KwRpcReply _decomposeGeneral(const KwRpcCall& call);
    KwRpcReply _newRandomSkill(const KwRpcCall& call);
    KwRpcReply _exchangeBattle(const KwRpcCall& call);
    KwRpcReply _unlockBattleByGold(const KwRpcCall& call);
    KwRpcReply _provideCardForTutorial(const KwRpcCall& call);

    // Methods of equipment and the bag (KwGameServerItems.cpp).
    void _attachItems(KwRpcCore& core, const std::string& path);
    KwRpcReply _armEquipment(const KwRpcCall& call);
    // Takes the item off whoever wears it.
    KwRpcReply _awaitEquipment(const KwRpcCall& call);
    // Feeds free items of the same kind to an item: experience and levels by the card level
    // table, silver by the configured costs (-30004 refused, -10002 short of silver).
    KwRpcReply _upgradeEquipment(const KwRpcCall& call);
    // What a used item gives besides its own use ("useItem" answers it): buff items renew
    // their buff, packs hand out their silver, gold and contents, a general- or
    // equipment-yielding item adds one.
    void _giveItemContents(VxData& state, VxData& result, const KwServerItemRecord& item);
    // Takes the chest's keys, or its money by cost kind (-170001 none held, -20006 locked).
    KwRpcReply _useChest(const KwRpcCall& call);

    // Methods of the store and mail (KwGameServerStore.cpp).
    void _attachStore(KwRpcCore& core, const std::string& path);
    // The shop's goods for the lord (a new array the caller releases): the data folder's, and
    // single bricks when the lord's scenario asks for them.
    VxData* _goodsOf(const VxData& state) const;
    KwRpcReply _buyMerchandise(const KwRpcCall& call);
    KwRpcReply _getCooOrderSerial(const KwRpcCall& call);
    KwRpcReply _rechargeActivityInfo(const KwRpcCall& call);
    KwRpcReply _rechargeActivityAward(const KwRpcCall& call);
    KwRpcReply _useItem(const KwRpcCall& call);
    KwRpcReply _readMail(const KwRpcCall& call);
    KwRpcReply _deleteMail(const KwRpcCall& call);
    KwRpcReply _getItems(const KwRpcCall& call);
    KwRpcReply _sendNormalMail(const KwRpcCall& call);
    KwRpcReply _taunt(const KwRpcCall& call, bool brag);
    KwRpcReply _getInviteInfo(const KwRpcCall& call);
    KwRpcReply _useInvitationCode(const KwRpcCall& call);

    // Methods of rewards, tasks, activities, blessings, training (KwGameServerProgress.cpp).
    void _attachProgress(KwRpcCore& core, const std::string& path);
    void _attachTasks(KwRpcCore& core, const std::string& path);
    void _attachExploit(KwRpcCore& core, const std::string& path);
    void _attachBlessings(KwRpcCore& core, const std::string& path);
    void _attachTraining(KwRpcCore& core, const std::string& path);
    void _attachActivities(KwRpcCore& core, const std::string& path);
    void _attachSignIn(KwRpcCore& core, const std::string& path);
    // One training of the step ("doPractice"); 0 or the refusal's code.
    int _practise(VxData& state, VxData& result, int practiceID);
    // After a training of the step: the lord's current step of its kind moves on along the
    // table's chain while the next step's level is reached (level: the kind's training level).
    void _advancePractice(VxData& state, const KwServerPractice& trained, int level) const;
    // The lord's current training steps, "practices" of a snapshot: the defence step, then the
    // attack step (the first of each kind for a lord that has trained none yet).
    void _snapshotPractices(const VxData& state, VxData& result) const;

    // Methods of the HUD and city popups (KwGameServerHud.cpp).
    void _attachHud(KwRpcCore& core, const std::string& path);
    // (members of this area go here)
    // The ten battle counters of the lord window (zeros for a lord that has none yet).
    KwRpcReply _statistics(const KwRpcCall& call);
    // The daily gold of a VIP lord ("VIPGoldReward" while "VIPRemainDay" is above 0), once a day.
    KwRpcReply _getVIPRewardGold(const KwRpcCall& call);

    // Gives a lord just made its id, its creation time, its first income times and mail dates;
    // false when no id is left.
    bool _furnishNewLord(VxData& state);
    // Does at once what the seeded lord's scenario asks of its state: the bags filled up to
    // the places to leave, the gold recharged in the activity.
    void _applyScenario(VxData& state);

    // Snapshot parts written into a result.
    void _snapshotScalars(const VxData& state, VxData& result) const;
    void _snapshotBuildings(const VxData& state, VxData& result, int onlyPosition) const;
    void _snapshotFull(const VxData& state, VxData& result) const;
    // Applies finished upgrades to the state.
    void _settle(VxData& state) const;
    // Adds lord experience and raises the level by the level table.
    void _addExp(VxData& state, int exp) const;

    const KwServerTables& _tables;
    KwPlayerStore& _store;
    std::function<long long()> _clock;
    mutable std::mutex _clockMutex;
    // Data of the folder as JSON text, read only after loadContent. Text rather than values:
    // answers on several threads at once must not share reference-counted values.
    std::string _startingPlayer;
    std::string _merchandises;
    std::string _notices;
    std::string _broadcasts;
};
