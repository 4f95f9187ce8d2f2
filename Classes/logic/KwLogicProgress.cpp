// The senders of mail, the shop, daily tasks, training, sign-in, the exploit window,
// collections and statistics, recharge activities, VIP, invitations, activities and
// missions. A few check something on the client first: the task refreshes, the energy of a
// training or a mission, and an empty invitation code.
#include "Log.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwLogic.h"
#include "logic/KwSenderSupport.h"

namespace {

// The notice of an empty invitation code.
const unsigned kTextEmptyInvitationCode = 10018108;

// Whether the day's task refreshes are used up (posts the refusal).
bool taskRefreshesUsedUp()
{
    // Refuses as soon as the count reaches the limit: with a limit of 5, a player at 4 may refresh
    // once more and a player at 5 may not. Nothing is counted up here.
    if (KwPlayer::shared()->taskTimes >= KwStaticInfo::shared()->getConfig("task_limit")) {
        kwPostRefusal(MESSAGE_REFRESH_TASK_TOO_MANY_TIMES);
        return true;
    }
    return false;
}

} // namespace

void KwLogic::readMailStart(unsigned mailID)
{
    // The pattern of the senders here: parameters come from _newParams(), are filled in and go to
    // _sendRequest(). No sender frees them or uses them after that call.
    KwRequestParams* params = _newParams();
    (*params)["mailID"] = VxData(mailID);
    // Sent silent, so this request raises no busy state, unlike the other mail requests.
    _sendRequest("readMail", params, KW_LOGIC_HANDLER(KwLogic::readMailEnd), KW_REQUEST_SILENT);
}

void KwLogic::sendMailStart(const char* receiverName, const char* title, const char* text)
{
    // Null texts are sent as empty ones, so VxData is never built from a null pointer and all
    // three keys are present.
    KwRequestParams* params = _newParams();
    (*params)["receiverName"] = VxData(receiverName ? receiverName : "");
    (*params)["title"] = VxData(title ? title : "");
    (*params)["text"] = VxData(text ? text : "");
    _sendRequest("sendNormalMail", params, KW_LOGIC_HANDLER(KwLogic::sendMailEnd), KW_REQUEST_BUSY);
}

void KwLogic::removeMailStart(unsigned mailID)
{
    // "mailID" is also read back from the request by removeMailEnd(), which uses it to find the
    // mail to delete locally. Renaming the key here alone would make that search miss.
    KwRequestParams* params = _newParams();
    (*params)["mailID"] = VxData(mailID);
    _sendRequest("deleteMail", params, KW_LOGIC_HANDLER(KwLogic::removeMailEnd), KW_REQUEST_BUSY);
}

void KwLogic::fetchAttachmentStart(unsigned mailID)
{
    // The mail id is the only value the caller chooses; "itemTypeID" is the same for each request.
    KwRequestParams* params = _newParams();
    (*params)["mailID"] = VxData(mailID);
    (*params)["itemTypeID"] = VxData(0);
    _sendRequest("getItems", params, KW_LOGIC_HANDLER(KwLogic::fetchAttachmentEnd), KW_REQUEST_BUSY);
}

void KwLogic::getMerchandisesStart()
{
    _sendRequest("getMerchandises", _newParams(), KW_LOGIC_HANDLER(KwLogic::getMerchandisesEnd), KW_REQUEST_BUSY);
}

void KwLogic::buyMerchandiseStart(unsigned merchandiseID)
{
    // Neither price nor gold is checked before sending, unlike in refreshDailyTaskByGoldStart().
    KwRequestParams* params = _newParams();
    (*params)["merchandiseID"] = VxData(merchandiseID);
    _sendRequest("buyMerchandise", params, KW_LOGIC_HANDLER(KwLogic::buyMerchandiseEnd), KW_REQUEST_BUSY);
}

void KwLogic::getDailyTaskStart()
{
    _sendRequest("getTask", _newParams(), KW_LOGIC_HANDLER(KwLogic::getDailyTaskEnd), KW_REQUEST_BUSY);
}

