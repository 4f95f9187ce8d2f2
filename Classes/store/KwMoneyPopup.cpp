#include "store/KwMoneyPopup.h"

#include "shell/KwUIManager.h"

KwMoneyPopup* KwMoneyPopup::_make()
{
    KwMoneyPopup* w = new KwMoneyPopup();
    w->init(KwUIManager::shared()->allocateTouchPriority());
    w->autorelease();
    return w;
}

KwMoneyPopup* KwMoneyPopup::createWithType(unsigned type)
{
    KwMoneyPopup* w = _make();
    w->_moneyType = type;
    return w;
}
