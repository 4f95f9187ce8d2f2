// The game's client logic: the one object through which every screen reaches the game server.
// It owns the three JSON-RPC endpoints (the game server, its PVP address and payment
// verification), the flags of the running session, the queue of commands that the Java side
// hands in on its own threads, the loop-broadcast map and the session timers (polls and the
// player clock). Every request goes out through one send function and every answer passes
// through one wrapper (_callbackWrap) before its handler, which turns it into player-model
// changes and bus messages. The logic also ends a session: a restart into the start-up scene,
// a restart from the start-up scene's own network popup, and quitting the application.
//
// The class is large, so its members are spread over several files named by area; the
// sections below follow those files. Main thread only, except CallInMainThread.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Object.h"
#include "Selectors.h"
#include "VxData.h"
#include "VxNetwork.h"
#include "VxRPC.h"
#include "data/KwStaticRecords.h"
#include "data/KwDataTypes.h"
#include "logic/KwRequestParams.h"

struct KwBroadcast;
struct KwBuff;
class KwEquipmentAttributes;
class KwGeneralAttributes;
class KwLootResult;
class KwPlayer;
class KwGeneralAttributes;

// An answer handler of the logic, for the send function.
#define KW_LOGIC_HANDLER(member) VX_RPC_HANDLER(member)

// Where a request goes.
enum KW_ENDPOINT {
    KW_ENDPOINT_MAIN = 0,     // the game server's address
    KW_ENDPOINT_PVP = 1,      // the game server's address followed by "/pvp"
    KW_ENDPOINT_RECHARGE = 2, // payment verification, each request on a thread of its own
};

// Whether the sender shows the busy overlay (posts MESSAGE_LOADING_START) for a request.
enum KW_REQUEST_KIND {
    KW_REQUEST_SILENT = 0,
    KW_REQUEST_BUSY = 1,
    KW_REQUEST_HUNT = 2, // busy, shown with the automatic hunt's own busy message
};

class KwLogic : public engine::Object {
public:
    // =====================================================================================
    // Core (KwLogic.cpp): singleton, endpoints, flags, the request pattern, the answer
    // wrapper, the failure path and the ends of a session.
    // =====================================================================================

    // The logic, made on first use (allocated, then init). It lives for the process.
    static KwLogic* shared();
    static bool hasShared() { return _shared != nullptr; }
    // Takes the logic down: cancels its timers, detaches it from the Java inbox and frees it.
    // The next shared() makes a fresh one. For a host that tears the game down (tests).
    static void destroyShared();

    ~KwLogic() override;

    // Clears the flags, makes the loop-broadcast map, becomes the receiver of the Java
    // inbox and schedules the Java-command drain every 0.1 seconds. Main thread, at launch.
    virtual bool init();

    // Points the main endpoint at the address and the PVP endpoint at the address followed
    // by "/pvp"; both keep their own copies. A null address changes nothing (logged).
    void setServerAddr(const char* address);
    // Points the payment-verification endpoint at the URL (made on first use).
    void setRechargeServerAddr(const char* url);
    VxRPC* getMainEndpoint() const { return _mainRPC; }
    VxRPC* getPvpEndpoint() const { return _pvpRPC; }

    // Set from a successful start ("info") or lord creation ("init") until a restart.
    bool isInGame() const { return _inGame; }
    void setInGame(bool inGame) { _inGame = inGame; }
    // A "basicInfo" request is out; at most one is.
    bool isBasicInfoInFlight() const { return _basicInfoInFlight; }
    bool isSchedulersStarted() const { return _schedulersStarted; }
    // Loop broadcasts (owned by the map) to their countdown in seconds; kept across restarts.
    std::map<KwBroadcast*, unsigned>* getLoopBroadcasts() const { return _loopBroadcasts; }
    // How often the session has been restarted; each request carries the count it was sent in.
    unsigned getRestartCount() const { return _restartCount; }

