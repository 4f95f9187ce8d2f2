// Snapshot readers of the player's progression lists: exploit awards and subject, the exploit
// ranking, daily tasks, the notice board, sign-in awards, battle statistics and the trainings.
#include "logic/KwLogic.h"

#include <algorithm>

#include "Log.h"
#include "VxData.h"
#include "data/KwDailyTaskAttributes.h"
#include "data/KwNotice.h"
#include "data/KwPlayer.h"
#include "data/KwPlayerRecords.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "logic/KwSnapshotRead.h"

namespace {

// Daily tasks: the smaller template star first, then the smaller template id.
bool daily_task_compare(const KwDailyTaskAttributes* a, const KwDailyTaskAttributes* b)
{
    // Both rows are read through task, so each needs a template record; _syncDailyTasks keeps ids
    // the task table lacks out of the list before it sorts.
    int starA = static_cast<int>(a->task->star);
    int starB = static_cast<int>(b->task->star);
    if (starA != starB) return starA < starB;
    return a->task->id < b->task->id;
}

// Notices: the greater priority first, then the later update.
struct NoticesComparor {
    bool operator()(const KwNotice* a, const KwNotice* b) const
    {
        // A notice with prior 5 comes before one with prior 3 however old it is; updatedTime
        // decides only between equal priorities. When both are equal neither goes first, and the
        // stable sort in _syncNotices then keeps the order of the snapshot.
        if (a->prior != b->prior) return a->prior > b->prior;
        return a->updatedTime > b->updatedTime;
    }
};

// The place of a key here is its slot in player->statistics: "robMaterial" stands at index 4 and
// fills statistics[4]. Moving a key moves its counter for whoever reads that array, and the loop
// in _syncStatistics runs to this same length of 10.
const char* const kStatisticKeys[10] = {"attackTimes",  "attackWins",       "attackWinSilver",  "attackLoseSilver",
                                        "robMaterial",  "defenceTimes",     "defenceWins",      "defenceWinSilver",
                                        "defenceLoseSilver", "loseMaterial"};

// A notice button of one caption key; no button for a missing, non-text or empty caption.
void addNoticeButton(KwNotice* notice, const VxData& entry, const char* captionKey, const char* typeKey,
                     const char* jumpKey)
{
    // The buttons are packed, not kept by number: with an empty "button1" caption and a filled
    // "button2", the second button becomes buttons[0].
    std::string caption = kwsnap::text(entry, captionKey);
    if (caption.empty()) return;
    KwNoticeButton* button = new KwNoticeButton();
    button->caption = caption;
    button->clickType = kwsnap::number(entry, typeKey);
    button->jumpTarget = kwsnap::text(entry, jumpKey);
    notice->buttons.push_back(button);
}

} // namespace

void KwLogic::_syncStatistics(const VxData& statistics)
{
    KwPlayer* player = KwPlayer::shared();
    // Each counter the dictionary names; the others keep their values.
    for (int i = 0; i < 10; ++i) {
        if (const VxData* value = statistics.objectForKey(kStatisticKeys[i])) {
            player->statistics[i] = kwsnap::number(value);
        }
    }
}

void KwLogic::_syncPractices(const VxData& list)
{
    // Both trainings come together or not at all; with a shorter list practiceInfo keeps its old
    // values.
    if (kwsnap::listSize(&list) < 2) return;
    const VxData* first = list.objectAtIndex(0);
    const VxData* second = list.objectAtIndex(1);
    // Both entries are checked before the first write, so a bad one cannot leave practiceInfo half
    // old and half new.
    if (!kwsnap::entryHas(second, "practices", 1, {"typeID", "currentCount"}) ||
        !kwsnap::entryHas(first, "practices", 0, {"typeID", "currentCount"})) {
        return;
    }
    // The second entry is the attack training, shown first.
    unsigned* info = KwPlayer::shared()->practiceInfo;
    // Type ids go to slots 0 and 1, counts to slots 2 and 3, the second entry ahead of the first
    // in each pair. A list of type 7 with count 2, then type 9 with count 4, gives {9, 7, 4, 2}.
    info[0] = kwsnap::number(*second, "typeID");
    info[1] = kwsnap::number(*first, "typeID");
    info[2] = kwsnap::number(*second, "currentCount");
    info[3] = kwsnap::number(*first, "currentCount");
}

