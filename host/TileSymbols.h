#pragma once
// How the picture shows a tile face while the assets have no art: a large
// symbol and a small caption in the colour of the face's group. Faces come in
// suits of nine (face / 9: 0 dots, 1 bamboo, 2 characters), then the four
// winds, the three dragons, the four flowers and the four seasons.
#include <string>

#include "host/Canvas.h"

namespace host {

struct TileSymbol {
    std::string symbol;   // "7", "E", "✿" ...
    std::string caption;  // "bamboo", "wind", "flower 2" ...
    Rgba colour;
};

// The symbol of face 0..41; a face outside that range shows "?".
TileSymbol tileSymbol(int face);

}  // namespace host
