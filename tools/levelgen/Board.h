#pragma once
// Boards of the level generator, in whole numbers: a tile's centre is (x, y) in
// half tiles (so x / 2 is the column the game reads), z its layer. A tile covers
// the half-tile cells x-1..x and y-1..y of its layer.
//
// The game takes a board apart in passes (every pass removes all tiles that are
// free at that moment) and deals the faces in pairs along that order. When every
// pass holds an even number of tiles, each pair is two tiles that are free at the
// same time, so the board can always be cleared pair after pair.
#include <vector>

namespace levelgen {

struct Tile {
    int x = 0;  // centre column, half tiles
    int y = 0;  // centre row, half tiles, growing down the screen
    int z = 0;  // layer, 0 at the bottom
};
using Tiles = std::vector<Tile>;

// The passes in which the game takes the board apart (tile indices, in index
// order within a pass). The free-tile rule, exact on half-tile positions: a tile
// is blocked by a tile on any higher layer at most half a tile away in both
// directions, or by tiles on its own layer exactly one tile to the left and to
// the right (each at most half a row away).
std::vector<std::vector<int>> peelPasses(const Tiles& tiles);

// No two tiles of a layer overlap, and every tile above layer 0 rests with its
// whole face on tiles of the layer right below it.
bool isWellStacked(const Tiles& tiles);
// Mirror image of itself about x = 0.
bool isMirrorSymmetric(const Tiles& tiles);
// Layers 0..top all hold tiles.
bool hasNoEmptyLayer(const Tiles& tiles);
int layerCount(const Tiles& tiles);

// Makes every pass even on a mirror-symmetric, well-stacked board: while a pass
// is odd, one tile on the mirror axis in that pass is taken away (with whatever
// then no longer rests on anything). The board stays symmetric and well stacked.
void evenOutPasses(Tiles& tiles);

}  // namespace levelgen
