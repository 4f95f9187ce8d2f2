// The base of tests that use the engine: each test starts from a fresh director (no scene,
// no timers, default sizes), a temporary writable directory, a seeded random source and the
// fixture folder as resource root; and it steps frames like the real loop would.
#pragma once

#include <gtest/gtest.h>

#include "Engine.h"
#include "TempDir.h"

namespace kwtest {

// The fixture folder of the repository (tests/fixtures), with a trailing "/".
std::string fixturesDir();

class FrameStepper {
public:
    explicit FrameStepper(float dt = 1.0f / 30) : _dt(dt) {}
    // Runs n frames of the stepper's dt.
    void frames(int n) const;
    // Runs frames until at least the given seconds have passed; returns how many ran.
    int seconds(float s) const;
    float dt() const { return _dt; }

private:
    float _dt;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A scene run by the director (started at once).
    engine::Scene* runScene();

    TempDir writable;
    FrameStepper step;
};

} // namespace kwtest
