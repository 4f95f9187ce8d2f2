#include "progression/KwTasksPopup.h"

#include "shell/KwUIManager.h"

KwTasksPopup* KwTasksPopup::popup()
{
    KwTasksPopup* popup = new KwTasksPopup();
    popup->init(KwUIManager::shared()->allocateTouchPriority());
    popup->autorelease();
    return popup;
}

KwTasksPopup* KwTasksPopup::popupWithCompletedTasks(const std::vector<unsigned>* taskTypeIDs)
{
    KwTasksPopup* made = popup();
    if (taskTypeIDs) made->_completed = *taskTypeIDs;
    return made;
}
