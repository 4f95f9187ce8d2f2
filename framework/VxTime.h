// Clock readings and time texts for countdowns. The millisecond clock wraps about every 49.7
// days: only the difference of two readings taken close together means anything.
#pragma once

#include <functional>

// (wall-clock seconds - 1337599892) x 1000 + microseconds / 1000, modulo 2^32; logs
// "timeofday:%d" with the value on every call.
unsigned int VxGetCurrentTimeMS();
// VxGetCurrentTimeMS() / 1000 (wraps with it; not the calendar time).
unsigned int VxGetCurrentTimeSec();
// The engine's game clock: the frame time the director has stepped so far, in whole
// milliseconds (rounded), modulo 2^32. What a finger does is timed on it, so that a gesture
// means the same however fast the frames run.
unsigned int VxGetGameTimeMS();
// Game milliseconds since a mark taken with VxGetGameTimeMS, but at least one frame: touches
// that arrive between the same two frames are a frame apart, never zero.
unsigned int VxGetGameTimeSinceMS(unsigned int mark);
// The phone's calendar clock: seconds since 1970 with their fraction. The system's clock,
// unless the host sets one of its own (the desktop launcher runs the phone's calendar on its
// game clock, in step with its server); nullptr gives the system's back.
void VxSetCalendarClock(std::function<double()> clock);
double VxGetCalendarSeconds();
// Seconds since local midnight.
int VxGetTimeOfDay();
// Seconds from now to the local date and time (month 1 to 12); negative when it has passed.
double VxGetTimeDifferenceToDate(int year, int month, int day, int hour, int minute, int second);
// Frame text "%02d:%02d:%02d" of hours, minutes and seconds from one hour on (hours unlimited),
// else "%02d:%02d" of minutes and seconds. Negative seconds count as 0.
const char* VxSecondsConvertToTime(int seconds);

// The millisecond clock's formula for a given wall-clock reading.
unsigned int VxTimeMSFromWallClock(long long seconds, long long microseconds);
