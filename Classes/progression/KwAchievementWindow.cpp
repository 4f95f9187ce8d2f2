#include "progression/KwAchievementWindow.h"

#include "shell/KwUIManager.h"

KwAchievementWindow* KwAchievementWindow::create()
{
    KwAchievementWindow* window = new KwAchievementWindow();
    window->init(KwUIManager::shared()->allocateTouchPriority(), false);
    window->autorelease();
    return window;
}
