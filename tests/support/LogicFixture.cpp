#include "LogicFixture.h"

#include <chrono>
#include <thread>

#include "Engine.h"
#include "VxAsync.h"
#include "VxJson.h"
#include "VxNetwork.h"
#include "VxTouchableSpriteSimple.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "city/KwMainUI.h"
#include "city/KwUIEnergyBar.h"
#include "logic/KwLogic.h"
#include "shell/KwNoticeLayer.h"
#include "shell/KwUIManager.h"
#include "progression/KwTutorialManager.h"
#include "progression/KwUnlockManager.h"
#include "shell/KwServerManager.h"

namespace kwtest {

LogicTest::LogicTest(std::initializer_list<std::string> roads) : _roads(roads) {}

void LogicTest::SetUp()
{
    EngineTest::SetUp();
    logs.reset(new LogCapture());
    engine::Director::shared()->setNotificationNode(VxAsync::shared());
    VxNetwork::shared()->start();
    java.reset(new ScriptedJavaSide());
    java->answer("GetUserId", userID);
    setUpTime(1000);

    KwLogic::destroyShared();
    KwPlayer::destroyShared();
    KwMainUI::destroyShared();
    KwUIManager::purge();
    KwTutorialManager::shared()->invokeTutorial(0u);
    KwUnlockManager::shared()->init();
    server.reset(new GameServer());
    for (const std::string& road : _roads) server->useRoad(road);
    KwServerManager::shared()->clearServers();
    KwServerItem* item = new KwServerItem();
    item->id = "1";
    item->name = "scripted";
    item->address = server->address();
    KwServerManager::shared()->addServer(item);
    KwServerManager::shared()->selectServer(item);

    bus.reset(new BusRecorder());
    runScene();
    logic = KwLogic::shared();
}

void LogicTest::TearDown()
{
    // The HUD goes first: its marquee hands its line back to the logic, and a marquee still
    // running while the answers drain would ask for a new logic.
    KwMainUI::destroyShared();
    KwLogic::destroyShared();
    logic = nullptr;
    VxNetwork::shared()->clear();
    framesUntil([] { return VxNetwork::shared()->answerCount() == 0 && VxAsync::shared()->pendingCount() == 0; },
                kPatienceMs);
    bus.reset();
    server.reset();
    KwServerManager::shared()->clearServers();
    KwMainUI::destroyShared();
    KwUIManager::purge();
    KwPlayer::destroyShared();
    KwTutorialManager::shared()->invokeTutorial(0u);
    for (VxData* value : _parsed) value->release();
    _parsed.clear();
    java.reset();
    EngineTest::TearDown();
    logs.reset();
}

bool LogicTest::framesUntil(const std::function<bool()>& done, int timeoutMs)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        step.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool LogicTest::settle(int timeoutMs)
{
    // Settled: every request sent has been answered and handled (its parameters are gone),
    // no answer waits for delivery and no main-loop call is queued.
    return framesUntil(
        [] {
            return KwRequestParams::alive() == 0 && VxNetwork::shared()->waitingCount() == 0 &&
                   VxNetwork::shared()->answerCount() == 0 && VxAsync::shared()->pendingCount() == 0;
        },
        timeoutMs);
}

bool LogicTest::answered(const std::string& method, std::size_t n, int timeoutMs)
{
    if (!framesUntil([&] { return server->count(method) >= n; }, timeoutMs)) return false;
    return settle(timeoutMs);
}

void LogicTest::setUpTime(unsigned seconds) { java->answer("GetSystemBootTime", std::to_string(seconds)); }

void LogicTest::showHud()
{
    KwMainUI* hud = KwMainUI::shared();
    // The energy bars start the logic's clock and polls when they enter the stage; these tests
    // start and drive them themselves. The HUD keeps plain pointers to its bars, so once they
    // are taken out (and freed) they are never touched again: only a HUD not yet trimmed is.
    if (hud != _trimmedHud) {
        for (engine::Node* bar :
             {static_cast<engine::Node*>(hud->getPveBar()), static_cast<engine::Node*>(hud->getPvpBar())})
            if (bar && bar->getParent()) bar->removeFromParentAndCleanup(true);
        _trimmedHud = hud;
    }
    if (!hud->getParent()) engine::Director::shared()->getRunningScene()->addChild(hud, 1024);
}

std::vector<std::string> LogicTest::hudNotices() const
{
    std::vector<std::string> texts;
    if (!KwMainUI::hasShared()) return texts;
    for (engine::Node* child : KwMainUI::shared()->getChildren()) {
        KwNoticeLayer* notice = dynamic_cast<KwNoticeLayer*>(child);
        if (notice && child->getTag() == KwMainUI::NOTICE_TAG) texts.push_back(notice->getText());
    }
    return texts;
}

bool LogicTest::hudBlocksTouches() const
{
    return KwMainUI::hasShared() && KwMainUI::shared()->getTouchBlocker() &&
           KwMainUI::shared()->getTouchBlocker()->getParent() == KwMainUI::shared();
}

void LogicTest::enterGame()
{
    showHud();
    logic->startGameStart(nullptr, nullptr);
    ASSERT_TRUE(framesUntil([this] { return logic->isInGame(); })) << "the game was not entered";
    ASSERT_TRUE(settle());
}

VxData* LogicTest::onlyParams(const std::string& method)
{
    std::vector<GameCall> calls = server->calls(method);
    EXPECT_EQ(1u, calls.size()) << method;
    if (calls.size() != 1) return nullptr;
    VxData* value = vx_json_load(calls[0].params.c_str());
    if (value) _parsed.push_back(value);
    return value;
}

} // namespace kwtest
