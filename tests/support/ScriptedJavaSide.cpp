/*
 * Puts a lambda on the engine's Java-call hook, so each call lands in _handle, which logs it and
 * picks a reply from the tables the test has filled. One mutex guards the log and the tables, so
 * calls and test code may run on different threads. The readers return copies, so a result in hand
 * does not change when later calls arrive.
 */
#include "ScriptedJavaSide.h"

#include <gtest/gtest.h>

namespace kwtest {

ScriptedJavaSide::ScriptedJavaSide()
{
    _previous = engine::JavaCall::setHandler(
        [this](const engine::JavaCallRequest& request, std::string& reply) { return _handle(request, reply); });
}

// Nested instances must go in reverse order of creation, since each puts back the handler it found
// when it was built.
ScriptedJavaSide::~ScriptedJavaSide() { engine::JavaCall::setHandler(_previous); }

void ScriptedJavaSide::answer(const std::string& command, const std::string& reply)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _answers[command] = reply;
}

void ScriptedJavaSide::answer(const std::string& command, const std::string& argument, const std::string& reply)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _exactAnswers[{command, argument}] = reply;
}

void ScriptedJavaSide::missing(const std::string& command)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _missing[command] = true;
}

bool ScriptedJavaSide::_handle(const engine::JavaCallRequest& request, std::string& reply)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Logged before any lookup, so a call of a missing command shows up in calls() too.
    _calls.push_back({request.className, request.methodName, request.signature, request.first, request.second});
    // A missing mark wins over both answer tables, and reply is left untouched.
    if (_missing.count(request.first)) return false;
    auto exact = _exactAnswers.find({request.first, request.second});
    if (exact != _exactAnswers.end()) {
        reply = exact->second;
        return true;
    }
    auto it = _answers.find(request.first);
    reply = it == _answers.end() ? std::string() : it->second;
    return true;
}

std::vector<ScriptedJavaSide::Call> ScriptedJavaSide::calls() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls;
}

std::vector<std::string> ScriptedJavaSide::arguments(const std::string& command) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> out;
    for (const Call& call : _calls) {
        if (call.command == command) out.push_back(call.argument);
    }
    return out;
}

std::vector<std::string> ScriptedJavaSide::commands() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> out;
    for (const Call& call : _calls) out.push_back(call.command);
    return out;
}

std::string ScriptedJavaSide::onlyArgument(const std::string& command) const
{
    // arguments() takes the mutex itself, so it must not be held here: std::mutex is not
    // recursive.
    std::vector<std::string> sent = arguments(command);
    EXPECT_EQ(1u, sent.size()) << "calls of " << command;
    // EXPECT_EQ lets the test run on after a failure, so zero calls still need a value; with
    // several calls the last argument is returned.
    return sent.empty() ? std::string() : sent.back();
}

void ScriptedJavaSide::clear()
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Empties the log only; answers and missing marks stay in force.
    _calls.clear();
}

} // namespace kwtest
