#include "HostLauncher.h"

#include <cxxabi.h>
#include <dirent.h>
#include <ftw.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <typeinfo>

#include <cjson/cJSON.h>
#include <httplib.h>

#include "Engine.h"
#include "HostJavaSide.h"
#include "HostStandInArt.h"
#include "LabelBMFont.h"
#include "KwRpcCore.h"
#include "KwSampleServer.h"
#include "PictureRenderer.h"
#include "VxAsync.h"
#include "VxNetwork.h"
#include "VxResource.h"
#include "VxTime.h"
#include "logic/KwLogic.h"
#include "logic/KwRequestParams.h"
#include "city/KwMainUI.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "shell/KwAppDelegate.h"
#include "shell/KwFarsight.h"
#include "shell/KwNotificationManager.h"
#include "shell/KwUIManager.h"
#include "shell/KwGameLoadingScene.h"

namespace host {

namespace {

constexpr float FRAME_SECONDS = 1.0f / 30;
// The scene the road starts on, and the one it ends in.
const char* const START_UP_SCENE = "KwGameLoadingScene";
// The online parameter the start-up scene reads.
const char* const CONFIG_PARAM = "v1-3-config-android";
// The desktop phone's time of day when the game starts, in seconds after midnight: an evening
// (the city under its night sky), whenever the launcher runs.
const int LAUNCH_TIME_OF_DAY = 22 * 3600;
// The in-process server's clock on a new state folder: 1 March 2026, 22:00 UTC, an evening as
// on the phone. Its dates (an activity's period) then read the same on any day the launcher runs.
const long long FIRST_SERVER_SECOND = 1772402400;
// Where a state folder keeps the in-process server's clock between runs.
const char* const SERVER_CLOCK_FILE = "server-clock.txt";

bool makeDirectories(const std::string& path)
{
    if (path.empty()) return false;
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/') continue;
        std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The calling thread's processor time: a loaded machine's other processes do not count in it.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The slowest frame a tour may take once the start-up scene shows: one frame at 30 a second.
const double SLOWEST_FRAME_TARGET_MS = 33;
const double LAUNCH_TARGET_MS = 100;
// The peak memory a run may take, the stand-in art and the pictures' own included.
const double PEAK_MEMORY_TARGET_MB = 100;
// Pictures after which the launcher starts a new picture renderer and lets go of the stand-ins
// that nothing shows: the memory a long tour keeps stays that of a few screens.
const int RENDERER_RENEWAL = 4;
// What the picture renderer may keep of the textures it converted for earlier draws: a
// screen's worth of stand-in boxes converted all at once would hold every one of them twice
// in the frame that takes its picture; beyond this they are converted again when drawn.
const std::size_t RENDERER_CACHE_BYTES = std::size_t(16) << 20;

// The files of a run's output folder besides its pictures.
const char* const LOG_FILE = "tour.log";
const char* const LIBRARY_LOG_FILE = "library.log";
const char* const SCREENS_FILE = "screens.txt";

// A picture's name as the launcher gives it: "NN-WORD.png" of a step, in the folder itself.
bool isPictureName(const std::string& file)
{
    std::size_t digits = file.find_first_not_of("0123456789");
    if (digits < 2 || digits == std::string::npos || file[digits] != '-') return false;
    return file.size() > digits + 5 && file.compare(file.size() - 4, 4, ".png") == 0 && file.find('/') == std::string::npos;
}

std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string describe(const TourTarget& target)
{
    switch (target.kind) {
    case TourTarget::TAG: return "node of tag " + std::to_string(target.tag);
    case TourTarget::FRAME: return "sprite of frame " + target.name;
    case TourTarget::SCENE: return "scene " + target.name;
    case TourTarget::POINT: break;
    }
    char text[64];
    std::snprintf(text, sizeof text, "point %g, %g", target.x, target.y);
    return text;
}

// A picture's file name part from a step: letters, digits and a few signs only.
std::string fileWord(const std::string& text)
{
    std::string out;
    for (char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (plain) out += c;
        else if (!out.empty() && out.back() != '-') out += '-';
        if (out.size() >= 40) break;
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out.empty() ? "step" : out;
}

void collect(engine::Node* node, const std::function<bool(engine::Node*)>& match, engine::Node*& last)
{
    if (!node->isVisible()) return;
    if (match(node)) last = node;
    for (engine::Node* child : node->getChildren()) collect(child, match, last);
}

// The log lines by which the sample server and the device's files tell of a write to the
// state that they could not make.
bool tellsOfAFailedWrite(const std::string& line)
{
    static const char* const starts[] = {
        "server: cannot write a file in ",            // player, account and order files
        "server: the seeded lord could not be saved", // a tour's lord
        "UserDefault: writing ",                      // the device's stored settings
        "VxFileWrite: ",                              // what the game writes into its folder
    };
    for (const char* start : starts)
        if (line.compare(0, std::strlen(start), start) == 0) return true;
    return false;
}

int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

// Removes a folder with everything in it; true when it is gone (or never was).
bool removeTree(const std::string& path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT;
    return ::nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

// Every file below a folder whose name tells that it was set aside as damaged, by full path.
void collectDamaged(const std::string& dir, int depth, std::vector<std::string>& out)
{
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) return;
    while (const dirent* entry = ::readdir(folder)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::string path = dir + "/" + name;
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0) continue;
        if (S_ISDIR(info.st_mode)) {
            if (depth > 0) collectDamaged(path, depth - 1, out);
        } else if (name.find(".damaged") != std::string::npos) {
            out.push_back(path);
        }
    }
    ::closedir(folder);
}

// "FILE: line L, column C: not JSON" when a file that can be read is no JSON text (where the
// reader stopped), else "".
std::string jsonSyntaxProblem(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::string(); // the server's check names a file it cannot read
    std::ostringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    const char* end = nullptr;
    cJSON* root = cJSON_ParseWithLengthOpts(text.c_str(), text.size(), &end, false);
    if (root) {
        cJSON_Delete(root);
        return std::string();
    }
    std::size_t at = end && end >= text.c_str() ? std::min<std::size_t>(end - text.c_str(), text.size()) : 0;
    int line = 1, column = 1;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) {
            ++column; // a character, not a byte of one
        }
    }
    return file + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": not JSON";
}

// Why a server address could not be reached, in a user's words: the host unknown, the
// connection refused or timed out, or what the transfer said.
std::string reachProblem(const std::string& url, httplib::Error error)
{
    std::string rest = url.substr(std::strlen("http://"));
    std::size_t colon = rest.rfind(':');
    std::string host = rest.substr(0, colon), port = colon == std::string::npos ? "80" : rest.substr(colon + 1);
    if (error == httplib::Error::ConnectionTimeout) return "the connection timed out (after 3 seconds)";
    if (error != httplib::Error::Connection) return httplib::to_string(error);
    addrinfo hints{}, *found = nullptr;
    hints.ai_socktype = SOCK_STREAM;
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found) return "the host " + host + " is not found";
    std::string why = "the connection failed";
    int sock = ::socket(found->ai_family, found->ai_socktype, found->ai_protocol);
    if (sock >= 0) {
        timeval limit{3, 0};
        ::setsockopt(sock, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        if (::connect(sock, found->ai_addr, found->ai_addrlen) != 0) {
            if (errno == ECONNREFUSED) why = "the connection was refused (nothing listens on port " + port + ")";
            else if (errno == ETIMEDOUT || errno == EINPROGRESS || errno == EAGAIN)
                why = "the connection timed out (after 3 seconds)";
            else why = std::string("the connection failed: ") + std::strerror(errno);
        }
        ::close(sock);
    }
    ::freeaddrinfo(found);
    return why;
}

engine::Rect worldBox(const engine::Node* node)
{
    engine::Size size = node->getContentSize();
    return node->nodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
}

} // namespace

