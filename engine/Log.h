#pragma once
// The engine's log: one printf-style line at a time, kept in memory for tests and
// echoed to a sink (the host prints them). Safe from any thread.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Writes one printf-style line to the log.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The lines kept, in order: those logged since the start or the last clearLog(),
// at most the latest kKeptLogLines and about kKeptLogBytes of text (older lines
// are dropped, half the bounds at a time).
constexpr size_t kKeptLogLines = 8192;
constexpr size_t kKeptLogBytes = size_t(1) << 20;
std::vector<std::string> logLines();
void clearLog();
// Receives each line as it is logged (the host prints them); an empty function
// turns the echo off. clearLog() keeps the sink.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
