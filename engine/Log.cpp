#include "engine/Log.h"

#include <sys/types.h>

#include <charconv>
#include <cmath>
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

template <class T>
void appendNumber(std::string& out, T value) {
    char digits[24];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, r.ptr);
}

// Formats the forms the engine's lines use without vsnprintf, to the same text:
// plain text, %%, %c, %s, %d and %i, %u, with l, ll or z, and %f or %.Nf (N one
// digit) of a finite value. Anything else (flags, widths, other conversions, an
// infinite or NaN value) answers false, and the line goes through vsnprintf.
bool formatCommon(const char* fmt, va_list args, std::string& out) {
    for (const char* p = fmt; *p; ++p) {
        if (*p != '%') {
            const char* text = p;
            while (p[1] && p[1] != '%') ++p;
            out.append(text, size_t(p - text) + 1);
            continue;
        }
        ++p;
        if (*p == '%') {
            out.push_back('%');
            continue;
        }
        int precision = -1;
        if (*p == '.') {
            if (p[1] < '0' || p[1] > '9') return false;
            precision = p[1] - '0';
            p += 2;
        }
        int longs = 0;
        bool size = false;
        if (*p == 'z') {
            size = true;
            ++p;
        } else {
            while (*p == 'l' && longs < 2) {
                ++longs;
                ++p;
            }
        }
        const bool plain = !size && longs == 0;
        if (*p == 'f' && plain) {
            const double v = va_arg(args, double);
            if (!std::isfinite(v)) return false;
            char digits[400];
            const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, v,
                                                         std::chars_format::fixed, precision < 0 ? 6 : precision);
            if (r.ec != std::errc()) return false;
            out.append(digits, r.ptr);
        } else if (precision >= 0) {
            return false;
        } else if (*p == 's' && plain) {
            const char* v = va_arg(args, const char*);
            out.append(v ? v : "(null)");
        } else if (*p == 'c' && plain) {
            out.push_back(static_cast<char>(va_arg(args, int)));
        } else if (*p == 'd' || *p == 'i') {
            if (size) appendNumber(out, va_arg(args, ssize_t));
            else if (longs == 2) appendNumber(out, va_arg(args, long long));
            else if (longs == 1) appendNumber(out, va_arg(args, long));
            else appendNumber(out, va_arg(args, int));
        } else if (*p == 'u') {
            if (size) appendNumber(out, va_arg(args, size_t));
            else if (longs == 2) appendNumber(out, va_arg(args, unsigned long long));
            else if (longs == 1) appendNumber(out, va_arg(args, unsigned long));
            else appendNumber(out, va_arg(args, unsigned));
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

void log(const char* fmt, ...) {
    if (!fmt) return;
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    std::string line;
    const bool common = formatCommon(fmt, copy, line);
    va_end(copy);
    if (!common) {
        line.clear();
        va_copy(copy, args);
        // Most lines fit the buffer and are formatted once; a longer one a second time.
        char buffer[256];
        int n = std::vsnprintf(buffer, sizeof buffer, fmt, copy);
        va_end(copy);
        if (n > 0 && static_cast<size_t>(n) < sizeof buffer) {
            line.assign(buffer, static_cast<size_t>(n));
        } else if (n > 0) {
            line.resize(static_cast<size_t>(n) + 1);
            std::vsnprintf(&line[0], line.size(), fmt, args);
            line.resize(static_cast<size_t>(n));
        }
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
