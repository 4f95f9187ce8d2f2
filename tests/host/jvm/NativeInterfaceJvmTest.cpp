// The Android entry code in the JDK's own virtual machine, started with -Xcheck:jni so that the
// machine checks every JNI call the library makes. The Java side is a small bridge class
// (tests/host/jvm/com/quorlin): NativeInterface loads libkwjni.so, whose load hook routes the
// engine's Java calls to NativeInterface.NativeInvoke; a driver class sends each pair of texts
// in through CallC and out through the library, from the Java main thread (the test's own) and
// from Java threads of its own, and compares every round trip. Texts are given here in UTF-8
// and reach the machine as UTF-16, so the library's own conversions are checked against
// independent ones.
#include <gtest/gtest.h>

#ifdef KW_JVM_FOUND

#include <dlfcn.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "JavaCall.h"
#include "VxJavaBridge.h"

// The machine raises and handles signals of its own and keeps memory for the life of the
// process, which the sanitizer build lets it do. The leak check at exit cannot read the
// thread-local storage of the machine's threads, so it leaves that out, and what the dynamic
// loader keeps for the machine's own libraries is not reported.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1"; }
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\nleak:_dl_map_object_deps\nleak:add_to_global_resize\n"
           "leak:dl-open.c\nleak:dl-deps.c\n";
}

namespace {

// --- UTF-8 and UTF-16, written here apart from the library's conversions

std::u16string utf16Of(const std::string& text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        unsigned length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        unsigned codePoint = length == 1 ? c : c & (0x7F >> length);
        for (unsigned k = 1; k < length; ++k) codePoint = (codePoint << 6) | (text[i + k] & 0x3F);
        i += length;
        if (codePoint >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(codePoint);
        }
    }
    return out;
}

