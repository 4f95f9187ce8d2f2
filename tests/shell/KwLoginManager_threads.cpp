// The account-server client against loopback servers: the scripted loopback server for each
// answer the client understands, and the sample server's account part for a whole road.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "KwAccountServer.h"
#include "KwRpcCore.h"
#include "LogCapture.h"
#include "LoopbackServer.h"
#include "ScriptedJavaSide.h"
#include "TempDir.h"
#include "VxAsync.h"
#include "VxData.h"
#include "VxJson.h"
#include "VxNetwork.h"
#include "VxSealedFile.h"
#include "data/KwMessageEnum.h"
#include "data/KwMessageManager.h"
#include "FileUtils.h"
#include "shell/KwLoginManager.h"

namespace {

// Receives the result dictionary, and notes whether 315 or 316 came before it.
struct Receiver : engine::Object {
    // Grows over the whole test and is not reset, so waitForResult is given a running total, not a
    // number of new results.
    int calls = 0;
    std::string result; // JSON text of the last result
    // Copy of lastPosted taken at the moment a result arrives. It is 1 if the message came first
    // and 0 if the handler ran before it, which is how a test proves the order.
    int postedBefore = 0;
    int lastPosted = 0;
    // Turns the result into text at once, so no pointer to the sender outlives the call. A sender
    // that is not a VxData leaves an empty string, which matches none of the expected JSON.
    void onResult(engine::Object* sender)
    {
        ++calls;
        postedBefore = lastPosted;
        VxData* value = dynamic_cast<VxData*>(sender);
        result = value ? vx_json_dump(value) : "";
    }
    // Sets a flag that stays set. The order check therefore holds for the first result after
    // registering the observer.
    void onPost(void* object)
    {
        (void)object;
        lastPosted = 1;
    }
};

// Loads and dumps the text again, so an expected literal takes the same form as the dump kept by
// Receiver and spacing cannot fail a comparison. Text that does not load comes back unchanged, so
// a broken request body shows up as itself in the failure message. The loaded value belongs to
// this function and is released here.
std::string compact(const std::string& json)
{
    VxData* value = vx_json_load(json.c_str());
    if (!value) return json;
    std::string text = vx_json_dump(value);
    value->release();
    return text;
}

class LoginManagerTest : public kwtest::EngineTest {
protected:
    // The base fixture comes first, then the network and the scripted Java side, and the manager
    // last, so that it is built with all of them in place.
    void SetUp() override
    {
        EngineTest::SetUp();
        logs.reset(new kwtest::LogCapture());
        engine::Director::shared()->setNotificationNode(VxAsync::shared());
        VxNetwork::shared()->start();
        java.reset(new kwtest::ScriptedJavaSide());
        // The register test expects this value as the "id" of the request body.
        java->answer("GetUserId", "device-77");
        runScene();
        // Drops any instance left over before asking for a new one, so account data from an
        // earlier test cannot leak into this one.
        KwLoginManager::destroyShared();
        manager = KwLoginManager::shared();
        // Points the manager at the loopback server under "/account/". The paths scripted in the
        // tests, such as "/account/login", are this base plus the name of the call.
        ASSERT_TRUE(manager->setLoginServer(server.url("/account/")));
        receiver = new Receiver();
    }
    // The manager goes before the receiver, because its requests were given the receiver as their
    // target. The reference made by new in SetUp is given back here.
    void TearDown() override
    {
        KwLoginManager::destroyShared();
        receiver->release();
        java.reset();
        EngineTest::TearDown();
        logs.reset();
    }
    // Steps frames until the receiver has seen the given total of results, or gives up at the
    // deadline. With three results already in, waitForResult(3) returns true without a frame. The
    // count is tested before the clock, so a result that arrives in the last frame still counts.
    bool waitForResult(int calls = 1, int timeoutMs = kwtest::kPatienceMs)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (receiver->calls < calls) {
            if (std::chrono::steady_clock::now() > end) return false;
            step.frames(1);
            // The short sleep leaves time for the loopback exchange, so the loop does not spin
            // through frames faster than an answer can arrive.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    kwtest::LoopbackServer server;
    std::unique_ptr<kwtest::LogCapture> logs;
    std::unique_ptr<kwtest::ScriptedJavaSide> java;
    KwLoginManager* manager = nullptr;
    Receiver* receiver = nullptr;
};

struct LoginCase {
    const char* name;
    int httpStatus;
    const char* body;
    const char* result; // the dictionary the handler receives
    // Expected getAccountStatus after the answer: in the login table 0 for success and 1 for each
    // failure.
    int accountStatus;
};
// Found by gtest through the argument's namespace. Without it a failing case would be printed as
// the raw bytes of the struct.
void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture to the parameter interface, so each row gets a full SetUp and TearDown with
// its own server and manager.
class LoginAnswerTest : public LoginManagerTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginAnswerTest, EachAnswerBecomesItsResult)
{
    const LoginCase& c = GetParam();
    // The answer is scripted before the request starts, so the server has it when the request
    // arrives.
    server.answer("/account/login", c.httpStatus, c.body);
    manager->startLogin("lord01", "s3cret-pw", receiver, KW_CALLFUNCO_SELECTOR(Receiver::onResult));
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(compact(c.result), receiver->result);
    EXPECT_EQ(c.accountStatus, manager->getAccountStatus());
    // Both sides go through compact, so the check is on the fields sent and not on how the client
    // spaces them.
    EXPECT_EQ(compact(R"({"name":"lord01","passwd":"s3cret-pw"})"), compact(server.requests().at(0).body));
    // The password and the token must not reach the log in any row, including the ones where the
    // login fails or the body is not JSON.
    EXPECT_FALSE(logs->contains("s3cret-pw"));
    EXPECT_FALSE(logs->contains("tok-123"));
}

// Code 62 becomes result 1 and code 61 becomes result 2, while 64 gives the error text with no
// "result" at all. Result 3 covers answers that carry no usable reply: a 500 is refused even
// though its body "{}" is valid JSON, and a 200 fails when its body is not JSON.
const LoginCase kLoginCases[] = {
    {"Success", 200, R"({"token":"tok-123","id":"u9"})", R"({"result":0})", 0},
    {"WrongPassword", 200, R"({"error":{"code":62}})", R"({"error":"login error","result":1})", 1},
    {"NoSuchAccount", 200, R"({"error":{"code":61}})", R"({"error":"login error","result":2})", 1},
    {"AnyOtherCode", 200, R"({"error":{"code":64}})", R"({"error":"login error"})", 1},
    {"HttpError", 500, "{}", R"({"error":"login error","result":3})", 1},
    {"NotJson", 200, "<html>oops</html>", R"({"error":"login error","result":3})", 1},
};

// The row name becomes the end of the test name, as in
// Answers/LoginAnswerTest.EachAnswerBecomesItsResult/NotJson. gtest requires these names to be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Answers, LoginAnswerTest, ::testing::ValuesIn(kLoginCases),
                         [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

TEST_F(LoginManagerTest, ASuccessfulLoginRemembersTheAccountAndPostsBeforeTheHandlerRuns)
{
    server.answer("/account/login", 200, R"({"token":"tok-123","id":"u9"})");
    // Registered before the login starts, so the message cannot be missed.
    KwMessageManager::shared()->registerObserver(MESSAGE_CHANGE_ACCOUNT, receiver,
                                                 KW_MESSAGE_SELECTOR(Receiver::onPost));
    manager->startLogin("lord01", "s3cret-pw", receiver, KW_CALLFUNCO_SELECTOR(Receiver::onResult));
    ASSERT_TRUE(waitForResult());
    // The message manager is shared and the receiver is released in TearDown, so the observer is
    // taken off while the pointer is still good.
    KwMessageManager::shared()->unregisterObserver(MESSAGE_CHANGE_ACCOUNT, receiver,
                                                   KW_MESSAGE_SELECTOR(Receiver::onPost));
    EXPECT_EQ(1, receiver->postedBefore) << "315 comes before the handler";
    EXPECT_EQ("tok-123", manager->getToken());
    EXPECT_EQ("u9", manager->getUserId());
    EXPECT_EQ("lord01", manager->getUserName());
}

struct RegisterCase {
    const char* name;
    int httpStatus;
    const char* body;
    const char* result;
    int accountStatus;
};
void PrintTo(const RegisterCase& c, std::ostream* os) { *os << c.name; }

class RegisterAnswerTest : public LoginManagerTest, public ::testing::WithParamInterface<RegisterCase> {};

// Follows the login test, but the expected results differ: a failed registration carries a number
// and no "error" text.
TEST_P(RegisterAnswerTest, EachAnswerBecomesItsResult)
{
    const RegisterCase& c = GetParam();
    server.answer("/account/register", c.httpStatus, c.body);
    manager->startRegister("lord01", "s3cret-pw", "a@b.cn", receiver, KW_CALLFUNCO_SELECTOR(Receiver::onResult));
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(compact(c.result), receiver->result);
    EXPECT_EQ(c.accountStatus, manager->getAccountStatus());
    // The caller gives the password once and the client sends it twice, as "passwd" and "confirm".
    // The "id" is the scripted answer to GetUserId.
    EXPECT_EQ(compact(R"({"name":"lord01","passwd":"s3cret-pw","email":"a@b.cn","confirm":"s3cret-pw","id":"device-77"})"),
              compact(server.requests().at(0).body));
    EXPECT_EQ("/account/register", server.requests().at(0).path);
    EXPECT_FALSE(logs->contains("s3cret-pw"));
    EXPECT_FALSE(logs->contains("tok-9"));
    EXPECT_FALSE(logs->contains("device-77"));
}

// The server's code 63 is passed through as the result, whereas an HTTP error and an unreadable
// body both become 1. Success leaves account status 4 here, not the 0 a login leaves.
const RegisterCase kRegisterCases[] = {
    {"Success", 200, R"({"token":"tok-9","id":"u1"})", R"({"result":0})", 4},
    {"NameTaken", 200, R"({"error":{"code":63}})", R"({"result":63})", 1},
    {"HttpError", 503, "", R"({"result":1})", 1},
    {"NotJson", 200, "nope", R"({"result":1})", 1},
};

INSTANTIATE_TEST_SUITE_P(Answers, RegisterAnswerTest, ::testing::ValuesIn(kRegisterCases),
                         [](const ::testing::TestParamInfo<RegisterCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LoginManagerTest, ChangingAnotherAccountsPasswordKeepsTheRememberedOne)
{
    server.answer("/account/login", 200, R"({"token":"t","id":"u"})");
    server.answer("/account/change_passwd", 200, R"({"token":"t2"})");
    manager->startLogin("lord01", "old-pw-1", receiver, KW_CALLFUNCO_SELECTOR(Receiver::onResult));
    ASSERT_TRUE(waitForResult(1));
    // The server accepts this change, but the name is not the remembered "lord01", so the
    // remembered password must stay "old-pw-1". Overwriting it would pair one account's name with
    // another's password.
    manager->startChangePassword("someone", "x", "new-pw-2", receiver, KW_CALLFUNCO_SELECTOR(Receiver::onResult));
    ASSERT_TRUE(waitForResult(2));
    // A successful change hands over an empty dictionary, not the {"result":0} of login and
    // register.
    EXPECT_EQ(compact("{}"), receiver->result);
    EXPECT_EQ("old-pw-1", manager->getPassWord());
    // The name now matches the remembered account, so both the password and the token from the
    // answer replace the old ones.
    manager->startChangePassword("lord01", "old-pw-1", "new-pw-3", receiver, KW_CALLFUNCO_SELECTOR(Receiver::onResult));
    ASSERT_TRUE(waitForResult(3));
    EXPECT_EQ("new-pw-3", manager->getPassWord());
    EXPECT_EQ("t2", manager->getToken());

    // Scripting the path again replaces its earlier answer. A refusal passes on the server's code
    // as a number in "error", while the HTTP failure further down puts a fixed text in the same
    // field, so a handler must expect either type.
    server.answer("/account/change_passwd", 200, R"({"error":{"code":62}})");
    manager->startChangePassword("lord01", "bad", "new-pw-4", receiver, KW_CALLFUNCO_SELECTOR(Receiver::onResult));
    ASSERT_TRUE(waitForResult(4));
    EXPECT_EQ(compact(R"({"error":62})"), receiver->result);
    server.answer("/account/change_passwd", 500, "");
    manager->startChangePassword("lord01", "bad", "new-pw-5", receiver, KW_CALLFUNCO_SELECTOR(Receiver::onResult));
    ASSERT_TRUE(waitForResult(5));
    EXPECT_EQ(compact(R"({"error":"have error"})"), receiver->result);
}

TEST_F(LoginManagerTest, TheStatusCheckAnswersOneOrTwoAndANewIdCallsNoHandler)
{
    server.answer("/account/", 200, R"({"status":1})");
    // The check asks the base address itself, with no call name after it. The handler receives a
    // bare number instead of a dictionary, hence the comparison with plain "1" and "2".
    manager->startCheckLoginStatus(receiver, KW_CALLFUNCO_SELECTOR(Receiver::onResult));
    ASSERT_TRUE(waitForResult(1));
    EXPECT_EQ("1", receiver->result);
    server.answer("/account/", 500, "");
    manager->startCheckLoginStatus(receiver, KW_CALLFUNCO_SELECTOR(Receiver::onResult));
    ASSERT_TRUE(waitForResult(2));
    EXPECT_EQ("2", receiver->result);
    server.answer("/account/create_uuid", 200, R"({"uuid":"x"})");
    manager->startNewId(receiver, KW_CALLFUNCO_SELECTOR(Receiver::onResult));
    // Three requests in total: the two status checks and this one. The wait is on the server,
    // since no handler call will come to wait for.
    ASSERT_TRUE(server.waitForRequests(3));
    // Gives a wrongly made handler call ten frames to arrive before the count is checked.
    step.frames(10);
    EXPECT_EQ(2, receiver->calls);
    EXPECT_EQ("GET", server.requestsTo("/account/create_uuid").at(0).method);
}

TEST_F(LoginManagerTest, AccountDataTravelsOnlyOverHttpsOrToThisMachine)
{
    struct Row {
        const char* address;
        bool taken;
    } rows[] = {
        {"https://account.example.com/", true}, {"http://127.0.0.1:8080/acc/", true}, {"http://localhost/", true},
        {"http://[::1]:99/", true},             {"http://example.com/", false},       {"http://127.0.0.1.evil.com/", false},
        {"ftp://127.0.0.1/", false},            {"https://", false},                  {"", false},
    };
    for (const Row& row : rows) {
        // A new manager for each row, so an address taken by one row is not the "before" of the
        // next. The fixture's manager member still refers to the instance from SetUp, so the loop
        // works through fresh.
        KwLoginManager::destroyShared();
        KwLoginManager* fresh = KwLoginManager::shared();
        std::string before = fresh->getLoginServer();
        EXPECT_EQ(row.taken, fresh->setLoginServer(row.address)) << row.address;
        if (!row.taken) {
            EXPECT_EQ(before, fresh->getLoginServer()) << row.address;
        }
    }
    KwLoginManager::destroyShared();
    EXPECT_EQ(0u, KwLoginManager::shared()->getLoginServer().compare(0, 8, "https://")) << "the build's default";
}

TEST_F(LoginManagerTest, TheAccountFileGivesTheNameAndIdButNeverAPassword)
{
    KwLoginManager::destroyShared();
    EXPECT_TRUE(KwLoginManager::shared()->getUserName().empty()) << "no file: empty members";
    EXPECT_EQ(1, KwLoginManager::shared()->getAccountStatus());
    std::string text = R"({"id":"u5","name":"lord05","password":"stored-pw"})";
    // The file has to be in place before the next shared() call, because the new instance is the
    // one expected to show its contents.
    gSaveFile(engine::FileUtils::shared()->getWritablePath() + "login.dat", text.data(), text.size(), true);
    KwLoginManager::destroyShared();
    KwLoginManager* loaded = KwLoginManager::shared();
    EXPECT_EQ("u5", loaded->getUserId());
    EXPECT_EQ("lord05", loaded->getUserName());
    // The file does hold a password, so an empty member shows that it was passed over and not just
    // absent.
    EXPECT_TRUE(loaded->getPassWord().empty());
    EXPECT_FALSE(logs->contains("stored-pw"));
}

// Runs the client against real account logic instead of scripted answers: unknown name gives 2,
// registering gives 0, a wrong password gives 1, and the right one gives 0 with a token.
TEST_F(LoginManagerTest, AWholeRoadAgainstTheSampleAccountServer)
{
    kwtest::TempDir state;
    KwRpcCore core;
    KwAccountServer accounts;
    ASSERT_TRUE(accounts.open(state.path()));
    accounts.attach(core, "/account/");
    ASSERT_TRUE(core.start());
    // Moves the manager from the scripted server to this one. The address is asked for after start
    // has succeeded.
    ASSERT_TRUE(manager->setLoginServer(core.url("/account/")));
    manager->startLogin("lord77", "pw-one-1", receiver, KW_CALLFUNCO_SELECTOR(Receiver::onResult));
    ASSERT_TRUE(waitForResult(1));
    EXPECT_EQ(compact(R"({"error":"login error","result":2})"), receiver->result);
    manager->startRegister("lord77", "pw-one-1", "a@b.cn", receiver, KW_CALLFUNCO_SELECTOR(Receiver::onResult));
    ASSERT_TRUE(waitForResult(2));
    EXPECT_EQ(compact(R"({"result":0})"), receiver->result);
    manager->startLogin("lord77", "wrong-pw", receiver, KW_CALLFUNCO_SELECTOR(Receiver::onResult));
    ASSERT_TRUE(waitForResult(3));
    EXPECT_EQ(compact(R"({"error":"login error","result":1})"), receiver->result);
    manager->startLogin("lord77", "pw-one-1", receiver, KW_CALLFUNCO_SELECTOR(Receiver::onResult));
    ASSERT_TRUE(waitForResult(4));
    EXPECT_EQ(compact(R"({"result":0})"), receiver->result);
    EXPECT_FALSE(manager->getToken().empty());
    // Locals are destroyed in reverse order, so accounts goes before core. Stopping here ends the
    // serving while the object attached to it still exists.
    core.stop();
}

} // namespace
