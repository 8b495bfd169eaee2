#include "engine/Log.h"

#include <sys/types.h>

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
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

// A line being written into a fixed buffer; overflow once something did not fit.
struct LineBuffer {
    char* at;
    char* const end;
    bool overflow = false;
    void put(const char* text, size_t n) {
        if (size_t(end - at) < n) {
            overflow = true;
            return;
        }
        std::memcpy(at, text, n);
        at += n;
    }
    template <class... T>
    void number(T... value) {
        const std::to_chars_result r = std::to_chars(at, end, value...);
        if (r.ec != std::errc())
            overflow = true;
        else
            at = r.ptr;
    }
};

// Formats the forms the engine's lines use without vsnprintf, to the same text:
// plain text, %%, %c, %s, %d and %i, %u, with l, ll or z, and %f or %.Nf (N one
// digit) of a finite value. Anything else (flags, widths, other conversions, an
// infinite or NaN value, a line longer than the buffer) answers 0, and the line
// goes through vsnprintf. Answers the length written.
size_t formatCommon(const char* fmt, va_list args, char* buffer, size_t capacity) {
    LineBuffer out{buffer, buffer + capacity};
    for (const char* p = fmt; *p && !out.overflow; ++p) {
        if (*p != '%') {
            const char* text = p;
            while (p[1] && p[1] != '%') ++p;
            out.put(text, size_t(p - text) + 1);
            continue;
        }
        ++p;
        if (*p == '%') {
            out.put("%", 1);
            continue;
        }
        int precision = -1;
        if (*p == '.') {
            if (p[1] < '0' || p[1] > '9') return 0;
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
            if (!std::isfinite(v)) return 0;
            out.number(v, std::chars_format::fixed, precision < 0 ? 6 : precision);
        } else if (precision >= 0) {
            return 0;
        } else if (*p == 's' && plain) {
            const char* v = va_arg(args, const char*);
            if (!v) v = "(null)";
            out.put(v, std::strlen(v));
        } else if (*p == 'c' && plain) {
            const char c = static_cast<char>(va_arg(args, int));
            out.put(&c, 1);
        } else if (*p == 'd' || *p == 'i') {
            if (size)
                out.number(va_arg(args, ssize_t));
            else if (longs == 2)
                out.number(va_arg(args, long long));
            else if (longs == 1)
                out.number(va_arg(args, long));
            else
                out.number(va_arg(args, int));
        } else if (*p == 'u') {
            if (size)
                out.number(va_arg(args, size_t));
            else if (longs == 2)
                out.number(va_arg(args, unsigned long long));
            else if (longs == 1)
                out.number(va_arg(args, unsigned long));
            else
                out.number(va_arg(args, unsigned));
        } else {
            return 0;
        }
    }
    return out.overflow ? 0 : size_t(out.at - buffer);
}

}  // namespace

void log(const char* fmt, ...) {
    if (!fmt) return;
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    char buffer[256];
    std::string line;
    const size_t common = formatCommon(fmt, copy, buffer, sizeof buffer);
    va_end(copy);
    if (common > 0) {
        line.assign(buffer, common);
    } else if (*fmt) {  // an empty format writes nothing either way
        va_copy(copy, args);
        // Most lines fit the buffer and are formatted once; a longer one a second time.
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
