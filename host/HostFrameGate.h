// Holds the game's outside world still while the launcher steps a frame. The launcher closes
// the gate for the length of each frame and opens it between frames; the in-process servers'
// answers and the Java side's events pass it before they are handed to the game. So whatever
// another thread does for the game starts only once the frame that asked for it has ended, and
// the launcher, waiting for it before the next frame, hands it over on the same frame however
// fast or slow the other threads ran: a tour plays the same frames on an idle machine and on a
// busy one.
//
// The gate also keeps the game clock's whole seconds, which the servers and the Java side read
// as their time. A frame's new second is set as the gate opens, before any held caller goes
// on: an answer held for a frame that crossed a whole second reads the new second, never the
// old one, whichever thread runs first.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace host {

class HostFrameGate {
public:
    // Main thread: a frame begins; pass() holds its callers from now on.
    void close();
    // Main thread: the frame has ended at this whole game second; the clock shows it, then the
    // held callers go on.
    void open(long long seconds);
    // Any thread: returns at once while the gate is open, else once it opens.
    void pass();
    // Any thread: the whole game seconds at the end of the last frame.
    long long seconds() const { return _seconds.load(); }

private:
    std::mutex _mutex;
    std::condition_variable _opened;
    bool _closed = false;
    std::atomic<long long> _seconds{0};
};

} // namespace host