    // Seconds a game-server request may take (20); a host that plays a slow server may shorten it.
    void setRequestTimeout(unsigned seconds) { _requestTimeout = seconds; }
    unsigned getRequestTimeout() const { return _requestTimeout; }

    // A new autoreleased parameter set whose first key is "device_hash" (the local player's
    // device hash, as a string). Senders add their further keys after it.
    KwRequestParams* _newParams();
    // The one way a request goes out: posts MESSAGE_LOADING_START for a busy request, then
    // calls the method on the endpoint with a 20-second time-out, this logic's answer wrapper
    // and the handler (queued, except on the payment endpoint). The parameters are stamped
    // with the restart count. When the endpoint does not exist yet nothing is sent: the
    // handler gets a failed status at once (logged). Returns whether the request went out.
    bool _sendRequest(const char* method, KwRequestParams* params, VxRPCHandler handler, KW_REQUEST_KIND kind,
                      KW_ENDPOINT endpoint = KW_ENDPOINT_MAIN, engine::Object* progressTarget = nullptr,
                      engine::SelCallFuncO progressSelector = nullptr);

    // The wrapper of every answer (main thread): logs a failed status; restarts the game on
    // error -99997 while in game (the handler is then not called: its player and HUD are
    // gone); drops, logged, the answer of a request sent before the latest restart; calls
    // the handler otherwise.
    void _callbackWrap(VxNetworkStatus status, VxData* answer, const VxData* params, engine::Object* handlerTarget,
                       VxRPCHandler handler);
    // Ends the request's busy state; while in game the HUD shows its network-failure notice.
    void _onNetworkFailure(const VxData* request = nullptr);
    // Ends the busy state of the request: posts MESSAGE_LOADING_END the first time for a
    // request that showed the busy overlay; later calls are logged and dropped, silent
    // requests end nothing. Every handler ends its busy state through this call; when it
    // returns without it, the answer wrapper makes it. A restart makes it for every busy
    // request still out.
    void _endBusy(const VxData* request);
    // The HUD's floating network-failure notice (when a HUD exists).
    void _showNetworkFailureNotice();

    // Ends the session and returns to the start-up scene: the in-game flag clears at once;
    // the rest runs once from the main-loop queue on the next frame (a screen's own button may
    // ask for it while its handler runs): the local player and the HUD are destroyed, the
    // session timers cancelled and a new start-up scene replaces the running one.
    void restartGame();
    // As restartGame from the start-up scene's network popup: keeps the player and the HUD.
    void restartGameInGameLoading();
    // Ends the director and the process (status 0). Does not return.
    void exitGame();
    // Debugging aid: logs the texture cache's list between two marker lines.
    void PrintTextureMemory();

    // =====================================================================================
    // Start-up road and polls (KwLogicStartUp.cpp): the session and poll senders and their
    // answer handlers.
    // =====================================================================================

    // "info": points the endpoints at the server selected in the server list, stores the
    // platform user id as the player's device hash and asks for the player; the target and
    // selector receive the download progress. Without a selected server nothing is sent and
    // MESSAGE_START_GAME_FAIL is posted.
    void startGameStart(engine::Object* target, engine::SelCallFuncO selector);
    // "init": creates the lord.
    void createPlayerStart(unsigned avatar, const char* nickname);
    // The silent polls.
    void fetchMailsStart(unsigned latest);
    void fetchMessagesStart(unsigned latest);
    void getSystemNoticeStart();
    void fetchBroadcastStart();
    // "basicInfo", unless one is already out.
    void syncAttributesStart();
    // "info" for the bag, unless a "basicInfo" is out.
    void syncBagStart();
    void getQuorlinAward();
    void saveTutorialRecordStart(const char* record);
    void setNicknameStart(const char* nickname);
    void updateInformationInMidnightStart();
    void getCardForTutorialStart(unsigned tutorialID);
    void debugFullStart();
    void debugRemoveStart();
    // "getExploitRank", once the exploit system is unlocked and unless one is already out.
    void getExploitRankInfoStart();

