// The Android entry code run against a stand-in Java virtual machine: a JNI function table
// whose strings are plain texts, whose only class is the bridge class and whose static method
// answers from a script. It shows what the entry asks of the machine and that it gives back
// every reference it takes.
#ifdef KW_HAVE_JNI

#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "JavaCall.h"
#include "LogCapture.h"
#include "VxJavaBridge.h"
#include "VxText.h"

// Runs the library's JNI entry points in this process against function tables filled by hand.
// FakeJava holds the tables, records what is asked of it and tracks the strings and characters
// still held. The fixture clears the JavaCall handler and runs JNI_OnLoad, after which cpCallJava
// and cpCallJavaSimple reach the fake machine. Tests send texts out through those two and in
// through CallC, which hands them to the inbox receiver. TearDown puts the earlier handler back.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);
extern "C" jstring Java_com_quorlin_NativeInterface_CallC(JNIEnv* env, jclass type, jstring command,
                                                          jstring argument);

namespace {

// The table entries are lambdas without captures, as plain function pointers require, so they find
// their object through self and only one FakeJava can be in use at a time. A string reference is
// really a pointer to a std::string on the heap. Entries not filled here stay null, so a JNI
// function newly used by the entry code must be added or the call crashes.
struct FakeJava {
    FakeJava()
    {
        table.FindClass = [](JNIEnv*, const char* name) -> jclass {
            self->classLookups.push_back(name);
            if (std::string(name) != "com/quorlin/NativeInterface") {
                // As in a real machine, a failed lookup returns null and leaves an exception
                // pending until it is cleared.
                self->exception = true;
                return nullptr;
            }
            return reinterpret_cast<jclass>(&self->bridgeClass);
        };
        table.ExceptionCheck = [](JNIEnv*) -> jboolean { return self->exception ? JNI_TRUE : JNI_FALSE; };
        table.ExceptionClear = [](JNIEnv*) { self->exception = false; };
        table.ExceptionDescribe = [](JNIEnv*) {};
        table.NewGlobalRef = [](JNIEnv*, jobject object) -> jobject { return object; };
        table.DeleteLocalRef = [](JNIEnv*, jobject object) {
            // Only strings are in live, so deleting a class reference does nothing and a second
            // delete of the same string does not free it twice.
            if (self->live.erase(object)) delete reinterpret_cast<std::string*>(object);
        };
        table.GetStaticMethodID = [](JNIEnv*, jclass, const char* name, const char* signature) -> jmethodID {
            self->methodLookups.push_back(std::string(name) + signature);
            if (self->methodMissing) {
                self->exception = true;
                return nullptr;
            }
            return reinterpret_cast<jmethodID>(&self->method);
        };
        // The CallStaticObjectMethod wrapper in jni.h forwards to this va_list form, so one entry
        // serves both.
        table.CallStaticObjectMethodV = [](JNIEnv*, jclass, jmethodID, va_list args) -> jobject {
            // Taken in separate statements because the two must come off the list in order, which
            // a single expression would not ensure.
            jstring first = va_arg(args, jstring);
            jstring second = va_arg(args, jstring);
            self->calls.push_back(self->textOf(first) + "|" + self->textOf(second));
            if (self->throws) {
                self->exception = true;
                return nullptr;
            }
            if (self->nullAnswer) return nullptr;
            return self->newString("answer:" + self->textOf(first));
        };
        table.NewStringUTF = [](JNIEnv*, const char* text) -> jstring { return self->newString(text); };
        table.GetStringUTFChars = [](JNIEnv*, jstring value, jboolean*) -> const char* {
            // Goes up here and down on release, so anything but zero at the end means a missing or
            // extra release.
            ++self->heldCharacters;
            return reinterpret_cast<std::string*>(value)->c_str();
        };
        table.ReleaseStringUTFChars = [](JNIEnv*, jstring, const char*) { --self->heldCharacters; };
        env.functions = &table;

        vmTable.GetEnv = [](JavaVM*, void** out, jint) -> jint {
            if (self->detached) return JNI_EDETACHED;
            *out = &self->env;
            return JNI_OK;
        };
        vmTable.AttachCurrentThread = [](JavaVM*, void** out, void*) -> jint {
            ++self->attached;
            self->detached = false;
            *out = &self->env;
            return JNI_OK;
        };
        vm.functions = &vmTable;
        self = this;
    }

