// The start-up road and the polls: the senders that open a session, create the lord, keep the
// model fresh in the background and carry the tutorial's and the profile's bookkeeping, and
// the handlers of their answers.
#include <memory>

#include "Log.h"
#include "VxJson.h"
#include "VxPlatform.h"
#include "VxStatistic.h"
#include "data/KwMail.h"
#include "data/KwMessage.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwAnswerPattern.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "progression/KwUnlockManager.h"
#include "shell/KwServerManager.h"

namespace {

// Seconds until the exploit ranking is asked for again after a failed request.
const unsigned kExploitRankRetrySeconds = 30;

// Shorthand for a post that carries nothing but its id. Rows that must send something along spell
// the post out, such as the constant 1 in startGameRow or "generalID" in cardForTutorialRow.
KwAnswerPost message(int id) { return KwAnswerPost{id, KW_ANSWER_OBJECT_NONE, nullptr, 0}; }

// The answers of the silent polls end no busy state, whatever they bring.
KwAnswerRow silentRow(KW_ANSWER_FAILURE failure = KW_ANSWER_FAILURE_NOTHING)
{
    KwAnswerRow row;
    row.failure = failure;
    row.errorBusyEnd = KW_ANSWER_BUSY_END_NONE;
    return row;
}

// The row is built by the lambda on the first call and kept in a function-local static, so each
// later answer reads the same object. It is handed out as a const reference because a change would
// reach all later start-game answers. The other row functions here work the same way.
const KwAnswerRow& startGameRow()
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "===== on start game end:%s";
        r.failure = KW_ANSWER_FAILURE_MESSAGE;
        r.failureMessage = MESSAGE_START_GAME_FAIL;
        r.failureLog = "=========== MESSAGE_START_GAME_FAIL ===========";
        r.errorBusyEnd = KW_ANSWER_BUSY_END_NONE;
        // Code -20001 gets a message of its own, posted with the constant 1. Any other code falls
        // through to the unmapped post below and ends as MESSAGE_START_GAME_FAIL, the same id a
        // network failure gives.
        r.errors = {{-20001, {MESSAGE_START_GAME_NO_PLAYER, KW_ANSWER_OBJECT_CONSTANT, nullptr, 1}}};
        // The start-up scene waits for one of 104, 109 and 110.
        r.unmappedError = message(MESSAGE_START_GAME_FAIL);
        r.unmappedLog = "start game errorCode = %d !";
        r.success = {message(MESSAGE_START_GAME_SUCCESS)};
        return r;
    }();
    return row;
}

// Two refusals are told apart so that the name can be corrected: -20005 posts
// MESSAGE_CREATE_USER_NAME_EXISTS and -20003 posts MESSAGE_CREATE_USER_NAME_INVALID. Other codes
// share MESSAGE_CREATE_USER_FAIL with the network failure.
const KwAnswerRow& createPlayerRow()
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.failure = KW_ANSWER_FAILURE_MESSAGE;
        r.failureMessage = MESSAGE_CREATE_USER_FAIL;
        r.failureLog = "create player network failure !";
        r.errorBusyEnd = KW_ANSWER_BUSY_END_NONE;
        r.errors = {{-20005, message(MESSAGE_CREATE_USER_NAME_EXISTS)},
                    {-20003, message(MESSAGE_CREATE_USER_NAME_INVALID)}};
        // The start-up scene waits for one of 111 to 114.
        r.unmappedError = message(MESSAGE_CREATE_USER_FAIL);
        r.unmappedLog = "create player errorCode = %d !";
        // Unlike the other posts of this row, success names the logic as its object, so it cannot
        // use message().
        r.success = {{MESSAGE_CREATE_USER_SUCCESS, KW_ANSWER_OBJECT_LOGIC, nullptr, 0}};
        return r;
    }();
    return row;
}

