/*
 * Checks what the device, platform, statistics and notification helpers send to the Java side and
 * how they read its answers. A scripted Java side stands in the fixture: a test sets an answer for
 * a command, calls a helper, then compares the recorded argument with the expected layout. Fields
 * travel in one string, separated by three hash signs. The other direction runs through the inbox,
 * which holds pairs until a receiver is installed. Much of the state is static, so the fixture
 * puts it back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "ScriptedJavaSide.h"
#include "VxDevice.h"
#include "VxFile.h"
#include "VxJavaBridge.h"
#include "VxNotification.h"
#include "VxPlatform.h"
#include "VxStatistic.h"

namespace {

class VxJavaBridgeTest : public kwtest::EngineTest {
protected:
    // The providers, the chosen buy way, the platform instance and the inbox are static and
    // outlive a test. They are put back before the base class tears down the engine, so that the
    // next test starts from the defaults.
    void TearDown() override
    {
        VxPlatform::setPlatformImpl(VX_PLATFORM_ANDROID);
        VxPlatform::setServerIdProvider({});
        VxPlatform::setDeviceHashProvider({});
        VxPlatform::selectBuyWay = 0;
        VxJavaInbox::shared()->reset();
        kwtest::EngineTest::TearDown();
    }
    // As a member it is in place before the test body starts and is destroyed only after TearDown
    // has finished.
    kwtest::ScriptedJavaSide java;
};

TEST_F(VxJavaBridgeTest, EveryCommandGoesToTheStaticStringMethodOfTheBridgeClass)
{
    java.answer("GetUserId", "u1");
    EXPECT_EQ("u1", cpCallJavaSimple("GetUserId", ""));
    std::vector<kwtest::ScriptedJavaSide::Call> calls = java.calls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ("com.quorlin.NativeInterface", calls[0].className);
    EXPECT_EQ("NativeInvoke", calls[0].methodName);
    // In JNI notation this is a static method that takes two strings and returns one. A mismatch
    // here would make the lookup of the method fail.
    EXPECT_EQ("(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", calls[0].signature);
}

TEST_F(VxJavaBridgeTest, AMissingMethodGivesTheEmptyAnswerAndItsDefaults)
{
    for (const char* command : {"GetSystemInfo", "IsUsingWifi", "GetSystemBootTime", "MeasureStringWidth",
                                "GetUserId", "GetLoginState", "MobClickGetConfigParam"}) {
        // The method is marked as missing and also given the answer "1". If that answer leaked
        // through, the wifi check would be true, so the defaults below prove it is ignored.
        java.missing(command);
        java.answer(command, "1");
    }
    char* id = VxGetDeviceID();
    EXPECT_STREQ("android_", id);
    // The id is a fresh array that the caller owns and frees with delete[], like the user id
    // further down.
    delete[] id;
    EXPECT_STREQ("", VxGetCurrentVersion());
    EXPECT_FALSE(VxGetIsUsingWifi());
    EXPECT_EQ(0u, VxGetSystemUpTime());
    EXPECT_EQ(0.0f, VxMeasureStringWidth("abc", 3, "Arial", 12));
    char* user = VxPlatform::shared()->getUserID();
    EXPECT_STREQ("", user);
    delete[] user;
    EXPECT_EQ(0, VxPlatform::shared()->getLoginState());
    EXPECT_STREQ("", VxStatistic::shared()->getConfigParam("v1-3-config-android"));
}

TEST_F(VxJavaBridgeTest, WithNoJavaSideInstalledEveryCommandAnswersEmpty)
{
    // setHandler hands back the previous handler, and it is restored at the end so that the
    // scripted side is connected again.
    engine::JavaCall::Handler saved = engine::JavaCall::setHandler({});
    kwtest::LogCapture log;
    EXPECT_EQ("", cpCallJavaSimple("GetUserId", ""));
    EXPECT_TRUE(log.contains("no Java side"));
    engine::JavaCall::setHandler(saved);
}

TEST_F(VxJavaBridgeTest, FieldsAreJoinedAndAFieldsOwnSeparatorIsShortened)
{
    // A run of three or more hash signs shrinks to exactly two, whatever its length, and a run of
    // two stays. A field can then never contain the separator: "a######b" becomes "a##b" and not
    // two separators in a row.
    struct Case {
        std::string field, sent;
    } cases[] = {
        {"plain", "plain"}, {"a###b", "a##b"},  {"###", "##"},     {"####", "##"},
        {"#####", "##"},    {"a######b", "a##b"}, {"x##y##z", "x##y##z"}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.sent, VxJavaField(c.field)) << c.field;
    EXPECT_EQ("abc###Arial###12", VxJavaFields({"abc", "Arial", "12"}));
    EXPECT_EQ("a##b###c", VxJavaFields({"a###b", "c"}));
    // Empty fields keep their place, so two of them leave just the separator and the receiving
    // side still counts two fields.
    EXPECT_EQ("###", VxJavaFields({"", ""}));
    EXPECT_EQ("solo", VxJavaFields({"solo"}));
}

TEST_F(VxJavaBridgeTest, DeviceCommandsSendTheirArgumentLayouts)
{
    // The middle argument limits the answer to one argument of the command, so the same command
    // can answer differently for the id and for the version.
    java.answer("GetSystemInfo", "device_id", "42ab");
    java.answer("GetSystemInfo", "version_name", "1.3.0");
    java.answer("GetSystemBootTime", "86400");
    java.answer("MeasureStringWidth", "72");
    char* id = VxGetDeviceID();
    EXPECT_STREQ("android_42ab", id);
    delete[] id;
    id = VxGetDeviceIDLegally();
    EXPECT_STREQ("android_42ab", id);
    delete[] id;
    EXPECT_STREQ("1.3.0", VxGetCurrentVersion());
    EXPECT_EQ(86400u, VxGetSystemUpTime());
    // Only the first 3 of the 6 characters are to be measured, so "abc" is sent and the rest of
    // the text never leaves the call.
    EXPECT_EQ(72.0f, VxMeasureStringWidth("abcdef", 3, "Arial", 12));
    EXPECT_EQ("abc###Arial###12", java.onlyArgument("MeasureStringWidth"));
    VxMessageBox("Server", "Busy###now");
    EXPECT_EQ("Server###Busy##now", java.onlyArgument("VxMessageBox"));
    VxCopyToClipboard("CODE42");
    EXPECT_EQ("CODE42", java.onlyArgument("CopyToClipboard"));
    EXPECT_TRUE(VxPathCreate("/tmp/kw/dir"));
    EXPECT_EQ("/tmp/kw/dir", java.onlyArgument("MKDir"));
    EXPECT_FALSE(VxGetIsRetina());
}

TEST_F(VxJavaBridgeTest, WifiOnlyForTheExactAnswerOne)
{
    struct Case {
        const char* answer;
        bool wifi;
    } cases[] = {{"1", true}, {"0", false}, {"", false}, {"1 ", false}, {"11", false}};
    // The whole answer is compared: "11" and "1 " start with the right digit and still mean no
    // wifi.
    for (const Case& c : cases) {
        java.answer("IsUsingWifi", c.answer);
        EXPECT_EQ(c.wifi, VxGetIsUsingWifi()) << "'" << c.answer << "'";
    }
    for (const std::string& argument : java.arguments("IsUsingWifi")) EXPECT_EQ("", argument);
}

TEST_F(VxJavaBridgeTest, NumericAnswersThatAreNotNumbersReadZero)
{
    // Text that is not a number reads as zero. A negative answer does too, instead of wrapping to
    // a huge unsigned uptime.
    java.answer("GetSystemBootTime", "soon");
    EXPECT_EQ(0u, VxGetSystemUpTime());
    java.answer("GetSystemBootTime", "-5");
    EXPECT_EQ(0u, VxGetSystemUpTime());
    java.answer("MeasureStringWidth", "wide");
    EXPECT_EQ(0.0f, VxMeasureStringWidth("a", 1, "Arial", 12));
}

TEST_F(VxJavaBridgeTest, BrowserOpensOnlyWebAddresses)
{
    kwtest::LogCapture log;
    const char* accepted[] = {"http://example.org/notice", "https://example.org/", "HTTPS://example.org"};
    // Besides foreign schemes the list holds near misses: one slash instead of two, nothing after
    // the slashes, and a host without a scheme.
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "intent://x", "http:/x", "http://",
                             "ftp://host", "", "example.org"};
    for (const char* url : accepted) VxOpenUrl(url);
    for (const char* url : refused) VxOpenUrl(url);
    VxOpenUrl(nullptr);
    // The scheme is matched without regard to case, but the address is passed on exactly as given,
    // capitals included.
    EXPECT_EQ((std::vector<std::string>(std::begin(accepted), std::end(accepted))), java.arguments("WebBrowser"));
    // The eight refused addresses and the null pointer each log one message, which makes nine.
    EXPECT_EQ(9u, log.count("VxOpenUrl: refused"));
}

TEST_F(VxJavaBridgeTest, PurchaseSendsItsSevenFieldsWithProvidedServerAndDeviceHash)
{
    VxPlatform::setDeviceHashProvider([] { return std::string("d7"); });
    VxPlatform::shared()->buyGood("3", "gold_60", "A1B2", 600, "tb_zhifubao");
    // The first argument of buyGood moves to the fifth field. The provided hash and the static
    // selectBuyWay fill the sixth and seventh, so both must be set before the call.
    EXPECT_EQ("gold_60###A1B2###600###tb_zhifubao###3###d7###0", java.onlyArgument("PurchaseGoods"));
    // onlyArgument expects a single recorded call, so the first purchase has to be cleared before
    // the second one.
    java.clear();
    VxPlatform::selectBuyWay = 11;
    VxPlatform::shared()->buyGood("3", "G1150", "S###9", 150, "GASH");
    // The field "S###9" is shortened to "S##9". Left as it was, it would split in two and shift
    // the fields after it.
    EXPECT_EQ("G1150###S##9###150###GASH###3###d7###11", java.onlyArgument("PurchaseGoods"));
    VxPlatform::shared()->buyGoodConfirm(const_cast<char*>("T-77"));
    EXPECT_EQ("T-77", java.onlyArgument("SendBilling"));
}

TEST_F(VxJavaBridgeTest, LoginSendsTheProvidedServerIdAndLogsNoSecret)
{
    kwtest::LogCapture log;
    VxPlatform::setServerIdProvider([] { return std::string("12"); });
    VxPlatform::shared()->login(true);
    // The argument comes from the provider at the moment of login, so a provider set later would
    // have no effect on this call.
    EXPECT_EQ("12", java.onlyArgument("PlatformLogin"));
    EXPECT_TRUE(log.contains("12"));
}

TEST_F(VxJavaBridgeTest, LoginStateAndUserId)
{
    kwtest::LogCapture log;
    // The percent signs show that the answer is copied as plain data. If it were used as a format
    // string, the id would come back changed.
    java.answer("GetUserId", "u%d%s");
    char* id = VxPlatform::shared()->getUserID();
    EXPECT_STREQ("u%d%s", id);
    delete[] id;
    struct Case {
        const char* state;
        bool logged;
    } cases[] = {{"0", false}, {"1", true}, {"2", true}, {"3", false}, {"", false}};
    // Only the states 1 and 2 count as logged in. State 3 does not, and neither does an empty
    // answer.
    for (const Case& c : cases) {
        java.answer("GetLoginState", c.state);
        EXPECT_EQ(c.logged, VxPlatform::shared()->isLogined()) << c.state;
    }
    EXPECT_TRUE(log.contains("VxPlatformAndroid::getLoginState(): state=2"));
}

TEST_F(VxJavaBridgeTest, VersionCheckSendsOneSpaceAndSetsTheFlagForGood)
{
    VxPlatformImpl* platform = VxPlatform::shared();
    EXPECT_EQ(VX_PLATFORM_ANDROID, platform->getPlatformType());
    EXPECT_FALSE(platform->isVersionChecked());
    platform->updateVersion();
    // The argument is one space, not an empty string. The other platform class sends an empty one
    // for the same command.
    EXPECT_EQ(" ", java.onlyArgument("QmChekcVersion"));
    EXPECT_TRUE(platform->isVersionChecked());
    platform->feedback("slow###game");
    // The text is sent alone and not joined with other fields, so its hash signs stay as typed,
    // unlike those in a message box.
    EXPECT_EQ("slow###game", java.onlyArgument("MobClickFeedback"));
    // Operations the platform does not offer send nothing.
    java.clear();
    // The calls up to the last line must not reach the bridge, and the balance reads 0 without
    // asking the Java side.
    platform->setAppIdAndKey("", "");
    platform->setIsDebugMode(true);
    platform->guestRegister();
    platform->logout();
    platform->accountManagement();
    platform->social();
    platform->enterShop();
    platform->leaveShop();
    platform->enterAppBBS();
    platform->NSSLog("x");
    EXPECT_EQ(0, platform->getUserBalance());
    EXPECT_TRUE(java.calls().empty());
}

TEST_F(VxJavaBridgeTest, TheOtherPlatformSendsTheLiteralServerWord)
{
    kwtest::LogCapture log;
    // This object is made directly and not through shared(), so the test has to call init and
    // release itself.
    VxPlatformAndroidDL* other = new VxPlatformAndroidDL();
    other->init();
    EXPECT_EQ(VX_PLATFORM_ANDROID_DL, other->getPlatformType());
    other->buyGood("3", "gold_60", "A1B2", 600, "tb");
    // This layout has five fields instead of seven. The fifth is a fixed word, and the server id
    // passed in shows up only in the log.
    EXPECT_EQ("gold_60###A1B2###600###tb###serverid", java.onlyArgument("PurchaseGoods"));
    EXPECT_TRUE(log.contains("VxPlatformAndroidDL::buyGood pServerId = 3"));
    other->updateVersion();
    EXPECT_EQ("", java.onlyArgument("QmChekcVersion"));
    other->buyGoodConfirm(const_cast<char*>("T"));
    // Confirming a purchase is a no-op on this platform, while the other one sends SendBilling.
    EXPECT_TRUE(java.arguments("SendBilling").empty());
    other->release();
}

TEST_F(VxJavaBridgeTest, PlatformDelegateIsStoredNotOwnedAndTheInstanceIsRemadeAfterReset)
{
    VxPlatformImpl* first = VxPlatform::shared();
    EXPECT_EQ(first, VxPlatform::shared());
    EXPECT_EQ(nullptr, first->getPlatformDelegate());
    // Setting the platform drops the current instance even when the type stays the same. The
    // pointer in first must not be used after this line.
    VxPlatform::setPlatformImpl(VX_PLATFORM_ANDROID);
    // The static member is read directly because shared() would create a new instance and hide the
    // reset.
    EXPECT_EQ(nullptr, VxPlatform::_shared);
    // Only existence is checked, since the new object may well be placed at the old address.
    EXPECT_NE(nullptr, VxPlatform::shared());
}

// Records how often and with what argument a configuration callback runs. The optional flag is set
// on destruction, so the flag must outlive the object.
struct ConfigTarget : engine::Object {
    explicit ConfigTarget(bool* gone = nullptr) : gone(gone) {}
    ~ConfigTarget() override
    {
        if (gone) *gone = true;
    }
    void onConfig(engine::Object* object)
    {
        ++calls;
        received = object;
    }
    bool* gone;
    int calls = 0;
    // A non-null marker that is never dereferenced. It lets a test tell a callback that passed
    // nullptr from one that never ran.
    engine::Object* received = reinterpret_cast<engine::Object*>(1);
};

TEST_F(VxJavaBridgeTest, AnalyticsEventsAndConfigurationParameters)
{
    VxStatistic* statistic = VxStatistic::shared();
    statistic->logEvent("ui_mainui");
    statistic->logEvent("ui_shop", "buy###gold");
    // An event without a label is sent alone, with no trailing separator.
    EXPECT_EQ((std::vector<std::string>{"ui_mainui", "ui_shop###buy##gold"}), java.arguments("MobClickLog"));
    const char* key = "0123456789abcdef01234567";
    statistic->startWithAppKey(key, "Qm");
    EXPECT_EQ(key, statistic->appKey());
    EXPECT_STREQ("Qm", statistic->channel());
    // Starting with a key only stores the key and the channel. Fetching the configuration is a
    // separate request.
    EXPECT_TRUE(java.arguments("MobClickUpdateConfig").empty());
    java.answer("MobClickGetConfigParam", "v1-3-config-android", "http://res.example/");
    EXPECT_STREQ("http://res.example/", statistic->getConfigParam("v1-3-config-android"));
    EXPECT_EQ("v1-3-config-android", java.onlyArgument("MobClickGetConfigParam"));
}

TEST_F(VxJavaBridgeTest, ConfigurationValueIsCutAt255BytesOnACharacterBoundary)
{
    // Each of the two characters takes 3 bytes in UTF-8, so the value has 260 bytes. A plain cut
    // at 255 would keep one byte of the first character, so the cut moves back to 254.
    std::string value = std::string(254, 'a') + "主公";
    java.answer("MobClickGetConfigParam", value);
    EXPECT_EQ(std::string(254, 'a'), VxStatistic::shared()->getConfigParam("p"));
    // With one-byte characters each position is a boundary, and the full 255 bytes are used.
    java.answer("MobClickGetConfigParam", std::string(300, 'b'));
    EXPECT_EQ(std::string(255, 'b'), VxStatistic::shared()->getConfigParam("p"));
}

TEST_F(VxJavaBridgeTest, OnlyTheLastConfigurationRefreshIsCalledBack)
{
    ConfigTarget* first = new ConfigTarget();
    ConfigTarget* second = new ConfigTarget();
    VxStatistic* statistic = VxStatistic::shared();
    statistic->updateConfigParams(first, KW_CALLFUNCO_SELECTOR(ConfigTarget::onConfig));
    statistic->updateConfigParams(second, KW_CALLFUNCO_SELECTOR(ConfigTarget::onConfig));
    // Both refreshes are sent to the Java side, but there is just one slot for the callback and
    // the second call overwrites the first.
    EXPECT_EQ((std::vector<std::string>{"", ""}), java.arguments("MobClickUpdateConfig"));
    ASSERT_TRUE(statistic->hasConfigCallback());
    statistic->callConfigCallback();
    // The callback is not used up by a call, so it runs again each time, which gives the count of
    // 2 below.
    statistic->callConfigCallback();
    EXPECT_EQ(0, first->calls);
    EXPECT_EQ(2, second->calls);
    EXPECT_EQ(nullptr, second->received);
    // Clearing the slot lets go of the stored target. The statistics object is shared, so the
    // target would otherwise stay alive beyond this test.
    statistic->updateConfigParams(nullptr, nullptr);
    first->release();
    second->release();
}

TEST_F(VxJavaBridgeTest, ARefreshCompletingAfterItsCallerHasGoneStillFindsItAlive)
{
    bool firstGone = false, secondGone = false;
    ConfigTarget* first = new ConfigTarget(&firstGone);
    VxStatistic* statistic = VxStatistic::shared();
    statistic->updateConfigParams(first, KW_CALLFUNCO_SELECTOR(ConfigTarget::onConfig));
    // The scene that asked leaves the stage before the Java side answers.
    first->release();
    // The test has given up its own reference, so the one taken by updateConfigParams is all that
    // keeps the target alive.
    EXPECT_FALSE(firstGone);
    // Running the callback does not release the target. It stays until another refresh, or a null
    // one, replaces it.
    statistic->callConfigCallback();
    EXPECT_EQ(1, first->calls);
    // A later refresh lets the earlier target go.
    ConfigTarget* second = new ConfigTarget(&secondGone);
    statistic->updateConfigParams(second, KW_CALLFUNCO_SELECTOR(ConfigTarget::onConfig));
    // The earlier target is destroyed during the replacement itself, so first must not be touched
    // from here on.
    EXPECT_TRUE(firstGone);
    second->release();
    statistic->updateConfigParams(nullptr, nullptr);
    EXPECT_TRUE(secondGone);
}

TEST_F(VxJavaBridgeTest, NotificationsSendWholeSeconds)
{
    // Fractions are dropped and not rounded, so 59.9 gives 59. A value beyond the int range is
    // held at its maximum: 1e12 becomes 2147483647 instead of overflowing.
    struct Case {
        double seconds;
        const char* argument;
    } cases[] = {{59.9, "主公, 精力恢复满了~###59"}, {3600, "主公, 精力恢复满了~###3600"},
                 {3600.7, "主公, 精力恢复满了~###3600"}, {1e12, "主公, 精力恢复满了~###2147483647"}};
    for (const Case& c : cases) {
        // Clearing first leaves one StartAlarm call for onlyArgument to return in each round.
        java.clear();
        VxNotification::shared()->scheduleNotification("主公, 精力恢复满了~", c.seconds);
        EXPECT_EQ(c.argument, java.onlyArgument("StartAlarm"));
    }
    VxNotification::shared()->cancelAllNotification();
    EXPECT_EQ("", java.onlyArgument("CancelAllNotification"));
}

TEST_F(VxJavaBridgeTest, IncomingPairsWaitForTheReceiverAndArriveInOrder)
{
    VxJavaInbox* inbox = VxJavaInbox::shared();
    // With no receiver the pair is kept, and the poster gets an empty string at once instead of
    // being blocked.
    EXPECT_EQ("", inbox->post("CheckUpdate", ""));
    EXPECT_EQ("", inbox->post("LoginSuccess", "0"));
    EXPECT_EQ(2u, inbox->waiting());
    std::vector<std::string> received;
    inbox->setReceiver([&](const std::string& command, const std::string& argument) {
        received.push_back(command + ":" + argument);
        return std::string();
    });
    // The waiting pairs are delivered inside setReceiver, so the inbox is already empty when it
    // returns.
    EXPECT_EQ(0u, inbox->waiting());
    inbox->post("Relogin", "");
    EXPECT_EQ((std::vector<std::string>{"CheckUpdate:", "LoginSuccess:0", "Relogin:"}), received);
    // An empty receiver switches the inbox back to holding pairs. It also ends the use of the
    // local vector that the lambda refers to.
    inbox->setReceiver({});
    inbox->post("exitGame", "");
    EXPECT_EQ(1u, inbox->waiting());
}

} // namespace
