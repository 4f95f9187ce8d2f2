#include "progression/KwPracticePopup.h"

#include "shell/KwUIManager.h"

KwPracticePopup* KwPracticePopup::_make()
{
    KwPracticePopup* w = new KwPracticePopup();
    w->init(KwUIManager::shared()->allocateTouchPriority());
    w->autorelease();
    return w;
}

KwPracticePopup* KwPracticePopup::popup()
{
    KwPracticePopup* w = _make();
    return w;
}