    void startGameEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void createPlayerEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void setNicknameEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void syncAttributesEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void fetchMailsEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void fetchMessagesEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void fetchBroadcastEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void getSystemNoticeEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void getExploitRankInfoEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void updateInformationInMidnightEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void syncBagEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void getCardForTutorialEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void debugFullEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void saveTutorialRecordEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void getQuorlinAwardEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void debugRemoveEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    // A "getExploitRank" is out.
    bool isExploitRankInFlight() const { return _exploitRankInFlight; }

    // =====================================================================================
    // Player clock (KwLogicClock.cpp): the session timers.
    // =====================================================================================

    // Schedules the polls and the player clock, once per session (the HUD's energy bar calls
    // it whenever it enters the stage).
    void startSchedulers();
    // The player clock: counts every timer of the player model down by the up-time passed
    // since its last run and posts what became due. Run once a second by its timer.
    void _updatePlayerAttributesCountDown();
    // Re-inserts the loop broadcasts that are due into the player's broadcast list.
    void updateLoopSystemBroadcast(float dt);
    // The timer functions of the session (their argument is the timer's elapsed time).
    void _onJavaDrainTimer(float dt);
    void _onBasicInfoTimer(float dt);
    void _onPlayerClockTimer(float dt);
    void _onReportPollTimer(float dt);
    void _onMailPollTimer(float dt);
    void _onBroadcastPollTimer(float dt);
    void _onSystemNoticeTimer(float dt);

    // =====================================================================================
    // Commands from the Java side (KwLogicJava.cpp).
    // =====================================================================================

    // Any thread: appends the pair to the command queue; answers the empty text.
    std::string CallInMainThread(const std::string& command, const std::string& argument);
    // Main thread: handles every queued command in arrival order.
    void PerformJavaCommand();
    // "rechargeGoldGash": a purchase from its three fields; fewer fields are ignored (logged).
    void _startGashPurchase(const std::string& argument);
    // Commands waiting for the next drain; any thread.
    std::size_t pendingJavaCommands();

    // =====================================================================================
    // Snapshot sync (KwPlayerSync.cpp and KwSync*.cpp).
    // =====================================================================================

    // Applies a player snapshot (an answer's "result") to the local player key by key; with
    // noTaskEvent true the daily-task completion event is held back for the caller to raise.
    // Anything but a dictionary applies nothing (logged).
    void _updatePlayer(VxData* result, bool noTaskEvent);

    // The walk takes the keys in one fixed order (KwPlayerSync.cpp); the readers below fill
    // the sub-records. A key of the wrong kind reads as 0, "" or an empty list; an entry
    // lacking a required key, or naming a type the tables lack, is skipped with a log line
    // naming the key and the entry, and the rest still applies.

    // The daily-task completion event: "event_task_finish" per finished task, then
    // MESSAGE_DAILY_TASK_COMPLETED with the list of ids (valid while it is delivered; an
    // observer that keeps the ids moves them out). Nothing when "finishTaskTypeIDs" is absent.
    void _handleTaskCompleteEvent(const VxData* result);
    // Adds or refreshes one general of a fight result in the given map.
    void _updateGeneral(std::map<unsigned, KwGeneralAttributes*>& generals, const VxData& entry);
    // Adds or refreshes one weapon or armour of a fight result in the given map.
    void _updateEquipment(std::map<unsigned, KwEquipmentAttributes*>& equipments, const VxData& entry,
                          unsigned kind);
    // Another player made from an enemy dictionary, owned by the caller; null when the
    // dictionary lacks a required key.
    KwPlayer* _loadEnemy(const VxData& enemy);
    // A new buff record owned by the caller.
    KwBuff* _loadBuff(const VxData& buff);
    // Rebuild the event or opponent map of tower 1 (attack) or 2 (defence).
    void _updateTowerEvents(const VxData& events, TOWER_TYPE tower);
    void _updateTowerEnemies(const VxData& enemies, TOWER_TYPE tower);

