/*
 * Formats each line on the caller's thread, then writes it to the sink or standard error under one
 * mutex, so lines from several threads do not mix.
 */
#include "Log.h"

#include "String.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex& logMutex()
{
    static std::mutex mutex;
    return mutex;
}
LogSink& currentSink()
{
    static LogSink sink;
    return sink;
}
std::atomic<bool> muted{false};
} // namespace

void setLogMuted(bool on) { muted.store(on, std::memory_order_relaxed); }

bool isLogMuted() { return muted.load(std::memory_order_relaxed); }

void log(const char* format, ...)
{
    if (isLogMuted()) return;
    va_list args;
    va_start(args, format);
    std::string line = formatString(format, args);
    va_end(args);

    // The lock is held while the sink runs, so a sink must not call log or setLogSink: the mutex
    // is not recursive.
    std::lock_guard<std::mutex> lock(logMutex());
    if (currentSink()) {
        currentSink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

LogSink setLogSink(LogSink sink)
{
    std::lock_guard<std::mutex> lock(logMutex());
    LogSink old = std::move(currentSink());
    currentSink() = std::move(sink);
    return old;
}

} // namespace engine
