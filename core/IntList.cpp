/*
 * Converts between integer lists and the text kept in the key-value store. Reading goes from the
 * stored string through SingString to readClampedInt for each piece; writing joins the values and
 * replaces the string.
 */
#include "core/IntList.h"

#include <cstdlib>

#include "engine/KeyValueStore.h"
#include "engine/Saturate.h"

std::vector<std::string> SingString(const std::string& s, const std::string& delims, bool skipEmpty) {
    std::vector<std::string> out;
    if (delims.empty()) {
        if (!(s.empty() && skipEmpty)) out.push_back(s);
        return out;
    }
    std::string piece;
    for (char c : s) {
        if (delims.find(c) != std::string::npos) {
            if (!(piece.empty() && skipEmpty)) out.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // The last piece has no delimiter after it, so it is added here: "5*" gives "5" and an empty
    // piece.
    if (!(piece.empty() && skipEmpty)) out.push_back(piece);
    return out;
}

// Reading through 64 bits leaves room to clamp: "3000000000" gives 2147483647.
int readClampedInt(const std::string& s) { return engine::clampToInt(std::strtoll(s.c_str(), nullptr, 10)); }

std::vector<int> parseIntList(const std::string& text, size_t n) {
    std::vector<int> values;
    const std::vector<std::string> pieces = SingString(text, "*", false);
    // A single piece is not a list: it reads as all zeros.
    if (pieces.size() >= 2) {
        values.reserve(pieces.size());
        for (const std::string& p : pieces) values.push_back(readClampedInt(p));
    }
    // With n = 3, "7*2" gives 7, 2, 0, while "7" gives 0, 0, 0.
    if (values.size() < n) values.resize(n, 0);
    return values;
}

std::string joinIntList(const std::vector<int>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += '*';
        out += std::to_string(values[i]);
    }
    return out;
}

std::vector<int> readIntList(const std::string& key, size_t n) {
    return parseIntList(engine::KeyValueStore::instance().getString(key, ""), n);
}

void writeIntList(const std::string& key, const std::vector<int>& values) {
    engine::KeyValueStore::instance().setString(key, joinIntList(values));
}