    // ---- the marquee ----
    // Who owns a line: the player's list owns its lines, except the loop broadcasts' own
    // records, which the loop map owns (they carry loopOwned; the list, its trim and the
    // player's teardown never free them). The marquee takes a line out of the list with
    // takeNextBroadcast and holds it until it hands it back with deleteBroadcast.
    //
    // The first line of the player's list, taken out of it; null when the list is empty.
    KwBroadcast* takeNextBroadcast();
    // A line the marquee has finished showing: freed (the HUD's filler too) unless the loop
    // map holds it. A loop line withdrawn while it was shown is freed here.
    void deleteBroadcast(KwBroadcast* line);
    // Merges one line into the player's list; handOver: the caller gives the line up, and it
    // is freed when the list does not take it.
    void _updateBroadcasts(KwBroadcast* line, bool handOver);
    // Applies one "system" entry to the loop map.
    void _updateLoopBroadcasts(const VxData& entry);
    // Orders the player's list (priority, then time, both descending) and keeps 15 lines.
    void _sortAndResizeBroadcastsList();
    // True when a loop broadcast has the line's id.
    bool _isInLoopBroadcasts(const KwBroadcast* line) const;
    // Ends every loop broadcast (their lines leave the player's list); lines the marquee
    // still holds are freed when it hands them back.
    void _freeLoopBroadcasts();

private:
    void _applySnapshot(const VxData& result, bool noTaskEvent);
    // Snapshot readers (member functions so that the walk reads as one list of steps).
    void _syncVipAndCodes(const VxData& result);
    void _syncLevel(const VxData& result);
    void _syncFormation(const VxData& result);
    void _syncGeneralCamp(const VxData& camp);
    void _syncEquipmentColumn(const VxData& column);
    void _syncBag(const VxData& bag, const char* listKey, const char* removedKey,
                  std::map<unsigned, unsigned>& held);
    void _syncLootInfo(const VxData& list);
    void _syncMessages(const VxData& list);
    void _syncMails(const VxData& list);
    void _syncBroadcasts(const VxData& result);
    void _syncBuildings(const VxData& list, KwPlayer* player, const char* key);
    // Replaces each buff of the player that the dictionary names; the two free-invade keys are
    // read only with freeInvadeKeys (the player's own snapshot).
    void _syncBuffs(const VxData& result, KwPlayer* player, bool freeInvadeKeys);
    void _syncStatistics(const VxData& statistics);
    void _syncExploitInfo(const VxData& info);
    void _syncExploitRank(const VxData& list);
    void _syncPractices(const VxData& list);
    void _syncDailyTasks(const VxData& list);
    void _syncNotices(const VxData& list);
    void _syncSigns(const VxData& list);
    void _syncSignAward(const VxData& award);
    void _syncRevengeInfo(const VxData& info);
    void _syncEnemies(const VxData& list);
    void _syncRemoveEnemy(const VxData& id);
    void _syncTowers(const VxData& result);
    // A general of a general entry (every key present, the type known), or null.
    static KwGeneralAttributes* _newGeneral(const VxData& entry, const char* key, std::size_t index);
    static void _fillSkillRatios(KwGeneralAttributes* general, const VxData& entry);
    static void _putArmedIndex(std::vector<unsigned>& slots, unsigned generalID, const VxData& entry);
    // Takes a loop record out of the player's list and the map and frees it, unless the
    // marquee holds it.
    void _endLoopBroadcast(KwBroadcast* record);
    // Loop records the marquee holds (taken and not yet handed back), with the number of holds.
    std::map<const KwBroadcast*, unsigned> _loopLinesOnDisplay;

public:

