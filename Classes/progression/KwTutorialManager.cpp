/*
 * Runs the guided tutorial as a chain of table steps with at most one layer held at a time.
 * invokeTutorial swaps the layer and the current step; invokeNext goes further, entering the next
 * step and then running the handler filed for the step just left and sending that step's
 * checkpoint. The handlers are filed in init under step ids taken from the tables, so the tables
 * decide when they run. The current step can outlive its layer, which is why the two are kept and
 * tested separately.
 */
#include "progression/KwTutorialManager.h"

#include <string>

#include "Log.h"
#include "VxStatistic.h"
#include "city/KwMainUI.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwLogic.h"
#include "progression/KwSystemUnlockAnimaPopup.h"
#include "progression/KwTutorialLayer.h"
#include "progression/KwUnlockManager.h"
#include "shell/KwNameInputPopup.h"
#include "shell/KwUIManager.h"

KwTutorialManager* KwTutorialManager::_shared = nullptr;

namespace {

// Gives 0 for a record the table lacks, which _pushHandler then ignores, so a missing step just
// gets no handler.
unsigned idOfRecord(const char* recordName)
{
    const KwTutorialItem* item = KwStaticInfo::shared()->getTutorialByName(recordName);
    return item ? item->id : 0;
}

unsigned nextOfRecord(const char* recordName)
{
    const KwTutorialItem* item = KwStaticInfo::shared()->getTutorialByName(recordName);
    return item ? item->next : 0;
}

} // namespace

KwTutorialManager* KwTutorialManager::shared()
{
    if (!_shared) {
        // The pointer is set before init runs, so a call of shared() made during init gets this
        // object instead of building a second one.
        _shared = new KwTutorialManager();
        _shared->init();
    }
    return _shared;
}

KwTutorialManager::~KwTutorialManager()
{
    _disarmLevelUpWait();
    _removeLayer();
    for (auto& entry : _handlers) delete entry.second;
}

const std::vector<int>& KwTutorialManager::tutorialEventIds()
{
    static const std::vector<int> ids = [] {
        std::vector<int> list = {MESSAGE_UPGRADE_BUILDING_START_SUCCESS, MESSAGE_GENERAL_SHANGZHEN_SUCCESS,
                                 MESSAGE_GROUP_JIANG_CHANGED, MESSAGE_EQUIPMENT_SHANGZHEN_SUCCESS};
        // Takes in each id between the two bounds, so a message id inserted between them also
        // becomes an event that ends a waiting step.
        for (int id = MESSAGE_TUTORIAL_GENERAL_CAMP_OPENED; id <= MESSAGE_TUTORIAL_TOWER_NOTICE_OPENED; ++id)
            list.push_back(id);
        list.push_back(MESSAGE_TUTORIAL_GROUP_JIANG_OPENED);
        return list;
    }();
    return ids;
}

// Can run again on a live manager: the wait, the layer and the old handler records go first. Where
// two entries below give the same step id, the later one wins, because _pushHandler replaces.
bool KwTutorialManager::init()
{
    _disarmLevelUpWait();
    _removeLayer();
    _currentTutorial = 0;
    for (auto& entry : _handlers) delete entry.second;
    _handlers.clear();

    KwStaticInfo* tables = KwStaticInfo::shared();
    _pushHandler(tables->getConfig("input_username_pre"), this,
                 KW_MESSAGE_SELECTOR(KwTutorialManager::openNicknamePopup));
    _pushHandler(tables->getConfig("unlock_animation_tongtianta_begin"), this,
                 KW_MESSAGE_SELECTOR(KwTutorialManager::playUnlockTowerAnima));
    _pushHandler(tables->getConfig("unlock_animation_zhuansheng_begin"), this,
                 KW_MESSAGE_SELECTOR(KwTutorialManager::playUnlockZhuanshengAnima));
    // Tables that lack the number name the step by its record name instead.
    unsigned cardStep = tables->getConfig("tutorial_zhuansheng_give_item");
    if (cardStep == 0) cardStep = idOfRecord("tutorial_zhuansheng_give_item");
    _pushHandler(cardStep, this, KW_MESSAGE_SELECTOR(KwTutorialManager::getZhuanshengTutorialCard));
    _pushHandler(tables->getConfig("prize_building_step"), this,
                 KW_MESSAGE_SELECTOR(KwTutorialManager::prizeBuildingForTutorial));
    _pushHandler(KwUnlockManager::shared()->getTutorialForSystem("jianzhu"), this,
                 KW_MESSAGE_SELECTOR(KwTutorialManager::startJianzhuTutorial));
    _pushHandler(nextOfRecord("save_chaguan"), this, KW_MESSAGE_SELECTOR(KwTutorialManager::startJianzhuTutorial));
    _pushHandler(nextOfRecord("save_geijianzhu"), this,
                 KW_MESSAGE_SELECTOR(KwTutorialManager::startJianzhuTutorial));
    _pushHandler(idOfRecord("save_tongtianta_end"), this,
                 KW_MESSAGE_SELECTOR(KwTutorialManager::checkZhuanShengTutorial));
    unsigned taskStep = idOfRecord("save_renwujiemian");
    engine::log("id=%d", static_cast<int>(taskStep));
    _pushHandler(taskStep, this, KW_MESSAGE_SELECTOR(KwTutorialManager::openTaskUI));
    return true;
}

