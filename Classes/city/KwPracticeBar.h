// The training bar of the practice popup: the attack or defence training icon with its level
// badge and the experience towards the next training level. It draws once when built.
#pragma once

#include "VxLayer.h"

class VxProgressBar;

class KwPracticeBar : public VxLayer {
public:
    static KwPracticeBar* createWithPracticeType(unsigned type);
    virtual bool initWithPracticeType(unsigned type);

    VxProgressBar* getProgressBar() const { return _progressBar; }

protected:
    KwPracticeBar() = default;

    unsigned _type = 0;
    VxProgressBar* _progressBar = nullptr; // a child
};
