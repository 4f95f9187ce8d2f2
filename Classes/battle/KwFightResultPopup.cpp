#include "battle/KwFightResultPopup.h"

#include "data/KwLootResult.h"
#include "shell/KwUIManager.h"

KwFightResultPopup* KwFightResultPopup::popupWithResult(KwPlayer* left, KwPlayer* right, KwLootResult* result,
                                                        FIGHT_TYPE type)
{
    KwFightResultPopup* popup = new KwFightResultPopup();
    popup->initWithResult(left, right, result, type);
    popup->autorelease();
    return popup;
}

KwFightResultPopup::~KwFightResultPopup() { delete _result; }

bool KwFightResultPopup::initWithResult(KwPlayer* left, KwPlayer* right, KwLootResult* result, FIGHT_TYPE type)
{
    KwPopup::init(KwUIManager::shared()->allocateTouchPriority());
    _leftPlayer = left;
    _rightPlayer = right;
    _result = result;
    _fightType = type;
    return true;
}
