/*
 * Cuts asset sources into numbered content lines and checks the pieces a builder takes from them.
 * contentLines does the splitting, parseIndex and textProblem judge single fields, and located
 * formats what is reported. The functions share no state; the line number kept with each line lets
 * a later message point at the right place.
 */
#include "builders/SourceText.h"

#include <cstddef>

namespace assetbuild {

std::vector<SourceLine> contentLines(const std::string& source) {
    std::vector<SourceLine> lines;
    std::size_t pos = 0;
    // A source shorter than three bytes compares unequal, so no length test is needed.
    if (source.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    int number = 0;
    while (pos < source.size()) {
        std::size_t end = source.find('\n', pos);
        if (end == std::string::npos) end = source.size();
        std::string text = source.substr(pos, end - pos);
        pos = end + 1;
        // Counted before any line is skipped, so the numbers match those an editor shows.
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty() || text[0] == '#') continue;
        lines.push_back({number, std::move(text)});
    }
    return lines;
}

bool parseIndex(const std::string& field, int limit, int& value) {
    if (field.empty()) return false;
    long n = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
        // Tested after every digit, so a long run of digits stops early: with limit 620, "6200"
        // fails at its third digit. Leading zeros pass: "007" gives 7.
        if (n >= limit) return false;
    }
    value = static_cast<int>(n);
    return true;
}

namespace {

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not a valid,
// shortest-form encoding of a code point outside the surrogate range.
std::size_t utf8SequenceLength(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return 1;
    std::size_t len;
    unsigned long cp;
    // C0 and C1 are left out, as they could only begin overlong forms of ASCII. For C3 A9 the lead
    // gives 3, and the loop below makes it (3 << 6) | 0x29 = 0xE9.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0Fu;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07u;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0u) != 0x80u) return 0;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
    if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
    return len;
}

}  // namespace

std::string textProblem(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 32 || b == 127) return "control character (byte " + std::to_string(b) + ") in the text";
        const std::size_t len = utf8SequenceLength(text, i);
        if (len == 0) return "the text is not valid UTF-8 (at byte " + std::to_string(i) + ")";
        // Steps over the whole sequence, so continuation bytes are never taken for lead bytes.
        i += len;
    }
    return {};
}

std::string located(const std::string& file, int line, const std::string& message) {
    return file + ":" + std::to_string(line) + ": error: " + message;
}

}  // namespace assetbuild
