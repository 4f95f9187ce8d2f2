// The answers of the progression requests: daily tasks (list, refresh, instant completion),
// sign-in, the lord's training, statistics, exploit and missions. Each is one row of the
// shared answer routine; the training builds the result record its screen keeps.
#include "logic/KwLogic.h"

#include "VxJson.h"
#include "data/KwPlayer.h"
#include "data/KwPracticeResult.h"
#include "logic/KwAnswerPattern.h"
#include "logic/KwAnswerSupport.h"

namespace {

// Turns the server's progression answers into player changes and bus messages. _callbackWrap calls
// a handler, which passes the answer and a static row of log text, error mapping and success
// messages to KwAnswerPattern::run, in most cases with a callback for the work particular to that
// answer. Where a row switches the snapshot off, the callback calls _updatePlayer itself and so
// decides when the player changes. A busy state still open when the handler returns is ended by
// _callbackWrap, and a second end is logged and dropped.
const KwAnswerPost kChanged = kwAnswerMessage(MESSAGE_PLAYER_ATTRIBUTES_CHANGED);
const KwAnswerPost kEnd = kwAnswerMessage(MESSAGE_LOADING_END);

} // namespace

void KwLogic::getDailyTaskEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    // Built once, on the first call, and shared by later ones, so it may hold nothing that belongs
    // to a single request. Such values go through the callback's captures.
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "on getDailyTaskEnd : %s";
        r.errorBusyEnd = KW_ANSWER_BUSY_END_NONE; // ended already
        r.snapshot = false;
        r.success = {kwAnswerMessage(MESSAGE_DAILY_TASK_UPDATE)};
        return r;
    }();
    // The task list ends its busy state before it looks at the answer.
    if (status == VX_NETWORK_SUCCESS) _endBusy(request);
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        // A result without "dailytask" leaves the player as it is. Passing false lets
        // _updatePlayer raise the completion event, since nothing here raises it.
        if (kwsnap::has(*result, "dailytask")) _updatePlayer(result, false);
    });
}

void KwLogic::refreshDailyTaskEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.success = {kEnd, kwAnswerMessage(MESSAGE_REFRESH_TASK_SUCCESS), kChanged};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [](VxData*) { kwanswer::event("event_task_refresh"); });
}

void KwLogic::imdCompleteTaskEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.errorBusyEnd = KW_ANSWER_BUSY_END_NONE; // ended already
        r.snapshot = false;
        r.success = {kwAnswerMessage(MESSAGE_DAILY_TASK_UPDATE), kChanged};
        return r;
    }();
    // Only a successful status ends the busy state here. After a failed one it stays open for the
    // shared routine or, at the latest, for _callbackWrap.
    if (status == VX_NETWORK_SUCCESS) _endBusy(request);
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        // Raised before the snapshot is applied, so observers of the completion message still find
        // the player's old values. The true passed below keeps the same completion from being
        // announced twice.
        _handleTaskCompleteEvent(result);
        // Applied whatever the result holds; the completion event was raised just above.
        _updatePlayer(result, true);
        kwanswer::event("event_task_instant_finish");
    });
}

void KwLogic::signInEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.snapshot = false;
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        kwanswer::event("event_sign_in");
        _endBusy(request);
        // Set before the success message goes out, so an observer that reads the flag during
        // delivery already finds it true.
        KwPlayer::shared()->isSigned = true;
        kwanswer::post(MESSAGE_SIGN_IN_SUCCESS);
        // The sign-in screen has drawn its stamp before the snapshot changes the list.
        _updatePlayer(result, false);
    });
}

void KwLogic::getSignInInfoEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.snapshot = false;
        r.success = {kwAnswerMessage(MESSAGE_GET_SIGN_INFO_SUCCESS)};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        // MESSAGE_LOADING_END goes out before the snapshot is applied, so its observers must not
        // count on the new sign-in data.
        _endBusy(request);
        _updatePlayer(result, false);
    });
}

