// The parameter dictionary of one game-server request. It is an ordinary dictionary (its keys
// are what the server receives) that also remembers which game session sent it: the logic
// stamps the session's restart count on it when the request goes out, and the answer wrapper
// drops an answer whose request belongs to a session that has since been restarted, so that a
// late answer never lands on the next game's player.
//
// A request's parameters live until its answer has been handled (or the request was dropped
// unsent), so the number of parameter sets alive tells how many requests are still out.
#pragma once

#include <atomic>
#include <string>

#include "VxData.h"

class KwRequestParams : public VxDict {
public:
    KwRequestParams();
    ~KwRequestParams() override;

    // The restart count of the logic when the request was sent.
    unsigned restartCount = 0;
    // The method, for log lines.
    std::string method;
    // The request showed the busy overlay, and its hide message has been posted.
    bool busy = false;
    bool busyEnded = false;

    // The parameters as JSON text for a log line, with the player's credential masked.
    std::string toLogText() const;

    // Parameter sets alive now: requests out, and sets made this frame and not yet sent.
    static int alive() { return _alive.load(); }

private:
    static std::atomic<int> _alive;
};
