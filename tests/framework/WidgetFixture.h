// The base of the widget tests: a fresh engine with empty drawable caches, no sheet uses, a
// recording renderer on the director and a running scene to put widgets on.
#pragma once

#include "AssetLog.h"
#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "VxResourceUse.h"

namespace kwtest {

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
        EngineTest::TearDown();
        engine::resetAssetState();
        VxResourceUse::shared()->reset();
    }

    engine::RecordingRenderer drawn;
    engine::Scene* scene = nullptr;
};

} // namespace kwtest
