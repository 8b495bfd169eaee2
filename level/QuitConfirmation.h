#pragma once
// The settings popup's quit: adds to parent at z-order 0 the plain confirmation
// LayerHookLevel ("LayerQuitLevel") when nothing was collected in the level
// (nothingCollectedInLevel), else ReturnConfirmQuitLater ("LayerConfireQuitLevel").
namespace engine {
class Node;
}  // namespace engine

void showQuitConfirmation(engine::Node* parent);
// Nothing was collected in the level in progress: its quest progress and the
// tickets of every ticket event that the settings popup's quit test counts (all of
// them, the monkey run too) are below 1.
bool nothingCollectedInLevel();
