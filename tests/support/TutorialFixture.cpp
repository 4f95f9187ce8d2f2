/*
 * Builds the tutorial chain straight into the shared static tables and sets up the singletons
 * around it for each test. TutorialSteps owns the items it inserts and removes them by id when it
 * is destroyed. TutorialTest creates the steps before it initialises the tutorial manager, and in
 * TearDown ends the running tutorial before it takes the UI and the steps apart. Configuration
 * numbers are changed in place as well, with the old values kept aside until TearDown.
 */
#include "TutorialFixture.h"

#include "VxSound.h"
#include "city/KwMainUI.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialLayer.h"
#include "progression/KwTutorialManager.h"
#include "progression/KwUnlockManager.h"
#include "shell/KwUIManager.h"

namespace kwtest {

namespace {

// KwStaticInfo gives out its table as const; the cast lets a test edit it in place, so all users
// of the shared table see the added steps.
std::map<unsigned, KwTutorialItem*>& tutorialTable()
{
    return const_cast<std::map<unsigned, KwTutorialItem*>&>(KwStaticInfo::shared()->tutorials());
}

std::map<std::string, unsigned>& configTable()
{
    return const_cast<std::map<std::string, unsigned>&>(KwStaticInfo::shared()->configs());
}

struct StepShape {
    unsigned id;
    unsigned kind;
    unsigned style;
};

// The order here is the order of the chain, since the constructor links each row to the one after
// it.
const StepShape kShapes[] = {
    {TutorialSteps::TAP_STEP, 1, 0},
    {TutorialSteps::EVENT_STEP, 1, 1},
    {TutorialSteps::POINTER_TOUCH_STEP, 2, 0},
    {TutorialSteps::POINTER_EVENT_STEP, 2, 1},
    {TutorialSteps::POINTER_LEVEL_UP_STEP, 2, 4},
    {TutorialSteps::POINTER_CALLED_STEP, 2, 2},
    {TutorialSteps::PARTICLE_STEP, 3, 0},
    {TutorialSteps::BLANK_EVENT_STEP, 0, 1},
    {TutorialSteps::BLANK_CALLED_STEP, 0, 2},
};

} // namespace

TutorialSteps::TutorialSteps()
{
    std::map<unsigned, KwTutorialItem*>& table = tutorialTable();
    for (std::size_t i = 0; i < sizeof(kShapes) / sizeof(kShapes[0]); ++i) {
        const StepShape& shape = kShapes[i];
        KwTutorialItem* item = new KwTutorialItem();
        item->id = shape.id;
        item->tutorialType = shape.kind;
        item->nextConditionStyle = shape.style;
        // Row 0 (TAP_STEP) gets next 102; the last row has no follower and gets 0, which ends the
        // tutorial.
        item->next = i + 1 < sizeof(kShapes) / sizeof(kShapes[0]) ? kShapes[i + 1].id : 0;
        item->avatar = "junshi";
        item->avatarName = 74100001;
        item->avatarPosition = 3;
        item->text = 74000001;
        item->maskStyle = shape.kind == 2 ? 0 : 1;
        item->fingerDirection = 2;
        if (shape.kind == 2) {
            // The finger sits 30 points above the target: (200, 180) for a touch at (200, 150).
            item->touchPosition = target();
            item->fingerPosition = engine::Point(target().x, target().y + 30);
        }
        if (shape.kind == 3) {
            // For a particle step fingerPosition holds the start of the flight and touchPosition
            // its end.
            item->fingerPosition = engine::Point(90, 60);
            item->touchPosition = engine::Point(390, 60);
        }
        if (shape.id == TAP_STEP) item->recordName = CHECKPOINT;
        table[shape.id] = item;
        _ids.push_back(shape.id);
    }
}

TutorialSteps::~TutorialSteps()
{
    std::map<unsigned, KwTutorialItem*>& table = tutorialTable();
    for (unsigned id : _ids) {
        auto found = table.find(id);
        // A test may have taken a step out of the table itself; such an id is passed over.
        if (found == table.end()) continue;
        delete found->second;
        table.erase(found);
    }
}

// Throws std::out_of_range when the table has no such id.
KwTutorialItem* TutorialSteps::step(unsigned id) { return tutorialTable().at(id); }

engine::Point TutorialSteps::target() { return engine::Point(200, 150); }

void TutorialTest::SetUp()
{
    EngineTest::SetUp();
    engine::AudioEngine::shared()->reset();
    VxSound::purge();
    KwMainUI::destroyShared();
    KwUIManager::purge();
    KwPlayer::destroyShared();
    KwUIManager::shared();
    scene = runScene();
    KwLogic::shared()->setInGame(true);
    KwPlayer::shared()->nickname = "曹操";
    KwPlayer::shared()->level = 10;
    // The steps must outlive whatever the test shows of them, so TearDown deletes them late and
    // only then runs the manager's init again.
    steps = new TutorialSteps();
    KwTutorialManager::shared()->init();
    KwUnlockManager::shared()->init();
    hud();
}

void TutorialTest::TearDown()
{
    // Id 0 stands for no step, so this leaves the current tutorial while its item and the HUD
    // still exist.
    KwTutorialManager::shared()->invokeTutorial(0u);
    KwUnlockManager::shared()->init();
    for (auto& entry : _savedConfigs) configTable()[entry.first] = entry.second;
    _savedConfigs.clear();
    KwMainUI::destroyShared();
    KwUIManager::purge();
    KwLogic::destroyShared();
    KwPlayer::destroyShared();
    engine::AudioEngine::shared()->reset();
    // Objects waiting in the pool are released before the step items are deleted, so a layer that
    // goes here can still reach its item.
    engine::AutoreleasePool::shared()->drain();
    delete steps;
    steps = nullptr;
    KwTutorialManager::shared()->init();
    EngineTest::TearDown();
}

KwMainUI* TutorialTest::hud()
{
    KwMainUI* hud = KwMainUI::shared();
    // The HUD is added only when it has no parent, so hud() can be called any number of times in a
    // test.
    if (!hud->getParent()) scene->addChild(hud, 1024);
    return hud;
}

void TutorialTest::startStep(unsigned id) { KwTutorialManager::shared()->invokeTutorial(id); }

unsigned TutorialTest::current() const { return KwTutorialManager::shared()->getCurrentTutorial(); }

KwTutorialLayer* TutorialTest::layer() const { return KwTutorialManager::shared()->getCurrentLayer(); }

std::size_t TutorialTest::layersOnHud()
{
    std::size_t count = 0;
    for (engine::Node* child : hud()->getChildren())
        if (dynamic_cast<KwTutorialLayer*>(child)) ++count;
    return count;
}

void TutorialTest::setConfig(const std::string& name, unsigned value)
{
    // Only the first change of a name saves the old value: setting it to 5 and then to 7 still
    // restores the number from before the 5.
    if (!_savedConfigs.count(name)) _savedConfigs[name] = KwStaticInfo::shared()->getConfig(name);
    configTable()[name] = value;
}

} // namespace kwtest
