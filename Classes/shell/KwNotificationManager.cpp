/*
 * Turns the player's current countdowns into local notifications, at most three per call: energy,
 * stamina and the earliest building income. The manager keeps no state of its own between calls;
 * it reads the player afresh each time.
 */
#include "shell/KwNotificationManager.h"

#include "VxNotification.h"
#include "data/KwBuildingAttributes.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"

KwNotificationManager* KwNotificationManager::_shared = nullptr;

KwNotificationManager* KwNotificationManager::shared()
{
    if (!_shared) {
        _shared = new KwNotificationManager();
        _shared->init();
    }
    return _shared;
}

// The static pointer is cleared before the release, so it never refers to a released manager; the
// next shared() creates a new one.
void KwNotificationManager::purge()
{
    if (!_shared) return;
    KwNotificationManager* manager = _shared;
    _shared = nullptr;
    manager->release();
}

bool KwNotificationManager::init() { return true; }

void KwNotificationManager::scheduleAllNotifications()
{
    if (!KwLogic::shared()->isInGame() || !KwPlayer::hasShared()) return;
    const KwPlayer* player = KwPlayer::shared();
    VxNotification* notification = VxNotification::shared();

    unsigned energy = player->getPVEPointsCountDownToFull();
    // Both conditions must hold: the points are below the maximum and the countdown is not 0.
    if (player->pvePoint < player->getMaxPVEPoints() && energy != 0)
        notification->scheduleNotification(ENERGY_FULL_TEXT, energy);

    unsigned stamina = player->getPVPPointsCountDownToFull();
    if (player->pvpPoint < player->getMaxPVPPoints() && stamina != 0)
        notification->scheduleNotification(STAMINA_FULL_TEXT, stamina);

    // Here 0 means that no income has been found yet. Remaining times of 0, 300 and 120 give 120:
    // the 0 is skipped, 300 is taken first, then 120 replaces it.
    unsigned soonest = 0;
    for (const auto& entry : player->buildings) {
        unsigned seconds = player->getIncomeRemainSecs(entry.first);
        if (seconds != 0 && (soonest == 0 || seconds < soonest)) soonest = seconds;
    }
    if (soonest != 0) notification->scheduleNotification(INCOME_READY_TEXT, soonest);
}