std::string utf8Of(const std::u16string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned codePoint = text[i];
        if (codePoint >= 0xD800 && codePoint < 0xDC00 && i + 1 < text.size()) {
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (codePoint < 0x80) {
            out += static_cast<char>(codePoint);
        } else if (codePoint < 0x800) {
            out += static_cast<char>(0xC0 | (codePoint >> 6));
            out += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else if (codePoint < 0x10000) {
            out += static_cast<char>(0xE0 | (codePoint >> 12));
            out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (codePoint >> 18));
            out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
    }
    return out;
}

jstring javaString(JNIEnv* env, const std::string& text)
{
    std::u16string units = utf16Of(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string textOf(JNIEnv* env, jstring value)
{
    if (!value) return std::string();
    const jchar* units = env->GetStringChars(value, nullptr);
    std::u16string text(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(env->GetStringLength(value)));
    env->ReleaseStringChars(value, units);
    return utf8Of(text);
}

// --- the machine

// Everything the machine prints (its -Xcheck:jni warnings among it).
std::mutex outputMutex;
std::string machineOutput;

jint JNICALL captureOutput(FILE*, const char* format, va_list args)
{
    char line[4096];
    int length = std::vsnprintf(line, sizeof line, format, args);
    std::lock_guard<std::mutex> lock(outputMutex);
    machineOutput += line;
    return length;
}

std::string takeOutput()
{
    std::lock_guard<std::mutex> lock(outputMutex);
    std::string out;
    out.swap(machineOutput);
    return out;
}

// The driver's native methods: out through the library, once or count times in one call.
jstring JNICALL callOut(JNIEnv* env, jclass, jstring command, jstring argument)
{
    return javaString(env, cpCallJavaSimple(textOf(env, command), textOf(env, argument)));
}

jstring JNICALL callOutMany(JNIEnv* env, jclass, jstring command, jstring argument, jint count)
{
    std::string first = textOf(env, command);
    std::string second = textOf(env, argument);
    std::string answer;
    for (jint i = 0; i < count; ++i) answer = cpCallJavaSimple(first, second);
    return javaString(env, answer);
}

JavaVM* machine = nullptr;
JNIEnv* mainEnv = nullptr; // the test's thread, the one that started the machine
jclass driver = nullptr;
std::string startFailure;

void startMachine()
{
    void* library = dlopen(KW_JVM_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    if (!library) {
        startFailure = std::string("cannot open ") + KW_JVM_LIBRARY + ": " + dlerror();
        return;
    }
    using Create = jint (*)(JavaVM**, void**, void*);
    Create create = reinterpret_cast<Create>(dlsym(library, "JNI_CreateJavaVM"));
    if (!create) {
        startFailure = "no JNI_CreateJavaVM in " KW_JVM_LIBRARY;
        return;
    }
    std::string classPath = std::string("-Djava.class.path=") + KW_JVM_CLASSES;
    std::string jniLibrary = std::string("-Dkw.jni.library=") + KW_JNI_LIBRARY;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>(jniLibrary.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureOutput)},
    };
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    if (create(&machine, reinterpret_cast<void**>(&mainEnv), &args) != JNI_OK) {
        startFailure = "the Java virtual machine did not start";
        return;
    }
    // Loading the bridge class loads the library, whose load hook takes over the Java calls.
    jclass bridge = mainEnv->FindClass("com/quorlin/NativeInterface");
    jclass found = mainEnv->FindClass("com/quorlin/BridgeDriver");
    if (!bridge || !found) {
        mainEnv->ExceptionDescribe();
        mainEnv->ExceptionClear();
        startFailure = std::string("the bridge classes are not in ") + KW_JVM_CLASSES;
        return;
    }
    mainEnv->DeleteLocalRef(bridge);
    driver = static_cast<jclass>(mainEnv->NewGlobalRef(found));
    mainEnv->DeleteLocalRef(found);
    JNINativeMethod natives[] = {
        {const_cast<char*>("callOut"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"),
         reinterpret_cast<void*>(&callOut)},
        {const_cast<char*>("callOutMany"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;I)Ljava/lang/String;"),
         reinterpret_cast<void*>(&callOutMany)},
    };
    if (mainEnv->RegisterNatives(driver, natives, 2) != JNI_OK) startFailure = "the driver's natives did not register";
}

// The pairs the inbox received, with the answer CallC gives back to Java.
struct Inbox {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> pairs;

    void install()
    {
        VxJavaInbox::shared()->reset();
        VxJavaInbox::shared()->setReceiver([this](const std::string& command, const std::string& argument) {
            std::lock_guard<std::mutex> lock(mutex);
            pairs.emplace_back(command, argument);
            return "got:" + command + "|" + argument;
        });
    }
};

struct Pair {
    const char* what;
    std::string command;
    std::string argument;
};

// Chinese text, a zero byte, characters beyond U+FFFF (a CJK extension character and an
// emoji), an empty argument, an empty command.
const std::vector<Pair>& pairs()
{
    static const std::vector<Pair> all = {
        {"plain", "GetSystemInfo", "device_id"},
        {"Chinese", "VxMessageBox", "主公, 精力恢复满了~###确定"},
        {"zero byte", std::string("Copy\0Board", 10), std::string("a\0b\0", 4)},
        {"beyond U+FFFF", "MobClickLog", "\xF0\xA0\x80\x80 and \xF0\x9F\x98\x80"},
        {"empty argument", "activityFinish", ""},
        {"empty command", "", "lonely argument"},
    };
    return all;
}

jobjectArray javaArray(JNIEnv* env, bool commands)
{
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(pairs().size()), stringClass, nullptr);
    for (std::size_t i = 0; i < pairs().size(); ++i) {
        jstring text = javaString(env, commands ? pairs()[i].command : pairs()[i].argument);
        env->SetObjectArrayElement(array, static_cast<jsize>(i), text);
        env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(stringClass);
    return array;
}

class NativeInterfaceJvmTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!machine && startFailure.empty()) startMachine();
    }
    void SetUp() override
    {
        ASSERT_TRUE(startFailure.empty()) << startFailure;
        takeOutput();
        inbox.install();
    }
    void TearDown() override
    {
        VxJavaInbox::shared()->reset();
        // The checked machine warns of every JNI misuse it sees (a local reference kept, an
        // exception left pending, a text that is not modified UTF-8).
        std::string output = takeOutput();
        EXPECT_EQ(std::string::npos, output.find("WARNING")) << output;
        EXPECT_EQ(std::string::npos, output.find("FATAL")) << output;
    }
    // Calls a static driver method answering a text, from the test's thread.
    std::string drive(const char* method, const char* signature, ...)
    {
        jmethodID id = mainEnv->GetStaticMethodID(driver, method, signature);
        EXPECT_NE(nullptr, id) << method;
        if (!id) return "no such method";
        va_list args;
        va_start(args, signature);
        jstring answer = static_cast<jstring>(mainEnv->CallStaticObjectMethodV(driver, id, args));
        va_end(args);
        if (mainEnv->ExceptionCheck()) {
            mainEnv->ExceptionDescribe();
            mainEnv->ExceptionClear();
            return "exception thrown";
        }
        std::string text = textOf(mainEnv, answer);
        mainEnv->DeleteLocalRef(answer);
        return text;
    }

    Inbox inbox;
};