HostLauncher::HostLauncher(const HostLauncherOptions& options) : _options(options) {}

HostLauncher::~HostLauncher() { _tearDown(); }

std::string HostLauncher::className(const engine::Node* node)
{
    if (!node) return std::string();
    const char* mangled = typeid(*node).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

void HostLauncher::_log(const char* format, ...)
{
    char line[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::printf("kwhost: %s\n", line);
    std::fflush(stdout);
    if (_logFile) {
        std::fprintf(_logFile, "%s\n", line);
        std::fflush(_logFile);
    }
}

int HostLauncher::run()
{
    _clearOldOutput();
    if (!_readTour()) {
        std::fprintf(stderr, "kwhost: %s\n", _failure.c_str());
        return USAGE;
    }
    if (!_setUp() || !_checkServer() || !_launch()) {
        // A write to the state that could not be made fails the run as a step would.
        int code = SETUP_FAILED;
        std::string written = _stateWriteFailure();
        if (!written.empty()) {
            _failure = "before the tour: a write to the state failed: " + written;
            code = STEP_FAILED;
        }
        std::fprintf(stderr, "kwhost: %s\n", _failure.c_str());
        _log("FAILED before the tour: %s", _failure.c_str());
        _log("pictures in %s", _options.outDir.c_str());
        _tearDown();
        return code;
    }
    int code = OK;
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        if (!_runStep(i, _steps[i])) {
            code = STEP_FAILED;
            break;
        }
    }
    std::string written = _stateWriteFailure();
    if (code == OK && !written.empty()) {
        // In the frame of the last step's picture.
        _failure = "after the last step: a write to the state failed: " + written;
        _log("FAILED %s", _failure.c_str());
        code = STEP_FAILED;
    }
    if (code == OK) {
        _log("the tour's last step (%zu) was reached after %.2f game seconds", _steps.size(), _gameSeconds);
        std::string state = _stateFile();
        if (!state.empty()) _log("player state: %s", state.c_str());
    } else {
        std::fprintf(stderr, "kwhost: %s\n", _failure.c_str());
    }
    _logFallbacks();
    _log("%zu frames drawn as fallback boxes (not in %s)", HostStandInArt::fallbackFrames().size(),
         _options.artFile.c_str());
    _log("slowest frame after the start-up scene showed (pictures aside): %.1f ms of one core, at %.2f game seconds (target: at "
         "most %.0f ms) %s",
         _slowestFrameMs, _slowestFrameAt, SLOWEST_FRAME_TARGET_MS,
         _slowestFrameMs <= SLOWEST_FRAME_TARGET_MS ? "met" : "MISSED");
    _logPeakMemory();
    _log("pictures and log in %s", _options.outDir.c_str());
    _tearDown();
    return code;
}

bool HostLauncher::_readTour()
{
    std::string error;
    if (_options.tourFile.empty()) {
        if (!HostTour::parse(HostTour::defaultTourText(), _steps, error)) error = "the built-in tour: " + error;
        for (TourStep& step : _steps) step.line = 0;
    } else {
        HostTour::load(_options.tourFile, _steps, error);
    }
    std::vector<std::string> lordFiles;
    for (auto step = _steps.begin(); error.empty() && step != _steps.end();) {
        if (step->kind != TourStep::LORD) {
            ++step;
            continue;
        }
        if (step->device.empty() || step->device == _options.deviceId) _options.lordFile = step->text;
        else _options.otherLords.emplace_back(step->device, step->text);
        lordFiles.push_back(step->text);
        step = _steps.erase(step);
    }
    if (error.empty() && _steps.empty()) error = "the tour has no step";
    if (error.empty() && !_options.serverUrl.empty()) {
        std::string problem = serverAddressProblem(_options.serverUrl);
        if (!problem.empty()) error = "--server " + _options.serverUrl + ": " + problem;
        else if (!lordFiles.empty())
            error = "the tour's lord lines give lords through the sample server in this process; a server given "
                    "with --server keeps its own (leave out --server, or the lord lines)";
    }
    // A lord file is the sample server's to judge: a lord, and scenario controls it knows.
    for (const std::string& file : lordFiles) {
        if (!error.empty()) break;
        std::string problem = jsonSyntaxProblem(file);
        if (problem.empty()) problem = KwSampleServer::checkLordFile(file);
        if (!problem.empty()) error = "lord file: " + problem;
    }
    if (error.empty()) error = resourcesProblem(_options.resourceDir);
    std::string artError;
    if (error.empty() && !HostStandInArt::load(_options.artFile, artError))
        error = "the stand-in art " + _options.artFile + ": " + artError;
    _failure = error;
    return error.empty();
}

std::string HostLauncher::resourcesProblem(const std::string& dir)
{
    const std::string named = "--resources " + dir + ": ";
    struct stat info;
    if (dir.empty() || ::stat(dir.c_str(), &info) != 0) return named + "no such folder";
    if (!S_ISDIR(info.st_mode)) return named + "not a folder";
    const std::string tables = withSlash(dir) + "MetaData/";
    if (::stat(tables.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return named + "it lacks the folder MetaData/ of the game's static tables";
    // The game's own loader says which tables it reads: each one it finds missing or broken
    // has its log line.
    std::vector<std::string> lacking;
    engine::LogSink before = engine::setLogSink([&](const std::string& line) {
        const std::string table = "KwStaticInfo: table " + tables;
        if (line.compare(0, table.size(), table) != 0) return;
        std::string file = line.substr(table.size());
        lacking.push_back("MetaData/" + file.substr(0, file.find(' ')));
    });
    {
        KwStaticInfo check;
        check.initWithDirectory(tables);
    }
    engine::setLogSink(before);
    if (lacking.empty()) return std::string();
    std::string list;
    for (const std::string& file : lacking) list += (list.empty() ? "" : ", ") + file;
    return named + "it lacks " + std::to_string(lacking.size()) + " of the static tables the game reads (missing, " +
           "not JSON or without their list): " + list;
}

std::string HostLauncher::serverAddressProblem(const std::string& url)
{
    const std::string scheme = "http://";
    const char* const form = "not an address of the form http://HOST[:PORT]";
    if (url.compare(0, scheme.size(), scheme) != 0) return form;
    std::string rest = url.substr(scheme.size());
    while (!rest.empty() && rest.back() == '/') rest.pop_back();
    if (rest.find('/') != std::string::npos) return std::string(form) + " (no path after it)";
    std::string host = rest;
    std::size_t colon = rest.rfind(':');
    if (colon != std::string::npos) {
        host = rest.substr(0, colon);
        std::string port = rest.substr(colon + 1);
        bool digits = !port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::atoi(port.c_str()) < 1 || std::atoi(port.c_str()) > 65535)
            return "the port is not a number from 1 to 65535";
    }
    if (host.empty()) return std::string(form) + " (no host)";
    for (char c : host) {
        bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
        if (!plain) return "the host may hold only letters, digits, dots and dashes";
    }
    return std::string();
}

std::string HostLauncher::tourStateDir(const std::string& stateDir, const std::string& tourFile)
{
    std::string name = tourFile.substr(tourFile.rfind('/') == std::string::npos ? 0 : tourFile.rfind('/') + 1);
    std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return withSlash(stateDir) + "tours/" + fileWord(name) + "/";
}

void HostLauncher::_clearOldOutput() const
{
    if (_options.outDir.empty()) return;
    const std::string out = withSlash(_options.outDir);
    // The earlier run's log names each picture it took ("...; picture 07-city.png"): those,
    // and the run's own files, are the launcher's. Whatever else the folder holds is the user's.
    std::ifstream log(out + LOG_FILE);
    const std::string mark = "; picture ";
    for (std::string line; std::getline(log, line);) {
        std::size_t at = line.rfind(mark);
        if (at == std::string::npos) continue;
        std::string file = line.substr(at + mark.size());
        file = file.substr(0, file.find(' '));
        if (isPictureName(file)) ::unlink((out + file).c_str());
    }
    for (const char* own : {LOG_FILE, LIBRARY_LOG_FILE, SCREENS_FILE}) ::unlink((out + own).c_str());
}

bool HostLauncher::_freshTourState()
{
    if (_options.tourFile.empty()) return true;
    std::string dir = tourStateDir(_options.stateDir, _options.tourFile);
    if (!removeTree(dir)) {
        _failure = "cannot empty the tour's state folder " + dir + ": " + std::strerror(errno);
        _noteWriteFailure(_failure);
        return false;
    }
    _options.stateDir = dir;
    _log("the tour's own state folder, emptied: %s", dir.c_str());
    return true;
}

bool HostLauncher::_setUp()
{
    // The desktop phone keeps UTC, so that a date it shows is the same on every machine.
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    _options.stateDir = withSlash(_options.stateDir);
    _options.outDir = withSlash(_options.outDir);
    if (!makeDirectories(_options.outDir)) {
        _failure = "cannot create the output folder " + _options.outDir;
        return false;
    }
    _logFile = std::fopen((_options.outDir + LOG_FILE).c_str(), "w");
    if (!_logFile) {
        _failure = "cannot write " + _options.outDir + LOG_FILE;
        return false;
    }
    if (!_freshTourState()) return false;
    std::string deviceDir = _deviceDir(_options.deviceId);
    if (!makeDirectories(deviceDir)) {
        _failure = "cannot create the state folder " + deviceDir;
        _noteWriteFailure(_failure);
        return false;
    }
    std::string libraryLog = _options.outDir + LIBRARY_LOG_FILE;
    _libraryLog = std::fopen(libraryLog.c_str(), "w");
    std::FILE* library = _libraryLog;
    bool quiet = _options.quiet;
    engine::setLogSink([this, library, quiet](const std::string& line) {
        _watchLog(line);
        if (library) {
            std::fprintf(library, "%s\n", line.c_str());
            std::fflush(library);
        }
        if (!quiet) std::fprintf(stderr, "%s\n", line.c_str());
    });
    _logSinkSet = true;
    engine::FileUtils::shared()->setResourceRoot(withSlash(_options.resourceDir));
    engine::FileUtils::shared()->setWritablePath(deviceDir);
    _freshRenderer();
    return true;
}

void HostLauncher::_freshRenderer()
{
    _renderer = std::make_unique<engine::PictureRenderer>();
    // A dark neutral rather than black, so that the game's black texts over missing art show.
    _renderer->setClearColor(HostStandInArt::PICTURE_CLEAR_COLOR);
    _renderer->setCacheLimit(RENDERER_CACHE_BYTES);
}

bool HostLauncher::_checkServer()
{
    if (_options.serverUrl.empty()) {
        _server = std::make_unique<KwSampleServer>();
        KwSampleServerOptions options;
        options.stateDir = _options.stateDir + "server";
        const std::vector<std::string> damaged = _damagedFiles();
        bool started = _server->start(options);
        _reportDamaged(damaged);
        if (!started) {
            _failure = "the sample server did not start (see " + _options.outDir + "library.log)";
            return false;
        }
        _resourceBase = _server->resourceBase();
        // An answer asked for during a frame is made once the frame has ended.
        _server->core()->setInterceptor([this](const KwHttpRequest&, KwHttpReply*) {
            _gate.pass();
            return false;
        });
        // The server keeps the game's time, so that what it counts down (income, upgrades)
        // is due when the game's own countdown says so, however fast the frames run.
        // It goes on where the state folder's last run left it (what the lords wait for stays
        // due when it was), and starts at one fixed evening on a new folder.
        _serverSecondAtLaunch = _savedServerSecond();
        _server->setClock([this] { return _serverSecondAtLaunch + _gate.seconds(); });
        // The phone's calendar runs with it, so that the ages and dates a screen shows (a
        // mail's age, the lord's first day) count from the server's times on every run.
        VxSetCalendarClock([this] { return static_cast<double>(_serverSecondAtLaunch) + _gameSeconds; });
        _log("sample server on %s, player states in %s", _server->url("").c_str(), options.stateDir.c_str());
        if (!_options.lordFile.empty()) {
            // The first listed server is the one the start-up road chooses.
            if (!_server->seedLord("1", _options.deviceId, _options.lordFile)) {
                _failure = "the lord of " + _options.lordFile + " could not be given to the device";
                return false;
            }
            _log("the device's lord (unless it had one) from %s", _options.lordFile.c_str());
        }
        for (const auto& lord : _options.otherLords) {
            if (!_server->seedLord("1", lord.first, lord.second)) {
                _failure = "the lord of " + lord.second + " could not be given to device " + lord.first;
                return false;
            }
            _log("device %s's lord (unless it had one) from %s", lord.first.c_str(), lord.second.c_str());
        }
        return true;
    }
    // The address was checked with the command line.
    std::string url = _options.serverUrl;
    while (!url.empty() && url.back() == '/') url.pop_back();
    _resourceBase = url + "/static/";
    httplib::Client client(url);
    if (!client.is_valid()) {
        _failure = "step 0 (the server): " + _options.serverUrl + " is not an http://host:port address";
        return false;
    }
    client.set_connection_timeout(3, 0);
    client.set_read_timeout(5, 0);
    httplib::Result answer = client.Get("/static/resource.ver");
    if (!answer) {
        _failure = "step 0 (the server): cannot reach " + _options.serverUrl + ": " + reachProblem(url, answer.error());
        return false;
    }
    if (answer->status != 200) {
        _failure = "step 0 (the server): " + _options.serverUrl + " answers status " + std::to_string(answer->status) +
                   " for static/resource.ver";
        return false;
    }
    _log("server %s", url.c_str());
    return true;
}

bool HostLauncher::_launch()
{
    _java = std::make_unique<HostJavaSide>();
    _java->setDeviceId(_options.deviceId);
    _java->setUsingWifi(_options.usingWifi);
    _java->setConfigParam(CONFIG_PARAM, _options.configParam);
    // The device's up-time runs with the frames too: the game's countdowns measure it.
    _java->setBootClock([this] { return 1000 + _gate.seconds(); });
    _java->setGate(&_gate);
    // So does its time of day, which the city's sky shows.
    KwFarsight::setTimeOfDayClock(
        [this] { return static_cast<int>((LAUNCH_TIME_OF_DAY + _gate.seconds()) % 86400); });
    // The updater takes the writable folder set above as its cache; the start-up scene gives
    // it the resource address once the online parameter has come.
    VxResource::shared()->init();
    KwGameLoadingScene::setResourceAddress(_resourceBase.c_str());
    engine::Director::shared()->setRenderer(nullptr);
    engine::Director::shared()->setEndHook([] {});

    _app = new KwAppDelegate();
    _framesCounted = false;
    double start = threadSeconds();
    bool launched = _app->run();
    _librarySeconds += threadSeconds() - start;
    if (!launched) {
        _failure = "the library's launch returned false";
        return false;
    }
    // The packaged fonts may lack their page pictures: their texts are then drawn at the size
    // their names give, whatever glyphs the font files hold.
    engine::LabelBMFont::setPagelessFontsStandIn(true);
    // Before the start-up scene is built (the logo shows for a second of game time).
    std::size_t standIns = HostStandInArt::install();
    if (standIns) _log("%zu stand-in pictures for frames the packaged art lacks, each drawn when first shown", standIns);
    _timeStandIns();
    _log("launched, device %s, tour of %zu steps", _options.deviceId.c_str(), _steps.size());
    return true;
}

void HostLauncher::_timeStandIns()
{
    // The stand-in pictures drawn for frames the art lacks, and for picture files the game
    // reads itself, are the launcher's work, not the library's (a phone has the packaged art):
    // their time is kept out of the library's.
    auto timed = [this](auto maker) {
        return [this, maker](const std::string& name) {
            double began = threadSeconds();
            auto made = maker(name);
            _standInSeconds += threadSeconds() - began;
            return made;
        };
    };
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::shared();
    if (frames->missingFrameMaker()) frames->setMissingFrameMaker(timed(frames->missingFrameMaker()));
    engine::TextureCache* textures = engine::TextureCache::shared();
    if (textures->missingImageMaker()) textures->setMissingImageMaker(timed(textures->missingImageMaker()));
}

std::string HostLauncher::_deviceDir(const std::string& deviceId) const
{
    // The default device keeps the folder it always had; any other is a phone of its own.
    return _options.stateDir +
           (deviceId == HostLauncherOptions().deviceId ? std::string("device/") : "device-" + deviceId + "/");
}

bool HostLauncher::_relaunch(const std::string& device, std::string& why)
{
    std::string deviceDir = _deviceDir(device);
    if (!makeDirectories(deviceDir)) {
        why = "cannot create the state folder " + deviceDir;
        return false;
    }
    // What the phone before still has on its way is answered in its own game: an answer
    // delivered after the relaunch would reach the old game's handlers and fill the new one's
    // player.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((KwRequestParams::alive() > 0 || VxNetwork::shared()->waitingCount() > 0 ||
            VxNetwork::shared()->answerCount() > 0) &&
           std::chrono::steady_clock::now() < patience)
        _frame(true);
    _endGame();
    _options.deviceId = device;
    engine::FileUtils::shared()->setWritablePath(deviceDir);
    // The settings of the phone before belong to it.
    engine::UserDefault::shared()->reload();
    // The director let go of the main-loop task node when it was reset; the node lives on (the
    // network hangs from it) and is given back, as the first launch got it.
    engine::Director::shared()->setNotificationNode(VxAsync::shared());
    if (!_launch()) {
        why = _failure;
        return false;
    }
    return true;
}

