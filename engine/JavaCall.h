// The engine's door to the host application's Java side: a call of a static Java method by
// class name, method name and signature with two text arguments, answering a text. On the
// phone the handler speaks JNI; on the desktop the host installs one that plays the Java side,
// and tests install a scripted one. With no handler installed every method counts as missing.
#pragma once

#include <functional>
#include <string>

namespace engine {

struct JavaCallRequest {
    std::string className;  // dotted, "com.quorlin.NativeInterface"
    std::string methodName; // "NativeInvoke"
    std::string signature;  // "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"
    std::string first;
    std::string second;
};

class JavaCall {
public:
    // Answers one call: false when the class or method does not exist (the handler logs why);
    // true with the answer otherwise (a null Java answer is the empty text).
    using Handler = std::function<bool(const JavaCallRequest& request, std::string& answer)>;

    // Installs the handler for every later call and returns the one it replaces; an empty
    // handler leaves the Java side missing.
    static Handler setHandler(Handler handler);
    static bool hasHandler();

    // Calls the static method; false (answer emptied, a log line) when it cannot be found.
    static bool callStaticStringMethod(const JavaCallRequest& request, std::string& answer);
};

} // namespace engine
