#include "store/KwFlauntPopup.h"

#include "shell/KwUIManager.h"

KwFlauntPopup* KwFlauntPopup::popupWithMsgID(unsigned msgID, FLAUNT_FROM_UI from)
{
    KwFlauntPopup* popup = new KwFlauntPopup();
    if (!popup->initWithMsgID(msgID, from)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwFlauntPopup::initWithMsgID(unsigned msgID, FLAUNT_FROM_UI from)
{
    if (!initWithStyle(POPUP_WINDOW_STYLE_NO_FRAME, KwUIManager::shared()->allocateTouchPriority()))
        return false;
    _msgID = msgID;
    _from = from;
    return true;
}
