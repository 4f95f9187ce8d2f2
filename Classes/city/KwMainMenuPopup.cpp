#include "city/KwMainMenuPopup.h"

#include "shell/KwUIManager.h"

KwMainMenuPopup* KwMainMenuPopup::_make()
{
    KwMainMenuPopup* w = new KwMainMenuPopup();
    w->init(KwUIManager::shared()->allocateTouchPriority());
    w->autorelease();
    return w;
}

KwMainMenuPopup* KwMainMenuPopup::popup()
{
    KwMainMenuPopup* w = _make();
    return w;
}
