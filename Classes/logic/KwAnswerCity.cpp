// The answers of the city requests. Each answer runs the shared answer routine: the failure path on a failed
// status, the busy end on an error, else the snapshot and the busy end.
#include "logic/KwLogic.h"

void KwLogic::cityClearRuinEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::cityRemoveEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::cityGetIncomeEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::cityInstantGetIncomeEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::cityUpgradeBuyBrickEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::cityUpgradeSpeedUpEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::cityUpgradeEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::cityBuildEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}
