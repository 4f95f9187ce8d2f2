// The marquee's lines: the snapshot's game events and system lines merged into the player's
// broadcast list, the loop broadcasts that come back every rate seconds, and the hand-over of
// a line to the marquee and back.
//
// Ownership: the player's list owns its lines except the loop broadcasts' own records, which
// the loop map owns and marks loopOwned. A line whose id the map holds stands in the list only
// as the map's record, never as a second copy. The marquee takes a line out of the list and
// holds it until deleteBroadcast; a loop record it holds is counted in _loopLinesOnDisplay, so
// that a withdrawal while it is shown leaves the map at once and frees the record only when the
// marquee gives it back.
#include "logic/KwLogic.h"

#include <algorithm>

#include "Log.h"
#include "VxData.h"
#include "data/KwBroadcast.h"
#include "data/KwPlayer.h"
#include "logic/KwSnapshotRead.h"

namespace {

// The list keeps this many lines after every trim.
const std::size_t kMaxBroadcasts = 15;

// The greater priority first, then the later time.
struct BroadcastComparor {
    bool operator()(const KwBroadcast* a, const KwBroadcast* b) const
    {
        if (a->priority != b->priority) return a->priority > b->priority;
        return a->time > b->time;
    }
};

const std::initializer_list<const char*> kEventKeys = {"type", "cardTypeID", "cardType", "nickname",
                                                       "time", "priority",   "data"};
const std::initializer_list<const char*> kSystemKeys = {"id", "rate", "time", "priority", "valid", "text"};

// A system line is live while it is valid and active ("active" counts only when valid).
bool isLive(const VxData& entry)
{
    return kwsnap::number(entry, "valid") != 0 && kwsnap::number(entry, "active") != 0;
}

KwBroadcast* newSystemLine(const VxData& entry)
{
    KwBroadcast* line = new KwBroadcast();
    line->id = kwsnap::number(entry, "id");
    line->type = 0;
    line->cardTypeID = 0;
    line->cardType = 3;
    line->text = kwsnap::text(entry, "text");
    line->time = kwsnap::number(entry, "time");
    line->priority = kwsnap::number(entry, "priority");
    line->data = 0;
    line->rate = kwsnap::number(entry, "rate");
    line->active = isLive(entry);
    return line;
}

std::vector<KwBroadcast*>::iterator findById(std::vector<KwBroadcast*>& list, unsigned id)
{
    return std::find_if(list.begin(), list.end(), [id](const KwBroadcast* line) { return line->id == id; });
}

} // namespace

void KwLogic::_syncBroadcasts(const VxData& result)
{
    const VxData* holder = result.objectForKey("broadcast");
    if (!holder && !result.objectForKey("broadcasts") && !result.objectForKey("system")) return;
    const VxData& source = holder ? *holder : result;
    const VxData* events = source.objectForKey("broadcasts");
    const VxData* system = source.objectForKey("system");
    KwPlayer* player = KwPlayer::shared();

    // Game events are never merged: each one is a line of its own.
    for (std::size_t i = 0; i < kwsnap::listSize(events); ++i) {
        const VxData* entry = events->objectAtIndex(i);
        if (!kwsnap::entryHas(entry, "broadcasts", i, kEventKeys)) continue;
        KwBroadcast* line = new KwBroadcast();
        line->id = 0;
        line->type = kwsnap::signedNumber(*entry, "type");
        line->cardTypeID = kwsnap::number(*entry, "cardTypeID");
        line->cardType = kwsnap::number(*entry, "cardType");
        line->sender = kwsnap::text(*entry, "nickname");
        line->time = kwsnap::number(*entry, "time");
        line->priority = kwsnap::number(*entry, "priority");
        line->data = kwsnap::number(*entry, "data");
        line->rate = 0;
        line->active = true;
        player->broadcasts.push_back(line);
    }
    for (std::size_t i = 0; i < kwsnap::listSize(system); ++i) {
        const VxData* entry = system->objectAtIndex(i);
        if (!kwsnap::entryHas(entry, "system", i, kSystemKeys)) continue;
        KwBroadcast* line = newSystemLine(*entry);
        _updateLoopBroadcasts(*entry);
        KwBroadcast* loop = nullptr;
        for (const auto& held : *_loopBroadcasts) {
            if (held.first->id == line->id) loop = held.first;
        }
        if (loop) {
            // The map's record stands for the line; the snapshot's copy is not needed.
            delete line;
            _updateBroadcasts(loop, false);
        } else {
            _updateBroadcasts(line, true);
        }
    }
    _sortAndResizeBroadcastsList();
}

