#include "store/KwInvitePopup.h"

#include "shell/KwUIManager.h"

KwInvitePopup* KwInvitePopup::_make()
{
    KwInvitePopup* w = new KwInvitePopup();
    w->init(KwUIManager::shared()->allocateTouchPriority());
    w->autorelease();
    return w;
}

KwInvitePopup* KwInvitePopup::popup()
{
    KwInvitePopup* w = _make();
    return w;
}
