#include "progression/KwActivityPopup.h"

#include "shell/KwUIManager.h"

KwActivityPopup* KwActivityPopup::_make()
{
    KwActivityPopup* w = new KwActivityPopup();
    w->init(KwUIManager::shared()->allocateTouchPriority());
    w->autorelease();
    return w;
}

KwActivityPopup* KwActivityPopup::popup()
{
    KwActivityPopup* w = _make();
    return w;
}
