/*
 * Answers the engine's Java calls on the calling thread and delivers events back on a thread of
 * its own. A call enters through _handle, which checks class, method and signature, and answer()
 * records and resolves it; some commands also raise() an event. _eventLoop takes events off the
 * queue in order, passes the gate and posts them to the inbox. _mutex guards the settings and the
 * command record, _eventMutex the queue, its flags and the gate pointer.
 */
#include "HostJavaSide.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "HostFrameGate.h"
#include "Log.h"
#include "TextMetrics.h"
#include "VxJavaBridge.h"

namespace host {

// The thread starts before this body runs. Its loop can use the queue, the flags and the gate at
// once because they are declared, and so constructed, before _eventThread.
HostJavaSide::HostJavaSide() : _eventThread(&HostJavaSide::_eventLoop, this)
{
    _previous = engine::JavaCall::setHandler(
        [this](const engine::JavaCallRequest& request, std::string& reply) { return _handle(request, reply); });
}

HostJavaSide::~HostJavaSide()
{
    // The previous handler is put back first, so new engine calls go there. Events already queued
    // are still delivered before the join returns, since the loop ends only on an empty queue.
    engine::JavaCall::setHandler(_previous);
    {
        std::lock_guard<std::mutex> lock(_eventMutex);
        _stopping = true;
    }
    _eventReady.notify_all();
    _eventThread.join();
}

void HostJavaSide::setBootClock(std::function<long long()> seconds)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _bootClock = std::move(seconds);
}

void HostJavaSide::setDeviceId(const std::string& id)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _deviceId = id;
}

void HostJavaSide::setVersionName(const std::string& name)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _versionName = name;
}

void HostJavaSide::setUsingWifi(bool wifi)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _usingWifi = wifi;
}

void HostJavaSide::setConfigParam(const std::string& name, const std::string& value)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _configParams[name] = value;
}

std::vector<HostJavaSide::Command> HostJavaSide::commands() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _commands;
}

bool HostJavaSide::_handle(const engine::JavaCallRequest& request, std::string& reply)
{
    if (request.className != VX_JAVA_BRIDGE_CLASS || request.methodName != VX_JAVA_BRIDGE_METHOD ||
        request.signature != VX_JAVA_BRIDGE_SIGNATURE) {
        engine::log("HostJavaSide: no method %s.%s%s", request.className.c_str(), request.methodName.c_str(),
                    request.signature.c_str());
        return false;
    }
    reply = answer(request.first, request.second);
    return true;
}

std::string HostJavaSide::answer(const std::string& command, const std::string& argument)
{
    std::unique_lock<std::mutex> lock(_mutex);
    _commands.push_back({command, argument});
    if (command == "GetSystemInfo") {
        if (argument == "device_id") return _deviceId;
        if (argument == "version_name") return _versionName;
        return std::string();
    }
    if (command == "IsUsingWifi") return _usingWifi ? "1" : "0";
    // The platform account of a desktop player is the device itself.
    if (command == "GetUserId") return _deviceId;
    if (command == "MobClickGetConfigParam") {
        auto found = _configParams.find(argument);
        return found == _configParams.end() ? std::string() : found->second;
    }
    // The clock is copied and called after the unlock, so it may call a setter here without a
    // deadlock on _mutex.
    std::function<long long()> bootClock = _bootClock;
    lock.unlock();

    if (command == "GetSystemBootTime") {
        if (bootClock) return std::to_string(bootClock());
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        return std::to_string(static_cast<long long>(now.tv_sec));
    }
    if (command == "MeasureStringWidth") return _measure(argument);
    if (command == "MKDir") {
        if (!_makeDirectories(argument)) engine::log("HostJavaSide: cannot create the directory %s", argument.c_str());
        return std::string();
    }
    if (command == "PlatformLogin") raise("LoginSuccess", "0");
    else if (command == "QmChekcVersion") raise("CheckUpdateResult", "no");
    else if (command == "MobClickUpdateConfig") raise("UpdateConfigSuccess", "");
    // The desktop's stand-in store pays every order it is handed.
    else if (command == "PurchaseGoods") raise("PurchasedResult", "success");
    return std::string();
}

std::string HostJavaSide::_measure(const std::string& argument)
{
    // text###font###size: the text may itself hold "##", so the fields are cut from the right.
    std::size_t sizeAt = argument.rfind("###");
    // For "Hi###F1###20" the size mark is at 7 and the font mark, sought from 4 backwards, at 2,
    // which gives Hi, F1 and 20. A size mark before 3 leaves no room for a font mark, and sizeAt -
    // 3 would wrap round.
    if (sizeAt == std::string::npos || sizeAt < 3) return "0";
    std::size_t fontAt = argument.rfind("###", sizeAt - 3);
    if (fontAt == std::string::npos) return "0";
    std::string text = argument.substr(0, fontAt);
    std::string font = argument.substr(fontAt + 3, sizeAt - fontAt - 3);
    float size = static_cast<float>(std::atof(argument.c_str() + sizeAt + 3));
    float width = engine::TextMetrics::shared()->lineWidth(text, font, size);
    return std::to_string(std::lround(width));
}

bool HostJavaSide::_makeDirectories(const std::string& path)
{
    if (path.empty()) return false;
    // Makes each prefix that ends at a slash, then the whole path: "/a/b" gives /a, then /a/b.
    // Starting at 1 skips a leading slash.
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/') continue;
        std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST also comes back for a plain file, so the full path is checked to be a directory.
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void HostJavaSide::raise(const std::string& command, const std::string& argument)
{
    {
        std::lock_guard<std::mutex> lock(_eventMutex);
        _events.emplace_back(command, argument);
    }
    _eventReady.notify_all();
}

void HostJavaSide::setGate(HostFrameGate* gate)
{
    std::lock_guard<std::mutex> lock(_eventMutex);
    _gate = gate;
}

void HostJavaSide::drainEvents()
{
    std::unique_lock<std::mutex> lock(_eventMutex);
    // An event leaves the queue before it is posted, so an empty queue alone does not mean done. A
    // closed gate keeps this waiting while an event is pending.
    _eventsDone.wait(lock, [this] { return _events.empty() && !_delivering; });
}

void HostJavaSide::_eventLoop()
{
    std::unique_lock<std::mutex> lock(_eventMutex);
    while (true) {
        _eventReady.wait(lock, [this] { return _stopping || !_events.empty(); });
        if (_events.empty() && _stopping) break;
        std::pair<std::string, std::string> event = std::move(_events.front());
        _events.pop_front();
        // Set under the same lock as the pop, so drainEvents() sees no gap between them. The lock
        // is then dropped for the gate and the post, and raise() can go on queueing meanwhile.
        _delivering = true;
        HostFrameGate* gate = _gate;
        lock.unlock();
        if (gate) gate->pass();
        // The same road a phone's Java thread takes into the library.
        VxJavaInbox::shared()->post(event.first, event.second);
        lock.lock();
        _delivering = false;
        _eventsDone.notify_all();
    }
    _eventsDone.notify_all();
}

} // namespace host
