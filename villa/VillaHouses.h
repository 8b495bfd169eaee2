#pragma once
// The fixed tables of the five villa houses: layout, pieces, content size, layout
// offset, the piece price, which pieces replace an old object, the extra parts that
// belong to single pieces, the piece pictures, and the points where the builder
// robot, the camera and the pet stand for every built count.
//
// House 0's points are fixed here; those of houses 1 to 4 are read once from the
// asset "villa/house_points.txt" (format in that file). A house the file does not
// cover stands the robot on its first point and the camera in the house's middle.
#include <string>
#include <vector>

#include "engine/Types.h"

namespace villa {

constexpr int kHouseCount = 5;
constexpr int kMaxPieces = 29;

struct House {
    const char* layoutFile;
    int pieces;
    engine::Size contentSize;
    engine::Vec2 layoutOffset;
};

// The house of index h, clamped to 0..4.
const House& house(int h);
int clampHouse(int h);
// min(3h + 3, 6) stars.
int piecePrice(int h);
// Piece i of house h replaces the old object "furniture_old_<i>".
bool replacesOldObject(int h, int piece);

// Nodes that belong to one piece: found by built-in string table entry inside the
// house content (or inside the piece button `insidePiece`), tagged with the piece
// (tag -1: not touchable), hidden until the built count reaches `shownAt`
// (-1: the layout's visibility stands).
struct ExtraPart {
    std::vector<int> entries;
    int tag;
    int shownAt;
    int insidePiece = -1;
};
const std::vector<ExtraPart>& extraParts(int h);

// Sprite-frame name of a piece's picture; the first picture of house 0 for values
// out of range.
std::string pieceFrameName(int h, int piece);

struct CameraPlace {
    engine::Vec2 camera;  // the content position on the short screen
    float cameraTallY;    // its y on the tall screen
    engine::Vec2 pet;     // the pet point for the count
};
// Where the robot stands while `count` pieces are built (beside piece `count`).
engine::Vec2 builderPoint(int h, int count);
// Camera and pet for a built count (0 .. pieces).
CameraPlace cameraPlace(int h, int count);
// The house's default pet point.
engine::Vec2 defaultPetPoint(int h);

}  // namespace villa
