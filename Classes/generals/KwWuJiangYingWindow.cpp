#include "generals/KwWuJiangYingWindow.h"

#include "shell/KwUIManager.h"

KwWuJiangYingWindow* KwWuJiangYingWindow::_make()
{
    KwWuJiangYingWindow* w = new KwWuJiangYingWindow();
    w->init(KwUIManager::shared()->allocateTouchPriority(), false);
    w->autorelease();
    return w;
}

KwWuJiangYingWindow* KwWuJiangYingWindow::windowWithGeneralSlot(int slot)
{
    KwWuJiangYingWindow* w = _make();
    w->_slot = slot;
    return w;
}
