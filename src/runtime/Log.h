#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace rt {

// Writes one diagnostic line (a newline is added). Safe from any thread:
// host and HTTP threads log too.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives every logged line instead of stderr; tests use it to assert on
// log lines. An empty function restores stderr.
using LogSink = std::function<void(std::string_view line)>;
void setLogSink(LogSink sink);

// Every later line goes to `file` (emptied first), flushed line by line so a
// crash keeps what came before it. False, and the lines stay on stderr, when
// the file cannot be written.
bool logToFile(const std::filesystem::path& file);

}  // namespace rt
