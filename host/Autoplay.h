#pragma once
// Plays the running level through taps, as a player would: while the board takes
// taps and has a free matching pair, it taps the pair's two tiles at their
// centres through the touch dispatch; otherwise it steps frames and lets the game
// move on (a match's animation, a shuffle, the game's own stuck rule).
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

namespace host {

// What a board shows now (for dumps).
struct BoardSummary {
    bool present = false;  // a board is running
    int level = 0;
    int tilesLeft = 0;
    int freeTiles = 0;
    int freePairs = 0;  // disjoint free matching pairs
};
BoardSummary boardSummary();
std::string describeBoard(const BoardSummary& s);

// The free tiles of the running board, and the disjoint free matching pairs
// that BoardSummary counts (both empty without a board).
struct BoardTaps {
    std::vector<const engine::Node*> freeTiles;
    std::vector<std::pair<const engine::Node*, const engine::Node*>> freePairs;
};
BoardTaps boardTaps();

struct AutoplayResult {
    bool finished = false;  // the board was cleared and its level end has run
    int pairsTapped = 0;
    int boostersUsed = 0;  // special tiles and HUD booster buttons tapped
    long frames = 0;       // frames stepped
    std::string error;     // why it stopped without finishing
};

// Plays the running board to its end. stepFrame advances the game by one frame of
// 1/60 s. It gives up when no pair was matched for maxIdleSeconds, or when a tap
// does not do what it aimed at.
AutoplayResult autoplayLevel(const std::function<void()>& stepFrame, double maxIdleSeconds = 30);
// The same, but stops after `pairs` taps of pairs (a board played part of the way).
AutoplayResult autoplayPairs(const std::function<void()>& stepFrame, int pairs, double maxIdleSeconds = 30);
// The same as autoplayLevel, also using boosters as a player would: every free
// special tile is tapped, the hint, reveal, rockets and shuffle buttons once each
// early in the level, and the shuffle button whenever no free pair is left for 3 s.
AutoplayResult autoplayWithBoosters(const std::function<void()>& stepFrame, double maxIdleSeconds = 30);

}  // namespace host
