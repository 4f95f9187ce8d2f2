#include "generals/KwGeneralDegradationPopup.h"

#include "shell/KwUIManager.h"

KwGeneralDegradationPopup* KwGeneralDegradationPopup::popup(DEGRADATION_POPUP_TYPE type)
{
    return popupWithoutSelectedGeneral(0, type);
}

KwGeneralDegradationPopup* KwGeneralDegradationPopup::popupWithoutSelectedGeneral(
    unsigned generalID, DEGRADATION_POPUP_TYPE type)
{
    KwGeneralDegradationPopup* w = new KwGeneralDegradationPopup();
    w->initWithoutSelectedGeneral(generalID, type);
    w->autorelease();
    return w;
}

bool KwGeneralDegradationPopup::initWithoutSelectedGeneral(unsigned generalID,
                                                           DEGRADATION_POPUP_TYPE type)
{
    if (!KwWindow::init(KwUIManager::shared()->allocateTouchPriority(), false))
        return false;
    _type = type;
    _targetID = generalID;
    return true;
}
