// A gift pack the player has just opened: its static item record and how many were opened.
// Posted to the gift-pack screen, which takes the record over while the message is delivered
// (else it is freed after the delivery).
#pragma once

struct KwItem;

struct KwGiftPackInfo {
    const KwItem* item = nullptr; // static record, not owned
    unsigned count = 1;
};
