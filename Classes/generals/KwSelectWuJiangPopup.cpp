#include "generals/KwSelectWuJiangPopup.h"

#include "shell/KwUIManager.h"

KwSelectWuJiangPopup* KwSelectWuJiangPopup::popupWithGeneralSlot(unsigned slot)
{
    KwSelectWuJiangPopup* p = new KwSelectWuJiangPopup();
    p->initWithGeneralSlotAndType(slot, SELECT_GENERAL_POPUP_TYPE_ARM, 0);
    p->autorelease();
    return p;
}

KwSelectWuJiangPopup* KwSelectWuJiangPopup::popupWithType(SELECT_GENERAL_POPUP_TYPE type,
                                                          unsigned generalID)
{
    KwSelectWuJiangPopup* p = new KwSelectWuJiangPopup();
    p->initWithGeneralSlotAndType(0, type, generalID);
    p->autorelease();
    return p;
}

bool KwSelectWuJiangPopup::initWithGeneralSlotAndType(unsigned slot, SELECT_GENERAL_POPUP_TYPE type,
                                                      unsigned excludedGeneralID)
{
    if (!initWithStyle(POPUP_WINDOW_STYLE_WOOD, KwUIManager::shared()->allocateTouchPriority()))
        return false;
    _slot = slot;
    _type = type;
    _excludedID = excludedGeneralID;
    return true;
}
