#include "store/KwMailWindow.h"

#include "shell/KwUIManager.h"

KwMailWindow* KwMailWindow::_make()
{
    KwMailWindow* w = new KwMailWindow();
    w->init(KwUIManager::shared()->allocateTouchPriority(), false);
    w->autorelease();
    return w;
}

KwMailWindow* KwMailWindow::create()
{
    KwMailWindow* w = _make();
    return w;
}
