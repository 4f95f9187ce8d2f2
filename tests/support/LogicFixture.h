// The base of the client logic's tests: the engine with a running scene, the HTTP queue
// started, a scripted Java side (platform user id, device up-time), the scripted game server
// on loopback chosen in the server list, a bus recorder, and a fresh logic, local player and
// tutorial state for every test. Requests go through the real queue; the test steps frames
// until what it waits for has happened.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "BusRecorder.h"
#include "EngineFixture.h"
#include "GameServer.h"
#include "LogCapture.h"
#include "ScriptedJavaSide.h"

class KwLogic;
class KwMainUI;
class VxData;

namespace kwtest {

class LogicTest : public EngineTest {
protected:
    // The road folders the game server answers from (tests/fixtures/game/<road>).
    explicit LogicTest(std::initializer_list<std::string> roads = {"existing_lord", "polls", "session"});

    void SetUp() override;
    void TearDown() override;

    // Steps frames (pausing 1 ms between them) until the condition holds; false on time-out.
    bool framesUntil(const std::function<bool()>& done, int timeoutMs = kPatienceMs);
    // Steps frames until the server has answered n calls of the method (n counted from the
    // start of the test) and the answers have been handled.
    bool answered(const std::string& method, std::size_t n = 1, int timeoutMs = kPatienceMs);
    // Steps until nothing waits in the HTTP queue or the main-loop queue.
    bool settle(int timeoutMs = kPatienceMs);
    // The device up-time the Java side reports, in seconds.
    void setUpTime(unsigned seconds);
    // Sends "info" and steps until the game is entered.
    void enterGame();
    // Steps frames worth of the given seconds of the scheduler's time.
    void seconds(float s) { step.seconds(s); }

    // The HUD, on the running scene (as the city holds it).
    void showHud();
    // The texts of the floating notices the drawn HUD shows now.
    std::vector<std::string> hudNotices() const;
    // Whether the HUD's dimmed full-screen touch blocker is up.
    bool hudBlocksTouches() const;

    // The params of the only call of the method, parsed; null (and a test failure) otherwise.
    // Released by the fixture.
    VxData* onlyParams(const std::string& method);

    std::string userID = "u-test-42";
    std::unique_ptr<ScriptedJavaSide> java;
    std::unique_ptr<GameServer> server;
    std::unique_ptr<BusRecorder> bus;
    std::unique_ptr<LogCapture> logs;
    KwLogic* logic = nullptr;

private:
    std::vector<std::string> _roads;
    std::vector<VxData*> _parsed;
    // The HUD whose energy bars showHud took out.
    KwMainUI* _trimmedHud = nullptr;
};

} // namespace kwtest
