/*
 * Works out pawn moves from the cell kinds alone, touching neither nodes nor saved state. Both
 * functions check the pawn's position before they read a cell.
 */
#include "journey/JourneyMovePlan.h"

namespace {
constexpr int kStopKind = 3;
constexpr int kMaxHops = 4;
constexpr int kLongHops = 2;
constexpr int kLongGlides = 5;
constexpr float kLongGlideTotal = 2.0f;
constexpr int kBalloonReach = 30;
constexpr int kBalloonLastPawn = 314;
}  // namespace

JourneyMove planJourneyMove(const int* kinds, size_t count, int pawn, int value) {
    JourneyMove move;
    const int last = static_cast<int>(count) - 1;
    // An empty board gives last = -1, so it too ends here with a move of zero steps.
    if (pawn < 0 || pawn >= last || value < 1) return move;
    int steps = value;
    for (int s = 1; s <= value; ++s) {
        const int cell = pawn + s;
        // The bound is tested first, so kinds is not read once the last cell is reached.
        if (cell >= last || kinds[cell] >= kStopKind) {
            steps = s;
            break;
        }
    }
    move.steps = steps;
    if (steps <= kMaxHops) {
        move.hops = steps;
    } else {
        move.hops = kLongHops;
        move.glides = steps - kLongHops;
        // Five glides take 0.4 s each and ten take 0.2 s; a free roll of 6 makes 2 hops and 4
        // glides at the default 0.3 s.
        if (move.glides >= kLongGlides) move.glideTime = kLongGlideTotal / static_cast<float>(move.glides);
    }
    return move;
}

int journeyBalloonReach(const int* kinds, size_t count, int pawn) {
    // The guard comes first: from a pawn beyond 314 the look-ahead would leave the board.
    if (pawn < 0 || pawn > kBalloonLastPawn || static_cast<size_t>(pawn + kBalloonReach) >= count) return 0;
    int reach = kBalloonReach;
    for (int a = kBalloonReach; a >= 0; --a) {
        if (kinds[pawn + a] == 0) {
            reach = a;
            break;
        }
    }
    // This covers the pawn's own cell up to 29 ahead, so a stop exactly 30 ahead does not cancel
    // the flight.
    for (int a = 0; a < kBalloonReach; ++a)
        if (kinds[pawn + a] >= kStopKind) return 0;
    return reach;
}
