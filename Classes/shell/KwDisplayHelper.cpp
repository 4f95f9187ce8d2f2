/*
 * Creates the singleton on first use and answers width questions from the director's current
 * window and frame sizes.
 */
#include "shell/KwDisplayHelper.h"

#include "Director.h"

KwDisplayHelper* KwDisplayHelper::_shared = nullptr;

KwDisplayHelper* KwDisplayHelper::shared()
{
    if (!_shared) {
        _shared = new KwDisplayHelper();
        _shared->init();
    }
    return _shared;
}

bool KwDisplayHelper::init()
{
    // Read once, so the director needs its window size before the first shared(); a width of 568
    // gives about 1.183.
    _ratio = engine::Director::shared()->getWinSize().width / 480.0f;
    return true;
}

float KwDisplayHelper::makePositionX(float fraction, float offset) const
{
    return fraction * engine::Director::shared()->getWinSize().width + offset;
}

bool KwDisplayHelper::isIphone5() const
{
    return engine::Director::shared()->getFrameSize().width == 1136.0f;
}