void HostLauncher::_frame(bool waiting)
{
    engine::Director* director = engine::Director::shared();
    // The frames run far faster than real time; a request on its way would see its game's
    // seconds fly by, and its answer would come on whichever frame the machine's load gave it.
    // So the clock waits until every transfer has ended and every event the Java side raised
    // has been handed over (a transfer a little while at most, so that one that never ends
    // cannot hold the tour), and the frame then begins with all of it in the game's queues.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (VxNetwork::shared()->transferCount() > 0 && std::chrono::steady_clock::now() < patience)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (_java) _java->drainEvents();
    // A frame that takes a picture also writes its PNG: the launcher's work, not the game's.
    bool picture = !director->getPendingPicture().empty();
    double start = threadSeconds(), standIns = _standInSeconds;
    _gate.close();
    director->stepFrame(FRAME_SECONDS);
    double took = threadSeconds() - start - (_standInSeconds - standIns);
    _gameSeconds += FRAME_SECONDS;
    // What the frame asked of the servers is answered in the frame's new second.
    _gate.open(static_cast<long long>(_gameSeconds));
    // A frame that takes a picture writes a PNG, the launcher's work: left out, as from the
    // slowest frame.
    if (!_startUpSeen && !picture) _librarySeconds += took;
    if (_framesCounted && !picture && took * 1e3 > _slowestFrameMs) {
        _slowestFrameMs = took * 1e3;
        _slowestFrameAt = _gameSeconds;
    }
    if (engine::Scene* scene = director->getRunningScene()) _noteScreens(scene);
    if (engine::Node* notices = director->getNotificationNode()) _noteScreens(notices);
    if (!_framesCounted) {
        engine::Scene* scene = director->getRunningScene();
        _framesCounted = scene && (className(scene) == START_UP_SCENE ||
                                   (!scene->getChildren().empty() && className(scene->getChildren()[0]) == START_UP_SCENE));
        if (_framesCounted && !_startUpSeen) {
            _startUpSeen = true;
            _launchMs = _librarySeconds * 1e3;
            _log("library time from launch to the first start-up frame: %.1f ms of one core (target: under %.0f ms) %s",
                 _launchMs, LAUNCH_TARGET_MS, _launchMs <= LAUNCH_TARGET_MS ? "met" : "MISSED");
        }
    }
    // The servers answer in real time: a waiting tour lets them.
    if (waiting) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

engine::Node* HostLauncher::_find(const TourTarget& target) const
{
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    if (!scene) return nullptr;
    engine::Node* found = nullptr;
    switch (target.kind) {
    case TourTarget::TAG:
        collect(scene, [&](engine::Node* node) { return node->getTag() == target.tag && node->isVisibleWithAncestors(); },
                found);
        break;
    case TourTarget::FRAME:
        collect(scene,
                [&](engine::Node* node) {
                    auto* sprite = dynamic_cast<engine::Sprite*>(node);
                    return sprite && sprite->getFrameName() == target.name && sprite->isVisibleWithAncestors();
                },
                found);
        break;
    case TourTarget::SCENE:
        if (className(scene) == target.name) return scene;
        for (engine::Node* child : scene->getChildren())
            if (className(child) == target.name) return child;
        break;
    case TourTarget::POINT: break;
    }
    return found;
}

bool HostLauncher::_holds(const TourTarget& target) const { return target.kind == TourTarget::POINT || _find(target); }

bool HostLauncher::_picture(const std::string& file)
{
    engine::Director* director = engine::Director::shared();
    director->setRenderer(_renderer.get());
    director->savePicture(_options.outDir + file);
    _frame(false);
    director->setRenderer(nullptr);
    bool written = director->getPendingPicture().empty();
    if (++_picturesSinceRenewal >= RENDERER_RENEWAL) {
        // The renderer keeps what it drew from each picture for later pictures; a new one
        // starts empty, and so may the stand-ins that nothing shows (drawn again when shown).
        _picturesSinceRenewal = 0;
        _freshRenderer();
        double began = threadSeconds();
        HostStandInArt::dropUnused();
        // What was let go goes back to the system, so that the next screens do not add to it.
        ::malloc_trim(0);
        _standInSeconds += threadSeconds() - began;
    }
    return written;
}

bool HostLauncher::_runStep(std::size_t index, const TourStep& step)
{
    engine::Director* director = engine::Director::shared();
    char name[160];
    if (step.line > 0) std::snprintf(name, sizeof name, "step %zu (line %d: %s)", index + 1, step.line, step.source.c_str());
    else std::snprintf(name, sizeof name, "step %zu (%s)", index + 1, step.source.c_str());
    double began = _gameSeconds;
    auto realBegan = std::chrono::steady_clock::now();
    // A waiting step gives up after its limit in game seconds, but never before a quarter of
    // it has passed in real time too: the servers answer in real time, and a loaded machine
    // steps frames faster than they answer.
    auto timeIsUp = [&] {
        double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - realBegan).count();
        return _gameSeconds - began >= step.seconds && real >= step.seconds / 4;
    };
    auto fail = [&](std::string why) {
        // A write to the state that failed is what went wrong, whatever the step saw after it.
        std::string written = _stateWriteFailure();
        if (!written.empty()) why = "a write to the state failed: " + written;
        char file[96];
        std::snprintf(file, sizeof file, "%02zu-failed.png", index + 1);
        _picture(file);
        _failure = std::string(name) + ": " + why;
        _log("FAILED %s: %s; picture %s", name, why.c_str(), file);
        return false;
    };
    // Lets game time pass until one of the targets is there, or the step's time is up.
    auto waitFor = [&](const std::vector<TourTarget>& targets) -> const TourTarget* {
        while (true) {
            for (const TourTarget& target : targets)
                if (_holds(target)) return &target;
            if (timeIsUp() || director->hasEnded() || !_stateWriteFailure().empty()) return nullptr;
            _frame(true);
        }
    };
    std::string outcome = "ok";
    switch (step.kind) {
    case TourStep::PICTURE: break;
    case TourStep::LORD: break; // taken out before the run
    case TourStep::RELAUNCH: {
        std::string why;
        if (!_relaunch(step.text, why)) return fail(why);
        outcome = "launched again as device " + step.text;
        break;
    }
    case TourStep::WAIT:
        while (_gameSeconds - began < step.seconds - FRAME_SECONDS / 2) _frame(true);
        break;
    case TourStep::BACK: director->getKeypadDispatcher()->dispatchBackKey(); break;
    case TourStep::UNTIL: {
        const TourTarget* held = step.optional ? nullptr : waitFor(step.targets);
        if (step.optional)
            for (const TourTarget& target : step.targets)
                if (!held && _holds(target)) held = &target;
        if (!held) {
            if (step.optional) {
                outcome = "skipped (not there)";
                break;
            }
            std::string what;
            for (const TourTarget& target : step.targets) what += (what.empty() ? "" : " or ") + describe(target);
            char why[96];
            std::snprintf(why, sizeof why, "timed out after %.1f game seconds waiting for ", step.seconds);
            return fail(why + what);
        }
        outcome = "found " + describe(*held);
        break;
    }
    case TourStep::TAP: {
        const TourTarget& target = step.targets[0];
        engine::Point at(target.x, target.y);
        if (target.kind != TourTarget::POINT) {
            engine::Node* node = nullptr;
            if (step.optional) node = _find(target);
            else if (waitFor(step.targets)) node = _find(target);
            if (!node) {
                if (step.optional) {
                    outcome = "skipped (not there)";
                    break;
                }
                return fail("found no " + describe(target) + " within " + std::to_string(int(step.seconds)) +
                            " game seconds");
            }
            engine::Rect box = worldBox(node);
            at = engine::Point(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
            if (box.size.width <= 0 || box.size.height <= 0) return fail(describe(target) + " has no size to tap");
        }
        engine::TouchDispatcher* touches = director->getTouchDispatcher();
        engine::Point view = director->convertToUI(at);
        touches->injectBegan(1, view);
        _frame(false);
        touches->injectEnded(1, view);
        char where[64];
        std::snprintf(where, sizeof where, "tapped at %.0f, %.0f", at.x, at.y);
        outcome = where;
        break;
    }
    case TourStep::DRAG: _drag(step); break;
    case TourStep::TYPE: {
        engine::Node* owner = nullptr;
        while (!(owner = engine::TextField::keyboardOwner())) {
            if (timeIsUp()) return fail("no text field holds the keyboard");
            _frame(true);
        }
        if (!step.text.empty()) engine::TextField::typeText(step.text);
        if (step.pressReturn) {
            engine::TextField::typeText("\n");
            outcome = "typed, then the return key";
        }
        break;
    }
    }
    if (director->hasEnded()) return fail("the game ended");
    if (!_stateWriteFailure().empty()) return fail("");
    char file[96];
    std::string word = step.kind == TourStep::PICTURE && !step.text.empty() ? fileWord(step.text) : fileWord(step.source);
    std::snprintf(file, sizeof file, "%02zu-%s.png", index + 1, word.c_str());
    bool written = _picture(file);
    ++_pictures;
    _logFallbacks();
    _log("%s: %s at %.2f game seconds; picture %s%s", name, outcome.c_str(), _gameSeconds, file,
         written ? "" : " (not written)");
    return true;
}

void HostLauncher::_drag(const TourStep& step)
{
    // The finger moves frame by frame at half the speed of a flick, then rests before it lifts:
    // a list (timed on the game clock) moves as far as the finger did and glides no further.
    const float pointsPerSecond = 250;
    engine::Director* director = engine::Director::shared();
    const engine::Point from(step.targets[0].x, step.targets[0].y), to(step.targets[1].x, step.targets[1].y);
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    const int moves = std::max(8, static_cast<int>(std::ceil(distance / pointsPerSecond / FRAME_SECONDS)));
    engine::TouchDispatcher* touches = director->getTouchDispatcher();
    touches->injectBegan(1, director->convertToUI(from));
    for (int i = 1; i <= moves; ++i) {
        _frame(false);
        engine::Point at(from.x + (to.x - from.x) * i / moves, from.y + (to.y - from.y) * i / moves);
        touches->injectMoved(1, director->convertToUI(at));
    }
    _frame(false);
    touches->injectMoved(1, director->convertToUI(to));
    _frame(false);
    touches->injectEnded(1, director->convertToUI(to));
}

std::string HostLauncher::_stateFile() const
{
    if (!_server) return std::string();
    for (const char* id : {"1", "2", "3"}) {
        KwPlayerStore* store = _server->playerStore(id);
        if (!store) continue;
        std::string file = store->fileFor(_options.deviceId);
        struct stat info;
        if (::stat(file.c_str(), &info) == 0) return file;
    }
    return std::string();
}

void HostLauncher::_noteScreens(engine::Node* node)
{
    if (!node->isVisible()) return;
    auto known = _classes.find(typeid(*node));
    if (known == _classes.end()) {
        // The game's own classes (Kw...) that are layers: the engine's layers, and the few
        // clipping layers that carry the name.
        std::string name = className(node);
        bool layer = dynamic_cast<engine::Layer*>(node) ||
                     (name.size() > 5 && name.compare(name.size() - 5, 5, "Layer") == 0);
        if (name.compare(0, 2, "Kw") != 0 || !layer) name.clear();
        known = _classes.emplace(typeid(*node), name).first;
    }
    if (!known->second.empty()) _screens.insert(known->second);
    for (engine::Node* child : node->getChildren()) _noteScreens(child);
}

void HostLauncher::_writeScreens()
{
    std::FILE* out = std::fopen((_options.outDir + SCREENS_FILE).c_str(), "w");
    if (!out) {
        _log("cannot write %s%s", _options.outDir.c_str(), SCREENS_FILE);
        return;
    }
    for (const std::string& screen : _screens) std::fprintf(out, "%s\n", screen.c_str());
    std::fclose(out);
}

void HostLauncher::_endGame()
{
    if (_app) {
        // The game's own teardown order, so that nothing it made outlives the run unseen.
        VxNetwork::shared()->stop();
        delete _app;
        _app = nullptr;
        KwNotificationManager::purge();
        KwUIManager::purge();
        KwMainUI::destroyShared();
        KwPlayer::destroyShared();
        KwLogic::destroyShared();
        engine::Director::shared()->reset();
        engine::AutoreleasePool::shared()->drain();
        HostStandInArt::uninstall();
        engine::resetAssetState();
        KwFarsight::setTimeOfDayClock(nullptr);
    }
    _java.reset();
}

void HostLauncher::_logPeakMemory()
{
    struct rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const double megabytes = static_cast<double>(usage.ru_maxrss) / 1024; // kilobytes on Linux
    _log("peak memory of the run: %.1f MB (target: at most %.0f MB) %s", megabytes, PEAK_MEMORY_TARGET_MB,
         megabytes <= PEAK_MEMORY_TARGET_MB ? "met" : "MISSED");
}

void HostLauncher::_logFallbacks()
{
    const std::vector<std::string>& names = HostStandInArt::fallbackFrames();
    for (; _fallbacksLogged < names.size(); ++_fallbacksLogged)
        _log("fallback box for frame %s", names[_fallbacksLogged].c_str());
}

void HostLauncher::_tearDown()
{
    // Once a run, after the set-up made the output folder and its log.
    if (_logFile) _writeScreens();
    _endGame();
    if (_server) {
        _server->stop();
        _server.reset();
        _saveServerSecond();
        VxSetCalendarClock(nullptr);
    }
    engine::Director::shared()->setRenderer(nullptr);
    if (_logFile) {
        std::fclose(_logFile);
        _logFile = nullptr;
    }
    if (_logSinkSet) {
        engine::setLogSink(nullptr);
        _logSinkSet = false;
    }
    if (_libraryLog) {
        std::fclose(_libraryLog);
        _libraryLog = nullptr;
    }
}

long long HostLauncher::_savedServerSecond() const
{
    std::ifstream in(_options.stateDir + SERVER_CLOCK_FILE);
    long long saved = 0;
    if (in >> saved && saved > FIRST_SERVER_SECOND) return saved;
    return FIRST_SERVER_SECOND;
}

void HostLauncher::_saveServerSecond()
{
    const std::string file = _options.stateDir + SERVER_CLOCK_FILE;
    std::ofstream out(file, std::ios::trunc);
    out << _serverSecondAtLaunch + _gate.seconds() << "\n";
    out.close();
    if (!out) _log("the server's clock could not be kept in %s: the next run starts it anew", file.c_str());
}

void HostLauncher::_watchLog(const std::string& line)
{
    if (tellsOfAFailedWrite(line)) _noteWriteFailure(line);
}

void HostLauncher::_noteWriteFailure(const std::string& what)
{
    std::lock_guard<std::mutex> lock(_watchMutex);
    if (_writeFailure.empty()) _writeFailure = what;
}

std::string HostLauncher::_stateWriteFailure() const
{
    std::lock_guard<std::mutex> lock(_watchMutex);
    return _writeFailure;
}

std::vector<std::string> HostLauncher::_damagedFiles() const
{
    std::vector<std::string> files;
    // The server's folder, its player folders and what lies in them.
    collectDamaged(_options.stateDir + "server", 2, files);
    std::sort(files.begin(), files.end());
    return files;
}

void HostLauncher::_reportDamaged(const std::vector<std::string>& before)
{
    std::set<std::string> known(before.begin(), before.end());
    for (const std::string& aside : _damagedFiles()) {
        if (known.count(aside)) continue;
        std::string file = aside.substr(0, aside.rfind(".damaged"));
        std::string folder = file.substr(0, file.rfind('/'));
        bool player = false;
        for (const char* id : {"1", "2", "3"})
            if (_server && folder == _server->playerDir(id)) player = true;
        if (player) {
            _log("the player file %s is damaged: the server set it aside as %s, and its device comes as a new player",
                 file.c_str(), aside.substr(aside.rfind('/') + 1).c_str());
        } else {
            _log("the file %s is damaged: the server set it aside as %s and goes on without it", file.c_str(),
                 aside.substr(aside.rfind('/') + 1).c_str());
        }
    }
}

} // namespace host
