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
#include "VxJavaBridge.h"

namespace {

JavaVM* gVirtualMachine = nullptr;
// The bridge class, looked up once while the class loader of the application is at hand.
jclass gBridgeClass = nullptr;

std::string textOf(JNIEnv* env, jstring value)
{
    if (!value) return std::string();
    const char* characters = env->GetStringUTFChars(value, nullptr);
    if (!characters) return std::string();
    std::string text(characters);
    env->ReleaseStringUTFChars(value, characters);
    return text;
}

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
    jstring first = env->NewStringUTF(request.first.c_str());
    jstring second = env->NewStringUTF(request.second.c_str());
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
    return env->NewStringUTF(answer.c_str());
}
