#include "progression/KwSignInWindow.h"

#include "shell/KwUIManager.h"

KwSignInWindow* KwSignInWindow::create()
{
    KwSignInWindow* window = new KwSignInWindow();
    window->init(KwUIManager::shared()->allocateTouchPriority(), false);
    window->autorelease();
    return window;
}
