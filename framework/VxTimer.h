// A bitmap-font label showing a number of seconds as a clock text ("01:02:03", or "02:03"
// under an hour). It does not count by itself: its owner calls setTime from its own tick.
// The daily-task refresh button shows one.
#pragma once

#include "LabelBMFont.h"

class VxTimer : public engine::LabelBMFont {
public:
    static VxTimer* timerWithValue(int seconds, const char* font);
    ~VxTimer() override;
    virtual bool initWithValue(int seconds, const char* font);

    void setTime(int seconds);

protected:
    VxTimer() = default;
};
