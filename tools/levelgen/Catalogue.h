#pragma once
// Every board the generator can choose from: a dozen mahjong-solitaire shape
// families (pyramids, turtles, fortresses, bridges, diamonds, crosses,
// butterflies, rings, towers, arches, hourglasses, hearts) over a range of sizes
// and layer counts, each already evened out so that it can always be cleared.
#include <string>
#include <vector>

#include "levelgen/Board.h"

namespace levelgen {

struct Candidate {
    std::string family;
    Tiles tiles;
    int count = 0;
    int layers = 0;
    int width = 0;      // in tiles
    int height = 0;     // in tiles
    int firstPass = 0;  // tiles free at the start
};

// The same list, in the same order, on every run.
std::vector<Candidate> buildCatalogue();

// The largest board the screen fits nicely, in tiles.
inline constexpr int kMaxBoardWidth = 12;
inline constexpr int kMaxBoardHeight = 14;
inline constexpr int kMaxTiles = 144;

}  // namespace levelgen
