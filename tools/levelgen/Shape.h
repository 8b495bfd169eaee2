#pragma once
// Building mirror-symmetric, stacked boards. Every operation places tiles in
// mirror pairs about x = 0 (a tile on the axis is its own pair) and only where
// the pair fits: no overlap on its layer, and above layer 0 resting with its whole
// face on the layer below. So whatever a shape asks for, the result is a board a
// player could build out of real tiles.
#include <cstdint>
#include <functional>
#include <vector>

#include "levelgen/Board.h"

namespace levelgen {

class Shape {
public:
    // The tile at (x, y) on layer z and its mirror image (-x, y): both or neither.
    bool put(int z, int x, int y);
    // A row of w tiles centred on the axis, at row y.
    void row(int z, int y, int w);
    // w tiles in a row from centre x0 to the right, and their mirror images.
    void rowFrom(int z, int y, int x0, int w);
    // h centred rows of w tiles around row yc; keep(i, j) (column i from the
    // left, row j from the top) picks tiles out of the block, all when empty.
    void block(int z, int w, int h, int yc = 0, const std::function<bool(int, int)>& keep = {});

    // Fills layer z on the lattice of parity (px, py) wherever a tile rests on
    // layer z-1 with mx, my more half tiles of that layer around it. Tiles placed.
    int stack(int z, int px, int py, int mx, int my, bool dryRun = false);
    // A pyramid step: the lattice of layer z-1 moved by half a tile both ways.
    int stackHalf(int z);
    // The lattice of layer z-1 itself, one tile in from every edge.
    int stackInset(int z);
    // Whichever lattice holds most tiles, each resting half a tile in from the
    // edges of layer z-1.
    int stackBest(int z);

    int count(int z) const;
    const Tiles& tiles() const { return tiles_; }

private:
    bool fits(int z, int x, int y) const;
    void place(int z, int x, int y);
    // Most common parity of x and of y on layer z.
    void latticeOf(int z, int& px, int& py) const;

    // Occupied cells of layers 0..kLayers-1 for cell coordinates within +-kReach.
    static constexpr int kLayers = 8;
    static constexpr int kReach = 48;
    static constexpr int kSide = 2 * kReach;
    bool cell(int z, int x, int y) const;
    void setCell(int z, int x, int y);

    std::vector<uint8_t> cells_ = std::vector<uint8_t>(static_cast<size_t>(kLayers * kSide * kSide), 0);
    Tiles tiles_;
};

}  // namespace levelgen
