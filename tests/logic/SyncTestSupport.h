// Helpers of the snapshot-sync suites: a fresh logic and local player per test (both freed at
// the end, so that the leak checker sees what the sync failed to free), snapshots written as
// JSON text or read from tests/fixtures/game/snapshot/, and a bus recorder and log capture.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BusRecorder.h"
#include "EngineFixture.h"
#include "LogCapture.h"
#include "ScriptedJavaSide.h"
#include "VxData.h"
#include "VxJson.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"

namespace kwtest {

class SyncTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        KwStaticInfo::shared();
        logic = KwLogic::shared();
        player = KwPlayer::shared();
    }
    void TearDown() override
    {
        for (VxData* value : _values) value->release();
        _values.clear();
        KwLogic::destroyShared();
        KwPlayer::destroyShared();
        EngineTest::TearDown();
    }

    // A value parsed from JSON text, freed at the end of the test.
    VxData* json(const std::string& text)
    {
        VxData* value = vx_json_load(text.c_str());
        EXPECT_NE(nullptr, value) << text;
        if (value) _values.push_back(value);
        return value;
    }
    // A snapshot of tests/fixtures/game/snapshot/, freed at the end of the test.
    VxData* snapshotFile(const std::string& name)
    {
        VxData* value = vx_json_load_from_file(fixturesDir() + "game/snapshot/" + name);
        EXPECT_NE(nullptr, value) << name;
        if (value) _values.push_back(value);
        return value;
    }
    void apply(const std::string& snapshot, bool noTaskEvent = false)
    {
        logic->_updatePlayer(json(snapshot), noTaskEvent);
    }
    void applyFile(const std::string& name, bool noTaskEvent = false)
    {
        logic->_updatePlayer(snapshotFile(name), noTaskEvent);
    }

    KwLogic* logic = nullptr;
    KwPlayer* player = nullptr;

private:
    std::vector<VxData*> _values;
};

} // namespace kwtest
