#include "bag/KwBagWindow.h"

#include "shell/KwUIManager.h"

KwBagWindow* KwBagWindow::windowWithItemListType(ITEM_LIST_TYPE tab)
{
    KwBagWindow* w = new KwBagWindow();
    w->initWithItemListType(tab);
    w->autorelease();
    return w;
}

bool KwBagWindow::initWithItemListType(ITEM_LIST_TYPE tab)
{
    setIsAutoAdjustWideScreen(false);
    if (!KwWindow::init(KwUIManager::shared()->allocateTouchPriority(), false)) return false;
    _currentTab = tab;
    return true;
}
