// The log function every layer writes through, printf style. Lines go to standard error by
// default; a sink can take them instead (tests capture them this way). Safe from any thread.
#pragma once

#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;
// Installs a sink for every later line and returns the one it replaces; an empty sink
// restores standard error.
LogSink setLogSink(LogSink sink);

// A muted log drops every line before it is formatted; code that would build a costly text
// only to log it asks first.
void setLogMuted(bool muted);
bool isLogMuted();

} // namespace engine
