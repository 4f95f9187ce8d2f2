#include "battle/KwInvadeResultPopup.h"

#include "data/KwLootResult.h"
#include "shell/KwUIManager.h"

KwInvadeResultPopup* KwInvadeResultPopup::popupWithResult(KwLootResult* result)
{
    KwInvadeResultPopup* popup = new KwInvadeResultPopup();
    popup->init(KwUIManager::shared()->allocateTouchPriority());
    popup->_result = result;
    popup->autorelease();
    return popup;
}

KwInvadeResultPopup::~KwInvadeResultPopup() { delete _result; }
