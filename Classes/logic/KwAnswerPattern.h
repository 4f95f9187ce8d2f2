// The pattern every answer handler of the logic shares, as one routine driven by a row of
// data per handler. A failed transport status takes the row's failure reaction and reads
// nothing of the answer. An answer with "error" (or one without a usable "result": absent,
// null or no dictionary, which counts as an error without a code) posts the busy end where
// the row puts it and the message the row maps the code to. Otherwise the "result" snapshot
// is applied, the handler's own work runs, and the row's success messages are posted in the
// row's order, the busy end among them where it belongs.
#pragma once

#include <functional>
#include <vector>

#include "VxData.h"
#include "VxNetwork.h"
#include "data/KwMessageManager.h"

class KwLogic;

// What a handler does on a failed transport status.
enum KW_ANSWER_FAILURE {
    KW_ANSWER_FAILURE_NOTHING = 0,        // silent: nothing at all
    KW_ANSWER_FAILURE_NETWORK = 1,        // the failure path: busy end and, in game, the HUD notice
    KW_ANSWER_FAILURE_NOTICE_IN_GAME = 2, // silent, but the HUD notice while in game
    KW_ANSWER_FAILURE_MESSAGE = 3,        // the row's failure message
};

// Where the busy end (MESSAGE_LOADING_END) goes on an error answer.
enum KW_ANSWER_BUSY_END {
    KW_ANSWER_BUSY_END_NONE = 0,   // silent requests
    KW_ANSWER_BUSY_END_BEFORE = 1, // before the mapped message
    KW_ANSWER_BUSY_END_AFTER = 2,  // after it
};

// What travels as the object of a posted message.
enum KW_ANSWER_OBJECT {
    KW_ANSWER_OBJECT_NONE = 0,
    KW_ANSWER_OBJECT_CONSTANT = 1,    // the integer constant
    KW_ANSWER_OBJECT_REQUEST_INT = 2, // the integer under key in the request's parameters
    KW_ANSWER_OBJECT_RESULT_INT = 3,  // the integer under key in the answer's "result"
    KW_ANSWER_OBJECT_LOGIC = 4,       // the logic itself
};

// One message a handler posts.
struct KwAnswerPost {
    int message = 0; // 0 posts nothing
    KW_ANSWER_OBJECT object = KW_ANSWER_OBJECT_NONE;
    const char* key = nullptr;
    unsigned constant = 0;
};

// One server error code and the message it maps to.
struct KwAnswerError {
    int code;
    KwAnswerPost post;
};

struct KwAnswerRow {
    // Logged with the answer as JSON text (one "%s") on the error and success paths; null for none.
    const char* answerLog = nullptr;
    KW_ANSWER_FAILURE failure = KW_ANSWER_FAILURE_NETWORK;
    // With KW_ANSWER_FAILURE_MESSAGE; the line logged first, when given.
    int failureMessage = 0;
    const char* failureLog = nullptr;
    KW_ANSWER_BUSY_END errorBusyEnd = KW_ANSWER_BUSY_END_BEFORE;
    std::vector<KwAnswerError> errors;
    // Posted for a code the row does not map, an error without code and an answer without a
    // usable result; the line (one "%d", the code) logged first, when given.
    KwAnswerPost unmappedError;
    const char* unmappedLog = nullptr;
    // Posted before the mapped message of an error that carries a code (a refusal the screen
    // redraws on, whatever its code).
    KwAnswerPost codedErrorFirst;
    // Runs after the mapped message of an error, before a busy end placed after it; given the
    // code (0 without one) and whether there was one.
    std::function<void(int code, bool hasCode)> errorWork;
    // Apply the result as a snapshot before the handler's work.
    bool snapshot = true;
    bool noTaskEvent = false;
    // Posted after the handler's work, in order.
    std::vector<KwAnswerPost> success;
};

// How an answer ended.
enum KW_ANSWER_OUTCOME {
    KW_ANSWER_FAILED = 0,  // transport status other than 1
    KW_ANSWER_ERROR = 1,   // "error", or no usable "result"
    KW_ANSWER_SUCCESS = 2, // the result was applied
};

class KwAnswerPattern {
public:
    // The handler's own work on success, given the result dictionary.
    using Work = std::function<void(VxData* result)>;

    // Runs the row on one answer. work runs after the snapshot and before the success
    // messages; after runs once they are posted.
    static KW_ANSWER_OUTCOME run(const KwAnswerRow& row, KwLogic* logic, VxNetworkStatus status, VxData* answer,
                                 const VxData* request, const Work& work = Work(), const Work& after = Work());

    // The answer's "result" when it is a dictionary and the answer carries no "error"; else null.
    static VxData* usableResult(VxData* answer);
    // The answer's error code; false when the answer has no "error". An error without a
    // numeric "code" reads 0 and sets hasCode false.
    static bool errorCode(const VxData* answer, int& code, bool& hasCode);
    // An array or dictionary with an element, or a text with a character.
    static bool isNonEmpty(const VxData* value);

    static void post(const KwAnswerPost& post, KwLogic* logic, const VxData* request, const VxData* result);

    // Posts a record that no reference count keeps (a fight result, a training result, a
    // decomposition result, a gift pack). An observer that keeps it calls takePostedRecord
    // during the delivery and owns it from then on; otherwise it is freed after the delivery.
    template <class T>
    static void postRecord(int message, T* record)
    {
        _postedRecords.push_back({record, false});
        KwMessageManager::shared()->postMessage(message, record);
        bool taken = _postedRecords.back().taken;
        _postedRecords.pop_back();
        if (!taken) delete record;
    }
    // An observer takes the record being delivered over; false (and nothing changes) when the
    // record is not one being delivered or was taken already.
    static bool takePostedRecord(const void* record);

private:
    struct PostedRecord {
        const void* record;
        bool taken;
    };
    static std::vector<PostedRecord> _postedRecords;
};

inline KwAnswerPost kwAnswerMessage(int message) { return KwAnswerPost{message, KW_ANSWER_OBJECT_NONE, nullptr, 0}; }
inline KwAnswerPost kwAnswerRequestInt(int message, const char* key)
{
    return KwAnswerPost{message, KW_ANSWER_OBJECT_REQUEST_INT, key, 0};
}
inline KwAnswerPost kwAnswerResultInt(int message, const char* key)
{
    return KwAnswerPost{message, KW_ANSWER_OBJECT_RESULT_INT, key, 0};
}