// The codes are the same as in createPlayerRow but lead to the rename messages. The failure and
// busy settings stay at their defaults, since setNicknameStart sends with KW_REQUEST_BUSY, and
// success posts MESSAGE_LOADING_END ahead of the two messages about the new name.
const KwAnswerRow& setNicknameRow()
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "on set nickname : %s";
        r.errors = {{-20005, message(MESSAGE_NAME_FAIL_EXIST)}, {-20003, message(MESSAGE_NAME_FAIL_INVALID)}};
        r.success = {message(MESSAGE_LOADING_END), message(MESSAGE_NAME_SUCCEED),
                     message(MESSAGE_PLAYER_ATTRIBUTES_CHANGED)};
        return r;
    }();
    return row;
}

// Starts from the silent row and adds a single success message, so a failed poll stays quiet while
// a good one still announces the changed attributes.
const KwAnswerRow& syncAttributesRow()
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r = silentRow();
        r.success = {message(MESSAGE_PLAYER_ATTRIBUTES_CHANGED)};
        return r;
    }();
    return row;
}

const KwAnswerRow& midnightRow()
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "info at midnight:%s";
        r.success = {message(MESSAGE_LOADING_END)};
        return r;
    }();
    return row;
}

const KwAnswerRow& cardForTutorialRow()
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "On GetCardForTutorial End Logic: %s";
        r.errors = {{-10001, message(MESSAGE_GET_CARD_FOR_TUTORIAL_FAIL)}};
        r.success = {message(MESSAGE_LOADING_END),
                     {MESSAGE_GET_CARD_FOR_TUTORIAL_SUCCESS, KW_ANSWER_OBJECT_RESULT_INT, "generalID", 0}};
        return r;
    }();
    return row;
}

const KwAnswerRow& debugFullRow()
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.success = {message(MESSAGE_LOADING_END), message(MESSAGE_PLAYER_ATTRIBUTES_CHANGED)};
        return r;
    }();
    return row;
}

// The player's previous points start from the current ones, so that no bar animates from the
// values before the session's first snapshot.
void keepCurrentPointsAsPrevious()
{
    // This has an effect only after the snapshot is applied, because _applySnapshot stores the old
    // points before it reads the new ones. With 0 points before and 50 in the first snapshot, the
    // sync leaves last 0 and current 50; this then makes both 50.
    KwPlayer* player = KwPlayer::shared();
    player->lastPVEPoint = player->pvePoint;
    player->lastPVPPoint = player->pvpPoint;
}

} // namespace

// ---- senders ----

void KwLogic::startGameStart(engine::Object* target, engine::SelCallFuncO selector)
{
    // Without a selected server there is no address to send to. The failure message is posted
    // directly, since no request goes out and startGameEnd will not run to post it.
    KwServerItem* server = KwServerManager::shared()->getSelectedServer();
    if (!server) {
        engine::log("start game: no server selected, nothing sent");
        KwMessageManager::shared()->postMessage(MESSAGE_START_GAME_FAIL, nullptr);
        return;
    }
    setServerAddr(server->address.c_str());
    engine::log("set server addr:%s", server->address.c_str());
    // The returned array belongs to this method and is freed with delete[]. Its text has to be
    // stored in deviceHash before that, and a null user ID is stored as empty text.
    char* userID = VxPlatform::shared()->getUserID();
    KwPlayer::shared()->deviceHash = userID ? userID : "";
    delete[] userID;
    // The command is the same "info" that syncBagStart sends. What differs is the handler, which
    // opens the session here, and the caller's target and selector, which are passed along.
    _sendRequest("info", _newParams(), KW_LOGIC_HANDLER(KwLogic::startGameEnd), KW_REQUEST_SILENT, KW_ENDPOINT_MAIN,
                 target, selector);
}

