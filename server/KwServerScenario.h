// What a tour asks the sample server to bring about for one lord, that a live server would
// bring about by itself in time: lost fights, the defence tower's reminder, awards from chests,
// single bricks in the shop, a bag near full, the state of the recharge activity, a pending
// invitation. A lord file holds them as one more top-level object, "scenario":
//
//   "scenario": {"loseFights": {"tower": 2}, "remindDefUnlock": 1, "singleBricks": true}
//
// The server checks the object when it is given the lord (check), keeps it in the lord's state
// under "_scenario", where no answer shows it, and runs its counters down as the lord plays
// (the take... calls). Every call is a plain function of the state: it holds nothing itself.
#pragma once

#include <string>

#include "VxData.h"

class KwServerScenario {
public:
    // The state's key of the controls.
    static constexpr const char* STORED_KEY = "_scenario";

    // "" when the lord's "scenario" (if any) holds only known controls of the right kinds and
    // the lord does not give the state's own key; else the problem, naming the key
    // ("scenario.loseFights.towr: no such control").
    static std::string check(const VxData& lord);
    // Moves the lord file's "scenario" into the state's "_scenario".
    static void adopt(VxData& state);

    // True, and one fewer left, when the lord's next fight of the kind is to be lost
    // ("tower", "revenge", "counterattack", "raid", "invasion").
    static bool takeLostFight(VxData& state, const char* kind);
    // True, and one fewer left, when the next tower fight reminds of the defence tower.
    static bool takeDefenceReminder(VxData& state);
    // The next award a chest hands out ({"type", "typeID", "amount"}, a new reference the caller
    // releases), or null when the list is used up or was never given.
    static VxData* takeChestAward(VxData& state);
    // Whether the lord's shop offers single bricks.
    static bool singleBricks(const VxData& state);
    // Places to leave free in the bag ("generals" or "equipment"), or -1 when not asked for.
    static int bagSpaceLeft(const VxData& state, const char* bag);
    // The recharge activity's state: "active" (also when not asked for), "coming" or "none".
    static std::string rechargeActivityState(const VxData& state);
    // Gold recharged within the activity before the lord came (0 when not asked for).
    static int rechargedBefore(const VxData& state);
    // Another lord's invitation code this lord may still use, or "".
    static std::string pendingInvitation(const VxData& state);
};
