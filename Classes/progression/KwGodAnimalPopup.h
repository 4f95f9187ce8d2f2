// The god-animal blessing popup, built from the answer that opened it. Its init fails on data
// that is not a dictionary, and then nothing is shown.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwPopup.h"

class VxData;

class KwGodAnimalPopup : public KwPopup {
public:
    KwGodAnimalPopup() = default;
    using KwPopup::init;
    virtual bool init(const VxData* data);
};
