// The player-snapshot sync: the entry through which every answer's "result" reaches the
// local player.
#include "logic/KwLogic.h"

#include "Log.h"

void KwLogic::_updatePlayer(VxData* result, bool noTaskEvent)
{
    if (!result || !result->isDict()) {
        engine::log("_updatePlayer: the snapshot is no dictionary (kind %d), nothing applied",
                    result ? result->kind : -1);
        return;
    }
    (void)noTaskEvent;
    // The snapshot's keys are applied here, one area after the other, in their fixed order.
}
