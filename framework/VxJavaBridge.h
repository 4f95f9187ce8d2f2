// The string-command bridge to the host application's Java side.
//
// Outgoing, every platform service is one command sent to the static Java method
// "NativeInvoke" of com.quorlin.NativeInterface with one argument text; the method answers
// with a text (the empty text when the Java side is missing or answers null). Several values
// of one argument are joined with "###" by VxJavaFields, which first shortens any "###" inside
// a value so that it cannot shift the later fields on the Java side.
//
// Incoming, the Java side calls the native entry with a command and an argument on a thread of
// its own. The entry hands the pair to VxJavaInbox, which passes it to the receiver the game
// installs (the game logic queues it for the main thread); pairs that arrive before a receiver
// is installed wait in the inbox and are passed on when it is.
#pragma once

#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// The Java class and method every outgoing command goes to.
#define VX_JAVA_BRIDGE_CLASS "com.quorlin.NativeInterface"
#define VX_JAVA_BRIDGE_METHOD "NativeInvoke"
#define VX_JAVA_BRIDGE_SIGNATURE "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"

// Calls the static method (command, argument) -> text of the class; the empty text when it is
// missing or answers null.
std::string cpCallJava(const char* className, const char* methodName, const std::string& first,
                       const std::string& second);
// cpCallJava with the bridge's class and method; every outgoing command goes through it.
std::string cpCallJavaSimple(const std::string& command, const std::string& argument);

// The fields joined with "###"; inside each field every "###" is replaced with "##" until
// none is left.
std::string VxJavaFields(std::initializer_list<std::string> fields);
std::string VxJavaField(std::string field);

class VxJavaInbox {
public:
    // Takes one incoming pair on a Java thread and answers it at once (with the empty text).
    using Receiver = std::function<std::string(const std::string& command, const std::string& argument)>;

    static VxJavaInbox* shared();

    // Installs the receiver of every later pair and passes it the pairs that waited, in order;
    // an empty receiver makes later pairs wait again.
    void setReceiver(Receiver receiver);
    // Called by the native entry, on any thread. Answers what the receiver answers, or the
    // empty text while the pair waits.
    std::string post(const std::string& command, const std::string& argument);
    // Pairs waiting for a receiver.
    std::size_t waiting() const;
    // Drops the receiver and every waiting pair.
    void reset();

private:
    VxJavaInbox() = default;

    mutable std::mutex _mutex;
    Receiver _receiver;
    std::vector<std::pair<std::string, std::string>> _waiting;
};
