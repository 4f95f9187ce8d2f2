// The answers of daily tasks, sign-in, training, statistics, the exploit window and missions. Each answer runs the shared answer routine: the failure path on a failed
// status, the busy end on an error, else the snapshot and the busy end.
#include "logic/KwLogic.h"

void KwLogic::getDailyTaskEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::refreshDailyTaskEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::imdCompleteTaskEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::practiceEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::getSignInInfoEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::signInEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::refreshExploitInfoEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::fetchStatisticsEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::doMissiontaskEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}
