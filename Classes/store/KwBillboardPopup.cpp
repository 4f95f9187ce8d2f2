#include "store/KwBillboardPopup.h"

#include "shell/KwUIManager.h"

KwBillboardPopup* KwBillboardPopup::_make()
{
    KwBillboardPopup* w = new KwBillboardPopup();
    w->init(KwUIManager::shared()->allocateTouchPriority());
    w->autorelease();
    return w;
}

KwBillboardPopup* KwBillboardPopup::popup()
{
    KwBillboardPopup* w = _make();
    return w;
}

KwBillboardPopup* KwBillboardPopup::popupWithDisposable()
{
    KwBillboardPopup* w = _make();
    w->_disposable = true;
    return w;
}