TEST_F(NativeInterfaceJvmTest, EveryTextGoesBothWaysFromTheJavaMainThread)
{
    jobjectArray commands = javaArray(mainEnv, true);
    jobjectArray arguments = javaArray(mainEnv, false);
    jstring noSuffix = mainEnv->NewStringUTF("");
    EXPECT_EQ("", drive("roundTrips", "([Ljava/lang/String;[Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                        commands, arguments, noSuffix));
    mainEnv->DeleteLocalRef(noSuffix);
    mainEnv->DeleteLocalRef(commands);
    mainEnv->DeleteLocalRef(arguments);

    ASSERT_EQ(pairs().size(), inbox.pairs.size());
    for (std::size_t i = 0; i < pairs().size(); ++i) {
        SCOPED_TRACE(pairs()[i].what);
        EXPECT_EQ(pairs()[i].command, inbox.pairs[i].first);
        EXPECT_EQ(pairs()[i].argument, inbox.pairs[i].second);
    }
}

TEST_F(NativeInterfaceJvmTest, EveryTextGoesBothWaysFromJavaThreadsOfItsOwn)
{
    const int threads = 4;
    const int rounds = 25;
    jobjectArray commands = javaArray(mainEnv, true);
    jobjectArray arguments = javaArray(mainEnv, false);
    EXPECT_EQ("", drive("roundTripsOnThreads", "([Ljava/lang/String;[Ljava/lang/String;II)Ljava/lang/String;",
                        commands, arguments, threads, rounds));
    mainEnv->DeleteLocalRef(commands);
    mainEnv->DeleteLocalRef(arguments);

    // Each thread's pairs arrive whole and in its own order.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> byThread;
    for (const auto& pair : inbox.pairs) {
        std::size_t mark = pair.first.rfind('#');
        ASSERT_NE(std::string::npos, mark) << pair.first;
        byThread[pair.first.substr(mark)].emplace_back(pair.first.substr(0, mark), pair.second);
    }
    ASSERT_EQ(static_cast<std::size_t>(threads), byThread.size());
    for (const auto& thread : byThread) {
        SCOPED_TRACE(thread.first);
        ASSERT_EQ(pairs().size() * rounds, thread.second.size());
        for (std::size_t i = 0; i < thread.second.size(); ++i) {
            const Pair& expected = pairs()[i % pairs().size()];
            EXPECT_EQ(expected.command, thread.second[i].first) << expected.what;
            EXPECT_EQ(expected.argument, thread.second[i].second) << expected.what;
        }
    }
}

TEST_F(NativeInterfaceJvmTest, ManyCallsOutInOneNativeCallKeepNoLocalReference)
{
    // The machine warns once the local references of one native call exceed their capacity:
    // a reference kept by each call out would pass it long before the last of these.
    for (const Pair& pair : pairs()) {
        SCOPED_TRACE(pair.what);
        jstring command = javaString(mainEnv, pair.command);
        jstring argument = javaString(mainEnv, pair.argument);
        EXPECT_EQ("", drive("manyCallsOut", "(Ljava/lang/String;Ljava/lang/String;I)Ljava/lang/String;", command,
                            argument, 300));
        mainEnv->DeleteLocalRef(command);
        mainEnv->DeleteLocalRef(argument);
    }
}

} // namespace

#else

TEST(NativeInterfaceJvmTest, NeedsAJdk)
{
    GTEST_SKIP() << "no JDK was found when the build was configured (javac, jni.h and libjvm.so): the native "
                    "entry was not run in a Java virtual machine";
}

#endif
