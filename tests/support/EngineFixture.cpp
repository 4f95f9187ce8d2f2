/*
 * Steps the director by a fixed time instead of a real clock, and resets the engine's shared
 * objects on both sides of a test so that no state passes to the next.
 */
#include "EngineFixture.h"

namespace kwtest {

std::string fixturesDir() { return std::string(KW_FIXTURES_DIR) + "/"; }

void FrameStepper::frames(int n) const
{
    for (int i = 0; i < n; ++i) engine::Director::shared()->stepFrame(_dt);
}

int FrameStepper::seconds(float s) const
{
    int n = 0;
    double passed = 0;
    // The tolerance keeps a sum that ends a hair below s from costing one more frame. At 1/30, one
    // second takes 30 frames.
    while (passed + 1e-6 < s) {
        engine::Director::shared()->stepFrame(_dt);
        passed += _dt;
        ++n;
    }
    return n;
}

void EngineTest::SetUp()
{
    engine::Director::shared()->reset();
    engine::resetAssetState();
    engine::FileUtils::shared()->reset();
    engine::FileUtils::shared()->setResourceRoot(fixturesDir());
    engine::FileUtils::shared()->setWritablePath(writable.path());
    engine::UserDefault::shared()->reload();
    engine::Random::shared()->seed(1234);
}

void EngineTest::TearDown()
{
    engine::Director::shared()->reset();
    engine::AutoreleasePool::shared()->drain();
    engine::resetAssetState();
    engine::UserDefault::shared()->reload();
    engine::FileUtils::shared()->reset();
}

engine::Scene* EngineTest::runScene()
{
    engine::Scene* scene = engine::Scene::create();
    engine::Director::shared()->runWithScene(scene);
    return scene;
}

} // namespace kwtest
