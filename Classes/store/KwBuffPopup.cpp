#include "store/KwBuffPopup.h"

#include "shell/KwUIManager.h"

KwBuffPopup* KwBuffPopup::_make()
{
    KwBuffPopup* w = new KwBuffPopup();
    w->init(KwUIManager::shared()->allocateTouchPriority());
    w->autorelease();
    return w;
}

KwBuffPopup* KwBuffPopup::create()
{
    KwBuffPopup* w = _make();
    return w;
}
