// Collects the engine's log lines while alive, so a test can check what was logged.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "Log.h"

namespace kwtest {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    // How many lines contain the text.
    std::size_t count(const std::string& text) const;
    bool contains(const std::string& text) const { return count(text) > 0; }
    void clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    engine::LogSink _previous;
};

} // namespace kwtest
