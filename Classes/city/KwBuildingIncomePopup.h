// The report of an income collected after raiders cut it: the full income of the building,
// the part the lord received, and the choice between revenge (the battle reports) and
// letting it go.
#pragma once

#include "shell/KwPopup.h"

class VxButton;

class KwBuildingIncomePopup : public KwPopup {
public:
    enum {
        FULL_TAG = 1,
        RECEIVED_TAG,
        TEXT_TAG,
    };
    // Autoreleased.
    static KwBuildingIncomePopup* popupWithValues(unsigned fullIncome, unsigned collected);
    virtual bool initWithValues(unsigned fullIncome, unsigned collected);

    unsigned getFullIncome() const { return _fullIncome; }
    unsigned getCollected() const { return _collected; }
    VxButton* getCloseButton() const { return _closeButton; }
    VxButton* getAcceptButton() const { return _acceptButton; }
    VxButton* getRevengeButton() const { return _revengeButton; }

    // Closes the report, then opens the battle reports.
    void _goMessageWindow(engine::Object* sender = nullptr);

protected:
    KwBuildingIncomePopup() = default;
    unsigned _fullIncome = 0;
    unsigned _collected = 0;
    VxButton* _closeButton = nullptr; // children
    VxButton* _acceptButton = nullptr;
    VxButton* _revengeButton = nullptr;
};
