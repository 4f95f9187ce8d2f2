#include "battle/KwInvadeForcePopup.h"

#include "shell/KwUIManager.h"

KwInvadeForcePopup* KwInvadeForcePopup::_make()
{
    KwInvadeForcePopup* w = new KwInvadeForcePopup();
    w->init(KwUIManager::shared()->allocateTouchPriority());
    w->autorelease();
    return w;
}

KwInvadeForcePopup* KwInvadeForcePopup::popup()
{
    KwInvadeForcePopup* w = _make();
    return w;
}
