// Logic and screen tests against the sample game server on loopback instead of the scripted
// one: the sample servers run in this process with their state in a temporary folder, the game
// server's clock under the test, and the logic pointed at server "1". A test either creates a
// lord through the game's own requests or enters as one of the tours' known lords.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "KwSampleServer.h"
#include "LogicFixture.h"
#include "NodeSearch.h"
#include "TempDir.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"
#include "shell/KwServerItem.h"
#include "shell/KwServerManager.h"
#include "shell/KwUIManager.h"

namespace kwtest {

class SampleServerTest : public LogicTest, public NodeSearch {
protected:
    void SetUp() override
    {
        LogicTest::SetUp();
        KwSampleServerOptions options;
        options.stateDir = state.path() + "state";
        ASSERT_TRUE(sample.start(options));
        sample.gameServer("1")->setClock([this] { return now.load(); });
        logic->setServerAddr(sample.gameAddress("1").c_str());
        KwPlayer::shared()->deviceHash = userID;
    }
    void TearDown() override
    {
        // The screens leave while the logic they may ask still stands.
        KwUIManager::shared()->removeAllUI();
        LogicTest::TearDown();
        sample.stop();
    }
    // The device is the known lord of a tour's lord file (host/tours/FILE) and enters the game.
    void enterAsLord(const std::string& file)
    {
        ASSERT_TRUE(sample.seedLord("1", userID, std::string(KW_FIXTURES_DIR) + "/../../host/tours/" + file));
        // The game enters through the server chosen in the list.
        KwServerManager::shared()->getSelectedServer()->address = sample.gameAddress("1");
        enterGame();
    }

    TempDir state;
    KwSampleServer sample;
    // The game server's clock, in seconds.
    std::atomic<long long> now{1000000};
};

} // namespace kwtest
