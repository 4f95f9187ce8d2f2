// The answer routine shared by the handlers that have no messages of their own to post.
#include "data/KwMessageManager.h"
#include "logic/KwAnswerPattern.h"
#include "logic/KwLogic.h"

void KwLogic::_answerByCommonPattern(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.failure = KW_ANSWER_FAILURE_NETWORK;
        r.errorBusyEnd = KW_ANSWER_BUSY_END_BEFORE;
        r.success = {KwAnswerPost{MESSAGE_LOADING_END, KW_ANSWER_OBJECT_NONE, nullptr, 0}};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request);
}
