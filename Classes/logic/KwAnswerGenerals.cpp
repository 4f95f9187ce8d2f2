// The answers of the general requests. Each answer runs the shared answer routine: the failure path on a failed
// status, the busy end on an error, else the snapshot and the busy end.
#include "logic/KwLogic.h"

void KwLogic::generalShangZhenEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::generalHuntEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::requestChangeGroupEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::openGroupJiangEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::upgradeGeneralQualityEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::upgradeGeneralStarUsePillEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::upgradeGeneralStarUseGeneralEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::resolveGeneralEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::generalQiangHuaEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::generalRandomSkillResetEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::restoreGeneralQualityEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}
