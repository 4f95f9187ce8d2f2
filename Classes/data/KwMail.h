// One mail of the inbox or the outbox with its attachments. The other party is the receiver
// of a sent mail and the sender of a received one.
#pragma once

#include <string>
#include <vector>

struct KwAttachment {
    unsigned cardType = 0;       // CARD_TYPE of the type id
    unsigned typeID = 0;
    unsigned amount = 0;
    unsigned generalQuality = 0; // the quality a general attachment comes with, else 0
};

class KwMail {
public:
    KwMail() = default;
    ~KwMail();
    KwMail(const KwMail&) = delete;
    KwMail& operator=(const KwMail&) = delete;

    // Refreshes this mail from a newer copy of it: the two flags and the attachments (their
    // card kinds looked up again); id, parties, texts and time stay.
    void load(const KwMail* other);
    void clearAttachments();

    unsigned id = 0;
    unsigned type = 0;
    unsigned otherPartyID = 0;
    std::string otherPartyName;
    std::string title;
    std::string text;
    std::vector<KwAttachment*> attachments; // owned
    unsigned time = 0;
    bool isRead = false;
    bool isReceiveAttachment = false;
};
