/*
 * Turns scheduling and cancelling into one Java bridge command each, through a single shared
 * object made on first use; no record of what was scheduled is kept here.
 */
#include "VxNotification.h"

#include <cmath>

#include "VxJavaBridge.h"
#include "VxText.h"

VxNotification* VxNotification::_shared = nullptr;

VxNotification* VxNotification::shared()
{
    if (!_shared) {
        _shared = new VxNotification();
        _shared->init();
    }
    return _shared;
}

bool VxNotification::init() { return true; }

void VxNotification::scheduleNotification(const char* text, double seconds)
{
    // Out-of-range or NaN delays clamp instead of overflowing the integer.
    double whole = std::isnan(seconds) ? 0 : std::trunc(seconds);
    if (whole > 2147483647.0) whole = 2147483647.0;
    if (whole < -2147483648.0) whole = -2147483648.0;
    // A delay of 90.7 goes out as "90", and a null text as an empty one.
    cpCallJavaSimple("StartAlarm", VxJavaFields({text ? text : "", VxFormat("%d", static_cast<int>(whole))}));
}

void VxNotification::cancelAllNotification() { cpCallJavaSimple("CancelAllNotification", ""); }
