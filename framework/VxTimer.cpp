#include "VxTimer.h"

#include "VxTime.h"

VxTimer* VxTimer::timerWithValue(int seconds, const char* font)
{
    auto* timer = new VxTimer();
    timer->initWithValue(seconds, font);
    timer->autorelease();
    return timer;
}

VxTimer::~VxTimer() = default;

bool VxTimer::initWithValue(int seconds, const char* font)
{
    return initWithString(VxSecondsConvertToTime(seconds), font ? font : "", 0, engine::TextAlignment::LEFT,
                          engine::Point());
}

void VxTimer::setTime(int seconds) { setString(VxSecondsConvertToTime(seconds)); }
