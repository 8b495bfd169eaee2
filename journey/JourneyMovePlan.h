#pragma once
// The move rules of the journey board on plain cell kinds: how far a roll takes
// the pawn, how the move is split into hops and glides, and how far a balloon
// carries it. Kinds are those of LayerAsiaPick (3 and above: a building or the
// final cell, where a move stops).
#include <cstddef>

struct JourneyMove {
    int steps = 0;           // cells to go
    int hops = 0;            // jumps first
    int glides = 0;          // then straight moves
    float glideTime = 0.3f;  // seconds per glide
};

// The move of a roll of `value` from cell `pawn`: it stops on the first cell of
// kind 3 or above among pawn+1 .. pawn+value, and never beyond the last cell. Up
// to 4 cells are all hops; a longer move makes 2 hops and glides the rest, 0.3 s
// a cell, or 2 s in all when 5 or more cells glide.
JourneyMove planJourneyMove(const int* kinds, size_t count, int pawn, int value);

// How many cells a balloon carries the pawn from `pawn`: the farthest of 30 .. 0
// cells ahead that is of kind 0 (30 when none is), but 0 when a building or the
// final cell lies within the 30 cells from the pawn on, or when the pawn stands
// beyond cell 314 (so nothing past the last cell is ever read).
int journeyBalloonReach(const int* kinds, size_t count, int pawn);
