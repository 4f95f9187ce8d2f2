#include "battle/KwTowerNoticePopup.h"

#include "shell/KwUIManager.h"

KwTowerNoticePopup* KwTowerNoticePopup::createWithType(TOWER_NOTICE_POPUP_TYPE type)
{
    KwTowerNoticePopup* p = new KwTowerNoticePopup();
    p->initWithType(type);
    p->autorelease();
    return p;
}

bool KwTowerNoticePopup::initWithType(TOWER_NOTICE_POPUP_TYPE type)
{
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority()))
        return false;
    _type = type;
    return true;
}
