// The tutorial step machine: which step of the guided tutorial is current (0: no tutorial
// runs), the one tutorial layer that shows that step on the HUD, and the step handlers that do
// what the tutorial table cannot say itself (open the nickname popup, play an unlock animation,
// ask for the tutorial card, build the prize building, open the task window). Leaving a step
// saves its checkpoint on the game server, so a restarted game resumes there.
//
// What other screens may rely on:
// - A screen that a step waits for posts its own tutorial event on the bus (the ids of
//   tutorialEventIds(), with a null object); 124, 141, 144 and 149 come from the logic. The
//   layer of a step that ends on an event goes on at the first of those ids, whichever it is.
// - invokeTutorial(id or record name) makes a step current: the start-up scene (step 1), the
//   resume of a returning lord, the nickname popup and the unlocks call it.
// - hideTutorial() makes the layer invisible while a screen waits for a server answer (it
//   still blocks touches and still listens); safe to call when no tutorial runs.
// - invokeNext() ends the current step; call it only after isInTutorial().
// - isInTutorial() / getCurrentTutorial() are the gates: back key, city drags, walkers, the
//   notice board, the build checks, the tower, the hunt, the fight result.
//
// Main thread only.
#pragma once

#include <map>
#include <vector>

#include "Object.h"
#include "data/KwMessageManager.h"

class KwTutorialLayer;

// One registered step handler: runs when its step is left through invokeNext. The handlers
// that act on the HUD reach the HUD of the moment when they run (a restart rebuilds the HUD,
// the manager and its table stay).
struct TUTORIAL_HANDLER {
    unsigned stepId = 0;
    engine::Object* target = nullptr; // not retained
    SEL_MessageHandler handler = nullptr;
};

class KwTutorialManager : public engine::Object {
public:
    // The z-order of the tutorial layer on the HUD, above windows, popups and dialogs.
    static constexpr int LAYER_Z_ORDER = 9999;
    // The building type and base slot of the prize building.
    static constexpr unsigned PRIZE_BUILDING_TYPE = 800801;
    static constexpr unsigned PRIZE_BUILDING_SLOT = 1;

    static KwTutorialManager* shared();
    ~KwTutorialManager() override;

    // No step current; files the step handlers.
    virtual bool init();

    // Makes the step current, with its layer on the HUD in place of the old one; 0 ends the
    // tutorial. An id the table lacks ends the tutorial (logged).
    void invokeTutorial(unsigned id);
    // The first step whose record name is the name; an unknown name changes nothing (logged).
    void invokeTutorial(const char* name);
    // Leaves the current step for its next one, then runs the left step's handler and sends its
    // checkpoint. With no step current it only logs.
    void invokeNext();
    // Makes the current step's layer invisible; nothing when no step is current.
    void hideTutorial();
    // A restart of the game: the current step ends without a checkpoint and the wait for the
    // level-up popup is dropped; the resume of the next start decides where to go on.
    void endForRestart();

    // True while a step is current.
    bool isInTutorial() const { return _currentTutorial != 0; }
    unsigned getCurrentTutorial() const { return _currentTutorial; }
    // The layer of the current step (null when none, or after a touch took it away).
    KwTutorialLayer* getCurrentLayer() const { return _layer; }
    // The step the wait for MESSAGE_LEVEL_UP_POPUP_CLOSED is bound to (0: no wait).
    unsigned getLevelUpWaitStep() const { return _waitStep; }
    // The step handler filed under the step id, or null.
    const TUTORIAL_HANDLER* getHandler(unsigned stepId) const;
    // Takes the current step's layer off the HUD while the step stays current.
    void removeCurrentLayer();

    // The bus ids that end a step waiting for a game event, in one list.
    static const std::vector<int>& tutorialEventIds();

    // Observer of MESSAGE_LEVEL_UP_POPUP_CLOSED: goes on once from the step it was armed for.
    void step44Over(void* object = nullptr);

    // --- built-in step handlers (each ignores its argument)
    void openTaskUI(void* object = nullptr);
    void startJianzhuTutorial(void* object = nullptr);
    void prizeBuildingForTutorial(void* object = nullptr);
    void checkZhuanShengTutorial(void* object = nullptr);
    // The HUD's parts of the tutorial, run on the HUD of the moment.
    void openNicknamePopup(void* object = nullptr);
    void playUnlockTowerAnima(void* object = nullptr);
    void playUnlockZhuanshengAnima(void* object = nullptr);
    void getZhuanshengTutorialCard(void* object = nullptr);

    // Files a handler under the step id, replacing an earlier one. Step 0 files nothing.
    void _pushHandler(unsigned stepId, engine::Object* target, SEL_MessageHandler handler);

protected:
    KwTutorialManager() = default;

private:
    void _removeLayer();
    void _disarmLevelUpWait();

    unsigned _currentTutorial = 0;
    std::map<unsigned, TUTORIAL_HANDLER*> _handlers;
    KwTutorialLayer* _layer = nullptr; // retained; a child of the HUD while shown
    unsigned _waitStep = 0;
    bool _observing311 = false;

    static KwTutorialManager* _shared;
};