    // =====================================================================================
    // City requests.
    // =====================================================================================

    // City requests (KwLogicCity.cpp): each checks the player's money, bricks, level and
    // counters first and posts the refusal instead of sending. Positions are building slots.
    void cityClearRuinStart(unsigned position);
    void cityRemoveStart(unsigned position);
    void cityGetIncomeStart(unsigned position);
    // Collects at once for gold; tests the day's count before the price.
    void cityInstantGetIncomeStart(unsigned position);
    // Buys bricks at 5 gold each (silent).
    void cityUpgradeBuyBrickStart(unsigned amount);
    // Finishes the running upgrade at once for gold (silent).
    void cityUpgradeSpeedUpStart(unsigned position);
    // Upgrades; during a tutorial step the money and busy-building checks are skipped.
    void cityUpgradeStart(unsigned position);
    // Builds on an empty slot; before the type's unlock level it is bought for gold. During a
    // tutorial step nothing is checked.
    void cityBuildStart(unsigned buildingTypeID, unsigned position);

    // Their answers (KwAnswerCity.cpp).
    void cityClearRuinEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void cityRemoveEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void cityGetIncomeEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void cityInstantGetIncomeEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void cityUpgradeBuyBrickEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void cityUpgradeSpeedUpEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void cityUpgradeEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void cityBuildEnd(VxNetworkStatus status, VxData* answer, const VxData* request);

    // =====================================================================================
    // General, equipment and item requests.
    // =====================================================================================

    // General, equipment and item requests (KwLogicGenerals.cpp).
    void generalShangZhenStart(unsigned generalID, unsigned index);
    void equipmentShangZhenStart(unsigned equipmentID, unsigned generalID);
    // Takes the equipment off; its answer goes to the arm handler.
    void equipmentXieXiaStart(unsigned equipmentID);
    // Tests the bag the item fills; the amount is not sent (the server uses one).
    void useItemStart(unsigned itemTypeID, unsigned amount);
    void dropItemStart(unsigned itemTypeID);
    void useChestStart(unsigned chestID);
    // Posts the hunt's own busy message for an automatic hunt.
    void generalHuntStart(unsigned traderID, bool autoHunt);
    void requestChangeGroupStart(int upBattleIndex);
    void openGroupJiangStart(int battleIndex);
    void upgradeGeneralQualityStart(unsigned generalID);
    void upgradeGeneralStarUsePillStart(unsigned generalID, bool isInTutorial);
    void upgradeGeneralStarUseGeneralStart(unsigned generalID, const std::vector<unsigned>& costGeneralIDs);
    void resolveGeneralStart(const std::vector<unsigned>& costGeneralIDs);
    // Reinforcement: the silver price (from the fodder's rarity) is tested before the level.
    void equipmentQiangHuaStart(unsigned equipmentID, unsigned type, const std::vector<unsigned>& costEquipmentIDs);
    void generalQiangHuaStart(unsigned generalID, const std::vector<unsigned>& costGeneralIDs);
    // Free with an awakening talisman in the bag, else for gold.
    void generalRandomSkillResetStart(unsigned generalID);
    // Gives the general back the quality, random skill and skill ratios it had before.
    void restoreGeneralQualityStart(const KwGeneralAttributes* before, unsigned generalID);

    // Their answers (KwAnswerGenerals.cpp and KwAnswerItems.cpp).
    void generalShangZhenEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void equipmentShangZhenEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void equipmentXieXiaEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void useItemEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void dropItemEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void useChestEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void generalHuntEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void requestChangeGroupEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void openGroupJiangEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void upgradeGeneralQualityEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void upgradeGeneralStarUsePillEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void upgradeGeneralStarUseGeneralEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void resolveGeneralEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void equipmentQiangHuaEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void generalQiangHuaEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void generalRandomSkillResetEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void restoreGeneralQualityEnd(VxNetworkStatus status, VxData* answer, const VxData* request);

