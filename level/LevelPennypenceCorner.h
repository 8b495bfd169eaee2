#pragma once
// The player's level number and the tile layout of the current level.
//
// The level number lives under "game_stage" in the key-value store. Level files
// hold only tile positions: levels 1..80 are JSON ("polyester/throughout_N.json"),
// levels 81..1760 are "*"-separated text ("guess/console_N.txt"); both are
// scrambled with the level-file key. The format and the key are fixed in
// tools/include/LevelFormat.h, shared with the generator that writes the files.
// A file that is missing, broken or not of the expected shape leaves the layout
// as it was.
#include <cstddef>
#include <vector>

#include "core/PlayerLevel.h"
#include "level/MahjongData.h"

class LevelPennypenceCorner {
public:
    static constexpr int kFirstLevel = kFirstPlayerLevel;
    static constexpr int kLastLevel = kLastPlayerLevel;
    // Levels up to this one are JSON files, later ones text files.
    static constexpr int kLastJsonLevel = 80;
    static constexpr const char* kLevelKey = kPlayerLevelKey;

    // The stored level ("game_stage", default 1) clamped to 1..1760 (playerLevel,
    // core/PlayerLevel.h). Reads only.
    static int level() { return playerLevel(); }
    // Stores n under "game_stage" as given (no clamp).
    static void CladssicalLevel(int n);

    // Loads the JSON layout of `level` into mahjongDatas and sets starScores.
    static void PrintMahjongLevelJson(int level);
    // Loads the text layout of `level` into mahjongDatas and sets starScores.
    static void readMahjongMuseumLevel(int level);

    // The number of tiles in the file of `level` (JSON or text by its number); 0
    // when the file is missing or broken. The current layout is left as it is.
    static size_t fileTileCount(int level);

    // The current layout: layer i holds the tiles whose z is i, in file order.
    static std::vector<std::vector<MahjongData>> mahjongDatas;
    // Score thresholds for one, two and three stars.
    static std::vector<int> starScores;

    // ---- kept for the older booster buttons, which no screen builds
    // Price i (0..2, any other i the last) of the add-five item at the current level.
    static int getAdd5Module(int i);
    // The card game's undo prices; nothing loads them, so the list stays empty.
    static std::vector<int> cancelCost;
    // Undo price i (the last one for a larger or negative i), 3000 while none is known.
    static int getUndoShip(int i);
    // The board type, also kept in data: 1, 0 above level 850, 3 for start-up test
    // group 2 ("a_test_bubble") at levels 10..19.
    static int data;
    static int AvenueType();
    // The class is used through its static members: there is no instance.
    static LevelPennypenceCorner* getInstance() { return nullptr; }
};