void KwLogic::createPlayerStart(unsigned avatar, const char* nickname)
{
    KwRequestParams* params = _newParams();
    (*params)["nickname"] = VxData(nickname ? nickname : "");
    (*params)["avatar"] = VxData(avatar);
    // The device hash stays out of the log.
    VxDict* shown = new VxDict();
    (*shown)["nickname"] = VxData(nickname ? nickname : "");
    (*shown)["avatar"] = VxData(avatar);
    // Only the separate dictionary is logged, so a parameter added to the request shows up here
    // only if it is added to both. This method created that dictionary and releases it as soon as
    // the line is written.
    vx_json_log("VxDict *params::%s", shown);
    shown->release();
    _sendRequest("init", params, KW_LOGIC_HANDLER(KwLogic::createPlayerEnd), KW_REQUEST_SILENT);
}

// The value of latest is sent unchanged. startGameEnd passes 0 when a session opens, and
// fetchMessagesStart follows the same pattern.
void KwLogic::fetchMailsStart(unsigned latest)
{
    KwRequestParams* params = _newParams();
    (*params)["latest"] = VxData(latest);
    _sendRequest("getMails", params, KW_LOGIC_HANDLER(KwLogic::fetchMailsEnd), KW_REQUEST_SILENT);
}

void KwLogic::fetchMessagesStart(unsigned latest)
{
    KwRequestParams* params = _newParams();
    (*params)["latest"] = VxData(latest);
    _sendRequest("messages", params, KW_LOGIC_HANDLER(KwLogic::fetchMessagesEnd), KW_REQUEST_SILENT);
}

void KwLogic::getSystemNoticeStart()
{
    _sendRequest("getSystemNotice", _newParams(), KW_LOGIC_HANDLER(KwLogic::getSystemNoticeEnd), KW_REQUEST_SILENT);
}

void KwLogic::fetchBroadcastStart()
{
    _sendRequest("getBroadcast", _newParams(), KW_LOGIC_HANDLER(KwLogic::fetchBroadcastEnd), KW_REQUEST_SILENT);
}

void KwLogic::syncAttributesStart()
{
    // A call made while an earlier "basicInfo" is unanswered is dropped, not queued. The caller
    // gets no sign of it.
    if (_basicInfoInFlight) return;
    // Set before sending, so that the flag is already up if the handler should run from within
    // _sendRequest. Set afterwards, it would then stay up and block every later poll.
    _basicInfoInFlight = true;
    _sendRequest("basicInfo", _newParams(), KW_LOGIC_HANDLER(KwLogic::syncAttributesEnd), KW_REQUEST_SILENT);
}

void KwLogic::syncBagStart()
{
    // The flag is only read here. A bag sync is skipped while a "basicInfo" is under way, but it
    // raises no flag itself and so holds back neither an attribute sync nor another bag sync.
    if (_basicInfoInFlight) return;
    _sendRequest("info", _newParams(), KW_LOGIC_HANDLER(KwLogic::syncBagEnd), KW_REQUEST_SILENT);
}

void KwLogic::getQuorlinAward()
{
    _sendRequest("getAccountBindingAward", _newParams(), KW_LOGIC_HANDLER(KwLogic::getQuorlinAwardEnd),
                 KW_REQUEST_SILENT);
}

void KwLogic::saveTutorialRecordStart(const char* record)
{
    KwRequestParams* params = _newParams();
    (*params)["tutorial"] = VxData(record ? record : "");
    // The handler for this request ignores its answer, so the caller learns nothing about whether
    // the record was stored.
    _sendRequest("saveTutorial", params, KW_LOGIC_HANDLER(KwLogic::saveTutorialRecordEnd), KW_REQUEST_SILENT);
}

void KwLogic::setNicknameStart(const char* nickname)
{
    KwRequestParams* params = _newParams();
    (*params)["nickname"] = VxData(nickname ? nickname : "");
    engine::log("before set nickname");
    _sendRequest("setNickname", params, KW_LOGIC_HANDLER(KwLogic::setNicknameEnd), KW_REQUEST_BUSY);
    engine::log("after set nickname");
}

void KwLogic::updateInformationInMidnightStart()
{
    _sendRequest("updateInfoAtZeroHour", _newParams(), KW_LOGIC_HANDLER(KwLogic::updateInformationInMidnightEnd),
                 KW_REQUEST_BUSY);
}

