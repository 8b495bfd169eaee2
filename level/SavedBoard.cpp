/*
 * Turns a board into one line of numbers and back. Writing moves a single pointer through a buffer
 * sized beforehand and does not check the values, while reading checks the header, the field count
 * and then each tile before it hands out any tile. A refused text can therefore still carry its
 * header values, with accepted false and an empty tile list.
 */
#include "level/SavedBoard.h"

#include <charconv>
#include <cstdint>
#include <utility>

#include "core/IntList.h"

namespace {

bool validKind(int kind) {
    // Negative kinds must go first: -5 / 100 is 0 and -5 % 100 is -5, which the tests below would
    // let through.
    if (kind < 0) return false;
    const int type = kind / 100;
    const int face = kind % 100;
    const bool knownType = type == 0 || type == 2 || type == 3 || type == 4;
    return knownType && face <= 41;
}

bool validCoordinate(int doubled) {
    return doubled >= -kSavedMaxDoubledCoordinate && doubled <= kSavedMaxDoubledCoordinate;
}

}  // namespace

std::string joinSavedBoard(int level, int coins, int quest, const std::vector<MahjongSaveTile>& tiles) {
    // Written after every match: the numbers go straight into one text sized for
    // the longest numbers and a separator each (20 characters for a long long, 11
    // for an int), cut to length at the end.
    std::string text(4 * 21 + 4 * 12 * tiles.size(), '\0');
    char* p = &text[0];
    char* const end = p + text.size();
    // to_chars adds no terminator and returns the place after the last digit, where the next
    // separator goes.
    auto put = [&p, end](long long v) { p = std::to_chars(p, end, v).ptr; };
    auto putSmall = [&p, end](int v) { p = std::to_chars(p, end, v).ptr; };
    put(level);
    *p++ = '*';
    put(static_cast<long long>(tiles.size()));
    *p++ = '*';
    put(coins);
    *p++ = '*';
    put(quest);
    *p++ = '*';
    for (size_t i = 0; i < tiles.size(); ++i) {
        const MahjongSaveTile& t = tiles[i];
        if (i > 0) *p++ = '*';
        putSmall(int(t.z));
        *p++ = '*';
        // Doubling keeps half-tile positions whole: x = 3.5 is written as 7 and read back as 7 / 2
        // = 3.5.
        putSmall(int(2.0f * t.x));
        *p++ = '*';
        putSmall(int(2.0f * t.y));
        *p++ = '*';
        // Type 2 with face 5 becomes 205; the split on reading works only while faces stay below
        // 100.
        putSmall(t.type * 100 + t.face);
    }
    text.resize(size_t(p - text.data()));
    return text;
}

SavedBoardRead readSavedBoard(const std::string& text, int expectedLevel, size_t maxTiles) {
    SavedBoardRead read;
    const std::vector<std::string> fields = SingString(text, "*", false);
    if (fields.size() < 5) return read;
    read.hasHeader = true;
    read.level = readClampedInt(fields[0]);
    read.count = readClampedInt(fields[1]);
    read.coins = readClampedInt(fields[2]);
    read.quest = readClampedInt(fields[3]);
    const int n = read.count;
    if (n <= 1 || read.level != expectedLevel || uint64_t(n) > maxTiles) return read;
    // Two tiles need exactly 4 * 2 + 4 = 12 fields, so the highest index read below, 7 + 4 * 1 =
    // 11, exists.
    if (uint64_t(fields.size()) != 4 * uint64_t(n) + 4) return read;
    if (read.coins < 0 || read.quest < 0) return read;
    std::vector<MahjongSaveTile> tiles;
    tiles.reserve(size_t(n));
    for (size_t i = 0; i < size_t(n); ++i) {
        const int layer = readClampedInt(fields[4 + 4 * i]);
        const int col = readClampedInt(fields[5 + 4 * i]);
        const int row = readClampedInt(fields[6 + 4 * i]);
        const int kind = readClampedInt(fields[7 + 4 * i]);
        if (layer < 0 || layer > kSavedMaxLayer || !validCoordinate(col) || !validCoordinate(row) || !validKind(kind)) {
            // One bad tile refuses the whole board; those gathered so far are in a local list and
            // go with it.
            return read;
        }
        MahjongSaveTile t;
        t.x = float(col) / 2.0f;
        t.y = float(row) / 2.0f;
        t.z = float(layer);
        t.type = kind / 100;
        t.face = kind % 100;
        tiles.push_back(t);
    }
    read.accepted = true;
    read.tiles = std::move(tiles);
    return read;
}
