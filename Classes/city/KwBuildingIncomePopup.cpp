#include "city/KwBuildingIncomePopup.h"

#include "shell/KwUIManager.h"

KwBuildingIncomePopup* KwBuildingIncomePopup::popupWithValues(unsigned fullIncome, unsigned collected)
{
    KwBuildingIncomePopup* popup = new KwBuildingIncomePopup();
    popup->init(KwUIManager::shared()->allocateTouchPriority());
    popup->_fullIncome = fullIncome;
    popup->_collected = collected;
    popup->autorelease();
    return popup;
}