void KwLogic::getCardForTutorialStart(unsigned tutorialID)
{
    KwRequestParams* params = _newParams();
    (*params)["tutorialID"] = VxData(tutorialID);
    _sendRequest("provideCardForTutorial", params, KW_LOGIC_HANDLER(KwLogic::getCardForTutorialEnd),
                 KW_REQUEST_BUSY);
}

void KwLogic::debugFullStart()
{
    _sendRequest("debugFull", _newParams(), KW_LOGIC_HANDLER(KwLogic::debugFullEnd), KW_REQUEST_BUSY);
}

void KwLogic::debugRemoveStart()
{
    _sendRequest("debugRemove", _newParams(), KW_LOGIC_HANDLER(KwLogic::debugRemoveEnd), KW_REQUEST_BUSY);
}

void KwLogic::getExploitRankInfoStart()
{
    // While the feature "zhangong" is locked, nothing is sent and no message is posted, so a
    // caller must not wait for an answer.
    if (!KwUnlockManager::shared()->isUnlocked("zhangong")) return;
    // The player clock asks every second while the countdown is 0; one request at a time.
    if (_exploitRankInFlight) return;
    // Raised ahead of the request and lowered first thing in getExploitRankInfoEnd, whatever the
    // outcome. A path that left it up would stop the ranking from being asked for again.
    _exploitRankInFlight = true;
    _sendRequest("getExploitRank", _newParams(), KW_LOGIC_HANDLER(KwLogic::getExploitRankInfoEnd),
                 KW_REQUEST_SILENT);
}

// ---- answer handlers ----

void KwLogic::startGameEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    engine::log("pStatus=%d", static_cast<int>(status));
    // Two callbacks go in: the first levels the previous points with the current ones, the second
    // does what only an opened session needs. The outcome messages come from startGameRow, not
    // from this method.
    KwAnswerPattern::run(startGameRow(), this, status, answer, request,
                         [](VxData*) { keepCurrentPointsAsPrevious(); },
                         [this](VxData* result) {
                             // Taken from the answer itself and not from the player's needTutorial
                             // field. That field keeps its old value when a snapshot lacks the
                             // key, whereas here a missing key means that nothing is resumed.
                             _resumeTutorial(result->objectForKey("needTutorial"));
                             // A new session asks for messages and mails with latest 0. Both
                             // requests are silent, and their handlers post a message only if
                             // something unread is found.
                             fetchMessagesStart(0);
                             fetchMailsStart(0);
                             _inGame = true;
                         });
}

// Translates the saved record name into a tutorial step and starts it. The names are matched
// literally, so a new save point needs a branch here; a name without one, including empty text,
// starts nothing and is not logged.
void KwLogic::_resumeTutorial(const VxData* needTutorial)
{
    if (!needTutorial) return;
    // Only text can name a step. A value of another kind is logged with its kind and ignored,
    // which leaves the rest of the session start unaffected.
    if (!needTutorial->isString()) {
        engine::log("this is VxData.asString():%d", needTutorial->kind);
        engine::log("needTutorial is no text, no tutorial started");
        return;
    }
    const std::string name = needTutorial->text ? needTutorial->text : "";
    KwStaticInfo* tables = KwStaticInfo::shared();
    KwTutorialManager* tutorials = KwTutorialManager::shared();
    // Looks up a step by name and returns the id of the one after it, so that play goes on behind
    // the save point. If "save_chaguan" had next 12, the result would be 12; a missing step is
    // logged and gives 0, which is still passed to invokeTutorial.
    auto nextOf = [tables](const char* recordName) -> unsigned {
        const KwTutorialItem* item = tables->getTutorialByName(recordName);
        if (!item) engine::log("no tutorial step named %s", recordName);
        return item ? item->next : 0;
    };
    if (name == "start") {
        tutorials->invokeTutorial(1u);
    } else if (name == "save_shurunicheng") {
        const KwTutorialItem* item = tables->getTutorialByName("input_username_next");
        // This branch starts the named step itself, by its id, not its successor. If the tutorial
        // table lacks the step, the id comes from the configuration value of the same name.
        tutorials->invokeTutorial(item ? item->id : tables->getConfig("input_username_next"));
    } else if (name == "save_jianzhu") {
        // For a save point tied to a system, the step id comes from the unlock manager, so it
        // follows the unlock data and is not fixed here.
        tutorials->invokeTutorial(KwUnlockManager::shared()->getTutorialForSystem("jianzhu"));
    } else if (name == "save_zhongjiandian1") {
        // The saved name and the step looked up differ on purpose of the mapping:
        // "save_zhongjiandian1" continues after "save_chaguan", and "save_zhongjiandian2" after
        // "save_geijianzhu". Renaming either step in the table breaks the resume.
        tutorials->invokeTutorial(nextOf("save_chaguan"));
    } else if (name == "save_zhongjiandian2") {
        tutorials->invokeTutorial(nextOf("save_geijianzhu"));
    } else if (name == "save_tongtianta") {
        tutorials->invokeTutorial(KwUnlockManager::shared()->getTutorialForSystem("tongtianta"));
    } else if (name == "save_zhuansheng") {
        tutorials->invokeTutorial(KwUnlockManager::shared()->getTutorialForSystem("zhuansheng"));
    }
}

