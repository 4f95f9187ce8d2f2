#include "generals/KwGroupJiangPopup.h"

#include "shell/KwUIManager.h"

KwGroupJiangPopup* KwGroupJiangPopup::create()
{
    KwGroupJiangPopup* w = new KwGroupJiangPopup();
    w->autorelease();
    w->init(nullptr);
    return w;
}

bool KwGroupJiangPopup::init(VxData*)
{
    KwWindow::init(KwUIManager::shared()->allocateTouchPriority(), true);
    return true;
}
