#pragma once
// The board in progress as it is kept in the key-value store, and the board's
// guide flags.
//
// "mahjong_level_data" holds decimal integers joined by "*": the level, the
// number N of tiles, the coins earned in the level, the quest progress earned
// in the level, then four fields per tile in tile-list order: layer int(z),
// doubled column int(2x), doubled row int(2y) and kind type * 100 + face (face 0
// for special tiles). The four header fields each end in "*", the tile fields
// are joined by "*" with none after the last, so N = 0 ends in "*".
#include <cstddef>
#include <string>
#include <vector>

constexpr const char* kSavedBoardKey = "mahjong_level_data";
constexpr const char* kBoardConfigKey = "mahjong_config";

// One tile of the saved board.
struct MahjongSaveTile {
    float x = 0;   // doubled column / 2
    float y = 0;   // doubled row / 2
    float z = 0;   // layer
    int type = 0;  // kind / 100, a MahjongTypes value
    int face = 0;  // kind mod 100
};

// Index into the board's guide flags ("mahjong_config"); 1 = that guide was shown.
// Entries 1 to 6 are not used.
enum MahjongConfig : int {
    MahjongConfigFirstPairGuide = 0,  // the first-pair guide of level 1
    MahjongConfigFlowersGuide = 7,    // the flower-tiles guide of level 16
    MahjongConfigSeasonsGuide = 8,    // the season-tiles guide of level 17
};
// The flags list holds at least this many entries once loaded.
constexpr size_t kMahjongConfigCount = 9;

// Bounds of a saved tile that the board accepts back: anything beyond them was
// not written by a board and could not be laid out.
constexpr int kSavedMaxLayer = 99;
constexpr int kSavedMaxDoubledCoordinate = 1000;  // |int(2x)| and |int(2y)|
// The most tiles a board is built with when its level file cannot say (the largest
// level holds 144): a bigger saved board was not written by a board.
constexpr size_t kSavedMaxTiles = 512;

// The text for a board of `level` with `tiles` (x, y, z, type and face of each tile
// as it stands).
std::string joinSavedBoard(int level, int coins, int quest, const std::vector<MahjongSaveTile>& tiles);

// What a saved text says.
struct SavedBoardRead {
    // 5 fields or more: level, count, coins and quest were read (numbers that are
    // not numbers read as 0, as atoi does; values beyond the int range are clamped).
    bool hasHeader = false;
    int level = 0;
    int count = 0;
    int coins = 0;
    int quest = 0;
    // A board of the expected level that can be restored: 1 < N <= maxTiles (checked
    // before any tile is read), exactly 4N + 4 fields, coins and quest not negative, every tile on layer 0..99 with
    // doubled coordinates within +-1000 and a kind of type 0, 2, 3 or 4 with face 0..41.
    bool accepted = false;
    std::vector<MahjongSaveTile> tiles;  // only when accepted
};
SavedBoardRead readSavedBoard(const std::string& text, int expectedLevel, size_t maxTiles = kSavedMaxTiles);
