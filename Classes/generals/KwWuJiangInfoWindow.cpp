#include "generals/KwWuJiangInfoWindow.h"

#include "shell/KwUIManager.h"

KwWuJiangInfoWindow* KwWuJiangInfoWindow::windowWithGeneralID(unsigned generalID, int slot, bool forDetail)
{
    return windowWithGeneralID(generalID, slot, true, forDetail);
}

KwWuJiangInfoWindow* KwWuJiangInfoWindow::windowWithGeneralID(unsigned generalID, int slot, bool inSlot,
                                                              bool forDetail)
{
    KwWuJiangInfoWindow* w = new KwWuJiangInfoWindow();
    w->initWithGeneralID(generalID, slot, inSlot, 0, false, forDetail);
    w->autorelease();
    return w;
}

bool KwWuJiangInfoWindow::initWithGeneralID(unsigned generalID, int slot, bool, unsigned, bool, bool forDetail)
{
    KwWindow::init(KwUIManager::shared()->allocateTouchPriority(), false);
    _generalID = generalID;
    _slot = slot;
    _forDetail = forDetail;
    return true;
}
