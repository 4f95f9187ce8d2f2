#include "generals/KwUpgradeCandidatePopup.h"

#include "shell/KwUIManager.h"

KwUpgradeCandidatePopup* KwUpgradeCandidatePopup::popupWithType(UPGRADE_POPUP_TYPE type)
{
    return popupWithTypeAndGeneralID(type, 0);
}

KwUpgradeCandidatePopup* KwUpgradeCandidatePopup::popupWithTypeAndGeneralID(UPGRADE_POPUP_TYPE type,
                                                                            unsigned generalID)
{
    KwUpgradeCandidatePopup* w = new KwUpgradeCandidatePopup();
    w->initWithTypeAndGeneralID(type, generalID);
    w->autorelease();
    return w;
}

bool KwUpgradeCandidatePopup::initWithTypeAndGeneralID(UPGRADE_POPUP_TYPE type, unsigned generalID)
{
    if (!KwWindow::init(KwUIManager::shared()->allocateTouchPriority(), false))
        return false;
    _type = type;
    _generalID = generalID;
    return true;
}
