#include "store/KwShopWindow.h"

#include "shell/KwUIManager.h"

KwShopWindow* KwShopWindow::_make()
{
    KwShopWindow* w = new KwShopWindow();
    w->init(KwUIManager::shared()->allocateTouchPriority(), false);
    w->autorelease();
    return w;
}

KwShopWindow* KwShopWindow::windowWithMerchandiseListType(unsigned listType)
{
    KwShopWindow* w = _make();
    w->_listType = listType;
    return w;
}
