// The loot of a raid that succeeded: what was taken from the city just raided.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwPopup.h"

class KwLootResult;

class KwInvadeResultPopup : public KwPopup {
public:
    // Takes the result over and frees it when the popup goes. Autoreleased.
    static KwInvadeResultPopup* popupWithResult(KwLootResult* result);
    ~KwInvadeResultPopup() override;
    const KwLootResult* getResult() const { return _result; }

protected:
    KwInvadeResultPopup() = default;
    KwLootResult* _result = nullptr;
};
