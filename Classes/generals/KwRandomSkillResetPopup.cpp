#include "generals/KwRandomSkillResetPopup.h"

#include "shell/KwUIManager.h"

KwRandomSkillResetPopup* KwRandomSkillResetPopup::popupWithGeneralID(unsigned generalID)
{
    KwRandomSkillResetPopup* p = new KwRandomSkillResetPopup();
    p->initWithGeneralID(generalID);
    p->autorelease();
    return p;
}

bool KwRandomSkillResetPopup::initWithGeneralID(unsigned generalID)
{
    if (!initWithStyle(POPUP_WINDOW_STYLE_PLAIN, KwUIManager::shared()->allocateTouchPriority()))
        return false;
    _generalID = generalID;
    return true;
}
