#include "generals/KwUpgradeSelectPopup.h"

#include "shell/KwUIManager.h"

KwUpgradeSelectPopup* KwUpgradeSelectPopup::_make()
{
    KwUpgradeSelectPopup* w = new KwUpgradeSelectPopup();
    w->init(KwUIManager::shared()->allocateTouchPriority());
    w->autorelease();
    return w;
}

KwUpgradeSelectPopup* KwUpgradeSelectPopup::popup()
{
    KwUpgradeSelectPopup* w = _make();
    return w;
}