void KwTutorialManager::_pushHandler(unsigned stepId, engine::Object* target, SEL_MessageHandler handler)
{
    // Step 0 never ends: a handler filed there could never run.
    if (stepId == 0) return;
    auto found = _handlers.find(stepId);
    if (found != _handlers.end()) delete found->second;
    TUTORIAL_HANDLER* record = new TUTORIAL_HANDLER();
    record->stepId = stepId;
    record->target = target;
    record->handler = handler;
    _handlers[stepId] = record;
}

const TUTORIAL_HANDLER* KwTutorialManager::getHandler(unsigned stepId) const
{
    auto found = _handlers.find(stepId);
    return found == _handlers.end() ? nullptr : found->second;
}

void KwTutorialManager::_removeLayer()
{
    if (!_layer) return;
    KwTutorialLayer* layer = _layer;
    // Cleared before the removal, so code that runs while the layer leaves the HUD already finds
    // no current layer.
    _layer = nullptr;
    layer->removeFromParentAndCleanup(true);
    // The layer may be inside one of its own call-backs: it goes with the end-of-frame pool.
    layer->autorelease();
}

void KwTutorialManager::removeCurrentLayer()
{
    if (_currentTutorial != 0) _removeLayer();
}

void KwTutorialManager::_disarmLevelUpWait()
{
    _waitStep = 0;
    if (_observing311) {
        _observing311 = false;
        KwMessageManager::shared()->unregisterObserver(MESSAGE_LEVEL_UP_POPUP_CLOSED, this,
                                                       KW_MESSAGE_SELECTOR(KwTutorialManager::step44Over));
    }
}

