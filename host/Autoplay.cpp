#include "host/Autoplay.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/Engine.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/NodePlanPaddle.h"

namespace host {

namespace {

constexpr int kFramesPerSecond = 60;
// The level end follows the last match after at most 1.4833 s (its win check);
// a little more lets it run.
constexpr int kLevelEndFrames = 96;

engine::Vec2 tileCentre(const NodePlanPaddle* tile) {
    const engine::Node* parent = tile->getParent();
    return parent ? parent->convertToWorldSpace(tile->getPosition()) : tile->getPosition();
}

std::string where(const NodePlanPaddle* t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", double(t->x), double(t->y), double(t->z));
    return buf;
}

bool allLanded(const std::vector<NodePlanPaddle*>& tiles) {
    for (const NodePlanPaddle* t : tiles)
        if (t->getNumberOfRunningActions() != 0) return false;
    return true;
}

bool contains(const std::vector<NodePlanPaddle*>& list, const NodePlanPaddle* tile) {
    for (const NodePlanPaddle* t : list)
        if (t == tile) return true;
    return false;
}

AutoplayResult play(const std::function<void()>& stepFrame, int pairLimit, double maxIdleSeconds) {
    AutoplayResult r;
    const long maxIdle = std::lround(maxIdleSeconds * kFramesPerSecond);
    long idle = 0;
    auto frame = [&] {
        stepFrame();
        ++r.frames;
        ++idle;
    };
    while (true) {
        DirtyMahjongSerialize* board = DirtyMahjongSerialize::instance;
        if (!board) {
            r.error = "no level is running";
            return r;
        }
        if (board->tiles.empty()) {
            for (int i = 0; i < kLevelEndFrames; ++i) frame();
            r.finished = true;
            return r;
        }
        if (pairLimit >= 0 && r.pairsTapped >= pairLimit) return r;
        if (idle > maxIdle) {
            r.error = "no pair could be matched for " + std::to_string(int(maxIdleSeconds)) + " s";
            return r;
        }
        if (!board->isBusy()) {
            const std::vector<NodePlanPaddle*> pairs = board->tableGetMatchableLive();
            // While tiles fly (a shuffle, a re-fit, a shake) a tap may land on
            // another one: the board is tapped once they have all landed.
            if (pairs.size() >= 2 && allLanded(board->tiles)) {
                NodePlanPaddle* a = pairs[0];
                NodePlanPaddle* b = pairs[1];
                // A tile left selected by hand would take part in the match.
                if (!board->selection.empty()) engine::tapAt(tileCentre(board->selection[0]));
                std::string error;
                if (!engine::tapAt(tileCentre(a), &error) || board->selection.size() != 1 || board->selection[0] != a) {
                    r.error = "the tap on the free tile " + where(a) + " did not select it" +
                              (error.empty() ? "" : ": " + error);
                    return r;
                }
                if (!engine::tapAt(tileCentre(b), &error) || contains(board->tiles, b)) {
                    r.error = "the tap on " + where(b) + " did not match it with " + where(a) +
                              (error.empty() ? "" : ": " + error);
                    return r;
                }
                ++r.pairsTapped;
                idle = 0;
            }
        }
        frame();
    }
}

}  // namespace

BoardSummary boardSummary() {
    BoardSummary s;
    DirtyMahjongSerialize* board = DirtyMahjongSerialize::instance;
    if (!board) return s;
    s.present = true;
    s.level = board->level;
    s.tilesLeft = int(board->tiles.size());
    s.freeTiles = board->tableCostTilesCount();
    s.freePairs = int(board->tableGetMatchableLive().size() / 2);
    return s;
}

std::string describeBoard(const BoardSummary& s) {
    if (!s.present) return "board: none\n";
    return "board: level " + std::to_string(s.level) + ", tiles left " + std::to_string(s.tilesLeft) + ", free tiles " +
           std::to_string(s.freeTiles) + ", free matching pairs " + std::to_string(s.freePairs) + "\n";
}

AutoplayResult autoplayLevel(const std::function<void()>& stepFrame, double maxIdleSeconds) {
    return play(stepFrame, -1, maxIdleSeconds);
}

AutoplayResult autoplayPairs(const std::function<void()>& stepFrame, int pairs, double maxIdleSeconds) {
    return play(stepFrame, pairs, maxIdleSeconds);
}

}  // namespace host
