// The native side of the Java class com.quorlin.NativeInterface on the phone.
//
// Incoming: the Java side calls CallC(command, argument) on threads of its own; the entry copies
// both texts, hands the pair to the framework's inbox of Java commands (the game logic queues
// it for the main thread) and answers at once with what the inbox answers, the empty text.
//
// Outgoing: when the library is loaded, the engine's Java calls are routed to static Java
// methods through JNI, with the thread attached to the virtual machine where it is not yet.
#include <jni.h>

#include <string>

#include "JavaCall.h"
#include "Log.h"
#include "TextMetrics.h"
#include "VxJavaBridge.h"

namespace {

JavaVM* gVirtualMachine = nullptr;
// The bridge class, looked up once while the class loader of the application is at hand.
jclass gBridgeClass = nullptr;

// The machine's string functions speak "modified UTF-8": a zero byte is written C0 80, and a
// character beyond U+FFFF is its two UTF-16 halves of three bytes each. A checked machine
// aborts on anything else, so texts from outside (names, mails, feedback) are converted on the
// way in and out; a malformed byte becomes U+FFFD.
std::string toModifiedUtf8(const std::string& text)
{
    static const unsigned kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0) {
            out += "\xC0\x80";
            ++i;
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        std::size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        unsigned codePoint = c & (0x7F >> length);
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        valid = valid && codePoint >= kSmallest[length] && codePoint <= 0x10FFFF &&
                (codePoint < 0xD800 || codePoint > 0xDFFF);
        if (!valid) {
            engine::utf8Append(out, 0xFFFD);
            ++i;
            continue;
        }
        if (codePoint >= 0x10000) {
            engine::utf8Append(out, 0xD800 + ((codePoint - 0x10000) >> 10));
            engine::utf8Append(out, 0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            out.append(text, i, length);
        }
        i += length;
    }
    return out;
}

// The UTF-16 unit of a three-byte sequence starting with ED (a surrogate half), else 0.
unsigned surrogateAt(const unsigned char* p)
{
    if (p[0] != 0xED || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) return 0;
    unsigned unit = 0xD000 | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
    return unit >= 0xD800 ? unit : 0;
}

std::string fromModifiedUtf8(const char* characters)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(characters);
    std::string out;
    while (*p) {
        if (p[0] == 0xC0 && p[1] == 0x80) {
            out += '\0';
            p += 2;
            continue;
        }
        // p[1] and p[2] are read only while the bytes before them are not the terminator.
        unsigned high = p[1] && p[2] ? surrogateAt(p) : 0;
        if (!high) {
            out += static_cast<char>(*p++);
            continue;
        }
        unsigned low = high < 0xDC00 && p[3] && p[4] && p[5] ? surrogateAt(p + 3) : 0;
        if (low < 0xDC00) {
            engine::utf8Append(out, 0xFFFD);
            p += 3;
            continue;
        }
        unsigned codePoint = 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
        engine::utf8Append(out, codePoint);
        p += 6;
    }
    return out;
}

std::string textOf(JNIEnv* env, jstring value)
{
    if (!value) return std::string();
    const char* characters = env->GetStringUTFChars(value, nullptr);
    if (!characters) return std::string();
    std::string text = fromModifiedUtf8(characters);
    env->ReleaseStringUTFChars(value, characters);
    return text;
}

jstring javaText(JNIEnv* env, const std::string& text) { return env->NewStringUTF(toModifiedUtf8(text).c_str()); }

std::string slashed(std::string className)
{
    for (char& c : className) {
        if (c == '.') c = '/';
    }
    return className;
}

// The environment of the calling thread; attaches the thread when it is not attached yet.
JNIEnv* environment()
{
    if (!gVirtualMachine) return nullptr;
    JNIEnv* env = nullptr;
    jint state = gVirtualMachine->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_EDETACHED) {
        if (gVirtualMachine->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    } else if (state != JNI_OK) {
        return nullptr;
    }
    return env;
}

bool clearedException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

bool callStatic(const engine::JavaCallRequest& request, std::string& answer)
{
    JNIEnv* env = environment();
    if (!env) {
        engine::log("JavaCall: no Java virtual machine for %s.%s", request.className.c_str(),
                    request.methodName.c_str());
        return false;
    }
    std::string name = slashed(request.className);
    jclass type = nullptr;
    bool local = false;
    if (gBridgeClass && request.className == VX_JAVA_BRIDGE_CLASS) {
        type = gBridgeClass;
    } else {
        type = env->FindClass(name.c_str());
        local = true;
    }
    // A failed lookup leaves an exception pending: it is cleared before anything else.
    bool thrown = clearedException(env);
    if (!type || thrown) {
        engine::log("JavaCall: class %s not found", request.className.c_str());
        if (local && type) env->DeleteLocalRef(type);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(type, request.methodName.c_str(), request.signature.c_str());
    thrown = clearedException(env);
    if (!method || thrown) {
        engine::log("JavaCall: method %s.%s%s not found", request.className.c_str(), request.methodName.c_str(),
                    request.signature.c_str());
        if (local) env->DeleteLocalRef(type);
        return false;
    }
    jstring first = javaText(env, request.first);
    jstring second = javaText(env, request.second);
    jstring reply = static_cast<jstring>(env->CallStaticObjectMethod(type, method, first, second));
    bool failed = clearedException(env);
    env->DeleteLocalRef(first);
    env->DeleteLocalRef(second);
    answer = failed ? std::string() : textOf(env, reply);
    if (reply) env->DeleteLocalRef(reply);
    if (local) env->DeleteLocalRef(type);
    return true;
}

} // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    gVirtualMachine = vm;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    jclass bridge = env->FindClass(slashed(VX_JAVA_BRIDGE_CLASS).c_str());
    if (bridge) {
        gBridgeClass = static_cast<jclass>(env->NewGlobalRef(bridge));
        env->DeleteLocalRef(bridge);
    } else {
        env->ExceptionClear();
    }
    engine::JavaCall::setHandler(callStatic);
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT jstring JNICALL Java_com_quorlin_NativeInterface_CallC(JNIEnv* env, jclass, jstring command,
                                                                           jstring argument)
{
    std::string answer = VxJavaInbox::shared()->post(textOf(env, command), textOf(env, argument));
    return javaText(env, answer);
}
