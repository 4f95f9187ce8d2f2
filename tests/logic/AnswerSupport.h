// The shared base of the answer-handler tables: a rich local player holding what the senders
// test and what the handlers look up (a tea house on slot 3, generals 11 to 13, a weapon 21
// and an armour 22, a raid target, a foe and a visited city with id 8, a battle report 7
// against player 8), the scripted game server answering from tests/fixtures/game/answers,
// and one runner: send through the real sender, wait for the answer, compare the exact bus
// sequence after the busy start and the analytics events.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "LogicFixture.h"
#include "VxNetwork.h"
#include "data/KwBuildingAttributes.h"
#include "data/KwEquipmentAttributes.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwMessage.h"
#include "data/KwMessageEnum.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"

namespace kwtest {

struct AnswerCase {
    using Send = std::function<void(KwLogic*)>;
    using Script = std::function<void(GameServer&)>;
    using Check = std::function<void(const BusRecorder&)>;
    using Setup = std::function<void(KwPlayer*)>;

    AnswerCase(const char* name_, const char* method_, Send send_, Script script_ = nullptr,
               std::vector<int> posted_ = {}, std::vector<std::string> events_ = {}, Check check_ = nullptr,
               Setup setup_ = nullptr)
        : name(name_), method(method_), send(std::move(send_)), script(std::move(script_)),
          posted(std::move(posted_)), events(std::move(events_)), check(std::move(check_)), setup(std::move(setup_))
    {
    }

    const char* name;
    const char* method;
    Send send;
    Script script;                   // null: the fixture answers
    std::vector<int> posted;         // every message after the busy start, in order
    std::vector<std::string> events; // "MobClickLog" arguments, in order
    Check check;                     // the bus and the model afterwards
    Setup setup;                     // changes to the rich player before the send
};

class AnswerTest : public LogicTest {
protected:
    AnswerTest() : LogicTest({"answers"}) {}
    void SetUp() override;
    // Sends, waits for the answer and its handling, and compares the bus and the events.
    void runCase(const AnswerCase& c);
};

inline void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

// Case names for INSTANTIATE_TEST_SUITE_P.
struct AnswerCaseName {
    std::string operator()(const ::testing::TestParamInfo<AnswerCase>& info) const { return info.param.name; }
};



inline KwPlayer* answerOtherPlayer(unsigned id)
{
    KwPlayer* p = KwPlayer::create();
    p->id = id;
    return p;
}

inline void AnswerTest::SetUp()
{
    LogicTest::SetUp();
    KwPlayer* p = KwPlayer::shared();
    p->deviceHash = userID;
    p->silver = 1000000;
    p->gold = 100000;
    p->level = 30;
    p->pvpPoint = 10;
    p->pvePoint = 100;
    p->buildQuickTimes = 3;
    p->cardBag[515001] = 100;
    p->buildings[3] = new KwBuildingAttributes(800101);
    for (unsigned id : {11u, 12u, 13u}) p->generals[id] = new KwGeneralAttributes(id, 200014, 5, 0, 1, 0, 0, 0, 0, 0, 0);
    p->weapons[21] = new KwEquipmentAttributes(21, 300101, 1, 0);
    p->armors[22] = new KwEquipmentAttributes(22, 310101, 1, 0);
    p->taoFaEnemies.push_back(answerOtherPlayer(8));
    p->enemies.push_back(answerOtherPlayer(8));
    p->cityPlayer = answerOtherPlayer(8);
    KwMessage* report = new KwMessage();
    report->id = 7;
    report->playerID = 8;
    report->opponent = answerOtherPlayer(8);
    p->messages.push_back(report);
    logic->setServerAddr(server->address().c_str());
    logic->setRequestTimeout(1);
    logic->setInGame(true);
}

inline void AnswerTest::runCase(const AnswerCase& c)
{
    if (c.setup) c.setup(KwPlayer::shared());
    if (c.script) c.script(*server);
    java->clear();
    c.send(logic);
    ASSERT_TRUE(framesUntil([&] { return server->count(c.method) > 0; })) << c.method << " was not sent";
    ASSERT_TRUE(settle(6000));
    step.frames(3);
    std::vector<int> ids = bus->ids();
    if (!ids.empty() && (ids.front() == MESSAGE_LOADING_START || ids.front() == MESSAGE_GENERAL_HUNT_LOADING_START))
        ids.erase(ids.begin());
    EXPECT_EQ(c.posted, ids);
    EXPECT_EQ(c.events, java->arguments("MobClickLog"));
    if (c.check) c.check(*bus);
}

} // namespace kwtest