void KwLogic::practiceEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "on practice : %s";
        r.errors = {{-10004, kwAnswerMessage(MESSAGE_PRACTICE_LACK_PVE_POINT)}};
        r.snapshot = false;
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        KwPlayer* player = KwPlayer::shared();
        // The training is identified by the request, not by the answer, so the sender must keep
        // putting "practiceID" among its parameters; without it the record is built for id 0.
        KwPracticeResult* record =
            new KwPracticeResult(kwanswer::requestInt(request, "practiceID"), kwsnap::number(*result, "chance"));
        // The values before the training are copied here because _updatePlayer below writes the
        // answer into the same player. With atkExp at 80 and an answer of 120, the record keeps 80
        // and 120; copied after the update, both could read 120. A key the answer lacks gives 0 as
        // the value after.
        if (record->isDefense) {
            record->expBefore = player->defExp;
            record->levelBefore = player->defLevel;
            record->expAfter = kwsnap::number(*result, "defExp");
            record->levelAfter = kwsnap::number(*result, "defLevel");
        } else {
            record->expBefore = player->atkExp;
            record->levelBefore = player->atkLevel;
            record->expAfter = kwsnap::number(*result, "atkExp");
            record->levelAfter = kwsnap::number(*result, "atkLevel");
        }
        const VxData* award = result->objectForKey("award");
        // An "award" that is absent or no dictionary counts as no award, and the three award
        // fields then keep what the constructor gave them. Readers should test hasAward first.
        record->hasAward = award && award->isDict();
        if (record->hasAward) {
            record->awardCardType = kwsnap::number(*award, "type");
            record->awardTypeID = kwsnap::number(*award, "typeID");
            record->awardID = kwsnap::number(*award, "id");
        }
        record->extraExp = kwsnap::number(*result, "extraExp");
        record->extraSilver = kwsnap::number(*result, "extraSilver");
        // Copied out because the record is handed over by postRecord below and must not be read
        // after that.
        bool defence = record->isDefense;

        // Passing true holds the task completion back until the last step of this callback, so it
        // follows the training result, the end of the busy state and the attribute message.
        _updatePlayer(result, true);
        KwAnswerPattern::postRecord(MESSAGE_PRACTICE_SUCCESS, record);
        kwanswer::event("event_practice", defence ? "习文" : "练武");
        _endBusy(request);
        kwanswer::post(MESSAGE_PLAYER_ATTRIBUTES_CHANGED);
        _handleTaskCompleteEvent(result);
    });
}

void KwLogic::fetchStatisticsEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.snapshot = false;
        r.success = {kEnd, kwAnswerMessage(MESSAGE_STATISTICS_FETCH_SUCCEED)};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        // The statistics are applied only when the result names them; any other result changes
        // nothing in the player.
        if (kwsnap::has(*result, "statistics")) _updatePlayer(result, false);
    });
}

void KwLogic::refreshExploitInfoEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.success = {kEnd, kwAnswerMessage(MESSAGE_REFRESH_EXPLOIT_INFO_SUCCESS)};
        return r;
    }();
    // No callback is passed: the row's messages and its default settings are all this answer
    // needs.
    KwAnswerPattern::run(row, this, status, answer, request);
}

void KwLogic::doMissiontaskEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        // Every refusal of a mission reads as a lack of energy.
        r.unmappedError = kwAnswerMessage(MESSAGE_LACK_PVE_POINT);
        return r;
    }();
    // The order is what observers see: the reward, the changed attributes, the finished mission,
    // then chapter news, and the end of the busy state last.
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        _updateAward(*result);
        kwanswer::post(MESSAGE_PLAYER_ATTRIBUTES_CHANGED);
        kwanswer::post(MESSAGE_MISSION_TASK_DONE);
        const VxData* info = result->objectForKey("missionInfo");
        if (info && info->isDict()) {
            // The kind is tested first because number() gives 0 for a missing key, which would
            // announce a chapter 0. The two chapter keys are independent, so one answer can
            // announce both, the new chapter first.
            if (kwsnap::isNumeric(info->objectForKey("newChapterID")))
                kwanswer::postInt(MESSAGE_MISSION_NEW_CHAPTER, kwsnap::number(*info, "newChapterID"));
            if (kwsnap::isNumeric(info->objectForKey("levelUpChapterID")))
                kwanswer::postInt(MESSAGE_MISSION_CHAPTER_LEVEL_UP, kwsnap::number(*info, "levelUpChapterID"));
        }
        _endBusy(request);
    });
}
