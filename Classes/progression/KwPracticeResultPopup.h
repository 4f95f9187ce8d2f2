// The training result popup: what one training step gave the lord. It keeps its own copy of
// the result, which the logic frees once its message is delivered.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include <memory>

#include "shell/KwPopup.h"

class KwPracticeResult;

class KwPracticeResultPopup : public KwPopup {
public:
    // A null result gives a popup without one.
    static KwPracticeResultPopup* popupWithResult(const KwPracticeResult* result);
    ~KwPracticeResultPopup() override;

    const KwPracticeResult* getResult() const { return _result.get(); }

protected:
    KwPracticeResultPopup() = default;

    std::unique_ptr<KwPracticeResult> _result;
};
