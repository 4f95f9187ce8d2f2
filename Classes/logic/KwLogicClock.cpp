// The session timers: the silent polls and the player clock, which counts every timer of the
// player model down between snapshots by the device's up-time, so that it also catches up
// after the application was in the background.
#include "Engine.h"
#include "VxDevice.h"
#include "data/KwBuildingAttributes.h"
#include "data/KwDailyTaskAttributes.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwLogic.h"

namespace {

// Seconds until the revenge counters are reset again after a reset.
const unsigned kRevengeResetSeconds = 86400;
// A gap longer than this resynchronises at once; a longer one also blocks touches.
const unsigned kResyncGapSeconds = 10;
// With both limits exclusive, a gap of 10 seconds does nothing extra, 11 or 12 only resynchronise,
// and from 13 the pause handling is considered too.
const unsigned kPauseGapSeconds = 12;

// Pairs a callback with its interval, so that starting and cancelling can walk the same list.
struct SessionTimer {
    engine::SelSchedule selector;
    float interval;
};

} // namespace

// Stops at 0 instead of wrapping: 5 seconds left with 8 elapsed gives 0, not a huge unsigned
// number. The result is also true for a timer that was already 0, so a caller that wants a single
// event must test for a nonzero timer first.
bool KwLogic::_countDown(unsigned& timer, unsigned elapsed)
{
    timer = timer > elapsed ? timer - elapsed : 0;
    return timer == 0;
}

// The timers in the order they are scheduled.
static const SessionTimer* sessionTimers(std::size_t& count)
{
    // The one list behind both startSchedulers and _cancelSessionTimers; a timer added here is
    // started and cancelled without further changes. It is static because the caller keeps a
    // pointer to it after the return.
    static const SessionTimer timers[] = {
        {KW_SCHEDULE_SELECTOR(KwLogic::_onBasicInfoTimer), 10},
        {KW_SCHEDULE_SELECTOR(KwLogic::_onPlayerClockTimer), 1},
        {KW_SCHEDULE_SELECTOR(KwLogic::_onReportPollTimer), 20},
        {KW_SCHEDULE_SELECTOR(KwLogic::_onMailPollTimer), 30},
        {KW_SCHEDULE_SELECTOR(KwLogic::_onBroadcastPollTimer), 25},
        {KW_SCHEDULE_SELECTOR(KwLogic::updateLoopSystemBroadcast), 1},
        {KW_SCHEDULE_SELECTOR(KwLogic::_onSystemNoticeTimer), 300},
    };
    count = sizeof(timers) / sizeof(timers[0]);
    return timers;
}

// Repeated calls do nothing while the flag is set, so the timers are not scheduled twice.
void KwLogic::startSchedulers()
{
    if (_schedulersStarted) return;
    // Must be set before the clock first ticks, or that tick would count the time since an older
    // reading as elapsed.
    _lastUpTime = VxGetSystemUpTime();
    engine::Scheduler* scheduler = engine::Director::shared()->getScheduler();
    std::size_t count = 0;
    const SessionTimer* timers = sessionTimers(count);
    for (std::size_t i = 0; i < count; ++i) scheduler->scheduleSelector(timers[i].selector, this, timers[i].interval, false);
    _schedulersStarted = true;
}

// Leaves _schedulersStarted as it is, so startSchedulers schedules nothing again until that flag
// has been cleared.
void KwLogic::_cancelSessionTimers()
{
    engine::Scheduler* scheduler = engine::Director::shared()->getScheduler();
    std::size_t count = 0;
    const SessionTimer* timers = sessionTimers(count);
    for (std::size_t i = 0; i < count; ++i) scheduler->unscheduleSelector(timers[i].selector, this);
}

// The periodic polls ask from the start ("latest" 0), like the first poll after a start.
void KwLogic::_onBasicInfoTimer(float) { syncAttributesStart(); }
// The scheduler's own time step is ignored; the clock measures the elapsed time from the device's
// up-time.
void KwLogic::_onPlayerClockTimer(float) { _updatePlayerAttributesCountDown(); }
void KwLogic::_onReportPollTimer(float) { fetchMessagesStart(0); }
void KwLogic::_onMailPollTimer(float) { fetchMailsStart(0); }
void KwLogic::_onBroadcastPollTimer(float) { fetchBroadcastStart(); }
void KwLogic::_onSystemNoticeTimer(float) { getSystemNoticeStart(); }

// Serves the player's own city and the cities of others; own only selects the messages. Both
// timers of a building are counted by the same elapsed time, and the nonzero tests make each
// expiry post once instead of on each tick.
void KwLogic::_countDownBuildings(KwPlayer* player, unsigned elapsed, bool own)
{
    const auto& table = KwStaticInfo::shared()->buildings();
    for (auto& entry : player->buildings) {
        unsigned slot = entry.first;
        KwBuildingAttributes* building = entry.second;
        // Empty slots and types 1 and 2 are passed over before the table lookup, so they are
        // neither counted nor logged.
        if (!building || building->typeID == 1 || building->typeID == 2) continue;
        auto info = table.find(building->typeID);
        if (info == table.end() || !info->second) {
            engine::log("clock: building type %u of slot %u is not in the table, its timers stay", building->typeID,
                        slot);
            continue;
        }
        if (building->incomeSeconds != 0 && _countDown(building->incomeSeconds, elapsed)) {
            KwMessageManager::shared()->postMessage(own ? MESSAGE_INCOME_READY : MESSAGE_ENEMY_INCOME_READY,
                                                    KwMessageObjectFromInt(slot));
        }
        if (building->upgradeSeconds != 0 && _countDown(building->upgradeSeconds, elapsed)) {
            // profitCD is in minutes: 30 becomes 1800 seconds. Since this follows the income
            // countdown above, the new period starts whole and is not shortened by the elapsed
            // time that ended the upgrade.
            building->incomeSeconds = info->second->profitCD * 60;
            if (own) KwMessageManager::shared()->postMessage(MESSAGE_UPGRADE_BUILDING_FINISH, KwMessageObjectFromInt(slot));
        }
    }
}

