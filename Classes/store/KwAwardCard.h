// The award cards that the store's popups lay out in rows of tiers and milestones: a general's
// card with the mark of its quality beside its name, and an item's card with the amount it
// gives on a badge. Every card comes autoreleased, for the row to hold.
#pragma once

#include <cstddef>

namespace engine {
class Node;
}

class KwAwardCard {
public:
    // A general's normal card (no instance, stats and name shown) with the mark of its quality
    // (1 to 4) and its name side by side, centred under the card; for another quality the name
    // alone, centred.
    static engine::Node* generalCard(unsigned generalTypeID, unsigned quality);
    // An item's normal card with its name and the amount badge.
    static engine::Node* itemCard(unsigned itemTypeID, unsigned amount, std::size_t maxChars = 0);
    // Puts the amount, written "%u", on a badge at the card's top-right corner; the text is cut
    // to maxChars characters unless maxChars is 0.
    static void addAmountBadge(engine::Node* card, unsigned amount, std::size_t maxChars = 0);
};
