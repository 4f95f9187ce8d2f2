// What the tests of tutorial-aware screens share. TutorialSteps adds, for one test, a small
// chain of tutorial steps to the shared static tables, one per kind and way of ending (ids
// from 101 on, each leading to the next; the last ends the tutorial), and takes them out
// again. TutorialTest is an engine test with a fresh UI manager, player, logic and HUD on a
// running scene, and those steps: a screen's test of "entering posts its event and ends a
// step that waits for events" is startStep(EVENT_STEP), open the screen, check the step.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TouchInjector.h"

struct KwTutorialItem;
class KwMainUI;
class KwTutorialLayer;

namespace kwtest {

class TutorialSteps {
public:
    // Kind 1 (mask and advisor) ending on a tap; its record name is CHECKPOINT.
    static constexpr unsigned TAP_STEP = 101;
    // Kind 1 ending on a tap or on any tutorial event.
    static constexpr unsigned EVENT_STEP = 102;
    // Kind 2 (hand pointer) ending on a touch at its target, TARGET.
    static constexpr unsigned POINTER_TOUCH_STEP = 103;
    // Kind 2 ending on a tutorial event.
    static constexpr unsigned POINTER_EVENT_STEP = 104;
    // Kind 2 waiting for the level-up popup to close.
    static constexpr unsigned POINTER_LEVEL_UP_STEP = 105;
    // Kind 2 ended only by a screen calling invokeNext.
    static constexpr unsigned POINTER_CALLED_STEP = 106;
    // Kind 3: a particle flying 300 points, from (90, 60) to (390, 60): one second.
    static constexpr unsigned PARTICLE_STEP = 107;
    // Kind 0 (nothing shown) ending on a tutorial event.
    static constexpr unsigned BLANK_EVENT_STEP = 108;
    // Kind 0 ended only by a screen; the last step (next 0).
    static constexpr unsigned BLANK_CALLED_STEP = 109;
    static constexpr const char* CHECKPOINT = "save_fixture_tap";

    TutorialSteps();
    ~TutorialSteps();
    TutorialSteps(const TutorialSteps&) = delete;
    TutorialSteps& operator=(const TutorialSteps&) = delete;

    // The step of the chain, to change for one test (the chain is rebuilt for every test).
    KwTutorialItem* step(unsigned id);
    // The target of the pointer steps (their touch position), in GL points.
    static engine::Point target();

private:
    std::vector<unsigned> _ids;
};

class TutorialTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The HUD on the scene, as the city holds it.
    KwMainUI* hud();
    // Makes the step current (its layer on the HUD).
    void startStep(unsigned id);
    unsigned current() const;
    // The current step's layer, or null.
    KwTutorialLayer* layer() const;
    // The tutorial layers on the HUD now.
    std::size_t layersOnHud();
    // A configuration number for this test only.
    void setConfig(const std::string& name, unsigned value);

    engine::Scene* scene = nullptr;
    TouchInjector finger;
    TutorialSteps* steps = nullptr;

private:
    std::map<std::string, unsigned> _savedConfigs;
};

} // namespace kwtest
