#pragma once
// What a won level gives the features, a hub. The win popup's creation counts
// the win for the monthly pass and adds the level's stars to the tournament; its
// refresh adds three villa stars. Then the after-win chain: once per won level
// the win popup shows, for every event that runs, that event's panel, one below
// the other, each with a star effect. The panels are where the tickets collected
// on the board are banked into their events. Every event adds its row in
// AfterWinChain.cpp, in the chain's order: shell, jackpot, monopoly, merge, magic
// pair, monkey run, dream dash, wish wheel, treasure express, jigsaw, Asia
// journey; then the magical sale's star count.
#include <vector>

#include "engine/Types.h"

namespace engine {
class Node;
}  // namespace engine

class LayerFamilyPolymorphism;

struct AfterWinRow {
    const char* event;
    // Built-in string table entry of the panel's node name.
    int nameEntry;
    // The event's panel for this win, or null while the event does not run (or
    // has no panel yet). startCount is the won level's stars.
    engine::Node* (*panel)(int startCount);
};

// At the win popup's creation: the monthly pass counts the win, the tournament
// takes the level's stars.
void winProgressRewards(int stars);
// At its refresh: three stars to the villa's balance.
void winVillaStars();

// The rows, in the chain's order.
const std::vector<AfterWinRow>& afterWinRows();

// The place of the i-th panel shown (i from 0), in the win popup's space.
engine::Vec2 afterWinPanelPosition(int i);

// Runs the chain on the win popup: every panel replaces an earlier one of its
// name, at z-order 10 and its place, with the popup's star effect; then the
// magical sale adds startCount to its stars while it runs. Answers the number of
// panels shown.
int runAfterWinChain(LayerFamilyPolymorphism* layer, int startCount);
