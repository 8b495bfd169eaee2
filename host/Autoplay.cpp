/*
 * Drives the running level by simulated taps and reports how far it got. The three autoplay
 * functions share play(), a loop that looks at the board afresh on every pass, makes at most one
 * kind of move and then steps a frame through the caller's callback. Guides come first, then
 * boosters where they are enabled, then a matching pair. After tapping a tile it checks the
 * board's own lists to see that the tap worked, and stops with an error if it did not.
 * boardSummary() and boardTaps() read the same board without changing it.
 */
#include "host/Autoplay.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "engine/Engine.h"
#include "engine/UIWidget.h"
#include "home/LayerHardlySprout.h"
#include "inventory/GameItem.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/MuseumBubbleUI.h"
#include "level/NodePlanPaddle.h"
#include "level/SupportBubblechicken.h"

namespace host {

namespace {

// Turns limits in seconds into frame counts, so it has to agree with the 1/60 s that stepFrame
// advances: 30 s become 1800 frames.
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

// A running action may still be moving a tile, so its present position is no reliable place to
// tap.
bool allLanded(const std::vector<NodePlanPaddle*>& tiles) {
    for (const NodePlanPaddle* t : tiles)
        if (t->getNumberOfRunningActions() != 0) return false;
    return true;
}

// Compares addresses and never reads through tile, so it can be asked about a tile that a tap has
// just removed from the board.
bool contains(const std::vector<NodePlanPaddle*>& list, const NodePlanPaddle* tile) {
    for (const NodePlanPaddle* t : list)
        if (t == tile) return true;
    return false;
}

// ---- boosters, as a player uses them
// The in-level boosters tried once each, after this many tapped pairs.
struct BoosterUse {
    GameItem item;
    int afterPairs;
};
constexpr BoosterUse kBoosterSchedule[] = {{ITEM_HINT, 1}, {ITEM_REVEAL, 2}, {ITEM_ROCKET, 3}, {ITEM_SHUFFLE, 4}};
// A board with no free pair that stays so this long gets the shuffle button.
constexpr long kStuckFrames = 3 * kFramesPerSecond;

// The first tile in board order that is not a normal one and is not locked, or null when there is
// none.
NodePlanPaddle* freeSpecialTile(DirtyMahjongSerialize* board) {
    for (NodePlanPaddle* t : board->tiles)
        if (!t->RichmondNormal() && !board->tableMahjongLocked(t)) return t;
    return nullptr;
}

// Taps the HUD button of item when it takes taps and the player can pay for it
// (a tap without that opens the coin store); true when it was tapped.
bool tapBooster(DirtyMahjongSerialize* board, GameItem item) {
    if (!board->hud) return false;
    // One of the three conditions is enough; the count is compared with the price last.
    const bool payable = PaletteRefresh::isCertainly(item) || PaletteRefresh::getAdverb(item) > 0 ||
                         ItemSouthCount::count() >= PaletteRefresh::getCarve(item);
    if (!payable) return false;
    for (engine::Node* child : board->hud->getChildren()) {
        auto* booster = dynamic_cast<SupportBubblechicken*>(child);
        if (!booster || booster->item != item || !booster->button || !booster->button->isEnabled()) continue;
        const engine::Size& size = booster->button->getContentSize();
        // convertToWorldSpace() measures from the button's corner, so half the size is its centre:
        // (60, 40) for a button of 120 by 80.
        return engine::tapAt(booster->button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
    return false;
}

// While a tutorial guide holds the screen, the player taps what it points at:
// the first of its tap buttons that is up. True when it was tapped.
bool tapGuide() {
    LayerHardlySprout* guide = LayerHardlySprout::instance;
    if (!guide || !guide->isVisible() || !guide->getDimHolder() || !guide->getDimHolder()->isEnabled()) return false;
    // The first visible button decides the result: if the tap on it fails, the second one is not
    // tried.
    for (engine::ui::Widget* button : {guide->getTapButton(), guide->getSecondButton()}) {
        if (!button || !button->isVisible()) continue;
        return engine::tapAt(button->convertToWorldSpaceAR(engine::Vec2(0, 0)));
    }
    return false;
}

// Ends in one of three ways: finished set, an error set, or neither of them when pairLimit was
// reached with tiles still on the board.
AutoplayResult play(const std::function<void()>& stepFrame, int pairLimit, double maxIdleSeconds, bool boosters) {
    AutoplayResult r;
    const long maxIdle = std::lround(maxIdleSeconds * kFramesPerSecond);
    long idle = 0;
    long stuck = 0;
    size_t nextBooster = 0;
    // Each stepped frame counts as idle until a successful move sets idle back to 0.
    auto frame = [&] {
        stepFrame();
        ++r.frames;
        ++idle;
    };
    while (true) {
        // Fetched again on each pass, because the frame just stepped may have ended the level and
        // taken the board with it.
        DirtyMahjongSerialize* board = DirtyMahjongSerialize::instance;
        if (!board) {
            r.error = "no level is running";
            return r;
        }
        // Tested before the pair limit, so a board cleared by the last allowed pair still counts
        // as finished. The board pointer is not used again while the end frames run.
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
        // A guide goes before other moves. After the tap the pass starts over, since the tap and
        // the frame may have changed the board.
        if (!board->isBusy() && allLanded(board->tiles) && tapGuide()) {
            idle = 0;
            frame();
            continue;
        }
        if (boosters && !board->isBusy() && allLanded(board->tiles)) {
            if (NodePlanPaddle* special = freeSpecialTile(board)) {
                std::string error;
                // The tile has to leave the board's list during the tap itself; no frame is
                // stepped before the check.
                if (!engine::tapAt(tileCentre(special), &error) || contains(board->tiles, special)) {
                    r.error = "the tap on the special tile " + where(special) + " did not fire it" +
                              (error.empty() ? "" : ": " + error);
                    return r;
                }
                ++r.boostersUsed;
                idle = 0;
                frame();
                continue;
            }
            // Takes one entry per pass, in order, so the schedule's pair counts must not decrease.
            // The index moves on even when the button could not be tapped, which gives each entry
            // a single try. idle is left alone: a booster button is not progress by itself.
            if (nextBooster < std::size(kBoosterSchedule) &&
                r.pairsTapped >= kBoosterSchedule[nextBooster].afterPairs) {
                if (tapBooster(board, kBoosterSchedule[nextBooster].item)) ++r.boostersUsed;
                ++nextBooster;
                frame();
                continue;
            }
            // Counts settled frames without a free pair; one free pair sets it back to 0. The
            // shuffle is tried at frame 181, and after a failed try the count starts again from 0.
            stuck = board->tableGetMatchableLive().empty() ? stuck + 1 : 0;
            if (stuck > kStuckFrames) {
                stuck = 0;
                if (tapBooster(board, ITEM_SHUFFLE)) ++r.boostersUsed;
            }
        }
        if (!board->isBusy()) {
            // The list is flat: entries 0 and 1 match each other, 2 and 3 are the next pair.
            const std::vector<NodePlanPaddle*> pairs = board->tableGetMatchableLive();
            // While tiles fly (a shuffle, a re-fit, a shake) a tap may land on
            // another one: the board is tapped once they have all landed.
            if (pairs.size() >= 2 && allLanded(board->tiles)) {
                NodePlanPaddle* a = pairs[0];
                NodePlanPaddle* b = pairs[1];
                // A tile left selected by hand would take part in the match.
                if (!board->selection.empty()) engine::tapAt(tileCentre(board->selection[0]));
                std::string error;
                // The first tile must be the sole selection before the second is tapped, or the
                // second tap would not complete this pair.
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
        // Reached after a match and also when nothing could be tapped, so the game moves on and
        // idle can run up to its limit.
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

BoardTaps boardTaps() {
    BoardTaps t;
    DirtyMahjongSerialize* board = DirtyMahjongSerialize::instance;
    if (!board) return t;
    for (NodePlanPaddle* tile : board->tiles)
        if (!board->tableMahjongLocked(tile)) t.freeTiles.push_back(tile);
    const std::vector<NodePlanPaddle*> pairs = board->tableGetMatchableLive();
    // Steps through the flat list two at a time: four tiles give (0, 1) and (2, 3). The i + 1
    // bound keeps an odd last tile from being read as half a pair.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) t.freePairs.emplace_back(pairs[i], pairs[i + 1]);
    return t;
}

std::string describeBoard(const BoardSummary& s) {
    if (!s.present) return "board: none\n";
    return "board: level " + std::to_string(s.level) + ", tiles left " + std::to_string(s.tilesLeft) + ", free tiles " +
           std::to_string(s.freeTiles) + ", free matching pairs " + std::to_string(s.freePairs) + "\n";
}

AutoplayResult autoplayLevel(const std::function<void()>& stepFrame, double maxIdleSeconds) {
    // A negative limit switches the pair limit off.
    return play(stepFrame, -1, maxIdleSeconds, false);
}

AutoplayResult autoplayPairs(const std::function<void()>& stepFrame, int pairs, double maxIdleSeconds) {
    // With pairs at 0 and tiles on the board this returns without stepping a frame.
    return play(stepFrame, pairs, maxIdleSeconds, false);
}

AutoplayResult autoplayWithBoosters(const std::function<void()>& stepFrame, double maxIdleSeconds) {
    return play(stepFrame, -1, maxIdleSeconds, true);
}

}  // namespace host
