/*
 * Compares the player's level with the static unlock records and holds pointers to newly opened
 * ones until they are announced. checkUnlock and addUnlock fill the queue; invokeUnlockTutorial,
 * called after them, reads its last entry and empties it. The lookups by name treat a null name
 * like an unknown one: they log it and answer false or 0, or queue nothing.
 */
#include "progression/KwUnlockManager.h"

#include "Log.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "progression/KwTutorialManager.h"

KwUnlockManager* KwUnlockManager::_shared = nullptr;

KwUnlockManager* KwUnlockManager::shared()
{
    if (!_shared) {
        _shared = new KwUnlockManager();
        _shared->init();
    }
    return _shared;
}

bool KwUnlockManager::init()
{
    _queue.clear();
    return true;
}

bool KwUnlockManager::isUnlocked(const char* system) const
{
    const KwUnlockItem* item = system ? KwStaticInfo::shared()->getUnlockItemBySystem(system) : nullptr;
    if (!item) {
        engine::log("no unlock record for system %s", system ? system : "(null)");
        return false;
    }
    return KwPlayer::shared()->level >= item->unlockLevel;
}

void KwUnlockManager::checkUnlock()
{
    const KwPlayer* player = KwPlayer::shared();
    for (const auto& entry : KwStaticInfo::shared()->unlocks()) {
        const KwUnlockItem* item = entry.second;
        // The previous level is excluded and the current one included: a rise from 4 to 6 matches
        // records of level 5 and 6, but not of level 4.
        if (item->unlockLevel > player->lastLevel && item->unlockLevel <= player->level) {
            _queue.push_back(item);
            engine::log("unlocked system:%s, level:%u", item->system.c_str(), player->level);
            // Stops at the first match, so one call queues at most one record.
            return;
        }
    }
}

void KwUnlockManager::invokeUnlockTutorial()
{
    engine::log("need notify:%u", static_cast<unsigned>(_queue.size()));
    if (_queue.empty()) return;
    // The queue owns no records, so the pointer stays usable after clear(), which also drops older
    // entries unannounced.
    const KwUnlockItem* item = _queue.back();
    _queue.clear();
    engine::log("send unlock message, system:%s", item->system.c_str());
    // The receiver gets the record's own characters, not a copy made here, and must not write to
    // them.
    KwMessageManager::shared()->postMessage(MESSAGE_SYSTEM_UNLOCKED, const_cast<char*>(item->system.c_str()));
    // A system without a tutorial of its own leaves a running tutorial where it is.
    if (item->tutorial != 0) KwTutorialManager::shared()->invokeTutorial(item->tutorial);
}

void KwUnlockManager::addUnlock(const char* system)
{
    const KwUnlockItem* item = system ? KwStaticInfo::shared()->getUnlockItemBySystem(system) : nullptr;
    if (!item) {
        engine::log("no unlock record for system %s", system ? system : "(null)");
        return;
    }
    _queue.push_back(item);
}

unsigned KwUnlockManager::getTutorialForSystem(const char* system) const
{
    const KwUnlockItem* item = system ? KwStaticInfo::shared()->getUnlockItemBySystem(system) : nullptr;
    if (!item) {
        engine::log("no unlock record for system %s", system ? system : "(null)");
        return 0;
    }
    return item->tutorial;
}
