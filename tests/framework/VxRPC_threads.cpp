#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include "NetworkTestSupport.h"
#include "VxJson.h"
#include "VxRPC.h"

using namespace engine;
using kwtest::LoopbackAnswer;

namespace {

// Plays the game's logic: its wrapper records the first stage and then calls the handler,
// which records the second. Both look into the parameters while they are called.
struct Logic : Object {
    struct Seen {
        VxNetworkStatus status;
        std::string answer; // the answer as JSON text, "" for none
        int answerKind;     // -1 for none
        std::string latest; // the "latest" parameter as text, "" when absent
    };
    std::vector<Seen> wrapped;
    std::vector<Seen> handled;
    int* deaths = nullptr;
    ~Logic() override
    {
        if (deaths) ++*deaths;
    }

    static Seen seen(VxNetworkStatus status, VxData* answer, const VxData* params)
    {
        const VxData* latest = params ? (*params)["latest"] : nullptr;
        return {status, answer ? vx_json_dump(answer) : "", answer ? answer->kind : -1,
                latest ? latest->toString() : ""};
    }
    void wrapper(VxNetworkStatus status, VxData* answer, const VxData* params, Object* target, VxRPCHandler handler)
    {
        wrapped.push_back(seen(status, answer, params));
        if (target && handler) (target->*handler)(status, answer, params);
    }
    void handler(VxNetworkStatus status, VxData* answer, const VxData* params)
    {
        handled.push_back(seen(status, answer, params));
    }
};

class VxRPCTest : public kwtest::NetworkTest {
protected:
    void SetUp() override
    {
        kwtest::NetworkTest::SetUp();
        rpc = new VxRPC(server.url("/game").c_str());
        logic = new Logic();
    }
    void TearDown() override
    {
        logic->release();
        rpc->release();
        kwtest::NetworkTest::TearDown();
    }

    // A parameter set the way the game fills one: "device_hash" first, autoreleased.
    VxDict* mailParams()
    {
        VxDict* params = new VxDict();
        (*params)["device_hash"] = VxData("u-42");
        (*params)["latest"] = VxData(17);
        params->autorelease();
        return params;
    }
    void call(const char* method, VxDict* params, Logic* target)
    {
        rpc->call(method, params, target, VX_RPC_WRAPPER(Logic::wrapper), 5, nullptr, nullptr, true, target,
                  VX_RPC_HANDLER(Logic::handler));
    }

    VxRPC* rpc = nullptr;
    Logic* logic = nullptr;
};

// The names of an object's members, in the order the text lists them.
std::vector<std::string> memberOrder(const cJSON* object)
{
    std::vector<std::string> names;
    for (const cJSON* item = object ? object->child : nullptr; item; item = item->next) names.push_back(item->string);
    return names;
}

TEST_F(VxRPCTest, PostsTheJsonRpcBodyWithMembersAndParametersInOrder)
{
    server.answer("/game", 200, "{\"result\":{}}");
    call("getMails", mailParams(), logic);
    call("getMails", mailParams(), logic);
    ASSERT_TRUE(framesUntil([&] { return logic->handled.size() == 2; }));

    std::vector<kwtest::LoopbackRequest> seen = server.requestsTo("/game");
    ASSERT_EQ(2u, seen.size());
    for (const kwtest::LoopbackRequest& request : seen) {
        EXPECT_EQ("POST", request.method);
        EXPECT_EQ("{\n\t\"method\":\t\"getMails\",\n\t\"id\":\t1,\n\t\"jsonrpc\":\t\"2.0\",\n\t\"params\":\t{\n"
                  "\t\t\"device_hash\":\t\"u-42\",\n\t\t\"latest\":\t17\n\t}\n}",
                  request.body);
        cJSON* body = cJSON_Parse(request.body.c_str());
        ASSERT_NE(nullptr, body);
        EXPECT_EQ((std::vector<std::string>{"method", "id", "jsonrpc", "params"}), memberOrder(body));
        EXPECT_EQ(1, cJSON_GetObjectItem(body, "id")->valueint);
        EXPECT_EQ((std::vector<std::string>{"device_hash", "latest"}),
                  memberOrder(cJSON_GetObjectItem(body, "params")));
        cJSON_Delete(body);
    }
}

struct AnswerCase {
    const char* name;
    int httpStatus;
    const char* body;
    VxNetworkStatus status;
    int kind; // of the answer handed on; -1 for none
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class VxRPCAnswerTest : public VxRPCTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(VxRPCAnswerTest, AnswerReachesBothStagesWithTheRequestsParameters)
{
    const AnswerCase& c = GetParam();
    server.answer("/game", c.httpStatus, c.body);
    call("getMails", mailParams(), logic);
    ASSERT_TRUE(framesUntil([&] { return logic->handled.size() == 1; }));
    ASSERT_EQ(1u, logic->wrapped.size());
    for (const Logic::Seen& s : {logic->wrapped[0], logic->handled[0]}) {
        EXPECT_EQ(c.status, s.status);
        EXPECT_EQ(c.kind, s.answerKind);
        // The caller autoreleased the parameters frames ago; they are still readable here.
        EXPECT_EQ("17", s.latest);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, VxRPCAnswerTest,
    ::testing::Values(AnswerCase{"Result", 200, "{\"result\":{\"gold\":5}}", VX_NETWORK_SUCCESS, VX_DICT},
                      AnswerCase{"Array", 200, "[1,2,3]", VX_NETWORK_SUCCESS, VX_ARRAY},
                      AnswerCase{"NotJson", 200, "<html>busy</html>", VX_NETWORK_FAILURE, -1},
                      AnswerCase{"Empty", 200, "", VX_NETWORK_FAILURE, -1},
                      AnswerCase{"HttpError", 500, "{\"error\":{}}", VX_NETWORK_FAILURE, -1}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

TEST_F(VxRPCTest, TargetsAndParametersLiveUntilTheAnswerAndAreFreedAfterIt)
{
    int deaths = 0;
    Logic* screen = new Logic();
    screen->deaths = &deaths;
    VxDict* params = mailParams();
    params->retain();
    server.answerAfter("/game", 100, "{\"result\":1}");
    call("getMails", params, screen);
    screen->release(); // the screen closes while its call is out
    // The caller's autorelease pool drains, as at the end of the frame (without a frame, so the
    // answer cannot come yet however slow the machine is).
    AutoreleasePool::shared()->drain();
    EXPECT_EQ(0, deaths);
    EXPECT_GT(params->retainCount(), 1u);
    ASSERT_TRUE(framesUntil([&] { return deaths == 1; }));
    EXPECT_EQ(1u, params->retainCount());
    params->release();
}

TEST_F(VxRPCTest, ClearedCallFreesWhatItHeld)
{
    // Long enough that the call is surely still waiting behind it when the queue is cleared.
    server.answerAfter("/slow", 1000, "{}");
    kwtest::NetReceiver* blocker = new kwtest::NetReceiver();
    get(blocker, server.url("/slow"));
    ASSERT_TRUE(server.waitForRequests(1));
    VxDict* params = mailParams();
    params->retain();
    call("getMails", params, logic);
    EXPECT_GT(logic->retainCount(), 1u);
    VxNetwork::shared()->clear();
    AutoreleasePool::shared()->drain();
    EXPECT_EQ(1u, logic->retainCount());
    EXPECT_EQ(1u, params->retainCount());
    params->release();
    ASSERT_TRUE(framesUntil([&] { return blocker->answers.size() == 1; }));
    EXPECT_TRUE(logic->handled.empty());
    blocker->release();
}

} // namespace