// One elapsed time is measured at the top and applied to all timers, so one late tick after a
// pause does the work of many.
void KwLogic::_updatePlayerAttributesCountDown()
{
    unsigned now = VxGetSystemUpTime();
    unsigned elapsed = 0;
    if (now >= _lastUpTime) {
        elapsed = now - _lastUpTime;
    } else {
        // An up-time that went back (an unreadable answer reads 0) counts as no time passed.
        engine::log("clock: up-time %u is before the last one %u, no time counted", now, _lastUpTime);
    }
    _lastUpTime = VxGetSystemUpTime();

    KwPlayer* player = KwPlayer::shared();
    KwStaticInfo* tables = KwStaticInfo::shared();
    unsigned energyPeriod = tables->getConfig("energy_recover");
    unsigned staminaPeriod = tables->getConfig("stamina_recover");
    // Each point timer runs down to the next point and starts again at the full period.
    if (energyPeriod == 0) {
        engine::log("clock: energy_recover is 0, the energy timer stays at 0");
        player->pveRemainSec = 0;
    } else {
        // The modulo carries the rest over several periods. With a period of 300, 10 seconds left
        // and 25 elapsed, (25 + 300 - 10) % 300 is 15 and the new value 285. Reaching the end
        // exactly gives 300, not 0. The points themselves are not raised here.
        player->pveRemainSec = energyPeriod - ((elapsed + energyPeriod - player->pveRemainSec) % energyPeriod);
    }
    if (staminaPeriod == 0) {
        engine::log("clock: stamina_recover is 0, the stamina timer stays at 0");
        player->pvpRemainSec = 0;
    } else {
        player->pvpRemainSec = staminaPeriod - ((elapsed + staminaPeriod - player->pvpRemainSec) % staminaPeriod);
    }

    // Buffs the player does not have are null and skipped. Their expiry posts no message of its
    // own.
    KwBuff* buffs[] = {player->atkBuff, player->defBuff, player->qingLongBuff, player->protectExploitBuff,
                       player->zhuQueBuff};
    for (KwBuff* buff : buffs) {
        if (buff) _countDown(buff->remainSec, elapsed);
    }

    _countDownBuildings(player, elapsed, true);
    for (KwPlayer* enemy : player->taoFaEnemies) {
        if (enemy) _countDownBuildings(enemy, elapsed, false);
    }
    if (player->cityPlayer) _countDownBuildings(player->cityPlayer, elapsed, false);

    // A single unfinished task is enough to keep the refresh timer running; when all are done, or
    // there are none, it is set to 0. The cast keeps the comparison signed, so a negative progress
    // would not turn into a large number.
    bool taskUnderWay = false;
    for (const KwDailyTaskAttributes* task : player->dailyTasks) {
        if (task && task->task && task->progress < static_cast<int>(task->task->count)) {
            taskUnderWay = true;
            break;
        }
    }
    if (taskUnderWay) _countDown(player->taskRefreshRemainSec, elapsed);
    else player->taskRefreshRemainSec = 0;

    if (_countDown(player->exploitRankRefreshRemainSec, elapsed)) getExploitRankInfoStart();

    // The timer is refilled before anything is announced, so the next tick does not reset again.
    // Time beyond the expiry is not carried over: 100 seconds left with 160 elapsed starts again
    // at the full 86400.
    if (_countDown(player->clearEnemiesRevengeInfoRemainSec, elapsed)) {
        player->clearEnemiesRevengeInfoRemainSec = kRevengeResetSeconds;
        VxFreeMap(&player->enemiesRevengeInfo);
        KwMessageManager::shared()->postMessage(MESSAGE_RESET_ENEMY_FIGHT_TIMES, nullptr);
        updateInformationInMidnightStart();
    }

    KwMessageManager::shared()->postMessage(MESSAGE_COUNTDOWN_TICK, nullptr);

    if (elapsed > kResyncGapSeconds) {
        syncAttributesStart();
        getSystemNoticeStart();
        if (elapsed > kPauseGapSeconds) {
            engine::log("elapsedTime=%d", static_cast<int>(elapsed));
            // A long gap interrupts neither a running tutorial nor an open window with the
            // billboard; the resynchronisation above has taken place in either case.
            if (!_isTutorialRunning() && !_isAnyUIListed()) {
                _blockTouchesAfterPause();
                KwMessageManager::shared()->postMessage(MESSAGE_SHOW_BILLBOARD, nullptr);
            }
        }
    }

    _countDown(player->refreshEnemyRemainSec, elapsed);
}