void KwTutorialManager::invokeTutorial(unsigned id)
{
    engine::log("invoke tutorial:%u", id);
    // The old wait and layer go before the id is looked up, so an unknown id also leaves nothing
    // of the previous step behind.
    _disarmLevelUpWait();
    _removeLayer();
    if (id == 0) {
        _currentTutorial = 0;
        return;
    }
    const KwTutorialItem* item = KwStaticInfo::shared()->getTutorialByID(id);
    if (!item) {
        engine::log("no tutorial step %u, the tutorial ends", id);
        _currentTutorial = 0;
        return;
    }
    _layer = KwTutorialLayer::tutorialLayerWithTutorialItem(item);
    // The manager's own reference keeps the pointer valid whatever the HUD does with its children;
    // _removeLayer gives it back.
    _layer->retain();
    // Set before addChild, so whatever the layer's entry on the HUD sets off already sees the new
    // step as current.
    _currentTutorial = id;
    KwMainUI::shared()->addChild(_layer, LAYER_Z_ORDER, static_cast<int>(id));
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

// The order matters: the next step is current before the handler of the left step runs. A handler
// that hides the layer or calls invokeTutorial therefore acts on the step just entered. The id and
// record name of the left step are copied first and used after the change. When the next step is 0
// the tutorial is over, yet the last step's handler and checkpoint still run.
void KwTutorialManager::invokeNext()
{
    if (_currentTutorial == 0) {
        engine::log("invoke next with no tutorial step");
        return;
    }
    const KwTutorialItem* left = KwStaticInfo::shared()->getTutorialByID(_currentTutorial);
    if (!left) {
        // The suffix picks the overload by id; a plain 0 could also be a null name and would not
        // compile.
        invokeTutorial(0u);
        return;
    }
    const unsigned leftId = left->id;
    const std::string recordName = left->recordName;
    retain(); // a handler may restart the game; the manager itself stays

    invokeTutorial(left->next);
    if (_currentTutorial != 0) {
        const KwTutorialItem* entered = KwStaticInfo::shared()->getTutorialByID(_currentTutorial);
        engine::log("item->nextConditionStyle=%d,id=%d", static_cast<int>(entered->nextConditionStyle),
                    static_cast<int>(entered->id));
        if (entered->nextConditionStyle == 4) {
            // Armed after invokeTutorial, since that call drops any wait and would wipe this one.
            _waitStep = entered->id;
            if (!_observing311) {
                _observing311 = true;
                KwMessageManager::shared()->registerObserver(MESSAGE_LEVEL_UP_POPUP_CLOSED, this,
                                                             KW_MESSAGE_SELECTOR(KwTutorialManager::step44Over));
            }
        }
    }
    auto found = _handlers.find(leftId);
    if (found != _handlers.end() && found->second->target) {
        TUTORIAL_HANDLER* record = found->second;
        (record->target->*(record->handler))(nullptr);
    }
    // A step without a record name is left without a checkpoint or a statistics event.
    if (!recordName.empty()) {
        KwLogic::shared()->saveTutorialRecordStart(recordName.c_str());
        VxStatistic::shared()->logEvent(recordName.c_str());
    }
    release();
}

void KwTutorialManager::hideTutorial()
{
    // The layer can be null while a step is current, after removeCurrentLayer, so both are tested.
    if (_currentTutorial != 0 && _layer) _layer->setVisible(false);
}

void KwTutorialManager::endForRestart()
{
    engine::log("the game restarts, tutorial step %u ends", _currentTutorial);
    _disarmLevelUpWait();
    _removeLayer();
    _currentTutorial = 0;
}

// The step is copied before the disarm sets it to 0. The disarm must also come before invokeNext,
// which may arm a new wait for the step it enters; disarming afterwards would drop that one. The
// comparison lets the closing popup end only the step the wait was armed for.
void KwTutorialManager::step44Over(void*)
{
    const unsigned armed = _waitStep;
    _disarmLevelUpWait();
    if (armed != 0 && armed == _currentTutorial) invokeNext();
}

void KwTutorialManager::openTaskUI(void*)
{
    KwMessageManager::shared()->postMessage(MESSAGE_OPEN_TASK_UI, nullptr);
}

void KwTutorialManager::startJianzhuTutorial(void*)
{
    const KwUnlockItem* item = KwStaticInfo::shared()->getUnlockItemBySystem("jianzhu");
    if (!item) {
        engine::log("no unlock record for system jianzhu");
        return;
    }
    // The bus passes a plain pointer, hence the cast; it points into the table's own string, so
    // observers must not write through it.
    KwMessageManager::shared()->postMessage(MESSAGE_SYSTEM_UNLOCKED, const_cast<char*>(item->system.c_str()));
}

// Run from invokeNext, this hides the layer of the step just entered, not of the one that was
// left.
void KwTutorialManager::prizeBuildingForTutorial(void*)
{
    hideTutorial();
    KwLogic::shared()->cityBuildStart(PRIZE_BUILDING_TYPE, PRIZE_BUILDING_SLOT);
}

// While the system is locked, the step that invokeNext has just entered stays. Once it is
// unlocked, that step is replaced at once by the system's own tutorial; an id of 0 there would end
// the tutorial.
void KwTutorialManager::checkZhuanShengTutorial(void*)
{
    if (!KwUnlockManager::shared()->isUnlocked("zhuansheng")) return;
    KwUIManager::shared()->popWindow();
    invokeTutorial(KwUnlockManager::shared()->getTutorialForSystem("zhuansheng"));
}

void KwTutorialManager::openNicknamePopup(void*)
{
    KwMainUI::shared();
    KwUIManager::shared()->pushPopupAtFront(KwNameInputPopup::popup());
}

void KwTutorialManager::playUnlockTowerAnima(void*)
{
    KwUIManager::shared()->pushPopupAtFront(
        KwSystemUnlockAnimaPopup::popupWithType(UNLOCK_ANIMA_POPUP_TOWER, engine::Point()));
    // Called as soon as the popup is handed over, without waiting for the animation to end.
    KwMainUI::shared()->setTowerBtnActive(true);
}

void KwTutorialManager::playUnlockZhuanshengAnima(void*)
{
    KwUIManager::shared()->pushPopupAtFront(
        KwSystemUnlockAnimaPopup::popupWithType(UNLOCK_ANIMA_POPUP_REBIRTH, engine::Point()));
    KwMainUI::shared()->setUpgradeBtnActive(true);
}

void KwTutorialManager::getZhuanshengTutorialCard(void*)
{
    KwLogic::shared()->getCardForTutorialStart(KwUnlockManager::shared()->getTutorialForSystem("zhuansheng"));
}