    ~FakeJava()
    {
        for (jobject object : live) delete reinterpret_cast<std::string*>(object);
        self = nullptr;
    }

    jstring newString(const std::string& text)
    {
        std::string* s = new std::string(text);
        live.insert(reinterpret_cast<jobject>(s));
        return reinterpret_cast<jstring>(s);
    }

    std::string textOf(jstring value) { return value ? *reinterpret_cast<std::string*>(value) : "<null>"; }

    static FakeJava* self;
    JNINativeInterface_ table{};
    JNIEnv env{};
    JNIInvokeInterface_ vmTable{};
    JavaVM vm{};
    int bridgeClass = 0;
    int method = 0;
    bool exception = false;
    bool methodMissing = false;
    bool throws = false;
    bool nullAnswer = false;
    bool detached = false;
    int attached = 0;
    int heldCharacters = 0;
    std::set<jobject> live;
    std::vector<std::string> classLookups, methodLookups, calls;
};

FakeJava* FakeJava::self = nullptr;

class NativeInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With the old handler gone, the one the tests use has to come from JNI_OnLoad.
        saved = engine::JavaCall::setHandler({});
        ASSERT_EQ(JNI_VERSION_1_6, JNI_OnLoad(&java.vm, nullptr));
        // Drops the lookup made on load, so a test sees only later ones.
        java.classLookups.clear();
    }
    void TearDown() override
    {
        // Done before java is destroyed, because the handler set on load leads to its tables.
        engine::JavaCall::setHandler(saved);
        // The receivers set by the tests capture locals that no longer exist here.
        VxJavaInbox::shared()->reset();
    }

    FakeJava java;
    engine::JavaCall::Handler saved;
};

TEST_F(NativeInterfaceTest, IncomingCommandIsHandedToTheInboxAndAnsweredEmpty)
{
    std::vector<std::string> received;
    VxJavaInbox::shared()->setReceiver([&](const std::string& command, const std::string& argument) {
        received.push_back(command + ":" + argument);
        return std::string();
    });
    jstring answer = Java_com_quorlin_NativeInterface_CallC(&java.env, nullptr, java.newString("LoginSuccess"),
                                                           java.newString("0"));
    EXPECT_EQ("", java.textOf(answer));
    EXPECT_EQ((std::vector<std::string>{"LoginSuccess:0"}), received);
    EXPECT_EQ(0, java.heldCharacters);
    // Null strings must be handled before GetStringUTFChars, whose fake would dereference them.
    Java_com_quorlin_NativeInterface_CallC(&java.env, nullptr, nullptr, nullptr);
    EXPECT_EQ("", received.back().substr(0, received.back().find(':')));
}

TEST_F(NativeInterfaceTest, OutgoingCommandCallsTheStaticMethodAndReturnsEveryReference)
{
    EXPECT_EQ("answer:GetUserId", cpCallJavaSimple("GetUserId", ""));
    EXPECT_TRUE(java.classLookups.empty()) << "the bridge class was looked up once, on load";
    EXPECT_EQ((std::vector<std::string>{"NativeInvoke(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"}),
              java.methodLookups);
    EXPECT_EQ((std::vector<std::string>{"GetUserId|"}), java.calls);
    // Command, argument and answer each became a string reference, and all three must be gone.
    EXPECT_TRUE(java.live.empty()) << java.live.size() << " references left";
    EXPECT_EQ(0, java.heldCharacters);
}

