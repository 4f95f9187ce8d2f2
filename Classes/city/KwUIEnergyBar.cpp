#include "city/KwUIEnergyBar.h"

KwUIEnergyBar* KwUIEnergyBar::create(int priority, unsigned energyType, bool alternate, bool showBackground,
                                     bool touchable)
{
    KwUIEnergyBar* bar = new KwUIEnergyBar();
    bar->initWithPriority(priority, energyType, alternate, showBackground, touchable);
    bar->autorelease();
    return bar;
}

bool KwUIEnergyBar::initWithPriority(int priority, unsigned energyType, bool alternate, bool showBackground,
                                     bool touchable)
{
    VxLayer::init();
    touchPriority = priority;
    _energyType = energyType;
    _showCountDown = alternate;
    _showBackground = showBackground;
    setTouchEnabled(touchable);
    setContentSize(engine::Size(83, 18));
    return true;
}