    // =====================================================================================
    // Battle, foe and tower requests.
    // =====================================================================================

    // Battle, foe and tower requests (KwLogicBattle.cpp).
    // The enemy list, at most once per 1,800 seconds (the first call of a game always sends).
    void battleFieldGetEnemiesStart();
    void battleFieldRefreshEnemiesStart();
    void battleFieldClearStart();
    // A look at another player's city; fromui is the ROB_CITY_FROM_UI the visit started from.
    void battleFieldRefreshCityInformationStart(unsigned enemyID, int fromui);
    void battleFieldInvadeStart(unsigned victimID);
    void battleFieldInvadeForceStart(unsigned victimID);
    // A raid; needs the stamina of one fight.
    void battleFieldTaoFaStart(unsigned enemyID, bool isFightBackFromMessage);
    void battleFieldFlauntStart(unsigned victimID, unsigned msgID, unsigned textTypeID, const char* content);
    void messageProvokeStart(unsigned msgID, unsigned textTypeID, const char* text);
    // A free counter-attack; needs the stamina of one fight.
    void messageCounterAttackStart(unsigned msgID);
    void messageGoldCounterAttackStart(unsigned msgID);
    void messageReadAllMessagesStart();
    void addEnemyStart(unsigned enemyID);
    void getEnemyListStart();
    void fightEnemyStart(unsigned enemyID);
    void fightEnemyByGoldStart(unsigned enemyID);
    void removeEnemyStart(unsigned enemyID);
    void getTowerEventStart(int towerType);
    void getTowerEnemyStart(int towerType);
    void fightTowerStart(int towerType, bool isNeedSpecialDeal);
    void resetTowerStart(int towerType);
    void requestBuffStart();
    void useAnimalBuffStart(int buffTypeID);

    // Their answers (KwAnswerBattle.cpp, KwAnswerMail.cpp; the lists in KwLogicLists.cpp).
    void battleFieldGetEnemiesEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void battleFieldRefreshEnemiesEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void battleFieldClearEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void battleFieldRefreshCityInformationEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void battleFieldInvadeEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void battleFieldTaoFaEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void battleFieldFlauntEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void messageProvokeEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void messageCounterAttackEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void messageGoldCounterAttackEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void messageReadAllMessagesEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void addEnemyEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void getEnemyListEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void fightEnemyEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void fightEnemyByGoldEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void removeEnemyEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void getTowerEventEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void getTowerEnemyEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void fightTowerEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void resetTowerEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void requestBuffEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void useAnimalBuffEnd(VxNetworkStatus status, VxData* answer, const VxData* request);

    // =====================================================================================
    // Mail, store and progress requests.
    // =====================================================================================

    // Mail, store and progress requests (KwLogicProgress.cpp; "getExploitRank" is a session
    // sender above).
    void readMailStart(unsigned mailID);
    void sendMailStart(const char* receiverName, const char* title, const char* text);
    void removeMailStart(unsigned mailID);
    void fetchAttachmentStart(unsigned mailID);
    void getMerchandisesStart();
    void buyMerchandiseStart(unsigned merchandiseID);
    void getDailyTaskStart();
    // The free and the paid task refresh; both end at the day's refresh limit.
    void refreshDailyTaskStart();
    void refreshDailyTaskByGoldStart();
    void imdCompleteTask(unsigned taskID);
    // Training; needs the training's energy.
    void practiceStart(unsigned practiceID);
    void getSignInInfoStart();
    void signInStart();
    void refreshExploitInfoStart();
    void fetchGeneralCollectionStart();
    void fetchEquipmentCollectionStart();
    void fetchBuildingCollectionStart();
    void fetchStatisticsStart();
    void getRechargeAwardInfoStart();
    void getRechargeAwardStart(unsigned awardID, unsigned activityID);
    void getVIPStaticInfoStart();
    void getVIPRewardGoldStart();
    void getInviteInfoStart();
    // An empty code shows a notice on the HUD and sends nothing.
    void verifyInviteCodeStart(const char* invitationCode);
    void getActivityInfosStart();
    void authenticateActivityStart(unsigned typeID);
    // A mission; needs the energy the mission task asks at the player's chapter level. A
    // mission the table lacks sends nothing.
    void doMissionTaskStart(unsigned missionTypeID);

