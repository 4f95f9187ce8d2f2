// The report of an income collected after raids: the full income of the level and what was
// left of it.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwPopup.h"

class KwBuildingIncomePopup : public KwPopup {
public:
    // Autoreleased.
    static KwBuildingIncomePopup* popupWithValues(unsigned fullIncome, unsigned collected);
    unsigned getFullIncome() const { return _fullIncome; }
    unsigned getCollected() const { return _collected; }

protected:
    KwBuildingIncomePopup() = default;
    unsigned _fullIncome = 0;
    unsigned _collected = 0;
};