void KwLogic::_updateBroadcasts(KwBroadcast* line, bool handOver)
{
    if (!line) return;
    std::vector<KwBroadcast*>& list = KwPlayer::shared()->broadcasts;
    auto found = findById(list, line->id);
    bool taken = false;
    if (found != list.end()) {
        KwBroadcast* entry = *found;
        if (entry == line) {
            taken = true;
        } else if (line->active) {
            if (line->loopOwned && !entry->loopOwned) {
                // A loop record takes the place of a plain line with its id.
                *found = line;
                delete entry;
                taken = true;
            } else {
                entry->time = line->time;
                entry->priority = line->priority;
                entry->active = line->active;
                entry->rate = line->rate;
                entry->text = line->text;
            }
        } else {
            list.erase(found);
            if (!entry->loopOwned) delete entry;
        }
    } else if (line->active) {
        list.push_back(line);
        taken = true;
    }
    if (!taken && handOver && !line->loopOwned) delete line;
}

void KwLogic::_updateLoopBroadcasts(const VxData& entry)
{
    if (!entry.isDict() || kwsnap::number(entry, "rate") == 0) return;
    bool live = isLive(entry);
    unsigned id = kwsnap::number(entry, "id");
    KwBroadcast* held = nullptr;
    for (const auto& loop : *_loopBroadcasts) {
        if (loop.first->id == id) held = loop.first;
    }
    if (held) {
        if (live) {
            held->time = kwsnap::number(entry, "time");
            held->priority = kwsnap::number(entry, "priority");
            held->active = true;
            held->rate = kwsnap::number(entry, "rate");
            held->text = kwsnap::text(entry, "text");
            (*_loopBroadcasts)[held] = held->rate;
        } else {
            // A plain line with the id leaves the list too.
            std::vector<KwBroadcast*>& list = KwPlayer::shared()->broadcasts;
            auto found = findById(list, id);
            if (found != list.end() && *found != held) {
                delete *found;
                list.erase(found);
            }
            _endLoopBroadcast(held);
        }
    } else if (live) {
        KwBroadcast* record = newSystemLine(entry);
        record->loopOwned = true;
        (*_loopBroadcasts)[record] = record->rate;
    }
}

void KwLogic::_sortAndResizeBroadcastsList()
{
    std::vector<KwBroadcast*>& list = KwPlayer::shared()->broadcasts;
    if (list.size() >= 2) std::stable_sort(list.begin(), list.end(), BroadcastComparor());
    if (list.size() <= kMaxBroadcasts) return;
    for (auto dropped = list.begin() + kMaxBroadcasts; dropped != list.end(); ++dropped) {
        if (!(*dropped)->loopOwned) delete *dropped;
    }
    list.resize(kMaxBroadcasts);
}

bool KwLogic::_isInLoopBroadcasts(const KwBroadcast* line) const
{
    if (!line) return false;
    for (const auto& loop : *_loopBroadcasts) {
        if (loop.first->id == line->id) return true;
    }
    return false;
}

KwBroadcast* KwLogic::takeNextBroadcast()
{
    std::vector<KwBroadcast*>& list = KwPlayer::shared()->broadcasts;
    if (list.empty()) return nullptr;
    KwBroadcast* line = list.front();
    list.erase(list.begin());
    if (line->loopOwned) ++_loopLinesOnDisplay[line];
    return line;
}

void KwLogic::deleteBroadcast(KwBroadcast* line)
{
    if (!line) return;
    auto shown = _loopLinesOnDisplay.find(line);
    bool stillShown = false;
    if (shown != _loopLinesOnDisplay.end()) {
        stillShown = --shown->second != 0;
        if (!stillShown) _loopLinesOnDisplay.erase(shown);
    }
    if (line->loopOwned) return; // the map keeps it and puts it back when it falls due
    if (stillShown) return;      // withdrawn, and handed out more than once
    if (line->type != 100 && KwPlayer::hasShared()) {
        // A line the marquee never took out of the list must not stay there once freed.
        std::vector<KwBroadcast*>& list = KwPlayer::shared()->broadcasts;
        list.erase(std::remove(list.begin(), list.end(), line), list.end());
    }
    delete line;
}

void KwLogic::_endLoopBroadcast(KwBroadcast* record)
{
    if (KwPlayer::hasShared()) {
        std::vector<KwBroadcast*>& list = KwPlayer::shared()->broadcasts;
        list.erase(std::remove(list.begin(), list.end(), record), list.end());
    }
    _loopBroadcasts->erase(record);
    record->loopOwned = false;
    // A record the marquee is showing is freed when it is handed back.
    if (_loopLinesOnDisplay.count(record)) return;
    delete record;
}

void KwLogic::_freeLoopBroadcasts()
{
    if (!_loopBroadcasts) return;
    while (!_loopBroadcasts->empty()) _endLoopBroadcast(_loopBroadcasts->begin()->first);
}
