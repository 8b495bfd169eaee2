#pragma once
// Which board each level gets, and the bytes of its level file.
#include <string>
#include <vector>

#include "levelgen/Board.h"

namespace levelgen {

struct LevelBoard {
    int level = 0;
    std::string family;
    Tiles tiles;  // x from 0, y from 0 (half tiles), sorted by layer, row, column
};

// The number of tiles a level aims at: 16 at level 1, growing to 144.
int targetTiles(int level);
// The fewest and the most layers a level may have: 2 at first, up to 6.
int minLayers(int level);
int maxLayers(int level);

// Boards for levels 1..levelCount, the same on every run (a fixed seed and the
// generator's own random numbers).
std::vector<LevelBoard> planLevels(int levelCount);

// Why a board may not be shipped, or "" when it is fine: an odd or out-of-range
// tile count, overlapping or floating tiles, an empty layer, a pass of the
// game's take-apart order with an odd number of tiles, or fewer than four tiles
// free at the start.
std::string boardProblem(const Tiles& tiles);

// The plain text of a level file in the format of its level number.
std::string levelText(const LevelBoard& board);

}  // namespace levelgen
