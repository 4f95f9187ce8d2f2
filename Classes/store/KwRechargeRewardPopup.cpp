#include "store/KwRechargeRewardPopup.h"

#include "shell/KwUIManager.h"

KwRechargeRewardPopup* KwRechargeRewardPopup::_make()
{
    KwRechargeRewardPopup* w = new KwRechargeRewardPopup();
    w->init(KwUIManager::shared()->allocateTouchPriority());
    w->autorelease();
    return w;
}

KwRechargeRewardPopup* KwRechargeRewardPopup::popup()
{
    KwRechargeRewardPopup* w = _make();
    return w;
}
