#include "store/KwEnergyPopup.h"

#include "shell/KwUIManager.h"

KwEnergyPopup* KwEnergyPopup::_make()
{
    KwEnergyPopup* w = new KwEnergyPopup();
    w->init(KwUIManager::shared()->allocateTouchPriority());
    w->autorelease();
    return w;
}

KwEnergyPopup* KwEnergyPopup::createWithType(unsigned popupType, unsigned energyType)
{
    KwEnergyPopup* w = _make();
    w->_popupType = popupType;
    w->_energyType = energyType;
    return w;
}