void KwLogic::createPlayerEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    // The first callback reports the registration and levels the points; the second marks the
    // session as open. Unlike startGameEnd, no tutorial is resumed and no mails or messages are
    // fetched from here.
    KwAnswerPattern::run(createPlayerRow(), this, status, answer, request,
                         [](VxData*) {
                             VxStatistic::shared()->logEvent("event_player_register");
                             keepCurrentPointsAsPrevious();
                         },
                         [this](VxData*) { _inGame = true; });
}

void KwLogic::setNicknameEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    KwAnswerPattern::run(setNicknameRow(), this, status, answer, request);
}

void KwLogic::syncAttributesEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    // Lowered before the answer is examined, so a network failure or an error code also lets the
    // next poll through.
    _basicInfoInFlight = false;
    KwAnswerPattern::run(syncAttributesRow(), this, status, answer, request);
}

void KwLogic::fetchMailsEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r = silentRow();
        // The pattern must not apply the result by itself, because the callback below decides
        // that: it calls _updatePlayer only when the mail list holds something.
        r.snapshot = false;
        return r;
    }();
    // A delivered answer without a usable result ends here. It is logged only if it has no error
    // code either; a coded error is dropped quietly, as suits a background poll.
    if (status == VX_NETWORK_SUCCESS && !KwAnswerPattern::usableResult(answer)) {
        int code = 0;
        bool hasCode = false;
        if (!KwAnswerPattern::errorCode(answer, code, hasCode)) {
            vx_json_log("***************KwLogic::fetchMailsEnd(): mail data has error: %s", answer);
        }
        return;
    }
    KwAnswerPattern::run(row, this, status, answer, request, [this, answer](VxData* result) {
        const VxData* mails = result->objectForKey("mails");
        if (!mails) {
            vx_json_log("***************KwLogic::fetchMailsEnd(): mail data has error: %s", answer);
            return;
        }
        if (KwAnswerPattern::isNonEmpty(mails)) _updatePlayer(result, false);
        // Checked even when the list was empty, since the count covers the whole mailbox. Mail
        // left unread from an earlier poll therefore posts the message again.
        if (KwPlayer::shared()->getUnreadMailCnt() > 0)
            KwMessageManager::shared()->postMessage(MESSAGE_MAILS_RECEIVED, nullptr);
    });
}

void KwLogic::fetchMessagesEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r = silentRow();
        r.snapshot = false;
        return r;
    }();
    // The entry goes straight to isNonEmpty, without the separate branch and log for a missing
    // list that fetchMailsEnd has. The unread count is checked in either case.
    KwAnswerPattern::run(row, this, status, answer, request, [this](VxData* result) {
        if (KwAnswerPattern::isNonEmpty(result->objectForKey("messages"))) _updatePlayer(result, false);
        if (KwPlayer::shared()->getUnreadMessageCnt() > 0)
            KwMessageManager::shared()->postMessage(MESSAGE_MESSAGES_RECEIVED, nullptr);
    });
}

