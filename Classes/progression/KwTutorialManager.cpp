#include "progression/KwTutorialManager.h"

#include "Log.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"

KwTutorialManager* KwTutorialManager::_shared = nullptr;

KwTutorialManager* KwTutorialManager::shared()
{
    if (!_shared) {
        _shared = new KwTutorialManager();
        _shared->init();
    }
    return _shared;
}

bool KwTutorialManager::init()
{
    _currentTutorial = 0;
    return true;
}

void KwTutorialManager::invokeTutorial(unsigned id)
{
    engine::log("invoke tutorial:%u", id);
    _currentTutorial = id;
}

void KwTutorialManager::invokeTutorial(const char* name)
{
    const KwTutorialItem* item = name ? KwStaticInfo::shared()->getTutorialByName(name) : nullptr;
    if (!item) {
        engine::log("no tutorial step named %s", name ? name : "(null)");
        return;
    }
    invokeTutorial(item->id);
}
