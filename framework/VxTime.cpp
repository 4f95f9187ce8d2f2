#include "VxTime.h"

#include <sys/time.h>

#include <cmath>
#include <cstdint>
#include <ctime>

#include "Director.h"
#include "Log.h"
#include "String.h"

unsigned int VxTimeMSFromWallClock(long long seconds, long long microseconds)
{
    // Unsigned arithmetic wraps where the signed form would overflow.
    uint64_t s = static_cast<uint64_t>(seconds) - 1337599892ULL;
    return static_cast<unsigned int>(s * 1000ULL + static_cast<uint64_t>(microseconds / 1000));
}

namespace {

std::function<double()>& calendarClock()
{
    static std::function<double()> clock;
    return clock;
}

} // namespace

void VxSetCalendarClock(std::function<double()> clock) { calendarClock() = std::move(clock); }

double VxGetCalendarSeconds()
{
    if (calendarClock()) return calendarClock()();
    struct timeval now;
    gettimeofday(&now, nullptr);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) / 1e6;
}

unsigned int VxGetCurrentTimeMS()
{
    const double now = VxGetCalendarSeconds();
    const double whole = std::floor(now);
    unsigned int ms = VxTimeMSFromWallClock(static_cast<long long>(whole),
                                            std::llround((now - whole) * 1e6));
    engine::log("timeofday:%d", static_cast<int>(ms));
    return ms;
}

unsigned int VxGetCurrentTimeSec() { return VxGetCurrentTimeMS() / 1000; }

unsigned int VxGetGameTimeMS()
{
    // Rounded: a frame of 0.019 s is 19 ms, not the 18.99... its float makes of it.
    long long ms = std::llround(engine::Director::shared()->getTotalTime() * 1000);
    return static_cast<unsigned int>(static_cast<unsigned long long>(ms));
}

unsigned int VxGetGameTimeSinceMS(unsigned int mark)
{
    const unsigned int elapsed = VxGetGameTimeMS() - mark;
    const long long frame = std::llround(engine::Director::shared()->getAnimationInterval() * 1000);
    const unsigned int oneFrame = frame > 0 ? static_cast<unsigned int>(frame) : 1;
    return elapsed > oneFrame ? elapsed : oneFrame;
}

int VxGetTimeOfDay()
{
    std::time_t now = static_cast<std::time_t>(VxGetCalendarSeconds());
    struct tm local;
    localtime_r(&now, &local);
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

double VxGetTimeDifferenceToDate(int year, int month, int day, int hour, int minute, int second)
{
    std::time_t now = static_cast<std::time_t>(VxGetCalendarSeconds());
    struct tm target;
    localtime_r(&now, &target);
    target.tm_year = year - 1900;
    target.tm_mon = month - 1;
    target.tm_mday = day;
    target.tm_hour = hour;
    target.tm_min = minute;
    target.tm_sec = second;
    std::time_t then = std::mktime(&target);
    return std::difftime(then, now);
}

const char* VxSecondsConvertToTime(int seconds)
{
    if (seconds < 0) seconds = 0;
    engine::String* text = seconds >= 3600
        ? engine::String::createWithFormat("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60)
        : engine::String::createWithFormat("%02d:%02d", seconds / 60, seconds % 60);
    return text->getCString();
}
