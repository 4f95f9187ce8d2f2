#include "city/KwUICoinBar.h"

KwUICoinBar* KwUICoinBar::create(int priority, unsigned coinType, bool touchable, bool blink, bool showPlus)
{
    KwUICoinBar* bar = new KwUICoinBar();
    bar->initWithPriority(priority, coinType, touchable, blink, showPlus);
    bar->autorelease();
    return bar;
}

bool KwUICoinBar::initWithPriority(int priority, unsigned coinType, bool touchable, bool blink, bool showPlus)
{
    VxLayer::init();
    touchPriority = priority;
    _coinType = coinType;
    _blink = blink;
    _showPlus = showPlus;
    setTouchEnabled(touchable);
    setContentSize(engine::Size(85, 17));
    return true;
}