void KwLogic::fetchBroadcastEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r = silentRow(KW_ANSWER_FAILURE_NOTICE_IN_GAME);
        r.snapshot = false;
        return r;
    }();
    if (status == VX_NETWORK_SUCCESS && !KwAnswerPattern::usableResult(answer)) {
        int code = 0;
        bool hasCode = false;
        if (!KwAnswerPattern::errorCode(answer, code, hasCode)) {
            vx_json_log("***************KwLogic::fetchBroadcastEnd(): broadcasts data has error: %s", answer);
        }
        return;
    }
    KwAnswerPattern::run(row, this, status, answer, request, [this](VxData* result) {
        // One filled list is enough, and the whole result is then applied in a single pass,
        // because _syncBroadcasts reads its keys from the full snapshot.
        if (KwAnswerPattern::isNonEmpty(result->objectForKey("broadcasts")) ||
            KwAnswerPattern::isNonEmpty(result->objectForKey("system")))
            _updatePlayer(result, false);
    });
}

void KwLogic::getSystemNoticeEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r = silentRow(KW_ANSWER_FAILURE_NOTICE_IN_GAME);
        r.answerLog = "VxData *pResponse::%s";
        return r;
    }();
    // Without any answer the pattern is not run at all, so the failure notice chosen in the row is
    // not raised in that case.
    if (!answer) return;
    KwAnswerPattern::run(row, this, status, answer, request,
                         [](VxData*) { engine::log("%s,%d", __FILE__, __LINE__); });
}

void KwLogic::getExploitRankInfoEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = silentRow();
    _exploitRankInFlight = false;
    if (KwAnswerPattern::run(row, this, status, answer, request) != KW_ANSWER_SUCCESS) {
        // The player clock asks again once this countdown is 0. Leaving it at 0 after a failure
        // would send a new request every second; 30 spaces the attempts out. After a success the
        // countdown comes from the snapshot's "exploitRankRefreshRemainSec".
        KwPlayer::shared()->exploitRankRefreshRemainSec = kExploitRankRetrySeconds;
        KwMessageManager::shared()->postMessage(MESSAGE_EXPLOIT_RANK_FAIL, nullptr);
    }
}

void KwLogic::updateInformationInMidnightEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    KwAnswerPattern::run(midnightRow(), this, status, answer, request);
}

void KwLogic::syncBagEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    // The plain silent row names no success message, so screens are not told by this handler that
    // the bag was synced.
    static const KwAnswerRow row = silentRow();
    KwAnswerPattern::run(row, this, status, answer, request);
}

void KwLogic::getCardForTutorialEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    KwAnswerPattern::run(cardForTutorialRow(), this, status, answer, request);
}

void KwLogic::debugFullEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    KwAnswerPattern::run(debugFullRow(), this, status, answer, request);
}

// The record is sent without following up: success, error and network failure are all ignored, and
// the player model stays as it is.
void KwLogic::saveTutorialRecordEnd(VxNetworkStatus, VxData*, const VxData*) {}

void KwLogic::getQuorlinAwardEnd(VxNetworkStatus, VxData* answer, const VxData*)
{
    // The answer is only logged. Nothing in it reaches the player model from here, so an award
    // becomes visible through a later sync.
    if (answer) vx_json_log("getQuorlinAwardEnd* pResponse:%s", answer);
}

void KwLogic::debugRemoveEnd(VxNetworkStatus status, VxData*, const VxData* request)
{
    // This handler does not use the answer pattern, so it has to end the busy state of
    // debugRemoveStart itself. Only the network status counts; an error code inside a delivered
    // answer is not looked at.
    if (status == VX_NETWORK_SUCCESS) _endBusy(request);
    else _onNetworkFailure(request);
}
