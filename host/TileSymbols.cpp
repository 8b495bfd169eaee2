/*
 * Maps a face number to its symbol, caption and colour by testing one range after another and
 * using the offset into the range as the table index.
 */
#include "host/TileSymbols.h"

namespace host {

TileSymbol tileSymbol(int face) {
    static const char* const kSuits[3] = {"dots", "bamboo", "chars"};
    static const Rgba kSuitColours[3] = {{28, 78, 170, 255}, {20, 120, 50, 255}, {175, 28, 28, 255}};
    static const char* const kWinds[4] = {"E", "S", "W", "N"};
    static const char* const kSeasons[4] = {"\u2618", "\u2600", "\u2766", "\u2744"};  // clover, sun, leaf, snow
    static const Rgba kDragonColours[3] = {{190, 20, 20, 255}, {20, 130, 40, 255}, {30, 70, 190, 255}};
    // Face 13 gives 13 % 9 + 1 = 5 and suit 13 / 9 = 1, a green 5 of bamboo. The test against 0
    // keeps negative indexes out of the tables.
    if (face >= 0 && face < 27) return {std::to_string(face % 9 + 1), kSuits[face / 9], kSuitColours[face / 9]};
    if (face >= 27 && face < 31) return {kWinds[face - 27], "wind", {30, 30, 30, 255}};
    if (face >= 31 && face < 34) return {"\u25C6", "dragon", kDragonColours[face - 31]};
    // Captions count from 1, so face 34 is "flower 1".
    if (face >= 34 && face < 38) return {"\u273F", "flower " + std::to_string(face - 33), {170, 40, 140, 255}};
    if (face >= 38 && face < 42)
        return {kSeasons[face - 38], "season " + std::to_string(face - 37), {200, 110, 10, 255}};
    return {"?", "", {90, 90, 90, 255}};
}

}  // namespace host
