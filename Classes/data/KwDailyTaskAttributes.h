// One daily task of the player: the static task it follows and how far the player still has
// to go (the template's count minus the count the server reports).
#pragma once

struct KwDailyTask;

// What one task pays in cards: the kind and type of the card and how many (amount 0 when
// the task pays no card). The UI factory builds the card that shows it
// (KwUIFactory::makeDailyTaskCardRewards).
struct KwTaskCardReward {
    unsigned cardType = 0; // CARD_TYPE: 0 general, 1 weapon, 2 armour, 3 item
    unsigned typeID = 0;
    unsigned amount = 0;
};

class KwDailyTaskAttributes {
public:
    KwDailyTaskAttributes(unsigned typeID, int currentCount);

    // Title text of the template (a pointer into the text table).
    const char* getTitle() const;
    // Description with "@1" filled by the template's count (a frame text).
    const char* getDesc() const;
    // Target line with "@1" filled by the count, followed by " (progress/count)" (a frame text).
    const char* getTargetWithProgress() const;
    // The card reward of the task: of the general, weapon, armour and item rewards the last one
    // with an amount wins.
    KwTaskCardReward getCardReward() const;

    const KwDailyTask* task; // null when the static table lacks the type id
    int progress;
};
