// The desktop launcher: plays the host application around the game library. It starts the
// sample server in this process (or checks the one given), sets up the stand-in Java side,
// launches the library through its application delegate, steps frames on a virtual clock of
// 30 frames a second and follows a tour (HostTour). After each step it writes a picture of the
// screen and a log line into the output folder.
//
// The folders: the state folder keeps what a phone would keep between runs (the device's
// writable directory: settings and downloaded resources) and the in-process server's player
// files, so that a second run of the start-up road finds the lord of the first. A tour file
// runs on a state folder of its own inside it ("tours/NAME/", after the file's name), emptied
// when the tour starts, so that every tour starts from what it says (its lords) whatever ran
// before. A tour's relaunch step plays a second phone: the game ends and starts again under
// another device id, with that device's own folder beside the first one's, against the same
// server.
//
// The launcher keeps the run honest: a write to the state that the server or the device could
// not make fails the step it happened in, and a damaged file the server set aside is named on
// the console.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "HostFrameGate.h"
#include "HostTour.h"

namespace engine {
class Node;
class PictureRenderer;
} // namespace engine
class KwSampleServer;
class KwAppDelegate;

namespace host {

class HostJavaSide;

struct HostLauncherOptions {
    std::string serverUrl;   // empty: the sample server in this process
    std::string stateDir = "kwhost-state";
    std::string outDir = "kwhost-pictures";
    std::string tourFile;    // empty: the built-in start-up road
    std::string lordFile;    // the device's lord on the sample server, unless it has one
    // Lords of other devices that a tour relaunches as: device id, lord file.
    std::vector<std::pair<std::string, std::string>> otherLords;
    std::string resourceDir = KW_HOST_RESOURCES; // the packaged resources (art, static tables)
    std::string artFile = KW_HOST_ART_FILE;       // the stand-in art's sizes and kinds
    std::string deviceId = "desktop-0001";
    // The online configuration parameter "v1-3-config-android".
    std::string configParam = "test";
    bool usingWifi = true;
    bool quiet = false;      // no log lines of the library on the terminal
};

class HostLauncher {
public:
    // Exit codes of run().
    enum { OK = 0, STEP_FAILED = 1, USAGE = 2, SETUP_FAILED = 3 };

    explicit HostLauncher(const HostLauncherOptions& options);
    ~HostLauncher();
    HostLauncher(const HostLauncher&) = delete;
    HostLauncher& operator=(const HostLauncher&) = delete;

    int run();

    // What the last run found, for the terminal and for tests.
    const std::string& failure() const { return _failure; }
    double launchMilliseconds() const { return _launchMs; }

    // The demangled class name of a node ("KwGameLoadingScene").
    static std::string className(const engine::Node* node);
    // "" when the folder holds the packaged resources the game cannot start without (the
    // static tables), else a line that names the folder and what it lacks.
    static std::string resourcesProblem(const std::string& dir);
    // "" when the text is a server address the launcher can use (http://HOST[:PORT]), else why not.
    static std::string serverAddressProblem(const std::string& url);
    // The state folder a tour file runs on, inside the state folder: "tours/NAME/".
    static std::string tourStateDir(const std::string& stateDir, const std::string& tourFile);

private:
    // Reads the tour (or the built-in road), takes its lord steps out into the options and
    // checks what the command line and the files beside the tour ask; false with _failure set.
    bool _readTour();
    // Pictures and the tour log of an earlier run in the output folder would pass for this one's.
    void _clearOldOutput() const;
    // Empties the state folder a tour file runs on and makes it the run's.
    bool _freshTourState();
    bool _setUp();
    bool _checkServer();
    bool _launch();
    // Takes the running game down (the library's singletons and the Java side), leaving the
    // server, the output files and the clocks as they are.
    void _endGame();
    // The relaunch step: false with the reason when the next device cannot start.
    bool _relaunch(const std::string& device, std::string& why);
    // The writable folder of a device: "device/" for the default device, "device-ID/" for others.
    std::string _deviceDir(const std::string& deviceId) const;
    bool _runStep(std::size_t index, const TourStep& step);
    // The drag step: a finger from one point to the other, frame by frame.
    void _drag(const TourStep& step);
    // One frame of the virtual clock, once what the game asked of the servers and the Java side
    // has come back; waiting frames give the network a moment.
    void _frame(bool waiting);
    void _timeStandIns();
    bool _holds(const TourTarget& target) const;
    engine::Node* _find(const TourTarget& target) const;
    bool _picture(const std::string& file);
    void _log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void _tearDown();
    // The closing line of the process's peak memory (stand-in art and pictures included).
    // A new picture renderer, empty, with the launcher's clear colour and cache bound.
    void _freshRenderer();
    void _logPeakMemory();
    // Writes the frames that became fallback boxes since the last call into the log.
    void _logFallbacks();
    std::string _stateFile() const;
    // Notes the class of every game layer on the stage (windows, popups, dialogs, the scenes'
    // layers); written to screens.txt when the run ends.
    void _noteScreens(engine::Node* node);
    void _writeScreens();
    // Every log line of the library and the in-process server passes here (on any thread).
    void _watchLog(const std::string& line);
    // Keeps the first write to the state that could not be made (any thread).
    void _noteWriteFailure(const std::string& what);
    // The first failed write to the state, as its log line told it; "" while there is none.
    std::string _stateWriteFailure() const;
    // The files set aside as damaged below the server's state folder.
    std::vector<std::string> _damagedFiles() const;
    // Names on the console each damaged file that is not in the list from before.
    void _reportDamaged(const std::vector<std::string>& before);
    // The in-process server's second where the state folder's last run ended (or the first one).
    long long _savedServerSecond() const;
    void _saveServerSecond();

    HostLauncherOptions _options;
    std::vector<TourStep> _steps;
    // Closed while a frame is stepped: the in-process server and the Java side answer between
    // frames only (it outlives both). Its whole game seconds are their clock.
    HostFrameGate _gate;
    std::unique_ptr<KwSampleServer> _server;
    // The in-process server's clock when the game seconds were 0.
    long long _serverSecondAtLaunch = 0;
    std::unique_ptr<HostJavaSide> _java;
    std::unique_ptr<engine::PictureRenderer> _renderer;
    KwAppDelegate* _app = nullptr;
    std::FILE* _logFile = nullptr;
    std::FILE* _libraryLog = nullptr;
    std::string _resourceBase;
    std::string _failure;
    double _gameSeconds = 0;
    // The main thread's processor time spent inside the library (launch and frames), until the
    // start-up scene's first frame: what one core of a phone would spend on it.
    double _librarySeconds = 0;
    bool _startUpSeen = false;
    double _launchMs = -1;
    // The slowest frame of the tour, in processor time, counted from the first start-up frame
    // of each launch on (frames that take a picture aside), and the game second it ended at.
    bool _framesCounted = false;
    // Processor time spent drawing stand-in pictures for frames the art lacks.
    double _standInSeconds = 0;
    double _slowestFrameMs = 0;
    double _slowestFrameAt = 0;
    int _pictures = 0;
    int _picturesSinceRenewal = 0; // pictures the renderer drew since it was made
    std::size_t _fallbacksLogged = 0;
    // Each node class met on the stage: its name when it is one of the game's layers, else "".
    std::map<std::type_index, std::string> _classes;
    std::set<std::string> _screens;
    bool _logSinkSet = false;
    mutable std::mutex _watchMutex;
    std::string _writeFailure; // guarded by _watchMutex
};

} // namespace host
