/*
 * Swaps in a log sink that stores lines under a lock and puts the previous one back on
 * destruction, so nested captures must end in reverse order.
 */
#include "LogCapture.h"

namespace kwtest {

LogCapture::LogCapture()
{
    _previous = engine::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(_mutex);
        _lines.push_back(line);
    });
}

LogCapture::~LogCapture() { engine::setLogSink(std::move(_previous)); }

std::vector<std::string> LogCapture::lines() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines;
}

std::size_t LogCapture::count(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::size_t n = 0;
    for (const std::string& line : _lines) {
        // A line counts once however often it holds the text; an empty text matches each line.
        if (line.find(text) != std::string::npos) ++n;
    }
    return n;
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.clear();
}

} // namespace kwtest
