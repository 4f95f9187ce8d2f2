/*
 * Holds callers of pass() on a condition variable while a mutex-guarded flag is set.
 */
#include "HostFrameGate.h"

namespace host {

void HostFrameGate::close()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _closed = true;
}

void HostFrameGate::open(long long seconds)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _seconds = seconds;
        _closed = false;
    }
    _opened.notify_all();
}

void HostFrameGate::pass()
{
    std::unique_lock<std::mutex> lock(_mutex);
    // The predicate is checked again after a wake-up, so a spurious one lets nobody through.
    _opened.wait(lock, [this] { return !_closed; });
}

} // namespace host
