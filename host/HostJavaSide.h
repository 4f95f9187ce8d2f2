// The desktop stand-in for the Android application's Java side. Installed as the engine's
// Java-call handler, it answers the bridge's commands the way a phone would: a device id and a
// version name for "GetSystemInfo", the device id again as the platform's "GetUserId", text widths for "MeasureStringWidth" from the engine's
// text-metrics provider (so the game's layout agrees with its labels), "MKDir" creates the
// directories, "IsUsingWifi" says yes (or no, when set), "MobClickGetConfigParam" gives the online
// parameters set here, "GetSystemBootTime" reads the machine's monotonic clock (or the clock it is given).
// Every command is recorded; the others are answered with the empty text.
//
// The platform's slow answers come back the way the phone sends them: on a thread of the host's
// own, through the native entry's inbox. A login answers "LoginSuccess" with "0", a version
// check "CheckUpdateResult" with "no", a refresh of the online parameters "UpdateConfigSuccess".
// Given a frame gate, the thread hands an event to the library only while the gate is open.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "JavaCall.h"

namespace host {

class HostFrameGate;

class HostJavaSide {
public:
    struct Command {
        std::string command;
        std::string argument;
    };

    // Installs itself as the engine's Java side; the previous handler returns when it goes.
    HostJavaSide();
    ~HostJavaSide();
    HostJavaSide(const HostJavaSide&) = delete;
    HostJavaSide& operator=(const HostJavaSide&) = delete;

    void setDeviceId(const std::string& id);
    void setVersionName(const std::string& name);
    void setUsingWifi(bool wifi);
    // The value "MobClickGetConfigParam" answers for an online configuration parameter.
    void setConfigParam(const std::string& name, const std::string& value);
    // Seconds "GetSystemBootTime" answers instead of the monotonic clock's (a launcher's
    // frame clock); an empty function gives the monotonic clock back.
    void setBootClock(std::function<long long()> seconds);

    // The gate every later event passes before it is handed to the library (null: none). It
    // must outlive the Java side, and be open when the Java side goes.
    void setGate(HostFrameGate* gate);
    // Sends a command to the library through the native entry, from the host's event thread.
    void raise(const std::string& command, const std::string& argument);
    // Waits until every raised command has been handed to the library.
    void drainEvents();

    std::vector<Command> commands() const;

    // The answer to one outgoing command (what the handler gives the engine).
    std::string answer(const std::string& command, const std::string& argument);

private:
    bool _handle(const engine::JavaCallRequest& request, std::string& reply);
    void _eventLoop();
    static bool _makeDirectories(const std::string& path);
    static std::string _measure(const std::string& argument);

    mutable std::mutex _mutex;
    std::vector<Command> _commands;
    std::string _deviceId = "desktop-0001";
    std::string _versionName = "1.0.0";
    bool _usingWifi = true;
    std::map<std::string, std::string> _configParams;
    std::function<long long()> _bootClock;

    std::mutex _eventMutex;
    std::condition_variable _eventReady;
    std::condition_variable _eventsDone;
    std::deque<std::pair<std::string, std::string>> _events;
    bool _delivering = false;
    bool _stopping = false;
    HostFrameGate* _gate = nullptr; // guarded by _eventMutex
    std::thread _eventThread;

    engine::JavaCall::Handler _previous;
};

} // namespace host
