// The answers of mail, the shop, VIP, invitations and the blessings. Each answer runs the shared answer routine: the failure path on a failed
// status, the busy end on an error, else the snapshot and the busy end.
#include "logic/KwLogic.h"

void KwLogic::readMailEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::sendMailEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::fetchAttachmentEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::buyMerchandiseEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::getVIPRewardGoldEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::getInviteInfoEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::verifyInviteCodeEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::requestBuffEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}

void KwLogic::useAnimalBuffEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _answerByCommonPattern(status, answer, request);
}
