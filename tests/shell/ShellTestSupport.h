// What the shell's tests share: a running scene holding the HUD as the city would, a fresh UI
// manager, logic and sound, and small popup and window kinds whose type, back-key answer and
// opening animation a test chooses.
#pragma once

#include <string>

#include "EngineFixture.h"
#include "VxSound.h"
#include "city/KwMainUI.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwDialog.h"
#include "shell/KwPopup.h"
#include "shell/KwUIManager.h"
#include "shell/KwWindow.h"

namespace kwtest {

class TestPopup : public KwPopup {
public:
    static TestPopup* make(const std::string& name, int type = 0, bool consumesBack = true)
    {
        TestPopup* popup = new TestPopup();
        popup->init(KwUIManager::shared()->allocateTouchPriority());
        popup->name = name;
        popup->type = type;
        popup->consumesBack = consumesBack;
        popup->autorelease();
        return popup;
    }
    int getType() override { return type; }
    bool isConsumeKeyBack() override { return consumesBack; }
    void onEnter() override
    {
        KwPopup::onEnter();
        ++enters;
    }
    void startAnimating() { _isAnimating = true; }
    float adjust(float x) const { return _autoAdjustPositionX(x); }

    std::string name;
    int type = 0;
    bool consumesBack = true;
    int enters = 0;
};

class TestWindow : public KwWindow {
public:
    static TestWindow* make(const std::string& name, bool noFrame = true, int priority = 0)
    {
        TestWindow* window = new TestWindow();
        window->init(priority ? priority : KwUIManager::shared()->allocateTouchPriority(), noFrame);
        window->name = name;
        window->autorelease();
        return window;
    }
    std::string name;
};

class ShellTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::AudioEngine::shared()->reset();
        VxSound::purge();
        KwMainUI::destroyShared();
        KwUIManager::purge();
        KwUIManager::shared(); // the launch makes it, so the back key reaches it from the start
        scene = runScene();
        scene->addChild(KwMainUI::shared(), 1024);
        KwLogic::shared()->setInGame(true);
    }
    void TearDown() override
    {
        KwTutorialManager::shared()->invokeTutorial(0u);
        KwMainUI::destroyShared();
        KwUIManager::purge();
        KwLogic::destroyShared();
        engine::AudioEngine::shared()->reset();
        EngineTest::TearDown();
    }

    KwUIManager* ui() { return KwUIManager::shared(); }
    KwMainUI* hud() { return KwMainUI::shared(); }
    std::size_t openSounds() { return engine::AudioEngine::shared()->effectCount(KwPopup::OPEN_SOUND); }

    engine::Scene* scene = nullptr;
};

} // namespace kwtest