void KwLogic::_syncExploitInfo(const VxData& info)
{
    if (!info.isDict()) {
        engine::log("snapshot \"exploitInfo\": not a dictionary, skipped");
        return;
    }
    KwPlayer* player = KwPlayer::shared();
    KwStaticInfo* tables = KwStaticInfo::shared();
    // The awards are rebuilt from nothing, which also drops the old marked flags; they are set
    // again below from the list of taken awards.
    VxFreeVector(&player->exploitAwards);
    const VxData* awards = info.objectForKey("exploitAward");
    for (std::size_t i = 0; i < kwsnap::listSize(awards); ++i) {
        const VxData* entry = awards->objectAtIndex(i);
        if (!kwsnap::entryHas(entry, "exploitAward", i, {"typeID", "amount"})) continue;
        KwExploitAward* award = new KwExploitAward();
        award->typeID = kwsnap::number(*entry, "typeID");
        award->cardType = tables->getCardTypeByTypeID(award->typeID);
        award->amount = kwsnap::number(*entry, "amount");
        award->exploit = kwsnap::number(*entry, "exploit");
        player->exploitAwards.push_back(award);
    }
    // This pass has to follow the one above, because it marks the award objects that pass has just
    // created.
    const VxData* taken = info.objectForKey("exploitAwardTypeIDs");
    for (std::size_t i = 0; i < kwsnap::listSize(taken); ++i) {
        const VxData* entry = taken->objectAtIndex(i);
        if (!kwsnap::entryHas(entry, "exploitAwardTypeIDs", i, {"typeID", "amount"})) continue;
        unsigned typeID = kwsnap::number(*entry, "typeID");
        unsigned amount = kwsnap::number(*entry, "amount");
        // An award counts as taken only if type and amount both match: a taken entry of type 5,
        // amount 10 leaves an award of type 5, amount 20 unmarked. The loop does not stop at the
        // first match, so equal awards are marked together, whatever their thresholds.
        for (KwExploitAward* award : player->exploitAwards) {
            if (award->typeID == typeID && award->amount == amount) award->marked = true;
        }
    }
    // Without this key the subject already held stays, unlike the awards, which have been replaced
    // by now.
    if (const VxData* subject = info.objectForKey("exploitSubject")) {
        player->exploitSubject = kwsnap::text(subject);
        engine::log("exploitSubject=%s", player->exploitSubject.c_str());
    }
}

void KwLogic::_syncExploitRank(const VxData& list)
{
    KwPlayer* player = KwPlayer::shared();
    // The old rows are freed first; the new ones keep the order of the snapshot, since nothing
    // sorts them here.
    VxFreeVector(&player->exploitRankList);
    for (std::size_t i = 0; i < kwsnap::listSize(&list); ++i) {
        const VxData* entry = list.objectAtIndex(i);
        if (!kwsnap::entryHas(entry, "exploitRankInfo", i, {"nickname", "exploit"})) continue;
        KwExploitRankInfo* row = new KwExploitRankInfo();
        row->nickname = kwsnap::text(*entry, "nickname");
        row->exploit = kwsnap::number(*entry, "exploit");
        player->exploitRankList.push_back(row);
    }
}

void KwLogic::_syncDailyTasks(const VxData& list)
{
    KwPlayer* player = KwPlayer::shared();
    VxFreeVector(&player->dailyTasks);
    for (std::size_t i = 0; i < kwsnap::listSize(&list); ++i) {
        const VxData* entry = list.objectAtIndex(i);
        if (!kwsnap::entryHas(entry, "dailytask", i, {"typeID"})) continue;
        // The task screen's key, or the older one.
        const char* countKey = kwsnap::has(*entry, "currentCount") ? "currentCount" : "count";
        if (!kwsnap::has(*entry, countKey)) {
            engine::log("snapshot \"dailytask\" entry %zu: no \"currentCount\", skipped", i);
            continue;
        }
        unsigned typeID = kwsnap::number(*entry, "typeID");
        // The sort below reads star and id from the template, so a task without a record must not
        // enter the list.
        if (!kwFindRecord(KwStaticInfo::shared()->dailyTasks(), typeID)) {
            engine::log("snapshot \"dailytask\" entry %zu: task %u is not in the task table, skipped", i, typeID);
            continue;
        }
        // The count is read as a signed number, while the type id is unsigned.
        player->dailyTasks.push_back(new KwDailyTaskAttributes(typeID, kwsnap::signedNumber(*entry, countKey)));
    }
    std::stable_sort(player->dailyTasks.begin(), player->dailyTasks.end(), daily_task_compare);
}

