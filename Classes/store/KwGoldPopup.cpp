#include "store/KwGoldPopup.h"

#include "shell/KwUIManager.h"

KwGoldPopup* KwGoldPopup::_make()
{
    KwGoldPopup* w = new KwGoldPopup();
    w->init(KwUIManager::shared()->allocateTouchPriority());
    w->autorelease();
    return w;
}

KwGoldPopup* KwGoldPopup::createWithType(unsigned type, const char* caption)
{
    KwGoldPopup* w = _make();
    w->_goldType = type;
    w->_caption = caption ? caption : "";
    return w;
}
