#include "battle/KwVSPopup.h"

#include "shell/KwUIManager.h"

KwVSPopup* KwVSPopup::popupWithEnemy(KwPlayer* attacker, KwPlayer* defender, KwLootResult* result)
{
    KwVSPopup* popup = new KwVSPopup();
    popup->initWithEnemy(attacker, defender, result);
    popup->autorelease();
    return popup;
}

bool KwVSPopup::initWithEnemy(KwPlayer* attacker, KwPlayer* defender, KwLootResult* result)
{
    KwPopup::init(KwUIManager::shared()->allocateTouchPriority());
    _attacker = attacker;
    _defender = defender;
    _result = result;
    return true;
}
