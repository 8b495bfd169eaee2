// make_levels OUTPUT_ROOT
// Writes the level files of all levels, scrambled, under OUTPUT_ROOT at the
// paths the game opens ("polyester/throughout_<n>.json" for the JSON levels,
// "guess/console_<n>.txt" for the rest). The boards come from a fixed seed, so
// every run writes the same bytes. Every board is checked before anything is
// written: when one fails, nothing is written and the build stops.
#include <cstdio>
#include <string>
#include <vector>

#include "LevelFormat.h"
#include "builders/FileIo.h"
#include "levelgen/Levels.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_levels OUTPUT_ROOT\n");
        return 2;
    }
    std::string root = argv[1];
    if (!root.empty() && root.back() != '/') root += '/';

    const std::vector<levelgen::LevelBoard> levels = levelgen::planLevels(assetfmt::kLevelCount);
    bool ok = true;
    for (const levelgen::LevelBoard& board : levels) {
        const std::string problem = levelgen::boardProblem(board.tiles);
        if (!problem.empty()) {
            std::fprintf(stderr, "make_levels: error: level %d (%s): %s\n", board.level, board.family.c_str(),
                         problem.c_str());
            ok = false;
        }
    }
    if (!ok) return 1;

    for (const levelgen::LevelBoard& board : levels) {
        std::string bytes = levelgen::levelText(board);
        assetfmt::scrambleLevelBytes(bytes);
        std::string error;
        if (!assetbuild::writeFileAtomically(root + assetfmt::levelFilePath(board.level), bytes, error)) {
            std::fprintf(stderr, "make_levels: error: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
