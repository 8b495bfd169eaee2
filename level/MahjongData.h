#pragma once
// One tile position of a level layout, in board units.

struct MahjongData {
    float x = 0;  // column in tile widths, growing to the right (half-tile offsets occur)
    float y = 0;  // row in tile heights, growing down the screen (half-tile offsets occur)
    float z = 0;  // layer, 0 at the bottom; also orders the tiles in depth
};
