#pragma once
// What the level screens ask of the tutorial guide overlay, which lives in home/:
// the board creates its overlay and starts its level guides, the level HUD asks
// for its booster guides, the level-start popup for its pre-level booster guides,
// and the level end hides a hint. Every call does nothing while no overlay exists.
#include "engine/Types.h"

namespace engine {
class Node;
}  // namespace engine
class DirtyMahjongSerialize;
class LayerPlayYet;

namespace levelguides {
// A new overlay for the board to add at z-order 1 (null when it cannot be made).
engine::Node* createOverlay();
// The guides of the board's level (levels 1, 2, 3, 16 and 17).
void showBoardGuides(DirtyMahjongSerialize& board);
// The tap guide on a HUD booster's anchor; true when shown.
bool showBoosterGuide(engine::Node* anchor, int textId, int lines);
// The pre-level booster guides of the popup's level, on the overlay the popup
// was given (none for a popup without one).
void showStartBoosterGuides(LayerPlayYet& popup);
// Hides the overlay (the level 2 and level 3 hints end when the level is won).
void hideOverlay();
}  // namespace levelguides
