#include "engine/Log.h"

#include <sys/types.h>

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

// The kept lines are one text, each line's end noted: a line costs no allocation
// of its own (missing art logs a line per sprite, many per screen built). Only the
// latest lines are kept: past kKeptLogLines lines or kKeptLogBytes bytes the
// oldest are dropped, down to half of each in one go, so a long session's log
// neither grows without end nor moves its text on every line.
struct LogState {
    std::mutex mutex;
    std::string text;
    std::vector<size_t> ends;
    std::function<void(const std::string&)> sink;

    void keep(const char* line, size_t n) {
        text.append(line, n);
        ends.push_back(text.size());
        if (ends.size() > kKeptLogLines || text.size() > kKeptLogBytes) dropOldest();
    }

    // Drops the oldest lines until at most half the line and byte bounds are
    // left; the newest line stays whatever its length.
    void dropOldest() {
        auto start = [this](size_t line) { return line ? ends[line - 1] : size_t(0); };
        size_t first = 0;  // the first line kept
        while (first + 1 < ends.size() &&
               (ends.size() - first > kKeptLogLines / 2 || text.size() - start(first) > kKeptLogBytes / 2))
            ++first;
        if (first == 0) return;  // a single line, longer than the bound
        const size_t cut = start(first);
        text.erase(0, cut);
        ends.erase(ends.begin(), ends.begin() + std::ptrdiff_t(first));
        for (size_t& end : ends) end -= cut;
    }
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
            // The text up to the next conversion, found by the library's scan.
            const char* next = std::strchr(p, '%');
            const size_t n = next ? size_t(next - p) : std::strlen(p);
            out.put(p, n);
            p += n - 1;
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
    // The line: in buffer, or in longLine when it is longer than the buffer.
    std::string longLine;
    const char* at = buffer;
    size_t length = formatCommon(fmt, copy, buffer, sizeof buffer);
    va_end(copy);
    if (length == 0 && *fmt) {  // an empty format writes nothing either way
        va_copy(copy, args);
        // Most lines fit the buffer and are formatted once; a longer one a second time.
        int n = std::vsnprintf(buffer, sizeof buffer, fmt, copy);
        va_end(copy);
        if (n > 0 && static_cast<size_t>(n) < sizeof buffer) {
            length = static_cast<size_t>(n);
        } else if (n > 0) {
            longLine.resize(static_cast<size_t>(n) + 1);
            std::vsnprintf(&longLine[0], longLine.size(), fmt, args);
            longLine.resize(static_cast<size_t>(n));
            at = longLine.data();
            length = longLine.size();
        }
    }
    va_end(args);

    LogState& s = logState();
    std::function<void(const std::string&)> sink;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.keep(at, length);
        if (s.sink) sink = s.sink;
    }
    if (sink) sink(std::string(at, length));
}

std::vector<std::string> logLines() {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<std::string> lines;
    lines.reserve(s.ends.size());
    size_t from = 0;
    for (size_t end : s.ends) {
        lines.emplace_back(s.text, from, end - from);
        from = end;
    }
    return lines;
}

void clearLog() {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.text.clear();
    s.ends.clear();
}

void setLogSink(std::function<void(const std::string&)> sink) {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = std::move(sink);
}

}  // namespace engine
