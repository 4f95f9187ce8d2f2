#include "bag/KwExceedsBagLimitPopup.h"

#include "shell/KwUIManager.h"

KwExceedsBagLimitPopup* KwExceedsBagLimitPopup::_make()
{
    KwExceedsBagLimitPopup* w = new KwExceedsBagLimitPopup();
    w->init(KwUIManager::shared()->allocateTouchPriority());
    w->autorelease();
    return w;
}

KwExceedsBagLimitPopup* KwExceedsBagLimitPopup::popupWithType(unsigned kind)
{
    KwExceedsBagLimitPopup* w = _make();
    w->_kind = kind;
    return w;
}