TEST_F(NativeInterfaceTest, MissingClassMethodOrAThrownExceptionGiveTheEmptyAnswer)
{
    kwtest::LogCapture log;
    EXPECT_EQ("", cpCallJava("com.quorlin.Missing", "NativeInvoke", "a", "b"));
    EXPECT_EQ((std::vector<std::string>{"com/quorlin/Missing"}), java.classLookups);
    EXPECT_FALSE(java.exception);
    java.methodMissing = true;
    EXPECT_EQ("", cpCallJavaSimple("GetUserId", ""));
    EXPECT_FALSE(java.exception);
    // Each switch is turned off before the next is used, so the call gets one stage further before
    // it fails.
    java.methodMissing = false;
    java.throws = true;
    EXPECT_EQ("", cpCallJavaSimple("GetUserId", ""));
    EXPECT_FALSE(java.exception);
    java.throws = false;
    java.nullAnswer = true;
    EXPECT_EQ("", cpCallJavaSimple("GetUserId", ""));
    EXPECT_TRUE(log.contains("class com.quorlin.Missing not found"));
    EXPECT_TRUE(log.contains("method com.quorlin.NativeInterface.NativeInvoke"));
    EXPECT_TRUE(java.live.empty());
}

// The machine's strings are modified UTF-8; texts from outside may hold characters beyond
// U+FFFF, zero bytes or malformed bytes.
TEST_F(NativeInterfaceTest, TextsCrossInTheMachinesOwnUtf8Form)
{
    const std::string emoji = "\xF0\x9F\x98\x80";              // U+1F600
    const std::string emojiHalves = "\xED\xA0\xBD\xED\xB8\x80"; // its two UTF-16 halves
    const std::string replacement = "\xEF\xBF\xBD";             // U+FFFD
    // U+1F600 less 0x10000 is 0xF600, which splits into the halves D83D and DE00, each written in
    // three bytes. Outgoing malformed bytes become one U+FFFD apiece, so the three bytes of a lone
    // half give three. The text with a zero byte needs its explicit length of 3, as the literal
    // alone would end at the zero.
    struct Case {
        std::string text;
        std::string sent;
    } cases[] = {
        {"plain ###Arial###12", "plain ###Arial###12"},
        {"a" + emoji + "主", "a" + emojiHalves + "主"},
        {std::string("a\0b", 3), "a\xC0\x80" "b"},
        {"x\xFF" "y", "x" + replacement + "y"},
        {"\xC0\xAF", replacement + replacement},          // an overlong slash
        {"\xED\xA0\xBD", replacement + replacement + replacement}, // a lone half is no UTF-8
        {"cut\xE4\xB8", "cut" + replacement + replacement},
    };
    for (const Case& c : cases) {
        java.calls.clear();
        // The stand-in answers "answer:" and the command's text as it received it.
        std::string answer = cpCallJava(VX_JAVA_BRIDGE_CLASS, VX_JAVA_BRIDGE_METHOD, c.text, "");
        ASSERT_EQ(1u, java.calls.size());
        EXPECT_EQ(c.sent + "|", java.calls[0]) << c.text;
        // The answer comes back as standard UTF-8: the halves are joined and C0 80 is a zero byte
        // again, while replacements stay, since the bytes they stand for are lost.
        std::string back = c.sent;
        VxStringReplace(back, emojiHalves, emoji);
        VxStringReplace(back, "\xC0\x80", std::string(1, '\0'));
        EXPECT_EQ("answer:" + back, answer) << c.text;
    }

    std::vector<std::string> received;
    VxJavaInbox::shared()->setReceiver([&](const std::string& command, const std::string& argument) {
        received.push_back(command + "|" + argument);
        return std::string();
    });
    // Coming in, a lone half is one whole unit of the machine's form and gives a single U+FFFD,
    // where such bytes going out gave three.
    Java_com_quorlin_NativeInterface_CallC(&java.env, nullptr, java.newString("Name" + emojiHalves),
                                           java.newString("\xED\xB8\x80" "z"));
    EXPECT_EQ((std::vector<std::string>{"Name" + emoji + "|" + replacement + "z"}), received);
}

TEST_F(NativeInterfaceTest, AThreadNotYetKnownToTheMachineIsAttached)
{
    // With GetEnv now answering JNI_EDETACHED, the call must attach the thread and go on with the
    // environment it gets from that.
    java.detached = true;
    EXPECT_EQ("answer:IsUsingWifi", cpCallJavaSimple("IsUsingWifi", ""));
    EXPECT_EQ(1, java.attached);
}

} // namespace

#endif