    // Their answers (KwAnswerMail.cpp, KwAnswerProgress.cpp, KwAnswerPayment.cpp; the lists
    // in KwLogicLists.cpp).
    void readMailEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void sendMailEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void removeMailEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void fetchAttachmentEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void getMerchandisesEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void buyMerchandiseEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void getDailyTaskEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void refreshDailyTaskEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void imdCompleteTaskEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void practiceEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void getSignInInfoEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void signInEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void refreshExploitInfoEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void fetchGeneralCollectionEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void fetchEquipmentCollectionEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void fetchBuildingCollectionEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void fetchStatisticsEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void getRechargeAwardInfoEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void getRechargeAwardEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void getVIPStaticInfoEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void getVIPRewardGoldEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void getInviteInfoEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void verifyInviteCodeEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void getActivityInfosEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void authenticateActivityEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void doMissiontaskEnd(VxNetworkStatus status, VxData* answer, const VxData* request);


    // =====================================================================================
    // Readers (enemy, award, shop, fight result, broadcast lists).
    // =====================================================================================

    // The single reward under the result's "award": posts MESSAGE_AWARD_RECEIVED with a
    // KwAward valid during the delivery (an observer that keeps it copies it). Nothing for a
    // result without "award", or an award without "type" or "typeID" (KwAwardReader.cpp).
    void _updateAward(const VxData& result);
    // Refills the shop's goods from the "getMerchandises" result array (anything else counts
    // as an empty list), sets the shop loaded and posts MESSAGE_GET_MERCHANDISE_SUCCESS.
    void _updateShop(const VxData* goods);
    // A new fight result (owned by the caller) from the result of a fight answer. What the fight
    // revealed is written into the opponent; the result then keeps a copy of it of its own, or
    // takes a tower opponent (a fresh player made for the fight) over. A null opponent gives an
    // empty one the result owns (KwLootReader.cpp).
    KwLootResult* _loadLootResult(const VxData& result, FIGHT_TYPE type, KwPlayer* opponent);

    // =====================================================================================
    // Answer handlers of collections, activities and lists.
    // =====================================================================================

    // The three collection answers share one reader: the list under the key, and its message.
    void _fetchCollectionEnd(VxNetworkStatus status, VxData* answer, const VxData* request, const char* key,
                             std::vector<unsigned>*& collection, int message);

    // =====================================================================================
    // Purchase and payment verification.
    // =====================================================================================

    // Purchase (KwLogicPurchase.cpp). A purchase of gold runs in three steps announced on the
    // bus for the HUD's recharge progress layer: the order serial from the game server (301),
    // the platform's payment (302, "PurchaseGoods"), and the platform's report (304 or 305).
    //
    // Logs the analytics event with the label, shows the recharge progress layer and asks for
    // the order serial. label says where the purchase started (analytics only).
    void rechargeGoldStart(const char* goodsId, unsigned int price, const char* label, const char* way);
    // "getCooOrderSerial" (silent: the progress layer shows it); posts 301 first.
    void rechargeGoldFetchOrderNumberStart(const char* goodsId, unsigned int price, const char* way);
    // A failed status, an error, a missing result or serial post 305; the platform is not asked.
    void rechargeGoldFetchOrderNumberEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    // Hands the purchase to the platform ("PurchaseGoods" with the selected server's id).
    void rechargeGoldPlatformPaymentStart(const char* goodsId, const char* orderSerial, unsigned int price,
                                          const char* way);
    // The payment-verification senders: each points the verification endpoint at the base
    // address followed by its path and sends on a thread of its own, with the busy overlay.
    void verifyDaGeDaPayStart(const char* orderID, const char* transID, const char* userID);
    void verifyApp01PayStart(const char* orderID, const char* ignored, const char* userID);
    void verifyHamiPayStart(const char* orderID, const char* receipt, const char* identifier);
    void verifyQmZeltPayStart(const char* orderID, const char* receipt, const char* identifier);
    void verifyGoogleplayPayStart(const char* orderID, const char* jsonData, const char* userID);
    // The base address of payment verification (a build setting; a host may point it elsewhere).
    static void setPaymentVerificationBase(const char* base);
    static const char* getPaymentVerificationBase();

