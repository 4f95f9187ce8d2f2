#include "generals/KwGeneralHuntWindow.h"

#include "shell/KwUIManager.h"

KwGeneralHuntWindow* KwGeneralHuntWindow::create()
{
    KwGeneralHuntWindow* window = new KwGeneralHuntWindow();
    window->init(KwUIManager::shared()->allocateTouchPriority(), false);
    window->autorelease();
    return window;
}
