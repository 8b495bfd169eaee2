#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::function<void(const std::string&)> sink;
};

LogState& logState() {
    static LogState s;
    return s;
}

}  // namespace

void log(const char* fmt, ...) {
    if (!fmt) return;
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    // Most lines fit the buffer and are formatted once; a longer one a second time.
    char buffer[256];
    int n = std::vsnprintf(buffer, sizeof buffer, fmt, copy);
    va_end(copy);
    std::string line;
    if (n > 0 && static_cast<size_t>(n) < sizeof buffer) {
        line.assign(buffer, static_cast<size_t>(n));
    } else if (n > 0) {
        line.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(&line[0], line.size(), fmt, args);
        line.resize(static_cast<size_t>(n));
    }
    va_end(args);

    LogState& s = logState();
    std::function<void(const std::string&)> sink;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.sink) {
            sink = s.sink;
            s.lines.push_back(line);
        } else {
            // Nothing echoes the line: the kept list takes it as it is.
            s.lines.push_back(std::move(line));
        }
    }
    if (sink) sink(line);
}

std::vector<std::string> logLines() {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.lines;
}

void clearLog() {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.clear();
}

void setLogSink(std::function<void(const std::string&)> sink) {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = std::move(sink);
}

}  // namespace engine
