/*
 * Picks one board from the catalogue for each level and turns the picked boards into level file
 * text. planLevels takes a tile target and layer limits from the level number, searches the shape
 * families for a board near that size, then flips, shifts and sorts a copy. Each level seeds its
 * own random numbers, but its choice also depends on the board before it, so planning more levels
 * leaves the earlier ones unchanged. boardProblem is a separate check for the caller to run before
 * levelText writes a board out.
 */
#include "levelgen/Levels.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "LevelFormat.h"
#include "levelgen/Catalogue.h"

namespace levelgen {

namespace {

// splitmix64: small, fast and the same everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        // The state moves by a fixed step and the mixing works on a copy. Unsigned overflow wraps
        // by definition, so the sequence is the same on every platform.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1 for n >= 1.
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

private:
    uint64_t state_;
};

// Changing this changes the draws of every level, and with them the boards.
constexpr uint64_t kSeed = 0x6D61686A6F6E6731ull;

// Piecewise linear through (level, tiles) points.
struct Point {
    int level, tiles;
};
// Levels must strictly ascend, because targetTiles divides by the distance between neighbouring
// points.
constexpr Point kCurve[] = {{1, 16},  {5, 24},    {10, 32},   {20, 44},   {40, 60},
                            {80, 84}, {150, 104}, {300, 124}, {500, 136}, {800, 144}};

// These must match Candidate::family exactly: a name without boards gives an empty pool in
// planLevels and is passed over without a message.
const char* const kFamilies[] = {"pyramid", "turtle",    "fortress", "bridge", "diamond", "hourglass",
                                 "cross",   "butterfly", "ring",     "towers", "arch",    "heart"};

// Half tiles as text in whole tiles: 6 gives "3" and 7 gives "3.5". v must not be negative, since
// -1 / 2 is 0 and the sign would be lost.
std::string half(int v) {
    std::string s = std::to_string(v / 2);
    if (v % 2 != 0) s += ".5";
    return s;
}

}  // namespace

int targetTiles(int level) {
    const int n = static_cast<int>(sizeof(kCurve) / sizeof(kCurve[0]));
    if (level <= kCurve[0].level) return kCurve[0].tiles;
    for (int i = 1; i < n; ++i) {
        if (level <= kCurve[i].level) {
            const Point a = kCurve[i - 1], b = kCurve[i];
            // Multiplying before dividing keeps the fraction until the end. Level 7 lies between
            // (5, 24) and (10, 32): 24 + 8 * 2 / 5 = 27, made even as 26 because tiles leave in
            // pairs.
            const int t = a.tiles + (b.tiles - a.tiles) * (level - a.level) / (b.level - a.level);
            return t - t % 2;
        }
    }
    return kCurve[n - 1].tiles;
}

int minLayers(int level) { return level <= 12 ? 2 : 3; }

// Must stay at or above minLayers for every level, or no board passes the layer test in
// planLevels.
int maxLayers(int level) {
    if (level <= 3) return 2;
    if (level <= 12) return 3;
    if (level <= 40) return 4;
    if (level <= 150) return 5;
    return 6;
}

std::string boardProblem(const Tiles& tiles) {
    if (tiles.size() < 2 || tiles.size() > static_cast<size_t>(kMaxTiles) || tiles.size() % 2 != 0) {
        return "tile count " + std::to_string(tiles.size());
    }
    if (!isWellStacked(tiles)) return "overlapping or floating tiles";
    if (!hasNoEmptyLayer(tiles)) return "an empty layer";
    const std::vector<std::vector<int>> passes = peelPasses(tiles);
    size_t taken = 0;
    for (const std::vector<int>& pass : passes) {
        if (pass.size() % 2 != 0) return "a pass with an odd number of free tiles";
        taken += pass.size();
    }
    // Once this holds, at least two tiles were taken, so passes.front() below exists.
    if (taken != tiles.size()) return "tiles that never come free";
    if (passes.front().size() < 4) return "fewer than four free tiles at the start";
    return "";
}

