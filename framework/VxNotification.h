// The device's local notifications through the Java bridge: the application shell schedules
// them when the game goes to the background and cancels them all when it comes back.
#pragma once

#include "Object.h"

class VxNotification : public engine::Object {
public:
    static VxNotification* shared();
    // Does nothing; true.
    virtual bool init();

    // "StartAlarm" with text###seconds, the seconds cut toward zero to a whole number.
    void scheduleNotification(const char* text, double seconds);
    // "CancelAllNotification".
    void cancelAllNotification();

    static VxNotification* _shared;
};
