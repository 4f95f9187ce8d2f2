// The answers of the battle-field, foe, report and tower requests. Each answer runs the shared answer routine: the failure path on a failed
// status, the busy end on an error, else the snapshot and the busy end.
#include "logic/KwLogic.h"

void KwLogic::battleFieldGetEnemiesEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::battleFieldRefreshEnemiesEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::battleFieldClearEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::battleFieldInvadeEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::battleFieldTaoFaEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::messageProvokeEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::messageCounterAttackEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::messageGoldCounterAttackEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::addEnemyEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::fightEnemyEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::fightEnemyByGoldEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::removeEnemyEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::getTowerEventEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::getTowerEnemyEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::fightTowerEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::resetTowerEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}
