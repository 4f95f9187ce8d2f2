// The small plain records a player holds besides generals, equipment, buildings and mail:
// revenge counters, exploit awards and ranking rows, sign-in awards, recharge-activity steps,
// activities and the members of the formation groups.
#pragma once

#include <map>
#include <string>

// Revenge counters against one enemy player.
struct KwEnemyFightInfo {
    unsigned winTimes = 0;
    unsigned goldTimes = 0;
};

// One award of the exploit ranking.
struct KwExploitAward {
    unsigned typeID = 0;
    unsigned cardType = 0;
    unsigned amount = 0;
    unsigned exploit = 0;  // the exploit the award stands at ("exploit" of its entry)
    bool marked = false;   // the same type id and amount also stand in "exploitAwardTypeIDs"
};

// One row of the exploit ranking.
struct KwExploitRankInfo {
    std::string nickname;
    unsigned exploit = 0;
};

// One sign-in award.
struct KwSignAwardAttributes {
    unsigned id = 0;
    unsigned typeID = 0;
    unsigned amount = 0;
    bool isSigned = false;
    bool justTaken = false; // set only by "signAward"
};

// One award step of the recharge activity.
struct KwRechargeAward {
    unsigned id = 0;
    unsigned rechargeCondition = 0; // amount to recharge within the activity
    unsigned awardGold = 0;
    unsigned awardSilver = 0;
    bool received = false;
    std::map<unsigned, unsigned> awardCard; // card type id -> amount
};

// One activity of the activity popup.
struct ActivityInfo {
    unsigned typeID = 0;
    std::string tips;
    unsigned order = 0;
    bool isNeedShow = false;
    unsigned status = 0;
};

// The year, month, day and hour of a moment as the server gives them (no offsets applied).
struct KwCalendarTime {
    unsigned year = 0;
    unsigned month = 0;
    unsigned day = 0;
    unsigned hour = 0;
};

// One general of a formation group and the armed slot it takes when its group is in use.
struct _GroupJiangItem {
    unsigned genID = 0;
    unsigned armorID = 0;
    unsigned weaponID = 0;
    unsigned armedIndex = 0;
    unsigned flag = 0; // always 0
};