    // Payment answers (KwAnswerPayment.cpp). The busy state ends first; a verified payment is
    // a number "payStatus" equal to 0, and only then is the answer applied and the success
    // notice shown; anything else shows the refusal (or, on a failed status, the retry) notice.
    void verifyDaGeDaPayEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void verifyApp01PayEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void verifyHamiPayEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void verifyQmZeltPayEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    void verifyGooglePlayEnd(VxNetworkStatus status, VxData* answer, const VxData* request);
    // Rebuilds the player's recharge-award list from an activity answer, sorted by condition.
    void _updateRechargeAward(const VxData& result);
    // The one verification answer; confirmTransaction: the channel whose answer names the
    // store transaction, confirmed to the platform ("SendBilling").
    void _verifyPaymentEnd(VxNetworkStatus status, VxData* answer, const VxData* request, bool confirmTransaction);

protected:
    KwLogic();

private:
    void _queueRestart(int kind);
    // Marks the request's busy state ended and lets go of it; false when there was none to end.
    bool _takeBusy(KwRequestParams* request);
    // The HUD's share of the session's end.
    void _destroyHUD();
    // The back key, as the Java side's "exitGame" presses it.
    void _closeTopUIForExit();
    // Counts one timer down by the elapsed seconds; true when it reached 0 now.
    static bool _countDown(unsigned& timer, unsigned elapsed);
    // One city's buildings on a clock tick; own: the local player's (messages 119 and 123).
    void _countDownBuildings(KwPlayer* player, unsigned elapsed, bool own);
    // What the clock asks of the tutorial, the UI manager and the HUD after a long pause.
    bool _isTutorialRunning() const;
    bool _isAnyUIListed() const;
    void _blockTouchesAfterPause();
    // Starts the tutorial the start answer names.
    void _resumeTutorial(const VxData* needTutorial);

    // The deferred part of a restart (main-loop queue); the data tells whether the player
    // and the HUD go too.
    void _performRestart(engine::Object* data);
    // Cancels the session timers; the Java-command drain stays.
    void _cancelSessionTimers();

    static KwLogic* _shared;

    VxRPC* _mainRPC = nullptr;
    VxRPC* _pvpRPC = nullptr;
    VxRPC* _rechargeRPC = nullptr;
    bool _basicInfoInFlight = false;
    bool _schedulersStarted = false;
    // Device up-time in seconds when the player clock last ran.
    unsigned _lastUpTime = 0;
    // Loop broadcasts (owned) to their countdown in seconds.
    std::map<KwBroadcast*, unsigned>* _loopBroadcasts = nullptr;
    // Guards _javaCommands: the Java side's threads append, the main thread takes all.
    std::mutex _javaMutex;
    std::vector<std::pair<std::string, std::string>> _javaCommands;
    bool _inGame = false;
    unsigned _restartCount = 0;
    bool _exploitRankInFlight = false;
    // Requests out that showed the busy overlay and whose hide message is still due (held).
    std::vector<KwRequestParams*> _busyRequests;
    unsigned _requestTimeout = 20;
    // A restart waits in the main-loop queue: 0 none, 1 from the start-up scene, 2 full.
    int _pendingRestart = 0;
};