void KwLogic::refreshDailyTaskStart()
{
    if (taskRefreshesUsedUp()) return;
    _sendRequest("refreshTask", _newParams(), KW_LOGIC_HANDLER(KwLogic::refreshDailyTaskEnd), KW_REQUEST_BUSY);
}

void KwLogic::refreshDailyTaskByGoldStart()
{
    // The limit is tested before the gold, so a player who has used up the refreshes and is also
    // short of gold is told about the refreshes only.
    if (taskRefreshesUsedUp()) return;
    // Exactly enough gold passes: at a cost of 10, a player with 10 sends the request and one with
    // 9 is refused. Nothing is deducted here.
    if (KwPlayer::shared()->gold < KwStaticInfo::shared()->getConfig("task_refresh_cost")) {
        kwPostRefusal(MESSAGE_LACK_MONEY_GOLD);
        return;
    }
    // Shares its handler with the free refresh; only the method name tells the server which of the
    // two was asked for.
    _sendRequest("refreshTaskByGold", _newParams(), KW_LOGIC_HANDLER(KwLogic::refreshDailyTaskEnd),
                 KW_REQUEST_BUSY);
}

void KwLogic::imdCompleteTask(unsigned taskID)
{
    KwRequestParams* params = _newParams();
    (*params)["taskID"] = VxData(taskID);
    _sendRequest("imdCompleteTask", params, KW_LOGIC_HANDLER(KwLogic::imdCompleteTaskEnd), KW_REQUEST_BUSY);
}

void KwLogic::practiceStart(unsigned practiceID)
{
    // An unknown id is only logged, with no refusal posted. The check must stay ahead of the
    // energy test, which dereferences the record.
    const KwPractice* practice = KwStaticInfo::shared()->getPracticeInfoByID(practiceID);
    if (!practice) {
        engine::log("practice: training %u is not in the training table, nothing sent", practiceID);
        return;
    }
    // Energy equal to the cost is enough. The points are compared here but not subtracted.
    if (KwPlayer::shared()->pvePoint < practice->pveCost) {
        kwPostRefusal(MESSAGE_PRACTICE_LACK_PVE_POINT);
        return;
    }
    KwRequestParams* params = _newParams();
    (*params)["practiceID"] = VxData(practiceID);
    _sendRequest("doPractice", params, KW_LOGIC_HANDLER(KwLogic::practiceEnd), KW_REQUEST_BUSY);
}

void KwLogic::getSignInInfoStart()
{
    _sendRequest("signInfo", _newParams(), KW_LOGIC_HANDLER(KwLogic::getSignInInfoEnd), KW_REQUEST_BUSY);
}

void KwLogic::signInStart()
{
    _sendRequest("signIn", _newParams(), KW_LOGIC_HANDLER(KwLogic::signInEnd), KW_REQUEST_BUSY);
}

void KwLogic::refreshExploitInfoStart()
{
    _sendRequest("exploitInfo", _newParams(), KW_LOGIC_HANDLER(KwLogic::refreshExploitInfoEnd), KW_REQUEST_BUSY);
}

void KwLogic::fetchGeneralCollectionStart()
{
    // The three collection requests are silent to match their handlers, which end no busy state
    // after a good answer. Making one of them busy would call for an _endBusy() in
    // _fetchCollectionEnd().
    _sendRequest("getGeneralCollection", _newParams(), KW_LOGIC_HANDLER(KwLogic::fetchGeneralCollectionEnd),
                 KW_REQUEST_SILENT);
}

void KwLogic::fetchEquipmentCollectionStart()
{
    _sendRequest("getEquipmentCollection", _newParams(), KW_LOGIC_HANDLER(KwLogic::fetchEquipmentCollectionEnd),
                 KW_REQUEST_SILENT);
}

void KwLogic::fetchBuildingCollectionStart()
{
    _sendRequest("getBuildingCollection", _newParams(), KW_LOGIC_HANDLER(KwLogic::fetchBuildingCollectionEnd),
                 KW_REQUEST_SILENT);
}

void KwLogic::fetchStatisticsStart()
{
    _sendRequest("statistics", _newParams(), KW_LOGIC_HANDLER(KwLogic::fetchStatisticsEnd), KW_REQUEST_BUSY);
}

