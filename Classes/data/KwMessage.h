// One battle report of a player: what happened, against whom (an owned player made from the
// same report), and whether the player has seen it.
#pragma once

#include <string>

class KwPlayer;

class KwMessage {
public:
    KwMessage() = default;
    ~KwMessage();
    KwMessage(const KwMessage&) = delete;
    KwMessage& operator=(const KwMessage&) = delete;

    int type = 0; // report kind, 0 to 8
    unsigned id = 0;
    // Silver and exploit, signed: a raid won shows its exploit as gained or lost. 0 when the
    // report carries fewer numbers.
    int data1 = 0;
    int data2 = 0;
    unsigned time = 0;
    unsigned playerID = 0;
    KwPlayer* opponent = nullptr; // owned
    bool isNew = false;
    bool isProvoked = false;
    unsigned counterattackWins = 0;
    unsigned textTypeID = 0; // a provoke or brag text id
    std::string text;
};