void KwLogic::_syncNotices(const VxData& list)
{
    KwPlayer* player = KwPlayer::shared();
    // Each snapshot replaces the whole board, so a notice that is no longer sent disappears, and
    // pointers to old notices must not be kept across this call.
    VxFreeVector(&player->notices);
    for (std::size_t i = 0; i < kwsnap::listSize(&list); ++i) {
        const VxData* entry = list.objectAtIndex(i);
        if (!kwsnap::entryHas(entry, "notices", i, {"id", "title", "content", "prior", "startTime", "updatedTime"})) {
            continue;
        }
        KwNotice* notice = new KwNotice();
        notice->id = kwsnap::number(*entry, "id");
        notice->title = kwsnap::text(*entry, "title");
        notice->content = kwsnap::text(*entry, "content");
        notice->prior = kwsnap::number(*entry, "prior");
        notice->startTime = kwsnap::number(*entry, "startTime");
        notice->updatedTime = kwsnap::number(*entry, "updatedTime");
        addNoticeButton(notice, *entry, "button1", "clickType1", "clickJump1");
        addNoticeButton(notice, *entry, "button2", "clickType2", "clickJump2");
        player->notices.push_back(notice);
    }
    std::stable_sort(player->notices.begin(), player->notices.end(), NoticesComparor());
}

void KwLogic::_syncSigns(const VxData& list)
{
    KwPlayer* player = KwPlayer::shared();
    // While the sign-in window shows the award just taken, the list only adds new days.
    bool justTaken = std::any_of(player->signAwards.begin(), player->signAwards.end(),
                                 [](const auto& entry) { return entry.second->justTaken; });
    if (!justTaken) VxFreeMap(&player->signAwards);
    for (std::size_t i = 0; i < kwsnap::listSize(&list); ++i) {
        const VxData* entry = list.objectAtIndex(i);
        if (!kwsnap::entryHas(entry, "signs", i, {"typeID", "amount", "isSigned"})) continue;
        // Without an "id" the type id serves as the map key, so of two such entries with the same
        // type only the first is kept.
        const char* idKey = kwsnap::has(*entry, "id") ? "id" : "typeID";
        unsigned id = kwsnap::number(*entry, idKey);
        // An id already in the map keeps its award untouched. After a clear this only drops
        // repeats within the list; without one it also protects the award just taken, with its
        // flags, from being overwritten.
        if (player->signAwards.count(id)) continue;
        KwSignAwardAttributes* award = new KwSignAwardAttributes();
        award->id = id;
        award->typeID = kwsnap::number(*entry, "typeID");
        award->amount = kwsnap::number(*entry, "amount");
        award->isSigned = kwsnap::flag(*entry, "isSigned");
        player->signAwards[id] = award;
    }
}

void KwLogic::_syncSignAward(const VxData& award)
{
    if (!award.isDict() || !award.objectForKey("id")) {
        engine::log("snapshot \"signAward\": no \"id\", skipped");
        return;
    }
    KwPlayer* player = KwPlayer::shared();
    // The award must already have come through _syncSigns; an unknown id is ignored, and no award
    // is created for it.
    auto found = player->signAwards.find(kwsnap::number(award, "id"));
    if (found == player->signAwards.end()) return;
    // Once this flag is set, the next _syncSigns does not free the map, so this object outlives
    // that snapshot.
    found->second->justTaken = true;
    found->second->isSigned = false;
}
