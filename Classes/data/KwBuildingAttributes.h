// The building on one base slot of a player's city: its type (1 an empty foundation, 2 a
// ruin, above that a building level of the static building table) and its timers.
#pragma once

struct KwBuilding;

class KwBuildingAttributes {
public:
    explicit KwBuildingAttributes(unsigned typeID);

    // Timers arrive as JSON numbers that may carry a fraction: rounded to single precision,
    // then cut to whole seconds. Negative and non-finite values read 0.
    static unsigned secondsFromNumber(double value);

    unsigned typeID;
    const KwBuilding* building; // null when the static table lacks the type
    unsigned incomeSeconds;     // seconds until the next income
    unsigned upgradeSeconds;    // seconds of upgrade left, 0 when not upgrading
    unsigned robTimes;
    unsigned invadeValue;
    unsigned reserved; // 0 when made, not written by the sync
};
