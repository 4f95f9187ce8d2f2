// Sees which files the process flushes to the disk: the program's own fsync() stands in front
// of the C library's, and while a SyncRecorder lives it notes the path of every file and
// folder flushed, in order. Include it in one source file of a test program only (it defines
// fsync), and not in a thread-sanitizer build, whose runtime has its own fsync in front.
#pragma once

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace kwtest {

struct SyncLog {
    std::atomic<bool> recording{false};
    std::mutex mutex;
    std::vector<std::string> paths;
    static SyncLog& shared()
    {
        static SyncLog log;
        return log;
    }
};

class SyncRecorder {
public:
    SyncRecorder()
    {
        std::lock_guard<std::mutex> lock(SyncLog::shared().mutex);
        SyncLog::shared().paths.clear();
        SyncLog::shared().recording = true;
    }
    ~SyncRecorder() { SyncLog::shared().recording = false; }
    SyncRecorder(const SyncRecorder&) = delete;
    SyncRecorder& operator=(const SyncRecorder&) = delete;
    std::vector<std::string> paths() const
    {
        std::lock_guard<std::mutex> lock(SyncLog::shared().mutex);
        return SyncLog::shared().paths;
    }
};

// The path with every link and "." or ".." resolved, as the system names an open file.
inline std::string realPath(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

} // namespace kwtest

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const Fsync real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    kwtest::SyncLog& log = kwtest::SyncLog::shared();
    if (log.recording) {
        char path[PATH_MAX];
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
        std::lock_guard<std::mutex> lock(log.mutex);
        log.paths.push_back(n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string());
    }
    return real ? real(fd) : -1;
}
