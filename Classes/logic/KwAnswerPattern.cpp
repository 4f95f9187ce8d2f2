/*
 * Runs an answer handler's row of data against one server answer and turns the outcome into player
 * updates and posted messages. run sorts the answer into failed transport, error or success;
 * usableResult decides between the last two, and errorCode then reads the code that picks a
 * message from the row. Messages go through post, which builds their object and hands the busy end
 * to the logic. State is changed before success messages are sent, so observers can read the
 * player at once. Separately, the list of posted records remembers which ones are being delivered
 * and whether an observer has taken them.
 */
#include "logic/KwAnswerPattern.h"

#include "Log.h"
#include "VxJson.h"
#include "data/KwMessageManager.h"
#include "logic/KwLogic.h"

namespace {

unsigned intUnder(const VxData* dictionary, const char* key)
{
    const VxData* value = dictionary && key ? dictionary->objectForKey(key) : nullptr;
    // A missing value, a null dictionary or a null key ends here as well, so a message is still
    // posted, with 0 as its object.
    if (!value || !(value->isNumber() || value->isBool())) {
        engine::log("answer: \"%s\" is no number, 0 taken", key ? key : "");
        return 0;
    }
    return value->asUInt();
}

} // namespace

// Works as a stack: postRecord pushes before the delivery and pops after it, so a record posted
// from inside another delivery sits on top and is gone before the outer one reads its flag.
std::vector<KwAnswerPattern::PostedRecord> KwAnswerPattern::_postedRecords;

bool KwAnswerPattern::takePostedRecord(const void* record)
{
    for (auto it = _postedRecords.rbegin(); it != _postedRecords.rend(); ++it) {
        if (it->record != record) continue;
        // A second observer asking for the same record gets false, which keeps ownership with the
        // first; two owners would both delete it.
        if (it->taken) return false;
        it->taken = true;
        return true;
    }
    return false;
}

VxData* KwAnswerPattern::usableResult(VxData* answer)
{
    if (!answer || !answer->isDict()) return nullptr;
    const VxData* error = answer->objectForKey("error");
    // An explicit null "error" counts as no error, so an answer that carries both members can
    // still succeed.
    if (error && !error->isNull()) return nullptr;
    VxData* result = answer->objectForKey("result");
    return result && result->isDict() ? result : nullptr;
}

bool KwAnswerPattern::errorCode(const VxData* answer, int& code, bool& hasCode)
{
    // Both outputs are set before any return, so a caller may read them even when this returns
    // false.
    code = 0;
    hasCode = false;
    const VxData* error = answer && answer->isDict() ? answer->objectForKey("error") : nullptr;
    if (!error || error->isNull()) return false;
    const VxData* value = error->objectForKey("code");
    if (value && value->isNumber()) {
        code = value->integer;
        hasCode = true;
    }
    return true;
}

bool KwAnswerPattern::isNonEmpty(const VxData* value)
{
    if (!value) return false;
    if (value->isArray() || value->isDict()) return value->count() > 0;
    if (value->isString()) return value->text && value->text[0] != '\0';
    // Numbers and booleans end here and count as empty, whatever their value.
    return false;
}

void KwAnswerPattern::post(const KwAnswerPost& post, KwLogic* logic, const VxData* request, const VxData* result)
{
    // The default post has message 0, which is how a row leaves out its unmapped or coded-first
    // message.
    if (post.message == 0) return;
    if (post.message == MESSAGE_LOADING_END) {
        // The busy end goes through the logic, which posts it once for a busy request only.
        logic->_endBusy(request);
        return;
    }
    void* object = nullptr;
    switch (post.object) {
    case KW_ANSWER_OBJECT_NONE:
        break;
    case KW_ANSWER_OBJECT_CONSTANT:
        object = KwMessageObjectFromInt(post.constant);
        break;
    case KW_ANSWER_OBJECT_REQUEST_INT:
        object = KwMessageObjectFromInt(intUnder(request, post.key));
        break;
    case KW_ANSWER_OBJECT_RESULT_INT:
        object = KwMessageObjectFromInt(intUnder(result, post.key));
        break;
    case KW_ANSWER_OBJECT_LOGIC:
        object = logic;
        break;
    }
    KwMessageManager::shared()->postMessage(post.message, object);
}

KW_ANSWER_OUTCOME KwAnswerPattern::run(const KwAnswerRow& row, KwLogic* logic, VxNetworkStatus status,
                                       VxData* answer, const VxData* request, const Work& work, const Work& after)
{
    if (status != VX_NETWORK_SUCCESS) {
        switch (row.failure) {
        case KW_ANSWER_FAILURE_NOTHING:
            break;
        case KW_ANSWER_FAILURE_NETWORK:
            logic->_onNetworkFailure(request);
            break;
        case KW_ANSWER_FAILURE_NOTICE_IN_GAME:
            if (logic->isInGame()) logic->_showNetworkFailureNotice();
            break;
        case KW_ANSWER_FAILURE_MESSAGE:
            if (row.failureLog) engine::log("%s", row.failureLog);
            KwMessageManager::shared()->postMessage(row.failureMessage, nullptr);
            break;
        }
        return KW_ANSWER_FAILED;
    }
    if (row.answerLog) vx_json_log(row.answerLog, answer);

    VxData* result = usableResult(answer);
    if (!result) {
        int code = 0;
        bool hasCode = false;
        if (!errorCode(answer, code, hasCode)) engine::log("answer without a usable \"result\", taken as an error");
        const KwAnswerPost* mapped = nullptr;
        if (hasCode) {
            // The first matching entry wins; a code listed twice would only ever use the earlier
            // one.
            for (const KwAnswerError& error : row.errors) {
                if (error.code == code) {
                    mapped = &error.post;
                    break;
                }
            }
        }
        if (!mapped) {
            if (row.unmappedLog) engine::log(row.unmappedLog, code);
            mapped = &row.unmappedError;
        }
        if (row.errorBusyEnd == KW_ANSWER_BUSY_END_BEFORE) logic->_endBusy(request);
        // No result exists on this path, so a post that asks for a result integer would send 0
        // here.
        if (hasCode) post(row.codedErrorFirst, logic, request, nullptr);
        post(*mapped, logic, request, nullptr);
        if (row.errorWork) row.errorWork(code, hasCode);
        if (row.errorBusyEnd == KW_ANSWER_BUSY_END_AFTER) logic->_endBusy(request);
        return KW_ANSWER_ERROR;
    }

    if (row.snapshot) logic->_updatePlayer(result, row.noTaskEvent);
    if (work) work(result);
    for (const KwAnswerPost& message : row.success) post(message, logic, request, result);
    if (after) after(result);
    return KW_ANSWER_SUCCESS;
}
