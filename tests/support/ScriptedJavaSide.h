// A Java side for tests: while alive it answers every Java call of the engine, records each
// one (class, method, command, argument) in order, and answers from a table. A command with
// no entry answers the empty text; a command marked missing behaves like a method the Java
// side does not have. The previous handler comes back when it goes.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "JavaCall.h"

namespace kwtest {

class ScriptedJavaSide {
public:
    struct Call {
        std::string className;
        std::string methodName;
        std::string signature;
        std::string command;
        std::string argument;
    };

    ScriptedJavaSide();
    ~ScriptedJavaSide();
    ScriptedJavaSide(const ScriptedJavaSide&) = delete;
    ScriptedJavaSide& operator=(const ScriptedJavaSide&) = delete;

    // The answer to a command, whatever its argument.
    void answer(const std::string& command, const std::string& reply);
    // The answer to a command with this exact argument; it wins over the command's own answer.
    void answer(const std::string& command, const std::string& argument, const std::string& reply);
    // Calls of the command count as calls of a method that does not exist.
    void missing(const std::string& command);

    std::vector<Call> calls() const;
    // The arguments the command was sent with, in order.
    std::vector<std::string> arguments(const std::string& command) const;
    // The commands sent, in order.
    std::vector<std::string> commands() const;
    // The argument of the only call so far; fails the test when there is not exactly one.
    std::string onlyArgument(const std::string& command) const;
    void clear();

private:
    bool _handle(const engine::JavaCallRequest& request, std::string& reply);

    mutable std::mutex _mutex;
    std::vector<Call> _calls;
    std::map<std::string, std::string> _answers;
    std::map<std::pair<std::string, std::string>, std::string> _exactAnswers;
    std::map<std::string, bool> _missing;
    engine::JavaCall::Handler _previous;
};

} // namespace kwtest
