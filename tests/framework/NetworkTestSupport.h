// Shared pieces of the suites that talk to the loopback server through the framework's HTTP
// queue: a fixture that puts the main-loop queue in place and starts the network, frame
// stepping until something has happened, and a receiver that records answers.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "LoopbackServer.h"
#include "VxAsync.h"
#include "VxNetwork.h"

namespace kwtest {

// Records every answer and progress report it is given, with the frame it came on.
struct NetReceiver : engine::Object {
    struct Answer {
        VxNetworkStatus status;
        std::string body;
        void* user;
        unsigned long frame;
        std::thread::id thread;
    };
    struct Report {
        int downloaded;
        int total;
        std::size_t answersBefore; // answers this receiver had already been given
    };
    std::vector<Answer> answers;
    std::vector<Report> reports;
    int* deaths = nullptr;
    std::thread::id mainThread = std::this_thread::get_id();

    ~NetReceiver() override
    {
        if (deaths) ++*deaths;
    }
    void onAnswer(VxNetworkStatus status, const char* body, unsigned long length, void* user)
    {
        // Off the main thread (a callback on the worker) the engine is not to be touched.
        bool onMain = std::this_thread::get_id() == mainThread;
        answers.push_back({status, std::string(body, length), user,
                           onMain ? engine::Director::shared()->getFrameCount() : 0, std::this_thread::get_id()});
    }
    void onProgress(engine::Object* data)
    {
        VxNetworkProgress* report = reinterpret_cast<VxNetworkProgress*>(data);
        reports.push_back({report->downloaded, report->total, answers.size()});
        delete report;
    }
};

class NetworkTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The director forgets its notification node when it is reset between tests.
        engine::Director::shared()->setNotificationNode(VxAsync::shared());
        VxNetwork::shared()->start();
    }
    void TearDown() override
    {
        // Leave nothing behind for the next test of the same process.
        VxNetwork::shared()->clear();
        framesUntil([] {
            return VxNetwork::shared()->answerCount() == 0 && VxAsync::shared()->pendingCount() == 0;
        }, kwtest::kPatienceMs);
        EngineTest::TearDown();
    }

    // Steps frames (with a short pause between them) until the condition holds; false when
    // it still does not hold after the given milliseconds.
    bool framesUntil(const std::function<bool()>& done, int timeoutMs = kwtest::kPatienceMs)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            step.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Waits, without stepping frames, until n finished answers wait for delivery.
    static bool answersArrive(std::size_t n, int timeoutMs = kwtest::kPatienceMs)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (VxNetwork::shared()->answerCount() < n) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    void get(NetReceiver* receiver, const std::string& url, void* user = nullptr, bool queued = true,
             unsigned timeout = 5, bool withProgress = false)
    {
        VxNetwork::shared()->http(url.c_str(), nullptr, receiver, VX_NETWORK_CALLBACK(NetReceiver::onAnswer), user,
                                  queued, false, timeout, withProgress ? receiver : nullptr,
                                  withProgress ? KW_CALLFUNCO_SELECTOR(NetReceiver::onProgress) : nullptr);
    }

    LoopbackServer server;
};

} // namespace kwtest