std::vector<LevelBoard> planLevels(int levelCount) {
    const std::vector<Candidate> catalogue = buildCatalogue();
    // The pointers refer into catalogue, which must stay unchanged while they are in use.
    // Comparing addresses is also how a repeat of the previous board is recognised.
    std::map<std::string, std::vector<const Candidate*>> byFamily;
    for (const Candidate& c : catalogue) byFamily[c.family].push_back(&c);
    const int familyCount = static_cast<int>(sizeof(kFamilies) / sizeof(kFamilies[0]));

    std::vector<LevelBoard> levels;
    const Candidate* previous = nullptr;
    for (int level = 1; level <= levelCount; ++level) {
        // The order of draws from rng matters: size, family, board, flip. An extra draw in between
        // changes what follows it.
        Rng rng(kSeed ^ (static_cast<uint64_t>(level) * 0x2545F4914F6CDD1Dull));
        int target = targetTiles(level);
        // Beyond the first levels sizes vary a little around the curve; every
        // tenth level keeps the full size.
        if (level > 10 && level % 10 != 0) target -= 2 * rng.below(target / 12 + 1);
        // How far below the target a board may be. Level 20 aims at 44, so the slack is 5 and
        // boards of 39 to 44 tiles fit.
        const int slack = std::max(4, target / 8);
        const int layers = maxLayers(level);

        // Families in a rotating order; the first with boards close to the target wins.
        const int firstFamily = rng.below(familyCount);
        const Candidate* chosen = nullptr;
        for (int f = 0; f < familyCount && chosen == nullptr; ++f) {
            const std::vector<const Candidate*>& pool = byFamily[kFamilies[(firstFamily + f) % familyCount]];
            std::vector<const Candidate*> fitting;
            for (const Candidate* c : pool) {
                if (c != previous && c->count <= target && c->count >= target - slack && c->layers <= layers &&
                    c->layers >= minLayers(level)) {
                    fitting.push_back(c);
                }
            }
            if (!fitting.empty()) chosen = fitting[static_cast<size_t>(rng.below(static_cast<int>(fitting.size())))];
        }
        // Nothing that close: the largest board under the target of any family.
        if (chosen == nullptr) {
            for (const Candidate& c : catalogue) {
                if (&c != previous && c.count <= target && c.layers <= layers && c.layers >= minLayers(level) &&
                    (chosen == nullptr || c.count > chosen->count)) {
                    // The strict comparison keeps the earliest of equally large boards.
                    chosen = &c;
                }
            }
        }
        // Last resort, without regard to size, layers or repetition. The catalogue must hold at
        // least one board.
        if (chosen == nullptr) chosen = &catalogue.front();
        previous = chosen;

        LevelBoard board;
        board.level = level;
        board.family = chosen->family;
        board.tiles = chosen->tiles;
        // Half of the boards upside down: the same play, another look.
        if (rng.below(2) == 1) {
            int maxY = 0;
            for (const Tile& t : board.tiles) maxY = std::max(maxY, t.y);
            // Rows 0, 2 and 5 become 5, 3 and 0, so the flipped board starts at row 0 again.
            for (Tile& t : board.tiles) t.y = maxY - t.y;
        }
        int minX = board.tiles.front().x;
        for (const Tile& t : board.tiles) minX = std::min(minX, t.x);
        // One shift for all tiles keeps the half-tile offsets between layers.
        for (Tile& t : board.tiles) t.x -= minX;
        std::sort(board.tiles.begin(), board.tiles.end(), [](const Tile& a, const Tile& b) {
            if (a.z != b.z) return a.z < b.z;
            if (a.y != b.y) return a.y < b.y;
            return a.x < b.x;
        });
        levels.push_back(std::move(board));
    }
    return levels;
}

std::string levelText(const LevelBoard& board) {
    const int layers = layerCount(board.tiles);
    if (board.level <= assetfmt::kLastJsonLevel) {
        std::string s = "{\"layers\":[";
        for (int z = 0; z < layers; ++z) {
            if (z) s += ',';
            s += "{\"index\":" + std::to_string(z) + ",\"stones\":[";
            bool first = true;
            for (const Tile& t : board.tiles) {
                if (t.z != z) continue;
                if (!first) s += ',';
                first = false;
                s += "{\"x\":\"" + half(t.x) + "\",\"y\":\"" + half(t.y) + "\"}";
            }
            s += "]}";
        }
        s += "]}\n";
        return s;
    }
    // One tile per line: the loader's number reading skips the line breaks.
    std::string s =
        std::to_string(board.level) + '*' + std::to_string(board.tiles.size()) + '*' + std::to_string(layers) + "*0\n";
    for (const Tile& t : board.tiles) {
        // A tile at x 3, y 4 on layer 1 becomes "*1*1.5*2*0".
        s += '*' + std::to_string(t.z) + '*' + half(t.x) + '*' + half(t.y) + "*0\n";
    }
    return s;
}

}  // namespace levelgen
