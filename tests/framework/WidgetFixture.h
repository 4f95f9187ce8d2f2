// The base of the widget tests: a fresh engine with empty drawable caches, no sheet uses, a
// recording renderer on the director, a running scene to put widgets on, a finger with a clock
// of its own, and an owner for the widgets' handlers.
#pragma once

#include "AssetLog.h"
#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "TouchInjector.h"
#include "VxResourceUse.h"
#include "VxScrollLayer.h"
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

// The clock a scroll layer measures flick speeds on, moved only by the test: a finger rests
// exactly as long as the test says, however loaded the machine is.
struct FingerClock {
    static inline unsigned ms = 0;
    static unsigned read() { return ms; }
    void rest(unsigned milliseconds) { ms += milliseconds; }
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
        VxScrollLayer::setClock(&FingerClock::read);
        scene = runScene();
    }
    void TearDown() override
    {
        owner->release();
        VxScrollLayer::setClock(nullptr);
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