void KwLogic::getRechargeAwardInfoStart()
{
    _sendRequest("getRechargeActivityAwardInfo", _newParams(), KW_LOGIC_HANDLER(KwLogic::getRechargeAwardInfoEnd),
                 KW_REQUEST_BUSY);
}

void KwLogic::getRechargeAwardStart(unsigned awardID, unsigned activityID)
{
    // Both ids are plain unsigned numbers, so swapped arguments would compile unnoticed: the award
    // comes first, then the activity.
    KwRequestParams* params = _newParams();
    (*params)["awardID"] = VxData(awardID);
    (*params)["activityID"] = VxData(activityID);
    _sendRequest("getRechargeActivityAward", params, KW_LOGIC_HANDLER(KwLogic::getRechargeAwardEnd),
                 KW_REQUEST_BUSY);
}

void KwLogic::getVIPStaticInfoStart()
{
    // The stored prices stay in use until the answer arrives, and beyond it if one of the four
    // values is missing.
    _sendRequest("getVIPStaticInfo", _newParams(), KW_LOGIC_HANDLER(KwLogic::getVIPStaticInfoEnd), KW_REQUEST_BUSY);
}

void KwLogic::getVIPRewardGoldStart()
{
    _sendRequest("getVIPRewardGold", _newParams(), KW_LOGIC_HANDLER(KwLogic::getVIPRewardGoldEnd), KW_REQUEST_BUSY);
}

void KwLogic::getInviteInfoStart()
{
    _sendRequest("getInviteInfo", _newParams(), KW_LOGIC_HANDLER(KwLogic::getInviteInfoEnd), KW_REQUEST_BUSY);
}

void KwLogic::verifyInviteCodeStart(const char* invitationCode)
{
    // The null test must come first, since the second test reads the first character. A code made
    // of blanks is not empty and is sent.
    if (!invitationCode || !*invitationCode) {
        KwMainUI::shared()->showNotice(kTextEmptyInvitationCode, true, false);
        return;
    }
    KwRequestParams* params = _newParams();
    // Sent as typed, without trimming.
    (*params)["invitationCode"] = VxData(invitationCode);
    _sendRequest("useInvitationCode", params, KW_LOGIC_HANDLER(KwLogic::verifyInviteCodeEnd), KW_REQUEST_BUSY);
}

void KwLogic::getActivityInfosStart()
{
    // The player's activity list stays untouched until the answer arrives; getActivityInfosEnd()
    // then empties it, even if the request failed.
    _sendRequest("getActivityInfos", _newParams(), KW_LOGIC_HANDLER(KwLogic::getActivityInfosEnd), KW_REQUEST_BUSY);
}

void KwLogic::authenticateActivityStart(unsigned typeID)
{
    // The message that reports the outcome carries the status but not this type id, so a receiver
    // that needs the type has to remember which one it asked for.
    KwRequestParams* params = _newParams();
    (*params)["typeID"] = VxData(typeID);
    _sendRequest("authenticateActivity", params, KW_LOGIC_HANDLER(KwLogic::authenticateActivityEnd),
                 KW_REQUEST_BUSY);
}

void KwLogic::doMissionTaskStart(unsigned missionTypeID)
{
    // The same steps as practiceStart(): an unknown id is logged and dropped before the record is
    // used, then the energy is compared. The refusal is a different message, so receivers can tell
    // a mission from a training.
    const KwMissionTask* task = KwStaticInfo::shared()->getMissionTaskByID(missionTypeID);
    if (!task) {
        engine::log("mission %u is not in the mission table, nothing sent", missionTypeID);
        return;
    }
    // A mission that needs 5 points can be started with exactly 5.
    if (KwPlayer::shared()->pvePoint < task->getRequiredPVEPoints()) {
        kwPostRefusal(MESSAGE_LACK_PVE_POINT);
        return;
    }
    KwRequestParams* params = _newParams();
    (*params)["missionTypeID"] = VxData(missionTypeID);
    _sendRequest("executeMission", params, KW_LOGIC_HANDLER(KwLogic::doMissiontaskEnd), KW_REQUEST_BUSY);
}
