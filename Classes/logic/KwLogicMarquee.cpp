// The loop broadcasts' clock: every second each loop broadcast counts down, and one that falls
// due comes back into the marquee's list (its list entry refreshed, or the map's own record put
// back) and starts counting again from its rate. The map keeps owning its records: the clock
// may put a record back while the marquee still shows it, and it never frees one.
#include "logic/KwLogic.h"

#include <vector>

#include "data/KwBroadcast.h"
#include "data/KwPlayer.h"

void KwLogic::updateLoopSystemBroadcast(float)
{
    if (!_loopBroadcasts || _loopBroadcasts->empty()) return;
    std::vector<KwBroadcast*> due;
    for (auto& loop : *_loopBroadcasts) {
        if (loop.second > 0) --loop.second;
        if (loop.second == 0) due.push_back(loop.first);
    }
    for (KwBroadcast* line : due) {
        _updateBroadcasts(line, false);
        _sortAndResizeBroadcastsList();
        auto found = _loopBroadcasts->find(line);
        if (found != _loopBroadcasts->end()) found->second = line->rate;
    }
}
