// The base of the widget tests: a fresh engine with empty drawable caches, no sheet uses, a
// recording renderer on the director, a running scene to put widgets on, a finger that rests
// on the game clock, and an owner for the widgets' handlers.
#pragma once

#include "AssetLog.h"
#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "TouchInjector.h"
#include "VxResourceUse.h"
#include "VxSound.h"

namespace kwtest {

// The owner of a widget: counts the calls of its handlers and remembers the last sender.
struct HandlerOwner : engine::Object {
    int taps = 0;
    engine::Object* sender = nullptr;
    void onTap(engine::Object* from)
    {
        ++taps;
        sender = from;
    }
};

// A finger that rests: game time passes as one frame of that many milliseconds. Scroll layers
// measure flick speeds on the engine's game clock, so the rest is exact however loaded the
// machine is.
struct FingerClock {
    void rest(unsigned milliseconds)
    {
        if (milliseconds) engine::Director::shared()->stepFrame(static_cast<float>(milliseconds) / 1000);
    }
};

class WidgetTest : public EngineTest {
protected:
    // The fixture sheet of the widget tests (buttons, dots, bar parts, coins, a scroll bar).
    static constexpr const char* SHEET = "widgets/WIDGETS.plist";

    void SetUp() override
    {
        EngineTest::SetUp();
        engine::resetAssetState();
        VxResourceUse::shared()->reset();
        engine::Director::shared()->setRenderer(&drawn);
        scene = runScene();
    }
    void TearDown() override
    {
        owner->release();
        VxSound::purge();
        EngineTest::TearDown();
        engine::resetAssetState();
        VxResourceUse::shared()->reset();
    }

    // Loads the fixture sheet for the rest of the test.
    void loadSheet() { VxResourceUse::shared()->useResource(SHEET); }

    engine::RecordingRenderer drawn;
    engine::Scene* scene = nullptr;
    TouchInjector finger;
    FingerClock fingerClock;
    HandlerOwner* owner = new HandlerOwner();
};

// A widget test with the fixture sheet loaded.
class SheetWidgetTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        loadSheet();
    }
};

} // namespace kwtest
