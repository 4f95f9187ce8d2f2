// The tutorial step machine: which step of the guided tutorial is current (0: no tutorial
// runs). The rest of the game treats a running tutorial as a mode: the back key, scrolling,
// walkers and some request checks ask isInTutorial. The step's layer on the HUD and the step
// handlers belong to the tutorial screens.
#pragma once

#include "Object.h"

class KwTutorialManager : public engine::Object {
public:
    static KwTutorialManager* shared();

    // No step current.
    virtual bool init();

    // Makes the step current; 0 ends the tutorial.
    void invokeTutorial(unsigned id);
    // The step whose record name is the name; an unknown name starts nothing (logged).
    void invokeTutorial(const char* name);
    // True while a step is current.
    bool isInTutorial() const { return _currentTutorial != 0; }
    unsigned getCurrentTutorial() const { return _currentTutorial; }

protected:
    KwTutorialManager() = default;

private:
    unsigned _currentTutorial = 0;

    static KwTutorialManager* _shared;
};
