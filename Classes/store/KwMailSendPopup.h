// The mail-writing popup, addressed to a receiver with a subject.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include <string>
#include "shell/KwPopup.h"

class KwMailSendPopup : public KwPopup {
public:
    static KwMailSendPopup* popupWithReceiverAndSubject(const char* receiver, const char* subject);
    const std::string& getReceiver() const { return _receiver; }
    const std::string& getSubject() const { return _subject; }

protected:
    KwMailSendPopup() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwMailSendPopup* _make();
    std::string _receiver;
    std::string _subject;
};
