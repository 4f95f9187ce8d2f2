// The result of one training of the lord, posted to the training result screen.
#pragma once

struct KwPractice;
struct KwPracticeChance;

class KwPracticeResult {
public:
    KwPracticeResult(unsigned practiceID, unsigned chanceID);

    bool isDefense; // the step is not the second of the player's current trainings
    unsigned practiceID;
    unsigned chanceID;
    unsigned awardCardType = 0;
    unsigned awardTypeID = 0;
    unsigned awardID = 0;
    const KwPractice* practice;
    const KwPracticeChance* chance;
    bool hasAward = false;
    unsigned expBefore = 0;
    unsigned levelBefore = 0;
    unsigned expAfter = 0;
    unsigned levelAfter = 0;
    unsigned extraExp = 0;
    unsigned extraSilver = 0;
};
